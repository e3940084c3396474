// The handlers that keep the gate, compressor, solo, order, pairing, group, name and library parts
// of the selected-channel window in step with the console.
#include "editors/channel/SelectedChannel.h"

#include "ElementNumbers.h"
#include "model/NS_LookupUtility.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPI.h"
#include "server/TMemAPIBasic.h"
#include "server/TNameObserver.h"
#include "widgets/CDial.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/ChannelListTable.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>

#include <initializer_list>

namespace {

// These limits are inclusive and zero-based, and together they cover window channels 0 to 57
// without a gap. They have to agree with the ranges in channelType, or a channel would be laid out
// as one kind and read as another.
constexpr int kLastInput = 31;
constexpr int kLastStereoInput = 39;
constexpr int kAUXFirst = 40;
constexpr int kAUXLast = 47;
constexpr int kBusFirst = 48;
constexpr int kBusLast = 55;
constexpr int kStereoFirst = 56;
constexpr int kStereoLast = 57;
// The pair items name pairable channels below this.
constexpr int kPairIndexEnd = 72;
// What new_getChType answers for an AUX master.
constexpr int kChTypeAUX = 4;

// The channel selector's table with no channel paired.
constexpr int kChannelTable = 50;

// The key-in table of a channel block of twelve, and of the same block with its channels
// paired.
constexpr int kKeyInTable = 1000;
constexpr int kKeyInTablePaired = 1010;
// The key-in entries of the AUX sends begin after twelve channels (eight for the last block).
constexpr int kKeyInChannelsBelow24 = 12;
constexpr int kKeyInChannelsFrom24 = 8;
constexpr int kKeyInAUXCount = 8;

// The compressor output gain's display tables: the two compander types show their own scale.
constexpr int kOutGainTable = 90;
constexpr int kOutGainTableCompander = 91;

const char* const kNameAddress =
    "FEkInputChannelName/kChannelNameShort1;08FEkBusModuleName/kBusModuleNameShort1;"
    "0CFEkAUXModuleName/kAUXModuleNameShort1;08FEkMatrixModuleName/kMatrixModuleNameShort1;"
    "02FEkStereoOutModuleName/kStOutModuleNameShort1;60FEkSetupRemoteUDFBCName";
// A four-character short name before a sixteen-character long name.
constexpr int kNameFirst = 0;
// Inclusive as well: characters 0 to 3 are the short name and 4 to 19 the long one, twenty in all.
constexpr int kNameLast = 19;

// The window channel a bound object stands on, -1 while it is not bound.
int boundWindowChannel(const TMemProxy* proxy)
{
    // An object's own channel counts within its element, so the range offset is added to get back
    // to the window's numbering: an offset of 40 and a channel of 3 give window channel 43.
    if (!proxy || !proxy->memAPIReady())
        return -1;
    return proxy->rangeOffset() + proxy->channel();
}

int parameterIndex(int element, const char* parameter)
{
    return NS_LookupUtility::parameterIndex(element, parameter);
}

} // namespace

// --- helpers ---

int SelectedChannel::selectedChannel() const
{
    // The channel widget's answer comes first and can differ from m_currentChannel, for instance
    // while a remote channel is shown. Code that needs the channel the window is bound to must use
    // m_currentChannel instead.
    if (const auto* follower = findChild<CHardwareWidget*>())
        return follower->currentChannel();
    return m_currentChannel;
}

// The channel here counts within the element, not within the window, so callers subtract the first
// channel of the range beforehand. An unknown parameter, a missing server and a channel out of
// range all give 0, which a caller cannot tell from a stored 0.
int SelectedChannel::readParam(int element, const char* parameter, int channel) const
{
    const int index = parameterIndex(element, parameter);
    if (!m_server || index < 0 || channel < 0 ||
        std::uint32_t(channel) >= m_server->getNumChannels(std::uint32_t(element)))
        return 0;
    return int(m_server->getIndParam(std::uint32_t(element), std::uint32_t(index), channel));
}

// A notifier that does not exist and one that has no value yet are treated alike: both give the
// caller's substitute, so the unset marker never enters the arithmetic or comparisons of the
// handlers.
int SelectedChannel::observed(CSimpleNotifier* notifier, int unknown)
{
    if (!notifier)
        return unknown;
    const int v = notifier->getValue();
    return v == CSimpleNotifier::kUnset ? unknown : v;
}

// Half 0 holds the pair mode of inputs 0 to 31 and half 1 that of the stereo inputs 32 to 39. Any
// value above 0 counts as paired.
bool SelectedChannel::pairMode(int half) const
{
    return readParam(kScenePairMode, "kPairMode", half) > 0;
}

int SelectedChannel::channelSelectorTable() const
{
    const int inputs = readParam(kScenePairMode, "kPairMode", 0);
    const int stereoInputs = readParam(kScenePairMode, "kPairMode", 1);
    return ChannelListTable::forPairMode(m_server, kChannelTable, inputs, stereoInputs);
}

// --- notifiers and the name observer ---

void SelectedChannel::createNotifiers()
{
    if (!m_server)
        return;
    TMemAPIBasic& server = *m_server;
    // Each row names the member to fill, the address to watch and the slot to call. Parameters
    // that decide one display together share a slot, which reads them all again; so those slots
    // ignore which of them changed and what value was passed.
    struct
    {
        CSimpleNotifier** member;
        const char* address;
        const char* slot;
    } const notifiers[] = {
        {&m_gateTypeNotifier, "FEkInputGate/kGateType", SLOT(handle_gateTypeChange(int))},
        {&m_compTypeNotifier,
         "FEkInputComp/kCompType;08FEkBusComp/kCompType;0CFEkAUXComp/kCompType;08FEkMatrixComp/"
         "kCompType;02FEkStereoComp/kCompType",
         SLOT(handle_compTypeChange(int))},
        {&m_gateKeyInNotifier, "FEkInputGate/kGateKeyIn", SLOT(handle_gateKeyInChange(int))},
        {&m_gateKeyChNotifier, "FEkInputGate/kGateKeyCh", SLOT(handle_gateKeyInChange(int))},
        {&m_gateKeyAuxNotifier, "FEkInputGate/kGateKeyAUX", SLOT(handle_gateKeyInChange(int))},
        {&m_soloChTotalOnNotifier, "FEkSetupSoloChOn/kSoloChTotalOn",
         SLOT(handle_soloStatusChanged())},
        {&m_soloChSafeNotifier, "FEkSetupSoloChOn/kSoloChSafe", SLOT(handle_soloStatusChanged())},
        {&m_channelDspOnNotifier,
         "FEkInputChannelDSPOn/kChannelOn;08FEkBusChannelDSPOn/kChannelOn;0CFEkAUXChannelDSPOn/"
         "kChannelOn;08FEkMatrixChannelDSPOn/kChannelOn;02FEkStereoChannelDSPOn/kChannelOn",
         SLOT(handle_soloStatusChanged())},
        {&m_soloStatusNotifier, "00kSetupSolo/kSoloStatus", SLOT(handle_soloStatusChanged())},
        {&m_soloInOutGlobalNotifier, "00kBackupSolo/kSoloInOutGlobal",
         SLOT(handle_soloStatusChanged())},
        {&m_soloGlobalNotifier, "00kBackupSolo/kSoloGlobal", SLOT(handle_soloStatusChanged())},
        {&m_pairModeNotifier[0], "00kScenePairMode/kPairMode", SLOT(handle_pairModeChanged())},
        {&m_pairModeNotifier[1], "01kScenePairMode/kPairMode", SLOT(handle_pairModeChanged())},
    };
    // Deleting the old notifier first lets this method run again without leaving two notifiers
    // calling the same slot. It relies on the members being null or valid when it is first called.
    for (const auto& n : notifiers) {
        delete *n.member;
        // Not bound before the first channel assignment.
        *n.member =
            CSimpleNotifier::Create(server, this, QString::fromLatin1(n.address), -1, n.slot);
    }
    // postInitialize connects the key-in pop-up by object name too. The unique connection keeps
    // one choice from being handled, and put on the undo stack, twice.
    if (popupMenu_2)
        connect(popupMenu_2, SIGNAL(selectionChanged(int, CPopup*)), this,
                SLOT(handle_gateKeyInSelect(int, CPopup*)), Qt::UniqueConnection);
}

void SelectedChannel::createNameObserver()
{
    if (!m_server)
        return;
    delete m_nameObserver;
    m_nameObserver =
        new TNameObserver(this, QString::fromLatin1(kNameAddress), kNameFirst, kNameLast);
    connect(m_nameObserver, SIGNAL(nameChange(bool, QString)), this,
            SLOT(chName_bridge(bool, QString)));
    if (customname_display) {
        connect(customname_display, SIGNAL(acceptEdit()), this, SLOT(handle_fixNameEdit()),
                Qt::UniqueConnection);
        connect(customname_display, SIGNAL(abortEdit()), this, SLOT(handle_abortNameEdit()),
                Qt::UniqueConnection);
    }
    // postInitialize creates the observer after the first channel has been assigned, so that
    // assignment could not reach it. It is bound here, or the first name would be missing until
    // the next channel change.
    if (m_currentChannel >= 0)
        m_server->assignServerChannel(m_nameObserver, m_currentChannel);
}

// --- gate and compressor ---

void SelectedChannel::handle_sampleFreqChanged(int)
{
    // The new frequency is not used here. The time dials are only asked to send out the values
    // they already hold, so that what depends on them is worked out again.
    for (CDial* d :
         {inut_delay_time, gate_attack, gate_decay, gate_hold, comp_attack, comp_release})
        if (d)
            d->emitValueChanges(false);
}

void SelectedChannel::handle_gateTypeChange(int type)
{
    if (!sc_gate_type)
        return;
    sc_gate_type->setText(type == 0 ? tr("GATE") : type == 1 ? tr("DUCKING") : tr("WRONG"));
}

void SelectedChannel::handle_compTypeChange(int type)
{
    // The position in this list is the type code, so the order must not change. The range check
    // below protects the access: type 3 reads COMPANDER(S), while 4 or a negative value reads
    // WRONG.
    static const char* const texts[] = {"COMP", "EXPANDER", "COMPANDER(H)", "COMPANDER(S)"};
    if (sc_comp_type)
        sc_comp_type->setText(type >= 0 && type <= 3 ? tr(texts[type]) : tr("WRONG"));
    if (comp_outgain) {
        // The table is changed before the dial sends its value out again, so that the refresh
        // already uses the scale of the new type.
        comp_outgain->setTableId(type == 2 || type == 3 ? kOutGainTableCompander : kOutGainTable);
        comp_outgain->emitValueChanges(false);
    }
}

// The argument is ignored because three notifiers, the pair mode handler and the channel
// assignment all lead here. For outputs and remote channels the method returns early and leaves
// the pop-up as it was.
void SelectedChannel::handle_gateKeyInChange(int)
{
    const int channel = m_currentChannel;
    if (!m_server || !popupMenu_2 || channel < 0 || channel > kLastStereoInput)
        return;
    const bool paired = pairMode(channel <= kLastInput ? 0 : 1);
    // Each block of twelve channels has its own table: channel 13 unpaired uses 1000 + 1 = 1001,
    // and channel 26 paired uses 1010 + 2 = 1012.
    const int table = (paired ? kKeyInTablePaired : kKeyInTable) + channel / 12;
    // The last stereo inputs have no block of their own: their pop-up keeps the table it has
    // rather than losing every entry.
    if (m_server->maxStringIndex(table) > 0)
        popupMenu_2->setTableId(table);

    // The pop-up lists one entry for key-in 0, then the channels, then the AUX sends. With key-in
    // 2 and AUX value 3, channel 5 shows entry 12 + 3 + 1 = 16 and channel 30 shows 8 + 3 + 1 =
    // 12. handle_gateKeyInSelect does the reverse, so a change to this order must be made in both.
    const int keyIn = observed(m_gateKeyInNotifier);
    int entry = keyIn;
    if (keyIn == 1)
        entry = observed(m_gateKeyChNotifier) + 1;
    else if (keyIn == 2)
        entry = (channel < 24 ? kKeyInChannelsBelow24 : kKeyInChannelsFrom24) +
                observed(m_gateKeyAuxNotifier) + 1;

    // Showing the console's choice is not a choice of the user: nothing is written.
    m_showingKeyIn = true;
    // Another entry first, so that the pop-up draws the entry even when it was shown before.
    popupMenu_2->setSelection(entry == 0 ? 1 : 0);
    popupMenu_2->setSelection(entry);
    // The flag is lowered only after both selections, because the first one is a mere detour and
    // must not be written to the console either.
    m_showingKeyIn = false;
}

void SelectedChannel::handle_gateKeyInSelect(int index, CPopup*)
{
    if (m_showingKeyIn || !m_server || !m_gateKeyInNotifier || !m_gateKeyChNotifier ||
        !m_gateKeyAuxNotifier)
        return;
    const int channel = selectedChannel();
    // Only the inputs have a gate and its key-in.
    if (channel < 0 || channel > kLastInput)
        return;
    const int keyIn = parameterIndex(kInputGate, "kGateKeyIn");
    const int keyCh = parameterIndex(kInputGate, "kGateKeyCh");
    const int keyAux = parameterIndex(kInputGate, "kGateKeyAUX");
    // All three indexes are looked up before anything is saved or written, so an unknown parameter
    // leaves the console and the undo stack untouched.
    if (keyIn < 0 || keyCh < 0 || keyAux < 0)
        return;
    // The number of channel entries, which must equal the count used for display. Below channel 24
    // it comes from the parameter's largest value: a maximum of 11 gives the twelve that
    // handle_gateKeyInChange assumes.
    const int n = channel < 24
                      ? int(m_server->getIndParamMax(kInputGate, std::uint32_t(keyCh), channel)) + 1
                      : kKeyInChannelsFrom24;

    TMemProxy* keyInParameters[] = {m_gateKeyInNotifier, m_gateKeyChNotifier, m_gateKeyAuxNotifier};
    // One choice can write two parameters, so all three are saved as a single undo step, and
    // before the first write, while they still hold their old values.
    m_server->pushUndoObject(m_server->save4undo(keyInParameters, 3, 0), true, true, false);

    const auto write = [&](int parameter, int value) {
        m_server->setIndParam(kInputGate, parameter, channel, value, TMemAPIBasic::dirtyAllFlags(),
                              TMemAPIBasic::kPost);
    };
    if (index <= 0) {
        write(keyIn, 0);
    } else if (index <= n) {
        write(keyIn, 1);
        write(keyCh, index - 1);
    } else if (index <= n + kKeyInAUXCount) {
        // For channel 5 with n = 12, entry 16 lands here and writes AUX value 16 - 12 - 1 = 3. For
        // channel 30 with n = 8 the same AUX value comes from entry 12.
        write(keyIn, 2);
        write(keyAux, index - n - 1);
    }
}

void SelectedChannel::adjustKeyInPopup(int) {}

// --- solo, pairing and order ---

void SelectedChannel::handle_soloStatusChanged()
{
    if (!onButton || !onButton_Gray)
        return;
    // The channel is taken from the button's own binding, not from m_currentChannel, which already
    // names the new channel during the short delay before the widgets are bound to it.
    const int channel = boundWindowChannel(onButton);
    // A channel with no ON switch keeps both buttons hidden, as its binding left the first.
    if (channel < 0) {
        onButton->hide();
        onButton_Gray->hide();
        return;
    }
    // An on switch not heard of yet is taken as on.
    const bool dspOff = observed(m_channelDspOnNotifier, 1) == 0;
    bool silenced = dspOff;
    // Outputs depend on their on switch alone. A channel up to 39 is also silenced by solo, but
    // only when solo is active in one of the two in/out modes tested and the channel is neither
    // soloed itself nor solo safe.
    if (channel <= kLastStereoInput) {
        const int inOut = observed(m_soloInOutGlobalNotifier);
        silenced = dspOff ||
                   (observed(m_soloStatusNotifier) == 1 && (inOut == 0 || inOut == 3) &&
                    observed(m_soloGlobalNotifier) == 1 && observed(m_soloChTotalOnNotifier) == 0 &&
                    observed(m_soloChSafeNotifier) == 0);
    }
    // The two buttons stand for one switch, so exactly one of them shows for a bound channel.
    onButton->setVisible(!silenced);
    onButton_Gray->setVisible(silenced);
}

void SelectedChannel::handle_pairModeChanged()
{
    // The key-in table depends on the pair mode too. It is refreshed ahead of the checks below,
    // which concern only the channel selector.
    handle_gateKeyInChange(0);
    if (!m_pairModeNotifier[0] || !m_pairModeNotifier[1] || !cPopup7)
        return;
    // The table goes first, as the text for the channel has to come from the table of the new pair
    // mode.
    cPopup7->setTableId(channelSelectorTable());
    cPopup7->setSelectText(selectedChannel());
}

void SelectedChannel::updateOrderPopup()
{
    if (popupMenu_2_2_2)
        if (CPopupItem* grid = popupMenu_2_2_2->openWindow())
            grid->cancelClose();
    if (!m_server || !order_disable)
        return;
    const int channel = selectedChannel();
    int insert = kInputInsert;
    int comp = kInputComp;
    // Any channel that is not an output is read as input 1.
    int c = channel >= 0 && channel <= kLastInput ? channel : 0;
    // Each output range switches both elements and turns the window channel into the element's
    // own: channel 50 reads bus 50 - 48 = 2, and channel 57 reads stereo 57 - 56 = 1.
    if (channel >= kBusFirst && channel <= kBusLast) {
        insert = kBusInsert;
        comp = kBusComp;
        c = channel - kBusFirst;
    } else if (channel >= kAUXFirst && channel <= kAUXLast) {
        insert = kAUXInsert;
        comp = kAUXComp;
        c = channel - kAUXFirst;
    } else if (channel >= kStereoFirst && channel <= kStereoLast) {
        insert = kStereoInsert;
        comp = kStereoComp;
        c = channel - kStereoFirst;
    }
    const bool sameLocation =
        readParam(insert, "kInsertLocInsert", c) == readParam(comp, "kCompLocComp", c);
    // The picture shows when insert and compressor sit at different places. If neither location
    // can be read, both come back as 0 and count as the same place.
    order_disable->setVisible(!sameLocation);
}

void SelectedChannel::updateLibraryButton()
{
    const auto* follower = findChild<CHardwareWidget*>();
    const bool local = follower && follower->fixedChannel();
    // Buttons and their greyed pictures are always switched to opposite states. A window without a
    // channel widget counts as not fixed and keeps its buttons.
    for (QWidget* button :
         {static_cast<QWidget*>(gate_libraryButton), static_cast<QWidget*>(eq_libraryButton),
          static_cast<QWidget*>(comp_libraryButton), static_cast<QWidget*>(cs_libraryButton)})
        if (button)
            button->setVisible(!local);
    for (QLabel* picture : {gate_libraryButtonDisable, eq_libraryButtonDisable,
                            comp_libraryButtonDisable, cs_libraryButtonDisable})
        if (picture)
            picture->setVisible(local);
}

void SelectedChannel::doLibrary()
{
    if (m_server)
        m_server->editor_ChannelLibrary_helper(-1);
}

void SelectedChannel::doGateLibrary()
{
    if (m_server)
        m_server->editor_GateLibrary_helper(-1);
}

void SelectedChannel::doCompLibrary()
{
    if (m_server)
        m_server->editor_CompLibrary_helper(-1);
}

void SelectedChannel::doEQLibrary()
{
    if (m_server)
        m_server->editor_EqLibrary_helper(-1);
}

void SelectedChannel::doPairing(int index)
{
    if (!m_server || index < 0 || index >= kPairIndexEnd)
        return;
    // The scope lasts until the method returns, so it spans the error box as well as the pairing
    // dialog.
    TMemAPIBasic::ModalScope modal(m_server);
    int aux = 0;
    if (TMemAPI::new_getChType(m_currentChannel, &aux) == kChTypeAUX &&
        readParam(kAUXPair, "kPairFS", aux) != 0) {
        // Clearing the lowest bit finds the first of the pair, and adding 1 turns it into the
        // number shown: aux 4 and aux 5 both give AUX5 and AUX6. The test concerns the channel in
        // the window, not the index passed in.
        const int first = (aux & ~1) + 1;
        QMessageBox::critical(this, m_server->componentName(),
                              tr("AUX%1 and AUX%2 are Follow Surround.").arg(first).arg(first + 1),
                              QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    m_server->doPairingDialog(index, this);
}

// --- group undo ---

void SelectedChannel::pushGroupUndo(std::initializer_list<COnOffButton*> buttons)
{
    if (!m_server)
        return;
    // Buttons that do not exist are skipped and the rest go into one undo object, so a single undo
    // restores the whole group. With none left, nothing is pushed and no empty step arises.
    QList<TMemProxy*> proxies;
    for (COnOffButton* b : buttons)
        if (b)
            proxies.append(b);
    if (proxies.isEmpty())
        return;
    m_server->pushUndoObject(m_server->save4undo(proxies.data(), int(proxies.size()), 0), true,
                             true, false);
}

void SelectedChannel::pushUndo_InFaderGrp()
{
    pushGroupUndo({radioA, radioB, radioC, radioD, radioE, radioF, radioG, radioH});
}

void SelectedChannel::pushUndo_InMuteGrp()
{
    pushGroupUndo({radioI, radioJ, radioK, radioL, radioM, radioN, radioO, radioP});
}

void SelectedChannel::pushUndo_OutFaderGrp()
{
    pushGroupUndo({radioQ, radioR, radioS, radioT});
}

void SelectedChannel::pushUndo_OutMuteGrp()
{
    pushGroupUndo({radioU, radioV, radioW, radioX});
}

// --- the channel name ---

void SelectedChannel::chName_bridge(bool shortName, const QString& name)
{
    // The observer reports both names through one signal. The short one is dropped, or it would
    // overwrite the long name in the editor.
    if (!shortName && customname_display)
        customname_display->setText(name);
}

void SelectedChannel::handle_fixNameEdit()
{
    if (!m_nameObserver || !customname_display)
        return;
    // Only an edited text is sent, so leaving the field unchanged writes nothing to the console.
    // The false argument selects the long name, as in chName_bridge.
    if (customname_display->isModified())
        m_nameObserver->setName(false, customname_display->text());
    customname_display->handFocusTo(this);
}

void SelectedChannel::handle_abortNameEdit()
{
    if (!m_nameObserver || !customname_display)
        return;
    // The text typed so far is replaced by the name the observer holds, and nothing is written.
    customname_display->setText(m_nameObserver->getName(false));
    customname_display->handFocusTo(this);
}
