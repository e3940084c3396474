// How a strip follows the console's layers to the channel its place shows, rebinds itself to
// it, and shows that channel's number and name.
#include "editors/channel/ChannelStrip.h"

#include "ElementNumbers.h"
#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "editors/channel/ChannelStripLabels.h"
#include "editors/channel/TUserAssignableInfo.h"
#include "model/NS_LookupUtility.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPI.h"
#include "server/TMemAPIBasic.h"
#include "server/TNameObserver.h"
#include "widgets/CFader.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/CTextSlider.h"
#include "widgets/StateDisplayWidget.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// Parameter indices by their names in the console's name list.
struct ParameterIndices
{
    int pairMode = NS_LookupUtility::parameterIndex(kScenePairMode, "kPairMode");
    // posChannelGet adds 0 to 3 to this index for the four stereo inputs, so their names must
    // stand next to each other in the name list.
    int stInSelect1 = NS_LookupUtility::parameterIndex(kBackupKeySelect, "kKeySelectSelStIn1");
    int remoteTarget = NS_LookupUtility::parameterIndex(kSetupRemote, "kSetupRemoteTarget");
    int remoteBank = NS_LookupUtility::parameterIndex(kSetupRemote, "kSetupRemoteBank");
    int userAssignBank =
        NS_LookupUtility::parameterIndex(kSetupUserAssignLayer, "kSetupUserAssignBank");
    // First of a run: the strip's position is added to it, so position 4 reads kAssignedChannel5.
    int assignedChannel1 =
        NS_LookupUtility::parameterIndex(kUserAssignableLayer, "kAssignedChannel1");
};

const ParameterIndices& indices()
{
    // Filled at the first call and kept for the whole run, so the name list must be usable by the
    // time a strip first reads a parameter.
    static const ParameterIndices p;
    return p;
}

// The remote target of a user-assignable layer and of the remote channels' own strips.
constexpr int kTargetUserDefined = 1;
constexpr int kTargetUserAssignable = 5;
bool isDawTarget(int target)
{
    // Under these targets a remote strip shows the fixed name DAW. Target 5 and unknown ones, -1
    // included, end in an empty read-only name.
    return target == 2 || target == 3 || target == 4 || target == 6;
}

// Channel numbers run in blocks: 0 to 31 inputs, 32 to 39 the two sides of four stereo inputs, 40
// to 57 the other mix channels, 58 to 73 remote channels, 74 to 81 in group masters and 82 to 85
// out group masters. setChNames picks names and addresses by these limits.
constexpr int kStereoInputFirst = 32;
constexpr int kLastMixChannel = 57;
constexpr int kRemoteFirst = 58;
constexpr int kRemoteLast = 73;
constexpr int kInGroupMasterFirst = 74;
constexpr int kOutGroupMasterFirst = 82;
constexpr int kGroupMasterLast = 85;

// Same order of segments as the on and fader addresses but without a remote part, as user-defined
// remote channels get their name address in setChNames.
const char* const kChannelNameAddress =
    "FEkInputChannelName/kChannelNameShort1;08FEkBusModuleName/kBusModuleNameShort1;"
    "0CFEkAUXModuleName/kAUXModuleNameShort1;08FEkMatrixModuleName/kMatrixModuleNameShort1;"
    "02FEkStereoOutModuleName/kStOutModuleNameShort1";
// A four-character short name before a sixteen-character long name.
constexpr int kNameFirst = 0;
constexpr int kNameLast = 19;

// The event carries a plain function and an object, so the strip is recovered by a cast; an object
// of another class is ignored.
void doLayerChangedBridge(QObject* o)
{
    if (auto* strip = qobject_cast<ChannelStrip*>(o))
        strip->doLayerChanged();
}

QString displayString(TMemAPIBasic& server, int table, int value)
{
    QString text;
    QPixmap picture;
    server.getDisplayStringForValue(0, table, text, picture, value, 0);
    return text;
}

} // namespace

int ChannelStrip::readParam(int element, int index, int channel) const
{
    // With 0 as the fallback, pair mode reads as off and the remote target as none of the known
    // ones.
    if (!m_server || index < 0)
        return 0;
    return int(m_server->getIndParam(std::uint32_t(element), std::uint32_t(index), channel));
}

int ChannelStrip::remoteTarget() const
{
    return m_userAssignableInfo ? m_userAssignableInfo->remoteTarget.value : -1;
}

void ChannelStrip::postInitialize(TMemAPIBasic& server)
{
    m_pairMode = false;
    // Stored before readParam, which would otherwise return 0, and before makeObservers, which
    // dereferences it.
    m_server = &server;
    chIndex_display->installEventFilter(this);
    chName_display->setFocusPolicy(Qt::ClickFocus);
    m_pairMode = readParam(kScenePairMode, indices().pairMode, 0) != 0;

    makeObservers();

    sourcePopup->setLabels(ChannelStripLabels::inputPatchLabels());
    // The group sizes count the entries that trimInputPatch leaves, not the full list set above: 1
    // + 16 + 8 + 16 + 16 + 8 + 2 = 67. Change the removed ranges and these sizes together.
    sourcePopup->setGroupOverride(QStringLiteral("1;16;8;16;16;8;2"));
    sourcePopup->setGrouping(true);
    sourcePopup_2->setLabels(ChannelStripLabels::directOutLabels());
    // Likewise the entries left by trimDirectOut: 1 + 8 + 16 + 16 + 4 + 2 = 47.
    sourcePopup_2->setGroupOverride(QStringLiteral("1;8;16;16;4;2"));
    sourcePopup_2->setGrouping(true);
    sourcePopup->setColumnsCount(8);
    sourcePopup_2->setColumnsCount(8);
    // Set once here because setChNames leaves select alone, unlike solo, automation, on and fader.
    select->setNamedAddress(QStringLiteral(
        "FEkBackupKeySelect/kKeySelectSelCh;08FEkBackupKeySelect/kKeySelectSelCh;"
        "0CFEkBackupKeySelect/kKeySelectSelCh;08FEkBackupKeySelect/kKeySelectSelCh;"
        "02FEkBackupKeySelect/kKeySelectSelCh;10FEkBackupKeySelect/kKeySelectSelRmt1;"
        "10FEkBackupKeySelect/kKeySelectSelRmt2;10FEkBackupKeySelect/kKeySelectSelRmt3;"
        "10FEkBackupKeySelect/kKeySelectSelRmt4"));
    sourcePopup->popupKind = 150;
    sourcePopup_2->popupKind = 650;
}

void ChannelStrip::makeObservers()
{
    TMemAPIBasic& server = *m_server;
    // Old notifiers go first, so that a repeated call does not leave two of them calling the same
    // slot.
    for (CSimpleNotifier*& n : m_pairModeObservers) {
        delete n;
        n = nullptr;
    }
    m_pairModeObservers[0] = CSimpleNotifier::Create(
        server, this, QStringLiteral("00kScenePairMode/kPairMode"), -1, SLOT(pairModeChanged(int)));
    m_pairModeObservers[1] = CSimpleNotifier::Create(
        server, this, QStringLiteral("01kScenePairMode/kPairMode"), -1, SLOT(pairModeChanged(int)));
    // This notifier comes from the server and is not created anew here, so the unique connection
    // is what keeps a repeated call from doubling the slot.
    if (CSimpleNotifier* fs = server.fsNotifier())
        connect(fs, SIGNAL(valueChanged(int)), this, SLOT(handle_sampleFreqChanged(int)),
                Qt::UniqueConnection);

    struct
    {
        // Holding the member's address lets one loop delete the old notifier and store the new one
        // in its place.
        CSimpleNotifier** member;
        const char* address;
        const char* slot;
    } const observers[] = {
        {&m_soloChTotalOn, "FEkSetupSoloChOn/kSoloChTotalOn", SLOT(handle_soloStatusChanged())},
        {&m_soloChSafe, "FEkSetupSoloChOn/kSoloChSafe", SLOT(handle_soloStatusChanged())},
        {&m_channelDspOn,
         "FEkInputChannelDSPOn/kChannelOn;08FEkBusChannelDSPOn/kChannelOn;0CFEkAUXChannelDSPOn/"
         "kChannelOn;08FEkMatrixChannelDSPOn/kChannelOn;02FEkStereoChannelDSPOn/kChannelOn",
         SLOT(handle_soloStatusChanged())},
        {&m_soloStatus, "00kSetupSolo/kSoloStatus", SLOT(handle_soloStatusChanged())},
        {&m_soloInOutGlobal, "00kBackupSolo/kSoloInOutGlobal", SLOT(handle_soloStatusChanged())},
        {&m_soloGlobal, "00kBackupSolo/kSoloGlobal", SLOT(handle_soloStatusChanged())},
        {&m_surroundModeObserver, "00kSceneSurroundMode/kSurroundMode",
         SLOT(handle_surroundModeChanged())},
        {&m_stInSelect[0], "00kBackupKeySelect/kKeySelectSelStIn1", SLOT(handle_StInLR())},
        {&m_stInSelect[1], "00kBackupKeySelect/kKeySelectSelStIn2", SLOT(handle_StInLR())},
        {&m_stInSelect[2], "00kBackupKeySelect/kKeySelectSelStIn3", SLOT(handle_StInLR())},
        {&m_stInSelect[3], "00kBackupKeySelect/kKeySelectSelStIn4", SLOT(handle_StInLR())},
    };
    for (const auto& o : observers) {
        delete *o.member;
        // The strip's binding gives each its channel.
        *o.member =
            CSimpleNotifier::Create(server, this, QString::fromLatin1(o.address), -1, o.slot);
    }
}

void ChannelStrip::layerChanged(int layer)
{
    if (!m_server || layer == m_layer)
        return;
    m_layer = layer;
    for (CPopup* p : {sourcePopup, sourcePopup_2})
        if (CPopupItem* grid = p->openWindow())
            grid->cancelClose();
    // The queued call reads m_layer when it runs, so going from layer 0 to 1 to 2 before then
    // costs one rebind, for layer 2.
    if (m_layerChangePending)
        return;
    m_layerChangePending = 1;
    // Posting lets the rebind run after the current signal handler has returned, which matters
    // because doLayerChanged re-addresses or discards the settings whose notifier may just have
    // reported. With no dispatcher nothing is queued, and the flag is dropped so that a later
    // layer change can post.
    if (QObject* dispatcher = CAppServer::MS())
        QApplication::postEvent(dispatcher, new TMarshallEvent(this, &doLayerChangedBridge));
    else
        m_layerChangePending = 0;
}

void ChannelStrip::doLayerChanged()
{
    // Cleared first, so that a change arriving during the rebind can queue another one.
    m_layerChangePending = 0;
    if (!m_server)
        return;
    // Layers 0 and 1 both divide to pair setting 0, and layer 2 gives setting 1.
    m_pairMode = (m_layer >= 0 && m_layer <= 2)
                     ? readParam(kScenePairMode, indices().pairMode, m_layer / 2) != 0
                     : false;
    m_channel = posChannelGet(m_layer, m_position, m_pairMode);
    prepareMeter(TMemAPI::new_getChType(m_channel, nullptr) == 2);
    // The order matters from here on: setChNames asks remoteTarget() which names and addresses to
    // use, so the remote settings come first, and assignServerChannel binds the controls by the
    // addresses setChNames has just set.
    if (m_layer >= 3)
        followRemoteLayer(m_layer - 3);
    else {
        delete m_userAssignableInfo;
        m_userAssignableInfo = nullptr;
    }
    setChNames();
    m_server->assignServerChannel(this, TMemAPI::translateChannel(m_channel));
    // The binding shows every widget without an address, the sections among them: the
    // section state decides again.
    showAll();
    setShowHide();
    setSurroundShown(m_surroundShown);
    handle_soloStatusChanged();
}

// Points the four settings' notifiers at remote layer r, counted from 0. Values left from the
// previous remote layer stand until the notifiers report, and a differing remote target then asks
// for another rebind.
void ChannelStrip::followRemoteLayer(int r)
{
    if (!m_userAssignableInfo)
        m_userAssignableInfo = new TUserAssignableInfo;
    TUserAssignableInfo& info = *m_userAssignableInfo;
    const int bank = readParam(kSetupUserAssignLayer, indices().userAssignBank, r);
    // With r = 1, position 4 and bank 2 the addresses include 01kSetupRemote/kSetupRemoteTarget
    // and 02kUserAssignableLayer/kAssignedChannel5. The assigned channel's address depends on the
    // bank, so a change of bank under the user-assignable target has to pass through here again.
    struct
    {
        TUserAssignableInfo::Field* field;
        QString address;
        const char* slot;
    } const fields[] = {
        {&info.remoteTarget, QStringLiteral("0%1kSetupRemote/kSetupRemoteTarget").arg(r),
         SLOT(handle_setupRemote(int))},
        {&info.userAssignBank,
         QStringLiteral("0%1kSetupUserAssignLayer/kSetupUserAssignBank").arg(r),
         SLOT(handle_SetupUserAssignLayer(int))},
        {&info.assignedChannel,
         QStringLiteral("0%1kUserAssignableLayer/kAssignedChannel%2").arg(bank).arg(m_position + 1),
         SLOT(handle_UserAssignableLayer(int))},
        {&info.remoteBank, QStringLiteral("0%1kSetupRemote/kSetupRemoteBank").arg(r),
         SLOT(handle_SetupUserDefineLayer(int))},
    };
    for (const auto& f : fields) {
        // Created and connected once for each info object; later passes change the address alone,
        // so no slot is connected twice.
        if (!f.field->notifier) {
            f.field->notifier = new CSimpleNotifier(this);
            connect(f.field->notifier, SIGNAL(valueChanged(int)), this, f.slot);
        }
        f.field->notifier->disconnectMemAPI();
        f.field->notifier->setNamedAddress(f.address);
    }
    // The target decides the names and controls of a remote strip before the binding reports.
    if (info.remoteTarget.value < 0)
        info.remoteTarget.value = readParam(kSetupRemote, indices().remoteTarget, r);
}

// Works in two steps: the lookup gives the place's nominal channel and type, then the stereo side,
// the pair mode or a user assignment may replace that channel. It changes no member, and the
// parameters are read afresh at each call.
int ChannelStrip::posChannelGet(int layer, int position, bool pairMode)
{
    int type = 0;
    const int c = int(TMemAPI::new_layerPos2Channel(layer, position, &type, nullptr) & 0xFFFFFFFF);
    const auto stereoHalf = [this](int stereoInput) {
        // A stereo input has two channel numbers but one place: input 1, counted from 0, is
        // channel 34, or 35 when its select parameter is above 0.
        const bool right = readParam(kBackupKeySelect, indices().stInSelect1 + stereoInput, 0) > 0;
        return kStereoInputFirst + 2 * stereoInput + (right ? 1 : 0);
    };
    switch (type) {
    case 2:
        // Either side leads back to the same input: (34 - 32) / 2 and (35 - 32) / 2 are both 1.
        return stereoHalf((c - kStereoInputFirst) / 2);
    case 1:
        // Pairs are split over two layers: position 3 is channel 6 on layer 0 and channel 7 on
        // layer 1.
        if (pairMode)
            return layer == 0 ? 2 * position : 2 * position + 1;
        return c;
    case 7: {
        const int r = layer - 3;
        // Under another target the place shows the remote channel itself.
        if (readParam(kSetupRemote, indices().remoteTarget, r) != kTargetUserAssignable)
            return c;
        const int bank = readParam(kSetupUserAssignLayer, indices().userAssignBank, r);
        const int v = readParam(kUserAssignableLayer, indices().assignedChannel1 + position, bank);
        // Assigned values have a numbering of their own: 1 to 32 become channels 0 to 31, 97 to
        // 104 become 48 to 55, 105 to 112 become 40 to 47, 121 to 124 are the stereo inputs and
        // 125 to 136 become the group masters 74 to 85. Values in the gaps, 0 included, keep the
        // remote channel c.
        if (v >= 1 && v <= 32)
            return v - 1;
        if (v >= 97 && v <= 104)
            return v - 49;
        if (v >= 105 && v <= 112)
            return v - 65;
        if (v >= 121 && v <= 124)
            return stereoHalf(v - 121);
        if (v >= 125 && v <= 136)
            return v - 51;
        return c;
    }
    default:
        return c;
    }
}

void ChannelStrip::setChNames()
{
    if (!m_server)
        return;
    if (m_layer < 0)
        m_layer = 0;
    const int c = m_channel;
    const int image = ch2Image(TMemAPI::new_getChType(c, nullptr));
    for (StateDisplayWidget* s : {Fader, AuxTxt, AUX1_4, AUX5_8, Ch_ID, Source, Phase, Insert,
                                  Routing, Comp, Gate, EQ, Delay})
        s->setValue(image);
    // The number shows over its section's picture, as a label that takes its parent's
    // background does.
    {
        QPalette pal = chIndex_display->palette();
        // Has to follow the loop above, which gives Ch_ID its new value, so that the copied piece
        // comes from the picture for this kind of channel.
        pal.setBrush(chIndex_display->backgroundRole(),
                     QBrush(Ch_ID->lookupPixmapInCache().copy(chIndex_display->geometry())));
        chIndex_display->setPalette(pal);
    }

    QString index;
    if (c >= 0 && c <= kLastMixChannel) {
        solo->setNamedAddress(QStringLiteral("FEkSetupSoloChOn/kSoloChOn;1CFEkSetupSoloMasterOn;"));
        w_auto->setNamedAddress(QStringLiteral(
            "FEkInputAutoStatus/kAutoStatus;08FEkBusAutoStatus/kAutoStatus;0CFEkAUXAutoStatus/"
            "kAutoStatus;08FEkMatrixAutoStatus/kAutoStatus;02FEkStereoAutoStatus/kAutoStatus"));
        setOnAndFader(ChannelStripLabels::channelOnAddress(),
                      ChannelStripLabels::channelFaderAddress());
        if (c < kStereoInputFirst) {
            // In pair mode the number stays the place's input number.
            const int n = m_pairMode ? (c % 32) / 2 + ((c & 1) ? 16 : 0) : c;
            // In pair mode channel 6 gives 6 / 2 = 3, shown as 4, and channel 7 gives 3 + 16 = 19,
            // shown as 20.
            index = QString::number(n + 1);
        } else if (c < 40) {
            // This table is indexed from the first stereo input, so channel 34 asks for entry 2;
            // the one below takes the channel number as it is.
            index = displayString(*m_server, 42, c - kStereoInputFirst);
        } else {
            index = displayString(*m_server, 37, c);
        }
        chName_display->setReadOnly(false);
        makeNameObserver(QString::fromLatin1(kChannelNameAddress));
    } else {
        // Dropped for the channels outside the mix range; the user-defined branch below is the one
        // that makes a new observer.
        delete m_nameObserver;
        m_nameObserver = nullptr;
        if (c >= kRemoteFirst && c <= kRemoteLast) {
            solo->setNamedAddress(QString());
            w_auto->setNamedAddress(QString());
            index = displayString(*m_server, 37, c);
            const int target = remoteTarget();
            if (target == kTargetUserDefined) {
                setOnAndFader(ChannelStripLabels::channelOnAddress(),
                              ChannelStripLabels::channelFaderAddress());
                const int bank = readParam(kSetupRemote, indices().remoteBank, m_layer - 3);
                // Each bank holds sixteen names: channel 61 in bank 2 gives 3 + 32 = 35, written
                // 23 in hexadecimal.
                const int n = ((c - kRemoteFirst) % 16) + 16 * bank;
                // Below 16 the first digit is a space, which the address grammar reads as 0.
                const QString number =
                    QStringLiteral("%1").arg(n, 2, 16, QLatin1Char(' ')).toUpper();
                chName_display->setReadOnly(false);
                makeNameObserver(number +
                                 QStringLiteral("kSetupRemoteUDFBCName/kRemoteCNameShort1"));
            } else if (isDawTarget(target)) {
                setNameReadOnly(QStringLiteral("DAW"));
            } else {
                setNameReadOnly(QString());
            }
        } else if (c >= kInGroupMasterFirst && c <= kGroupMasterLast) {
            const bool in = c < kOutGroupMasterFirst;
            // Channel 83 is out group 1, so its addresses begin with 01, while the display tables
            // below count in and out groups as one run and get 83 - 74 = 9.
            const int g = in ? c - kInGroupMasterFirst : c - kOutGroupMasterFirst;
            const auto fixed = [g](const char* address) {
                return QStringLiteral("0%1").arg(g) + QLatin1String(address);
            };
            solo->setNamedAddress(fixed(in ? "kSetupGroupSoloChOn/kSoloChOn"
                                           : "kSetupGroupSoloMasterOn/kSoloMasterOn"));
            w_auto->setNamedAddress(fixed(in ? "kInGrpMasterAutoStatus/kAutoStatus"
                                             : "kOutGrpMasterAutoStatus/kAutoStatus"));
            setOnAndFader(
                fixed(in ? "kInFaderGrpMaster/kMasterOn" : "kOutFaderGrpMaster/kMasterOn"),
                fixed(in ? "kInFaderGrpMaster/kFader" : "kOutFaderGrpMaster/kFader"));
            index = displayString(*m_server, 41, c - kInGroupMasterFirst);
            setNameReadOnly(displayString(*m_server, 40, c - kInGroupMasterFirst));
        }
    }
    chIndex_display->setText(index);
    trimSourcePopups();
}

void ChannelStrip::makeNameObserver(const QString& address)
{
    // Deleting the old observer also ends its nameChange connection. The editor stays from one
    // channel to the next, so its two connections are made unique instead.
    delete m_nameObserver;
    m_nameObserver = new TNameObserver(this, address, kNameFirst, kNameLast);
    connect(chName_display, SIGNAL(acceptEdit()), this, SLOT(handle_fixNameEdit()),
            Qt::UniqueConnection);
    connect(chName_display, SIGNAL(abortEdit()), this, SLOT(handle_abortNameEdit()),
            Qt::UniqueConnection);
    connect(m_nameObserver, SIGNAL(nameChange(bool, QString)), this,
            SLOT(chName_bridge(bool, QString)));
}

void ChannelStrip::setNameReadOnly(const QString& text)
{
    chName_display->setText(text);
    chName_display->setReadOnly(true);
}

void ChannelStrip::trimSourcePopups()
{
    ChannelStripLabels::trimInputPatch(*sourcePopup);
    ChannelStripLabels::trimDirectOut(*sourcePopup_2);
}

void ChannelStrip::pairModeChanged(int)
{
    // Resetting m_layer makes layerChanged treat the same layer as new. The argument goes unused
    // because doLayerChanged reads the pair mode itself, which lets the other handlers call this
    // to ask for a rebind.
    const int layer = m_layer;
    m_layer = -1;
    layerChanged(layer);
}

void ChannelStrip::handle_setupRemote(int value)
{
    // A rebind can make the notifier report the same value again; returning here keeps that from
    // starting one rebind after another.
    if (!m_userAssignableInfo || value == m_userAssignableInfo->remoteTarget.value)
        return;
    m_userAssignableInfo->remoteTarget.value = value;
    pairModeChanged(0);
}

void ChannelStrip::remoteSettingChanged(TUserAssignableInfo::Field TUserAssignableInfo::*field,
                                        int value, int target)
{
    if (!m_userAssignableInfo || value == (m_userAssignableInfo->*field).value)
        return;
    TUserAssignableInfo& info = *m_userAssignableInfo;
    (info.*field).value = value;
    // The setting matters only under its target, which is read again as it stands now.
    if (info.remoteTarget.notifier)
        info.remoteTarget.value = info.remoteTarget.notifier->getValue();
    // The value is stored under other targets too, but a new user-assign bank while the target is
    // 1 changes nothing on show. When the target later becomes 5, handle_setupRemote asks for the
    // rebind and the parameters are read afresh.
    if (info.remoteTarget.value == target)
        pairModeChanged(0);
}

void ChannelStrip::handle_SetupUserAssignLayer(int value)
{
    remoteSettingChanged(&TUserAssignableInfo::userAssignBank, value, kTargetUserAssignable);
}

void ChannelStrip::handle_UserAssignableLayer(int value)
{
    remoteSettingChanged(&TUserAssignableInfo::assignedChannel, value, kTargetUserAssignable);
}

void ChannelStrip::handle_SetupUserDefineLayer(int value)
{
    remoteSettingChanged(&TUserAssignableInfo::remoteBank, value, kTargetUserDefined);
}

void ChannelStrip::handle_StInLR()
{
    // All four stereo selects call this, so a strip on channels 32 to 39 rebinds even if another
    // stereo input was switched; strips on other channels stay as they are.
    if (m_channel >= kStereoInputFirst && m_channel < 40)
        pairModeChanged(0);
}

void ChannelStrip::handle_sampleFreqChanged(int)
{
    delayTextSlider->reloadMemoryAPIValues();
}

void ChannelStrip::chName_bridge(bool shortName, const QString& name)
{
    // Reports for the long name arrive here as well and are ignored.
    if (shortName)
        chName_display->setText(name);
}

void ChannelStrip::handle_fixNameEdit()
{
    if (!m_nameObserver || !chName_display)
        return;
    // Untouched text is not written back to the console, but the editor gives up the focus either
    // way.
    if (chName_display->isModified())
        m_nameObserver->setName(true, chName_display->text());
    chName_display->handFocusTo(this);
}

void ChannelStrip::handle_abortNameEdit()
{
    if (!m_nameObserver || !chName_display)
        return;
    // Puts back the short name the observer holds, discarding what was typed.
    chName_display->setText(m_nameObserver->getName(true));
    chName_display->handFocusTo(this);
}

void ChannelStrip::openSelectedChannel(int channel)
{
    // Remote channels and group masters, from 58 up, open nothing, nor does the -1 of a strip that
    // has no channel yet.
    if (m_server && channel >= 0 && channel <= kLastMixChannel)
        m_server->editor_selectedChannel_helper2(channel);
}

bool ChannelStrip::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == chIndex_display && e->type() == QEvent::MouseButtonDblClick)
        openSelectedChannel(m_channel);
    // Returning false leaves the event to the label as well.
    return false;
}

void ChannelStrip::mouseDoubleClickEvent(QMouseEvent*)
{
    // The fader is bound to the strip's own channel wherever a double click opens a window.
    openSelectedChannel(m_channel);
}
