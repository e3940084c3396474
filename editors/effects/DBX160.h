#pragma once

#include "editors/effects/DBX160Strip.h"
#include "editors/effects/EffectEditorFrame.h"

#include <QList>

class CDial;
class CLabelDisplay;
class COnOffButton;
class CPixmapMeter;
class CToggleControl;
class QLabel;
class StateDisplayWidget;
class TMemAPIBasic;

// The editor of the two-channel Kestrel compressor: two identical strips, channel 1 above and
// channel 2 below, each with threshold, attack, release, ratio and output dials and their
// read-outs, a three-way knee key with its lamp, the stereo link key with its LED, and a level
// and a gain-reduction meter.
class DBX160 : public EffectEditorFrame
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 54;
    static constexpr int kWidth = 530;
    static constexpr int kHeight = 120;

    explicit DBX160(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags fl = 0);
    ~DBX160() override;

    bool linkFlag() const { return m_link; }
    // The meters the editor attaches to its unit, in the order it attaches them.
    QList<CPixmapMeter*> meters() const;

    void updateKneeDisplay(int v);
    void updateLinkDisplay(bool on);

    QLabel* background;
    QLabel* background_2;
    CDial* dbx_thresholdDial_1;
    CDial* dbx_thresholdDial_2;
    CToggleControl* dbx_swKneeButton_1;
    CToggleControl* dbx_swKneeButton_2;
    StateDisplayWidget* stateDisplayWidget1;
    StateDisplayWidget* stateDisplayWidget2;
    CDial* dbx_attackDial_1;
    CDial* dbx_attackDial_2;
    CDial* dbx_releaseDial_1;
    CDial* dbx_releaseDial_2;
    CDial* dbx_ratioDial_1;
    CDial* dbx_ratioDial_2;
    CDial* dbx_outputDial_1;
    CDial* dbx_outputDial_2;
    COnOffButton* dbx_swLinkButton_1;
    COnOffButton* dbx_swLinkButton_2;
    StateDisplayWidget* linkLED;
    StateDisplayWidget* linkLED_2;
    CPixmapMeter* dbxLvlMeter_1;
    CPixmapMeter* dbxLvlMeter_2;
    CPixmapMeter* dbxGRMeter_1;
    CPixmapMeter* dbxGRMeter_2;
    CLabelDisplay* dbx_thresholdLabel_1;
    CLabelDisplay* dbx_attackLabel_1;
    CLabelDisplay* dbx_releaseLabel_1;
    CLabelDisplay* dbx_ratioLabel_1;
    CLabelDisplay* dbx_outputLabel_1;
    CLabelDisplay* dbx_thresholdLabel_2;
    CLabelDisplay* dbx_attackLabel_2;
    CLabelDisplay* dbx_releaseLabel_2;
    CLabelDisplay* dbx_ratioLabel_2;
    CLabelDisplay* dbx_outputLabel_2;

public slots:
    void init() override;
    virtual void kneeButton2Pushed();
    virtual void updateKneeDisplay2(int v);

protected slots:
    void languageChange() override;
    virtual void kneeButtonPushed();
    virtual void linkButtonPushed();

protected:
    // The meters follow the editor's unit.
    void postInitializeForm(TMemAPIBasic& server) override;

private:
    // The link key and LED and the meters of one channel's half, after its strip.
    void buildLinkAndMeters(QWidget* half, int channel, const char* linkLedName);
    void makeConnections();

    // Channel 1's strip and channel 2's.
    DBX160Strip m_strips[2];

    bool m_link = false;
};
