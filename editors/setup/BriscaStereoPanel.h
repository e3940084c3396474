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
class StateDisplayWidget;
class TMemAPIBasic;

// The stereo master panel: the narrow master strip beside the editor's windows, with the
// stereo output's fader, ON and SEL keys and meters, the stereo/surround choice of the
// editor's sound mode and the online indicator, which also switches the editor online or
// offline. The window management shows it in a dock window of its own.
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
    QFrame* buttonGroupFrame;
    // The stereo (id 0) and surround (id 1) buttons.
    QButtonGroup* buttonGroup;
    CRadioButton* stereoRadioButton;
    CRadioButton* surrRadioButton;
    QLabel* surrRadioButtonDisable;
    CHardwareWidget* HARDWARE;
    COnOffButton* master_select;
    COnOffButton* on;
    CFader* master_stereo_fader;
    CLabelDisplay* fader_display;

public slots:
    virtual void postInitialize(TMemAPIBasic& server);
    virtual void handleSurroundChanged(int mode);
    virtual void setSurroundMode();
    virtual void setStereoMode();
    virtual void handleConnectionChange(int online);
    virtual void handle_onlineOfflineMenuItem(bool online);
    virtual void handleButtonStateChanged();

protected slots:
    virtual void languageChange();

protected:
    TMemAPIBasic* server() const { return m_server; }
    // Checks the button of that id in buttonGroup and clears the other.
    void selectSoundButton(int id);

private:
    void init();

    TMemAPIBasic* m_server = nullptr;
};
