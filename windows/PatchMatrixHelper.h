#pragma once

#include "editors/setup/PatchMatrix.h"
#include "windows/IPersistPrivateData.h"

// The patch editor as the editor factory makes it: it keeps its page in the saved window
// layout and shows it again when the layout is reopened.
class PatchMatrixHelper : public PatchMatrix, public IPersistPrivateData
{
    Q_OBJECT

public:
    PatchMatrixHelper(QWidget* parent, const char* name, Qt3::WFlags fl)
        : PatchMatrix(parent, name, fl)
    {
    }

    // The tab bar's current page, -1 before one was chosen.
    int ppd_save(QVariant& data) override;
    int ppd_load(const QVariant& data) override;
};
