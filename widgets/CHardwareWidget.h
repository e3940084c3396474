#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"

#include <QString>
#include <QWidget>

class TNameObserver;

// An invisible widget that a channel window puts on its form to follow the console's
// selected channel: it keeps the window's channel, steps it (in pairs where the console pairs
// channels), reports channel, name and online changes, and inside the surround editor rebinds
// the whole editor to the new channel.
class CHardwareWidget : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(int currentChannel READ currentChannel)
    Q_PROPERTY(bool onlyInputs READ onlyInputs WRITE setOnlyInputs)

public:
    // Bits of the widget's own flag word.
    enum EHardwareFlag : unsigned
    {
        kOnline = 1u << 0,
        kConnectionOn = 1u << 2,
        kFixedChannel = 1u << 3,
        kOnlyInputs = 1u << 4
    };

    // The form's name is not used: the widget stays unnamed.
    explicit CHardwareWidget(QWidget* parent = nullptr, const char* name = nullptr,
                             Qt3::WFlags f = 0);
    ~CHardwareWidget() override;

    QObject* proxyObject() override { return this; }
    void assignServer(TMemAPIBasic* server, int windowChannel) override;
    void connectMemAPI() override;

    // The window's own channel while the channel is fixed and set, else the console's.
    int currentChannel() const;
    // The channel the widget itself holds, -1 before any.
    int ownChannel() const { return m_channel; }
    // Sets the widget's own channel without telling anyone: the surround editor's start on a
    // channel that is not an input.
    void setOwnChannel(int channel) { m_channel = channel; }
    bool onlyInputs() const { return m_hwFlags & kOnlyInputs; }
    bool online() const { return m_hwFlags & kOnline; }
    bool connectionOn() const { return m_hwFlags & kConnectionOn; }
    // An additional window keeps the channel it was bound to instead of following the
    // console; the editor factory sets this right after creating the window.
    bool fixedChannel() const { return m_hwFlags & kFixedChannel; }
    void setFixedChannel(bool on);
    unsigned hardwareFlags() const { return m_hwFlags; }

    // The marshalled forms of the calls that may arrive off the Qt thread.
    static void changeChannel_bridge(QObject* object, int channel);
    static void setMixerOnline_bridge(QObject* object);
    static void assignServerChannel_bridge(QObject* object, int channel);

    // How long an online report holds.
    static constexpr int kOnlineTimeoutMs = 10000;

signals:
    void channelChanged(int channel);
    void connectionChanged(int online);
    void channelCustomName(const QString& name);
    void channelCustomNameShort(const QString& name);
    void channelRomName(const QString& name);
    void layerChanged(int layer);

public slots:
    void process(const UINT8* data, int command, UInt32 flags) override;
    void nextChannel();
    void prevChannel();
    void setMixerOnline();
    void changeChannel(int channel);
    void setConnectionState(bool on);
    void handle_nameChange(bool shortName, const QString& name);
    void setOnlyInputs(bool on);
    void bridge_rmt1(int n);
    void bridge_rmt2(int n);
    void bridge_rmt3(int n);
    void bridge_rmt4(int n);

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    int serverChannel() const;
    void setServerChannel(int channel);
    bool pairing() const;

    unsigned m_hwFlags = 0;
    int m_channel = -1;
    int m_onlineTimer = 0;
    TNameObserver* m_names = nullptr;
};
