#pragma once

#include "server/TMemProxy.h"
#include "spatialviews/RoomERGeometry.h"

#include <QBitmap>
#include <QFrame>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

class CSimpleNotifier;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QTimerEvent;

// The room of the early-reflection effect seen from above: the source and the listener with
// their facing directions, the loudspeakers around the listener, the start and key positions of
// whichever of the two is automated with the path between them, and the lit position marks.
// The engineer drags the objects (freely, along guide lines through a guide centre with Command,
// around guide circles with Option, adding to the selection with Shift), turns directions by
// their arrows, changes the room's aspect by its corners and nudges with the arrow keys. Every
// edit is written to the console at once; the view mutes its own notifications around its writes
// and recomputes itself instead.
class CRoomERPositionView : public QFrame, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)

public:
    enum ViewObject
    {
        kViewSource = 0,
        kViewListener = 1,
        kViewStartKey = 2,
        kViewKey1 = 3,
        kViewKey2 = 4,
        kViewRoom = 5,
        kViewTrajectory = 6,
        kViewSourceGhost = 7,
        kViewListenerGhost = 8,
        kViewSourceArrow = 9,
        kViewListenerArrow = 10,
        kViewStartArrow = 11,
        kViewNone = 12
    };
    Q_ENUM(ViewObject)

    // The fades of the arrows, guides and room handles.
    enum FadeState
    {
        kFadingIn = 0,
        kFadingOut = 1,
        kShown = 2,
        kHidden = 3
    };
    enum FadeItem
    {
        kFadeSourceArrow = 0,
        kFadeListenerArrow = 1,
        kFadeStartArrow = 2,
        kFadeGuideLines = 3,
        kFadeGuideCircles = 4,
        kFadeRoomHandles = 5,
        kFadeItems = 6
    };
    enum DragMode
    {
        kDragSimple = 0,
        kDragGuideLine = 1,
        kDragGuideCircle = 2,
        kDragArmed = 3
    };
    // Bits of the flags word.
    enum Flag : unsigned
    {
        kPointerInside = 0x1,
        kPointerMoved = 0x2,
        kShiftHeld = 0x4,
        kCommandHeld = 0x8,
        kOptionHeld = 0x10,
        kShiftMode = 0x20,
        kCommandMode = 0x40,
        kOptionMode = 0x80,
        kTimerRunning = 0x100,
        kAcceptValues = 0x200,
        kKeyHandled = 0x400,
        kMouseSuspended = 0x800,
        kHadFocus = 0x1000
    };

    static constexpr int kObjects = 5;
    static constexpr int kOrder = 7;
    static constexpr int kMarks = 10;

    // The pictures: indices into the loaded list.
    enum Picture
    {
        kPicSource,
        kPicListener,
        kPicSourceGhost,
        kPicListenerGhost,
        kPicSourceStart,
        kPicSourceKey1,
        kPicSourceKey2,
        kPicListenerStart,
        kPicListenerKey1,
        kPicListenerKey2,
        kPicRoomHandle,
        kPicPathHandle,
        kPicShift,
        kPicCommand,
        kPicOption,
        kPicNameLeft,
        kPicNameRight,
        kPicCursor,
        kPictures
    };
    static const char* const kPictureNames[kPictures];

    explicit CRoomERPositionView(QWidget* parent = nullptr, const char* name = nullptr);
    ~CRoomERPositionView() override;

    QObject* proxyObject() override { return this; }
    void connectMemAPI() override;
    void disconnectMemAPI() override;
    QString namedAddress() const override { return TMemProxy::namedAddress(); }

    // The console's arithmetic, shared with every other user of the room.
    static int getDegFirmware(int x, int y) { return RoomERGeometry::getDegFirmware(x, y); }
    static int getLengthFirmware(int a, int b) { return RoomERGeometry::getLengthFirmware(a, b); }
    static QPoint getRotatePoint(float x, float y, int deg)
    {
        return RoomERGeometry::getRotatePoint(x, y, deg);
    }
    static bool isCross(QPoint p1, QPoint p2, QPoint p3, QPoint p4)
    {
        return RoomERGeometry::isCross(p1, p2, p3, p4);
    }
    static bool containsArrow(QRect rect, int x, int y, int deg)
    {
        return RoomERGeometry::containsArrow(rect, x, y, deg);
    }
    static bool containsObject(QRect rect, int x, int y)
    {
        return RoomERGeometry::containsObject(rect, x, y);
    }

    // The marks of the shared store.
    int getMarkCount(int mark) const;
    int getMarkLR(int mark, int k) const;
    int getMarkFR(int mark, int k) const;

    QPixmap lookupPixmapInCache() const { return QPixmap(); }
    static QBitmap createMask(const QPixmap& pixmap, int x, int y);

    // What the view shows, for its form and its tests.
    bool valuesLoaded() const { return m_valuesLoaded; }
    QRect roomRect() const { return m_room; }
    int lrHalfRange() const { return m_lrHalf; }
    int frHalfRange() const { return m_frHalf; }
    float pixelsPerMetre() const { return m_ppm; }
    // The object's pixel (its limited position) and, for source and listener, the pixel of its
    // stored position.
    QPoint objectPixel(ViewObject o) const;
    QPoint storedPixel(ViewObject o) const;
    int objectLR(ViewObject o) const { return m_lr[o]; }
    int objectFR(ViewObject o) const { return m_fr[o]; }
    bool isVisible(ViewObject o) const { return m_visible[o]; }
    bool isSelected(ViewObject o) const { return m_selected[o]; }
    int selectedCount() const { return m_selectedCount; }
    ViewObject dragTarget() const { return m_dragTarget; }
    unsigned viewFlags() const { return m_flags; }
    const QPolygon& arrow(int i) const { return m_arrow[i]; }
    bool arrowShown(int i) const { return m_arrowShown[i]; }
    int pathHandleCount() const { return m_handleCount; }
    QPoint pathHandle(int i) const { return m_handle[i]; }
    bool markLit(int mark) const { return mark >= 0 && mark < kMarks && m_markLit[mark]; }
    bool markHighlighted(int mark) const
    {
        return mark >= 0 && mark < kMarks && m_markHighlighted[mark];
    }
    int notifierCount() const { return m_notifiers.size(); }
    // The pair of objects the header shows, their distance and bearings as drawn.
    ViewObject headerA() const;
    ViewObject headerB() const;

    // Editing operations; the drag and move operations answer whether they wrote.
    void mouseEnter();
    void mouseLeave();
    bool mouseMoveNoDrag();
    bool withinObject(ViewObject o);
    bool continueDrag();
    bool dragObject();
    bool dragObjectSimple();
    bool moveObjectSimple(int dLR, int dFR);
    bool dragObjectGuideLine();
    bool moveObjectGuideLine(float factor);
    bool dragObjectGuideCircle();
    bool moveObjectGuideCircle(int degrees);
    bool dragRoomHandle();
    bool dragArrow();
    bool dragBackground();
    bool releaseViewObjectSelect(ViewObject keep);
    bool pressFunctionalKey(int key);
    bool releaseFunctionalKey(int key);
    bool setGuidePoint(ViewObject o);
    void setGuideShrinkFromExtend();
    void setStartPoint(ViewObject o);
    bool forwardViewObjectOrder(ViewObject o);
    bool behindViewObjectOrder(ViewObject o);
    void startDrawTimer();

    void repaintScreen();
    void repaintScreenPrimitive(QPainter& p, const QRect* rect);
    void drawSpeaker(QPainter& p, int x, int y, int deg);
    QPoint drawTrajectory(QPainter& p, int x1, int y1, int x2, int y2, bool smooth, int x0, int y0,
                          int x3, int y3);
    void drawObjectLength(QPainter& p, ViewObject a, ViewObject b, QPoint& handle,
                          ViewObject third);

signals:
    void markChanged(int mark);

public slots:
    void process(const UINT8* data, int command, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void markChange(int mark);
    void valueChange();
    void valueChange(bool local);
    void setMark(int mark);
    void lightsOffMark(int mark);
    void lightsOnMark(int mark);
    void highlightMark(int mark);

protected:
    bool event(QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    struct Guide
    {
        int count = 0;
        int x[kObjects] = {};
        int y[kObjects] = {};
        int lr[kObjects] = {};
        int fr[kObjects] = {};
    };

    void loadImages();
    void deleteNotifiers();
    const QPixmap& picture(Picture p) const;
    void drawFrame(QPainter& p, Picture pic, int frame, int x, int y) const;
    void storePointer(QMouseEvent* e);
    int param(int index) const;
    void writeParam(int index, int value);
    bool writeObject(int o, int lr, int fr);
    // The object index of an object, ghost or arrow code.
    static int objectOf(ViewObject o);
    // The value the object is edited by: the stored value for source and listener.
    int editLR(int o) const { return o < 2 ? m_storedLR[o] : m_lr[o]; }
    int editFR(int o) const { return o < 2 ? m_storedFR[o] : m_fr[o]; }
    void fadeIn(FadeItem f);
    void fadeOut(FadeItem f);
    bool arrowOffered(int o, bool forPress) const;
    bool roomCornerHit(QPoint p) const;
    int pathHandleHit(QPoint p) const;
    void deselectAll();
    void refreshTargetGuides(FadeItem guides);
    // The dragged object's snapshot pixel (the path handle's start point) less the guide centre;
    // false while it lies within 9 pixels of the centre.
    bool guideRay(FadeItem guides, QPointF& v);
    void advanceFades();
    void drawGuides(QPainter& p);
    void drawOverlay(QPainter& p);
    void drawObject(QPainter& p, int entry);
    void drawHeader(QPainter& p);
    void drawPath(QPainter& p);
    void drawGrid(QPainter& p);
    bool labelFree(const QRect& r) const;
    void warnOnce(const char* what);
    // The server's event filter sees the event as it sees a control's; true when it took it.
    bool offerToServerFilter(QEvent* e);

    static constexpr int kAspectIndex = 25;
    // kEffectParam3, 7 and 18: the source's, the listener's and the start key's direction.
    static constexpr int kDirectionIndex[3] = {18, 22, 33};

    QRect m_area;
    QRect m_room;
    QRect m_band;
    QPoint m_handle[3];
    int m_handleCount = 0;
    QPoint m_pointer;
    QPoint m_dragOrigin;
    QPolygon m_arrow[3];
    bool m_arrowShown[3] = {false, false, false};
    QList<QPixmap> m_pictures;
    QPixmap m_stipple;
    QList<CSimpleNotifier*> m_notifiers;
    // Every notifier of the current binding, the copying ones and the others.
    QList<CSimpleNotifier*> m_allNotifiers;
    unsigned m_flags = kAcceptValues;
    bool m_visible[kObjects] = {true, true, false, false, false};
    bool m_selected[kObjects] = {};
    bool m_inBand[kObjects] = {};
    bool m_ghostHover[2] = {};
    bool m_pathHover = false;
    bool m_markLit[kMarks] = {};
    bool m_markHighlighted[kMarks] = {};
    bool m_valuesLoaded = false;

    // The parameter mirror.
    int m_lr[kObjects] = {63, 63, 63, 63, 63};
    int m_fr[kObjects] = {63, 63, 63, 63, 63};
    int m_direction[3] = {};
    int m_directivity = 0;
    int m_scale = 0;
    int m_aspect = 30;
    int m_directionMode[2] = {};
    int m_assign = 1;
    int m_playback = 0;
    int m_keyTime[2] = {};
    int m_smooth = 0;
    int m_surroundMode = 0;

    int m_x[kObjects] = {};
    int m_y[kObjects] = {};
    int m_storedX[2] = {};
    int m_storedY[2] = {};
    int m_storedLR[2] = {63, 63};
    int m_storedFR[2] = {63, 63};
    int m_lrHalf = 63;
    int m_frHalf = 63;

    int m_lastModeKey = 0;
    int m_selectedCount = 0;
    int m_fadeCount[kFadeItems] = {};
    FadeState m_fade[kFadeItems] = {kHidden, kHidden, kHidden, kHidden, kHidden, kHidden};
    Guide m_guide;
    Guide m_guideCopy;
    int m_quadrantX = 1;
    int m_quadrantY = 1;
    int m_startX[kObjects] = {};
    int m_startY[kObjects] = {};
    int m_startLR[kObjects] = {};
    int m_startFR[kObjects] = {};
    QPoint m_handleStart;
    QPoint m_centrePixel{161, 161};
    int m_centreLR = 63;
    int m_centreFR = 63;
    int m_pressBearing = 0;
    int m_bearing = 0;
    int m_historyCount[2] = {};
    int m_historyLR[2][4] = {};
    int m_historyFR[2][4] = {};
    int m_draggedHandle = 0;
    float m_ppm = 70.25f;
    ViewObject m_order[kOrder] = {kViewSource, kViewListener, kViewStartKey,  kViewKey1,
                                  kViewKey2,   kViewRoom,     kViewTrajectory};
    ViewObject m_pressHit = kViewNone;
    // The front of the drawing order as the last press began.
    ViewObject m_pressFront = kViewSource;
    ViewObject m_dragTarget = kViewNone;
    DragMode m_dragMode = kDragArmed;
    QPoint m_lastMovePointer;
    int m_timerId = 0;
    bool m_warned = false;
    bool m_offeringToFilter = false;
};
