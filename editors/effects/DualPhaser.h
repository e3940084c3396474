#pragma once

#include "editors/effects/EffectEditorFrame.h"

class CDialHighPrecision;
class CDialSwitch;
class CIndicator;
class CToggleControlImages;
class QLabel;

// The editor of the dual phaser: phaser A in the upper row and phaser B in the lower, each with
// its on/off switch, depth and feedback knobs; LFO 1 above and LFO 2 below, each with a rate knob
// that turns past its lowest rate into sync and a shape switch; phaser B's sweep switches (which
// LFO, normal or reversed) and the four-way mode knob. The rate, depth and feedback knobs each
// have a read-out under them that shows while the pointer is over the knob, while it is held,
// and for a moment after each change.
class DualPhaser : public EffectEditorFrame
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 67;
    static constexpr int kWidth = 530;
    static constexpr int kHeight = 210;

    explicit DualPhaser(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags fl = 0);
    ~DualPhaser() override;

    QLabel* textLabel1;
    CDialSwitch* LFO1_RATE;
    CToggleControlImages* LFO1_SHAPE;
    CDialSwitch* LFO2_RATE;
    CToggleControlImages* LFO2_SHAPE;
    CDialHighPrecision* Phaser_A_DEPTH;
    CDialHighPrecision* Phaser_A_FEEDBACK;
    CToggleControlImages* Phaser_A_ON_OFF;
    CDialHighPrecision* Phaser_B_DEPTH;
    CDialHighPrecision* Phaser_B_FEEDBACK;
    CToggleControlImages* Phaser_B_ON_OFF;
    CToggleControlImages* Phaser_B_SWEEP_LFO_LFO2;
    CToggleControlImages* Phaser_B_SWEEP_NORM_REV;
    CDialHighPrecision* ModeDial;
    CIndicator* cIndicator_LFO1_RATE;
    CIndicator* cIndicator_Phaser_A_DEPTH;
    CIndicator* cIndicator_Phaser_A_FEEDBACK;
    CIndicator* cIndicator_LFO2_RATE;
    CIndicator* cIndicator_Phaser_B_DEPTH;
    CIndicator* cIndicator_Phaser_B_FEEDBACK;

public slots:
    void init() override;

protected slots:
    void languageChange() override;

private:
    void makeConnections();
};
