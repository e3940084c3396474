/*
 * Draws the combined frequency response of a channel's equaliser bands and lets the mouse drag a
 * band's frequency and gain. A parameter change reaches process, which asks for one deferred
 * redraw; the response is then worked out from freshly read parameters, first a curve per band,
 * then their combination in whole decibels per point, plotted over a background. Painting merely
 * copies the finished picture. Dragging runs the arithmetic backwards, from a wanted level to a
 * gain, and writes to the server's parameters rather than to the widget. Curves with equal content
 * share one picture through a store that counts the living curves.
 */
#include "widgets/CEqCurve.h"

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "qt3compat/qt3widgetflags.h"
#include "server/TMemAPIBasic.h"
#include "server/TParamInfo.h"
#include "widgets/CurvePlot.h"
#include "widgets/EqCurveTables.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/WidgetsLog.h"

#include <QApplication>
#include <QByteArray>
#include <QDataStream>
#include <QHash>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPolygon>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace {

// The entry of a response shape that falls on the band's own frequency.
constexpr int kCentre = 127;
constexpr int kTableSize = 256;
constexpr int kLowShelfQ = 41;
constexpr int kLowPassQ = 43;
constexpr int kHighPassQ = 44;
constexpr int kLastQ = 44;
// Rows up to this one switch to bpf_table in mode 1; the rows above it use eq_tbl in both modes.
constexpr int kLastBellQ = 40;
// The display spans 50 dB, -25 to +25.
constexpr int kDisplayLimit = 25;
constexpr int kDisplaySpan = 50;
// The display limit in the curves' unit of 1/512 dB: 25 * 512 = 12800.
constexpr int kFullScale = 12800;
// The filters count as an 18 dB band when on.
constexpr int kFilterFactor = 36;
constexpr int kHpfBit = 1;
constexpr int kLpfBit = 2;

// Frequency, then gain, of each band.
constexpr int kFrequencyIndex[CEqCurve::kBands] = {2, 6, 9, 12};
constexpr int kGainIndex[CEqCurve::kBands] = {3, 7, 10, 13};
// Parameter 4 lies between the first two bands, so these indexes follow no simple formula: band 0
// uses 1 to 3, band 1 uses 5 to 7.
constexpr int kQIndex[CEqCurve::kBands] = {1, 5, 8, 11};

// The curve pictures in use, by what they show: curves of one size on one background showing
// one response, as every strip's does with its EQ flat, share a picture rather than each
// drawing its own. The Qt thread's alone; emptied when the last curve goes, so that no picture
// outlives the windows that showed it.
struct SharedPictures
{
    // The key holds size, background and response bytes. The pixmaps are implicitly shared, so
    // their reference count tells whether a curve still holds one.
    QHash<QByteArray, QPixmap> byContent;
    int curves = 0;
};

SharedPictures& sharedPictures()
{
    // Built at the first call, so no pixmap container is set up during static initialisation.
    static SharedPictures pictures;
    return pictures;
}

// Narrows to 16 bits by stopping at the ends: 40000 becomes 32767, where a plain cast would wrap
// to -25536 and turn a boost into a cut.
std::int16_t saturated(long v)
{
    return static_cast<std::int16_t>(std::clamp<long>(v, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

// Limits that were never read (or read the wrong way round) leave the value as it is.
int clampInto(int v, int lo, int hi)
{
    // std::clamp is undefined when the lower bound exceeds the upper one, so this test has to come
    // first.
    if (lo > hi)
        return v;
    return std::clamp(v, lo, hi);
}

// The result is used directly as a table row, so a step outside 0..44 is moved to the nearer end:
// -1 becomes 0 and 50 becomes 44.
int validQ(int q)
{
    if (q < 0 || q > kLastQ) {
        qCDebug(lcWidgets) << "CEqCurve: Q step" << q << "lies outside the response tables";
        return std::clamp(q, 0, kLastQ);
    }
    return q;
}

// Entry i of a response shape; the shape's ends stand for everything beyond them.
std::int16_t shapeAt(const std::int16_t* shape, int i)
{
    return shape[std::clamp(i, 0, kTableSize - 1)];
}

// Whole decibels from 1/512 dB, half away from zero.
int toDisplay(int v)
{
    // 256, half a decibel, gives 512 >> 9 = 1, while 255 gives 0.
    if (v > 0)
        return (v + 256) >> 9;
    if (v < 0)
        return (v + 255) >> 9;
    return 0;
}

} // namespace

const QColor CEqCurve::curveFill(50, 74, 113);
const QColor CEqCurve::curveOutline(139, 183, 212);

CEqCurve::CEqCurve(QWidget* parent, const char* name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // The erase pixmap covers every pixel; nothing is to be erased before painting.
    Qt3::applyWidgetFlags(this, Qt3::WRepaintNoErase);
    setFocusPolicy(Qt::ClickFocus);
    // Paired with the decrement in the destructor; the shared pictures are dropped when the count
    // returns to zero.
    ++sharedPictures().curves;
}

CEqCurve::~CEqCurve()
{
    // The cache key contains this object's address. A picture left behind could be found by a
    // later curve created at the same address.
    QPixmapCache::remove(classifyState());
    SharedPictures& shared = sharedPictures();
    if (--shared.curves == 0)
        shared.byContent.clear();
}

// --- the parameters ---

std::int16_t CEqCurve::bandCurve(int band, int point) const
{
    if (band < 0 || band >= kBands || point < 0 || point >= kPoints)
        return 0;
    return m_bandCurves[band][point];
}

std::int8_t CEqCurve::displayValue(int point) const
{
    return point >= 0 && point < kPoints ? m_display[point] : 0;
}

std::int16_t CEqCurve::bandFrequency(int band) const
{
    return band >= 0 && band < kBands ? m_bands[band].frequency : 0;
}

std::int16_t CEqCurve::bandGain(int band) const
{
    return band >= 0 && band < kBands ? m_bands[band].gain : 0;
}

// Changes the local copy alone: nothing is written to the server or redrawn, and once the curve is
// bound the next readParameters overwrites it.
void CEqCurve::setBand(int band, int q, int frequency, int gain)
{
    if (band < 0 || band >= kBands)
        return;
    m_bands[band] = {static_cast<std::int16_t>(q), static_cast<std::int16_t>(frequency),
                     static_cast<std::int16_t>(gain)};
}

void CEqCurve::setLimits(int frequencyMin, int frequencyMax, int gainMin, int gainMax)
{
    m_frequencyMin = static_cast<std::int16_t>(frequencyMin);
    m_frequencyMax = static_cast<std::int16_t>(frequencyMax);
    m_gainMin = static_cast<std::int16_t>(gainMin);
    m_gainMax = static_cast<std::int16_t>(gainMax);
}

bool CEqCurve::bound() const
{
    const int element = globalElement();
    // The cast also rejects negative channels: -1 becomes 4294967295, which is not below the
    // channel count.
    return memAPIReady() && m_server && element >= 0 &&
           std::uint32_t(m_channel) < m_server->getNumChannels(std::uint32_t(element));
}

void CEqCurve::readParameters()
{
    // An unbound curve keeps the values it has, so a response can still be computed from setBand
    // and setLimits.
    if (!bound())
        return;
    TMemAPIBasic* server = m_server;
    const int element = globalElement();
    const int channel = m_channel;
    const auto read = [&](int index) {
        return static_cast<std::int16_t>(server->getIndParam(element, index, channel));
    };
    for (int band = 0; band < kBands; ++band)
        m_bands[band] = {read(kQIndex[band]), read(kFrequencyIndex[band]), read(kGainIndex[band])};
    m_filters = (read(kEQHPFOn) ? kHpfBit : 0) | (read(kEQLPFOn) ? kLpfBit : 0);
    m_mode = read(kEQMode);
    // The limits of the low band's frequency and gain are applied to all the bands.
    m_frequencyMin = static_cast<std::int16_t>(server->getIndParamMin(element, kEQLowF, channel));
    m_frequencyMax = static_cast<std::int16_t>(server->getIndParamMax(element, kEQLowF, channel));
    m_gainMin = static_cast<std::int16_t>(server->getIndParamMin(element, kEQLowG, channel));
    m_gainMax = static_cast<std::int16_t>(server->getIndParamMax(element, kEQLowG, channel));
}

// --- the response ---

int CEqCurve::filterFactor(int q, int fallback) const
{
    // The two filter rows ignore the band's gain. Their switch decides: on gives 36, which the
    // later halving makes 18 times the shape, and off gives 0, a flat curve. Other rows keep the
    // fallback.
    if (q == kLowPassQ)
        return (m_filters & kLpfBit) ? kFilterFactor : 0;
    if (q == kHighPassQ)
        return (m_filters & kHpfBit) ? kFilterFactor : 0;
    return fallback;
}

void CEqCurve::lcd_eq_tbl(int q, int f, int g, int band)
{
    if (band < 0 || band >= kBands)
        return;
    q = validQ(q);
    f = clampInto(f, m_frequencyMin, m_frequencyMax) % kTableSize;
    // The gain is counted in steps of 5 and the product below is halved. If the limits let it
    // pass, gain 60 makes 12 steps, and a shape entry of 512 gives 512 * 12 / 2 = 3072, which is
    // shown as 6 dB.
    const int gg = filterFactor(q, clampInto(g / 5, m_gainMin, m_gainMax));
    const std::int16_t* shape = m_mode == 1 && q <= kLastBellQ ? bpf_table[q] : eq_tbl[q];
    // Sliding the shape puts its centre on the band's frequency: with f = 40, point 0 reads entry
    // 87 and point 40 reads entry 127.
    for (int i = 0; i < kPoints; ++i)
        m_bandCurves[band][i] = saturated(long(shapeAt(shape, kCentre - f + i)) * gg / 2);
}

// Combines the band curves left by lcd_eq_tbl, so that must have run for each band first. Mode 1
// adds the bands as factors, other modes add their decibels; both end within -25..25, which fits
// the 8-bit display values.
void CEqCurve::lcd_eq_curve(long)
{
    for (int i = 0; i < kPoints; ++i) {
        int v = 0;
        if (m_mode != 1) {
            std::int16_t sum = 0;
            // Saturating after each band keeps a large partial sum from wrapping round and
            // changing sign.
            for (int band = 0; band < kBands; ++band)
                sum = saturated(long(sum) + m_bandCurves[band][i]);
            if (sum > kFullScale) {
                m_display[i] = kDisplayLimit;
                continue;
            }
            if (sum < -kFullScale) {
                m_display[i] = -kDisplayLimit;
                continue;
            }
            v = sum;
        } else {
            // Powers add: each band's level as a factor, combined and back to decibels.
            double x = 1.0;
            // 3072 is 6 dB in 1/512 dB and doubles the factor; a flat band adds 0. Two bands at
            // 3072 give x = 3, hence a level of about 4869, shown as 10 dB, where the plain sum
            // would show 12.
            for (int band = 0; band < kBands; ++band)
                x += std::pow(2.0, m_bandCurves[band][i] / 3072.0) - 1.0;
            double level = 0;
            // Zero has no finite logarithm, and converting an infinite level to int would be
            // undefined, so it is set to the bottom of the scale.
            if (x == 0) {
                level = -kFullScale - 0.5;
            } else {
                level = std::log10(std::fabs(x)) * 512.0 * 6.0 / std::log10(2.0);
                if (level > kFullScale)
                    level = kFullScale + 0.5;
                else if (level < -kFullScale)
                    level = -kFullScale - 0.5;
                else
                    level = std::round(level);
            }
            v = int(level);
        }
        m_display[i] = static_cast<std::int8_t>(toDisplay(v));
    }
}

std::int16_t CEqCurve::getGainFromEq(short target) const
{
    // Solves for the selected band's gain: takes the wanted total at that band's frequency,
    // subtracts what the other bands add there, and divides the rest by the band's own centre
    // entry. The wanted level is first held to what the display can show.
    const int t = std::clamp<int>(target, -kDisplayLimit, kDisplayLimit);
    // For a positive target this is the smallest response shown as that level: 6 gives 2816, and
    // (2816 + 256) >> 9 is 6 again.
    auto a = static_cast<std::int16_t>(t * 512 - 256);
    const int selected = std::clamp(m_selectedBand, 0, kBands - 1);
    const int selectedFrequency = m_bands[selected].frequency;
    for (int band = 0; band < kBands; ++band) {
        if (band == selected)
            continue;
        const Band& b = m_bands[band];
        const int q = validQ(b.q);
        // Rounds down for negative gains too: -7 gives -(11 / 5) = -2, where plain division would
        // give -1.
        const int floored = b.gain >= 0 ? b.gain / 5 : -((-b.gain + 4) / 5);
        const int gg = filterFactor(q, floored);
        // The same offset as in lcd_eq_tbl, read at the point where the selected band has its
        // centre.
        const int entry = shapeAt(eq_tbl[q], kCentre - b.frequency + selectedFrequency);
        a = static_cast<std::int16_t>(a - gg * entry / 2);
    }
    const int c = eq_tbl[validQ(m_bands[selected].q)][kCentre];
    // A shape with nothing at its centre cannot be solved for a gain, and dividing by it would
    // fail; the answer is then 0 moved into the gain limits.
    if (c == 0)
        return static_cast<std::int16_t>(clampInto(0, m_gainMin, m_gainMax));
    // Undoes the halved product of lcd_eq_tbl; the multiplication by 5 then turns steps back into
    // parameter units.
    const auto steps = static_cast<std::int16_t>(a * 2 / c);
    const auto gain = static_cast<std::int16_t>(steps * 5);
    return static_cast<std::int16_t>(clampInto(gain, m_gainMin, m_gainMax));
}

// --- drawing ---

void CEqCurve::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CEqCurve::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

QString CEqCurve::classifyState() const
{
    return NS_PixmapProtocol::cacheKey("CEqCurve/%1/%2", this,
                                       long(reinterpret_cast<std::intptr_t>(this)));
}

// Looks in three stages: the pixmap cache under this curve's own key, then the shared store by
// content, and last a fresh rendering.
QPixmap CEqCurve::lookupPixmapInCache()
{
    QPixmap pm;
    if (QPixmapCache::find(classifyState(), &pm))
        return pm;
    // Off the Qt thread nothing is shared.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return NS_PixmapProtocol::renderPicture(*this);
    // Must precede the key, which is made from the background and the display values computed
    // here.
    computeResponse();
    // Everything the picture shows: its size, its background and the response plotted over it.
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << qint32(width()) << qint32(height()) << m_background.cacheKey();
    out.writeRawData(reinterpret_cast<const char*>(m_display), sizeof m_display);
    QHash<QByteArray, QPixmap>& shared = sharedPictures().byContent;
    if (const auto it = shared.constFind(key); it != shared.cend())
        return *it;
    pm = NS_PixmapProtocol::renderPicture(*this);
    // A picture no curve shows any more is forgotten, so that only those in use are kept.
    for (auto it = shared.begin(); it != shared.end();)
        it = it->isDetached() ? shared.erase(it) : std::next(it);
    // A stored null picture would count as a hit for later curves with the same content and keep
    // them from drawing.
    if (!pm.isNull())
        shared.insert(key, pm);
    return pm;
}

void CEqCurve::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CEqCurve::computeResponse()
{
    // The order matters: the band curves need the parameters and limits just read, and the
    // combination needs all the band curves. The background is made once and then kept.
    readParameters();
    if (m_background.isNull())
        m_background = CurvePlot::filledBackground(*this);
    for (int band = 0; band < kBands; ++band)
        lcd_eq_tbl(m_bands[band].q, m_bands[band].frequency, m_bands[band].gain, band);
    lcd_eq_curve(0);
}

void CEqCurve::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    // Computes the response itself, so drawing does not depend on a lookup having run before.
    computeResponse();
    if (!m_background.isNull())
        p.drawPixmap(0, 0, m_background);

    const int h = height();
    const int mid = h / 2;
    // Spreads the points over columns 1 to width - 1, leaving column 0 free.
    const auto x = [this](int k) { return k * (width() - 2) / (kPoints - 1) + 1; };
    // Positive levels go up from the middle: at height 100, 25 lies at 50 - 25 * 100 / 50 = 0 and
    // -25 at 100.
    const auto y = [this, h, mid](int k) { return mid - m_display[k] * h / kDisplaySpan; };
    for (int k = 0; k < kPoints - 1; ++k) {
        // One strip between two neighbouring points, filled from the centre line to the curve,
        // above or below it.
        const QPolygon area({QPoint(x(k), mid), QPoint(x(k + 1), mid), QPoint(x(k + 1), y(k + 1)),
                             QPoint(x(k), y(k)), QPoint(x(k), y(k))});
        p.setPen(curveFill);
        p.setBrush(curveFill);
        p.drawPolygon(area);
        p.setPen(curveOutline);
        p.drawLine(x(k), y(k), x(k + 1), y(k + 1));
    }
}

void CEqCurve::paintEvent(QPaintEvent*)
{
    const QPixmap pm = Qt3::erasePixmap(this);
    // Nothing is painted until a picture has been installed; no response is computed here.
    if (pm.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, pm);
}

void CEqCurve::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The installed picture has the old size, so a new one is needed.
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
}

QSize CEqCurve::sizeHint() const
{
    return CurvePlot::backgroundSize(*this);
}

// --- the mouse ---

void CEqCurve::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_pressPoint = e->position().toPoint();
    if (width() <= 0)
        return;
    const int column = std::clamp(m_pressPoint.x() * kPoints / width(), 0, kPoints - 1);
    int nearest = 0;
    // The strict comparison leaves ties with the lower band: with bands at 40 and 60, a press at
    // 50 takes the one at 40.
    for (int band = 1; band < kBands; ++band)
        if (std::abs(m_bands[band].frequency - column) <
            std::abs(m_bands[nearest].frequency - column))
            nearest = band;
    m_selectedBand = nearest;
    // The drag is measured from these starting values rather than from the last move, so rounding
    // does not build up. The level is that of the whole curve under the pointer, not the band's
    // own gain.
    m_dragFrequency = m_bands[nearest].frequency;
    m_dragLevel = m_display[column];
}

void CEqCurve::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging || !bound() || width() <= 0 || height() <= 0)
        return;
    const QPoint at = e->position().toPoint();
    const int frequency =
        clampInto(m_dragFrequency + (at.x() - m_pressPoint.x()) * kPoints / width(), m_frequencyMin,
                  m_frequencyMax);
    // Screen y grows downwards, hence press minus current: at height 100, moving up 10 pixels asks
    // for 5 dB more.
    const auto target = static_cast<std::int16_t>(m_dragLevel + (m_pressPoint.y() - at.y()) *
                                                                    kDisplaySpan / height());
    const std::int16_t gain = getGainFromEq(target);
    const auto kind = static_cast<unsigned char>(m_kind);
    // The move changes just the server's parameters; the widget's own bands and picture are left
    // to the redraw, which reads them back.
    m_server->setIndParam(kind, m_element, kFrequencyIndex[m_selectedBand], m_channel, frequency,
                          TMemAPIBasic::dirtyAllFlags());
    m_server->setIndParam(kind, m_element, kGainIndex[m_selectedBand], m_channel, gain,
                          TMemAPIBasic::dirtyAllFlags());
}

void CEqCurve::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

// --- binding ---

void CEqCurve::connectMemAPI()
{
    TMemAPIBasic* server = m_server;
    // Without a valid binding nothing is registered. If there is a server, the unbound look is
    // installed and shown; without one the widget stays as it is.
    if (!bound()) {
        if (server) {
            CurvePlot::leaveUnbound(*this, *this, *server, "CEqCurve");
            updateErasePixmap(NS_PixmapProtocol::installStatePicture());
            update();
        }
        return;
    }
    setEnabled(true);
    raiseAssignment();
    const auto element = static_cast<unsigned long>(globalElement());
    const auto channel = static_cast<unsigned long>(m_channel);
    // The keys come from the current element and channel. disconnectMemAPI rebuilds them the same
    // way, so it has to run before either changes, or the old registrations would not be matched.
    for (int index = 0; index < kParameters; ++index)
        server->registerObserver(this, TMemAPIBasic::buildUniqueKey(element, index, channel),
                                 nullptr, false);
    lowerAssignment();
}

void CEqCurve::disconnectMemAPI()
{
    if (registered() && memAPIReady() && m_server && globalElement() >= 0) {
        const auto element = static_cast<unsigned long>(globalElement());
        const auto channel = static_cast<unsigned long>(m_channel);
        for (int index = 0; index < kParameters; ++index)
            m_server->unregisterObserver(this,
                                         TMemAPIBasic::buildUniqueKey(element, index, channel));
    }
    // Cleared even when the conditions above kept the observers from being unregistered.
    setFlag(kRegistered, false);
}

void CEqCurve::scheduleRedraw()
{
    // Gathers a burst of parameter changes into one redraw: while an event is waiting, further
    // requests are dropped, because the redraw reads the parameters at the time it runs.
    if (m_redrawPending)
        return;
    QObject* target = CAppServer::MS();
    if (!target) {
        // Without the application server there is nothing to defer through.
        ForceUpdateRecalc_bridge(this);
        return;
    }
    m_redrawPending = true;
    QApplication::postEvent(target, new TMarshallEvent(this, &CEqCurve::ForceUpdateRecalc_bridge));
}

void CEqCurve::ForceUpdateRecalc_bridge(QObject* object)
{
    auto* curve = qobject_cast<CEqCurve*>(object);
    if (!curve)
        return;
    // Cleared before the picture is rebuilt, so a change arriving during the rebuild can ask for
    // another redraw.
    curve->m_redrawPending = false;
    curve->updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    curve->update();
}

void CEqCurve::process(const UINT8* data, int kind, UInt32)
{
    if (!bound())
        return;
    // Away from the main thread nothing is drawn or streamed; the notification is posted for this
    // observer and the call ends.
    if (!mainThreadRunning()) {
        m_server->postObserverEvent(this);
        return;
    }
    TMemAPIBasic* server = m_server;
    const int element = globalElement();
    // For kinds 2 and 3 the data pointer is really a QDataStream, which reading and writing must
    // be able to modify.
    const auto stream = const_cast<QDataStream*>(reinterpret_cast<const QDataStream*>(data));
    switch (kind) {
    case 2:
        if (stream) {
            for (int index = 0; index < kParameters; ++index) {
                // A record is taken from the stream for each index even if it is then ignored,
                // which keeps the following records in step. One that fails to read or belongs to
                // another element or index changes nothing.
                TParamInfoReader record(stream);
                if (record.ok() && record.identicalElements(m_element, index))
                    server->setIndParam(static_cast<unsigned char>(m_kind), m_element, index,
                                        m_channel, record.value, TMemAPIBasic::dirtyAllFlags());
            }
        }
        scheduleRedraw();
        break;
    case 3:
        if (stream) {
            // Written in the same index order in which kind 2 reads.
            for (int index = 0; index < kParameters; ++index)
                TParamInfoWriter(*this, server->getIndParam(element, index, m_channel), stream,
                                 index);
        }
        break;
    // Puts back each parameter's default through the server; unlike kind 2, this branch requests
    // no redraw itself.
    case 1:
        for (int index = 0; index < kParameters; ++index)
            server->setIndParam(static_cast<unsigned char>(m_kind), m_element, index, m_channel,
                                server->getIndParamDefault(element, index, m_channel),
                                TMemAPIBasic::dirtyAllFlags());
        break;
    default:
        scheduleRedraw();
        break;
    }
}

void CEqCurve::reloadMemoryAPIValues()
{
    // Kind 0 falls into the default branch, so this amounts to a redraw request, and the redraw
    // does the reading.
    process(nullptr, 0, 0);
}
