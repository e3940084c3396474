/*
 * Joins a range control, which holds the value, range and steps, to a widget drawn by the current
 * style. The thumb has its own state: m_sliderPos is its pixel position and m_sliderVal the value
 * it stands for, which may run ahead of value() during a drag without tracking. valueChange and
 * rangeChange carry the value to the thumb; moveSlider carries a dragged pixel back to the value.
 * A press starts the drag, and resetState commits and ends it.
 */
#include "widgets/CSlider.h"

#include "qt3compat/qerasepixmap.h"
#include "widgets/NS_Saturate.h"
#include "widgets/NS_WheelTurn.h"
#include "widgets/WidgetsLog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The wheel's leftover steps belong to the slider that last received a wheel event; another
// slider starts from nothing.
NS_WheelTurn::State s_wheel;

// The length of a slider without a size of its own.
constexpr int kDefaultLength = 84;
// The room that one row of tick marks takes beside the thumb.
constexpr int kTickRoom = 5;

} // namespace

CSlider::CSlider(int minValue, int maxValue, int lineStep, int pageStep, int value,
                 Qt::Orientation orientation, QWidget* parent, const char* name, Qt3::WFlags f)
    : QWidget(parent), QRangeControl(minValue, maxValue, lineStep, pageStep, value),
      m_orientation(orientation)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    init();
}

CSlider::~CSlider() = default;

void CSlider::init()
{
    initTicks();
    setFocusPolicy(Qt::ClickFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The policy is written for a horizontal slider, which stretches in length and keeps its
    // thickness; a vertical one needs the two swapped.
    if (m_orientation == Qt::Vertical)
        policy.transpose();
    QWidget::setSizePolicy(policy);
}

// --- properties ---

void CSlider::setOrientation(Qt::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    // A policy set from outside is kept as it is; only the default one turns with the slider.
    if (!m_ownSizePolicy) {
        QSizePolicy policy = QWidget::sizePolicy();
        policy.transpose();
        QWidget::setSizePolicy(policy);
    }
    m_orientation = orientation;
    // The travel now runs along the other axis, so the same value needs a new thumb position.
    rangeChange();
    update();
}

void CSlider::setTracking(bool on)
{
    m_tracking = on;
}

void CSlider::setTickmarks(TickSetting setting)
{
    m_tickmarks = setting;
    initTicks();
    update();
}

void CSlider::setTickInterval(int interval)
{
    m_tickInterval = std::max(0, interval);
    update();
}

void CSlider::setLineStep(int step)
{
    setSteps(step, pageStep());
}

void CSlider::setPageStep(int step)
{
    setSteps(lineStep(), step);
}

void CSlider::initTicks()
{
    const QStyleOptionSlider option = styleOption(false);
    m_tickOffset = style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, this);
}

QSizePolicy CSlider::sizePolicy() const
{
    return QWidget::sizePolicy();
}

void CSlider::setSizePolicy(QSizePolicy policy)
{
    // This tells setOrientation to leave the policy alone from now on.
    m_ownSizePolicy = true;
    QWidget::setSizePolicy(policy);
}

void CSlider::setPalette(const QPalette& palette)
{
    QWidget::setPalette(palette);
}

void CSlider::styleChange(QStyle&) {}

void CSlider::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::StyleChange)
        styleChange(*style());
}

// --- geometry ---

QStyleOptionSlider CSlider::styleOption(bool inPixels) const
{
    // The option comes in two forms: in pixels it serves sliderRect, and in values it serves
    // drawing and the style's metrics. It must not call available(), which leads back here through
    // getSlideLength and sliderRect.
    QStyleOptionSlider option;
    option.initFrom(this);
    option.orientation = m_orientation;
    option.tickPosition = QSlider::TickPosition(int(m_tickmarks));
    option.tickInterval = m_tickInterval;
    option.singleStep = lineStep();
    option.pageStep = pageStep();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (m_tickmarks != NoMarks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    if (m_state == Dragging)
        option.activeSubControls = QStyle::SC_SliderHandle;
    if (inPixels) {
        // A range of one value per pixel of travel puts the style's handle at the thumb
        // position itself.
        const int extent = m_orientation == Qt::Vertical ? height() : width();
        const int length = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
        // In a slider 100 pixels wide with a handle of 20, the range is 0 to 80, and a thumb
        // position of 30 places the handle at pixel 30. A widget shorter than its handle gets an
        // empty range.
        option.minimum = 0;
        option.maximum = std::max(0, extent - length);
        option.sliderPosition = option.sliderValue = std::clamp(m_sliderPos, 0, option.maximum);
        option.upsideDown = false;
    } else {
        option.minimum = minValue();
        option.maximum = maxValue();
        option.sliderPosition = option.sliderValue = value();
        // The minimum sits at the top of a vertical slider and at the leading end of a
        // horizontal one.
        option.upsideDown = rightToLeftHorizontal();
    }
    return option;
}

QRect CSlider::sliderRect() const
{
    const QStyleOptionSlider option = styleOption(true);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

int CSlider::getSlideLength() const
{
    const QRect r = sliderRect();
    return m_orientation == Qt::Vertical ? r.height() : r.width();
}

int CSlider::getSlideThickness() const
{
    const QRect r = sliderRect();
    return m_orientation == Qt::Vertical ? r.width() : r.height();
}

int CSlider::available() const
{
    // The thumb's travel is the length less the thumb itself: 100 pixels with a thumb of 20 leave
    // 80.
    return (m_orientation == Qt::Vertical ? height() : width()) - getSlideLength();
}

bool CSlider::rightToLeftHorizontal() const
{
    return m_orientation == Qt::Horizontal && layoutDirection() == Qt::RightToLeft;
}

int CSlider::goodPart(const QPoint& p) const
{
    return m_orientation == Qt::Vertical ? p.y() : p.x();
}

int CSlider::positionFromValue(int v) const
{
    const int span = available();
    const int position = QRangeControl::positionFromValue(v, span);
    // Right to left, the position is counted from the other end: 30 of 80 pixels becomes 50.
    return rightToLeftHorizontal() ? span - position : position;
}

int CSlider::valueFromPosition(int position) const
{
    const int v = QRangeControl::valueFromPosition(position, available());
    // The value is mirrored within the range: in 10 to 100, 30 becomes 80. The sum is taken in 64
    // bits because the two ends together can exceed an int.
    return rightToLeftHorizontal() ? NS_Saturate::toInt(std::int64_t(maxValue()) + minValue() - v)
                                   : v;
}

QSize CSlider::sizeHint() const
{
    // The thickness is the thumb's plus room for each side that has tick marks: a thumb of 16 with
    // marks on both sides gives 26 before the style adds its own.
    int thickness = getSlideThickness();
    if (m_tickmarks & Above)
        thickness += kTickRoom;
    if (m_tickmarks & Below)
        thickness += kTickRoom;
    const QSize contents = m_orientation == Qt::Vertical ? QSize(thickness, kDefaultLength)
                                                         : QSize(kDefaultLength, thickness);
    const QStyleOptionSlider option = styleOption(false);
    return style()->sizeFromContents(QStyle::CT_Slider, &option, contents, this);
}

QSize CSlider::minimumSizeHint() const
{
    // Along its axis the slider may shrink until only the thumb fits; across it, the hinted
    // thickness stays.
    QSize s = sizeHint();
    if (m_orientation == Qt::Vertical)
        s.setHeight(getSlideLength());
    else
        s.setWidth(getSlideLength());
    return s;
}

void CSlider::resizeEvent(QResizeEvent*)
{
    // The value stays but the travel has changed, so the thumb's pixel position must be worked out
    // again.
    rangeChange();
    initTicks();
}

// --- value ---

void CSlider::setValue(int v)
{
    QRangeControl::setValue(v);
}

void CSlider::addStep()
{
    // A step here is a page; the line step has its own pair of methods.
    addPage();
}

void CSlider::subtractStep()
{
    subtractPage();
}

void CSlider::addLine()
{
    QRangeControl::addLine();
}

void CSlider::subtractLine()
{
    QRangeControl::subtractLine();
}

void CSlider::repeatTimeout() {}

void CSlider::valueChange()
{
    // In a drag with tracking, moveSlider has already stored the value, so the thumb stays at the
    // pointer's pixel and does not jump to the value's exact position. The signal goes out either
    // way.
    if (m_sliderVal != value()) {
        const int position = positionFromValue(value());
        m_sliderVal = value();
        reallyMoveSlider(position);
    }
    emit valueChanged(value());
}

void CSlider::rangeChange()
{
    // Only the thumb moves here, and no signal is sent. The position is compared in pixels, since
    // a new range or size can shift it while the value stays the same.
    const int position = positionFromValue(value());
    if (position != m_sliderPos)
        reallyMoveSlider(position);
}

void CSlider::moveSlider(int position)
{
    const int span = available();
    // The thumb is held within its travel, so a pointer dragged past either end gives the end
    // position.
    int newPosition = std::min(span, std::max(0, position));
    const int newValue = valueFromPosition(newPosition);
    // Styles that snap move the thumb to the exact place of its value: with a range of 0 to 4 over
    // 80 pixels, position 41 means 2 and becomes 40.
    if (style()->styleHint(QStyle::SH_Slider_SnapToValue, nullptr, this))
        newPosition = positionFromValue(newValue);
    if (newPosition != m_sliderPos)
        reallyMoveSlider(newPosition);
    if (newValue != m_sliderVal) {
        m_sliderVal = newValue;
        emit sliderMoved(m_sliderVal);
    }
    // Without tracking the value waits for the release, and until then only sliderMoved reports
    // the drag. m_sliderVal is stored before this call so that valueChange leaves the thumb where
    // it is.
    if (m_tracking && m_sliderVal != value())
        setValue(m_sliderVal);
}

void CSlider::reallyMoveSlider(int position)
{
    // The old rectangle must be taken before m_sliderPos changes, because sliderRect works from
    // it; both the place left and the place reached need a repaint.
    const QRegion before(sliderRect());
    m_sliderPos = position;
    const QRegion after(sliderRect());
    if (Qt3::backgroundMode(this) != Qt3::NoBackground) {
        update(before.subtracted(after));
        update(after);
    } else {
        update(before.united(after));
    }
}

// --- drawing ---

void CSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QStyleOptionSlider option = styleOption(false);
    style()->drawComplexControl(QStyle::CC_Slider, &option, &p, this);
}

// --- mouse, keys, wheel ---

void CSlider::resetState()
{
    switch (m_state) {
    case Dragging:
        // The value is taken from the thumb's pixel position, which is how a drag without tracking
        // reaches value(). It is set before sliderReleased, so receivers read the final value.
        setValue(draggedValue());
        emit sliderReleased();
        break;
    case Idle:
        break;
    default: {
        const QByteArray name =
            objectName().isEmpty() ? QByteArray("unnamed") : objectName().toLatin1();
        qCWarning(lcWidgets, "CSlider: (%s) in wrong state", name.constData());
        break;
    }
    }
    m_state = Idle;
}

int CSlider::draggedValue() const
{
    return valueFromPosition(m_sliderPos);
}

void CSlider::mousePressEvent(QMouseEvent* e)
{
    // A drag still open, as when a second button goes down, is committed before the new press is
    // handled, even when that press is a right one.
    resetState();
    m_startValue = m_sliderVal;
    if (e->button() == Qt::RightButton)
        return;

    // The count and the begin signal open a gesture that mouseReleaseEvent closes; a right press
    // returns above and opens none.
    raiseStateCount();
    emit alternativeDisplayBegin();
    // The held thumb writes and shows its value again, even when it does not move.
    valueChange();

    const QPoint at = e->position().toPoint();
    const int along = goodPart(at);
    if (sliderRect().contains(at)) {
        m_state = Dragging;
        // The offset keeps the grabbed point under the pointer: a thumb at 30 pressed at 37 gives
        // 7, so a pointer at 50 later puts the thumb at 43.
        m_clickOffset = along - m_sliderPos;
        emit sliderPressed();
    } else if (e->button() == Qt::MiddleButton) {
        // A middle press beside the thumb centres it on the pointer and drags from there: with a
        // thumb of 20, a press at 60 moves it to 50.
        const int half = getSlideLength() / 2;
        moveSlider(along - half);
        m_state = Dragging;
        m_clickOffset = half;
    }
    // Every slider of the editor is a fader bound to a parameter: a left press beside the
    // thumb pages nothing.
    update(sliderRect());
}

void CSlider::mouseMoveEvent(QMouseEvent* e)
{
    if (m_state != Dragging)
        return;
    moveSlider(goodPart(e->position().toPoint()) - m_clickOffset);
}

void CSlider::mouseReleaseEvent(QMouseEvent* e)
{
    // The final value is committed before the gesture ends, so it is set by the time
    // alternativeDisplayEnd is sent.
    resetState();
    // Only a press that began a gesture ends one, so that every end answers a begin.
    if (e->button() != Qt::RightButton && stateCount() > 0) {
        emit alternativeDisplayEnd();
        lowerStateCount();
    }
    update(sliderRect());
}

void CSlider::keyPressEvent(QKeyEvent* e)
{
    const bool sloppy = style()->styleHint(QStyle::SH_Slider_SloppyKeyEvents, nullptr, this);
    const bool horizontal = m_orientation == Qt::Horizontal;
    const bool reversed = rightToLeftHorizontal();
    switch (e->key()) {
    case Qt::Key_Left:
        // Unless the style allows it, an arrow key across the slider's axis is ignored and so goes
        // on to the parent widget.
        if (!sloppy && !horizontal) {
            e->ignore();
            return;
        }
        // Left always moves the thumb left, which raises the value when the layout runs right to
        // left.
        reversed ? addLine() : subtractLine();
        break;
    case Qt::Key_Right:
        if (!sloppy && !horizontal) {
            e->ignore();
            return;
        }
        reversed ? subtractLine() : addLine();
        break;
    case Qt::Key_Up:
        if (!sloppy && horizontal) {
            e->ignore();
            return;
        }
        // Up lowers the value because a vertical slider has its minimum at the top.
        subtractLine();
        break;
    case Qt::Key_Down:
        if (!sloppy && horizontal) {
            e->ignore();
            return;
        }
        addLine();
        break;
    case Qt::Key_PageUp:
        subtractPage();
        break;
    case Qt::Key_PageDown:
        addPage();
        break;
    case Qt::Key_Home:
        setValue(minValue());
        break;
    case Qt::Key_End:
        setValue(maxValue());
        break;
    default:
        e->ignore();
        return;
    }
    e->accept();
}

void CSlider::wheelEvent(QWheelEvent* e)
{
    // The lambda turns a wheel delta into a change of value, and the leftover steps are kept in
    // s_wheel.
    NS_WheelTurn::turn(*this, e, m_orientation, s_wheel, [this](int delta) {
        // The steps of one event divide in integers: a small turn of a slider with small
        // steps adds nothing at all.
        const std::int64_t steps = std::max(pageStep(), lineStep());
        // One notch of 120 with a larger step of 10 gives -10, so turning the wheel up lowers the
        // value. A delta of 30 with a step of 3 gives -90 / 120, which is cut to 0.
        return float(-std::int64_t(delta) * steps / 120);
    });
}

void CSlider::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
}

void CSlider::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
}
