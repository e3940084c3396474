#include "spatialviews/CWallCharacterGraph.h"

#include "ElementNumbers.h"
#include "qt3compat/qerasepixmap.h"
#include "qt3compat/qt3widgetflags.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "server/TParamInfo.h"
#include "spatialviews/SpatialPicture.h"

#include <QBitmap>
#include <QDataStream>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kLineColour(108, 13, 107);

} // namespace

CWallCharacterGraph::CWallCharacterGraph(QWidget* parent, const char* name) : QFrame(parent)
{
    Qt3::setName(this, name);
    setFocusPolicy(Qt::ClickFocus);
    // Every pixel is painted by the graph: the parent's background first, then the curve.
    Qt3::applyWidgetFlags(this, Qt3::WRepaintNoErase);
    TMemProxy::setNamedAddress(QStringLiteral("FEkEffect/"));
    const QPixmap strip = SpatialPicture::load(QStringLiteral("rmer_hnd_wal.png"));
    if (!strip.isNull()) {
        m_dragHandle = strip.copy(0, 0, kHandleSize, kHandleSize);
        m_idleHandle = strip.copy(0, kHandleSize, kHandleSize, kHandleSize);
        m_idleHandle.setMask(m_idleHandle.createHeuristicMask(true));
    }
}

CWallCharacterGraph::~CWallCharacterGraph()
{
    deleteNotifiers();
}

TMEMPROXY_SETTER_SLOTS(CWallCharacterGraph)

// --- geometry ---

QPoint CWallCharacterGraph::cornerPoint(int r, int l)
{
    return QPoint(l + kLeft, kBaseline - r);
}

QPoint CWallCharacterGraph::slopeEnd(int r, int l)
{
    // The slope reaches the baseline r / 1.5 pixels right of the corner, unless the right edge
    // of the plot (101 pixels from its left edge) comes first.
    if (l + r / 1.5 > 101)
        return QPoint(kRight, int((101 - l) * 1.5) - r + kBaseline);
    return QPoint(l + int(r / 1.5) + kLeft, kBaseline);
}

QRect CWallCharacterGraph::handleRect(int r, int l)
{
    return QRect(l + 3, 103 - r, kHandleSize, kHandleSize);
}

// --- binding ---

int CWallCharacterGraph::read(int index) const
{
    return m_server ? m_server->getIndParam(kEffect, std::uint32_t(index), channel()) : 0;
}

void CWallCharacterGraph::write(int index, int value)
{
    if (m_server && memAPIReady())
        m_server->setIndParam(kEffect, index, channel(), value, TMemAPIBasic::dirtyAllFlags(),
                              TMemAPIBasic::kPost);
}

int CWallCharacterGraph::reflection() const
{
    return read(kReflectionIndex);
}

int CWallCharacterGraph::lowPass() const
{
    return read(kLowPassIndex);
}

int CWallCharacterGraph::notifierCount() const
{
    int n = 0;
    for (const QPointer<CSimpleNotifier>& notifier : m_notifiers)
        n += notifier ? 1 : 0;
    return n;
}

void CWallCharacterGraph::deleteNotifiers()
{
    // A binding's notifiers go with it: kept, they would deliver each change twice after a
    // rebinding and the old unit's changes after a move to another.
    for (const QPointer<CSimpleNotifier>& notifier : std::as_const(m_notifiers))
        delete notifier.data();
    m_notifiers.clear();
}

void CWallCharacterGraph::connectMemAPI()
{
    if (!memAPIReady() || !m_server)
        return;
    deleteNotifiers();
    for (const char* address : {"FEkEffect/kEffectParam11", "FEkEffect/kEffectParam12"})
        m_notifiers.append(CSimpleNotifier::Create(*m_server, this, QString::fromLatin1(address),
                                                   channel(), SLOT(valueChange())));
    update();
}

void CWallCharacterGraph::disconnectMemAPI()
{
    deleteNotifiers();
    TMemProxy::disconnectMemAPI();
}

void CWallCharacterGraph::process(const UINT8* data, int command, UInt32)
{
    if (command != 3 || !memAPIReady() || !m_server || !mainThreadRunning())
        return;
    auto* stream = const_cast<QDataStream*>(reinterpret_cast<const QDataStream*>(data));
    if (!stream)
        return;
    for (const QPointer<CSimpleNotifier>& notifier : std::as_const(m_notifiers))
        if (notifier)
            TParamInfoWriter(*notifier, notifier->getValue(), stream, -1);
}

void CWallCharacterGraph::valueChange()
{
    if (!(m_flags & kAcceptChanges))
        return;
    if (m_flags & kRepaintNow)
        repaintScreen();
    else
        update();
}

// --- drawing ---

void CWallCharacterGraph::repaintScreen()
{
    // Painting happens in the paint event; asked from elsewhere, the graph is painted at once.
    if (m_inPaint) {
        QPainter p(this);
        repaintScreenPrimitive(p, nullptr);
    } else {
        repaint();
    }
}

void CWallCharacterGraph::paintEvent(QPaintEvent*)
{
    m_inPaint = true;
    repaintScreen();
    m_inPaint = false;
}

void CWallCharacterGraph::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    // The parent's background shows through: its erase pixmap, else the brush it fills itself
    // with (a form's background picture); without a parent a plain one, as the graph paints
    // every pixel itself.
    const QWidget* parent = parentWidget();
    const QPixmap background = parent ? Qt3::erasePixmap(parent) : QPixmap();
    if (!background.isNull()) {
        const QPoint offset = pos() + Qt3::backgroundOffset(parent);
        p.drawTiledPixmap(0, 0, width(), height(), background, offset.x(), offset.y());
    } else if (parent) {
        p.setBrushOrigin(-pos());
        p.fillRect(rect(), parent->palette().brush(parent->backgroundRole()));
        p.setBrushOrigin(0, 0);
    } else {
        p.fillRect(rect(), palette().window());
    }
    if (!m_server)
        return;
    const int r = reflection();
    const int l = lowPass();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(kLineColour);
    p.drawLine(QPoint(kLeft, kBaseline - r), cornerPoint(r, l));
    p.drawLine(cornerPoint(r, l), slopeEnd(r, l));
    if (!(m_flags & kPointerInside))
        return;
    const QPixmap& handle = (m_flags & kDragging) ? m_dragHandle : m_idleHandle;
    if (!handle.isNull())
        p.drawPixmap(l + 3, 103 - r, handle);
}

// --- the pointer ---

void CWallCharacterGraph::enterEvent(QEnterEvent* e)
{
    QFrame::enterEvent(e);
    if (m_flags & kPointerInside)
        return;
    m_flags |= kPointerInside;
    update();
}

void CWallCharacterGraph::leaveEvent(QEvent* e)
{
    QFrame::leaveEvent(e);
    if (!(m_flags & kPointerInside))
        return;
    m_flags &= ~kPointerInside;
    update();
}

void CWallCharacterGraph::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || (m_flags & kDragging))
        return;
    m_r = reflection();
    m_l = lowPass();
    const QPoint pos = e->position().toPoint();
    if (!handleRect(m_r, m_l).contains(pos - QPoint(1, 3)))
        return;
    m_flags |= kDragging;
    m_lastX = pos.x();
    m_lastY = pos.y();
    update();
}

void CWallCharacterGraph::dragTo(const QPoint& pos)
{
    m_r += m_lastY - pos.y();
    m_l += pos.x() - m_lastX;
    write(kReflectionIndex, m_r);
    write(kLowPassIndex, m_l);
    m_lastX = pos.x();
    m_lastY = pos.y();
}

void CWallCharacterGraph::mouseMoveEvent(QMouseEvent* e)
{
    if (!(m_flags & kDragging) || !(e->buttons() & Qt::LeftButton))
        return;
    // The graph's own writes come back as notifications: muted, then one immediate repaint.
    m_flags &= ~kAcceptChanges;
    dragTo(e->position().toPoint());
    m_flags |= kAcceptChanges | kRepaintNow;
    valueChange();
    m_flags &= ~kRepaintNow;
}

void CWallCharacterGraph::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !(m_flags & kDragging))
        return;
    // The last step's notifications are left to schedule a repaint.
    dragTo(e->position().toPoint());
    m_flags &= ~kDragging;
    update();
}

// --- widget protocol ---

bool CWallCharacterGraph::event(QEvent* e)
{
    const bool done = QFrame::event(e);
    if (e->type() == QEvent::Polish)
        Qt3::setBackgroundOrigin(this, Qt3::WidgetOrigin);
    return done;
}

void CWallCharacterGraph::resizeEvent(QResizeEvent* e)
{
    if (width() > 0 && height() > 0) {
        QPixmap empty(size());
        empty.fill(Qt::transparent);
        Qt3::setErasePixmap(this, empty);
    }
    QFrame::resizeEvent(e);
}
