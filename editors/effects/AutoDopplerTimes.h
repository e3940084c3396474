#pragma once

#include "editors/effects/SurroundTimeCode.h"

#include <cstdint>

// The order the auto doppler editor keeps among its three times, in ticks of 1/600 second at
// the console's frame rate: the start within 23:39:59 and the last frame, the transit within
// twenty minutes of the start, the end after the start by at most two minutes less one frame
// and never past 23:41:59 and the frame before the last. Times come in as the edits or the
// running time code give them, wide, and the start as the start edits show it; no time
// answered is below 0 (a 28-bit parameter pair would take a negative time for some 124
// hours), and none carries the trigger flag: the caller adds the start's own.
class AutoDopplerTimes
{
public:
    static constexpr std::int32_t kTransitRange = 20 * 60 * SurroundTimeCode::kTicksPerSecond;
    static constexpr std::int32_t kDefaultTransitOffset = 5 * SurroundTimeCode::kTicksPerSecond;
    static constexpr std::int32_t kDefaultEndOffset = 10 * SurroundTimeCode::kTicksPerSecond;
    // The span of a pass the views follow: two minutes.
    static constexpr std::int32_t kViewSpan = 2 * 60 * SurroundTimeCode::kTicksPerSecond;

    explicit AutoDopplerTimes(int framesPerSecond = 30);

    const SurroundTimeCode& timeCode() const { return m_timeCode; }
    std::int32_t startMax() const;
    std::int32_t endMax() const;
    std::int32_t endWindow() const;

    std::int32_t typedStart(qint64 start) const;
    std::int32_t capturedStart(qint64 current) const;
    std::int32_t typedTransit(qint64 transit, qint64 start) const;
    std::int32_t capturedTransit(qint64 current, qint64 start) const;
    std::int32_t typedEnd(qint64 end, qint64 start) const;
    std::int32_t capturedEnd(qint64 current, qint64 start) const;

    // Transit and end keep their distance to a start that moves, but never go below 0.
    struct Following
    {
        std::int32_t transit = 0;
        std::int32_t end = 0;
        friend bool operator==(const Following& a, const Following& b)
        {
            return a.transit == b.transit && a.end == b.end;
        }
    };
    static Following follow(std::int32_t oldStart, std::int32_t transit, std::int32_t end,
                            std::int32_t newStart);

    static std::int32_t defaultTransit(std::int32_t start) { return start + kDefaultTransitOffset; }
    static std::int32_t defaultEnd(std::int32_t start) { return start + kDefaultEndOffset; }

    // Whether a changed transit or end redraws the views: only a pass the views can follow, and
    // a pass of exactly two minutes only on a change of its end.
    static bool transitChangeRedraws(qint64 start, qint64 end) { return end - start < kViewSpan; }
    static bool endChangeRedraws(qint64 start, qint64 end) { return end - start <= kViewSpan; }

private:
    static std::int32_t notBelowZero(qint64 ticks);

    SurroundTimeCode m_timeCode;
};
