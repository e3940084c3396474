#pragma once

#include <QStackedWidget>

// The widget stack of the forms, by the class name the drawn tab widget looks for when it keeps
// its stack's margins.
class QWidgetStack : public QStackedWidget
{
    Q_OBJECT

public:
    using QStackedWidget::QStackedWidget;
};
