#pragma once

#include "editors/setup/BriscaMeterWindow.h"
#include "windows/IPersistPrivateData.h"

// The meter window as the editor factory makes it: it keeps its tab in the saved window layout
// and shows it again when the layout is reopened.
class MeterWindowHelper : public BriscaMeterWindow, public IPersistPrivateData
{
    Q_OBJECT

public:
    MeterWindowHelper(QWidget* parent, const char* name, Qt3::WFlags fl)
        : BriscaMeterWindow(parent, name, fl)
    {
    }

    // The current tab, -1 before one was chosen.
    int ppd_save(QVariant& data) override;
    int ppd_load(const QVariant& data) override;
};
