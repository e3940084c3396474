#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <initializer_list>

class CCompCurve;
class CCompositeRouter;
class CDial;
class CEqCurve;
class CFader;
class CGateCurve;
class CHardwareWidget;
class CLabelDisplay;
class CMeter;
class CNameEditor;
class COnOffButton;
class CPixmapSwitcher;
class CPopup;
class CProxyNotifier;
class CRadioButton;
class CSimpleNotifier;
class QButtonGroup;
class QFrame;
class QLabel;
class StateDisplayWidget;
class TMemAPIBasic;
class TNameObserver;

// The widgets of one AUX send of the fader panel (AUX 1 to 8): the form's level display,
// level dial and pre button, and the widgets created for the AUX's other looks (an AUX of
// fixed level, the pan of a stereo pair). The pan dial, pan label and pair bar exist for the
// even AUX only.
struct SELCH_AUX_SEND_OBJ
{
    CLabelDisplay* levelDisplay = nullptr;
    CLabelDisplay* textLabel = nullptr;
    CDial* levelDial = nullptr;
    CPixmapSwitcher* fixedDial = nullptr;
    CDial* panDial = nullptr;
    COnOffButton* preButton = nullptr;
    COnOffButton* onButton = nullptr;
    QLabel* panLabel = nullptr;
    CPixmapSwitcher* pairBar = nullptr;
};

// The selected-channel window: every parameter of the channel selected on the console (gate,
// EQ, compressor, delay and phase, insert, AUX sends, pan and routing, fader, on, solo, groups,
// pairing, input patch, direct out and name), laid out for the kind of that channel, following
// the console's selection. The constructor builds the whole form; languageChange() gives every
// widget its texts, pictures and named address; postInitialize() connects the window to its
// memory server and assigns the first channel.
class SelectedChannel : public QWidget
{
    Q_OBJECT
    // "channelId" answers the channel widget's own channel while it runs on a local channel
    // (an additional window keeps its channel), read through QObject::property, so that the
    // saved layout and the host see it.
    Q_PROPERTY(QVariant channelId READ channelIdProperty)

public:
    explicit SelectedChannel(QWidget* parent = nullptr, const char* name = nullptr,
                             Qt3::WFlags fl = 0);
    ~SelectedChannel() override;

    // Kind codes of the flat channel numbers: -1 none, 0 input, 1 bus, 2 AUX, 4 stereo,
    // 5 remote, 6 stereo input (3, the matrix, is never produced).
    virtual int channelType(int channel);
    virtual QWidget* blankWidget(bool on, QWidget& section, QWidget* cover, QColor& colour);
    virtual void init_auxSendObj();
    virtual void updateLibraryButton();

    TMemAPIBasic* memoryServer() const { return m_server; }
    int currentChannel() const { return m_currentChannel; }
    int currentKind() const { return m_currentKind; }

public slots:
    // --- Switching and layout ---
    virtual void postInitialize(TMemAPIBasic& server);
    virtual void handleChannelChange(int channel);
    virtual void handleChannelAssignment();
    virtual QWidget* disable(bool on, QWidget& section, QWidget* shield);
    virtual void blank(bool on, QWidget& section, QColor& colour);
    virtual void setGatePanelEnabled(bool on);
    virtual void setCompPanelEnabled(bool on);
    virtual void setLink(bool on);
    virtual void setPair(bool on);
    virtual void setPairA_P(bool on);
    virtual void setDelayControlsEnabled(bool on);
    virtual void setDelayBtnControlEnabled(bool on);
    virtual void setDelayRoundControlEnabled(bool on);
    virtual void setPhaseControlsEnabled(bool on);
    virtual void setInputPatchEnabled(bool on);
    virtual void setInsertControlsEnabled(bool on);
    virtual void setSolo(bool on);
    virtual void setSmallFaderAux(bool on);
    virtual void setDirect(bool on);
    virtual void setAuto(bool on);
    virtual void setFaderPanelEnabled(bool on);
    virtual void setFaderMuteQXEnabled(bool on);
    virtual void setFaderScale(bool on);
    virtual void setSmallFaderPanel(int kind);
    virtual void setFaderPanelSize(bool wide);
    virtual void setRemote(bool on);
    virtual void matrixSetVisible(bool on);
    virtual void moveWidgetX(QWidget* w, int dx);
    virtual void updateTitle();

    // --- Handlers ---
    virtual void handle_sampleFreqChanged(int frequency);
    virtual void handle_gateTypeChange(int type);
    virtual void handle_compTypeChange(int type);
    virtual void handle_gateKeyInChange(int value);
    virtual void handle_gateKeyInSelect(int index, CPopup* popup);
    virtual void adjustKeyInPopup(int table);
    virtual void handle_soloStatusChanged();
    virtual void handle_pairModeChanged();
    virtual void updateOrderPopup();
    virtual void doLibrary();
    virtual void doGateLibrary();
    virtual void doCompLibrary();
    virtual void doEQLibrary();
    virtual void doPairing(int index);
    virtual void pushUndo_InFaderGrp();
    virtual void pushUndo_InMuteGrp();
    virtual void pushUndo_OutFaderGrp();
    virtual void pushUndo_OutMuteGrp();
    virtual void chName_bridge(bool shortName, const QString& name);
    virtual void handle_fixNameEdit();
    virtual void handle_abortNameEdit();

    // --- AUX sends and insert-out patch ---
    virtual void changeAUXeven(SELCH_AUX_SEND_OBJ* object, int aux, int paired, int fixed);
    virtual void handle_auxPairChanged(int value, CSimpleNotifier* notifier);
    virtual void handle_auxTypeChanged(int value, CSimpleNotifier* notifier);
    virtual void handle_auxSendObjChanged(int channel);
    virtual int getInsertOutPatch();
    virtual bool clearInsertOutPatch();
    virtual void handle_InsertOutChange(int value);
    virtual void handle_InsertOutSelect(int index, CPopup* popup);
    virtual void helpAssign(QObject* object, const char* address, const char* slot);

protected slots:
    virtual void languageChange();

protected:
    void init();
    void destroy();

    // --- Construction: each section builds its widgets, then (after languageChange) makes
    // its connections; languageChange() calls each section's texts and addresses.
    void buildGateEqComp();
    void buildFrame20();
    void buildRemoteChannel();
    void buildMatrixSection();
    void buildFrame18();
    void buildFaderPanel();
    void languageChangeGateEqComp();
    void languageChangeSelectInsertGroups();
    void languageChangeMatrix();
    void languageChangeFaderPanel();
    void connectGateEqComp();
    void connectSelectInsertGroups();
    void connectMatrix();
    void connectFaderPanel();

    // --- Parts of postInitialize, each of its own section of the window ---
    void setupPatchPopups();
    void setupChannelSelector();
    void createNotifiers();
    void createNameObserver();
    void setupAuxNotifiers();
    void setupInsertOut();
    void rebindAuxObjects();

public:
    // --- Widgets of the window: section frames (window construction) ---
    QFrame* frame21 = nullptr;
    QFrame* frame20 = nullptr;
    QFrame* remoteChannel = nullptr;
    QFrame* channelMatrix = nullptr;
    QFrame* frame18 = nullptr;
    QFrame* faderPanel = nullptr;

    // --- Widgets: gate, EQ and compressor ---
    QFrame* gate = nullptr;
    QFrame* gateBlankGroup = nullptr;
    CDial* gate_range = nullptr;
    CDial* gate_attack = nullptr;
    CDial* gate_decay = nullptr;
    CDial* gate_threshold = nullptr;
    CMeter* cMeter1 = nullptr;
    COnOffButton* linkOnOffButton = nullptr;
    CDial* gate_hold = nullptr;
    CGateCurve* cGateCurve1 = nullptr;
    CLabelDisplay* gate_threshold_display = nullptr;
    CLabelDisplay* gate_range_display = nullptr;
    CLabelDisplay* gate_decay_display = nullptr;
    CLabelDisplay* gate_hold_display = nullptr;
    CLabelDisplay* gate_attack_display = nullptr;
    COnOffButton* cOnOffButton4_2 = nullptr;
    CPopup* popupMenu_2 = nullptr;
    COnOffButton* gate_libraryButton = nullptr;
    QLabel* gate_libraryButtonDisable = nullptr;
    QLabel* sc_gate_type = nullptr;
    CMeter* cMeter_gateout = nullptr;

    QFrame* equalizer = nullptr;
    // The frame that groups the two EQ type buttons (Qt 3's button group was a frame).
    QFrame* buttonGroup7 = nullptr;
    CRadioButton* sc_radio_type1 = nullptr;
    CRadioButton* sc_radio_type2 = nullptr;
    CEqCurve* cEqCurve2 = nullptr;
    CLabelDisplay* att_display = nullptr;
    COnOffButton* sc_eq_on_button = nullptr;
    CDial* g_high = nullptr;
    CDial* g_low_mid = nullptr;
    CLabelDisplay* g_high_display = nullptr;
    CDial* g_low = nullptr;
    CLabelDisplay* g_high_mid_display = nullptr;
    CLabelDisplay* g_low_display = nullptr;
    CLabelDisplay* g_low_mid_display = nullptr;
    CDial* g_high_mid = nullptr;
    CLabelDisplay* q_low_display = nullptr;
    CDial* q_high = nullptr;
    CLabelDisplay* q_low_mid_display = nullptr;
    CLabelDisplay* q_high_display = nullptr;
    CDial* q_low = nullptr;
    CDial* q_low_mid = nullptr;
    CLabelDisplay* q_high_mid_display = nullptr;
    CDial* q_high_mid = nullptr;
    CDial* f_low_mid = nullptr;
    CLabelDisplay* f_high_mid_display = nullptr;
    CDial* f_high_mid = nullptr;
    CLabelDisplay* f_low_mid_display = nullptr;
    CDial* f_high = nullptr;
    CDial* f_low = nullptr;
    CLabelDisplay* f_high_display = nullptr;
    CLabelDisplay* f_low_display = nullptr;
    COnOffButton* eq_libraryButton = nullptr;
    QLabel* eq_libraryButtonDisable = nullptr;
    CDial* att = nullptr;

    QFrame* compressor = nullptr;
    QFrame* compBlankGroup = nullptr;
    CMeter* cMeter1_2 = nullptr;
    CMeter* cMeter3 = nullptr;
    CDial* comp_threshhold = nullptr;
    CDial* comp_ratio = nullptr;
    CDial* comp_knee = nullptr;
    QFrame* linkGroup = nullptr;
    COnOffButton* linkOnOffButton_2 = nullptr;
    CDial* comp_release = nullptr;
    StateDisplayWidget* stateKneeWidth = nullptr;
    CCompCurve* cCompCurve1 = nullptr;
    CLabelDisplay* comp_threshhold_display = nullptr;
    CLabelDisplay* comp_ratio_display = nullptr;
    CLabelDisplay* comp_attack_displa = nullptr;
    CLabelDisplay* comp_release_display = nullptr;
    CLabelDisplay* outgain_display = nullptr;
    CLabelDisplay* comp_knee_display = nullptr;
    COnOffButton* cOnOffButton4 = nullptr;
    CPopup* popupMenu_2_2 = nullptr;
    CPopup* popupMenu_2_2_2 = nullptr;
    CDial* comp_attack = nullptr;
    CDial* comp_outgain = nullptr;
    COnOffButton* comp_libraryButton = nullptr;
    QLabel* comp_libraryButtonDisable = nullptr;
    QLabel* sc_comp_type = nullptr;
    QLabel* order_disable = nullptr;

    // --- Widgets: select, delay, insert, groups and remote ---
    QFrame* delay_phase = nullptr;
    QFrame* gainMixGroup = nullptr;
    CLabelDisplay* inp_delay_gain_display = nullptr;
    CLabelDisplay* inp_delay_mix_display = nullptr;
    CDial* input_delay_mix = nullptr;
    CDial* input_delay_gain = nullptr;
    QFrame* phaseBlankGroup = nullptr;
    COnOffButton* phaseOnOffButton = nullptr;
    QFrame* delayBlankGroup = nullptr;
    COnOffButton* cOnOffButton7 = nullptr;
    QFrame* delayTimeGroup = nullptr;
    CLabelDisplay* inp_delay_time_display = nullptr;
    CDial* inut_delay_time = nullptr;
    QFrame* channel_select = nullptr;
    CHardwareWidget* HARDWARE = nullptr;
    CPopup* cPopup7 = nullptr;
    COnOffButton* ChannelNext = nullptr;
    COnOffButton* ChannelPrev = nullptr;
    QFrame* inputPatchBlank = nullptr;
    CPopup* popupMenu = nullptr;
    COnOffButton* cs_libraryButton = nullptr;
    QLabel* cs_libraryButtonDisable = nullptr;
    CNameEditor* customname_display = nullptr;
    QFrame* inputGroupA_P = nullptr;
    // The frame of the input mute group keys; the keys also belong to the non-exclusive
    // button group groupI2PButtons, which is no widget in Qt 6.
    QFrame* groupI2P = nullptr;
    QButtonGroup* groupI2PButtons = nullptr;
    COnOffButton* radioA = nullptr;
    COnOffButton* radioB = nullptr;
    COnOffButton* radioC = nullptr;
    COnOffButton* radioD = nullptr;
    COnOffButton* radioE = nullptr;
    COnOffButton* radioF = nullptr;
    COnOffButton* radioG = nullptr;
    COnOffButton* radioH = nullptr;
    COnOffButton* radioI = nullptr;
    COnOffButton* radioJ = nullptr;
    COnOffButton* radioK = nullptr;
    COnOffButton* radioL = nullptr;
    COnOffButton* radioM = nullptr;
    COnOffButton* radioN = nullptr;
    COnOffButton* radioO = nullptr;
    COnOffButton* radioP = nullptr;
    QFrame* pairBlank01 = nullptr;
    StateDisplayWidget* sc_pair_item01 = nullptr;
    QFrame* faderMuteGroupQX = nullptr;
    COnOffButton* radioQ = nullptr;
    COnOffButton* radioR = nullptr;
    COnOffButton* radioS = nullptr;
    COnOffButton* radioT = nullptr;
    COnOffButton* radioU = nullptr;
    COnOffButton* radioV = nullptr;
    COnOffButton* radioW = nullptr;
    COnOffButton* radioX = nullptr;
    QFrame* pairBlank = nullptr;
    StateDisplayWidget* sc_pair_item = nullptr;
    QFrame* insert_out_in = nullptr;
    QFrame* insBlankGroup = nullptr;
    CPopup* popupMenu_2_3 = nullptr;
    COnOffButton* cOnOffButton4_2_2 = nullptr;
    CPopup* popupMenu_2_4 = nullptr;
    CPopup* popupMenu_2_5 = nullptr;

    // --- Widgets: matrix sends ---
    // Pair indicators of the bus and AUX pairs.
    StateDisplayWidget *sc_busMtxPair1 = nullptr, *sc_busMtxPair3 = nullptr,
                       *sc_busMtxPair5 = nullptr, *sc_busMtxPair7 = nullptr,
                       *sc_auxMtxPair1 = nullptr, *sc_auxMtxPair3 = nullptr,
                       *sc_auxMtxPair5 = nullptr, *sc_auxMtxPair7 = nullptr,
                       *sc_auxMtxPair9 = nullptr, *sc_auxMtxPair11 = nullptr;
    // Send level and pan dials, in the order of creation, and their value displays.
    CDial *auxDial1_3_3_2 = nullptr, *auxDial1_4_3_2 = nullptr, *auxDial1_10_2 = nullptr,
          *auxDial1_11_2 = nullptr, *auxDial1_10_3 = nullptr, *auxDial1_11_3 = nullptr,
          *auxDial1_4_3_3 = nullptr, *auxDial1_3_3_3 = nullptr, *auxDial1_4 = nullptr,
          *auxDial1_3 = nullptr, *auxDial1_6 = nullptr, *auxDial1_4_2 = nullptr,
          *auxDial1_3_2 = nullptr, *auxDial1_6_2 = nullptr, *auxDial1_7_2 = nullptr,
          *auxDial1_4_3 = nullptr, *auxDial1_3_3 = nullptr, *auxDial1_6_3 = nullptr,
          *auxDial1_7_3 = nullptr, *auxDial2_2 = nullptr, *auxDial1_13 = nullptr,
          *auxDial1_2_2 = nullptr, *auxDial1_12_2 = nullptr, *auxDial1_5_2 = nullptr,
          *auxDial1_8_2 = nullptr, *auxDial1_9_2 = nullptr, *auxDial1_14 = nullptr,
          *auxDial1_2_3 = nullptr, *auxDial1_12_3 = nullptr, *auxDial1_5_3 = nullptr,
          *auxDial1_8_3 = nullptr, *auxDial1_9_3 = nullptr, *auxDial1_14_2 = nullptr,
          *auxDial1_2_3_2 = nullptr, *auxDial1_14_3 = nullptr, *auxDial1_2_3_3 = nullptr,
          *auxDial1_2 = nullptr, *auxDial4_2 = nullptr, *auxDial1_7 = nullptr,
          *auxDial1_8 = nullptr, *auxDial1_10 = nullptr, *auxDial1_9 = nullptr,
          *auxDial3_2 = nullptr, *auxDial1_11 = nullptr;
    CLabelDisplay *auxDisplay1_3_3_2 = nullptr, *auxDisplay1_4_3_2 = nullptr,
                  *auxDisplay1_10_2 = nullptr, *auxDisplay1_11_2 = nullptr,
                  *auxDisplay1_10_3 = nullptr, *auxDisplay1_11_3 = nullptr,
                  *auxDisplay1_4_3_3 = nullptr, *auxDisplay1_3_3_3 = nullptr,
                  *auxDisplay1_4 = nullptr, *auxDisplay1_3 = nullptr, *auxDisplay1_6 = nullptr,
                  *auxDisplay1_4_2 = nullptr, *auxDisplay1_3_2 = nullptr,
                  *auxDisplay1_6_2 = nullptr, *auxDisplay1_7_2 = nullptr,
                  *auxDisplay1_4_3 = nullptr, *auxDisplay1_3_3 = nullptr,
                  *auxDisplay1_6_3 = nullptr, *auxDisplay1_7_3 = nullptr, *auxDisplay2_2 = nullptr,
                  *auxDisplay1_13 = nullptr, *auxDisplay1_2_2 = nullptr,
                  *auxDisplay1_12_2 = nullptr, *auxDisplay1_5_2 = nullptr,
                  *auxDisplay1_8_2 = nullptr, *auxDisplay1_9_2 = nullptr, *auxDisplay1_14 = nullptr,
                  *auxDisplay1_2_3 = nullptr, *auxDisplay1_12_3 = nullptr,
                  *auxDisplay1_5_3 = nullptr, *auxDisplay1_8_3 = nullptr,
                  *auxDisplay1_9_3 = nullptr, *auxDisplay1_14_2 = nullptr,
                  *auxDisplay1_2_3_2 = nullptr, *auxDisplay1_14_3 = nullptr,
                  *auxDisplay1_2_3_3 = nullptr, *auxDisplay1_2 = nullptr, *auxDisplay4_2 = nullptr,
                  *auxDisplay1_7 = nullptr, *auxDisplay1_8 = nullptr, *auxDisplay1_10 = nullptr,
                  *auxDisplay1_9 = nullptr, *auxDisplay3_2 = nullptr, *auxDisplay1_11 = nullptr;

    // --- Widgets: fader panel ---
    QFrame* dialGroup_9 = nullptr;
    CDial* cDial1_11 = nullptr;
    QLabel* panTextLabel = nullptr;
    CLabelDisplay* valueLabel_11 = nullptr;
    CLabelDisplay* auxDisplay5_2 = nullptr;
    COnOffButton* postButton1 = nullptr;
    COnOffButton* postButton2 = nullptr;
    COnOffButton* postButton3 = nullptr;
    COnOffButton* postButton4 = nullptr;
    COnOffButton* postButton5 = nullptr;
    COnOffButton* postButton6 = nullptr;
    COnOffButton* postButton7 = nullptr;
    COnOffButton* postButton8 = nullptr;
    COnOffButton* fPanButton = nullptr;
    COnOffButton* stereoButton_sc = nullptr;
    CDial* auxDial1 = nullptr;
    CDial* auxDial2 = nullptr;
    CDial* auxDial3 = nullptr;
    CDial* auxDial4 = nullptr;
    CDial* auxDial5 = nullptr;
    CDial* auxDial6 = nullptr;
    CDial* auxDial7 = nullptr;
    CDial* auxDial8 = nullptr;
    StateDisplayWidget* sc_auxPair3 = nullptr;
    StateDisplayWidget* sc_auxPair1 = nullptr;
    StateDisplayWidget* sc_auxPair5 = nullptr;
    StateDisplayWidget* sc_auxPair7 = nullptr;
    CCompositeRouter* CompositeRouter = nullptr;
    CLabelDisplay* auxDisplay2 = nullptr;
    CLabelDisplay* auxDisplay3 = nullptr;
    CLabelDisplay* auxDisplay4 = nullptr;
    CLabelDisplay* auxDisplay5 = nullptr;
    CLabelDisplay* auxDisplay6 = nullptr;
    CLabelDisplay* auxDisplay7 = nullptr;
    CLabelDisplay* auxDisplay8 = nullptr;
    QFrame* auxBlankGroup = nullptr;
    COnOffButton* postButton10 = nullptr;
    COnOffButton* postButton12 = nullptr;
    CLabelDisplay* auxDisplay10 = nullptr;
    CLabelDisplay* auxDisplay12 = nullptr;
    COnOffButton* postButton9 = nullptr;
    COnOffButton* postButton11 = nullptr;
    CDial* auxDial9 = nullptr;
    CDial* auxDial10 = nullptr;
    CDial* auxDial11 = nullptr;
    CDial* auxDial12 = nullptr;
    StateDisplayWidget* sc_auxPair11 = nullptr;
    StateDisplayWidget* sc_auxPair9 = nullptr;
    CLabelDisplay* auxDisplay9 = nullptr;
    CLabelDisplay* auxDisplay11 = nullptr;
    QFrame* faderPanelSmall = nullptr;
    QFrame* dialGroup_9_2 = nullptr;
    CDial* busToStereoLevDial = nullptr;
    CLabelDisplay* busToStereoLevLabel = nullptr;
    QFrame* dialGroup_9_3 = nullptr;
    CLabelDisplay* busToStereoPanLabel = nullptr;
    CDial* busToStereoPanDial = nullptr;
    COnOffButton* onButton_2 = nullptr;
    COnOffButton* onButton = nullptr;
    COnOffButton* onButton_Gray = nullptr;
    QFrame* blankSoloGroup = nullptr;
    COnOffButton* soloButton = nullptr;
    StateDisplayWidget* faderScaleState = nullptr;
    CFader* Fader = nullptr;
    CMeter* channel_meter = nullptr;
    QFrame* faderPanelSmallMatrix = nullptr;
    QFrame* dialGroup_9_4 = nullptr;
    QLabel* matrixBalanceText = nullptr;
    CDial* matrixBalanceDial = nullptr;
    CLabelDisplay* matrixBalanceLabel = nullptr;
    CLabelDisplay* auxDisplay1 = nullptr;
    CLabelDisplay* fader_display_sc = nullptr;
    QFrame* directBlankGroup = nullptr;
    COnOffButton* directButton = nullptr;
    CPopup* sourcePopup_2 = nullptr;
    QFrame* autoBlankGroup = nullptr;
    StateDisplayWidget* w_auto = nullptr;
    // Fader panel: the twelve AUX sends' dials, displays and pre keys, AUX 1 first.
    QList<CDial*> faderPanelSendDials() const;
    QList<CLabelDisplay*> faderPanelSendDisplays() const;
    QList<COnOffButton*> faderPanelPreButtons() const;

    // --- Widgets created by init_auxSendObj ---
    // One array per created kind, AUX 1 to 8; the pan dials and pair bars exist for the even
    // AUX only (null for the odd ones).
    COnOffButton* auxOnBtn[8] = {};
    CLabelDisplay* auxStr[8] = {};
    CPixmapSwitcher* auxFixDial[8] = {};
    CDial* auxPan[8] = {};
    QLabel* auxPanLabel[8] = {};
    CPixmapSwitcher* auxBack[8] = {};
    // AUX sends and insert-out patch: the widgets of AUX send i (0 to 7).
    const SELCH_AUX_SEND_OBJ& auxSendObj(int i) const { return m_auxSendObj[i & 7]; }

private:
    QVariant channelIdProperty() const;

    // --- State: switching and layout ---
    TMemAPIBasic* m_server = nullptr;
    int m_currentChannel = -1;
    int m_currentKind = -1;
    QTimer m_assignmentTimer;
    // The panel hiding each covered section, or none.
    QPointer<QWidget> m_gateCover, m_compCover, m_linkCover, m_pairCover, m_pairA_PCover;
    QPointer<QWidget> m_delayMixCover, m_delayBtnCover, m_delayTimeCover, m_phaseCover;
    QPointer<QWidget> m_inputPatchCover, m_insertCover, m_soloCover, m_smallFaderCover;
    QPointer<QWidget> m_directCover, m_autoCover, m_auxBlankCover;
    QPointer<QWidget> m_faderPanelShield;

    // --- Helpers: switching and layout ---
    // A section of the form by its object name; none where the form lacks it.
    QWidget* sectionNamed(const char* name) const;
    // Covers or uncovers the named section, keeping its cover in slot.
    void coverSection(QPointer<QWidget>& slot, const char* name, bool covered,
                      const QColor& colour);
    void setWindowHeightFor(int kind);
    void setDirectOutFor(int kind);
    void bindTypeNotifiers(int kind);

    // --- State: handlers ---
    // Each watches one parameter (or one set of them) for the handlers; all are bound with the
    // window's widgets.
    CSimpleNotifier* m_gateTypeNotifier = nullptr;
    CSimpleNotifier* m_compTypeNotifier = nullptr;
    CSimpleNotifier* m_gateKeyInNotifier = nullptr;
    CSimpleNotifier* m_gateKeyChNotifier = nullptr;
    CSimpleNotifier* m_gateKeyAuxNotifier = nullptr;
    CSimpleNotifier* m_soloChTotalOnNotifier = nullptr;
    CSimpleNotifier* m_soloChSafeNotifier = nullptr;
    CSimpleNotifier* m_channelDspOnNotifier = nullptr;
    CSimpleNotifier* m_soloStatusNotifier = nullptr;
    CSimpleNotifier* m_soloInOutGlobalNotifier = nullptr;
    CSimpleNotifier* m_soloGlobalNotifier = nullptr;
    CSimpleNotifier* m_pairModeNotifier[2] = {nullptr, nullptr};
    TNameObserver* m_nameObserver = nullptr;

public:
    // --- Handlers: the notifiers, for the layout's re-binding ---
    CSimpleNotifier* gateTypeNotifier() const { return m_gateTypeNotifier; }
    CSimpleNotifier* compTypeNotifier() const { return m_compTypeNotifier; }
    TNameObserver* nameObserver() const { return m_nameObserver; }
    // The string table of the channel selector for the pair modes now (50 to 53).
    int channelSelectorTable() const;

private:
    // --- Handlers: helpers ---
    // The channel the window's channel widget stands on, else the window's current channel.
    int selectedChannel() const;
    int readParam(int element, const char* parameter, int channel) const;
    // Pair mode 0 (the inputs) or 1 (the stereo inputs) is on.
    bool pairMode(int half) const;
    // The notifier's value, or unknown while there is none.
    static int observed(CSimpleNotifier* notifier, int unknown = 0);
    // One undo step holding the switches of a group set, taken before a switch changes.
    void pushGroupUndo(std::initializer_list<COnOffButton*> buttons);
    // Set while the key-in pop-up shows the console's choice.
    bool m_showingKeyIn = false;

    // --- State: AUX sends and insert-out patch ---
    SELCH_AUX_SEND_OBJ m_auxSendObj[8];
    // The pair flags of AUX 2, 4, 6, 8 and the types of AUX 1 to 8.
    CProxyNotifier* m_auxPairNotifier[4] = {};
    CProxyNotifier* m_auxTypeNotifier[8] = {};
    // One notifier per channel of every insert-out destination.
    QList<CSimpleNotifier*> m_insertOutWatchers;
    // AUX sends and insert-out patch: the channel whose insert out the window patches.
    int insertOutChannel() const;
    // AUX sends and insert-out patch: AUX i's type and pair flag as the console holds them.
    int auxType(int aux) const;
    int auxPair(int aux) const;
    // AUX sends and insert-out patch: the element of the destination of insert-out value v, with
    // its channel and index, when it holds the source code of a channel of the given base; else 0.
    long insertOutHolder(int value, int base, long& channel, long& index) const;
    // AUX sends and insert-out patch: the writes of handle_InsertOutSelect.
    void selectInsertOut(int index, CPopup* popup);
};

// The target of a channel change marshalled onto the Qt thread.
void handleChannelChange_bridge(QObject* window, int channel);
void moveHelper(QWidget* w, int dx);
// The destination parameter of an insert-out pop-up value: answers the element (0 for NONE)
// and fills its channel and parameter index.
long getAddr(int value, long& channel, long& index);
