// The system setup dialog.
#include "editors/setup/SystemSetup.h"

#include "editors/setup/DialogGroups.h"
#include "editors/setup/SetupLog.h"
#include "server/TMIDITransport.h"
#include "server/TMemAPIBasic.h"
#include "server/TSystemPreferences.h"
#include "transport/IMIDIPortAccessor.h"
#include "transport/TMIDIProxyInOut.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVariant>

namespace {

// The names of the chosen ports, kept for the not-available item of the next run.
constexpr int kMidiInputPortName = 13;
// These two keys are private to the dialog: fillPortList shows the stored name, takeChoice hands
// it on, and applyPorts writes it beside the port's identity.
constexpr int kMidiOutputPortName = 14;

// The port list marks a port's direction in its name; the choice shows the name alone.
const QString kInputMarker = QStringLiteral("<[Inp]>");
const QString kOutputMarker = QStringLiteral("<[Out]>");

// The conversion is given no length, so it reads up to the terminating zero and the name must have
// one. The direction marker is still in the result; fillPortList strips it for display.
QString entryName(const MIDIPortEntry& entry)
{
    // An entry that the port table did not reach has a null name. The empty string returned for it
    // is what ends the loop in fillPortList.
    if (!entry.name)
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(entry.name));
}

} // namespace

using DialogGroups::makeButton;
using DialogGroups::makeGroup;

// Builds the controls into a two-column grid and leaves them at their defaults. No server is known
// yet, so the real values come with load, which needs postInitialize to have run first.
SystemSetup::SystemSetup(QWidget* parent, const char* name, bool modal, Qt3::WFlags fl)
    : QDialog(parent)
{
    Qt3::setName(this, name ? name : "SystemSetup");
    Qt3::applyWidgetFlags(this, fl);
    setModal(modal);
    setFont(QFont(QStringLiteral("Halvard Dot Font 1"), 8));
    setSizeGripEnabled(true);

    SystemSetupLayout = new QGridLayout(this);
    SystemSetupLayout->setObjectName(QStringLiteral("SystemSetupLayout"));
    SystemSetupLayout->setContentsMargins(11, 11, 11, 11);
    SystemSetupLayout->setSpacing(6);

    textLabel2 = new QLabel(this);
    textLabel2->setObjectName(QStringLiteral("textLabel2"));
    SystemSetupLayout->addWidget(textLabel2, 0, 0);
    combobox_inp_item = new QComboBox(this);
    combobox_inp_item->setObjectName(QStringLiteral("combobox_inp_item"));
    SystemSetupLayout->addWidget(combobox_inp_item, 0, 1);

    textLabel2_2 = new QLabel(this);
    textLabel2_2->setObjectName(QStringLiteral("textLabel2_2"));
    SystemSetupLayout->addWidget(textLabel2_2, 1, 0);
    combobox_iout_tem = new QComboBox(this);
    combobox_iout_tem->setObjectName(QStringLiteral("combobox_iout_tem"));
    SystemSetupLayout->addWidget(combobox_iout_tem, 1, 1);

    QBoxLayout* row = makeGroup(this, console_device_id, "console_device_id", true);
    m_deviceButtons = new QButtonGroup(console_device_id);
    m_deviceButtons->setObjectName(QStringLiteral("console_device_id_buttons"));
    m_deviceButtons->setExclusive(true);
    QRadioButton** radios[] = {&radio_1, &radio_2, &radio_3, &radio_4,
                               &radio_5, &radio_6, &radio_7, &radio_8};
    // The button ids are the stored device numbers and count from 0, while object names and
    // captions count from 1: device number 3 is radio_4, captioned "4".
    for (int id = 0; id < 8; ++id) {
        const QByteArray radioName = "radio_" + QByteArray::number(id + 1);
        *radios[id] = makeButton<QRadioButton>(console_device_id, row, radioName.constData());
        m_deviceButtons->addButton(*radios[id], id);
    }
    // An exclusive group starts with no button checked, and checkedId would then give -1. This
    // default also stands when load finds a device number without a button.
    radio_1->setChecked(true);
    SystemSetupLayout->addWidget(console_device_id, 2, 0, 1, 2);

    QBoxLayout* column = makeGroup(this, ChannelSelect, "ChannelSelect", false);
    cs_pc2console = makeButton<QCheckBox>(ChannelSelect, column, "cs_pc2console");
    cs_console2pc = makeButton<QCheckBox>(ChannelSelect, column, "cs_console2pc");
    cs_console2pc->setChecked(true);
    SystemSetupLayout->addWidget(ChannelSelect, 3, 0, 2, 1);

    column = makeGroup(this, LayerSelect, "LayerSelect", false);
    ls_pc2console = makeButton<QCheckBox>(LayerSelect, column, "ls_pc2console");
    ls_pc2console->setChecked(true);
    ls_console2pc = makeButton<QCheckBox>(LayerSelect, column, "ls_console2pc");
    ls_console2pc->setChecked(true);
    SystemSetupLayout->addWidget(LayerSelect, 5, 0, 2, 1);

    column = makeGroup(this, Confirmation, "Confirmation", false);
    confirmation_store = makeButton<QCheckBox>(Confirmation, column, "confirmation_store");
    confirmation_recall = makeButton<QCheckBox>(Confirmation, column, "confirmation_recall");
    confirmation_patch = makeButton<QCheckBox>(Confirmation, column, "confirmation_patch");
    confirmation_patch->setChecked(true);
    SystemSetupLayout->addWidget(Confirmation, 3, 1);

    // The left column's groups span two rows each, 3 to 4 and 5 to 6. The right column has
    // single-row groups in 3, 5 and 6, so this expanding spacer takes up the slack in row 4.
    SystemSetupLayout->addItem(
        new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 1);

    row = makeGroup(this, ss_wc_group, "ss_wc_group", true);
    window_control_from_console =
        makeButton<QCheckBox>(ss_wc_group, row, "window_control_from_console");
    SystemSetupLayout->addWidget(ss_wc_group, 5, 1);

    row = makeGroup(this, ss_lm_group, "ss_lm_group", true);
    level_meter = makeButton<QCheckBox>(ss_lm_group, row, "level_meter");
    SystemSetupLayout->addWidget(ss_lm_group, 6, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("Layout1"));
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    buttonHelp = makeButton<QPushButton>(this, buttons, "buttonHelp");
    buttonHelp->setAutoDefault(true);
    buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonOk = makeButton<QPushButton>(this, buttons, "buttonOk");
    buttonOk->setAutoDefault(true);
    buttonOk->setDefault(true);
    buttonCancel = makeButton<QPushButton>(this, buttons, "buttonCancel");
    buttonCancel->setAutoDefault(true);
    SystemSetupLayout->addLayout(buttons, 7, 0, 1, 2);

    // The captions must be set before the resize below, because minimumSizeHint depends on the
    // texts.
    languageChange();
    resize(QSize(501, 410).expandedTo(minimumSizeHint()));

    // OK and Cancel only end the modal run with a result code. Nothing is applied here; execute
    // passes the code on to finish.
    connect(buttonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    init();
}

SystemSetup::~SystemSetup()
{
    // A dialog deleted between loading and finishing still owns its port lists.
    releasePortLists();
}

void SystemSetup::init()
{
    m_server = nullptr;
}

void SystemSetup::postInitialize(TMemAPIBasic& server)
{
    // A second connection to doHelp would run the help command twice for one click. Since m_server
    // is a QPointer, it turns null when the server is destroyed, and a later call can then attach
    // another one.
    if (m_server)
        return;
    m_server = &server;
    // Help is the menu's help command.
    connect(buttonHelp, &QPushButton::clicked, &server, &TMemAPIBasic::doHelp);
}

void SystemSetup::execute(IMIDIPortAccessor* accessor)
{
    if (!load(accessor))
        return;
    // The dialog may go with its parent while it runs; then there is nothing to apply.
    QPointer<SystemSetup> self(this);
    // exec runs a nested event loop, so this object can be deleted before it returns. No member
    // may be touched until self has been checked; in that case the destructor has already freed
    // the port lists.
    const int result = exec();
    if (!self)
        return;
    finish(result);
}

// load and finish both walk this table, so a new on/off preference needs one row here and a larger
// array size in both declaration and definition. The level meter is not in it because its state is
// read and set on the server, not through a preference key.
std::array<std::pair<int, QCheckBox*>, 8> SystemSetup::preferenceBoxes() const
{
    // The check boxes that show one preference each, loaded and stored alike.
    return {{
        {TSystemPreferences::kSendSelectedChannel, cs_pc2console},
        {TSystemPreferences::kFollowSelectedChannel, cs_console2pc},
        {TSystemPreferences::kSendSelectedLayer, ls_pc2console},
        {TSystemPreferences::kFollowSelectedLayer, ls_console2pc},
        {TSystemPreferences::kConfirmPatchChange, confirmation_patch},
        {TSystemPreferences::kConfirmStore, confirmation_store},
        {TSystemPreferences::kConfirmRecall, confirmation_recall},
        {TSystemPreferences::kRemoteWindowControl, window_control_from_console},
    }};
}

// Fills the controls in dependency order: the old lists go first, then the preferences are shown,
// then the ports are fetched and the current port of each direction is determined, and only then
// can fillPortList select an item.
bool SystemSetup::load(IMIDIPortAccessor* accessor)
{
    // The pointer is null before postInitialize and again once the server is destroyed. Returning
    // false keeps execute from starting the modal run.
    if (!m_server) {
        close();
        return false;
    }
    // A second load starts from fresh lists.
    releasePortLists();

    const TSystemPreferences& preferences = m_server->preferences();
    // A property that does not convert to a number reads as 0 and checks the button captioned "1".
    // A number outside 0 to 7 has no button, and the previous check stays.
    if (QAbstractButton* device = m_deviceButtons->button(
            preferences.getProperty(TSystemPreferences::kDeviceNumber).toInt()))
        device->setChecked(true);
    for (const auto& [key, box] : preferenceBoxes())
        box->setChecked(preferences.getProperty(key).toInt() != 0);
    level_meter->setChecked(m_server->isMeterOn());

    // MIDIPorts leaves a list alone that already has entries, so without the release above a
    // second load would show the old ports. With a null accessor both lists stay empty, and the
    // boxes offer no more than "Not Assigned" and perhaps the not-available item.
    TMIDITransport::MIDIPorts(accessor, false, &m_input.ports);
    TMIDITransport::MIDIPorts(accessor, true, &m_output.ports);

    const TMIDIProxyInOut* transport = m_server->transport();
    // The port the transport really uses takes precedence. The stored preference fills in when
    // there is no transport or when it reports a null identity; index 0 is the input, 1 the
    // output.
    m_input.current = transport ? transport->portIdentity(0) : QUuid();
    if (m_input.current.isNull())
        m_input.current = preferences.getGUID(false);
    m_output.current = transport ? transport->portIdentity(1) : QUuid();
    if (m_output.current.isNull())
        m_output.current = preferences.getGUID(true);
    m_input.storedName = preferences.getProperty(kMidiInputPortName).toString();
    m_output.storedName = preferences.getProperty(kMidiOutputPortName).toString();

    fillPortList(combobox_inp_item, m_input, false);
    fillPortList(combobox_iout_tem, m_output, true);
    return true;
}

// Builds the item order that takeChoice relies on: item 0 is "Not Assigned", items 1 to listed are
// the entries in list order, and a current port that is not among them comes last. With three
// ports and a missing current one the items run from 0 to 4 and notAvailableItem is 4.
void SystemSetup::fillPortList(QComboBox* box, PortChoice& choice, bool output)
{
    box->clear();
    box->addItem(tr("Not Assigned"));
    box->setCurrentIndex(0);
    choice.listed = 0;
    choice.notAvailableItem = -1;

    const QString& marker = output ? kOutputMarker : kInputMarker;
    bool matched = false;
    for (int i = 0; choice.ports.entries && i < choice.ports.count; ++i) {
        const MIDIPortEntry& entry = choice.ports.entries[i];
        QString name = entryName(entry);
        name.remove(marker);
        // The transport's list ends at the first port without a name.
        if (name.isEmpty())
            break;
        // Item and counter must advance together, and no entry may be skipped, because takeChoice
        // finds the entry as item number minus one.
        box->addItem(name);
        ++choice.listed;
        // No port at all is no match for a port that happens to have the null identity.
        if (!matched && !choice.current.isNull() && entry.uuid() == choice.current) {
            // The first entry with the current identity wins; a later duplicate is still listed
            // but does not move the selection.
            matched = true;
            box->setCurrentIndex(choice.listed);
        }
    }
    if (!matched && !choice.current.isNull()) {
        box->addItem(tr("N/A - ") +
                     (choice.storedName.isEmpty() ? choice.current.toString() : choice.storedName));
        // The index is taken after the item was added, so it is the last one: listed + 1.
        choice.notAvailableItem = box->count() - 1;
        box->setCurrentIndex(choice.notAvailableItem);
    }
}

// The inverse of fillPortList: turns the selected item back into a port identity and name. Both
// are copies, so they stay valid after the port lists are released.
void SystemSetup::takeChoice(const QComboBox* box, const PortChoice& choice, QUuid& identity,
                             QString& name) const
{
    const int item = box->currentIndex();
    // Item 0 is not a port, hence the lower bound and the shift: item 2 is entries[1]. After a
    // release listed is 0 and this branch cannot be reached, so freed entries are not read.
    if (item >= 1 && item <= choice.listed) {
        const MIDIPortEntry& entry = choice.ports.entries[item - 1];
        identity = entry.uuid();
        name = entryName(entry);
    } else if (item >= 0 && item == choice.notAvailableItem) {
        // Leaving the not-available item selected hands back the identity and name from load, so
        // pressing OK while a port is unplugged does not lose its assignment.
        identity = choice.current;
        name = choice.storedName;
    } else {
        // "Not Assigned", or a box without a selection (index -1), gives a null identity and an
        // empty name, which clears the stored assignment.
        identity = QUuid();
        name = QString();
    }
}

void SystemSetup::finish(int result)
{
    // The server can go away while the dialog is open; the QPointer is then null and an accepted
    // result has nothing to be written to.
    if (result == QDialog::Accepted && m_server) {
        TSystemPreferences& preferences = m_server->preferences();
        const int device = m_deviceButtons->checkedId();
        // checkedId is -1 when no button is checked; the stored device number is then left as it
        // is.
        if (device >= 0)
            applyDevice(*m_server, device);
        for (const auto& [key, box] : preferenceBoxes())
            preferences.setProperty(key, QVariant(box->isChecked() ? 1 : 0));
        m_server->setMeterOn(level_meter->isChecked());

        QUuid input;
        QUuid output;
        QString inputName;
        QString outputName;
        // The choices must be read before releasePortLists below, since takeChoice looks into the
        // port entries.
        takeChoice(combobox_inp_item, m_input, input, inputName);
        takeChoice(combobox_iout_tem, m_output, output, outputName);
        applyPorts(*m_server, input, inputName, output, outputName);
    }
    // Runs for Cancel as well, because load allocated the lists before the user decided.
    releasePortLists();
}

void SystemSetup::applyPorts(TMemAPIBasic& server, const QUuid& input, const QString& inputName,
                             const QUuid& output, const QString& outputName)
{
    TSystemPreferences& preferences = server.preferences();
    // The preferences are written before the transport is looked at, so the choice is kept even
    // when there is no transport to apply it to.
    preferences.setProperty(TSystemPreferences::kMidiInputPort, QVariant(input.toString()));
    preferences.setProperty(kMidiInputPortName, QVariant(inputName));
    preferences.setProperty(TSystemPreferences::kMidiOutputPort, QVariant(output.toString()));
    preferences.setProperty(kMidiOutputPortName, QVariant(outputName));

    // Fetching the transport and selecting its ports happen under one lock. After the unlock the
    // pointer is only tested for null, not used.
    server.lock();
    TMIDIProxyInOut* transport = server.transport();
    if (transport)
        transport->selectPorts(input, output);
    server.unlock();
    if (!transport)
        qCDebug(lcSetup,
                "SystemSetup::applyPorts: no transport; the ports are stored for the next one");
}

void SystemSetup::applyPorts(TMemAPIBasic& server, const QUuid& input, const QUuid& output)
{
    const IMIDIPortAccessor* accessor = server.portAccessor();
    const TSystemPreferences& preferences = server.preferences();
    // Looks a name up in three steps: a null identity has none, a port the accessor lists gets the
    // name from its text, and an unlisted one keeps the stored name if it is the stored port of
    // that direction.
    auto nameOf = [&](const QUuid& identity, bool out) {
        if (identity.isNull())
            return QString();
        if (accessor) {
            const QMap<QUuid, QString> plugs = accessor->plugs(out);
            const auto found = plugs.constFind(identity);
            if (found != plugs.constEnd()) {
                // The port text is "number;name"; the name is what the port list gives.
                const QStringList parts = found.value().split(QLatin1Char(';'), Qt::SkipEmptyParts);
                // "3;Desk" gives "Desk". Empty parts are dropped, so "3;" has a single part and
                // yields an empty name; TMIDITransport::MIDIPorts splits the text the same way.
                return parts.size() > 1 ? parts.at(1) : QString();
            }
        }
        if (identity == preferences.getGUID(out))
            return preferences.getProperty(out ? kMidiOutputPortName : kMidiInputPortName)
                .toString();
        return QString();
    };
    // Both names must be resolved before the call below, which overwrites the stored names that
    // nameOf falls back on.
    const QString inputName = nameOf(input, false);
    const QString outputName = nameOf(output, true);
    applyPorts(server, input, inputName, output, outputName);
}

bool SystemSetup::applyDevice(TMemAPIBasic& server, int device)
{
    // The range matches the ids of the device buttons. A number outside it changes nothing and is
    // reported with false.
    if (device < 0 || device > 7)
        return false;
    server.preferences().setProperty(TSystemPreferences::kDeviceNumber, QVariant(device));
    return true;
}

// Called from load, finish and the destructor. Repeating it does no harm, because releaseMIDIPorts
// leaves a null array and a zero count behind.
void SystemSetup::releasePortLists()
{
    TMIDITransport::releaseMIDIPorts(m_input.ports);
    TMIDITransport::releaseMIDIPorts(m_output.ports);
    // The indexes describe the freed entries and must be reset with them. The combo boxes keep
    // their items until the next load.
    m_input.listed = 0;
    m_output.listed = 0;
    m_input.notAvailableItem = -1;
    m_output.notAvailableItem = -1;
}

// Sets the fixed captions only; the items of the port boxes are translated in fillPortList at each
// load.
void SystemSetup::languageChange()
{
    setWindowTitle(tr("System Setup"));
    textLabel2->setText(tr("Input port"));
    textLabel2_2->setText(tr("Output port"));
    console_device_id->setTitle(tr("Console Device ID"));
    radio_1->setText(tr("1"));
    radio_2->setText(tr("2"));
    radio_3->setText(tr("3"));
    radio_4->setText(tr("4"));
    radio_5->setText(tr("5"));
    radio_6->setText(tr("6"));
    radio_7->setText(tr("7"));
    radio_8->setText(tr("8"));
    ChannelSelect->setTitle(tr("Channel Select"));
    cs_pc2console->setText(tr("PC -> Console"));
    cs_console2pc->setText(tr("Console -> PC"));
    LayerSelect->setTitle(tr("Layer Select"));
    ls_pc2console->setText(tr("PC -> Console"));
    ls_console2pc->setText(tr("Console -> PC"));
    Confirmation->setTitle(tr("Confirmation"));
    confirmation_store->setText(tr("Store Confirmation"));
    confirmation_recall->setText(tr("Recall Confirmation"));
    confirmation_patch->setText(tr("Patch Confirmation"));
    ss_wc_group->setTitle(tr("Window Control From Console"));
    window_control_from_console->setText(tr("Enable"));
    ss_lm_group->setTitle(tr("Level Meter"));
    level_meter->setText(tr("Enable"));
    buttonHelp->setText(tr("&Help"));
    // setText derives a shortcut from the ampersand and replaces the one set before, so
    // setShortcut has to come second. Help answers to F1 instead of its mnemonic.
    buttonHelp->setShortcut(QKeySequence(tr("F1")));
    buttonOk->setText(tr("&OK"));
    // An empty sequence removes the shortcut that the ampersand in the caption has just created;
    // Cancel below is treated alike.
    buttonOk->setShortcut(QKeySequence());
    buttonCancel->setText(tr("&Cancel"));
    buttonCancel->setShortcut(QKeySequence());
}
