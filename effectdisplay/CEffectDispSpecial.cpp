// The special items of an effect display (positions 64 to 131): mix, bypass, tempo, freeze, the
// pan and solo buttons of the surround and multiband effects, the gain-reduction meters, the
// switches of the Ferrule EQ, the joystick link and the automation and hidden words of the
// surround effects. Each item lives in a model parameter of its own (or in none, when the editor
// handles it itself); this file reads, writes and marks them.
#include "effectdisplay/CEffectDisp.h"

#include "ElementNumbers.h"

#include "effectdisplay/FxParamNumbers.h"
#include "effectdisplay/FxTables.h"
#include "effectdisplay/FxTypeNumbers.h"
#include "model/CElement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using namespace FxParamNumber;
using namespace FxTypeNumber;

// Type numbers index fx_type directly, so this bound is tested before any lookup; GetSubParam and
// SetSubParam answer kNotOfType for a type outside 0 to 67.
constexpr int kLastType = 67;
constexpr int kFirstSpecial = 64;
constexpr int kLastSpecial = 131;

// kBackupCurrentFs
constexpr std::uint32_t kCurrentFs = 0;

constexpr int kBpmMinimum = 25;
// Bit 13 of a 14-bit word. The first automation time shares its upper word with the trigger, so
// that word holds the trigger in bit 13 and time bits in bits 0 to 12.
constexpr int kTriggerBit = 0x2000;
// The 13 bits below the trigger bit. A writer of the trigger must keep them, and a writer of the
// first time must keep kTriggerBit.
constexpr int kTimeHighBits = 0x1FFF;
constexpr int kWordBits = 0x3FFF;
// 27 bits: 13 from the upper word and 14 from the lower one. Masking a joined pair with this drops
// the trigger, which lands on bit 27 after the shift by 14.
constexpr int kTimeBits = 0x7FFFFFF;

// Types by name.

// The last hidden word of AUTO DOPPLER, as a word offset.
constexpr int kLastAutoDopplerHiddenWord = 29;

// The Ferrule's algorithm word, as a word offset, and the last of its curve words.
constexpr int kFerruleAlgoWord = 26;
// The curve covers word offsets 0 to 23, so the algorithm word at offset 26 lies outside it and
// has its own dirty flag, reached through positions 87 and 88.
constexpr std::uint32_t kFerruleLastCurveParam = kEffectParam1 + 23;

// A model address; element 0 means the item has no stored value.
struct Stored
{
    std::uint32_t element = 0;
    std::uint32_t param = 0;
    // True for a value that exists once for all units: storedChannel then gives channel 0 whatever
    // the unit is.
    bool onChannelZero = false;
};

Stored effectParam(std::uint32_t param)
{
    return {kEffect, param, false};
}
Stored backupEffect(std::uint32_t param)
{
    return {kBackupEffect, param, false};
}
// The joystick link is a single value on channel 0 of the key-select element, so changing it from
// one unit changes what positions 72 and 93 show for every unit.
Stored effectLink()
{
    return {kBackupKeySelect, kKeySelectEffLink, true};
}

bool isOneOf(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// A tempoRow of 255 marks a type without tempo. The range test comes first because the type is
// used as an index into fx_type.
bool hasTempoRow(int type)
{
    return type >= 0 && type <= kLastType && fx_type[type].tempoRow != 255;
}

// These three types have a status word. The trigger and playback mode belong to kRoomEr and
// kAutoDoppler alone, so their readers and writers test those two types instead of calling this.
bool isSurround(int type)
{
    return type == kRoomEr || type == kAutoDoppler || type == kFieldRotation;
}

// Clears a fixed-size text field and copies text into it, never past its last byte.
template <typename Char, std::size_t N>
void putText(Char (&field)[N], const char* text)
{
    // N counts elements while memset counts bytes, so the field must be an array of one-byte
    // characters. The loop stops at N - 1 characters, which leaves the last zero as terminator; a
    // null text leaves the field blank.
    std::memset(field, 0, N);
    if (text)
        for (std::size_t i = 0; i + 1 < N && text[i]; ++i)
            field[i] = Char(text[i]);
}

// Only exactly 1 reads as ON; a stored 2 or -1 shows OFF.
const char* onOff(std::int32_t value)
{
    return value == 1 ? "ON" : "OFF";
}

// The model's answers that count as written: written, the same value, locked by automix.
bool writeAccepted(int answer)
{
    // Because an unchanged value answers -4 and still counts, writing the same setting twice
    // succeeds both times. Code that writes several words in a row relies on this, as often only
    // one of them really changes.
    return answer == 0 || answer == -4 || answer == -10;
}

std::uint32_t writeResult(int answer)
{
    return writeAccepted(answer) ? FxResult::kDone : FxResult::kRefused;
}

// A switch value of the console: anything above 1 is on, anything below 0 off.
std::int32_t switchValue(int value)
{
    return value >= 1 ? 1 : 0;
}

// The automation words of a surround type: status, trigger (with the first time's high bits)
// and playback mode.
std::uint32_t statusWord(int type)
{
    // Every type other than kRoomEr gets the second layout, so callers must have checked the type
    // first. The same holds for triggerWord and playbackModeWord.
    return type == kRoomEr ? kEffectParam1 + 16 : kEffectParam1 + 8;
}
std::uint32_t triggerWord(int type)
{
    return type == kRoomEr ? kEffectParam1 + 27 : kEffectParam1 + 16;
}
std::uint32_t playbackModeWord(int type)
{
    return type == kRoomEr ? kEffectParam1 + 19 : kEffectParam1 + 10;
}

// The buffer word of the hidden word a position shows, -1 for none.
int hiddenWord(int type, int pos)
{
    // Position 112 gives word 27 and 116 gives word 31. Words 27 and 28 are also the pair that
    // holds the trigger and the time of position 103, so these positions show the same storage in
    // raw form.
    if (type == kRoomEr && pos >= 112 && pos <= 116)
        return 27 + (pos - 112);
    // Position 117 gives word 16 and 130 gives word 29. Words 16 to 21 are the three time pairs of
    // positions 104 to 106, with the trigger in word 16.
    if (type == kAutoDoppler && pos >= 117 && pos <= 130)
        return 16 + (pos - 117);
    if (type == kFieldRotation && pos == 131)
        return 29;
    return -1;
}

// The address the dirty operations of a position use; element 0 for none.
Stored dirtyAddress(int pos)
{
    // The address depends on the position alone, not on the type: word 29 serves a solo button at
    // 81, a rotation mode at 107 and hidden words at 114, 130 and 131. Callers must therefore make
    // sure the position exists for the unit's type before they use the answer. Positions that
    // share a word also share its dirty flag, so clearing 87 clears 88 too.
    switch (pos) {
    case 64:
        return effectParam(kEffectMix);
    case 65:
        return effectParam(kEffectBypass);
    case 66:
        return effectParam(kEffectBPM);
    case 67:
        return backupEffect(kEffectMidiClkFlag);
    case 69:
        return backupEffect(kEffectPlayFlag);
    case 70:
        return backupEffect(kEffectRecFlag);
    case 71:
        return backupEffect(kEffectRecTimer);
    case 72:
    case 93:
        return effectLink();
    case 81:
    case 107:
    case 108:
    case 114:
    case 130:
    case 131:
        return effectParam(kEffectParam1 + 29);
    case 82:
    case 115:
        return effectParam(kEffectParam1 + 30);
    case 83:
    case 116:
        return effectParam(kEffectParam1 + 31);
    case 85:
        return backupEffect(kEffectGRSelect);
    case 87:
    case 88:
    case 127:
        return effectParam(kEffectParam1 + 26);
    case 102:
        return effectParam(kEffectParam1 + 9);
    case 112:
    case 128:
        return effectParam(kEffectParam1 + 27);
    case 113:
    case 129:
        return effectParam(kEffectParam1 + 28);
    default:
        // 117 gives word 16 and 126 gives word 25; the cases above carry on with 127 to 130 as
        // words 26 to 29. This must stay in step with hiddenWord, which maps the same positions
        // for reading and writing.
        if (pos >= 117 && pos <= 126)
            return effectParam(kEffectParam1 + 16 + std::uint32_t(pos - 117));
        return {};
    }
}

} // namespace

// The channel of a stored address for a unit.
static std::uint32_t storedChannel(const Stored& at, int unit)
{
    // A negative unit turns into a very large channel number here, which the channel test in
    // readSpecialItem then rejects.
    return at.onChannelZero ? 0 : std::uint32_t(unit);
}

// --- Reading ------------------------------------------------------------------------------

// The common part of every reader of positions 64 to 91: the type check, then each field the
// mask asks for, from the item's stored parameter (none for a button or meter the editor handles).
std::uint32_t CEffectDisp::readSpecialItem(int unit, int type, bool present, const char* name,
                                           std::uint32_t kind, std::uint32_t storedIn,
                                           std::uint32_t param, bool onChannelZero,
                                           FX_PRMINFO* info, unsigned long mask) const
{
    if (!info)
        return FxResult::kOutOfRange;
    // The type is filled in before the presence test, so a caller learns it even for an item the
    // type does not have.
    if (mask & FxRequest::kEffectType)
        info->effectType = std::uint8_t(type);
    // An absent item has two answers. When visibility is asked for, the answer is kDone with
    // enabled set to 0; otherwise it is kNotOfType. For this reason the callers that add to the
    // record test present as well as kDone, since kDone alone does not mean the other fields were
    // filled.
    if (!present) {
        if (mask & FxRequest::kVisibility) {
            info->enabled = 0;
            return FxResult::kDone;
        }
        return FxResult::kNotOfType;
    }
    const Stored at{storedIn, param, onChannelZero};
    const std::uint32_t channel = storedChannel(at, unit);
    // storedIn 0 stands for an item without a stored value; stored stays null and the value,
    // maximum and default below become 0.
    const CElement* stored = storedIn ? element(storedIn) : nullptr;
    // Channel and parameter are checked once here, before the first model access. Readers built on
    // this method fetch the value again without a check of their own, relying on kDone plus
    // present.
    if (storedIn &&
        (!stored || channel >= stored->GetNumChannels() || param >= stored->GetNumParams()))
        return FxResult::kOutOfRange;
    if (mask & FxRequest::kValue)
        info->value = stored ? stored->GetIndParam(channel, param) : 0;
    // GetIndParamMax takes the parameter first and the channel second, the reverse of GetIndParam
    // above. Both are plain numbers, so a swap would compile without complaint.
    if (mask & FxRequest::kMaximum)
        info->max = stored ? stored->GetIndParamMax(param, channel) : 0;
    // Zero suits the items here except the tempo, whose reader puts its own minimum over it
    // afterwards.
    if (mask & FxRequest::kMinimum)
        info->min = 0;
    if (mask & FxRequest::kName)
        putText(info->name, name);
    // The text starts out blank; readers that have something to show overwrite it after this
    // returns.
    if (mask & FxRequest::kText)
        putText(info->text, "");
    if (mask & FxRequest::kElement)
        info->element = storedIn;
    if (mask & FxRequest::kChannel)
        info->channel = stored ? channel : 0;
    if (mask & FxRequest::kParam)
        info->param = param;
    if (mask & FxRequest::kVisibility)
        info->enabled = 1;
    if (mask & FxRequest::kControlKind)
        info->controlKind = kind;
    if (mask & FxRequest::kDefault)
        info->defaultValue = stored ? stored->GetIndParamDefault(param) : 0;
    return FxResult::kDone;
}

// Adds the ON or OFF text to the common reader. storedIn must name a real element, because the
// text is taken from the model and not from an empty address.
std::uint32_t CEffectDisp::readSpecialSwitch(int unit, int type, bool present, const char* name,
                                             std::uint32_t storedIn, std::uint32_t param,
                                             bool onChannelZero, FX_PRMINFO* info,
                                             unsigned long mask) const
{
    const std::uint32_t result =
        readSpecialItem(unit, type, present, name, 0, storedIn, param, onChannelZero, info, mask);
    if (result == FxResult::kDone && present && (mask & FxRequest::kText)) {
        // The value is read from the model again because info->value is filled only when the mask
        // asks for it; a caller may want the text alone.
        const std::uint32_t channel = storedChannel({storedIn, param, onChannelZero}, unit);
        putText(info->text, onOff(element(storedIn)->GetIndParam(channel, param)));
    }
    return result;
}

std::uint32_t CEffectDisp::GetSubParam(int unit, int pos, FX_PRMINFO* info, int requested)
{
    // Going through unsigned keeps a negative request from spreading its sign where long has 64
    // bits: -1 becomes 0xFFFFFFFF, not 64 set bits.
    const auto mask = static_cast<unsigned long>(static_cast<unsigned>(requested));
    const int type = unitType(unit);
    if (type < 0 || type > kLastType)
        return FxResult::kNotOfType;
    if (pos < kFirstSpecial || pos > kLastSpecial || !info)
        return FxResult::kOutOfRange;
    switch (pos) {
    case 64:
        return GetMixBalData(unit, type, pos, info, mask);
    case 65:
        return GetBypassData(unit, type, pos, info, mask);
    case 66:
        return GetBPMData(unit, type, pos, info, mask);
    case 67:
        return GetMIDIClkData(unit, type, pos, info, mask);
    case 68:
        return GetTapData(unit, type, pos, info, mask);
    case 69:
    case 70:
    case 71:
        // Freeze and the solo buttons below receive a zero-based index instead of the position: 69
        // becomes 0 and 71 becomes 2. The other readers get the position itself.
        return GetFreezeData(unit, type, pos - 69, info, mask);
    case 72:
        return GetRevCtrlData(unit, type, pos, info, mask);
    case 73:
    case 74:
    case 75:
    case 76:
    case 77:
    case 78:
        return GetRevPanData(unit, type, pos, info, mask);
    case 79:
        return GetPanTrgData(unit, type, pos, info, mask);
    case 80:
        return GetPanResetData(unit, type, pos, info, mask);
    case 81:
    case 82:
    case 83:
        return GetDynSoloData(unit, type, pos - 81, info, mask);
    case 84:
        return GetGRMetData(unit, type, pos, info, mask);
    case 85:
        return GetGRSelData(unit, type, pos, info, mask);
    case 86:
        return GetSwtEQFlatData(unit, type, pos, info, mask);
    case 87:
    case 88:
        return GetSwtEQAlgoTypeData(unit, type, pos, info, mask);
    case 89:
        return GetSwtEQCurveData(unit, type, pos, info, mask);
    case 90:
        return GetStGRMetData(unit, type, pos, info, mask);
    case 91:
        return GetDualGRMetData(unit, type, pos, info, mask);
    case 92:
        return GetTimecodeData(unit, type, pos, info, mask);
    case 93:
        return GetJoyStickCtrlData(unit, type, pos, info, mask);
    case 94:
    case 95:
    case 96:
        return GetAutoStatusData(unit, type, pos, info, mask);
    case 97:
        return GetAutoTrigData(unit, type, pos, info, mask);
    case 98:
        return GetAutoPBModeData(unit, type, pos, info, mask);
    case 99:
    case 100:
    case 101:
        return GetAutoSetKeyData(unit, type, pos, info, mask);
    case 102:
        return GetAutoAutomuteData(unit, type, pos, info, mask);
    case 103:
    case 104:
    case 105:
    case 106:
        return GetAutoTimeData(unit, type, pos, info, mask);
    case 107:
    case 108:
        return GetFrotRotModeData(unit, type, pos, info, mask);
    case 109:
    case 110:
    case 111:
        return GetIsspMapData(unit, type, pos, info, mask);
    // The range check above leaves only 112 to 131 for this branch, so whatever is not caught by
    // the two tests is position 131.
    default:
        if (pos >= 112 && pos <= 116)
            return GetErxHiddenParamData(unit, type, pos, info, mask);
        if (pos >= 117 && pos <= 130)
            return GetAdopHiddenParamData(unit, type, pos, info, mask);
        return GetFrotHiddenParamData(unit, type, pos, info, mask);
    }
}

std::uint32_t CEffectDisp::GetMixBalData(int unit, int type, int, FX_PRMINFO* info,
                                         unsigned long mask)
{
    const std::uint32_t result =
        readSpecialItem(unit, type, true, "MIX BAL.", 0, kEffect, kEffectMix, false, info, mask);
    // No presence test is needed here, as every type has a mix and kDone therefore means the
    // address was checked. A value of 50 gives the text " 50%".
    if (result == FxResult::kDone && (mask & FxRequest::kText)) {
        char text[16];
        std::snprintf(text, sizeof text, "%3d%%",
                      int(element(kEffect)->GetIndParam(std::uint32_t(unit), kEffectMix)));
        putText(info->text, text);
    }
    return result;
}

std::uint32_t CEffectDisp::GetBypassData(int unit, int type, int, FX_PRMINFO* info,
                                         unsigned long mask)
{
    return readSpecialSwitch(unit, type, true, "BYPASS", kEffect, kEffectBypass, false, info, mask);
}

std::uint32_t CEffectDisp::GetBPMData(int unit, int type, int, FX_PRMINFO* info, unsigned long mask)
{
    const bool present = hasTempoRow(type);
    const std::uint32_t result =
        readSpecialItem(unit, type, present, "BPM", 0, kEffect, kEffectBPM, false, info, mask);
    // An absent item may come back as kDone with enabled 0, so present is tested too; without that
    // the code below would write a minimum and text for a type that has no tempo.
    if (result != FxResult::kDone || !present)
        return result;
    // Replaces the 0 that the common reader put there, so this has to come after it.
    if (mask & FxRequest::kMinimum)
        info->min = kBpmMinimum;
    if (mask & FxRequest::kText) {
        char text[16];
        std::snprintf(text, sizeof text, "%3d",
                      int(element(kEffect)->GetIndParam(std::uint32_t(unit), kEffectBPM)));
        putText(info->text, text);
    }
    return result;
}

std::uint32_t CEffectDisp::GetMIDIClkData(int unit, int type, int, FX_PRMINFO* info,
                                          unsigned long mask)
{
    return readSpecialSwitch(unit, type, hasTempoRow(type), "MIDI CLK", kBackupEffect,
                             kEffectMidiClkFlag, false, info, mask);
}

// The tap button has no stored value: element 0 makes the common reader give 0 for value and
// maximum, and control kind 1 sets it apart from the plain items of kind 0.
std::uint32_t CEffectDisp::GetTapData(int unit, int type, int, FX_PRMINFO* info, unsigned long mask)
{
    return readSpecialItem(unit, type, hasTempoRow(type), "TAPTEMPO", 1, 0, 0, false, info, mask);
}

std::uint32_t CEffectDisp::GetFreezeData(int unit, int type, int item, FX_PRMINFO* info,
                                         unsigned long mask)
{
    static const char* const names[3] = {"PLAY", "REC", "PROGRESS"};
    static const std::uint32_t params[3] = {kEffectPlayFlag, kEffectRecFlag, kEffectRecTimer};
    static const std::uint32_t kinds[3] = {2, 3, 0};
    // Guards the three tables, which are indexed by item before the common reader runs.
    if (item < 0 || item > 2)
        return FxResult::kOutOfRange;
    const bool present = type == kFreeze;
    const std::uint32_t result = readSpecialItem(unit, type, present, names[item], kinds[item],
                                                 kBackupEffect, params[item], false, info, mask);
    if (result != FxResult::kDone || !present)
        return result;
    const std::int32_t value =
        element(kBackupEffect)->GetIndParam(std::uint32_t(unit), params[item]);
    // The progress item keeps its blank text and gets a computed maximum; the two flags get ON or
    // OFF and keep the model's maximum.
    if (item == 2) {
        // The recording's length in samples: the sample memory holds twice as many at the
        // double rates.
        if (mask & FxRequest::kMaximum) {
            // Without the sample-rate element the code falls back to 0, which selects the shorter
            // length.
            const CElement* fs = element(kBackupCurrentFs);
            const std::int32_t rate = fs ? fs->GetIndParam(0, kCurrentFs) : 0;
            // Only the low two bits of the rate word count: 0 and 1 give 0x1FFFF (131071), 2 and 3
            // give 0x3FFFF (262143). A word of 5 has low bits 1 and so gives the shorter one.
            info->max = (rate & 3) < 2 ? 0x1FFFF : 0x3FFFF;
        }
    } else if (mask & FxRequest::kText) {
        putText(info->text, onOff(value));
    }
    return result;
}

std::uint32_t CEffectDisp::GetRevCtrlData(int unit, int type, int, FX_PRMINFO* info,
                                          unsigned long mask)
{
    // This reads the same channel-0 value as position 93, so the link of the reverb and that of
    // the surround types are one setting.
    return readSpecialSwitch(unit, type, type == kReverb51, "JOY CTRL", kBackupKeySelect,
                             kKeySelectEffLink, true, info, mask);
}

std::uint32_t CEffectDisp::GetRevPanData(int unit, int type, int pos, FX_PRMINFO* info,
                                         unsigned long mask)
{
    // Word offsets by position: 73 and 74 use 9 and 10, 75 and 76 use 12 and 13, 77 and 78 use 16
    // and 17. Each pair shares a name and a control kind through item / 2, so position 76 is item
    // 3, named ER, with kind 5.
    static const int words[6] = {9, 10, 12, 13, 16, 17};
    static const char* const names[3] = {"POS", "ER", "REV"};
    if (pos < 73 || pos > 78)
        return FxResult::kOutOfRange;
    const int item = pos - 73;
    const int ofs = words[item];
    const auto param = std::uint32_t(kEffectParam1 + ofs);
    const bool present = type == kReverb51;
    const std::uint32_t result =
        readSpecialItem(unit, type, present, names[item / 2], std::uint32_t(4 + item / 2), kEffect,
                        param, false, info, mask);
    if (result != FxResult::kDone || !present)
        return result;
    // The word's value, range and text are those of its knob.
    FX_PRM prm{};
    // The knob readers work on a buffer of the unit's words, not on the model, so the buffer is
    // filled before any of them is called.
    SetPrmBuf(unit, &prm);
    std::uint32_t running = FxResult::kDone;
    if (mask & FxRequest::kValue) {
        std::int32_t value = 0;
        const std::uint32_t r = GetDispPrmValue(ofs, &prm, &value);
        // Results of the knob readers are tested by the kDone bit rather than by equality, since
        // they may carry further bits. A failure returns at once and leaves the fields already
        // filled as they are.
        if (!(r & FxResult::kDone))
            return r;
        info->value = std::int32_t(value);
    }
    // The value and maximum from the common reader are raw model numbers; these replace them with
    // what the knob shows. Minimum and default stay as the common reader set them.
    if (mask & FxRequest::kMaximum) {
        std::int32_t max = 0;
        const std::uint32_t r = GetDispPrmMax(kReverb51, ofs, &max);
        if (!(r & FxResult::kDone))
            return r;
        info->max = std::int32_t(max);
    }
    if (mask & FxRequest::kText) {
        putText(info->text, "");
        const std::uint32_t r =
            GetDispPrmData(ofs, &prm, reinterpret_cast<signed char*>(info->text));
        if (!(r & FxResult::kDone))
            return r;
        // Bits the text reader sets beyond kDone are passed on, so callers of this method should
        // test the bit and not compare the whole answer.
        running |= r;
        // The knob reader gets only a pointer and no size, so the last byte is set to zero to keep
        // the text terminated inside the field.
        info->text[sizeof info->text - 1] = 0;
    }
    return running;
}

std::uint32_t CEffectDisp::GetPanTrgData(int unit, int type, int, FX_PRMINFO* info,
                                         unsigned long mask)
{
    return readSpecialSwitch(unit, type, type == kAutoPan51, "TRIGGER", kBackupEffect,
                             kEffectPanTrig, false, info, mask);
}

std::uint32_t CEffectDisp::GetPanResetData(int unit, int type, int, FX_PRMINFO* info,
                                           unsigned long mask)
{
    return readSpecialItem(unit, type, type == kAutoPan51, "RESET", 7, 0, 0, false, info, mask);
}

std::uint32_t CEffectDisp::GetDynSoloData(int unit, int type, int band, FX_PRMINFO* info,
                                          unsigned long mask)
{
    // Band 0 to 2 uses word offsets 29 to 31, the same arithmetic as SetDynSoloData. The three
    // effect types share these offsets.
    static const char* const names[3] = {"LOW", "MID", "HIGH"};
    if (band < 0 || band > 2)
        return FxResult::kOutOfRange;
    const bool present = isOneOf(type, {kMultiBandDyna, kComp51, kCompand51});
    const auto param = std::uint32_t(kEffectParam1 + 29 + band);
    const std::uint32_t result =
        readSpecialSwitch(unit, type, present, names[band], kEffect, param, false, info, mask);
    if (result != FxResult::kDone || !present)
        return result;
    // The button is on or off, so maximum and default are fixed here instead of taken from the
    // general-purpose word that stores it.
    if (mask & FxRequest::kMaximum)
        info->max = 1;
    if (mask & FxRequest::kDefault)
        info->defaultValue = 0;
    return result;
}

std::uint32_t CEffectDisp::GetGRMetData(int unit, int type, int, FX_PRMINFO* info,
                                        unsigned long mask)
{
    const bool present = isOneOf(type, {kMultiBandDyna, kComp51, kCompand51});
    // The three meter readers use the same name and differ in control kind: 8 here, 9 for kOspreys
    // and kKestrels, 10 for kOsprey and kKestrel. The kind is what tells an editor which meter to
    // draw.
    return readSpecialItem(unit, type, present, "GR METER", 8, 0, 0, false, info, mask);
}

std::uint32_t CEffectDisp::GetStGRMetData(int unit, int type, int, FX_PRMINFO* info,
                                          unsigned long mask)
{
    const bool present = type == kOspreys || type == kKestrels;
    return readSpecialItem(unit, type, present, "GR METER", 9, 0, 0, false, info, mask);
}

std::uint32_t CEffectDisp::GetDualGRMetData(int unit, int type, int, FX_PRMINFO* info,
                                            unsigned long mask)
{
    const bool present = type == kOsprey || type == kKestrel;
    return readSpecialItem(unit, type, present, "GR METER", 10, 0, 0, false, info, mask);
}

std::uint32_t CEffectDisp::GetGRSelData(int unit, int type, int, FX_PRMINFO* info,
                                        unsigned long mask)
{
    static const char* const texts[4] = {"L + R", "LS+RS", "  C  ", " LFE "};
    const bool present = type == kComp51 || type == kCompand51;
    const std::uint32_t result = readSpecialItem(unit, type, present, "GR SEL", 0, kBackupEffect,
                                                 kEffectGRSelect, false, info, mask);
    // Without a request for text the work is done here, so a stored selection outside the table is
    // reported only to callers that ask for its text.
    if (result != FxResult::kDone || !present || !(mask & FxRequest::kText))
        return result;
    const std::int32_t value =
        element(kBackupEffect)->GetIndParam(std::uint32_t(unit), kEffectGRSelect);
    // Keeps the index inside the four texts. The other requested fields have already been filled
    // when this answers kOutOfRange.
    if (value < 0 || value > 3)
        return FxResult::kOutOfRange;
    putText(info->text, texts[value]);
    return result;
}

std::uint32_t CEffectDisp::GetSwtEQFlatData(int unit, int type, int, FX_PRMINFO* info,
                                            unsigned long mask)
{
    return readSpecialItem(unit, type, type == kFerrule, "FLAT", 11, 0, 0, false, info, mask);
}

std::uint32_t CEffectDisp::GetSwtEQAlgoTypeData(int unit, int type, int pos, FX_PRMINFO* info,
                                                unsigned long mask)
{
    if (pos != 87 && pos != 88)
        return FxResult::kOutOfRange;
    // Positions 87 and 88 read one and the same word and give the same value; only the name
    // differs.
    const bool present = type == kFerrule;
    const std::uint32_t result =
        readSpecialItem(unit, type, present, pos == 87 ? "CLEAN" : "DRIVE", 0, kEffect,
                        kEffectParam1 + kFerruleAlgoWord, false, info, mask);
    if (result != FxResult::kDone || !present)
        return result;
    // The switch has two states, so 1 replaces the maximum the model gives for the general-purpose
    // word.
    if (mask & FxRequest::kMaximum)
        info->max = 1;
    // The default is the factory setting of the effect type, not the model's power-on value. If
    // the type has no usable entry in EffDefault, the default is 0; the index is tested before the
    // table is read.
    if (mask & FxRequest::kDefault) {
        unsigned char index = 0;
        if (GetDefaultTblIndex(std::uint8_t(type), &index) == FxResult::kDone &&
            index < kFxDefaultCount)
            info->defaultValue = EffDefault[index].words[kFerruleAlgoWord];
        else
            info->defaultValue = 0;
    }
    return result;
}

std::uint32_t CEffectDisp::GetSwtEQCurveData(int unit, int type, int, FX_PRMINFO* info,
                                             unsigned long mask)
{
    return readSpecialItem(unit, type, type == kFerrule, "", 12, 0, 0, false, info, mask);
}

// --- Reading the surround items (positions 92 to 131) ---------------------------------------

// The common part of the surround readers: the range check, the type, and the value, presence
// and kind; the caller fills the value.
std::uint32_t CEffectDisp::readSurroundItem(int type, int pos, int first, int last, bool present,
                                            FX_PRMINFO* info, unsigned long mask) const
{
    // Each reader passes its own first and last position, so it refuses a foreign position even
    // when it is called directly and not through GetSubParam.
    if (pos < first || pos > last || !info)
        return FxResult::kOutOfRange;
    if (mask & FxRequest::kEffectType)
        info->effectType = std::uint8_t(type);
    // Same double answer as in readSpecialItem: kDone with enabled 0 when visibility is asked for,
    // kNotOfType otherwise. Callers must test present before they touch the model.
    if (!present) {
        if (mask & FxRequest::kVisibility) {
            info->enabled = 0;
            return FxResult::kDone;
        }
        return FxResult::kNotOfType;
    }
    if (mask & FxRequest::kVisibility)
        info->enabled = 1;
    if (mask & FxRequest::kControlKind)
        info->controlKind = 0;
    if (mask & FxRequest::kValue)
        info->value = 0;
    // These items have no name or text of their own; a caller asking for them gets blanks
    // rather than what its record held before.
    if (mask & FxRequest::kName)
        putText(info->name, "");
    if (mask & FxRequest::kText)
        putText(info->text, "");
    // Maximum, minimum, default, element, channel and parameter are not touched here, unlike in
    // readSpecialItem. Unless the calling reader sets them, they keep what the caller's record
    // held.
    return FxResult::kDone;
}

std::int32_t CEffectDisp::specialWord(int unit, std::uint32_t param) const
{
    // Reads a raw word on the unit's own channel. The element is used directly, so callers settle
    // type and position first and the unit must be a valid channel of kEffect.
    return element(kEffect)->GetIndParam(std::uint32_t(unit), param);
}

std::uint32_t CEffectDisp::GetTimecodeData(int, int type, int pos, FX_PRMINFO* info,
                                           unsigned long mask)
{
    // Only presence is reported; the value stays 0.
    return readSurroundItem(type, pos, 92, 92, type == kRoomEr || type == kAutoDoppler, info, mask);
}

std::uint32_t CEffectDisp::GetJoyStickCtrlData(int, int type, int pos, FX_PRMINFO* info,
                                               unsigned long mask)
{
    const bool present = isSurround(type);
    const std::uint32_t result = readSurroundItem(type, pos, 93, 93, present, info, mask);
    // The link is read from channel 0, so the unit plays no part in the answer.
    if (result == FxResult::kDone && present && (mask & FxRequest::kValue))
        info->value = element(kBackupKeySelect)->GetIndParam(0, kKeySelectEffLink);
    return result;
}

std::uint32_t CEffectDisp::GetAutoStatusData(int unit, int type, int pos, FX_PRMINFO* info,
                                             unsigned long mask)
{
    const bool present = isSurround(type);
    const std::uint32_t result = readSurroundItem(type, pos, 94, 96, present, info, mask);
    if (result == FxResult::kDone && present && (mask & FxRequest::kValue)) {
        // RTZ shows the status 2, STOP 0, PLAY 1.
        static const std::int32_t shown[3] = {2, 0, 1};
        // The three positions act like radio buttons on one word. With a status of 1, position 96
        // gives 1 while 94 and 95 give 0. The table must match the one in SetAutoStatusData.
        info->value = specialWord(unit, statusWord(type)) == shown[pos - 94] ? 1 : 0;
    }
    return result;
}

std::uint32_t CEffectDisp::GetAutoTrigData(int unit, int type, int pos, FX_PRMINFO* info,
                                           unsigned long mask)
{
    const bool present = type == kRoomEr || type == kAutoDoppler;
    const std::uint32_t result = readSurroundItem(type, pos, 97, 97, present, info, mask);
    // The same word holds the upper bits of the first time, so only the trigger bit is tested:
    // 0x2006 gives 1 and 0x0006 gives 0.
    if (result == FxResult::kDone && present && (mask & FxRequest::kValue))
        info->value = (specialWord(unit, triggerWord(type)) & kTriggerBit) ? 1 : 0;
    return result;
}

std::uint32_t CEffectDisp::GetAutoPBModeData(int unit, int type, int pos, FX_PRMINFO* info,
                                             unsigned long mask)
{
    const bool present = type == kRoomEr || type == kAutoDoppler;
    const std::uint32_t result = readSurroundItem(type, pos, 98, 98, present, info, mask);
    if (result != FxResult::kDone || !present)
        return result;
    if (mask & FxRequest::kValue)
        info->value = specialWord(unit, playbackModeWord(type));
    // The maximum comes from the model because readSurroundItem does not set one.
    if (mask & FxRequest::kMaximum)
        info->max = element(kEffect)->GetIndParamMax(playbackModeWord(type), std::uint32_t(unit));
    return result;
}

std::uint32_t CEffectDisp::GetAutoSetKeyData(int, int type, int pos, FX_PRMINFO* info,
                                             unsigned long mask)
{
    return readSurroundItem(type, pos, 99, 101, type == kRoomEr, info, mask);
}

std::uint32_t CEffectDisp::GetAutoAutomuteData(int unit, int type, int pos, FX_PRMINFO* info,
                                               unsigned long mask)
{
    const bool present = type == kAutoDoppler;
    const std::uint32_t result = readSurroundItem(type, pos, 102, 102, present, info, mask);
    if (result == FxResult::kDone && present && (mask & FxRequest::kValue))
        info->value = specialWord(unit, kEffectParam1 + 9);
    return result;
}

std::uint32_t CEffectDisp::GetAutoTimeData(int unit, int type, int pos, FX_PRMINFO* info,
                                           unsigned long mask)
{
    const bool present = type == kRoomEr || type == kAutoDoppler;
    const std::uint32_t result = readSurroundItem(type, pos, 103, 106, present, info, mask);
    if (result != FxResult::kDone || !present || !(mask & FxRequest::kValue))
        return result;
    // The time of the other surround type has no words here.
    std::uint32_t high = 0;
    // Each time takes two neighbouring words, the upper first. Position 103 uses words 27 and 28;
    // 104, 105 and 106 use 16 and 17, 18 and 19, 20 and 21.
    if (type == kRoomEr && pos == 103)
        high = kEffectParam1 + 27;
    else if (type == kAutoDoppler && pos >= 104)
        high = kEffectParam1 + 16 + std::uint32_t(2 * (pos - 104));
    else
        return FxResult::kOutOfRange;
    // Joins the 14-bit halves. An upper word of 6 and a lower one of 1696 give 6 * 16384 + 1696 =
    // 100000.
    const std::int32_t value =
        ((specialWord(unit, high) & kWordBits) << 14) | (specialWord(unit, high + 1) & kWordBits);
    // A set trigger would add 0x8000000 to the first time of either type; the mask takes it out
    // again.
    info->value = value & kTimeBits;
    return result;
}

std::uint32_t CEffectDisp::GetFrotRotModeData(int unit, int type, int pos, FX_PRMINFO* info,
                                              unsigned long mask)
{
    const bool present = type == kFieldRotation;
    const std::uint32_t result = readSurroundItem(type, pos, 107, 108, present, info, mask);
    // One word holds the mode, and the two positions show it from opposite sides: 0 lights 107 and
    // 1 lights 108. Any other stored value lights neither.
    if (result == FxResult::kDone && present && (mask & FxRequest::kValue))
        info->value = specialWord(unit, kEffectParam1 + 29) == (pos == 107 ? 0 : 1) ? 1 : 0;
    return result;
}

std::uint32_t CEffectDisp::GetIsspMapData(int, int type, int pos, FX_PRMINFO* info,
                                          unsigned long mask)
{
    // Each map position belongs to exactly one type, so the pair decides presence and at most one
    // of the three is enabled for a unit.
    const bool present = (pos == 109 && type == kRoomEr) || (pos == 110 && type == kAutoDoppler) ||
                         (pos == 111 && type == kFieldRotation);
    return readSurroundItem(type, pos, 109, 111, present, info, mask);
}

// The hidden words keep what the console computed; their default is the model's power-on value,
// as the surround types have no factory setting of their own.
std::uint32_t CEffectDisp::readHiddenWord(int unit, int type, int pos, int first, int last,
                                          int ownType, FX_PRMINFO* info, unsigned long mask)
{
    const bool present = type == ownType;
    const std::uint32_t result = readSurroundItem(type, pos, first, last, present, info, mask);
    if (result != FxResult::kDone || !present)
        return result;
    // The word is shown raw: for words that hold half of a time, the value is that half, with the
    // trigger bit still in it.
    const int word = hiddenWord(type, pos);
    if (word < 0)
        return FxResult::kOutOfRange;
    const auto param = std::uint32_t(kEffectParam1 + word);
    if (mask & FxRequest::kValue)
        info->value = specialWord(unit, param);
    if (mask & FxRequest::kDefault)
        info->defaultValue = element(kEffect)->GetIndParamDefault(param);
    return result;
}

std::uint32_t CEffectDisp::GetErxHiddenParamData(int unit, int type, int pos, FX_PRMINFO* info,
                                                 unsigned long mask)
{
    return readHiddenWord(unit, type, pos, 112, 116, kRoomEr, info, mask);
}

std::uint32_t CEffectDisp::GetAdopHiddenParamData(int unit, int type, int pos, FX_PRMINFO* info,
                                                  unsigned long mask)
{
    return readHiddenWord(unit, type, pos, 117, 130, kAutoDoppler, info, mask);
}

std::uint32_t CEffectDisp::GetFrotHiddenParamData(int unit, int type, int pos, FX_PRMINFO* info,
                                                  unsigned long mask)
{
    return readHiddenWord(unit, type, pos, 131, 131, kFieldRotation, info, mask);
}

// --- Writing ------------------------------------------------------------------------------

std::uint32_t CEffectDisp::writeSpecial(std::uint32_t storedIn, std::uint32_t channel,
                                        std::uint32_t param, std::int32_t value,
                                        unsigned long flags)
{
    // Every plain write of this section ends here. The value and its dirty flags go to the model
    // in one call, and the model's answer is reduced to kDone or kRefused.
    CElement* target = element(storedIn);
    if (!target)
        return FxResult::kRefused;
    return writeResult(target->SetIndParamAndDirty(channel, param, value, std::uint32_t(flags)));
}

std::uint32_t CEffectDisp::SetSubParam(int unit, int pos, int value, unsigned long flags)
{
    const int type = unitType(unit);
    if (type < 0 || type > kLastType)
        return FxResult::kNotOfType;
    FX_PRMINFO info{};
    // Asking for visibility alone checks position and type without reading a value.
    const std::uint32_t read = GetSubParam(unit, pos, &info, FxRequest::kVisibility);
    if (!(read & FxResult::kDone))
        return read;
    // An absent item answers such a query with kDone, so enabled is what shows that the type lacks
    // it. Without this test, writes would reach words that mean something else for the unit's
    // type.
    if (info.enabled == 0)
        return FxResult::kOutOfRange;
    const auto channel = std::uint32_t(unit);
    switch (pos) {
    // Value is passed on as given for the plain items here. The setters called further down may
    // bring it into range or merge it with other bits first.
    case 64:
        return writeSpecial(kEffect, channel, kEffectMix, value, flags);
    case 65:
        return writeSpecial(kEffect, channel, kEffectBypass, value, flags);
    case 66:
        return SetBPMData(unit, pos, value, flags);
    case 67:
        return writeSpecial(kBackupEffect, channel, kEffectMidiClkFlag, value, flags);
    case 72:
        // Written to channel 0 and not to the unit's channel, matching the read side.
        return writeSpecial(kBackupKeySelect, 0, kKeySelectEffLink, value, flags);
    case 79:
        return writeSpecial(kBackupEffect, channel, kEffectPanTrig, value, flags);
    case 81:
    case 82:
    case 83:
        return SetDynSoloData(unit, pos, value, flags);
    case 85:
        return writeSpecial(kBackupEffect, channel, kEffectGRSelect, value, flags);
    case 87:
    case 88:
        return SetSwtEQAlgoTypeData(unit, pos, value, flags);
    case 93:
        return SetJoyStickCtrlData(unit, pos, value, flags);
    case 94:
    case 95:
    case 96:
        return SetAutoStatusData(unit, pos, value, flags);
    case 97:
        return SetAutoTrigData(unit, pos, value, flags);
    case 98:
        return SetAutoPBModeData(unit, pos, value, flags);
    case 102:
        return SetAutoAutomuteData(unit, pos, value, flags);
    case 103:
    case 104:
    case 105:
    case 106:
        return SetAutoTimeData(unit, pos, value, flags);
    case 107:
    case 108:
        return SetFrotRotModeData(unit, pos, value, flags);
    default:
        if (pos >= 112 && pos <= 116)
            return SetErxHiddenParamData(unit, pos, value, flags);
        if (pos >= 117 && pos <= 130)
            return SetAdopHiddenParamData(unit, pos, value, flags);
        if (pos == 131)
            return SetFrotHiddenParamData(unit, pos, value, flags);
        // Read-only items, or buttons and meters the editor handles itself.
        return FxResult::kOutOfRange;
    }
}

std::uint32_t CEffectDisp::SetDynSoloData(int unit, int pos, int value, unsigned long flags)
{
    // The setter repeats the position and type checks, so it also holds when called without
    // SetSubParam.
    if (pos < 81 || pos > 83 || !isOneOf(unitType(unit), {kMultiBandDyna, kComp51, kCompand51}))
        return FxResult::kOutOfRange;
    return writeSpecial(kEffect, std::uint32_t(unit), std::uint32_t(kEffectParam1 + 29 + pos - 81),
                        switchValue(value), flags);
}

std::uint32_t CEffectDisp::SetSwtEQAlgoTypeData(int unit, int pos, int value, unsigned long flags)
{
    // A wrong position has its own answer here, kWrongEqPosition, while a wrong type gives
    // kOutOfRange.
    if (pos != 87 && pos != 88)
        return FxResult::kWrongEqPosition;
    if (unitType(unit) != kFerrule)
        return FxResult::kOutOfRange;
    // Both positions write the same word with the same value, so 87 and 88 have the same effect
    // here.
    return writeSpecial(kEffect, std::uint32_t(unit), kEffectParam1 + kFerruleAlgoWord,
                        switchValue(value), flags);
}

std::uint32_t CEffectDisp::SetJoyStickCtrlData(int unit, int pos, int value, unsigned long flags)
{
    if (pos != 93 || !isSurround(unitType(unit)))
        return FxResult::kOutOfRange;
    return writeSpecial(kBackupKeySelect, 0, kKeySelectEffLink, switchValue(value), flags);
}

std::uint32_t CEffectDisp::SetAutoStatusData(int unit, int pos, int value, unsigned long flags)
{
    const int type = unitType(unit);
    if (pos < 94 || pos > 96 || !isSurround(type))
        return FxResult::kOutOfRange;
    // The transport keys are buttons: only a press moves the status.
    if (value != 1)
        return FxResult::kOutOfRange;
    // 94 stores 2, 95 stores 0 and 96 stores 1. GetAutoStatusData compares against the same
    // numbers, so both tables have to change together.
    static const std::int32_t status[3] = {2, 0, 1};
    return writeSpecial(kEffect, std::uint32_t(unit), statusWord(type), status[pos - 94], flags);
}

std::uint32_t CEffectDisp::SetAutoTrigData(int unit, int pos, int value, unsigned long flags)
{
    const int type = unitType(unit);
    if (pos != 97 || (type != kRoomEr && type != kAutoDoppler))
        return FxResult::kOutOfRange;
    const std::uint32_t word = triggerWord(type);
    // The word is read first and its time bits are put back, because the write replaces all of it;
    // without this, setting the trigger would shift the first time.
    const std::int32_t kept = specialWord(unit, word) & kTimeHighBits;
    // Only bit 0 of the value counts here, so 2 clears the trigger, unlike switchValue, which
    // takes it as on. With 0x2006 stored, a value of 0 leaves 0x0006.
    return writeSpecial(kEffect, std::uint32_t(unit), word, kept | ((value & 1) ? kTriggerBit : 0),
                        flags);
}

std::uint32_t CEffectDisp::SetAutoPBModeData(int unit, int pos, int value, unsigned long flags)
{
    const int type = unitType(unit);
    if (pos != 98 || (type != kRoomEr && type != kAutoDoppler))
        return FxResult::kOutOfRange;
    return writeSpecial(kEffect, std::uint32_t(unit), playbackModeWord(type), value, flags);
}

std::uint32_t CEffectDisp::SetAutoAutomuteData(int unit, int pos, int value, unsigned long flags)
{
    if (pos != 102 || unitType(unit) != kAutoDoppler)
        return FxResult::kOutOfRange;
    return writeSpecial(kEffect, std::uint32_t(unit), kEffectParam1 + 9, value, flags);
}

std::uint32_t CEffectDisp::SetAutoTimeData(int unit, int pos, int value, unsigned long flags)
{
    const int type = unitType(unit);
    // A time before the start of the automation is the start.
    const std::int32_t time = std::max(value, 0);
    // Splits the time into 13 upper and 14 lower bits: 100000 gives 6 and 1696. Bits above the
    // 27th are dropped, so 0x8000000 is stored as 0.
    const std::int32_t high = (time >> 14) & kTimeHighBits;
    const std::int32_t low = time & kWordBits;
    if (type == kRoomEr && pos == 103) {
        const std::uint32_t word = kEffectParam1 + 27;
        // The trigger lives in the same word as the upper bits, so it is read and put back to keep
        // a new time from clearing it.
        const std::int32_t trigger = specialWord(unit, word) & kTriggerBit;
        const std::uint32_t first =
            writeSpecial(kEffect, std::uint32_t(unit), word, high | trigger, flags);
        const std::uint32_t second =
            writeSpecial(kEffect, std::uint32_t(unit), word + 1, low, flags);
        // Both writes are tried even if the first is refused. The answer is then kRefused,
        // although one half of the time may have changed.
        return first == FxResult::kDone && second == FxResult::kDone ? FxResult::kDone
                                                                     : FxResult::kRefused;
    }
    if (type == kAutoDoppler && pos >= 104 && pos <= 106) {
        // 104, 105 and 106 start at words 16, 18 and 20, the same pairs that GetAutoTimeData
        // reads.
        const int word = 16 + 2 * (pos - 104);
        FX_PRM prm{};
        // The whole set of words is loaded because the rule applied below can move the other times
        // along with the one being set.
        SetPrmBuf(unit, &prm);
        // Only the first of the three times shares its word with the trigger, so the other two get
        // none.
        const int trigger = pos == 104 ? (prm.words[word] & kTriggerBit) : 0;
        prm.words[word] = std::uint16_t(high | trigger);
        prm.words[word + 1] = std::uint16_t(low);
        // This runs on the buffer before anything is stored, so a failure leaves the model as it
        // was.
        const std::uint32_t kept = UpdateAdopDispPrmData(unit, word, &prm);
        if (!(kept & FxResult::kDone))
            return kept;
        // This result stands unless a hidden word is refused below, which turns it into kRefused.
        // The loop goes on after a refusal, so the remaining words are still written.
        std::uint32_t result = UpdateMemory(unit, &prm, flags);
        // The times live in the hidden words past the type's knobs, which the buffer's write
        // leaves alone: they go in here, with whatever the time rule moved among them.
        for (int k = fx_type[kAutoDoppler].wordCount; k < kLastAutoDopplerHiddenWord + 1; ++k)
            if (writeSpecial(kEffect, std::uint32_t(unit), std::uint32_t(kEffectParam1 + k),
                             prm.words[k], flags) != FxResult::kDone)
                result = FxResult::kRefused;
        return result;
    }
    return FxResult::kOutOfRange;
}

std::uint32_t CEffectDisp::SetFrotRotModeData(int unit, int pos, int value, unsigned long flags)
{
    if ((pos != 107 && pos != 108) || unitType(unit) != kFieldRotation)
        return FxResult::kOutOfRange;
    // 107 is the inverse of 108: a value of 1 at 107 stores 0 and a value of 0 stores 1, while 108
    // stores 1 for anything from 1 up. This mirrors GetFrotRotModeData.
    const std::int32_t mode = pos == 107 ? (value == 0 ? 1 : 0) : (value >= 1 ? 1 : 0);
    return writeSpecial(kEffect, std::uint32_t(unit), kEffectParam1 + 29, mode, flags);
}

std::uint32_t CEffectDisp::writeHiddenWord(int unit, int pos, int ownType, int value,
                                           unsigned long flags)
{
    const int type = unitType(unit);
    // hiddenWord is asked only when the unit has the owner's type; a wrong type and a wrong
    // position both end as -1 and are refused together.
    const int word = type == ownType ? hiddenWord(type, pos) : -1;
    if (word < 0)
        return FxResult::kOutOfRange;
    // The value replaces the whole word. At positions 112 and 117 that word holds the trigger and
    // the upper time bits, so the caller has to supply both; nothing is merged as in
    // SetAutoTrigData.
    return writeSpecial(kEffect, std::uint32_t(unit), std::uint32_t(kEffectParam1 + word), value,
                        flags);
}

std::uint32_t CEffectDisp::SetErxHiddenParamData(int unit, int pos, int value, unsigned long flags)
{
    return writeHiddenWord(unit, pos, kRoomEr, value, flags);
}

std::uint32_t CEffectDisp::SetAdopHiddenParamData(int unit, int pos, int value, unsigned long flags)
{
    return writeHiddenWord(unit, pos, kAutoDoppler, value, flags);
}

std::uint32_t CEffectDisp::SetFrotHiddenParamData(int unit, int pos, int value, unsigned long flags)
{
    return writeHiddenWord(unit, pos, kFieldRotation, value, flags);
}

// --- Dirty flags --------------------------------------------------------------------------

// The automation word of a position for its dirty operations; element 0 with the answer when
// the type or position is not one of the operation's.
static Stored automationAddress(int type, int pos, std::uint32_t& answer)
{
    // Callers must look at answer before using the address: on any failure the returned address is
    // empty.
    answer = FxResult::kDone;
    if (pos >= 94 && pos <= 96) {
        // The status exists for all three surround types, while the trigger and playback mode
        // below exclude kFieldRotation.
        if (!isSurround(type))
            return answer = FxResult::kNotOfType, Stored{};
        return effectParam(statusWord(type));
    }
    if (pos == 97 || pos == 98) {
        if (type != kRoomEr && type != kAutoDoppler)
            return answer = FxResult::kNotOfType, Stored{};
        return effectParam(pos == 97 ? triggerWord(type) : playbackModeWord(type));
    }
    answer = FxResult::kOutOfRange;
    return {};
}

std::uint32_t CEffectDisp::getDirtyAt(int unit, std::uint32_t storedIn, std::uint32_t param,
                                      bool onChannelZero, unsigned long kind, unsigned char flag)
{
    // A missing element counts as not dirty and gives 0, not an error code.
    CElement* target = element(storedIn);
    if (!target)
        return 0;
    const std::uint32_t channel = onChannelZero ? 0 : std::uint32_t(unit);
    // The model's answer is reduced to 0 or 1. The flag is handed through to the model, where it
    // can make the read clear what it reports.
    return target->GetIndParamDirty(channel, param, std::uint32_t(kind), flag) != 0 ? 1 : 0;
}

std::uint32_t CEffectDisp::markDirtyAt(int unit, std::uint32_t storedIn, std::uint32_t param,
                                       bool onChannelZero, unsigned long flags, bool set)
{
    CElement* target = element(storedIn);
    if (!target)
        return FxResult::kRefused;
    const std::uint32_t channel = onChannelZero ? 0 : std::uint32_t(unit);
    const int answer = set ? target->SetIndParamDirty(channel, param, std::uint32_t(flags))
                           : target->ResetIndParamDirty(channel, param, std::uint32_t(flags));
    // Any negative answer counts as refused here, a stricter rule than writeAccepted, which takes
    // -4 and -10 as success for values.
    return answer < 0 ? FxResult::kRefused : FxResult::kDone;
}

std::uint32_t CEffectDisp::automationDirty(int unit, int pos, int wantedFirst, int wantedLast,
                                           int operation, unsigned long kinds, unsigned char flag)
{
    // The wanted range ties each public method to its own positions, although automationAddress
    // knows all of 94 to 98.
    if (pos < wantedFirst || pos > wantedLast)
        return FxResult::kOutOfRange;
    std::uint32_t answer = FxResult::kDone;
    const Stored at = automationAddress(unitType(unit), pos, answer);
    if (answer != FxResult::kDone)
        return answer;
    // Operation 0 reads, a positive one sets and a negative one resets. kinds carries the kind for
    // a read and the flags for a mark; flag matters only when reading.
    if (operation == 0)
        return getDirtyAt(unit, at.element, at.param, at.onChannelZero, kinds, flag);
    return markDirtyAt(unit, at.element, at.param, at.onChannelZero, kinds, operation > 0);
}

std::uint32_t CEffectDisp::GetAutoStatusDataParamDirty(int unit, int pos, unsigned long kind,
                                                       unsigned char flag)
{
    // Positions 94 to 96 share one status word, so they share its dirty state as well: a clearing
    // read at one position clears it for the other two.
    return automationDirty(unit, pos, 94, 96, 0, kind, flag);
}

std::uint32_t CEffectDisp::GetAutoTrigDataParamDirty(int unit, int pos, unsigned long kind,
                                                     unsigned char flag)
{
    return automationDirty(unit, pos, 97, 97, 0, kind, flag);
}

std::uint32_t CEffectDisp::GetAutoPBModeDataParamDirty(int unit, int pos, unsigned long kind,
                                                       unsigned char flag)
{
    return automationDirty(unit, pos, 98, 98, 0, kind, flag);
}

std::uint32_t CEffectDisp::SetAutoStatusDataParamDirty(int unit, int pos, unsigned long flags)
{
    return automationDirty(unit, pos, 94, 96, 1, flags, 0);
}

std::uint32_t CEffectDisp::SetAutoTrigDataParamDirty(int unit, int pos, unsigned long flags)
{
    return automationDirty(unit, pos, 97, 97, 1, flags, 0);
}

std::uint32_t CEffectDisp::SetAutoPBModeDataParamDirty(int unit, int pos, unsigned long flags)
{
    return automationDirty(unit, pos, 98, 98, 1, flags, 0);
}

std::uint32_t CEffectDisp::ResetAutoStatusDataParamDirty(int unit, int pos, unsigned long flags)
{
    return automationDirty(unit, pos, 94, 96, -1, flags, 0);
}

std::uint32_t CEffectDisp::ResetAutoTrigDataParamDirty(int unit, int pos, unsigned long flags)
{
    return automationDirty(unit, pos, 97, 97, -1, flags, 0);
}

std::uint32_t CEffectDisp::ResetAutoPBModeDataParamDirty(int unit, int pos, unsigned long flags)
{
    return automationDirty(unit, pos, 98, 98, -1, flags, 0);
}

std::uint32_t CEffectDisp::GetSwtEQParamDirty(int unit, int pos, unsigned long kind,
                                              unsigned char flag)
{
    if (pos != 89 || unitType(unit) != kFerrule)
        return FxResult::kNotOfType;
    CElement* effect = element(kEffect);
    // Every word is asked, so that a clearing read clears them all.
    bool dirty = false;
    // Covers the 24 curve words. The |= evaluates its right side every time, whereas a
    // short-circuiting || would stop asking after the first dirty word and leave the rest set.
    for (std::uint32_t param = kEffectParam1; param <= kFerruleLastCurveParam; ++param)
        dirty |=
            effect->GetIndParamDirty(std::uint32_t(unit), param, std::uint32_t(kind), flag) != 0;
    return dirty ? 1 : 0;
}

std::uint32_t CEffectDisp::GetSubParamDirty(int unit, int pos, unsigned long kind,
                                            unsigned char flag)
{
    FX_PRMINFO info{};
    // The presence test has to come before the address lookup, because dirtyAddress ignores the
    // type and would give a word that means something else for this unit.
    const std::uint32_t read = GetSubParam(unit, pos, &info, FxRequest::kVisibility);
    if (!(read & FxResult::kDone))
        return read;
    if (info.enabled == 0)
        return FxResult::kOutOfRange;
    // The curve spans many words and the automation words depend on the type, so neither fits the
    // one-address table; they are handled before dirtyAddress is asked.
    if (pos == 89)
        return GetSwtEQParamDirty(unit, pos, kind, flag);
    if (pos >= 94 && pos <= 96)
        return GetAutoStatusDataParamDirty(unit, pos, kind, flag);
    if (pos == 97)
        return GetAutoTrigDataParamDirty(unit, pos, kind, flag);
    if (pos == 98)
        return GetAutoPBModeDataParamDirty(unit, pos, kind, flag);
    const Stored at = dirtyAddress(pos);
    // Buttons, meters and other positions without an entry in dirtyAddress have no dirty state to
    // report.
    if (at.element == 0)
        return FxResult::kOutOfRange;
    return getDirtyAt(unit, at.element, at.param, at.onChannelZero, kind, flag);
}

std::uint32_t CEffectDisp::markSubParamDirty(int unit, int pos, unsigned long flags, bool set)
{
    FX_PRMINFO info{};
    const std::uint32_t read = GetSubParam(unit, pos, &info, FxRequest::kVisibility);
    if (!(read & FxResult::kDone))
        return read;
    if (info.enabled == 0)
        return FxResult::kOutOfRange;
    // The curve can be neither set nor reset through here. The freeze items at 69 to 71 can be
    // reset but not set.
    if (pos == 89 || (set && pos >= 69 && pos <= 71))
        return FxResult::kOutOfRange;
    if (pos >= 94 && pos <= 96)
        return set ? SetAutoStatusDataParamDirty(unit, pos, flags)
                   : ResetAutoStatusDataParamDirty(unit, pos, flags);
    if (pos == 97)
        return set ? SetAutoTrigDataParamDirty(unit, pos, flags)
                   : ResetAutoTrigDataParamDirty(unit, pos, flags);
    if (pos == 98)
        return set ? SetAutoPBModeDataParamDirty(unit, pos, flags)
                   : ResetAutoPBModeDataParamDirty(unit, pos, flags);
    const Stored at = dirtyAddress(pos);
    if (at.element == 0)
        return FxResult::kOutOfRange;
    // Sets or resets the flag of the whole word, so every position that shares the word is
    // affected.
    return markDirtyAt(unit, at.element, at.param, at.onChannelZero, flags, set);
}

std::uint32_t CEffectDisp::SetSubParamDirty(int unit, int pos, unsigned long flags)
{
    return markSubParamDirty(unit, pos, flags, true);
}

std::uint32_t CEffectDisp::ResetSubParamDirty(int unit, int pos, unsigned long flags)
{
    return markSubParamDirty(unit, pos, flags, false);
}
