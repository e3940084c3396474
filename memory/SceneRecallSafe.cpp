/*
 * Decides for one parameter of one channel whether a scene recall or a global paste may deliver
 * its value. A table assigns ranges of parameters to a category, a channel selection and a pair
 * test, and three records name the elements in which the user's choices are kept.
 * TableElementIsSelected joins the two, and the filters read its answer in opposite ways: a
 * selected parameter is held back from a recall but let through by a paste. Parameters outside the
 * table are likewise delivered by a recall and refused by a paste.
 */
#include "memory/SceneRecallSafe.h"
#include "ElementNumbers.h"

#include "memory/CCollectionBase.h"
#include "model/CElement.h"

#include <type_traits>

using namespace SceneRecallSafe;

// The filters are installed as the collections' deliver filters.
static_assert(std::is_same_v<decltype(&mem_SceneRecallSafe), CCollectionBase::DeliverFilter>);
// Because the type must match, mem_GlobalPasteFilter takes a value and a mask it has no use for.
static_assert(std::is_same_v<decltype(&mem_GlobalPasteFilter), CCollectionBase::DeliverFilter>);

namespace {

// Categories of the recall-safe and paste choices.
enum Category : std::uint8_t
{
    // These numbers are bit positions in the category mask that TableElementIsSelected reads from
    // the elements, so renumbering them changes what an existing mask selects.
    kCatFader = 0,
    kCatOn = 1,
    kCatPan = 2,
    kCatEQ = 3,
    kCatDynamics = 4,
    kCatGate = 5,
    kCatSendLevel = 6,
    kCatSendOn = 7,
    kCatDelay = 8,
    kCatRouting = 9,
};

// Indexes into the record's channel-selection elements.
enum SelectIndex : std::uint8_t
{
    // The order must match the channelSelect lists of all three records below, which are indexed
    // by these numbers.
    kSelInput = 0,
    kSelBus = 1,
    kSelAUX = 2,
    kSelMatrix = 3,
    kSelStereo = 4,
    kSelEffect = 5,
    kSelGEQ = 6,
    kSelConverter = 7,
    kSelRemote = 8,
    kSelPlugIn = 9,
    kSelInMasterFader = 0xA,
    kSelInMasterMute = 0xB,
    kSelOutMasterFader = 0xC,
    kSelOutMasterMute = 0xD,
};

// The low four bits of a channel map could also hold 14 and 15; TableElementIsSelected uses this
// count to turn them away before indexing.
constexpr std::uint32_t kNumSelect = 14;

// With no category number in the flags, such a row can be selected in all mode only; no bit of the
// category mask reaches it.
constexpr std::uint8_t kAllOnly = kFollowsAllMode;
constexpr std::uint8_t Cat(Category c)
{
    // The category is stored plus one so that 0 can mean none. kCatFader is stored as 1 and read
    // back as bit 0, mask 0x001; kCatRouting is stored as 10 and read back as bit 9, mask 0x200.
    return static_cast<std::uint8_t>(kFollowsAllMode | (c + 1));
}

// Builds a table row from plain numbers. The casts cut silently, so an element number must fit 16
// bits and a parameter index 8 bits.
constexpr ParamClassificationTable Row(std::uint32_t element, std::uint32_t first,
                                       std::uint32_t last, std::uint8_t flags, std::uint8_t map,
                                       PairTestProc test)
{
    return {static_cast<std::uint16_t>(element),
            static_cast<std::uint8_t>(first),
            static_cast<std::uint8_t>(last),
            flags,
            map,
            {0, 0},
            test};
}

// Parameter indexes used by the pair tests and the record.
constexpr std::uint32_t kPair = 0;
// The table leaves out the link parameters: the rows for kInputGate skip 1, those for the
// compressors skip 2 and those for kInputSurround skip 1. A link switch is therefore always
// delivered by a recall and never by a paste, whatever is selected.
constexpr std::uint32_t kGateLink = 1;
constexpr std::uint32_t kCompLink = 2;
constexpr std::uint32_t kSurroundLink = 1;
constexpr std::uint32_t kEnableParam = 0;
// In the recall-safe elements parameter 0 is the master switch, 1 the all mode and 2 the category
// mask. The paste element has no master switch here, so its all mode and mask sit one place lower,
// at 0 and 1.
constexpr std::uint32_t kRecallSafeMode = 1;
constexpr std::uint32_t kRecallSafeIndMode = 2;
constexpr std::uint32_t kGlobalPasteMode = 0;
constexpr std::uint32_t kGlobalPasteIndMode = 1;

// The sends of kInputAUX come in threes: on switch, pre switch, level.
constexpr std::uint32_t kNumInputSends = 12;
// The to-matrix elements alternate on switch and level.
constexpr std::uint32_t kNumMatrixSends = 8;

} // namespace

// Rows are searched in order; the first row of an element whose range holds a parameter
// classifies it. The buses, AUX, matrix and stereo outputs repeat the families of the input
// channels with their own elements. Their balance is classified with the input pans, as the
// channel copy treats pan and balance as one choice.
#define SEND_LEVEL(e, k, map, test) Row(e, 3 * (k) + 1, 3 * (k) + 2, Cat(kCatSendLevel), map, test)
// For send 2 the on switch is parameter 6, while parameters 7 and 8, the pre switch and the level,
// belong to the level category. The pre switch thus follows the level and not the on switch.
#define SEND_ON(e, k, map, test) Row(e, 3 * (k), 3 * (k), Cat(kCatSendOn), map, test)
// Matrix sends take two parameters each: send 3 has its on switch at 6 and its level at 7.
#define MATRIX_LEVEL(e, k, map, test)                                                              \
    Row(e, 2 * (k) + 1, 2 * (k) + 1, Cat(kCatSendLevel), map, test)
#define MATRIX_ON(e, k, map, test) Row(e, 2 * (k), 2 * (k), Cat(kCatSendOn), map, test)
// The send pans are a separate element but are classified with the levels, so choosing the level
// category takes them along.
#define MATRIX_SENDS(e, pan, map, test)                                                            \
    MATRIX_LEVEL(e, 0, map, test), MATRIX_LEVEL(e, 1, map, test), MATRIX_LEVEL(e, 2, map, test),   \
        MATRIX_LEVEL(e, 3, map, test), MATRIX_LEVEL(e, 4, map, test),                              \
        MATRIX_LEVEL(e, 5, map, test), MATRIX_LEVEL(e, 6, map, test),                              \
        MATRIX_LEVEL(e, 7, map, test), Row(pan, 0, 3, Cat(kCatSendLevel), map, test),              \
        MATRIX_ON(e, 0, map, test), MATRIX_ON(e, 1, map, test), MATRIX_ON(e, 2, map, test),        \
        MATRIX_ON(e, 3, map, test), MATRIX_ON(e, 4, map, test), MATRIX_ON(e, 5, map, test),        \
        MATRIX_ON(e, 6, map, test), MATRIX_ON(e, 7, map, test)
// The families every output shares: fader and group faders, on switch and group mutes, balance,
// EQ and group EQ, compressor and group dynamics, delay.
#define OUTPUT_FAMILIES(fader, on, balance, eq, comp, delay, group, map, test, compTest)           \
    Row(fader, 0, 1, Cat(kCatFader), map, test), Row(group, 0, 3, Cat(kCatFader), map, test),      \
        Row(on, 0, 0, Cat(kCatOn), map, test), Row(group, 4, 7, Cat(kCatOn), map, test),           \
        Row(balance, 0, 0, Cat(kCatPan), map, test), Row(eq, 0, 15, Cat(kCatEQ), map, test),       \
        Row(group, 12, 15, Cat(kCatEQ), map, test),                                                \
        Row(comp, 0, 1, Cat(kCatDynamics), map, compTest),                                         \
        Row(comp, 3, 9, Cat(kCatDynamics), map, compTest),                                         \
        Row(group, 8, 11, Cat(kCatDynamics), map, test),                                           \
        Row(delay, 0, 1, Cat(kCatDelay), map, test)

// The group elements are split among several categories by parameter range: kInputGroup 0-7 goes
// with the faders, 8-15 with the on switches, 16-19 with dynamics and 20-23 with EQ. A new row
// must not cover a parameter that an earlier row of the same element already holds, or it will
// never be reached for it. Matrix and stereo rows halve the channel, so both channels of a pair
// read the same selection and need no pair test. Rows with flags 0 skip the mode and category
// tests altogether.
const ParamClassificationTable classifiedScenePrmTable[] = {
    // Input channels.
    Row(kInputPhase, 0, 0, kAllOnly, kSelInput, checkPairInput),
    Row(kInputInsert, 0, 2, kAllOnly, kSelInput, checkPairInput),
    Row(kInputAttenuator, 0, 1, kAllOnly, kSelInput, checkPairInput),
    Row(kInputSurround, 0, 0, kAllOnly, kSelInput, checkPairInputSurr),
    Row(kInputSurround, 2, 12, kAllOnly, kSelInput, checkPairInputSurr),
    Row(kInputFader, 0, 1, Cat(kCatFader), kSelInput, checkPairInput),
    Row(kInputGroup, 0, 7, Cat(kCatFader), kSelInput, checkPairInput),
    Row(kInputChannelOn, 0, 0, Cat(kCatOn), kSelInput, checkPairInput),
    Row(kInputGroup, 8, 15, Cat(kCatOn), kSelInput, checkPairInput),
    Row(kInputChannelPan, 0, 0, Cat(kCatPan), kSelInput, checkPairInput),
    Row(kInputEQ, 0, 15, Cat(kCatEQ), kSelInput, checkPairInput),
    Row(kInputGroup, 20, 23, Cat(kCatEQ), kSelInput, checkPairInput),
    Row(kInputComp, 0, 1, Cat(kCatDynamics), kSelInput, checkPairInputComp),
    Row(kInputComp, 3, 9, Cat(kCatDynamics), kSelInput, checkPairInputComp),
    Row(kInputGroup, 16, 19, Cat(kCatDynamics), kSelInput, checkPairInput),
    Row(kInputGate, 0, 0, Cat(kCatGate), kSelInput, checkPairInputGate),
    Row(kInputGate, 2, 10, Cat(kCatGate), kSelInput, checkPairInputGate),
    SEND_LEVEL(kInputAUX, 0, kSelInput, checkPairInput),
    SEND_LEVEL(kInputAUX, 1, kSelInput, checkPairInput),
    SEND_LEVEL(kInputAUX, 2, kSelInput, checkPairInput),
    SEND_LEVEL(kInputAUX, 3, kSelInput, checkPairInput),
    SEND_LEVEL(kInputAUX, 4, kSelInput, checkPairInput),
    SEND_LEVEL(kInputAUX, 5, kSelInput, checkPairInput),
    SEND_LEVEL(kInputAUX, 6, kSelInput, checkPairInput),
    SEND_LEVEL(kInputAUX, 7, kSelInput, checkPairInput),
    SEND_LEVEL(kInputAUX, 8, kSelInput, checkPairInput),
    SEND_LEVEL(kInputAUX, 9, kSelInput, checkPairInput),
    SEND_LEVEL(kInputAUX, 10, kSelInput, checkPairInput),
    SEND_LEVEL(kInputAUX, 11, kSelInput, checkPairInput),
    Row(kInputAUXPan, 0, 5, Cat(kCatSendLevel), kSelInput, checkPairInput),
    SEND_ON(kInputAUX, 0, kSelInput, checkPairInput),
    SEND_ON(kInputAUX, 1, kSelInput, checkPairInput),
    SEND_ON(kInputAUX, 2, kSelInput, checkPairInput),
    SEND_ON(kInputAUX, 3, kSelInput, checkPairInput),
    SEND_ON(kInputAUX, 4, kSelInput, checkPairInput),
    SEND_ON(kInputAUX, 5, kSelInput, checkPairInput),
    SEND_ON(kInputAUX, 6, kSelInput, checkPairInput),
    SEND_ON(kInputAUX, 7, kSelInput, checkPairInput),
    SEND_ON(kInputAUX, 8, kSelInput, checkPairInput),
    SEND_ON(kInputAUX, 9, kSelInput, checkPairInput),
    SEND_ON(kInputAUX, 10, kSelInput, checkPairInput),
    SEND_ON(kInputAUX, 11, kSelInput, checkPairInput),
    Row(kInputDelay, 0, 3, Cat(kCatDelay), kSelInput, checkPairInput),
    Row(kInputRouting, 0, 10, Cat(kCatRouting), kSelInput, checkPairInput),

    // Buses.
    Row(kBusInsert, 0, 2, kAllOnly, kSelBus, checkPairBus),
    Row(kBusAttenuator, 0, 1, kAllOnly, kSelBus, checkPairBus),
    Row(kBusToStereo, 0, 2, kAllOnly, kSelBus, checkPairBus),
    OUTPUT_FAMILIES(kBusFader, kBusChannelOn, kBusBalance, kBusEQ, kBusComp, kBusDelay,
                    kBusOutGroup, kSelBus, checkPairBus, checkPairBusComp),
    MATRIX_SENDS(kBusToMatrix, kBusToMatrixPan, kSelBus, checkPairBus),

    // AUX outputs.
    Row(kAUXInsert, 0, 2, kAllOnly, kSelAUX, checkPairAUX),
    Row(kAUXAttenuator, 0, 1, kAllOnly, kSelAUX, checkPairAUX),
    Row(kAUXType, 0, 0, kAllOnly, kSelAUX, checkPairAUX),
    Row(kAuxSendPrePoint, 0, 0, kAllOnly, kSelAUX, checkPairAUX),
    OUTPUT_FAMILIES(kAUXFader, kAUXChannelOn, kAUXBalance, kAUXEQ, kAUXComp, kAUXDelay,
                    kAUXOutGroup, kSelAUX, checkPairAUX, checkPairAUXComp),
    MATRIX_SENDS(kAUXToMatrix, kAUXToMatrixPan, kSelAUX, checkPairAUX),

    // Matrix outputs: one selection per pair.
    Row(kMatrixInsert, 0, 2, kAllOnly, kMapHalfChannel | kSelMatrix, checkPairDefault),
    Row(kMatrixAttenuator, 0, 1, kAllOnly, kMapHalfChannel | kSelMatrix, checkPairDefault),
    OUTPUT_FAMILIES(kMatrixFader, kMatrixChannelOn, kMatrixBalance, kMatrixEQ, kMatrixComp,
                    kMatrixDelay, kMatrixOutGroup, kMapHalfChannel | kSelMatrix, checkPairDefault,
                    checkPairDefault),

    // Stereo outputs: one selection for L and R.
    Row(kStereoInsert, 0, 2, kAllOnly, kMapHalfChannel | kSelStereo, checkPairDefault),
    Row(kStereoAttenuator, 0, 1, kAllOnly, kMapHalfChannel | kSelStereo, checkPairDefault),
    OUTPUT_FAMILIES(kStereoFader, kStereoChannelOn, kStereoBalance, kStereoEQ, kStereoComp,
                    kStereoDelay, kStereoOutGroup, kMapHalfChannel | kSelStereo, checkPairDefault,
                    checkPairDefault),
    MATRIX_SENDS(kStereoToMatrix, kStereoToMatrixPan, kMapHalfChannel | kSelStereo,
                 checkPairDefault),

    // Whole elements, selected by channel alone.
    Row(kEffect, 0, 54, 0, kMapChannel0 | kSelEffect, checkPairDefault),
    Row(kGEQ, 0, 39, 0, kMapChannel0 | kSelGEQ, checkPairDefault),
    Row(kCorvane, 0, 33, 0, kMapChannel0 | kSelConverter, checkPairDefault),
    Row(kRemote, 0, 73, 0, kMapChannel0 | kSelRemote, checkPairDefault),
    Row(kPlugin, 0, 37, 0, kMapChannel0 | kSelPlugIn, checkPairDefault),
    Row(kInFaderGrpMaster, 0, 2, 0, kMapChannel0 | kSelInMasterFader, checkPairDefault),
    Row(kSceneInputGroup, 25, 25, 0, kMapChannel0 | kSelInMasterFader, checkPairDefault),
    Row(kInMuteGrpMaster, 0, 0, 0, kMapChannel0 | kSelInMasterMute, checkPairDefault),
    Row(kSceneInputGroup, 26, 26, 0, kMapChannel0 | kSelInMasterMute, checkPairDefault),
    Row(kOutFaderGrpMaster, 0, 2, 0, kMapChannel0 | kSelOutMasterFader, checkPairDefault),
    Row(kSceneOutputGroup, 17, 17, 0, kMapChannel0 | kSelOutMasterFader, checkPairDefault),
    Row(kOutMuteGrpMaster, 0, 0, 0, kMapChannel0 | kSelOutMasterMute, checkPairDefault),
    Row(kSceneOutputGroup, 18, 18, 0, kMapChannel0 | kSelOutMasterMute, checkPairDefault),
};

#undef SEND_LEVEL
#undef SEND_ON
#undef MATRIX_LEVEL
#undef MATRIX_ON
#undef MATRIX_SENDS
#undef OUTPUT_FAMILIES

// Taken from the array itself, so it follows when rows are added or removed.
const std::size_t classifiedScenePrmTableSize =
    sizeof classifiedScenePrmTable / sizeof classifiedScenePrmTable[0];

// All mode and category mask are read from the same element. mem_SceneRecallSafe also looks for
// the master switch in the all-mode element, so that field must name the element holding parameter
// 0 as the enable. The list follows SelectIndex, and the closing 0 is the parameter read in each
// selection element.
const TargetSelectParam sceneRecallSafeTargetSelectPrm = {
    kSceneRecallSafeEnable,
    kRecallSafeMode,
    kSceneRecallSafeEnable,
    kRecallSafeIndMode,
    {kSceneRecallSafeIn, kSceneRecallSafeBus, kSceneRecallSafeAUX, kSceneRecallSafeMatrix,
     kSceneRecallSafeStereo, kSceneRecallSafeEffect, kSceneRecallSafeGEQ, kSceneRecallSafeCorvane,
     kSceneRecallSafeRemote, kSceneRecallSafePlugIn, kSceneRecallSafeInMasterFader,
     kSceneRecallSafeInMasterMute, kSceneRecallSafeOutMasterFader, kSceneRecallSafeOutMasterMute},
    0};

// The same layout over the global elements; RecallSafeRecord picks this record or the scene's,
// never a mixture of both.
const TargetSelectParam globalRecallSafeTargetSelectPrm = {
    kGlobalRecallSafeEnable,
    kRecallSafeMode,
    kGlobalRecallSafeEnable,
    kRecallSafeIndMode,
    {kGlobalRecallSafeIn, kGlobalRecallSafeBus, kGlobalRecallSafeAUX, kGlobalRecallSafeMatrix,
     kGlobalRecallSafeStereo, kGlobalRecallSafeEffect, kGlobalRecallSafeGEQ,
     kGlobalRecallSafeCorvane, kGlobalRecallSafeRemote, kGlobalRecallSafePlugIn,
     kGlobalRecallSafeInMasterFader, kGlobalRecallSafeInMasterMute, kGlobalRecallSafeOutMasterFader,
     kGlobalRecallSafeOutMasterMute},
    0};

// Used by the paste filter and the validity check, neither of which looks for a master switch.
const TargetSelectParam globalCopyPasteTargetSelectParam = {
    kGlobalPasteEnable,
    kGlobalPasteMode,
    kGlobalPasteEnable,
    kGlobalPasteIndMode,
    {kGlobalPasteIn, kGlobalPasteBus, kGlobalPasteAUX, kGlobalPasteMatrix, kGlobalPasteStereo,
     kGlobalPasteEffect, kGlobalPasteGEQ, kGlobalPasteCorvane, kGlobalPasteRemote,
     kGlobalPastePlugIn, kGlobalPasteInMasterFader, kGlobalPasteInMasterMute,
     kGlobalPasteOutMasterFader, kGlobalPasteOutMasterMute},
    0};

namespace {

std::int32_t Read(CElement** elements, std::uint32_t element, std::uint32_t channel,
                  std::uint32_t index)
{
    const CElement* e = elements[element];
    // An element that does not exist reads as 0, so it counts as switched off, not selected and
    // not paired.
    return e != nullptr ? e->GetIndParam(channel, index) : 0;
}

bool IsOn(CElement** elements, std::uint32_t element, std::uint32_t channel, std::uint32_t index)
{
    return Read(elements, element, channel, index) != 0;
}

bool IsOne(CElement** elements, std::uint32_t element, std::uint32_t channel, std::uint32_t index)
{
    // Stricter than IsOn: a stored 2 is on for IsOn but not for this test.
    return Read(elements, element, channel, index) == 1;
}

std::uint32_t SelectChannel(std::uint8_t map, std::uint32_t channel)
{
    // The upper four bits of the map choose the rule. Channel 5 reads selection 0 with
    // kMapChannel0, 2 with kMapHalfChannel and 5 otherwise.
    switch (map & 0xF0) {
    case kMapChannel0:
        return 0;
    case kMapHalfChannel:
        return channel / 2;
    default:
        return channel;
    }
}

bool IsSpecial(std::uint32_t element)
{
    // These are the group elements whose rows use a real pair test. The matrix and stereo groups
    // are absent because their pair test always answers false, so there would be no partner to
    // copy to.
    return element == kInputGroup || element == kBusOutGroup || element == kAUXOutGroup;
}

const TargetSelectParam* RecallSafeRecord(CElement** elements)
{
    // Read again for every parameter, so a change of the preference applies from the next one
    // filtered.
    return IsOn(elements, kSetupPreference, kGlobalRecallSafePreference, 0)
               ? &globalRecallSafeTargetSelectPrm
               : &sceneRecallSafeTargetSelectPrm;
}

// A group membership of a pair is one setting: the channel that keeps its own value hands it
// to its partner.
void CopyValue(CElement** elements, std::uint32_t element, std::uint32_t parameter,
               std::uint32_t from, std::uint32_t to, std::uint32_t mask)
{
    CElement* e = elements[element];
    // The partner number comes from flipping a bit and may lie past the last channel, so both ends
    // are checked before the copy.
    if (e == nullptr || from >= e->GetNumChannels() || to >= e->GetNumChannels())
        return;
    e->SetIndParam(to, parameter, e->GetIndParam(from, parameter), mask);
}

} // namespace

std::uint32_t mem_BitPattern(std::uint32_t category)
{
    // Shifting a 32-bit value by 32 or more is undefined, so such categories get an empty mask,
    // which matches nothing.
    return category < 32 ? 1u << category : 0;
}

// Walks the table from the top and returns a pointer into it, valid for the whole run, or null for
// a parameter that no row covers. Both ends of a row's range are included: parameter 18 of
// kInputGroup falls into the row 16-19.
const ParamClassificationTable* mem_FindClassification(std::uint32_t element,
                                                       std::uint32_t parameter)
{
    for (const ParamClassificationTable& row : classifiedScenePrmTable) {
        if (row.element == element && parameter >= row.first && parameter <= row.last)
            return &row;
    }
    return nullptr;
}

// Applies two tests in turn: the row's category must be chosen, then its channel. All mode
// replaces only the first, so the channel must be selected even then. The pair is not considered
// here; mem_SceneRecallSafe asks a second time for the partner.
int TableElementIsSelected(CElement** elements, const TargetSelectParam* record,
                           const ParamClassificationTable* row, std::uint32_t channel)
{
    if (row->flags != 0) {
        const bool allMode = (row->flags & kFollowsAllMode) != 0 &&
                             IsOn(elements, record->allModeElement, 0, record->allModeParam);
        if (!allMode) {
            const std::uint32_t category = row->flags & kCategoryMask;
            const std::uint32_t mask = static_cast<std::uint32_t>(
                Read(elements, record->categoryElement, 0, record->categoryParam));
            // With all mode off and a mask of 0x005, bits 0 and 2 are set: fader and pan rows
            // pass, while an EQ row, which needs 0x008, stops here.
            if (category == 0 || (mask & mem_BitPattern(category - 1)) == 0)
                return 0;
        }
    }
    const std::uint32_t select = row->channelMap & 0x0F;
    if (select >= kNumSelect)
        return 0;
    return IsOn(elements, record->channelSelect[select], SelectChannel(row->channelMap, channel),
                record->selectParam)
               ? 1
               : 0;
}

// Answers true when the recalled value may be delivered and false when the present one must stay.
// A pair is protected as a whole: if 4 and 5 are paired and only 5 is selected, channel 4 is held
// back too. For the group elements it also writes to the elements, so it is not a mere query and
// must see the values as they are during the recall.
bool mem_SceneRecallSafe(CElement** elements, std::uint32_t element, std::uint32_t parameter,
                         std::uint32_t channel, std::int32_t, std::uint32_t mask)
{
    const TargetSelectParam* record = RecallSafeRecord(elements);
    // The master switch comes first: while it is off everything is delivered, and no group value
    // is copied.
    if (!IsOn(elements, record->allModeElement, 0, kEnableParam))
        return true;
    const ParamClassificationTable* row = mem_FindClassification(element, parameter);
    if (row == nullptr)
        return true;
    const bool paired = row->pairTest != nullptr && row->pairTest(elements, channel);
    const bool special = IsSpecial(element);
    // Flipping the lowest bit names the other half of an even-odd pair: 4 gives 5 and 5 gives 4.
    const std::uint32_t partner = channel ^ 1u;
    if (!TableElementIsSelected(elements, record, row, channel)) {
        if (!paired || !TableElementIsSelected(elements, record, row, partner))
            return true;
        // Only the partner is selected, so its membership is the one to keep and overwrites this
        // channel's.
        if (special)
            CopyValue(elements, element, parameter, partner, channel, mask);
        return false;
    }
    // The same copy from the other side, so the pair ends up equal whichever channel is filtered
    // first. If both are selected, the first one filtered hands its value to the other, and the
    // second copy changes nothing more.
    if (special && paired)
        CopyValue(elements, element, parameter, channel, partner, mask);
    return false;
}

// Judges each channel by its own selection and leaves pairs out of account: with 4 and 5 paired
// and only 5 selected, values for 4 are refused.
bool mem_GlobalPasteFilter(CElement** elements, std::uint32_t element, std::uint32_t parameter,
                           std::uint32_t channel, std::int32_t, std::uint32_t)
{
    const ParamClassificationTable* row = mem_FindClassification(element, parameter);
    if (row == nullptr)
        return false;
    return TableElementIsSelected(elements, &globalCopyPasteTargetSelectParam, row, channel) != 0;
}

// Answers 1 as soon as one row is selected for one existing channel, and 0 when the current
// choices would let nothing through. It shares TableElementIsSelected with the paste filter, so
// both read the settings alike.
int mem_CheckPasteSettingValidity(CElement** elements)
{
    for (const ParamClassificationTable& row : classifiedScenePrmTable) {
        // The dynamics groups exist only for the channels that have a compressor.
        const std::uint32_t counted =
            row.element == kInputGroup && row.first == 16 && row.last == 19
                ? static_cast<std::uint32_t>(kInputComp)
                : row.element;
        // The channel count comes from the compressor element for that one row. If dynamics is the
        // only category and the only input selected lies beyond the last compressor, the group row
        // must not make the setting count as valid.
        const CElement* e = elements[counted];
        // A row whose element does not exist has no channels and is passed over.
        const std::uint32_t channels = e != nullptr ? e->GetNumChannels() : 0;
        for (std::uint32_t channel = 0; channel < channels; ++channel) {
            if (TableElementIsSelected(elements, &globalCopyPasteTargetSelectParam, &row, channel))
                return 1;
        }
    }
    return 0;
}

bool checkPairDefault(CElement**, std::uint32_t)
{
    // Makes mem_SceneRecallSafe decide by the channel's own selection, without asking for a
    // partner.
    return false;
}

bool checkPairInput(CElement** elements, std::uint32_t channel)
{
    return IsOn(elements, kInputPair, channel, kPair);
}

bool checkPairInputGate(CElement** elements, std::uint32_t channel)
{
    // Either link is enough. With the gates linked but the channels not paired, the gate rows act
    // as a pair while faders and EQ still go channel by channel.
    return IsOne(elements, kInputPair, channel, kPair) ||
           IsOne(elements, kInputGate, channel, kGateLink);
}

bool checkPairInputComp(CElement** elements, std::uint32_t channel)
{
    // Serves only the kInputComp rows; the dynamics groups use the plain pair test, so a
    // compressor link alone does not join their memberships.
    return IsOne(elements, kInputPair, channel, kPair) ||
           IsOne(elements, kInputComp, channel, kCompLink);
}

bool checkPairInputSurr(CElement** elements, std::uint32_t channel)
{
    // The surround link widens protection for the kInputSurround rows alone.
    return IsOne(elements, kInputPair, channel, kPair) ||
           IsOne(elements, kInputSurround, channel, kSurroundLink);
}

bool checkPairBus(CElement** elements, std::uint32_t channel)
{
    return IsOn(elements, kBusPair, channel, kPair);
}

bool checkPairBusComp(CElement** elements, std::uint32_t channel)
{
    // Unlike the input version, this accepts any nonzero value for the pair and the link.
    return IsOn(elements, kBusPair, channel, kPair) || IsOn(elements, kBusComp, channel, kCompLink);
}

bool checkPairAUX(CElement** elements, std::uint32_t channel)
{
    return IsOn(elements, kAUXPair, channel, kPair);
}

bool checkPairAUXComp(CElement** elements, std::uint32_t channel)
{
    // A linked compressor joins two unpaired AUX outputs for their compressor rows only; their
    // other rows go through checkPairAUX.
    return IsOn(elements, kAUXPair, channel, kPair) || IsOn(elements, kAUXComp, channel, kCompLink);
}
