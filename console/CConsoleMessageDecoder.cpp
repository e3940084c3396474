/*
 * Turns one complete System Exclusive message into a ConsoleMessage, or answers false when a
 * length or a fixed byte does not fit. The entry point checks the frame, then picks a reader by
 * the status nibble and the group byte; the mixer reader branches again on model and type and
 * leaves addresses and functions to helpers. The readers index fixed positions and join seven-bit
 * values without testing them again, so they depend on those frame checks having run first.
 * Nothing is kept between calls.
 */
#include "console/CConsoleMessageDecoder.h"

#include "console/CConsoleMessageEncoder.h"
#include "console/SevenBitPacking.h"

namespace {
using namespace ConsoleWire;

// The top-bit check in decode has passed before this runs, so the two bytes fill separate bits and
// the result lies in 0 to 16383: 02 2C gives 2 * 128 + 44 = 300.
std::uint16_t read14(const std::uint8_t* p)
{
    return std::uint16_t((p[0] << 7) | p[1]);
}

// The number of operand bytes after x of each function operation; -1 for none such.
int operandCount(std::uint8_t f, std::uint8_t operationBits)
{
    // The caller passes only bits 5 and 6 of the operation byte. With 0x10 all four combinations
    // have a case; with 0x14 the value 0x60 has none and ends at -1.
    if (f == 0x10) {
        switch (operationBits) {
        case 0x00: // recall: channel word
        case 0x20: // store: channel word
            return 2;
        case 0x40: // title
            return 16;
        case 0x60: // clear
            return 0;
        }
    } else if (f == 0x14) {
        switch (operationBits) {
        case 0x00: // protection
            return 2;
        case 0x20: // patch link: input and output patch numbers
            return 4;
        case 0x40: // move or swap: second entry
            return 2;
        }
    }
    return -1;
}
} // namespace

bool CConsoleMessageDecoder::decode(const std::uint8_t* bytes, std::size_t length,
                                    ConsoleMessage& out)
{
    // Clears what an earlier call left. After a false answer out may be partly filled, so only the
    // return value tells whether it can be used.
    out = ConsoleMessage();
    // Seven bytes is the length of the shortest message accepted, the online answer. The test also
    // makes bytes[3] to bytes[6] readable further down without another check.
    if (bytes == nullptr || length < 7 || bytes[0] != kStart || bytes[length - 1] != kEnd ||
        bytes[1] != kMaker)
        return false;
    // Between F0 and F7 every byte of a System Exclusive message is a data byte.
    for (std::size_t i = 1; i + 1 < length; ++i)
        if (bytes[i] & 0x80)
            return false;
    // The high nibble selects the message class and the low one is the device number: 0x13 is
    // status 0x10 for device 3.
    const std::uint8_t status = bytes[2] & 0xF0;
    out.device = bytes[2] & 0x0F;
    switch (status) {
    case 0x10:
    case 0x30:
        return bytes[3] == kMixerGroup && decodeMixer(bytes, length, status, out);
    case 0x20:
        return bytes[3] == kBulkGroup && decodeBulkRequest(bytes, length, out);
    case 0x00:
        return bytes[3] == kBulkGroup && decodeBulkDump(bytes, length, out);
    }
    return false;
}

bool CConsoleMessageDecoder::decodeAddress(const std::uint8_t* bytes, std::size_t length,
                                           std::size_t& pos, ConsoleMessage& out)
{
    out.model = bytes[4];
    out.addressKind = bytes[5];
    pos = 6;
    if (pos >= length)
        return false;
    // The element travels as element + 1, in one byte up to 127. A zero byte announces two more:
    // 00 00 01 gives 127 + 1 = 128, which is element 127.
    unsigned wire = bytes[pos++];
    if (wire == 0) {
        if (pos + 2 > length)
            return false;
        wire = 127 + read14(bytes + pos);
        pos += 2;
    }
    // The limit here is the full length, F7 included, so a message that is too short can have its
    // F7 read as part of the address. The caller notices by checking where pos ended.
    if (pos + 2 > length)
        return false;
    out.element = std::uint16_t(wire - 1);
    out.index = bytes[pos++];
    out.channel = bytes[pos++];
    return true;
}

bool CConsoleMessageDecoder::decodeMixer(const std::uint8_t* bytes, std::size_t length,
                                         std::uint8_t status, ConsoleMessage& out)
{
    const std::uint8_t model = bytes[4];
    const std::uint8_t type = bytes[5];
    if (model != kFamilyModel && model != kConsoleModel)
        return false;

    // Types 1 to 5 are address kinds and share one layout; the status alone separates a request
    // from a change.
    if (type >= 1 && type <= 5) {
        std::size_t pos = 0;
        if (!decodeAddress(bytes, length, pos, out))
            return false;
        if (status == 0x30) {
            out.kind = ConsoleMessage::Kind::ParameterRequest;
            return pos + 1 == length;
        }
        out.kind = ConsoleMessage::Kind::ParameterChange;
        // If the address took the F7, pos equals length and this wraps to the largest size_t. Its
        // remainder by 4 is 3, so the test below refuses the message.
        const std::size_t valueBytes = length - 1 - pos;
        if (valueBytes == 0 || valueBytes % 4 != 0)
            return false;
        for (; pos + 1 < length; pos += 4) {
            // Four groups of seven bits, high first: 7F 7F 7F 7F gives 0x0FFFFFFF, which the sign
            // extension below turns into -1.
            std::uint32_t v = (std::uint32_t(bytes[pos]) << 21) |
                              (std::uint32_t(bytes[pos + 1]) << 14) |
                              (std::uint32_t(bytes[pos + 2]) << 7) | std::uint32_t(bytes[pos + 3]);
            // A 28-bit value with bit 27 set is negative.
            if (v & 0x08000000u)
                v |= 0xF0000000u;
            out.values.push_back(std::int32_t(v));
        }
        return true;
    }

    if (status == 0x10) {
        if (model == kConsoleModel && type == 0x7F) {
            out.kind = ConsoleMessage::Kind::OnlineAnswer;
            return length == 7;
        }
        if (model == kConsoleModel && type == 0x13) {
            out.kind = ConsoleMessage::Kind::IndexTable;
            out.table = bytes[6];
            // The length test must come first, because length - 8 is unsigned and would wrap for a
            // seven-byte message.
            return length >= 8 && SevenBitPacking::unpack(bytes + 7, length - 8, out.data);
        }
        if (model == kConsoleModel && type == 0x21) {
            out.kind = ConsoleMessage::Kind::MeterReply;
            // Nine bytes precede the levels and F7 follows them, so n levels need 10 + 2n bytes,
            // with n at least 1.
            if (length < 12 || (length - 10) % 2 != 0)
                return false;
            out.meterKey = {bytes[6], bytes[7], bytes[8], 0};
            for (std::size_t pos = 9; pos + 1 < length; pos += 2)
                out.values.push_back(read14(bytes + pos));
            return true;
        }
        if (model == kFamilyModel && (type == 0x10 || type == 0x14))
            return decodeFunction(bytes, length, out);
        if (model == kFamilyModel && type == 0x12) {
            // A key of the console's effect section: code 00 press 00 unit.
            out.kind = ConsoleMessage::Kind::EffectEvent;
            if (length != 12 || bytes[7] != 0x00 || bytes[9] != 0x00)
                return false;
            out.eventCode = bytes[6];
            out.press = bytes[8];
            out.unit = bytes[10];
            return out.eventCode <= 3 && out.press <= 1;
        }
        if (model == kFamilyModel && type == 0x11) {
            out.kind = ConsoleMessage::Kind::Pair;
            if (length != 12)
                return false;
            out.pairFlag = bytes[6];
            out.first = read14(bytes + 7);
            out.second = read14(bytes + 9);
            return true;
        }
        return false;
    }

    // Requests that only the editor sends.
    if (model != kConsoleModel)
        return false;
    if (type == 0x13) {
        out.kind = ConsoleMessage::Kind::IndexTableRequest;
        out.table = bytes[6];
        return length == 8;
    }
    if (type == 0x21) {
        if (length != 12 || bytes[9] != 0x00)
            return false;
        out.meterKey = {bytes[6], bytes[7], bytes[8], bytes[10]};
        // A stop has the same layout as a request and differs only by this reserved key.
        const bool stop = bytes[6] == 0x7F && bytes[7] == 0 && bytes[8] == 0 && bytes[10] == 0;
        out.kind = stop ? ConsoleMessage::Kind::MeterStop : ConsoleMessage::Kind::MeterRequest;
        return true;
    }
    if (type == 0x22) {
        out.kind = ConsoleMessage::Kind::TimeCodeRequest;
        out.timeCode = bytes[6];
        return length == 8 && (bytes[6] == 0x00 || bytes[6] == 0x7F);
    }
    return false;
}

bool CConsoleMessageDecoder::decodeFunction(const std::uint8_t* bytes, std::size_t length,
                                            ConsoleMessage& out)
{
    out.kind = ConsoleMessage::Kind::Function;
    if (length < 10)
        return false;
    out.function = bytes[5];
    out.operation = bytes[6];
    out.entry = read14(bytes + 7);
    const int count = operandCount(out.function, std::uint8_t(out.operation & 0x60));
    // Ten bytes frame the operands, so a recall with its channel word must be exactly 12 bytes
    // long and a clear exactly 10.
    if (count < 0 || length != std::size_t(10 + count))
        return false;
    out.operands.assign(bytes + 9, bytes + 9 + count);
    return true;
}

bool CConsoleMessageDecoder::decodeBulkRequest(const std::uint8_t* bytes, std::size_t length,
                                               ConsoleMessage& out)
{
    out.kind = ConsoleMessage::Kind::BulkRequest;
    if (length != 16)
        return false;
    for (int i = 0; i < 8; ++i)
        out.tag[i] = char(bytes[4 + i]);
    out.category = char(bytes[12]);
    out.number = read14(bytes + 13);
    return true;
}

bool CConsoleMessageDecoder::decodeBulkDump(const std::uint8_t* bytes, std::size_t length,
                                            ConsoleMessage& out)
{
    out.kind = ConsoleMessage::Kind::BulkDump;
    if (length < 21)
        return false;
    const std::size_t size = read14(bytes + 4);
    // F0 43 0n 7E shi slo, the counted bytes, the checksum and F7.
    if (length != 6 + size + 2)
        return false;
    // The sum covers the tag up to the last packed byte; the two size bytes are outside it.
    if (CConsoleMessageEncoder::checksum(bytes + 6, size) != bytes[6 + size])
        return false;
    for (int i = 0; i < 8; ++i)
        out.tag[i] = char(bytes[6 + i]);
    out.category = char(bytes[14]);
    out.number = read14(bytes + 15);
    std::size_t header = 19;
    if (out.category == 'a' || out.category == 'N') {
        // Both wide categories send block and then last block as 14-bit numbers, and N adds four
        // zero bytes. The other categories use one byte each, last block first. Since 6 + size is
        // the index of the checksum, comparing header with it keeps the header fields from running
        // into the checksum.
        header = out.category == 'a' ? 21 : 25;
        if (6 + size < header)
            return false;
        out.block = read14(bytes + 17);
        out.lastBlock = read14(bytes + 19);
        if (out.category == 'N' &&
            (bytes[21] != 0 || bytes[22] != 0 || bytes[23] != 0 || bytes[24] != 0))
            return false;
    } else {
        out.lastBlock = bytes[17];
        out.block = bytes[18];
    }
    if (6 + size < header || out.block > out.lastBlock)
        return false;
    return SevenBitPacking::unpack(bytes + header, 6 + size - header, out.data);
}
