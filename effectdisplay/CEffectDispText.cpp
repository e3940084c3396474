// The 8-character value texts of the effect parameters at their word offsets.
#include "effectdisplay/CEffectDisp.h"

#include "effectdisplay/FxTables.h"
#include "effectdisplay/FxValueText.h"

std::uint32_t CEffectDisp::GetDispPrmData(int ofs, FX_PRM* prm, signed char* text)
{
    std::int32_t value = 0;
    const std::uint32_t r = GetDispPrmValue(ofs, prm, &value);
    if (!(r & FxResult::kDone))
        return r;
    if (!prm || prm->type >= kFxTypeCount)
        return FxResult::kNotOfType;
    const FxTypeRecord& type = fx_type[prm->type];
    if (ofs < 0 || ofs >= type.wordCount || ofs >= kFxWordCount || !text)
        return FxResult::kOutOfRange;
    // The second word of a two-word parameter shows the parameter's row.
    const std::uint16_t* layout = fx_prmTypeNum[type.layoutGroup];
    std::uint16_t row = layout[ofs];
    if (row == kFxContinuation && ofs > 0)
        row = layout[ofs - 1];
    if (row >= kFxPrmCtlCount)
        return FxResult::kOutOfRange;
    return std::uint32_t(fxValueText(&fx_prmCtl[row], value, prm, m_elements, text));
}
