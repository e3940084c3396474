#pragma once

#include "editors/effects/EffectEditorFrame.h"

class CDialHighPrecision;
class CDialSwitch;
class CIndicator;
class COnOffButtonImages;
class QLabel;
class QString;

// The editor of the Tamber phaser, drawn as the pedal: the four-way mode knob, the speed knob
// with its sync detent, a display under each that shows the knob's value while the pointer is
// over it, while it is held and a moment after each change, and the bypass foot switch.
class Tamber : public EffectEditorFrame
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 65;
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 250;

    explicit Tamber(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags fl = 0);
    ~Tamber() override;

    // The speed display's text of a speed value: false, and the text as it was, for a value
    // the speeds do not reach.
    static bool SpeedLookupFunc(QString& text, int value);

    void init() override;

    QLabel* textLabel4;
    CDialHighPrecision* cDialHighPrecision_MODE;
    CIndicator* cIndicator_MODE;
    CDialSwitch* cDialSwitch_SPEED;
    CIndicator* cIndicator_SPEED;
    COnOffButtonImages* cOnOffButtonImages_Foot;

protected slots:
    void languageChange() override;
};
