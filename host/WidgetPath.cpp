#include "host/WidgetPath.h"

#include <QStringList>
#include <QWidget>

QWidget* WidgetPath::resolve(const QList<QWidget*>& roots, const QString& path)
{
    const QStringList parts = path.split(u'/');
    if (parts.first().isEmpty())
        return nullptr;
    QWidget* widget = nullptr;
    for (QWidget* root : roots) {
        if (root && root->objectName() == parts.first()) {
            widget = root;
            break;
        }
    }
    for (qsizetype i = 1; widget && i < parts.size(); ++i) {
        // An empty part would match the first unnamed widget, which no form means.
        if (parts[i].isEmpty())
            return nullptr;
        widget = widget->findChild<QWidget*>(parts[i]);
    }
    return widget;
}
