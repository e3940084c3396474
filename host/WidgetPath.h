#pragma once

#include <QList>
#include <QString>

class QWidget;

// Finds a widget as a script names it: a window's object name, then object names joined by
// "/", each looked for among all the descendants of the one before (the first found, as
// findChild finds it). Object names are what the forms give their widgets, so a path stays
// the same however the widgets are nested in between.
class WidgetPath
{
public:
    // The widget at path below the first of roots whose object name is its first part; null
    // when a part names nothing or is empty.
    static QWidget* resolve(const QList<QWidget*>& roots, const QString& path);
};
