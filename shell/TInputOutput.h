#pragma once

#include "shell/HostInterfaces.h"
#include "transport/IMIDIPortAccessor.h"
#include "transport/TMIDIProxyInOut.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>

class CompIMPInitialise;
class TMemAPIBasic;

// The selection of one direction.
struct TIOPORTINFO
{
    std::uint32_t port = 0; // 0: none selected
    QUuid identity;
    bool reserved = false; // the host has confirmed the reservation
};

// The MIDI port object of one connection: the memory server's transport and port list
// on the host's ports. Outgoing messages go to the host's asynchronous output; incoming
// ones come from the event filter and go on to the server's reader.
class TInputOutput : public QObject, public TMIDIProxyInOut, public IMIDIPortAccessor
{
    Q_OBJECT

public:
    TInputOutput(CompIMPInitialise* owner, IMPAsyncOutput* output);
    ~TInputOutput() override;

    void connect(TMemAPIBasic& server);
    IUnknown* client() const;

    // TMIDIProxyInOut
    int read(int length, const void* data) override;
    bool write(int length, const void* data) override;
    QUuid portIdentity(int direction) const override;
    int selectPorts(const QUuid& input, const QUuid& output) override;

    // IMIDIPortAccessor
    void Release() override;
    QUuid portIdentity(const QString& name, bool output) const override;
    QString portName(const QUuid& identity) const override;
    int numberOfPlugs(bool output) const override;
    QMap<QUuid, QString> plugs(bool output) const override;

    void selectPort(const QUuid& identity, bool output);
    bool referPort(const QUuid& identity, bool output, std::uint32_t* port) const;
    void releasePort(TIOPORTINFO& info);
    Q_INVOKABLE void updatePortInformation();

    // The port number of the selected input (false) or output (true); 0 when none.
    std::uint32_t selectedPortNumber(bool output) const;
    bool portReserved(bool output) const;

    static void safe_release1(tagMPPORTDATA& ports);

private:
    HRESULT reserve(ULONG code, const QUuid& identity);

    IMPAsyncOutput* m_output = nullptr;
    IMPPortList* m_portList = nullptr;
    IMPPortReservation* m_reservation = nullptr;
    TMemAPIBasic* m_server = nullptr;
    CompIMPInitialise* m_owner = nullptr;
    tagMPPORTDATA m_inputPorts{0, nullptr};
    tagMPPORTDATA m_outputPorts{0, nullptr};
    TIOPORTINFO m_selectedInput;
    TIOPORTINFO m_selectedOutput;
    QMap<QUuid, QString> m_inputPlugs;
    QMap<QUuid, QString> m_outputPlugs;

    static std::uint64_t s_timeStamp;
};
