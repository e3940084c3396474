/*
 * Shows one console parameter as a fader and writes the user's changes back to it. Notifications
 * enter through process, which reads limits and value from the server and sets the slider; a
 * change of the slider ends in valueChange, which writes the parameter and emits its text. The
 * assignment count separates the two directions: while it is raised, valueChange writes nothing.
 * With flipping on, the slider holds transformed values, so process and valueChange convert on the
 * way in and out.
 */
#include "widgets/CFader.h"

#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPI.h"
#include "server/TMemAPIBasic.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/WidgetsLog.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// The range a fader has before its first notification gives it the parameter's limits.
constexpr int kUnboundMinimum = -559038801;
constexpr int kUnboundMaximum = 2125315823;

// The channels of the remote layers that show their raw value.
constexpr int kFirstRawChannel = 58;
// Both ends belong to the range: 58 and 73 show the plain number, while 57 and 74 take their text
// from the server.
constexpr int kLastRawChannel = 73;

} // namespace

CFader::CFader(QWidget* parent, const char* name, Qt3::WFlags f)
    : CSlider(kUnboundMinimum, kUnboundMaximum, 1, 10, kUnboundMinimum, Qt::Vertical, parent, name,
              f)
{
}

CFader::CFader(int minValue, int maxValue, int lineStep, int pageStep, int value,
               Qt::Orientation orientation, QWidget* parent, const char* name, Qt3::WFlags f)
    : CSlider(minValue, maxValue, lineStep, pageStep, value, orientation, parent, name, f)
{
}

CFader::~CFader() = default;

// --- drawing ---

void CFader::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CFader::event(QEvent* e)
{
    const bool done = CSlider::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

QString CFader::classifyState() const
{
    return NS_PixmapProtocol::cacheKey("CFader/%1/%2", this, sliderPosition());
}

QPixmap CFader::lookupPixmapInCache()
{
    return NS_PixmapProtocol::cachedOrRendered(*this);
}

void CFader::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CFader::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    // The parent's picture shows through exactly where the fader covers it.
    if (QWidget* parent = parentWidget()) {
        // The picture is in the parent's coordinates, so it is shifted by the fader's own
        // position: for a fader at (30, 40) it is drawn at (-30, -40), which puts the parent's
        // pixel (30, 40) at the fader's origin.
        const QPixmap background = Qt3::erasePixmap(parent);
        if (!background.isNull())
            p.drawPixmap(-pos(), background);
    }
    if (m_thumbImage.isNull())
        return;
    const QPoint at =
        orientation() == Qt::Vertical ? QPoint(0, sliderPosition()) : QPoint(sliderPosition(), 0);
    p.drawPixmap(at, m_thumbImage);
}

void CFader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    repaintScreenPrimitive(p, nullptr);
}

// --- geometry ---

QRect CFader::sliderRect() const
{
    if (m_thumbImage.isNull())
        return CSlider::sliderRect();
    QRect r(QPoint(0, 0), m_thumbImage.size());
    if (orientation() == Qt::Vertical)
        r.translate(0, sliderPosition());
    else
        r.translate(sliderPosition(), 0);
    return r;
}

int CFader::getSlideLength() const
{
    const QRect r = sliderRect();
    return orientation() == Qt::Vertical ? r.height() : r.width();
}

int CFader::getSlideThickness() const
{
    const QRect r = sliderRect();
    return orientation() == Qt::Vertical ? r.width() : r.height();
}

int CFader::available() const
{
    // The thumb's length is not travel: a vertical fader 200 pixels high with a thumb of 40 has
    // 160 pixels to move in.
    return (orientation() == Qt::Vertical ? height() : width()) - getSlideLength();
}

QSize CFader::sizeHint() const
{
    if (m_thumbImage.isNull())
        return CSlider::sizeHint();
    const QSize thumb = m_thumbImage.size();
    return orientation() == Qt::Vertical ? QSize(thumb.width(), 4 * thumb.height())
                                         : QSize(4 * thumb.width(), thumb.height());
}

// --- value spaces ---

int CFader::applyFlipedTransformation(int v) const
{
    if (!m_flipValues)
        return v;
    // Each of the three cases undoes itself when applied twice, which lets the same method convert
    // both ways. In a range of 0 to 100, 30 becomes 70; in -100 to 0, -30 becomes 30 - 100 = -70;
    // in a range across zero only the sign changes, so 5 becomes -5. The sums are done in 64 bits
    // because the negated minimum or the width of the range may not fit an int; the result is
    // clamped afterwards.
    const std::int64_t mn = minValue();
    const std::int64_t mx = maxValue();
    std::int64_t flipped = 0;
    if (mn >= 0 && mx > 0)
        flipped = mx - v;
    else if (mx <= 0)
        flipped = -std::int64_t(v) - std::llabs(mx - mn);
    else
        flipped = -std::int64_t(v);
    return int(std::clamp<std::int64_t>(flipped, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

int CFader::linearFromParameter(int v) const
{
    if (!m_server)
        return v;
    // The travel is linear in the console's fader scale, not in the parameter's values.
    const int linear = TMemAPI::FaderConvertNonLinearToLinear(
        std::int16_t(globalElement()), m_index, applyFlipedTransformation(v));
    // The conversion works on unflipped values, so the flip is taken off before it and put back
    // after it; the base class then sees the slider's own direction.
    return applyFlipedTransformation(linear);
}

int CFader::parameterFromLinear(int v) const
{
    if (!m_server)
        return v;
    const int parameter = TMemAPI::FaderConvertLinearToNonLinear(
        std::int16_t(globalElement()), m_index, applyFlipedTransformation(v));
    return applyFlipedTransformation(parameter);
}

int CFader::positionFromValue(int v) const
{
    return CSlider::positionFromValue(linearFromParameter(v));
}

int CFader::valueFromPosition(int position) const
{
    // This is positionFromValue in reverse order: first pixels to linear travel, then travel to
    // parameter. Both must use the same law, or the thumb would not stay where it was dropped.
    return parameterFromLinear(CSlider::valueFromPosition(position));
}

// --- properties ---

void CFader::setThumbImage(const QPixmap& pm)
{
    m_thumbImage = pm;
}

void CFader::setFlipValues(bool on)
{
    if (on == m_flipValues)
        return;
    m_flipValues = on;
    update();
}

void CFader::setTableId(int table)
{
    m_tableId = table;
}

// --- binding ---

TMEMPROXY_SETTER_SLOTS(CFader)

bool CFader::boundToParameter() const
{
    if (!registered() || !memAPIReady() || !m_server)
        return false;
    // A negative element has to be turned away before the cast below, which would make it a huge
    // unsigned number.
    const int element = globalElement();
    if (element < 0)
        return false;
    // A channel byte of the address may name a channel the element does not have.
    return std::uint32_t(m_channel) < m_server->getNumChannels(std::uint32_t(element));
}

int CFader::displayChannel() const
{
    return m_channel + m_rangeOffset;
}

void CFader::connectMemAPI()
{
    if (boundToParameter()) {
        // Should the registration deliver a value at once, the raised count keeps valueChange from
        // writing it back to the server.
        raiseAssignment();
        // Direct delivery: process re-posts itself to the Qt thread when it is called off it.
        m_server->registerObserver(this, uniqueKey(), nullptr, true);
        lowerAssignment();
        // Only a fader that disabled itself is enabled again; one that was already disabled when
        // its address failed never sets the flag and stays disabled.
        if (m_disabledForAddress) {
            m_disabledForAddress = false;
            setEnabled(true);
        }
    } else if (m_server) {
        qCDebug(lcWidgets) << "CFader" << objectName() << "named address" << namedAddress()
                           << "names no parameter of channel" << m_channel;
        if (isEnabled()) {
            m_disabledForAddress = true;
            setEnabled(false);
        }
    }
    // Set after the registration, because a valueChange during it would have cleared the flag.
    m_reload = true;
}

void CFader::process(const UINT8* data, int kind, UInt32)
{
    if (!registered())
        return;
    // Off the Qt thread nothing of the widget is touched; the posted event repeats the call there.
    if (!mainThreadRunning()) {
        if (m_server)
            m_server->postObserverEvent(this);
        return;
    }
    if (!boundToParameter())
        return;
    TMemAPIBasic* server = m_server;
    const int element = globalElement();

    // New limits can move the held value and so lead to valueChange; that adjustment must not
    // reach the server as if the user had made it.
    raiseAssignment();
    setRange(server->getIndParamMin(element, m_index, m_channel),
             server->getIndParamMax(element, m_index, m_channel));
    lowerAssignment();

    int v = server->getIndParam(element, m_index, m_channel);
    // Kind 4 sets the default, and the alternative default comes first where the server has one.
    if (kind == 4) {
        std::int32_t alt = 0;
        v = server->getIndParamAltDefault(element, m_index, m_channel, &alt)
                ? alt
                : server->getIndParamDefault(element, m_index, m_channel);
    } else {
        v = commandValue(data, kind, v);
    }

    // A notified change only shows the model's value; the other kinds write theirs.
    if (kind == 0)
        raiseAssignment();
    setValue(applyFlipedTransformation(v));
    // valueChange clears m_reload, so a flag still set here means that setting the value caused no
    // change. The call is then made by hand, without a write, so that the text and the picture are
    // still refreshed.
    if (m_reload) {
        raiseAssignment();
        valueChange();
        lowerAssignment();
    }
    if (kind == 0)
        lowerAssignment();
}

void CFader::reloadMemoryAPIValues()
{
    m_reload = true;
    process(nullptr, 0, 0);
}

void CFader::valueChange()
{
    CSlider::valueChange();
    m_reload = false;
    const int v = applyFlipedTransformation(value());
    if (boundToParameter()) {
        TMemAPIBasic* server = m_server;
        if (assignmentCount() == 0)
            server->setIndParam(m_kind, m_element, m_index, m_channel, v,
                                TMemAPIBasic::dirtyAllFlags());
        QString text;
        const int channel = displayChannel();
        if (channel >= kFirstRawChannel && channel <= kLastRawChannel) {
            text = QString::number(v);
        } else {
            QPixmap picture;
            // The value is read back after the write above, so the text shows what the server
            // holds. The display rule goes by displayChannel, but the parameter itself is read
            // from m_channel.
            server->getDisplayStringForValue(
                channel, tableId(), text, picture,
                server->getIndParam(globalElement(), m_index, m_channel), 0);
        }
        emit textualValueChange(text);
    }
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
}

// --- events ---

void CFader::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The double click stays here: the form behind the fader must not see it.
    e->accept();
}

void CFader::focusInEvent(QFocusEvent* e)
{
    CSlider::focusInEvent(e);
}
