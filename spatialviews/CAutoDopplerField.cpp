/*
 * Draws the path of a sound source around a listener, with grid, handles and guides, and lets the
 * user shift, turn and bend it by mouse and arrow keys. Edits go through setters such as
 * setAngle(), after which calcFieldArea() has m_geometry recompute and asks for a repaint;
 * notifiers on the unit's parameters ask for repaints too. Painting reads the results back and
 * also moves the four hover animations on. m_hoverHandle, m_activeHandle and m_pressed tie
 * pointer, keys and painting together. Reading a unit's parameters needs assigned() and
 * memAPIReady() to hold first.
 */
#include "spatialviews/CAutoDopplerField.h"

#include "qt3compat/qerasepixmap.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "server/TParamInfo.h"
#include "spatialviews/SpatialPicture.h"

#include <QBitmap>
#include <QDataStream>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtDebug>

#include <cmath>

using AutoDopplerHelpers::PathParameters;
using AutoDopplerHelpers::Vector2;
using Geometry = AutoDopplerHelpers::CAutoDopplerFieldGeometry;

const QString CAutoDopplerField::ImagePrefix = QStringLiteral("images/");
const QString CAutoDopplerField::ImageFileName_Background = QStringLiteral("atdp_bak_fld.png");
const QString CAutoDopplerField::ImageFileName_Unit = QStringLiteral("atdp_txt_unt.png");
const QString CAutoDopplerField::ImageFileName_Listner = QStringLiteral("atdp_pnt_lis.png");
const QString CAutoDopplerField::ImageFileName_StartPoint = QStringLiteral("atdp_pnt_kys.png");
const QString CAutoDopplerField::ImageFileName_TransitPoint = QStringLiteral("atdp_pnt_tst.png");
const QString CAutoDopplerField::ImageFileName_EndPoint = QStringLiteral("atdp_pnt_kye.png");
const QString CAutoDopplerField::ImageFileName_SoundSource = QStringLiteral("atdp_pnt_src.png");
const QString CAutoDopplerField::ImageFileName_Handle_Crv = QStringLiteral("atdp_hnd_crv.png");
const QString CAutoDopplerField::ImageFileName_Handle_Ofs = QStringLiteral("atdp_hnd_ofs.png");
const QString CAutoDopplerField::ImageFileName_Handle_Rot = QStringLiteral("atdp_hnd_rot.png");
// drawPixmap() tells handle patterns from point patterns by size alone, so this size and
// PointsPixmapPatternSize must stay different.
const QSize CAutoDopplerField::HandlePixmapPatternSize(10, 10);
// A pattern 10 pixels wide has no middle pixel. The picture is placed with its pixel (4, 4) on the
// handle's point, where half the size would give (5, 5).
const QPoint CAutoDopplerField::HandlePixmapCenter(4, 4);
const QSize CAutoDopplerField::PointsPixmapPatternSize(11, 11);
const QPoint CAutoDopplerField::PointPixmapCenter(5, 5);
const QSize CAutoDopplerField::UnitPixmapPatternSize(51, 9);
const QPoint CAutoDopplerField::UnitPixmapDrawPos(216, 268);
const QPoint CAutoDopplerField::TextLengthPos(119, 16);
const QPoint CAutoDopplerField::TextDegPos(180, 16);
const QPoint CAutoDopplerField::MacOffset(-1, -3);
const QPoint CAutoDopplerField::MacPixOffset(1, 1);
const QColor CAutoDopplerField::TextColor(174, 207, 255);
const QColor CAutoDopplerField::GridColor(42, 62, 105);
const QColor CAutoDopplerField::SelectedColor(255, 255, 0);
const QColor CAutoDopplerField::ParabolaColor(175, 170, 227);
const QColor CAutoDopplerField::ParabolaColorOutside(110, 110, 180);
const QColor CAutoDopplerField::DraggingParabolaColor(0, 255, 255);
const QColor CAutoDopplerField::CurveHandleGuideColor(33, 155, 57);
// Spans x 21 to 267 and y 23 to 261. loadPictures() cuts the background strip by the same size, so
// a change here also changes what each picture holds.
const QRect CAutoDopplerField::DAreaRect(21, 23, 247, 239);
const QColor CAutoDopplerField::PlainBackgroundColor(14, 20, 36);

namespace {

// The field's frame: the widget's rectangle less nothing; the form places it at its corner.
constexpr int kFieldWidth = 286;
constexpr int kFieldHeight = 282;
constexpr int kBackgroundPatterns = 11;
// The order is that of the pictures in the unit strip: entry 2, the interval 100, belongs to the
// third picture, rows 18 to 26.
const double kGridIntervals[7] = {25, 50, 100, 200, 400, 800, 1600};

// The addresses whose changes repaint the field; the first four are also the ones a copy
// takes (offset x, offset y, angle, curve).
const char* const kCopiedAddresses[] = {"FEkEffect/kEffectParam5", "FEkEffect/kEffectParam6",
                                        "FEkEffect/kEffectParam7", "FEkEffect/kEffectParam8"};
const char* const kFollowedAddresses[] = {"FEkEffect/kEffectParam1",  "FEkEffect/kEffectParam3",
                                          "FEkEffect/kEffectParam9",  "FEkEffect/kEffectParam17",
                                          "FEkEffect/kEffectParam18", "FEkEffect/kEffectParam19",
                                          "FEkEffect/kEffectParam20", "FEkEffect/kEffectParam21",
                                          "FEkEffect/kEffectParam22", "FEkEffect/kEffectParam31"};

QPixmap masked(const QPixmap& pm)
{
    QPixmap out = pm;
    // The mask is worked out from the picture's own edge colour, so the pictures need a plain
    // surround. A picture that failed to load stays null and is passed on as such.
    if (!out.isNull())
        out.setMask(out.createHeuristicMask(true));
    return out;
}

QPoint eventPos(const QMouseEvent* e)
{
    return e->position().toPoint();
}

// The bearing of a direction, in degrees clockwise from the front; dx = 0 answers the vertical
// cases the caller gives.
double bearing(double dx, double dy, double up, double down)
{
    if (dx == 0.0)
        return dy < 0.0 ? down : up;
    // atan() gives a slope angle between -90 and 90, and the sign of dx picks the side. For (1, 1)
    // phi is 45 and the bearing 45; (1, -1) gives 135, (-1, 1) gives -45 and (-1, -1) gives -135.
    const double phi = std::atan(dy / dx) * 180.0 / AutoDopplerHelpers::Pi;
    return dx > 0.0 ? 90.0 - phi : -(phi + 90.0);
}

} // namespace

CAutoDopplerField::CAutoDopplerField(QWidget* parent, const char* name)
    : QWidget(parent),
      m_curveCircleAnimation(this, CurveHandleGuideColor, CurveHandleGuideLineWidth),
      m_angleCircleAnimation(this, SelectedColor, AngleHandleGuideLineWidth),
      m_curveLineAnimationMinus(this, SelectedColor, CurveHandleGuideLineWidth),
      m_curveLineAnimationPlus(this, SelectedColor, CurveHandleGuideLineWidth)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // Key events go to the widget with the focus, and a click gives it, so the arrow keys work
    // during a drag. Mouse tracking delivers moves with no button down, which the hover
    // highlighting needs.
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    Qt3::setBackgroundMode(this, Qt3::NoBackground);
    loadPictures();
    resize(kFieldWidth, kFieldHeight);
}

CAutoDopplerField::~CAutoDopplerField() = default;

// Pictures -------------------------------------------------------------------------------------

void CAutoDopplerField::loadPictures()
{
    const QPixmap strip = SpatialPicture::load(ImageFileName_Background);
    const int h = DAreaRect.height();
    // Takes whole pictures from the top of the strip and ignores a shorter rest: at 239 rows a
    // picture, a strip of 500 rows yields two. A null strip leaves the list empty.
    for (int i = 0; !strip.isNull() && (i + 1) * h <= strip.height(); ++i)
        m_backgroundPixmaps.push_back(strip.copy(0, i * h, DAreaRect.width(), h));
    createHandlePixmap(HandleCurveMinus, ImageFileName_Handle_Crv);
    createHandlePixmap(HandleCurvePlus, ImageFileName_Handle_Crv);
    createHandlePixmap(HandleOffset, ImageFileName_Handle_Ofs);
    createHandlePixmap(HandleRotation, ImageFileName_Handle_Rot);
    createPointsPixmap(PointsListener, ImageFileName_Listner);
    m_startPixmap = maskedWhole(ImageFileName_StartPoint);
    m_transitPixmap = maskedWhole(ImageFileName_TransitPoint);
    m_endPixmap = maskedWhole(ImageFileName_EndPoint);
    m_sourcePixmap = maskedWhole(ImageFileName_SoundSource);
    createUnitPixmap();
}

QPixmap CAutoDopplerField::maskedWhole(const QString& file)
{
    return masked(SpatialPicture::load(file));
}

void CAutoDopplerField::createHandlePixmap(HandleType type, const QString& file)
{
    const QPixmap strip = SpatialPicture::load(file);
    const QSize s = HandlePixmapPatternSize;
    // The upper pattern is the highlighted one, the lower the normal one. A strip of fewer than 20
    // rows, or one that failed to load, adds nothing to the map; getHandlePixmap() then returns a
    // null pixmap, which drawPixmap() skips.
    if (strip.height() < 2 * s.height())
        return;
    m_handlePixmaps.insert({type, true}, masked(strip.copy(0, 0, s.width(), s.height())));
    m_handlePixmaps.insert({type, false}, masked(strip.copy(0, s.height(), s.width(), s.height())));
}

void CAutoDopplerField::createPointsPixmap(PointsType type, const QString& file)
{
    const QPixmap strip = SpatialPicture::load(file);
    const QSize s = PointsPixmapPatternSize;
    // Same layout as the handle strips, but with 11 rows a pattern, so 22 are needed.
    if (strip.height() < 2 * s.height())
        return;
    m_pointsPixmaps.insert({type, true}, masked(strip.copy(0, 0, s.width(), s.height())));
    m_pointsPixmaps.insert({type, false}, masked(strip.copy(0, s.height(), s.width(), s.height())));
}

void CAutoDopplerField::createUnitPixmap()
{
    const QPixmap strip = SpatialPicture::load(ImageFileName_Unit);
    const QSize s = UnitPixmapPatternSize;
    for (int i = 0; i < 7 && (i + 1) * s.height() <= strip.height(); ++i)
        m_unitPixmaps.insert(kGridIntervals[i],
                             strip.copy(0, i * s.height(), s.width(), s.height()));
}

QPixmap CAutoDopplerField::getBGPixmap(int pattern) const
{
    if (pattern < 0 || std::size_t(pattern) >= m_backgroundPixmaps.size())
        return QPixmap();
    return m_backgroundPixmaps[std::size_t(pattern)];
}

QPixmap CAutoDopplerField::getHandlePixmap(HandleType type, bool highlighted) const
{
    return m_handlePixmaps.value({type, highlighted});
}

QPixmap CAutoDopplerField::getPointsPixmap(PointsType type, bool highlighted) const
{
    return m_pointsPixmaps.value({type, highlighted});
}

QPixmap CAutoDopplerField::getUnitPixmap(double gridInterval) const
{
    // The key is a double and must match exactly: an interval that is not one of kGridIntervals
    // finds a null pixmap, and drawUnit() draws nothing.
    return m_unitPixmaps.value(gridInterval);
}

// Binding ----------------------------------------------------------------------------------------

void CAutoDopplerField::deleteNotifiers()
{
    // The notifiers of an earlier binding would keep repainting for a unit no longer shown.
    qDeleteAll(m_allNotifiers);
    // m_notifiers holds some of the same pointers as m_allNotifiers, so deletion goes through the
    // full list once and both are emptied; otherwise process() would use deleted objects.
    m_allNotifiers.clear();
    m_notifiers.clear();
}

void CAutoDopplerField::connectMemAPI()
{
    // Returning here leaves the notifiers of an earlier binding in place. Past this test the old
    // set is deleted first, so binding twice does not double the repaints.
    if (!memAPIReady() || !assigned())
        return;
    deleteNotifiers();
    const int unit = channel();
    for (const char* address : kCopiedAddresses) {
        CSimpleNotifier* n = CSimpleNotifier::Create(*m_server, this, QString::fromLatin1(address),
                                                     unit, SLOT(update()));
        // The copied parameters go into both lists: m_notifiers for process(), m_allNotifiers for
        // deletion. The followed addresses join just the second, so they cause repaints but are
        // not part of a copy.
        m_notifiers.append(n);
        m_allNotifiers.append(n);
    }
    for (const char* address : kFollowedAddresses)
        m_allNotifiers.append(CSimpleNotifier::Create(*m_server, this, QString::fromLatin1(address),
                                                      unit, SLOT(update())));
}

void CAutoDopplerField::disconnectMemAPI()
{
    deleteNotifiers();
    CATDPMemProxy::disconnectMemAPI();
}

void CAutoDopplerField::process(const UINT8* data, int command, UInt32)
{
    if (!memAPIReady() || !assigned() || !mainThreadRunning() || command != 3 || !data)
        return;
    // data is not a byte buffer here: the caller must pass the address of a live QDataStream, and
    // the const is cast away because the stream is written to. The values go out in the order of
    // kCopiedAddresses, so a reader has to take them in that order.
    auto* stream = const_cast<QDataStream*>(reinterpret_cast<const QDataStream*>(data));
    for (CSimpleNotifier* n : std::as_const(m_notifiers))
        TParamInfoWriter(*n, n->getValue(), stream, -1);
}

// Geometry slots -------------------------------------------------------------------------------

void CAutoDopplerField::getZoom(double z)
{
    m_geometry.getZoom(z);
}

PathParameters CAutoDopplerField::path() const
{
    return PathParameters::read(*this);
}

void CAutoDopplerField::setZoom(double s)
{
    m_geometry.setZoom(s);
    if (assigned() && memAPIReady()) {
        // One reading of the parameters serves the three steps, so the handles and the curve are
        // worked out from the same values. The zoom has to be set before them, since the curve's
        // points are kept in device pixels.
        const PathParameters p = path();
        m_geometry.calcClossPoint(p);
        m_geometry.calcAngPoint(p);
        m_geometry.calcParabolaPos(p);
    }
    // The handles may have moved under a pointer that stands still, so the hover is tested again
    // at the last known position.
    HandleAction(m_lastMousePos);
    repaint();
}

void CAutoDopplerField::setZoom(int s)
{
    // The cast selects the double overload; without it this function would call itself without
    // end.
    setZoom(double(s));
}

void CAutoDopplerField::zoomFitAct()
{
    if (!assigned() || !memAPIReady())
        return;
    const int s = Geometry::zoomFitSliderValue(getStartPoint(), getTransitPoint(), getEndPoint());
    // The slider is told first and the zoom is then set directly, so the field fits the path even
    // if nothing answers the signal.
    emit setZoomSlider(s);
    setZoom(double(s));
    update();
}

bool CAutoDopplerField::setAirAbsorption(int value)
{
    // A value out of range is refused and the old one kept, not clamped; the caller learns of it
    // from the result.
    if (value < AirAbsorptionMin || value > AirAbsorptionMax)
        return false;
    m_airAbsorption = value;
    update();
    return true;
}

void CAutoDopplerField::calcPoints()
{
    if (assigned() && memAPIReady())
        m_geometry.calcPoints(*this);
}

void CAutoDopplerField::setSpeed()
{
    if (!assigned() || !memAPIReady())
        return;
    // drawParabola() looks for the start and end points among the curve's points, so both are
    // recomputed together; a new start against an old curve could lose the change of colour.
    m_geometry.calcPoints(*this);
    m_geometry.calcParabolaPos(path());
    repaint();
}

void CAutoDopplerField::setTimeCode()
{
    setSpeed();
}

void CAutoDopplerField::calcFieldArea()
{
    if (!assigned() || !memAPIReady())
        return;
    m_geometry.calcFieldArea(*this);
    HandleAction(m_lastMousePos);
    // update() queues the paint, so several calls within one event cost a single repaint. Callers
    // that want the result at once follow with repaint(), as mouseMoveEvent() does.
    update();
}

// Painting -------------------------------------------------------------------------------------

void CAutoDopplerField::paintEvent(QPaintEvent*)
{
    repaintScreen();
}

void CAutoDopplerField::repaintScreen()
{
    QPainter p(this);
    repaintScreenPrimitive(p);
}

void CAutoDopplerField::repaintScreenPrimitive(QPainter& p)
{
    // The editor's background where the field lies: its erase pixmap, or the picture of its
    // palette.
    QPixmap behind;
    if (const QWidget* parent = parentWidget()) {
        behind = Qt3::erasePixmap(parent);
        if (behind.isNull())
            behind = parent->palette().brush(parent->backgroundRole()).texture();
    }
    // The source offset is the widget's own position in its parent, so the copied part lines up
    // with the picture around the field.
    if (!behind.isNull())
        p.drawPixmap(0, 0, behind, x(), y(), width(), height());
    else
        p.fillRect(rect(), palette().window().color());
    drawText(&p);
    drawUnit(&p);
    drawBackground(&p);
    // The text around row 16 and the unit at row 268 lie outside DAreaRect, so they are drawn
    // before the clip is set. What follows is the scene, which must not spill over the frame.
    p.save();
    p.setClipRect(DAreaRect);
    drawListener(&p);
    drawGrid(&p);
    drawParabola(&p);
    // Painting is what moves the animations on, so these calls must come before the isPlaying()
    // tests below. CAnimation::draw() stops its timer on the last frame, and the still guide can
    // then be drawn in the same paint, with no gap between the two.
    m_curveCircleAnimation.draw(&p);
    m_angleCircleAnimation.draw(&p);
    m_curveLineAnimationMinus.draw(&p);
    m_curveLineAnimationPlus.draw(&p);
    if (!m_curveCircleAnimation.isPlaying())
        drawCurveHandleGuideCircle(&p);
    if (!m_angleCircleAnimation.isPlaying())
        drawAngleHandleGuideCircle(&p);
    // playCurveLines() starts both lines together, so one of the pair answers for both here.
    if (!m_curveLineAnimationMinus.isPlaying())
        drawCurveHandleGuideLine(&p);
    drawPoints(&p);
    // The handles wait until the circle has finished. After the closing play m_mouseInside is
    // false, so drawHandles() then draws nothing unless a handle is held.
    if (!m_curveCircleAnimation.isPlaying())
        drawHandles(&p);
    p.restore();
}

void CAutoDopplerField::drawPixmap(QPainter& p, const QPoint& point, const QPixmap& pm)
{
    if (pm.isNull())
        return;
    QPoint centre(pm.width() / 2, pm.height() / 2);
    if (pm.size() == HandlePixmapPatternSize)
        centre = HandlePixmapCenter;
    else if (pm.size() == PointsPixmapPatternSize)
        centre = PointPixmapCenter;
    p.drawPixmap(point - centre, pm);
}

void CAutoDopplerField::drawText(QPainter* p)
{
    if (!p)
        return;
    p->setPen(TextColor);
    QFont f = font();
    f.setPointSize(FontSize_Mac);
    p->setFont(f);
    // The distance is in tenths: 123 prints as 12.3. Below 1 there is no distance to take a
    // direction from, so dashes stand in for the bearing.
    const int distance = m_geometry.transitDistance();
    const QString bearing =
        distance < 1 ? QStringLiteral("---") : QString::asprintf("%d", m_geometry.transitBearing());
    const QString length = QString::asprintf("%d.%01d", distance / 10, distance % 10);
    const QFontMetrics fm(f);
    const auto box = [&](const QPoint& at, const QString& text) {
        const QSize s = fm.size(0, text);
        // The given point marks the right end of the text, so longer text grows to the left: 20
        // pixels wide at x 119 starts at 99.
        p->drawText(QRect(at.x() - s.width(), at.y() - fm.ascent() + 1, s.width(), s.height()),
                    Qt::AlignRight | Qt::AlignVCenter, text);
    };
    box(TextLengthPos, bearing);
    box(TextDegPos, length);
}

void CAutoDopplerField::drawUnit(QPainter* p)
{
    if (!p)
        return;
    const QPixmap pm = getUnitPixmap(m_geometry.gridInterval());
    if (!pm.isNull())
        p->drawPixmap(UnitPixmapDrawPos, pm);
}

int CAutoDopplerField::backgroundPattern() const
{
    // Air absorption and zoom both raise the pattern number: absorption 40 gives 4, zoom 50 gives
    // int(3.0), together 7. The cap keeps high settings on pattern 10.
    return std::min(10, m_airAbsorption / 10 + int(6.0 * m_geometry.zoomSliderValue() / 100.0));
}

void CAutoDopplerField::drawBackground(QPainter* p)
{
    if (!p)
        return;
    const QPixmap pm = getBGPixmap(backgroundPattern());
    if (!pm.isNull()) {
        p->drawPixmap(DAreaRect.topLeft(), pm);
        return;
    }
    // Without its floor picture (the loader has said so) the field still shows its scene, on a
    // plain ground.
    p->fillRect(DAreaRect, PlainBackgroundColor);
}

void CAutoDopplerField::drawListener(QPainter* p)
{
    if (!p)
        return;
    drawPixmap(*p, m_geometry.logicalToDevice({0.0, 0.0}),
               getPointsPixmap(PointsListener, m_mouseInside));
}

void CAutoDopplerField::drawGrid(QPainter* p)
{
    if (!p)
        return;
    p->setPen(QPen(GridColor, GridWidth, Qt::SolidLine));
    const double step = m_geometry.gridInterval();
    // A step of zero or less would never reach 6400, so the loop depends on this test. With 1600
    // it draws 7 lines in each direction, with 25 it draws 511.
    if (step <= 0.0)
        return;
    for (double v = -6400.0; v < 6400.0; v += step) {
        // The two lines through the listener at the origin are left out. The values of
        // kGridIntervals add up in whole numbers, so v meets 0.0 exactly.
        if (v == 0.0)
            continue;
        p->drawLine(m_geometry.logicalToDevice({v, -6400.0}),
                    m_geometry.logicalToDevice({v, 6400.0}));
        p->drawLine(m_geometry.logicalToDevice({6400.0, v}),
                    m_geometry.logicalToDevice({-6400.0, v}));
    }
}

void CAutoDopplerField::drawParabola(QPainter* p)
{
    if (!p)
        return;
    QColor base;
    if (m_pressed)
        base = m_activeHandle == HandleOffset ? DraggingParabolaColor : ParabolaColorOutside;
    else
        base = m_hoverHandle == HandleOffset ? SelectedColor : ParabolaColorOutside;
    QPen pen(base, ParabolaWidth, Qt::SolidLine, Qt::RoundCap);
    p->setPen(pen);
    // A hovered or dragged path keeps one colour; otherwise the part between start and end stands
    // out. That needs start and end to be in the polygon as the very same device pixels, because
    // points are compared for equality.
    const bool travelled = base == ParabolaColorOutside || base == ParabolaColor;
    const QPoint start = m_geometry.logicalToDevice(getStartPoint());
    const QPoint end = m_geometry.logicalToDevice(getEndPoint());
    const QPolygon& points = m_geometry.parabolaPoints();
    for (int i = 0; i + 1 < points.size(); ++i) {
        const QPoint a = points.at(i);
        const QPoint b = points.at(i + 1);
        // Two checks, not one: where the start and end share a point the travelled part is
        // empty and the rest of the path is drawn as not travelled.
        if (travelled) {
            if (a == start) {
                pen.setColor(ParabolaColor);
                p->setPen(pen);
            }
            if (a == end) {
                pen.setColor(ParabolaColorOutside);
                p->setPen(pen);
            }
        }
        // One end inside the widget is enough for a segment to be drawn; the clip set by
        // repaintScreenPrimitive() trims it to the field.
        if (rect().contains(a) || rect().contains(b))
            p->drawLine(a - MacPixOffset, b - MacPixOffset);
    }
}

void CAutoDopplerField::drawPoints(QPainter* p)
{
    if (!p || !assigned() || !memAPIReady())
        return;
    // While live, start and end are drawn even beyond 6400 units, though they must still be
    // reached. The source needs live and a filled position buffer, and comes last so that it lies
    // over the other points.
    const bool live = m_server->online() && m_server->hardOnline() && getTimeReference() != 2;
    const auto inPlane = [](const Vector2<double>& v) {
        return std::abs(v.x) <= 6400.0 && std::abs(v.y) <= 6400.0;
    };
    if (m_geometry.startReached() && (live || inPlane(getStartPoint())))
        drawPixmap(*p, m_geometry.logicalToDevice(getStartPoint()), m_startPixmap);
    drawPixmap(*p, m_geometry.logicalToDevice(getTransitPoint()), m_transitPixmap);
    if (m_geometry.endReached() && (live || inPlane(getEndPoint())))
        drawPixmap(*p, m_geometry.logicalToDevice(getEndPoint()), m_endPixmap);
    if (live && !soundSourcePosBuffer().empty())
        drawPixmap(*p, m_geometry.logicalToDevice(getSoundSourcePoint()), m_sourcePixmap);
}

void CAutoDopplerField::drawHandles(QPainter* p)
{
    if (!p || (!m_mouseInside && m_activeHandle == HandleNone))
        return;
    const bool lit = m_activeHandle != HandleNone && m_pressed;
    const auto show = [&](HandleType t, const Vector2<double>& at) {
        drawPixmap(*p, m_geometry.logicalToDevice(at), getHandlePixmap(t, lit));
    };
    // With no handle held all four are shown. During a drag the others are hidden, except that the
    // curve handles stay as a pair, since dragging either sets the same curve value.
    const int a = m_activeHandle;
    if (a == HandleOffset || a == HandleNone)
        show(HandleOffset, getOffsetPoint());
    if (a == HandleRotation || a == HandleNone)
        show(HandleRotation, m_geometry.rotationHandle());
    if (a == HandleCurveMinus || a == HandleCurvePlus || a == HandleNone) {
        show(HandleCurveMinus, m_geometry.curveHandleMinus());
        show(HandleCurvePlus, m_geometry.curveHandlePlus());
    }
}

QPoint CAutoDopplerField::vertexDevicePoint() const
{
    return m_geometry.logicalToDevice(getOffsetPoint());
}

void CAutoDopplerField::drawCurveHandleGuideCircle(QPainter* p)
{
    if (!p || !m_mouseInside || m_activeHandle == HandleOffset || !assigned() || !memAPIReady())
        return;
    const bool hot = m_hoverHandle == HandleCurveMinus || m_hoverHandle == HandleCurvePlus;
    p->setPen(QPen(hot ? SelectedColor : CurveHandleGuideColor, CurveHandleGuideLineWidth));
    p->setBrush(Qt::NoBrush);
    const int r = Geometry::CurveHandleGuideCircleRadius;
    const QPoint c = vertexDevicePoint();
    p->drawEllipse(QRect(c - QPoint(r, r), QSize(2 * r, 2 * r)));
    const double theta = getAngle() * AutoDopplerHelpers::Pi / 180.0;
    // The angle runs clockwise from straight up and device y grows downward, hence the minus: at
    // 90 degrees the line points right by r. A curve of 64 or more keeps that side, a smaller one
    // takes the opposite side.
    const QPoint radius(int(r * std::sin(theta)), -int(r * std::cos(theta)));
    p->setPen(QPen(CurveHandleGuideColor, CurveHandleGuideLineWidth));
    p->drawLine(c, getCurve() >= 64 ? c + radius : c - radius);
}

void CAutoDopplerField::drawAngleHandleGuideCircle(QPainter* p)
{
    if (!p || m_hoverHandle != HandleRotation || !assigned() || !memAPIReady())
        return;
    p->setPen(QPen(SelectedColor, AngleHandleGuideLineWidth));
    p->setBrush(Qt::NoBrush);
    const int r = Geometry::AngleHandleGuideCircleRadius;
    p->drawEllipse(QRect(vertexDevicePoint() - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1)));
}

void CAutoDopplerField::drawCurveHandleGuideLine(QPainter* p)
{
    if (!p || (m_hoverHandle != HandleCurveMinus && m_hoverHandle != HandleCurvePlus) ||
        !assigned() || !memAPIReady())
        return;
    p->setPen(QPen(SelectedColor, CurveHandleGuideLineWidth));
    const QPoint c = vertexDevicePoint();
    p->drawLine(c, m_geometry.logicalToDevice(m_geometry.curveHandleMinus()));
    p->drawLine(c, m_geometry.logicalToDevice(m_geometry.curveHandlePlus()));
}

// Hit testing and hover --------------------------------------------------------------------------

QRect CAutoDopplerField::getHandleDeviceRect(HandleType type) const
{
    if (!assigned() || !memAPIReady())
        return QRect();
    Vector2<double> at;
    switch (type) {
    case HandleCurveMinus:
        at = m_geometry.curveHandleMinus();
        break;
    case HandleCurvePlus:
        at = m_geometry.curveHandlePlus();
        break;
    case HandleOffset:
        at = getOffsetPoint();
        break;
    case HandleRotation:
        at = m_geometry.rotationHandle();
        break;
    default:
        return QRect();
    }
    const QSize s = HandlePixmapPatternSize;
    // With the handle at (100, 100) the rectangle spans 95 to 104 both ways.
    // getHandleTypeFromPos() first shifts the pointer by (-1, -3), so pointer positions with x 96
    // to 105 and y 98 to 107 count as a hit.
    return QRect(m_geometry.logicalToDevice(at) - QPoint(s.width() / 2, s.height() / 2), s);
}

CAutoDopplerField::HandleType CAutoDopplerField::getHandleTypeFromPos(const QPoint& pos) const
{
    const QPoint p = pos + MacOffset;
    if (!DAreaRect.contains(p))
        return HandleNone;
    // The first hit in enum order wins, so where handles overlap HandleCurveMinus comes before the
    // others and HandleRotation last. A new handle type needs a value within this range and a case
    // in getHandleDeviceRect().
    for (int t = HandleCurveMinus; t <= HandleRotation; ++t)
        if (getHandleDeviceRect(HandleType(t)).contains(p))
            return HandleType(t);
    return HandleNone;
}

void CAutoDopplerField::playCurveLines(bool reverse)
{
    const QPoint c = vertexDevicePoint();
    m_curveLineAnimationMinus.play(CurveHandleGuideLineAnimationPlayTime, c,
                                   m_geometry.logicalToDevice(m_geometry.curveHandleMinus()),
                                   reverse);
    m_curveLineAnimationPlus.play(CurveHandleGuideLineAnimationPlayTime, c,
                                  m_geometry.logicalToDevice(m_geometry.curveHandlePlus()),
                                  reverse);
}

void CAutoDopplerField::playAngleCircle(bool reverse)
{
    m_angleCircleAnimation.play(AngleHandleGuideCircleAnimationPlayTime, vertexDevicePoint(),
                                Geometry::AngleHandleGuideCircleRadius, reverse);
}

void CAutoDopplerField::playCurveCircle(bool reverse)
{
    // Enter and leave events arrive with or without a unit, and the vertex comes from the unit's
    // parameters. The callers have set m_mouseInside by then, so just the play is lost.
    if (!assigned() || !memAPIReady())
        return;
    m_curveCircleAnimation.play(CurveHandleGuideCircleAnimationPlayTime, vertexDevicePoint(),
                                Geometry::CurveHandleGuideCircleRadius, reverse);
}

void CAutoDopplerField::HandleAction(const QPoint& pos)
{
    // A held button freezes the hover state, so the handle taken by the press stays highlighted
    // however far the pointer strays.
    if (m_pressed || !assigned() || !memAPIReady())
        return;
    const int prev = m_hoverHandle;
    const int cur = getHandleTypeFromPos(pos);
    m_hoverHandle = cur;
    // Guides open when the pointer comes from no handle and close when it leaves for none. Passing
    // straight from one handle to another changes the highlight without a play.
    if (prev != HandleNone && cur == HandleNone) {
        if (prev == HandleCurveMinus || prev == HandleCurvePlus)
            playCurveLines(true);
        else if (prev == HandleRotation)
            playAngleCircle(true);
    } else if (prev == HandleNone) {
        if (cur == HandleCurveMinus || cur == HandleCurvePlus)
            playCurveLines(false);
        else if (cur == HandleRotation)
            playAngleCircle(false);
    }
}

// Pointer and keys -------------------------------------------------------------------------------

void CAutoDopplerField::enterEvent(QEnterEvent*)
{
    // mouseMoveEvent() and mousePressEvent() also set m_mouseInside, so an enter that follows one
    // of them does not start the circle again.
    if (m_mouseInside)
        return;
    m_mouseInside = true;
    playCurveCircle(false);
}

void CAutoDopplerField::leaveEvent(QEvent*)
{
    // After a drag released outside the widget, mouseReleaseEvent() has already cleared the flag,
    // and the closing play is left out.
    if (!m_mouseInside)
        return;
    m_hoverHandle = HandleNone;
    m_mouseInside = false;
    playCurveCircle(true);
}

void CAutoDopplerField::mousePressEvent(QMouseEvent* e)
{
    if (!e)
        return;
    if (!m_mouseInside) {
        m_mouseInside = true;
        playCurveCircle(false);
    }
    if (e->button() == Qt::LeftButton && assigned() && memAPIReady()) {
        m_pressed = true;
        m_lastMousePos = eventPos(e);
        m_activeHandle = getHandleTypeFromPos(m_lastMousePos);
        // The hover has usually opened the guide already, so a play is due just when the press
        // finds a different handle. HandleNone is a valid result: the drag then changes no
        // parameter.
        if (m_activeHandle != m_hoverHandle) {
            if (m_activeHandle == HandleCurveMinus || m_activeHandle == HandleCurvePlus)
                playCurveLines(false);
            else if (m_activeHandle == HandleRotation)
                playAngleCircle(false);
            m_hoverHandle = m_activeHandle;
        }
    }
    repaint();
}

void CAutoDopplerField::mouseMoveEvent(QMouseEvent* e)
{
    if (!e)
        return;
    m_lastMousePos = eventPos(e);
    m_mouseInside = true;
    // An arrow key used during a drag sets the lock, and pointer moves are ignored until the
    // button is released; otherwise the slightest move would overwrite the value set by key. The
    // position is still recorded for later hit tests.
    if (m_keyboardLock || !assigned() || !memAPIReady())
        return;
    if (m_pressed) {
        const double theta = getAngle() * AutoDopplerHelpers::Pi / 180.0;
        // The pointer's own position: the hit test's offset does not carry into the drag.
        const Vector2<double> pt = m_geometry.deviceToLogical(m_lastMousePos);
        const Vector2<double> o = getOffsetPoint();
        const int curve = getCurve();
        switch (m_activeHandle) {
        case HandleOffset:
            setOffsetPoint(pt);
            break;
        case HandleRotation: {
            // The handle sits on the concave side, so the angle is the bearing from the vertex
            // to it there, and from it to the vertex for a path bent the other way.
            const bool concaveUp = curve >= 64;
            const double dx = concaveUp ? pt.x - o.x : o.x - pt.x;
            const double dy = concaveUp ? pt.y - o.y : o.y - pt.y;
            const bool vertexAbove = o.y > pt.y;
            double a = 0.0;
            // A vertical direction has no slope, so it is settled here and the zeros given to
            // bearing() are not reached. For a curve of 64 or more a pointer below the vertex
            // gives 180 and one above it 0; for a smaller curve these are 0 and -180.
            if (dx == 0.0)
                a = concaveUp ? (vertexAbove ? 180.0 : 0.0) : (vertexAbove ? 0.0 : -180.0);
            else
                a = bearing(dx, dy, 0.0, 0.0);
            setAngle(a);
            break;
        }
        case HandleCurveMinus:
        case HandleCurvePlus: {
            // Turns the pointer's offset from the vertex into the path's own frame, w along the
            // axis and u across it, where the path is w = a * u * u. At angle 0 a pointer 10 right
            // and 5 up gives u 10, w 5 and a 0.05.
            const double u = (pt.x - o.x) * std::cos(theta) - (pt.y - o.y) * std::sin(theta);
            const double w = (pt.x - o.x) * std::sin(theta) + (pt.y - o.y) * std::cos(theta);
            const double tol =
                m_geometry.areaSize() * Geometry::epsilon / double(DAreaRect.width());
            double a = getCalcCurve();
            // Close to the axis the division would blow up, so the present curve is kept. Farther
            // out, a pointer level with the vertex gives a flat path, and a result smaller than
            // epsilon_Cur is taken as flat too.
            if (std::abs(u) > tol)
                a = std::abs(w) <= tol ? 0.0 : w / (u * u);
            if (std::abs(a) < Geometry::epsilon_Cur)
                a = 0.0;
            setRevCurve(a);
            break;
        }
        default:
            break;
        }
        calcFieldArea();
    }
    // Returns at once during a drag, since m_pressed is set; for moves without a press this is
    // what drives the hover.
    HandleAction(m_lastMousePos);
    repaint();
}

void CAutoDopplerField::mouseReleaseEvent(QMouseEvent* e)
{
    if (!e)
        return;
    m_lastMousePos = eventPos(e);
    m_mouseInside = rect().contains(m_lastMousePos);
    m_pressed = false;
    m_activeHandle = HandleNone;
    m_keyboardLock = false;
    const HandleType at = getHandleTypeFromPos(m_lastMousePos);
    // HandleAction() stood still during the press, so the closing play is made up for here. If the
    // pointer ends on a handle, the hover moves to it without a play.
    if (at == HandleNone && m_hoverHandle != HandleNone) {
        if (m_hoverHandle == HandleCurveMinus || m_hoverHandle == HandleCurvePlus)
            playCurveLines(true);
        else if (m_hoverHandle == HandleRotation)
            playAngleCircle(true);
    }
    m_hoverHandle = at;
    repaint();
}

void CAutoDopplerField::keyPressEvent(QKeyEvent* e)
{
    // Keys act on the handle held by the mouse. Without a press the event is ignored, which lets
    // Qt offer it to the parent widget.
    if (!e || !m_pressed || !assigned() || !memAPIReady()) {
        if (e)
            e->ignore();
        return;
    }
    const int key = e->key();
    const bool arrow =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    if (arrow) {
        m_keyboardLock = true;
        const int up = key == Qt::Key_Up || key == Qt::Key_Right ? 1 : -1;
        // Keeps a single step within -180 to 179: 180 becomes -180 and -181 becomes 179. A larger
        // overshoot is not carried over; 200 would also become -180.
        const auto wrapped = [](int angle) {
            return angle > 179 ? -180 : angle < -180 ? 179 : angle;
        };
        // Up and Right add, Down and Left subtract: 10 for an offset, 1 for the angle or curve.
        // The curve follows Up and Down alone, yet Left and Right still set the lock.
        switch (m_activeHandle) {
        case HandleOffset:
            if (key == Qt::Key_Up || key == Qt::Key_Down)
                setOffset_Y(getOffset_Y() + 10 * up);
            else
                setOffset_X(getOffset_X() + 10 * up);
            break;
        case HandleRotation:
            // int() drops a fraction before the step, so 45.6 with Up gives 46.
            setAngle(wrapped(int(getAngle()) + up));
            break;
        case HandleCurveMinus:
        case HandleCurvePlus:
            if (key == Qt::Key_Up || key == Qt::Key_Down)
                setCurve(getCurve() + up);
            break;
        default:
            break;
        }
    }
    calcFieldArea();
    repaint();
}

// The empty body leaves the event accepted, so a key release stops here, where QWidget's own
// handler would pass it to the parent.
void CAutoDopplerField::keyReleaseEvent(QKeyEvent*) {}
