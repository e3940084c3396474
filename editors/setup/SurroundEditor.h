#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QWidget>

class CDial;
class CHardwareWidget;
class CLabelDisplay;
class CNameEditor;
class COnOffButton;
class CPopup;
class CSimpleNotifier;
class CSurround;
class CSurroundPanel;
class QLabel;
class TMemAPIBasic;
class TNameObserver;

// The surround pan editor: one input channel panned in the console's surround field. It shows
// and changes the console's surround mode, picks the channel, and offers the pan field, a key
// for each speaker that jumps the pan to it, the divergence and LFE dials and the channel's
// name. Beside each speaker it names the surround bus that feeds it, as the console's bus
// assignment of the current mode has it.
class SurroundEditor : public QWidget
{
    Q_OBJECT

public:
    explicit SurroundEditor(QWidget* parent = nullptr, const char* name = nullptr,
                            Qt3::WFlags f = 0);
    ~SurroundEditor() override;

    static constexpr int kWidth = 430;
    static constexpr int kHeight = 482;

    CSurroundPanel* se_surroundPanel;
    COnOffButton* se_channel_prev;
    COnOffButton* se_channel_next;
    CHardwareWidget* HARDWARE;
    CDial* se_div_dial;
    QLabel* textLabel1;
    CDial* se_divr_dial;
    COnOffButton* se_div_link;
    CSurround* se_surround_widget;
    COnOffButton* se_TOPCENTER;
    COnOffButton* se_TOPRIGHT;
    COnOffButton* se_BOTTOMRIGHT;
    COnOffButton* se_BOTTOMLEFT;
    COnOffButton* se_BOTTOMCENTER;
    COnOffButton* se_TOPLEFT;
    QLabel* txt_LFE;
    CLabelDisplay* se_lfe_display;
    CLabelDisplay* se_div_display;
    CLabelDisplay* se_divr_display;
    QLabel* txt_Ls;
    QLabel* txt_Bs;
    QLabel* txt_Rs;
    QLabel* txt_L;
    QLabel* txt_R;
    QLabel* txt_C;
    CPopup* se_stereo_mode_popup;
    CPopup* se_channelPopup;
    CDial* se_lfe_dial;
    CNameEditor* chName_display;
    COnOffButton* se_BOTTOMRIGHT_2;
    COnOffButton* se_BOTTOMLEFT_2;
    COnOffButton* se_BOTTOMCENTER_2;

    TMemAPIBasic* server() const { return m_server; }

    virtual void postInitialize(TMemAPIBasic& server);

public slots:
    virtual void setCoordinate(int x, int y);
    virtual void handle_surroundModeChange(int);
    virtual void chName_bridge(bool bShort, const QString& v);
    virtual void handle_fixNameEdit();
    virtual void handle_abortNameEdit();
    virtual void handle_pairModeChanged();
    virtual void setTOPLEFT();
    virtual void setTOPCENTER();
    virtual void setTOPRIGHT();
    virtual void setBOTTOMRIGHT();
    virtual void setBOTTOMCENTER();
    virtual void setBOTTOMLEFT();
    virtual void setLabels(const char* s, QLabel& lbl, int id);
    virtual void stereoModeChange(int v);

protected slots:
    virtual void languageChange();

private:
    void init();
    // The table of the channel list for the console's pair mode.
    int channelListTable() const;
    // The input channel the speaker keys write, or -1 when the window is on none.
    int inputChannel() const;

    TMemAPIBasic* m_server = nullptr;
    TNameObserver* m_nameObserver = nullptr;
    CSimpleNotifier* m_pairModeNotifier[2] = {nullptr, nullptr};
};

// Eight notifiers on the address, one for each surround bus ("00" to "07" before it), that
// re-run the editor's bus labels when an assignment changes.
void observer_helper(TMemAPIBasic& server, const QString& address, SurroundEditor* editor);
