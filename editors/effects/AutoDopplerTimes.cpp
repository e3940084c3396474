/*
 * Clamps the start, transit and end times of a pass against each other and against limits that
 * depend on the frame rate. Each limit is a whole-second constant plus a frame part from the time
 * code. The sums run in 64 bits and are narrowed only after clamping.
 */
#include "editors/effects/AutoDopplerTimes.h"

#include "widgets/NS_Saturate.h"

#include <algorithm>

namespace {

// 23:39:59, 23:41:59 and 1:59 in ticks; the frames come from the rate.
constexpr std::int32_t kStartMaxSeconds = 51119400;
constexpr std::int32_t kEndMaxSeconds = 51191400;
constexpr std::int32_t kEndWindowSeconds = 71400;

} // namespace

AutoDopplerTimes::AutoDopplerTimes(int framesPerSecond) : m_timeCode(framesPerSecond) {}

std::int32_t AutoDopplerTimes::startMax() const
{
    return kStartMaxSeconds + m_timeCode.ticksPerFrame() * m_timeCode.lastFrame();
}

std::int32_t AutoDopplerTimes::endMax() const
{
    // With 20 ticks a frame and a last frame of 29 this adds 20 * 28 = 560, giving 51191960.
    return kEndMaxSeconds + m_timeCode.ticksPerFrame() * (m_timeCode.lastFrame() - 1);
}

std::int32_t AutoDopplerTimes::endWindow() const
{
    return kEndWindowSeconds + m_timeCode.ticksPerFrame() * m_timeCode.lastFrame();
}

std::int32_t AutoDopplerTimes::notBelowZero(qint64 ticks)
{
    return NS_Saturate::toInt(std::max<qint64>(ticks, 0));
}

std::int32_t AutoDopplerTimes::typedStart(qint64 start) const
{
    return std::int32_t(std::clamp<qint64>(start, 0, startMax()));
}

std::int32_t AutoDopplerTimes::capturedStart(qint64 current) const
{
    return typedStart(current);
}

std::int32_t AutoDopplerTimes::typedTransit(qint64 transit, qint64 start) const
{
    // A start of 600000 gives a lower bound of -120000, which is why the result still passes
    // through notBelowZero.
    qint64 t = std::max(transit, start - kTransitRange);
    t = std::min(t, start + kTransitRange);
    return notBelowZero(t);
}

std::int32_t AutoDopplerTimes::capturedTransit(qint64 current, qint64 start) const
{
    return typedTransit(current, start);
}

std::int32_t AutoDopplerTimes::typedEnd(qint64 end, qint64 start) const
{
    qint64 e = std::min<qint64>(end, endMax());
    // Raising to the start follows the endMax cap, so the start wins if the two conflict. The
    // window is positive, so the last cap cannot push the end before the start again.
    e = std::max(e, start);
    e = std::min(e, start + endWindow());
    return notBelowZero(e);
}

std::int32_t AutoDopplerTimes::capturedEnd(qint64 current, qint64 start) const
{
    return typedEnd(current, start);
}

AutoDopplerTimes::Following AutoDopplerTimes::follow(std::int32_t oldStart, std::int32_t transit,
                                                     std::int32_t end, std::int32_t newStart)
{
    // Widened before subtracting, so the difference cannot overflow. A distance cut at 0 is lost:
    // with the start going from 6000 to 1000, a transit of 3000 becomes 0, and moving the start
    // back yields 5000.
    const qint64 shift = qint64(newStart) - oldStart;
    return {notBelowZero(transit + shift), notBelowZero(end + shift)};
}
