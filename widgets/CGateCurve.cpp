/*
 * Draws how a gate or ducker maps input level to output level, following three server parameters:
 * the bound threshold, the range and the type. A notification of any of them makes process reread
 * all three with their limits and request a repaint; paintEvent then clamps the values and joins
 * the levels from outputLevel column by column. Nothing is written to the server.
 */
#include "widgets/CGateCurve.h"

#include "server/TMemAPIBasic.h"
#include "widgets/CurvePlot.h"
#include "widgets/WidgetsLog.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The window of both axes: -72 dB to +18 dB, one pixel per decibel.
constexpr int kLowest = -72;
constexpr int kHighest = 18;

// Limits that were never read (or read the wrong way round) leave the value as it is.
std::int16_t clampInto(std::int16_t v, std::int16_t lo, std::int16_t hi)
{
    if (lo > hi)
        return v;
    return std::clamp(v, lo, hi);
}

} // namespace

const QColor CGateCurve::curveOutline(139, 183, 212);

CGateCurve::CGateCurve(QWidget* parent, const char* name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setNumDefaultKind(0);
    setUndoEnable(false);
}

int CGateCurve::outputLevel(int x) const
{
    // The threshold is held in tenths of a decibel, the range in whole ones. With type 0, a
    // threshold of -300 and a range of -20, input -30 gives -50 while -29 stays -29. The division
    // drops the fraction towards zero, so -255 counts as -25.
    const int t = m_threshold / 10;
    // A gate attenuates at and below its threshold, a ducker above it.
    const bool attenuated = m_type == 0 ? x <= t : x > t;
    return attenuated ? x + m_range : x;
}

QSize CGateCurve::sizeHint() const
{
    return CurvePlot::backgroundSize(*this);
}

void CGateCurve::paintEvent(QPaintEvent*)
{
    // The clamped values are stored, so outputLevel and the getters also return them after a
    // paint.
    m_threshold = clampInto(m_threshold, m_thresholdMin, m_thresholdMax);
    m_range = clampInto(m_range, m_rangeMin, m_rangeMax);

    QPainter p(this);
    const QPixmap background = CurvePlot::paletteBackground(*this);
    if (!background.isNull())
        p.drawPixmap(0, 0, background);
    p.setPen(QPen(curveOutline, 0, Qt::SolidLine));

    const int w = width() - 1;
    const int h = height() - 1;
    // Rows grow downwards: at a height of 91, h is 90, level -72 lands on row 90 and level 18 on
    // row 0.
    const auto row = [h](int o) { return h - o + kLowest; };
    const auto outside = [](int o) { return o < kLowest || o > kHighest; };
    for (int i = 0; i < w; ++i) {
        int o1 = outputLevel(i + kLowest);
        int o2 = outputLevel(i + kLowest + 1);
        if (outside(o1) && outside(o2))
            continue;
        int endColumn = i + 1;
        int endRow = 0;
        // A segment that enters the window starts at its edge. With type 0, threshold -300 and
        // range -60, column 42 (input -30) gives -90, clamped to -72, and the line rises from row
        // 90 to row 47 in column 43.
        if (outside(o1)) {
            o1 = std::clamp(o1, kLowest, kHighest);
            endRow = row(o2);
        } else if (outside(o2)) {
            // A segment that leaves the window stays in its own column, so a ducker's drop is a
            // vertical line down to the bottom row.
            endRow = o2 < kLowest ? h : row(kHighest);
            endColumn = i;
        } else {
            endRow = row(o2);
        }
        CurvePlot::plotSegment(p, i, row(o1), endColumn, endRow);
    }
}

bool CGateCurve::bound() const
{
    const int element = globalElement();
    return memAPIReady() && m_server && element >= 0 &&
           std::uint32_t(m_channel) < m_server->getNumChannels(std::uint32_t(element));
}

void CGateCurve::connectMemAPI()
{
    TMemAPIBasic* server = m_server;
    if (!bound()) {
        if (server) {
            CurvePlot::leaveUnbound(*this, *this, *server, "CGateCurve");
            update();
        }
        return;
    }
    setEnabled(true);
    raiseAssignment();
    const auto element = static_cast<unsigned long>(globalElement());
    const auto channel = static_cast<unsigned long>(m_channel);
    // The keys are built from the current binding, and disconnectMemAPI builds the same three
    // again; it must therefore run before the element, index or channel changes.
    for (const int index : {int(m_index), int(kGateRange), int(kGateType)})
        server->registerObserver(this, TMemAPIBasic::buildUniqueKey(element, index, channel),
                                 nullptr, false);
    lowerAssignment();
}

void CGateCurve::disconnectMemAPI()
{
    if (registered() && memAPIReady() && m_server && globalElement() >= 0) {
        const auto element = static_cast<unsigned long>(globalElement());
        const auto channel = static_cast<unsigned long>(m_channel);
        for (const int index : {int(m_index), int(kGateRange), int(kGateType)})
            m_server->unregisterObserver(this,
                                         TMemAPIBasic::buildUniqueKey(element, index, channel));
    }
    setFlag(kRegistered, false);
}

void CGateCurve::process(const UINT8*, int kind, UInt32)
{
    // Other kinds would set a value, which a display does not do. Checking bound first also
    // ensures that there is a server to post to below.
    if (kind != 0 || !bound())
        return;
    if (!mainThreadRunning()) {
        m_server->postObserverEvent(this);
        return;
    }
    TMemAPIBasic* server = m_server;
    const int element = globalElement();
    const int channel = m_channel;
    m_threshold = static_cast<std::int16_t>(server->getIndParam(element, m_index, channel));
    m_thresholdMin = static_cast<std::int16_t>(server->getIndParamMin(element, m_index, channel));
    m_thresholdMax = static_cast<std::int16_t>(server->getIndParamMax(element, m_index, channel));
    m_range = static_cast<std::int16_t>(server->getIndParam(element, kGateRange, channel));
    m_rangeMin = static_cast<std::int16_t>(server->getIndParamMin(element, kGateRange, channel));
    m_rangeMax = static_cast<std::int16_t>(server->getIndParamMax(element, kGateRange, channel));
    m_type = static_cast<std::int16_t>(server->getIndParam(element, kGateType, channel));
    update();
}

void CGateCurve::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}
