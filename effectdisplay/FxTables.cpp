/*
 * Lays single records of the constant effect tables out as byte images of fixed size. Each record
 * function clears the whole image, checks the index and then puts the fields at fixed offsets, so
 * bytes that no field covers stay zero. The helpers set the byte order by shifting, whatever the
 * machine's own order is.
 */
#include "effectdisplay/FxTables.h"

#include <cstring>

namespace {

void putLittle16(std::uint8_t* out, std::uint16_t v)
{
    out[0] = std::uint8_t(v & 0xFF);
    out[1] = std::uint8_t(v >> 8);
}

void putLittle32(std::uint8_t* out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[i] = std::uint8_t((v >> (8 * i)) & 0xFF);
}

void putBig16(std::uint8_t* out, std::uint16_t v)
{
    out[0] = std::uint8_t(v >> 8);
    out[1] = std::uint8_t(v & 0xFF);
}

} // namespace

bool fxTypeRecordBytes(int type, std::uint8_t out[kFxTypeRecordSize])
{
    std::memset(out, 0, kFxTypeRecordSize);
    if (type < 0 || type >= kFxTypeCount)
        return false;
    const FxTypeRecord& r = fx_type[type];
    std::memcpy(out, r.name, sizeof r.name);
    // Byte 16 stays zero from the clearing, so the name's 16 characters end in a NUL here.
    out[17] = r.layoutGroup;
    out[18] = r.wordCount;
    out[19] = r.tempoRow;
    out[20] = r.inputCode;
    out[21] = r.outputCode;
    out[22] = r.count;
    return true;
}

bool fxPrmCtlRecordBytes(int row, std::uint8_t out[kFxPrmCtlRecordSize])
{
    std::memset(out, 0, kFxPrmCtlRecordSize);
    if (row < 0 || row >= kFxPrmCtlCount)
        return false;
    const FxPrmCtlRecord& r = fx_prmCtl[row];
    std::memcpy(out, r.name, sizeof r.name);
    std::memcpy(out + 9, r.unit, sizeof r.unit);
    putLittle32(out + 12, std::uint32_t(r.maximum));
    // A negative offset goes out as two's complement: -1 becomes FF FF.
    putLittle16(out + 16, std::uint16_t(r.offset));
    out[18] = r.kindByte;
    out[19] = r.decimals;
    putLittle32(out + 20, r.formatter);
    return true;
}

bool fxDefaultRecordBytes(int index, std::uint8_t out[kFxDefaultRecordSize])
{
    std::memset(out, 0, kFxDefaultRecordSize);
    if (index < 0 || index >= kFxDefaultCount)
        return false;
    const FxDefaultRecord& r = EffDefault[index];
    std::memcpy(out, r.title, sizeof r.title);
    // The words fill bytes 20 to 83, high byte first: 0x1234 gives 12 34.
    for (int k = 0; k < kFxWordCount; ++k)
        putBig16(out + 20 + 2 * k, r.words[k]);
    out[84] = r.mix;
    out[85] = r.type;
    return true;
}
