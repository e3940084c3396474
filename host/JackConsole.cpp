#include "host/JackConsole.h"

#include "console/CEmulatedConsole.h"
#include "host/HostOutput.h"
#include "host/JackPorts.h"

JackConsole::JackConsole(CEmulatedConsole& console, HostOutput& output,
                         const std::string& clientName)
    : m_console(console), m_output(output)
{
    JackMidiClient::Options options;
    options.clientName = clientName;
    options.pairs = 1;
    JackMidiClient::Events events;
    events.received = [this](int, std::vector<std::uint8_t> message) {
        m_output.midi("in", message.data(), int(message.size()));
        m_console.receive(message);
    };
    events.report = [this](const std::string& text) {
        m_output.line(JackPorts::reportLine(QString::fromStdString(text)));
    };
    m_client = std::make_unique<JackMidiClient>(std::move(options), std::move(events));
}

JackConsole::~JackConsole()
{
    close();
}

bool JackConsole::open(std::string* error)
{
    if (m_open)
        return true;
    if (!m_client->open(error))
        return false;
    m_open = true;
    // The sink runs under the console's lock; sending only queues the message for the
    // process callback.
    m_console.setSink([this](const std::vector<std::uint8_t>& message) {
        m_output.midi("out", message.data(), int(message.size()));
        m_client->send(0, message.data(), message.size());
    });
    return true;
}

void JackConsole::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_console.setSink(nullptr);
    m_client->close();
}

QString JackConsole::inputPort() const
{
    return QString::fromStdString(m_client->ownPortName(0, false));
}

QString JackConsole::outputPort() const
{
    return QString::fromStdString(m_client->ownPortName(0, true));
}

CommandResult JackConsole::status() const
{
    return JackPorts::status(*m_client, 1);
}
