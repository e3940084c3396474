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
    // A JACK port sends once a period: a message handed over when the wire has carried it
    // would wait for the next period, and in the editor's loop of request and answer one
    // period more for the other client's. Handed over ahead instead, with its moment, it
    // leaves in the period that moment falls in, at its frame. Two periods and the clock's
    // millisecond are time enough to be in the ring before that period starts.
    const std::uint32_t rate = m_client->sampleRate();
    const std::int64_t periodUs =
        rate ? std::int64_t(m_client->periodFrames()) * 1000000 / std::int64_t(rate) : 0;
    const std::int64_t leadUs = periodUs ? 2 * periodUs + 2000 : 0;
    // The sink runs under the console's lock; sending only queues the message for the
    // process callback. What the console sends goes to the JACK port alone.
    m_console.setSink(nullptr);
    m_console.setTimedSink(
        [this](const std::vector<std::uint8_t>& message, std::int64_t dueUs) {
            m_output.midi("out", message.data(), int(message.size()));
            m_client->send(0, message.data(), message.size(), dueUs);
        },
        leadUs);
    return true;
}

void JackConsole::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_console.setTimedSink(nullptr, 0);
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
