#pragma once

#include <QHash>
#include <QStackedWidget>

// Qt 3's widget stack: pages known by an id the form gives them, one raised at a time, and
// the page about to be raised announced before it shows. The drawn tab widgets find it among
// their children by this class name to keep it inside their frame.
class QWidgetStack : public QStackedWidget
{
    Q_OBJECT

public:
    explicit QWidgetStack(QWidget* parent = nullptr, const char* name = nullptr);
    ~QWidgetStack() override;

    // Adds w as the page of id (a negative id: the next free one); answers the id.
    int addWidget(QWidget* w, int id = -1);
    // The page of an id, or null.
    QWidget* widget(int id) const;
    // The id of a page, -1 for a widget that is none.
    int id(QWidget* w) const;
    QWidget* visibleWidget() const { return currentWidget(); }

public slots:
    // Raises the page of id; an id with no page, or the page already raised, changes nothing.
    void raiseWidget(int id);
    void raiseWidget(QWidget* w);

signals:
    void aboutToShow(int id);
    void aboutToShow(QWidget* page);

private:
    QHash<QWidget*, int> m_ids;
};
