#include "imagewidgets/CFaderTune.h"

#include "imagewidgets/ImageStrip.h"
#include "qt3compat/qerasepixmap.h"
#include "widgets/NS_PixmapProtocol.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace {

// The slider rules of one half: low..high on a travel of span pixels, rounded to the
// nearest, in 64 bits so that no range overflows.
std::int64_t valueOnHalf(std::int64_t q, std::int64_t span, std::int64_t low, std::int64_t high)
{
    if (span < 1 || q < 1)
        return low;
    if (q >= span)
        return high;
    return low + (2 * q * (high - low) + span) / (2 * span);
}

std::int64_t positionOnHalf(std::int64_t u, std::int64_t span, std::int64_t low, std::int64_t high)
{
    if (span < 1 || u <= low || high <= low)
        return 0;
    if (u >= high)
        return span;
    const std::int64_t range = high - low;
    return (2 * (u - low) * span + range) / (2 * range);
}

} // namespace

CFaderTune::CFaderTune(QWidget* parent, const char* name, Qt3::WFlags f)
    : CFaderImages(parent, name, f)
{
    setOrientation(Qt::Horizontal);
}

CFaderTune::~CFaderTune() = default;

void CFaderTune::setcenterPoint(int center)
{
    m_center = center;
    update();
}

// --- travel ---

int CFaderTune::leftSpan() const
{
    return std::max(0, available()) / 2;
}

int CFaderTune::rightSpan() const
{
    // The right half starts one pixel after the left half's end and reaches the travel's end,
    // so that both ends of the range can be reached.
    return std::max(0, available() - leftSpan() - 1);
}

int CFaderTune::valueFromPosition(int position) const
{
    const std::int64_t left = leftSpan();
    std::int64_t v = 0;
    if (position <= left) {
        v = valueOnHalf(position, left, minValue(), m_center);
    } else {
        const std::int64_t high = std::int64_t(maxValue()) - m_center - 1;
        v = std::int64_t(m_center) + 1 +
            valueOnHalf(position - left - 1, rightSpan(), minValue(), high);
    }
    v = std::clamp<std::int64_t>(v, minValue(), maxValue());
    return parameterFromLinear(int(v));
}

int CFaderTune::positionFromValue(int v) const
{
    const std::int64_t u = linearFromParameter(v);
    const std::int64_t left = leftSpan();
    if (u <= m_center)
        return int(positionOnHalf(u, left, minValue(), m_center));
    const std::int64_t high = std::int64_t(maxValue()) - m_center - 1;
    return int(left + 1 + positionOnHalf(u - m_center - 1, rightSpan(), minValue(), high));
}

// --- drawing ---

int CFaderTune::frameCount() const
{
    return ImageStrip::framesOfHeight(thumbImage(), height());
}

int CFaderTune::frameForValue(int v) const
{
    const std::int64_t count = frameCount();
    const std::int64_t mn = minValue();
    const std::int64_t mx = maxValue();
    const std::int64_t c = m_center;
    if (count < 1 || c <= mn || v < mn || v > mx)
        return -1;
    std::int64_t frame = 0;
    if (v <= c) {
        frame = (count - 1) / 2 * (v - mn) / (c - mn);
    } else {
        // A centre just below the maximum leaves the right half one value: its last frame.
        const std::int64_t span = mx - c - 1;
        frame = span > 0 ? (count - 1) / 2 * (v - c - 1) / span + count / 2 : count - 1;
    }
    return int(std::clamp<std::int64_t>(frame, 0, count - 1));
}

void CFaderTune::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    if (QWidget* parent = parentWidget()) {
        const QPixmap background = Qt3::erasePixmap(parent);
        if (!background.isNull())
            p.drawPixmap(-pos(), background);
    }
    if (thumbImage().isNull()) {
        ImageStrip::drawPlaceholder(p, rect());
        return;
    }
    if (m_center <= minValue())
        return;
    const int frame = frameForValue(value());
    if (frame >= 0)
        m_currentFrame = frame;
    drawFrame(p, m_currentFrame);
}

QPixmap CFaderTune::lookupPixmapInCache()
{
    return NS_PixmapProtocol::cachedOrRendered(*this);
}

void CFaderTune::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CFaderTune::valueChange()
{
    update();
    CFader::valueChange();
}
