/*
 * Paints the backdrop of a window and, on request, keeps it as large as the parent. The colour and
 * visibility setters store a value and schedule a repaint, for which render composes the whole
 * picture anew. An event filter on the parent calls followParent when the parent is resized while
 * alignClient is on.
 */
#include "imagewidgets/CDecorationPanel.h"

#include "imagewidgets/DecorationPictures.h"
#include "qt3compat/qerasepixmap.h"
#include "qt3compat/qt3widgetflags.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

TParentEater::TParentEater(CDecorationPanel* panel) : QObject(panel), m_panel(panel) {}

bool TParentEater::eventFilter(QObject*, QEvent* e)
{
    // The parent already has its new size when its Resize event is sent, so followParent can read
    // it here.
    if (e->type() == QEvent::Resize && m_panel->alignClient())
        m_panel->followParent();
    return false;
}

CDecorationPanel::CDecorationPanel(QWidget* parent, const char* name) : QWidget(parent)
{
    Qt3::setName(this, name);
    Qt3::setBackgroundMode(this, Qt3::NoBackground);
    setFocusPolicy(Qt::NoFocus);
    m_eater = new TParentEater(this);
    if (parent)
        parent->installEventFilter(m_eater);
}

CDecorationPanel::~CDecorationPanel() = default;

void CDecorationPanel::setArea1BGColor(QColor c)
{
    m_area1 = c;
    update();
}

void CDecorationPanel::setArea2BGColor(QColor c)
{
    m_area2 = c;
    update();
}

void CDecorationPanel::setArea2visible(bool on)
{
    m_area2Visible = on;
    update();
}

void CDecorationPanel::setStoreSwVisible(bool on)
{
    m_storeSwVisible = on;
    update();
}

void CDecorationPanel::setAlignClient(bool on)
{
    m_alignClient = on;
    // Aligns at once instead of waiting for the next resize; switching off leaves the geometry as
    // it is.
    if (on)
        followParent();
}

void CDecorationPanel::followParent()
{
    if (QWidget* p = parentWidget())
        setGeometry(0, 0, p->width(), p->height());
}

void CDecorationPanel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit mousePressed();
}

void CDecorationPanel::makePictures()
{
    // Loaded on the first render; m_upper stands for all five pictures, which are made together.
    if (!m_upper.isNull())
        return;
    m_upper = QPixmap(upperDecoration_xpm);
    m_lower = QPixmap(lowerDecoration_xpm);
    m_guard = QPixmap(swGuard_xpm);
    m_upperBound = QPixmap(upperBound_xpm);
    m_lowerBound = QPixmap(lowerBound_xpm);
}

QPixmap CDecorationPanel::render()
{
    makePictures();
    const int w = width();
    const int h = height();
    QPixmap pm(w, h);
    // A zero width or height gives a null pixmap, which a QPainter cannot paint on.
    if (pm.isNull())
        return pm;
    const int u = m_upper.height();
    const int l = m_lower.height();
    QPainter p(&pm);

    const QRect client = m_area2Visible ? QRect(0, u, w - kArea2Width, h - u - l) : rect();
    p.fillRect(client, m_area1);
    p.drawTiledPixmap(QRect(0, 0, w, u), m_upper);
    // The lower strip is tiled from its own top, so that it reads the same at any height.
    p.drawTiledPixmap(QRect(0, h - l, w, l), m_lower, QPoint(0, 0));
    p.setPen(QColor(0x42, 0x38, 0x29));
    p.drawLine(0, 0, 0, h);
    p.setPen(Qt::black);
    // The client area's last pixel column: at width 300 the right-hand column starts at 244 and
    // this line stands at 243, or at 299 without the column.
    const int right = m_area2Visible ? w - 57 : w - 1;
    p.drawLine(right, 0, right, h);

    if (m_area2Visible) {
        // Drawn after the strips, because the bound pictures go on top of their right ends. At
        // width 300 the dark lines stand at 244 and 245, the light one at 246.
        const int x2 = w - kArea2Width;
        p.fillRect(QRect(x2, u, kArea2Width, h - u - l), m_area2);
        p.drawPixmap(x2, 0, m_upperBound);
        p.drawPixmap(x2, h - l, m_lowerBound);
        p.setPen(QColor(0x21, 0x24, 0x21));
        p.drawLine(x2, u, x2, h - l);
        p.drawLine(w - 55, u, w - 55, h - l);
        p.setPen(QColor(0xc6, 0xc3, 0xce));
        p.drawLine(w - 54, u, w - 54, h - l);
        p.setPen(Qt::black);
        p.drawLine(w - 1, 0, w - 1, h);
        p.drawLine(w - 2, 0, w - 2, h);
        const QColor corner = parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                             : palette().color(QPalette::Window);
        // The two outer corner pixels take the surrounding window colour. This has to follow the
        // black edge lines, which would cover them.
        p.setPen(corner);
        p.drawPoint(w - 1, 0);
        p.drawPoint(w - 1, h - 1);
        p.drawPixmap(w - 54, 190, m_guard);
        p.drawPixmap(w - 54, 223, m_guard);
        if (m_storeSwVisible) {
            p.drawPixmap(w - 54, 115, m_guard);
            p.drawPixmap(w - 54, 83, m_guard);
        }
    }
    return pm;
}

void CDecorationPanel::paintEvent(QPaintEvent*)
{
    const QPixmap pm = render();
    QPainter p(this);
    p.drawPixmap(0, 0, pm);
}
