#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Every System Exclusive message the editor and the console exchange, built byte for byte.
// Each builder answers the whole message, F0 to F7, or an empty vector when an argument
// cannot be carried: such a message would address something else on the console.
namespace NS_SysExMessages {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kStart = 0xF0;
constexpr std::uint8_t kEnd = 0xF7;
constexpr std::uint8_t kMaker = 0x43;
constexpr std::uint8_t kGroupConsole = 0x3E;
constexpr std::uint8_t kGroupBulk = 0x7E;
constexpr std::uint8_t kModelCommon = 0x7F;
constexpr std::uint8_t kModelConsole = 0x1A;
constexpr std::uint8_t kStatusChange = 0x10;
constexpr std::uint8_t kStatusBulkRequest = 0x20;
constexpr std::uint8_t kStatusRequest = 0x30;
constexpr std::uint8_t kStatusBulkDump = 0x00;
// 0x7F in the index or channel byte addresses every index or channel.
constexpr std::uint8_t kAll = 0x7F;
constexpr std::uint8_t kTypeIndexTable = 0x13;
constexpr std::uint8_t kTypeMeter = 0x21;
constexpr std::uint8_t kTypeTimeCode = 0x22;
constexpr std::uint8_t kTypeOnline = 0x7F;
constexpr std::uint8_t kTypePair = 0x11;
// The console model tag of bulk messages.
constexpr char kBulkTag[] = "LM  8C93";
constexpr std::size_t kBulkTagLength = 8;
constexpr std::size_t kBulkRequestLength = 16;

// The model byte of a parameter message of this kind.
std::uint8_t modelByteForKind(int kind);

// F0 43 1n 3E m k e.. i c d3 d2 d1 d0 F7. Kinds 1..5; index and channel 0..127.
Bytes parameterChange(int device, int kind, std::uint32_t element, std::uint32_t index,
                      std::uint32_t channel, std::int32_t value);
// One value per index (outer) and channel (inner) after the address.
Bytes blockParameterChange(int device, int kind, std::uint32_t element, std::uint32_t index,
                           std::uint32_t channel, const std::vector<std::int32_t>& values);
// F0 43 3n 3E m k e.. i c F7.
Bytes parameterRequest(int device, int kind, std::uint32_t element, std::uint32_t index,
                       std::uint32_t channel);
// F0 43 1n 3E 7F f b xhi xlo [operands] F7. f is 0x10 or 0x14; operands must be data bytes.
Bytes function(int device, std::uint8_t f, std::uint8_t b, std::uint32_t entry,
               const Bytes& operands);
// The function message for a library's entry: code = f × 256 + operation bits (4096, 4128,
// 4160, 4192, 5120, 5152, 5184), number as the library numbers its entries. Empty when the
// library has no module code for the code.
Bytes functionRequest(int device, int library, int code, std::uint16_t number,
                      const Bytes& operands);
// The operands of a recall or store: the channel word, high 7 bits first; empty when the
// channel cannot be carried (128 and above for a library kept per channel kind).
Bytes channelWordOperands(int library, std::uint16_t channelKind, std::uint16_t channel);
// F0 43 1n 3E 7F 11 p ahi alo bhi blo F7, the channels offset by the pair element's channel
// kind; empty for an element that is not a pair element and for channels of 128 and above.
Bytes pair(int device, int element, std::uint16_t first, std::uint16_t second, std::uint8_t flag);
// F0 43 1n 3E 1A 13 t [table packed 8-to-7] F7.
Bytes indexTable(int device, std::uint8_t table, const std::uint8_t* data, std::size_t length);
// F0 43 3n 3E 1A 13 t F7.
Bytes indexTableRequest(int device, std::uint8_t table);
// F0 43 3n 3E 1A 21 g3 g2 g1 00 g0 F7; the key's bytes go out unmasked.
Bytes meterRequest(int device, std::uint32_t groupKey);
// F0 43 3n 3E 1A 21 7F 00 00 00 00 F7.
Bytes meterStop(int device);
// F0 43 3n 3E 1A 22 s F7, s = 00 to start and 7F to stop.
Bytes timeCodeRequest(int device, bool start);
// F0 43 1n 3E 1A 7F F7: what the console answers when it is online.
Bytes onlineAnswer(int device);

// The keys of the console's effect section that an effect editor presses for the user.
enum EffectEventCode : std::uint8_t
{
    kFreezePlay = 0,
    kFreezeRecord = 1,
    kAutoPanTrigger = 2,
    kAutoPanReset = 3,
};
constexpr std::uint8_t kTypeEffectEvent = 0x12;
constexpr std::size_t kEffectEventLength = 12;
// F0 43 1n 3E 7F 12 code 00 press 00 unit F7; the unit's low 7 bits. Empty for a code that
// names no key.
Bytes effectEvent(int device, int code, bool press, int unit);

// F0 43 2n 7E tag(8) cat nhi nlo F7 into buffer (16 bytes); answers 16, or 0 when the
// number cannot be carried. tag == nullptr means the console model tag.
int buildBulkRequestMsg(std::uint8_t* buffer, int device, std::uint8_t category, int number,
                        const char* tag = nullptr);
// The header of a bulk dump, F0 43 0n 7E shi slo tag(8) cat nhi nlo [block fields], for
// packedSize bytes of packed data; answers its length (19, 21 for 'a', 25 for 'N') or 0 when
// a field cannot be carried. buffer holds at least 25 bytes.
int buildBulkSendMsg(std::uint8_t* buffer, int device, std::uint8_t category, int number, int block,
                     int lastBlock, unsigned long packedSize, const char* tag = nullptr);
// The header length buildBulkSendMsg writes for a category.
int bulkHeaderLength(std::uint8_t category);
// A whole bulk dump: header, data packed 8-to-7, checksum, F7.
Bytes bulkDump(int device, std::uint8_t category, int number, int block, int lastBlock,
               const std::uint8_t* data, std::size_t length, const char* tag = nullptr);

} // namespace NS_SysExMessages
