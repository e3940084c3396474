#pragma once

#include "editors/effects/EffectEditorFrame.h"

class CDial;
class CHotspotLabel;
class CLabelDisplay;
class CPixmapMeter;
class CToggleControl;
class CVEQGraph;
class QFrame;
class QTimer;

// The editor of the Ferrule vintage equaliser: six bands with their on switches, frequency,
// gain and Q knobs (a filter-type knob instead of the Q on the outer bands), the input and
// output levels with their meters, the drive/clean type, a flat key, and the response graph of
// the whole equaliser in a panel that the bar along the bottom folds away and back.
class VeQ : public EffectEditorFrame
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 56;
    static constexpr int kWidth = 530;
    static constexpr int kFullHeight = 400;
    // How much the folded panel takes off the window.
    static constexpr int kPanelHeight = 192;
    // A held flat key repeats the reset to defaults at this interval.
    static constexpr int kFlatRepeatMs = 1000;

    explicit VeQ(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags fl = 0);
    ~VeQ() override;

    TMemAPIBasic* memAPI() const { return memoryServer(); }
    // True while the graph panel is folded away.
    bool barStatus() const { return barClosed; }
    int currentSize() const { return currentHeight; }
    // Whether a held flat key is repeating its reset to defaults.
    bool flatTimerActive() const;

    QFrame* backGround;
    CLabelDisplay* F6_Label;
    CLabelDisplay* F1_Label;
    CLabelDisplay* F2Label;
    CLabelDisplay* F3_Label;
    CLabelDisplay* F4_Label;
    CLabelDisplay* F5_Label;
    CLabelDisplay* Q2Label;
    CLabelDisplay* Q3Label;
    CLabelDisplay* Q4Label;
    CLabelDisplay* Q1Label;
    CToggleControl* sw6Toggle;
    CToggleControl* sw5Toggle;
    CToggleControl* sw4Toggle;
    CToggleControl* sw3Toggle;
    CToggleControl* sw2Toggle;
    CToggleControl* sw1Toggle;
    CHotspotLabel* closeBarLabel;
    CToggleControl* flatToggle;
    CDial* volumeDialQ1;
    CDial* volumeDialQ2;
    CDial* volumeDialQ3;
    CDial* volumeDialQ4;
    CDial* volumeDialF6;
    CDial* volumeDialF2;
    CDial* volumeDialF3;
    CDial* volumeDialF4;
    CDial* volumeDialF5;
    CDial* volumeDialG2;
    CDial* volumeDialG3;
    CDial* volumeDialG4;
    CDial* volumeDialG5;
    CDial* volumeDialL;
    CDial* volumeDialR;
    CDial* volumeDialG6;
    CDial* volumeDialLC;
    CDial* volumeDialHC;
    CToggleControl* driveCleanToggle;
    CVEQGraph* VEQGraphBG;
    CToggleControl* typeToggle;
    CDial* volumeDialF1;
    CPixmapMeter* LevelMeterR;
    CPixmapMeter* LevelMeterL;
    CDial* volumeDialG1;
    CLabelDisplay* G1Label;
    CLabelDisplay* G2Label;
    CLabelDisplay* G3Label;
    CLabelDisplay* G4Label;
    CLabelDisplay* G5Label;
    CLabelDisplay* G6Label;
    CLabelDisplay* volInLabel;
    CLabelDisplay* volOutLabel;
    CToggleControl* zoomOutButton;
    CToggleControl* zoomInButton;

public slots:
    void postInitialize(TMemAPIBasic& server) override;
    void init() override;
    virtual void handleCloseBar();
    void effectChanged() override;
    virtual void setFlatTimer();
    virtual void resetFlatTimer();
    virtual void handleChageLowFilterType(int type);
    virtual void handleChangeHighFilterType(int type);
    virtual void startFlatSeq();
    virtual void setBarStatus(bool closed);

protected slots:
    void languageChange() override;

protected:
    // The frame has just shown every child: the graph gets its scales, and the panel goes back
    // to the bar's state.
    void effectStateApplied(State state) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private slots:
    // One repeat of a held flat key: the reset to defaults, only while the window can still be
    // used; otherwise the repeat ends.
    void flatTimerTick();

private:
    void updateSize();
    void translateControls();
    // The gain knob and its read-out of an outer band, which has a gain only as a shelf.
    static void showBandGain(CDial* gain, CLabelDisplay* label, int type);
    bool flatMayRepeat() const;

    int fullHeight = kFullHeight;
    int closedHeight = kFullHeight - kPanelHeight;
    int currentHeight = kFullHeight;
    QTimer* flatTimer = nullptr;
    bool barClosed = false;
    bool controlsTranslated = true;
};
