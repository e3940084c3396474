// The room view's editing by mouse and keys.
#include "spatialviews/CRoomERPositionView.h"

#include "server/TMemAPIBasic.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace {

// Used to turn radians into degrees for the circle guides and to size the arrow keys' turning
// step.
constexpr double kPi = 3.14159265358979323846;

// The result is cut to whole pixels, so a test for 7 or less and a test for less than 8 accept the
// same points. An offset of 5 and 6 is 7.81 pixels, comes back as 7 and still counts as on the
// icon.
int distance(QPoint a, QPoint b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return int(std::sqrt(dx * dx + dy * dy));
}

double length(QPointF p)
{
    return std::sqrt(p.x() * p.x() + p.y() * p.y());
}

// Both pan axes run from 0 to 126, with 63 as the middle value that setGuidePoint uses for the
// room's centre.
bool inPan(int lr, int fr)
{
    return lr >= 0 && lr <= 126 && fr >= 0 && fr <= 126;
}

// Whether a drag target is dragged by its position: an object 0 to 4 or a ghost.
bool dragsByPosition(CRoomERPositionView::ViewObject t)
{
    return t <= CRoomERPositionView::kViewKey2 || t == CRoomERPositionView::kViewSourceGhost ||
           t == CRoomERPositionView::kViewListenerGhost;
}

bool isArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

// The shift by 1 and 3 pixels is applied to presses, moves and releases alike, so pointer
// positions can be compared with each other. The three held flags are rebuilt from the event's
// modifiers, which corrects them when a key went down or up without the view being told. The mode
// flags are separate; mouseEnter brings them into line, so call this first.
void CRoomERPositionView::storePointer(QMouseEvent* e)
{
    m_pointer = e->position().toPoint() - QPoint(1, 3);
    const Qt::KeyboardModifiers m = e->modifiers();
    m_flags &= ~unsigned(kShiftHeld | kCommandHeld | kOptionHeld);
    if (m & Qt::ShiftModifier)
        m_flags |= kShiftHeld;
    if (m & Qt::ControlModifier)
        m_flags |= kCommandHeld;
    if (m & Qt::AltModifier)
        m_flags |= kOptionHeld;
}

// The running flag guards m_timerId: a second startTimer would overwrite the id of the timer
// already running. An interval of 0 makes Qt fire it whenever the event loop has nothing else to
// do.
void CRoomERPositionView::startDrawTimer()
{
    if (m_flags & kTimerRunning)
        return;
    m_timerId = startTimer(0);
    m_flags |= kTimerRunning;
}

// Does nothing for an item already shown or fading in, so the hover code may call it on every
// mouse move. A fade out that is still under way is turned round, and m_fadeCount is left as it
// stands.
void CRoomERPositionView::fadeIn(FadeItem f)
{
    if (m_fade[f] == kHidden || m_fade[f] == kFadingOut) {
        m_fade[f] = kFadingIn;
        startDrawTimer();
    }
}

// The mirror of fadeIn: an item that is hidden or already fading out is left alone, and no timer
// is started for it.
void CRoomERPositionView::fadeOut(FadeItem f)
{
    if (m_fade[f] == kShown || m_fade[f] == kFadingIn) {
        m_fade[f] = kFadingOut;
        startDrawTimer();
    }
}

// Moves the object to the front of the order in which presses and hovering are tested. The objects
// that were ahead of it shift back by one and keep their relative order: A B C D with C brought
// forward becomes C A B D. Returns false if the object is not in the order.
bool CRoomERPositionView::forwardViewObjectOrder(ViewObject o)
{
    ViewObject* end = m_order + kOrder;
    ViewObject* it = std::find(m_order, end, o);
    if (it == end)
        return false;
    std::rotate(m_order, it, it + 1);
    return true;
}

// Sends the object to the back while those behind it move up by one, so B in A B C D gives A C D
// B.
bool CRoomERPositionView::behindViewObjectOrder(ViewObject o)
{
    ViewObject* end = m_order + kOrder;
    ViewObject* it = std::find(m_order, end, o);
    if (it == end)
        return false;
    std::rotate(it, it + 1, end);
    return true;
}

// Clears the flags and the count together, since m_selectedCount must equal the number of set
// flags. The guides are left to the caller to fade out.
void CRoomERPositionView::deselectAll()
{
    for (bool& s : m_selected)
        s = false;
    m_selectedCount = 0;
}

// Accepts a square of 4 pixels to each side of a corner, so 9 by 9 pixels in all.
bool CRoomERPositionView::roomCornerHit(QPoint p) const
{
    const QPoint corners[4] = {m_room.topLeft(), m_room.topRight(), m_room.bottomRight(),
                               m_room.bottomLeft()};
    for (const QPoint& c : corners)
        if (std::abs(p.x() - c.x()) <= 4 && std::abs(p.y() - c.y()) <= 4)
            return true;
    return false;
}

// Returns the index of the first handle within 4 pixels on both axes, or -1. Where handles
// overlap, the lower index wins.
int CRoomERPositionView::pathHandleHit(QPoint p) const
{
    for (int i = 0; i < m_handleCount; ++i)
        if (std::abs(p.x() - m_handle[i].x()) <= 4 && std::abs(p.y() - m_handle[i].y()) <= 4)
            return i;
    return -1;
}

// Tests a press against an object's icon and, for the source and listener, also against the icon
// at its stored position. The pointer must be less than 8 pixels away and no other object may be
// nearer; a tie counts as a hit. This can change m_order, so a caller that walks the order has to
// walk a copy.
bool CRoomERPositionView::withinObject(ViewObject o)
{
    if (o > kViewKey2 || !m_visible[o])
        return false;
    // The smallest pointer distance to any other object, counting the stored positions of the
    // source and listener too. 400 is the starting bound, far above the 8 pixels that a hit needs.
    int nearest = 400;
    for (int other = 0; other < kObjects; ++other) {
        if (other == o)
            continue;
        nearest = std::min(nearest, distance(m_pointer, QPoint(m_x[other], m_y[other])));
        if (other < 2)
            nearest =
                std::min(nearest, distance(m_pointer, QPoint(m_storedX[other], m_storedY[other])));
    }
    int hitDistance = distance(m_pointer, QPoint(m_x[o], m_y[o]));
    bool hit = hitDistance < 8 && hitDistance <= nearest;
    if (!hit && o < 2) {
        const int d = distance(m_pointer, QPoint(m_storedX[o], m_storedY[o]));
        if (d < 8 && d <= nearest) {
            hit = true;
            hitDistance = d;
        }
    }
    // Repeated clicks on a stack of selected objects step through it: the object in front as
    // the press began goes behind, and the next one of the stack takes the press.
    if (hit && m_selected[o] && m_pressFront == o && !(m_flags & kPointerMoved) &&
        hitDistance == nearest) {
        behindViewObjectOrder(o);
        return false;
    }
    return hit;
}

// Chooses the centre that guide lines and circles are drawn and moved around, then records the
// positions of the selected objects. With nothing selected it returns false, empties the guide and
// leaves the centre as it was. Callers use the result to decide whether to show guides.
bool CRoomERPositionView::setGuidePoint(ViewObject o)
{
    if (m_selectedCount <= 0) {
        m_guide.count = 0;
        return false;
    }
    const bool source = m_selected[kViewSource];
    const bool listener = m_selected[kViewListener];
    const bool key = m_selected[kViewStartKey] || m_selected[kViewKey1] || m_selected[kViewKey2];
    // A lone source goes round the listener and a lone listener round the source, unless a key
    // that m_assign ties to the moving object is selected too; then the room's centre serves. Keys
    // alone go round the listener for m_assign 0, round the source for 2, and round the room's
    // centre otherwise. Source and listener together also use the room's centre.
    int centre = -1; // the room's centre
    if (source && listener)
        centre = -1;
    else if (source)
        centre = m_assign == 2 && key ? -1 : int(kViewListener);
    else if (listener)
        centre = m_assign != 0 || !key ? int(kViewSource) : -1;
    else if (m_assign == 0)
        centre = kViewListener;
    else if (m_assign == 2)
        centre = kViewSource;
    if (centre < 0) {
        m_centrePixel = QPoint(RoomERGeometry::kCentre, RoomERGeometry::kCentre);
        m_centreLR = m_centreFR = 63;
    } else {
        m_centrePixel = QPoint(m_storedX[centre], m_storedY[centre]);
        m_centreLR = m_storedLR[centre];
        m_centreFR = m_storedFR[centre];
    }
    const int only = objectOf(o);
    int slot = 0;
    for (int i = 0; i < kObjects; ++i) {
        if (!m_selected[i])
            continue;
        // Naming an object refreshes that object's slot alone. The slot number still advances for
        // every selected object, so slots follow the object order whichever one is named.
        if (o == kViewNone || only == i) {
            // Objects from 2 up are taken at their current position. The source and listener are
            // taken at their stored one, except while their own icon, not the ghost, is the drag
            // target.
            const bool current = i >= 2 || m_dragTarget == ViewObject(i);
            m_guide.x[slot] = current ? m_x[i] : m_storedX[i];
            m_guide.y[slot] = current ? m_y[i] : m_storedY[i];
            m_guide.lr[slot] = current ? m_lr[i] : m_storedLR[i];
            m_guide.fr[slot] = current ? m_fr[i] : m_storedFR[i];
        }
        ++slot;
    }
    m_guide.count = m_selectedCount;
    return true;
}

// Keeps a second copy of the guide as it stands now, so it must follow the setGuidePoint call
// whose result it should hold.
void CRoomERPositionView::setGuideShrinkFromExtend()
{
    m_guideCopy = m_guide;
}

// Records where a drag begins. The move methods apply their whole shift, factor or turn to this
// snapshot and not to the last position, so rounding does not build up during a long drag. Call it
// again whenever the mode, the drag target or the selection changes.
void CRoomERPositionView::setStartPoint(ViewObject o)
{
    const int only = objectOf(o);
    for (int i = 0; i < kObjects; ++i) {
        if (!m_selected[i] || (o != kViewNone && only != i))
            continue;
        const bool current = i >= 2 || m_dragTarget == ViewObject(i);
        m_startX[i] = current ? m_x[i] : m_storedX[i];
        m_startY[i] = current ? m_y[i] : m_storedY[i];
        m_startLR[i] = current ? m_lr[i] : m_storedLR[i];
        m_startFR[i] = current ? m_fr[i] : m_storedFR[i];
    }
    if (m_dragTarget == kViewTrajectory && m_draggedHandle >= 0 && m_draggedHandle < 3)
        m_handleStart = m_handle[m_draggedHandle];
    // Both bearings start equal, so no turn has been made yet. They are measured around
    // m_centrePixel as setGuidePoint last left it; a new centre therefore has to be set before
    // this call.
    m_pressBearing = m_bearing = RoomERGeometry::pointerBearing(m_pointer, m_centrePixel);
}

// Deselects everything but one object. The guide is rebuilt only if something changed, and the
// guide lines and circles fade out only when the selection ends up empty.
bool CRoomERPositionView::releaseViewObjectSelect(ViewObject keep)
{
    bool changed = false;
    for (int i = 0; i < kObjects; ++i) {
        if (i != keep && m_selected[i]) {
            m_selected[i] = false;
            --m_selectedCount;
            changed = true;
        }
    }
    if (changed) {
        setGuidePoint(kViewNone);
        if (m_selectedCount == 0) {
            fadeOut(kFadeGuideLines);
            fadeOut(kFadeGuideCircles);
        }
    }
    return changed;
}

// Walks the objects from front to back, and the first one under the pointer takes the press. It
// settles the drag target, the drag mode and the selection, and takes the snapshots that the later
// move events work from.
void CRoomERPositionView::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // A press during a drag that is still open must not replace its target or its snapshots.
    if (m_dragTarget != kViewNone) {
        m_flags &= ~unsigned(kPointerMoved);
        return;
    }
    // The held flags have to be fresh before mouseEnter turns them into modes, and the modes have
    // to be settled before they are read below.
    storePointer(e);
    mouseEnter();
    ViewObject hit = kViewNone;
    const bool shift = m_flags & kShiftMode;
    const bool command = m_flags & kCommandMode;
    const bool option = m_flags & kOptionMode;
    // A copy, because withinObject and forwardViewObjectOrder rearrange m_order while the loop is
    // running.
    const ViewObject order[kOrder] = {m_order[0], m_order[1], m_order[2], m_order[3],
                                      m_order[4], m_order[5], m_order[6]};
    // Noted before any reordering: withinObject compares against it to step through a stack, and
    // m_order[0] may have changed by then.
    m_pressFront = m_order[0];
    for (ViewObject o : order) {
        if (o == kViewRoom) {
            if (!roomCornerHit(m_pointer))
                continue;
            m_dragTarget = kViewRoom;
            m_flags &= ~unsigned(kMouseSuspended);
            fadeIn(kFadeRoomHandles);
            // Remembers on which side of the centre the grabbed corner lies. The whole drag is
            // then worked out for that corner, even if the pointer crosses the centre.
            m_quadrantX = m_pointer.x() - RoomERGeometry::kCentre < 0 ? -1 : 1;
            m_quadrantY = m_pointer.y() - RoomERGeometry::kCentre < 0 ? -1 : 1;
            deselectAll();
            forwardViewObjectOrder(kViewRoom);
            hit = kViewRoom;
            break;
        }
        if (o == kViewTrajectory) {
            const int h = pathHandleHit(m_pointer);
            if (h < 0)
                continue;
            m_draggedHandle = h;
            m_dragTarget = kViewTrajectory;
            m_flags &= ~unsigned(kMouseSuspended);
            deselectAll();
            // A path handle drags the visible start key and keys as one block, so they are
            // selected for the length of the drag; the release deselects them again.
            for (int k = kViewStartKey; k <= kViewKey2; ++k) {
                if (m_visible[k]) {
                    m_selected[k] = true;
                    ++m_selectedCount;
                }
            }
            // Command is tested before Option here and below, so with both set the guide lines
            // win.
            if (command || option) {
                m_dragMode = command ? kDragGuideLine : kDragGuideCircle;
                if (setGuidePoint(kViewNone)) {
                    setGuideShrinkFromExtend();
                    fadeIn(command ? kFadeGuideLines : kFadeGuideCircles);
                }
            } else {
                m_dragMode = kDragSimple;
            }
            setStartPoint(kViewNone);
            m_dragOrigin = m_pointer;
            // Going backwards leaves the start key ahead of key 1 and key 1 ahead of key 2,
            // because each call puts its object in front. The path then goes in front of them all.
            for (int k = kViewKey2; k >= kViewStartKey; --k)
                if (m_visible[k])
                    forwardViewObjectOrder(ViewObject(k));
            forwardViewObjectOrder(kViewTrajectory);
            hit = kViewTrajectory;
            break;
        }
        if (!m_visible[o])
            continue;
        if (!withinObject(o)) {
            // The arrow is tried after the icon has missed, and only for objects 0 to 2, the ones
            // that have an arrow. The arrow codes follow the object order, so adding o gives the
            // right one.
            if (o <= kViewStartKey && arrowOffered(o, true) &&
                RoomERGeometry::onArrow(m_pointer, m_x[o], m_y[o], m_direction[o])) {
                m_dragTarget = ViewObject(kViewSourceArrow + o);
                fadeIn(FadeItem(o));
                deselectAll();
                forwardViewObjectOrder(o);
                hit = m_dragTarget;
                break;
            }
            continue;
        }
        // withinObject accepts either icon. If the pointer is more than 7 pixels from the current
        // one, it was the stored position that was hit, and the drag goes by the ghost.
        ViewObject code = o;
        if (o < 2 && distance(m_pointer, QPoint(m_x[o], m_y[o])) > 7)
            code = ViewObject(kViewSourceGhost + o);
        // Shift on a selected object takes it out of the selection and leaves no drag target.
        // Without Shift, the other selected objects stay selected so that the group can be
        // dragged.
        if (m_selected[o]) {
            if (shift) {
                m_selected[o] = false;
                --m_selectedCount;
            } else {
                m_dragTarget = code;
            }
        } else {
            m_selected[o] = true;
            ++m_selectedCount;
            m_dragTarget = code;
            // Done after this object has been counted, so the count cannot drop to 0 and fade out
            // the guides.
            if (!shift)
                releaseViewObjectSelect(o);
            if ((command || option) && setGuidePoint(o)) {
                const FadeItem f = command ? kFadeGuideLines : kFadeGuideCircles;
                // The fade is restarted from its beginning even if the guides were showing,
                // because they now belong to another object.
                m_fadeCount[f] = 0;
                m_fade[f] = kFadingIn;
                startDrawTimer();
            }
        }
        m_dragMode = command ? kDragGuideLine : (option ? kDragGuideCircle : kDragSimple);
        setStartPoint(kViewNone);
        m_dragOrigin = m_pointer;
        forwardViewObjectOrder(o);
        hit = code;
        break;
    }
    // Kept apart from m_dragTarget, since a Shift press that deselects an object has a hit but no
    // target. The move and release handlers begin a selection band only when this is none.
    m_pressHit = hit;
    if (hit == kViewNone) {
        m_dragOrigin = m_pointer;
        if (!shift && m_selectedCount > 0) {
            deselectAll();
            fadeOut(kFadeGuideLines);
            fadeOut(kFadeGuideCircles);
        }
    }
    m_lastMovePointer = m_pointer;
    update();
    // Cleared last. If no move event comes before the next press, withinObject sees it still clear
    // and lets that press step to the next object of a stack.
    m_flags &= ~unsigned(kPointerMoved);
}

// Passes a move with the left button down to the drag method for the current target; any other
// move only updates what is hovered. mouseEnter runs first and may change the mode or end the
// drag, so m_dragTarget is read after it.
void CRoomERPositionView::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint before = m_pointer;
    storePointer(e);
    mouseEnter();
    bool changed = false;
    if (m_pointer != before && (e->buttons() & Qt::LeftButton)) {
        // The objects and both ghosts share one case, as dragObject finds out by itself what is
        // selected.
        switch (dragsByPosition(m_dragTarget) ? kViewSource : m_dragTarget) {
        case kViewSource:
            changed = dragObject();
            break;
        case kViewRoom:
            // Arrow keys suspend the mouse for the room and path drags. Without this test the next
            // small mouse move would overwrite the step made by key. A new press on a corner or
            // handle lifts it.
            if (!(m_flags & kMouseSuspended))
                changed = dragRoomHandle();
            break;
        case kViewTrajectory:
            if (!(m_flags & kMouseSuspended))
                changed = dragObject();
            break;
        case kViewSourceArrow:
        case kViewListenerArrow:
        case kViewStartArrow:
            changed = dragArrow();
            break;
        case kViewNone:
            if (m_pressHit == kViewNone)
                changed = dragBackground();
            break;
        default:
            break;
        }
    } else {
        changed = mouseMoveNoDrag();
    }
    m_lastMovePointer = m_pointer;
    if (changed)
        update();
    m_flags |= kPointerMoved;
}

// Finishes the drag and clears the target. A release at a point that no move event reported gets
// one last drag step, so the result matches where the button came up.
void CRoomERPositionView::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    storePointer(e);
    mouseEnter();
    const bool moved = m_pointer != m_lastMovePointer;
    switch (dragsByPosition(m_dragTarget) ? kViewSource : m_dragTarget) {
    case kViewSource:
        if (moved)
            dragObject();
        m_dragTarget = kViewNone;
        break;
    case kViewRoom:
        if (!roomCornerHit(m_pointer))
            fadeOut(kFadeRoomHandles);
        if (!(m_flags & kMouseSuspended) && moved)
            dragRoomHandle();
        m_dragTarget = kViewNone;
        break;
    case kViewTrajectory:
        if (!(m_flags & kMouseSuspended) && moved)
            dragObject();
        // The keys were selected only for the path drag, so the selection ends with it.
        deselectAll();
        m_dragTarget = kViewNone;
        if (pathHandleHit(m_pointer) < 0)
            m_pathHover = false;
        break;
    case kViewSourceArrow:
    case kViewListenerArrow:
    case kViewStartArrow: {
        const int o = objectOf(m_dragTarget);
        if (!RoomERGeometry::onArrow(m_pointer, m_x[o], m_y[o], m_direction[o]))
            fadeOut(FadeItem(o));
        if (moved)
            dragArrow();
        m_dragTarget = kViewNone;
        break;
    }
    case kViewNone:
        if (m_pressHit == kViewNone) {
            if (moved)
                dragBackground();
            bool any = false;
            // The band adds to the existing selection. Counting down brings the lowest object
            // number to the front last, so the source ends up ahead of the others that were
            // caught.
            for (int o = kViewKey2; o >= kViewSource; --o) {
                if (m_inBand[o] && !m_selected[o]) {
                    m_selected[o] = true;
                    ++m_selectedCount;
                    forwardViewObjectOrder(ViewObject(o));
                    any = true;
                }
            }
            for (bool& b : m_inBand)
                b = false;
            if (any) {
                setStartPoint(kViewNone);
                setGuidePoint(kViewNone);
                if (m_flags & kCommandMode)
                    fadeIn(kFadeGuideLines);
                else if (m_flags & kOptionMode)
                    fadeIn(kFadeGuideCircles);
            }
            // An empty band marks the end of band selection; the update below then repaints
            // without it.
            m_band = QRect();
        }
        break;
    default:
        break;
    }
    update();
}

// Chooses the move by the mode fixed at the press or at the last mode key. An armed mode was
// entered with nothing being dragged, so it moves nothing until a press sets a real one.
bool CRoomERPositionView::dragObject()
{
    switch (m_dragMode) {
    case kDragSimple:
        return dragObjectSimple();
    case kDragGuideLine:
        return dragObjectGuideLine();
    case kDragGuideCircle:
        return dragObjectGuideCircle();
    case kDragArmed:
        break;
    }
    return false;
}

bool CRoomERPositionView::dragObjectSimple()
{
    const QPoint d = m_pointer - m_dragOrigin;
    return moveObjectSimple(RoomERGeometry::stepsLR(d.x()), RoomERGeometry::stepsFR(d.y()));
}

// Shifts every selected object by the same number of steps from its start. The shift is first cut
// until all of them fit, then written. With starts at 10 and 100 and a shift of 40, the second
// object cuts it to 26, so they land on 36 and 126 and keep their distance of 90. Cutting only
// brings the shift nearer to 0, so objects checked earlier still fit.
bool CRoomERPositionView::moveObjectSimple(int dLR, int dFR)
{
    if (!m_server)
        return false;
    // The selection moves as a block: the first object to reach a wall stops all.
    for (int o = 0; o < kObjects; ++o) {
        if (!m_selected[o])
            continue;
        if (m_startLR[o] + dLR < 0)
            dLR = -m_startLR[o];
        if (m_startLR[o] + dLR >= 127)
            dLR = 126 - m_startLR[o];
        if (m_startFR[o] + dFR < 0)
            dFR = -m_startFR[o];
        if (m_startFR[o] + dFR >= 127)
            dFR = 126 - m_startFR[o];
    }
    bool wrote = false;
    for (int o = 0; o < kObjects; ++o)
        if (m_selected[o] && writeObject(o, m_startLR[o] + dLR, m_startFR[o] + dFR))
            wrote = true;
    if (!wrote)
        return false;
    // From now on the object goes by its stored position, which may leave the room while its
    // icon stays at the wall.
    if (m_dragTarget == kViewSource)
        m_dragTarget = kViewSourceGhost;
    else if (m_dragTarget == kViewListener)
        m_dragTarget = kViewListenerGhost;
    valueChange(true);
    return true;
}

// Hands a guide drag over from the icon to the ghost once the current and stored positions differ.
// The target must change first, because setGuidePoint and setStartPoint choose between the two
// positions by it; the start comes last because it needs the new centre.
void CRoomERPositionView::refreshTargetGuides(FadeItem guides)
{
    if (m_dragTarget != kViewSource && m_dragTarget != kViewListener)
        return;
    const int o = m_dragTarget;
    if (m_lr[o] == m_storedLR[o] && m_fr[o] == m_storedFR[o])
        return;
    m_dragTarget = ViewObject(kViewSourceGhost + o);
    setGuidePoint(kViewNone);
    if (m_fade[guides] == kShown)
        setGuideShrinkFromExtend();
    setStartPoint(kViewNone);
}

// Gives the vector from the guide centre to where the dragged thing started: the handle for a
// path, otherwise the object. The guides are refreshed first since that can replace both points.
// Returns false below 10 pixels, which also keeps the callers from dividing by a length of 0.
bool CRoomERPositionView::guideRay(FadeItem guides, QPointF& v)
{
    refreshTargetGuides(guides);
    const int o = objectOf(m_dragTarget);
    const QPoint snapshot = m_dragTarget == kViewTrajectory ? m_handleStart
                            : o >= 0                        ? QPoint(m_startX[o], m_startY[o])
                                                            : m_centrePixel;
    v = QPointF(snapshot - m_centrePixel);
    // Too near the centre the ray has no direction to follow.
    return int(length(v)) > 9;
}

bool CRoomERPositionView::dragObjectGuideLine()
{
    QPointF v;
    if (!guideRay(kFadeGuideLines, v))
        return false;
    // Where the grabbed point would be if it followed the pointer freely.
    const QPointF w = v + QPointF(m_pointer - m_dragOrigin);
    const double av = std::atan2(v.x(), -v.y());
    const double aw = std::atan2(w.x(), -w.y());
    // Projects that point on the ray and divides by the ray's length, so sideways movement has no
    // effect. With v at 30, 0 and a pointer move of 15, 20, w is 45, 20 and the factor is 1.5.
    // Past the centre the factor turns negative.
    return moveObjectGuideLine(float(std::cos(av - aw) * length(w) / length(v)));
}

// Scales the distance of the selected objects from the guide centre, measured from their start: 1
// is the start itself and 0 the centre.
bool CRoomERPositionView::moveObjectGuideLine(float factor)
{
    if (!m_server)
        return false;
    double f = factor;
    // A single object may pass through the centre to the other side; a group stops there.
    if (m_guide.count > 1)
        f = std::max(f, 0.0);
    int newLR[kObjects];
    int newFR[kObjects];
    bool moving[kObjects] = {};
    auto along = [&](int o, double k, int& lr, int& fr) {
        const double px = m_centrePixel.x() + k * (m_startX[o] - m_centrePixel.x()) + 0.5;
        const double py = m_centrePixel.y() + k * (m_startY[o] - m_centrePixel.y()) + 0.5;
        lr = RoomERGeometry::pixelToValueLR(int(px));
        fr = RoomERGeometry::pixelToValueFR(int(py));
    };
    for (int o = 0; o < kObjects; ++o) {
        // An object that started on the centre has no ray to follow and stays put.
        if (!m_selected[o] || (m_startLR[o] == m_centreLR && m_startFR[o] == m_centreFR))
            continue;
        moving[o] = true;
        along(o, f, newLR[o], newFR[o]);
        if (inPan(newLR[o], newFR[o]))
            continue;
        // Cut the factor to the last half pixel along the ray that stays in the pan range.
        const double sigma = f >= 0 ? 1.0 : -1.0;
        const double l =
            length(QPointF(m_startX[o] - m_centrePixel.x(), m_startY[o] - m_centrePixel.y()));
        if (l <= 0)
            continue;
        double last = 1.0;
        // Walks outwards from the centre in half pixels and keeps the last distance that was still
        // inside. With a start 40 pixels out and the edge passed after 90, the factor becomes 90 /
        // 40 = 2.25.
        for (double k = 1.5; k < 2000; k += 0.5) {
            int lr = 0;
            int fr = 0;
            along(o, sigma * k / l, lr, fr);
            if (!inPan(lr, fr))
                break;
            last = k;
        }
        f = sigma * last / l;
        along(o, f, newLR[o], newFR[o]);
    }
    bool wrote = false;
    for (int o = 0; o < kObjects; ++o)
        if (moving[o] && writeObject(o, std::clamp(newLR[o], 0, 126), std::clamp(newFR[o], 0, 126)))
            wrote = true;
    if (!wrote)
        return false;
    valueChange(true);
    refreshTargetGuides(kFadeGuideLines);
    return true;
}

// Turns the selection by the angle between the pointer's bearing and the bearing reached so far.
// Bearings are in whole degrees, 0 pointing up and growing clockwise.
bool CRoomERPositionView::dragObjectGuideCircle()
{
    QPointF v;
    if (!guideRay(kFadeGuideCircles, v))
        return false;
    const QPointF w = v + QPointF(m_pointer - m_dragOrigin);
    const int beta = int(std::atan2(w.x(), -w.y()) * 180 / kPi + 0.5);
    // Brings the difference into -180 to 179, so the turn takes the short way round. From 170 to
    // -170 the plain difference is -340, and this gives 20. The second addition of 360 is needed
    // because % keeps the sign of a negative number.
    const int delta = (((beta - m_bearing + 540) % 360) + 360) % 360 - 180;
    return moveObjectGuideCircle(delta);
}

// Turns the selected objects around the guide centre by whole degrees and stops at the last degree
// where all of them are still inside the pan range. A zero turn does nothing.
bool CRoomERPositionView::moveObjectGuideCircle(int degrees)
{
    if (!m_server || degrees == 0)
        return false;
    // Turns the offset an object had at its start, not its current one, so many small turns do not
    // wear the radius away by rounding.
    auto turned = [&](int o, int angle, int& lr, int& fr) {
        const QPoint p = RoomERGeometry::getRotatePoint(float(m_startLR[o] - m_centreLR),
                                                        float(m_centreFR - m_startFR[o]), angle);
        lr = m_centreLR - p.x();
        fr = m_centreFR + p.y();
    };
    bool turning[kObjects] = {};
    for (int o = 0; o < kObjects; ++o)
        turning[o] = m_selected[o] && !(m_startLR[o] == m_centreLR && m_startFR[o] == m_centreFR);
    // The turn already made since the start; the new degrees are added to it because the offsets
    // are those of the start.
    const int base = m_bearing - m_pressBearing;
    const int step = degrees > 0 ? 1 : -1;
    int r = 0;
    // Tests degree by degree, as an object can leave the range and come back within one large
    // turn. If one of them would leave at the 13th degree of 30, r stays at 12 and the whole group
    // stops there.
    for (int t = step; std::abs(t) <= std::abs(degrees); t += step) {
        bool inside = true;
        for (int o = 0; o < kObjects && inside; ++o) {
            if (!turning[o])
                continue;
            int lr = 0;
            int fr = 0;
            turned(o, base + t, lr, fr);
            inside = inPan(lr, fr);
        }
        if (!inside)
            break;
        r = t;
    }
    bool wrote = false;
    for (int o = 0; o < kObjects; ++o) {
        if (!turning[o])
            continue;
        int lr = 0;
        int fr = 0;
        turned(o, base + r, lr, fr);
        if (writeObject(o, std::clamp(lr, 0, 126), std::clamp(fr, 0, 126)))
            wrote = true;
    }
    if (!wrote)
        return false;
    // Moves on by the degrees really made, not those asked for, and only after a write. A turn too
    // small to change a value is therefore not lost: the pointer's angle is still measured from
    // the old bearing.
    m_bearing = (((m_bearing + r + 540) % 360) + 360) % 360 - 180;
    valueChange(true);
    refreshTargetGuides(kFadeGuideCircles);
    return true;
}

// A negative aspect means the pointer gives no usable one. An unchanged aspect is not written
// either, so value changes are reported only for real ones.
bool CRoomERPositionView::dragRoomHandle()
{
    if (!m_server)
        return false;
    const int aspect = RoomERGeometry::aspectFromCorner(m_pointer, m_quadrantX, m_quadrantY);
    if (aspect < 0 || aspect == m_aspect)
        return false;
    writeParam(kAspectIndex, aspect);
    valueChange(true);
    return true;
}

// Points the arrow of object 0, 1 or 2 at the pointer, and writes only when the direction differs
// from the one shown.
bool CRoomERPositionView::dragArrow()
{
    if (!m_server)
        return false;
    const int o = objectOf(m_dragTarget);
    if (o < 0 || o > kViewStartKey)
        return false;
    const int direction = RoomERGeometry::arrowDirectionTo(m_x[o], m_y[o], m_pointer);
    if (direction == m_direction[o])
        return false;
    writeParam(kDirectionIndex[o], direction);
    valueChange(true);
    return true;
}

// Stretches the band from the press to the pointer and marks what lies in it. An object counts if
// its icon, its stored icon or its offered arrow is inside. The marks become a selection at the
// release, so an object can still drop out when the band shrinks. Returns whether anything needs
// repainting.
bool CRoomERPositionView::dragBackground()
{
    const QRect band = QRect(m_dragOrigin, m_pointer).normalized() & m_area;
    bool changed = band != m_band;
    m_band = band;
    for (int o = 0; o < kObjects; ++o) {
        bool in = false;
        if (m_visible[o]) {
            in = RoomERGeometry::containsObject(band, m_x[o], m_y[o]);
            if (o < 2)
                in = in || RoomERGeometry::containsObject(band, m_storedX[o], m_storedY[o]);
            if (o <= kViewStartKey && arrowOffered(o, false))
                in = in || RoomERGeometry::containsArrow(band, m_x[o], m_y[o], m_direction[o]);
        }
        if (in != m_inBand[o]) {
            m_inBand[o] = in;
            changed = true;
        }
    }
    return changed;
}

// Called when a guide mode ends during a drag. The drag goes on only if the pointer is still on
// the dragged icon, ghost or handle; otherwise the target is cleared, so that the thing does not
// jump to a pointer it was no longer under.
bool CRoomERPositionView::continueDrag()
{
    const int o = objectOf(m_dragTarget);
    if (m_dragTarget <= kViewKey2 &&
        distance(m_pointer, QPoint(m_x[m_dragTarget], m_y[m_dragTarget])) <= 7)
        return true;
    if ((m_dragTarget == kViewSourceGhost || m_dragTarget == kViewListenerGhost) &&
        distance(m_pointer, QPoint(m_storedX[o], m_storedY[o])) <= 7)
        return true;
    if (m_dragTarget == kViewTrajectory) {
        if (m_draggedHandle >= 0 && m_draggedHandle < m_handleCount &&
            std::abs(m_pointer.x() - m_handle[m_draggedHandle].x()) <= 4 &&
            std::abs(m_pointer.y() - m_handle[m_draggedHandle].y()) <= 4)
            return true;
        m_pathHover = false;
    }
    m_dragTarget = kViewNone;
    return false;
}

// Enters the mode of a modifier key. Returns true if the mode changed, which tells the key handler
// to repaint. The held flags are not touched here: a key can be held without its mode being on.
bool CRoomERPositionView::pressFunctionalKey(int key)
{
    if (key == Qt::Key_Control || key == Qt::Key_Alt) {
        const bool command = key == Qt::Key_Control;
        const unsigned mode = command ? kCommandMode : kOptionMode;
        if (m_flags & mode)
            return false;
        // Lets the release of Shift return to the guide mode that was used last.
        m_lastModeKey = key;
        if (m_flags & kShiftMode) {
            m_flags &= ~unsigned(kShiftMode);
            unsetCursor();
        }
        // One mode at a time: the other mode's guides go with it.
        const unsigned other = command ? kOptionMode : kCommandMode;
        if (m_flags & other) {
            m_flags &= ~other;
            fadeOut(command ? kFadeGuideCircles : kFadeGuideLines);
        }
        m_flags |= mode;
        m_dragMode =
            m_dragTarget == kViewNone ? kDragArmed : (command ? kDragGuideLine : kDragGuideCircle);
        if (setGuidePoint(kViewNone) && (m_flags & kPointerInside))
            fadeIn(command ? kFadeGuideLines : kFadeGuideCircles);
        // Starts afresh from the present positions and pointer, so that changing the mode in mid
        // drag does not apply the movement made so far a second time.
        setStartPoint(kViewNone);
        m_dragOrigin = m_pointer;
        return true;
    }
    if (key == Qt::Key_Shift) {
        // Shift gives way to both guide modes, so it has no effect while one of them is on.
        if (m_flags & (kShiftMode | kCommandMode | kOptionMode))
            return false;
        m_flags |= kShiftMode;
        const QPixmap& cursor = picture(kPicCursor);
        if (!cursor.isNull())
            setCursor(QCursor(cursor, 0, 0));
        return true;
    }
    return false;
}

// Leaves a mode and falls back to another modifier that is still held: the other guide key first,
// then Shift. The mode flag is cleared before that, since pressFunctionalKey would refuse Shift
// while a guide mode is on.
bool CRoomERPositionView::releaseFunctionalKey(int key)
{
    if (key == Qt::Key_Control || key == Qt::Key_Alt) {
        const bool command = key == Qt::Key_Control;
        const unsigned mode = command ? kCommandMode : kOptionMode;
        if (!(m_flags & mode))
            return false;
        m_flags &= ~mode;
        m_dragMode = kDragSimple;
        setGuidePoint(kViewNone);
        fadeOut(command ? kFadeGuideLines : kFadeGuideCircles);
        setStartPoint(kViewNone);
        m_dragOrigin = m_pointer;
        const bool path = m_dragTarget == kViewTrajectory;
        // When a path drag ends here, no release case for the path will follow, so its temporary
        // selection is dropped now.
        if (!continueDrag() && path)
            deselectAll();
        const unsigned otherHeld = command ? kOptionHeld : kCommandHeld;
        if (m_flags & otherHeld)
            pressFunctionalKey(command ? Qt::Key_Alt : Qt::Key_Control);
        else if (m_flags & kShiftHeld)
            pressFunctionalKey(Qt::Key_Shift);
        return true;
    }
    if (key == Qt::Key_Shift) {
        if (!(m_flags & kShiftMode))
            return false;
        m_flags &= ~unsigned(kShiftMode);
        unsetCursor();
        if (m_flags & (kCommandHeld | kOptionHeld))
            pressFunctionalKey(m_lastModeKey);
        return true;
    }
    return false;
}

// Brings the modes into line with the held flags and takes the keyboard when the pointer first
// comes in. The press, move and release handlers all call it after storePointer.
void CRoomERPositionView::mouseEnter()
{
    // Modes whose key is up are left before new ones are entered. releaseFunctionalKey may itself
    // switch to another held key, and the tests that follow take that into account.
    if ((m_flags & kCommandMode) && !(m_flags & kCommandHeld))
        releaseFunctionalKey(Qt::Key_Control);
    if ((m_flags & kOptionMode) && !(m_flags & kOptionHeld))
        releaseFunctionalKey(Qt::Key_Alt);
    if (!(m_flags & (kCommandMode | kOptionMode))) {
        if (m_flags & kCommandHeld)
            pressFunctionalKey(Qt::Key_Control);
        else if (m_flags & kOptionHeld)
            pressFunctionalKey(Qt::Key_Alt);
    }
    if (!(m_flags & (kCommandHeld | kOptionHeld))) {
        if ((m_flags & kShiftHeld) && !(m_flags & kShiftMode))
            pressFunctionalKey(Qt::Key_Shift);
        else if (!(m_flags & kShiftHeld) && (m_flags & kShiftMode))
            releaseFunctionalKey(Qt::Key_Shift);
    }
    if (m_selectedCount > 0) {
        if (m_flags & kCommandMode)
            fadeIn(kFadeGuideLines);
        else if (m_flags & kOptionMode)
            fadeIn(kFadeGuideCircles);
    }
    if (!(m_flags & kPointerInside)) {
        m_flags |= kPointerInside;
        update();
        // Noted before the keyboard is grabbed: keyPressEvent uses it to tell a view in use from
        // one that the pointer only crosses.
        if (hasFocus())
            m_flags |= kHadFocus;
        else
            m_flags &= ~unsigned(kHadFocus);
        // Lets the keys reach the view without a click. mouseLeave gives the keyboard back, and
        // the inside flag keeps the two calls paired.
        grabKeyboard();
    }
}

// Also runs when the focus is lost. An arrow or room corner that is being dragged keeps its
// highlight, as the drag goes on outside the view.
void CRoomERPositionView::mouseLeave()
{
    for (int a = 0; a < 3; ++a)
        if (m_dragTarget != ViewObject(kViewSourceArrow + a))
            fadeOut(FadeItem(a));
    fadeOut(kFadeGuideLines);
    fadeOut(kFadeGuideCircles);
    if (m_dragTarget != kViewRoom)
        fadeOut(kFadeRoomHandles);
    if (m_flags & kPointerInside) {
        m_flags &= ~unsigned(kPointerInside);
        update();
        releaseKeyboard();
    }
}

void CRoomERPositionView::leaveEvent(QEvent*)
{
    mouseLeave();
}

// Walks from front to back and gives the hover to the first thing under the pointer. The loop runs
// on after a hit so that everything behind it loses its highlight. The result covers only ghosts
// and the path; the arrows and room corners repaint through their fades, which start the draw
// timer.
bool CRoomERPositionView::mouseMoveNoDrag()
{
    const bool ghostBefore[2] = {m_ghostHover[0], m_ghostHover[1]};
    const bool pathBefore = m_pathHover;
    bool taken = false;
    for (ViewObject o : m_order) {
        if (o == kViewRoom) {
            if (!taken && roomCornerHit(m_pointer)) {
                fadeIn(kFadeRoomHandles);
                taken = true;
            } else {
                fadeOut(kFadeRoomHandles);
            }
            continue;
        }
        if (o == kViewTrajectory) {
            m_pathHover = !taken && pathHandleHit(m_pointer) >= 0;
            taken = taken || m_pathHover;
            continue;
        }
        if (o < 2)
            m_ghostHover[o] = false;
        if (!m_visible[o]) {
            if (o <= kViewStartKey)
                fadeOut(FadeItem(o));
            continue;
        }
        if (taken) {
            if (o <= kViewStartKey)
                fadeOut(FadeItem(o));
            continue;
        }
        // On the icon itself the arrow's fade is left alone, so an arrow already showing stays
        // while the pointer crosses from it to the icon.
        if (distance(m_pointer, QPoint(m_x[o], m_y[o])) <= 7) {
            taken = true;
            continue;
        }
        if (o < 2 && distance(m_pointer, QPoint(m_storedX[o], m_storedY[o])) < 8) {
            m_ghostHover[o] = true;
            taken = true;
            continue;
        }
        if (o <= kViewStartKey) {
            if (arrowOffered(o, true) &&
                RoomERGeometry::onArrow(m_pointer, m_x[o], m_y[o], m_direction[o])) {
                fadeIn(FadeItem(o));
                taken = true;
            } else {
                fadeOut(FadeItem(o));
            }
        }
    }
    return ghostBefore[0] != m_ghostHover[0] || ghostBefore[1] != m_ghostHover[1] ||
           pathBefore != m_pathHover;
}

// Modifier keys change the mode; arrow keys move the room corner or the selection by one small
// step. Each way out after the modifier block sets kKeyHandled, which event reads to avoid
// handling the same key twice.
void CRoomERPositionView::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    if (key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Shift) {
        m_flags |= key == Qt::Key_Control ? kCommandHeld
                   : key == Qt::Key_Alt   ? kOptionHeld
                                          : kShiftHeld;
        if (pressFunctionalKey(key))
            update();
    }
    // Menu shortcuts keep working while the pointer merely passes over the view.
    if (!(m_flags & kPointerInside) ||
        (!(m_flags & kHadFocus) && (e->modifiers() & Qt::ControlModifier))) {
        m_flags |= kKeyHandled;
        return;
    }
    // From the first key accepted here, Command combinations count as meant for the view as well.
    m_flags |= kHadFocus;
    if (!isArrowKey(key)) {
        m_flags |= kKeyHandled;
        return;
    }
    const bool up = key == Qt::Key_Up || key == Qt::Key_Right;
    if (m_dragTarget == kViewRoom) {
        // The word's range is 0 to 60; the view keeps the room within it.
        const int aspect = RoomERGeometry::clampAspect(m_aspect + (up ? 1 : -1));
        if (aspect != m_aspect) {
            writeParam(kAspectIndex, aspect);
            valueChange(true);
        }
        m_flags |= kMouseSuspended | kKeyHandled;
        return;
    }
    // The frontmost selected object is the reference: the size and direction of the step are
    // worked out for it, and the others follow by the same shift, turn or factor.
    int ref = -1;
    for (ViewObject o : m_order) {
        if (o <= kViewKey2 && m_selected[o]) {
            ref = o;
            break;
        }
    }
    if (ref < 0) {
        m_flags |= kKeyHandled;
        return;
    }
    setFocus();
    if (m_flags & kOptionMode) {
        const int dLR = editLR(ref) - m_centreLR;
        const int dFR = editFR(ref) - m_centreFR;
        const int len = int(std::sqrt(double(dLR * dLR + dFR * dFR)));
        // A reference on the centre has no arc to step along: the key does nothing.
        if (len > 0) {
            // Chooses an angle whose arc is about 2 values long at this radius, and at least 1
            // degree. At radius 40 that is 2.86, rounded to 3 degrees.
            const double step = std::max(1.0, 360.0 / (kPi * len));
            moveObjectGuideCircle(up ? int(step + 0.5) : -int(step + 0.5));
        }
    } else if (m_flags & kCommandMode) {
        const int oLR = m_startLR[ref] - m_centreLR;
        const int oFR = m_startFR[ref] - m_centreFR;
        // 1 leads away from the centre along the start's side and -1 the other way. Left therefore
        // means -1 for an object that started right of the centre and 1 for one left of it. An
        // arrow across an axis without an offset gives 0 and does nothing.
        int sign = 0;
        switch (key) {
        case Qt::Key_Left:
            sign = oLR >= 1 ? -1 : (oLR <= -1 ? 1 : 0);
            break;
        case Qt::Key_Right:
            sign = oLR >= 1 ? 1 : (oLR <= -1 ? -1 : 0);
            break;
        case Qt::Key_Up:
            sign = oFR >= 1 ? 1 : (oFR <= -1 ? -1 : 0);
            break;
        default:
            sign = oFR >= 1 ? -1 : (oFR <= -1 ? 1 : 0);
            break;
        }
        const double lenO = std::sqrt(double(oLR * oLR + oFR * oFR));
        if (sign != 0 && lenO > 0) {
            const int cLR = editLR(ref) - m_centreLR;
            const int cFR = editFR(ref) - m_centreFR;
            double d = std::sqrt(double(cLR * cLR + cFR * cFR));
            // Tells whether the object has passed the centre since its start, judged by LR unless
            // the start has no offset there. Its distance then counts as negative. With a start 30
            // to the right, now 10 to the left, Right gives -10 + 1 = -9 and a factor of -0.3.
            const bool opposite =
                oLR != 0 ? (cLR > 0) != (oLR > 0) && cLR != 0 : (cFR > 0) != (oFR > 0) && cFR != 0;
            if (opposite)
                d = -d;
            d += sign;
            auto target = [&](double f, int& lr, int& fr) {
                const double px = m_centrePixel.x() + f * (m_startX[ref] - m_centrePixel.x()) + 0.5;
                const double py = m_centrePixel.y() + f * (m_startY[ref] - m_centrePixel.y()) + 0.5;
                lr = RoomERGeometry::pixelToValueLR(int(px));
                fr = RoomERGeometry::pixelToValueFR(int(py));
            };
            int lr = 0;
            int fr = 0;
            target(d / lenO, lr, fr);
            // One step may round to the value already there, and the key would seem dead. Half
            // steps are added until a value changes, with a limit of 256 tries to end the search.
            for (int i = 0; i < 256 && lr == editLR(ref) && fr == editFR(ref); ++i) {
                d += 0.5 * sign;
                target(d / lenO, lr, fr);
            }
            if (lr < 127 && fr >= 0 && fr <= 126)
                moveObjectGuideLine(float(d / lenO));
        }
    } else {
        // moveObjectSimple counts from the start, so the distance already moved has to be
        // included. From a start of 60 and a present 65, Right passes 6 and gives 66.
        const int oLR = editLR(ref) - m_startLR[ref];
        const int oFR = editFR(ref) - m_startFR[ref];
        switch (key) {
        case Qt::Key_Left:
            moveObjectSimple(oLR - 1, oFR);
            break;
        case Qt::Key_Up:
            moveObjectSimple(oLR, oFR + 1);
            break;
        case Qt::Key_Right:
            moveObjectSimple(oLR + 1, oFR);
            break;
        default:
            moveObjectSimple(oLR, oFR - 1);
            break;
        }
    }
    // Holds the mouse off a path drag, so that the key's step is not undone by the next move.
    m_flags |= kMouseSuspended | kKeyHandled;
}

// The held flag goes first, so the fallback in releaseFunctionalKey sees just the keys that are
// still down.
void CRoomERPositionView::keyReleaseEvent(QKeyEvent* e)
{
    const int key = e->key();
    if (key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Shift)
        return;
    m_flags &= ~unsigned(key == Qt::Key_Control ? kCommandHeld
                         : key == Qt::Key_Alt   ? kOptionHeld
                                                : kShiftHeld);
    if (releaseFunctionalKey(key))
        update();
}

// Offers key presses and mouse buttons to the server's filter before the view handles them. A
// mouse event the filter takes goes no further. For a key its answer is ignored and kKeyHandled
// decides, since the filter may already have handed the key back.
bool CRoomERPositionView::event(QEvent* e)
{
    // Nothing the view does may end the program from inside Qt's event delivery: a failure
    // is said once and the event counts as handled.
    try {
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // The server's filter hands the key back to the view itself: that call only
            // handles it.
            if (!m_offeringToFilter) {
                // Cleared before the offer, so that a flag left by an earlier key cannot make this
                // one look handled.
                m_flags &= ~unsigned(kKeyHandled);
                // Command and Option only change the mode; they change no word.
                if (k->key() != Qt::Key_Control && k->key() != Qt::Key_Alt)
                    offerToServerFilter(e);
            }
            if (!(m_flags & kKeyHandled))
                keyPressEvent(k);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            if (!m_offeringToFilter && offerToServerFilter(e))
                return true;
            break;
        case QEvent::KeyRelease:
            keyReleaseEvent(static_cast<QKeyEvent*>(e));
            return true;
        case QEvent::FocusOut:
            // Without focus the keyboard grab has to end too; QFrame still gets the event
            // afterwards.
            mouseLeave();
            break;
        default:
            break;
        }
        return QFrame::event(e);
    } catch (const std::exception& ex) {
        warnOnce(ex.what());
    } catch (...) {
        warnOnce("unknown failure");
    }
    return true;
}

// Returns whether the filter took the event, or false without a server. While the call runs,
// m_offeringToFilter keeps event from offering the same thing again when the filter calls back
// into the view.
bool CRoomERPositionView::offerToServerFilter(QEvent* e)
{
    if (!m_server)
        return false;
    // The view keeps the server's filter off its gestures, whose Command and Option mean
    // something else here, and lets it see the few it takes the edit's undo step from. A
    // Command press slides along the guide lines; it must not be the reset to defaults it is
    // on other controls.
    struct Lowered
    {
        CRoomERPositionView* view;
        // Initialised from view, as is defaultKind, so view must stay declared before both. The
        // pointer turns null if the view is destroyed during the call, and the destructor then
        // leaves its members alone.
        const QPointer<CRoomERPositionView> alive{view};
        const int defaultKind = view->numDefaultKind();
        Lowered(CRoomERPositionView* v) : view(v)
        {
            view->m_offeringToFilter = true;
            view->TMemProxy::setNumDefaultKind(0);
            view->setDisabledUI(false);
        }
        ~Lowered()
        {
            if (!alive)
                return;
            view->setDisabledUI(true);
            view->TMemProxy::setNumDefaultKind(defaultKind);
            view->m_offeringToFilter = false;
        }
    } lowered(this);
    return m_server->doEventFilter(this, e, 0);
}

// The flag belongs to the view and is not reset here, so a failure that comes back on every mouse
// move prints one line and not a flood.
void CRoomERPositionView::warnOnce(const char* what)
{
    if (m_warned)
        return;
    m_warned = true;
    qWarning("Room view: %s; the view goes on with what it showed", what);
}
