#include "memory/ChLibTables.h"
#include "ElementNumbers.h"

#include "model/ElementDesc.h"

namespace ChLibTables {

namespace {

using Row = CCollectionBase::ElementRow;
using Table = CCollectionBase::ElementTable;
using ConvertRow = CCollectionBase::ConvertRow;
using ConvertList = CCollectionBase::ConvertList;
using VerCtrl = CCollectionBase::VerCtrl;

// Every row of a channel's values takes the caller's channel as its first channel; the rows
// marked ThroughRule still go through the element's rule when values are written directly.
constexpr std::uint16_t kCollect = 0x8000;
constexpr std::uint16_t kChannel = 0xE000;
constexpr std::uint16_t kChannelThroughRule = 0xE800;
constexpr std::uint16_t kPairThroughRule = 0xA800;
constexpr std::uint16_t kHeadAttribute = 0x9000;
constexpr std::uint16_t kTitleRow = 0xC000;

constexpr Row R(std::uint16_t element, std::uint16_t first, std::uint16_t last, std::uint16_t flags,
                std::uint16_t channels = 1)
{
    return Row{channels, element, last, first, flags, 0};
}

// The title, the version and four bytes at offset 18: attribute, module, channel and the send
// pairs of the AUXes.
#define CHLIB_HEAD                                                                                 \
    R(kBackupChLibraryTitle, 0, 15, kTitleRow), R(kSceneVersion, 0, 0, kCollect),                  \
        R(kSceneAttribute, 0, 0, kHeadAttribute, 4)
#define CHLIB_TAIL R(kSceneCheckSum, 0, 0, 0)

#define INPUT_ROWS(surroundLast)                                                                   \
    R(kSceneSurroundMode, 0, 0, kCollect), R(kInputPhase, 0, 0, kChannel),                         \
        R(kInputPair, 0, 1, kPairThroughRule), R(kInputInsert, 0, 2, kChannelThroughRule),         \
        R(kInputChannelOn, 0, 0, kChannelThroughRule),                                             \
        R(kInputChannelPan, 0, 0, kChannelThroughRule), R(kInputFader, 0, 1, kChannelThroughRule), \
        R(kInputAttenuator, 0, 1, kChannel), R(kInputGate, 0, 10, kChannelThroughRule),            \
        R(kInputComp, 0, 9, kChannelThroughRule), R(kInputEQ, 0, 15, kChannelThroughRule),         \
        R(kInputDelay, 0, 3, kChannel), R(kInputRouting, 0, 10, kChannelThroughRule),              \
        R(kInputAUX, 0, 35, kChannelThroughRule), R(kInputAUXPan, 0, 5, kChannelThroughRule),      \
        R(kInputSurround, 0, surroundLast, kChannelThroughRule),                                   \
        R(kInputGroup, 0, 24, kChannelThroughRule)

constexpr Row kInputRowsV2[] = {CHLIB_HEAD, INPUT_ROWS(12), CHLIB_TAIL};
constexpr Row kInputRowsV0[] = {CHLIB_HEAD, INPUT_ROWS(10), CHLIB_TAIL};

constexpr Row kBusRows[] = {CHLIB_HEAD,
                            R(kBusPair, 0, 0, kPairThroughRule),
                            R(kBusInsert, 0, 2, kChannelThroughRule),
                            R(kBusChannelOn, 0, 0, kChannelThroughRule),
                            R(kBusBalance, 0, 0, kChannel),
                            R(kBusFader, 0, 1, kChannelThroughRule),
                            R(kBusAttenuator, 0, 1, kChannel),
                            R(kBusComp, 0, 9, kChannelThroughRule),
                            R(kBusEQ, 0, 15, kChannelThroughRule),
                            R(kBusDelay, 0, 1, kChannel),
                            R(kBusToMatrix, 0, 15, kChannelThroughRule),
                            R(kBusToMatrixPan, 0, 3, kChannel),
                            R(kBusToStereo, 0, 2, kChannelThroughRule),
                            R(kBusOutGroup, 0, 16, kChannelThroughRule),
                            CHLIB_TAIL};

#define AUX_ROWS                                                                                   \
    R(kAUXPair, 0, 1, kPairThroughRule), R(kAUXInsert, 0, 2, kChannelThroughRule),                 \
        R(kAUXChannelOn, 0, 0, kChannelThroughRule), R(kAUXBalance, 0, 0, kChannel),               \
        R(kAUXFader, 0, 1, kChannelThroughRule), R(kAUXAttenuator, 0, 1, kChannel),                \
        R(kAUXComp, 0, 9, kChannelThroughRule), R(kAUXEQ, 0, 15, kChannelThroughRule),             \
        R(kAUXDelay, 0, 1, kChannel), R(kAUXToMatrix, 0, 15, kChannelThroughRule),                 \
        R(kAUXToMatrixPan, 0, 3, kChannel), R(kAUXOutGroup, 0, 16, kChannelThroughRule),           \
        R(kAUXType, 0, 0, kChannelThroughRule)

constexpr Row kAUXRowsV2[] = {CHLIB_HEAD, AUX_ROWS, R(kAuxSendPrePoint, 0, 0, kChannelThroughRule),
                              CHLIB_TAIL};
constexpr Row kAUXRowsV1[] = {CHLIB_HEAD, AUX_ROWS, CHLIB_TAIL};

#define STEREO_ROWS                                                                                \
    R(kStereoPair, 0, 0, kPairThroughRule), R(kStereoInsert, 0, 2, kChannelThroughRule),           \
        R(kStereoChannelOn, 0, 0, kChannelThroughRule),                                            \
        R(kStereoBalance, 0, 0, kChannelThroughRule), R(kStereoFader, 0, 1, kChannelThroughRule),  \
        R(kStereoAttenuator, 0, 1, kChannelThroughRule),                                           \
        R(kStereoComp, 0, 9, kChannelThroughRule), R(kStereoEQ, 0, 15, kChannelThroughRule),       \
        R(kStereoDelay, 0, 1, kChannel), R(kStereoToMatrix, 0, 15, kChannelThroughRule),           \
        R(kStereoToMatrixPan, 0, 3, kChannel), R(kStereoOutGroup, 0, 16, kChannelThroughRule)

constexpr Row kStereoRows[] = {CHLIB_HEAD, STEREO_ROWS, CHLIB_TAIL};

#undef CHLIB_HEAD
#undef CHLIB_TAIL
#undef INPUT_ROWS
#undef AUX_ROWS
#undef STEREO_ROWS

template <std::size_t N>
constexpr Table MakeTable(const Row (&rows)[N])
{
    return Table{static_cast<std::uint32_t>(N), rows};
}

constexpr Table kInputTableV2 = MakeTable(kInputRowsV2);
constexpr Table kInputTableV0 = MakeTable(kInputRowsV0);
constexpr Table kBusTable = MakeTable(kBusRows);
constexpr Table kAUXTableV2 = MakeTable(kAUXRowsV2);
constexpr Table kAUXTableV1 = MakeTable(kAUXRowsV1);
constexpr Table kStereoTable = MakeTable(kStereoRows);

// The previous console generation kept faders and send levels in eight bits.
constexpr std::uint32_t kOldLevel = kParamKindU8;

constexpr ConvertRow kInputConvertRows[] = {
    {kInputFader, 0, kOldLevel, mem_upConvertFader10dB},
    {kInputAUX, 2, kOldLevel, mem_upConvertFader10dB},
    {kInputAUX, 5, kOldLevel, mem_upConvertFader10dB},
    {kInputAUX, 8, kOldLevel, mem_upConvertFader10dB},
    {kInputAUX, 11, kOldLevel, mem_upConvertFader10dB},
    {kInputAUX, 14, kOldLevel, mem_upConvertFader10dB},
    {kInputAUX, 17, kOldLevel, mem_upConvertFader10dB},
    {kInputAUX, 20, kOldLevel, mem_upConvertFader10dB},
    {kInputAUX, 23, kOldLevel, mem_upConvertFader10dB},
    {kInputAUX, 26, kOldLevel, mem_upConvertFader10dB},
    {kInputAUX, 29, kOldLevel, mem_upConvertFader10dB},
    {kInputAUX, 32, kOldLevel, mem_upConvertFader10dB},
    {kInputAUX, 35, kOldLevel, mem_upConvertFader10dB},
};

#define OUT_CONVERT_ROWS(fader, toMatrix)                                                          \
    {fader, 0, kOldLevel, mem_upConvertFader10dB},                                                 \
        {toMatrix, 1, kOldLevel, mem_upConvertFader00dB},                                          \
        {toMatrix, 3, kOldLevel, mem_upConvertFader00dB},                                          \
        {toMatrix, 5, kOldLevel, mem_upConvertFader00dB},                                          \
        {toMatrix, 7, kOldLevel, mem_upConvertFader00dB},                                          \
        {toMatrix, 9, kOldLevel, mem_upConvertFader00dB},                                          \
        {toMatrix, 11, kOldLevel, mem_upConvertFader00dB},                                         \
        {toMatrix, 13, kOldLevel, mem_upConvertFader00dB},                                         \
    {                                                                                              \
        toMatrix, 15, kOldLevel, mem_upConvertFader00dB                                            \
    }

constexpr ConvertRow kBusConvertRows[] = {OUT_CONVERT_ROWS(kBusFader, kBusToMatrix)};
constexpr ConvertRow kAUXConvertRows[] = {OUT_CONVERT_ROWS(kAUXFader, kAUXToMatrix)};
constexpr ConvertRow kStereoConvertRows[] = {OUT_CONVERT_ROWS(kStereoFader, kStereoToMatrix)};

#undef OUT_CONVERT_ROWS

template <std::size_t N>
constexpr ConvertList MakeList(const ConvertRow (&rows)[N])
{
    return ConvertList{static_cast<std::uint32_t>(N), rows};
}

constexpr ConvertList kInputConvert = MakeList(kInputConvertRows);
constexpr ConvertList kBusConvert = MakeList(kBusConvertRows);
constexpr ConvertList kAUXConvert = MakeList(kAUXConvertRows);
constexpr ConvertList kStereoConvert = MakeList(kStereoConvertRows);

constexpr VerCtrl kInputVersions[kNumVersions] = {
    {&kInputTableV0, &kInputConvert}, {&kInputTableV2, nullptr}, {&kInputTableV2, nullptr}};
constexpr VerCtrl kBusVersions[kNumVersions] = {
    {&kBusTable, &kBusConvert}, {&kBusTable, nullptr}, {&kBusTable, nullptr}};
constexpr VerCtrl kAUXVersions[kNumVersions] = {
    {&kAUXTableV1, &kAUXConvert}, {&kAUXTableV1, nullptr}, {&kAUXTableV2, nullptr}};
// The matrix has no channels on this console: no version can be read.
constexpr VerCtrl kMatrixVersions[kNumVersions] = {
    {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}};
constexpr VerCtrl kStereoVersions[kNumVersions] = {
    {&kStereoTable, &kStereoConvert}, {&kStereoTable, nullptr}, {&kStereoTable, nullptr}};

} // namespace

const CCollectionBase::VerCtrl* const ChLibVerTables[kNumModules] = {
    kInputVersions, kBusVersions, kAUXVersions, kMatrixVersions, kStereoVersions};

} // namespace ChLibTables
