/*
 * Gathers the small helpers of the model: raw memory work, byte order and checksum, the layout of
 * send parameters, and conversions of values between older images and the current console. Apart
 * from the two fader tables, which are constants built at compile time, the functions share no
 * state and can be called in any order. The converters share one form: they write through a
 * pointer and answer with a status code. The last functions ignore their arguments and give fixed
 * answers or do nothing.
 */
#include "model/MemUtilities.h"
#include "ElementNumbers.h"

#include "model/MemStatus.h"

#include <array>
#include <cstdlib>
#include <cstring>

void mem_Copy(const void* source, void* destination, std::uint32_t count)
{
    // The C library wants valid pointers even for zero bytes, so the test lets an empty copy come
    // with null pointers. memmove allows the two ranges to overlap.
    if (count != 0)
        std::memmove(destination, source, count);
}

void mem_Fill(void* destination, std::uint32_t count, std::uint8_t byte)
{
    if (count != 0)
        std::memset(destination, byte, count);
}

void mem_Clear(void* destination, std::uint32_t count)
{
    mem_Fill(destination, count, 0);
}

// The answer is the reverse of memcmp: 1 for equal blocks, 0 for different ones. A count of zero
// also gives 0.
int mem_Compare(const void* a, const void* b, std::uint32_t count)
{
    if (count == 0)
        return 0;
    return std::memcmp(a, b, count) == 0 ? 1 : 0;
}

std::int16_t mem_EndianSwap16(std::uint16_t value)
{
    // The shift works on an int and leaves bits above the low 16, which the inner cast drops:
    // 0x1234 becomes 0x3412. The result is signed, so 0x0080 comes back as -32768.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((value << 8) | (value >> 8)));
}

std::uint32_t mem_EndianSwap32(std::uint32_t value)
{
    return (value << 24) | ((value << 8) & 0x00FF0000u) | ((value >> 8) & 0x0000FF00u) |
           (value >> 24);
}

std::uint16_t mem_CalcCheckSum(const void* data, std::uint32_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The last whole word is left out of the sum, so a checksum kept there does not influence its
    // own value. A size of 6 sums two words; sizes 0 to 3 sum none, giving 0xFFFF. With an odd
    // size the final byte is ignored too.
    const std::uint32_t words = size / 2 > 0 ? size / 2 - 1 : 0;
    std::uint16_t sum = 0;
    // Words are read high byte first on any host, and the sum wraps at 16 bits. Bytes 00 01 00 02
    // sum to 3, whose complement 0xFFFC is stored as FF FC.
    for (std::uint32_t i = 0; i < words; ++i)
        sum = static_cast<std::uint16_t>(sum + ((bytes[2 * i] << 8) | bytes[2 * i + 1]));
    const std::uint16_t checksum = static_cast<std::uint16_t>(~sum);
    // Whatever the host order, storing the answer as a u16 writes the checksum big-endian.
    const std::uint8_t stored[2] = {static_cast<std::uint8_t>(checksum >> 8),
                                    static_cast<std::uint8_t>(checksum & 0xFF)};
    std::uint16_t answer;
    std::memcpy(&answer, stored, sizeof answer);
    return answer;
}

// Null when the memory cannot be had. The caller owns the block and gives it back through
// mem_FreeTemp, which also accepts null.
void* mem_MallocTemp(std::uint32_t size)
{
    return std::malloc(size);
}

int mem_FreeTemp(void* block)
{
    std::free(block);
    return 0;
}

namespace {

bool IsToMatrix(std::uint32_t element)
{
    return element == kBusToMatrix || element == kAUXToMatrix || element == kStereoToMatrix;
}

} // namespace

// Input parameter 7 belongs to send 2, matrix parameter 7 to send 3. Zero is both the first
// destination and the answer for other elements or a matrix index above 15, so the result alone
// does not tell these apart.
std::uint32_t mem_GetSendDestNumber(std::uint32_t element, std::uint32_t index)
{
    // Each input send has three parameters (on, pre, level); each matrix send two (on, level).
    if (element == kInputAUX)
        return index / 3;
    if (IsToMatrix(element) && index <= 15)
        return index / 2;
    return 0;
}

bool mem_IsSendOnParam(std::uint32_t element, std::uint32_t index)
{
    // The limit 33 is the on parameter of the twelfth send (11 * 3); for the matrix sends below,
    // 14 is that of the eighth (7 * 2).
    if (element == kInputAUX)
        return index <= 33 && index % 3 == 0;
    if (IsToMatrix(element))
        return index <= 14 && index % 2 == 0;
    return false;
}

namespace {

// The conversions between the 8-bit fader law of older images and the 10-bit law of the
// current console. The up tables run through these fixed points of each law and are linear
// between them; the down tables are their inverse (the 8-bit step whose 10-bit position is the
// largest not above the value), never below step 1.
struct FaderPoint
{
    int step;     // 8-bit value
    int position; // 10-bit value
};

constexpr FaderPoint kFader00dBPoints[] = {{0, 0},     {2, 7},     {64, 284},  {124, 512},
                                           {128, 533}, {192, 781}, {255, 1023}};
constexpr FaderPoint kFader10dBPoints[] = {{0, 0},     {2, 15},    {64, 381},
                                           {128, 584}, {207, 823}, {255, 1023}};

struct FaderTables
{
    std::array<std::uint16_t, 256> up{};
    std::array<std::uint8_t, 1024> down{};
};

// The points must start at step 0, end at step 255 and rise in both values; otherwise entries stay
// zero, or the search for the down table fails.
template <std::size_t N>
constexpr FaderTables MakeFaderTables(const FaderPoint (&points)[N])
{
    FaderTables tables;
    for (std::size_t k = 0; k + 1 < N; ++k) {
        const FaderPoint a = points[k];
        const FaderPoint b = points[k + 1];
        for (int s = a.step; s <= b.step; ++s) {
            const int span = b.step - a.step;
            const int rise = (b.position - a.position) * (s - a.step);
            // Adding half a span rounds to the nearest position, halves upward. For step 3 of the
            // 00dB law, between {2, 7} and {64, 284}, this is 7 + (2 * 277 + 62) / 124 = 11. A
            // step shared by two segments is written twice with the same value.
            tables.up[s] = static_cast<std::uint16_t>(a.position + (2 * rise + span) / (2 * span));
        }
    }
    int step = 0;
    for (int position = 0; position < 1024; ++position) {
        // The up table rises, so step carries on from the previous position instead of starting
        // again. In the 00dB law positions 7 to 10 give step 2 and 11 gives step 3. The test
        // against 255 keeps step + 1 inside the table.
        while (step < 255 && tables.up[step + 1] <= position)
            ++step;
        tables.down[position] = static_cast<std::uint8_t>(step < 1 ? 1 : step);
    }
    return tables;
}

constexpr FaderTables UpDownFader00dB = MakeFaderTables(kFader00dBPoints);
constexpr FaderTables UpDownFader10dB = MakeFaderTables(kFader10dBPoints);

// A value outside the table is refused and leaves *converted untouched, so callers must check the
// status before using it. Step 0 does not survive a round trip: it goes up to 0 and comes down as
// 1.
int LookUp(const FaderTables& tables, bool up, std::int32_t value, std::int32_t* converted)
{
    const std::int32_t last = up ? 255 : 1023;
    if (value < 0 || value > last)
        return kMemStatusOutOfRange;
    *converted = up ? tables.up[value] : tables.down[value];
    return kMemStatusOK;
}

} // namespace

int mem_upConvertFader00dB(std::int32_t value, std::int32_t* converted)
{
    return LookUp(UpDownFader00dB, true, value, converted);
}

int mem_upConvertFader10dB(std::int32_t value, std::int32_t* converted)
{
    return LookUp(UpDownFader10dB, true, value, converted);
}

int mem_downConvertFader00dB(std::int32_t value, std::int32_t* converted)
{
    return LookUp(UpDownFader00dB, false, value, converted);
}

int mem_downConvertFader10dB(std::int32_t value, std::int32_t* converted)
{
    return LookUp(UpDownFader10dB, false, value, converted);
}

// Only 2 is changed, to 0; every other value passes through unchecked, negative ones included.
int convertPlugInTarget(std::int32_t value, std::int32_t* converted)
{
    *converted = value == 2 ? 0 : value;
    return kMemStatusOK;
}

int noNeedToConvert(std::int32_t value, std::int32_t* converted)
{
    *converted = value;
    return kMemStatusOK;
}

int mem_FxInPatchValidity(std::int32_t, std::int32_t)
{
    return 1;
}

int mem_LimitHighFsFormat(std::int32_t, std::int32_t, std::int32_t)
{
    return 1;
}

int mem_LcdPopupCancel()
{
    return 0;
}

int mem_AmxIsOnRec(CElement**)
{
    return 0;
}

int mem_GetTouchParam(...)
{
    return kMemStatusNotAvailable;
}

int mem_GetNumLCDCursor(std::uint32_t)
{
    return 32000;
}

int mem_GetLCDInitCursor(std::uint32_t)
{
    return 0;
}

void mem_ComSetRemoteTerminal() {}

void mem_ComSetModeToHost() {}

void mem_ComSetPortStatus() {}
