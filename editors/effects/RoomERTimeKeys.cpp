// The early reflection editor's four times: the start in ticks with the time-code trigger in
// its top bit, key 1, key 2 and the end in frames after the start; typed as digits, taken from
// the console's running time code, reset, and redrawn from the stored words whoever changed them.
#include "editors/effects/RoomER.h"

#include "editors/effects/SurroundCurrentTime.h"
#include "editors/effects/SurroundTimeCode.h"
#include "imagewidgets/CEditDigit.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "imagewidgets/CShowDigit.h"
#include "server/TMemAPIBasic.h"

namespace {

constexpr std::uint32_t kTimeReferenceElement = 210;
constexpr std::uint32_t kTimeRefFramesIndex = 4;

// kEffectParam21, 22, 23, 28 and 29.
constexpr int kEndIndex = 36;
constexpr int kKey1Index = 37;
constexpr int kKey2Index = 38;
constexpr int kStartHighIndex = 43;
constexpr int kStartLowIndex = 44;

// Bit 13 of the start's high word is the trigger, bit 27 of the whole time.
constexpr int kTriggerBitOfHigh = 0x2000;
constexpr int kHighTimeBits = 0x1FFF;

} // namespace

int RoomER::getTimeRefFrames() const
{
    TMemAPIBasic* server = memoryServer();
    if (!server)
        return 30;
    return SurroundTimeCode::ofTimeRefFrames(
               server->getIndParam(kTimeReferenceElement, kTimeRefFramesIndex, 0))
        .framesPerSecond();
}

int RoomER::getStartFrame() const
{
    if (!memoryServer())
        return 0;
    const std::int32_t stored =
        SurroundTimeCode::fromHalves(read(kStartHighIndex), read(kStartLowIndex));
    return int(qint64(SurroundTimeCode::timeOf(stored)) * getTimeRefFrames() /
               SurroundTimeCode::kTicksPerSecond);
}

int RoomER::currentTime(int part) const
{
    const int parts[] = {currentH, currentM, currentS, currentF};
    return part >= 0 && part < 4 ? parts[part] : 0;
}

void RoomER::setFrameDigits(CEditDigit* h, CEditDigit* m, CEditDigit* s, CEditDigit* f, int frames,
                            int fps)
{
    // Truncating toward zero: a negative count shows as digits of zero or below.
    f->setValue(frames % fps);
    s->setValue(frames / fps % 60);
    m->setValue(frames / fps / 60 % 60);
    if (h)
        h->setValue(frames / (fps * 3600));
}

int RoomER::digitFrames(CEditDigit* h, CEditDigit* m, CEditDigit* s, CEditDigit* f, int fps) const
{
    const int hours = h ? h->value() : 0;
    return ((hours * 60 + m->value()) * 60 + s->value()) * fps + f->value();
}

int RoomER::currentFrames(int fps) const
{
    return ((currentH * 60 + currentM) * 60 + currentS) * fps + currentF;
}

// --- Redrawn from the stored words ---

void RoomER::startTimeOrTriggerChanged()
{
    if (!memoryServer() || busy)
        return;
    const std::int32_t stored =
        SurroundTimeCode::fromHalves(read(kStartHighIndex), read(kStartLowIndex));
    busy = true;
    // The trigger lamp shows the stored flag, never the click that asked for it.
    TCTrig->setOn(SurroundTimeCode::hasTrigger(stored));
    const SurroundTimeCode::Digits d =
        SurroundTimeCode(getTimeRefFrames()).digits(SurroundTimeCode::timeOf(stored));
    StartF->setValue(d.frames);
    StartS->setValue(d.seconds);
    StartM->setValue(d.minutes);
    StartH->setValue(d.hours);
    busy = false;
    key1TimeChanged();
}

void RoomER::key1TimeChanged()
{
    if (!memoryServer() || busy)
        return;
    const int fps = getTimeRefFrames();
    busy = true;
    const int start = getStartFrame();
    setFrameDigits(Key1H, Key1M, Key1S, Key1F, start + read(kKey1Index), fps);
    setFrameDigits(nullptr, Key1DeltaM, Key1DeltaS, Key1DeltaF, read(kKey1Index), fps);
    busy = false;
    key2TimeChanged();
}

void RoomER::key2TimeChanged()
{
    if (!memoryServer() || busy)
        return;
    const int fps = getTimeRefFrames();
    busy = true;
    const int start = getStartFrame();
    const int key2 = read(kKey2Index);
    setFrameDigits(Key2H, Key2M, Key2S, Key2F, start + key2, fps);
    setFrameDigits(nullptr, Key2DeltaM, Key2DeltaS, Key2DeltaF, key2 - read(kKey1Index), fps);
    busy = false;
    endTimeChanged();
}

void RoomER::endTimeChanged()
{
    if (!memoryServer() || busy)
        return;
    const int fps = getTimeRefFrames();
    busy = true;
    const int start = getStartFrame();
    // The end is stored one frame lower than it is shown.
    const int end = read(kEndIndex);
    setFrameDigits(EndH, EndM, EndS, EndF, start + end + 1, fps);
    setFrameDigits(nullptr, EndDeltaM, EndDeltaS, EndDeltaF, end - read(kKey2Index) + 1, fps);
    busy = false;
}

void RoomER::timeRefFramesChanged()
{
    startTimeOrTriggerChanged();
    key1TimeChanged();
    key2TimeChanged();
    endTimeChanged();
}

// --- Typed, captured and reset ---

void RoomER::writeStartTime(int stored)
{
    busy = true;
    write(kStartLowIndex, SurroundTimeCode::lowHalf(stored));
    write(kStartHighIndex, SurroundTimeCode::highHalf(stored));
    busy = false;
    startTimeOrTriggerChanged();
}

void RoomER::updateStartTimeOrTrigger()
{
    if (!memoryServer() || busy)
        return;
    const SurroundTimeCode::Digits typed{StartH->value(), StartM->value(), StartS->value(),
                                         StartF->value()};
    writeStartTime(SurroundTimeCode(getTimeRefFrames()).typedStart(typed, TCTrig->isOn()));
}

void RoomER::captureStartTime()
{
    if (!memoryServer() || busy)
        return;
    // Within the day, as a typed start is: a time code of 63 hours or more would otherwise
    // reach the trigger's bit.
    // The trigger stays as stored: the lamp may not yet show a change still on its way.
    const bool trigger = SurroundTimeCode::hasTrigger(
        SurroundTimeCode::fromHalves(read(kStartHighIndex), read(kStartLowIndex)));
    const SurroundTimeCode::Digits current{currentH, currentM, currentS, currentF};
    writeStartTime(SurroundTimeCode(getTimeRefFrames()).capturedStart(current, trigger));
}

void RoomER::reset2DefaultsStartTime()
{
    if (!memoryServer())
        return;
    busy = true;
    write(kStartLowIndex, readDefault(kStartLowIndex));
    // The trigger stays as it was.
    write(kStartHighIndex, (readDefault(kStartHighIndex) & kHighTimeBits) |
                               (read(kStartHighIndex) & kTriggerBitOfHigh));
    busy = false;
    startTimeOrTriggerChanged();
}

void RoomER::writeKeyFrames(int index, int value, void (RoomER::*refresh)())
{
    write(index, value);
    // The model may keep another value; without a change no report comes to redraw it.
    if (read(index) != value)
        (this->*refresh)();
}

void RoomER::updateKey1Time()
{
    if (!memoryServer() || busy)
        return;
    const int fps = getTimeRefFrames();
    writeKeyFrames(kKey1Index, digitFrames(Key1H, Key1M, Key1S, Key1F, fps) - getStartFrame(),
                   &RoomER::key1TimeChanged);
}

void RoomER::updateKey2Time()
{
    if (!memoryServer() || busy)
        return;
    const int fps = getTimeRefFrames();
    writeKeyFrames(kKey2Index, digitFrames(Key2H, Key2M, Key2S, Key2F, fps) - getStartFrame(),
                   &RoomER::key2TimeChanged);
}

void RoomER::updateEndTime()
{
    if (!memoryServer() || busy)
        return;
    const int fps = getTimeRefFrames();
    writeKeyFrames(kEndIndex, digitFrames(EndH, EndM, EndS, EndF, fps) - getStartFrame() - 1,
                   &RoomER::endTimeChanged);
}

void RoomER::updateKey1DeltaTime()
{
    if (!memoryServer() || busy)
        return;
    const int fps = getTimeRefFrames();
    writeKeyFrames(kKey1Index, digitFrames(nullptr, Key1DeltaM, Key1DeltaS, Key1DeltaF, fps),
                   &RoomER::key1TimeChanged);
}

void RoomER::updateKey2DeltaTime()
{
    if (!memoryServer() || busy)
        return;
    const int fps = getTimeRefFrames();
    writeKeyFrames(kKey2Index,
                   digitFrames(nullptr, Key2DeltaM, Key2DeltaS, Key2DeltaF, fps) + read(kKey1Index),
                   &RoomER::key2TimeChanged);
}

void RoomER::updateEndDeltaTime()
{
    if (!memoryServer() || busy)
        return;
    const int fps = getTimeRefFrames();
    const int delta = digitFrames(nullptr, EndDeltaM, EndDeltaS, EndDeltaF, fps) - 1;
    if (delta < 0) {
        // The end lies at least one frame after key 2.
        write(kEndIndex, read(kKey2Index));
        endTimeChanged();
        return;
    }
    writeKeyFrames(kEndIndex, delta + read(kKey2Index), &RoomER::endTimeChanged);
}

void RoomER::captureKey1Time()
{
    if (!memoryServer() || busy)
        return;
    writeKeyFrames(kKey1Index, currentFrames(getTimeRefFrames()) - getStartFrame(),
                   &RoomER::key1TimeChanged);
}

void RoomER::captureKey2Time()
{
    if (!memoryServer() || busy)
        return;
    writeKeyFrames(kKey2Index, currentFrames(getTimeRefFrames()) - getStartFrame(),
                   &RoomER::key2TimeChanged);
}

void RoomER::captureEndTime()
{
    if (!memoryServer() || busy)
        return;
    writeKeyFrames(kEndIndex, currentFrames(getTimeRefFrames()) - getStartFrame() - 1,
                   &RoomER::endTimeChanged);
}

void RoomER::resetKeyFrames(int index, void (RoomER::*refresh)())
{
    if (!memoryServer())
        return;
    const int before = read(index);
    write(index, readDefault(index));
    if (read(index) != before)
        (this->*refresh)();
}

void RoomER::reset2DefaultsKey1Time()
{
    resetKeyFrames(kKey1Index, &RoomER::key1TimeChanged);
}

void RoomER::reset2DefaultsKey2Time()
{
    resetKeyFrames(kKey2Index, &RoomER::key2TimeChanged);
}

void RoomER::reset2DefaultsEndTime()
{
    resetKeyFrames(kEndIndex, &RoomER::endTimeChanged);
}

void RoomER::currentTimeChanged(int timeCode)
{
    const SurroundTimeCode::Digits d =
        showCurrentTime(timeCode, CurrentH, CurrentM, CurrentS, CurrentF);
    currentH = d.hours;
    currentM = d.minutes;
    currentS = d.seconds;
    currentF = d.frames;
}
