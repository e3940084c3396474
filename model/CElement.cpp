/*
 * Stores the parameters of one element, an array of channel values for each, with bit planes that
 * record changes by kind. SetIndParam clamps a write, StoreThroughRule lets the group rule
 * redirect or stop it, SetIndParamCoreComp stores it, and SetIndParamDirtyCore marks it when
 * direct marking is on. The shared IElementMemory supplies the arrays, the mode switches and the
 * scene addresses, so a switch set through one element holds for the others on it. Relocated turns
 * scene accesses to the target scene. m_summary tells which planes hold marks and feeds the list
 * of marked elements.
 */
#include "model/CElement.h"

#include "ElementNumbers.h"

#include "model/DirtyElements.h"
#include "model/MemStatus.h"
#include "model/rules/GroupMasters.h"

#include <cstring>

// An element's marks of a kind the list has no plane for would never be notified.
static_assert(DirtyElements::kPlanes == CElement::kNumDirtyKinds,
              "one plane of marked elements for each kind of dirty mark");

int CElement::sNumAllocatedForClass = 0;

namespace {

// Elements and indexes the store itself knows about.
constexpr std::uint32_t kGEQFirstBand = 4;
constexpr std::uint32_t kGEQLastBand = 34;
constexpr std::uint32_t kGEQRangeIndex = 35;
constexpr std::uint32_t kTouchSensePreference = 42;
constexpr std::uint32_t kMemSceneEditFlag = 2;
constexpr std::uint32_t kSceneEditedKinds = 0x1F9B;
constexpr std::uint32_t kAutomixKindBit = 0x2;
// Automix playback marks every kind but its own.
constexpr std::uint32_t kAutomixKinds = 0x1FFD;

bool IsChannelOnElement(std::uint32_t element)
{
    return element == kInputChannelOn || element == kBusChannelOn || element == kAUXChannelOn ||
           element == kMatrixChannelOn || element == kStereoChannelOn;
}

// Without its top bit a kind is the size of one item in bytes, with 0 for switches packed eight to
// a byte. The top bit tells signed from unsigned, so sizes and layouts come from the masked kind,
// while ReadValue, which must extend the sign, looks at the full one.
constexpr std::uint32_t kKindMask = 0x7FFFFFFFu;
constexpr std::uint32_t kKindU32 = 4;
constexpr std::uint32_t kRegionNonBackup = 0xA;

std::uint32_t BitBytes(std::uint32_t bits)
{
    return (bits + 7) / 8;
}

// Items are kept high byte first and put together byte by byte, so neither the host's byte order
// nor alignment matters. The bytes 0xFF 0x38 give 65336 for an unsigned 16-bit kind and -200 for a
// signed one. A missing array or an unknown kind reads as 0.
std::int32_t ReadValue(const std::uint8_t* array, std::uint32_t kind, std::uint32_t channel)
{
    if (array == nullptr)
        return 0;
    switch (kind) {
    case kParamKindBit:
        return (array[channel / 8] >> (channel % 8)) & 1;
    case kParamKindU8:
        return array[channel];
    case kParamKindS8:
        return static_cast<std::int8_t>(array[channel]);
    case kParamKindU16:
    case kParamKindS16: {
        const std::uint8_t* p = array + 2 * channel;
        const auto raw = static_cast<std::uint16_t>((p[0] << 8) | p[1]);
        return kind == kParamKindU16 ? std::int32_t(raw) : std::int32_t(std::int16_t(raw));
    }
    case kParamKindU32:
    case kParamKindS32: {
        const std::uint8_t* p = array + 4 * channel;
        const std::uint32_t raw = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                                  (std::uint32_t(p[2]) << 8) | p[3];
        return static_cast<std::int32_t>(raw);
    }
    default:
        return 0;
    }
}

// Stores one item; false when compare asked to keep an unchanged item as it is.
bool WriteValue(std::uint8_t* array, std::uint32_t kind, std::uint32_t channel, std::int32_t value,
                bool compare)
{
    // A signed value is stored by its low bits, so the signed kinds need no cases of their own:
    // -200 becomes 0xFFFFFF38 and a 16-bit item keeps 0xFF38. No range is checked here; a value
    // too large for the item is cut.
    const auto bits = static_cast<std::uint32_t>(value);
    switch (kind & kKindMask) {
    case kParamKindBit: {
        std::uint8_t& byte = array[channel / 8];
        const auto mask = static_cast<std::uint8_t>(1u << (channel % 8));
        const auto next = static_cast<std::uint8_t>(value != 0 ? (byte | mask) : (byte & ~mask));
        // Comparing the whole byte is enough, because next can differ from it only in this
        // channel's bit.
        if (compare && next == byte)
            return false;
        byte = next;
        return true;
    }
    case kParamKindU8: {
        const auto next = static_cast<std::uint8_t>(bits);
        if (compare && array[channel] == next)
            return false;
        array[channel] = next;
        return true;
    }
    case kParamKindU16: {
        const std::uint8_t next[2] = {std::uint8_t(bits >> 8), std::uint8_t(bits)};
        std::uint8_t* p = array + 2 * channel;
        if (compare && std::memcmp(p, next, 2) == 0)
            return false;
        std::memcpy(p, next, 2);
        return true;
    }
    case kParamKindU32: {
        const std::uint8_t next[4] = {std::uint8_t(bits >> 24), std::uint8_t(bits >> 16),
                                      std::uint8_t(bits >> 8), std::uint8_t(bits)};
        std::uint8_t* p = array + 4 * channel;
        if (compare && std::memcmp(p, next, 4) == 0)
            return false;
        std::memcpy(p, next, 4);
        return true;
    }
    default:
        return true;
    }
}

// The name elements whose first eight characters are rewritten even when unchanged while their
// name auto copy is on, and the index of that switch in kSetupNameAutoCopy.
int NameAutoCopyIndex(std::uint32_t element)
{
    if (element == kInputChannelName || element == kStereoInChannelName)
        return 2; // kChNameInputAutoCopy
    if (element >= kBusModuleName && element <= kStereoOutModuleName)
        return 3; // kChNameOutputAutoCopy
    if (element >= kSetupPortNameAD && element <= kSetupPortNameA2Tr)
        return 0; // kNameInputAutoCopy
    if (element >= kSetupPortNameSlotOut && element <= kSetupPortNameD2TrOut)
        return 1; // kNameOutputAutoCopy
    return -1;
}

} // namespace

// Takes one value array for each parameter and, where the descriptor asks for it, a play buffer of
// the same layout, then the mark planes and the edit flags. desc and memory are kept as pointers,
// so both must outlive the element.
CElement::CElement(const ElementDesc* desc, IElementMemory* memory, std::uint32_t elementNumber)
    : m_desc(desc), m_paramDesc(memory->GetParamDescTable()), m_memory(memory),
      m_elements(memory->GetElements()), m_libraries(memory->GetLibraries()),
      m_elementNumber(elementNumber), m_numChannels(desc->numChannels),
      m_numParams(desc->numParams), m_numGroups(desc->numGroups),
      m_flagRequire(desc->flagRequire()), m_hasEditFlags(desc->hasEditFlags()),
      m_hasPlayBuffer(desc->hasPlayBuffer()), m_inScene(desc->region() == 0), m_values(nullptr),
      m_playBuffers(nullptr), m_dirty{}, m_editFlags(nullptr), m_summary(0), m_allocatedBytes(0),
      m_maxParamsInGroup(0), m_groupProc(nullptr)
{
    ++sNumAllocatedForClass;

    const std::uint32_t regionCode = desc->flags & 0xF0000000u;
    m_values = reinterpret_cast<std::uint8_t**>(memory->AllocatePointers(m_numParams, 0x80000000u));
    if (m_hasPlayBuffer)
        m_playBuffers =
            reinterpret_cast<std::uint8_t**>(memory->AllocatePointers(m_numParams, 0x80000000u));

    for (std::uint32_t i = 0; i < m_numParams; ++i) {
        // count is the number of items and shift the power of two of an item's size: ten channels
        // of 16 bits ask for count 10 and shift 1, ten switches for count 2 and shift 0.
        std::uint32_t count = m_numChannels;
        std::uint16_t shift = 0;
        bool known = true;
        switch (Param(i).kind & kKindMask) {
        case kParamKindBit:
            count = BitBytes(m_numChannels);
            break;
        case kParamKindU8:
            break;
        case kParamKindU16:
            shift = 1;
            break;
        case kParamKindU32:
            shift = 2;
            break;
        default:
            known = false;
            break;
        }
        m_values[i] =
            known ? static_cast<std::uint8_t*>(memory->AllocateMemory(count, shift, regionCode))
                  : nullptr;
        if (m_hasPlayBuffer)
            m_playBuffers[i] =
                known
                    ? static_cast<std::uint8_t*>(memory->AllocateMemory(count, shift, 0x90000000u))
                    : nullptr;
    }

    // Measures from the start of the first array to the end of the last, gaps included, which
    // counts on the arrays being handed out at rising addresses. It stays 0 when either end has no
    // array.
    if (m_numParams > 0 && m_values[0] != nullptr && m_values[m_numParams - 1] != nullptr) {
        const std::uint8_t* last = m_values[m_numParams - 1];
        m_allocatedBytes =
            static_cast<std::uint32_t>(last + GetIndParamBlockSize(m_numParams - 1) - m_values[0]);
    }

    // Arrays that would hold no bit are not taken, so that nothing can be marked in them.
    for (unsigned kind = 0; kind < kNumDirtyKinds; ++kind) {
        // Kind 0 has one bit for each channel and group, the other kinds one for each channel and
        // parameter. Only kinds set in m_flagRequire get a plane; the marking and testing methods
        // take a null plane as a kind this element does not keep.
        const std::uint32_t bytes = BitBytes(DirtyBitCount(kind));
        if (((m_flagRequire >> kind) & 1u) == 0 || bytes == 0)
            continue;
        m_dirty[kind] = static_cast<std::uint8_t*>(memory->AllocateMemory(bytes, 0, 0xF0000000u));
        if (m_dirty[kind] != nullptr)
            std::memset(m_dirty[kind], 0, bytes);
    }
    // Edit flags use one bit for each channel and parameter, the layout of the planes above kind
    // 0; kind 1 stands here for that size.
    const std::uint32_t editBytes = BitBytes(DirtyBitCount(1));
    if (m_hasEditFlags && editBytes != 0) {
        m_editFlags = static_cast<std::uint8_t*>(memory->AllocateMemory(editBytes, 0, 0xF0000000u));
        if (m_editFlags != nullptr)
            std::memset(m_editFlags, 0, editBytes);
    }

    // Finds the size of the largest group, because callers of GetParamsInGroup need room for that
    // many values and for the count in front of them.
    for (std::uint32_t group = 0; group < m_numGroups; ++group) {
        std::uint32_t count = 0;
        for (std::uint32_t i = 0; i < m_numParams; ++i) {
            if (m_desc->param(i).group == group)
                ++count;
        }
        if (count > m_maxParamsInGroup)
            m_maxParamsInGroup = count;
    }
}

CElement::~CElement()
{
    // Takes the element off the list of marked elements first; otherwise the list could go on
    // naming an element that is gone.
    SetSummary(0);
    // The callbacks belong to the shared memory object, so destroying one element removes them for
    // the others as well.
    m_memory->SetChPairCallbackProc(nullptr);
    m_memory->SetBusPairCallbackProc(nullptr);
    m_memory->SetAUXPairCallbackProc(nullptr);
    m_memory->DeallocateMemory(m_editFlags);
    for (unsigned kind = kNumDirtyKinds; kind-- > 0;)
        m_memory->DeallocateMemory(m_dirty[kind]);
    for (std::uint32_t i = 0; i < m_numParams; ++i) {
        m_memory->DeallocateMemory(m_values[i]);
        if (m_playBuffers != nullptr)
            m_memory->DeallocateMemory(m_playBuffers[i]);
    }
    // The pointer arrays go last, since the loop above still reads the addresses of the value
    // arrays and play buffers from them.
    m_memory->DeallocateMemory(m_playBuffers);
    m_memory->DeallocateMemory(m_values);
    --sNumAllocatedForClass;
}

// ---- descriptor queries ----

const ParamDesc& CElement::Param(std::uint32_t index) const
{
    // The element's descriptor maps the index to descIndex, which picks the entry in the common
    // table, so several parameters can share one entry. Nothing is checked here; callers test
    // index against m_numParams first.
    return m_paramDesc[m_desc->param(index).descIndex];
}

std::uint32_t CElement::GetNumTotalElements() const
{
    return m_memory->GetNumElements();
}

std::uint32_t CElement::GetElementNumber() const
{
    return m_elementNumber;
}

int CElement::GetElementName(char* buffer) const
{
    GetIndString(m_desc->nameIndex, buffer);
    return kMemStatusOK;
}

std::uint32_t CElement::GetNumChannels() const
{
    return m_numChannels;
}

std::uint32_t CElement::GetNumGroups() const
{
    return m_numGroups;
}

std::uint32_t CElement::GetNumParams() const
{
    return m_numParams;
}

std::int32_t CElement::GetIndParamMin(std::uint32_t index) const
{
    return index < m_numParams ? Param(index).min : 0;
}

bool CElement::GEQBandLimits(std::uint32_t index, std::uint32_t channel, std::int32_t* min,
                             std::int32_t* max) const
{
    // The graphic EQ's bands take the range its range switch selects; a recall brings values
    // of any range, so it gets the widest.
    if (m_elementNumber != kGEQ || index < kGEQFirstBand || index > kGEQLastBand)
        return false;
    if (GetRecalling()) {
        *min = -240;
        *max = 150;
        return true;
    }
    // The switch is read for this channel, so one band may have different limits on two channels.
    // With the switch at 1 a write of 200 is clamped to 120; at 3 the range is -240 to 0 and the
    // same write gives 0. GetIndParam tests a band against the descriptor's limits instead, so
    // turning the switch does not alter how stored values read.
    switch (GetIndParam(channel, kGEQRangeIndex)) {
    case 1:
        *min = -120;
        *max = 120;
        break;
    case 2:
        *min = -60;
        *max = 60;
        break;
    case 3:
        *min = -240;
        *max = 0;
        break;
    default:
        *min = -150;
        *max = 150;
        break;
    }
    return true;
}

std::int32_t CElement::GetIndParamMin(std::uint32_t index, std::uint32_t channel) const
{
    std::int32_t min = 0;
    std::int32_t max = 0;
    return GEQBandLimits(index, channel, &min, &max) ? min : GetIndParamMin(index);
}

std::int32_t CElement::GetIndParamMax(std::uint32_t index) const
{
    return index < m_numParams ? Param(index).max : 0;
}

std::int32_t CElement::GetIndParamMax(std::uint32_t index, std::uint32_t channel) const
{
    std::int32_t min = 0;
    std::int32_t max = 0;
    return GEQBandLimits(index, channel, &min, &max) ? max : GetIndParamMax(index);
}

std::int32_t CElement::GetIndParamDefault(std::uint32_t index) const
{
    return index < m_numParams ? Param(index).def : 0;
}

std::uint32_t CElement::GetIndParamDescIndex(std::uint32_t index) const
{
    // Callers are meant to check the index; one beyond the descriptor would read past it.
    return index < m_numParams ? m_desc->param(index).descIndex : 0;
}

std::uint32_t CElement::GetIndParamSize(std::uint32_t index) const
{
    // 0 means a packed switch, but an index out of range gives 0 too, so test the index first
    // where the two must be told apart.
    return GetIndParamKind(index) & kKindMask;
}

std::uint32_t CElement::GetIndParamKind(std::uint32_t index) const
{
    return index < m_numParams ? Param(index).kind : 0;
}

int CElement::GetIndParamName(std::uint32_t index, char* buffer) const
{
    if (index >= m_numParams)
        return kMemStatusOutOfRange;
    GetIndString(Param(index).nameIndex & 0xFFFFu, buffer);
    return kMemStatusOK;
}

std::uint32_t CElement::GetIndParamGroup(std::uint32_t index) const
{
    return index < m_numParams ? m_desc->param(index).group : 0;
}

std::uint32_t CElement::GetIndParamBlockSize(std::uint32_t index) const
{
    if (index >= m_numParams)
        return 0;
    const std::uint32_t size = GetIndParamSize(index);
    return size == 0 ? BitBytes(m_numChannels) : size * m_numChannels;
}

std::uint32_t CElement::GetFlagRequire() const
{
    return m_flagRequire;
}

std::uint32_t CElement::GetAllocatedBytesTotal() const
{
    return m_allocatedBytes;
}

std::uint32_t CElement::GetMaxParamsInGroup() const
{
    return m_maxParamsInGroup;
}

// ---- reading ----

std::uint8_t* CElement::Relocated(std::uint8_t* address) const
{
    // Scene elements keep addresses inside the scene at the base address, and the same offset is
    // applied to the target. With base 0x1000 and target 0x5000, address 0x1010 becomes 0x5010.
    // The unsigned difference wraps round, so a target below the base works too. Elements outside
    // the scene are not moved.
    if (!m_inScene || address == nullptr)
        return address;
    const auto shift = reinterpret_cast<std::uintptr_t>(m_memory->GetSceneTargetAddress()) -
                       reinterpret_cast<std::uintptr_t>(m_memory->GetSceneBaseAddress());
    return reinterpret_cast<std::uint8_t*>(reinterpret_cast<std::uintptr_t>(address) + shift);
}

CElement* CElement::ElementAt(std::uint32_t element) const
{
    if (m_elements == nullptr || element >= m_memory->GetElementArraySize())
        return nullptr;
    return m_elements[element];
}

std::int32_t CElement::GetIndParam(std::uint32_t channel, std::uint32_t index) const
{
    if (channel >= m_numChannels)
        return GetIndParamDefault(index);
    if (index >= m_numParams)
        return 0;
    // Channel 42 of this element reads 0 while parameter 0 of kTouchSenseSel is 1; the stored
    // value is untouched and shows again once that changes.
    if (m_elementNumber == kSetupPreference && channel == kTouchSensePreference && index == 0) {
        const CElement* touchSense = ElementAt(kTouchSenseSel);
        if (touchSense != nullptr && touchSense->GetIndParam(0, 0) == 1)
            return 0;
    }
    const ParamDesc& param = Param(index);
    const std::int32_t value = ReadValue(Relocated(m_values[index]), param.kind, channel);
    // The value travels as a signed 32-bit number, in which an unsigned one from 0x80000000 up is
    // negative, so the range test below would turn it away.
    if (param.kind == kKindU32 || m_memory->GetRawAccess())
        return value;
    // A value outside its limits is replaced in the answer only, not in the array. With limits 0
    // to 10 and default 5, a stored 200 reads as 5 here and as 200 under raw access.
    if (value > param.max || value < param.min)
        return param.def;
    return value;
}

int CElement::GetIndParamBlock(std::uint32_t index, std::uint32_t bufferSize, void* buffer) const
{
    if (index >= m_numParams || m_numChannels == 0)
        return kMemStatusOutOfRange;
    const std::uint32_t blockSize = GetIndParamBlockSize(index);
    if (blockSize > bufferSize)
        return kMemStatusBufferTooSmall;
    auto* out = static_cast<std::uint8_t*>(buffer);
    const std::uint32_t size = GetIndParamSize(index);
    const std::uint8_t* array = Relocated(m_values[index]);
    // Packed switches are copied as they are stored. The other sizes go through GetIndParam, so
    // the caller gets them in the host's byte order and, unless raw access is on, with defaults in
    // place of values out of range.
    if (size == 0) {
        if (array != nullptr)
            std::memcpy(out, array, blockSize);
        return kMemStatusOK;
    }
    for (std::uint32_t channel = 0; channel < m_numChannels; ++channel) {
        const std::int32_t value = GetIndParam(channel, index);
        std::uint8_t* item = out + channel * size;
        if (size == 1) {
            *item = static_cast<std::uint8_t>(value);
        } else if (size == 2) {
            const auto host = static_cast<std::uint16_t>(value);
            std::memcpy(item, &host, 2);
        } else if (size == 4) {
            const auto host = static_cast<std::uint32_t>(value);
            std::memcpy(item, &host, 4);
        } else {
            std::memset(item, 0, size);
        }
    }
    return kMemStatusOK;
}

// Copies raw bytes, which is why the kinds and the channel counts must agree. It goes around
// clamping, rules, the read-only test, dirty marks and the scene's edited flag; a caller that
// needs them has to see to them itself.
int CElement::CopyIndParamBlock(std::uint32_t srcElement, std::uint32_t srcIndex,
                                std::uint32_t dstElement, std::uint32_t dstIndex)
{
    CElement* src = ElementAt(srcElement);
    CElement* dst = ElementAt(dstElement);
    if (src == nullptr || dst == nullptr || src->GetNumChannels() == 0 ||
        srcIndex >= src->GetNumParams() || dstIndex >= dst->GetNumParams() ||
        src->GetIndParamKind(srcIndex) != dst->GetIndParamKind(dstIndex) ||
        src->GetNumChannels() != dst->GetNumChannels())
        return kMemStatusNotAvailable;
    const std::uint8_t* from = src->GetIndParamAddress(srcIndex);
    std::uint8_t* to = dst->GetIndParamAddress(dstIndex);
    if (from == nullptr || to == nullptr)
        return kMemStatusNotAvailable;
    std::memmove(to, from, src->GetIndParamBlockSize(srcIndex));
    return kMemStatusOK;
}

// values[0] receives the count and the values follow from values[1]; firstIndex is set only if the
// group has a parameter. The buffer needs GetMaxParamsInGroup() + 1 entries, as an unknown group
// clears that many. The parameters of a group need not stand together, so counting on from
// firstIndex gives the right indexes only where they do.
int CElement::GetParamsInGroup(std::uint32_t group, std::uint32_t channel,
                               std::uint32_t* firstIndex, std::int32_t* values) const
{
    if (group >= m_numGroups) {
        for (std::uint32_t i = 0; i <= m_maxParamsInGroup; ++i)
            values[i] = 0;
        return kMemStatusOutOfRange;
    }
    std::uint32_t count = 0;
    for (std::uint32_t i = 0; i < m_numParams; ++i) {
        if (m_desc->param(i).group != group)
            continue;
        if (count == 0)
            *firstIndex = i;
        values[++count] = GetIndParam(channel, i);
    }
    values[0] = static_cast<std::int32_t>(count);
    return kMemStatusOK;
}

// ---- writing ----

std::int32_t CElement::Clamp(std::uint32_t channel, std::uint32_t index, std::int32_t value) const
{
    const std::int32_t max = GetIndParamMax(index, channel);
    const std::int32_t min = GetIndParamMin(index, channel);
    if (value > max)
        return max;
    if (value < min)
        return min;
    return value;
}

bool CElement::RewritesUnchangedName(std::uint32_t index) const
{
    // The console rewrites an unchanged character of a name whose copy to the short name is
    // on, so that the copy runs again; only the first eight characters are copied.
    const int autoCopyIndex = NameAutoCopyIndex(m_elementNumber);
    if (autoCopyIndex < 0 || index > 7)
        return false;
    const CElement* autoCopy = ElementAt(kSetupNameAutoCopy);
    return autoCopy != nullptr &&
           autoCopy->GetIndParam(0, static_cast<std::uint32_t>(autoCopyIndex)) == 1;
}

int CElement::SetIndParamAndDirty(std::uint32_t channel, std::uint32_t index, std::int32_t value,
                                  std::uint32_t kinds)
{
    // The switch stays on while the rule runs, so a SetIndParam the rule makes on another element
    // of this memory marks its change too.
    m_memory->SetDirectDirty(1);
    const int result = SetIndParam(channel, index, value, kinds);
    m_memory->SetDirectDirty(0);
    return result;
}

int CElement::SetIndParam(std::uint32_t channel, std::uint32_t index, std::int32_t value,
                          std::uint32_t kinds)
{
    if (!InRange(channel, index))
        return kMemStatusOutOfRange;
    if (!GetRecalling() && IsLockedByAutomix(channel, index))
        return kMemStatusEditFlagIsSet;
    if (Param(index).kind != kKindU32) {
        const std::int32_t clamped = Clamp(channel, index, value);
        // The comparison follows the clamping: with a maximum of 10 already stored, a write of 12
        // becomes 10 and ends here. A name character to be rewritten gets past only when clamping
        // left its value alone.
        if (clamped == GetIndParam(channel, index) &&
            (clamped != value || !RewritesUnchangedName(index)))
            return kMemStatusSameParam;
        value = clamped;
    }
    // A rule may write another element with its own SetIndParam inside this one; the mask of
    // the outer write must hold again once the inner one ends.
    const std::uint32_t outerKinds = m_memory->GetRelatedDirtyMask();
    m_memory->SetRelatedDirtyMask(kinds);
    // The direct marking switch is read before the rule runs, so a write inside the rule that
    // turns it off does not cost this write its marks.
    const int result = StoreThroughRule(channel, index, value, kinds, m_memory->GetDirectDirty());
    m_memory->SetRelatedDirtyMask(outerKinds);
    return result;
}

// Writes one value to the whole parameter at once, in place of a SetIndParam for each channel.
// false means that nothing was written and the caller must write the channels itself; true also
// covers the case that all of them held the value already.
bool CElement::FillParam(std::uint32_t index, std::int32_t value)
{
    // Only bytes read as they are stored (raw access) and a range of the parameter's own can be
    // compared without the writes; a 32-bit unsigned value is written even when unchanged.
    if (index >= m_numParams || m_values[index] == nullptr || !m_memory->GetRawAccess() ||
        GetGroupPairEnable() || m_memory->GetDirectDirty() || IsReadOnly() ||
        m_elementNumber == kSetupPreference ||
        (NameAutoCopyIndex(m_elementNumber) >= 0 && index <= 7))
        return false;
    std::int32_t min = 0;
    std::int32_t max = 0;
    // The limits of a band may differ from channel to channel, so one clamped value cannot serve
    // them all.
    if (GEQBandLimits(index, 0, &min, &max))
        return false;
    const ParamDesc& param = Param(index);
    if (param.kind == kKindU32)
        return false;
    // As Clamp with the parameter's own range.
    const std::int32_t clamped = value > param.max   ? param.max
                                 : value < param.min ? param.min
                                                     : value;
    std::uint8_t* array = Relocated(m_values[index]);
    std::uint32_t channel = 0;
    // Channels holding 5, 5, 3, 5 and a value of 5 stop the scan at channel 2, and channels 2 and
    // 3 are written. When nothing differs the scene is not marked edited, just as SetIndParam
    // leaves it.
    while (channel < m_numChannels && ReadValue(array, param.kind, channel) == clamped)
        ++channel;
    if (channel == m_numChannels)
        return true;
    // A channel that holds the value already is written the bytes it has.
    for (; channel < m_numChannels; ++channel)
        WriteValue(array, param.kind, channel, clamped, false);
    // The one-by-one writes would mark the scene edited after each; the first mark is the one
    // that changes anything.
    if (m_inScene && !GetEditFlagMask() && !IsSceneEditExempt(index))
        MarkSceneEdited();
    return true;
}

int CElement::StoreThroughRule(std::uint32_t channel, std::uint32_t index, std::int32_t value,
                               std::uint32_t kinds, bool markDirty)
{
    std::uint32_t element = m_elementNumber;
    // The rule gets pointers to these local copies, so it can change the element, channel, index
    // or value, and the code after it works with what it left there.
    ElementParams params{&element, &channel, &index, &value};
    CElement* target = this;
    if (GetGroupPairEnable() && m_groupProc != nullptr) {
        if (!m_groupProc(m_elements, &params, kinds))
            return kMemStatusSameParam;
        // The rule may have sent the write elsewhere; the store below does not check bounds.
        target = ElementAt(element);
        if (target == nullptr || !target->InRange(channel, index))
            return kMemStatusOutOfRange;
    }
    // Comparison is off because the callers have already dropped unchanged values; what still
    // comes here unchanged, such as a name character, must be stored and, if asked, marked.
    const int result = target->SetIndParamCoreComp(channel, index, value, 0);
    if (result == kMemStatusOK && markDirty)
        target->SetIndParamDirtyCore(channel, index, kinds);
    return result;
}

// The automix counterpart of SetIndParam: it asks for no lock, marks nothing dirty itself and,
// apart from the cases below, stores directly without the group rule.
int CElement::SetIndParamAmx(std::uint32_t channel, std::uint32_t index, std::int32_t value)
{
    if (!InRange(channel, index))
        return kMemStatusOutOfRange;
    if (Param(index).kind != kKindU32) {
        value = Clamp(channel, index, value);
        if (value == GetIndParam(channel, index))
            return kMemStatusSameParam;
    }
    // A channel-on switch drives its DSP-on switch through the channel's group master, so that
    // automix playback cannot switch on a channel its mute master holds off.
    if (index == 0 && IsChannelOnElement(m_elementNumber)) {
        mem_SetChannelOnAmx(m_elements, m_elementNumber, channel, value, kAutomixKinds);
        return kMemStatusOK;
    }
    if (m_elementNumber == kPlugin && index >= 5 && index <= 8)
        return StoreThroughRule(channel, index, value, 0, false);
    return SetIndParamCoreComp(channel, index, value, 0);
}

// Names the parameters whose change does not count as an edit of the scene. For kEffect these are
// 0 to 15, so a write to 15 leaves the edited flag alone and a write to 16 raises it.
bool CElement::IsSceneEditExempt(std::uint32_t index) const
{
    switch (m_elementNumber) {
    case kSceneTitle:
    case kSceneReserved:
    case kSceneCheckSum:
        return true;
    case kSceneInputGroup:
    case kInputGroup:
        return index == 24;
    case kSceneOutputGroup:
    case kBusOutGroup:
    case kAUXOutGroup:
    case kMatrixOutGroup:
    case kStereoOutGroup:
        return index == 16;
    case kGEQ:
        return index == 3;
    case kEffect: // its title
        return index <= 15;
    case kCorvane:
        return index == 0;
    case kRemote:
        return index == 72;
    default:
        return false;
    }
}

// The store compares, so only a change of the flag to 1 marks it dirty and later edits send no new
// marks. The comparison would also end a recursion, since this store goes through
// SetIndParamCoreComp, which itself calls MarkSceneEdited.
void CElement::MarkSceneEdited()
{
    CElement* memoryScene = ElementAt(kBackupMemoryScene);
    if (memoryScene != nullptr &&
        memoryScene->SetIndParamCoreComp(0, kMemSceneEditFlag, 1, 1) == kMemStatusOK)
        memoryScene->SetIndParamDirtyCore(0, kMemSceneEditFlag, kSceneEditedKinds);
}

// Stores without clamping, rule or dirty mark; a caller that needs these does them around the
// call. With compare set, an unchanged value answers kMemStatusSameParam and does not mark the
// scene edited.
int CElement::SetIndParamCoreComp(std::uint32_t channel, std::uint32_t index, std::int32_t value,
                                  std::uint8_t compare)
{
    // Rules and the power-on defaults call this directly; an address outside the element would
    // be outside its arrays.
    if (!InRange(channel, index) || m_values[index] == nullptr)
        return kMemStatusOutOfRange;
    if (IsReadOnly())
        return kMemStatusReadOnly;
    if (!WriteValue(Relocated(m_values[index]), Param(index).kind, channel, value, compare != 0))
        return kMemStatusSameParam;
    if (m_inScene && !GetEditFlagMask() && !IsSceneEditExempt(index))
        MarkSceneEdited();
    return kMemStatusOK;
}

int CElement::SetRelatedParam(std::uint32_t element, std::uint32_t channel, std::uint32_t index,
                              std::int32_t value, std::uint32_t kinds)
{
    CElement* target = ElementAt(element);
    if (target == nullptr || channel >= target->GetNumChannels() || index >= target->GetNumParams())
        return kMemStatusOutOfRange;
    // Comparing here keeps an unchanged value from being marked. No rule is run on the target, so
    // rules that write each other's elements through this method cannot call each other without
    // end.
    const int result = target->SetIndParamCoreComp(channel, index, value, 1);
    if (result != kMemStatusOK)
        return result;
    target->SetIndParamDirtyCore(channel, index, kinds);
    return kMemStatusOK;
}

void CElement::SetGroupProcPtr(GroupProc proc)
{
    m_groupProc = proc;
}

// Runs the rule without storing: it works on local copies, so its changes to element, channel,
// index and value are dropped and only its answer comes back. Without a rule the answer is 1, go
// ahead. GetGroupPairEnable is not asked here, unlike in StoreThroughRule.
std::uint8_t CElement::ExecGroupProc(std::uint32_t channel, std::uint32_t index, std::int32_t value,
                                     std::uint32_t kinds)
{
    if (m_groupProc == nullptr)
        return 1;
    std::uint32_t element = m_elementNumber;
    ElementParams params{&element, &channel, &index, &value};
    return m_groupProc(m_elements, &params, kinds) != 0 ? 1 : 0;
}

std::uint32_t CElement::GetRelatedDIrtyFlag() const
{
    return m_memory->GetRelatedDirtyMask();
}

// ---- dirty planes ----

std::uint32_t CElement::DirtyBitCount(unsigned kind) const
{
    return m_numChannels * (kind == 0 ? m_numGroups : m_numParams);
}

std::uint32_t CElement::DirtyBitPosition(unsigned kind, std::uint32_t channel,
                                         std::uint32_t index) const
{
    // With 5 parameters, channel 2 and index 3 give position 13, which is bit 5 of byte 1.
    if (kind != 0)
        return channel * m_numParams + index;
    // A descriptor may name a group beyond its count; such a parameter is kept with the last
    // group rather than in another channel's bits.
    std::uint32_t group = m_desc->param(index).group;
    // With no groups at all m_numGroups - 1 would wrap, but then kind 0 has no plane and callers
    // skip it before asking for a position.
    if (group >= m_numGroups)
        group = m_numGroups - 1;
    return channel * m_numGroups + group;
}

bool CElement::ArrayIsClear(const std::uint8_t* array, std::uint32_t bits) const
{
    // Tests whole bytes, so bits past the last position must stay 0, or the plane would never
    // count as clear.
    for (std::uint32_t i = 0; i < BitBytes(bits); ++i) {
        if (array[i] != 0)
            return false;
    }
    return true;
}

int CElement::SetIndParamDirty(std::uint32_t channel, std::uint32_t index, std::uint32_t kinds)
{
    if (kinds == 0 || !InRange(channel, index))
        return kMemStatusOutOfRange;
    if (!GetRecalling() && IsLockedByAutomix(channel, index))
        kinds &= ~kAutomixKindBit;
    return SetIndParamDirtyCore(channel, index, kinds);
}

int CElement::SetIndParamDirtyAmx(std::uint32_t channel, std::uint32_t index, std::uint32_t kinds)
{
    if (kinds == 0 || !InRange(channel, index))
        return kMemStatusOutOfRange;
    return SetIndParamDirtyCore(channel, index, kinds);
}

int CElement::SetIndParamDirtyCore(std::uint32_t channel, std::uint32_t index, std::uint32_t kinds)
{
    // Rules call this directly; a position outside the element would be outside its arrays.
    if (!InRange(channel, index))
        return kMemStatusOutOfRange;
    std::uint32_t summary = m_summary;
    for (unsigned kind = 0; kind < kNumDirtyKinds; ++kind) {
        if (((kinds >> kind) & 1u) == 0 || m_dirty[kind] == nullptr)
            continue;
        const std::uint32_t position = DirtyBitPosition(kind, channel, index);
        m_dirty[kind][position / 8] |= static_cast<std::uint8_t>(1u << (position % 8));
        summary |= 1u << kind;
    }
    SetSummary(summary);
    return kMemStatusOK;
}

int CElement::SetAllParamDirty(std::uint32_t kinds)
{
    if (kinds == 0)
        return kMemStatusOutOfRange;
    std::uint32_t summary = m_summary;
    for (unsigned kind = 0; kind < kNumDirtyKinds; ++kind) {
        if (((kinds >> kind) & 1u) == 0 || m_dirty[kind] == nullptr)
            continue;
        const std::uint32_t bits = DirtyBitCount(kind);
        const std::uint32_t bytes = BitBytes(bits);
        std::memset(m_dirty[kind], 0xFF, bytes);
        // Only the bits in use are set in the last byte, as ArrayIsClear tests it whole: 3
        // channels of 5 parameters make 15 bits, so the second byte becomes 0x7F.
        if (bits % 8 != 0)
            m_dirty[kind][bytes - 1] = static_cast<std::uint8_t>((1u << (bits % 8)) - 1);
        summary |= 1u << kind;
    }
    SetSummary(summary);
    return kMemStatusOK;
}

int CElement::SetElementDirty(std::uint32_t kinds)
{
    return SetAllParamDirty(kinds);
}

// Answers for one kind only, the lowest one asked for that has a plane, because the loop returns
// once it reaches a plane. With clear set, the mark is taken away as it is read. In kind 0 the bit
// belongs to the group, so clearing it through one parameter clears it for the others of that
// group on the channel.
int CElement::GetIndParamDirty(std::uint32_t channel, std::uint32_t index, std::uint32_t kinds,
                               std::uint8_t clear)
{
    if (!InRange(channel, index))
        return 0;
    for (unsigned kind = 0; kind < kNumDirtyKinds; ++kind) {
        if (((kinds >> kind) & 1u) == 0 || m_dirty[kind] == nullptr)
            continue;
        const std::uint32_t position = DirtyBitPosition(kind, channel, index);
        std::uint8_t& byte = m_dirty[kind][position / 8];
        const auto mask = static_cast<std::uint8_t>(1u << (position % 8));
        if ((byte & mask) == 0)
            return 0;
        if (clear) {
            byte = static_cast<std::uint8_t>(byte & ~mask);
            if (ArrayIsClear(m_dirty[kind], DirtyBitCount(kind)))
                SetSummary(m_summary & ~(1u << kind));
        }
        return 1;
    }
    return 0;
}

int CElement::GetElementDirty(std::uint32_t kinds) const
{
    if (kinds == 0)
        return kMemStatusOutOfRange;
    if (m_numChannels == 0)
        return 0;
    for (unsigned kind = 0; kind < kNumDirtyKinds; ++kind) {
        // Answers from the summary without looking into the plane, again for the lowest kind asked
        // for that has one.
        if (((kinds >> kind) & 1u) != 0 && m_dirty[kind] != nullptr)
            return (m_summary >> kind) & 1u;
    }
    return 0;
}

void CElement::SetSummary(std::uint32_t summary)
{
    // The list is told of changes only. A change to a plane must be followed by the matching
    // summary, since GetElementDirty reads just the summary.
    if (summary == m_summary)
        return;
    m_summary = summary;
    // An element without channels answers no dirty test, so it is listed as unmarked.
    if (DirtyElements* marked = m_memory->GetDirtyElements())
        marked->update(m_elementNumber, m_numChannels != 0 ? summary : 0);
}

int CElement::ResetIndParamDirty(std::uint32_t channel, std::uint32_t index, std::uint32_t kinds)
{
    if (kinds == 0 || !InRange(channel, index))
        return kMemStatusOutOfRange;
    // Unlike GetIndParamDirty this works through all the kinds asked for, and each one's summary
    // bit drops when its plane has no mark left.
    for (unsigned kind = 0; kind < kNumDirtyKinds; ++kind) {
        if (((kinds >> kind) & 1u) == 0 || m_dirty[kind] == nullptr)
            continue;
        const std::uint32_t position = DirtyBitPosition(kind, channel, index);
        m_dirty[kind][position / 8] &= static_cast<std::uint8_t>(~(1u << (position % 8)));
        if (ArrayIsClear(m_dirty[kind], DirtyBitCount(kind)))
            SetSummary(m_summary & ~(1u << kind));
    }
    return kMemStatusOK;
}

int CElement::ResetAllParamDirty(std::uint32_t kinds)
{
    if (kinds == 0 || m_numChannels == 0)
        return kMemStatusOutOfRange;
    for (unsigned kind = 0; kind < kNumDirtyKinds; ++kind) {
        if (((kinds >> kind) & 1u) == 0 || m_dirty[kind] == nullptr)
            continue;
        std::memset(m_dirty[kind], 0, BitBytes(DirtyBitCount(kind)));
        SetSummary(m_summary & ~(1u << kind));
    }
    return kMemStatusOK;
}

// ---- edit flags and automix ----

int CElement::SetIndEditFlag(std::uint32_t channel, std::uint32_t index, std::uint8_t on)
{
    if (!InRange(channel, index))
        return kMemStatusOutOfRange;
    if (m_editFlags == nullptr)
        return kMemStatusOK;
    const std::uint32_t position = channel * m_numParams + index;
    const auto mask = static_cast<std::uint8_t>(1u << (position % 8));
    std::uint8_t& byte = m_editFlags[position / 8];
    byte = static_cast<std::uint8_t>(on ? (byte | mask) : (byte & ~mask));
    return kMemStatusOK;
}

int CElement::GetIndEditFlag(std::uint32_t channel, std::uint32_t index) const
{
    // An address out of range counts as flagged, while an element that keeps no edit flags answers
    // 0.
    if (!InRange(channel, index))
        return 1;
    if (m_editFlags == nullptr)
        return 0;
    const std::uint32_t position = channel * m_numParams + index;
    return (m_editFlags[position / 8] >> (position % 8)) & 1;
}

bool CElement::IsLockedByAutomix(std::uint32_t channel, std::uint32_t index) const
{
    // Automix editing never locks a parameter in the editor; the flag is asked all the same.
    GetIndEditFlag(channel, index);
    return false;
}

// Play buffers hold a second set of values in the layout of the value arrays. They are used where
// they lie, without Relocated, and a write to them touches neither the dirty marks nor the scene's
// edited flag.
int CElement::SetIndPlayBuffer(std::uint32_t channel, std::uint32_t index, std::int32_t value)
{
    if (!m_hasPlayBuffer || !InRange(channel, index) || m_playBuffers[index] == nullptr)
        return kMemStatusOutOfRange;
    const std::uint32_t kind = Param(index).kind;
    if (kind != kKindU32) {
        value = Clamp(channel, index, value);
        if (value == ReadValue(m_playBuffers[index], kind, channel))
            return kMemStatusSameParam;
    }
    WriteValue(m_playBuffers[index], kind, channel, value, false);
    return kMemStatusOK;
}

std::int32_t CElement::GetIndPlayBuffer(std::uint32_t channel, std::uint32_t index) const
{
    if (!m_hasPlayBuffer || !InRange(channel, index))
        return 0;
    return ReadValue(m_playBuffers[index], Param(index).kind, channel);
}

int CElement::SyncPlayBufferWithScene()
{
    if (!m_hasPlayBuffer || !m_inScene || m_numChannels == 0)
        return kMemStatusOutOfRange;
    for (std::uint32_t i = 0; i < m_numParams; ++i) {
        const std::uint8_t* scene = Relocated(m_values[i]);
        // Both arrays have the same size and byte order, so whole blocks are copied, values out of
        // range included.
        if (scene != nullptr && m_playBuffers[i] != nullptr)
            std::memcpy(m_playBuffers[i], scene, GetIndParamBlockSize(i));
    }
    return kMemStatusOK;
}

int CElement::SyncPlayBufferWithScene(std::uint32_t channel)
{
    if (!m_hasPlayBuffer || !m_inScene || m_numChannels == 0 || channel >= m_numChannels)
        return kMemStatusOutOfRange;
    // One channel cannot be copied as a block, because its switches share bytes with other
    // channels. Going value by value also brings in the defaults GetIndParam gives for values out
    // of range, and SetIndPlayBuffer clamps to the channel's limits.
    for (std::uint32_t i = 0; i < m_numParams; ++i)
        SetIndPlayBuffer(channel, i, GetIndParam(channel, i));
    return kMemStatusOK;
}

// ---- addresses ----

std::uint8_t* CElement::GetIndParamAddress(std::uint32_t index) const
{
    // This is the address in use now, inside the target scene for a scene element. It moves when
    // the target does, so it should not be kept across such a change.
    return index < m_numParams ? Relocated(m_values[index]) : nullptr;
}

namespace {

void ItemAddress(std::uint8_t* array, std::uint32_t kind, std::uint32_t channel,
                 std::uint8_t** address, std::uint32_t* size, std::uint32_t* bit)
{
    const std::uint32_t itemSize = kind & kKindMask;
    // For a switch the size is 0 and bit gives its place in the byte; the other kinds leave bit as
    // the caller set it.
    if (itemSize == 0) {
        *address = array + channel / 8;
        *bit = channel % 8;
    } else {
        *address = array + channel * itemSize;
    }
    *size = itemSize;
}

} // namespace

int CElement::GetIndParamAddress(std::uint32_t channel, std::uint32_t index, std::uint8_t** address,
                                 std::uint32_t* size, std::uint32_t* bit) const
{
    *address = nullptr;
    *size = 0;
    *bit = 0;
    if (!InRange(channel, index) || m_values[index] == nullptr)
        return kMemStatusOutOfRange;
    // Gives the address in the scene at the base, not moved to the target, so that
    // GetIndSceneParamAddessOffset can subtract the base address from it.
    ItemAddress(m_values[index], Param(index).kind, channel, address, size, bit);
    return kMemStatusOK;
}

int CElement::GetIndSceneParamAddessOffset(std::uint32_t channel, std::uint32_t index,
                                           std::uint32_t* offset, std::uint32_t* size,
                                           std::uint32_t* bit) const
{
    *offset = 0;
    *size = 0;
    *bit = 0;
    std::uint8_t* address = nullptr;
    if (!m_inScene || GetIndParamAddress(channel, index, &address, size, bit) != kMemStatusOK)
        return kMemStatusOutOfRange;
    *offset = static_cast<std::uint32_t>(address - GetSceneBaseAddress());
    return kMemStatusOK;
}

std::uint8_t* CElement::GetSceneBaseAddress() const
{
    return m_memory->GetSceneBaseAddress();
}

int CElement::GetIndPlayBufferAddessOffset(std::uint32_t channel, std::uint32_t index,
                                           std::uint32_t* offset, std::uint32_t* size,
                                           std::uint32_t* bit) const
{
    *offset = 0;
    *size = 0;
    *bit = 0;
    if (!m_hasPlayBuffer || !m_inScene || !InRange(channel, index) ||
        m_playBuffers[index] == nullptr)
        return kMemStatusOutOfRange;
    std::uint8_t* address = nullptr;
    ItemAddress(m_playBuffers[index], Param(index).kind, channel, &address, size, bit);
    *offset = static_cast<std::uint32_t>(address - GetPlayBufferBaseAddress());
    return kMemStatusOK;
}

std::uint8_t* CElement::GetPlayBufferBaseAddress() const
{
    return m_memory->GetPlayBufferBaseAddress();
}

// While the scene target is away from the base, only scene elements may be written. The others are
// not relocated, so a write meant for the target scene would change the one copy they have.
bool CElement::IsReadOnly() const
{
    return !m_inScene && m_memory->GetSceneTargetAddress() != m_memory->GetSceneBaseAddress();
}

bool CElement::IsNonBackup() const
{
    return m_desc->region() == kRegionNonBackup;
}

// ---- shared switches and callbacks ----

void CElement::SetGroupPairEnable(std::uint8_t on)
{
    // This switch and the ones below live in the shared memory object: setting one through an
    // element sets it for the others on that object.
    m_memory->SetGroupPairEnable(on);
}

std::uint8_t CElement::GetGroupPairEnable() const
{
    return m_memory->GetGroupPairEnable();
}

void CElement::SetFaderGroupEnable(std::uint8_t on)
{
    m_memory->SetFaderGroupEnable(on);
}

std::uint8_t CElement::GetFaderGroupEnable() const
{
    return m_memory->GetFaderGroupEnable();
}

void CElement::SetFaderPairEnable(std::uint8_t on)
{
    m_memory->SetFaderPairEnable(on);
}

std::uint8_t CElement::GetFaderPairEnable() const
{
    return m_memory->GetFaderPairEnable();
}

void CElement::SetSoloPairEnable(std::uint8_t on)
{
    m_memory->SetSoloPairEnable(on);
}

std::uint8_t CElement::GetSoloPairEnable() const
{
    return m_memory->GetSoloPairEnable();
}

std::uint8_t CElement::GetRecalling() const
{
    return m_memory->GetRecalling();
}

std::uint8_t CElement::GetSceneRecalling() const
{
    return m_memory->GetSceneRecalling();
}

std::uint8_t CElement::GetPairCopying() const
{
    return m_memory->GetPairCopying();
}

void CElement::SetEditFlagMask(std::uint8_t on)
{
    m_memory->SetEditFlagMask(on);
}

std::uint8_t CElement::GetEditFlagMask() const
{
    return m_memory->GetEditFlagMask();
}

void CElement::SetCallbackEnable(std::uint8_t on)
{
    m_memory->SetElmCallbackEnable(on);
}

void CElement::SetChPairCallbackProc(PairCallbackProc proc)
{
    m_memory->SetChPairCallbackProc(proc);
}

void CElement::SetBusPairCallbackProc(PairCallbackProc proc)
{
    m_memory->SetBusPairCallbackProc(proc);
}

void CElement::SetAUXPairCallbackProc(PairCallbackProc proc)
{
    m_memory->SetAUXPairCallbackProc(proc);
}

void CElement::RunPairCallback(PairCallbackProc proc, unsigned short channel) const
{
    // Asks the shared enable switch at the moment of the call, so callbacks can stay registered
    // while they are turned off. A missing callback is passed over.
    if (m_memory->GetElmCallbackEnable() && proc != nullptr)
        proc(channel);
}

void CElement::ChPairCallback(unsigned short channel)
{
    RunPairCallback(m_memory->GetChPairCallbackProc(), channel);
}

void CElement::BusPairCallback(unsigned short channel)
{
    RunPairCallback(m_memory->GetBusPairCallbackProc(), channel);
}

void CElement::AUXPairCallback(unsigned short channel)
{
    RunPairCallback(m_memory->GetAUXPairCallbackProc(), channel);
}

CLibraryBase** CElement::GetLibrary() const
{
    return m_libraries;
}
