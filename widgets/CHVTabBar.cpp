/*
 * Paints a row of fixed-width tabs itself and leaves selection and hit testing to QTabBar. Titles
 * are kept in a list parallel to the tab indexes, and each tab carries an id as its data, which
 * the selected signal reports.
 */
#include "widgets/CHVTabBar.h"

#include "qt3compat/qt3widgetflags.h"
#include "widgets/CHVTabWidget.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

CHVTabBar::CHVTabBar(CHVTabWidget* owner, QWidget* parent, const char* name)
    : QTabBar(parent), m_owner(owner)
{
    Qt3::setName(this, name);
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted from the off-screen copy.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setDrawBase(false);
    // Painting assumes that tab i starts at i times the tab width, so the base class must neither
    // stretch nor scroll the tabs.
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            emit selected(tabData(index).toInt());
    });
}

void CHVTabBar::setTabWidth(int width)
{
    m_tabWidth = width;
    // Setting a text lays the tabs out again: the hit areas follow the width.
    if (count() > 0)
        setTabText(0, tabText(0));
    updateGeometry();
    update();
}

int CHVTabBar::addHVTab(const QString& title)
{
    // clearTabs does not reset the counter, so an id from before a clear matches no later tab and
    // indexOfId returns -1 for it.
    const int id = m_nextId++;
    m_titles.append(title);
    const int index = addTab(QStringLiteral("_"));
    setTabData(index, id);
    return id;
}

void CHVTabBar::clearTabs()
{
    // Removing tabs can change the current one, so selected may be emitted while this loop runs.
    m_titles.clear();
    while (count() > 0)
        removeTab(0);
}

int CHVTabBar::indexOfId(int id) const
{
    for (int i = 0; i < count(); ++i)
        if (tabData(i).toInt() == id)
            return i;
    return -1;
}

QSize CHVTabBar::tabSizeHint(int) const
{
    return QSize(m_tabWidth, 20);
}

QSize CHVTabBar::minimumTabSizeHint(int) const
{
    // Tabs never shrink: the hit area of tab i runs from i times the tab width.
    return QSize(m_tabWidth, 20);
}

void CHVTabBar::paintEvent(QPaintEvent*)
{
    QPixmap buffer(size());
    const QWidget* parent = parentWidget();
    buffer.fill(parent ? parent->palette().color(QPalette::Window) : CHVTabWidget::bgColor);
    const QColor foreground = palette().color(QPalette::WindowText);
    {
        // The inner block ends this painter before the buffer is copied to the widget.
        QPainter p(&buffer);
        QFont font = p.font();
        font.setPixelSize(11);
        p.setFont(font);

        p.fillRect(rect(), CHVTabWidget::bgColor);
        p.setPen(foreground);
        // These two rows are the base line. The current tab's body reaches row 19 and covers both,
        // which opens it downwards; the other bodies stop at row 18.
        p.drawLine(0, 18, width() - 1, 18);
        p.drawLine(0, 19, width() - 1, 19);

        const int tw = m_tabWidth;
        const int current = currentIndex();
        for (int i = 0; i < count(); ++i) {
            const int left = i * tw;
            // Neighbouring tabs overlap by two pixels.
            const int r = left + tw + 1;
            const bool isCurrent = i == current;
            const QColor fill = isCurrent ? (parent ? parent->palette().color(QPalette::Window)
                                                    : palette().color(QPalette::Window))
                                          : QColor(49, 48, 49);
            const QColor text =
                m_owner ? (isCurrent ? m_owner->enblFontColor() : m_owner->disablFontColor())
                        : foreground;
            const int t = isCurrent ? 0 : 4;
            const QRect body =
                QRect(QPoint(left + 5, isCurrent ? 2 : 6), QPoint(r - 4, isCurrent ? 19 : 18));
            p.fillRect(body, fill);
            p.setPen(text);
            // The lower tabs' bodies are 13 pixels tall: their titles start two pixels higher, so
            // that the descenders stay inside the body.
            QRect textRect = body;
            textRect.setTop(isCurrent ? t + 4 : t + 2);
            // The size check covers tabs whose titles are already gone, as during clearTabs.
            p.drawText(textRect, Qt::AlignHCenter,
                       i < m_titles.size() ? m_titles.at(i) : QString());

            QPen outline(QColor(Qt::black), 2);
            outline.setJoinStyle(Qt::RoundJoin);
            p.setPen(outline);
            // The line is left open at the bottom. For the current tab at index 0 and a width of
            // 80, r is 81: it climbs at column 3 from row 19 to 4, cuts the corner to (6, 1), runs
            // to (75, 1) and descends at column 78.
            const QPolygon line{{left + 3, 19}, {left + 3, t + 4}, {left + 6, t + 1},
                                {r - 6, t + 1}, {r - 3, t + 4},    {r - 3, 19}};
            p.drawPolyline(line);
        }
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}
