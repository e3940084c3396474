// The room view's picture: the room with its metre grid, the header with distance and bearings,
// the mode indicators, the key path, the loudspeakers, the objects with their ghosts and arrows,
// the fading guides and the lit marks.
#include "spatialviews/CRoomERPositionView.h"

#include "spatialviews/CRoomERPositionMark.h"
#include "spatialviews/SpatialPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace {

const QColor kRoomFill(124, 127, 179);
const QColor kGridInside(99, 105, 168);
const QColor kGridOutside(36, 52, 97);
const QColor kCentreCross(41, 48, 118);
// Ordered from the room's wall inwards, growing lighter towards the fill.
const QColor kGlow[6] = {QColor(51, 56, 85),  QColor(68, 71, 116), QColor(74, 78, 125),
                         QColor(86, 91, 139), QColor(95, 99, 150), QColor(106, 110, 167)};
const QColor kWhite(255, 255, 255);
const QColor kCyan(0, 255, 255);
const QColor kHeaderText(174, 207, 255);
const QColor kPath(150, 176, 253);
const QColor kYellow(255, 255, 0);
// Indexed like m_arrow and m_direction: source, listener, start key.
const QColor kArrowColour[3] = {QColor(2, 255, 0), QColor(248, 139, 225), QColor(255, 255, 255)};
const QColor kSourceGuide(72, 255, 109);
const QColor kSpeaker(64, 19, 84);
const QColor kBlack(0, 0, 0);

// The frame heights of the pictures, in the order of the picture list.
constexpr int kFrameHeight[CRoomERPositionView::kPictures] = {19, 19, 19, 19, 19, 19, 19, 19, 19,
                                                              19, 9,  9,  13, 13, 13, 18, 18, 32};

} // namespace

// Each picture is a strip of equally high frames stacked downwards, and the frame number picks the
// slice to copy. Frame 2 of kPicShift, whose frames are 13 high, starts at row 26. The number is
// not checked against the strip's length, so callers must pass a frame that exists. A null picture
// draws nothing.
void CRoomERPositionView::drawFrame(QPainter& p, Picture pic, int frame, int x, int y) const
{
    const QPixmap& pm = picture(pic);
    if (pm.isNull())
        return;
    const int h = kFrameHeight[pic];
    p.drawPixmap(x, y, pm, 0, frame * h, pm.width(), h);
}

// The event's region is ignored and the whole view is drawn again, so every paint, whatever caused
// it, also moves running fades one step.
void CRoomERPositionView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    repaintScreenPrimitive(p, nullptr);
}

// The tick changes no state itself. The fades step inside the painting, and advanceFades stops the
// timer once none of them is running.
void CRoomERPositionView::timerEvent(QTimerEvent*)
{
    repaintScreen();
}

// repaint() paints at once, whereas update() could merge several requests into one paint and so
// drop fade steps.
void CRoomERPositionView::repaintScreen()
{
    repaint();
}

// Moves each running fade by one step and is called once per paint. Counts stay within 0 to 16: a
// fade in from 0 becomes kShown on its 16th step and a fade out from 16 becomes kHidden on its
// 16th. The drawing methods read the count as the fraction count / 16.
void CRoomERPositionView::advanceFades()
{
    bool running = false;
    for (int f = 0; f < kFadeItems; ++f) {
        if (m_fade[f] == kFadingIn) {
            if (++m_fadeCount[f] > 15) {
                m_fadeCount[f] = 16;
                m_fade[f] = kShown;
            }
        } else if (m_fade[f] == kFadingOut) {
            if (--m_fadeCount[f] < 1) {
                m_fadeCount[f] = 0;
                m_fade[f] = kHidden;
            }
        }
        // Tested after the step, so a fade that has just finished no longer counts and the timer
        // can stop in this same paint.
        running = running || m_fade[f] == kFadingIn || m_fade[f] == kFadingOut;
    }
    if (m_fade[kFadeGuideLines] == kFadingIn || m_fade[kFadeGuideCircles] == kFadingIn)
        setGuideShrinkFromExtend();
    // The timer id and kTimerRunning are cleared together, so the two agree about whether a timer
    // exists.
    if (!running && (m_flags & kTimerRunning)) {
        if (m_timerId)
            killTimer(m_timerId);
        m_timerId = 0;
        m_flags &= ~unsigned(kTimerRunning);
    }
}

// Draws from back to front, so the order of the steps is the stacking order. The rectangle
// argument is not used. drawPath has to run before the object loop, because it fills the path
// handles that the kViewTrajectory entry of that loop draws.
void CRoomERPositionView::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    SpatialPicture::drawParentBackground(p, this);
    // Until the parameters have been read only the parent's background appears, and the fades
    // stand still as well.
    if (!m_valuesLoaded)
        return;
    advanceFades();
    const bool inside = m_flags & kPointerInside;

    p.fillRect(m_room, kRoomFill);
    drawGrid(p);
    const int L = m_room.left();
    const int T = m_room.top();
    const int R = m_room.right();
    const int B = m_room.bottom();
    // Pixel 161 is the centre in both directions. The cross stops one pixel short of the walls,
    // which the outline draws later.
    p.setPen(kCentreCross);
    p.drawLine(L + 1, 161, R - 1, 161);
    p.drawLine(161, T + 1, 161, B - 1);
    if (inside) {
        // The rings are given as the pixels they cover; an outline drawn at (x, y, w, h) covers
        // one more to the right and below.
        auto ring = [&p](int x, int y, int w, int h) { p.drawRect(x, y, w - 1, h - 1); };
        // The rings overlap on purpose of their sizes: later ones paint over the right and bottom
        // edges of earlier ones. The top ends up with all six shades and the left with five, while
        // the right and bottom keep only the last three.
        p.setBrush(Qt::NoBrush);
        p.setPen(kGlow[0]);
        ring(L + 1, T + 1, R - L - 1, B - T - 1);
        p.setPen(kGlow[1]);
        p.drawLine(L + 2, T + 2, R - 1, T + 2);
        p.setPen(kGlow[2]);
        ring(L + 2, T + 3, R - L - 2, B - T - 3);
        p.setPen(kGlow[3]);
        ring(L + 3, T + 4, R - L - 3, B - T - 4);
        p.setPen(kGlow[4]);
        ring(L + 4, T + 5, R - L - 5, B - T - 6);
        p.setPen(kGlow[5]);
        ring(L + 5, T + 6, R - L - 7, B - T - 8);
    }
    // The stipple is placed at the corner of the area and merely clipped to the band, so its
    // pattern stays still while the band changes size.
    if (m_band.isValid()) {
        p.save();
        p.setClipRect(m_band);
        p.drawPixmap(m_area.topLeft(), m_stipple);
        p.restore();
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(m_dragTarget == kViewRoom ? kCyan : kWhite);
    // right() and bottom() are the last pixels inside the rectangle, and an outline of width R - L
    // reaches exactly R, so the wall lies on the room's own edge pixels.
    p.drawRect(L, T, R - L, B - T);

    drawHeader(p);
    const Picture indicators[3] = {kPicShift, kPicCommand, kPicOption};
    const unsigned modes[3] = {kShiftMode, kCommandMode, kOptionMode};
    // Frame 0 shows a mode that is on and frame 1 one that is off. With the pointer outside, frame
    // 2 is shown whatever the mode. The three stand at x = 21, 77 and 133.
    for (int i = 0; i < 3; ++i)
        drawFrame(p, indicators[i], inside ? ((m_flags & modes[i]) ? 0 : 1) : 2, 21 + 56 * i, 306);

    drawPath(p);

    // m_order[0] is the front, so the loop runs backwards. After each entry it looks at the one to
    // be drawn next and puts the overlay beneath the first that is selected or dragged. If only
    // the source is selected and it stands at entry 0, the overlay follows entry 1. When none is
    // found, the overlay comes last, over all objects.
    bool overlayDrawn = false;
    for (int e = kOrder - 1; e >= 0; --e) {
        drawObject(p, e);
        if (overlayDrawn)
            continue;
        const ViewObject next = e > 0 ? m_order[e - 1] : kViewNone;
        // The comparison must come before the index: m_selected has entries up to kViewKey2 only,
        // while next may be the room, the path or kViewNone.
        const bool selectedNext = next <= kViewKey2 && m_selected[next];
        const bool draggedNext =
            (next == kViewRoom || next == kViewTrajectory) && m_dragTarget == next;
        if (e == 0 || selectedNext || draggedNext) {
            drawOverlay(p);
            overlayDrawn = true;
        }
    }

    // The lit marks, the highlighted ones on top.
    const CRoomERPositionMark& marks = CRoomERPositionMark::shared();
    // The first pass draws the plain marks in black and the second the highlighted ones in yellow.
    // Positions are read from the shared store during the paint; the view itself keeps only the
    // lit and highlighted flags.
    for (int pass = 0; pass < 2; ++pass) {
        p.setPen(pass ? kYellow : kBlack);
        for (int m = 0; m < kMarks; ++m) {
            if (!m_markLit[m] || m_markHighlighted[m] != bool(pass))
                continue;
            for (int k = 0; k < marks.getMarkCount(m); ++k) {
                const int x = RoomERGeometry::valueToPixelX(marks.getMarkLR(m, k));
                const int y = RoomERGeometry::valueToPixelY(marks.getMarkFR(m, k));
                p.drawLine(x - 5, y, x + 5, y);
                p.drawLine(x, y - 5, x, y + 5);
            }
        }
    }
}

// Lines stand one metre (m_ppm pixels) apart, counted outwards from the centre, over the pixels 21
// to 301. With 70.25 pixels per metre the first lines fall on 91 and 231, and the second ones
// would lie at 20.5 and 301.5, just outside.
void CRoomERPositionView::drawGrid(QPainter& p)
{
    const double pitch = m_ppm;
    // A pitch of zero would keep the loops below from ever ending. Written as a negation, the test
    // also turns away a NaN.
    if (!(pitch > 0))
        return;
    const int L = m_room.left();
    const int T = m_room.top();
    const int R = m_room.right();
    const int B = m_room.bottom();
    // Draws one line in up to three parts, changing colour at the walls. For a room reaching from
    // 91 to 231 along the line, the parts are 21 to 90, 92 to 230 and 232 to 301; the wall pixels
    // are left to the outline.
    auto line = [&](int at, bool vertical) {
        const int lo = vertical ? L : T;
        const int hi = vertical ? R : B;
        const int crossLo = vertical ? T : L;
        const int crossHi = vertical ? B : R;
        auto draw = [&](int a, int b) {
            if (vertical)
                p.drawLine(at, a, at, b);
            else
                p.drawLine(a, at, b, at);
        };
        // This line misses the room altogether, so it runs the full length in the outside colour.
        if (at < lo || at > hi) {
            p.setPen(kGridOutside);
            draw(21, 301);
            return;
        }
        // A line that coincides with a wall gets no inner part, since the room's outline covers
        // it.
        if (at != lo && at != hi) {
            p.setPen(kGridInside);
            draw(crossLo + 1, crossHi - 1);
        }
        // The full extent is 281 pixels. A room that fills it leaves nothing outside to draw, and
        // the two tests below keep a part from running backwards when one wall stands at the
        // limit.
        if (crossHi - crossLo + 1 <= 280) {
            p.setPen(kGridOutside);
            if (crossLo - 1 >= 21)
                draw(21, crossLo - 1);
            if (crossHi + 1 <= 301)
                draw(crossHi + 1, 301);
        }
    };
    for (int k = 1; 161 - k * pitch >= 21; ++k) {
        line(int(161 - k * pitch + 0.5), true);
        line(int(161 - k * pitch + 0.5), false);
    }
    for (int k = 1; 161 + k * pitch <= 301; ++k) {
        line(int(161 + k * pitch + 0.5), true);
        line(int(161 + k * pitch + 0.5), false);
    }
}

// The listener's side of the header. A key takes the listener's place only when m_assign is 2, and
// then either while the start arrow is dragged or while exactly one object is selected and it is a
// key.
CRoomERPositionView::ViewObject CRoomERPositionView::headerA() const
{
    if (m_dragTarget == kViewStartArrow)
        return m_assign == 2 ? kViewStartKey : kViewListener;
    // The single selected object may also be the source or the listener; the loop then finds
    // nothing and the default below applies.
    if (m_selectedCount == 1 && m_assign == 2)
        for (int k = kViewStartKey; k <= kViewKey2; ++k)
            if (m_selected[k])
                return ViewObject(k);
    return kViewListener;
}

// The counterpart of headerA for the source, with m_assign 0. Since the two react to different
// values of m_assign, at most one side shows a key and the pair is never the same object twice.
CRoomERPositionView::ViewObject CRoomERPositionView::headerB() const
{
    if (m_dragTarget == kViewStartArrow)
        return m_assign == 0 ? kViewStartKey : kViewSource;
    if (m_selectedCount == 1 && m_assign == 0)
        for (int k = kViewStartKey; k <= kViewKey2; ++k)
            if (m_selected[k])
                return ViewObject(k);
    return kViewSource;
}

void CRoomERPositionView::drawHeader(QPainter& p)
{
    const ViewObject a = headerA();
    const ViewObject b = headerB();
    // Twelve points of the console's 72-dpi screen: twelve pixels, whatever this screen's
    // resolution, so that the figures fit their boxes.
    QFont font = this->font();
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(kHeaderText);
    // The header shows the objects where they are drawn.
    const int d = RoomERGeometry::distanceCm(m_lr[a], m_fr[a], m_lr[b], m_fr[b], m_scale);
    // m_direction has three entries, so keys 1 and 2 have no direction to index. They get dashes,
    // as do both sides when the distance is zero and no bearing exists.
    auto hasDirection = [](ViewObject o) { return o <= kViewStartKey; };
    const Qt::Alignment align = Qt::AlignRight | Qt::AlignBottom;
    // The object code serves as the frame number, so the frames of the name pictures must follow
    // the order of ViewObject.
    drawFrame(p, kPicNameLeft, a, 21, 3);
    p.drawText(QRect(64, 5, 36, 11), align,
               d > 0 && hasDirection(a) ? QString::number(RoomERGeometry::bearingFrom(
                                              m_lr[a], m_fr[a], m_direction[a], m_lr[b], m_fr[b]))
                                        : QStringLiteral("---"));
    p.drawText(QRect(129, 5, 36, 11), align, RoomERGeometry::metresText(d));
    p.drawText(QRect(173, 5, 36, 11), align,
               d > 0 && hasDirection(b) ? QString::number(RoomERGeometry::bearingFrom(
                                              m_lr[b], m_fr[b], m_direction[b], m_lr[a], m_fr[a]))
                                        : QStringLiteral("---"));
    drawFrame(p, kPicNameRight, b, 256, 3);
}

void CRoomERPositionView::drawPath(QPainter& p)
{
    // Cleared before the early return, so a path that is no longer drawn leaves no handles behind.
    // At most three segments follow, which is the size of m_handle.
    m_handleCount = 0;
    const bool k1 = m_visible[kViewKey1];
    const bool k2 = m_visible[kViewKey2];
    if (!m_visible[kViewStartKey] || (!k1 && !k2))
        return;
    auto px = [&](int o) { return QPoint(m_x[o], m_y[o]); };
    // Draws one segment and appends its midpoint to m_handle. The points before and after only
    // shape a smooth curve; a straight segment ignores them.
    auto segment = [&](int from, int to, int before, int after, bool smooth) {
        const QPoint a = px(from);
        const QPoint b = px(to);
        const QPoint c = px(before);
        const QPoint d = px(after);
        m_handle[m_handleCount++] =
            drawTrajectory(p, a.x(), a.y(), b.x(), b.y(), smooth, c.x(), c.y(), d.x(), d.y());
    };
    // Labels are drawn after all segments, so the path does not cross their text, and only where
    // an end of the segment is selected. The handle index has to match the order in which the
    // segments were drawn.
    auto label = [&](ViewObject a, ViewObject b, int handle, ViewObject third) {
        if (m_selected[a] || m_selected[b])
            drawObjectLength(p, a, b, m_handle[handle], third);
    };
    // With a single key the path is straight, whatever m_smooth says.
    if (!(k1 && k2)) {
        const ViewObject key = k1 ? kViewKey1 : kViewKey2;
        segment(kViewStartKey, key, kViewStartKey, key, false);
        label(kViewStartKey, key, 0, kViewNone);
        return;
    }
    const bool smooth = m_smooth != 0;
    // This mode closes the path with a third segment back to the start, so each segment has the
    // remaining point as neighbour on both sides.
    if (m_playback == 2) {
        segment(kViewStartKey, kViewKey1, kViewKey2, kViewKey2, smooth);
        segment(kViewKey1, kViewKey2, kViewStartKey, kViewStartKey, smooth);
        segment(kViewKey2, kViewStartKey, kViewKey1, kViewKey1, smooth);
        label(kViewStartKey, kViewKey1, 0, kViewKey2);
        label(kViewKey1, kViewKey2, 1, kViewStartKey);
        label(kViewKey2, kViewStartKey, 2, kViewKey1);
    } else {
        // An open path has nothing beyond its ends, so the neighbour there is the end segment's
        // own other point: key 1 stands before the start and again after key 2.
        segment(kViewStartKey, kViewKey1, kViewKey1, kViewKey2, smooth);
        segment(kViewKey1, kViewKey2, kViewStartKey, kViewKey1, smooth);
        label(kViewStartKey, kViewKey1, 0, kViewKey2);
        label(kViewKey1, kViewKey2, 1, kViewStartKey);
    }
}

QPoint CRoomERPositionView::drawTrajectory(QPainter& p, int x1, int y1, int x2, int y2, bool smooth,
                                           int x0, int y0, int x3, int y3)
{
    p.save();
    p.setClipRect(m_area);
    const bool inside = m_flags & kPointerInside;
    // Cyan requires the start key and every visible key to be selected; hidden keys do not count.
    // Yellow for a dragged or hovered path takes precedence.
    bool allSelected = m_selected[kViewStartKey];
    for (int k = kViewKey1; k <= kViewKey2; ++k)
        if (m_visible[k] && !m_selected[k])
            allSelected = false;
    if (m_dragTarget == kViewTrajectory || (inside && m_pathHover))
        p.setPen(kYellow);
    else
        p.setPen(allSelected ? kCyan : kPath);
    QPoint handle;
    if (!smooth) {
        p.drawLine(x1, y1, x2, y2);
        handle = QPoint((x1 + x2) / 2, (y1 + y2) / 2);
    } else {
        const double dx = x2 - x1;
        const double dy = y2 - y1;
        // About one step per five pixels, from 2 to 50. The count is kept even so that step n / 2
        // falls exactly on t = 0.5, where the handle is taken. A chord of 97 pixels gives 2 * 9 =
        // 18 steps, one of 7 gives 0 and is raised to 2.
        int n = 2 * int(std::sqrt(dx * dx + dy * dy) / 10.0);
        if (n <= 1)
            n = 2;
        if (n > 50)
            n = 50;
        QPointF prev;
        for (int i = 0; i < n; ++i) {
            const float t = float(i) / float(n);
            // Catmull-Rom weights, which add up to 1. At t = 0 only w1 is left, so the curve
            // passes through its end points. At t = 0.5 they are -1/16, 9/16, 9/16 and -1/16.
            const float w0 = -0.5f * t * (t - 1) * (t - 1);
            const float w1 = 0.5f * (t - 1) * (3 * t * t - 2 * t - 2);
            const float w2 = 0.5f * t * (-3 * t * t + 4 * t + 1);
            const float w3 = 0.5f * t * t * (t - 1);
            const QPointF pt(w0 * x0 + w1 * x1 + w2 * x2 + w3 * x3,
                             w0 * y0 + w1 * y1 + w2 * y2 + w3 * y3);
            if (i > 0)
                p.drawLine(int(prev.x() + 0.5), int(prev.y() + 0.5), int(pt.x() + 0.5),
                           int(pt.y() + 0.5));
            if (i == n / 2)
                handle = QPoint(int(pt.x()), int(pt.y()));
            prev = pt;
        }
        // The loop ends at t = (n - 1) / n; the last piece goes straight to the given end, so the
        // curve meets the object's pixel without rounding error.
        p.drawLine(int(prev.x() + 0.5), int(prev.y() + 0.5), x2, y2);
    }
    p.restore();
    return handle;
}

// Checks a label's box against the visible objects, the stored positions of source and listener,
// and the shown arrows. The limits on o also guard the arrays, which have two stored positions and
// three arrows.
bool CRoomERPositionView::labelFree(const QRect& r) const
{
    for (int o = 0; o < kObjects; ++o) {
        if (!m_visible[o])
            continue;
        if (RoomERGeometry::containsObject(r, m_x[o], m_y[o]))
            return false;
        if (o < 2 && RoomERGeometry::containsObject(r, m_storedX[o], m_storedY[o]))
            return false;
        if (o <= kViewStartKey && m_arrowShown[o] &&
            RoomERGeometry::containsArrow(r, m_x[o], m_y[o], m_direction[o]))
            return false;
    }
    return true;
}

// Puts the distance beside the segment's handle, on one of two sides. The side away from the third
// point is preferred, or without one the side given by the sign of phi. The handle is only read.
void CRoomERPositionView::drawObjectLength(QPainter& p, ViewObject a, ViewObject b, QPoint& handle,
                                           ViewObject third)
{
    const int d = RoomERGeometry::distanceCm(m_lr[a], m_fr[a], m_lr[b], m_fr[b], m_scale);
    const int phi =
        ((630 - RoomERGeometry::getDegFirmware(m_fr[b] - m_fr[a], m_lr[b] - m_lr[a])) % 360) - 180;
    bool preferTrue = phi < 0;
    if (third != kViewNone)
        preferTrue = RoomERGeometry::getRotatePoint(float(m_x[third] - m_x[a]),
                                                    float(m_y[third] - m_y[a]), -phi)
                         .x() > 0;
    // The box is wider than high, so it needs more distance from a steep line than from a level
    // one. This extra shift is 10 pixels at phi = 0 and fades to 0 at 90 degrees either way. At
    // phi = 0, c1 lies 22 pixels left of the handle and its box ends 10 pixels short of it.
    const int g = RoomERGeometry::getRotatePoint(10, 0, -phi).x();
    const QPoint c1 = handle + RoomERGeometry::getRotatePoint(-12, 0, phi) - QPoint(g, 0);
    const QPoint c2 = handle + RoomERGeometry::getRotatePoint(12, 0, phi) + QPoint(g, 0);
    auto rectAt = [](QPoint c) { return QRect(c.x() - 12, c.y() - 5, 25, 11); };
    const QPoint preferred = preferTrue ? c1 : c2;
    const QPoint other = preferTrue ? c2 : c1;
    QPoint centre = preferred;
    // Leaving the area rules the preferred side out at once. If it is merely covered, the other
    // side is taken only when it is both inside and free; otherwise the label accepts the overlap.
    if (!m_area.contains(rectAt(preferred)))
        centre = other;
    else if (!labelFree(rectAt(preferred)) && m_area.contains(rectAt(other)) &&
             labelFree(rectAt(other)))
        centre = other;
    // Keys may lie beyond a narrow room's walls: the label stays on the view's floor beside
    // them, anywhere in the room area.
    centre.setX(std::clamp(centre.x(), m_area.left() + 12, m_area.right() - 12));
    // The margins 12 and 5 are half the 25 by 11 box, so the whole box stays inside the area.
    centre.setY(std::clamp(centre.y(), m_area.top() + 5, m_area.bottom() - 5));
    p.save();
    p.setClipRect(m_area);
    p.setPen(kYellow);
    p.drawText(rectAt(centre), Qt::AlignCenter, RoomERGeometry::metresText(d));
    p.restore();
}

// Draws a loudspeaker 2.5 metres from the given point in direction deg, its wide side facing the
// point. Sizes scale with the room and are nominal at 50 pixels per metre: there the cone reaches
// from 125 to 133.5 pixels and the body from 134.5 to 139.5.
void CRoomERPositionView::drawSpeaker(QPainter& p, int x, int y, int deg)
{
    const double s = m_ppm / 50.0;
    const double out = 2.5 * m_ppm;
    const QPoint o(x, y);
    p.setPen(kSpeaker);
    p.setBrush(kSpeaker);
    // Below 12.5 pixels per metre the shape would be too small to make out, so a disc stands in
    // for it.
    if (s < 0.25) {
        const QPoint c = o + RoomERGeometry::getRotatePoint(0, float(-out - 8 * s), deg);
        const int corner = int(std::lround(8 * s));
        const int diameter = int(20 * s);
        // The disc covers diameter pixels; its outline at (x, y, w, h) reaches x + w.
        p.drawEllipse(c.x() - corner, c.y() - corner, diameter - 1, diameter - 1);
    } else {
        auto pt = [&](double u, double v) {
            return o + RoomERGeometry::getRotatePoint(float(u), float(v), deg);
        };
        const QPolygon cone({pt(-13.25 * s, -out), pt(13.25 * s, -out), pt(5 * s, -out - 8.5 * s),
                             pt(-5 * s, -out - 8.5 * s)});
        const QPolygon body({pt(-5 * s, -out - 9.5 * s), pt(5 * s, -out - 9.5 * s),
                             pt(5 * s, -out - 14.5 * s), pt(-5 * s, -out - 14.5 * s)});
        p.drawPolygon(cone);
        p.drawPolygon(body);
    }
    p.setBrush(Qt::NoBrush);
}

// The argument is a place in m_order, not an object code. Source and listener come with ghost and
// arrow, keys with the start arrow, and the last two kinds are the handles of the room and of the
// path.
void CRoomERPositionView::drawObject(QPainter& p, int entry)
{
    const ViewObject o = m_order[entry];
    const bool inside = m_flags & kPointerInside;
    if (o == kViewSource || o == kViewListener) {
        if (!m_visible[o])
            return;
        if (o == kViewListener) {
            p.save();
            p.setClipRect(m_area);
            const int d = m_direction[1];
            QList<int> dirs = {d, d + 30};
            // Together with d, d + 30 and d + 330, mode 1 gives four loudspeakers, modes 0 and 2
            // five, mode 3 six and other values three. They turn with the listener: at direction
            // 40 in mode 0 they stand at 40, 70, 160, 280 and 370 degrees.
            switch (m_surroundMode) {
            case 1:
                dirs << d + 180;
                break;
            case 0:
            case 2:
                dirs << d + 120 << d + 240;
                break;
            case 3:
                dirs << d + 120 << d + 180 << d + 240;
                break;
            default:
                break;
            }
            dirs << d + 330;
            for (int dir : dirs)
                drawSpeaker(p, m_x[1], m_y[1], dir);
            p.restore();
        }
        // The ghost marks the stored position and appears only where limiting has moved the drawn
        // one. It is drawn first, so the object covers it where they overlap.
        if (m_storedX[o] != m_x[o] || m_storedY[o] != m_y[o])
            drawFrame(p, o == kViewSource ? kPicSourceGhost : kPicListenerGhost, inside ? 0 : 1,
                      m_storedX[o] - 9, m_storedY[o] - 9);
        // Frames 0 and 1 are selected with the pointer inside and outside, 2 and 3 the same
        // unselected, and 4 a hovered ghost. Objects within the selection band already look
        // selected.
        int frame = 2;
        if (m_selected[o] || m_inBand[o])
            frame = inside ? 0 : 1;
        else if (!inside)
            frame = 3;
        else if (m_ghostHover[o])
            frame = 4;
        drawFrame(p, o == kViewSource ? kPicSource : kPicListener, frame, m_x[o] - 9, m_y[o] - 9);
        if (m_arrowShown[o]) {
            const bool dragged = m_dragTarget == ViewObject(kViewSourceArrow + o);
            p.setPen(dragged ? kCyan : kArrowColour[o]);
            p.setBrush(dragged ? kCyan : kArrowColour[o]);
            p.drawPolygon(m_arrow[o]);
            p.setBrush(Qt::NoBrush);
        }
        return;
    }
    if (o <= kViewKey2) {
        if (!m_visible[o])
            return;
        const bool listenerKeys = m_assign == 2;
        // Relies on start, key 1 and key 2 being consecutive in Picture for both sets. Key 1 of
        // the listener is kPicListenerStart + 1, that is kPicListenerKey1.
        const Picture pic =
            Picture((listenerKeys ? kPicListenerStart : kPicSourceStart) + (o - kViewStartKey));
        const int frame = ((m_selected[o] || m_inBand[o]) ? 0 : 2) + (inside ? 0 : 1);
        drawFrame(p, pic, frame, m_x[o] - 9, m_y[o] - 9);
        if (o == kViewStartKey && m_arrowShown[2]) {
            const bool dragged = m_dragTarget == kViewStartArrow;
            p.setPen(dragged ? kCyan : kArrowColour[2]);
            p.setBrush(dragged ? kCyan : kArrowColour[2]);
            p.drawPolygon(m_arrow[2]);
            p.setBrush(Qt::NoBrush);
        }
        return;
    }
    // Room and path handles are offered only while the pointer is inside the view.
    if (!inside)
        return;
    if (o == kViewRoom) {
        const int frame = m_dragTarget == kViewRoom ? 0 : 1;
        const QPoint corners[4] = {m_room.topLeft(), m_room.topRight(), m_room.bottomRight(),
                                   m_room.bottomLeft()};
        for (const QPoint& c : corners)
            drawFrame(p, kPicRoomHandle, frame, c.x() - 4, c.y() - 4);
        return;
    }
    if (m_handleCount < 1)
        return;
    // During a drag only the grabbed handle is shown, even outside the area. Its index is checked
    // because each paint rebuilds the handles and there may now be fewer.
    if (m_dragTarget == kViewTrajectory) {
        if (m_draggedHandle >= 0 && m_draggedHandle < m_handleCount)
            drawFrame(p, kPicPathHandle, 0, m_handle[m_draggedHandle].x() - 4,
                      m_handle[m_draggedHandle].y() - 4);
        return;
    }
    for (int i = 0; i < m_handleCount; ++i)
        if (m_area.contains(m_handle[i]))
            drawFrame(p, kPicPathHandle, 1, m_handle[i].x() - 4, m_handle[i].y() - 4);
}

// Each part sets its own clip, and the surrounding save and restore keep these from reaching the
// objects drawn afterwards.
void CRoomERPositionView::drawOverlay(QPainter& p)
{
    p.save();
    // The direction guides of the arrows.
    for (int a = 0; a < 3; ++a) {
        // The first three fade items share their numbers with the arrows, so one index serves
        // both.
        if (!m_arrowShown[a] || m_fade[a] == kHidden)
            continue;
        const QPoint o(m_x[a], m_y[a]);
        const QPoint near = o + RoomERGeometry::getRotatePoint(0, -22, m_direction[a]);
        // 400 pixels exceed the diagonal of the 281-pixel square, about 396, so the line crosses
        // the area from any point in it and the clip decides where it ends.
        const QPoint far = o + RoomERGeometry::getRotatePoint(0, -400, m_direction[a]);
        p.setPen(a == 0 ? kSourceGuide : kYellow);
        if (m_fade[a] == kShown) {
            p.setClipRect(m_area);
        } else {
            // The full line is drawn each time and the clip box uncovers 40 more pixels per step.
            // The one-pixel margin keeps rounded line pixels from being cut off when the box is
            // very narrow.
            const QPoint reach =
                o + RoomERGeometry::getRotatePoint(0, float(-40 * m_fadeCount[a]), m_direction[a]);
            p.setClipRect(QRect(near, reach).normalized().adjusted(-1, -1, 1, 1) & m_area);
            // Once the tip has left the area more steps would change nothing, so the fade ends
            // early. From the centre straight up this happens at step 4, 160 pixels out. The count
            // is set to 16 so that a later fade out starts from the full value.
            if (m_fade[a] == kFadingIn && !m_area.contains(reach)) {
                m_fade[a] = kShown;
                m_fadeCount[a] = 16;
            }
        }
        p.drawLine(near, far);
    }
    p.setClipping(false);
    drawGuides(p);
    // The room's diagonals while its handles show.
    if (m_fade[kFadeRoomHandles] != kHidden) {
        QRect clip = m_room;
        if (m_fade[kFadeRoomHandles] != kShown) {
            // The clip opens from the middle of the room: at count 8 each side is inset by 8/32, a
            // quarter, leaving the central half visible.
            const int c = m_fadeCount[kFadeRoomHandles];
            const int sx = (m_room.width() * (16 - c)) / 32;
            const int sy = (m_room.height() * (16 - c)) / 32;
            clip = m_room.adjusted(sx, sy, -sx, -sy);
        }
        p.setClipRect(clip);
        p.setPen(kYellow);
        p.drawLine(m_room.topLeft(), m_room.bottomRight());
        p.drawLine(m_room.topRight(), m_room.bottomLeft());
    }
    p.restore();
}

// Guides fading out are drawn from m_guideCopy, so changes to m_guide do not move them. The centre
// is m_centrePixel in either case.
void CRoomERPositionView::drawGuides(QPainter& p)
{
    const QPoint c = m_centrePixel;
    const FadeState lines = m_fade[kFadeGuideLines];
    if (lines != kHidden) {
        const Guide& g = lines == kFadingOut ? m_guideCopy : m_guide;
        const int count = m_fadeCount[kFadeGuideLines];
        bool outside = true;
        p.setPen(kYellow);
        for (int i = 0; i < g.count; ++i) {
            const QPointF v(g.x[i] - c.x(), g.y[i] - c.y());
            // An object exactly on the centre gives no direction; skipping it also avoids a
            // division by zero.
            const double l = std::sqrt(v.x() * v.x() + v.y() * v.y());
            if (l <= 0)
                continue;
            const QPointF u = v / l;
            // A single object gets a line through the centre to both sides, several objects get
            // one ray each from the centre.
            const QPointF from = g.count == 1 ? QPointF(c) - 400 * u : QPointF(c);
            const QPointF to = QPointF(c) + 400 * u;
            if (lines == kShown) {
                p.setClipRect(m_area);
            } else {
                const double grow = 350.0 * count / 16;
                const QPointF a = g.count == 1 ? QPointF(c) - grow * u : QPointF(c);
                const QPointF b = QPointF(c) + grow * u;
                p.setClipRect(QRectF(a, b).normalized().toAlignedRect().adjusted(-1, -1, 1, 1) &
                              m_area);
                // Stays true only while every growing end lies outside the area; the early finish
                // below depends on it.
                outside = outside && !m_area.contains(a.toPoint()) && !m_area.contains(b.toPoint());
            }
            p.drawLine(from, to);
        }
        if (lines == kFadingIn && g.count == 1 && outside) {
            m_fade[kFadeGuideLines] = kShown;
            m_fadeCount[kFadeGuideLines] = 16;
        }
        p.setClipping(false);
    }
    const FadeState circles = m_fade[kFadeGuideCircles];
    if (circles != kHidden) {
        const Guide& g = circles == kFadingOut ? m_guideCopy : m_guide;
        const double scale = circles == kShown ? 1.0 : m_fadeCount[kFadeGuideCircles] / 16.0;
        p.setClipRect(m_area);
        p.setPen(kYellow);
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < g.count; ++i) {
            const int dLR = g.lr[i] - m_centreLR;
            const int dFR = g.fr[i] - m_centreFR;
            if (dLR == 0 && dFR == 0)
                continue;
            // The radius comes from the parameter values, not from pixels. Offsets of 30 and 40
            // give a span of 12750 and, divided by 127, a radius of 100; halfway through the fade
            // it is 50.
            const double span = std::floor(
                std::sqrt(double(dLR * 255) * (dLR * 255) + double(dFR * 255) * (dFR * 255)));
            const int r = int(span / 127.0 * scale + 0.5);
            // From c - r to c + r: the outline at (x, y, w, h) covers w + 1 pixels across.
            p.drawEllipse(c.x() - r, c.y() - r, 2 * r, 2 * r);
        }
        p.setClipping(false);
    }
}
