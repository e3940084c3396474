/*
 * Converts the surround effects' automation times between ticks, digits, text and the console's
 * packed time code, at the one frame rate the object holds. Digits for a start time pass through
 * ticks and withinDay before withTrigger sets or clears the flag. parse refuses values out of
 * range, while typedStart holds them to the day.
 */
#include "editors/effects/SurroundTimeCode.h"

#include "spatialviews/AutoDopplerHelpers.h"
#include "spatialviews/CATDPMemProxy.h"

#include <QRegularExpression>

// The auto doppler's proxy reads the same bit of the same 28-bit time.
static_assert(SurroundTimeCode::kTriggerFlag ==
              AutoDopplerHelpers::CATDPMemProxy::StartTriggerFlag);
static_assert(SurroundTimeCode::kTimeMask == AutoDopplerHelpers::CATDPMemProxy::TimeMask);

// Only these three rates get through, so ticksPerFrame never divides by zero and is always whole:
// 25, 24 or 20 ticks.
SurroundTimeCode::SurroundTimeCode(int framesPerSecond)
    : m_fps(framesPerSecond == 24 || framesPerSecond == 25 ? framesPerSecond : 30)
{
}

SurroundTimeCode SurroundTimeCode::ofTimeRefFrames(int timeRefFrames)
{
    return SurroundTimeCode(AutoDopplerHelpers::framesPerSecond(timeRefFrames));
}

qint64 SurroundTimeCode::ticks(const Digits& d) const
{
    // Widened before multiplying, so large typed numbers do not overflow 32 bits. At 25 frames,
    // 00:01:00:10 gives 60 * 600 + 10 * 24 = 36240.
    return ((qint64(d.hours) * 60 + d.minutes) * 60 + d.seconds) * kTicksPerSecond +
           qint64(d.frames) * ticksPerFrame();
}

SurroundTimeCode::Digits SurroundTimeCode::digits(std::int32_t ticks) const
{
    const std::int32_t seconds = ticks / kTicksPerSecond;
    Digits d;
    // Ticks short of a whole frame are dropped: at 25 frames, 36250 leaves 250 after the full
    // seconds, and 250 / 24 is frame 10.
    d.frames = ticks % kTicksPerSecond / ticksPerFrame();
    d.seconds = seconds % 60;
    d.minutes = seconds / 60 % 60;
    d.hours = seconds / 3600;
    return d;
}

QString SurroundTimeCode::text(std::int32_t ticks) const
{
    const Digits d = digits(ticks);
    return QString::asprintf("%02d:%02d:%02d:%02d", d.hours, d.minutes, d.seconds, d.frames);
}

bool SurroundTimeCode::parse(const QString& text, std::int32_t& ticks) const
{
    // Anchored at both ends of the whole text: "$" alone would let a line break follow.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("([0-9]{2}):([0-9]{2}):([0-9]{2}):([0-9]{2})")));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    Digits d;
    d.hours = match.captured(1).toInt();
    d.minutes = match.captured(2).toInt();
    d.seconds = match.captured(3).toInt();
    d.frames = match.captured(4).toInt();
    if (d.hours >= 24 || d.minutes >= 60 || d.seconds >= 60 || d.frames > lastFrame())
        return false;
    // The checks above keep the result below 51840000, so the narrowing loses nothing.
    ticks = std::int32_t(this->ticks(d));
    return true;
}

SurroundTimeCode::Digits SurroundTimeCode::fromConsole(int timeCode)
{
    // Unsigned, so that hours of 128 and more do not come out negative.
    const auto packed = std::uint32_t(timeCode);
    Digits d;
    d.hours = int(packed >> 24);
    d.minutes = int(packed >> 16 & 0xFF);
    d.seconds = int(packed >> 8 & 0xFF);
    d.frames = int(packed & 0xFF);
    return d;
}

std::int32_t SurroundTimeCode::withinDay(qint64 ticks) const
{
    if (ticks < 0)
        return 0;
    // At 30 frames, a typed 25:00:00:00 is 54000000 ticks and becomes 51839980.
    if (ticks > kTicksPerDay - 1)
        return lastFrameOfDay();
    return std::int32_t(ticks);
}

std::int32_t SurroundTimeCode::typedStart(const Digits& typed, bool trigger) const
{
    return withTrigger(withinDay(ticks(typed)), trigger);
}

// The running time code counts hours up to 255: held to the day as a typed time is.
std::int32_t SurroundTimeCode::capturedStart(const Digits& current, bool trigger) const
{
    return typedStart(current, trigger);
}
