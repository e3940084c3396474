#pragma once

#include "spatialviews/FrotPreviewSettings.h"

#include <functional>

// The stepping of the field-rotation preview: where each of the four aspects stands between
// its key 1 and key 2, moved by its speed in its playback mode at every tick of the preview's
// timer. A position is an index into the preview's tables: 0 to 3599 from key 1 to key 2 for the
// radius, the R ratio and the offset; 0 to 3600 in tenths of a degree for the degree (3600 is a
// full turn, shown as 0 degrees).
//
// When an aspect plays once, the motion runs in passes: each pass starts from the starting
// positions after a pause, lasts as many ticks as the slowest of the moving aspects needs to
// go from key to key, and ends with that aspect on its end key, shown through another pause.
class FrotPreviewMotion
{
public:
    using Aspect = FrotPreviewSettings::Aspect;

    // The timer's interval while the aspects move, and the pause at a pass's ends, ms.
    static constexpr int kTickMs = 45;
    static constexpr int kPassPauseMs = 1000;
    // The last index of the radius, R-ratio and offset tables, and a full turn of the degree.
    static constexpr int kLastStep = 3599;
    static constexpr int kFullTurn = 3600;

    // Decides whether the aspects run in passes and, when they do, sets up a pass from the
    // starting positions. True when a pass starts: the caller shows the starting positions and
    // waits kPassPauseMs before the next tick. False leaves the positions running as they were.
    bool checkOnceMode(const FrotPreviewSettings& s);
    // One tick of the timer: moves the aspects and calls show, or ends a pass: calls show with
    // the slowest aspects on their end keys, then goes back to the starting positions for the
    // next pass. Answers the interval until the next tick.
    int tick(const FrotPreviewSettings& s, const std::function<void()>& show);
    // Moves every aspect by its speed in its playback mode.
    void advance(const FrotPreviewSettings& s);
    // Forgets the pass set up so far: the first tick then ends it at once.
    void clearPass();

    int position(Aspect a) const { return m_position[a]; }
    void setPosition(Aspect a, int p) { m_position[a] = p; }
    // False while a back-and-forth aspect runs from key 2 towards key 1.
    bool forward(Aspect a) const { return m_forward[a]; }
    bool onceMode() const { return m_once; }
    int countdown() const { return m_countdown; }
    int framesPerPass() const { return m_framesPerPass; }
    int slowestSpeed() const { return m_slowest; }
    // Ticks a back-and-forth degree still rests at the top of its motion.
    int degreeHold() const { return m_hold; }

private:
    // Each aspect's position at the start of a pass.
    void toStartingPositions(const FrotPreviewSettings& s);
    // At a pass's end the slowest aspects stand on their end keys.
    void snapSlowestToEnds(const FrotPreviewSettings& s);
    void advanceStep(const FrotPreviewSettings& s, Aspect a);
    void advanceDegree(const FrotPreviewSettings& s);

    int m_position[FrotPreviewSettings::AspectCount] = {0, 0, 0, 0};
    bool m_forward[FrotPreviewSettings::AspectCount] = {true, true, true, true};
    bool m_once = false;
    int m_countdown = 0;
    int m_framesPerPass = 0;
    int m_slowest = 0;
    int m_hold = 0;
};
