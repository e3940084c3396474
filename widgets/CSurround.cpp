/*
 * Turns mouse drags of a puck into a pair of parameter values, and changes of those values back
 * into a puck position, with m_position as the logical point both directions share. A drag goes
 * through hotSpot() and scrnPos2LogicalPos() to emitValueChanged(), which writes the pair and
 * emits the signals. The other way, process() calls readPosition(), which raises the assignment
 * count so that a value just read is not written back. Both coordinate conversions rely on the
 * ranges and scales from reAdjust(), so it must follow a change of background or puck. Parameters
 * are read and written only after bound() has accepted the address.
 */
#include "widgets/CSurround.h"

#include "qt3compat/qerasepixmap.h"
#include "server/MemAPITask.h"
#include "server/TMemAPI.h"
#include "server/TMemAPIBasic.h"
#include "server/TParamInfo.h"
#include "widgets/NS_Saturate.h"
#include "widgets/WidgetsLog.h"

#include <QDataStream>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The input channel's surround pan parameters, whatever index the named address names.
constexpr int kInputSurroundX = 5;
constexpr int kInputSurroundY = 6;

// The mouse hot spot of the puck lies this far up and left of the pointer.
const QPoint kHotSpotShift(-1, -3);

// A travel of no pixels (or a puck larger than the field) has no logical position to move.
int travel(int range)
{
    return std::max(range, 0);
}

// Index 0 for negative, 1 for zero, 2 for positive: the letter tables' order.
int signIndex(int v)
{
    return v < 0 ? 0 : (v == 0 ? 1 : 2);
}

} // namespace

const QSize CSurround::s_defaultSize(16, 16);
const char* const CSurround::s_lr[3] = {"L", "C", "R"};
const char* const CSurround::s_fb[3] = {"F", "C", "R"};

CSurround::CSurround(QWidget* parent, const char* name, Qt3::WFlags f) : QWidget(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    // Every pixel comes from the panner's own picture.
    Qt3::setBackgroundMode(this, Qt3::NoBackground);
    // Before any picture is set this gives a fixed 16 by 16 widget and a nominal 1 by 1 puck, so
    // ranges and scales are valid from the start.
    reAdjust();
    setFocusPolicy(Qt::ClickFocus);
}

CSurround::~CSurround() = default;

// --- geometry ---

void CSurround::reAdjust()
{
    QSize size = s_defaultSize;
    if (!m_imageBgnd.isNull() && m_imageBgnd.width() >= 1 && m_imageBgnd.height() >= 1)
        size = m_imageBgnd.size();
    int puckWidth = 1;
    int puckHeight = 1;
    if (m_imageMain.isNull()) {
        m_halfWidth = 0;
        m_halfHeight = 0;
    } else {
        puckWidth = m_imageMain.width();
        puckHeight = m_imageMain.height();
        m_halfWidth = puckWidth / 2;
        m_halfHeight = puckHeight / 2;
    }
    // A puck larger than the field leaves a negative range on purpose of the centring: a field of
    // 16 and a puck of 20 give -4, and calcOrigin() then places the puck at -2, evenly over both
    // edges.
    m_rangeX = size.width() - puckWidth;
    m_rangeY = size.height() - puckHeight;
    setFixedSize(size);
    // No travel, no scale: the axis then stays at its centre.
    m_scaleX = m_rangeX > 0 ? 127.0f / float(m_rangeX) : 0.0f;
    m_scaleY = m_rangeY > 0 ? 127.0f / float(m_rangeY) : 0.0f;
    update();
    updateGeometry();
}

// With a background 200 wide and a puck 20 wide the range is 180 and the scale 127/180, about
// 0.706. A point at x = 190 becomes corner 180, which is 90 from the centre, and 63.5 truncates to
// 63; x = 10 gives -63.
QPoint CSurround::scrnPos2LogicalPos(const QPoint& p) const
{
    if (m_imageMain.isNull())
        return QPoint(0, 0);
    // std::clamp needs an upper bound no lower than its lower one, so travel() turns a negative
    // range into 0 first.
    const int px = std::clamp(p.x() - m_halfWidth, 0, travel(m_rangeX));
    const int py = std::clamp(p.y() - m_halfHeight, 0, travel(m_rangeY));
    const float fx = float(px - m_rangeX / 2);
    const float fy = float(py - m_rangeY / 2);
    // The limit matters for short, odd travels: a range of 3 has its centre at 1, so the last
    // pixel is 2 away and 2 * 42.3 gives 84, cut to 63.
    const auto toLogical = [](float f, float scale) {
        return std::clamp(int(std::trunc(f * scale)), -kLimit, kLimit);
    };
    return QPoint(toLogical(fx, m_scaleX), toLogical(fy, m_scaleY));
}

// Both conversions truncate towards the centre, so there and back is not exact: with a range of
// 180, logical 63 gives 89 + 90 = 179, although corner 180 also reads as 63.
QPoint CSurround::calcOrigin(const QPoint& logical) const
{
    // A scale of 0 marks an axis without travel; it must not be divided by, and the puck stays at
    // the centre.
    const auto toPixels = [](int v, float scale) {
        return scale != 0.0f ? NS_Saturate::toInt(qint64(std::trunc(double(v) / double(scale))))
                             : 0;
    };
    return QPoint(toPixels(logical.x(), m_scaleX) + m_rangeX / 2,
                  toPixels(logical.y(), m_scaleY) + m_rangeY / 2);
}

QString CSurround::positionText(const QPoint& logical)
{
    // "%.0d" prints no digits for zero: the centre reads "C C".
    char text[32];
    std::snprintf(text, sizeof text, "%s%.0d %s%.0d", s_lr[signIndex(logical.x())],
                  std::abs(logical.x()), s_fb[signIndex(logical.y())], std::abs(logical.y()));
    return QString::fromLatin1(text);
}

// --- pictures and stored-only settings ---

void CSurround::setPixmapBgnd(const QPixmap& pm)
{
    m_imageBgnd = pm;
    reAdjust();
}

void CSurround::setPixmapMain(const QPixmap& pm)
{
    m_imageMain = pm;
    reAdjust();
}

void CSurround::setPixmapGhst(const QPixmap& pm)
{
    m_imageGhst = pm;
    reAdjust();
}

void CSurround::setGhosts(int n)
{
    // Accepts a new count from 1 to 31 only; an accepted one also puts the position back to the
    // centre.
    if (n == m_maxGhosts || n < 1 || n > 31)
        return;
    m_maxGhosts = n;
    m_position = QPoint(0, 0);
}

void CSurround::setInterval(int ms)
{
    m_interval = ms;
}

void CSurround::setSurroundKind(const surrKind kind)
{
    // xIndex(), yIndex() and the value conversions follow the new kind at once, while observers
    // already registered stay on the indexes saved in m_connectedX and m_connectedY.
    m_surroundKind = kind;
}

void CSurround::timerEvent(QTimerEvent* e)
{
    QWidget::timerEvent(e);
}

// --- parameters ---

int CSurround::xIndex() const
{
    return m_surroundKind == FxSurr ? m_index : kInputSurroundX;
}

int CSurround::yIndex() const
{
    return m_surroundKind == FxSurr ? m_index + 1 : kInputSurroundY;
}

bool CSurround::bound() const
{
    TMemAPIBasic* server = m_server;
    const int element = globalElement();
    if (!memAPIReady() || !server || element < 0)
        return false;
    if (std::uint32_t(m_channel) >= server->getNumChannels(std::uint32_t(element)))
        return false;
    // The effect kind reads the parameter after the named one, which must exist too.
    if (const auto* console = dynamic_cast<const TMemAPI*>(server)) {
        // xIndex() needs its own test: with an index of -1 the effect kind has y at 0, which would
        // pass alone. The input kind needs at least 7 parameters, as its y index is 6.
        const std::uint32_t params = console->getNumParams(std::uint32_t(element));
        if (xIndex() < 0 || std::uint32_t(yIndex()) >= params)
            return false;
    }
    return true;
}

// Inverse of storedX() and storedY(). An effect stores 0 to 126, so 0 is logical -63; the input
// channel stores y negated, so 63 is logical -63, the top edge. The arithmetic is done in 64 bits
// because negating the lowest 32-bit value would overflow. The result is not limited to kLimit.
QPoint CSurround::logicalFromStored(std::int32_t x, std::int32_t y) const
{
    if (m_surroundKind == FxSurr)
        return QPoint(NS_Saturate::toInt(qint64(x) - kLimit),
                      NS_Saturate::toInt(qint64(y) - kLimit));
    // The input channel keeps the front positive.
    return QPoint(NS_Saturate::toInt(x), NS_Saturate::toInt(-qint64(y)));
}

std::int32_t CSurround::storedX(int x) const
{
    return m_surroundKind == FxSurr ? x + kLimit : x;
}

std::int32_t CSurround::storedY(int y) const
{
    return m_surroundKind == FxSurr ? y + kLimit : -y;
}

// Expects bound() to have succeeded, since the server pointer is used unchecked.
void CSurround::readPosition()
{
    TMemAPIBasic* server = m_server;
    const auto element = std::uint32_t(globalElement());
    const QPoint p =
        logicalFromStored(server->getIndParam(element, std::uint32_t(xIndex()), m_channel),
                          server->getIndParam(element, std::uint32_t(yIndex()), m_channel));
    if (p == m_position) {
        update();
        return;
    }
    m_position = p;
    // The raised count stops emitValueChanged() from writing, but its signals still go out.
    raiseAssignment();
    emitValueChanged();
    lowerAssignment();
    update();
}

// Kind 1 writes the defaults, 2 loads both values from a stream, 3 saves them to it, and any other
// kind rereads the position. Reads take globalElement(), while writes take m_element together with
// m_kind.
void CSurround::process(const UINT8* data, int kind, UInt32)
{
    if (!bound())
        return;
    if (!mainThreadRunning()) {
        m_server->postObserverEvent(this);
        return;
    }
    TMemAPIBasic* server = m_server;
    const int element = globalElement();
    const auto writeKind = static_cast<unsigned char>(m_kind);
    // The pointer does not lead to raw bytes but to a QDataStream passed under another type. It
    // may be null, as from reloadMemoryAPIValues(), so cases 2 and 3 test it.
    auto* stream = const_cast<QDataStream*>(reinterpret_cast<const QDataStream*>(data));
    switch (kind) {
    case 1:
        server->setIndParam(writeKind, m_element, xIndex(), m_channel,
                            server->getIndParamDefault(element, xIndex(), m_channel),
                            TMemAPIBasic::dirtyAllFlags());
        server->setIndParam(writeKind, m_element, yIndex(), m_channel,
                            server->getIndParamDefault(element, yIndex(), m_channel),
                            TMemAPIBasic::dirtyAllFlags());
        break;
    case 2:
        if (stream) {
            // Both records come from one stream, so x must be read before y, the order in which
            // case 3 writes them. A record for another element or index is not applied.
            TParamInfoReader x(stream);
            if (x.ok() && x.identicalElements(m_element, xIndex()))
                server->setIndParam(writeKind, m_element, xIndex(), m_channel, x.value,
                                    TMemAPIBasic::dirtyAllFlags());
            TParamInfoReader y(stream);
            if (y.ok() && y.identicalElements(m_element, yIndex()))
                server->setIndParam(writeKind, m_element, yIndex(), m_channel, y.value,
                                    TMemAPIBasic::dirtyAllFlags());
        }
        update();
        break;
    case 3:
        if (stream) {
            TParamInfoWriter(*this, server->getIndParam(element, xIndex(), m_channel), stream,
                             xIndex());
            TParamInfoWriter(*this, server->getIndParam(element, yIndex(), m_channel), stream,
                             yIndex());
        }
        update();
        break;
    default:
        readPosition();
        break;
    }
}

void CSurround::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

void CSurround::emitValueChanged()
{
    // A raised assignment count or a missing binding skips the write only; the signals below do
    // not depend on either.
    if (assignmentCount() == 0 && bound()) {
        TMemAPIBasic* server = m_server;
        const int element = globalElement();
        const auto writeKind = static_cast<unsigned char>(m_kind);
        server->lock();
        // The two writes are one move: nobody is to see the puck between them.
        server->prohibitNotifications();
        server->setIndParam(writeKind, m_element, xIndex(), m_channel, storedX(m_position.x()),
                            TMemAPIBasic::dirtyAllFlags());
        server->setIndParam(writeKind, m_element, yIndex(), m_channel, storedY(m_position.y()),
                            TMemAPIBasic::dirtyAllFlags());
        server->permitNotifications();
        // The other views of the two parameters follow while the drag goes on.
        MemAPITask* task = server->memApiTask();
        if (task && !server->blocked()) {
            task->alertProxy(element, xIndex(), m_channel);
            task->alertProxy(element, yIndex(), m_channel);
            task->wake();
        }
        server->unlock();
    }
    // A hidden panner emits nothing, so showEvent() calls this again to bring listeners up to
    // date.
    if (isVisible()) {
        emit textualPositionChange(positionText(m_position));
        emit positionChange(m_position);
    }
}

void CSurround::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    raiseAssignment();
    emitValueChanged();
    lowerAssignment();
}

// --- binding ---

TMEMPROXY_SETTER_SLOTS(CSurround)

void CSurround::connectMemAPI()
{
    TMemAPIBasic* server = m_server;
    if (!server)
        return;
    if (!bound()) {
        qCDebug(lcWidgets) << "CSurround" << objectName() << "named address" << namedAddress()
                           << "names no surround position of channel" << m_channel;
        // The panner stays in sight, greyed, so the window shows what is missing.
        setEnabled(false);
        update();
        return;
    }
    setEnabled(true);
    // While the count is raised, an update arriving during registration cannot write the position
    // back to the server.
    raiseAssignment();
    const auto element = static_cast<unsigned long>(globalElement());
    const auto channel = static_cast<unsigned long>(m_channel);
    m_connectedX = xIndex();
    m_connectedY = yIndex();
    server->registerObserver(this, TMemAPIBasic::buildUniqueKey(element, m_connectedX, channel),
                             nullptr, false);
    server->registerObserver(this, TMemAPIBasic::buildUniqueKey(element, m_connectedY, channel),
                             nullptr, false);
    lowerAssignment();
    update();
}

void CSurround::disconnectMemAPI()
{
    // The keys must equal those used for registering. Only the indexes were saved, so this has to
    // run before the element or channel changes. Resetting the indexes to -1 makes a repeated call
    // skip the unregistering.
    if (registered() && memAPIReady() && m_server && globalElement() >= 0 && m_connectedX >= 0) {
        const auto element = static_cast<unsigned long>(globalElement());
        const auto channel = static_cast<unsigned long>(m_channel);
        m_server->unregisterObserver(this,
                                     TMemAPIBasic::buildUniqueKey(element, m_connectedX, channel));
        m_server->unregisterObserver(this,
                                     TMemAPIBasic::buildUniqueKey(element, m_connectedY, channel));
    }
    m_connectedX = -1;
    m_connectedY = -1;
    setFlag(kRegistered, false);
}

// --- mouse ---

QPoint CSurround::hotSpot(const QMouseEvent* e)
{
    return e->position().toPoint() + kHotSpotShift;
}

void CSurround::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || m_dragging || m_imageMain.isNull())
        return;
    const QRect puck(calcOrigin(m_position), m_imageMain.size());
    // The puck can be grabbed up to one pixel outside its picture. No grab offset is kept, so the
    // first move centres the puck on the hot spot.
    m_dragging = puck.adjusted(-1, -1, 1, 1).contains(hotSpot(e));
}

void CSurround::dragTo(const QMouseEvent* e)
{
    const QPoint p = scrnPos2LogicalPos(hotSpot(e));
    // Several pixels can share a logical position: with a range of 180, 10 and 11 pixels from the
    // centre both give 7, and the second causes no write or signal.
    if (p == m_position)
        return;
    m_position = p;
    emitValueChanged();
    // Unbound, no notification comes back to show the move.
    update();
}

void CSurround::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragging)
        dragTo(e);
}

void CSurround::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_dragging)
        return;
    // The release point counts as a last move, so the puck ends where the button was let go.
    dragTo(e);
    m_dragging = false;
}

// --- painting ---

void CSurround::paintEvent(QPaintEvent*)
{
    QPixmap offscreen(size());
    if (offscreen.isNull())
        return;
    // Without a background the panner shows its palette rather than undefined pixels.
    offscreen.fill(palette().color(QPalette::Window));
    {
        // The inner block ends this painter before the pixmap is drawn to the widget.
        QPainter p(&offscreen);
        if (!m_imageBgnd.isNull())
            p.drawPixmap(0, 0, m_imageBgnd);
        if (!m_imageMain.isNull()) {
            // The puck is combined with the background by a bitwise OR, so the background must be
            // drawn first. Black puck pixels leave it unchanged and white ones cover it; 0xF0 over
            // 0x3C gives 0xFC.
            p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            p.drawPixmap(calcOrigin(m_position), m_imageMain);
        }
    }
    QPainter w(this);
    w.drawPixmap(0, 0, offscreen);
}
