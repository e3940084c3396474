#pragma once

#include "spatialviews/CATDPMemProxy.h"
#include "spatialviews/CAutoDopplerFieldGeometry.h"
#include "spatialviews/CCircleSpreadAnimation.h"
#include "spatialviews/CLineStretchAnimation.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <vector>

class CSimpleNotifier;
class QPainter;

// The auto-doppler scene seen from above: the listener at the centre, the path of the sound
// source with its start, transit and end keys, the source moving along it while the console
// plays the movement and, under the pointer, the handles that move, turn and bend the path.
// Every step of a drag or an arrow key writes the effect's words at once, so that the console
// follows the hand.
class CAutoDopplerField : public QWidget, public AutoDopplerHelpers::CATDPMemProxy
{
    Q_OBJECT

public:
    enum HandleType
    {
        HandleCurveMinus = 0,
        HandleCurvePlus = 1,
        HandleOffset = 2,
        HandleRotation = 3,
        HandleNone = 4
    };
    enum PointsType
    {
        PointsListener = 0
    };

    static const QString ImagePrefix;
    static const QString ImageFileName_Background;
    static const QString ImageFileName_Unit;
    static const QString ImageFileName_Listner;
    static const QString ImageFileName_StartPoint;
    static const QString ImageFileName_TransitPoint;
    static const QString ImageFileName_EndPoint;
    static const QString ImageFileName_SoundSource;
    static const QString ImageFileName_Handle_Crv;
    static const QString ImageFileName_Handle_Ofs;
    static const QString ImageFileName_Handle_Rot;
    static const QSize HandlePixmapPatternSize;
    static const QPoint HandlePixmapCenter;
    static const QSize PointsPixmapPatternSize;
    static const QPoint PointPixmapCenter;
    static const QSize UnitPixmapPatternSize;
    static const QPoint UnitPixmapDrawPos;
    static const QPoint TextLengthPos;
    static const QPoint TextDegPos;
    static const QPoint MacOffset;
    static const QPoint MacPixOffset;
    static const QColor TextColor;
    static const QColor GridColor;
    static const QColor SelectedColor;
    static const QColor ParabolaColor;
    static const QColor ParabolaColorOutside;
    static const QColor DraggingParabolaColor;
    static const QColor CurveHandleGuideColor;
    static constexpr int ParabolaWidth = 3;
    static constexpr int GridWidth = 1;
    static constexpr int CurveHandleGuideLineWidth = 1;
    static constexpr int AngleHandleGuideLineWidth = 1;
    static constexpr int CurveHandleGuideCircleAnimationPlayTime = 150;
    static constexpr int AngleHandleGuideCircleAnimationPlayTime = 150;
    static constexpr int CurveHandleGuideLineAnimationPlayTime = 150;
    static constexpr int FontSize_Mac = 12;
    static constexpr int AirAbsorptionMin = 0;
    static constexpr int AirAbsorptionMax = 100;
    // The drawing area inside the field, and the shades of its plain ground when the field's
    // floor picture is missing.
    static const QRect DAreaRect;
    static const QColor PlainBackgroundColor;

    explicit CAutoDopplerField(QWidget* parent = nullptr, const char* name = nullptr);
    ~CAutoDopplerField() override;

    QObject* proxyObject() override { return this; }
    void connectMemAPI() override;
    void disconnectMemAPI() override;

    // The geometry the field draws and edits.
    AutoDopplerHelpers::CAutoDopplerFieldGeometry& fieldGeometry() { return m_geometry; }
    const AutoDopplerHelpers::CAutoDopplerFieldGeometry& fieldGeometry() const
    {
        return m_geometry;
    }
    void calcFieldArea();

    // The pictures by key; a null pixmap for a key that has none (the picture missing).
    QPixmap getBGPixmap(int pattern) const;
    QPixmap getHandlePixmap(HandleType type, bool highlighted) const;
    QPixmap getPointsPixmap(PointsType type, bool highlighted) const;
    QPixmap getUnitPixmap(double gridInterval) const;
    // The handle's rectangle in widget pixels; empty for a type outside 0 to 3.
    QRect getHandleDeviceRect(HandleType type) const;
    // The handle under a pointer position, HandleNone for none.
    HandleType getHandleTypeFromPos(const QPoint& pos) const;
    // The background pattern that the air absorption and the zoom choose.
    int backgroundPattern() const;

    int activeHandle() const { return m_activeHandle; }
    int hoverHandle() const { return m_hoverHandle; }
    int airAbsorption() const { return m_airAbsorption; }
    bool pressed() const { return m_pressed; }
    bool mouseInside() const { return m_mouseInside; }
    bool keyboardLock() const { return m_keyboardLock; }
    // The notifiers whose parameters a copy writes: offset x, offset y, angle, curve.
    const QList<CSimpleNotifier*>& copiedNotifiers() const { return m_notifiers; }
    // Every notifier of the current binding.
    const QList<CSimpleNotifier*>& boundNotifiers() const { return m_allNotifiers; }
    const AutoDopplerHelpers::CCircleSpreadAnimation& curveCircleAnimation() const
    {
        return m_curveCircleAnimation;
    }
    const AutoDopplerHelpers::CCircleSpreadAnimation& angleCircleAnimation() const
    {
        return m_angleCircleAnimation;
    }
    const AutoDopplerHelpers::CLineStretchAnimation& curveLineAnimationMinus() const
    {
        return m_curveLineAnimationMinus;
    }
    static QPixmap lookupPixmapInCache() { return QPixmap(); }

    void repaintScreen();

signals:
    void setZoomSlider(int value);

public slots:
    void process(const UINT8* data, int command, UInt32 flags) override;
    void getZoom(double z);
    void setZoom(double s);
    void setZoom(int s);
    void zoomFitAct();
    bool setAirAbsorption(int value);
    void setSpeed();
    void setTimeCode();
    void calcPoints();

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

    virtual void drawText(QPainter* p);
    virtual void drawUnit(QPainter* p);
    virtual void drawBackground(QPainter* p);
    virtual void drawListener(QPainter* p);
    virtual void drawGrid(QPainter* p);
    virtual void drawParabola(QPainter* p);
    virtual void drawPoints(QPainter* p);
    virtual void drawHandles(QPainter* p);
    virtual void drawCurveHandleGuideCircle(QPainter* p);
    virtual void drawAngleHandleGuideCircle(QPainter* p);
    virtual void drawCurveHandleGuideLine(QPainter* p);

private:
    void repaintScreenPrimitive(QPainter& p);
    // The hover feedback at a pointer position: the guide lines or circle of a handle reached
    // or left play.
    void HandleAction(const QPoint& pos);
    void playCurveLines(bool reverse);
    void playAngleCircle(bool reverse);
    void playCurveCircle(bool reverse);
    // A picture centred on a device point.
    static void drawPixmap(QPainter& p, const QPoint& point, const QPixmap& pm);
    void deleteNotifiers();
    AutoDopplerHelpers::PathParameters path() const;
    QPoint vertexDevicePoint() const;

    void loadPictures();
    void createHandlePixmap(HandleType type, const QString& file);
    void createPointsPixmap(PointsType type, const QString& file);
    void createUnitPixmap();
    static QPixmap maskedWhole(const QString& file);

    AutoDopplerHelpers::CAutoDopplerFieldGeometry m_geometry;
    int m_activeHandle = HandleNone;
    int m_hoverHandle = HandleNone;
    int m_airAbsorption = 0;
    bool m_pressed = false;
    bool m_mouseInside = false;
    bool m_keyboardLock = false;
    QPoint m_lastMousePos;
    QList<CSimpleNotifier*> m_notifiers;
    QList<CSimpleNotifier*> m_allNotifiers;
    QMap<QPair<int, bool>, QPixmap> m_handlePixmaps;
    QMap<QPair<int, bool>, QPixmap> m_pointsPixmaps;
    QMap<double, QPixmap> m_unitPixmaps;
    std::vector<QPixmap> m_backgroundPixmaps;
    QPixmap m_startPixmap;
    QPixmap m_endPixmap;
    QPixmap m_transitPixmap;
    QPixmap m_sourcePixmap;
    AutoDopplerHelpers::CCircleSpreadAnimation m_curveCircleAnimation;
    AutoDopplerHelpers::CCircleSpreadAnimation m_angleCircleAnimation;
    AutoDopplerHelpers::CLineStretchAnimation m_curveLineAnimationMinus;
    AutoDopplerHelpers::CLineStretchAnimation m_curveLineAnimationPlus;
};
