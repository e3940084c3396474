/*
 * Places, draws and drags one handle of the reverb graph and ties it to one console parameter. A
 * drag runs from mouseMoveEvent through valueAt to setValue, which writes to the console and
 * leaves m_value alone; command 0 in process then reads the console back, stores the value and
 * hands it to the graph. Time handles take their position from the graph's shape, frequency
 * handles from m_value and the diffusion handle from the graph's parameter. Values exist on two
 * scales, display and console, and displayToParameter and parameterToDisplay must stay exact
 * inverses. connectMemAPI has to fill the console range before the initial delay can be converted.
 */
#include "graphwidgets/ReverbKnob.h"

#include "graphwidgets/CReverbGraph.h"

#include "graphs/RevShape.h"
#include "graphs/ReverbTables.h"
#include "graphs/ReverbUtils.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

// One slot shared by all knobs: the zoom to return to after an initial-delay drag, with -1 for
// nothing saved. Zoom 0 is a real setting, which is why the release tests for greater than -1.
int ReverbKnob::m_sSavedZoom = -1;

namespace {

const QColor kDisabledText(106, 116, 121);
const QColor kEditText(204, 255, 0);
constexpr int kLabelHeight = 9;
// The span of the initial-delay knob's axis, ms: its drag shows the shortest zoom.
constexpr float kInitialDelaySpan = 500.0f;

} // namespace

ReverbKnob::ReverbKnob(long id, const QPoint& p1, const QPoint& p2, const QPoint& labelOffset,
                       int labelWidth, const QString& image, bool threeFrames, float min, float max,
                       QWidget* parent, const char* name)
    : QObject(parent), m_threeFrames(threeFrames), m_p1(p1), m_p2(p2), m_id(std::int32_t(id)),
      m_labelOffset(labelOffset), m_labelWidth(labelWidth), m_tableMin(min), m_tableMax(max),
      m_min(min), m_max(max)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    m_image = NS_Utilities::loadPixmap(image);
    if (!m_image.isNull()) {
        m_imageWidth = m_image.width();
        m_halfImageHeight = m_image.height() / 2;
        // An image without alpha gets a mask built from its border colour, so that its background
        // does not cover the curves.
        if (!m_image.hasAlphaChannel()) {
            const QBitmap mask = m_image.createHeuristicMask(true);
            if (!mask.isNull())
                m_image.setMask(mask);
        }
    }
}

ReverbKnob::~ReverbKnob() = default;

// Selects the placement formula in GetKnobRect. An id not listed here is treated as a time and
// moves horizontally only.
ReverbKnob::Kind ReverbKnob::kind() const
{
    switch (m_id) {
    case kHighPass:
    case kLowPass:
    case kLowFreq:
        return Kind::Frequency;
    case kDiffusion:
        return Kind::Linear;
    default:
        return Kind::Time;
    }
}

CReverbGraph* ReverbKnob::graph() const
{
    // Null when the parent is not a CReverbGraph, so callers have to test the result.
    return qobject_cast<CReverbGraph*>(parent());
}

// The initial delay reports zoom 0 whatever the graph shows. The -1 for a missing graph must be
// caught before the result indexes kZoomRange.
int ReverbKnob::getZoom() const
{
    const CReverbGraph* g = graph();
    if (!g)
        return -1;
    return m_id == kInitialDelay ? 0 : g->zoom();
}

// Sets the knob and the graph's model together without writing to the console.
void ReverbKnob::initValue(int v)
{
    m_value = v;
    if (CReverbGraph* g = graph())
        g->SetParameter(m_id, float(v));
}

// --- the console's values and the knob's ---

double ReverbKnob::displayToParameter(double v) const
{
    // The initial delay is rescaled linearly: with a display range of 0 to 500 and a console range
    // of 0 to 250, 100 becomes 100 / 500 * 250 = 50. The ratios and the low frequency count from 1
    // on display and from 0 in the console, so 3 is written as 2.
    switch (m_id) {
    case kInitialDelay:
        if (m_max == m_min)
            return m_paramMin;
        return (v - m_min) / (m_max - m_min) * (m_paramMax - m_paramMin) + m_paramMin;
    case kLowPass:
        return v - kLPFParamMin;
    case kHighRatio:
    case kLowRatio:
    case kLowFreq:
        return v - 1;
    default:
        return v;
    }
}

double ReverbKnob::parameterToDisplay(double p) const
{
    switch (m_id) {
    case kInitialDelay:
        // A console range of zero width, as before binding if both limits are equal, would divide
        // by zero.
        if (m_paramMax == m_paramMin)
            return m_min;
        return (p - m_paramMin) / (m_paramMax - m_paramMin) * (m_max - m_min) + m_min;
    case kLowPass:
        return p + kLPFParamMin;
    case kHighRatio:
    case kLowRatio:
    case kLowFreq:
        return p + 1;
    default:
        return p;
    }
}

// --- placement ---

float ReverbKnob::knobTime() const
{
    CReverbGraph* g = graph();
    if (!g)
        return 0;
    const RevLine& line = g->shape().GetCurrentRevLine();
    float t = 0;
    switch (m_id) {
    case kReverbTime:
        t = line.GetReverbTimeEditNob();
        break;
    case kInitialDelay:
        t = line.GetInitialDelay();
        break;
    case kRoomSize:
        t = line.GetIRoomSizeEditNob();
        break;
    case kHighRatio:
        t = line.GetHighRatioNob();
        break;
    case kLowRatio:
        t = line.GetLowRatioNob();
        break;
    case kDecay:
        t = g->shape().GetDecayEditNob();
        break;
    default:
        break;
    }
    return std::max(t, 0.0f);
}

void ReverbKnob::GetKnobRect(QRect& r) const
{
    QPoint topLeft = m_p1;
    switch (kind()) {
    case Kind::Time: {
        const int z = getZoom();
        // Pos2Sec reads an initial-delay drag against kZoomRange[0], so that entry and
        // kInitialDelaySpan must agree or the knob would drift from the pointer.
        const float span =
            m_id == kInitialDelay || z < 0 ? kInitialDelaySpan : float(CReverbGraph::kZoomRange[z]);
        // A time beyond the visible span parks the knob at the right end. With p1.x 40, p2.x 440
        // and a span of 500, a time of 250 gives 40 + 0.5 * 400 = 240.
        const double t = std::min<double>(knobTime(), span);
        const int x = int(std::round(m_p1.x() + t / span * (m_p2.x() - m_p1.x())));
        topLeft = QPoint(std::clamp(x, m_p1.x(), m_p2.x()), m_p1.y());
        break;
    }
    case Kind::Frequency: {
        int lo = kHPFParamMin;
        int hi = kHPFParamMax;
        if (m_id == kLowPass) {
            lo = kLPFParamMin;
            hi = kLPFParamMax;
        } else if (m_id == kLowFreq) {
            lo = kLowFreqParamMin;
            hi = kLowFreqParamMax;
        }
        // m_value is an index into the cutoff table, not a frequency. Clamping it first keeps the
        // lookup inside the range of this filter, even before a console value has arrived; the
        // second clamp keeps the result within the axis limits given to Log2Pos.
        const double f =
            std::clamp<double>(FilterCutoffTable[std::clamp(m_value, lo, hi)], 20.0, 20000.0);
        const int x = Log2Pos(f, 20, 20000, m_p1.x(), m_p2.x());
        const int y = Log2Pos(f, 20, 20000, m_p1.y(), m_p2.y());
        // The track rises to the right, so p1 must be its lower left end and p2 its upper right
        // end; std::clamp needs its limits in that order.
        topLeft = QPoint(std::clamp(x, m_p1.x(), m_p2.x()), std::clamp(y, m_p2.y(), m_p1.y()));
        break;
    }
    case Kind::Linear: {
        const CReverbGraph* g = graph();
        const double v = g ? g->GetParameter(m_id) : m_min;
        const double q = m_max == m_min ? 0.0 : (v - m_min) / (m_max - m_min);
        const int x = truncateTowardZero(m_p1.x() + q * (m_p2.x() - m_p1.x()));
        const int y = truncateTowardZero(m_p1.y() + q * (m_p2.y() - m_p1.y()));
        topLeft = QPoint(std::clamp(x, m_p1.x(), m_p2.x()), std::clamp(y, m_p2.y(), m_p1.y()));
        break;
    }
    }
    r = QRect(topLeft, topLeft + QPoint(m_imageWidth, m_halfImageHeight));
}

QRect ReverbKnob::knobRect() const
{
    QRect r;
    GetKnobRect(r);
    return r;
}

bool ReverbKnob::IsEnabled() const
{
    const CReverbGraph* g = graph();
    const int z = getZoom();
    if (!g || z < 0)
        return true;
    // The ratio or room size is taken at the full visible span. If it does not exceed the lowest
    // step there, the knob is disabled: setValue ignores drags and the label turns grey. A change
    // of zoom can therefore enable or disable a knob.
    const float span = float(CReverbGraph::kZoomRange[z]);
    const RevLine& line = g->shape().GetCurrentRevLine();
    switch (m_id) {
    case kHighRatio:
        return !(line.GetHighRatioParam_Float(span) <= 1);
    case kLowRatio:
        return !(line.GetLowRatioParam_Float(span) <= 1);
    case kRoomSize:
        return !(line.GetRoomSizeParam_Float(span) <= 0);
    default:
        return true;
    }
}

// --- drawing ---

QString ReverbKnob::labelText() const
{
    const CReverbGraph* g = graph();
    if (!m_server || !memAPIReady() || globalElement() < 0 || !g)
        return QStringLiteral("None");
    QString text;
    QPixmap picture;
    m_server->getDisplayStringForEffectValue(static_cast<unsigned long>(globalElement()),
                                             static_cast<unsigned long>(m_index), m_channel, text,
                                             picture, truncateTowardZero(g->GetParameter(m_id)));
    return text.trimmed();
}

// Draws at the painter's origin and not at GetKnobRect, so the position has to come from the
// painter's transform.
void ReverbKnob::DrawPrimitive(QPainter* p)
{
    QColor ink = m_dragging ? kEditText : QColor(Qt::white);
    if (!m_image.isNull()) {
        const int frames = m_threeFrames ? 3 : 2;
        // Frames are stacked vertically as normal, pressed and, in a set of three, disabled. A 60
        // pixel image with three frames gives h = 20, and the pressed frame starts at row 20. With
        // two frames only the label shows the disabled state.
        const int h = m_image.height() / frames;
        int frame = m_pressed ? 1 : 0;
        if (!IsEnabled()) {
            ink = kDisabledText;
            frame = frames > 2 ? 2 : frame;
        }
        p->drawPixmap(0, 0, m_image, 0, frame * h, m_image.width(), h - 1);
    }
    p->setPen(QPen(ink, 0));
    p->drawText(QRect(m_labelOffset, QSize(m_labelWidth, kLabelHeight)),
                Qt::AlignHCenter | Qt::AlignTop, labelText());
}

// --- dragging ---

float ReverbKnob::Pos2Sec(const QPoint& q) const
{
    const int z = getZoom();
    if (z < 0 || m_p2.x() == m_p1.x())
        return 0;
    return float(CReverbGraph::kZoomRange[z]) * float(q.x() - m_p1.x()) /
           float(m_p2.x() - m_p1.x());
}

float ReverbKnob::Pos2Freq(const QPoint& q) const
{
    // Averages the movement to the right and upwards, so either direction turns the value up. With
    // p1 (0, 100) and p2 (200, 0) the span is 150, and the point (100, 50) gives 75, the middle of
    // the track.
    const int u = ((q.x() - m_p1.x()) + (m_p1.y() - q.y())) / 2;
    const int span = ((m_p2.x() - m_p1.x()) + (m_p1.y() - m_p2.y())) / 2;
    return float(Pos2Log(u, 20, 20000, 0, span));
}

float ReverbKnob::valueAt(const QPoint& q, const QPoint& pointer) const
{
    const CReverbGraph* g = graph();
    if (!g)
        return float(m_value);
    const RevLine& line = g->shape().GetCurrentRevLine();
    switch (m_id) {
    case kReverbTime:
        return line.GetReverbTimeParam(Pos2Sec(q));
    case kInitialDelay:
        return ConvDisptoTLIB_InitDly(Pos2Sec(q));
    case kRoomSize:
        return line.GetRoomSizeParam(Pos2Sec(q));
    case kHighRatio:
        return line.GetHighRatioParam(Pos2Sec(q));
    case kLowRatio:
        return line.GetLowRatioParam(Pos2Sec(q));
    case kDecay:
        return line.GetDecayParam(Pos2Sec(q));
    case kHighPass:
        return ConvDisptoTLIB_HPF(Pos2Freq(q));
    case kLowPass:
        return ConvDisptoTLIB_LPF(Pos2Freq(q));
    case kLowFreq:
        return ConvDisptoTLIB_LowFreq(Pos2Freq(q));
    case kDiffusion:
        if (m_p2.x() == m_p1.x())
            return m_min;
        // The diffusion follows the pointer itself rather than the knob's corner.
        return float(pointer.x() - m_p1.x() - 10) / float(m_p2.x() - m_p1.x()) * (m_max - m_min);
    default:
        return float(m_value);
    }
}

void ReverbKnob::mousePressEvent(QMouseEvent* e)
{
    m_pressed = true;
    m_dragging = true;
    m_pressPos = e->position().toPoint();
    // The corner at the press is the base for the whole drag, so the knob keeps its distance from
    // the pointer instead of jumping to it.
    GetKnobRect(m_pressRect);
    CReverbGraph* g = graph();
    if (!g)
        return;
    g->setActiveKnob(m_id);
    // The initial delay is dragged on the shortest zoom. The current zoom must be saved before
    // setZoom replaces it.
    if (m_id == kInitialDelay) {
        m_sSavedZoom = g->zoom();
        g->setZoom(0);
    }
}

void ReverbKnob::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging)
        return;
    const QPoint pointer = e->position().toPoint();
    // With the corner at (100, 50), a press at (106, 55) and the pointer now at (116, 55), q is
    // (110, 50).
    const QPoint q = m_pressRect.topLeft() + (pointer - m_pressPos);
    const float v = std::clamp(valueAt(q, pointer), m_min, m_max);
    if (v == float(m_value))
        return;
    setValue(v);
}

void ReverbKnob::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = false;
    m_dragging = false;
    CReverbGraph* g = graph();
    if (!g)
        return;
    g->setActiveKnob(-1);
    // Holds only after an initial-delay press; clearing the slot keeps the next release of another
    // knob from changing the zoom.
    if (m_sSavedZoom > -1) {
        g->setZoom(m_sSavedZoom);
        m_sSavedZoom = -1;
    }
}

void ReverbKnob::setValue(float v)
{
    // Nothing is written while the knob is disabled, unbound or has assignments.
    if (!IsEnabled() || !m_server || !memAPIReady() || assignmentCount() != 0)
        return;
    write(truncateTowardZero(displayToParameter(v)));
}

void ReverbKnob::write(std::int32_t value)
{
    if (globalElement() < 0)
        return;
    m_server->setIndParam(static_cast<unsigned char>(m_kind), m_element, m_index, m_channel, value,
                          TMemAPIBasic::dirtyAllFlags());
}

// --- binding ---

void ReverbKnob::connectMemAPI()
{
    if (!memAPIReady() || !m_server || globalElement() < 0)
        return;
    const int global = globalElement();
    m_server->registerObserver(this, uniqueKey(), nullptr, false);
    m_paramMax = m_server->getIndParamMax(global, m_index, m_channel);
    m_paramMin = m_server->getIndParamMin(global, m_index, m_channel);
    // The knob keeps to what the console holds: the room size and decay stop short of the
    // model's own ranges. The initial delay is scaled to the console's range instead.
    m_min = m_tableMin;
    m_max = m_tableMax;
    // Both limits restart from the table range on each connection, so an earlier, narrower console
    // range does not linger. A ratio with table range 1 to 10 and console range 0 to 7 displays 1
    // to 8, so m_max becomes 8. If the ranges do not overlap, the table range stays. The initial
    // delay is left out because its conversion itself depends on m_min and m_max.
    if (m_id != kInitialDelay && m_paramMin <= m_paramMax) {
        const float lo = std::max(m_tableMin, float(parameterToDisplay(m_paramMin)));
        const float hi = std::min(m_tableMax, float(parameterToDisplay(m_paramMax)));
        if (lo <= hi) {
            m_min = lo;
            m_max = hi;
        }
    }
}

void ReverbKnob::process(const UINT8* data, int command, UInt32)
{
    if (!memAPIReady() || !m_server)
        return;
    // Off the main thread the work is only posted, since the code below changes the graph's model.
    if (!mainThreadRunning()) {
        m_server->postObserverEvent(this);
        return;
    }
    const int global = globalElement();
    if (global < 0)
        return;
    switch (command) {
    case 0: {
        const double d = parameterToDisplay(m_server->getIndParam(global, m_index, m_channel));
        if (truncateTowardZero(d) == m_value)
            return;
        // The knob keeps the whole number, while the graph receives the value with its fraction.
        m_value = truncateTowardZero(d);
        if (CReverbGraph* g = graph())
            g->SetParameter(m_id, float(d));
        break;
    }
    case 1:
    case 4:
        // Restoring the default goes to the console only; m_value and the graph follow through
        // command 0.
        write(m_server->getIndParamDefault(global, m_index, m_channel));
        break;
    case 2: {
        if (!data)
            return;
        // The paste starts from the current console value, which pasteRecordInto receives by name
        // v and may replace before it is written.
        std::int32_t v = m_server->getIndParam(global, m_index, m_channel);
        pasteRecordInto(data, v);
        write(v);
        break;
    }
    case 3:
        copyRecordOf(data, m_server->getIndParam(global, m_index, m_channel));
        break;
    default:
        break;
    }
}

TMEMPROXY_SETTER_SLOTS(ReverbKnob)

void ReverbKnob::reloadMemoryAPIValues()
{
    // Takes the command 0 path with its readiness and thread checks; null data is fine because
    // that path does not read it.
    process(nullptr, 0, 0);
}
