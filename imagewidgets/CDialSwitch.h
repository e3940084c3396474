#pragma once

#include "imagewidgets/CDialHighPrecision.h"

// An image knob with an off detent at its own angle beyond one end of its arc: turning past
// that end switches the parameter to its off value, which shows the strip's first frame.
class CDialSwitch : public CDialHighPrecision
{
    Q_OBJECT
    Q_PROPERTY(double offDegree READ offDegree WRITE setOffDegree)
    Q_PROPERTY(int offValue READ offValue WRITE setOffValue)
    Q_PROPERTY(int minIndex READ minIndex WRITE setMinIndex)

public:
    explicit CDialSwitch(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~CDialSwitch() override;

    double offDegree() const { return m_offDegree; }
    void setOffDegree(double d) { m_offDegree = adjustDegree(d); }
    int offValue() const { return m_offValue; }
    void setOffValue(int v) { m_offValue = v; }
    int minIndex() const { return m_minIndex; }
    void setMinIndex(int i) { m_minIndex = i; }
    bool isOff() const { return m_off; }

    // The off value while off, else the knob's.
    int value() const { return m_off ? m_offValue : CDialHighPrecision::value(); }

    int currentIndex() const override;
    double mousePressMoveStart(QMouseEvent* e, double minDeg, double maxDeg, bool fromTip) override;
    // The angle of the knob's value in degrees, the off detent's while off.
    double angleOfValue() const;

public slots:
    void setValue(int v) override;
    void addLine() override;
    void subtractLine() override;
    void addPage() override;
    void subtractPage() override;

protected:
    void mousePressEventInternal(QMouseEvent* e) override;
    void mouseMoveEventInternal(QMouseEvent* e) override;
    int valueFromDegrees(double degrees) const override;
    int valueAtSnap(double degrees) const override;

private:
    bool offBelow() const { return m_offDegree < minDegree(); }
    bool offAbove() const { return m_offDegree > maxDegree(); }
    // The value a traced angle gives, the off detent included.
    int valueOfDrag(double degrees) const;
    void stepUp(bool page);
    void stepDown(bool page);
    void showOffChange();

    double m_offDegree = -145.0;
    int m_offValue = 0;
    int m_minIndex = 4;
    bool m_off = false;
};
