/*
 * Shows an elliptical field inside a round scope and edits it with the mouse and the arrow keys.
 * Parameter notices call the setters, which reread the value set chosen by m_editMode and ask for
 * a repaint. Painting computes the field centre, handle boxes and guide ends, so hover tests and
 * animations work on the geometry of the last paint. A press picks the drag target and saves the
 * start values, moves and keys write new ones, and the release ends the drag. Without a server and
 * a ready memory API, reads give 0 and writes are dropped.
 */
#include "spatialviews/CFrotFieldScope.h"

#include "spatialviews/CCircleDegreeAnimation.h"
#include "spatialviews/CLineStretchAnimation.h"
#include "spatialviews/FrotGeometry.h"
#include "spatialviews/SpatialPicture.h"

#include "ElementNumbers.h"
#include "effectdisplay/FxSurroundMath.h"
#include "graphs/TruncateTowardZero.h"
#include "qt3compat/qerasepixmap.h"
#include "qt3compat/qt3widgetflags.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "server/TParamInfo.h"

#include <QBitmap>
#include <QDataStream>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// The console turns degrees into radians with these figures.
constexpr double kPi = 3.14159265;
constexpr double kTwoPi = 6.2831853;

const QColor kYellow(255, 255, 0);
const QColor kCyan(0, 255, 255);
const QColor kFieldColour(175, 170, 227);
const QColor kDegreeLineColour(174, 199, 255);
const QColor kGuideBright(225, 225, 0);
const QColor kGuideDim(100, 110, 50);

// Parameters of the effect element (index = effect parameter + 15).
constexpr int kDegreeIndex = 16;
// These indices must stay in step with the names bound in connectMemAPI(): index 24 here and
// "kEffectParam9" there are the same parameter, 9 + 15.
constexpr int kRunModeIndex = 24;
constexpr int kRotationModeIndex = 45;
// By value set: current values, key 1, key 2.
constexpr int kRadiusIndex[3] = {20, 27, 28};
constexpr int kRRatioIndex[3] = {21, 31, 32};
constexpr int kOffsetXIndex[3] = {22, 35, 39};
constexpr int kOffsetYIndex[3] = {23, 36, 40};

constexpr int kKeyLeft = Qt::Key_Left;
constexpr int kKeyUp = Qt::Key_Up;
constexpr int kKeyRight = Qt::Key_Right;
constexpr int kKeyDown = Qt::Key_Down;

// The nominal angles of the speakers of each layout, in drawing order.
const int aSpAngleTbl_MODE_3_1[] = {330, 30, 0, 180};
// Angles run clockwise from straight up. Each table's length is repeated as a count in
// drawVirtualSpeakers(), so an added speaker needs both changed.
const int aSpAngleTbl_MODE_5_1[] = {330, 30, 240, 120, 0};
const int aSpAngleTbl_MODE_6_1[] = {330, 30, 240, 120, 0, 180};

double rcx(int ratio)
{
    // The clamp keeps any ratio within rows 0 to 18 of the table; column 0 is the horizontal
    // factor and column 1 the vertical one.
    return double(aRcxRcyTbl[std::clamp(ratio, 0, 18)][0]);
}

double rcy(int ratio)
{
    return double(aRcxRcyTbl[std::clamp(ratio, 0, 18)][1]);
}

// No exception leaves a Qt event handler: Qt cannot unwind through its event loop. What fails
// in one paint or one event is logged and the next one starts afresh.
template <typename F>
void guarded(const char* where, F&& f) noexcept
{
    try {
        f();
    } catch (const std::exception& e) {
        qWarning("CFrotFieldScope::%s: %s", where, e.what());
    } catch (...) {
        qWarning("CFrotFieldScope::%s: unknown failure", where);
    }
}

} // namespace

const char* const CFrotFieldScope::kBackgroundPicture = "frot_bak_fid.png";
const char* const CFrotFieldScope::kActiveSpeakerPicture = "frot_obj_spk_act.png";
const char* const CFrotFieldScope::kInactiveSpeakerPicture = "frot_obj_spk_ina.png";
const char* const CFrotFieldScope::kDegreeHandlePicture = "frot_hnd_deg.png";
const char* const CFrotFieldScope::kOffsetHandlePicture = "frot_hnd_ofs.png";
const char* const CFrotFieldScope::kRadiusHandlePicture = "frot_hnd_rad.png";
const char* const CFrotFieldScope::kRRatioHandlePicture = "frot_hnd_rrt.png";

CFrotFieldScope::CFrotFieldScope(QWidget* parent, const char* name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // Arrow keys reach the scope only once it has focus, and the click that gives it focus is also
    // the one that grabs a handle.
    setFocusPolicy(Qt::ClickFocus);
    // The scope paints every pixel itself, the parent's picture included.
    Qt3::applyWidgetFlags(this, Qt3::WNoAutoErase);
    // Without tracking, move events would come only while a button is held and no handle would
    // light up on hover.
    setMouseTracking(true);
    TMemProxy::setNamedAddress(QStringLiteral("FEkEffect/"));
    m_dataTimer = new QTimer(this);
    connect(m_dataTimer, &QTimer::timeout, this, &CFrotFieldScope::getDataTimerSlot);
    loadPictures();
    m_degreeAnimation = new CCircleDegreeAnimation(this, kYellow);
    // The loop variable is a reference to the pointer, so the new animation lands in m_lines
    // itself.
    for (auto*& line : m_lines)
        line = new AutoDopplerHelpers::CLineStretchAnimation(this, kYellow, 1);
}

CFrotFieldScope::~CFrotFieldScope()
{
    delete m_degreeAnimation;
    for (auto* line : m_lines)
        delete line;
}

// --- pictures ---

void CFrotFieldScope::loadPictures()
{
    // Each picture is a vertical strip of frames: the background has a pair per layout, the
    // speakers one frame per degree of facing, and the handles frame 0 for held and frame 1 for
    // idle. For the handles, the pixel at (8, 10) gives the transparent colour.
    m_background = loadStrip(kBackgroundPicture, 6, false, 0, 0);
    m_activeSpeaker = loadStrip(kActiveSpeakerPicture, 360, true, 0, 0);
    m_inactiveSpeaker = loadStrip(kInactiveSpeakerPicture, 360, true, 0, 0);
    m_degreeHandle = loadStrip(kDegreeHandlePicture, 2, true, 8, 10);
    m_offsetHandle = loadStrip(kOffsetHandlePicture, 2, true, 8, 10);
    m_radiusHandle = loadStrip(kRadiusHandlePicture, 2, true, 8, 10);
    m_rRatioHandle = loadStrip(kRRatioHandlePicture, 2, true, 8, 10);
}

CFrotFieldScope::Strip CFrotFieldScope::loadStrip(const char* name, int frames, bool masked,
                                                  int keyX, int keyY)
{
    Strip strip;
    strip.frames = frames;
    // A missing picture leaves its part of the scope undrawn (warned about once).
    strip.pixmap = SpatialPicture::load(QString::fromLatin1(name));
    if (strip.pixmap.isNull())
        return strip;
    if (masked) {
        // Every pixel of exactly the key colour is transparent, all others opaque; outside the
        // picture the key is opaque black.
        const QImage image = strip.pixmap.toImage();
        const QColor key = image.rect().contains(keyX, keyY)
                               ? QColor::fromRgb(image.pixel(keyX, keyY))
                               : QColor(Qt::black);
        strip.pixmap.setMask(strip.pixmap.createMaskFromColor(key, Qt::MaskInColor));
    }
    return strip;
}

// Cuts one frame out of a strip by dividing its height evenly: a two-frame strip 40 pixels high
// has frames of 20, and frame 1 starts at y = 20. A frame number outside the strip draws nothing.
void CFrotFieldScope::drawFrame(QPainter& p, const Strip& strip, int frame, int x, int y)
{
    if (strip.pixmap.isNull() || strip.frames <= 0 || frame < 0 || frame >= strip.frames)
        return;
    const int height = strip.pixmap.height() / strip.frames;
    // A strip with fewer pixel rows than frames comes out at height 0, which drawPixmap() would
    // take as "down to the bottom of the picture".
    if (height <= 0)
        return;
    p.drawPixmap(x, y, strip.pixmap, 0, frame * height, strip.pixmap.width(), height);
}

// --- state ---

bool CFrotFieldScope::hovered(int handle) const
{
    return handle >= 0 && handle < HandleCount && m_hovered[handle];
}

bool CFrotFieldScope::pressed(int handle) const
{
    return handle >= 0 && handle < HandleCount && m_pressed[handle];
}

QPoint CFrotFieldScope::handlePosition(int handle) const
{
    return handle >= 0 && handle < HandleCount ? m_handles[handle] : QPoint();
}

QPoint CFrotFieldScope::guidePoint(int point) const
{
    return point >= 0 && point < GuideCount ? m_guides[point] : QPoint();
}

const QList<CSimpleNotifier*>& CFrotFieldScope::notifiers(int list) const
{
    // Lists 0 to 2 belong to the three value sets and list 3 to the two mode parameters.
    return m_notifiers[std::clamp(list, 0, 3)];
}

AutoDopplerHelpers::CLineStretchAnimation* CFrotFieldScope::lineAnimation(int line) const
{
    return line >= 0 && line < LineCount ? m_lines[line] : nullptr;
}

// Turns the stored degree into the angle to draw. With a rotation mode set it goes through aTblCLV
// for the current ratio; mouseMoveDegree() uses aTblCAV for the way from pointer to stored degree.
// A degree outside 0 to 359 is returned as it is and never reaches the table conversion.
int CFrotFieldScope::drawingAngle() const
{
    if (!m_rotMode || m_degree < 0 || m_degree >= 360)
        return m_degree;
    return DegreeConvert(static_cast<unsigned short>(m_rRatio),
                         static_cast<unsigned short>(m_degree), aTblCLV);
}

int CFrotFieldScope::radiusIndex() const
{
    // m_editMode indexes the three-entry tables unchecked here and in the next three methods;
    // setEditMode() keeps it within 0 to 2.
    return kRadiusIndex[m_editMode];
}

int CFrotFieldScope::rRatioIndex() const
{
    return kRRatioIndex[m_editMode];
}

int CFrotFieldScope::offsetXIndex() const
{
    return kOffsetXIndex[m_editMode];
}

int CFrotFieldScope::offsetYIndex() const
{
    return kOffsetYIndex[m_editMode];
}

// Returns 0 when there is no binding, which a caller cannot tell from a stored 0. The value
// setters therefore test the binding first, while setRotMode() and setRunMode() simply take 0 as
// their mode.
std::int32_t CFrotFieldScope::read(int index) const
{
    if (!m_server || !memAPIReady())
        return 0;
    return m_server->getIndParam(kEffect, std::uint32_t(index), channel());
}

// Takes the value as stored, not as shown: callers convert a radius of 1 to 63 to 0 to 62 and an
// offset of -63 to 63 to 0 to 126 beforehand.
void CFrotFieldScope::write(int index, std::int32_t value)
{
    if (!m_server || !memAPIReady())
        return;
    m_server->setIndParam(kEffect, index, channel(), value, TMemAPIBasic::dirtyAllFlags(),
                          TMemAPIBasic::kPost);
}

// --- binding ---

void CFrotFieldScope::releaseNotifiers()
{
    // A new binding replaces the notifiers of the last one: kept, they would deliver every
    // change twice and pile up with each binding.
    for (QList<CSimpleNotifier*>& list : m_notifiers) {
        qDeleteAll(list);
        list.clear();
    }
}

void CFrotFieldScope::connectMemAPI()
{
    // Tested before the release below, so a call that cannot bind leaves the present notifiers in
    // place.
    if (!memAPIReady() || !m_server)
        return;
    releaseNotifiers();
    struct Binding
    {
        int list;
        const char* parameter;
        const char* slot;
    };
    // The list number equals the edit mode for 0 to 2, which lets process() pick its list by
    // m_editMode. The degree appears in list 0 only, as the two keys have none. All three sets
    // share the same slots, so a slot cannot tell from the call which set has changed.
    static const Binding bindings[] = {
        {0, "kEffectParam5", SLOT(setRadius(int))},   {0, "kEffectParam6", SLOT(setRratio(int))},
        {0, "kEffectParam7", SLOT(setOffsetX(int))},  {0, "kEffectParam8", SLOT(setOffsetY(int))},
        {0, "kEffectParam1", SLOT(setDegree(int))},   {1, "kEffectParam12", SLOT(setRadius(int))},
        {1, "kEffectParam16", SLOT(setRratio(int))},  {1, "kEffectParam20", SLOT(setOffsetX(int))},
        {1, "kEffectParam21", SLOT(setOffsetY(int))}, {2, "kEffectParam13", SLOT(setRadius(int))},
        {2, "kEffectParam17", SLOT(setRratio(int))},  {2, "kEffectParam24", SLOT(setOffsetX(int))},
        {2, "kEffectParam25", SLOT(setOffsetY(int))}, {3, "kEffectParam30", SLOT(setRotMode(int))},
        {3, "kEffectParam9", SLOT(setRunMode(int))},
    };
    // Notifiers are created with the range offset added to the channel, whereas read() and write()
    // pass the plain channel.
    const int windowChannel = rangeOffset() + channel();
    for (const Binding& b : bindings)
        m_notifiers[b.list].append(CSimpleNotifier::Create(
            *m_server, this, QStringLiteral("FEkEffect/") + QLatin1String(b.parameter),
            windowChannel, b.slot));
}

void CFrotFieldScope::disconnectMemAPI()
{
    // A binding that is not ready never reaches connectMemAPI: the last one's notifiers go here.
    TMemProxy::disconnectMemAPI();
    releaseNotifiers();
}

void CFrotFieldScope::process(const UINT8* data, int command, UInt32)
{
    // Only the copy is the scope's own: its notifiers carry everything else.
    if (command != 3 || !memAPIReady() || !m_server || !mainThreadRunning())
        return;
    // For command 3 the data pointer is really a QDataStream, passed as bytes and here cast back
    // so that it can be written to.
    auto* stream = const_cast<QDataStream*>(reinterpret_cast<const QDataStream*>(data));
    if (!stream)
        return;
    // Writes the edited set's parameters in the order of the binding table: five with the degree
    // for the current values, four for either key. Reordering the table reorders the stream.
    for (CSimpleNotifier* notifier : m_notifiers[m_editMode])
        TParamInfoWriter(*notifier, notifier->getValue(), stream, -1);
}

TMEMPROXY_SETTER_SLOTS(CFrotFieldScope)

// --- value slots ---

void CFrotFieldScope::repaintForValue()
{
    // While the effect runs the data timer repaints for all values together.
    if (m_runMode == 1 && m_dragTarget == NoDrag)
        return;
    // A drag gets its repaint here even in run mode, because getDataTimerSlot() does nothing while
    // a drag target is set.
    update();
}

void CFrotFieldScope::showValue(int& field, int value, bool repaintAllowed)
{
    // An unchanged value costs no repaint, which also absorbs the notice of a value a mouse drag
    // has already stored. In a keyboard edit an equal value still goes through, since
    // keyPressEvent() sets the radius and the offsets before it writes them.
    if (value == field && !m_keyboardEdit)
        return;
    field = value;
    if (repaintAllowed)
        repaintForValue();
}

// Ignores the argument and rereads the edited set: a notice from another set also lands here,
// finds the shown value unchanged and has no effect. The stored range 0 to 62 becomes a radius of
// 1 to 63, so 40 shows as 41, and a negative value shows as 1.
void CFrotFieldScope::setRadius(int)
{
    if (!m_server || !memAPIReady())
        return;
    const std::int32_t v = read(radiusIndex());
    showValue(m_radius, v < 0 ? 1 : int(std::min<std::int32_t>(v + 1, 63)));
}

void CFrotFieldScope::setRratio(int)
{
    if (!m_server || !memAPIReady())
        return;
    showValue(m_rRatio, int(std::clamp<std::int32_t>(read(rRatioIndex()), 0, 18)));
}

void CFrotFieldScope::setOffsetX(int)
{
    if (!m_server || !memAPIReady())
        return;
    // The stored value 63 is the middle: 100 becomes an offset of 37 and 0 becomes -63.
    showValue(m_offsetX, int(std::clamp<std::int32_t>(read(offsetXIndex()) - 63, -63, 63)));
}

void CFrotFieldScope::setOffsetY(int)
{
    if (!m_server || !memAPIReady())
        return;
    showValue(m_offsetY, int(std::clamp<std::int32_t>(read(offsetYIndex()) - 63, -63, 63)));
}

void CFrotFieldScope::setDegree(int)
{
    if (m_editMode != 0) {
        // The keys hold no rotation: their field is drawn unturned.
        m_degree = 0;
        return;
    }
    if (!m_server || !memAPIReady())
        return;
    // A degree drag paints itself; the notice that follows it need not.
    const bool dragPaints = m_dragTarget == DragDegree && !m_keyboardEdit;
    showValue(m_degree, int(read(kDegreeIndex)), !dragPaints);
}

void CFrotFieldScope::setSurrMode(int mode)
{
    m_surrMode = mode;
    update();
}

void CFrotFieldScope::virtSpViewChg(bool on)
{
    m_virtualSpeakers = on;
    update();
}

void CFrotFieldScope::mOverRadiBtnSlot(bool on)
{
    m_overRadiusControl = on;
    update();
}

void CFrotFieldScope::mOverOffsBtnSlot(bool on)
{
    m_overOffsetControl = on;
    update();
}

void CFrotFieldScope::mOverDegBtnSlot(bool on)
{
    m_overDegreeControl = on;
    update();
}

void CFrotFieldScope::mOverRRatBtnSlot(bool on)
{
    m_overRRatioControl = on;
    update();
}

void CFrotFieldScope::setDegreeStep(int degrees)
{
    // No repaint is needed, as the step only affects later edits: a mouse drag snaps to it and an
    // arrow key moves by it.
    m_degreeStep = degrees;
}

void CFrotFieldScope::setOffsetDirt(int direction)
{
    // Direction 1 brightens the vertical guide in drawHandleImages() and 2 the horizontal one;
    // with another value both stay dim.
    m_offsetDirection = direction;
    update();
}

void CFrotFieldScope::setRotMode(int)
{
    m_rotMode = int(read(kRotationModeIndex));
    update();
}

void CFrotFieldScope::setEditMode(int mode)
{
    // Only the three value sets exist; another mode would index past them.
    if (mode < 0 || mode > 2)
        return;
    // The mode has to change before the setters run, because they look up their parameter index
    // through it.
    m_editMode = mode;
    setRadius(0);
    setRratio(0);
    setOffsetX(0);
    setOffsetY(0);
    setDegree(0);
    // The setters alone may leave the old picture standing: equal values and a running effect skip
    // the repaint, and setDegree() clears the degree for a key without asking for one.
    update();
}

// Run mode 1 hands repainting to the timer: from then on repaintForValue() holds back outside a
// drag, and getDataTimerSlot() repaints once per interval however many values have changed.
void CFrotFieldScope::setRunMode(int)
{
    m_runMode = int(read(kRunModeIndex));
    if (m_runMode == 1)
        m_dataTimer->start(kDataInterval);
    else
        m_dataTimer->stop();
}

void CFrotFieldScope::getDataTimerSlot()
{
    if (m_dragTarget == NoDrag)
        update();
}

// --- painting ---

bool CFrotFieldScope::event(QEvent* e)
{
    const bool handled = QWidget::event(e);
    if (e && e->type() == QEvent::Polish)
        guarded("polish", [this] { polish(); });
    return handled;
}

void CFrotFieldScope::polish()
{
    Qt3::setBackgroundOrigin(this, Qt3::WidgetOrigin);
}

void CFrotFieldScope::repaintScreen()
{
    // repaint() paints at once where update() waits for the event loop. The drag methods rely on
    // this to have the new picture and handle positions in place before they write the parameter.
    repaint();
}

void CFrotFieldScope::paintEvent(QPaintEvent* e)
{
    guarded("paintEvent", [&] {
        QPainter p(this);
        repaintScreenPrimitive(p, e ? e->rect() : rect());
    });
}

// Paints from back to front: parent picture, scope background, field with its handles, running
// animations, and last the mask. Without a server only the parent picture shows.
void CFrotFieldScope::repaintScreenPrimitive(QPainter& p, const QRect&)
{
    SpatialPicture::drawParentBackground(p, this);
    if (!m_server)
        return;
    // Picks the first frame of a pair, to which a pointer outside the circle adds 1: mode 3 with
    // the pointer outside gives frame 5. The modes are grouped as in drawVirtualSpeakers().
    const int base = m_surrMode == 0 || m_surrMode == 2 ? 2 : m_surrMode == 3 ? 4 : 0;
    const int frameHeight = m_background.pixmap.height() / m_background.frames;
    drawFrame(p, m_background, base + (m_pointerInside ? 0 : 1),
              kGraphCenterX - m_background.pixmap.width() / 2, kGraphCenterY - frameHeight / 2);
    drawGraphic(p);
    // Running guides go on top of the field. drawHandleImages() leaves out the matching static
    // guide meanwhile, or the full line would hide the growth.
    for (auto* line : m_lines)
        line->draw(&p);
    m_degreeAnimation->draw(&p);
    // Must come last: guides run to the widget's edges, and the mask covers whatever lies outside
    // the scope's circle.
    p.drawPixmap(0, 0, m_scopeMask);
}

QColor CFrotFieldScope::fieldColour(const QColor& normal, bool withRadiusControl) const
{
    // Yellow is for hovering without a drag. Pressing the offset handle sets a drag target, so
    // this test fails and the cyan below takes over. The radius control colours the outline only,
    // as the degree line passes false.
    if ((m_hovered[OffsetHandle] && m_dragTarget == NoDrag && m_pointerInside) ||
        (withRadiusControl && m_overRadiusControl))
        return kYellow;
    if (m_pressed[OffsetHandle] && m_pointerInside)
        return kCyan;
    return normal;
}

void CFrotFieldScope::drawGraphic(QPainter& p)
{
    const int cx = kGraphCenterX + truncateTowardZero(m_offsetX * kScale);
    // Positive offsets point up while screen y grows downwards, hence the subtraction.
    const int cy = kGraphCenterY - truncateTowardZero(m_offsetY * kScale);
    // Stored before the handles are drawn, since placeHandles(), the guides and the speakers all
    // start from it.
    m_fieldCentre = QPoint(cx, cy);
    // The lower limit of 1 keeps both half-axes above zero after truncation, so placeHandles()
    // never divides by a zero diagonal.
    const double rx = std::max(1.0, rcx(m_rRatio) * m_radius * kScale + 0.5);
    const double ry = std::max(1.0, m_radius * rcy(m_rRatio) * kScale + 0.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(fieldColour(kFieldColour, true), 2, Qt::SolidLine));
    p.drawEllipse(
        outlineRect(QRect(truncateTowardZero(cx - rx), truncateTowardZero(cy - ry),
                          truncateTowardZero(2 * rx) + 1, truncateTowardZero(2 * ry) + 1)));
    drawHandleImages(p, truncateTowardZero(rx), truncateTowardZero(ry));
    // Both lists are rebuilt in each paint and stay empty while the speakers are hidden.
    m_speakerPositions.clear();
    m_speakerFrames.clear();
    if (m_virtualSpeakers)
        drawVirtualSpeakers(p, rx, ry);
    // The handles may just have moved under a resting pointer, so the hover state is worked out
    // again without waiting for a mouse move.
    hndSenseMouse();
}

void CFrotFieldScope::placeHandles(int a, int b, const QPointF& edge)
{
    const int cx = m_fieldCentre.x();
    // On the ellipse the point with equal x and y distance lies at a * b / sqrt(a² + b²):
    // half-axes 30 and 40 give 1200 / 50 = 24.
    const int cy = m_fieldCentre.y();
    // The 45-degree point of the ellipse.
    const int e = truncateTowardZero(a * b / std::sqrt(double(a) * a + double(b) * b));
    // The position in this array is the handle's number, so the order must match the handle
    // enumeration: four radius corners, offset, right, left, bottom, top.
    const QPoint centres[DegreeHandle] = {{cx + e, cy - e}, {cx - e, cy - e}, {cx - e, cy + e},
                                          {cx + e, cy + e}, {cx, cy},         {cx + a, cy},
                                          {cx - a, cy},     {cx, cy + b},     {cx, cy - b}};
    // m_handles holds top left corners, not centres, ready for drawFrame() and for the hit test in
    // hndSenseMouse().
    for (int k = 0; k < DegreeHandle; ++k)
        m_handles[k] = centres[k] - QPoint(kHandleCenter, kHandleCenter);
    // The degree handle sits half way from the centre to the outline along the drawn direction.
    m_handles[DegreeHandle] = QPoint(truncateTowardZero(cx + edge.x() * 0.5 - kHandleCenter),
                                     truncateTowardZero(cy - edge.y() * 0.5 - kHandleCenter));
}

// Draws the handles and guides that suit the present hover and drag, and stores the guide ends and
// half-axes for playGroup(). While one handle is dragged the other kinds are left out. The stored
// points are refreshed even when nothing is drawn, because an animation may start before the next
// paint.
void CFrotFieldScope::drawHandleImages(QPainter& p, int a, int b)
{
    const int cx = m_fieldCentre.x();
    const int cy = m_fieldCentre.y();
    const int w = width();
    const int h = height();
    QPen pen(kYellow, 1, Qt::SolidLine);
    p.setPen(pen);
    const QPointF edge = ellipseDirectionPoint(a, b, drawingAngle());
    // Has to precede the drawing below, which reads the handle positions from m_handles.
    placeHandles(a, b, edge);

    if (m_overOffsetControl) {
        p.setPen(QPen(m_offsetDirection == 1 ? kGuideBright : kGuideDim, 1));
        p.drawLine(m_fieldCentre, QPoint(cx, kGraphCenterY));
        p.setPen(QPen(m_offsetDirection == 2 ? kGuideBright : kGuideDim, 1));
        p.drawLine(m_fieldCentre, QPoint(kGraphCenterX, cy));
        // This colour stays in force for the guides further down and is passed on to
        // drawDegreeLine(), so they turn from yellow to bright guide colour while the offset
        // control is hovered.
        pen.setColor(kGuideBright);
        p.setPen(pen);
    }
    if (m_pointerInside && (m_dragTarget == NoDrag || m_dragTarget == DragOffset))
        drawFrame(p, m_offsetHandle, m_pressed[OffsetHandle] ? 0 : 1, m_handles[OffsetHandle].x(),
                  m_handles[OffsetHandle].y());

    // Diagonals at 45 degrees from the field centre to the left and right edges: with w = 300 and
    // a centre of (140, 150) the upper right end is (300, -10). An end may lie above or below the
    // widget, where the painter clips it.
    m_guides[GuideUpperRight] = QPoint(w, cy - (w - cx));
    m_guides[GuideUpperLeft] = QPoint(0, cy - cx);
    m_guides[GuideLowerLeft] = QPoint(0, cy + cx);
    m_guides[GuideLowerRight] = QPoint(w, cy + (w - cx));

    if (m_pointerInside && (m_dragTarget == NoDrag || m_dragTarget == DragRadius)) {
        bool radiusHovered = false;
        bool radiusPlaying = false;
        for (int k = RadiusUpperRight; k <= RadiusLowerRight; ++k)
            radiusHovered = radiusHovered || m_hovered[k];
        for (int l = LineRadiusUpperRight; l <= LineRadiusLowerRight; ++l)
            radiusPlaying = radiusPlaying || m_lines[l]->isPlaying();
        // On hover the static diagonals wait until the animated ones have finished; in a drag they
        // show at once.
        if ((radiusHovered && m_dragTarget == NoDrag && !radiusPlaying) ||
            m_dragTarget == DragRadius) {
            p.drawLine(m_guides[GuideUpperRight], m_guides[GuideLowerLeft]);
            p.drawLine(m_guides[GuideUpperLeft], m_guides[GuideLowerRight]);
        }
        for (int k = RadiusUpperRight; k <= RadiusLowerRight; ++k)
            drawFrame(p, m_radiusHandle, m_dragTarget == DragRadius ? 0 : 1, m_handles[k].x(),
                      m_handles[k].y());
    }

    // The two R-ratio axes: the guide across the scope, or along the field while the editor's
    // R-ratio control is under the pointer, then the axis's two handles.
    struct Axis
    {
        int first, second, target, lineA, lineB;
        QPoint from, to, fieldFrom, fieldTo;
    };
    // The guide ends repeat the values stored in m_guides below, so that an animated line and the
    // static one replacing it coincide.
    const Axis axes[2] = {
        {RRatioRight, RRatioLeft, DragRRatioX, LineRRatioLeft, LineRRatioRight, QPoint(5, cy),
         QPoint(w, cy), QPoint(cx - a, cy), QPoint(cx + a - 1, cy)},
        {RRatioBottom, RRatioTop, DragRRatioY, LineRRatioTop, LineRRatioBottom, QPoint(cx, 5),
         QPoint(cx, h), QPoint(cx, cy - b), QPoint(cx, cy + b - 1)},
    };
    for (const Axis& axis : axes) {
        const bool axisHovered =
            (m_hovered[axis.first] || m_hovered[axis.second]) && m_dragTarget == NoDrag;
        if (axisHovered || m_dragTarget == axis.target || m_overRRatioControl) {
            // With the editor's control hovered, both axes are drawn, and only as long as the
            // field; otherwise a guide spans the scope and waits for its animation.
            if (!m_overRRatioControl) {
                const bool playing =
                    m_lines[axis.lineA]->isPlaying() || m_lines[axis.lineB]->isPlaying();
                if (!playing || m_dragTarget == axis.target)
                    p.drawLine(axis.from, axis.to);
            } else {
                p.drawLine(axis.fieldFrom, axis.fieldTo);
            }
        }
        if (m_pointerInside && (m_dragTarget == NoDrag || m_dragTarget == axis.target)) {
            const int frame = m_dragTarget == axis.target ? 0 : 1;
            drawFrame(p, m_rRatioHandle, frame, m_handles[axis.first].x(),
                      m_handles[axis.first].y());
            drawFrame(p, m_rRatioHandle, frame, m_handles[axis.second].x(),
                      m_handles[axis.second].y());
        }
    }
    m_guides[GuideLeft] = QPoint(5, cy);
    m_guides[GuideRight] = QPoint(w, cy);
    m_guides[GuideTop] = QPoint(cx, 5);
    m_guides[GuideBottom] = QPoint(cx, h);

    drawDegreeLine(p, a, b, edge, pen.color());

    if (m_pointerInside && (m_dragTarget == NoDrag || m_dragTarget == DragDegree)) {
        if (m_hovered[DegreeHandle] || m_pressed[DegreeHandle]) {
            if (m_editMode == 0 &&
                !(m_degreeAnimation->isPlaying() && m_dragTarget != DragDegree)) {
                p.setPen(QPen(kYellow, 1, Qt::SolidLine));
                // Width a and height b make an ellipse of half the field's size, which passes
                // through the degree handle. The same two numbers go to the degree animation, so
                // its last frame has the size of this outline.
                p.drawEllipse(outlineRect(QRect(cx - a / 2, cy - b / 2, a, b)));
            }
        }
        if (m_editMode == 0)
            drawFrame(p, m_degreeHandle, m_pressed[DegreeHandle] ? 0 : 1,
                      truncateTowardZero(cx + edge.x() * 0.5 - kHandleCenter),
                      truncateTowardZero(cy - edge.y() * 0.5 - kHandleCenter + 1.0));
    }
    // Kept for playGroup(), which may run between paints.
    m_semiA = a;
    m_semiB = b;
}

// Draws the direction in one of two ways: normally a thick line from the centre to the outline,
// or, with the degree control hovered and the current values edited, a long thin line with an
// upright reference and an arc for the angle.
void CFrotFieldScope::drawDegreeLine(QPainter& p, int a, int b, const QPointF& edge,
                                     const QColor& penColour)
{
    const int cx = m_fieldCentre.x();
    const int cy = m_fieldCentre.y();
    if (!m_overDegreeControl || m_editMode != 0) {
        p.setPen(QPen(fieldColour(kDegreeLineColour, false), 2, Qt::SolidLine));
        // A half-axis of 1 would shrink to 0 in the ellipse one pixel smaller used below, so the
        // line is taken to the outline's own edge point.
        if (a < 2 || b < 2) {
            p.drawLine(
                QPoint(truncateTowardZero(cx + edge.x() - 1.0), truncateTowardZero(cy - edge.y())),
                QPoint(cx - 1, cy - 1));
            return;
        }
        QPointF inner = ellipseDirectionPoint(a - 1, b - 1, drawingAngle());
        // Screen y is cy minus this value, so adding 1 lifts the lower end of a line pointing
        // straight down by one pixel.
        if (m_degree == 180)
            inner.ry() += 1.0;
        // Only directions to the right, with straight up and straight down, shift the line one
        // pixel to the left. The test uses the stored degree, not the converted angle.
        if (m_degree >= 181 && m_degree <= 359)
            p.drawLine(
                QPoint(truncateTowardZero(cx + inner.x()), truncateTowardZero(cy - inner.y())),
                QPoint(cx, cy - 1));
        else
            p.drawLine(QPoint(truncateTowardZero(cx + inner.x() - 1.0),
                              truncateTowardZero(cy - inner.y())),
                       QPoint(cx - 1, cy - 1));
        return;
    }
    // The editor's degree control is under the pointer: the angle measured from straight up.
    const int theta = drawingAngle();
    const double radians = theta * kPi / 180;
    // A reach of 420 pixels, with the mask trimming what leaves the circle: an angle of 90 ends at
    // (cx + 420, cy). For 270 the end is set directly on the left edge.
    const QPoint far = theta == 270 ? QPoint(0, cy)
                                    : QPoint(cx + truncateTowardZero(420 * std::sin(radians)),
                                             cy - truncateTowardZero(420 * std::cos(radians)));
    p.setPen(QPen(penColour, 1, Qt::SolidLine));
    p.drawLine(m_fieldCentre, far);
    p.setPen(QPen(kGuideDim, 1, Qt::SolidLine));
    p.drawLine(m_fieldCentre, QPoint(cx, 0));
    const int s = std::min(a, b);
    // Qt counts arcs in sixteenths of a degree, anticlockwise from the right: 1424 is 89 degrees,
    // next to straight up, and the negative span runs clockwise. An angle of 90 spans -1440, a
    // quarter circle. The smaller half-axis on both sides keeps the arc circular.
    p.drawArc(outlineRect(QRect(cx - s / 2, cy - s / 2, s, s)), 1424, -16 * theta);
}

void CFrotFieldScope::drawVirtualSpeakers(QPainter& p, double rx, double ry)
{
    // The speakers stand on an ellipse whose half-axes are the field's plus kSpeakerRing, so the
    // ring follows the field's shape and size.
    const double a = rx + kSpeakerRing;
    const double b = ry + kSpeakerRing;
    const int* angles = aSpAngleTbl_MODE_3_1;
    int count = 4;
    // Modes 0 and 2 show five speakers and mode 3 six; any other mode keeps the four-speaker table
    // set above.
    if (m_surrMode == 0 || m_surrMode == 2) {
        angles = aSpAngleTbl_MODE_5_1;
        count = 5;
    } else if (m_surrMode == 3) {
        angles = aSpAngleTbl_MODE_6_1;
        count = 6;
    }
    // The same conversion as drawingAngle(), but for any direction, since each speaker has its own
    // angle.
    const auto convert = [this](int degree) {
        if (!m_rotMode || degree < 0 || degree >= 360)
            return degree;
        return int(DegreeConvert(static_cast<unsigned short>(m_rRatio),
                                 static_cast<unsigned short>(degree), aTblCLV));
    };
    const Strip& strip = m_pointerInside ? m_activeSpeaker : m_inactiveSpeaker;
    const int half = kSpeakerSize / 2;
    for (int i = 0; i < count; ++i) {
        // The speakers turn with the field: at degree 100 the speaker at 330 comes to 430, which
        // wraps to 70. One subtraction is enough for a degree below 360.
        int u = m_degree + angles[i];
        if (u > 359)
            u -= 360;
        const QPointF at = ellipseDirectionPoint(a, b, convert(u));
        // The speaker faces the field centre: its own direction turned half way round.
        int facing = m_degree + angles[i];
        if (facing >= 360)
            facing -= 360;
        // The half turn comes before the conversion: 70 becomes 250, and only then is 250
        // converted. The result doubles as the frame number in the 360-frame speaker strip.
        facing = convert(facing <= 179 ? facing + 180 : facing - 180);
        const QPoint topLeft(truncateTowardZero(m_fieldCentre.x() + at.x() - half),
                             truncateTowardZero(m_fieldCentre.y() - at.y() - half));
        // Recorded before the range test below, so both lists have one entry per speaker even if
        // its picture is not drawn.
        m_speakerPositions.append(topLeft);
        m_speakerFrames.append(facing);
        if (facing < 360)
            drawFrame(p, strip, facing, topLeft.x(), topLeft.y());
    }
}

// Rebuilds the mask that each paint lays over the scope: the parent's picture with a transparent
// disc cut out. Doing it on resize spares every paint the walk over all pixels.
void CFrotFieldScope::resizeEvent(QResizeEvent* e)
{
    guarded("resizeEvent", [&] {
        QWidget::resizeEvent(e);
        // Outside the scope's circle the parent's background covers whatever the field drew.
        QImage mask(size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            // The inner block ends this painter before the loop below edits the image's pixels
            // directly.
            QPainter p(&mask);
            SpatialPicture::drawParentBackground(p, this);
        }
        // Everything within the scope's radius shows the scope.
        const qint64 r2 = qint64(kScopeRadius) * kScopeRadius;
        for (int y = 0; y < mask.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
            const qint64 dy = y - kGraphCenterY;
            for (int x = 0; x < mask.width(); ++x) {
                const qint64 dx = x - kGraphCenterX;
                // In the premultiplied format 0 is a fully transparent pixel, so the scope shows
                // through there. Pixels exactly on the radius count as inside.
                if (dx * dx + dy * dy <= r2)
                    line[x] = 0;
            }
        }
        m_scopeMask = QPixmap::fromImage(mask);
    });
}

// --- the pointer ---

bool CFrotFieldScope::rRatioHandleHeld(int first, int second) const
{
    return m_pressed[first] || m_pressed[second];
}

// Returns -1 when no radius handle is held, as after leaveEvent() has cleared the pressed flags in
// the middle of a drag; mouseMoveRadius() then finds no direction and keeps the stored value.
int CFrotFieldScope::heldRadiusHandle() const
{
    for (int k = RadiusUpperRight; k <= RadiusLowerRight; ++k)
        if (m_pressed[k])
            return k;
    return -1;
}

// Starts the guides that belong to a handle: growing out of the field centre when the pointer
// arrives, shrinking back with reverse set when it leaves. The end points are those of the last
// paint.
void CFrotFieldScope::playGroup(int handle, bool reverse)
{
    const QPoint c = m_fieldCentre;
    switch (handle) {
    case RadiusUpperRight:
    case RadiusUpperLeft:
    case RadiusLowerLeft:
    case RadiusLowerRight:
        m_lines[LineRadiusUpperRight]->play(kAnimationTime, c, m_guides[GuideUpperRight], reverse);
        m_lines[LineRadiusUpperLeft]->play(kAnimationTime, c, m_guides[GuideUpperLeft], reverse);
        m_lines[LineRadiusLowerLeft]->play(kAnimationTime, c, m_guides[GuideLowerLeft], reverse);
        m_lines[LineRadiusLowerRight]->play(kAnimationTime, c, m_guides[GuideLowerRight], reverse);
        break;
    case RRatioRight:
    case RRatioLeft:
        m_lines[LineRRatioLeft]->play(kAnimationTime, c, m_guides[GuideLeft], reverse);
        m_lines[LineRRatioRight]->play(kAnimationTime, c, m_guides[GuideRight], reverse);
        break;
    case RRatioBottom:
    case RRatioTop:
        m_lines[LineRRatioTop]->play(kAnimationTime, c, m_guides[GuideTop], reverse);
        m_lines[LineRRatioBottom]->play(kAnimationTime, c, m_guides[GuideBottom], reverse);
        break;
    case DegreeHandle:
        // The keys have no rotation, so their degree handle gets no ellipse.
        if (m_editMode == 0)
            m_degreeAnimation->play(kAnimationTime, c, m_semiA, m_semiB, reverse);
        break;
    default:
        break;
    }
}

// Works out which handle is under the pointer, at most one, and starts its guide animation. It
// runs from mouse moves and from painting, so it asks for update() and never repaint(), which
// would paint again from within a paint.
void CFrotFieldScope::hndSenseMouse()
{
    if (!m_pointerInside)
        return;
    bool found = false;
    // Handles overlap when the field is small, and the lowest number wins: the radius corners come
    // first and the degree handle last.
    for (int k = 0; k < HandleCount; ++k) {
        const bool hit =
            QRect(m_handles[k], QSize(kHandleSize, kHandleSize)).contains(m_lastPointer);
        if (hit && !found) {
            if (!m_hovered[k]) {
                m_hovered[k] = true;
                if (m_dragTarget == NoDrag)
                    playGroup(k, false);
                update();
            }
            found = true;
        } else if (!hit && m_hovered[k]) {
            m_hovered[k] = false;
            // In a drag the pointer often slips off its handle, so the shrinking animation is left
            // to mouseReleaseEvent().
            if (m_dragTarget == NoDrag)
                playGroup(k, true);
            update();
        } else if (found) {
            // Under the pointer too, but below a handle that comes first.
            m_hovered[k] = false;
        }
    }
}

void CFrotFieldScope::mouseMoveEvent(QMouseEvent* e)
{
    guarded("mouseMoveEvent", [&] {
        if (!e)
            return;
        // The pointer's hot spot lies one pixel left and three above the event's position.
        m_lastPointer = e->position().toPoint() - QPoint(1, 3);
        const QPoint d = m_lastPointer - GraphCenter();
        const double distance = std::sqrt(double(d.x()) * d.x() + double(d.y()) * d.y());
        if (distance < kInsideRadius && !m_pointerInside) {
            m_pointerInside = true;
            update();
        } else if (distance >= kInsideRadius && m_pointerInside) {
            m_pointerInside = false;
            update();
        }
        // Follows the inside test because it returns at once while m_pointerInside is false.
        hndSenseMouse();
        // Only a held button drags: a release the scope missed must not leave the pointer
        // writing the value it passes over.
        if (!m_keyboardEdit && m_pointerInside && (e->buttons() & Qt::LeftButton)) {
            // An arrow key pressed during the drag sets m_keyboardEdit, which keeps the mouse from
            // overwriting the keyed value until the button is released.
            switch (m_dragTarget) {
            case DragRadius:
                mouseMoveRadius(m_lastPointer);
                break;
            case DragRRatioX:
                mouseKeyRRatioX(m_lastPointer);
                break;
            case DragRRatioY:
                mouseKeyRRatioY(m_lastPointer);
                break;
            case DragOffset:
                mouseMoveOffset(m_lastPointer);
                break;
            case DragDegree:
                mouseMoveDegree(m_lastPointer);
                break;
            default:
                break;
            }
        }
        QWidget::mouseMoveEvent(e);
    });
}

// Grabs the hovered handle and saves the pointer position and the stored values. Moves are then
// measured from the press and not from the previous event, so rounding errors do not add up.
void CFrotFieldScope::mousePressEvent(QMouseEvent* e)
{
    guarded("mousePressEvent", [&] {
        if (!e || e->button() != Qt::LeftButton)
            return;
        const QPoint at = e->position().toPoint() - QPoint(1, 3);
        for (int k = 0; k < HandleCount; ++k) {
            if (m_hovered[k] && !m_pressed[k]) {
                m_pressed[k] = true;
                m_pressPoint = at;
                if (k == DegreeHandle) {
                    // The keys hold no rotation to drag.
                    if (m_editMode == 0) {
                        m_dragTarget = DragDegree;
                        m_pressValue1 = int(read(kDegreeIndex));
                    }
                } else if (k == OffsetHandle) {
                    m_dragTarget = DragOffset;
                    m_pressValue1 = int(read(offsetXIndex()));
                    m_pressValue2 = int(read(offsetYIndex()));
                } else if (k <= RadiusLowerRight) {
                    m_dragTarget = DragRadius;
                    m_pressValue1 = int(read(radiusIndex()));
                } else {
                    // Relies on the numbering: past the radius corners and the offset come right
                    // and left, then bottom and top. Both values are saved because a change of
                    // ratio changes the radius as well.
                    m_dragTarget = k <= RRatioLeft ? DragRRatioX : DragRRatioY;
                    m_pressValue1 = int(read(radiusIndex()));
                    m_pressValue2 = int(read(rRatioIndex()));
                }
                update();
            } else if (m_pressed[k]) {
                // A handle still marked as held when another press arrives is let go.
                m_pressed[k] = false;
                update();
            }
        }
    });
}

void CFrotFieldScope::mouseReleaseEvent(QMouseEvent* e)
{
    guarded("mouseReleaseEvent", [&] {
        if (!e || e->button() != Qt::LeftButton)
            return;
        // The drag ends with the button, even when leaving the scope already let go of the
        // handle.
        m_keyboardEdit = false;
        // Key steps are counted from the press point, so the next drag has to start from zero.
        m_keyStep = 0;
        m_committedKeyStep = 0;
        m_dragTarget = NoDrag;
        for (int k = 0; k < HandleCount; ++k) {
            if (!m_pressed[k])
                continue;
            m_pressed[k] = false;
            // Catches up on the shrinking animation that hndSenseMouse() held back during the
            // drag, for a handle the pointer has meanwhile left.
            if (!m_hovered[k])
                playGroup(k, true);
        }
        update();
    });
}

// Clears hover and pressed state without animations. The drag target stays set until the button is
// released, so a drag can go on when the pointer returns.
void CFrotFieldScope::leaveEvent(QEvent* e)
{
    guarded("leaveEvent", [&] {
        m_pointerInside = false;
        std::fill(std::begin(m_hovered), std::end(m_hovered), false);
        std::fill(std::begin(m_pressed), std::end(m_pressed), false);
        update();
        QWidget::leaveEvent(e);
    });
}

// Works in stored units, 0 to 126: a press value of 60 moved by 10 units to the right writes 70
// and shows offset 7. Moving down lowers y, hence the minus.
void CFrotFieldScope::mouseMoveOffset(const QPoint& p)
{
    const int dxu = truncateTowardZero(double(float(p.x() - m_pressPoint.x())) / kScale);
    const int dyu = truncateTowardZero(double(float(p.y() - m_pressPoint.y())) / kScale);
    const int x = std::clamp(m_pressValue1 + dxu, 0, 126);
    const int y = std::clamp(m_pressValue2 - dyu, 0, 126);
    m_offsetX = x - 63;
    m_offsetY = y - 63;
    repaintScreen();
    write(offsetXIndex(), x);
    write(offsetYIndex(), y);
}

// Turns the pointer's way from the press point into a change of radius. With both shape factors 1,
// a move of 3 units right and 4 up measures 5, which the upper right handle adds to the press
// value and the lower left one subtracts.
void CFrotFieldScope::mouseMoveRadius(const QPoint& p)
{
    const int dxu = truncateTowardZero((p.x() - m_pressPoint.x()) / kScale);
    const int dyu = truncateTowardZero((p.y() - m_pressPoint.y()) / kScale);
    const double cxf = rcx(m_rRatio);
    const double cyf = rcy(m_rRatio);
    // The movement in radius units on the ellipse's own scale.
    const int dist = truncateTowardZero(
        std::sqrt(double(dxu) * dxu / cxf / cxf + double(dyu) * dyu / cyf / cyf));
    // Outwards along the held handle's diagonal grows the field, inwards shrinks it.
    int signX = 0;
    int signY = 0;
    switch (heldRadiusHandle()) {
    case RadiusUpperRight:
        signX = 1, signY = -1;
        break;
    case RadiusUpperLeft:
        signX = -1, signY = -1;
        break;
    case RadiusLowerLeft:
        signX = -1, signY = 1;
        break;
    case RadiusLowerRight:
        signX = 1, signY = 1;
        break;
    default:
        break;
    }
    const auto sign = [](int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
    // Both directions must agree with the held diagonal, or both oppose it. A sideways or purely
    // horizontal or vertical move counts as neither and falls back to the stored radius.
    int value;
    if (signX != 0 && sign(dxu) == -signX && sign(dyu) == -signY)
        value = m_pressValue1 - dist;
    else if (signX != 0 && sign(dxu) == signX && sign(dyu) == signY)
        value = m_pressValue1 + dist;
    else
        value = int(read(radiusIndex()));
    value = std::clamp(value, 0, 62);
    // Shown radius is stored value plus 1, so 0 to 62 appears as 1 to 63.
    m_radius = value + 1;
    repaintScreen();
    write(radiusIndex(), value);
}

bool CFrotFieldScope::mouseKeyRRatioX(const QPoint& p)
{
    return dragRRatio(p, true);
}

bool CFrotFieldScope::mouseKeyRRatioY(const QPoint& p)
{
    return dragRRatio(p, false);
}

// Finds the ratio and radius that bring the dragged axis nearest the pointer while the other axis
// keeps its extent from the press. Returns whether a parameter was written, which
// keyAdjustRRatio() uses to tell a step that took effect from one that did not.
bool CFrotFieldScope::dragRRatio(const QPoint& p, bool horizontal)
{
    const int r0 = std::clamp(m_pressValue2, 0, 18);
    const double pressRadius = m_pressValue1 + 1;
    // The extent across the dragged axis stays; the one along it follows the pointer.
    const double keep = (horizontal ? rcy(r0) : rcx(r0)) * pressRadius * 4 / 3;
    const double start = (horizontal ? rcx(r0) : rcy(r0)) * pressRadius * 4 / 3;
    int d = horizontal ? p.x() - m_pressPoint.x() : p.y() - m_pressPoint.y();
    // On the left and top handles outwards means a falling coordinate, so the sign is turned to
    // make growth positive.
    if (m_pressed[horizontal ? RRatioLeft : RRatioTop])
        d = -d;
    // An extent of at least 1 also keeps the division by it below away from zero.
    double extent = std::max(1.0, start + d);
    // The aspect stays within 1:10 and 10:1.
    const double q = horizontal ? extent / keep * 100 : keep / extent * 100;
    // With a kept extent of 60 pixels the dragged one is held between 6 and 600, whichever axis is
    // dragged.
    if (q < 10)
        extent = horizontal ? keep * 0.1 : keep / 0.1;
    else if (q > 1000)
        extent = horizontal ? keep * 10 : keep / 10;

    // The shape whose extent along the axis comes nearest the pointer, among those that keep
    // the other extent within the largest radius.
    int best = -1;
    int bestDiff = 294;
    int nearest = -1;
    int nearestDiff = 0;
    for (int k = 0; k <= 18; ++k) {
        const double keepFactor = horizontal ? rcy(k) : rcx(k);
        const double alongFactor = horizontal ? rcx(k) : rcy(k);
        // Such a shape would need a stored radius above 62 to keep the other extent, so it is
        // passed over.
        if (truncateTowardZero(keep / keepFactor / kScale) - 1 > 62)
            continue;
        // Compares the extent this shape would have with the wanted one: a kept extent of 60 with
        // factors 1 and 0.5 gives 30, and against 33.6 the difference truncates to 3.
        const int diff = std::abs(
            truncateTowardZero(truncateTowardZero(alongFactor * keep / keepFactor) - extent));
        // On a tie the lower ratio stays, as only a smaller difference replaces it.
        if (diff < bestDiff) {
            bestDiff = diff;
            best = k;
        }
        if (nearest < 0 || diff < nearestDiff) {
            nearestDiff = diff;
            nearest = k;
        }
    }
    // Should no shape come within 294 pixels of the pointer (further than a drag inside the
    // scope or thirty arrow steps reach), the nearest one serves: ratio 0 would ask for a
    // radius far beyond 63.
    if (best < 0)
        best = nearest >= 0 ? nearest : 0;
    // The radius stays within 1 to 63 whatever the shape asks for.
    const int radius =
        std::clamp(truncateTowardZero(keep / (horizontal ? rcy(best) : rcx(best)) / kScale), 1, 63);
    m_radius = radius;
    m_rRatio = best;
    repaintScreen();
    bool wrote = false;
    // Each parameter is compared with its stored value first, so a move that ends on the same
    // shape and radius writes nothing and returns false.
    if (radius - 1 != read(radiusIndex())) {
        write(radiusIndex(), radius - 1);
        wrote = true;
    }
    if (best != read(rRatioIndex())) {
        write(rRatioIndex(), best);
        wrote = true;
    }
    return wrote;
}

// Points the field at the pointer as seen from the field centre, then snaps, shows and writes the
// degree.
void CFrotFieldScope::mouseMoveDegree(const QPoint& p)
{
    if (m_editMode != 0)
        return;
    double a = std::atan2(-double(p.y() - m_fieldCentre.y()), double(p.x() - m_fieldCentre.x()));
    if (a < 0)
        a += kTwoPi;
    // atan2 runs anticlockwise from the right, the degree clockwise from straight up: a pointer
    // level with the centre on its right has angle 0 and gives 450 % 360 = 90.
    int deg = truncateTowardZero(a * -180.0 / kPi + 360.0 + 90.0) % 360;
    if (deg < 0)
        deg += 360;
    if (m_rotMode)
        deg = DegreeConvert(static_cast<unsigned short>(m_rRatio), static_cast<unsigned short>(deg),
                            aTblCAV);
    // A step below 1 would divide by zero: it steps by single degrees.
    deg = fxSnapToStep(deg, m_degreeStep);
    // Stored before the repaint, which draws from m_degree.
    m_degree = deg;
    repaintScreen();
    write(kDegreeIndex, deg);
}

// --- the keys ---

bool CFrotFieldScope::keyAdjustRRatio(int key)
{
    // Moves an imaginary pointer along the held axis, 7 pixels per key press from the press point,
    // and lets dragRRatio() do the rest. Returns false for a key across the axis or beyond the
    // last step, which the caller then passes on.
    const bool horizontal = key == kKeyLeft || key == kKeyRight;
    const bool vertical = key == kKeyUp || key == kKeyDown;
    if (!((horizontal && m_dragTarget == DragRRatioX) || (vertical && m_dragTarget == DragRRatioY)))
        return false;
    // A different arrow starts from the last step that wrote something. If step 3 did and steps 4
    // and 5 did not, the opposite key goes to 2 at once without first undoing the idle steps.
    if (key != m_lastArrowKey) {
        m_lastArrowKey = key;
        m_keyStep = m_committedKeyStep;
    }
    // The count can reach 30 either way, 210 pixels from the press point.
    if (m_keyStep < -29 || m_keyStep > 29)
        return false;
    m_keyStep += key == kKeyLeft || key == kKeyUp ? -1 : 1;
    const QPoint moved =
        m_pressPoint + (horizontal ? QPoint(m_keyStep * 7, 0) : QPoint(0, m_keyStep * 7));
    if (dragRRatio(moved, horizontal))
        m_committedKeyStep = m_keyStep;
    return true;
}

void CFrotFieldScope::keyPressEvent(QKeyEvent* e)
{
    guarded("keyPressEvent", [&] {
        if (!e)
            return;
        // A key the scope does not use goes on to the editor (Esc, the window's keys).
        if (m_dragTarget == NoDrag) {
            e->ignore();
            return;
        }
        const int key = e->key();
        // Tried first, because a ratio drag has no case in the switch below.
        if (keyAdjustRRatio(key)) {
            m_keyboardEdit = true;
            return;
        }
        const bool up = key == kKeyUp;
        const bool down = key == kKeyDown;
        const bool right = key == kKeyRight;
        const bool left = key == kKeyLeft;
        switch (m_dragTarget) {
        case DragRadius:
            if (!up && !down) {
                e->ignore();
                return;
            }
            m_keyboardEdit = true;
            m_radius = up ? std::min(63, m_radius + 1) : std::max(1, m_radius - 1);
            update();
            write(radiusIndex(), m_radius - 1);
            break;
        case DragOffset:
            if (up || down) {
                m_keyboardEdit = true;
                m_offsetY = up ? std::min(63, m_offsetY + 1) : std::max(-63, m_offsetY - 1);
                update();
                write(offsetYIndex(), m_offsetY + 63);
            } else if (left || right) {
                m_keyboardEdit = true;
                m_offsetX = right ? std::min(63, m_offsetX + 1) : std::max(-63, m_offsetX - 1);
                update();
                write(offsetXIndex(), m_offsetX + 63);
            } else {
                e->ignore();
            }
            break;
        case DragDegree: {
            if (!up && !down && !left && !right) {
                e->ignore();
                return;
            }
            m_keyboardEdit = true;
            // The keys step from the degree as shown, off the step grid if it was.
            int deg = m_degree + (up || right ? m_degreeStep : -m_degreeStep);
            // The remainder of a negative number is negative in C++: degree 5 less a step of 10
            // gives -5, which the next lines bring to 355.
            deg %= 360;
            if (deg < 0)
                deg += 360;
            // m_degree is not set here; the picture follows when the parameter's notice reaches
            // setDegree().
            if (m_editMode == 0)
                write(kDegreeIndex, deg);
            break;
        }
        default:
            // A ratio drag ends up here when the arrow is across its axis or at the last step, and
            // the key goes on to the parent.
            e->ignore();
            break;
        }
    });
}

// The empty body leaves the event accepted, so key releases stop here, whereas QWidget's own
// handler would pass them to the parent.
void CFrotFieldScope::keyReleaseEvent(QKeyEvent*) {}
