/*
 * Keeps the host's MIDI port lists and the chosen input and output port for one connection, and
 * carries messages between the host and the memory server. updatePortInformation fetches the lists
 * and the host interfaces. selectPort then looks an identity up in those lists, settles its
 * reservation and stores the port number that write puts into each event. Incoming bytes go
 * through read to the server, which has to be set with connect first. Both directions share one
 * selection routine, told apart by a flag.
 */
#include "shell/TInputOutput.h"

#include "server/TMemAPIBasic.h"
#include "shell/ComUtilities.h"
#include "shell/CompIMPInitialise.h"

#include <cstdlib>
#include <cstring>

// Shared by all instances: each message that write sends takes the next number, starting from 0.
std::uint64_t TInputOutput::s_timeStamp = 0;

// No reference is taken on output, and the destructor releases none.
TInputOutput::TInputOutput(CompIMPInitialise* owner, IMPAsyncOutput* output)
    : m_output(output), m_owner(owner)
{
    updatePortInformation();
}

TInputOutput::~TInputOutput()
{
    // Freeing a reservation goes through m_reservation, so both ports are given up before that
    // interface is released.
    releasePort(m_selectedInput);
    releasePort(m_selectedOutput);
    safe_release1(m_inputPorts);
    safe_release1(m_outputPorts);
    m_server = nullptr;
    if (m_reservation)
        m_reservation->Release();
    if (m_portList)
        m_portList->Release();
}

void TInputOutput::connect(TMemAPIBasic& server)
{
    m_server = &server;
}

IUnknown* TInputOutput::client() const
{
    return m_owner ? m_owner->host() : nullptr;
}

int TInputOutput::read(int length, const void* data)
{
    if (!m_server)
        return 0;
    return static_cast<TMIDIReaderRefConInterface*>(m_server)->read(length, data);
}

bool TInputOutput::write(int length, const void* data)
{
    // Port number 0 stands for no selection. The reservation flag is not tested here, so a port
    // that was found but refused still sends.
    if (!m_server || !m_server->online() || m_selectedOutput.port == 0 || !m_output)
        return false;
    // A message is at least its 0xF0.
    if (length < 1 || !data)
        return false;
    tagMPEVENT event;
    std::memset(&event, 0, sizeof event);
    event.type = MPEVENT_SystemExclusive;
    event.port = m_selectedOutput.port;
    event.timeStamp = s_timeStamp++;
    event.one = 1;
    // The event carries the message without its first byte: for F0 43 10 F7 the length is 4 - 1 =
    // 3 and data points at 43. The pointer leads into the caller's buffer; no copy is made here.
    event.length = std::uint32_t(length - 1);
    event.data = static_cast<const std::uint8_t*>(data) + 1;
    return m_output->MPOutput(&event, 1) == 0;
}

QUuid TInputOutput::portIdentity(int direction) const
{
    return direction == 0 ? m_selectedInput.identity : m_selectedOutput.identity;
}

int TInputOutput::selectPorts(const QUuid& input, const QUuid& output)
{
    selectPort(input, false);
    selectPort(output, true);
    return 0;
}

HRESULT TInputOutput::reserve(ULONG code, const QUuid& identity)
{
    // Callers test m_reservation first; it is dereferenced here unchecked.
    const CFUUIDBytes port = QUuid2Guid(identity);
    const CFUUIDBytes client = CLSID_CompIMPInitialise;
    return m_reservation->MPReservePort(code, &port, 0, &client, m_owner, 0);
}

void TInputOutput::selectPort(const QUuid& identity, bool output)
{
    TIOPORTINFO& info = output ? m_selectedOutput : m_selectedInput;
    std::uint32_t port = 0;
    const bool found = referPort(identity, output, &port);
    bool reserved = info.reserved;
    if (!m_reservation) {
        // With no reservation interface there is nobody to ask, so a port counts as reserved as
        // soon as it is found.
        reserved = found;
    } else if (!info.reserved) {
        if (found)
            reserved = SUCCEEDED(reserve(MPRESERVE_Reserve, identity));
    } else if (found) {
        // Choosing the same port again only refreshes its number, which may differ after the lists
        // were fetched anew; the host is not asked a second time.
        if (identity == info.identity) {
            info.identity = identity;
            info.port = port;
            info.reserved = true;
            return;
        }
        // A refused change leaves no port of ours reserved that we could name: the old
        // reservation is given up, and the new port counts as not reserved so that a
        // later selection asks again.
        if (FAILED(reserve(MPRESERVE_Change, identity))) {
            reserve(MPRESERVE_Free, info.identity);
            reserved = false;
        }
    } else {
        reserve(MPRESERVE_Free, info.identity);
        reserved = false;
    }
    // The identity is kept even when the port is absent, with number 0, so portIdentity still
    // answers what was asked for. Example: with A reserved, selecting B at number 5 and being
    // refused frees A and stores B, 5, not reserved.
    info.identity = identity;
    info.port = found ? port : 0;
    info.reserved = reserved;
}

bool TInputOutput::referPort(const QUuid& identity, bool output, std::uint32_t* port) const
{
    const tagMPPORTDATA& list = output ? m_outputPorts : m_inputPorts;
    for (ULONG i = 0; list.ports && i < list.count; ++i) {
        if (Guid2QUuid(list.ports[i].identity) == identity) {
            if (port)
                *port = list.ports[i].number;
            return true;
        }
    }
    if (port)
        *port = 0;
    return false;
}

void TInputOutput::releasePort(TIOPORTINFO& info)
{
    if (m_reservation && info.reserved)
        reserve(MPRESERVE_Free, info.identity);
    info.port = 0;
    info.identity = QUuid();
    info.reserved = false;
}

void TInputOutput::updatePortInformation()
{
    // Everything from the previous fetch is dropped first, so a host that no longer offers a port
    // list leaves empty lists and maps. The selections stay untouched, and their port numbers
    // change only through selectPort or releasePort.
    safe_release1(m_inputPorts);
    safe_release1(m_outputPorts);
    m_inputPlugs.clear();
    m_outputPlugs.clear();

    if (m_portList) {
        m_portList->Release();
        m_portList = nullptr;
    }
    IUnknown* host = client();
    if (host &&
        SUCCEEDED(host->QueryInterface(IID_IMPPortList, reinterpret_cast<void**>(&m_portList))) &&
        m_portList) {
        m_portList->MPGetPorts(0, &m_inputPorts);
        m_portList->MPGetPorts(1, &m_outputPorts);
    } else {
        m_portList = nullptr;
    }

    if (m_reservation) {
        m_reservation->Release();
        m_reservation = nullptr;
    }
    if (!host || FAILED(host->QueryInterface(IID_IMPPortReservation,
                                             reinterpret_cast<void**>(&m_reservation))))
        m_reservation = nullptr;

    for (int direction = 0; direction < 2; ++direction) {
        const tagMPPORTDATA& list = direction ? m_outputPorts : m_inputPorts;
        QMap<QUuid, QString>& map = direction ? m_outputPlugs : m_inputPlugs;
        for (ULONG i = 0; list.ports && i < list.count; ++i) {
            const tagMPPORTRECORD& r = list.ports[i];
            // The text joins number and name: port 3 called Desk becomes "3;Desk". portName
            // returns this whole text and portIdentity compares against it, so a bare name finds
            // nothing.
            map.insert(Guid2QUuid(r.identity),
                       QStringLiteral("%1;%2").arg(r.number).arg(OLEStringToQString(r.name)));
        }
    }
}

std::uint32_t TInputOutput::selectedPortNumber(bool output) const
{
    return output ? m_selectedOutput.port : m_selectedInput.port;
}

bool TInputOutput::portReserved(bool output) const
{
    return output ? m_selectedOutput.reserved : m_selectedInput.reserved;
}

QString TInputOutput::portName(const QUuid& identity) const
{
    auto it = m_inputPlugs.constFind(identity);
    if (it != m_inputPlugs.constEnd())
        return it.value();
    it = m_outputPlugs.constFind(identity);
    if (it != m_outputPlugs.constEnd())
        return it.value();
    return QStringLiteral("<unknown port name>");
}

QUuid TInputOutput::portIdentity(const QString& name, bool output) const
{
    const QMap<QUuid, QString>& map = output ? m_outputPlugs : m_inputPlugs;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    // A null identity tells the caller that no port has this text.
    return QUuid();
}

int TInputOutput::numberOfPlugs(bool output) const
{
    return plugs(output).size();
}

QMap<QUuid, QString> TInputOutput::plugs(bool output) const
{
    return output ? m_outputPlugs : m_inputPlugs;
}

void TInputOutput::Release()
{
    // There is no count behind this: a single call ends the object.
    delete this;
}

void TInputOutput::safe_release1(tagMPPORTDATA& ports)
{
    if (ports.ports) {
        for (ULONG i = 0; i < ports.count; ++i)
            std::free(ports.ports[i].name);
        std::free(ports.ports);
    }
    // Resetting both fields makes a repeated call harmless and stops the loops over the list at
    // once.
    ports.count = 0;
    ports.ports = nullptr;
}
