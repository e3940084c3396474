#include "widgets/NS_SelectKey.h"

#include "ElementNumbers.h"

#include "server/TMemAPIBasic.h"

#include <algorithm>

namespace {

// Parameters of the key selection (channel 0 of the backup element).
constexpr std::uint32_t kKeySelectLayer = 23;
constexpr std::uint32_t kKeySelectSelCh = 24;
constexpr std::uint32_t kKeySelectSelRmt1 = 25;
constexpr std::uint32_t kKeySelectSelStereo = 33;
constexpr std::uint32_t kKeySelectSelStIn1 = 38;

// The remote layers' targets, one channel per layer.
constexpr std::uint32_t kSetupRemoteTarget = 0;
// The remote target whose layer selects through the ordinary channel selection.
constexpr int kRemoteTargetOwnSelection = 5;
constexpr int kFirstRemoteLayer = 3;
constexpr int kRemoteLayers = 4;

constexpr int kFirstStereoIn = 32;
constexpr int kLastStereoIn = 39;
constexpr int kStereoOutLeft = 56;
constexpr int kStereoOutRight = 57;

// Keys that stand for their channel and the next one; ended by -1.
constexpr int kPairedChannels[] = {kStereoOutLeft, -1};

// A side switch of the model read as the side it names.
int side(std::int32_t v)
{
    return std::clamp<std::int32_t>(v, 0, 1);
}

} // namespace

int getCurrentChannel(TMemAPIBasic& server)
{
    const int layer = server.getIndParam(kBackupKeySelect, kKeySelectLayer, 0);
    // Only the remote layers that the key selection has a channel of count as remote.
    if (layer >= kFirstRemoteLayer && layer < kFirstRemoteLayer + kRemoteLayers &&
        server.getIndParam(kSetupRemote, kSetupRemoteTarget, layer - kFirstRemoteLayer) !=
            kRemoteTargetOwnSelection) {
        const int remote = server.getIndParam(kBackupKeySelect, kKeySelectSelRmt1 - 3 + layer, 0);
        return remote + 16 * layer + 10;
    }
    return server.getIndParam(kBackupKeySelect, kKeySelectSelCh, 0);
}

namespace NS_SelectKey {

const QString& pairSwitchList()
{
    static const QString list = QStringLiteral(
        "FEkInputPair/kPair;08FEkBusPair/kPair;0CFEkAUXPair/kPair;08FEkMatrixPair/kPair;"
        "02FEkStereoPair/kPair");
    return list;
}

int pairPartner(int channel)
{
    for (const int* c = kPairedChannels; *c != -1; ++c)
        if (*c == channel)
            return channel + 1;
    return -1;
}

int ownChannelBit(int channel)
{
    // An int holds the bits of channels 0 to 30 only.
    if (channel < 0 || channel > 30)
        return 0;
    return 1 << channel;
}

std::int32_t maskedWrite(std::int32_t current, std::int32_t value, int mask, int ownBit)
{
    const std::int32_t v = value != 0 ? (current | mask) : (current & ~mask);
    return v | ownBit;
}

std::int32_t maskedRead(std::int32_t value, int mask, int ownBit)
{
    return (value & mask) != 0 || (ownBit != 0 && mask == ownBit) ? 1 : 0;
}

int currentChannelFor(TMemAPIBasic& server, int selectChannel)
{
    const bool stereoOut = selectChannel == kStereoOutLeft || selectChannel == kStereoOutRight;
    return stereoOut ? server.getIndParam(kBackupKeySelect, kKeySelectSelCh, 0)
                     : getCurrentChannel(server);
}

int pressTarget(TMemAPIBasic& server, int selectChannel, int current)
{
    int target = selectChannel;
    if (target == kStereoOutLeft || target == kStereoOutRight) {
        const int s = side(server.getIndParam(kBackupKeySelect, kKeySelectSelStereo, 0));
        target = kStereoOutLeft + s;
        if (target == current)
            target = current % 2 ? s + 55 : s + 57;
    }
    if (target >= kFirstStereoIn && target <= kLastStereoIn) {
        const int pairBase = (target - kFirstStereoIn) & ~1;
        const int s =
            side(server.getIndParam(kBackupKeySelect, kKeySelectSelStIn1 + pairBase / 2, 0));
        target = kFirstStereoIn + pairBase + s;
        if (target == current)
            target = current % 2 ? pairBase + s + 31 : pairBase + s + 33;
    }
    return target;
}

bool holdsCurrent(int selectChannel, int current)
{
    const int partner = pairPartner(selectChannel);
    return selectChannel >= 0 && (current == selectChannel || (partner >= 0 && current == partner));
}

bool blinks(int selectChannel, bool pairMode, int current)
{
    const int c = selectChannel;
    if ((c > 31 && (c < 40 || c > 55)) || !pairMode)
        return false;
    return c != current && (c | 1) == (current | 1);
}

} // namespace NS_SelectKey
