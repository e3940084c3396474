#include "windows/VeqHelper.h"

#include <QVariant>

int VeqHelper::ppd_save(QVariant& data)
{
    data = QVariant(barStatus() ? 1 : 0);
    return 0;
}

int VeqHelper::ppd_load(const QVariant& data)
{
    bool ok = false;
    const int folded = data.toInt(&ok);
    // A layout without the fold leaves the panel as it is.
    if (ok)
        setBarStatus(folded != 0);
    return 0;
}
