#include "jackmidi/JackMidiClient.h"

#include <jack/jack.h>

struct JackMidiClient::State
{
    Options options;
    Events events;
};

JackMidiClient::JackMidiClient(Options options, Events events)
    : m_state(new State{std::move(options), std::move(events)})
{
}

JackMidiClient::~JackMidiClient()
{
    close();
}

bool JackMidiClient::open(std::string* error)
{
    if (error)
        *error = "not built yet";
    return false;
}

void JackMidiClient::close() {}

bool JackMidiClient::connected() const
{
    return false;
}

std::vector<JackMidiClient::Port> JackMidiClient::systemPorts() const
{
    return {};
}

std::string JackMidiClient::ownPortName(int, bool) const
{
    return {};
}

bool JackMidiClient::route(int, bool, const std::string&, std::string* error)
{
    if (error)
        *error = "not built yet";
    return false;
}

std::string JackMidiClient::routedTo(int, bool) const
{
    return {};
}

bool JackMidiClient::send(int, const std::uint8_t*, std::size_t)
{
    return false;
}

std::uint32_t JackMidiClient::periodFrames() const
{
    return 0;
}

std::uint32_t JackMidiClient::sampleRate() const
{
    return 0;
}

JackMidiClient::Statistics JackMidiClient::statistics() const
{
    return {};
}
