// The generic effect editor's adaptation to the unit's effect: the rebuild, the parameter
// controls of each display position, the title and its name editing, the library button and
// the reactions to the unit's state.
#include "editors/effects/genericEditor.h"

#include "editors/effects/EffectAddress.h"
#include "editors/effects/EffectButtonGroup.h"
#include "editors/effects/EffectTexts.h"
#include "effectdisplay/FxAddressConversion.h"
#include "effectdisplay/FxTypes.h"
#include "model/NS_LookupUtility.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPI.h"
#include "server/TMemAPIBasic.h"
#include "server/TNameObserver.h"
#include "widgets/CDial.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CRadioButton.h"
#include "widgets/CSurround.h"
#include "widgets/CToggleControl.h"
#include "widgets/FormLook.h"

#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QThread>

#include <type_traits>

namespace {

// Global element numbers for calls that address the server directly, without the name lookup
// readParameter does.
constexpr std::uint32_t kEffectElement = 87;
constexpr std::uint32_t kCurrentFsElement = 293;
// The parameter words of the Ferrule EQ that its flat function sets.
constexpr int kFerruleLowType = 16;  // kEffectParam1
// In this block kEffectParamN sits at word 15 + N: parameter 4 is 15 + 4 = 19 and parameter 24 is
// 15 + 24 = 39.
constexpr int kFerruleLowGain = 19;  // kEffectParam4
constexpr int kFerruleHighType = 36; // kEffectParam21
constexpr int kFerruleHighGain = 39; // kEffectParam24
// By the same count these are kEffectParam3, 7, 11, 15, 19 and 23.
constexpr int kFerruleBandGains[] = {18, 22, 26, 30, 34, 38};
constexpr int kFerruleEQ = 56;

// A real text rather than a null string: findChild() with a null name matches any child of the
// requested type, so a position without a caption would pick up some other label.
const QString kNone = QStringLiteral("None");

// Resolves both names on each call and reads the word for the channel. An unknown name gives 0, so
// callers that test for 1 treat it as "not set".
int readParameter(TMemAPIBasic& server, const char* element, const char* parameter, int channel)
{
    const int global = NS_LookupUtility::globalElement(element);
    const int index = NS_LookupUtility::parameterIndex(global, parameter);
    if (global < 0 || index < 0)
        return 0;
    return server.getIndParam(std::uint32_t(global), std::uint32_t(index), channel);
}

// The parameter name the effect display gives, 8 characters at most; false when the address
// has no display position. The record's name field is read where it has one.
template <class Info, class = void>
struct NameField
{
    // Chosen when FX_PRMINFO has no member called name; the caption then becomes empty instead of
    // the code failing to compile.
    static QString of(const Info&) { return QString(); }
};
template <class Info>
struct NameField<Info, std::void_t<decltype(std::declval<Info>().name)>>
{
    static QString of(const Info& info)
    {
        // The field need not end in a zero byte when the name fills it, so the length is bounded
        // by the field's size.
        const auto* chars = reinterpret_cast<const char*>(info.name);
        return QString::fromLatin1(chars, int(strnlen(chars, sizeof info.name)));
    }
};

// Needs the full TMemAPI, not just the basic interface; with any other server it returns false and
// the caller uses its fallback caption. True only means that the display knows the address: the
// name itself may still be empty.
bool parameterName(TMemAPIBasic& server, std::uint32_t element, std::uint32_t index, int unit,
                   QString& name)
{
    auto* console = dynamic_cast<TMemAPI*>(&server);
    if (!console)
        return false;
    FX_PRMINFO info;
    if (!console->getFxParam(info, element, index, unit, 8))
        return false;
    name = NameField<FX_PRMINFO>::of(info).left(8);
    return true;
}

// "kEffect/kEffectParam9" of a global element and parameter; false for an unknown address.
bool addressText(std::uint32_t element, std::uint32_t index, QString& text)
{
    // The inverse of the lookup in readParameter: the global element is first split into a kind
    // and a number within that kind, because reverselookup works on that pair plus the parameter
    // index.
    int kind = 0;
    std::uint32_t inKind = 0;
    if (!TMemAPI::getLibBaseInfo(element, &kind, &inKind))
        return false;
    NS_LookupUtility::element_s address{std::uint16_t(inKind), std::uint8_t(index),
                                        std::uint8_t(kind)};
    QString elementName;
    QString parameterName;
    if (NS_LookupUtility::reverselookup(address, elementName, parameterName) < 0 ||
        elementName.isEmpty() || parameterName.isEmpty())
        return false;
    text = elementName + QLatin1Char('/') + parameterName;
    return true;
}

} // namespace

// Puts the window in its state before the first rebuild. The null m_server matters most: it is
// what makes buildUI fetch the server and run connectServer once. The notifier pointers are only
// cleared here, not deleted.
void genericEditor::init()
{
    FormLook::setNameEditColours(effectNameEdit);

    m_server = nullptr;
    m_unit = 0;
    m_slave = false;
    m_utility = true;
    m_installed = true;
    m_currentUnitGroup = nullptr;
    m_nameObserver = nullptr;
    m_unitNotifier = nullptr;
    m_utilityNotifier = m_addOnNotifier = m_typeNotifier = m_roomSizeNotifier = nullptr;
    m_recTimerNotifier = m_meterPosNotifier = m_surroundModeNotifier = nullptr;
    m_progressMax = 0;

    // Stays on top until the editor factory opens it in the workspace.
    setAttribute(Qt::WA_StaticContents);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setFixedSize(kWidth, kHeight);
    // The optional panels start hidden; buildParamControllers later shows those that the effect's
    // display positions call for.
    hideAll();
}

void genericEditor::hideAll()
{
    // The casts give the list one element type; frames and button groups mixed together would
    // leave the compiler unable to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(plyRecGroup), static_cast<QWidget*>(triggerGroup),
                       static_cast<QWidget*>(soloGroup), static_cast<QWidget*>(GR),
                       static_cast<QWidget*>(tempoGroup), static_cast<QWidget*>(GR_51),
                       static_cast<QWidget*>(rev51Group), static_cast<QWidget*>(FerruleGroup),
                       static_cast<QWidget*>(FRotGroup)})
        w->hide();
}

// The server argument is not used: buildUI takes the server from the first unit button, which must
// therefore be bound before this runs.
void genericEditor::postInitialize(TMemAPIBasic&)
{
    QFont f = FxChInfoLabel_l->font();
    f.setPointSize(7);
    FxChInfoLabel_l->setFont(f);
    FxChInfoLabel_s->setFont(f);
    setQuillon();
    buildUI(m_unit);
}

// QObject::property is not virtual, so this version is reached only through a genericEditor.
// Callers holding a QObject pointer see the dynamic property that buildUI sets in slave windows.
QVariant genericEditor::property(const char* name) const
{
    if (m_slave && EffectEditorFrame::isEffectUnitIdName(name))
        return QVariant(m_unit);
    return QObject::property(name);
}

int genericEditor::effectType(int unit) const
{
    return m_server ? EffectEditorFrame::effectTypeOf(*m_server, unit) : 0;
}

// --- the rebuild ---

void genericEditor::connectServer()
{
    TMemAPIBasic& server = *m_server;
    // A slave window picks its unit by itself. Its unit buttons are cut off from the console so
    // that a click neither changes the console's selection nor follows it; the click goes to
    // handle_radioButtonGroup instead.
    if (m_slave) {
        for (CRadioButton* b : quillon_effect) {
            b->setNamedAddress(QString());
            b->disconnectMemAPI();
        }
        quillon_effect[0]->setChecked(true);
        if (m_currentUnitGroup)
            connect(m_currentUnitGroup, &EffectButtonGroup::clicked, this,
                    &genericEditor::handle_radioButtonGroup, Qt::UniqueConnection);
    } else {
        // Disconnecting first keeps the slot from being connected twice, which would rebuild the
        // window twice for each load.
        disconnect(&server, SIGNAL(effectLoaded(int)), this, SLOT(effectLoaded(int)));
        connect(&server, SIGNAL(effectLoaded(int)), this, SLOT(effectLoaded(int)));
        // Created only in windows that are not slaves. buildUI uses its presence to decide whether
        // the console's selected unit or the caller's argument counts.
        m_unitNotifier = CSimpleNotifier::Create(
            server, this, QStringLiteral("00kBackupKeySelect/kKeySelectEffUnit"), 0, nullptr);
        connect(m_unitNotifier, &CSimpleNotifier::valueChanged, this,
                &genericEditor::handle_unitChange);
    }
    if (CSimpleNotifier* fs = server.fsNotifier())
        connect(fs, &CSimpleNotifier::valueChanged, this, &genericEditor::handle_sampleFreqChanged,
                Qt::UniqueConnection);

    // Each row points at the member that holds the notifier, so the loop below can both test and
    // fill it.
    struct Row
    {
        CSimpleNotifier** notifier;
        const char* address;
        void (genericEditor::*slot)(int);
    };
    // The addresses starting with FE get their channel from the assignServerChannel calls in
    // buildUI, again on each rebuild. The surround mode row starts with 00 and is not reassigned
    // there. Meter position and surround mode share one slot, so a change of either refreshes the
    // same display.
    const Row rows[] = {
        {&m_utilityNotifier, "FEkEffect/kEffectUtility", &genericEditor::handle_utilityChanged},
        {&m_addOnNotifier, "FEkEffectAddOnEnable/kAddOnEnable",
         &genericEditor::handle_addOnEnableChanged},
        {&m_typeNotifier, "FEkEffect/kEffectType", &genericEditor::handle_effectTypeChanged},
        {&m_roomSizeNotifier, "FEkEffect/kEffectParam6", &genericEditor::handle_HALORSizeChanged},
        {&m_recTimerNotifier, "FEkBackupEffect/kEffectRecTimer",
         &genericEditor::handle_FrzPrgBarChanged},
        {&m_meterPosNotifier, "FEkBackupEffect/kEffectMeterPos",
         &genericEditor::handle_FxMeterInOutChanged},
        {&m_surroundModeNotifier, "00kSceneSurroundMode/kSurroundMode",
         &genericEditor::handle_FxMeterInOutChanged},
    };
    for (const Row& row : rows) {
        if (*row.notifier)
            continue;
        *row.notifier =
            CSimpleNotifier::Create(server, this, QString::fromLatin1(row.address), 0, nullptr);
        connect(*row.notifier, &CSimpleNotifier::valueChanged, this, row.slot);
    }
}

// The one path through which the window follows its unit: it fixes the server, unit and status
// first, then moves the bindings to the new channel, then builds title, controls and meters from
// them. Until a server is available it returns without touching anything, and a later call tries
// again.
void genericEditor::buildUI(int unit)
{
    if (!m_server) {
        // The editor factory binds the window's widgets before it initialises the window.
        m_server = effect[0]->server();
        if (!m_server)
            return;
        connectServer();
    }
    TMemAPIBasic& server = *m_server;

    // The argument counts only in a slave window. Elsewhere the console's selection wins, so the
    // handlers that pass m_unit still end up on a newly selected unit. The member is set before
    // any binding, because a notifier may re-enter this method from there.
    m_unit = m_unitNotifier ? server.selectedEffectUnit() : unit;
    if (m_slave)
        setProperty("effectUnitId", m_unit);
    updateUnitStatus(m_unit);
    const int type = effectType(m_unit);

    // Binding reloads each value: a notifier that sees a new value rebuilds at once, to its end.
    for (QObject* o :
         {static_cast<QObject*>(bypassButton), static_cast<QObject*>(tempoMIDIClockButton),
          static_cast<QObject*>(soloGroup), static_cast<QObject*>(GR_51),
          static_cast<QObject*>(radioInOutMeterGroup), static_cast<QObject*>(plyRecGroup),
          static_cast<QObject*>(largeMeter), static_cast<QObject*>(smallMeter),
          static_cast<QObject*>(GR), static_cast<QObject*>(m_utilityNotifier)})
        server.assignServerChannel(o, m_unit);
    // The add-on flags are kept per effect type, not per unit. With type 56 on unit 3 the utility
    // notifier listens on channel 3 but this one on channel 56, matching the read in
    // updateUnitStatus.
    server.assignServerChannel(m_addOnNotifier, type & 0xFF);
    for (QObject* o :
         {static_cast<QObject*>(m_typeNotifier), static_cast<QObject*>(m_roomSizeNotifier),
          static_cast<QObject*>(m_recTimerNotifier), static_cast<QObject*>(m_meterPosNotifier),
          static_cast<QObject*>(FerruleGroup), static_cast<QObject*>(FlatButton),
          static_cast<QObject*>(FRotGroup), static_cast<QObject*>(posSurround),
          static_cast<QObject*>(erSurround), static_cast<QObject*>(revSurround)})
        server.assignServerChannel(o, m_unit);

    buildTitle(m_unit);
    buildParamControllers(m_unit);
    buildMeter(m_unit);
    updateLibraryButton();

    // The bar's maximum follows the sampling rate, so it is set before the progress handler runs.
    // The two handlers are called directly to bring their displays up to date even if no notifier
    // fired.
    setFrzPrgBarMax(server.getIndParam(kCurrentFsElement, 0, 0));
    handle_FrzPrgBarChanged(0);
    handle_FxMeterInOutChanged(0);
}

// Sets the two flags that buildTitle and buildParamControllers test, so it has to run before them.
// Without a server both are true, as after init().
void genericEditor::updateUnitStatus(int unit)
{
    if (!m_server) {
        m_utility = true;
        m_installed = true;
        return;
    }
    m_utility = readParameter(*m_server, "kEffect", "kEffectUtility", unit) == 1;
    // The console enables every built-in type and reports which add-ons it has.
    m_installed =
        readParameter(*m_server, "kEffectAddOnEnable", "kAddOnEnable", effectType(unit)) == 1;
}

void genericEditor::buildTitle(int unit)
{
    if (!m_server)
        return;
    TMemAPIBasic& server = *m_server;
    // When both conditions fail, the message about the disappeared effect takes precedence. The
    // return leaves the name observer as it was.
    if (!(m_utility && m_installed)) {
        libraryGroup->hide();
        validMessageBox->setText(!m_utility ? tr("This Effect Disappeared!")
                                            : tr("This Effect is not installed!"));
        validMessageBox->show();
        return;
    }
    libraryGroup->show();
    validMessageBox->hide();
    effectLabel1->setText(EffectTexts::unitTypeName(server, unit).simplified());
    // Created the first time a unit is usable and kept from then on. Later rebuilds only move it
    // to another channel, so the editor's signals are connected once.
    if (!m_nameObserver) {
        m_nameObserver = new TNameObserver(this, QStringLiteral("FEkEffect/kEffectTitle1"), 0, 15);
        connect(m_nameObserver, &TNameObserver::nameChange, this,
                &genericEditor::effectNameEdit_bridge);
        connect(effectNameEdit, &CNameEditor::acceptEdit, this, &genericEditor::handle_fixNameEdit);
        connect(effectNameEdit, &CNameEditor::abortEdit, this,
                &genericEditor::handle_abortNameEdit);
    }
    server.assignServerChannel(m_nameObserver, unit);
    effectLabel2->setText(EffectTexts::ioText(server, effectType(unit)).simplified());
}

// The texts are object names that buildParamControllers passes to findChild, so they must match
// the form's widgets.
void genericEditor::getEffectParamString(int position, QString& group, QString& caption,
                                         QString& value)
{
    group = caption = value = kNone;
    switch (position) {
    case 64:
        group = QStringLiteral("mixBalanceGroup");
        value = QStringLiteral("mixBalanceLabel");
        return;
    case 65:
        group = QStringLiteral("bypassButton");
        return;
    case 66:
        group = QStringLiteral("tempoGroup");
        value = QStringLiteral("tempoBPMLabel");
        return;
    // All three names stay "None", so the rebuild finds no group and skips these positions.
    case 67:
    case 68:
    case 72:
        return;
    case 69:
    case 70:
    case 71:
        group = QStringLiteral("plyRecGroup");
        return;
    case 73:
    case 74:
    case 75:
    case 76:
    case 77:
    case 78:
        group = QStringLiteral("rev51Group");
        return;
    case 79:
    case 80:
        group = QStringLiteral("triggerGroup");
        return;
    case 81:
    case 82:
    case 83:
        group = QStringLiteral("soloGroup");
        return;
    case 84:
        group = QStringLiteral("GR");
        return;
    case 85:
        group = QStringLiteral("GR_51");
        return;
    case 86:
    case 87:
    case 88:
        group = QStringLiteral("FerruleGroup");
        return;
    case 107:
    case 108:
        group = QStringLiteral("FRotGroup");
        return;
    default:
        // Widget names count from 1: position 0 gives dialGroup_1 and position 31 gives
        // dialGroup_32. Higher positions that land here also get a name, such as dialGroup_33 for
        // 32; whether a widget exists is left to the caller's search.
        group = QStringLiteral("dialGroup_%1").arg(position + 1);
        caption = QStringLiteral("textLabel_%1").arg(position + 1);
        value = QStringLiteral("valueLabel_%1").arg(position + 1);
        return;
    }
}

// Visits the display positions in rising order and finds each one's widgets by name. Several
// positions can share a group, such as 69 to 71, and each visit sets its visibility anew, so the
// last one decides: hidden at 69 but not at 71 leaves the group shown.
void genericEditor::buildParamControllers(int unit)
{
    const bool editable = m_utility && m_installed;
    if (m_server) {
        TMemAPIBasic& server = *m_server;
        auto* console = dynamic_cast<TMemAPI*>(&server);
        // The unit becomes the two-character channel in front of the address: unit 3 and
        // "kEffect/kEffectParam9" give "03kEffect/kEffectParam9". This holds for one-digit units.
        const QString prefix = QStringLiteral("0%1").arg(unit);
        const int type = effectType(unit);
        for (int p = 0; p < kPositionCount; ++p) {
            QString groupName;
            QString captionName;
            QString valueName;
            getEffectParamString(p, groupName, captionName, valueName);
            // Only frames are groups: the bypass button is never shown or hidden here.
            auto* group = qobject_cast<QFrame*>(findChild<QWidget*>(groupName));
            if (!group)
                continue;
            FX_MEMAPI_ADR address;
            int pairFlag = 0;
            const bool mapped =
                cnvFxDispToAdrOfs(std::uint8_t(type), std::uint8_t(p), &address, &pairFlag) == 1;
            // Tested before any binding, so the dial of a hidden position keeps its previous
            // address. With a server that is not a TMemAPI no position counts as hidden.
            if (console && console->isHiddenFxParam(unit, p)) {
                group->hide();
                continue;
            }
            if (auto* caption = group->findChild<QLabel*>(captionName)) {
                QString name;
                if (mapped && parameterName(server, address.element,
                                            EffectAddress::parameter(address), unit, name))
                    caption->setText(name.simplified());
                else
                    caption->setText(tr("DOH"));
            }
            CDial* dial = group->findChild<CDial*>();
            QString text;
            if (mapped && dial &&
                addressText(address.element, EffectAddress::parameter(address), text)) {
                // Packs unit and position into one id: unit 3, position 9 gives 0x1309. Positions
                // end at 131 and so fit the low byte. Id and offset are set before setConnection,
                // because that call already loads the value.
                dial->setTableId(0x1000 | (unit << 8) | p);
                dial->setSubAddressOffset(pairFlag);
                setConnection(server, *dial, prefix + text);
                dial->emitValueChanges(false);
            }
            // A missing or uninstalled effect still gets its dials bound, but the groups stay out
            // of sight.
            group->setVisible(editable);
        }
    }
    // Outside the server check, so this frame follows the flags even when nothing could be bound.
    mix_bypass->setVisible(editable);
}

void genericEditor::setConnection(TMemAPIBasic& server, TMemProxy& proxy, const QString& address)
{
    // The old binding is released before the address changes. The -1 passes no channel of its own,
    // since the address text already begins with one, and the final process() call loads the
    // current value.
    if (proxy.assigned())
        proxy.disconnectMemAPI();
    proxy.setNamedAddress(address);
    proxy.assignServer(&server, -1);
    proxy.process(nullptr, 0, 0);
}

// --- reactions to the unit's state ---

void genericEditor::handle_utilityChanged(int)
{
    buildUI(m_unit);
}

void genericEditor::handle_addOnEnableChanged(int)
{
    buildUI(m_unit);
}

void genericEditor::handle_effectTypeChanged(int)
{
    buildUI(m_unit);
}

void genericEditor::effectLoaded(int)
{
    // The signal can arrive on another thread, while widgets may be used only on their own. The
    // load is then posted as an event, which Qt deletes after delivery, and event() calls this
    // method again on the right thread, where it takes the direct path.
    if (QThread::currentThread() != thread()) {
        QApplication::postEvent(this, new QEvent(QEvent::Type(kEffectLoadedEvent)));
        return;
    }
    buildUI(m_unit);
}

bool genericEditor::event(QEvent* e)
{
    if (e->type() == QEvent::Type(kEffectLoadedEvent)) {
        effectLoaded(-1);
        return true;
    }
    return QWidget::event(e);
}

void genericEditor::handle_HALORSizeChanged(int)
{
    if (!m_server)
        return;
    const int type = effectType(m_unit);
    // The notifier behind this slot watches kEffectParam6 for whatever type is loaded; only types
    // 58 to 60 have a dial text that depends on it.
    if (type < 58 || type > 60)
        return;
    FX_MEMAPI_ADR address;
    // The address itself is not used; the call only checks that position 0 exists for this type.
    if (fx_cnvDispToAdrOfs(std::uint8_t(type), 0, &address) != 1)
        return;
    // Position 0's text depends on the room size.
    if (CDial* dial = dialGroup[0]->findChild<CDial*>()) {
        dial->process(nullptr, 0, 0);
        dial->emitValueChanges(false);
    }
}

// Sets the EQ flat as a single undoable step: remember the affected dials, then write the gains.
// It does nothing unless the unit currently holds type 56.
void genericEditor::handle_FerruledoFlat()
{
    if (!m_server || effectType(m_unit) != kFerruleEQ)
        return;
    TMemAPIBasic& server = *m_server;
    TMemProxy* proxies[8] = {};
    int n = 0;
    // Dial group numbers as in the widget names, counted from 1, hence the g - 1 for the array.
    for (int g : {3, 7, 11, 15, 19, 23, 20, 24})
        proxies[n++] = dialGroup[g - 1]->findChild<CDial*>();
    // Must come before the first write, so that the undo object holds the values from before the
    // change.
    server.pushUndoObject(server.save4undo(proxies, n, 0), true, true, false);

    const std::uint32_t flags = TMemAPIBasic::dirtyAllFlags();
    auto write = [&](int index, std::int32_t value) {
        server.setIndParam(int(kEffectElement), index, m_unit, value, flags, TMemAPIBasic::kPost);
    };
    const auto read = [&](int index) {
        return server.getIndParam(kEffectElement, std::uint32_t(index), m_unit);
    };
    // The end bands' gains are cleared only when the band's type word is 0 or 1; with any other
    // type the gain is left as it is.
    if (read(kFerruleLowType) == 0 || read(kFerruleLowType) == 1)
        write(kFerruleLowGain, 0);
    if (read(kFerruleHighType) == 0 || read(kFerruleHighType) == 1)
        write(kFerruleHighGain, 0);
    // These gains go back to the default the server reports for each parameter, not to a fixed 0.
    for (int index : kFerruleBandGains)
        write(index, server.getIndParamDefault(kEffectElement, std::uint32_t(index), m_unit));
}

// --- the title and the library ---

void genericEditor::effectNameEdit_bridge(bool shortName, const QString& name)
{
    // The observer reports short and long names through the same signal; the title field shows
    // only the long one.
    if (!shortName)
        effectNameEdit->setText(name);
}

void genericEditor::handle_fixNameEdit()
{
    if (!effectNameEdit || !m_nameObserver)
        return;
    // Writes the name only if the user changed it. Clearing the flag keeps a second accept from
    // sending the same text again.
    if (effectNameEdit->isModified()) {
        m_nameObserver->setName(false, effectNameEdit->text());
        effectNameEdit->setModified(false);
    }
    effectNameEdit->handFocusTo(this);
}

void genericEditor::handle_abortNameEdit()
{
    if (!effectNameEdit || !m_nameObserver)
        return;
    // The observer still holds the name last received, so the typed text is dropped without
    // anything being written.
    effectNameEdit->setText(m_nameObserver->getName(false));
    effectNameEdit->setModified(false);
    effectNameEdit->handFocusTo(this);
}

void genericEditor::updateLibraryButton()
{
    // Button and label are complementary: exactly one is set visible, the label in slave windows.
    ge_libraryButton->setVisible(!m_slave);
    ge_libraryButtonDisable->setVisible(m_slave);
}

void genericEditor::doLibrary()
{
    if (m_server)
        m_server->editor_EffectLibrary_helper(-1);
}
