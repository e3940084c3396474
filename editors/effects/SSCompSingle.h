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

// The editor of the single-section Osprey compressor, one section working on a left and a
// right signal: one strip of the two-channel editor's controls, and a left and a right meter
// place that one column of keys switches together.
class SSCompSingle : public EffectEditorFrame
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 53;
    static constexpr int kWidth = OspreyForm::kWidth;
    static constexpr int kHeight = OspreyForm::kStripHeight;

    explicit SSCompSingle(QWidget* parent = nullptr, const char* name = nullptr,
                          Qt3::WFlags fl = 0);
    ~SSCompSingle() override;

    // The key both meter places last took their choice from.
    CRadioButton* meterChoice() const { return m_choice; }

    QLabel* background;
    CDial* sscmp_inputDial;
    CDial* sscmp_ratioDial;
    CDial* sscmp_attackDial;
    CDial* sscmp_releaseDial;
    CDial* sscmp_outputDial;
    CToggleControl* sscmp_autoToggle;
    CToggleControl* sscmp_sideToggle;
    CPixmapMeter* sscmp_GRMeter_L;
    CPixmapMeter* sscmp_GRMeter_R;
    CPixmapMeter* sscmp_VUMeter_L;
    CPixmapMeter* sscmp_VUMeter_R;
    CPixmapMeter* sscmp_OffMeter_L;
    CPixmapMeter* sscmp_OffMeter_R;
    CLabelDisplay* sscmp_inputLabel;
    CLabelDisplay* sscmp_attackLabel;
    CLabelDisplay* sscmp_releaseLabel;
    CLabelDisplay* sscmp_outputLabel;
    EffectButtonGroup* buttonGroup;
    CRadioButton* sscmp_GRRadio;
    CRadioButton* sscmp_Push_10Radio;
    CRadioButton* sscmp_Push_20Radio;
    CRadioButton* sscmp_OffRadio;

    void init() override;

public slots:
    virtual void VU10MeterChanged();
    virtual void VU20MeterChanged();
    virtual void VUGRMeterChanged();
    virtual void VUMeterOff();

protected slots:
    void languageChange() override;

protected:
    // The gain-reduction meters follow the editor's unit; the VU meters wait for a choice.
    void postInitializeForm(TMemAPIBasic& server) override;
    // The frame has just shown every child: both places show the chosen meter again.
    void effectStateApplied(State state) override;

private:
    // A VU choice: only with a server, both places' level meters re-addressed.
    void chooseLevel(CRadioButton* key, int left, int right);

    OspreyForm::Strip m_strip{};
    OspreyForm::MeterPlace m_left{};
    OspreyForm::MeterPlace m_right{};
    OspreyForm::RadioColumn m_column{};
    CRadioButton* m_choice = nullptr;
};
