#include "windows/LibraryHelper.h"

int LibraryHelper::ppd_save(QVariant& data)
{
    data = QVariant(currentTab());
    return 0;
}

int LibraryHelper::ppd_load(const QVariant& data)
{
    bool ok = false;
    const int tab = data.toInt(&ok);
    // A layout without a tab (or one saved before any was chosen) leaves the window as it is.
    if (ok && tab >= 0)
        changeTab(tab);
    return 0;
}
