#pragma once

#include "host/CommandResult.h"
#include "jackmidi/JackMidiClient.h"

#include <QString>

#include <memory>
#include <string>

class CEmulatedConsole;
class HostOutput;

// The emulated console on a JACK pair of its own, as a console on a MIDI interface: what arrives
// on the client's midi_in_1 goes to the console, what the console sends leaves on midi_out_1.
// It connects nothing itself; the editor's host connects both directions to it.
class JackConsole
{
public:
    JackConsole(CEmulatedConsole& console, HostOutput& output, const std::string& clientName);
    ~JackConsole();
    JackConsole(const JackConsole&) = delete;
    JackConsole& operator=(const JackConsole&) = delete;

    // False with the reason when no server answers.
    bool open(std::string* error);
    void close();

    // The client's ports by the names the server gave them.
    QString inputPort() const;
    QString outputPort() const;
    CommandResult status() const;

private:
    CEmulatedConsole& m_console;
    HostOutput& m_output;
    std::unique_ptr<JackMidiClient> m_client;
    bool m_open = false;
};
