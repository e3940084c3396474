#pragma once

#include "qt3compat/qrangecontrol.h"
#include "qt3compat/qt3widgetflags.h"
#include "server/NS_Utilities.h"

#include <QWidget>

class QStyle;
class QStyleOptionSlider;

// The slider mechanism of the editor's faders, as Qt 3's slider had it: a range, a thumb
// that the mouse drags and keys and the wheel step, and the slider signals. What the
// subclass adds: how a parameter value turns into the slider's value (a flip, so that a
// vertical fader can have its maximum at the top) and which display table shows it. Two
// extra signals frame every gesture, so that a label can show the value while the thumb is
// held.
class CSlider : public QWidget, public QRangeControl, public NS_Utilities::TStateCounter
{
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int lineStep READ lineStep WRITE setLineStep)
    Q_PROPERTY(int pageStep READ pageStep WRITE setPageStep)
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(bool tracking READ tracking WRITE setTracking)
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(TickSetting tickmarks READ tickmarks WRITE setTickmarks)
    Q_PROPERTY(int tickInterval READ tickInterval WRITE setTickInterval)

public:
    enum TickSetting
    {
        NoMarks = 0,
        Above = 1,
        Left = Above,
        Below = 2,
        Right = Below,
        Both = 3
    };
    Q_ENUM(TickSetting)

    // What the mouse is doing with the thumb.
    enum State
    {
        Idle = 0,
        Dragging = 1
    };

    CSlider(int minValue, int maxValue, int lineStep, int pageStep, int value,
            Qt::Orientation orientation, QWidget* parent = nullptr, const char* name = nullptr,
            Qt3::WFlags f = 0);
    ~CSlider() override;

    virtual void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return m_orientation; }
    virtual void setTracking(bool on);
    bool tracking() const { return m_tracking; }
    // The thumb's rectangle in widget coordinates.
    virtual QRect sliderRect() const;
    virtual void setTickmarks(TickSetting setting);
    TickSetting tickmarks() const { return m_tickmarks; }
    virtual void setTickInterval(int interval);
    int tickInterval() const { return m_tickInterval; }

    // The slider value of parameter value v and back; its own inverse.
    virtual int applyFlipedTransformation(int v) const = 0;
    // The thumb's extent along the travel and across it.
    virtual int getSlideLength() const;
    virtual int getSlideThickness() const;
    // How far the thumb can travel, in pixels.
    virtual int available() const;
    virtual int tableId() const = 0;

    void setLineStep(int step);
    void setPageStep(int step);
    void setMinValue(int v) { QRangeControl::setMinValue(v); }
    void setMaxValue(int v) { QRangeControl::setMaxValue(v); }

    int sliderPosition() const { return m_sliderPos; }
    int sliderValue() const { return m_sliderVal; }
    int state() const { return m_state; }
    int startValue() const { return m_startValue; }
    int tickOffset() const { return m_tickOffset; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    virtual QSizePolicy sizePolicy() const;
    virtual void setSizePolicy(QSizePolicy policy);
    virtual void setPalette(const QPalette& palette);

signals:
    void valueChanged(int value);
    void sliderPressed();
    void sliderMoved(int value);
    void sliderReleased();
    void alternativeDisplayBegin();
    void alternativeDisplayEnd();

public slots:
    virtual void setValue(int value);
    void addStep();
    void subtractStep();
    void addLine();
    void subtractLine();

private slots:
    // Page repetition while a press beside the thumb is held; no slider of the editor starts
    // it.
    void repeatTimeout();

protected:
    void valueChange() override;
    void rangeChange() override;
    virtual int positionFromValue(int v) const;
    virtual int valueFromPosition(int position) const;

    // The coordinate of p along the travel.
    int goodPart(const QPoint& p) const;
    void initTicks();
    void moveSlider(int position);
    void reallyMoveSlider(int position);
    void resetState();
    // The value a drag ends on: the one under the thumb.
    virtual int draggedValue() const;
    bool rightToLeftHorizontal() const;

    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    virtual void styleChange(QStyle& old);

private:
    void init();
    // The style's description of the slider: in values for drawing, in pixels along the
    // travel for the thumb's rectangle.
    QStyleOptionSlider styleOption(bool inPixels) const;

    int m_startValue = 0;
    int m_sliderPos = 0;
    int m_sliderVal = 0;
    int m_clickOffset = 0;
    // An int rather than the enumeration: a state beyond both is reported, not trusted.
    int m_state = Idle;
    bool m_tracking = true;
    // Whether the application set a size policy of its own.
    bool m_ownSizePolicy = false;
    int m_tickOffset = 0;
    TickSetting m_tickmarks = NoMarks;
    int m_tickInterval = 0;
    Qt::Orientation m_orientation;
};
