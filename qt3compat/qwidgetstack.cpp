#include "qt3compat/qwidgetstack.h"

QWidgetStack::QWidgetStack(QWidget* parent, const char* name) : QStackedWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    connect(this, &QStackedWidget::widgetRemoved, this, [this] {
        // The hash keeps only pages still on the stack.
        for (auto it = m_ids.begin(); it != m_ids.end();) {
            if (indexOf(it.key()) < 0)
                it = m_ids.erase(it);
            else
                ++it;
        }
    });
}

QWidgetStack::~QWidgetStack() = default;

int QWidgetStack::addWidget(QWidget* w, int id)
{
    if (!w)
        return -1;
    // An id another page holds would make widget(id) name either page: as in Qt 3, the new
    // page gets a fresh id instead.
    const bool taken = id >= 0 && widget(id) && widget(id) != w;
    if (id < 0 || taken) {
        id = 0;
        for (int used : std::as_const(m_ids))
            id = qMax(id, used + 1);
    }
    m_ids.insert(w, id);
    // Qt 3 showed no page before one was raised; Qt's stack shows the first one added.
    const QSignalBlocker quiet(this);
    QStackedWidget::addWidget(w);
    return id;
}

QWidget* QWidgetStack::widget(int id) const
{
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
        if (it.value() == id)
            return it.key();
    return nullptr;
}

int QWidgetStack::id(QWidget* w) const
{
    return m_ids.value(w, -1);
}

void QWidgetStack::raiseWidget(int id)
{
    raiseWidget(widget(id));
}

void QWidgetStack::raiseWidget(QWidget* w)
{
    if (!w || indexOf(w) < 0 || w == currentWidget())
        return;
    emit aboutToShow(id(w));
    emit aboutToShow(w);
    setCurrentWidget(w);
}
