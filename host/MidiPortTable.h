#pragma once

#include "shell/HostInterfaces.h"

#include <QString>

#include <vector>

// One MIDI port the host offers. Numbers are unique over both directions, so that a port
// number in a log line or an event names one port; 0 is never used, since it means
// "no port selected" to the editor.
struct MidiPort
{
    std::uint32_t number;
    CFUUIDBytes identity;
    QString name;
    bool output;
    // The input port where what goes out of this output port comes back; 0 for none.
    std::uint32_t loopbackTo;
};

// The host's ports: a loopback pair for tests, and the emulated console's pair, which has
// nothing behind it yet.
class MidiPortTable
{
public:
    static constexpr std::uint32_t LoopbackIn = 1;
    static constexpr std::uint32_t ConsoleIn = 2;
    static constexpr std::uint32_t LoopbackOut = 3;
    static constexpr std::uint32_t ConsoleOut = 4;

    MidiPortTable();

    const std::vector<MidiPort>& ports() const { return m_ports; }
    const MidiPort* byNumber(std::uint32_t number) const;
    const MidiPort* byIdentity(const CFUUIDBytes& identity) const;
    // A port of one direction by its number or its name (any case), as the port list shows
    // them; null when none matches.
    const MidiPort* find(const QString& numberOrName, bool output) const;

    // A list of one direction as the editor receives it: records and names from malloc.
    tagMPPORTDATA listFor(bool output) const;

private:
    std::vector<MidiPort> m_ports;
};
