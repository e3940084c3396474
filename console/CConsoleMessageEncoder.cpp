/*
 * Builds each message as a fresh byte vector: the common four-byte header, the fields in wire
 * order, then F7. Small append helpers hold the number formats, so the element escape, the 28-bit
 * value and the 14-bit number are each written in one place. The encode method goes the other way
 * from the decoder, choosing a builder by the message's kind. Several builders copy their byte
 * arguments unmasked, so callers must pass values below 0x80 there; a set top bit would make the
 * decoder refuse the message.
 */
#include "console/CConsoleMessageEncoder.h"

#include "console/SevenBitPacking.h"

#include <cstring>

// Eight characters and the terminator. The two spaces are part of the tag, and the bulk builders
// send the eight characters without the terminator.
const char CConsoleMessageEncoder::kBulkTag[9] = "LM  8C93";

using namespace ConsoleWire;

void CConsoleMessageEncoder::appendHeader(std::vector<std::uint8_t>& out, std::uint8_t status,
                                          std::uint8_t device, std::uint8_t group)
{
    out.push_back(kStart);
    out.push_back(kMaker);
    // The status occupies the high nibble, so the device is cut to four bits to keep it from
    // changing the message class.
    out.push_back(std::uint8_t(status | (device & 0x0F)));
    out.push_back(group);
}

void CConsoleMessageEncoder::appendAddress(std::vector<std::uint8_t>& out, std::uint8_t kind,
                                           std::uint16_t element, std::uint8_t index,
                                           std::uint8_t channel)
{
    // Scene parameters are common to the family; every other kind is this console's own.
    out.push_back(kind < 2 ? kFamilyModel : kConsoleModel);
    out.push_back(kind);
    // The element is sent one higher so that a zero byte stays free as the escape mark. Element
    // 126 becomes 7F, while element 127 becomes 00 00 01, because 128 - 127 = 1. The escape
    // reaches element 16509; beyond that the 14-bit number would lose its high bits.
    const unsigned wire = unsigned(element) + 1;
    if (wire <= 127) {
        out.push_back(std::uint8_t(wire));
    } else {
        // 0 cannot be an element byte, so it announces the two-byte escape.
        out.push_back(0x00);
        append14(out, std::uint16_t(wire - 127));
    }
    // The mask leaves 0x7F, the value that stands for all, unchanged.
    out.push_back(std::uint8_t(index & 0x7F));
    out.push_back(std::uint8_t(channel & 0x7F));
}

void CConsoleMessageEncoder::appendValue(std::vector<std::uint8_t>& out, std::int32_t value)
{
    // Shifting an unsigned copy keeps the sign out of the shifts. The top four bits are not sent,
    // so values from -134217728 to 134217727 survive the trip: -1 goes out as 7F 7F 7F 7F and the
    // decoder extends bit 27 again.
    const std::uint32_t v = std::uint32_t(value);
    out.push_back(std::uint8_t((v >> 21) & 0x7F));
    out.push_back(std::uint8_t((v >> 14) & 0x7F));
    out.push_back(std::uint8_t((v >> 7) & 0x7F));
    out.push_back(std::uint8_t(v & 0x7F));
}

void CConsoleMessageEncoder::append14(std::vector<std::uint8_t>& out, std::uint16_t number)
{
    // High seven bits first: 300 goes out as 02 2C. Bits above the fourteenth are dropped without
    // notice.
    out.push_back(std::uint8_t((number >> 7) & 0x7F));
    out.push_back(std::uint8_t(number & 0x7F));
}

std::vector<std::uint8_t>
CConsoleMessageEncoder::parameterChange(std::uint8_t device, std::uint8_t kind,
                                        std::uint16_t element, std::uint8_t index,
                                        std::uint8_t channel, std::int32_t value)
{
    // A single change is a block of one value, so both forms share the same layout code.
    return blockParameterChange(device, kind, element, index, channel, {value});
}

std::vector<std::uint8_t> CConsoleMessageEncoder::blockParameterChange(
    std::uint8_t device, std::uint8_t kind, std::uint16_t element, std::uint8_t index,
    std::uint8_t channel, const std::vector<std::int32_t>& values)
{
    std::vector<std::uint8_t> out;
    // Twelve is the largest frame around the values: four header bytes, model and kind, a
    // three-byte escaped element, index, channel and F7. With an empty list the message has no
    // value part, and the decoder does not accept it.
    out.reserve(12 + 4 * values.size());
    appendHeader(out, 0x10, device, kMixerGroup);
    appendAddress(out, kind, element, index, channel);
    for (const std::int32_t v : values)
        appendValue(out, v);
    out.push_back(kEnd);
    return out;
}

std::vector<std::uint8_t> CConsoleMessageEncoder::parameterRequest(std::uint8_t device,
                                                                   std::uint8_t kind,
                                                                   std::uint16_t element,
                                                                   std::uint8_t index,
                                                                   std::uint8_t channel)
{
    std::vector<std::uint8_t> out;
    // The address is laid out as in a change; status 0x30 and the absence of values make it a
    // request.
    appendHeader(out, 0x30, device, kMixerGroup);
    appendAddress(out, kind, element, index, channel);
    out.push_back(kEnd);
    return out;
}

std::vector<std::uint8_t>
CConsoleMessageEncoder::function(std::uint8_t device, std::uint8_t f, std::uint8_t b,
                                 std::uint16_t entry, const std::vector<std::uint8_t>& operands)
{
    std::vector<std::uint8_t> out;
    appendHeader(out, 0x10, device, kMixerGroup);
    out.push_back(kFamilyModel);
    out.push_back(f);
    out.push_back(b);
    // The operands follow the entry number directly and carry no count. The receiver derives their
    // number from the function and operation bytes, so the caller must supply exactly as many as
    // those two call for.
    append14(out, entry);
    out.insert(out.end(), operands.begin(), operands.end());
    out.push_back(kEnd);
    return out;
}

std::vector<std::uint8_t> CConsoleMessageEncoder::pair(std::uint8_t device, std::uint8_t flag,
                                                       std::uint16_t first, std::uint16_t second)
{
    std::vector<std::uint8_t> out;
    appendHeader(out, 0x10, device, kMixerGroup);
    out.push_back(kFamilyModel);
    // With the flag and two 14-bit numbers the message comes to the 12 bytes the decoder requires.
    out.push_back(0x11);
    out.push_back(flag);
    append14(out, first);
    append14(out, second);
    out.push_back(kEnd);
    return out;
}

std::vector<std::uint8_t>
CConsoleMessageEncoder::indexTable(std::uint8_t device, std::uint8_t table,
                                   const std::vector<std::uint8_t>& contents)
{
    std::vector<std::uint8_t> out;
    appendHeader(out, 0x10, device, kMixerGroup);
    out.push_back(kConsoleModel);
    out.push_back(0x13);
    out.push_back(table);
    // The contents are full eight-bit bytes and cannot travel as they are between F0 and F7, so
    // they are packed into seven-bit bytes first. The table number stays outside the packed part.
    const std::vector<std::uint8_t> packed =
        SevenBitPacking::pack(contents.data(), contents.size());
    out.insert(out.end(), packed.begin(), packed.end());
    out.push_back(kEnd);
    return out;
}

std::vector<std::uint8_t> CConsoleMessageEncoder::indexTableRequest(std::uint8_t device,
                                                                    std::uint8_t table)
{
    std::vector<std::uint8_t> out;
    appendHeader(out, 0x30, device, kMixerGroup);
    out.push_back(kConsoleModel);
    out.push_back(0x13);
    out.push_back(table);
    out.push_back(kEnd);
    return out;
}

std::vector<std::uint8_t>
CConsoleMessageEncoder::meterRequest(std::uint8_t device, const std::array<std::uint8_t, 4>& key)
{
    std::vector<std::uint8_t> out;
    appendHeader(out, 0x30, device, kMixerGroup);
    out.push_back(kConsoleModel);
    out.push_back(0x21);
    out.push_back(key[0]);
    out.push_back(key[1]);
    out.push_back(key[2]);
    // A fixed zero separates the third and fourth key bytes; the decoder refuses the request if it
    // holds another value.
    out.push_back(0x00);
    out.push_back(key[3]);
    out.push_back(kEnd);
    return out;
}

std::vector<std::uint8_t> CConsoleMessageEncoder::meterStop(std::uint8_t device)
{
    // This key is the one the decoder reports as a stop instead of a request, so it must not be
    // used to ask for a meter group.
    return meterRequest(device, {0x7F, 0x00, 0x00, 0x00});
}

std::vector<std::uint8_t>
CConsoleMessageEncoder::meterReply(std::uint8_t device, std::uint8_t kind, std::uint8_t point,
                                   std::uint8_t firstChannel,
                                   const std::vector<std::int32_t>& values)
{
    std::vector<std::uint8_t> out;
    appendHeader(out, 0x10, device, kMixerGroup);
    out.push_back(kConsoleModel);
    out.push_back(0x21);
    out.push_back(kind);
    out.push_back(point);
    out.push_back(firstChannel);
    // Each level keeps its low 14 bits, so a level above 16383 would arrive as a smaller one.
    for (const std::int32_t v : values)
        append14(out, std::uint16_t(v));
    out.push_back(kEnd);
    return out;
}

std::vector<std::uint8_t> CConsoleMessageEncoder::timeCodeRequest(std::uint8_t device,
                                                                  std::uint8_t start)
{
    std::vector<std::uint8_t> out;
    appendHeader(out, 0x30, device, kMixerGroup);
    out.push_back(kConsoleModel);
    out.push_back(0x22);
    // The decoder accepts only 0x00 and 0x7F here.
    out.push_back(start);
    out.push_back(kEnd);
    return out;
}

std::vector<std::uint8_t> CConsoleMessageEncoder::timeCode(std::uint8_t device,
                                                           const std::array<std::uint8_t, 5>& bytes)
{
    std::vector<std::uint8_t> out;
    appendHeader(out, 0x10, device, kMixerGroup);
    out.push_back(kConsoleModel);
    out.push_back(0x22);
    for (const std::uint8_t b : bytes)
        out.push_back(b & 0x7F);
    out.push_back(kEnd);
    return out;
}

std::vector<std::uint8_t> CConsoleMessageEncoder::onlineAnswer(std::uint8_t device)
{
    std::vector<std::uint8_t> out;
    appendHeader(out, 0x10, device, kMixerGroup);
    out.push_back(kConsoleModel);
    out.push_back(0x7F);
    out.push_back(kEnd);
    return out;
}

std::vector<std::uint8_t> CConsoleMessageEncoder::bulkRequest(std::uint8_t device, const char* tag,
                                                              char category, std::uint16_t number)
{
    std::vector<std::uint8_t> out;
    appendHeader(out, 0x20, device, kBulkGroup);
    // Exactly eight characters are read whatever the tag holds, so it must point to at least
    // eight; a terminator is neither needed nor looked for.
    for (int i = 0; i < 8; ++i)
        out.push_back(std::uint8_t(tag[i]));
    out.push_back(std::uint8_t(category));
    append14(out, number);
    out.push_back(kEnd);
    return out;
}

std::vector<std::uint8_t> CConsoleMessageEncoder::bulkDump(std::uint8_t device, const char* tag,
                                                           char category, std::uint16_t number,
                                                           std::uint16_t block,
                                                           std::uint16_t lastBlock,
                                                           const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> out;
    appendHeader(out, 0x00, device, kBulkGroup);
    // The size is known only after packing, so two bytes are reserved at positions 4 and 5.
    // Counting starts behind them, at the tag.
    out.push_back(0); // size, filled in below
    out.push_back(0);
    const std::size_t counted = out.size();
    for (int i = 0; i < 8; ++i)
        out.push_back(std::uint8_t(tag[i]));
    out.push_back(std::uint8_t(category));
    append14(out, number);
    if (category == 'a' || category == 'N') {
        // The automix and plug-in card data can run to more blocks than seven bits count.
        append14(out, block);
        append14(out, lastBlock);
        if (category == 'N')
            out.insert(out.end(), 4, 0x00);
    } else {
        // In the narrow form the last block comes before the block, the reverse of the wide form
        // above. Both are cut to seven bits, so a dump in these categories can number its blocks
        // only up to 127.
        out.push_back(std::uint8_t(lastBlock & 0x7F));
        out.push_back(std::uint8_t(block & 0x7F));
    }
    const std::vector<std::uint8_t> packed = SevenBitPacking::pack(data.data(), data.size());
    out.insert(out.end(), packed.begin(), packed.end());
    // The size must be taken before the checksum is appended, since it counts neither the checksum
    // nor F7. It has 14 bits on the wire, which limits the counted part to 16383 bytes. A dump
    // with empty data in the narrow form counts 8 + 1 + 2 + 2 = 13.
    const std::size_t size = out.size() - counted;
    out[4] = std::uint8_t((size >> 7) & 0x7F);
    out[5] = std::uint8_t(size & 0x7F);
    out.push_back(checksum(out.data() + counted, size));
    out.push_back(kEnd);
    return out;
}

std::uint8_t CConsoleMessageEncoder::checksum(const std::uint8_t* bytes, std::size_t length)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < length; ++i)
        sum += bytes[i];
    // Adding the result to the sum gives a multiple of 128: for a sum of 200 it is 56, and 200 +
    // 56 = 256. Unsigned arithmetic makes the negation wrap in a defined way, and no bytes at all
    // give 0.
    return std::uint8_t((0u - sum) & 0x7F);
}

std::vector<std::uint8_t> CConsoleMessageEncoder::effectEvent(std::uint8_t device,
                                                              std::uint8_t code, std::uint8_t press,
                                                              std::uint8_t unit)
{
    std::vector<std::uint8_t> out;
    appendHeader(out, 0x10, device, kMixerGroup);
    out.push_back(kFamilyModel);
    out.push_back(0x12);
    out.push_back(std::uint8_t(code & 0x7F));
    // The zeros here and after the press byte are fixed parts of the layout, and the decoder
    // checks both.
    out.push_back(0x00);
    out.push_back(std::uint8_t(press & 0x7F));
    out.push_back(0x00);
    out.push_back(std::uint8_t(unit & 0x7F));
    out.push_back(kEnd);
    return out;
}

std::vector<std::uint8_t> CConsoleMessageEncoder::encode(const ConsoleMessage& m)
{
    using Kind = ConsoleMessage::Kind;
    // The model byte of a parameter message is not taken from the message but derived again from
    // the address kind. A decoded message that carried the other model therefore does not come
    // back byte for byte.
    switch (m.kind) {
    case Kind::ParameterChange:
        return blockParameterChange(m.device, m.addressKind, m.element, m.index, m.channel,
                                    m.values);
    case Kind::ParameterRequest:
        return parameterRequest(m.device, m.addressKind, m.element, m.index, m.channel);
    case Kind::Function:
        return function(m.device, m.function, m.operation, m.entry, m.operands);
    case Kind::Pair:
        return pair(m.device, m.pairFlag, m.first, m.second);
    case Kind::IndexTable:
        return indexTable(m.device, m.table, m.data);
    case Kind::IndexTableRequest:
        return indexTableRequest(m.device, m.table);
    case Kind::MeterRequest:
        return meterRequest(m.device, m.meterKey);
    case Kind::MeterStop:
        return meterStop(m.device);
    case Kind::MeterReply:
        return meterReply(m.device, m.meterKey[0], m.meterKey[1], m.meterKey[2], m.values);
    case Kind::TimeCodeRequest:
        return timeCodeRequest(m.device, m.timeCode);
    case Kind::OnlineAnswer:
        return onlineAnswer(m.device);
    case Kind::BulkRequest:
        return bulkRequest(m.device, m.tag.data(), m.category, m.number);
    case Kind::BulkDump:
        return bulkDump(m.device, m.tag.data(), m.category, m.number, m.block, m.lastBlock, m.data);
    case Kind::EffectEvent:
        return effectEvent(m.device, m.eventCode, m.press, m.unit);
    }
    // Reached for a kind without a case above; the caller then gets an empty vector, not a
    // message.
    return {};
}
