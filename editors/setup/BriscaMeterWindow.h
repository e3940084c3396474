#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QList>
#include <QWidget>

class CMeter;
class COnOffButton;
class CPixmapSwitcher;
class CPopup;
class CRadioButton;
class CSimpleNotifier;
class QFrame;
class QStackedWidget;
class TMemAPIBasic;

// The meter window: the console's level meters on five pages chosen by a strip of tab
// pictures (the 32 input channels, the stereo inputs, the master outputs, the effect units'
// inputs and outputs, the stereo output as two long bars), and the console's meter setup on
// the same pages: peak hold, the meter mode of the inputs and of the master outputs and the
// metering points. Each page's template meters are copied into rows, one meter a console
// channel, once the window has its server; a change of meter mode re-addresses a page's
// meters and a change of the console's pair mode re-orders the input meters.
class BriscaMeterWindow : public QWidget
{
    Q_OBJECT
    // The tab shown, -1 before the first was chosen.
    Q_PROPERTY(int currentTab READ currentTab)

public:
    explicit BriscaMeterWindow(QWidget* parent = nullptr, const char* name = nullptr,
                               Qt3::WFlags fl = 0);
    ~BriscaMeterWindow() override;

    // The form's size.
    static constexpr int kWidth = 423;
    static constexpr int kHeight = 607;
    static constexpr int kPageCount = 5;

    // The meter modes the setup parameters hold.
    enum MeterMode
    {
        kLevelMode = 0,
        kCompGRMode = 1,
        kGateGRMode = 2
    };

    int currentTab() const { return m_currentTab; }
    // The page a tab shows.
    QWidget* page(int tab) const;

    CPixmapSwitcher* tabSwitcher;
    QStackedWidget* meterWidgetStack;

    QWidget* WPageInputCH;
    QFrame* input_meter_frame;
    COnOffButton* peakHoldButton1;
    QFrame* buttonGroup1;
    CRadioButton* gateGRButton1;
    CRadioButton* compGRButton1;
    CRadioButton* levelButton1;
    CPopup* cPopup1;
    CMeter* meter_01;
    CMeter* meter_25;

    QWidget* WPageStIn;
    QFrame* stIn_meter_frame;
    COnOffButton* peakHoldButton1_3;
    QFrame* stIn_button_group;
    CRadioButton* levelButton1_3;
    CPopup* cPopup1_3;
    CMeter* meter_49_2;

    QWidget* WPageMaster;
    QFrame* master_meter_frame;
    COnOffButton* master_peekHold;
    QFrame* master_button_group;
    CRadioButton* compGRButton1_2;
    CRadioButton* levelButton1_2;
    CPopup* cPopup1_2;
    CMeter* meter_bus_1;
    CMeter* meter_AUX_1;
    CMeter* meter_stereo_l;
    CMeter* meter_stereo_r;

    QWidget* WPageEffect1_2;
    QFrame* effectInOut1_4_frame;
    COnOffButton* peakHoldButton1_2_2;
    CMeter* effect_1_input;
    CMeter* effect_2_input;
    CMeter* effect_1_output;
    CMeter* effect_2_output;

    QWidget* WPageStereo;
    QFrame* frame4;
    COnOffButton* peakHoldButton1_2;
    CMeter* stereo_meterL;
    CMeter* stereo_meterR;

signals:
    void changeTab(int tab);

public slots:
    virtual void tabChanged(int tab);
    virtual void postInitialize(TMemAPIBasic& server);
    virtual void pairChannelChange(QWidget* page, ushort first, ushort last, bool paired);
    virtual void handle_pairModeChange(int mode, CSimpleNotifier* notifier);
    virtual void handle_meterModeInputChange(int mode);
    virtual void handle_meterModeMasterChange(int mode);
    virtual void meterModeChange(QWidget* page, int mode);

protected slots:
    virtual void languageChange();

private:
    void init();
    QWidget* addPage(QFrame** frame, const char* pageName, const char* frameName,
                     const char* background);

    // The widget-stack ids of the pages in tab order.
    QList<int> m_tabPageIds;
    int m_currentTab = -1;
    TMemAPIBasic* m_server = nullptr;
    // The pair mode the input meters are laid out for, as the console's paired or not.
    bool m_lastPaired = false;
};
