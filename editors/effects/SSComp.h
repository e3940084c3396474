#pragma once

#include "editors/effects/EffectEditorFrame.h"
#include "editors/effects/OspreyForm.h"

class CDial;
class CLabelDisplay;
class CPixmapMeter;
class CRadioButton;
class CToggleControl;
class EffectButtonGroup;
class QLabel;
class TMemAPIBasic;

// The editor of the two-channel Osprey compressor: two identical strips, channel 1 above and
// channel 2 below, each with input, ratio, attack, release and output dials, the auto and side
// switches, and a meter place whose column of keys chooses gain reduction, the VU level at one
// of two ranges, or nothing. The meter choice is the window's own: the console keeps no trace
// of it.
class SSComp : public EffectEditorFrame
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 52;
    static constexpr int kWidth = OspreyForm::kWidth;
    static constexpr int kHeight = 2 * OspreyForm::kStripHeight;

    explicit SSComp(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags fl = 0);
    ~SSComp() override;

    // The key a channel's meter place last took its choice from.
    CRadioButton* meterChoice(int channel) const { return channel == 2 ? m_choice2 : m_choice1; }

    QLabel* background;
    QLabel* background_2;
    CDial* sscmp_inputDial_1;
    CDial* sscmp_inputDial_2;
    CDial* sscmp_ratioDial_1;
    CDial* sscmp_ratioDial_2;
    CDial* sscmp_attackDial_1;
    CDial* sscmp_attackDial_2;
    CDial* sscmp_releaseDial_1;
    CDial* sscmp_releaseDial_2;
    CDial* sscmp_outputDial_1;
    CDial* sscmp_outputDial_2;
    CToggleControl* sscmp_autoToggle_1;
    CToggleControl* sscmp_autoToggle_2;
    CToggleControl* sscmp_sideToggle_1;
    CToggleControl* sscmp_sideToggle_2;
    CPixmapMeter* sscmp_GRMeter_1;
    CPixmapMeter* sscmp_GRMeter_2;
    CPixmapMeter* sscmp_VUMeter_1;
    CPixmapMeter* sscmp_VUMeter_2;
    CPixmapMeter* sscmp_OffMeter_1;
    CPixmapMeter* sscmp_OffMeter_2;
    CLabelDisplay* sscmp_inputLabel_1;
    CLabelDisplay* sscmp_outputLabel_1;
    CLabelDisplay* sscmp_attackLabel_1;
    CLabelDisplay* sscmp_releaseLabel_1;
    CLabelDisplay* sscmp_inputLabel_2;
    CLabelDisplay* sscmp_outputLabel_2;
    CLabelDisplay* sscmp_attackLabel_2;
    CLabelDisplay* sscmp_releaseLabel_2;
    EffectButtonGroup* buttonGroup;
    EffectButtonGroup* buttonGroup_2;
    CRadioButton* sscmp_GRRadio_1;
    CRadioButton* sscmp_Push_10Radio_1;
    CRadioButton* sscmp_Push_20Radio_1;
    CRadioButton* sscmp_OffRadio_1;
    CRadioButton* sscmp_GRRadio_2;
    CRadioButton* sscmp_Push_10Radio_2;
    CRadioButton* sscmp_Push_20Radio_2;
    CRadioButton* sscmp_OffRadio_2;

public slots:
    void init() override;
    virtual void VU10Meter1Changed();
    virtual void VU10Meter2Changed();
    virtual void VU20Meter1Changed();
    virtual void VU20Meter2Changed();
    virtual void VUGRMeter1Changed();
    virtual void VUGRMeter2Changed();
    virtual void VUMeter1Off();
    virtual void VUMeter2Off();

protected slots:
    void languageChange() override;

protected:
    // The gain-reduction meters follow the editor's unit; the VU meters wait for a choice.
    void postInitializeForm(TMemAPIBasic& server) override;
    // The frame has just shown every child: each place shows its chosen meter again.
    void effectStateApplied(State state) override;

private:
    void makeConnections();
    // A VU choice of a channel: only with a server, the place's level meter re-addressed.
    void chooseLevel(int channel, CRadioButton* key, int meter);

    OspreyForm::Strip m_strip1{};
    OspreyForm::Strip m_strip2{};
    OspreyForm::MeterPlace m_place1{};
    OspreyForm::MeterPlace m_place2{};
    OspreyForm::RadioColumn m_column1{};
    OspreyForm::RadioColumn m_column2{};
    CRadioButton* m_choice1 = nullptr;
    CRadioButton* m_choice2 = nullptr;
};
