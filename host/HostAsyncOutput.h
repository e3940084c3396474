#pragma once

#include "host/HostPart.h"
#include "host/MidiPortTable.h"
#include "shell/HostInterfaces.h"

#include <QByteArray>

#include <atomic>
#include <functional>
#include <mutex>

class HostOutput;
class MidiInputThread;

// The host's MIDI output, given to the editor at connect: each message is logged and
// handed to what is behind its port — the loopback pair's input, the emulated console once
// one is attached, or the JACK ports once JACK is on.
class HostAsyncOutput final : public HostPart<IMPAsyncOutput>
{
public:
    using Peer = std::function<void(const QByteArray& message)>;

    HostAsyncOutput(IUnknown& outer, const MidiPortTable& ports, MidiInputThread& input,
                    HostOutput& output)
        : HostPart(outer), m_ports(ports), m_input(input), m_output(output)
    {
    }

    HRESULT MPOutput(const tagMPEVENT* events, ULONG count) override;

    // What receives the messages sent to the emulated console's port; none: dropped.
    void setConsolePeer(Peer peer);
    // What receives the messages sent to a JACK port, with the port's number; none: dropped.
    // Setting it waits for a message under way, so that nothing reaches a peer that has gone.
    void setJackPeer(std::function<void(std::uint32_t port, const QByteArray& message)> peer);

    std::uint64_t messagesSent() const { return m_sent.load(); }

private:
    const MidiPortTable& m_ports;
    MidiInputThread& m_input;
    HostOutput& m_output;
    std::mutex m_peerMutex;
    Peer m_consolePeer;
    std::mutex m_jackMutex;
    std::function<void(std::uint32_t, const QByteArray&)> m_jackPeer;
    std::atomic<std::uint64_t> m_sent{0};
};
