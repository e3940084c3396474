#pragma once

#include "widgets/CDial.h"

#include <QRect>

class QKeyEvent;
class QMouseEvent;

// The image knob of the effect editors: the rotary dial with an arc of its own, either sense
// of turning, a grip area inside the widget, a grip on the far side of the mark, Shift for fine
// turning and printed scale labels that pick the values 0 to 3 with one click.
class CDialHighPrecision : public CDial
{
    Q_OBJECT
    Q_PROPERTY(QRect effective READ effective WRITE setEffective)
    Q_PROPERTY(double minDegree READ minDegree WRITE setMinDegree)
    Q_PROPERTY(double maxDegree READ maxDegree WRITE setMaxDegree)
    Q_PROPERTY(bool highPrecision READ highPrecision WRITE setHighPrecision)
    Q_PROPERTY(double magnification READ magnification WRITE setMagnification)
    Q_PROPERTY(bool clockwise READ clockwise WRITE setClockwise)
    Q_PROPERTY(bool opposite READ opposite WRITE setOpposite)
    Q_PROPERTY(QRect effectivescope1 READ effectiveScope1 WRITE setEffectiveScope1)
    Q_PROPERTY(QRect effectivescope2 READ effectiveScope2 WRITE setEffectiveScope2)
    Q_PROPERTY(QRect effectivescope3 READ effectiveScope3 WRITE setEffectiveScope3)
    Q_PROPERTY(QRect effectivescope4 READ effectiveScope4 WRITE setEffectiveScope4)

public:
    explicit CDialHighPrecision(QWidget* parent = nullptr, const char* name = nullptr,
                                Qt3::WFlags f = 0);
    ~CDialHighPrecision() override;

    // Angles in degrees brought into (-180, 180], radians into (-pi, pi].
    static double adjustDegree(double d);
    static double adjustRadian(double r);
    static double Degree(double r);
    static double Radian(double d);
    // The direction of (x, y) from the drag's centre; false at the centre itself.
    bool CalcAngle(double x, double y, double& out) const;
    // An arc end as the drag sees it: mirrored top to bottom for a counter-clockwise knob.
    double offsetDegree(double d) const;

    QRect effective() const { return m_effective; }
    double minDegree() const { return m_minDegree; }
    double maxDegree() const { return m_maxDegree; }
    bool highPrecision() const { return m_highPrecision; }
    double magnification() const { return m_magnification; }
    bool clockwise() const { return m_clockwise; }
    bool opposite() const { return m_opposite; }
    QRect effectiveScope1() const { return m_scopes[0]; }
    QRect effectiveScope2() const { return m_scopes[1]; }
    QRect effectiveScope3() const { return m_scopes[2]; }
    QRect effectiveScope4() const { return m_scopes[3]; }

    bool pressing() const { return m_pressing; }
    bool fine() const { return m_fine; }
    bool oppositeGrab() const { return m_oppositeGrab; }
    bool pointerInside() const { return m_inside; }

    double mousePressMoveStart(QMouseEvent* e, double minDeg, double maxDeg, bool fromTip) override;
    double mousePressMoveTrace(QMouseEvent* e) override;

signals:
    void mouseEnter();
    void mouseLeave();

public slots:
    void setMinDegree(double d);
    void setMaxDegree(double d);
    void setHighPrecision(bool on);
    void setMagnification(double m);
    void setClockwise(bool on);
    void setOpposite(bool on);
    void setEffective(const QRect& r);
    void setEffectiveScope1(const QRect& r);
    void setEffectiveScope2(const QRect& r);
    void setEffectiveScope3(const QRect& r);
    void setEffectiveScope4(const QRect& r);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void adjustParams() override;
    void paintEvent(QPaintEvent* e) override;

    int valueFromDegrees(double degrees) const override;
    // The value the knob takes when Shift is let go with the knob at degrees.
    virtual int valueAtSnap(double degrees) const { return valueFromDegrees(degrees); }
    // Starts a drag with the knob at theta (radians) between the limits minAngle..maxAngle.
    void startDrag(QMouseEvent* e, double minAngle, double maxAngle, double theta, bool fromTip);

    double minD() const { return offsetDegree(m_minDegree); }
    double maxD() const { return offsetDegree(m_maxDegree); }
    double currentAngle() const { return m_angle; }

private:
    // The pointer of an event in the drag's plane: mirrored for a counter-clockwise knob.
    QPointF dragPoint(const QPointF& global) const;
    bool effectiveValid() const { return m_effective.isValid(); }
    // A picture the image list names that did not load, where the knob's frame would be.
    bool pictureMissing() const;

    bool m_highPrecision = false;
    bool m_pressing = false;
    bool m_fine = false;
    bool m_clockwise = true;
    bool m_opposite = false;
    bool m_oppositeGrab = false;
    bool m_inside = false;
    bool m_fromTip = false;
    double m_magnification = 0.25;
    QRect m_effective;
    QRect m_scopes[4];
    double m_minDegree = -135.0;
    double m_maxDegree = 135.0;
    double m_pressAngle = 0;
    double m_grabOffset = 0;
    // The last pointer of the drag, in the drag's plane.
    double m_pointerX = 0;
    double m_pointerY = 0;
};
