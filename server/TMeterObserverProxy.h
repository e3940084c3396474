#pragma once

#include "server/TObserverProxy.h"

#include <QMap>
#include <QRecursiveMutex>
#include <QSet>

#include <array>
#include <cstddef>
#include <cstdint>

class CMeterObserverElement;
class CSimpleNotifier;
class QTimer;
class TMemAPIBasic;

// The server's one meter observer. The console sends meter levels only while it is asked for
// them, a group of meters at a time, and stops after a while unless asked again. This object
// counts the users of each group, sends and renews the requests, spreads each reply over the
// meter elements and hands their values to the bound meters every 100 ms.
class TMeterObserverProxy : public TObserverProxy
{
    Q_OBJECT

public:
    // Global meter elements.
    static constexpr unsigned long kMeterInputRaw = 370;
    static constexpr unsigned long kMeterBusRaw = 373;
    static constexpr unsigned long kMeterAUXRaw = 376;
    static constexpr unsigned long kMeterMatrixRaw = 379;
    static constexpr unsigned long kMeterStereoRaw = 382;
    static constexpr unsigned long kMeterEffectRaw = 387;
    static constexpr unsigned long kMeterMonitorRaw = 396;

    // Inputs, buses, AUX, matrix, stereo and effects fill slots 0..439; the monitor meters
    // have their own eight behind them.
    static constexpr int kMonitorSlotBase = 440;
    static constexpr int kSlotCount = kMonitorSlotBase + 8;
    static constexpr int kRequestIntervalMs = 8000;
    static constexpr int kUpdateIntervalMs = 100;

    explicit TMeterObserverProxy(TMemAPIBasic* server);
    ~TMeterObserverProxy() override;

    // The slot of a meter, -1 for an element without meters or an index or channel outside
    // the element.
    static int slotIndex(unsigned long element, unsigned long index, int channel);
    // kind << 24 | index << 16 | (first channel of the block / 16) << 12 | group size.
    static unsigned long groupIdentifier(unsigned long element, unsigned long index, int channel);

    // The element of the meter's slot, made on first use (an existing one is marked dirty);
    // null for a meter that has no slot.
    CMeterObserverElement* channelProxy(unsigned long element, unsigned long index, int channel);
    CMeterObserverElement* element(int slot) const;
    CMeterObserverElement* createElement(unsigned long element, unsigned long index, int channel);
    // Counts a user of the meter's group in or out; the group's new user count.
    int setGroupUsage(bool on, unsigned long element, unsigned long index, int channel);
    int groupUsage(unsigned long key) const;

    void postMeterRequest();
    void postMeterRequest(unsigned long key);
    void postMeterStopRequest();
    // A group has lost its last user. The console would go on sending its levels until its
    // request lapses, filling the cable that also carries its parameter changes, and it can
    // only be told to stop every group: once the Qt loop turns, so that a window that closes
    // makes one stop however many groups it gives back, a group asked for and now unwanted is
    // stopped and the groups still in use are asked for again.
    void releaseGroup();
    void startMeterRequestTimer();
    QTimer* meterRequestTimer();

    // A meter reply (the whole message, F0 .. F7) of length bytes; the plain activate walks
    // to the message's F7.
    void activate(const unsigned char* message) override;
    void activate(const unsigned char* message, std::size_t length);

    bool state() const { return m_active; }
    void setState(bool active);
    bool halted() const { return m_haltCount > 0; }
    void halt();
    void resume();

    void threadedConstructor();

signals:
    void meterUpdate();
    void meterReset();
    void peakHoldChanged(int on);
    void inpPointChanged(int point);
    void outPointChanged(int point);

public slots:
    // One display frame: every changed meter shows its value; again 100 ms later while the
    // server has meter users.
    void updateMeter();
    void handlePeakHoldChanged(int value);
    void handleMeterPointChanged(int value);
    void changePeakHold();
    void changeMeterPoint();
    void resetMeter();
    void handleResetMeter();

private:
    bool running() const { return m_active && m_haltCount == 0; }
    bool hasUsers() const;
    void send(unsigned long key);
    void sendStop();
    void stopReleasedGroups();

    TMemAPIBasic* m_server;
    CSimpleNotifier* m_peakHold = nullptr;
    CSimpleNotifier* m_inpPoint = nullptr;
    CSimpleNotifier* m_outPoint = nullptr;
    int m_haltCount = 0;
    std::array<CMeterObserverElement*, kSlotCount> m_elements{};
    QMap<unsigned long, int> m_groupUsage;
    // The groups asked of the console since it was last told to stop.
    QSet<unsigned long> m_requested;
    bool m_releasePending = false;
    bool m_active = true;
    QTimer* m_requestTimer = nullptr;
    QTimer* m_frameTimer = nullptr;
    bool m_updatePending = false;
    mutable QRecursiveMutex m_mutex;
};
