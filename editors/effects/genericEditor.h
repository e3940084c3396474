#pragma once

#include "editors/effects/EffectEditorFrame.h"
#include "qt3compat/qt3widgetflags.h"

#include <QString>
#include <QTime>
#include <QVariant>
#include <QWidget>

class CDial;
class CLabelDisplay;
class CMeter;
class CNameEditor;
class COnOffButton;
class CRadioButton;
class CSimpleNotifier;
class CSurround;
class CToggleControl;
class EffectButtonGroup;
class QEvent;
class QFrame;
class QLabel;
class QProgressBar;
class TMemAPIBasic;
class TMemProxy;
class TNameObserver;

// The editor window of every effect type that has no editor of its own. One fixed form (32
// parameter dial groups in two banks, mix and bypass, title and name, the type-specific side
// panels) that adapts itself to the effect the unit holds: each rebuild asks the effect
// display which positions the type has and binds, labels, shows and hides the groups.
class genericEditor : public QWidget
{
    Q_OBJECT

public:
    explicit genericEditor(QWidget* parent = nullptr, const char* name = nullptr,
                           Qt3::WFlags fl = 0);
    ~genericEditor() override;

    static constexpr int kWidth = 802;
    static constexpr int kHeight = 452;
    // The display positions the rebuild walks through: the 32 knobs, their second views and
    // the special items.
    static constexpr int kPositionCount = 132;
    static constexpr int kDialGroupCount = 32;
    // The custom event that carries an effect load over to the Qt thread.
    static constexpr int kEffectLoadedEvent = EffectEditorFrame::kEffectChangedEvent;

    // In a slave window "effectUnitId" answers the unit (also kept as the dynamic property
    // that the editor factory reads); every other name is the object's.
    QVariant property(const char* name) const;

    // The groups that show display position p: group frame, caption label and value label,
    // "None" where there is no widget.
    virtual void getEffectParamString(int position, QString& group, QString& caption,
                                      QString& value);

    // The window's state.
    TMemAPIBasic* memoryServer() const { return m_server; }
    int unit() const { return m_unit; }
    bool utilityOn() const { return m_utility; }
    bool installed() const { return m_installed; }

    // --- the form's widgets ---
    QFrame* soloGroup;
    CToggleControl* lowToggle;
    CToggleControl* midToggle;
    CToggleControl* highToggle;
    QFrame* rightDialBank;
    QFrame* leftDialBank;
    QFrame* dialGroup[kDialGroupCount];
    QLabel* textLabel[kDialGroupCount];
    CLabelDisplay* valueLabel[kDialGroupCount];
    CDial* paramDial[kDialGroupCount];
    EffectButtonGroup* radioButtonGroup;
    CRadioButton* effect[8];
    QFrame* mix_bypass;
    QFrame* mixBalanceGroup;
    CLabelDisplay* mixBalanceLabel;
    CDial* mixBalanceDial;
    COnOffButton* bypassButton;
    QFrame* libraryGroup;
    COnOffButton* ge_libraryButton;
    QLabel* ge_libraryButtonDisable;
    CNameEditor* effectNameEdit;
    QLabel* effectLabel2;
    QLabel* effectLabel1;
    QLabel* validMessageBox;
    QFrame* tempoGroup;
    CLabelDisplay* tempoBPMLabel;
    CDial* tempoBPMDial;
    CToggleControl* tempoTapTempoButton;
    CToggleControl* tempoMIDIClockButton;
    EffectButtonGroup* radioButtonGroupQuillon;
    CRadioButton* quillon_effect[4];
    QFrame* triggerGroup;
    CToggleControl* resetButton;
    CToggleControl* triggerButton;
    QFrame* smallMeter;
    CMeter* effect_small_meter[2];
    QLabel* FxChInfoLabel_s;
    QFrame* GR;
    CMeter* effect_GR_meter[3];
    EffectButtonGroup* GR_51;
    CRadioButton* lrRadio;
    CRadioButton* cRadio;
    CRadioButton* lfeRadio;
    CRadioButton* lsrsRadio;
    CMeter* effect_GR51_meter[3];
    QFrame* rev51Group;
    CSurround* posSurround;
    CSurround* erSurround;
    CSurround* revSurround;
    QFrame* largeMeter;
    CMeter* effect_large_meter[8];
    QLabel* FxChInfoLabel_l;
    EffectButtonGroup* radioInOutMeterGroup;
    CRadioButton* FxInMeter;
    CRadioButton* FxOutMeter;
    QFrame* FerruleGroup;
    EffectButtonGroup* FerruleTypeGroup;
    CRadioButton* DriveButton;
    CRadioButton* CleanButton;
    CToggleControl* FlatButton;
    QFrame* FRotGroup;
    EffectButtonGroup* FRotButtonGroup;
    CRadioButton* CAVButton;
    CRadioButton* CleanButton_2;
    QFrame* plyRecGroup;
    CToggleControl* recordButton;
    CToggleControl* playButton;
    QProgressBar* FrzprogressBar;

public slots:
    virtual void init();
    virtual void doLibrary();
    void hideAll();
    virtual void effectNameEdit_bridge(bool shortName, const QString& name);
    virtual void handle_fixNameEdit();
    virtual void handle_abortNameEdit();
    virtual void buildUI(int unit);
    virtual void effectLoaded(int);
    virtual void postInitialize(TMemAPIBasic& server);
    virtual void handle_utilityChanged(int);
    virtual void handle_addOnEnableChanged(int);
    virtual void handle_effectTypeChanged(int);
    virtual void handle_HALORSizeChanged(int);
    virtual void handle_FerruledoFlat();

    // --- meters, freeze, triggers, tap tempo, sampling rate, unit switching and slave
    // windows (genericEditorMeters.cpp) ---
public:
    virtual bool isSlaveWindow() const;
public slots:
    void updateMeter(int mode);
    virtual void handle_unitChange(int unit);
    virtual void handle_radioButtonGroup(int id);
    virtual void setSlaveWindow(bool slave);
    virtual void tapTime();
    virtual void AutoPanTriggerEvent();
    virtual void AutoPanResetEvent();
    virtual void FreezeRecEvent();
    virtual void FreezePlayPressEvent();
    virtual void FreezePlayReleaseEvent();
    void setQuillon();
    void setKarstel();
    virtual void handle_sampleFreqChanged(int fs);
    virtual void handle_FrzPrgBarChanged(int);
    virtual void handle_FxMeterInOutChanged(int);
    virtual void setFrzPrgBarMax(int fs);

public:
    // The tempo of two taps interval ms apart, or -1 when the interval gives none.
    static int tapTempo(int intervalMs);
    // A tap at the given time of day (tapTime() taps now).
    void tapTimeAt(const QTime& now);

protected:
    virtual void buildMeter(int unit);
    // Writes the effect event of the key (freeze play, freeze record, auto-pan trigger or
    // reset) for the unit straight to the console.
    void sendEffectEvent(int code, bool press);
    // --- end of the meters, freeze, triggers and unit switching block ---

signals:
    void elapsedBPM(int bpm);

protected slots:
    virtual void languageChange();

protected:
    bool event(QEvent* e) override;
    // A new window font (the window management enlarges the form's fonts) refits the texts
    // of the substituted dot fonts.
    void changeEvent(QEvent* e) override;

    // Binds proxy to address (which carries its own channel) and reloads it.
    virtual void setConnection(TMemAPIBasic& server, TMemProxy& proxy, const QString& address);
    virtual void buildParamControllers(int unit);
    virtual void buildTitle(int unit);
    virtual void updateLibraryButton();
    virtual void updateUnitStatus(int unit);

    // The unit's effect type, low byte of "kEffect"/"kEffectType"; 0 without a server.
    int effectType(int unit) const;

    TMemAPIBasic* m_server = nullptr;
    int m_unit = 0;
    bool m_slave = false;
    bool m_utility = true;
    bool m_installed = true;
    EffectButtonGroup* m_currentUnitGroup = nullptr;
    TNameObserver* m_nameObserver = nullptr;
    CSimpleNotifier* m_unitNotifier = nullptr;
    CSimpleNotifier* m_utilityNotifier = nullptr;
    CSimpleNotifier* m_addOnNotifier = nullptr;
    CSimpleNotifier* m_typeNotifier = nullptr;
    CSimpleNotifier* m_roomSizeNotifier = nullptr;
    CSimpleNotifier* m_recTimerNotifier = nullptr;
    CSimpleNotifier* m_meterPosNotifier = nullptr;
    CSimpleNotifier* m_surroundModeNotifier = nullptr;
    QTime m_tapTime;
    int m_progressMax = 0;

private:
    // The form: the widgets, their places and fixed settings.
    void buildForm();
    void buildDialBanks();
    void buildTitleArea();
    void buildSidePanels();
    void makeConnections();
    // The first rebuild's one-time work: the server's signals and the notifiers.
    void connectServer();
    // Where a dot font is not installed, draws its texts in pixels rather than points, as the
    // console's platform drew the font, so that eight characters fit a read-out.
    void fitDotFonts();
    void destroy() {}
};
