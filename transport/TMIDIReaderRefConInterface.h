#pragma once

// The receiving side of the MIDI traffic: takes one complete incoming System Exclusive
// message at a time.
class TMIDIReaderRefConInterface
{
public:
    // data: length bytes, the first of them 0xF0.
    virtual int read(int length, const void* data) = 0;

protected:
    ~TMIDIReaderRefConInterface() = default;
};
