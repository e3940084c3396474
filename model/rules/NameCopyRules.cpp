/*
 * Keeps the two forms of a name in step when one character of either is written. Each exported
 * procedure picks one of the four copy switches and hands the write to nameCopy, which passes the
 * first eight indices on to ShortLongNameCopy. That function decides the direction from the
 * written index, and copyFour sends the characters out through SetRelatedParam on elements[0]. The
 * procedures return accept whether or not anything was copied, so a name write is not refused
 * here.
 */
#include "model/rules/NameCopyRules.h"

#include "ElementNumbers.h"
#include "model/CElement.h"
#include "model/RuleOperations.h"

namespace {

// The switches of kSetupNameAutoCopy, by index.
enum NameAutoCopySwitch : std::uint32_t
{
    kNameInputAutoCopy = 0,
    kNameOutputAutoCopy = 1,
    kChNameInputAutoCopy = 2,
    kChNameOutputAutoCopy = 3,
};

constexpr std::uint8_t kAccept = 1;
constexpr std::uint32_t kShortLength = 4;
// Counted from index 0 of the element, not from the start of the long name: indices 0 to 3 are
// short, 4 to 19 long.
constexpr std::uint32_t kNameLength = 20; // four short, then sixteen long characters
constexpr std::uint32_t kShortStart = 0;
constexpr std::uint32_t kLongStart = 4;
constexpr std::int32_t kBlank = 32;

bool copyIsOn(CElement** elements, std::uint32_t copySwitch)
{
    return elements[kSetupNameAutoCopy]->GetIndParam(0, copySwitch) == 1;
}

// The long characters of the module names take 0 to 127 while their short ones take only the
// printable 32 to 122; a character the target cannot hold becomes a blank rather than a value
// outside the target's range.
std::int32_t fitted(const CElement* target, std::uint32_t index, std::int32_t character)
{
    // Both limits belong to the target index, not the source, and are themselves allowed. With a
    // short range of 32 to 122, a long character 126 arrives as 32, while 122 passes unchanged.
    if (character < target->GetIndParamMin(index) || character > target->GetIndParamMax(index))
        return kBlank;
    return character;
}

// Copies the four characters starting at from to those starting at to; the written character
// is taken from the write, the others from the element.
void copyFour(CElement** elements, ElementParams* params, std::uint32_t element, std::uint32_t from,
              std::uint32_t to, std::uint32_t flags)
{
    const CElement* name = elements[element];
    const std::uint32_t channel = *params->channel;
    // All four characters go out on each write, so the target matches even if the two forms
    // differed before. With from 4, to 0 and a write at index 6, k = 2 takes the value from the
    // write and sends it to index 2; indices 4, 5 and 7 are read from the element.
    for (std::uint32_t k = 0; k < kShortLength; ++k) {
        const std::uint32_t source = from + k;
        const std::int32_t character =
            source == *params->index ? *params->value : name->GetIndParam(channel, source);
        elements[0]->SetRelatedParam(element, channel, to + k, fitted(name, to + k, character),
                                     flags);
    }
}

std::uint8_t nameCopy(CElement** elements, ElementParams* params, std::uint32_t copySwitch,
                      std::uint32_t flags)
{
    // Lets through indices 0 to 7, the short name and the long characters that mirror it. A write
    // at 8 to 19 touches neither, so it is accepted without a copy.
    if (*params->index < kLongStart + kShortLength)
        ShortLongNameCopy(elements, params, copySwitch, *params->element, kShortStart, kLongStart,
                          flags);
    return kAccept;
}

} // namespace

void ShortLongNameCopy(CElement** elements, ElementParams* params, std::uint32_t copySwitch,
                       std::uint32_t element, std::uint32_t shortStart, std::uint32_t longStart,
                       std::uint32_t flags)
{
    // The switch is read on each write, so turning it on copies nothing by itself; the names come
    // into step at the next write to one of the eight characters.
    if (IsRecalling(elements) || !copyIsOn(elements, copySwitch))
        return;
    const std::uint32_t index = *params->index;
    if (index >= longStart && index < longStart + kShortLength) {
        copyFour(elements, params, element, longStart, shortStart, flags);
    } else if (index >= shortStart && index < shortStart + kShortLength) {
        copyFour(elements, params, element, shortStart, longStart, flags);
        // The tail of the old long name must go, or a new short name would be followed by
        // leftovers of the old one. With longStart 4 this blanks indices 8 to 19, after copyFour
        // has filled 4 to 7.
        for (std::uint32_t i = longStart + kShortLength; i < kNameLength; ++i)
            elements[0]->SetRelatedParam(element, *params->channel, i, kBlank, flags);
    }
}

std::uint8_t ChNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return nameCopy(elements, params, kChNameInputAutoCopy, flags);
}

std::uint8_t StereoInNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return nameCopy(elements, params, kChNameInputAutoCopy, flags);
}

std::uint8_t BusNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return nameCopy(elements, params, kChNameOutputAutoCopy, flags);
}

std::uint8_t AUXNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return nameCopy(elements, params, kChNameOutputAutoCopy, flags);
}

std::uint8_t MatrixNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return nameCopy(elements, params, kChNameOutputAutoCopy, flags);
}

// Falls under the output switch, index 3, whereas StereoInNameCopyProc uses the input switch,
// index 2.
std::uint8_t StereoNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return nameCopy(elements, params, kChNameOutputAutoCopy, flags);
}

// This and the next three procedures share switch 0; the last three in the file share switch 1.
std::uint8_t ADNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return nameCopy(elements, params, kNameInputAutoCopy, flags);
}

std::uint8_t SlotInNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return nameCopy(elements, params, kNameInputAutoCopy, flags);
}

std::uint8_t D2TrInNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return nameCopy(elements, params, kNameInputAutoCopy, flags);
}

std::uint8_t A2TrNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return nameCopy(elements, params, kNameInputAutoCopy, flags);
}

std::uint8_t SlotOutNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return nameCopy(elements, params, kNameOutputAutoCopy, flags);
}

std::uint8_t OmniOutNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return nameCopy(elements, params, kNameOutputAutoCopy, flags);
}

std::uint8_t D2TrOutNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return nameCopy(elements, params, kNameOutputAutoCopy, flags);
}
