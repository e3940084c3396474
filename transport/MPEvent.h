#pragma once

// The host's MIDI event record, shared by the host's interfaces, the shell's port object and the
// direct-connection transport: headers only.

#include <cstddef>
#include <cstdint>

// Event types. Types with any bit of MPEVENT_OwnsDataMask carry data from malloc that
// the receiver of the event frees.
constexpr std::uint32_t MPEVENT_SystemExclusive = 0x10000;
constexpr std::uint32_t MPEVENT_OwnsDataMask = 0x1F0000;
// The types the editor takes from the host's event queue.
constexpr std::uint32_t MPEVENT_QueueMask = 0x3F0000;

// One MIDI event, little-endian as the machine's. The offsets of the original 32-bit
// record are kept up to the data pointer, which is a full pointer here; the record is
// padded to the original's 56 bytes, which it is on a 64-bit machine too.
struct tagMPEVENT
{
    std::uint32_t type;         // 0: MPEVENT_SystemExclusive for a System Exclusive message
    std::uint32_t reserved1[2]; // 4
    std::uint32_t port;         // 12: the port number
    std::uint32_t channel;      // 16: the channel of a channel message, else 0
    std::uint32_t reserved2;    // 20
    std::uint64_t timeStamp;    // 24
    std::uint32_t one;          // 32: 1 in what the editor writes
    std::uint32_t length;       // 36: data length, a System Exclusive message without its 0xF0
    union {
        const std::uint8_t* data;  // 40: the message behind its leading 0xF0
        std::uint8_t shortData[8]; // 40: a channel message's data bytes, then zeros
    };
    std::uint8_t reserved3[8]; // to the end of the record
};
static_assert(offsetof(tagMPEVENT, port) == 12, "host event record layout");
static_assert(offsetof(tagMPEVENT, timeStamp) == 24, "host event record layout");
static_assert(offsetof(tagMPEVENT, length) == 36, "host event record layout");
static_assert(offsetof(tagMPEVENT, data) == 40, "host event record layout");

static_assert(offsetof(tagMPEVENT, channel) == 16, "host event record layout");
static_assert(sizeof(tagMPEVENT) == 56, "host event record layout");
