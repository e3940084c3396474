#pragma once

class IMIDIPortAccessor;
struct MIDIPortList;

// The transport's services to the port choice of the system setup dialog.
class TMIDITransport
{
public:
    // Fills list (a MIDIPortList) with the ports of one direction (output true) of the
    // accessor, sorted by their port text; nothing without an accessor or when the list
    // already has entries.
    static void MIDIPorts(IMIDIPortAccessor* accessor, bool output, void* list);
    // Frees every name and the entry array of list, and empties it.
    static void releaseMIDIPorts(MIDIPortList& list);
};
