#pragma once

#include "shell/HostInterfaces.h"

#include <QString>

#include <atomic>
#include <deque>
#include <shared_mutex>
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
    // A JACK port of the system; its name is the port's full JACK name ("client:port").
    bool jack = false;
};

// The host's ports: a loopback pair for tests, the emulated console's pair, and the JACK ports
// of the system as they appear. A port can be unplugged, as a user pulls out a MIDI interface:
// it then drops out of the lists and the look-ups, so that nothing reaches it, until it is
// plugged in again. Ports are never removed, so a pointer the look-ups hand out stays valid for
// the table's life, and a JACK port that comes back gets its number and identity back.
class MidiPortTable
{
public:
    static constexpr std::uint32_t LoopbackIn = 1;
    static constexpr std::uint32_t ConsoleIn = 2;
    static constexpr std::uint32_t LoopbackOut = 3;
    static constexpr std::uint32_t ConsoleOut = 4;
    static constexpr std::uint32_t FirstJackPort = 5;
    // The most JACK ports one run keeps; the editor's lists stay a size it can show.
    static constexpr std::size_t MaxJackPorts = 512;

    MidiPortTable();

    // Every port the host has, unplugged ones too, as they are now.
    std::vector<MidiPort> ports() const;
    // Look-ups and lists below see plugged ports only.
    const MidiPort* byNumber(std::uint32_t number) const;
    const MidiPort* byIdentity(const CFUUIDBytes& identity) const;
    // A port of one direction by its number or its name (any case), as the port list shows
    // them; null when none matches.
    const MidiPort* find(const QString& numberOrName, bool output) const;
    // A JACK port by its full name and the editor's direction, plugged or not; null for none.
    const MidiPort* jackPort(const QString& name, bool output) const;

    // A list of one direction as the editor receives it: records and names from malloc.
    tagMPPORTDATA listFor(bool output) const;

    // The JACK port of that name and direction, added plugged in when the table has not seen it
    // (added then tells so); null when the table is full. A JACK port that takes input is one
    // the editor sends to: an output port here.
    const MidiPort* addJackPort(const QString& name, bool output, bool* added = nullptr);
    // The identity a JACK port has in every run: a name-based UUID of its direction and name.
    static CFUUIDBytes jackIdentity(const QString& name, bool output);

    // False for a number that names no port. Any thread may look the ports up meanwhile.
    bool setPlugged(std::uint32_t number, bool plugged);
    bool isPlugged(std::uint32_t number) const;

private:
    struct Entry
    {
        Entry(MidiPort p, bool on) : port(std::move(p)), plugged(on) {}
        const MidiPort port;
        mutable std::atomic<bool> plugged;
    };

    // The entry of a number; the caller holds the lock.
    const Entry* entry(std::uint32_t number) const;

    mutable std::shared_mutex m_mutex;
    // Port n at index n - 1: numbers are handed out in order and never taken back.
    std::deque<Entry> m_entries;
};
