/*
 * Carries settings between two channels being paired, and gives a channel the settings of another
 * member of a link group. PairCopy branches on the pair element: for inputs, buses and AUXes a
 * table of parameter ranges goes through PairCopyCore, then the branch writes what a row cannot
 * express, such as pans and values that depend on an AUX type. That order matters, because some
 * later writes replace copied values. LinkCopy is a separate path that stores its values with the
 * group rules switched off.
 */
#include "ElementNumbers.h"
#include "model/CElement.h"
#include "model/MemStatus.h"
#include "model/PairTable.h"

namespace {

// Parameter indexes.
constexpr std::uint32_t kGateLink = 1;      // kInputGate
constexpr std::uint32_t kCompLocComp = 0;   // every compressor
constexpr std::uint32_t kCompLink = 2;      // every compressor
constexpr std::uint32_t kRoutingStereo = 0; // kInputRouting
constexpr std::uint32_t kInGroupDynamics1 = 16;
constexpr std::uint32_t kInGroupEQ1 = 20;
constexpr std::uint32_t kBusGroupDynamics1 = 8;
constexpr std::uint32_t kBusGroupEQ1 = 12;
constexpr std::uint32_t kSendsPerAUX = 3; // on, pre, level of one send in kInputAUX
constexpr std::uint32_t kPairedAUXSends = 8;
// The AUX masters follow the eight buses in kSetupSoloMasterOn.
constexpr std::uint32_t kAUXSoloMasterOffset = 8;
// Preference 46 links the stereo routing of a channel pair.
constexpr std::uint32_t kPreferencePairRouting = 46;
// A send to an AUX of type 1 sits at this level (0 dB of the input fader law).
constexpr std::int32_t kTypeOneSendLevel = 823;
// Each link kind takes four consecutive flags, so group 3 reaches input parameters 19 and 23 and
// output parameters 11 and 15; a fifth group would run from dynamics into EQ.
constexpr std::uint32_t kNumLinkGroups = 4;
constexpr std::uint32_t kCompParams = 10;
constexpr std::uint32_t kEQParams = 16;

constexpr PairTableRow Row(std::uint16_t element, std::uint16_t first, std::uint16_t last,
                           std::uint16_t how = kPairCopyRelated)
{
    return {element, first, last, how};
}

// The output families in the order their channels are numbered across for link groups.
struct OutputFamily
{
    std::uint32_t comp;
    std::uint32_t eq;
    std::uint32_t group;
};
constexpr OutputFamily kOutputFamilies[] = {
    {kBusComp, kBusEQ, kBusOutGroup},
    {kAUXComp, kAUXEQ, kAUXOutGroup},
    {kMatrixComp, kMatrixEQ, kMatrixOutGroup},
    {kStereoComp, kStereoEQ, kStereoOutGroup},
};
constexpr unsigned kNumOutputFamilies = sizeof(kOutputFamilies) / sizeof(kOutputFamilies[0]);

// Writes isEQ only on a match, so the caller has to initialise it; -1 means the element is no
// output compressor or EQ.
int FamilyOf(std::uint32_t element, bool* isEQ)
{
    for (unsigned f = 0; f < kNumOutputFamilies; ++f) {
        if (kOutputFamilies[f].comp == element || kOutputFamilies[f].eq == element) {
            *isEQ = kOutputFamilies[f].eq == element;
            return static_cast<int>(f);
        }
    }
    return -1;
}

// Holds the pair-copy-in-progress switch for one operation, so that rules can tell a pair copy
// from an ordinary write, and takes it off on every way out.
class PairCopyingScope
{
public:
    explicit PairCopyingScope(IElementMemory* memory) : m_memory(memory)
    {
        m_memory->SetPairCopying(1);
    }
    ~PairCopyingScope() { m_memory->SetPairCopying(0); }

    PairCopyingScope(const PairCopyingScope&) = delete;
    PairCopyingScope& operator=(const PairCopyingScope&) = delete;

private:
    IElementMemory* m_memory;
};

} // namespace

// The leading number is the row count PairCopyCore loops over, so it has to change with the rows.
// Row ranges include both ends. A send takes three parameters: send 3 has its on switch at 9, left
// out here, and pre and level at 10 and 11.
const PairTable ChPairTbl = {
    27,
    {
        Row(kInputGroup, 0, 24, kPairCopyWithRule),
        Row(kInputGate, 0, 10),
        Row(kInputInsert, 0, 2),
        Row(kInputAttenuator, 0, 1),
        Row(kInputEQ, 0, 15),
        Row(kInputComp, 0, 9),
        Row(kInputChannelOn, 0, 0),
        Row(kInputChannelDSPOn, 0, 0),
        Row(kInputFader, 0, 1),
        // Each send's pre switch and level; the on switches depend on the AUX type.
        Row(kInputAUX, 1, 2),
        Row(kInputAUX, 4, 5),
        Row(kInputAUX, 7, 8),
        Row(kInputAUX, 10, 11),
        Row(kInputAUX, 13, 14),
        Row(kInputAUX, 16, 17),
        Row(kInputAUX, 19, 20),
        Row(kInputAUX, 22, 23),
        Row(kInputAUX, 25, 26),
        Row(kInputAUX, 28, 29),
        Row(kInputAUX, 31, 32),
        Row(kInputAUX, 34, 35),
        Row(kSetupSoloChOn, 0, 0, kPairCopyWithRule),
        Row(kSetupSoloChOn, 1, 1),
        Row(kSceneRecallSafeIn, 0, 0),
        Row(kGlobalRecallSafeIn, 0, 0),
        Row(kGlobalInputFadeTime, 0, 0),
        Row(kGlobalPasteIn, 0, 0),
    },
};

const PairTable BusPairTbl = {
    15,
    {
        Row(kBusOutGroup, 0, 16, kPairCopyWithRule),
        Row(kBusInsert, 0, 2),
        Row(kBusAttenuator, 0, 1),
        Row(kBusEQ, 0, 15),
        Row(kBusComp, 0, 9),
        Row(kBusChannelOn, 0, 0),
        Row(kBusChannelDSPOn, 0, 0),
        Row(kBusFader, 0, 1),
        Row(kBusToMatrix, 0, 15),
        Row(kBusToStereo, 0, 1),
        Row(kSceneRecallSafeBus, 0, 0),
        Row(kGlobalRecallSafeBus, 0, 0),
        Row(kGlobalBusFadeTime, 0, 0),
        Row(kSetupSoloMasterOn, 0, 0, kPairCopyWithRule),
        Row(kGlobalPasteBus, 0, 0),
    },
};

// The solo master has no row here, unlike for buses: PairCopyCore uses src and dst directly as
// channels, while AUX 2 has its solo master at channel 10. PairCopy writes it separately.
const PairTable AUXPairTbl = {
    15,
    {
        Row(kAUXOutGroup, 0, 16, kPairCopyWithRule),
        Row(kAUXInsert, 0, 2),
        Row(kAUXAttenuator, 0, 1),
        Row(kAUXEQ, 0, 15),
        Row(kAUXComp, 0, 9),
        Row(kAUXChannelOn, 0, 0),
        Row(kAUXChannelDSPOn, 0, 0),
        Row(kAUXFader, 0, 1),
        Row(kAUXToMatrix, 0, 15),
        Row(kSceneRecallSafeAUX, 0, 0),
        Row(kAUXType, 0, 0),
        Row(kAuxSendPrePoint, 0, 0),
        Row(kGlobalRecallSafeAUX, 0, 0),
        Row(kGlobalAUXFadeTime, 0, 0),
        Row(kGlobalPasteAUX, 0, 0),
    },
};

// A copy writes dst and only reads src; a reset writes each parameter's default to both channels
// and reads neither. The result is the number of table rows, not of parameters written, and 0 for
// a null table.
int CElement::PairCopyCore(const PairTable* table, std::uint32_t src, std::uint32_t dst,
                           std::uint8_t resetBoth, std::uint32_t kinds)
{
    if (table == nullptr)
        return 0;
    for (std::uint16_t r = 0; r < table->count; ++r) {
        const PairTableRow& row = table->rows[r];
        CElement* element = m_elements[row.element];
        for (std::uint32_t i = row.firstIndex; i <= row.lastIndex; ++i) {
            auto write = [&](std::uint32_t channel, std::int32_t value) {
                if (row.how == kPairCopyWithRule)
                    element->SetIndParamAndDirty(channel, i, value, kinds);
                else
                    SetRelatedParam(row.element, channel, i, value, kinds);
            };
            if (resetBoth) {
                const std::int32_t value = element->GetIndParamDefault(i);
                write(src, value);
                write(dst, value);
            } else {
                write(dst, element->GetIndParam(src, i));
            }
        }
    }
    return table->count;
}

// src and dst must be the two channels of one pair, since even and odd are worked out from src
// alone. An element that is not a pair element is refused before the pair-copying switch is set or
// anything is written.
int CElement::PairCopy(std::uint32_t pairElement, std::uint32_t src, std::uint32_t dst,
                       std::uint8_t resetBoth, std::uint32_t kinds)
{
    if (pairElement != kInputPair && pairElement != kBusPair && pairElement != kAUXPair &&
        pairElement != kMatrixPair && pairElement != kStereoPair)
        return kMemStatusOutOfRange;

    PairCopyingScope copying(m_memory);
    // Finds the lower channel whichever way the copy runs: src 5 with dst 4 gives even 4 and odd
    // 5, so left and right do not swap with the copy direction.
    const std::uint32_t even = src & ~1u;
    const std::uint32_t odd = even + 1;

    // Hard left on the first channel of the pair, hard right on the second.
    auto spread = [&](std::uint32_t element, std::uint32_t index) {
        CElement* target = m_elements[element];
        SetRelatedParam(element, even, index, target->GetIndParamMin(index), kinds);
        SetRelatedParam(element, odd, index, target->GetIndParamMax(index), kinds);
    };
    auto linkBoth = [&](std::uint32_t element, std::uint32_t index) {
        SetRelatedParam(element, src, index, 1, kinds);
        SetRelatedParam(element, dst, index, 1, kinds);
    };

    switch (pairElement) {
    case kInputPair: {
        PairCopyCore(&ChPairTbl, src, dst, resetBoth, kinds);
        CElement* sends = m_elements[kInputAUX];
        CElement* auxType = m_elements[kAUXType];
        // The on switch at 3 * k follows the type of AUX k. With type 0 it is copied, or reset to
        // its default; with another type a reset writes 0 and a copy leaves dst's switch alone.
        for (std::uint32_t k = 0; k < kPairedAUXSends; ++k) {
            const std::uint32_t on = kSendsPerAUX * k;
            if (resetBoth) {
                const std::int32_t value =
                    auxType->GetIndParam(k, 0) != 0 ? 0 : sends->GetIndParamDefault(on);
                SetRelatedParam(kInputAUX, src, on, value, kinds);
                SetRelatedParam(kInputAUX, dst, on, value, kinds);
            } else if (auxType->GetIndParam(k, 0) == 0) {
                SetRelatedParam(kInputAUX, dst, on, sends->GetIndParam(src, on), kinds);
            }
        }
        if (resetBoth) {
            spread(kInputChannelPan, 0);
            CElement* pan = m_elements[kInputChannelPan];
            const std::int32_t left = pan->GetIndParamMin(0);
            const std::int32_t right = pan->GetIndParamMax(0);
            // Each AUX of a pair handles one side: k = 4 sets index 2 of the even channel to left,
            // k = 5 sets index 2 of the odd channel to right. AUXes that are unpaired or have no
            // pan link are skipped.
            for (std::uint32_t k = 0; k < kPairedAUXSends; ++k) {
                if (m_elements[kAUXPair]->GetIndParam(k, 0) == 1 &&
                    m_elements[kScenePanLink]->GetIndParam(0, k / 2) == 1) {
                    if ((k & 1u) == 0)
                        SetRelatedParam(kInputAUXPan, even, k / 2, left, kinds);
                    else
                        SetRelatedParam(kInputAUXPan, odd, k / 2, right, kinds);
                }
            }
        }
        // Has to follow PairCopyCore: its gate and compressor rows include these link indexes, so
        // a later table pass would replace the 1 with src's value or the default.
        linkBoth(kInputGate, kGateLink);
        linkBoth(kInputComp, kCompLink);
        // ChPairTbl has no kInputRouting row, so the copy is made here. It runs on a reset too,
        // where dst still takes src's present value and not a default.
        if (m_elements[kSetupPreference]->GetIndParam(kPreferencePairRouting, 0) == 1) {
            SetRelatedParam(kInputRouting, dst, kRoutingStereo,
                            m_elements[kInputRouting]->GetIndParam(src, kRoutingStereo), kinds);
        }
        break;
    }
    case kBusPair:
        PairCopyCore(&BusPairTbl, src, dst, resetBoth, kinds);
        if (resetBoth)
            spread(kBusBalance, 0);
        linkBoth(kBusComp, kCompLink);
        break;
    case kAUXPair: {
        CElement* auxType = m_elements[kAUXType];
        // Has to run before PairCopyCore, whose kAUXType row makes the two types equal and would
        // hide this case. The matching levels are only marked, with kAllDirtyKinds whatever kinds
        // holds; for dst 1 the level is parameter 5.
        if (auxType->GetIndParam(src, 0) == 0 && auxType->GetIndParam(dst, 0) == 1) {
            CElement* sends = m_elements[kInputAUX];
            const std::uint32_t level = kSendsPerAUX * dst + 2;
            for (std::uint32_t c = 0; c < sends->GetNumChannels(); ++c) {
                if (sends->GetIndParam(c, level) == kTypeOneSendLevel)
                    sends->SetIndParamDirty(c, level, kAllDirtyKinds);
            }
        }
        PairCopyCore(&AUXPairTbl, src, dst, resetBoth, kinds);
        PairCopyChAUX(src, dst, resetBoth, kinds);
        CElement* soloMaster = m_elements[kSetupSoloMasterOn];
        if (resetBoth) {
            const std::int32_t value = soloMaster->GetIndParamDefault(0);
            soloMaster->SetIndParamAndDirty(src + kAUXSoloMasterOffset, 0, value, kinds);
            soloMaster->SetIndParamAndDirty(dst + kAUXSoloMasterOffset, 0, value, kinds);
            spread(kAUXBalance, 0);
        } else {
            soloMaster->SetIndParamAndDirty(dst + kAUXSoloMasterOffset, 0,
                                            soloMaster->GetIndParam(src + kAUXSoloMasterOffset, 0),
                                            kinds);
        }
        linkBoth(kAUXComp, kCompLink);
        break;
    }
    // Matrix and stereo pairs have no table: a copy writes no parameter, and a reset only spreads
    // the balance.
    case kMatrixPair:
        if (resetBoth)
            spread(kMatrixBalance, 0);
        break;
    case kStereoPair:
        if (resetBoth)
            spread(kStereoBalance, 0);
        break;
    }
    return kMemStatusOK;
}

// Sends and AUX pans are stored per input channel, not in the AUX's own elements, so AUXPairTbl
// cannot cover them and every input channel is walked here.
int CElement::PairCopyChAUX(std::uint32_t srcAUX, std::uint32_t dstAUX, std::uint8_t resetBoth,
                            std::uint32_t kinds)
{
    // AUX 1-2 are pair 0, 3-4 pair 1, and so on.
    const std::uint32_t auxPair = (srcAUX + dstAUX) / 4;
    CElement* sends = m_elements[kInputAUX];
    CElement* auxPan = m_elements[kInputAUXPan];
    CElement* inputPair = m_elements[kInputPair];
    const std::uint32_t channels = sends->GetNumChannels();

    SetRelatedParam(kAUXPair, srcAUX, 0, 1, kinds);
    if (resetBoth) {
        SetRelatedParam(kScenePanLink, 0, auxPair, 0, kinds);
        const std::int32_t left = auxPan->GetIndParamMin(0);
        const std::int32_t right = auxPan->GetIndParamMax(0);
        for (std::uint32_t c = 0; c < channels; ++c) {
            for (std::uint32_t p = 0; p < kSendsPerAUX; ++p) {
                const std::int32_t value = sends->GetIndParamDefault(p);
                SetRelatedParam(kInputAUX, c, kSendsPerAUX * srcAUX + p, value, kinds);
                SetRelatedParam(kInputAUX, c, kSendsPerAUX * dstAUX + p, value, kinds);
            }
            std::int32_t pan = 0;
            if (inputPair->GetIndParam(c, 0) == 1)
                pan = (c & 1u) == 0 ? left : right;
            SetRelatedParam(kInputAUXPan, c, auxPair, pan, kinds);
        }
    } else {
        // With the pan link on, a copy keeps the inputs' AUX pans; otherwise each is set to 0,
        // even for an input that is itself paired.
        const bool panLinked = m_elements[kScenePanLink]->GetIndParam(0, auxPair) != 0;
        for (std::uint32_t c = 0; c < channels; ++c) {
            for (std::uint32_t p = 0; p < kSendsPerAUX; ++p) {
                SetRelatedParam(kInputAUX, c, kSendsPerAUX * dstAUX + p,
                                sends->GetIndParam(c, kSendsPerAUX * srcAUX + p), kinds);
            }
            if (!panLinked)
                SetRelatedParam(kInputAUXPan, c, auxPair, 0, kinds);
        }
    }
    return kMemStatusOK;
}

// Copies from the first other member found and stops there, relying on the members already
// agreeing. With no other member nothing is written and the answer is still kMemStatusOK; an
// unsupported element or a group above 3 gives kMemStatusOutOfRange.
int CElement::LinkCopy(std::uint32_t element, std::uint32_t channel, std::uint32_t group,
                       std::uint32_t kinds)
{
    bool isEQ = false;
    const bool isInput = element == kInputComp || element == kInputEQ;
    const int family = isInput ? -1 : FamilyOf(element, &isEQ);
    if ((!isInput && family < 0) || group >= kNumLinkGroups)
        return kMemStatusOutOfRange;

    CElement* target = m_elements[element];
    auto copyFrom = [&](CElement* source, std::uint32_t member, std::uint32_t first,
                        std::uint32_t last) {
        // The values come from a member, so they are the group's already. With the rules on,
        // the group's own rule would hand the channel's not yet copied values to every member
        // at the first write, and the group would take the channel's settings instead.
        const std::uint8_t rules = GetGroupPairEnable();
        SetGroupPairEnable(0);
        for (std::uint32_t i = first; i <= last; ++i) {
            const int result =
                target->SetIndParam(channel, i, source->GetIndParam(member, i), kAllDirtyKinds);
            if (kinds != 0 && result == kMemStatusOK)
                target->SetIndParamDirty(channel, i, kinds);
        }
        // Puts back the saved setting instead of switching the rules on, so a caller that had them
        // off keeps them off.
        SetGroupPairEnable(rules);
    };

    if (isInput) {
        isEQ = element == kInputEQ;
        const std::uint32_t flag = (isEQ ? kInGroupEQ1 : kInGroupDynamics1) + group;
        CElement* membership = m_elements[kInputGroup];
        for (std::uint32_t c = 0; c < target->GetNumChannels(); ++c) {
            // The channel's own flag may already be set; without the first test it could pick
            // itself and end the search.
            if (c != channel && membership->GetIndParam(c, flag) != 0) {
                copyFrom(target, c, 0, (isEQ ? kEQParams : kCompParams) - 1);
                break;
            }
        }
        return kMemStatusOK;
    }

    // The bus flag positions serve all four output families, so their group elements must share
    // one layout: EQ in group 1 is parameter 13 in each.
    const std::uint32_t flag = (isEQ ? kBusGroupEQ1 : kBusGroupDynamics1) + group;
    // Makes the channel unique across families: with 8 bus channels, AUX channel 3 becomes 11.
    // Comparing plain channels would also skip bus 3 as if it were the target.
    std::uint32_t ownNumber = channel;
    for (int f = 0; f < family; ++f)
        ownNumber += m_elements[kOutputFamilies[f].group]->GetNumChannels();

    std::uint32_t number = 0;
    for (const OutputFamily& candidate : kOutputFamilies) {
        CElement* membership = m_elements[candidate.group];
        // number advances in the loop header, so skipped channels still count. The member found
        // may belong to another family than the target, so the copied parameter indexes must mean
        // the same in all of them.
        for (std::uint32_t c = 0; c < membership->GetNumChannels(); ++c, ++number) {
            if (number == ownNumber || membership->GetIndParam(c, flag) == 0)
                continue;
            // The compressor's location stays the target's own.
            if (isEQ)
                copyFrom(m_elements[candidate.eq], c, 0, kEQParams - 1);
            else
                copyFrom(m_elements[candidate.comp], c, kCompLocComp + 1, kCompParams - 1);
            return kMemStatusOK;
        }
    }
    return kMemStatusOK;
}
