#pragma once

#include "server/TMemProxy.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class CCircleDegreeAnimation;
class CSimpleNotifier;
class QPainter;
class QTimer;

namespace AutoDopplerHelpers {
class CAnimation;
class CLineStretchAnimation;
} // namespace AutoDopplerHelpers

// The round scope of the field-rotation editor: the surround field of one effect unit drawn as
// an ellipse (size the radius, shape the R ratio, centre the offsets, a line for the rotation)
// over the console's real speaker layout, with the virtual speakers around it and handles that
// edit it. It shows and edits one of three value sets, the current values or key 1 or key 2
// (the two ends between which the effect moves the field by itself), and finds every value of
// the effect element on its own channel, the effect unit.
class CFrotFieldScope : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    // Widget pixels: the centre of the scope, where offset (0, 0) lies.
    static constexpr int kGraphCenterX = 158;
    static constexpr int kGraphCenterY = 159;
    static QPoint GraphCenter() { return QPoint(kGraphCenterX, kGraphCenterY); }
    // Pixels per parameter unit of every position and length.
    static constexpr double kScale = 1.3333333333333333;
    // The picture is clipped to this circle; the pointer counts as inside below the other.
    static constexpr int kScopeRadius = 147;
    static constexpr int kInsideRadius = 149;
    // A handle's hit square from its top-left corner, and the way to its centre.
    static constexpr int kHandleSize = 11;
    static constexpr int kHandleCenter = 5;
    // The virtual speakers lie on an ellipse this much larger in both semi-axes.
    static constexpr int kSpeakerRing = 9;
    static constexpr int kSpeakerSize = 25;
    // The hover animations' play time, ms.
    static constexpr int kAnimationTime = 200;
    // While the effect runs, the values repaint together on this period, ms.
    static constexpr int kDataInterval = 45;

    // The handles in hit order: the lowest index under the pointer wins.
    enum Handle
    {
        RadiusUpperRight = 0,
        RadiusUpperLeft = 1,
        RadiusLowerLeft = 2,
        RadiusLowerRight = 3,
        OffsetHandle = 4,
        RRatioRight = 5,
        RRatioLeft = 6,
        RRatioBottom = 7,
        RRatioTop = 8,
        DegreeHandle = 9,
        HandleCount = 10
    };
    enum DragTarget
    {
        NoDrag = 0,
        DragRadius = 1,
        DragRRatioX = 2,
        DragRRatioY = 3,
        DragOffset = 4,
        DragDegree = 5
    };
    // The eight guide lines' end points: the radius diagonals' four ends, then the horizontal
    // R-ratio line's two and the vertical one's two.
    enum GuidePoint
    {
        GuideUpperRight = 0,
        GuideUpperLeft = 1,
        GuideLowerLeft = 2,
        GuideLowerRight = 3,
        GuideLeft = 4,
        GuideRight = 5,
        GuideTop = 6,
        GuideBottom = 7,
        GuideCount = 8
    };
    // The line animations in the order they are drawn: two horizontal R-ratio lines, two
    // vertical ones, the four radius lines.
    enum LineAnimation
    {
        LineRRatioLeft = 0,
        LineRRatioRight = 1,
        LineRRatioTop = 2,
        LineRRatioBottom = 3,
        LineRadiusUpperRight = 4,
        LineRadiusUpperLeft = 5,
        LineRadiusLowerLeft = 6,
        LineRadiusLowerRight = 7,
        LineCount = 8
    };

    // The pictures, each a strip of frames stacked vertically.
    static const char* const kBackgroundPicture;
    static const char* const kActiveSpeakerPicture;
    static const char* const kInactiveSpeakerPicture;
    static const char* const kDegreeHandlePicture;
    static const char* const kOffsetHandlePicture;
    static const char* const kRadiusHandlePicture;
    static const char* const kRRatioHandlePicture;

    explicit CFrotFieldScope(QWidget* parent = nullptr, const char* name = nullptr);
    ~CFrotFieldScope() override;

    // The values as drawn.
    int displayedRadius() const { return m_radius; }
    int displayedRRatio() const { return m_rRatio; }
    int displayedOffsetX() const { return m_offsetX; }
    int displayedOffsetY() const { return m_offsetY; }
    int displayedDegree() const { return m_degree; }
    int editMode() const { return m_editMode; }
    int rotationMode() const { return m_rotMode; }
    int runMode() const { return m_runMode; }
    int surroundMode() const { return m_surrMode; }
    int degreeStep() const { return m_degreeStep; }
    int offsetDirection() const { return m_offsetDirection; }
    bool virtualSpeakersShown() const { return m_virtualSpeakers; }
    bool pointerInside() const { return m_pointerInside; }
    bool hovered(int handle) const;
    bool pressed(int handle) const;
    int dragTarget() const { return m_dragTarget; }
    bool keyboardEdit() const { return m_keyboardEdit; }
    int keyStepCount() const { return m_keyStep; }
    int committedKeyStepCount() const { return m_committedKeyStep; }
    // The top-left corner of a handle's hit square, as the last paint placed it.
    QPoint handlePosition(int handle) const;
    QPoint fieldCentre() const { return m_fieldCentre; }
    int semiAxisA() const { return m_semiA; }
    int semiAxisB() const { return m_semiB; }
    QPoint guidePoint(int point) const;
    QPoint lastPointer() const { return m_lastPointer; }
    // The angle the rotation is drawn at: the degree, through the constant-speed table when the
    // rotation mode asks for it.
    int drawingAngle() const;
    // Where the virtual speakers of the surround mode lie (top-left corners of their pictures)
    // and which facing frame each shows, as the last paint drew them.
    const QList<QPoint>& speakerPositions() const { return m_speakerPositions; }
    const QList<int>& speakerFrames() const { return m_speakerFrames; }
    // The notifiers of the current values, key 1 and key 2 (0 to 2), and the two the scope
    // follows in every mode (3).
    const QList<CSimpleNotifier*>& notifiers(int list) const;
    CCircleDegreeAnimation* degreeAnimation() const { return m_degreeAnimation; }
    AutoDopplerHelpers::CLineStretchAnimation* lineAnimation(int line) const;
    const QPixmap& scopeMask() const { return m_scopeMask; }

    QObject* proxyObject() override { return this; }
    void connectMemAPI() override;
    void disconnectMemAPI() override;

    // Paints at once rather than posting a repaint: a dragged handle follows the pointer.
    void repaintScreen();
    // The hover check over the handles, after every move and every paint of the field.
    void hndSenseMouse();
    // The drags, one per kind of handle, with the pointer already shifted as the scope keeps
    // it; the R-ratio drags answer whether they wrote anything.
    void mouseMoveRadius(const QPoint& p);
    bool mouseKeyRRatioX(const QPoint& p);
    bool mouseKeyRRatioY(const QPoint& p);
    void mouseMoveOffset(const QPoint& p);
    void mouseMoveDegree(const QPoint& p);
    // The arrow keys of a held R-ratio handle: whether the key was taken.
    bool keyAdjustRRatio(int key);

public slots:
    void process(const UINT8* data, int command, UInt32 flags) override;
    void setRadius(int);
    void setRratio(int);
    void setOffsetX(int);
    void setOffsetY(int);
    void setDegree(int);
    void setSurrMode(int mode);
    void virtSpViewChg(bool on);
    void mOverRadiBtnSlot(bool on);
    void mOverOffsBtnSlot(bool on);
    void mOverDegBtnSlot(bool on);
    void mOverRRatBtnSlot(bool on);
    void setDegreeStep(int degrees);
    void setOffsetDirt(int direction);
    void setRotMode(int);
    void setEditMode(int mode);
    void setRunMode(int);
    void setNamedAddress(const QString& address) override;
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;

private slots:
    void getDataTimerSlot();

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Qt 3's polish: the background is tiled from the widget itself.
    void polish();

private:
    struct Strip
    {
        QPixmap pixmap;
        int frames = 1;
    };

    void loadPictures();
    Strip loadStrip(const char* name, int frames, bool masked, int keyX, int keyY);
    static void drawFrame(QPainter& p, const Strip& strip, int frame, int x, int y);
    void repaintScreenPrimitive(QPainter& p, const QRect& rect);
    void drawGraphic(QPainter& p);
    void drawHandleImages(QPainter& p, int a, int b);
    void drawDegreeLine(QPainter& p, int a, int b, const QPointF& edge, const QColor& penColour);
    void drawVirtualSpeakers(QPainter& p, double rx, double ry);
    // The outline colour of the field and its degree line: yellow while the offset handle (or,
    // for the outline, the editor's radius control) is under the pointer, cyan while the offset
    // handle is held.
    QColor fieldColour(const QColor& normal, bool withRadiusControl) const;
    void placeHandles(int a, int b, const QPointF& edge);
    void releaseNotifiers();

    // Parameters of the effect element for the value sets.
    int radiusIndex() const;
    int rRatioIndex() const;
    int offsetXIndex() const;
    int offsetYIndex() const;
    std::int32_t read(int index) const;
    void write(int index, std::int32_t value);
    // Stores a displayed value and repaints as the value setters do.
    void showValue(int& field, int value, bool repaintAllowed = true);
    void repaintForValue();

    // The hover animation group of a handle, forward or back.
    void playGroup(int handle, bool reverse);
    // The R-ratio drag along one axis: the other axis keeps its extent.
    bool dragRRatio(const QPoint& p, bool horizontal);
    bool rRatioHandleHeld(int first, int second) const;
    int heldRadiusHandle() const;

    int m_radius = 1;
    int m_rRatio = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_degree = 0;
    int m_editMode = 0;
    int m_rotMode = 0;
    int m_runMode = 0;
    int m_surrMode = 0;
    int m_degreeStep = 1;
    int m_offsetDirection = 1;
    bool m_virtualSpeakers = true;
    bool m_overRadiusControl = false;
    bool m_overOffsetControl = false;
    bool m_overDegreeControl = false;
    bool m_overRRatioControl = false;
    bool m_pointerInside = false;
    bool m_hovered[HandleCount] = {};
    bool m_pressed[HandleCount] = {};
    int m_dragTarget = NoDrag;
    QPoint m_handles[HandleCount];
    QPoint m_fieldCentre;
    int m_semiA = 0;
    int m_semiB = 0;
    QPoint m_guides[GuideCount];
    QPoint m_lastPointer{298, 298};
    QPoint m_pressPoint;
    int m_pressValue1 = 0;
    int m_pressValue2 = 0;
    bool m_keyboardEdit = false;
    int m_keyStep = 0;
    int m_committedKeyStep = 0;
    int m_lastArrowKey = 0;

    QList<CSimpleNotifier*> m_notifiers[4];
    QTimer* m_dataTimer = nullptr;
    CCircleDegreeAnimation* m_degreeAnimation = nullptr;
    AutoDopplerHelpers::CLineStretchAnimation* m_lines[LineCount] = {};

    Strip m_background;
    Strip m_activeSpeaker;
    Strip m_inactiveSpeaker;
    Strip m_degreeHandle;
    Strip m_offsetHandle;
    Strip m_radiusHandle;
    Strip m_rRatioHandle;
    QPixmap m_scopeMask;

    QList<QPoint> m_speakerPositions;
    QList<int> m_speakerFrames;
};
