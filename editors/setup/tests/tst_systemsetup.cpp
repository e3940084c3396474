// The system setup dialog: its widgets, loading from the preferences and the transport, what
// OK writes and selects, what Cancel leaves alone, and the port lists.
#include "appserver/tests/HostLoop.h"
#include "editors/setup/SystemSetup.h"
#include "qt3compat/qworkspace.h"
#include "server/MIDIPortList.h"
#include "server/TMIDITransport.h"
#include "server/TMemAPI.h"
#include "server/tests/ServerTestSupport.h"
#include "transport/IMIDIPortAccessor.h"
#include "transport/TMIDIProxyInOut.h"
#include "windows/EditorWindows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>
#include <utility>

namespace {

const QUuid kPortA(QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
const QUuid kPortB(QStringLiteral("{22222222-2222-2222-2222-222222222222}"));
const QUuid kPortC(QStringLiteral("{33333333-3333-3333-3333-333333333333}"));
const QUuid kGone(QStringLiteral("{99999999-9999-9999-9999-999999999999}"));
// The text a null QUuid gives. Choosing "Not Assigned" stores this text as the port, not an empty
// string.
const QString kNullText = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

// The host's port table as the port object keeps it: identity to "number;name".
class FakeAccessor : public IMIDIPortAccessor
{
public:
    // The tests fill both maps directly. The map orders its keys by identity, so an order by the
    // "number;name" text has to come from the code that reads it.
    QMap<QUuid, QString> inputs;
    QMap<QUuid, QString> outputs;

    // Does nothing, because the accessors here are members or locals of the tests and end with
    // their scope.
    void Release() override {}
    // The two single lookups answer with nothing whatever they are asked, so the names and
    // identities the tests expect have to come from plugs().
    QUuid portIdentity(const QString&, bool) const override { return QUuid(); }
    QString portName(const QUuid&) const override { return QString(); }
    int numberOfPlugs(bool output) const override
    {
        return int(output ? outputs.size() : inputs.size());
    }
    QMap<QUuid, QString> plugs(bool output) const override { return output ? outputs : inputs; }
};

// A port object that rebuilds its tables from the host when asked.
class RefreshingAccessor : public QObject, public FakeAccessor
{
    Q_OBJECT

public:
    // Counts the calls, so that a test can tell one rebuild from none or from several.
    int refreshes = 0;
    // Invokable, so that it can be called by name through the meta-object: neither the accessor
    // interface's overrides in FakeAccessor nor its maps offer a way to ask for a rebuild.
    Q_INVOKABLE void updatePortInformation()
    {
        ++refreshes;
        // The rebuild adds a port that was not there before. A list showing "Fresh" therefore
        // proves that it was read after the rebuild.
        inputs.insert(kPortB, QStringLiteral("2;Fresh"));
    }
};

// The console server with a meter observer's on state, counting the help requests.
class MeterServer : public TMemAPI
{
    Q_OBJECT

public:
    MeterServer() : TMemAPI(nullptr) {}
    bool meterOn = false;
    // Counts every call to setMeterOn(), including one that sets the state it already had, so a
    // needless write shows as well.
    int meterWrites = 0;
    int helpRequests = 0;
    bool isMeterOn() const override { return meterOn; }
    void setMeterOn(bool on) override
    {
        meterOn = on;
        ++meterWrites;
    }

public slots:
    void doHelp() override { ++helpRequests; }
};

// Gives the entries in box order, so one comparison covers the texts, their order and their
// number.
QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

class tst_SystemSetup : public QObject
{
    Q_OBJECT

private:
    // The transport's records outlive the server that owns the transport.
    SentMessages m_sent;
    // The transport is handed the addresses of these two, so they are declared ahead of the server
    // and are destroyed after it. setUpServer() changes their values in place.
    QUuid m_input, m_output;
    // Each entry is one selection, input first and output second. The tests look at the last one,
    // or check that there is none.
    QList<std::pair<QUuid, QUuid>> m_selections;
    std::unique_ptr<MeterServer> m_server;
    // Declared after the server, so it is destroyed first, as it was post-initialised with a
    // reference to that server.
    std::unique_ptr<SystemSetup> m_dialog;
    // Not owned here: the server has the transport, and this pointer is replaced with each
    // setUpServer().
    FakeTransport* m_transport = nullptr;
    FakeAccessor m_ports;

    // Fresh server with a transport on the given ports, and a post-initialised dialog.
    void setUpServer(const QUuid& input = QUuid(), const QUuid& output = QUuid())
    {
        // The old dialog goes before its server is replaced in the next line, so it never outlives
        // the server it was bound to.
        m_dialog.reset();
        m_server = std::make_unique<MeterServer>();
        m_server->setEditorWindows(std::make_unique<EditorWindows>(*m_server));
        m_selections.clear();
        m_input = input;
        m_output = output;
        m_transport = m_sent.newTransport(&m_input, &m_output);
        // The recording is set up before the transport is assigned, so the transport is complete
        // when the server first gets it.
        m_transport->selections = &m_selections;
        m_transport->keepsPorts = true;
        m_server->assignTransport(m_transport);
        // Drops whatever assigning the transport recorded, and the next line clears the document's
        // dirty state. From here on, an entry or a dirty document comes from what the test itself
        // does.
        m_selections.clear();
        m_server->setDocumentDirty(false);
        // The third argument makes the dialog modal; the window test checks both values of it.
        m_dialog = std::make_unique<SystemSetup>(nullptr, nullptr, true);
        m_dialog->postInitialize(*m_server);
    }
    TSystemPreferences& prefs() { return m_server->preferences(); }
    // Writes straight to the preferences, past the dialog. It must come after setUpServer() in a
    // test that calls it, since a new server brings new preferences.
    void setPref(int key, const QVariant& value) { prefs().setProperty(key, value); }

private slots:
    void init()
    {
        // The port tables are a member that outlives each test, so they are emptied here.
        // setUpServer() leaves them alone, which lets a test fill them first and then ask for a
        // server with other ports.
        m_ports.inputs.clear();
        m_ports.outputs.clear();
        setUpServer();
    }
    void cleanup()
    {
        // The same order as in setUpServer(): the dialog first, then the server it refers to.
        m_dialog.reset();
        m_server.reset();
    }

    // --- the form ---

    void widgets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("cell"); // row, column, row span, column span in the grid

        const QString top = QStringLiteral("SystemSetup");
        // A negative x marks a widget whose place in the dialog's own grid is not checked. The
        // buttons inside the groups use it, as they sit in their group's layout.
        const QRect none(-1, -1, 0, 0);
        // Turns the plain texts into QStrings during the call, so the loop below can pass pointers
        // into byte arrays that last for one pass only.
        auto row = [](const char* name, const char* cls, const QString& parent, const char* text,
                      QRect cell) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls) << parent
                                << QString::fromUtf8(text) << cell;
        };
        row("textLabel2", "QLabel", top, "Input port", QRect(0, 0, 1, 1));
        row("combobox_inp_item", "QComboBox", top, "", QRect(1, 0, 1, 1));
        row("textLabel2_2", "QLabel", top, "Output port", QRect(0, 1, 1, 1));
        row("combobox_iout_tem", "QComboBox", top, "", QRect(1, 1, 1, 1));
        row("console_device_id", "QGroupBox", top, "Console Device ID", QRect(0, 2, 2, 1));
        for (int k = 1; k <= 8; ++k) {
            const QByteArray name = "radio_" + QByteArray::number(k);
            row(name.constData(), "QRadioButton", QStringLiteral("console_device_id"),
                QByteArray::number(k).constData(), none);
        }
        row("ChannelSelect", "QGroupBox", top, "Channel Select", QRect(0, 3, 1, 2));
        row("cs_pc2console", "QCheckBox", "ChannelSelect", "PC -> Console", none);
        row("cs_console2pc", "QCheckBox", "ChannelSelect", "Console -> PC", none);
        row("LayerSelect", "QGroupBox", top, "Layer Select", QRect(0, 5, 1, 2));
        row("ls_pc2console", "QCheckBox", "LayerSelect", "PC -> Console", none);
        row("ls_console2pc", "QCheckBox", "LayerSelect", "Console -> PC", none);
        row("Confirmation", "QGroupBox", top, "Confirmation", QRect(1, 3, 1, 1));
        row("confirmation_store", "QCheckBox", "Confirmation", "Store Confirmation", none);
        row("confirmation_recall", "QCheckBox", "Confirmation", "Recall Confirmation", none);
        row("confirmation_patch", "QCheckBox", "Confirmation", "Patch Confirmation", none);
        row("ss_wc_group", "QGroupBox", top, "Window Control From Console", QRect(1, 5, 1, 1));
        row("window_control_from_console", "QCheckBox", "ss_wc_group", "Enable", none);
        row("ss_lm_group", "QGroupBox", top, "Level Meter", QRect(1, 6, 1, 1));
        row("level_meter", "QCheckBox", "ss_lm_group", "Enable", none);
        row("buttonHelp", "QPushButton", top, "&Help", none);
        row("buttonOk", "QPushButton", top, "&OK", none);
        row("buttonCancel", "QPushButton", top, "&Cancel", none);
    }
    void widgets()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        QFETCH(QString, text);
        QFETCH(QRect, cell);

        // The search goes through all levels below the dialog, so a size of 1 also proves that the
        // name is unique in it.
        const QList<QWidget*> found = m_dialog->findChildren<QWidget*>(name);
        QCOMPARE(found.size(), 1);
        QWidget* w = found.first();
        // Compares the exact class, so a subclass of the expected widget would fail here, where
        // qobject_cast would let it through.
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
        QCOMPARE(w->parentWidget()->objectName(), parentName);
        // The button branch takes push buttons, radio buttons and check boxes through their common
        // base. What is left, the combo boxes, has no text of its own, so its row must give an
        // empty one.
        if (auto* label = qobject_cast<QLabel*>(w))
            QCOMPARE(label->text(), text);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            QCOMPARE(button->text(), text);
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            QCOMPARE(group->title(), text);
        else
            QVERIFY(text.isEmpty());

        if (cell.x() < 0)
            return;
        auto* grid = qobject_cast<QGridLayout*>(m_dialog->layout());
        QVERIFY(grid);
        const int index = grid->indexOf(w);
        // indexOf() looks only at the grid's own items and gives -1 for a widget in a nested
        // layout, so this also checks that the widget sits directly in the grid.
        QVERIFY(index >= 0);
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(index, &r, &c, &rs, &cs);
        // In the rectangle x is the column, y the row, the width the column span and the height
        // the row span. QRect(0, 2, 2, 1) thus puts the device group in column 0 of row 2, across
        // two columns.
        QCOMPARE(QRect(c, r, cs, rs), cell);
    }

    void window()
    {
        QCOMPARE(m_dialog->objectName(), QStringLiteral("SystemSetup"));
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("System Setup"));
        QVERIFY(m_dialog->isSizeGripEnabled());
        QVERIFY(m_dialog->isModal());
        // 501 x 410 is a lower bound that grows, each dimension by itself, where the contents need
        // more: a hint of 520 x 400 would give 520 x 410.
        const QSize expected = QSize(501, 410).expandedTo(m_dialog->minimumSizeHint());
        QCOMPARE(m_dialog->size(), expected);
        QCOMPARE(m_dialog->font().family(), QStringLiteral("Halvard Dot Font 1"));
        QCOMPARE(m_dialog->font().pointSize(), 8);

        auto* grid = qobject_cast<QGridLayout*>(m_dialog->layout());
        QVERIFY(grid);
        QCOMPARE(grid->spacing(), 6);
        QCOMPARE(grid->contentsMargins(), QMargins(11, 11, 11, 11));

        // With a name given, that name replaces the default "SystemSetup" checked above, and false
        // leaves the dialog non-modal.
        SystemSetup named(nullptr, "mySetup", false);
        QCOMPARE(named.objectName(), QStringLiteral("mySetup"));
        QVERIFY(!named.isModal());
    }

    void groupsLayOutTheirButtons_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("inRow");
        QStringList radios;
        for (int k = 1; k <= 8; ++k)
            radios << QStringLiteral("radio_%1").arg(k);
        // The order of the names matters, as the test compares them with the layout's items one by
        // one.
        QTest::newRow("device") << "console_device_id" << radios << true;
        QTest::newRow("channel") << "ChannelSelect" << QStringList{"cs_pc2console", "cs_console2pc"}
                                 << false;
        QTest::newRow("layer") << "LayerSelect" << QStringList{"ls_pc2console", "ls_console2pc"}
                               << false;
        QTest::newRow("confirmation")
            << "Confirmation"
            << QStringList{"confirmation_store", "confirmation_recall", "confirmation_patch"}
            << false;
        QTest::newRow("window control")
            << "ss_wc_group" << QStringList{"window_control_from_console"} << true;
        QTest::newRow("meter") << "ss_lm_group" << QStringList{"level_meter"} << true;
    }
    void groupsLayOutTheirButtons()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, buttons);
        QFETCH(bool, inRow);
        auto* box = m_dialog->findChild<QGroupBox*>(group);
        QVERIFY(box);
        auto* column = qobject_cast<QVBoxLayout*>(box->layout());
        QVERIFY(column);
        QCOMPARE(column->spacing(), 6);
        QCOMPARE(column->contentsMargins(), QMargins(11, 11, 11, 11));
        // Each group has two layouts: an outer column with the margins, whose single item is the
        // inner layout that holds the buttons in a row or a column.
        QCOMPARE(column->count(), 1);
        auto* inner = qobject_cast<QBoxLayout*>(column->itemAt(0)->layout());
        QVERIFY(inner);
        QCOMPARE(inner->direction(), inRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        // The alignment is a set of flags, so only the top bit is tested and a horizontal one
        // beside it would pass.
        QVERIFY(inner->alignment() & Qt::AlignTop);
        QCOMPARE(inner->count(), buttons.size());
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(inner->itemAt(i)->widget()->objectName(), buttons.at(i));
    }

    void deviceButtonsAreExclusiveWithIdsInOrder()
    {
        QButtonGroup* group = m_dialog->deviceButtons();
        QVERIFY(group->exclusive());
        // The ids run from 0 while the names run from 1. The id is also the number stored in the
        // preferences, so radio_5 stands for device number 4.
        for (int id = 0; id < 8; ++id)
            QCOMPARE(group->button(id)->objectName(), QStringLiteral("radio_%1").arg(id + 1));
        m_dialog->radio_5->setChecked(true);
        QCOMPARE(group->checkedId(), 4);
        QVERIFY(!m_dialog->radio_1->isChecked());
    }

    void formDefaults()
    {
        // A form that has neither a server nor a load shows its built-in states. They differ from
        // what the default preferences load: cs_pc2console starts clear here and is checked after
        // load(), and confirmation_patch goes the other way.
        SystemSetup form;
        QVERIFY(form.radio_1->isChecked());
        QVERIFY(!form.cs_pc2console->isChecked());
        QVERIFY(form.cs_console2pc->isChecked());
        QVERIFY(form.ls_pc2console->isChecked());
        QVERIFY(form.ls_console2pc->isChecked());
        QVERIFY(!form.confirmation_store->isChecked());
        QVERIFY(!form.confirmation_recall->isChecked());
        QVERIFY(form.confirmation_patch->isChecked());
        QVERIFY(!form.window_control_from_console->isChecked());
        QVERIFY(!form.level_meter->isChecked());
        QCOMPARE(form.combobox_inp_item->count(), 0);
        QCOMPARE(form.combobox_iout_tem->count(), 0);
    }

    void buttonsAndKeys()
    {
        QVERIFY(m_dialog->buttonHelp->autoDefault());
        QVERIFY(m_dialog->buttonOk->autoDefault());
        QVERIFY(m_dialog->buttonCancel->autoDefault());
        QVERIFY(m_dialog->buttonOk->isDefault());
        QVERIFY(!m_dialog->buttonHelp->isDefault());
        QCOMPARE(m_dialog->buttonHelp->shortcut(), QKeySequence(Qt::Key_F1));
        // Where the platform has mnemonics, Qt makes a shortcut from the ampersand in "&OK" and
        // "&Cancel". An empty shortcut therefore needs the form to clear it after the text is set.
        QVERIFY(m_dialog->buttonOk->shortcut().isEmpty());
        QVERIFY(m_dialog->buttonCancel->shortcut().isEmpty());
    }

    void okAndCancelButtonsCloseWithTheirResult()
    {
        // The dialog need not be shown: a click still ends it through its own handler, and the
        // second click replaces the result of the first.
        m_dialog->buttonOk->click();
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        m_dialog->buttonCancel->click();
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    }

    // --- loading ---

    void loadsTheDefaults()
    {
        // The preferences are untouched here, so these are the states a new user sees. Without
        // ports or a current port, each box has just its "Not Assigned" entry, which is selected.
        QVERIFY(m_dialog->load(&m_ports));
        QVERIFY(m_dialog->radio_1->isChecked());
        QVERIFY(m_dialog->cs_pc2console->isChecked());
        QVERIFY(m_dialog->cs_console2pc->isChecked());
        QVERIFY(m_dialog->ls_pc2console->isChecked());
        QVERIFY(m_dialog->ls_console2pc->isChecked());
        QVERIFY(m_dialog->confirmation_store->isChecked());
        QVERIFY(!m_dialog->confirmation_patch->isChecked());
        QVERIFY(!m_dialog->confirmation_recall->isChecked());
        QVERIFY(m_dialog->window_control_from_console->isChecked());
        QVERIFY(!m_dialog->level_meter->isChecked());
        QCOMPARE(items(m_dialog->combobox_inp_item), QStringList{"Not Assigned"});
        QCOMPARE(items(m_dialog->combobox_iout_tem), QStringList{"Not Assigned"});
        QCOMPARE(m_dialog->combobox_inp_item->currentIndex(), 0);
    }

    void loadsEachBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("box");
        QTest::newRow("2") << 2 << "cs_pc2console";
        QTest::newRow("3") << 3 << "cs_console2pc";
        QTest::newRow("4") << 4 << "ls_pc2console";
        QTest::newRow("5") << 5 << "ls_console2pc";
        // Keys 6, 7 and 8 stand for patch, store and recall, an order that differs from the form's
        // store, recall, patch.
        QTest::newRow("6") << 6 << "confirmation_patch";
        QTest::newRow("7") << 7 << "confirmation_store";
        QTest::newRow("8") << 8 << "confirmation_recall";
        QTest::newRow("11") << 11 << "window_control_from_console";
    }
    void loadsEachBox()
    {
        QFETCH(int, key);
        QFETCH(QString, box);
        // Any value but 0 checks the box; 0 clears it, whatever the form had.
        setPref(key, 5);
        QVERIFY(m_dialog->load(&m_ports));
        QVERIFY(m_dialog->findChild<QCheckBox*>(box)->isChecked());
        // The same dialog is loaded a second time, so load() has to clear a box as well as check
        // it.
        setPref(key, 0);
        QVERIFY(m_dialog->load(&m_ports));
        QVERIFY(!m_dialog->findChild<QCheckBox*>(box)->isChecked());
    }

    void loadsTheMeterState()
    {
        // The level meter has no preference key in these tests: its state is asked of the server
        // on load and given back to it on OK.
        m_server->meterOn = true;
        QVERIFY(m_dialog->load(&m_ports));
        QVERIFY(m_dialog->level_meter->isChecked());
    }

    void loadsTheDeviceNumber_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("checked");
        QTest::newRow("0 is 1") << 0 << "radio_1";
        QTest::newRow("3 is 4") << 3 << "radio_4";
        QTest::newRow("7 is 8") << 7 << "radio_8";
        // Valid numbers are 0 to 7, one for each button. A number on either side of that range
        // shows the first button instead of leaving none checked.
        QTest::newRow("8 beyond") << 8 << "radio_1";
        QTest::newRow("-1 below") << -1 << "radio_1";
    }
    void loadsTheDeviceNumber()
    {
        QFETCH(int, stored);
        QFETCH(QString, checked);
        setPref(TSystemPreferences::kDeviceNumber, stored);
        QVERIFY(m_dialog->load(&m_ports));
        QVERIFY(m_dialog->findChild<QRadioButton*>(checked)->isChecked());
        QCOMPARE(m_dialog->deviceButtons()->checkedButton()->objectName(), checked);
    }

    void deviceNumberOutOfRangeIsWrittenBackAsTheShownOne()
    {
        // 12 has no button, so load() checks radio_1. OK then writes the id of the checked button,
        // 0, and the stored 12 is gone although the user changed nothing.
        setPref(TSystemPreferences::kDeviceNumber, 12);
        QVERIFY(m_dialog->load(&m_ports));
        m_dialog->finish(QDialog::Accepted);
        QCOMPARE(prefs().getProperty(TSystemPreferences::kDeviceNumber).toInt(), 0);
        QCOMPARE(m_server->midiCommunicationChannel(), 0);
    }

    void okWritesTheChosenDevice_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("written");
        QTest::newRow("1") << "radio_1" << 0;
        QTest::newRow("3") << "radio_3" << 2;
        QTest::newRow("8") << "radio_8" << 7;
    }
    void okWritesTheChosenDevice()
    {
        QFETCH(QString, radio);
        QFETCH(int, written);
        // None of the rows writes 5, so a value left over from before cannot pass for a written
        // one.
        setPref(TSystemPreferences::kDeviceNumber, 5);
        QVERIFY(m_dialog->load(&m_ports));
        m_dialog->findChild<QRadioButton*>(radio)->setChecked(true);
        m_dialog->finish(QDialog::Accepted);
        QCOMPARE(prefs().getProperty(TSystemPreferences::kDeviceNumber), QVariant(written));
        // The server's communication channel follows the preference at once and uses the same
        // count from 0: radio_3 gives 2 in both places.
        QCOMPARE(m_server->midiCommunicationChannel(), written);
    }

    // --- OK and Cancel ---

    void okWritesEveryControl()
    {
        // One port on each side makes index 1 the port in each combo box, after "Not Assigned" at
        // index 0.
        m_ports.inputs.insert(kPortA, QStringLiteral("1;In A"));
        m_ports.outputs.insert(kPortB, QStringLiteral("2;Out B"));
        QVERIFY(m_dialog->load(&m_ports));
        // Every control away from what the defaults loaded.
        m_dialog->radio_6->setChecked(true);
        m_dialog->cs_pc2console->setChecked(false);
        m_dialog->cs_console2pc->setChecked(false);
        m_dialog->ls_pc2console->setChecked(false);
        m_dialog->ls_console2pc->setChecked(false);
        m_dialog->confirmation_patch->setChecked(true);
        m_dialog->confirmation_store->setChecked(false);
        m_dialog->confirmation_recall->setChecked(true);
        m_dialog->window_control_from_console->setChecked(false);
        m_dialog->level_meter->setChecked(true);
        m_dialog->combobox_inp_item->setCurrentIndex(1);
        m_dialog->combobox_iout_tem->setCurrentIndex(1);

        m_dialog->finish(QDialog::Accepted);

        // Key 1 is the device number, so radio_6 is stored as 5. The boxes are stored as 0 or 1.
        QCOMPARE(prefs().getProperty(1), QVariant(5));
        QCOMPARE(prefs().getProperty(2), QVariant(0));
        QCOMPARE(prefs().getProperty(3), QVariant(0));
        QCOMPARE(prefs().getProperty(4), QVariant(0));
        QCOMPARE(prefs().getProperty(5), QVariant(0));
        QCOMPARE(prefs().getProperty(6), QVariant(1));
        QCOMPARE(prefs().getProperty(7), QVariant(0));
        QCOMPARE(prefs().getProperty(8), QVariant(1));
        QCOMPARE(prefs().getProperty(11), QVariant(0));
        // Keys 9 and 10 hold the identities of the input and output port as text, and 13 and 14
        // hold their names without the leading number.
        QCOMPARE(prefs().getProperty(9).toString(), kPortA.toString());
        QCOMPARE(prefs().getProperty(10).toString(), kPortB.toString());
        QCOMPARE(prefs().getProperty(13).toString(), QStringLiteral("In A"));
        QCOMPARE(prefs().getProperty(14).toString(), QStringLiteral("Out B"));
        QVERIFY(m_server->meterOn);
        QVERIFY(!m_selections.isEmpty());
        // OK also passes the chosen ports on to the transport, as one pair with the input first.
        QCOMPARE(m_selections.last(), std::make_pair(kPortA, kPortB));
        QVERIFY(m_server->documentDirty());
        // The preferences' flag word follows: every follow bit off, device 5.
        QCOMPARE(m_server->preferenceFlags() & 0x1Fu, 0u);
        // The device number fills bits 8 to 15. A flag word of 0x500, for example, gives 0 under
        // the mask 0x1F and 5 after the shift.
        QCOMPARE((m_server->preferenceFlags() >> 8) & 0xFFu, 5u);
    }

    void okWritesCheckedBoxesAsOne()
    {
        // Every key starts at 0, so after load() each of these boxes is clear and checking it is a
        // real change. The loop over the check boxes takes in the level meter too.
        for (int key : {2, 3, 4, 5, 6, 7, 8, 11})
            setPref(key, 0);
        QVERIFY(m_dialog->load(&m_ports));
        for (QCheckBox* box : m_dialog->findChildren<QCheckBox*>())
            box->setChecked(true);
        m_dialog->finish(QDialog::Accepted);
        for (int key : {2, 3, 4, 5, 6, 7, 8, 11})
            QCOMPARE(prefs().getProperty(key), QVariant(1));
        QVERIFY(m_server->meterOn);
    }

    void cancelWritesNothing_data()
    {
        QTest::addColumn<int>("result");
        QTest::newRow("rejected") << int(QDialog::Rejected);
        // A result that is neither Accepted nor Rejected counts as no OK, so only Accepted may
        // write.
        QTest::newRow("other result") << 7;
    }
    void cancelWritesNothing()
    {
        QFETCH(int, result);
        m_ports.inputs.insert(kPortA, QStringLiteral("1;In A"));
        m_ports.outputs.insert(kPortB, QStringLiteral("2;Out B"));
        QVERIFY(m_dialog->load(&m_ports));
        m_dialog->radio_8->setChecked(true);
        // Turning every box over moves it away from its loaded state, so a write by mistake could
        // not go unseen by matching the default.
        for (QCheckBox* box : m_dialog->findChildren<QCheckBox*>())
            box->setChecked(!box->isChecked());
        m_dialog->combobox_inp_item->setCurrentIndex(1);
        m_dialog->combobox_iout_tem->setCurrentIndex(1);

        m_dialog->finish(result);

        // A new preferences object supplies the expected values, so the test keeps holding when a
        // default changes.
        TSystemPreferences defaults;
        for (int key = 1; key <= 14; ++key)
            QCOMPARE(prefs().getProperty(key), defaults.getProperty(key));
        QCOMPARE(m_server->meterWrites, 0);
        // Needs the clearing in setUpServer(), as the selections from assigning the transport
        // would otherwise be counted here.
        QVERIFY(m_selections.isEmpty());
        QVERIFY(!m_server->documentDirty());
    }

    void withoutServerNothingShowsOrIsWritten()
    {
        SystemSetup lone(nullptr, nullptr, true);
        // load() reports false without a server and leaves the boxes empty, without even the "Not
        // Assigned" entry, as the count below shows.
        QVERIFY(!lone.load(&m_ports));
        // execute returns at once: no modal run without a server.
        lone.execute(&m_ports);
        QVERIFY(!lone.isVisible());
        QCOMPARE(lone.combobox_inp_item->count(), 0);
    }

    void secondPostInitializeChangesNothing()
    {
        // This server ends with the test, before the dialog does. That works because the dialog
        // stays with the first server it was given.
        MeterServer other;
        other.preferences().setProperty(TSystemPreferences::kDeviceNumber, 6);
        setPref(TSystemPreferences::kDeviceNumber, 2);
        m_dialog->postInitialize(other);
        QVERIFY(m_dialog->load(&m_ports));
        // The first server's 2 shows as radio_3; had the second server taken over, its 6 would
        // show as radio_7. The OK below likewise writes 3 to the first and leaves the 6 in the
        // other.
        QVERIFY(m_dialog->radio_3->isChecked());
        m_dialog->radio_4->setChecked(true);
        m_dialog->finish(QDialog::Accepted);
        QCOMPARE(prefs().getProperty(1), QVariant(3));
        QCOMPARE(other.preferences().getProperty(1), QVariant(6));
    }

    void helpAsksTheServerOnce()
    {
        // setUpServer() has already done this once. If the call connected the Help button again,
        // one click would count two requests.
        m_dialog->postInitialize(*m_server);
        m_dialog->buttonHelp->click();
        QCOMPARE(m_server->helpRequests, 1);
    }

    // --- the server's command ---

    void commandWithoutWorkspaceShowsNothing()
    {
        // No workspace is assigned, so the command must return without a dialog. One that opened
        // would wait here in its modal loop, since nothing in this test closes it.
        m_server->askUser2systemSetup();
        QVERIFY(!m_server->documentDirty());
        QCOMPARE(m_server->meterWrites, 0);
    }

    void commandRunsTheDialogAndAppliesOk()
    {
        QWorkspace workspace;
        m_server->assignContext(&workspace);
        RefreshingAccessor ports;
        ports.inputs.insert(kPortA, QStringLiteral("1;Alpha"));
        m_server->assignPortAccessor(&ports);
        // A guarded pointer, which Qt sets to null when the dialog is deleted. That is how the
        // test can check the deletion after the command returns.
        QPointer<SystemSetup> seen;
        bool wasModal = false;
        QStringList listed;
        // The dialog runs its own loop; the answer comes from inside it.
        QTimer::singleShot(0, this, [&] {
            seen = workspace.findChild<SystemSetup*>();
            // Without a dialog the flag stays false, and the check after the command reports it,
            // not a null access in here.
            if (!seen)
                return;
            wasModal = seen->isModal() && seen->isVisible();
            // The entries are copied while the dialog lives, as it is deleted by the time the
            // command returns.
            listed = items(seen->combobox_inp_item);
            seen->radio_3->setChecked(true);
            seen->combobox_inp_item->setCurrentIndex(1);
            seen->level_meter->setChecked(true);
            seen->buttonOk->click();
        });
        m_server->askUser2systemSetup();
        QVERIFY(wasModal);
        QVERIFY(!seen); // deleted once it ran
        // The port tables were rebuilt before the list was made.
        QCOMPARE(ports.refreshes, 1);
        // Three entries, so index 1, picked inside the dialog, is Alpha with the identity kPortA.
        QCOMPARE(listed, (QStringList{"Not Assigned", "Alpha", "Fresh"}));
        QCOMPARE(prefs().getProperty(1), QVariant(2));
        // getGUID(false) reads the input port and getGUID(true) the output port.
        QCOMPARE(prefs().getGUID(false), kPortA);
        QVERIFY(m_server->meterOn);
        QCOMPARE(m_selections.last(), std::make_pair(kPortA, QUuid()));
        // The accessor and the workspace are locals that end before the server does, so the server
        // has to let go of both first.
        m_server->assignPortAccessor(nullptr);
        m_server->assignContext(nullptr);
    }

    // --- the port lists ---

    void listsPortsSortedWithMarkersRemoved()
    {
        // The marker is taken off at either end of the name. The list follows the leading number's
        // text, so Alpha with "1;" comes before Beta with "2;".
        m_ports.inputs.insert(kPortB, QStringLiteral("2;<[Inp]>Beta"));
        m_ports.inputs.insert(kPortA, QStringLiteral("1;Alpha<[Inp]>"));
        m_ports.outputs.insert(kPortC, QStringLiteral("3;<[Out]>Gamma<[Out]>"));
        // The other direction's marker stays.
        m_ports.outputs.insert(kPortA, QStringLiteral("1;<[Inp]>Alpha"));
        QVERIFY(m_dialog->load(&m_ports));
        QCOMPARE(items(m_dialog->combobox_inp_item),
                 (QStringList{"Not Assigned", "Alpha", "Beta"}));
        QCOMPARE(items(m_dialog->combobox_iout_tem),
                 (QStringList{"Not Assigned", "<[Inp]>Alpha", "Gamma"}));
    }

    void choosingAMarkedPortStoresTheNameWithItsMarker()
    {
        m_ports.inputs.insert(kPortA, QStringLiteral("1;<[Inp]>Alpha"));
        QVERIFY(m_dialog->load(&m_ports));
        QCOMPARE(m_dialog->combobox_inp_item->itemText(1), QStringLiteral("Alpha"));
        m_dialog->combobox_inp_item->setCurrentIndex(1);
        m_dialog->finish(QDialog::Accepted);
        // The marker is removed for display only. The stored name keeps it, while the number and
        // its semicolon are dropped.
        QCOMPARE(prefs().getProperty(13).toString(), QStringLiteral("<[Inp]>Alpha"));
        QCOMPARE(prefs().getGUID(false), kPortA);
        QCOMPARE(m_selections.last(), std::make_pair(kPortA, QUuid()));
    }

    void aPortWithoutNameEndsTheList()
    {
        m_ports.inputs.insert(kPortA, QStringLiteral("1;Alpha"));
        m_ports.inputs.insert(kPortB, QStringLiteral("2;<[Inp]>"));
        m_ports.inputs.insert(kPortC, QStringLiteral("3;Gamma"));
        QVERIFY(m_dialog->load(&m_ports));
        // The second port's name is empty once its marker is removed, and the list stops there:
        // Gamma, which sorts after it, is left out too.
        QCOMPARE(items(m_dialog->combobox_inp_item), (QStringList{"Not Assigned", "Alpha"}));
    }

    void theTransportsCurrentPortIsCurrent()
    {
        m_ports.inputs.insert(kPortA, QStringLiteral("1;Alpha"));
        m_ports.inputs.insert(kPortB, QStringLiteral("2;Beta"));
        m_ports.outputs.insert(kPortC, QStringLiteral("3;Gamma"));
        // Replaces the server and its preferences, so it has to come before the preference below
        // is set. The ports inserted above stay, as they belong to the test object.
        setUpServer(kPortB, kPortC);
        // The transport's port wins over the stored one.
        setPref(TSystemPreferences::kMidiInputPort, kPortA.toString());
        m_selections.clear();
        QVERIFY(m_dialog->load(&m_ports));
        QCOMPARE(m_dialog->combobox_inp_item->currentText(), QStringLiteral("Beta"));
        QCOMPARE(m_dialog->combobox_iout_tem->currentText(), QStringLiteral("Gamma"));
        m_dialog->finish(QDialog::Accepted);
        // The user changed nothing, so OK selects the transport's ports again and not the stored
        // kPortA.
        QCOMPARE(m_selections.last(), std::make_pair(kPortB, kPortC));
    }

    void theStoredPortStandsInForNoTransportPort()
    {
        m_ports.outputs.insert(kPortA, QStringLiteral("1;Alpha"));
        m_ports.outputs.insert(kPortB, QStringLiteral("2;Beta"));
        setPref(TSystemPreferences::kMidiOutputPort, kPortB.toString());
        QVERIFY(m_dialog->load(&m_ports));
        // Index 2 is Beta, after "Not Assigned" and Alpha. The transport from init() has null
        // ports, so the stored identity decides.
        QCOMPARE(m_dialog->combobox_iout_tem->currentIndex(), 2);
    }

    void aCurrentPortNotListedIsNotAvailable_data()
    {
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with name") << "Old Port"
                                   << "N/A - Old Port";
        // Without a stored name, the identity's text takes the name's place after the prefix.
        QTest::newRow("without name") << "" << ("N/A - " + kGone.toString());
    }
    void aCurrentPortNotListedIsNotAvailable()
    {
        QFETCH(QString, storedName);
        QFETCH(QString, shown);
        m_ports.inputs.insert(kPortA, QStringLiteral("1;Alpha"));
        setPref(TSystemPreferences::kMidiInputPort, kGone.toString());
        setPref(13, storedName);
        m_selections.clear();
        QVERIFY(m_dialog->load(&m_ports));
        // The missing port is added after the listed ones and made current, so at index 2 here.
        QCOMPARE(items(m_dialog->combobox_inp_item), (QStringList{"Not Assigned", "Alpha", shown}));
        QCOMPARE(m_dialog->combobox_inp_item->currentIndex(), 2);
        // The output has no current port, so no such item.
        QCOMPARE(items(m_dialog->combobox_iout_tem), QStringList{"Not Assigned"});

        m_dialog->finish(QDialog::Accepted);
        // Accepting the "N/A" entry keeps the missing port: its identity is stored and selected
        // again. The name stays as it was stored, so the prefix and the identity text shown for an
        // empty name never reach key 13.
        QCOMPARE(prefs().getGUID(false), kGone);
        QCOMPARE(prefs().getProperty(13).toString(), storedName);
        QCOMPARE(m_selections.last(), std::make_pair(kGone, QUuid()));
    }

    void noAccessorListsOnlyNotAssignedAndTheCurrentPort()
    {
        setUpServer(kGone);
        // A null accessor lists no ports but does not make load() fail. The input still has its
        // extra entry because the transport names kGone, and the output has none because its port
        // is null.
        QVERIFY(m_dialog->load(nullptr));
        QCOMPARE(items(m_dialog->combobox_inp_item),
                 (QStringList{"Not Assigned", "N/A - " + kGone.toString()}));
        QCOMPARE(items(m_dialog->combobox_iout_tem), QStringList{"Not Assigned"});
        m_dialog->finish(QDialog::Accepted);
        QCOMPARE(m_selections.last(), std::make_pair(kGone, QUuid()));
    }

    void notAssignedWritesTheNullPortAndNoName()
    {
        m_ports.inputs.insert(kPortA, QStringLiteral("1;Alpha"));
        m_ports.outputs.insert(kPortB, QStringLiteral("2;Beta"));
        setUpServer(kPortA, kPortB);
        // Both names are filled in beforehand, so finding them empty at the end shows that OK
        // cleared them.
        setPref(13, QStringLiteral("Alpha"));
        setPref(14, QStringLiteral("Beta"));
        m_selections.clear();
        QVERIFY(m_dialog->load(&m_ports));
        QCOMPARE(m_dialog->combobox_inp_item->currentIndex(), 1);
        m_dialog->combobox_inp_item->setCurrentIndex(0);
        m_dialog->combobox_iout_tem->setCurrentIndex(0);
        m_dialog->finish(QDialog::Accepted);
        // The identities become the null identity's text while the names become empty, and the
        // transport is told to select no port on either side.
        QCOMPARE(prefs().getProperty(9).toString(), kNullText);
        QCOMPARE(prefs().getProperty(10).toString(), kNullText);
        QCOMPARE(prefs().getProperty(13).toString(), QString());
        QCOMPARE(prefs().getProperty(14).toString(), QString());
        QCOMPARE(m_selections.last(), std::make_pair(QUuid(), QUuid()));
    }

    void applyPortsFindsTheNamesInThePortList()
    {
        // Accessor, records and selections are declared before the server, so they are destroyed
        // after it and stay valid for as long as it may use them.
        FakeAccessor accessor;
        accessor.inputs.insert(kPortA, QStringLiteral("4;<[Inp]>Alpha"));
        accessor.outputs.insert(kPortB, QStringLiteral("5;Beta"));
        SentMessages sent;
        QList<std::pair<QUuid, QUuid>> selections;
        MeterServer server;
        FakeTransport* transport = sent.newTransport();
        transport->selections = &selections;
        server.assignTransport(transport);
        server.assignPortAccessor(&accessor);
        selections.clear();

        // This form takes identities only and finds each name through the accessor assigned to the
        // server. The name is stored with its marker but without the "4;" in front.
        SystemSetup::applyPorts(server, kPortA, kPortB);
        QCOMPARE(server.preferences().getGUID(false), kPortA);
        QCOMPARE(server.preferences().getGUID(true), kPortB);
        QCOMPARE(server.preferences().getProperty(13).toString(), QStringLiteral("<[Inp]>Alpha"));
        QCOMPARE(server.preferences().getProperty(14).toString(), QStringLiteral("Beta"));
        QCOMPARE(selections.last(), std::make_pair(kPortA, kPortB));

        // A port the list lacks keeps its stored name when it stays, else has none.
        SystemSetup::applyPorts(server, kPortA, kGone);
        // The output changes from kPortB to kGone, which the list does not have, so the old name
        // Beta must not stay with the new port.
        QCOMPARE(server.preferences().getProperty(14).toString(), QString());
        accessor.inputs.clear();
        SystemSetup::applyPorts(server, kPortA, kGone);
        // The input list is empty by now, but kPortA is the port already stored, so its name is
        // kept.
        QCOMPARE(server.preferences().getProperty(13).toString(), QStringLiteral("<[Inp]>Alpha"));
        QCOMPARE(selections.last(), std::make_pair(kPortA, kGone));
        server.assignPortAccessor(nullptr);
    }

    void applyPortsWithoutTransportStoresThePorts()
    {
        MeterServer server;
        // This form is given the names and needs no port list. The ports are stored even though
        // there is no transport to select them on.
        SystemSetup::applyPorts(server, kPortA, QStringLiteral("A"), kPortB, QStringLiteral("B"));
        QCOMPARE(server.preferences().getGUID(false), kPortA);
        QCOMPARE(server.preferences().getProperty(14).toString(), QStringLiteral("B"));
    }

    // --- the transport's port list ---

    void portListEntries()
    {
        // By identity the order would be kPortA, kPortB, kPortC; the entries come out as B, C, A,
        // so the sort goes by text. "12" comes before "3" because characters are compared, and a
        // semicolon comes after the digits.
        FakeAccessor accessor;
        accessor.inputs.insert(kPortB, QStringLiteral("12;Beta"));
        accessor.inputs.insert(kPortA, QStringLiteral(";;"));
        accessor.inputs.insert(kPortC, QStringLiteral("3;Gamma;rest"));
        MIDIPortList list;
        TMIDITransport::MIDIPorts(&accessor, false, &list);
        QCOMPARE(list.count, 3);
        // Sorted by text: "12;Beta", "3;Gamma;rest", ";;".
        QCOMPARE(list.entries[0].number, 12);
        QCOMPARE(list.entries[0].uuid(), kPortB);
        // The entry's name is read as zero-terminated UTF-16, hence the cast to char16_t.
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(list.entries[0].name)),
                 QStringLiteral("Beta"));
        // Only the field between the first and second semicolon becomes the name, so "rest" is
        // dropped.
        QCOMPARE(list.entries[1].number, 3);
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(list.entries[1].name)),
                 QStringLiteral("Gamma"));
        // An empty number field reads as 0. The empty name is still a valid pointer to a
        // terminated text, so a reader need not expect null for this entry.
        QCOMPARE(list.entries[2].number, 0);
        QCOMPARE(list.entries[2].uuid(), kPortA);
        QVERIFY(list.entries[2].name && list.entries[2].name[0] == 0);

        // A list that has entries is left alone.
        MIDIPortEntry* before = list.entries;
        accessor.inputs.clear();
        TMIDITransport::MIDIPorts(&accessor, false, &list);
        QCOMPARE(list.entries, before);
        QCOMPARE(list.count, 3);

        // Releasing resets both the count and the pointer, which is what allows the same list
        // object to be filled again.
        TMIDITransport::releaseMIDIPorts(list);
        QCOMPARE(list.count, 0);
        QVERIFY(!list.entries);
        // A null accessor leaves the released list empty.
        TMIDITransport::MIDIPorts(nullptr, false, &list);
        QCOMPARE(list.count, 0);
    }
};

APPSERVER_TEST_MAIN(tst_SystemSetup)

#include "tst_systemsetup.moc"
