#pragma once

#include <QRect>
#include <QString>

#include <functional>

class CDial;
class CLabelDisplay;
class CPixmapMeter;
class CToggleControl;
class QWidget;
class StateDisplayWidget;

// One channel's strip of the Kestrel compressor editors, laid on a 530 × 60 band of the window's
// background: the threshold, attack, release, ratio and output dials on one row with their
// read-outs under them, and the three-way knee key with its lamp above it. The two-channel
// editor has two of them, the single-channel one a single one; the keys and meters beyond these
// are each editor's own.
struct DBX160Strip
{
    // The texts of the form pass through the editor's own translation.
    using Translate = std::function<QString(const char*)>;

    // The strip's controls on band, their object names ending in suffix ("_1", "_2" or none);
    // the knee key centred on kneeX, its lamp named kneeDisplayName. Channel 2's dials show the
    // display positions eight further on than channel 1's.
    static DBX160Strip build(QWidget* band, const QString& suffix, int kneeX,
                             const char* kneeDisplayName, int positionOffset);

    // The image lists, path prefixes and named addresses of the strip's controls; channel 2's
    // parameters lie six further on than channel 1's (kEffectParam1 to 6).
    void languageChange(const Translate& tr, int parameterOffset) const;

    // The ratio read-out keeps the unit of its value text; the others have no room for it.
    void connectReadOuts() const;

    // A lamp that shows its parameter's state as one of its pictures, framed by nothing.
    static StateDisplayWidget* lamp(QWidget* band, const char* name, const QRect& r);
    // A meter of the strip's band: 20 frames on the server's Kestrel table, no list of its own.
    static CPixmapMeter* meter(QWidget* band, const QString& name, const QRect& r);
    // A key's place, centred on centreX in the row of keys.
    static QRect keyAt(int centreX);

    CDial* threshold;
    CDial* attack;
    CDial* release;
    CDial* ratio;
    CDial* output;
    CLabelDisplay* thresholdLabel;
    CLabelDisplay* attackLabel;
    CLabelDisplay* releaseLabel;
    CLabelDisplay* ratioLabel;
    CLabelDisplay* outputLabel;
    CToggleControl* knee;
    StateDisplayWidget* kneeDisplay;
};
