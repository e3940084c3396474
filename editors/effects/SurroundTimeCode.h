#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdint>

// The automation times of the surround effects: counts of ticks of 1/600 second, shown in
// hours, minutes, seconds and frames of the console's time reference. 600 is a multiple of
// every rate the console runs at, so a frame is a whole number of ticks and a stored time
// keeps its ticks when the rate changes; only its frame digits change.
class SurroundTimeCode
{
public:
    static constexpr int kTicksPerSecond = 600;
    static constexpr std::int32_t kTicksPerDay = 24 * 3600 * kTicksPerSecond;
    // Bit 27 of a stored start time arms the start by the time code.
    static constexpr std::int32_t kTriggerFlag = std::int32_t(1) << 27;
    static constexpr std::int32_t kTimeMask = kTriggerFlag - 1;

    struct Digits
    {
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        int frames = 0;
        friend bool operator==(const Digits& a, const Digits& b)
        {
            return a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds &&
                   a.frames == b.frames;
        }
    };

    // 24, 25 or 30 frames a second; any other rate counts as 30, as the console's does.
    explicit SurroundTimeCode(int framesPerSecond = 30);
    // At the rate of the time reference's frame code (kTimeRefFrames): 4 is 25 frames a
    // second, 5 is 24 and every other code 30.
    static SurroundTimeCode ofTimeRefFrames(int timeRefFrames);

    int framesPerSecond() const { return m_fps; }
    int ticksPerFrame() const { return kTicksPerSecond / m_fps; }
    int lastFrame() const { return m_fps - 1; }
    // 23:59:59 and the last frame.
    std::int32_t lastFrameOfDay() const { return kTicksPerDay - ticksPerFrame(); }

    // The digits as they are typed, each beyond its unit or below 0 if so (75 minutes are an
    // hour and a quarter), in a type wide enough for any of them.
    qint64 ticks(const Digits& digits) const;
    // Hours are not wrapped at a day; a frame is the whole frames of the second's remainder.
    Digits digits(std::int32_t ticks) const;

    // "hh:mm:ss:ff", each part of two digits at least.
    QString text(std::int32_t ticks) const;
    // A time of the day: exactly four parts of two digits separated by ":", hours below 24,
    // minutes and seconds below 60 and a frame of this rate (no time of these effects lies
    // beyond the day, and 24 hours and more would reach the trigger flag's bit); anything else
    // answers false and leaves ticks as they were.
    bool parse(const QString& text, std::int32_t& ticks) const;

    // The console's running time code as its report packs it: hours in the top byte, then
    // minutes, seconds and frames.
    static Digits fromConsole(int timeCode);

    // A start time within the day, typed or captured from the running time code: never below
    // 0 nor past the last frame of the day, so that a time code of many hours cannot reach the
    // trigger flag's bit; the flag is the trigger's own.
    std::int32_t typedStart(const Digits& typed, bool trigger) const;
    std::int32_t capturedStart(const Digits& current, bool trigger) const;

    static std::int32_t withTrigger(std::int32_t time, bool trigger)
    {
        return trigger ? (time | kTriggerFlag) : (time & kTimeMask);
    }
    static bool hasTrigger(std::int32_t stored) { return (stored & kTriggerFlag) != 0; }
    static std::int32_t timeOf(std::int32_t stored) { return stored & kTimeMask; }

    // A 28-bit time in the two 14-bit parameters that hold it: bits 14 to 27 and 0 to 13.
    static int highHalf(std::int32_t stored) { return (stored >> 14) & 0x3FFF; }
    static int lowHalf(std::int32_t stored) { return stored & 0x3FFF; }
    static std::int32_t fromHalves(int high, int low)
    {
        return (std::int32_t(high & 0x3FFF) << 14) | std::int32_t(low & 0x3FFF);
    }

private:
    std::int32_t withinDay(qint64 ticks) const;

    int m_fps = 30;
};
