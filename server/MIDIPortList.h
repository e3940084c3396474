#pragma once

#include "platform/CoreFoundation.h"

#include <QUuid>

#include <cstdint>

// One MIDI port as the transport lists it for the port choice.
struct MIDIPortEntry
{
    std::int32_t number = 0;
    CFUUIDBytes identity{};
    // NUL-terminated UTF-16 text allocated with malloc; null when the allocation failed.
    unsigned short* name = nullptr;

    // The identity as a QUuid: the bytes hold the first three fields big-endian, which is
    // the RFC 4122 order.
    QUuid uuid() const
    {
        return QUuid::fromRfc4122(
            QByteArrayView(reinterpret_cast<const char*>(identity.byte), sizeof identity.byte));
    }
};

// The ports of one direction: count, then the entry array (malloc'ed; null when empty).
// Whoever had it filled frees every name, then the array.
struct MIDIPortList
{
    std::int32_t count = 0;
    MIDIPortEntry* entries = nullptr;
};
