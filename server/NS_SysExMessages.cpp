/*
 * Builds complete System Exclusive messages, from start byte to end byte, for parameters, library
 * functions, channel pairs, tables, meters, time code, effects and bulk data. The builders check
 * their arguments and answer an empty Bytes, or 0 where they write into a caller's buffer, when a
 * message can't be carried. Most begin with the shared header and append their fields in wire
 * order, so the order of the push_back calls is the message format. Bulk messages are written by
 * fixed offset instead, and bulkDump adds the packed data and checksum behind the header that
 * buildBulkSendMsg lays down. No state is kept between calls.
 */
#include "server/NS_SysExMessages.h"

#include "server/NS_SysExLibraryCodes.h"
#include "server/NS_SysExPacking.h"

#include <cstring>

namespace NS_SysExMessages {

namespace {

using namespace NS_SysExPacking;

// The device number is ORed into the low four bits of the status byte, so a value above 15 would
// alter the status itself.
bool validDevice(int device)
{
    return device >= 0 && device <= 15;
}

Bytes header(int device, std::uint8_t status, std::uint8_t group)
{
    return Bytes{kStart, kMaker, static_cast<std::uint8_t>(status | device), group};
}

// The address part shared by parameter change and request: m k e.. i c.
bool appendAddress(Bytes& out, int kind, std::uint32_t element, std::uint32_t index,
                   std::uint32_t channel)
{
    // Index and channel get one byte each, and a byte above 0x7F would read as a status byte
    // inside the message.
    if (kind < 1 || kind > 5 || index > 0x7F || channel > 0x7F)
        return false;
    out.push_back(modelByteForKind(kind));
    out.push_back(static_cast<std::uint8_t>(kind));
    // A refused element leaves the model and kind bytes already in out, so callers have to drop
    // the whole message on false.
    if (!appendElement(out, element))
        return false;
    out.push_back(static_cast<std::uint8_t>(index));
    out.push_back(static_cast<std::uint8_t>(channel));
    return true;
}

// Writes exactly kBulkTagLength bytes with no terminator. A null tag selects kBulkTag, a longer
// one is cut, and the mask keeps each character a 7-bit data byte.
void appendTag(std::uint8_t* out, const char* tag)
{
    // A tag shorter than 8 characters is padded with spaces, so that the field keeps its width.
    const char* source = tag ? tag : kBulkTag;
    const std::size_t length = std::strlen(source);
    for (std::size_t k = 0; k < kBulkTagLength; ++k)
        out[k] = k < length ? static_cast<std::uint8_t>(source[k] & 0x7F) : ' ';
}

// The channel offset of each pair element's channel kind.
int pairOffset(int element)
{
    // Each offset is 128 × channel kind, the layout convertChToParamChng also uses: element 51 is
    // kind 2, so 256.
    switch (element) {
    case 23:
        return 0;
    case 38:
        return 128;
    case 51:
        return 256;
    case 64:
        return 384;
    case 74:
        return 512;
    default:
        return -1;
    }
}

} // namespace

std::uint8_t modelByteForKind(int kind)
{
    // Of the kinds 1 to 5 that appendAddress accepts, only kind 1 takes the common model byte.
    return kind < 2 ? kModelCommon : kModelConsole;
}

Bytes parameterChange(int device, int kind, std::uint32_t element, std::uint32_t index,
                      std::uint32_t channel, std::int32_t value)
{
    // Sent as a block of one value, so both forms share the same checks and layout.
    return blockParameterChange(device, kind, element, index, channel, {value});
}

Bytes blockParameterChange(int device, int kind, std::uint32_t element, std::uint32_t index,
                           std::uint32_t channel, const std::vector<std::int32_t>& values)
{
    if (!validDevice(device))
        return {};
    Bytes out = header(device, kStatusChange, kGroupConsole);
    if (!appendAddress(out, kind, element, index, channel))
        return {};
    // The values follow the address with no count before them; only the end byte closes the list.
    // An empty list still gives a message, one that carries just the address.
    for (std::int32_t value : values)
        appendValue(out, value);
    out.push_back(kEnd);
    return out;
}

Bytes parameterRequest(int device, int kind, std::uint32_t element, std::uint32_t index,
                       std::uint32_t channel)
{
    if (!validDevice(device))
        return {};
    // Differs from a parameter change only in the status byte and in having no values after the
    // address.
    Bytes out = header(device, kStatusRequest, kGroupConsole);
    if (!appendAddress(out, kind, element, index, channel))
        return {};
    out.push_back(kEnd);
    return out;
}

Bytes function(int device, std::uint8_t f, std::uint8_t b, std::uint32_t entry,
               const Bytes& operands)
{
    // The operands are copied in as they stand, so they must already be 7-bit data bytes: a higher
    // byte would break the message off early.
    if (!validDevice(device) || (f != 0x10 && f != 0x14) || b > 0x7F || entry > kMax14Bit ||
        !allDataBytes(operands.data(), operands.size()))
        return {};
    Bytes out = header(device, kStatusChange, kGroupConsole);
    out.push_back(kModelCommon);
    out.push_back(f);
    out.push_back(b);
    append14(out, entry);
    out.insert(out.end(), operands.begin(), operands.end());
    out.push_back(kEnd);
    return out;
}

Bytes functionRequest(int device, int library, int code, std::uint16_t number,
                      const Bytes& operands)
{
    // The module byte is looked up first because it also validates the code: an unlisted code, or
    // a library without that operation, gives -1 and no message. Code 0x1440 with library 0 gives
    // 0x40, for instance, while library 11 gives 0x4B.
    const int b = NS_SysExLibraryCodes::moduleByteFor(code, library);
    if (b < 0)
        return {};
    // The high byte of the code is the function number, so 0x1440 yields 0x14.
    const auto f = static_cast<std::uint8_t>(code >> 8);
    return function(device, f, static_cast<std::uint8_t>(b),
                    NS_SysExLibraryCodes::convertIndexToParamChng(library, number), operands);
}

Bytes channelWordOperands(int library, std::uint16_t channelKind, std::uint16_t channel)
{
    // A channel word of a per-kind library holds the channel in its low 7 bits: channel 128
    // would be channel 0 of the next kind.
    const bool perKind = library >= 1 && library <= 4 && channelKind <= 4;
    const std::uint32_t word =
        NS_SysExLibraryCodes::convertChToParamChng(library, channelKind, channel);
    // An empty result here means refusal, not an absence of operands, so callers should test it
    // before passing it to function. Libraries that are not per channel still get a word,
    // kNoChannelWord.
    if ((perKind && channel > 0x7F) || word > kMax14Bit)
        return {};
    Bytes out;
    append14(out, word);
    return out;
}

Bytes pair(int device, int element, std::uint16_t first, std::uint16_t second, std::uint8_t flag)
{
    const int offset = pairOffset(element);
    // For an unknown element the offset is -1 and these sums are meaningless, but unsigned
    // arithmetic makes them harmless and the check below returns before they are used. For element
    // 38, channel 3 becomes 131.
    const std::uint32_t a = std::uint32_t(first) + std::uint32_t(offset);
    const std::uint32_t b = std::uint32_t(second) + std::uint32_t(offset);
    // The kind's offset is added to a 7-bit channel: channel 128 would be a channel of the
    // next kind.
    if (!validDevice(device) || offset < 0 || first > 0x7F || second > 0x7F || flag > 0x7F)
        return {};
    Bytes out = header(device, kStatusChange, kGroupConsole);
    out.push_back(kModelCommon);
    out.push_back(kTypePair);
    out.push_back(flag);
    append14(out, a);
    append14(out, b);
    out.push_back(kEnd);
    return out;
}

Bytes indexTable(int device, std::uint8_t table, const std::uint8_t* data, std::size_t length)
{
    // A null pointer is accepted only with length 0, which gives a message with an empty table.
    if (!validDevice(device) || table > 0x7F || (length > 0 && data == nullptr))
        return {};
    Bytes out = header(device, kStatusChange, kGroupConsole);
    out.push_back(kModelConsole);
    out.push_back(kTypeIndexTable);
    out.push_back(table);
    const std::size_t start = out.size();
    // The room for the packed bytes has to exist before convert8to7 writes into it through the raw
    // pointer.
    out.resize(start + packedLength(length));
    if (length > 0)
        convert8to7(data, length, out.data() + start);
    out.push_back(kEnd);
    return out;
}

Bytes indexTableRequest(int device, std::uint8_t table)
{
    if (!validDevice(device) || table > 0x7F)
        return {};
    Bytes out = header(device, kStatusRequest, kGroupConsole);
    // Repeats the model, type and table bytes of indexTable under the request status, with no
    // data.
    out.push_back(kModelConsole);
    out.push_back(kTypeIndexTable);
    out.push_back(table);
    out.push_back(kEnd);
    return out;
}

Bytes meterRequest(int device, std::uint32_t groupKey)
{
    if (!validDevice(device))
        return {};
    Bytes out = header(device, kStatusRequest, kGroupConsole);
    out.push_back(kModelConsole);
    out.push_back(kTypeMeter);
    // The key is sent from its top byte down, with a zero byte put in before the lowest:
    // 0x01020304 goes out as 01 02 03 00 04. The bytes are not masked, so each has to be below
    // 0x80 already.
    out.push_back(static_cast<std::uint8_t>(groupKey >> 24));
    out.push_back(static_cast<std::uint8_t>(groupKey >> 16));
    out.push_back(static_cast<std::uint8_t>(groupKey >> 8));
    out.push_back(0x00);
    out.push_back(static_cast<std::uint8_t>(groupKey));
    out.push_back(kEnd);
    return out;
}

Bytes meterStop(int device)
{
    if (!validDevice(device))
        return {};
    Bytes out = header(device, kStatusRequest, kGroupConsole);
    // Has the same length as a meter request, with 0x7F in the place of the key's first byte and
    // zeros in the rest.
    const std::uint8_t rest[] = {kModelConsole, kTypeMeter, 0x7F, 0x00, 0x00, 0x00, 0x00, kEnd};
    out.insert(out.end(), std::begin(rest), std::end(rest));
    return out;
}

Bytes timeCodeRequest(int device, bool start)
{
    if (!validDevice(device))
        return {};
    Bytes out = header(device, kStatusRequest, kGroupConsole);
    out.push_back(kModelConsole);
    out.push_back(kTypeTimeCode);
    // The same message starts and stops the time code; only this byte tells the two apart.
    out.push_back(start ? 0x00 : 0x7F);
    out.push_back(kEnd);
    return out;
}

Bytes onlineAnswer(int device)
{
    if (!validDevice(device))
        return {};
    // Goes out under the change status, not the request status, and carries nothing after the type
    // byte.
    Bytes out = header(device, kStatusChange, kGroupConsole);
    out.push_back(kModelConsole);
    out.push_back(kTypeOnline);
    out.push_back(kEnd);
    return out;
}

Bytes effectEvent(int device, int code, bool press, int unit)
{
    // The accepted codes form one unbroken range, so a new event code has to lie between these two
    // ends or move one of them.
    if (!validDevice(device) || code < kFreezePlay || code > kAutoPanReset)
        return {};
    Bytes out = header(device, kStatusChange, kGroupConsole);
    out.push_back(kModelCommon);
    out.push_back(kTypeEffectEvent);
    out.push_back(std::uint8_t(code));
    out.push_back(0x00);
    out.push_back(press ? 0x01 : 0x00);
    out.push_back(0x00);
    // The unit is reduced to 7 bits, not refused: 128 would go out as 0.
    out.push_back(std::uint8_t(unit & 0x7F));
    out.push_back(kEnd);
    return out;
}

// The caller's buffer must hold 16 bytes. On refusal the answer is 0 and the buffer is untouched,
// since the checks come before the first write.
int buildBulkRequestMsg(std::uint8_t* buffer, int device, std::uint8_t category, int number,
                        const char* tag)
{
    const int wire = NS_SysExLibraryCodes::bulkNumberToWire(category, number);
    if (!validDevice(device) || category > 0x7F || wire < 0)
        return 0;
    buffer[0] = kStart;
    buffer[1] = kMaker;
    buffer[2] = static_cast<std::uint8_t>(kStatusBulkRequest | device);
    buffer[3] = kGroupBulk;
    appendTag(buffer + 4, tag);
    buffer[12] = category;
    buffer[13] = static_cast<std::uint8_t>((wire >> 7) & 0x7F);
    buffer[14] = static_cast<std::uint8_t>(wire & 0x7F);
    buffer[15] = kEnd;
    return int(kBulkRequestLength);
}

// The length also selects the layout in buildBulkSendMsg: 19 means one byte for each block number,
// a longer header means two.
int bulkHeaderLength(std::uint8_t category)
{
    if (category == 'a')
        return 21;
    if (category == 'N')
        return 25;
    return 19;
}

int buildBulkSendMsg(std::uint8_t* buffer, int device, std::uint8_t category, int number, int block,
                     int lastBlock, unsigned long packedSize, const char* tag)
{
    const int wire = NS_SysExLibraryCodes::bulkNumberToWire(category, number);
    const int length = bulkHeaderLength(category);
    // The size field counts what follows it up to the checksum: the header from offset 6 on, plus
    // the packed data. With a 19-byte header and 200 packed bytes that is 213, written as 0x01
    // 0x55.
    const unsigned long size = packedSize + static_cast<unsigned long>(length - 6);
    // One byte holds block numbers up to 127; the longer headers split them over two bytes.
    const int blockLimit = length == 19 ? 0x7F : int(kMax14Bit);
    if (!validDevice(device) || category > 0x7F || wire < 0 || size > kMax14Bit || block < 0 ||
        lastBlock < 0 || block > blockLimit || lastBlock > blockLimit)
        return 0;
    buffer[0] = kStart;
    buffer[1] = kMaker;
    buffer[2] = static_cast<std::uint8_t>(kStatusBulkDump | device);
    buffer[3] = kGroupBulk;
    buffer[4] = static_cast<std::uint8_t>((size >> 7) & 0x7F);
    buffer[5] = static_cast<std::uint8_t>(size & 0x7F);
    appendTag(buffer + 6, tag);
    buffer[14] = category;
    buffer[15] = static_cast<std::uint8_t>((wire >> 7) & 0x7F);
    buffer[16] = static_cast<std::uint8_t>(wire & 0x7F);
    // The order differs by layout: the short header puts the last block first, the longer ones the
    // current block.
    if (length == 19) {
        buffer[17] = static_cast<std::uint8_t>(lastBlock);
        buffer[18] = static_cast<std::uint8_t>(block);
    } else {
        buffer[17] = static_cast<std::uint8_t>((block >> 7) & 0x7F);
        buffer[18] = static_cast<std::uint8_t>(block & 0x7F);
        buffer[19] = static_cast<std::uint8_t>((lastBlock >> 7) & 0x7F);
        buffer[20] = static_cast<std::uint8_t>(lastBlock & 0x7F);
        // Only the 25-byte header of category 'N' has bytes left to clear here; at 21 the loop
        // doesn't run.
        for (int k = 21; k < length; ++k)
            buffer[k] = 0x00;
    }
    return length;
}

Bytes bulkDump(int device, std::uint8_t category, int number, int block, int lastBlock,
               const std::uint8_t* data, std::size_t length, const char* tag)
{
    if (length > 0 && data == nullptr)
        return {};
    const std::size_t packed = packedLength(length);
    // Checked before the header is built, so the length is small when it is converted to unsigned
    // long and the header size is added to it.
    if (packed > kMax14Bit)
        return {};
    // 25 bytes fit the longest header; the resize below then cuts or extends this to the header
    // actually written plus the data.
    Bytes out(25);
    const int headerLength =
        buildBulkSendMsg(out.data(), device, category, number, block, lastBlock, packed, tag);
    if (headerLength == 0)
        return {};
    out.resize(std::size_t(headerLength) + packed);
    if (length > 0)
        convert8to7(data, length, out.data() + headerLength);
    // Covers the same bytes as the size field, from the tag to the last data byte, so it has to be
    // computed after packing and before the end byte is added.
    out.push_back(calcChecksum(out.data() + 6, long(out.size() - 6)));
    out.push_back(kEnd);
    return out;
}

} // namespace NS_SysExMessages
