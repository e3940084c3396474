#pragma once

#include "shell/HostInterfaces.h"

#include <QString>

#include <atomic>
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

// The host's ports: a loopback pair for tests, and the emulated console's pair. A port can be
// unplugged, as a user pulls out a MIDI interface: it then drops out of the lists and the
// look-ups, so that nothing reaches it, until it is plugged in again.
class MidiPortTable
{
public:
    static constexpr std::uint32_t LoopbackIn = 1;
    static constexpr std::uint32_t ConsoleIn = 2;
    static constexpr std::uint32_t LoopbackOut = 3;
    static constexpr std::uint32_t ConsoleOut = 4;

    MidiPortTable();

    // Every port the host has, unplugged ones too.
    const std::vector<MidiPort>& ports() const { return m_ports; }
    // Look-ups and lists below see plugged ports only.
    const MidiPort* byNumber(std::uint32_t number) const;
    const MidiPort* byIdentity(const CFUUIDBytes& identity) const;
    // A port of one direction by its number or its name (any case), as the port list shows
    // them; null when none matches.
    const MidiPort* find(const QString& numberOrName, bool output) const;

    // A list of one direction as the editor receives it: records and names from malloc.
    tagMPPORTDATA listFor(bool output) const;

    // False for a number that names no port. Any thread may look the ports up meanwhile.
    bool setPlugged(std::uint32_t number, bool plugged);
    bool isPlugged(std::uint32_t number) const;

private:
    std::vector<MidiPort> m_ports;
    // Bit n set: port n is unplugged.
    std::atomic<std::uint32_t> m_unplugged{0};
};
