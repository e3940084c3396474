#include "memory/ChannelCopyFilter.h"
#include "ElementNumbers.h"

#include "memory/CCollectionBase.h"
#include "model/CElement.h"

#include <initializer_list>
#include <type_traits>

static_assert(std::is_same_v<decltype(&mem_CopyFilter), CCollectionBase::DeliverFilter>);
static_assert(std::is_same_v<decltype(&mem_ChLibFilter), CCollectionBase::DeliverFilter>);

namespace {

// Channels of "kSetupPreference" (parameter 0) that hold the paste choices.
enum PasteChoice : std::uint32_t
{
    kPasteAll = 23,
    kPasteFader = 24,
    kPasteOn = 25,
    kPastePan = 26,
    kPasteSurround = 27,
    kPasteSendLevel = 28,
    kPasteSendOn = 29,
    kPasteEQ = 30,
};

constexpr std::uint32_t kNumAUXPanPairs = 6;

bool Choice(CElement** elements, PasteChoice choice)
{
    const CElement* preference = elements[kSetupPreference];
    return preference != nullptr && preference->GetIndParam(choice, 0) != 0;
}

bool AnyOf(std::uint32_t element, std::initializer_list<std::uint32_t> elements)
{
    for (const std::uint32_t e : elements) {
        if (e == element)
            return true;
    }
    return false;
}

bool IsToMatrix(std::uint32_t element)
{
    return AnyOf(element, {kBusToMatrix, kAUXToMatrix, kStereoToMatrix});
}

// The pan link of the AUX pair whose pan an index of kInputAUXPan is.
bool PanLinked(CElement** elements, std::uint32_t index)
{
    const CElement* link = elements[kScenePanLink];
    const std::uint32_t pair = index < kNumAUXPanPairs ? index : 0;
    return link != nullptr && link->GetIndParam(0, pair) != 0;
}

bool SendLevel(CElement** elements, std::uint32_t element, std::uint32_t index)
{
    if (element == kInputAUXPan)
        return !Choice(elements, kPastePan) || !PanLinked(elements, index);
    if (AnyOf(element, {kBusToMatrixPan, kAUXToMatrixPan, kStereoToMatrixPan}))
        return true;
    if (element == kInputAUX)
        return !IsAUXOn(index);
    return IsToMatrix(element) && index % 2 == 1;
}

bool SendOn(std::uint32_t element, std::uint32_t index)
{
    return (element == kInputAUX && IsAUXOn(index)) || (IsToMatrix(element) && IsMatrixOn(index));
}

} // namespace

bool IsAUXOn(std::uint32_t index)
{
    return index <= 33 && index % 3 == 0;
}

bool IsMatrixOn(std::uint32_t index)
{
    return index <= 14 && index % 2 == 0;
}

bool mem_ChLibFilter(CElement** elements, std::uint32_t element, std::uint32_t index, std::uint32_t,
                     std::int32_t, std::uint32_t)
{
    if (element == kInputGate && index >= 1 && index <= 4)
        return false;
    if (index == 2 && AnyOf(element, {kInputComp, kBusComp, kAUXComp, kMatrixComp, kStereoComp}))
        return false;
    if (element == kInputAUXPan && PanLinked(elements, index))
        return false;
    return true;
}

bool mem_CopyFilter(CElement** elements, std::uint32_t element, std::uint32_t index,
                    std::uint32_t channel, std::int32_t value, std::uint32_t kinds)
{
    if (Choice(elements, kPasteAll))
        return mem_ChLibFilter(elements, element, index, channel, value, kinds);
    if (Choice(elements, kPasteFader) && index == 0 &&
        AnyOf(element, {kInputFader, kBusFader, kAUXFader, kMatrixFader, kStereoFader}))
        return true;
    if (Choice(elements, kPasteOn) && index == 0 &&
        AnyOf(element,
              {kInputChannelOn, kBusChannelOn, kAUXChannelOn, kMatrixChannelOn, kStereoChannelOn}))
        return true;
    if (Choice(elements, kPastePan) && index == 0 &&
        AnyOf(element,
              {kInputChannelPan, kBusBalance, kAUXBalance, kMatrixBalance, kStereoBalance}))
        return true;
    if (Choice(elements, kPasteSurround) && element == kInputSurround)
        return true;
    if (Choice(elements, kPasteSendLevel) && SendLevel(elements, element, index))
        return true;
    if (Choice(elements, kPasteSendOn) && SendOn(element, index))
        return true;
    if (Choice(elements, kPasteEQ) &&
        AnyOf(element, {kInputEQ, kBusEQ, kAUXEQ, kMatrixEQ, kStereoEQ}))
        return true;
    return false;
}
