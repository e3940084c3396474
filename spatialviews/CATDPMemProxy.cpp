/*
 * Translates between the effect words held by the server and the units the views work in. Reads
 * pass through effectWord and writes through setEffectWord, which check the binding, so
 * assignServer has to come first. Positions and angles are stored with a bias that is subtracted
 * on reading and added before truncation on writing, while times are split into two 14-bit words.
 * The source's position is the exception: it comes from the unit's shared position table, picked
 * by the frame, automation and start time words.
 */
#include "spatialviews/CATDPMemProxy.h"

#include "ElementNumbers.h"
#include "graphs/TruncateTowardZero.h"
#include "server/TMemAPIBasic.h"

#include <algorithm>

namespace AutoDopplerHelpers {

const QString CATDPMemProxy::MemAPINamedAddress = QStringLiteral("FEkEffect/");

CATDPMemProxy::CATDPMemProxy()
{
    setNamedAddress(MemAPINamedAddress);
}

CATDPMemProxy::~CATDPMemProxy() = default;

// A null server is ignored and the present binding stays. The unit is read once, at this call, so
// following a later selection takes another call.
void CATDPMemProxy::assignServer(TMemAPIBasic* server)
{
    if (server)
        TMemProxy::assignServer(server, server->selectedEffectUnit());
}

// Nothing to refresh on incoming data: the getters ask the server each time and keep no copy of
// the words.
void CATDPMemProxy::process(const UINT8*, int, UInt32) {}

void CATDPMemProxy::connectMemAPI() {}

QObject* CATDPMemProxy::proxyObject()
{
    return nullptr;
}

int CATDPMemProxy::getMemAPIunitNumber() const
{
    return m_channel;
}

bool CATDPMemProxy::bound() const
{
    return m_server && memAPIReady();
}

long CATDPMemProxy::effectWord(int index) const
{
    if (!bound())
        return 0;
    return m_server->getIndParam(kEffect, std::uint32_t(index), m_channel);
}

// Expects the word as stored, with its bias already added, and does not check its range.
void CATDPMemProxy::setEffectWord(int index, long value)
{
    if (!bound())
        return;
    m_server->setIndParam(kEffect, index, m_channel, std::int32_t(value),
                          TMemAPIBasic::dirtyAllFlags(), TMemAPIBasic::kPost);
}

// Setup words belong to no effect unit, hence channel 0 and a check for the server alone.
long CATDPMemProxy::setupWord(int index) const
{
    if (!m_server)
        return 0;
    return m_server->getIndParam(kSetupTimeReference, std::uint32_t(index), 0);
}

double CATDPMemProxy::getSpeed() const
{
    // An index outside the scale (a word the model should not hold) reads as the slowest speed
    // rather than past the table.
    const long v = effectWord(WordSpeed);
    // Word 61 gives 100 km/h; 128 or -1 gives 3 km/h.
    return v >= 0 && v < long(SpeedRange.size()) ? SpeedRange[std::size_t(v)] : SpeedRange[0];
}

bool CATDPMemProxy::isEnabledAutoDoppler() const
{
    return effectWord(WordEffectOn) != 0;
}

// A stored 3200 is the listener's own position, 0; 3250 is 50 decimetres, or 5 m.
double CATDPMemProxy::getOffset_X() const
{
    return effectWord(WordOffsetX) - Offset_Offset.x;
}

double CATDPMemProxy::getOffset_Y() const
{
    return effectWord(WordOffsetY) - Offset_Offset.y;
}

void CATDPMemProxy::setOffset_X(double x)
{
    // The bias goes on before the cut, so fractions on either side of 0 round downward: 0.5
    // becomes 3200 and reads back as 0, -0.5 becomes 3199 and reads back as -1.
    setEffectWord(WordOffsetX, truncateTowardZero(x + Offset_Offset.x));
}

void CATDPMemProxy::setOffset_Y(double y)
{
    setEffectWord(WordOffsetY, truncateTowardZero(y + Offset_Offset.y));
}

Vector2<double> CATDPMemProxy::getOffsetPoint() const
{
    return {getOffset_X(), getOffset_Y()};
}

// Two separate writes, x first: in between, the server holds the new x with the old y.
void CATDPMemProxy::setOffsetPoint(const Vector2<double>& p)
{
    setOffset_X(p.x);
    setOffset_Y(p.y);
}

// A stored 180 is straight ahead, 0 degrees; 270 reads as 90, to the right.
double CATDPMemProxy::getAngle() const
{
    return effectWord(WordAngle) - Offset_Angle;
}

void CATDPMemProxy::setAngle(double degrees)
{
    setEffectWord(WordAngle, truncateTowardZero(degrees + Offset_Angle));
}

int CATDPMemProxy::getCurve() const
{
    return int(effectWord(WordCurve));
}

void CATDPMemProxy::setCurve(int curve)
{
    setEffectWord(WordCurve, curve);
}

double CATDPMemProxy::getCalcCurve() const
{
    return curvatureOfCurve(getCurve());
}

// The word is not limited on its way out: a curvature of 0 gives 64, but 0.005 gives 136, beyond
// the scale's 127. Keeping within the range is up to the caller.
void CATDPMemProxy::setRevCurve(double curvature)
{
    setCurve(curveOfCurvature(curvature));
}

int CATDPMemProxy::getAutomation() const
{
    return int(effectWord(WordAutomation));
}

long CATDPMemProxy::getStartTime_H() const
{
    return effectWord(WordStartTimeH) & Mask_StartTime_H;
}

long CATDPMemProxy::getStartTime_L() const
{
    return effectWord(WordStartTimeL) & Mask_StartTime_L;
}

void CATDPMemProxy::setStartTime_H(long value)
{
    setEffectWord(WordStartTimeH, value & Mask_StartTime_H);
}

void CATDPMemProxy::setStartTime_L(long value)
{
    setEffectWord(WordStartTimeL, value & Mask_StartTime_L);
}

long CATDPMemProxy::getTransitTime_H() const
{
    return effectWord(WordTransitTimeH) & Mask_TransitTime_H;
}

long CATDPMemProxy::getTransitTime_L() const
{
    return effectWord(WordTransitTimeL) & Mask_TransitTime_L;
}

void CATDPMemProxy::setTransitTime_H(long value)
{
    setEffectWord(WordTransitTimeH, value & Mask_TransitTime_H);
}

void CATDPMemProxy::setTransitTime_L(long value)
{
    setEffectWord(WordTransitTimeL, value & Mask_TransitTime_L);
}

long CATDPMemProxy::getEndTime_H() const
{
    return effectWord(WordEndTimeH) & Mask_EndTime_H;
}

long CATDPMemProxy::getEndTime_L() const
{
    return effectWord(WordEndTimeL) & Mask_EndTime_L;
}

void CATDPMemProxy::setEndTime_H(long value)
{
    setEffectWord(WordEndTimeH, value & Mask_EndTime_H);
}

void CATDPMemProxy::setEndTime_L(long value)
{
    setEffectWord(WordEndTimeL, value & Mask_EndTime_L);
}

// High word 1 and low word 100 give 16384 + 100 = 16484 ticks. The high word's top bit lands on
// bit 27, the start trigger, so the result must be masked with TimeMask where only the time is
// wanted.
long CATDPMemProxy::getStartTime() const
{
    return (getStartTime_H() << Shift_StartTime_H) | getStartTime_L();
}

long CATDPMemProxy::getTransitTime() const
{
    return (getTransitTime_H() << Shift_TransitTime_H) | getTransitTime_L();
}

long CATDPMemProxy::getEndTime() const
{
    return (getEndTime_H() << Shift_EndTime_H) | getEndTime_L();
}

// The console takes a time's low word first: a high word alone would move the time by
// whole 16384-tick blocks until its partner arrives.
void CATDPMemProxy::setStartTime(long t)
{
    setStartTime_L(t & Mask_StartTime_L);
    // Bit 27 of t goes out with the high word, so writing a plain time also clears the start
    // trigger.
    setStartTime_H((t >> Shift_StartTime_H) & Mask_StartTime_H);
}

void CATDPMemProxy::setTransitTime(long t)
{
    setTransitTime_L(t & Mask_TransitTime_L);
    setTransitTime_H((t >> Shift_TransitTime_H) & Mask_TransitTime_H);
}

void CATDPMemProxy::setEndTime(long t)
{
    setEndTime_L(t & Mask_EndTime_L);
    setEndTime_H((t >> Shift_EndTime_H) & Mask_EndTime_H);
}

double CATDPMemProxy::getTransitPoint_X() const
{
    const double x = effectWord(WordTransitX) - Offset_TransitPoint.x;
    // The words are whole numbers, so the exact comparison holds. A stored 0 gives -6400 and is
    // replaced by the default. Each axis is judged alone: x unset with a stored y of 6500 reads as
    // (0, 100).
    return x == TransitMemAPIDefault.x ? TransitDefault.x : x;
}

double CATDPMemProxy::getTransitPoint_Y() const
{
    const double y = effectWord(WordTransitY) - Offset_TransitPoint.y;
    return y == TransitMemAPIDefault.y ? TransitDefault.y : y;
}

void CATDPMemProxy::setTransitPoint_X(double x)
{
    setEffectWord(WordTransitX, truncateTowardZero(x + Offset_TransitPoint.x));
}

void CATDPMemProxy::setTransitPoint_Y(double y)
{
    setEffectWord(WordTransitY, truncateTowardZero(y + Offset_TransitPoint.y));
}

Vector2<double> CATDPMemProxy::getTransitPoint() const
{
    return {getTransitPoint_X(), getTransitPoint_Y()};
}

void CATDPMemProxy::setTransitPoint(const Vector2<double>& p)
{
    setTransitPoint_X(p.x);
    setTransitPoint_Y(p.y);
}

int CATDPMemProxy::getSoundSourceFrame() const
{
    return int(effectWord(WordSoundSourceFrame));
}

void CATDPMemProxy::setSoundSourceFrame(double frame)
{
    setEffectWord(WordSoundSourceFrame, truncateTowardZero(frame));
}

int CATDPMemProxy::getTimeReference() const
{
    return int(setupWord(WordTimeReference));
}

int CATDPMemProxy::getTimeRefFrames() const
{
    return int(setupWord(WordTimeRefFrames));
}

// Returns the shared table itself, not a copy: a change made through it shows in every view of the
// unit.
SoundSourcePosBuffer& CATDPMemProxy::soundSourcePosBuffer() const
{
    return getSoundSourcePosBuffer(getMemAPIunitNumber());
}

Vector2<double> CATDPMemProxy::getSoundSourcePoint()
{
    const SoundSourcePosBuffer& q = soundSourcePosBuffer();
    // Before the field's first path there is no position; a repaint asking for one draws the
    // source at the listener.
    if (q.empty())
        return {};
    const int automation = getAutomation();
    // The trigger counts only while playing; a return to zero goes to the start regardless of it.
    // In any other state the position follows the frame word.
    const bool triggered = (getStartTime() & StartTriggerFlag) != 0;
    if (automation != RTZ && !(triggered && automation == PLAY)) {
        // The frame alone does not key the cache: a path edited while the console stands still
        // keeps the frame and moves every position.
        const int f = getSoundSourceFrame();
        // Keeps the index inside the table: with 100 positions, frame 250 gives 99 and -3 gives 0.
        // The sign is tested first because a negative frame would turn into a huge unsigned
        // number, and size() - 1 relies on the check for an empty table above.
        const std::size_t i = f < 0 ? 0 : std::min(std::size_t(f), q.size() - 1);
        m_soundSourceFrame = f;
        m_soundSourcePoint = q[i];
        return m_soundSourcePoint;
    }
    m_soundSourceFrame = 0;
    m_soundSourcePoint = q[0];
    // This read also writes: the frame word is set to 0 on the server, so that later reads start
    // from the same position as the one returned here.
    setSoundSourceFrame(0);
    return m_soundSourcePoint;
}

} // namespace AutoDopplerHelpers
