/*
 * Draws a reverb as a box seen at an angle: three envelope slices standing on the floor, the
 * reverb-time curve lying on it and the filter curve on the left wall, with knobs along the edges.
 * SetParameter stores a value in the shared RevShape and marks the curves it affects. Nothing is
 * calculated until paintEvent, where updateCurves rebuilds the marked ones. Zooming changes the
 * shape's time span and marks every curve. The mouse handlers pass a drag to the knob that was
 * pressed, and m_idle holds automatic zooming back until the button is released.
 */
#include "graphwidgets/CReverbGraph.h"

#include "graphwidgets/ReverbKnob.h"

#include "ElementNumbers.h"
#include "graphs/AxisConv.h"
#include "graphs/RevShape.h"
#include "graphs/ReverbUtils.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CurvePlot.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

// The box's corners: front left, back left, back right and front right of the floor, then the same
// four 84 pixels higher (293 - 209, 203 - 119). Going back in depth moves a point 90 pixels right
// and 90 up. The edit markers index these corners directly, so their order matters.
const QPoint CReverbGraph::defPoints[8] = {{39, 293}, {129, 203}, {409, 203}, {319, 293},
                                           {39, 209}, {129, 119}, {409, 119}, {319, 209}};
// Widths of the time axis in milliseconds. They must stay in ascending order, because
// zoomToReverbTime takes the first one that is wide enough.
const int CReverbGraph::kZoomRange[kZoomCount] = {500,  1000,  2000,  3000, 4000,
                                                  5000, 10000, 25000, 50000};
// Frequencies in Hz. The constructor picks entries 2, 5 and 8, which are 100, 1000 and 10000 Hz,
// as the depths of the three slices.
const int CReverbGraph::kFreqData[10] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};

namespace {

using Rgb = std::array<int, 3>;

QColor colour(const Rgb& c)
{
    return QColor(c[0], c[1], c[2]);
}

const Rgb kEditLineColor = {204, 255, 0};
const Rgb kReverbTimeCurveColor = {255, 0, 255};
const Rgb kFilterCurveColor = {255, 0, 255};
// The outlines of the low, mid and high envelope.
const Rgb kLineColor[3] = {{0, 0, 255}, {0, 139, 255}, {0, 204, 255}};
// The envelopes' fill by diffusion 0 to 10, low, mid and high: the denser the reverb, the
// brighter its slices. Entry 10 is also each band's hatching.
const Rgb kPolyColor[3][11] = {{{7, 29, 43},
                                {7, 27, 57},
                                {7, 25, 70},
                                {7, 23, 83},
                                {7, 21, 96},
                                {6, 19, 110},
                                {6, 18, 123},
                                {6, 16, 136},
                                {6, 14, 149},
                                {6, 12, 163},
                                {6, 10, 176}},
                               {{7, 29, 43},
                                {7, 36, 57},
                                {7, 43, 70},
                                {7, 50, 83},
                                {7, 57, 96},
                                {6, 64, 110},
                                {6, 71, 132},
                                {6, 78, 136},
                                {6, 85, 149},
                                {6, 92, 163},
                                {6, 99, 176}},
                               {{7, 29, 43},
                                {7, 40, 57},
                                {7, 51, 70},
                                {7, 63, 83},
                                {7, 74, 96},
                                {6, 85, 110},
                                {6, 96, 123},
                                {6, 108, 136},
                                {6, 119, 149},
                                {6, 130, 163},
                                {6, 141, 176}}};
// Also the upper limit for the diffusion entry in SetParameter, so it has to remain the last
// column of kPolyColor.
constexpr int kHatchEntry = 10;

// The start value of every graph parameter (ids 0 to 13) for each reverb type.
struct ProgramDefault
{
    const char* name;
    int values[14];
};
// The rows follow the order of revType, as setDefaults indexes them with it. The value at id 11 is
// the shape's type and equals the row divided by two: 0, 0, 1, 1, 2, 2.
const ProgramDefault kProgramDefaults[6] = {
    {"Large Hall", {0, 26, 10, 200, 0, 43, 30, 8, 12, 51, 127, 0, 32, 64}},
    {"Medium Hall", {0, 17, 10, 15, 0, 47, 25, 8, 12, 51, 127, 0, 32, 64}},
    {"Warm Room", {0, 2, 9, 0, 8, 50, 19, 7, 10, 26, 127, 1, 32, 64}},
    {"Woody Room", {0, 7, 8, 0, 0, 52, 23, 8, 9, 47, 127, 1, 32, 64}},
    {"Plate1", {0, 25, 10, 0, 15, 47, 15, 4, 7, 0, 127, 2, 32, 64}},
    {"Plate2", {0, 25, 10, 0, 15, 47, 15, 4, 7, 0, 127, 2, 32, 64}}};

// The knobs in the order of creation: id, track, value text box, picture, three frames, name and
// the values shown.
struct KnobSpec
{
    int id;
    QPoint p1;
    QPoint p2;
    QPoint labelOffset;
    int labelWidth;
    const char* image;
    bool threeFrames;
    const char* name;
    float min;
    float max;
};
// The order is part of the binding: connectMemAPI gives the knob at position k the address
// kEffectParam(k + 1), whatever its id. It is also the painting order, so a later knob lies on top
// of an earlier one. Moving an entry would connect its knob to another console parameter.
const KnobSpec kKnobs[CReverbGraph::kKnobCount] = {{ReverbKnob::kReverbTime,
                                                    {36, 317},
                                                    {316, 317},
                                                    {89, 0},
                                                    36,
                                                    "ReverbTimeKnobWithAlpha.png",
                                                    false,
                                                    "ReverbTineKnob",
                                                    0,
                                                    69},
                                                   {ReverbKnob::kInitialDelay,
                                                    {36, 331},
                                                    {316, 331},
                                                    {83, 0},
                                                    42,
                                                    "ReverbInitialDelayWithAlpha.png",
                                                    false,
                                                    "ReverbInitialDelayKnob",
                                                    0,
                                                    1250},
                                                   {ReverbKnob::kHighRatio,
                                                    {126, 94},
                                                    {406, 94},
                                                    {61, 0},
                                                    18,
                                                    "ReverbHiRatioWithAlpha.png",
                                                    true,
                                                    "ReverbHiRatioKnob",
                                                    1,
                                                    10},
                                                   {ReverbKnob::kLowRatio,
                                                    {126, 108},
                                                    {406, 108},
                                                    {73, 0},
                                                    18,
                                                    "ReverbLowRatioWithAlpha.png",
                                                    true,
                                                    "ReverbLowRatioKnob",
                                                    1,
                                                    14},
                                                   {ReverbKnob::kDiffusion,
                                                    {126, 122},
                                                    {406, 122},
                                                    {71, 0},
                                                    12,
                                                    "ReverbDiffusionWithAlpha.png",
                                                    false,
                                                    "ReverbDiffusionKnob",
                                                    0,
                                                    10},
                                                   {ReverbKnob::kRoomSize,
                                                    {36, 359},
                                                    {316, 359},
                                                    {75, 0},
                                                    12,
                                                    "ReverbRoomSizeWithAlpha.png",
                                                    true,
                                                    "ReverbRoomSizeKnob",
                                                    0,
                                                    31},
                                                   {ReverbKnob::kDecay,
                                                    {36, 345},
                                                    {316, 345},
                                                    {54, 0},
                                                    12,
                                                    "ReverbDelayWithAlpha.png",
                                                    false,
                                                    "ReverbDelayKnob",
                                                    0,
                                                    63},
                                                   {ReverbKnob::kLowFreq,
                                                    {320, 294},
                                                    {410, 204},
                                                    {30, 10},
                                                    36,
                                                    "ReverbLowFreqWithAlpha.png",
                                                    false,
                                                    "ReverbLowFreqKnob",
                                                    1,
                                                    59},
                                                   {ReverbKnob::kHighPass,
                                                    {36, 125},
                                                    {126, 35},
                                                    {4, 10},
                                                    36,
                                                    "ReverbHPFWithAlpha.png",
                                                    false,
                                                    "ReverbHPFKnob",
                                                    0,
                                                    52},
                                                   {ReverbKnob::kLowPass,
                                                    {0, 90},
                                                    {90, 0},
                                                    {4, 10},
                                                    36,
                                                    "ReverbLPFWithAlpha.png",
                                                    false,
                                                    "ReverbLPFKnob",
                                                    34,
                                                    60}};

// The level axis: 84 pixels for 60 dB.
constexpr int kLevelPixels = 84;
constexpr float kLevelRange = 60.0f;
// The front edge of the floor, its depth and the top of the left wall.
constexpr int kFloorFront = 293;
constexpr int kTimeAxisStart = 39;
constexpr int kTimeAxisPixels = 280;
constexpr int kFloorDepth = 90;
constexpr int kWallTop = 209;

// The height above a base line of a level in dB, 0 at -60 dB and below.
float levelHeight(float dB)
{
    // Each dB is 84/60 = 1.4 pixels, so -30 dB stands 42 pixels high. Levels above 0 dB stop at
    // the full 84.
    return std::clamp(dB + kLevelRange, 0.0f, kLevelRange) * kLevelPixels / kLevelRange;
}

// Marker indices are worked out from a knob's position on screen, which can lie outside a curve's
// points.
bool validPoint(const QPolygon& points, int k)
{
    return k >= 0 && k < points.size();
}

} // namespace

// Sets up the bands, buffers and knobs before setDefaults sends the first values, because that
// call looks the knobs up and colours the bands. The curves start out marked by those values and
// are calculated at the first paint.
CReverbGraph::CReverbGraph(QWidget* parent, const char* name)
    : QWidget(parent), m_shape(std::make_unique<RevShape>())
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // Every pixel comes from the off-screen picture: nothing is erased before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    m_shape->SetReverbType(0);
    for (int b = 0; b < 3; ++b) {
        Band& band = m_envelope[b];
        // Log2Pos spreads 20 to 20000 Hz over the 90 pixels of depth. For 100 Hz that is log(5) /
        // log(1000) = 0.233 of the way, about 21 pixels in from the front.
        const int x = Log2Pos(kFreqData[2 + 3 * b], 20, 20000, defPoints[0].x(), defPoints[1].x());
        // Moving up by as many pixels as x moved right keeps the start on the floor's diagonal
        // left edge.
        band.start = QPoint(x, kFloorFront - (x - kTimeAxisStart));
        band.end = QPoint(x + kTimeAxisPixels, band.start.y());
        // Two more points than values: the polygon needs a corner on the base line before the
        // first sample and another after the last.
        band.points.resize(kEnvelopePoints + 2);
        band.values.resize(kEnvelopePoints);
        band.outline = colour(kLineColor[b]);
        band.fill = colour(kPolyColor[b][0]);
    }
    m_reverbTimePoints.resize(kCurvePoints);
    m_reverbTimeValues.resize(kCurvePoints);
    m_filterPoints.resize(kCurvePoints);
    m_filterValues.resize(kCurvePoints);
    m_shape->SetTimeSpan(float(kZoomRange[m_zoom]));
    // GetEnvelopeLine is given a bare pointer and writes as many values as the shape's point
    // count, so this count has to match the size of band.values.
    m_shape->SetPointCount(kEnvelopePoints);
    for (const KnobSpec& k : kKnobs)
        m_knobs << new ReverbKnob(k.id, k.p1, k.p2, k.labelOffset, k.labelWidth,
                                  QString::fromLatin1(k.image), k.threeFrames, k.min, k.max, this,
                                  k.name);
    // Nothing is shown yet: the widest span stays until the owner opens the graph on a unit.
    m_idle = false;
    setDefaults(Large_Hall);
    m_idle = true;
    setNumDefaultKind(0);
    setUndoEnable(false);
}

// Defined here, where RevShape is a complete type, as the unique_ptr needs to delete it.
CReverbGraph::~CReverbGraph() = default;

// Returns null for an id that has no knob. setDefaults walks through parameters without one, so
// callers have to test the result.
ReverbKnob* CReverbGraph::knob(long id) const
{
    for (ReverbKnob* k : m_knobs)
        if (k->id() == id)
            return k;
    return nullptr;
}

// Goes on after a hit, so where knobs overlap the last one wins. That is the one painted on top.
ReverbKnob* CReverbGraph::knobAt(const QPoint& pos) const
{
    ReverbKnob* hit = nullptr;
    for (ReverbKnob* k : m_knobs)
        if (k->knobRect().contains(pos))
            hit = k;
    return hit;
}

// Marks without calculating. Qt merges repeated update calls into one paint, so a run of parameter
// changes costs one rebuild of each marked curve.
void CReverbGraph::markDirty(int curve)
{
    m_dirty[curve] = true;
    update();
}

// Stores the value first and zooms second, because AutoZoom reads the reverb time that results
// from the new setting. The last switch then marks the curves that depend on the parameter; an id
// that affects no curve, such as the mix at 10, marks none itself.
void CReverbGraph::SetParameter(long id, float v)
{
    const short n = truncateToShort(v);
    switch (id) {
    case 1:
        m_shape->SetReverbTime_param(n);
        break;
    case 2:
        m_shape->SetDiffusion(n);
        break;
    case 3:
        m_shape->SetInitialDelay_param(n);
        break;
    case 4:
        m_shape->SetHPF_param(n);
        break;
    case 5:
        m_shape->SetLPF_param(n);
        break;
    case 6:
        m_shape->SetRoomSize(n);
        break;
    case 7:
        m_shape->SetHighRatio_param(n);
        break;
    case 8:
        m_shape->SetLowRatio_param(n);
        break;
    case 9:
        m_shape->SetDecay(n);
        break;
    case 10:
        m_shape->SetMix(n);
        break;
    case 11:
        m_shape->SetReverbType(n);
        break;
    case 12:
        m_shape->SetLowFreq_param(n);
        break;
    default:
        break;
    }
    if (id >= 0 && id <= 13)
        AutoZoom(id);
    if (id == 2) {
        // The shape limits its own copy of the diffusion, but n is still the raw value here.
        // Without the clamp a diffusion of 12 would index past the colour row.
        const int entry = std::clamp<int>(n, 0, kHatchEntry);
        for (int b = 0; b < 3; ++b) {
            m_envelope[b].outline = colour(kLineColor[b]);
            m_envelope[b].fill = colour(kPolyColor[b][entry]);
        }
    }
    switch (id) {
    case 1:
    case 3:
    case 6:
    case 12:
        markDirty(kHighCurve);
        markDirty(kMidCurve);
        markDirty(kLowCurve);
        markDirty(kReverbTimeCurve);
        break;
    case 2:
    case 9:
    case 11:
        markDirty(kHighCurve);
        markDirty(kMidCurve);
        markDirty(kLowCurve);
        break;
    case 7:
        markDirty(kHighCurve);
        markDirty(kReverbTimeCurve);
        break;
    case 8:
        markDirty(kMidCurve);
        markDirty(kLowCurve);
        markDirty(kReverbTimeCurve);
        break;
    case 4:
    case 5:
        markDirty(kHighCurve);
        markDirty(kMidCurve);
        markDirty(kLowCurve);
        markDirty(kFilterCurve);
        break;
    default:
        break;
    }
}

// Reads back what the shape kept, which can differ from what was sent: a mix of 200 returns as
// 127. An id without a case reads 0.
float CReverbGraph::GetParameter(long id) const
{
    switch (id) {
    case 1:
        return m_shape->GetReverbTime_param();
    case 2:
        return m_shape->GetDiffusion();
    case 3:
        return m_shape->GetInitialDelay_param();
    case 4:
        return m_shape->GetHPF_param();
    case 5:
        return m_shape->GetLPF_param();
    case 6:
        return m_shape->GetRoomSize();
    case 7:
        return m_shape->GetHighRatio_param();
    case 8:
        return m_shape->GetLowRatio_param();
    case 9:
        return m_shape->GetDecay();
    case 10:
        return m_shape->GetMix();
    case 11:
        return m_shape->GetReverbType();
    case 12:
        return m_shape->GetLowFreq_param();
    default:
        return 0;
    }
}

// Leaves early when the zoom stays the same, so listeners get no signal and the curves are not
// rebuilt for nothing.
void CReverbGraph::setZoom(int i)
{
    if (i == m_zoom)
        return;
    m_zoom = std::clamp(i, 0, kZoomCount - 1);
    // The envelopes take their time scale from the shape, while calcReverbTimePoints reads
    // kZoomRange[m_zoom]. Both must change together or the floor curve and the slices would show
    // different time axes.
    m_shape->SetTimeSpan(float(kZoomRange[m_zoom]));
    emit zoomUpdated(m_zoom);
    for (int c = 0; c < kCurveCount; ++c)
        m_dirty[c] = true;
    update();
}

void CReverbGraph::setAutoZoom(bool on)
{
    m_autoZoom = on;
}

// Chooses the narrowest span that leaves at least 5% free after the reverb time. A time of 3002 ms
// does not fit 3000 x 0.95 = 2850 but fits 4000 x 0.95 = 3800, so the 4000 ms span is used. If
// none fits, the widest stays selected.
void CReverbGraph::zoomToReverbTime()
{
    const double p = m_shape->GetCurrentRevLine().GetReverbTimeEditNob();
    int index = kZoomCount - 1;
    for (int i = 0; i < kZoomCount; ++i) {
        if (kZoomRange[i] * 0.95 > p) {
            index = i;
            break;
        }
    }
    setZoom(index);
}

// Id -1 stands for the end of a drag. Of the parameters, reverb time (1), room size (6) and type
// (11) can change the zoom.
void CReverbGraph::AutoZoom(long id)
{
    // A change of type zooms even when automatic zooming is off. Nothing zooms while m_idle is
    // false, or the axis would rescale under the knob being dragged.
    if (!(m_autoZoom || id == 11) || !m_idle)
        return;
    if (id != -1 && id != 1 && id != 6 && id != 11)
        return;
    zoomToReverbTime();
}

// Fits the zoom to a unit's stored settings, whether or not automatic zooming is on. It loads the
// shape directly and leaves the knobs alone.
void CReverbGraph::OpeningAutoZoom(int unit)
{
    if (!m_server)
        return;
    // The indices follow the knob order: 16 plus positions 0, 1 and 5, for reverb time, initial
    // delay and room size.
    const std::int32_t time = m_server->getIndParam(kEffect, 16, unit);
    const std::int32_t delay = m_server->getIndParam(kEffect, 17, unit);
    const std::int32_t room = m_server->getIndParam(kEffect, 21, unit);
    m_shape->SetReverbTime_param(truncateToShort(float(time)));
    m_shape->SetRoomSize(truncateToShort(float(room)));
    m_shape->SetInitialDelay_param(truncateToShort(float(delay)));
    // Marked here because setZoom returns early when the span does not change, and the new values
    // would then not be drawn.
    for (int c = 0; c < kCurveCount; ++c)
        m_dirty[c] = true;
    update();
    zoomToReverbTime();
}

// Six programs share three shape types: t / 2 turns Woody Room (3) into 1 and Plate2 (5) into 2.
// Choosing another program replaces every setting with its defaults; choosing the current one
// again leaves the settings as they are.
void CReverbGraph::setReverbType(const revType t)
{
    if (t == m_reverbType || t < Large_Hall || t > Plate_2)
        return;
    m_reverbType = t;
    setDefaults(t);
    m_shape->SetReverbType(short(t / 2));
}

void CReverbGraph::setDefaults(int t)
{
    if (t < 0 || t > Plate_2)
        return;
    // The rising order matters for the zoom: reverb time (1) and room size (6) are already stored
    // when the type (11) arrives and triggers AutoZoom, so the span fits the finished program.
    for (int id = 0; id <= 13; ++id) {
        const float v = float(kProgramDefaults[t].values[id]);
        if (ReverbKnob* k = knob(id))
            k->initValue(truncateTowardZero(v));
        SetParameter(id, v);
    }
}

// --- binding ---

void CReverbGraph::connectMemAPI()
{
    // Does nothing until both the address and the server are there, so it has to be called again
    // once they are.
    if (!memAPIReady() || !m_server)
        return;
    // The knobs take the graph's element on the graph's channel: knob k follows parameter k.
    const int windowChannel = m_rangeOffset + m_channel;
    for (int k = 0; k < m_knobs.size(); ++k) {
        m_knobs[k]->setNamedAddress(namedAddress() + QStringLiteral("kEffectParam%1").arg(k + 1));
        m_knobs[k]->assignServer(m_server, windowChannel);
    }
    update();
}

void CReverbGraph::disconnectMemAPI()
{
    TMemProxy::disconnectMemAPI();
}

// Offers the knob under the mouse in place of the graph, since the knobs hold the parameter
// addresses. Returns null between knobs or without an event.
TMemProxy* CReverbGraph::realMemoryProxy(QMouseEvent* e)
{
    return e ? knobAt(e->position().toPoint()) : nullptr;
}

// The graph takes no value itself: each knob is bound to its own address.
void CReverbGraph::process(const UINT8*, int, UInt32) {}

TMEMPROXY_SETTER_SLOTS(CReverbGraph)

void CReverbGraph::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

// --- the mouse ---

void CReverbGraph::setActiveKnob(int id)
{
    // An id of -1 means that no marker is drawn. The curves are not marked, since the marker is
    // drawn over them at each paint.
    m_activeId = id;
    update();
}

void CReverbGraph::mousePressEvent(QMouseEvent* e)
{
    m_dragged = nullptr;
    if (e->button() != Qt::LeftButton)
        return;
    ReverbKnob* k = knobAt(e->position().toPoint());
    if (!k)
        return;
    // Cleared before the knob sees the event, so that a value changed by the press does not zoom
    // yet.
    m_idle = false;
    m_dragged = k;
    k->mousePressEvent(e);
}

// Uses the knob remembered from the press instead of searching again, so a drag goes on when the
// pointer leaves the knob.
void CReverbGraph::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragged)
        return;
    m_idle = false;
    m_dragged->mouseMoveEvent(e);
}

void CReverbGraph::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_dragged) {
        // Zooming is allowed again before the knob handles the release, and AutoZoom(-1) then fits
        // the span to the value the drag ended on.
        m_idle = true;
        m_dragged->mouseReleaseEvent(e);
        AutoZoom(-1);
    }
    m_dragged = nullptr;
}

// --- curves ---

void CReverbGraph::calcEnvelopePoints(int b)
{
    Band& band = m_envelope[b];
    m_shape->GetEnvelopeLine(band.values.data(), b);
    // The polygon runs from the base line's left end over the samples, one pixel apart, to its
    // right end. Sample i is therefore point i + 1.
    band.points[0] = band.start;
    for (int i = 0; i < kEnvelopePoints; ++i) {
        // Screen y grows downward, so the height is subtracted. On a base line at 272 a level of
        // -30 dB gives 272 - 42 = 230.
        const int y = truncateTowardZero(band.start.y() - levelHeight(band.values[i]));
        band.points[i + 1] = QPoint(band.start.x() + i, std::min(band.start.y(), y));
    }
    band.points[kEnvelopePoints + 1] = band.end;
}

void CReverbGraph::calcReverbTimePoints()
{
    m_shape->GetReverbTimeCurve(m_reverbTimeValues.data(), kCurvePoints);
    // The floor: time to the right, depth (frequency) along the diagonal.
    AxisConv floor{};
    floor.SetAxisX(39, 293, 319, 203, 39, 293, 129, 203, 280);
    const float span = float(kZoomRange[m_zoom]);
    for (int i = 0; i < kCurvePoints; ++i) {
        // A time of 2721 ms on a 4000 ms span lands at 39 + 0.68025 x 280 = 229.47, cut to 229.
        std::int32_t x =
            truncateTowardZero(kTimeAxisStart + m_reverbTimeValues[i] / span * kTimeAxisPixels);
        // Times beyond the span rest on the right edge at 319. The limit applies to the upright
        // position, before GetPoint shifts the point by its depth.
        x = std::clamp(x, kTimeAxisStart, kTimeAxisStart + kTimeAxisPixels);
        // The index is the depth in pixels, counted from the front edge; the low-shelf marker
        // relies on this when it looks up a point.
        std::int32_t y = kFloorFront - i;
        floor.GetPoint(&x, &y);
        m_reverbTimePoints[i] = QPoint(x, y);
    }
}

void CReverbGraph::calcFilterPoints()
{
    m_shape->GetFilterCurve(m_filterValues.data(), kCurvePoints);
    // The left wall: depth (frequency) along the diagonal, level upward.
    AxisConv wall{};
    wall.SetAxisY(39, 293, 129, 209, 39, 293, 129, 203, -84);
    for (int i = 0; i < kCurvePoints; ++i) {
        std::int32_t x = kTimeAxisStart + i;
        // A response of -8.6 dB is 51.4 x 1.4 = 71.96 pixels high, which puts it at 293 - 71.96 =
        // 221.04, cut to 221.
        std::int32_t y = truncateTowardZero(kFloorFront - levelHeight(m_filterValues[i]));
        y = std::clamp(y, kWallTop, kFloorFront);
        wall.GetPoint(&x, &y);
        m_filterPoints[i] = QPoint(x, y);
    }
}

// The first three flags are indexed by band number, so the low, mid and high curve constants must
// stay 0, 1 and 2. A flag is cleared after its curve has been rebuilt, and an unmarked curve keeps
// its points from an earlier paint.
void CReverbGraph::updateCurves()
{
    for (int b = 0; b < 3; ++b) {
        if (m_dirty[b]) {
            calcEnvelopePoints(b);
            m_dirty[b] = false;
        }
    }
    if (m_dirty[kReverbTimeCurve]) {
        calcReverbTimePoints();
        m_dirty[kReverbTimeCurve] = false;
    }
    if (m_dirty[kFilterCurve]) {
        calcFilterPoints();
        m_dirty[kFilterCurve] = false;
    }
}

// --- drawing ---

void CReverbGraph::paintEvent(QPaintEvent*)
{
    // The whole picture is composed off screen and copied in one go, which avoids flicker. A new
    // QPixmap has undefined pixels, so both branches begin by laying down a base.
    QPixmap buffer(size());
    const QPixmap background = CurvePlot::paletteBackground(*this);
    if (background.isNull()) {
        // Without a background picture the widget shows a plain colour. The curves keep their
        // marks and are rebuilt at a later paint that has one.
        buffer.fill(palette().color(backgroundRole()));
    } else {
        updateCurves();
        QPainter p(&buffer);
        p.setFont(font());
        p.drawPixmap(0, 0, background);
        drawCurves(p);
        for (ReverbKnob* k : std::as_const(m_knobs)) {
            p.save();
            // DrawPrimitive paints from the knob's own origin, so the painter is moved there and
            // restored before the next knob.
            p.translate(k->knobRect().topLeft());
            k->DrawPrimitive(&p);
            p.restore();
        }
        drawEditMarker(p);
    }
    QPainter w(this);
    w.drawPixmap(0, 0, buffer);
}

void CReverbGraph::drawCurves(QPainter& p)
{
    // The far slices first, so that the nearer ones cover them.
    for (int b = 2; b >= 0; --b) {
        p.setPen(QPen(m_envelope[b].fill, 0));
        p.setBrush(m_envelope[b].fill);
        p.drawPolygon(m_envelope[b].points);
    }
    // A second pass after all the fills, so the outline of a far slice still shows where a nearer
    // slice covers it.
    for (int b = 2; b >= 0; --b) {
        const Band& band = m_envelope[b];
        QPolygon outline = band.points;
        // drawPolyline does not join its ends, so the first point is added again to draw the base
        // line.
        outline << band.points.first();
        p.setPen(QPen(band.outline, 0));
        p.drawPolyline(outline);
        p.setPen(QPen(colour(kPolyColor[b][kHatchEntry]), 0));
        for (int i = 1; i <= kEnvelopePoints; ++i) {
            const QPoint& pt = band.points[i];
            // Each band hatches the columns whose x leaves its own number as the remainder of 3.
            // Where slices overlap, their lines fall side by side and do not hide one another.
            if (pt.x() % 3 == b)
                p.drawLine(pt.x(), band.start.y(), pt.x(), pt.y());
        }
    }
    p.setPen(QPen(colour(kReverbTimeCurveColor), 0));
    p.drawPolyline(m_reverbTimePoints);
    p.setPen(QPen(colour(kFilterCurveColor), 0));
    p.drawPolyline(m_filterPoints);
}

// With its thin pen a rectangle of size 4 covers five pixels each way, c - 2 to c + 2, which
// centres it on the point.
void CReverbGraph::drawSquare(QPainter& p, const QPoint& c)
{
    p.drawRect(c.x() - 2, c.y() - 2, 4, 4);
}

// Links the active knob to the place in the box that its value refers to. Nothing is drawn without
// an active knob or when that knob is disabled.
void CReverbGraph::drawEditMarker(QPainter& p)
{
    if (m_activeId == -1)
        return;
    ReverbKnob* k = knob(m_activeId);
    if (!k || !k->IsEnabled())
        return;
    const QRect r = k->knobRect();
    p.setPen(QPen(colour(kEditLineColor), 0));
    p.setBrush(m_envelope[kLowCurve].fill);
    // The shift from a point on the front edge of the floor to the matching one on the back edge.
    const QPoint back(kFloorDepth, -kFloorDepth);
    switch (m_activeId) {
    case ReverbKnob::kReverbTime:
    case ReverbKnob::kInitialDelay:
    case ReverbKnob::kDecay: {
        // Down to the front edge and across the floor, then where the time meets each slice.
        const int x = r.left() + 3;
        // The time as a pixel offset from the axis start. A knob rectangle at the track's left
        // end, 36, gives x = 39 and step 0.
        const int step = x - kTimeAxisStart;
        p.drawPolyline(
            QPolygon{QPoint(x, r.top()), QPoint(x, kFloorFront), QPoint(x, kFloorFront) + back});
        for (int b = 0; b < 3; ++b) {
            const Band& band = m_envelope[b];
            if (!validPoint(band.points, step))
                continue;
            const int y = band.points[step].y();
            const int sx = band.start.x() + step;
            // The line ends at y + 2, the lower edge of the square, and does not cross it.
            p.drawLine(sx, band.start.y(), sx, y + 2);
            drawSquare(p, QPoint(sx, y));
        }
        break;
    }
    case ReverbKnob::kHighPass:
    case ReverbKnob::kLowPass: {
        const bool highPass = m_activeId == ReverbKnob::kHighPass;
        const int x = highPass ? r.left() + 3 : r.right() - 5;
        const int point = highPass ? x - kTimeAxisStart : x - kTimeAxisStart - 1;
        // The marker is left out when the knob stands beyond the ends of the filter curve.
        if (!validPoint(m_filterPoints, point))
            break;
        const int y = m_filterPoints[point].y();
        p.drawLine(x, r.bottom(), x, y - 2);
        drawSquare(p, QPoint(x, y));
        break;
    }
    case ReverbKnob::kRoomSize: {
        // The slice of the box at that time.
        const int x = r.left() + 3;
        p.drawPolyline(QPolygon{QPoint(x, r.top()), QPoint(x, kFloorFront),
                                QPoint(x + kFloorDepth, defPoints[2].y()),
                                QPoint(x + kFloorDepth, defPoints[6].y()),
                                QPoint(x, defPoints[7].y()), QPoint(x, r.top())});
        break;
    }
    case ReverbKnob::kHighRatio: {
        const int x = r.left() + 3;
        p.drawLine(x, r.bottom(), x, defPoints[2].y() - 2);
        // The high ratio is read on the back edge of the floor, where the high frequencies lie.
        // The track from 126 to 406, plus 3, covers that edge from 129 to 409.
        drawSquare(p, QPoint(x, defPoints[2].y()));
        break;
    }
    case ReverbKnob::kLowRatio: {
        const int x = r.left() + 3;
        // The low ratio belongs to the front edge, so the line drops to the back edge and follows
        // the diagonal 90 pixels left and down to the front.
        p.drawPolyline(QPolygon{QPoint(x, r.bottom()), QPoint(x, defPoints[2].y()),
                                QPoint(x - kFloorDepth, kFloorFront)});
        drawSquare(p, QPoint(x - kFloorDepth, kFloorFront));
        break;
    }
    case ReverbKnob::kLowFreq: {
        // Across the floor at the shelf's depth to the reverb-time curve.
        const int step = r.left() - 319;
        const int y = 294 - step;
        if (!validPoint(m_reverbTimePoints, step - 1))
            break;
        const int x = m_reverbTimePoints[step - 1].x();
        p.drawPolyline(QPolygon{QPoint(r.left(), r.top()), QPoint(r.left(), y), QPoint(x + 3, y)});
        // Drawn from x - 1 so that its right edge is x + 3, exactly where the line from the knob
        // ends.
        p.drawRect(x - 1, y - 2, 4, 4);
        break;
    }
    default:
        break;
    }
}
