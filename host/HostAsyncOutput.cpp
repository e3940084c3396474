/*
 * Sends the editor's MIDI events to whatever lies behind each port. Every accepted event is
 * rebuilt as a whole message, logged and counted, then routed by the port's table entry; without a
 * peer it goes no further.
 */
#include "host/HostAsyncOutput.h"

#include "host/HostOutput.h"
#include "host/HostStatus.h"
#include "host/MidiInputThread.h"

HRESULT HostAsyncOutput::MPOutput(const tagMPEVENT* events, ULONG count)
{
    // A null array is accepted when the count is zero.
    if (!events && count)
        return E_POINTER;
    HRESULT result = S_OK;
    for (ULONG i = 0; i < count; ++i) {
        const tagMPEVENT& event = events[i];
        const MidiPort* port = m_ports.byNumber(event.port);
        if (!port || !port->output || (event.length && !event.data)) {
            // A bad event is skipped and the rest still go out, so E_INVALIDARG does not mean that
            // nothing was sent.
            result = E_INVALIDARG;
            continue;
        }
        QByteArray message;
        // The record carries a System Exclusive message without its leading 0xF0.
        if (event.type == MPEVENT_SystemExclusive)
            message.append(char(0xF0));
        message.append(reinterpret_cast<const char*>(event.data), int(event.length));
        m_output.midi("out", reinterpret_cast<const unsigned char*>(message.constData()),
                      int(message.size()));
        ++m_sent;
        if (port->loopbackTo) {
            m_input.post(port->loopbackTo, message);
        } else if (port->number == MidiPortTable::ConsoleOut) {
            // The peer is called under the lock, so setConsolePeer() cannot return while a message
            // is still being delivered to the old peer.
            std::lock_guard<std::mutex> lock(m_peerMutex);
            if (m_consolePeer)
                m_consolePeer(message);
        } else if (port->jack) {
            std::lock_guard<std::mutex> lock(m_jackMutex);
            if (m_jackPeer)
                m_jackPeer(port->number, message);
        }
    }
    return result;
}

void HostAsyncOutput::setConsolePeer(Peer peer)
{
    std::lock_guard<std::mutex> lock(m_peerMutex);
    m_consolePeer = std::move(peer);
}

void HostAsyncOutput::setJackPeer(std::function<void(std::uint32_t, const QByteArray&)> peer)
{
    std::lock_guard<std::mutex> lock(m_jackMutex);
    m_jackPeer = std::move(peer);
}
