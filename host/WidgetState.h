#pragma once

#include <QString>

class QWidget;

// What a script can see of a widget, read through Qt's introspection alone: the host does not
// know the editor's widget classes, only their meta-objects.
class WidgetState
{
public:
    // The widget's own value: its "value" property (a point as X,Y, true and false as 1 and 0),
    // else a button's on state as 1 or 0, a combo box's current index, a tab window's current
    // tab (its "currentTab" property); "-" when it holds none.
    static QString value(const QWidget* widget);
    // Its "text" property, else its "currentText"; empty when it has neither.
    static QString text(const QWidget* widget);
    // text in double quotes, with \" \\ \n \r standing for the characters, so that an answer
    // stays one line.
    static QString quoted(const QString& text);
    // CLASS value=V text="..." visible=0|1 enabled=0|1 geometry=X,Y,W,H (in its parent).
    static QString describe(const QWidget* widget);
};
