#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QColor>
#include <QString>
#include <QWidget>

class CHVTabBar;
class THVTabEater;

// A panel with a row of drawn tabs at the top and a rounded frame below. The titles come from
// one ";"-separated string. It does not own the pages: choosing a tab emits tabChanged(int),
// which the forms connect to a widget stack's raiseWidget(int). It can keep its right and
// bottom edges at a margin from its parent's, and its widget stack's from its own.
class CHVTabWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString titleString READ titleString WRITE setTitleString)
    Q_PROPERTY(int tabWidth READ tabWidth WRITE setTabWidth)
    Q_PROPERTY(QColor enblFontColor READ enblFontColor WRITE setEnblFontColor)
    Q_PROPERTY(QColor disablFontColor READ disablFontColor WRITE setDisablFontColor)
    Q_PROPERTY(bool anchor READ anchor WRITE setAnchor)
    Q_PROPERTY(int anchorMarginRight READ anchorMarginRight WRITE setAnchorMarginRight)
    Q_PROPERTY(int anchorMarginBottom READ anchorMarginBottom WRITE setAnchorMarginBottom)
    Q_PROPERTY(bool widgetStackAnchor READ widgetStackAnchor WRITE setWidgetStackAnchor)
    Q_PROPERTY(
        int widgetStackMarginRight READ widgetStackMarginRight WRITE setWidgetStackMarginRight)
    Q_PROPERTY(
        int widgetStackMarginBottom READ widgetStackMarginBottom WRITE setWidgetStackMarginBottom)

public:
    // The backdrop of the tab row and the panel.
    static const QColor bgColor;

    explicit CHVTabWidget(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~CHVTabWidget() override;

    QString titleString() const { return m_titleString; }
    int tabWidth() const;
    QColor enblFontColor() const { return m_enblFontColor; }
    QColor disablFontColor() const { return m_disablFontColor; }
    bool anchor() const { return m_anchor; }
    int anchorMarginRight() const { return m_anchorMarginRight; }
    int anchorMarginBottom() const { return m_anchorMarginBottom; }
    bool widgetStackAnchor() const { return m_widgetStackAnchor; }
    int widgetStackMarginRight() const { return m_widgetStackMarginRight; }
    int widgetStackMarginBottom() const { return m_widgetStackMarginBottom; }

    int currentTab() const { return m_currentTab; }
    CHVTabBar* tabBar() const { return m_tabBar; }

    // Resizes the widget so that its right and bottom edges keep their margins from the
    // parent's.
    void resizeToAncher();

public slots:
    virtual void setTitleString(const QString& s);
    virtual void setTabWidth(int w);
    virtual void setEnblFontColor(const QColor& c);
    virtual void setDisablFontColor(const QColor& c);
    virtual void setAnchor(bool b);
    virtual void setAnchorMarginRight(int m);
    virtual void setAnchorMarginBottom(int m);
    virtual void setWidgetStackAnchor(bool b);
    virtual void setWidgetStackMarginRight(int m);
    virtual void setWidgetStackMarginBottom(int m);

    void changeTab(int index);

signals:
    void tabChanged(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void changeTabWithInternalId(int id);

private:
    // The first child that is a widget stack, or null.
    QWidget* getChildWStack() const;
    void resizeWidgetStack();

    int m_currentTab = -1;
    QColor m_enblFontColor;
    QColor m_disablFontColor;
    bool m_anchor = false;
    int m_anchorMarginRight = 10;
    int m_anchorMarginBottom = 10;
    CHVTabBar* m_tabBar = nullptr;
    QString m_titleString;
    bool m_widgetStackAnchor = false;
    int m_widgetStackMarginRight = 10;
    int m_widgetStackMarginBottom = 10;
    THVTabEater* m_eater = nullptr;
};
