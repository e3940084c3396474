#include "windows/MeterWindowHelper.h"

int MeterWindowHelper::ppd_save(QVariant& data)
{
    data = QVariant(currentTab());
    return 0;
}

int MeterWindowHelper::ppd_load(const QVariant& data)
{
    bool ok = false;
    const int tab = data.toInt(&ok);
    // A layout without a tab (or one saved before any was chosen) leaves the window as it is;
    // the window itself refuses a tab it does not have.
    if (ok)
        tabChanged(tab);
    return 0;
}
