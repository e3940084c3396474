#pragma once

#include "editors/effects/EffectEditorFrame.h"

class CDialHighPrecision;
class CDialSwitch;
class CIndicator;
class COnOffButtonImages;
class CToggleControlImages;
class QLabel;
class QString;

// The editor of the vintage phaser, drawn as the pedal: the speed knob with its sync detent,
// the manual, depth, feedback and colour knobs, a display under each that pops up with its
// value, the mode switch, the four-way stage knob and the bypass foot switch. The colour knob
// works only in some settings of mode and stage; in the others it and its display are drawn
// greyed, while still writing their parameter.
class VintagePhaser : public EffectEditorFrame
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 66;
    static constexpr int kWidth = 330;
    static constexpr int kHeight = 250;

    explicit VintagePhaser(QWidget* parent = nullptr, const char* name = nullptr,
                           Qt3::WFlags fl = 0);
    ~VintagePhaser() override;

    // The text of entry index of a table of count entries, a blank before an entry of four
    // characters so that it stands right-aligned beside a five-character one; false, and the
    // text as it was, for no table or an index outside it.
    static bool GetVintagePhaserTableValue(QString& text, int index, const QStringList* table,
                                           int count);
    // The displays of the manual, depth, feedback and colour knobs.
    static bool Manual_Depth_Feedback_Color_LookupFunc(QString& text, int value);
    // The display of the speed knob.
    static bool Speed_LookupFunc(QString& text, int value);

    // Whether the colour knob acts in the present mode and stage: mode on with stage 1 or 2,
    // mode off with stage 3.
    bool IsEnableColorDial() const;

    void init() override;

    QLabel* textLabel1;
    CDialSwitch* cDialSwitch_SPEED;
    CDialHighPrecision* cDialHighPrecision_MANUAL;
    CDialHighPrecision* cDialHighPrecision1_DEPTH;
    CDialHighPrecision* cDialHighPrecision_FEEDBACK;
    CDialHighPrecision* cDialHighPrecision_COLOR;
    CToggleControlImages* cToggleControlImages_MODE;
    CDialHighPrecision* cDialHighPrecision_STAGE;
    CIndicator* cIndicator_SPEED;
    CIndicator* cIndicator_MANUAL;
    CIndicator* cIndicator_DEPTH;
    CIndicator* cIndicator_FEEDBACK;
    CIndicator* cIndicator_COLOR;
    COnOffButtonImages* cOnOffButtonImages_FOOT;

public slots:
    // The colour knob's and display's pictures, normal or greyed, for the mode and stage.
    virtual void ChageColorDialImage();

protected slots:
    void languageChange() override;

private:
    CDialHighPrecision* amountKnob(const char* name, const QRect& r);
    CIndicator* display(const char* name, const QRect& r, const char* background);
};
