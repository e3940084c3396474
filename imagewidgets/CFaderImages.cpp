#include "imagewidgets/CFaderImages.h"

#include "imagewidgets/ImageStrip.h"
#include "qt3compat/qerasepixmap.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/NS_Saturate.h"
#include "widgets/NS_WheelTurn.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The wheel's leftover notches belong to the image fader that last took a wheel event;
// another one starts from nothing.
NS_WheelTurn::State s_wheel;

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta ||
           key == Qt::Key_Alt;
}

} // namespace

CFaderImages::CFaderImages(QWidget* parent, const char* name, Qt3::WFlags f)
    : CFader(0, 99, 1, 10, 0, Qt::Vertical, parent, name, f), m_sliderRange(rect())
{
    // The thumb's enter and leave signals need the pointer's moves without a button held.
    setMouseTracking(true);
}

CFaderImages::~CFaderImages() = default;

// --- drawing ---

int CFaderImages::frameCount() const
{
    const QPixmap& strip = thumbImage();
    return orientation() == Qt::Horizontal ? ImageStrip::framesOfHeight(strip, height())
                                           : ImageStrip::framesOfWidth(strip, width());
}

QString CFaderImages::classifyState() const
{
    return NS_PixmapProtocol::cacheKey("CFaderImages/%1/%2", this, sliderPosition());
}

QPixmap CFaderImages::lookupPixmapInCache()
{
    return NS_PixmapProtocol::cachedOrRendered(*this);
}

void CFaderImages::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CFaderImages::drawFrame(QPainter& p, int index)
{
    const QPixmap& strip = thumbImage();
    if (strip.isNull()) {
        ImageStrip::drawPlaceholder(p, rect());
        return;
    }
    const int count = frameCount();
    const QRect source = orientation() == Qt::Horizontal
                             ? ImageStrip::verticalFrame(strip, count, index)
                             : ImageStrip::horizontalFrame(strip, count, index);
    if (!source.isNull())
        p.drawPixmap(QPoint(0, 0), strip, source);
}

void CFaderImages::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    // The parent's picture shows through wherever the strip is transparent.
    if (QWidget* parent = parentWidget()) {
        const QPixmap background = Qt3::erasePixmap(parent);
        if (!background.isNull())
            p.drawPixmap(-pos(), background);
    }
    const int frame = ImageStrip::frameForValue(value(), minValue(), maxValue(), frameCount());
    if (frame >= 0)
        m_currentFrame = frame;
    drawFrame(p, m_currentFrame);
}

// --- geometry ---

QRect CFaderImages::sliderRect() const
{
    if (thumbImage().width() == 0 || m_slider.width() == 0)
        return CSlider::sliderRect();
    return orientation() == Qt::Horizontal ? m_slider.translated(sliderPosition(), 0)
                                           : m_slider.translated(0, sliderPosition());
}

int CFaderImages::available() const
{
    const int extent =
        orientation() == Qt::Horizontal ? m_sliderRange.width() : m_sliderRange.height();
    return extent - getSlideLength();
}

QSize CFaderImages::sizeHint() const
{
    QSize s = sliderRect().size();
    if (orientation() == Qt::Horizontal)
        s.setWidth(4 * s.width());
    else
        s.setHeight(4 * s.height());
    return s;
}

QSize CFaderImages::minimumSizeHint() const
{
    QSize s = sizeHint();
    if (orientation() == Qt::Horizontal)
        s.setWidth(getSlideLength());
    else
        s.setHeight(getSlideLength());
    return s;
}

// --- value spaces ---

int CFaderImages::positionFromValue(int v) const
{
    const int span = available();
    const int position = QRangeControl::positionFromValue(linearFromParameter(v), span);
    // The maximum sits at the top of a vertical fader.
    if (orientation() == Qt::Vertical || rightToLeftHorizontal())
        return span - position;
    return position;
}

int CFaderImages::valueFromPosition(int position) const
{
    int v = QRangeControl::valueFromPosition(position, available());
    if (orientation() == Qt::Vertical || rightToLeftHorizontal())
        v = NS_Saturate::toInt(std::int64_t(maxValue()) + minValue() - v);
    return parameterFromLinear(v);
}

// --- properties ---

void CFaderImages::setSlider(const QRect r)
{
    m_slider = r;
}

void CFaderImages::setSliderRange(const QRect r)
{
    m_sliderRange = r;
}

void CFaderImages::setHighPrecisionFlag(bool on)
{
    m_highPrecision = on;
}

// --- value ---

void CFaderImages::valueChange()
{
    update();
    const int position = positionFromValue(value());
    emit sliderMoved(orientation() == Qt::Horizontal ? QPoint(position, 0) : QPoint(0, position));
    CFader::valueChange();
}

int CFaderImages::draggedValue() const
{
    // A drag finished in fine mode keeps the finely set value, not the pixel under the thumb.
    if (m_fine)
        return int(m_fineValue);
    return CSlider::draggedValue();
}

// --- mouse, keys, wheel ---

void CFaderImages::mousePressEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        m_fineStart = goodPart(at);
        if (sliderRect().contains(at)) {
            m_thumbGrabbed = true;
            m_grabOffset = goodPart(at) - sliderPosition();
        }
    }
    CSlider::mousePressEvent(e);
}

void CFaderImages::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    m_lastPos = at;
    if (e->modifiers() == Qt::ShiftModifier && m_thumbGrabbed) {
        const int along = goodPart(at);
        if (!m_fine) {
            m_fineValue = value();
            m_fine = true;
            m_fineStart = along;
        }
        // A quarter of what one pixel of travel is worth; only the direction of a move counts,
        // so a fast and a slow move step alike.
        const double step = (double(maxValue()) - minValue()) / std::max(1, available()) * 0.25;
        int direction = 0;
        if (along != m_fineStart) {
            const bool forward = along > m_fineStart;
            // Up is towards the maximum of a vertical fader.
            direction = (orientation() == Qt::Horizontal) == forward ? 1 : -1;
        }
        m_fineValue =
            std::clamp(m_fineValue + direction * step, double(minValue()), double(maxValue()));
        setValue(int(m_fineValue));
        m_fineStart = along;
    } else {
        CSlider::mouseMoveEvent(e);
    }
    trackThumbHover(at);
}

void CFaderImages::trackThumbHover(const QPoint& at)
{
    const bool over = sliderRect().contains(at);
    if (over && !m_overThumb) {
        m_overThumb = true;
        emit mouseEnter();
    } else if (!over && m_overThumb) {
        m_overThumb = false;
        emit mouseLeave();
    }
}

void CFaderImages::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_thumbGrabbed = false;
    CSlider::mouseReleaseEvent(e);
    // The gesture that set the fine value is over: the next one starts from the fader's
    // value, not from a value left behind.
    if (!m_thumbGrabbed)
        m_fine = false;
}

void CFaderImages::keyReleaseEvent(QKeyEvent* e)
{
    if (isModifierKey(e->key()) && m_fine) {
        m_fine = false;
        // Back to the coarse travel: the value under the pointer again.
        if (m_thumbGrabbed)
            setValue(valueFromPosition(goodPart(m_lastPos) - m_grabOffset));
    }
    QWidget::keyReleaseEvent(e);
}

void CFaderImages::keyPressEvent(QKeyEvent* e)
{
    const bool sloppy = style()->styleHint(QStyle::SH_Slider_SloppyKeyEvents, nullptr, this);
    const bool vertical = orientation() == Qt::Vertical;
    switch (e->key()) {
    case Qt::Key_Home:
        setValue(minValue());
        break;
    case Qt::Key_End:
        setValue(maxValue());
        break;
    case Qt::Key_PageUp:
        addStep();
        break;
    case Qt::Key_PageDown:
        subtractStep();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!sloppy && !vertical) {
            e->ignore();
            return;
        }
        e->key() == Qt::Key_Up ? addLine() : subtractLine();
        break;
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (!sloppy && vertical) {
            e->ignore();
            return;
        }
        e->key() == Qt::Key_Right ? addLine() : subtractLine();
        break;
    default:
        e->ignore();
        return;
    }
    e->accept();
}

void CFaderImages::wheelEvent(QWheelEvent* e)
{
    // One value per whole notch; a part of a notch counts for nothing.
    NS_WheelTurn::turn(*this, e, orientation(), s_wheel,
                       [](int delta) { return float(delta / 120); });
}

void CFaderImages::leaveEvent(QEvent* e)
{
    if (m_overThumb) {
        m_overThumb = false;
        emit mouseLeave();
    }
    CFader::leaveEvent(e);
}
