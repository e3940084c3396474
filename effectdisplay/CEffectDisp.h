#pragma once

#include "effectdisplay/FxTypes.h"

#include <cstdint>

class CElement;

// The effect display: what the 32 raw parameter words of an effect unit mean for the unit's
// effect type, position by position, and how a new display value goes back into the words with
// the console's cross-parameter rules. It keeps nothing but the model's element array: every
// operation reads the model afresh into a buffer of its own, so a change made at the console is
// seen by the next call. It has no lock; the memory server calls it under its model lock only.
// Answers are the FxResult codes.
class CEffectDisp
{
public:
    CEffectDisp() = default;
    virtual ~CEffectDisp();

    CEffectDisp(const CEffectDisp&) = delete;
    CEffectDisp& operator=(const CEffectDisp&) = delete;

    // Parameter knobs, positions 0 to 31
    virtual std::uint32_t Initialize(CElement** elements);
    // Positions above 63 are the special items; the others the knobs.
    virtual std::uint32_t GetParam(int unit, int pos, FX_PRMINFO* info, unsigned long mask);
    virtual std::uint32_t SetParam(int unit, int pos, int value, unsigned long flags);
    // The current display value plus difference.
    virtual std::uint32_t SetParam2(int unit, int pos, int difference, unsigned long flags);
    // Switches an on/off position: 1 turns an off one on, 0 an on one off.
    virtual std::uint32_t SetParam3(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t GetParamDirty(int unit, int pos, unsigned long kind, unsigned char flag);
    virtual std::uint32_t SetParamDirty(int unit, int pos, unsigned long flags);
    virtual std::uint32_t ResetParamDirty(int unit, int pos, unsigned long flags);
    // Writes the buffer's words back into the model.
    virtual std::uint32_t UpdateMemory(int unit, FX_PRM* prm, unsigned long flags);
    // Takes the unit's tempo base; the model's answer of the last write.
    virtual int InitTempoPrmBase(int unit);
    virtual std::uint32_t GetMainParam(int unit, int pos, FX_PRMINFO* info, unsigned long mask);
    virtual std::uint32_t SetMainParam(int unit, int pos, int value, unsigned long flags);
    // 1 when the knob's word (either word of a two-word one) is dirty, else 0.
    virtual std::uint32_t GetMainParamDirty(int unit, int pos, unsigned long kind,
                                            unsigned char flag);
    virtual std::uint32_t SetMainParamDirty(int unit, int pos, unsigned long flags);
    virtual std::uint32_t ResetMainParamDirty(int unit, int pos, unsigned long flags);
    virtual std::uint32_t SetPrmBuf(int unit, FX_PRM* prm);
    // Value, range and name of the parameter at a word offset.
    virtual std::uint32_t GetDispPrmName(int type, int ofs, signed char* name);
    virtual std::uint32_t GetDispPrmMax(int type, int ofs, std::int32_t* max);
    virtual std::uint32_t GetDispPrmValue(int ofs, FX_PRM* prm, std::int32_t* value);
    // A new display value into the buffer, with every rule that ties other words to it.
    virtual std::uint32_t UpdateDispPrmData(int unit, int ofs, int value, FX_PRM* prm);
    // The type's record in the default table: 1, or 2 (index 0) when it has none.
    virtual std::uint32_t GetDefaultTblIndex(unsigned char type, unsigned char* index);

    // Special display positions
    virtual std::uint32_t GetSubParam(int unit, int pos, FX_PRMINFO* info, int mask);
    virtual std::uint32_t SetSubParam(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t GetSubParamDirty(int unit, int pos, unsigned long kind,
                                           unsigned char flag);
    virtual std::uint32_t SetSubParamDirty(int unit, int pos, unsigned long flags);
    virtual std::uint32_t ResetSubParamDirty(int unit, int pos, unsigned long flags);

    // Value texts
    virtual std::uint32_t GetDispPrmData(int ofs, FX_PRM* prm, signed char* text);

    // Tempo-synchronised parameters
    virtual std::uint32_t SyncStart(int unit, FX_PRM* prm);
    // The value to store, possibly limited.
    virtual int CheckTempoPrm(int unit, int ofs, int value, FX_PRM* prm);
    // A new tempo for the buffer, every synchronised time and speed rescaled from the tempo
    // base; 2 for a type without tempo parameters.
    virtual std::uint32_t UpdateTempoData(int unit, int bpm, FX_PRM* prm);
    // The tempo written at display position 66, the unit's times and speeds with it.
    virtual std::uint32_t SetBPMData(int unit, int pos, int bpm, unsigned long flags);

    // Surround effect positions
    virtual std::uint32_t UpdateErxDispPrmData(int unit, int ofs, FX_PRM* prm);
    virtual std::uint32_t UpdateAdopDispPrmData(int unit, int ofs, FX_PRM* prm);
    virtual std::uint32_t UpdateFrotDispPrmData(int unit, int ofs, FX_PRM* prm);
    // The angle 0 to 359 of the vector (b along the 0-degree axis, a along the 90-degree one).
    virtual int issp_Atan2(int a, int b);
    // Keeps the auto-doppler pass, start and end times in order and within the day.
    virtual std::uint32_t issp_setAdopTime(int unit, int ofs, FX_PRM* prm);
    // The auto-doppler point of closest approach into words 26 and 27: 0, or -1 for none.
    virtual int issp_setAdopPos(FX_PRM* prm);
    virtual double issp_cuberoot(double x);
    virtual long double issp_lcuberoot(double x);

    // Special display positions: their readers, writers and dirty marks
    // The readers take the unit's type; the freeze reader the item 0 to 2 (position - 69), the
    // solo reader the band 0 to 2 (position - 81), the others the position.
    virtual std::uint32_t GetSwtEQParamDirty(int unit, int pos, unsigned long kind,
                                             unsigned char flag);
    virtual std::uint32_t GetMixBalData(int unit, int type, int pos, FX_PRMINFO* info,
                                        unsigned long mask);
    virtual std::uint32_t GetBypassData(int unit, int type, int pos, FX_PRMINFO* info,
                                        unsigned long mask);
    virtual std::uint32_t GetBPMData(int unit, int type, int pos, FX_PRMINFO* info,
                                     unsigned long mask);
    virtual std::uint32_t GetMIDIClkData(int unit, int type, int pos, FX_PRMINFO* info,
                                         unsigned long mask);
    virtual std::uint32_t GetTapData(int unit, int type, int pos, FX_PRMINFO* info,
                                     unsigned long mask);
    virtual std::uint32_t GetFreezeData(int unit, int type, int item, FX_PRMINFO* info,
                                        unsigned long mask);
    virtual std::uint32_t GetRevCtrlData(int unit, int type, int pos, FX_PRMINFO* info,
                                         unsigned long mask);
    virtual std::uint32_t GetRevPanData(int unit, int type, int pos, FX_PRMINFO* info,
                                        unsigned long mask);
    virtual std::uint32_t GetPanTrgData(int unit, int type, int pos, FX_PRMINFO* info,
                                        unsigned long mask);
    virtual std::uint32_t GetPanResetData(int unit, int type, int pos, FX_PRMINFO* info,
                                          unsigned long mask);
    virtual std::uint32_t GetDynSoloData(int unit, int type, int band, FX_PRMINFO* info,
                                         unsigned long mask);
    virtual std::uint32_t GetGRMetData(int unit, int type, int pos, FX_PRMINFO* info,
                                       unsigned long mask);
    virtual std::uint32_t GetStGRMetData(int unit, int type, int pos, FX_PRMINFO* info,
                                         unsigned long mask);
    virtual std::uint32_t GetDualGRMetData(int unit, int type, int pos, FX_PRMINFO* info,
                                           unsigned long mask);
    virtual std::uint32_t GetGRSelData(int unit, int type, int pos, FX_PRMINFO* info,
                                       unsigned long mask);
    virtual std::uint32_t GetSwtEQFlatData(int unit, int type, int pos, FX_PRMINFO* info,
                                           unsigned long mask);
    virtual std::uint32_t GetSwtEQAlgoTypeData(int unit, int type, int pos, FX_PRMINFO* info,
                                               unsigned long mask);
    virtual std::uint32_t GetSwtEQCurveData(int unit, int type, int pos, FX_PRMINFO* info,
                                            unsigned long mask);
    virtual std::uint32_t SetDynSoloData(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t SetSwtEQAlgoTypeData(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t GetIsspMapData(int unit, int type, int pos, FX_PRMINFO* info,
                                         unsigned long mask);
    virtual std::uint32_t GetTimecodeData(int unit, int type, int pos, FX_PRMINFO* info,
                                          unsigned long mask);
    virtual std::uint32_t GetJoyStickCtrlData(int unit, int type, int pos, FX_PRMINFO* info,
                                              unsigned long mask);
    virtual std::uint32_t GetAutoStatusData(int unit, int type, int pos, FX_PRMINFO* info,
                                            unsigned long mask);
    virtual std::uint32_t GetAutoTrigData(int unit, int type, int pos, FX_PRMINFO* info,
                                          unsigned long mask);
    virtual std::uint32_t GetAutoPBModeData(int unit, int type, int pos, FX_PRMINFO* info,
                                            unsigned long mask);
    virtual std::uint32_t GetAutoSetKeyData(int unit, int type, int pos, FX_PRMINFO* info,
                                            unsigned long mask);
    virtual std::uint32_t GetAutoAutomuteData(int unit, int type, int pos, FX_PRMINFO* info,
                                              unsigned long mask);
    virtual std::uint32_t GetAutoTimeData(int unit, int type, int pos, FX_PRMINFO* info,
                                          unsigned long mask);
    virtual std::uint32_t GetFrotRotModeData(int unit, int type, int pos, FX_PRMINFO* info,
                                             unsigned long mask);
    virtual std::uint32_t GetErxHiddenParamData(int unit, int type, int pos, FX_PRMINFO* info,
                                                unsigned long mask);
    virtual std::uint32_t GetAdopHiddenParamData(int unit, int type, int pos, FX_PRMINFO* info,
                                                 unsigned long mask);
    virtual std::uint32_t GetFrotHiddenParamData(int unit, int type, int pos, FX_PRMINFO* info,
                                                 unsigned long mask);
    // The writers read the unit's type themselves; a type or position not theirs answers 4.
    virtual std::uint32_t SetJoyStickCtrlData(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t SetAutoStatusData(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t SetAutoTrigData(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t SetAutoPBModeData(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t SetAutoAutomuteData(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t SetAutoTimeData(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t SetFrotRotModeData(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t SetErxHiddenParamData(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t SetAdopHiddenParamData(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t SetFrotHiddenParamData(int unit, int pos, int value, unsigned long flags);
    // Dirty marks of the automation words: 2 for a type without the word, 4 for a position
    // not the operation's.
    virtual std::uint32_t GetAutoStatusDataParamDirty(int unit, int pos, unsigned long kind,
                                                      unsigned char flag);
    virtual std::uint32_t GetAutoTrigDataParamDirty(int unit, int pos, unsigned long kind,
                                                    unsigned char flag);
    virtual std::uint32_t GetAutoPBModeDataParamDirty(int unit, int pos, unsigned long kind,
                                                      unsigned char flag);
    virtual std::uint32_t SetAutoStatusDataParamDirty(int unit, int pos, unsigned long flags);
    virtual std::uint32_t SetAutoTrigDataParamDirty(int unit, int pos, unsigned long flags);
    virtual std::uint32_t SetAutoPBModeDataParamDirty(int unit, int pos, unsigned long flags);
    virtual std::uint32_t ResetAutoStatusDataParamDirty(int unit, int pos, unsigned long flags);
    virtual std::uint32_t ResetAutoTrigDataParamDirty(int unit, int pos, unsigned long flags);
    virtual std::uint32_t ResetAutoPBModeDataParamDirty(int unit, int pos, unsigned long flags);

private:
    // Helpers of the special positions.
    std::uint32_t readSpecialItem(int unit, int type, bool present, const char* name,
                                  std::uint32_t kind, std::uint32_t element, std::uint32_t param,
                                  bool onChannelZero, FX_PRMINFO* info, unsigned long mask) const;
    std::uint32_t readSurroundItem(int type, int pos, int first, int last, bool present,
                                   FX_PRMINFO* info, unsigned long mask) const;
    std::uint32_t readHiddenWord(int unit, int type, int pos, int first, int last, int ownType,
                                 FX_PRMINFO* info, unsigned long mask);
    std::int32_t specialWord(int unit, std::uint32_t param) const;
    std::uint32_t writeSpecial(std::uint32_t element, std::uint32_t channel, std::uint32_t param,
                               std::int32_t value, unsigned long flags);
    std::uint32_t writeHiddenWord(int unit, int pos, int ownType, int value, unsigned long flags);
    std::uint32_t getDirtyAt(int unit, std::uint32_t element, std::uint32_t param,
                             bool onChannelZero, unsigned long kind, unsigned char flag);
    std::uint32_t markDirtyAt(int unit, std::uint32_t element, std::uint32_t param,
                              bool onChannelZero, unsigned long flags, bool set);
    // operation: 0 read, 1 set, -1 reset.
    std::uint32_t automationDirty(int unit, int pos, int wantedFirst, int wantedLast, int operation,
                                  unsigned long kinds, unsigned char flag);
    std::uint32_t markSubParamDirty(int unit, int pos, unsigned long flags, bool set);
    // A knob's value as it is shown, a word beyond its range showing its limit.
    std::uint32_t shownKnobValue(int unit, int pos, std::int32_t* value);
    // A special item that is a switch: readSpecialItem, with "ON" or "OFF" as its text.
    std::uint32_t readSpecialSwitch(int unit, int type, bool present, const char* name,
                                    std::uint32_t element, std::uint32_t param, bool onChannelZero,
                                    FX_PRMINFO* info, unsigned long mask) const;

protected:
    CElement* element(std::uint32_t number) const;
    // The unit's kEffectType, or 256 when the unit or the effect element is missing.
    int unitType(int unit) const;
    // The console's sampling-rate code, kCurrentFs: 0 and 1 the single rates, 2 and 3 the double.
    int currentFs() const;

    CElement** m_elements = nullptr;
};

// Creates a display object over the model's element array and stores it in out.
void fx_displibInit(CEffectDisp** out, CElement** elements);
