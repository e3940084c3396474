#pragma once

#include <QStringList>
#include <QTabBar>

class CHVTabWidget;

// The tab row of CHVTabWidget: a tab bar that paints its own tabs, each of a fixed width, with
// the titles from its own list (the tabs' labels are placeholders). A tab keeps the
// identifier it was given when added, which selected(int) reports, as Qt 3's tabs did.
class CHVTabBar : public QTabBar
{
    Q_OBJECT

public:
    CHVTabBar(CHVTabWidget* owner, QWidget* parent = nullptr, const char* name = nullptr);

    int tabWidth() const { return m_tabWidth; }
    void setTabWidth(int width);
    const QStringList& titles() const { return m_titles; }

    // Adds a tab showing title; answers its identifier.
    int addHVTab(const QString& title);
    // Empties the title list, then removes the tabs from the front until none is left.
    void clearTabs();
    // The position of the tab with identifier id, or -1.
    int indexOfId(int id) const;

signals:
    // The tab with this identifier became the current one.
    void selected(int id);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* e) override;

private:
    QStringList m_titles;
    int m_tabWidth = 130;
    CHVTabWidget* m_owner = nullptr;
    int m_nextId = 0;
};
