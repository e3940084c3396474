#pragma once

#include <cstdint>

// The constant description of the console: one ElementDesc per element in the element
// descriptor table gElementDescData (32-bit words), and one ParamDesc per kind of
// parameter in gParamDesc. Both tables are generated at build time from the text tables
// in model/data.

// Width code of a parameter in its low bits; bit 31 marks a signed kind.
enum ParamKind : std::uint32_t {
    kParamKindBit = 0,
    kParamKindU8 = 1,
    kParamKindU16 = 2,
    kParamKindU32 = 4,
    kParamKindSigned = 0x80000000u,
    kParamKindS8 = kParamKindSigned | kParamKindU8,
    kParamKindS16 = kParamKindSigned | kParamKindU16,
    kParamKindS32 = kParamKindSigned | kParamKindU32,
};

struct ParamDesc
{
    std::uint32_t kind;
    std::int32_t min;
    std::int32_t max;
    std::int32_t def;
    std::uint32_t nameIndex; // low 16 bits
};
static_assert(sizeof(ParamDesc) == 20, "five 32-bit words");

struct ElementDescParam
{
    std::uint16_t descIndex; // into gParamDesc
    std::uint16_t group;
};

// Overlays the words of one descriptor: 3 header words, then one word per parameter.
struct ElementDesc
{
    std::uint32_t flags;
    std::uint16_t numChannels;
    std::uint16_t nameIndex;
    std::uint16_t numParams;
    std::uint16_t numGroups;

    const ElementDescParam& param(unsigned i) const
    {
        return reinterpret_cast<const ElementDescParam*>(reinterpret_cast<const std::uint32_t*>(this) + 3)[i];
    }
    unsigned words() const { return 3u + numParams; }

    // Flags: bits 0-11 the dirty kinds kept, bit 26 edit flags, bit 27 a play buffer,
    // bits 28-31 the memory region of the values.
    std::uint32_t dirtyMask() const { return flags & 0xFFFu; }
    std::uint32_t flagRequire() const { return flags & 0x3FFFFFFu; }
    bool hasEditFlags() const { return (flags >> 26) & 1u; }
    bool hasPlayBuffer() const { return (flags >> 27) & 1u; }
    unsigned region() const { return flags >> 28; }
};
static_assert(sizeof(ElementDesc) == 12, "three header words");

constexpr int kNumElementDesc = 416;
constexpr int kElementDescWords = 4539;
constexpr int kNumParamDesc = 1007;

// Word 0 is the descriptor count, then the descriptors back to back.
extern const std::uint32_t gElementDescData[kElementDescWords];
// kNumParamDesc entries followed by one filler entry.
extern const ParamDesc gParamDesc[kNumParamDesc + 1];

// Finds descriptors in constant time: their word offsets are computed once.
class CElementDescParser
{
public:
    explicit CElementDescParser(const std::uint32_t* table);
    virtual ~CElementDescParser();

    CElementDescParser(const CElementDescParser&) = delete;
    CElementDescParser& operator=(const CElementDescParser&) = delete;

    int GetNumElementDesc() const { return m_count; }
    // Descriptor i; an index at or beyond the count gives descriptor 0.
    const ElementDesc* GetIndElementDescPtr(unsigned i) const;

private:
    const std::uint32_t* m_table;
    int m_count;
    std::uint32_t* m_offsets;
};

// The name string of a descriptor name index: eight spaces, whatever the index. Names
// come from the name map only. buffer must hold 9 bytes.
void GetIndString(unsigned index, char* buffer);
