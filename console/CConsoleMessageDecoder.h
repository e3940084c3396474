#pragma once

#include "console/ConsoleMessage.h"

#include <cstddef>
#include <cstdint>

// Takes one complete System Exclusive message of the console family apart. Strict on purpose:
// the emulated console must ignore anything a console would not accept, so a wrong maker or group
// byte, a missing F7, a length that does not fit the message's layout, a byte with its top bit
// set inside the message or a bulk dump with a wrong checksum all answer false.
// Written on its own from the message formats, independently of the editor's reader.
class CConsoleMessageDecoder
{
public:
    static bool decode(const std::uint8_t* bytes, std::size_t length, ConsoleMessage& out);

private:
    static bool decodeMixer(const std::uint8_t* bytes, std::size_t length, std::uint8_t status,
                            ConsoleMessage& out);
    static bool decodeAddress(const std::uint8_t* bytes, std::size_t length, std::size_t& pos,
                              ConsoleMessage& out);
    static bool decodeFunction(const std::uint8_t* bytes, std::size_t length, ConsoleMessage& out);
    static bool decodeBulkRequest(const std::uint8_t* bytes, std::size_t length,
                                  ConsoleMessage& out);
    static bool decodeBulkDump(const std::uint8_t* bytes, std::size_t length, ConsoleMessage& out);
};
