#pragma once

#include "shell/HostInterfaces.h"
#include "shell/TComponent.h"

#include <QRecursiveMutex>

#include <atomic>

class TInputOutput;
class TMemAPIBasic;

// Takes the System Exclusive messages of the selected input port out of the host's
// event batches and hands them, one whole message at a time, to the port object.
class CompIMPEventFilter : public TComponent<IMPEventFilter>
{
public:
    CompIMPEventFilter(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory);
    ~CompIMPEventFilter() override;

    HRESULT MPOnEvents(IMPEventQueue* queue, const tagMPQSTATUS& status) override;
    HRESULT MPGetSupportedTimeFormats(_MPTIME_FORMAT* input, _MPTIME_FORMAT* output,
                                      ULONG* supported) override;
    HRESULT MPSetTimeFormat(_MPTIME_FORMAT format) override;

    // Set at connect and cleared at disconnect, under the filter's lock: no batch is
    // inside the port object when it changes.
    void setInputTarget(TInputOutput* target);
    TInputOutput* inputTarget() const;
    // How many messages have been handed to the server's reader.
    std::uint32_t receivedMessages() const { return m_received.load(); }
    void setHostOption(bool on) { m_hostOption = on; }
    bool hostOption() const { return m_hostOption; }

    // The longest message handed on; longer ones come from a broken event record.
    static constexpr std::uint32_t kMaxMessageLength = 16 * 1024 * 1024;

private:
    HRESULT Init_CompIMPEventFilter();
    void deliver(const tagMPEVENT& event);

    TInputOutput* m_inputTarget = nullptr;
    // Read from any thread, without the filter's lock that a batch holds.
    std::atomic<std::uint32_t> m_received{0};
    bool m_hostOption = false;
    TMemAPIBasic* m_server = nullptr;
    QRecursiveMutex* m_lock = nullptr;
};
