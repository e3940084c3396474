#pragma once

#include "editors/effects/VeQ.h"
#include "windows/IPersistPrivateData.h"

// The Ferrule editor as the editor factory makes it: it keeps the fold of its graph panel in the
// saved window layout and folds it again when the layout is reopened.
class VeqHelper : public VeQ, public IPersistPrivateData
{
    Q_OBJECT

public:
    explicit VeqHelper(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags fl = 0)
        : VeQ(parent, name, fl)
    {
    }

    // 1 while the graph panel is folded away, 0 while it shows.
    int ppd_save(QVariant& data) override;
    int ppd_load(const QVariant& data) override;
};
