#pragma once

#include <QPoint>
#include <QString>

class CDial;
class CLabelDisplay;
class CPixmapMeter;
class CRadioButton;
class CToggleControl;
class EffectButtonGroup;
class QAbstractButton;
class QWidget;
class TMemAPIBasic;

// What the two Osprey compressor editors share: the controls of one compressor strip, a meter
// place whose three meters (gain reduction, VU level, a dark face) take turns in one
// rectangle, and the column of keys that chooses what a meter place shows.
namespace OspreyForm {

constexpr int kWidth = 530;
// One strip's height: the two-channel editor stacks two.
constexpr int kStripHeight = 200;

// The controls of one compressor section, children of its background.
struct Strip
{
    CDial* input;
    CDial* ratio;
    CDial* attack;
    CDial* release;
    CDial* output;
    CToggleControl* autoSwitch;
    CToggleControl* sideSwitch;
    CLabelDisplay* inputLabel;
    CLabelDisplay* outputLabel;
    CLabelDisplay* attackLabel;
    CLabelDisplay* releaseLabel;
};

// The strip on its background, its objects named with the suffix ("_1", "_2", or none); the
// dials' value texts are those of the display positions from firstPosition on.
Strip buildStrip(QWidget* background, const QString& suffix, int firstPosition);
// Image lists, path prefixes and the addresses of the section's seven parameters from
// kEffectParam<firstParameter> on, each through the editor's translation context.
void nameStrip(const Strip& s, const char* context, int firstParameter);
// Each read-out shows its dial's value text without the unit.
void connectStrip(const Strip& s);

// A meter place: exactly one of its meters shows at a time.
struct MeterPlace
{
    CPixmapMeter* reduction;
    CPixmapMeter* level;
    CPixmapMeter* off;

    void showReduction() const;
    void showOff() const;
    // A VU choice: with a server, the level meter shows, fed from the unit's VU meter of that
    // number; without one nothing changes. Whether it showed.
    bool showLevel(TMemAPIBasic* server, int unit, int meter) const;
};

// The three meters of a place at its top-left corner, named "sscmp_GRMeter" + suffix and so on.
MeterPlace buildMeterPlace(QWidget* background, const QString& suffix, const QPoint& at);
// Image lists and path prefixes; the gain-reduction meter reads the unit's meter of that number.
void nameMeterPlace(const MeterPlace& m, const char* context, int reductionMeter);

// The meter choices, top to bottom; also the keys' on values.
enum Choice
{
    GainReduction = 0,
    VuFirstRange = 1,
    VuSecondRange = 2,
    MeterOff = 3
};

// The column of meter keys: unbound, so that a choice writes nothing, and exclusive within
// the column.
struct RadioColumn
{
    EffectButtonGroup* group;
    CRadioButton* reduction;
    CRadioButton* vuFirst;
    CRadioButton* vuSecond;
    CRadioButton* off;

    // What the key stands for; MeterOff for any other.
    Choice choiceOf(const QAbstractButton* key) const;
    CRadioButton* key(Choice c) const;
    // Checks the key of the choice, its predecessor switched off first.
    void choose(Choice c) const;
};

RadioColumn buildRadioColumn(QWidget* background, const char* groupName, const QString& suffix);

} // namespace OspreyForm
