/*
 * Draws the response of a six-band equaliser over a logarithmic frequency axis and a linear level
 * axis, and lets the mouse drag each band. The parameter server holds the values: drags, doFlat()
 * and doDefault() write console words to it and leave m_model alone. process() with command 0 then
 * has reload() read the words back, convert them through m_scales and fill m_model, which painting
 * and hit testing read. m_graphRect, the frequency limits and the level limits are shared by
 * painting and dragging, so a change to the axis arithmetic in one has to be matched in the other.
 * Server access depends on bound(), which needs the proxy, the server and a valid element.
 */
#include "graphwidgets/CVEQGraph.h"

#include "ElementNumbers.h"
#include "graphs/CVEQ.h"
#include "graphs/TruncateTowardZero.h"
#include "graphs/VEQPreset.h"
#include "qt3compat/qt3widgetflags.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "server/TParamInfo.h"

#include <QDataStream>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The words a copy, a paste and a reset of the graph carry: each band's frequency and gain.
constexpr int kGraphWords[] = {17, 18, 21, 22, 25, 26, 29, 30, 33, 34, 37, 38};
// Console indices of the six band frequencies.
constexpr int kFrequencyWords[] = {1, 5, 9, 13, 17, 21};
// Console indices of the six band gains, and of band 1's and band 6's on switch.
constexpr int kGainWords[] = {2, 6, 10, 14, 18, 22};
// An offset like those in the two tables above, to which write() and consoleValue() add
// kFirstParameter. kGraphWords differs: its entries go to the server as they stand, so the two
// kinds must not be mixed.
constexpr int kBand1OnWord = 3;
constexpr int kBand6OnWord = 23;
// The console's words from kEffectParam1 that a reset to defaults covers.
constexpr int kDefaultWords = 27;

const QColor kFrameColour(103, 119, 132);

// The rates the console's sampling-frequency word stands for.
double sampleRateOf(std::int32_t word)
{
    switch (word) {
    case 0:
        return 44100.0;
    case 1:
        return 48000.0;
    case 2:
        return 88200.0;
    case 3:
        return 96000.0;
    // A word outside 0 to 3 is taken as 48 kHz, so the model still gets a usable rate.
    default:
        return 48000.0;
    }
}

} // namespace

// Entry 0 colours the overall curve. Band b uses entry 2b while it is selected and the darker 2b +
// 1 otherwise, so band 3 takes entry 6 or 7.
const std::array<QColor, 14> CVEQGraph::kEqColor = {
    QColor(255, 255, 255), QColor(255, 255, 255), QColor(255, 0, 0),   QColor(120, 9, 11),
    QColor(255, 152, 0),   QColor(120, 78, 12),   QColor(255, 255, 0), QColor(108, 112, 13),
    QColor(0, 255, 0),     QColor(6, 112, 13),    QColor(0, 255, 255), QColor(6, 112, 115),
    QColor(204, 0, 255),   QColor(108, 8, 139)};

CVEQGraph::CVEQGraph(QWidget* parent, const char* name)
    : QLabel(parent), m_model(std::make_unique<CVEQ>())
{
    Qt3::setName(this, name);
    m_markerImage = NS_Utilities::loadPixmap(QStringLiteral("VEQPointer.png"));
    loadPreset();
    TMemProxy::setNumDefaultKind(0);
}

CVEQGraph::~CVEQGraph() = default;

TMEMPROXY_SETTER_SLOTS(CVEQGraph)

void CVEQGraph::loadPreset()
{
    // The index here is the model's own parameter number, not a console index; reload() gets from
    // one to the other with memAPI2Effect().
    for (int i = 0; i < CVEQ::kPresetValues; ++i)
        m_model->setParameter(i, VEQPresets::Default.values[std::size_t(i)]);
}

void CVEQGraph::setDefault()
{
    loadPreset();
}

// Null means either an index outside the console's range or a parameter for which no scale has
// been built, so callers have to test the result before converting.
const VEQParam* CVEQGraph::scale(int i) const
{
    if (i < 0 || i >= VEQParam::kConsoleParameters)
        return nullptr;
    return m_scales[std::size_t(i)].get();
}

// --- binding ---

bool CVEQGraph::bound() const
{
    // The server pointer is tested before anything uses it, and a negative translated element
    // counts as unbound. Methods that read or write words rely on this check having passed.
    return memAPIReady() && m_server && globalEffectElement() >= 0;
}

int CVEQGraph::globalEffectElement() const
{
    return TMemAPIBasic::translateElementIndex(m_kind, m_element);
}

// The key is built from the current kind, element and channel. Unregistering therefore has to
// happen while these still have the values used for registering, or other keys would be removed
// and the old ones left behind.
unsigned long CVEQGraph::observerKey(int consoleIndex) const
{
    return TMemAPIBasic::buildUniqueKey(static_cast<unsigned long>(globalEffectElement()),
                                        kFirstParameter + consoleIndex,
                                        static_cast<unsigned long>(m_channel));
}

std::int32_t CVEQGraph::consoleValue(int consoleIndex) const
{
    return m_server->getIndParam(std::uint32_t(globalEffectElement()),
                                 std::uint32_t(kFirstParameter + consoleIndex), m_channel);
}

// Writing addresses the element by kind and local index, while consoleValue() reads by the
// translated global index. Passing one where the other is expected would reach a different
// element.
void CVEQGraph::write(int consoleIndex, std::int32_t value)
{
    m_server->setIndParam(m_kind, m_element, kFirstParameter + consoleIndex, m_channel, value,
                          TMemAPIBasic::dirtyAllFlags());
}

void CVEQGraph::connectMemAPI()
{
    if (!bound())
        return;
    raiseAssignment();
    for (int i = 0; i < VEQParam::kConsoleParameters; ++i) {
        // Removing the key first keeps a repeated connect from registering the graph twice for the
        // same word; Qt::UniqueConnection does the same for the sample-rate signal below.
        m_server->unregisterObserver(this, observerKey(i));
        m_server->registerObserver(this, observerKey(i));
    }
    if (CSimpleNotifier* fs = m_server->fsNotifier())
        connect(fs, SIGNAL(valueChanged(int)), this, SLOT(handle_sampleFreqChange(int)),
                Qt::UniqueConnection);
    lowerAssignment();
}

void CVEQGraph::disconnectMemAPI()
{
    if (registered() && bound()) {
        for (int i = 0; i < VEQParam::kConsoleParameters; ++i)
            m_server->unregisterObserver(this, observerKey(i));
        if (CSimpleNotifier* fs = m_server->fsNotifier())
            disconnect(fs, SIGNAL(valueChanged(int)), this, SLOT(handle_sampleFreqChange(int)));
    }
    // The flag is cleared even when the graph is no longer bound and nothing could be unregistered
    // above.
    setFlag(kRegistered, false);
}

// Builds the converters between console words and model values from the ranges the server reports.
// Once a single scale exists, later calls return at once, so reload() can call this for each
// parameter that has none.
void CVEQGraph::InitialiseEffect(TMemAPIBasic& server)
{
    if (m_scaleCount > 0 || !memAPIReady() || globalEffectElement() < 0)
        return;
    const auto element = std::uint32_t(globalEffectElement());
    for (int i = 0; i < VEQParam::kConsoleParameters; ++i) {
        server.unregisterObserver(this, observerKey(i));
        server.registerObserver(this, observerKey(i));
        const auto index = std::uint32_t(kFirstParameter + i);
        const int lo = server.getIndParamMin(element, index, m_channel);
        const int hi = server.getIndParamMax(element, index, m_channel);
        const VEQParam::Range* range = VEQParam::paramRange(VEQParam::memAPI2Effect(i));
        // A parameter without a known range keeps a null scale; reload() then gives the model 0
        // for it, and valueChanged() writes nothing.
        if (!range)
            continue;
        m_scales[std::size_t(i)] = VEQParam::createParam(
            range->kind, lo, hi, range->physicalMinimum, range->physicalMaximum);
        if (m_scales[std::size_t(i)])
            ++m_scaleCount;
    }
}

void CVEQGraph::process(const UINT8* data, int command, UInt32)
{
    if (!bound())
        return;
    // Widgets may only be touched from the GUI thread, so elsewhere the work is handed to the
    // server as a posted event and nothing is read or repainted here.
    if (!mainThreadRunning()) {
        m_server->postObserverEvent(this);
        return;
    }
    const auto element = std::uint32_t(globalEffectElement());
    switch (command) {
    case 0:
        reload();
        break;
    // Both commands reset just the twelve frequency and gain words; doDefault() covers 27 words.
    case 1:
    case 4:
        for (const int p : kGraphWords)
            m_server->setIndParam(
                m_kind, m_element, p, m_channel,
                m_server->getIndParamDefault(element, std::uint32_t(p), m_channel),
                TMemAPIBasic::dirtyAllFlags());
        break;
    case 2: {
        // For commands 2 and 3 data is not bytes but a QDataStream pointer in disguise, and the
        // caller has to pass exactly that. Null ends the command without any transfer.
        auto* stream = const_cast<QDataStream*>(reinterpret_cast<const QDataStream*>(data));
        if (!stream)
            break;
        for (const int p : kGraphWords) {
            // One record is read per word, in the order command 3 writes them. A record for
            // another element or parameter is skipped without stopping the loop, so the following
            // ones stay in step with the table.
            TParamInfoReader record(stream);
            if (record.ok() && record.identicalElements(m_element, p))
                m_server->setIndParam(m_kind, m_element, p, m_channel, record.value,
                                      TMemAPIBasic::dirtyAllFlags());
        }
        break;
    }
    case 3: {
        auto* stream = const_cast<QDataStream*>(reinterpret_cast<const QDataStream*>(data));
        if (!stream)
            break;
        for (const int p : kGraphWords)
            TParamInfoWriter(*this, m_server->getIndParam(element, std::uint32_t(p), m_channel),
                             stream, p);
        break;
    }
    default:
        break;
    }
    update();
}

void CVEQGraph::reload()
{
    const std::int32_t fs = m_server->getIndParam(kBackupCurrentFs, 0, 0);
    // The rate has to be set before ChangeHighFreq(), which picks the axis end from the model's
    // samplingRate.
    m_model->setSampleRate(sampleRateOf(fs));
    ChangeHighFreq();
    for (int i = 0; i < VEQParam::kConsoleParameters; ++i) {
        const std::int32_t v = consoleValue(i);
        // Scales are built on demand, so the first reload of a bound graph fills them before the
        // conversion below needs them.
        if (!m_scales[std::size_t(i)])
            InitialiseEffect(*m_server);
        const VEQParam* s = m_scales[std::size_t(i)].get();
        m_model->setParameter(VEQParam::memAPI2Effect(i), s ? s->toEffect(v) : 0.0f);
    }
}

void CVEQGraph::reloadMemoryAPIValues()
{
    // Going through process() rather than calling reload() directly keeps the bound check, the
    // thread handover and the repaint.
    process(nullptr, 0, 0);
}

void CVEQGraph::handle_sampleFreqChange(int)
{
    // The new rate is read from the server by reload(), so the signal's argument is not needed.
    process(nullptr, 0, 0);
    if (!bound())
        return;
    // The console designs each band for the rate when its frequency is written: stepping each
    // frequency away and back makes it design them all again for the new rate.
    const auto element = std::uint32_t(globalEffectElement());
    for (const int i : kFrequencyWords) {
        const std::int32_t v = consoleValue(i);
        // At the bottom of its range the step away goes up: the console would refuse the step
        // below and so never see the frequency change.
        const std::int32_t lowest =
            m_server->getIndParamMin(element, std::uint32_t(kFirstParameter + i), m_channel);
        // With a lowest value of 5, a word of 5 is written as 6 and then 5, and a word of 40 as 39
        // and then 40. The second write has to come last, as it restores the user's setting.
        write(i, v > lowest ? v - 1 : v + 1);
        write(i, v);
    }
    update();
}

void CVEQGraph::doFlat()
{
    if (!bound())
        return;
    // For these types of bands 1 and 6 flattening means switching the band off, in addition to the
    // gain write in the loop below.
    if (m_model->band1Type < CVEQ::kFirstOrderShelf)
        write(kBand1OnWord, 0);
    if (m_model->band6Type < CVEQ::kFirstOrderShelf)
        write(kBand6OnWord, 0);
    for (const int i : kGainWords) {
        const VEQParam* s = m_scales[std::size_t(i)].get();
        // The middle of the console range is the middle of the physical range only on a linear
        // scale, so other scales are left alone. The cast also gives null for a scale that was not
        // built.
        if (!dynamic_cast<const LinearVEQParam*>(s))
            continue;
        const float middle =
            float(s->consoleMinimum()) + float(s->consoleMaximum() - s->consoleMinimum()) * 0.5f;
        // A console range of 28 to 100 gives 28 + 72 * 0.5 = 64; a middle that falls on a half
        // loses its fraction.
        write(i, truncateTowardZero(middle));
    }
    update();
}

void CVEQGraph::doDefault()
{
    if (!bound())
        return;
    const auto element = std::uint32_t(globalEffectElement());
    for (int i = 0; i < kDefaultWords; ++i)
        write(i,
              m_server->getIndParamDefault(element, std::uint32_t(kFirstParameter + i), m_channel));
    update();
}

// --- the view ---

void CVEQGraph::ZoomIn()
{
    // Both limits are halved, so 0 dB keeps its place in the picture: +20 to -20 becomes +10 to
    // -10. A view spanning 4 dB or less is not narrowed further.
    if ((m_levelTop - m_levelBottom) / 2 > 2) {
        m_levelTop /= 2;
        m_levelBottom /= 2;
    }
}

void CVEQGraph::ZoomOut()
{
    // The doubled span has to stay below 200 dB: a view of 80 dB may grow to 160, one of 100
    // stays.
    if (2 * (m_levelTop - m_levelBottom) < 200) {
        m_levelTop *= 2;
        m_levelBottom *= 2;
    }
}

void CVEQGraph::doZoomIn()
{
    ZoomIn();
    update();
}

void CVEQGraph::doZoomOut()
{
    ZoomOut();
    update();
}

// Lowering both limits makes the curves move up, by an eighth of the span, which is one line of
// the level scale. From +20 to -20 a step gives +15 to -25, and the shifting ends at 0 to -40,
// when the top is no longer above 0.
void CVEQGraph::ShiftUp()
{
    if (m_levelTop > 0) {
        const double step = (m_levelTop - m_levelBottom) / 8;
        m_levelTop -= step;
        m_levelBottom -= step;
    }
}

void CVEQGraph::ShiftDown()
{
    if (m_levelBottom < 0) {
        const double step = (m_levelTop - m_levelBottom) / 8;
        m_levelTop += step;
        m_levelBottom += step;
    }
}

// The axis ends at 20 kHz for rates below 88.2 kHz and at 40 kHz from there on. Curves, ticks and
// drags all use this limit, so it has to follow each change of rate.
void CVEQGraph::ChangeHighFreq()
{
    m_freqHigh = m_model->samplingRate < 88200.0 ? 20000.0 : 40000.0;
}

// The flag decides whether band 1 can be dragged in gain and whether its marker follows the gain;
// without it markerGain() puts the marker on the 0 dB line. setG6Status() does the same for band
// 6.
void CVEQGraph::setG1Status(int type)
{
    m_band1GainMarker = type > 1;
}

void CVEQGraph::setG6Status(int type)
{
    m_band6GainMarker = type > 1;
}

// Holds the parameter and value of the drag in progress for valueChanged(), which takes no
// arguments. A tag of -1 means that nothing is being dragged.
void CVEQGraph::SetVolatileData(long tag, float value)
{
    m_dragTag = std::int32_t(tag);
    m_dragValue = value;
}

void CVEQGraph::GetVolatileData(long& tag, float& value) const
{
    tag = m_dragTag;
    value = m_dragValue;
}

QSize CVEQGraph::sizeHint() const
{
    // The size of the palette's background picture, as a Qt 3 widget reported it; the label
    // picture the graph draws on does not count.
    const QPixmap bg = palette().brush(backgroundRole()).texture();
    if (!bg.isNull())
        return bg.size();
    return QSize(40, 30);
}

// --- axes ---

short CVEQGraph::FreqToBin(double f, double low, double high, short bins)
{
    // Equal frequency ratios take equal widths. From 20 Hz to 20 kHz over 300 bins each decade has
    // 100, so 200 Hz falls in bin 100. The frequency has to be above 0, and one below low gives a
    // negative bin.
    return truncateToShort(std::log10(f / low) / (std::log(high / low) / std::log(10.0) / bins));
}

double CVEQGraph::BinToFreq(short bin, double low, double high, short bins)
{
    // The inverse of FreqToBin(): bin 100 of 300 between 20 Hz and 20 kHz gives 20 * 10^1 = 200
    // Hz. Bins outside the range are extrapolated, which lets a drag run past the edge.
    return low * std::pow(10.0, bin * (std::log(high / low) / std::log(10.0)) / bins);
}

short CVEQGraph::LevToBin(double lev, double top, double bottom, short bins)
{
    // Bins count downwards from the top: with +20 to -20 over 200 bins, 10 dB gives 200 * 10 / 40
    // = 50.
    return truncateToShort(bins * (top - lev) / (top - bottom));
}

double CVEQGraph::BinToLev(short bin, double top, double bottom, short bins)
{
    return top - (top - bottom) * bin / bins;
}

// The tags are the model's parameter numbers, which effect2MemAPI() turns into console indices. A
// band outside 1 to 6 gives -1.
int CVEQGraph::GetFreqTag(short band)
{
    static constexpr int tags[] = {6, 10, 14, 18, 22, 26};
    return band >= 1 && band <= kBands ? tags[band - 1] : -1;
}

int CVEQGraph::GetLevTag(short band)
{
    static constexpr int tags[] = {5, 8, 12, 16, 20, 25};
    return band >= 1 && band <= kBands ? tags[band - 1] : -1;
}

// Only bands 2 to 5 have a Q; bands 1 and 6 give -1, and the press handler then takes 0 as their
// Q.
int CVEQGraph::GetQTag(short band)
{
    static constexpr int tags[] = {9, 13, 17, 21};
    return band >= 2 && band <= 5 ? tags[band - 2] : -1;
}

double CVEQGraph::bandFrequency(int band) const
{
    return m_model->GetEqFreqValue(short(band));
}

double CVEQGraph::bandGain(int band) const
{
    return m_model->GetEqLevValue(short(band));
}

bool CVEQGraph::bandOn(int band) const
{
    return m_model->GetEqSwValue(short(band)) == 1;
}

double CVEQGraph::markerGain(int band) const
{
    if ((band == 1 && !m_band1GainMarker) || (band == kBands && !m_band6GainMarker))
        return 0.0;
    return bandGain(band);
}

QPoint CVEQGraph::markerCentre(int band) const
{
    const QRect& r = m_graphRect;
    // QRect::right() is left + width - 1, so w is one less than the width. drawCurves() uses the
    // same w, h, rounding and offset of one pixel; changing them in one place only would take the
    // markers off the curves.
    const int w = r.right() - r.left();
    const int h = r.bottom() - r.top();
    const int x = FreqToBin(bandFrequency(band), m_freqLow, m_freqHigh, short(w));
    const int y =
        truncateTowardZero(h * (m_levelTop - markerGain(band)) / (m_levelTop - m_levelBottom));
    return QPoint(r.left() + 1 + x, r.top() + 1 + y);
}

int CVEQGraph::levelLineY(int i) const
{
    const int h = m_graphRect.bottom() - m_graphRect.top();
    return m_graphRect.top() + 1 + std::clamp(i * (h - 1) / 8, 0, h - 1);
}

QString CVEQGraph::levelLabel(int i) const
{
    const double v = m_levelTop - (m_levelTop - m_levelBottom) * i / 8;
    // Tenths are shown only while both limits lie within 10 dB of zero. The thresholds on either
    // side of 0 keep a tiny remainder from being printed as +0.0 or -0.0.
    if (m_levelBottom > -10 && m_levelTop < 10) {
        if (v <= -0.05)
            return QString::asprintf("%2.1f", v);
        if (v < 0.05)
            return QStringLiteral("0dB");
        return QString::asprintf("+%2.1f", v);
    }
    if (v <= -0.5)
        return QString::asprintf("%d", truncateTowardZero(v - 0.5));
    if (v < 0.5)
        return QStringLiteral("0dB");
    return QString::asprintf("+%d", truncateTowardZero(v + 0.5));
}

// --- painting ---

void CVEQGraph::paintEvent(QPaintEvent*)
{
    QPixmap buffer(size());
    buffer.fill(palette().color(backgroundRole()));
    const QPixmap background = pixmap();
    // Without a label picture only the background colour is shown: the scales and curves are drawn
    // on top of that picture or not at all.
    if (!background.isNull()) {
        QPainter p(&buffer);
        p.drawPixmap(0, 0, background);
        QFont f(QStringLiteral("Arial"), 7, QFont::Light);
        p.setFont(f);
        p.setPen(QPen(kFrameColour, 1));
        const QRect& r = m_graphRect;
        // An outline drawn with a one-pixel pen is one pixel larger than the size given, so the
        // reduced size puts the right and bottom lines on the rectangle's own last column and row.
        p.drawRect(r.left(), r.top(), r.width() - 1, r.height() - 1);
        drawLevelScale(p);
        drawFrequencyScale(p);
        drawCurves(p);
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}

void CVEQGraph::drawLevelScale(QPainter& p) const
{
    const int x1 = m_graphRect.left();
    for (int i = 0; i <= 8; ++i) {
        const int y = levelLineY(i);
        p.drawLine(x1 - 2, y, x1 + 1, y);
        p.drawText(QRect(QPoint(x1 - 26, y - 5), QPoint(x1 - 7, y + 4)),
                   Qt::AlignRight | Qt::AlignVCenter, levelLabel(i));
    }
}

QList<CVEQGraph::FrequencyTick> CVEQGraph::frequencyTicks() const
{
    const QRect& r = m_graphRect;
    const int bins = r.right() - r.left() - 1;
    QList<FrequencyTick> ticks;
    long n = long(m_freqLow + 0.5);
    // The step is the power of ten nearest to the start on a logarithmic scale: 20 Hz gives 10, as
    // log10(20) + 0.5 = 1.8 is cut to 1.
    long s = long(std::pow(10.0, double(long(std::log10(double(n)) + 0.5))) + 0.5);
    const long last = long(m_freqHigh + 0.5);
    while (n <= last && s > 0) {
        const int bin = FreqToBin(double(n), m_freqLow, m_freqHigh, short(bins));
        FrequencyTick tick{r.left() + 1 + std::clamp(bin, 0, bins), QString()};
        // The quotient uses the step before it grows, so 100 Hz is reached with a step of 10 and
        // labelled through q == 10. Starting from 20 Hz this labels 20, 50, 100, 200, 500, 1k and
        // so on; the last frequency is labelled whatever its quotient.
        const long q = n / s;
        if (q == 1 || q == 2 || q == 5 || q == 10 || n == last)
            tick.label =
                n > 999 ? QString::asprintf("%ldk", n / 1000) : QString::asprintf("%ld", n);
        ticks << tick;
        // At ten steps the step grows before it is added: after 100 comes 200, not 110.
        if (n >= 10 * s)
            s *= 10;
        n += s;
    }
    return ticks;
}

void CVEQGraph::drawFrequencyScale(QPainter& p) const
{
    const int y2 = m_graphRect.bottom();
    for (const FrequencyTick& t : frequencyTicks()) {
        if (t.label.isEmpty()) {
            p.drawLine(t.x, y2, t.x, y2 + 2);
            continue;
        }
        p.drawLine(t.x, y2, t.x, y2 + 4);
        p.drawText(QRect(QPoint(t.x - 10, y2 + 6), QPoint(t.x + 9, y2 + 15)), Qt::AlignCenter,
                   t.label);
    }
}

void CVEQGraph::drawCurves(QPainter& p) const
{
    const QRect& r = m_graphRect;
    const int w = r.right() - r.left();
    const int h = r.bottom() - r.top();
    const double span = m_levelTop - m_levelBottom;
    p.save();
    p.setClipRect(r);
    // From here to restore() the origin is the first pixel inside the frame, so the curve points
    // need no offsets.
    p.translate(r.left() + 1, r.top() + 1);
    const int y0 = truncateTowardZero(h * m_levelTop / span);
    p.setPen(QPen(kFrameColour, 1));
    p.drawLine(0, y0, w, y0);

    // Evaluates the model once per pixel column and joins neighbouring points. Band 0 stands for
    // the overall curve, bands 1 to 6 for the single filters.
    const auto curve = [&](int band, const QColor& colour) {
        p.setPen(QPen(colour, 1));
        QPoint previous;
        for (int x = 0; x < w; ++x) {
            const double f = BinToFreq(short(x), m_freqLow, m_freqHigh, short(w));
            const double power = m_model->filterPower(f, short(band));
            const QPoint point(x, truncateTowardZero(h * (m_levelTop - power) / span));
            if (x > 0)
                p.drawLine(previous, point);
            previous = point;
        }
    };
    // The drawing order sets what stays visible: the unselected bands lie at the bottom, the
    // overall curve above them and the selected band on top.
    for (int b = kBands; b >= 1; --b)
        if (b != m_selectedBand && bandOn(b))
            curve(b, kEqColor[std::size_t(2 * b + 1)]);
    curve(0, kEqColor[0]);
    if (m_selectedBand >= 1 && bandOn(m_selectedBand))
        curve(m_selectedBand, kEqColor[std::size_t(2 * m_selectedBand)]);
    p.restore();
    // Called after restore(), because markerCentre() already adds the frame's offset and a
    // translated painter would apply it twice.
    drawMarkers(p);
}

void CVEQGraph::drawMarkers(QPainter& p) const
{
    if (m_markerImage.isNull())
        return;
    // The picture is a column of twelve cells, six for unselected and six for selected bands: band
    // 3 uses cell 2, or cell 8 while it is selected.
    const int cell = m_markerImage.height() / 12;
    const int half = m_markerImage.width() / 2;
    p.save();
    p.setClipRect(m_graphRect);
    for (int b = 1; b <= kBands; ++b) {
        if (!bandOn(b))
            continue;
        const QPoint c = markerCentre(b);
        const int frame = b == m_selectedBand ? b + 5 : b - 1;
        p.drawPixmap(c.x() - half, c.y() - cell / 2, m_markerImage, 0, frame * cell,
                     m_markerImage.width(), cell);
    }
    p.restore();
}

// --- dragging ---

void CVEQGraph::mousePressEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    const QRect& r = m_graphRect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    if (!m_inputEnabled || at.x() < x1 || at.x() > x2 || at.y() < y1 || at.y() > y2)
        return;
    m_dragging = true;
    m_dragTag = -1;
    m_dragValue = 0.0f;
    m_pressPoint = at;
    m_selectedBand = 0;
    m_freqTag = m_gainTag = m_qTag = -1;
    int best = 0;
    int bestDistance = 0;
    const short columns = short(x2 - x1 + 1);
    const double rows = y2 - y1 + 1;
    for (int b = 1; b <= kBands; ++b) {
        if (!bandOn(b))
            continue;
        const int mx = x1 + FreqToBin(bandFrequency(b), m_freqLow, m_freqHigh, columns);
        const int my = y1 + truncateTowardZero((m_levelTop - bandGain(b)) * rows /
                                               (m_levelTop - m_levelBottom));
        const double dx = at.x() - mx, dy = at.y() - my;
        const int d = truncateTowardZero(std::sqrt(dx * dx + dy * dy));
        // The nearest band that is switched on is taken, however far away it is. Distances are
        // whole pixels and the comparison is strict, so on a tie the lower band wins.
        if (best == 0 || d < bestDistance) {
            best = b;
            bestDistance = d;
        }
    }
    if (best == 0)
        return;
    m_selectedBand = std::int16_t(best);
    m_freqTag = GetFreqTag(short(best));
    m_gainTag = GetLevTag(short(best));
    m_qTag = GetQTag(short(best));
    m_frequency = float(bandFrequency(best));
    m_gain = float(bandGain(best));
    m_q = m_qTag >= 0 ? float(m_model->GetEqQValue(short(best))) : 0.0f;
    m_gainDraggable = (best >= 2 && best <= 5) || (best == 1 && m_band1GainMarker) ||
                      (best == kBands && m_band6GainMarker);
    m_dragTag = m_freqTag;
    m_dragValue = m_frequency;
    m_startFrequency = m_frequency;
    m_startGain = m_gain;
    m_startQ = m_q;
    if (bound()) {
        // The raw words are kept beside the converted values, so that restoreStartValue() can put
        // back exactly what the console had, without a rounding through the scale.
        m_startFrequencyWord = consoleValue(VEQParam::effect2MemAPI(m_freqTag));
        m_startGainWord = consoleValue(VEQParam::effect2MemAPI(m_gainTag));
    }
    if (at.x() > x1 && at.x() < x2 && at.y() > y1 && at.y() < y2)
        update();
}

void CVEQGraph::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging || m_selectedBand == 0)
        return;
    const QPoint at = e->position().toPoint();
    const QRect& r = m_graphRect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const double rows = y2 - y1 + 1;
    const double span = m_levelTop - m_levelBottom;
    // Movement is measured from the press point and added to the band's starting position, so the
    // band does not jump to the pointer. The model is not changed here; the picture follows once
    // the written words have been reloaded.
    if (m_gainDraggable) {
        if (at.y() == m_pressPoint.y()) {
            // Level with the press the gain is the one the band had, not that gain rounded to
            // the pixel row its marker sits on.
            m_gain = m_startGain;
            restoreStartValue(m_gainTag);
        } else {
            // With +20 to -20 over 200 rows, a gain of 10 dB starts in row 50; dragging 10 pixels
            // up leads to row 40 and 20 - 40 * 40 / 200 = 12 dB.
            const int y0 = truncateTowardZero((m_levelTop - m_startGain) * rows / span);
            m_gain = float(m_levelTop - span * (y0 - m_pressPoint.y() + at.y()) / rows);
            writeEffectValue(m_gainTag, m_gain);
        }
    }
    const short columns = short(x2 - x1 + 1);
    if (at.x() == m_pressPoint.x()) {
        m_frequency = m_startFrequency;
        restoreStartValue(m_freqTag);
    } else {
        // Equal pixel steps multiply the frequency by equal factors: at 100 columns per decade,
        // 100 pixels to the right turn 200 Hz into 2 kHz.
        const int x0 = FreqToBin(m_startFrequency, m_freqLow, m_freqHigh, columns);
        m_frequency =
            float(BinToFreq(short(x0 - m_pressPoint.x() + at.x()), m_freqLow, m_freqHigh, columns));
        writeEffectValue(m_freqTag, m_frequency);
    }
}

void CVEQGraph::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
    m_selectedBand = 0;
    m_dragTag = -1;
    m_dragValue = 0.0f;
    update();
}

void CVEQGraph::writeEffectValue(long tag, float value)
{
    // Has to come first, as valueChanged() reads the tag and value stored here.
    SetVolatileData(tag, value);
    valueChanged();
}

void CVEQGraph::restoreStartValue(long tag)
{
    SetVolatileData(tag, tag == m_gainTag ? m_startGain : m_startFrequency);
    const int i = VEQParam::effect2MemAPI(int(tag));
    if (!bound() || i < 0)
        return;
    // Writes the saved word directly instead of going through toMem(). Any tag other than the
    // gain's is treated as the frequency.
    write(i, tag == m_gainTag ? m_startGainWord : m_startFrequencyWord);
}

void CVEQGraph::valueChanged()
{
    if (!bound())
        return;
    const int i = VEQParam::effect2MemAPI(m_dragTag);
    const VEQParam* s = scale(i);
    if (!s)
        return;
    // A drag past the top or the bottom holds the word at the console's end of its range.
    const std::int32_t word =
        std::clamp(s->toMem(m_dragValue), std::min(s->consoleMinimum(), s->consoleMaximum()),
                   std::max(s->consoleMinimum(), s->consoleMaximum()));
    write(i, word);
}
