#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QWidget>

class CFader;
class CHardwareWidget;
class CLabelDisplay;
class CMeter;
class COnOffButton;
class CRadioButton;
class CSimpleNotifier;
class QButtonGroup;
class QFrame;
class QLabel;
class SceneNumberLabel;
class StateDisplayWidget;
class TMemAPIBasic;

// The bus meters' named addresses: entry n is bus n's (the console's bus n + 1).
extern const char* const Meter_address_s[8];

// Rebinds the meter to the bus's meter (0 to 7; any other bus leaves the meter as it is).
void meterNameAddress(TMemAPIBasic& server, CMeter* meter, int bus);

// The stereo master panel: the narrow master strip beside the editor's windows, with the
// console's layer keys, the stereo output's fader, ON and SEL keys, the last recalled scene with
// its edit mark, the stereo or surround bus meters of the console's surround mode, the
// stereo/surround choice of the editor's sound mode and the online indicator, which also
// switches the editor online or offline. The window management shows it in a dock window of its
// own.
class BriscaStereoPanel : public QWidget
{
    Q_OBJECT

public:
    explicit BriscaStereoPanel(QWidget* parent = nullptr, const char* name = nullptr,
                               Qt3::WFlags fl = 0);
    ~BriscaStereoPanel() override;

    // The panel's drawn area; the panel takes its size.
    static constexpr int kWidth = 77;
    static constexpr int kHeight = 650;

    QFrame* m_container;
    COnOffButton* master_online_indicator;
    StateDisplayWidget* StSurrMeter1;
    CMeter* meter_st_L;
    CMeter* meter_st_R;
    // The three-one, five-one and six-one bus meters, in the same place as the stereo ones.
    StateDisplayWidget* StSurrMeter2;
    CMeter* meter_3_1_L;
    CMeter* meter_3_1_C;
    CMeter* meter_3_1_R;
    CMeter* meter_3_1_S;
    StateDisplayWidget* StSurrMeter3;
    CMeter* meter_5_1_L;
    CMeter* meter_5_1_C;
    CMeter* meter_5_1_R;
    CMeter* meter_5_1_LS;
    CMeter* meter_5_1_RS;
    CMeter* meter_5_1_LFE;
    StateDisplayWidget* StSurrMeter4;
    CMeter* meter_6_1_L;
    CMeter* meter_6_1_C;
    CMeter* meter_6_1_R;
    CMeter* meter_6_1_LS;
    CMeter* meter_6_1_BS;
    CMeter* meter_6_1_RS;
    CMeter* meter_6_1_LFE;
    // The layer keys.
    QFrame* buttonGroup2;
    CRadioButton* layer1;
    CRadioButton* layer2;
    CRadioButton* layer3;
    CRadioButton* layer4;
    QFrame* buttonGroupFrame;
    // The stereo (id 0) and surround (id 1) buttons.
    QButtonGroup* buttonGroup;
    CRadioButton* stereoRadioButton;
    CRadioButton* surrRadioButton;
    QLabel* surrRadioButtonDisable;
    SceneNumberLabel* scene_display;
    CHardwareWidget* HARDWARE;
    COnOffButton* master_select;
    // The ON key, and the grey one that stands in while a group master mutes the stereo output.
    COnOffButton* on;
    COnOffButton* onGray;
    CFader* master_stereo_fader;
    CLabelDisplay* fader_display;

public slots:
    virtual void postInitialize(TMemAPIBasic& server);
    virtual void handle_SetupSurrBusAssign(int);
    virtual void handle_surroundModeChanged(int mode);
    virtual void handleSceneChange(int);
    virtual void handleSelectChange(int channel);
    virtual void setSurroundMode();
    virtual void setStereoMode();
    virtual void handleConnectionChange(int online);
    virtual void handle_onlineOfflineMenuItem(bool online);
    virtual void handleButtonStateChanged();
    virtual void handleGroupMasterMuteChanged();
    virtual void handleSurroundChanged(int mode);

protected slots:
    virtual void languageChange();

protected:
    TMemAPIBasic* server() const { return m_server; }
    // Checks the button of that id in buttonGroup and clears the other.
    void selectSoundButton(int id);

private:
    void init();

    TMemAPIBasic* m_server = nullptr;
    CSimpleNotifier* m_dspOnNotifier = nullptr;
};
