/*
 * Counts references and ports-changed messages in plain fields that a test reads directly; other
 * messages are accepted and ignored.
 */
#pragma once

#include "host/HostObject.h"
#include "host/HostStatus.h"

#include <thread>

// Plays the editor's notification sink, counting the ports-changed notifications and where
// they came from.
class CountingSink final : public IMPNotificationSink
{
public:
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (sameIdentifier(iid, IID_IUnknown) || sameIdentifier(iid, IID_IMPNotificationSink)) {
            AddRef();
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    // Reaching zero deletes nothing: the object belongs to whoever declared it.
    ULONG Release() override { return --refs; }
    HRESULT MPNotify(const tagMPMSG& message) override
    {
        if (sameIdentifier(message.identifier, MPMSG_PortsChanged)) {
            ++portChanges;
            // Once set it stays set, so one call from another thread is enough.
            offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
        }
        return S_OK;
    }
    int refs = 1;
    int portChanges = 0;
    bool offMainThread = false;
    // The thread that constructs the sink counts as the main one.
    std::thread::id mainThread = std::this_thread::get_id();
};
