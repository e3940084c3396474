#pragma once

#include "server/TMemProxy.h"
#include "spatialviews/AutoDopplerHelpers.h"
#include "spatialviews/AutoDopplerSpeeds.h"
#include "spatialviews/Vector2.h"

#include <array>

namespace AutoDopplerHelpers {

// The auto-doppler's effect words as the views use them: positions in decimetres with the
// listener at the origin, the angle in degrees clockwise from the front, the curve word and
// its curvature, the 28-bit times in ticks of 1/600 s and the speed in km/h. Not a widget: the
// field and the pitch graph inherit it beside QWidget (and answer proxyObject() with
// themselves), the editor holds one. Every accessor works on the Qt thread; without a bound
// server a read answers 0 and a write does nothing.
class CATDPMemProxy : public TMemProxy
{
public:
    static const QString MemAPINamedAddress;

    // The speed word's speeds, km/h.
    static constexpr std::array<double, AutoDopplerSpeeds::kCount> SpeedRange = [] {
        std::array<double, AutoDopplerSpeeds::kCount> speeds{};
        for (int i = 0; i < AutoDopplerSpeeds::kCount; ++i)
            speeds[std::size_t(i)] = AutoDopplerSpeeds::kKmH[std::size_t(i)];
        return speeds;
    }();

    // The biases of the stored words.
    static constexpr Vector2<double> Offset_Offset{3200.0, 3200.0};
    static constexpr double Offset_Angle = 180.0;
    static constexpr Vector2<double> Offset_TransitPoint{6400.0, 6400.0};
    // A stored transit word of 0 means no transit point was set: it reads as 5 m ahead.
    static constexpr Vector2<double> TransitMemAPIDefault{-6400.0, -6400.0};
    static constexpr Vector2<double> TransitDefault{0.0, 50.0};

    // A time is two 14-bit words, the high one shifted by 14.
    static constexpr long Mask_StartTime_H = 0x3FFF;
    static constexpr long Mask_StartTime_L = 0x3FFF;
    static constexpr long Mask_TransitTime_H = 0x3FFF;
    static constexpr long Mask_TransitTime_L = 0x3FFF;
    static constexpr long Mask_EndTime_H = 0x3FFF;
    static constexpr long Mask_EndTime_L = 0x3FFF;
    static constexpr int Shift_StartTime_H = 14;
    static constexpr int Shift_TransitTime_H = 14;
    static constexpr int Shift_EndTime_H = 14;
    // Bit 27 of the start time is the start trigger, not time.
    static constexpr long StartTriggerFlag = 0x8000000;
    static constexpr long TimeMask = 0x7FFFFFF;

    // The automation word.
    static constexpr int PLAY = 1;
    static constexpr int RTZ = 2;

    // The effect words' indices within the effect element (kEffectParam1 is 16).
    enum Word
    {
        WordSpeed = 16,
        WordEffectOn = 17,
        WordOffsetX = 20,
        WordOffsetY = 21,
        WordAngle = 22,
        WordCurve = 23,
        WordAutomation = 24,
        WordStartTimeH = 32,
        WordStartTimeL = 33,
        WordTransitTimeH = 34,
        WordTransitTimeL = 35,
        WordEndTimeH = 36,
        WordEndTimeL = 37,
        WordTransitX = 42,
        WordTransitY = 43,
        WordSoundSourceFrame = 46
    };
    // The time reference setup words (kSetupTimeReference, channel 0).
    enum SetupWord
    {
        WordTimeReference = 0,
        WordTimeRefFrames = 4
    };

    CATDPMemProxy();
    ~CATDPMemProxy() override;

    using TMemProxy::assignServer;
    // Binds to the server on the effect unit the effect windows follow.
    virtual void assignServer(TMemAPIBasic* server);

    void process(const UINT8* data, int command, UInt32 flags) override;
    void connectMemAPI() override;
    // Not a QObject itself; a widget that inherits the proxy answers with itself.
    QObject* proxyObject() override;

    // The effect unit, 0 to 3, once bound.
    int getMemAPIunitNumber() const;

    double getSpeed() const;
    bool isEnabledAutoDoppler() const;

    double getOffset_X() const;
    double getOffset_Y() const;
    void setOffset_X(double x);
    void setOffset_Y(double y);
    Vector2<double> getOffsetPoint() const;
    void setOffsetPoint(const Vector2<double>& p);

    double getAngle() const;
    void setAngle(double degrees);

    int getCurve() const;
    void setCurve(int curve);
    double getCalcCurve() const;
    void setRevCurve(double curvature);

    int getAutomation() const;

    long getStartTime_H() const;
    long getStartTime_L() const;
    void setStartTime_H(long value);
    void setStartTime_L(long value);
    long getTransitTime_H() const;
    long getTransitTime_L() const;
    void setTransitTime_H(long value);
    void setTransitTime_L(long value);
    long getEndTime_H() const;
    long getEndTime_L() const;
    void setEndTime_H(long value);
    void setEndTime_L(long value);
    // 28 bits, the high word's bits as 14 to 27; written low word first.
    long getStartTime() const;
    long getTransitTime() const;
    long getEndTime() const;
    void setStartTime(long t);
    void setTransitTime(long t);
    void setEndTime(long t);

    double getTransitPoint_X() const;
    double getTransitPoint_Y() const;
    void setTransitPoint_X(double x);
    void setTransitPoint_Y(double y);
    Vector2<double> getTransitPoint() const;
    void setTransitPoint(const Vector2<double>& p);

    int getSoundSourceFrame() const;
    void setSoundSourceFrame(double frame);

    int getTimeReference() const;
    int getTimeRefFrames() const;

    // Where the field's path computation put the start and end of the movement; no words.
    double getStartPoint_X() const { return m_startPoint.x; }
    double getStartPoint_Y() const { return m_startPoint.y; }
    void setStartPoint_X(double x) { m_startPoint.x = x; }
    void setStartPoint_Y(double y) { m_startPoint.y = y; }
    double getEndPoint_X() const { return m_endPoint.x; }
    double getEndPoint_Y() const { return m_endPoint.y; }
    void setEndPoint_X(double x) { m_endPoint.x = x; }
    void setEndPoint_Y(double y) { m_endPoint.y = y; }
    Vector2<double> getStartPoint() const { return m_startPoint; }
    Vector2<double> getEndPoint() const { return m_endPoint; }
    void setStartPoint(const Vector2<double>& p) { m_startPoint = p; }
    void setEndPoint(const Vector2<double>& p) { m_endPoint = p; }

    // The source's position at the console's current frame, from the unit's position table;
    // at a return to zero (or a triggered start while playing) the start, and the frame word
    // is set to 0. The origin while the table is empty.
    Vector2<double> getSoundSourcePoint();

    // The unit's position table.
    SoundSourcePosBuffer& soundSourcePosBuffer() const;

private:
    bool bound() const;
    long effectWord(int index) const;
    void setEffectWord(int index, long value);
    long setupWord(int index) const;
    long timeOf(int highWord, int lowWord) const;
    void setTime(int highWord, int lowWord, long t);

    Vector2<double> m_startPoint;
    Vector2<double> m_endPoint;
    Vector2<double> m_soundSourcePoint;
    // No frame number is negative: the cache starts empty.
    int m_soundSourceFrame = -1;
};

} // namespace AutoDopplerHelpers
