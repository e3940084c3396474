#include "windows/PatchMatrixHelper.h"

#include "widgets/CHVTabWidget.h"

int PatchMatrixHelper::ppd_save(QVariant& data)
{
    data = QVariant(cHVTabWidget1->currentTab());
    return 0;
}

int PatchMatrixHelper::ppd_load(const QVariant& data)
{
    bool ok = false;
    const int tab = data.toInt(&ok);
    // A layout without a page (or one saved before any was chosen) leaves the window as it is.
    if (ok && tab >= 0)
        cHVTabWidget1->changeTab(tab);
    return 0;
}
