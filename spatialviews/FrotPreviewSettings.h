#pragma once

// What the field-rotation preview knows of the effect: the values of its parameters as the
// preview uses them. The stored words are turned into these by the conversions below.
struct FrotPreviewSettings
{
    // The four aspects that move by themselves, in the order the motion keeps them.
    enum Aspect
    {
        Radius = 0,
        RRatio = 1,
        Offset = 2,
        Degree = 3,
        AspectCount = 4
    };
    // The playback modes an aspect's parameter holds; anything else moves one way too.
    enum PlaybackMode
    {
        OneWay = 0,
        BackAndForth = 1,
        Loop = 2
    };

    // The largest and smallest speeds a stored word gives: steps per tick.
    static constexpr int kFastestSpeed = 189;
    static constexpr int kFastestReverse = -192;
    // The offsets lie within this distance of the centre on both axes.
    static constexpr int kOffsetLimit = 63;
    // The rows of the R-ratio table.
    static constexpr int kLastRRatio = 18;
    // The degree steps the editor offers.
    static constexpr int kMinDegreeStep = 1;
    static constexpr int kMaxDegreeStep = 120;

    // The radius of a stored word: one more than it, and 1 for a negative word.
    static int radiusFromStored(long stored);
    // The offset of a stored word: 63 is the centre, and the result lies within -63..63.
    static int offsetFromStored(long stored);
    // The speed of a stored word: 64 stands still, below it the aspect runs backwards.
    static int speedFromStored(long stored);
    // An R-ratio key as a row of the R-ratio table: the nearest row for a word outside them.
    static int rratioRow(int rratio);

    // The degree step in the motion's tenths of a degree; a step under one degree would never
    // move the angle shown.
    int degreeStepPositions() const { return (degreeStep < kMinDegreeStep ? 1 : degreeStep) * 10; }

    // 0 the offset moves along the line between its keys, otherwise around the circle through
    // them.
    int offsetPathMode = 0;
    // Non-zero: angles go through the table of constant speed along the ellipse.
    int rotationMode = 0;
    int radiusKey[2] = {0, 0};
    int rratioKey[2] = {0, 0};
    int offsetXKey[2] = {0, 0};
    int offsetYKey[2] = {0, 0};
    // By aspect: steps per tick, and the playback mode.
    int speed[AspectCount] = {0, 0, 0, 20};
    int playbackMode[AspectCount] = {OneWay, OneWay, OneWay, OneWay};
    // The current values, shown for an aspect that stands still.
    int radius = 1;
    int rratio = 0;
    int offsetX = 0;
    int offsetY = 0;
    int degree = 0;
    // The degree steps the shown angle snaps to.
    int degreeStep = 1;
};
