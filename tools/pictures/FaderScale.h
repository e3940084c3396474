#pragma once

#include <QList>
#include <QString>

// Where the dB marks of a channel fader's scale lie along its travel. The fader's thumb moves
// linearly in the console's 8-bit fader steps (four 10-bit positions a step), while a level
// belongs to a 10-bit position through the fader law; so the scale is the law read through
// the steps. Two laws exist: faders whose top is +10 dB (inputs, fader-group masters) and
// faders whose top is 0 dB (buses, AUX outputs, the stereo master).
class FaderScale
{
public:
    struct Mark
    {
        double db;     // the level; minus infinity for the bottom
        double travel; // 0 at the bottom of the travel, 1 at the top
        QString label; // empty for a tick without a number
        bool major;    // the 0 dB mark
    };

    // The fraction of the travel at which a fader of the given top (10 or 0 dB) shows the
    // level db; levels below the law's lowest count as the bottom, above the top as the top.
    static double travel(int topDb, double db);
    // The marks a scale beside the fader shows for that top, top first.
    static QList<Mark> marks(int topDb);
};
