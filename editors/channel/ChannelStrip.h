/*
 * Shows and controls one mixer channel at a fixed place in a window, with the channel worked out
 * anew from the current layer, the place and the pair mode. postInitialize must come first, since
 * it supplies the server through which parameters are read and controls are bound. layerChanged
 * then records the wanted layer and queues a single doLayerChanged, which finds the channel, gives
 * the controls their addresses and binds them. Changes of pair mode, stereo-input side or remote
 * settings go back through the same queue, so m_layer can run ahead of m_channel until the queued
 * call has run.
 */
#pragma once

#include "editors/channel/TUserAssignableInfo.h"
#include "qt3compat/qt3widgetflags.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>

class CAux;
class CCompCurve;
class CCompositeAux;
class CCompositeRouter;
class CDial;
class CEqCurve;
class CFader;
class CLabelDisplay;
class CMeter;
class CNameEditor;
class COnOffButton;
class CPopup;
class CSimpleNotifier;
class CSurround;
class CTextSlider;
class CThresholdMeter;
class QFrame;
class QGridLayout;
class QScrollArea;
class StateDisplayWidget;
class TMemAPIBasic;
class TNameObserver;

// One vertical strip of the mixer layer window. It owns a place in the window's row, not a
// channel: it shows whatever channel the console's current layer puts at its place, rebinds
// every control to that channel and shows only what that kind of channel has.
class ChannelStrip : public QWidget
{
    Q_OBJECT

public:
    // The width of the strip's frame; every section is one pixel wider and clipped by it.
    static constexpr int kFrameWidth = 37;
    static constexpr int kSectionWidth = 38;

    explicit ChannelStrip(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~ChannelStrip() override;

    // Layers 0 to 2 are the console's own and layers from 3 up are remote layers. The result
    // depends on parameters that can change under the strip, so it is worked out at each rebind.
    virtual int posChannelGet(int layer, int position, bool pairMode);
    // Keeps the address of server, which therefore has to outlive the strip. Until this has run,
    // layerChanged returns without recording the layer.
    virtual void postInitialize(TMemAPIBasic& server);
    virtual unsigned int getNumLayers();
    virtual const char* GetLayerName(unsigned int layer);
    virtual bool isLayerHidden(unsigned int layer);
    virtual bool surroundModeActive() const;

    // Counted from 0. This stores the place and nothing else; the channel follows at the next
    // doLayerChanged.
    void setLayerPosition(int position) { m_position = position; }
    int layerPosition() const { return m_position; }
    // -1 until the first rebind has run.
    int channel() const { return m_channel; }
    // The layer last asked for; while layerChangePending() is true, channel() can still belong to
    // the previous one.
    int layer() const { return m_layer; }
    bool pairMode() const { return m_pairMode; }
    int stripType() const { return m_stripType; }
    bool auxHidden() const { return m_auxHidden; }
    bool layerChangePending() const { return m_layerChangePending != 0; }
    // Null on layers below 3, where no remote settings apply.
    const TUserAssignableInfo* userAssignableInfo() const { return m_userAssignableInfo; }
    // Null while the shown name is read-only, as for group masters.
    const TNameObserver* nameObserver() const { return m_nameObserver; }
    CMeter* stereoInputRightMeter() const { return m_stInMeterRight; }

    // The image index of the sections for a server channel type.
    static int ch2Image(int channelType);

    void prepareMeter(bool stereoInput);
    bool hideAux() const;
    void showAll();
    QWidget* getChannelGroup();
    QScrollArea* getScrollView() const;

public slots:
    void chName_bridge(bool shortName, const QString& name);
    void handle_fixNameEdit();
    void handle_abortNameEdit();
    void pairModeChanged(int);
    void handle_setupRemote(int value);
    void handle_SetupUserAssignLayer(int value);
    void handle_UserAssignableLayer(int value);
    void handle_SetupUserDefineLayer(int value);
    void layerChanged(int layer);
    // Public because the queued event reaches it through a free function outside the class.
    void doLayerChanged();
    void setChNames();
    void setShowHide();
    void collapseLayer(int layer, bool hide);
    void updateLayers();
    void setUILayer(QWidget* section, bool hideable);
    void Hide(int layer, bool hide);
    void setSurroundShown(bool shown);
    void setStripType(int type);
    void handle_sampleFreqChanged(int);
    void handle_soloStatusChanged();
    void handle_surroundModeChanged();
    void handle_matrixLR() {}
    void handle_StInLR();
    virtual void languageChange();
    unsigned int getState() { return m_state; }
    void setState(unsigned int state);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void buildSections();
    void buildControls();
    void makeConnections();
    void init();
    void destroy();
    void makeObservers();
    void followRemoteLayer(int remoteLayer);
    // The field is given as a pointer to member so that three handlers can share one body; target
    // is the remote target under which that setting counts.
    void remoteSettingChanged(TUserAssignableInfo::Field TUserAssignableInfo::*field, int value,
                              int target);
    void makeNameObserver(const QString& address);
    void setNameReadOnly(const QString& text);
    void setOnAndFader(const QString& onAddress, const QString& faderAddress);
    void trimSourcePopups();
    void openSelectedChannel(int channel);
    // -1 when the strip has no remote settings, which matches none of the known targets.
    int remoteTarget() const;
    // Returns 0 without a server or with a negative index, so a caller cannot tell a failed read
    // from a stored 0.
    int readParam(int element, int index, int channel) const;

public:
    // The form's widgets, named as their objects.
    QFrame* wholeStrip = nullptr;
    StateDisplayWidget* HiLight = nullptr;
    StateDisplayWidget* Source = nullptr;
    StateDisplayWidget* Routing = nullptr;
    StateDisplayWidget* Phase = nullptr;
    StateDisplayWidget* Insert = nullptr;
    StateDisplayWidget* Gate = nullptr;
    StateDisplayWidget* Comp = nullptr;
    StateDisplayWidget* EQ = nullptr;
    StateDisplayWidget* Delay = nullptr;
    StateDisplayWidget* Ch_ID = nullptr;
    StateDisplayWidget* AuxTxt = nullptr;
    StateDisplayWidget* AUX1_4 = nullptr;
    StateDisplayWidget* AUX5_8 = nullptr;
    StateDisplayWidget* AUX9_12 = nullptr;
    StateDisplayWidget* Fader = nullptr;

    CPopup* sourcePopup = nullptr;
    CCompositeRouter* CompositeRouter = nullptr;
    COnOffButton* stereoButton = nullptr;
    COnOffButton* chnlDirectButton = nullptr;
    // Holds the direct outs, whereas sourcePopup holds the input patches.
    CPopup* sourcePopup_2 = nullptr;
    COnOffButton* phaseButton = nullptr;
    COnOffButton* insertButton = nullptr;
    COnOffButton* gateButton = nullptr;
    CThresholdMeter* cThresholdMeter2 = nullptr;
    CTextSlider* routingTextSlider = nullptr;
    COnOffButton* compButton = nullptr;
    CCompCurve* cCompCurve1 = nullptr;
    COnOffButton* eqButton = nullptr;
    CEqCurve* eq_curve = nullptr;
    COnOffButton* delayButton = nullptr;
    CTextSlider* delayTextSlider = nullptr;
    // Lies over Ch_ID and carries a copy of that section's picture as its background; a double
    // click on it opens the channel.
    CLabelDisplay* chIndex_display = nullptr;
    CCompositeAux* CompositeAux1 = nullptr;
    CCompositeAux* CompositeAux2 = nullptr;
    CCompositeAux* CompositeAux3 = nullptr;
    CLabelDisplay* display_common = nullptr;
    StateDisplayWidget* surroundFrame = nullptr;
    CSurround* surroundControl = nullptr;
    CAux* layer_surroundLFE = nullptr;
    CDial* pan = nullptr;
    StateDisplayWidget* w_auto = nullptr;
    COnOffButton* select = nullptr;
    COnOffButton* solo = nullptr;
    COnOffButton* on = nullptr;
    COnOffButton* onGray = nullptr;
    CNameEditor* chName_display = nullptr;
    CFader* fader = nullptr;
    CMeter* meter = nullptr;
    CLabelDisplay* fader_display = nullptr;

private:
    // Refreshed at each rebind, and false on remote layers.
    bool m_pairMode = false;
    int m_channel = -1;
    int m_position = 0;
    // Starts at -2, which is no layer, so the first real layer counts as a change.
    int m_layer = -2;
    // Not owned; null until postInitialize.
    TMemAPIBasic* m_server = nullptr;
    QPointer<QWidget> m_channelGroup;
    // Nonzero while a doLayerChanged is queued, so that several layer changes in a row share one
    // rebind.
    int m_layerChangePending = 0;
    // Replaced at each rebind to a channel with an editable name and deleted for the others; the
    // name-edit handlers rely on null meaning that there is nothing to write.
    TNameObserver* m_nameObserver = nullptr;
    int m_stripType = 0;
    QList<std::uint32_t> m_layerMasks;
    QList<QWidget*> m_sections;
    QList<QWidget*> m_layers;
    QList<QByteArray> m_layerNames;
    std::uint32_t m_state = 0;
    bool m_auxHidden = false;
    // Remembered so that doLayerChanged can apply it again after the binding has shown the
    // widgets.
    bool m_surroundShown = false;
    // Kept from one remote layer to the next and deleted on return to layers 0 to 2.
    TUserAssignableInfo* m_userAssignableInfo = nullptr;
    // This notifier and the others up to m_stInSelect are deleted and created again together by
    // makeObservers.
    CSimpleNotifier* m_soloChTotalOn = nullptr;
    CSimpleNotifier* m_soloChSafe = nullptr;
    CSimpleNotifier* m_channelDspOn = nullptr;
    CSimpleNotifier* m_soloStatus = nullptr;
    CSimpleNotifier* m_soloInOutGlobal = nullptr;
    CSimpleNotifier* m_soloGlobal = nullptr;
    CSimpleNotifier* m_surroundModeObserver = nullptr;
    CSimpleNotifier* m_stInSelect[4] = {};
    // Entry 0 watches the pair setting of layers 0 and 1, entry 1 that of layer 2.
    CSimpleNotifier* m_pairModeObservers[2] = {};
    CMeter* m_stInMeterRight = nullptr;
    QRect m_meterGeometry;
    QGridLayout* ChannelStripLayout = nullptr;
};
