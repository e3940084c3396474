/*
 * Tab clicks and calls from outside meet in changeTab, which stores the new index, brings the bar
 * into line with its signals blocked, schedules repaints and then emits tabChanged. The bar's own
 * reports carry identifiers and are turned into positions first. The margin setters recompute
 * geometry at once: the widget's against its parent, its stack's against the widget when the
 * stack's anchor is on. The bar has to exist before titles, tab width or colours are set, since
 * those calls go straight to it.
 */
#include "widgets/CHVTabWidget.h"

#include "widgets/CHVTabBar.h"
#include "widgets/THVTabEater.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

const QColor CHVTabWidget::bgColor(82, 93, 115);

CHVTabWidget::CHVTabWidget(QWidget* parent, const char* name, Qt3::WFlags f) : QWidget(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    // Every pixel is painted from the off-screen copy.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    m_eater = new THVTabEater(this);
    if (parent)
        parent->installEventFilter(m_eater);
    m_tabBar = new CHVTabBar(this, this, "tabBar");
    m_tabBar->move(5, 0);
    m_tabBar->resize(width(), 20);
    m_enblFontColor = palette().color(QPalette::WindowText);
    m_disablFontColor = palette().color(QPalette::Window);
    // This is a virtual call inside a constructor, so this class's version runs even when a
    // subclass overrides it.
    setTitleString(QStringLiteral("INPUT;OUTPUT;INSERT;EFFECT;DIRECT OUT"));
    connect(m_tabBar, &CHVTabBar::selected, this, &CHVTabWidget::changeTabWithInternalId);
}

CHVTabWidget::~CHVTabWidget()
{
    if (QWidget* parent = parentWidget())
        parent->removeEventFilter(m_eater);
}

int CHVTabWidget::tabWidth() const
{
    return m_tabBar->tabWidth();
}

void CHVTabWidget::setTitleString(const QString& s)
{
    m_titleString = s;
    const QStringList parts = s.split(QLatin1Char(';'));
    // The bar would make its first new tab the current one and report it; the widget's own
    // choice stays until changeTab.
    const QSignalBlocker quiet(m_tabBar);
    m_tabBar->clearTabs();
    for (const QString& title : parts)
        m_tabBar->addHVTab(title);
    // The tab chosen before stays the one shown as chosen.
    if (m_currentTab >= 0 && m_currentTab < m_tabBar->count())
        m_tabBar->setCurrentIndex(m_currentTab);
    m_tabBar->update();
}

void CHVTabWidget::setTabWidth(int w)
{
    m_tabBar->setTabWidth(w);
}

void CHVTabWidget::setEnblFontColor(const QColor& c)
{
    m_enblFontColor = c;
    m_tabBar->update();
}

void CHVTabWidget::setDisablFontColor(const QColor& c)
{
    m_disablFontColor = c;
    m_tabBar->update();
}

void CHVTabWidget::setAnchor(bool b)
{
    m_anchor = b;
    resizeToAncher();
}

void CHVTabWidget::setAnchorMarginRight(int m)
{
    m_anchorMarginRight = m;
    resizeToAncher();
}

void CHVTabWidget::setAnchorMarginBottom(int m)
{
    m_anchorMarginBottom = m;
    resizeToAncher();
}

void CHVTabWidget::setWidgetStackAnchor(bool b)
{
    m_widgetStackAnchor = b;
    resizeWidgetStack();
}

void CHVTabWidget::setWidgetStackMarginRight(int m)
{
    m_widgetStackMarginRight = m;
    resizeWidgetStack();
}

void CHVTabWidget::setWidgetStackMarginBottom(int m)
{
    m_widgetStackMarginBottom = m;
    resizeWidgetStack();
}

void CHVTabWidget::resizeToAncher()
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return;
    // The position stays and only the size changes: in a parent 800 wide, with x() at 20 and a
    // right margin of 10, the width becomes 770.
    resize(parent->width() - x() - m_anchorMarginRight,
           parent->height() - y() - m_anchorMarginBottom);
}

void CHVTabWidget::changeTab(int index)
{
    // A page number from a saved layout may name no tab; the forms would raise no page.
    if (index == m_currentTab || index < 0 || index >= m_tabBar->count())
        return;
    // Stored before anything is announced, so a slot on tabChanged that asks currentTab() gets the
    // new index, and one that calls changeTab with it again returns at once.
    m_currentTab = index;
    {
        // The bar's own report of the change would come back here.
        const QSignalBlocker quiet(m_tabBar);
        m_tabBar->setCurrentIndex(index);
    }
    m_tabBar->update();
    update();
    emit tabChanged(index);
}

void CHVTabWidget::changeTabWithInternalId(int id)
{
    // An identifier the bar does not know gives -1, which changeTab ignores.
    changeTab(m_tabBar->indexOfId(id));
}

QWidget* CHVTabWidget::getChildWStack() const
{
    // Looks at direct children only and compares exact class names, so a class derived from a
    // widget stack is not found.
    for (QObject* child : children()) {
        const char* name = child->metaObject()->className();
        if (child->isWidgetType() &&
            (qstrcmp(name, "QWidgetStack") == 0 || qstrcmp(name, "QDesignerWidgetStack") == 0))
            return static_cast<QWidget*>(child);
    }
    return nullptr;
}

void CHVTabWidget::resizeWidgetStack()
{
    // The bar starts at x 5, so taking 10 off the width leaves 5 pixels free on either side,
    // whether or not the stack is anchored.
    m_tabBar->resize(width() - 10, 20);
    m_tabBar->update();
    if (!m_widgetStackAnchor)
        return;
    if (QWidget* stack = getChildWStack())
        stack->resize(width() - stack->x() - m_widgetStackMarginRight,
                      height() - stack->y() - m_widgetStackMarginBottom);
}

void CHVTabWidget::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    resizeWidgetStack();
}

void CHVTabWidget::paintEvent(QPaintEvent*)
{
    QPixmap buffer(size());
    buffer.fill(bgColor);
    {
        QPainter p(&buffer);
        const int w = width();
        const int h = height();
        QPen pen(QColor(Qt::black), 2);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(palette().color(QPalette::Window));
        // Eight points make a rectangle with its corners cut by 2 pixels: at a width of 200 the
        // top edge runs from 3 to 196 and the right side stands at 198.
        const QPolygon frame{{3, 19},        {w - 4, 19}, {w - 2, 21}, {w - 2, h - 4},
                             {w - 4, h - 2}, {3, h - 2},  {1, h - 4},  {1, 21}};
        p.drawPolygon(frame);
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}
