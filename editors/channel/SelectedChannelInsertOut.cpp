// The insert-out patch of the selected-channel window. The console has no insert-out parameter
// of a channel: a destination carries the channel's insert out when its source parameter holds
// the channel's source code, so the window finds and edits it across every destination.
#include "editors/channel/SelectedChannel.h"

#include "ElementNumbers.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"

#include <QLoggingCategory>

#include <cstdlib>

namespace {

Q_LOGGING_CATEGORY(lcInsertOut, "briscai.editors.channel.insertout", QtWarningMsg)

// The pop-up's values: NONE, then ADAT1 to 8, S1-1 to 16, USB-1 to 16, OMNI1 to 4, 2TDL and
// 2TDR, FX1-1 to FX4-2.
constexpr int kLastValue = 54;
constexpr int kFirstEffectValue = 47;
// The slot outputs' channels: the first slot, the ADAT slot, USB.
constexpr long kSlotS1 = 0;
constexpr long kSlotAdat = 1;
constexpr long kSlotUsb = 2;

// The base number of a channel's source codes; -1 for a channel with no insert out (remote
// channels, group masters, none), whose codes would name another source.
int channelBase(int channel)
{
    if (channel < 0)
        return -1;
    if (channel < 40)
        return channel;
    if (channel < 48)
        return channel + 64;
    if (channel < 56)
        return channel + 48;
    if (channel < 58)
        return channel + 68;
    return -1;
}

// The source code of a channel in a destination: effect inputs count from 13, every other
// destination from 31.
int sourceCode(int base, long element)
{
    return element == kEffectInput ? base + 13 : base + 31;
}

} // namespace

long getAddr(int value, long& channel, long& index)
{
    channel = 0;
    index = 0;
    if (value >= 1 && value <= 40) {
        if (value <= 8) {
            channel = kSlotAdat;
            index = value - 1;
        } else if (value <= 24) {
            channel = kSlotS1;
            index = value - 9;
        } else {
            channel = kSlotUsb;
            index = value - 25;
        }
        qCDebug(lcInsertOut, "menuIndex=%d ch=%d index=%d", value, int(channel), int(index));
        return kSlotOutput;
    }
    if (value >= 41 && value <= 44) {
        channel = value - 41;
        return kOmniOutput;
    }
    if (value == 45 || value == 46) {
        channel = value - 45;
        return kDigital2trOut;
    }
    // Only four effect units take inputs: a value beyond FX4-2 names no destination.
    if (value >= kFirstEffectValue && value <= kLastValue) {
        // Two inputs a unit.
        channel = (value - kFirstEffectValue) / 2;
        index = (value - kFirstEffectValue) % 2;
        return kEffectInput;
    }
    return 0;
}

int SelectedChannel::insertOutChannel() const
{
    // The channel the window shows and is bound to. The channel widget answers the console's
    // selected-channel key, which stays on the last input, bus or AUX while a remote channel
    // is selected: patching by it would move another channel's insert out.
    return m_currentChannel;
}

void SelectedChannel::setupInsertOut()
{
    qDeleteAll(m_insertOutWatchers);
    m_insertOutWatchers.clear();
    for (int n = 1; n <= 16; ++n) {
        const QByteArray address = "FEkSlotOutput/kSlotOut" + QByteArray::number(n);
        helpAssign(this, address.constData(), SLOT(handle_InsertOutChange(int)));
    }
    helpAssign(this, "FEkOmniOutput/kOmniOut", SLOT(handle_InsertOutChange(int)));
    helpAssign(this, "FEkDigital2trOut/kDigital2trOutIndex", SLOT(handle_InsertOutChange(int)));
    for (int n = 1; n <= 8; ++n) {
        const QByteArray address = "FEkEffectInput/kEffectIn" + QByteArray::number(n);
        helpAssign(this, address.constData(), SLOT(handle_InsertOutChange(int)));
    }
    if (auto* popup = findChild<CPopup*>(QStringLiteral("popupMenu_2_3")))
        connect(popup, SIGNAL(selectionChanged(int, CPopup*)), this,
                SLOT(handle_InsertOutSelect(int, CPopup*)), Qt::UniqueConnection);
}

long SelectedChannel::insertOutHolder(int value, int base, long& channel, long& index) const
{
    const long element = getAddr(value, channel, index);
    if (element == 0 || m_server->getIndParam(std::uint32_t(element), std::uint32_t(index),
                                              int(channel)) != sourceCode(base, element))
        return 0;
    return element;
}

int SelectedChannel::getInsertOutPatch()
{
    const int base = channelBase(insertOutChannel());
    if (!m_server || base < 0)
        return 0;
    // The values in the order of the search: the slot outputs, omni and two-track outputs,
    // then the effect inputs.
    int first = 0;
    for (int value = 1; value <= kLastValue; ++value) {
        long channel = 0;
        long index = 0;
        if (insertOutHolder(value, base, channel, index) == 0)
            continue;
        if (first != 0)
            return -first;
        first = value;
    }
    return first;
}

bool SelectedChannel::clearInsertOutPatch()
{
    const int base = channelBase(insertOutChannel());
    if (!m_server || base < 0)
        return false;
    bool cleared = false;
    for (int value = 1; value <= kLastValue; ++value) {
        long channel = 0;
        long index = 0;
        const long element = insertOutHolder(value, base, channel, index);
        if (element == 0)
            continue;
        m_server->setIndParam(int(element), int(index), int(channel), 0,
                              TMemAPIBasic::dirtyAllFlags(), TMemAPIBasic::kPost);
        cleared = true;
    }
    return cleared;
}

void SelectedChannel::handle_InsertOutChange(int)
{
    if (!m_server)
        return;
    if (auto* popup = findChild<CPopup*>(QStringLiteral("popupMenu_2_3")))
        popup->setSelectText(std::abs(getInsertOutPatch()));
}

void SelectedChannel::handle_InsertOutSelect(int index, CPopup* popup)
{
    if (!m_server)
        return;
    selectInsertOut(index, popup);
    // The pop-up already shows the choice: where the console did not take it (a channel with
    // no insert out, a source the destination refuses) it must show what the console holds.
    handle_InsertOutChange(0);
}

void SelectedChannel::selectInsertOut(int index, CPopup* popup)
{
    const int base = channelBase(insertOutChannel());
    if (base < 0)
        return;
    const int value = popup ? popup->calculateValueFromIndex(index) : index;
    long channel = 0;
    long parameter = 0;
    const long element = getAddr(value, channel, parameter);
    if (index != 0 && element == 0)
        return;
    // The insert out moves: it is never left on two destinations.
    if (index == 0 || getInsertOutPatch() != 0)
        clearInsertOutPatch();
    if (index == 0)
        return;
    m_server->setIndParam(int(element), int(parameter), int(channel), sourceCode(base, element),
                          TMemAPIBasic::dirtyAllFlags(), TMemAPIBasic::kPost);
}

void SelectedChannel::helpAssign(QObject*, const char* address, const char* slot)
{
    if (!address || !*address || !m_server)
        return;
    const QString text = QString::fromLatin1(address);
    int channels = 0;
    {
        CSimpleNotifier probe;
        probe.setNamedAddress(text);
        const int global = probe.globalElement();
        if (global >= 0)
            channels = int(m_server->getNumChannels(std::uint32_t(global)));
    }
    for (int n = 0; n < channels; ++n) {
        const QString fixed = QString::asprintf("%02X", n) + text.mid(2);
        m_insertOutWatchers.append(CSimpleNotifier::Create(*m_server, this, fixed, n, slot));
    }
}
