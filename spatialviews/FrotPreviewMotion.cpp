/*
 * Keeps one integer position per aspect and moves it on each tick by a signed speed, in the way
 * the aspect's playback mode asks. checkOnceMode comes first: it decides whether there are passes
 * and fills the length, countdown and slowest speed that tick relies on. From then on tick either
 * advances all positions or closes the pass by snapping, showing and rewinding. Settings are
 * handed in on each call and not kept, so a changed speed or mode affects the pass length only
 * after another checkOnceMode.
 */
#include "spatialviews/FrotPreviewMotion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using S = FrotPreviewSettings;

constexpr S::Aspect kKeyedAspects[] = {S::Radius, S::RRatio, S::Offset};

// A loop comes round to the start: position 3600 is 0 again.
void loopOn(int& p, int v)
{
    // 3590 plus 20 gives 3610 and wraps to 10, while 5 minus 10 gives -5 and becomes 3595. Below
    // zero a single turn is added, which is enough because speeds stay far under 3600.
    p += v;
    if (p > FrotPreviewMotion::kLastStep)
        p %= FrotPreviewMotion::kFullTurn;
    else if (p < 0)
        p += FrotPreviewMotion::kFullTurn;
}

bool playsOnce(const S& s, S::Aspect a)
{
    return s.playbackMode[a] == S::OneWay && s.speed[a] != 0;
}

// The speed that counts for the length of a pass: an aspect that goes there and back covers
// its way twice in a pass.
double passSpeed(const S& s, S::Aspect a)
{
    const double v = std::abs(s.speed[a]);
    return s.playbackMode[a] != S::OneWay ? v / 2 : v;
}

} // namespace

bool FrotPreviewMotion::checkOnceMode(const S& s)
{
    m_once = playsOnce(s, S::Radius) || playsOnce(s, S::RRatio) || playsOnce(s, S::Offset) ||
             playsOnce(s, S::Degree);
    if (!m_once)
        return false;

    // An aspect that stands still is left out of the minimum, as its 0 would otherwise win; a
    // still radius contributes the fastest speed instead.
    double v = s.speed[S::Radius] == 0
                   ? double(S::kFastestSpeed)
                   : std::min(passSpeed(s, S::Radius), double(S::kFastestSpeed));
    for (S::Aspect a : {S::RRatio, S::Offset, S::Degree})
        if (s.speed[a] != 0)
            v = std::min(v, passSpeed(s, a));
    if (v == 0) {
        m_once = false;
        return false;
    }
    // A slowest speed of 20 needs 3600 / 20 = 180 ticks; a back-and-forth speed of 5 counts as 2.5
    // and needs 1440.
    m_framesPerPass = static_cast<int>(kFullTurn / v);
    // A one-way degree that sets the pass length rests on its last step before the pass ends.
    if (v == s.speed[S::Degree])
        m_framesPerPass += s.degreeStepPositions() / s.speed[S::Degree] + 1;
    m_countdown = m_framesPerPass;
    // The truncation matches the integer halving in snapSlowestToEnds: 2.5 is kept as 2, and 5 / 2
    // is 2 there.
    m_slowest = static_cast<int>(v);
    toStartingPositions(s);
    return true;
}

void FrotPreviewMotion::clearPass()
{
    m_hold = 0;
    m_countdown = 0;
    m_framesPerPass = 0;
    m_slowest = 0;
}

void FrotPreviewMotion::toStartingPositions(const S& s)
{
    for (S::Aspect a : kKeyedAspects)
        m_position[a] = s.playbackMode[a] == S::OneWay && s.speed[a] < 0 ? kLastStep : 0;
    m_position[S::Degree] =
        s.playbackMode[S::Degree] == S::OneWay && s.speed[S::Degree] < 0 ? kFullTurn : 0;
}

void FrotPreviewMotion::snapSlowestToEnds(const S& s)
{
    const auto slowest = [&](S::Aspect a) {
        const int v = std::abs(s.speed[a]);
        return v == m_slowest || v / 2 == m_slowest;
    };
    const auto backwardOnce = [&](S::Aspect a) {
        return s.playbackMode[a] == S::OneWay && s.speed[a] < 0;
    };
    // Radius and R ratio snap only when they play one way; offset and degree below snap in
    // whatever mode they are.
    for (S::Aspect a : {S::Radius, S::RRatio})
        if (slowest(a) && s.playbackMode[a] == S::OneWay)
            m_position[a] = s.speed[a] < 0 ? 0 : kLastStep;
    if (slowest(S::Offset))
        m_position[S::Offset] = backwardOnce(S::Offset) ? 0 : kLastStep;
    if (slowest(S::Degree))
        m_position[S::Degree] = backwardOnce(S::Degree) ? 0 : kFullTurn;
}

int FrotPreviewMotion::tick(const S& s, const std::function<void()>& show)
{
    // The countdown drops before the test, so a pass of 180 frames advances 180 times and ends on
    // the tick after.
    if (m_once && --m_countdown < 0) {
        snapSlowestToEnds(s);
        if (show)
            show();
        // The rewind has to follow show, which must still read the end positions.
        m_countdown = m_framesPerPass;
        toStartingPositions(s);
        return kPassPauseMs;
    }
    advance(s);
    if (show)
        show();
    return kTickMs;
}

void FrotPreviewMotion::advance(const S& s)
{
    for (S::Aspect a : kKeyedAspects)
        advanceStep(s, a);
    advanceDegree(s);
}

void FrotPreviewMotion::advanceStep(const S& s, Aspect a)
{
    const int v = s.speed[a];
    int& p = m_position[a];
    switch (s.playbackMode[a]) {
    case S::Loop:
        loopOn(p, v);
        break;
    case S::BackAndForth:
        p += m_forward[a] ? v : -v;
        if (p > kLastStep) {
            m_forward[a] = !m_forward[a];
            p = kLastStep;
        } else if (p < 0) {
            m_forward[a] = !m_forward[a];
            p = 0;
        }
        break;
    default:
        p = std::max(std::min(p + v, kLastStep), 0);
        break;
    }
}

void FrotPreviewMotion::advanceDegree(const S& s)
{
    const int v = s.speed[S::Degree];
    int& p = m_position[S::Degree];
    bool& forward = m_forward[S::Degree];
    switch (s.playbackMode[S::Degree]) {
    case S::Loop:
        loopOn(p, v);
        break;
    case S::BackAndForth:
        // At the top the field rests on 0 degrees for as many ticks as a degree step takes.
        if (m_hold == 0)
            p += forward ? v : -v;
        else
            p = kFullTurn;
        // The resting position 3600 passes this test too, which keeps the rest counting. With a
        // step of 10 and a speed of 4 the hold starts at 2, two ticks use it up and the third
        // moves to 3596.
        if (p > kLastStep) {
            if (m_hold == 0) {
                forward = !forward;
                p = kFullTurn;
                // Standing still it rests nowhere: there is no step to wait for.
                m_hold = v == 0 ? 0 : std::abs(s.degreeStepPositions() / v);
            } else {
                --m_hold;
            }
        } else if (p < 0) {
            forward = !forward;
            // The turn at the bottom resumes one degree step above 0.
            p = s.degreeStepPositions();
        }
        break;
    default:
        p = std::max(std::min(p + v, kFullTurn), 0);
        break;
    }
}
