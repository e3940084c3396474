/*
 * Plots output level against input level for one dynamics channel, from parameters held in console
 * memory. connectMemAPI registers the widget as observer, a change arrives in process,
 * readParameters copies the values into members, and refresh renews the picture. outputLevel turns
 * those members into a level through compress, expand or expand_comp_limit, and
 * repaintScreenPrimitive joins the levels into a line. Threshold and gain are stored in tenths of
 * a decibel, while the level functions work in whole decibels.
 */
#include "widgets/CCompCurve.h"

#include "server/TMemAPIBasic.h"
#include "widgets/CurvePlot.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/NS_Saturate.h"
#include "widgets/WidgetsLog.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The window of both axes: -72 dB to +18 dB.
constexpr int kLowest = -72;
constexpr int kHighest = 18;
// One step per decibel: 18 - (-72) = 90.
constexpr int kSteps = kHighest - kLowest;

// Limits that were never read (or read the wrong way round) leave the value as it is.
int clampInto(int v, int lo, int hi)
{
    // std::clamp is undefined when lo lies above hi, so this test has to come first.
    if (lo > hi)
        return v;
    return std::clamp(v, lo, hi);
}

// How far the knee lowers the curve near the threshold, for a distance d and a knee of
// 2 * k.
int kneeCorrection(int d, unsigned short knee)
{
    // Step 4, for example, answers 4 up to 2 dB from the threshold, 2 up to 10 dB and 0 beyond.
    // Steps outside 1 to 5 give a hard knee.
    switch (knee >> 1) {
    case 1:
        return d <= 2 ? 2 : 0;
    case 2:
        return d <= 4 ? 2 : 0;
    case 3:
        return d == 0 ? 4 : (d <= 6 ? 2 : 0);
    case 4:
        return d <= 2 ? 4 : (d <= 10 ? 2 : 0);
    case 5:
        return d == 0 ? 6 : (d <= 4 ? 4 : (d <= 14 ? 2 : 0));
    default:
        return 0;
    }
}

} // namespace

// With slope 0.5, threshold -20 and knee 4, an input of 0 gives 20 * 0.5 - 20 = -10. At -20 itself
// the correction of 2 is scaled by 1 - slope, so the result is -21.
int compress(int in, double slope, int threshold, unsigned short knee)
{
    const int c = slope == 1.0 ? 0 : kneeCorrection(std::abs(in - threshold), knee);
    const int y = in < threshold ? in : NS_Saturate::toInt((in - threshold) * slope + threshold);
    return NS_Saturate::toInt(y - (1.0 - slope) * c);
}

int expand(int in, double slope, int threshold, unsigned short knee)
{
    // An infinite ratio would divide by zero; the steepest drawable slope stands for it.
    if (slope == 0.0)
        slope = 0.01;
    const int c = slope == 1.0 ? 0 : kneeCorrection(std::abs(in - threshold), knee);
    const int y = in >= threshold ? in : NS_Saturate::toInt((in - threshold) / slope + threshold);
    return NS_Saturate::toInt(y - (1.0 - slope) * c);
}

// Compresses above the threshold, subtracts offset, caps at 0 dB and only then expands below
// threshold - expandWidth, so the expansion starts from the capped level.
int expand_comp_limit(int in, double slope, int threshold, double expandSlope, int expandWidth,
                      int offset)
{
    const int c = slope != 1.0 && std::abs(in - threshold) <= 4 ? 2 : 0;
    const int y = in >= threshold ? NS_Saturate::toInt((in - threshold) * slope + threshold) : in;
    int out = NS_Saturate::toInt(y - (1.0 - slope) * c) - offset;
    out = std::min(out, 0);
    const std::int16_t t = static_cast<std::int16_t>(threshold - expandWidth);
    if (in < t) {
        // As in expand: a zero slope is taken as the steepest drawable one.
        if (expandSlope == 0.0)
            expandSlope = 0.01;
        // The extra drop is counted from t, so the curve has no jump there. With expandSlope 0.2
        // it is 4 dB per decibel: 10 dB below t costs 40 dB more.
        out = NS_Saturate::toInt(out - (t - in) * (1.0 / expandSlope - 1.0));
    }
    return out;
}

// Indexed by the ratio parameter: step 5 is 2:1, step 14 is 20:1, and the slope 0 of step 15 is an
// infinite ratio.
const double CCompCurve::dratio[16] = {1.0,         0.869565217, 0.769230769, 0.666666666666666,
                                       0.588235294, 0.5,         0.4,         0.333333333333333,
                                       0.285714285, 0.25,        0.2,         0.166666666666666,
                                       0.125,       0.1,         0.05,        0.0};

const QColor CCompCurve::curveOutline(139, 183, 212);

CCompCurve::CCompCurve(QWidget* parent, const char* name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setNumDefaultKind(0);
    setUndoEnable(false);
}

CCompCurve::~CCompCurve()
{
    // The key is built with this object's address, which a later widget may be given again; a
    // picture left behind could then be taken for its own.
    QPixmapCache::remove(classifyState());
}

// --- the curve ---

int CCompCurve::outputLevel(int x) const
{
    // Division truncates toward zero: -205 tenths become -20 dB.
    const int thr = clampInto(m_threshold, m_thresholdMin, m_thresholdMax) / 10;
    const int g = m_gain / 10;
    if (m_ratio < 0 || m_ratio > 15)
        qCDebug(lcWidgets) << "CCompCurve" << objectName() << "ratio step" << m_ratio
                           << "lies outside the ratio table";
    const double slope = dratio[std::clamp<int>(m_ratio, 0, 15)];
    switch (m_type) {
    case 0:
        return g + compress(x, slope, thr, static_cast<unsigned short>(2 * m_knee));
    case 1:
        return std::clamp(g + expand(x, slope, thr, static_cast<unsigned short>(2 * m_knee)), -128,
                          127);
    case 2:
    case 3: {
        // t0 is the compressed level of a 0 dB input, and f makes up for it. With threshold -20,
        // slope 0.5 and gain at its maximum, both are -10, and a 0 dB input comes out at 0 again.
        // Gain 5 dB below the maximum gives f = -5 and an output of -5.
        const int t0 = std::max(compress(0, slope, thr, 4), -18);
        const int f = std::min((m_gainMax - m_gain) / 10 + t0, 6);
        const double expandSlope = m_type == 2 ? dratio[10] : dratio[3];
        // For these types the knee parameter sets how far below the threshold the expansion
        // begins, not the shape of a knee.
        return std::clamp(expand_comp_limit(x, slope, thr, expandSlope, m_knee + 1, f), -128, 127);
    }
    default:
        return 0;
    }
}

// --- drawing ---

void CCompCurve::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CCompCurve::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

QString CCompCurve::classifyState() const
{
    return NS_PixmapProtocol::cacheKey("CCompCurve/%1/%2", this,
                                       long(reinterpret_cast<std::intptr_t>(this)));
}

QPixmap CCompCurve::lookupPixmapInCache()
{
    return NS_PixmapProtocol::cachedOrRendered(*this);
}

void CCompCurve::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CCompCurve::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    if (m_background.isNull())
        m_background = CurvePlot::filledBackground(*this);
    if (!m_background.isNull())
        p.drawPixmap(0, 0, m_background);

    p.setPen(QPen(curveOutline, 0, Qt::SolidLine));
    const int w = width() - 1;
    const int h = height() - 1;
    if (w < 0 || h < 0)
        return;
    const auto column = [w](int i) { return i * w / kSteps; };
    // Pixel rows grow downward: -72 dB lands on row h and 18 dB on row 0.
    const auto row = [h](int o) { return h + h * (kLowest - o) / kSteps; };
    const auto outside = [](int o) { return o < kLowest || o > kHighest; };

    int i = 0;
    while (i < kSteps) {
        // Inputs that share a pixel column are skipped. With w = 44, steps 0 to 2 fall in column
        // 0, so the first segment runs to step 3 in column 1.
        int j = i + 1;
        while (j < kSteps && column(j) <= column(i))
            ++j;
        int o1 = outputLevel(i + kLowest);
        int o2 = outputLevel(j + kLowest);
        int endColumn = column(j);
        if (outside(o1) && outside(o2)) {
            i = j;
            continue;
        }
        if (outside(o1)) {
            o1 = std::clamp(o1, kLowest, kHighest);
        } else if (outside(o2)) {
            o2 = std::clamp(o2, kLowest, kHighest);
            // The steps before j share the column of i, so a curve leaving the window ends in a
            // vertical stroke to its edge.
            endColumn = column(j - 1);
        }
        CurvePlot::plotSegment(p, column(i), row(o1), endColumn, row(o2));
        i = j;
    }
}

void CCompCurve::paintEvent(QPaintEvent* e)
{
    // The curve lives in the erase pixmap; painting only erases with it.
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
}

void CCompCurve::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
}

QSize CCompCurve::sizeHint() const
{
    return CurvePlot::backgroundSize(*this);
}

void CCompCurve::refresh()
{
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

// --- binding ---

bool CCompCurve::bound() const
{
    // A negative channel becomes a huge number in the unsigned comparison and so counts as
    // unbound.
    const int element = globalElement();
    return memAPIReady() && m_server && element >= 0 &&
           std::uint32_t(m_channel) < m_server->getNumChannels(std::uint32_t(element));
}

void CCompCurve::connectMemAPI()
{
    TMemAPIBasic* server = m_server;
    const int element = globalElement();
    if (!bound()) {
        if (server) {
            CurvePlot::leaveUnbound(*this, *this, *server, "CCompCurve");
            refresh();
        }
        return;
    }
    setEnabled(true);
    raiseAssignment();
    const auto e = static_cast<unsigned long>(element);
    const auto channel = static_cast<unsigned long>(m_channel);
    // The threshold is observed under the bound m_index. disconnectMemAPI walks the same list, so
    // the two have to change together.
    for (const int index :
         {int(m_index), int(kCompGain), int(kCompKnee), int(kCompRatio), int(kCompType)})
        server->registerObserver(this, TMemAPIBasic::buildUniqueKey(e, index, channel), nullptr,
                                 false);
    refresh();
    lowerAssignment();
}

void CCompCurve::disconnectMemAPI()
{
    if (registered() && memAPIReady() && m_server && globalElement() >= 0) {
        // The keys are rebuilt from the current element and channel, which must still be those
        // used for registering.
        const auto e = static_cast<unsigned long>(globalElement());
        const auto channel = static_cast<unsigned long>(m_channel);
        for (const int index :
             {int(m_index), int(kCompGain), int(kCompKnee), int(kCompRatio), int(kCompType)})
            m_server->unregisterObserver(this, TMemAPIBasic::buildUniqueKey(e, index, channel));
    }
    setFlag(kRegistered, false);
}

bool CCompCurve::readParameters()
{
    TMemAPIBasic* server = m_server;
    const int element = globalElement();
    const int channel = m_channel;
    const auto read = [&](int index, std::int16_t& value, std::int16_t* lo, std::int16_t* hi) {
        bool changed = false;
        const auto set = [&changed](std::int16_t& field, std::int32_t v) {
            // Narrowing before the comparison keeps a value wider than 16 bits from counting as
            // changed at each read.
            const auto narrowed = static_cast<std::int16_t>(v);
            if (field != narrowed) {
                field = narrowed;
                changed = true;
            }
        };
        if (lo)
            set(*lo, server->getIndParamMin(element, index, channel));
        if (hi)
            set(*hi, server->getIndParamMax(element, index, channel));
        set(value, server->getIndParam(element, index, channel));
        return changed;
    };
    bool changed = read(m_index, m_threshold, &m_thresholdMin, &m_thresholdMax);
    // The operator |= still calls read when a change was already found; a short-circuiting ||
    // would leave later members stale.
    changed |= read(kCompGain, m_gain, &m_gainMin, &m_gainMax);
    changed |= read(kCompKnee, m_knee, &m_kneeMin, &m_kneeMax);
    changed |= read(kCompRatio, m_ratio, &m_ratioMin, &m_ratioMax);
    changed |= read(kCompType, m_type, nullptr, nullptr);
    return changed;
}

void CCompCurve::process(const UINT8*, int kind, UInt32)
{
    if (kind != 0)
        return;
    // Qt widgets may be touched only in the GUI thread, so other threads hand the work to the
    // server and stop here.
    if (!mainThreadRunning()) {
        if (m_server)
            m_server->postObserverEvent(this);
        return;
    }
    if (!bound())
        return;
    // classifyState puts none of the parameter values into the key, so the old picture has to go
    // before refresh looks for one.
    QPixmapCache::remove(classifyState());
    if (readParameters())
        refresh();
}

void CCompCurve::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}
