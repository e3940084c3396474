// The console setup dialog: its widgets, what it shows of the console's settings, the channel
// copy boxes' rule, what OK writes to the model and sends to the console (only the settings the
// user changed), what Cancel leaves alone, and the server's command that runs it.
#include "ElementNumbers.h"
#include "editors/setup/consoleSetup.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "qt3compat/qworkspace.h"
#include "server/TMemAPI.h"
#include "server/tests/ServerTestSupport.h"
#include "windows/EditorWindows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// A console setting as the dialog addresses it: element, channel (index 0 for all three).
struct Setting
{
    // Index into the memory's element list, counted from 0; changeMessage() adds the one that the
    // wire format wants.
    std::uint32_t element;
    // For kSetupPreference this is the preference number, 23 to 30 in these tests. The two scene
    // settings have a single value each, so theirs stays 0.
    int channel;
};

const Setting kSurround{kSceneSurroundMode, 0};
const Setting kPair{kScenePairMode, 0};
// The numbers follow the order of the boxes in the form: 23 is "ALL : ", then 24 Fader, 25 ON, 26
// PAN, 27 SURR, 28 AUX, 29 AUX ON and 30 EQ.
Setting copyFlag(int channel)
{
    return Setting{kSetupPreference, channel};
}

// The parameter change the console is sent for a setting: kind 1 (model byte 7F) holds the
// scene's pair mode (element 4) and surround mode (19), kind 3 (model byte 1A) the preferences
// (its element 0); the element goes out plus one, the value in four 7-bit bytes.
Bytes changeMessage(const Setting& s, int value)
{
    // A preference is told apart by its channel byte, not by its element. copyFlag(26) turned on
    // gives F0 43 10 3E 1A 03 01 00 1A 00 00 00 01 F7, where the second 1A is 26. Only the last of
    // the four value bytes is filled, so value has to stay within 0 to 127.
    if (s.element == kSetupPreference)
        return fromList({0xF0, 0x43, 0x10, 0x3E, 0x1A, 0x03, 0x01, 0x00, s.channel, 0x00, 0x00,
                         0x00, value, 0xF7});
    // Here the element byte makes the difference and the channel bytes are fixed at 0: the pair
    // mode goes out as 05 (4 + 1), the surround mode as 14 hex (19 + 1).
    return fromList({0xF0, 0x43, 0x10, 0x3E, 0x7F, 0x01, int(s.element) + 1, 0x00, 0x00, 0x00, 0x00,
                     0x00, value, 0xF7});
}

// Console values by setting: "s" the surround mode, "p" the pair mode, 23 to 30 the copy flags.
using Values = QMap<QString, int>;

// Turns a key of a Values map into the setting it stands for. Keys other than "s" and "p" must be
// decimal preference numbers; toInt() makes 0 of anything else, which would address preference 0
// without any complaint.
Setting settingOf(const QString& key)
{
    if (key == QLatin1String("s"))
        return kSurround;
    if (key == QLatin1String("p"))
        return kPair;
    return copyFlag(key.toInt());
}

} // namespace

// Lets QList<Bytes> be a test data column. The macro has to stand at global scope, hence its place
// after the unnamed namespace.
Q_DECLARE_METATYPE(Bytes)

class tst_consoleSetup : public QObject
{
    Q_OBJECT

private:
    // Collects what the server's transport sends. It is declared before the server and so
    // destroyed after it, which keeps it alive for as long as the transport made from it may be in
    // use.
    SentMessages m_sent;
    QUuid m_in, m_out;
    std::unique_ptr<TMemAPI> m_server;
    // Bound to m_server by postInitialize(), so it has to go before the server does; both the
    // member order and cleanup() see to that.
    std::unique_ptr<consoleSetup> m_dialog;

    CElement* element(std::uint32_t e) { return m_server->memory()->GetElements()[e]; }
    // The model holds value as the console sent it: nothing marked, nothing to send.
    void put(const Setting& s, int value)
    {
        // The channel comes first here, while getIndParam() in value() takes it last. The final 0
        // passes no dirty flags, which is what keeps a prepared value out of the messages a test
        // later counts.
        element(s.element)->SetIndParam(std::uint32_t(s.channel), 0, value, 0);
    }
    int value(const Setting& s) { return m_server->getIndParam(s.element, 0, s.channel); }
    void putAll(const Values& values)
    {
        // A preference put on may change another one: setting a group turns 23 off in the model.
        // Rows that start with groups on therefore list the groups alone and leave 23 to the
        // model.
        for (auto it = values.begin(); it != values.end(); ++it)
            put(settingOf(it.key()), it.value());
    }
    Values allValues()
    {
        // Takes all ten settings the dialog can touch, not just those a row names, so that
        // comparing two snapshots also catches a write to a setting nobody meant to change.
        Values out{{QStringLiteral("s"), value(kSurround)}, {QStringLiteral("p"), value(kPair)}};
        for (int c = 23; c <= 30; ++c)
            out.insert(QString::number(c), value(copyFlag(c)));
        return out;
    }
    void openDialog()
    {
        // Call this after the model has been filled with put() or putAll(): the dialog takes what
        // it shows when it is bound, and does not follow later changes, as onePairGroupOnceBound()
        // checks.
        m_dialog = std::make_unique<consoleSetup>(nullptr, nullptr, true);
        m_dialog->postInitialize(*m_server);
    }
    QAbstractButton* button(const QString& name)
    {
        // Finds a button by object name, so the "clicks" columns must use the dialog's exact
        // names. An unknown name gives null, and the callers click the result at once.
        return m_dialog->findChild<QAbstractButton*>(name);
    }
    // What reached the transport once the server sent everything marked for the console.
    QList<Bytes> sentAfterFlush()
    {
        // Sending takes two steps: the server hands over what is marked, then the wait runs the
        // event loop so that queued deliveries arrive. The list is not cleared here, so the result
        // holds everything since init() emptied it.
        m_server->sendDirtyChanges();
        QTest::qWait(30);
        QList<Bytes> out;
        for (std::size_t i = 0; i < m_sent.size(); ++i)
            out << m_sent[i];
        return out;
    }

private slots:
    // Runs before every data row, so each row starts from a new server with default values and no
    // state carried over.
    void init()
    {
        m_sent.clear();
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_server->assignTransport(m_sent.newTransport(&m_in, &m_out));
        // The defaults' sending, if any, is not the dialog's.
        sentAfterFlush();
        // Has to follow the flush above: cleared any earlier, the list would still receive the
        // start-up messages and the tests would count them as the dialog's.
        m_sent.clear();
        // Gives okWritesWhatTheUserChanged() a known starting point, since it reads this flag to
        // tell whether OK changed anything.
        m_server->setDocumentDirty(false);
    }
    // Also runs after a failed row, where the test function returned early and left its dialog
    // open.
    void cleanup()
    {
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
        // The object name doubles as the row's name, so a failure report points straight at the
        // widget.
        auto row = [](const char* name, const char* cls, const char* parent, const char* text) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls)
                                << QString::fromLatin1(parent) << QString::fromLatin1(text);
        };
        row("ok_item", "QPushButton", "consoleSetup", "OK");
        row("cancel_item", "QPushButton", "consoleSetup", "Cancel");
        row("frame4", "QFrame", "consoleSetup", "");
        row("cs_surround_item", "QGroupBox", "frame4", "Surround Mode:");
        row("cs_radio_0", "QRadioButton", "cs_surround_item", "Stereo");
        row("cs_radio_1", "QRadioButton", "cs_surround_item", "3-1");
        row("cs_radio_2", "QRadioButton", "cs_surround_item", "5.1");
        row("cs_radio_3", "QRadioButton", "cs_surround_item", "6.1");
        // These titles and the second pair group belong to the form before it meets a server;
        // binding retitles this group and removes the other.
        row("cs_pair_item", "QGroupBox", "frame4", "Pair Mode (1-48)");
        row("cs_pair_Hor", "QRadioButton", "cs_pair_item", "Horizontal");
        row("cs_pair_Ver", "QRadioButton", "cs_pair_item", "Vertical");
        row("cs_pair_karstel", "QGroupBox", "frame4", "Pair Mode (49-96)");
        row("cs_pair_Hor_2", "QRadioButton", "cs_pair_karstel", "Horizontal");
        row("cs_pair_Ver_2", "QRadioButton", "cs_pair_karstel", "Vertical");
        row("cs_ch_copy", "QGroupBox", "frame4", "Channel Copy Parameter");
        row("cs_ch_copy_all", "QCheckBox", "cs_ch_copy", "ALL : ");
        row("cs_ch_copy_fader", "QCheckBox", "cs_ch_copy", "Fader");
        row("cs_ch_copy_on", "QCheckBox", "cs_ch_copy", "ON");
        row("cs_ch_copy_pan", "QCheckBox", "cs_ch_copy", "PAN");
        row("cs_ch_copy_surr", "QCheckBox", "cs_ch_copy", "SURR");
        row("cs_ch_copy_aux", "QCheckBox", "cs_ch_copy", "AUX");
        row("cs_ch_copy_aux_on", "QCheckBox", "cs_ch_copy", "AUX ON");
        row("cs_ch_copy_eq", "QCheckBox", "cs_ch_copy", "EQ");
    }
    void widgets()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        QFETCH(QString, text);
        // Left unbound on purpose: after postInitialize() the rows for cs_pair_karstel and its two
        // buttons would find nothing.
        consoleSetup dialog;
        auto* w = dialog.findChild<QWidget*>(name);
        QVERIFY(w);
        // className() gives the object's actual class, so a subclass with its own Q_OBJECT would
        // not pass for its base here.
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
        QCOMPARE(w->parentWidget()->objectName(), parentName);
        // Only buttons and group boxes carry a text to compare. The frame4 row falls through both
        // branches, and its empty text is just a filler.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            QCOMPARE(b->text(), text);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            QCOMPARE(g->title(), text);
        if (qobject_cast<QCheckBox*>(w))
            QCOMPARE(w->focusPolicy(), Qt::NoFocus);
    }

    void dialogAtConstruction()
    {
        consoleSetup dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("consoleSetup"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Console Setup"));
        // A lower bound, not an exact size, which leaves room for a layout that needs more with
        // other fonts or styles.
        QVERIFY(dialog.width() >= 500 && dialog.height() >= 285);
        QVERIFY(dialog.ok_item->isDefault());
        QCOMPARE(dialog.cancel_item->nextInFocusChain(), dialog.ok_item);
        QVERIFY(dialog.cs_radio_0->isChecked());
        QVERIFY(dialog.cs_pair_Hor->isChecked());
        QVERIFY(dialog.cs_pair_Hor_2->isChecked());
        QVERIFY(dialog.surroundButtons()->exclusive());
        QCOMPARE(dialog.surroundButtons()->id(dialog.cs_radio_3), 3);
        QCOMPARE(dialog.pairButtons()->id(dialog.cs_pair_Ver), 1);
        // Without a server the boxes follow no rule and OK writes nothing.
        dialog.cs_ch_copy_fader->click();
        // With a server bound, this state could also come from the rule; the telling step is the
        // click on "ALL : " that follows, which would then clear Fader.
        QVERIFY(dialog.cs_ch_copy_fader->isChecked());
        QVERIFY(!dialog.cs_ch_copy_all->isChecked());
        dialog.cs_ch_copy_all->click();
        QVERIFY(dialog.cs_ch_copy_fader->isChecked());
        dialog.cs_radio_2->click();
        dialog.ok_item->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Reads the fixture's server, which this dialog was not bound to: the 5.1 choice must not
        // reach it, so the surround mode is still the default 0.
        QCOMPARE(value(kSurround), 0);
    }

    void onePairGroupOnceBound()
    {
        openDialog();
        // The member must become null along with the widget, so code that uses the second pair
        // group has to test it first.
        QVERIFY(!m_dialog->cs_pair_karstel);
        QVERIFY(!m_dialog->findChild<QGroupBox*>(QStringLiteral("cs_pair_karstel")));
        QVERIFY(!m_dialog->findChild<QWidget*>(QStringLiteral("cs_pair_Hor_2")));
        QCOMPARE(m_dialog->cs_pair_item->title(), QStringLiteral("Pair Mode (1-32)"));
        // Surround, pair and channel copy remain of the form's four group boxes.
        QCOMPARE(m_dialog->findChildren<QGroupBox*>().size(), 3);
        // A second server changes nothing.
        put(kPair, 1);
        std::unique_ptr<TMemAPI> other(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_dialog->postInitialize(*other);
        // The bound server now holds 1, which would show as vertical. Horizontal still being
        // checked means that the second call did not load the model again.
        QVERIFY(m_dialog->cs_pair_Hor->isChecked());
    }

    // --- what it shows ---

    void showsTheConsole_data()
    {
        QTest::addColumn<Values>("console");
        QTest::addColumn<QStringList>("checked");
        // The model keeps "ALL : " (preference 23) on exactly while none of the groups is.
        QTest::newRow("defaults") << Values{}
                                  << QStringList{"cs_radio_0", "cs_pair_Hor", "cs_ch_copy_all"};
        QTest::newRow("3-1, vertical")
            << Values{{"s", 1}, {"p", 1}}
            << QStringList{"cs_radio_1", "cs_pair_Ver", "cs_ch_copy_all"};
        QTest::newRow("5.1") << Values{{"s", 2}}
                             << QStringList{"cs_radio_2", "cs_pair_Hor", "cs_ch_copy_all"};
        QTest::newRow("6.1") << Values{{"s", 3}}
                             << QStringList{"cs_radio_3", "cs_pair_Hor", "cs_ch_copy_all"};
        // The model takes a pair mode of 2: any pair mode but 0 pairs vertically.
        QTest::newRow("pair mode 2 is vertical")
            << Values{{"p", 2}} << QStringList{"cs_radio_0", "cs_pair_Ver", "cs_ch_copy_all"};
        // Preferences 24, 27 and 30 are Fader, SURR and EQ. No box for "ALL : " is expected,
        // though the row does not put 23 off itself.
        QTest::newRow("groups without ALL")
            << Values{{"24", 1}, {"27", 1}, {"30", 1}}
            << QStringList{"cs_radio_0", "cs_pair_Hor", "cs_ch_copy_fader", "cs_ch_copy_surr",
                           "cs_ch_copy_eq"};
    }
    void showsTheConsole()
    {
        QFETCH(Values, console);
        QFETCH(QStringList, checked);
        putAll(console);
        openDialog();
        QStringList shown;
        // Radio buttons and check boxes are gathered in one pass; isCheckable() leaves out OK and
        // Cancel.
        for (QAbstractButton* b : m_dialog->findChildren<QAbstractButton*>())
            if (b->isCheckable() && b->isChecked())
                shown << b->objectName();
        // Both lists are sorted because the rows name the widgets in reading order, while
        // findChildren() follows the object tree.
        shown.sort();
        checked.sort();
        QCOMPARE(shown, checked);
    }

    // --- the channel copy boxes ---

    void copyBoxesRule_data()
    {
        QTest::addColumn<Values>("console");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("a group unchecks ALL")
            << Values{{"23", 1}} << QStringList{"cs_ch_copy_pan"} << QStringList{"cs_ch_copy_pan"};
        // Two clicks, two steps: Fader off leaves ON checked, so nothing else happens; ON off
        // leaves no group, and "ALL : " comes on by itself.
        QTest::newRow("the last group unchecked checks ALL")
            << Values{{"24", 1}, {"25", 1}} << QStringList{"cs_ch_copy_fader", "cs_ch_copy_on"}
            << QStringList{"cs_ch_copy_all"};
        QTest::newRow("one of two groups unchecked")
            << Values{{"24", 1}, {"25", 1}} << QStringList{"cs_ch_copy_fader"}
            << QStringList{"cs_ch_copy_on"};
        // A plain check box would go off at this click. The rule has to put it back, since no
        // group is there to take its place.
        QTest::newRow("a checked ALL stays checked")
            << Values{{"23", 1}} << QStringList{"cs_ch_copy_all"} << QStringList{"cs_ch_copy_all"};
        QTest::newRow("ALL clears the groups")
            << Values{{"26", 1}, {"29", 1}} << QStringList{"cs_ch_copy_all"}
            << QStringList{"cs_ch_copy_all"};
    }
    void copyBoxesRule()
    {
        QFETCH(Values, console);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, checked);
        putAll(console);
        openDialog();
        // click() acts as the user's click does, toggling the box and emitting its signals, so the
        // rule runs after each name and the order in the row matters.
        for (const QString& name : clicks)
            button(name)->click();
        QStringList shown;
        for (QCheckBox* b : m_dialog->findChildren<QCheckBox*>())
            if (b->isChecked())
                shown << b->objectName();
        // No sorting is needed here, as each row expects exactly one checked box. A row that
        // expects more would have to sort both lists as showsTheConsole() does.
        QCOMPARE(shown, checked);
    }

    // --- OK and Cancel ---

    // OK writes, and sends, the settings the user changed and no other: a setting left as it
    // was shown keeps the console's value, even one the dialog shows otherwise.
    void okWritesWhatTheUserChanged_data()
    {
        // "written" names just the settings whose value must differ after OK; "sent" may be
        // shorter, because a change that the console makes by itself is not sent.
        QTest::addColumn<Values>("console");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<Values>("written");
        QTest::addColumn<QList<Bytes>>("sent");
        QTest::newRow("nothing changed")
            << Values{{"s", 1}, {"p", 1}, {"25", 1}} << QStringList{} << Values{} << QList<Bytes>{};
        // The dialog shows 2 as vertical, whose button has the id 1. Writing back whatever is
        // shown would turn the 2 into a 1, and this row guards against that.
        QTest::newRow("pair mode 2 untouched stays 2")
            << Values{{"p", 2}} << QStringList{} << Values{} << QList<Bytes>{};
        QTest::newRow("groups untouched")
            << Values{{"24", 1}, {"27", 1}} << QStringList{} << Values{} << QList<Bytes>{};
        // The surround mode goes 0, 3, 0. EQ on turns "ALL : " off, and EQ off brings it back.
        // What counts is the state at OK against the state first shown, not whether something was
        // clicked.
        QTest::newRow("a change undone")
            << Values{{"23", 1}}
            << QStringList{"cs_radio_3", "cs_radio_0", "cs_ch_copy_eq", "cs_ch_copy_eq"} << Values{}
            << QList<Bytes>{};
        QTest::newRow("surround mode alone")
            << Values{{"p", 2}} << QStringList{"cs_radio_2"} << Values{{"s", 2}}
            << QList<Bytes>{changeMessage(kSurround, 2)};
        QTest::newRow("pair mode 2 to horizontal")
            << Values{{"p", 2}} << QStringList{"cs_pair_Hor"} << Values{{"p", 0}}
            << QList<Bytes>{changeMessage(kPair, 0)};
        QTest::newRow("horizontal to vertical")
            << Values{{"s", 3}} << QStringList{"cs_pair_Ver"} << Values{{"p", 1}}
            << QList<Bytes>{changeMessage(kPair, 1)};
        // The boxes are one choice, written as shown once changed; the console, as the model,
        // turns "ALL : " off for a group turned on and on for the last group turned off, so
        // only the groups' changes go out.
        QTest::newRow("ALL to two groups")
            << Values{} << QStringList{"cs_ch_copy_pan", "cs_ch_copy_aux_on"}
            << Values{{"23", 0}, {"26", 1}, {"29", 1}}
            << QList<Bytes>{changeMessage(copyFlag(26), 1), changeMessage(copyFlag(29), 1)};
        // Three values change but one message goes out: turning 23 on makes the console clear 24
        // and 30 itself, so their zeros appear under "written" only.
        QTest::newRow("groups to ALL")
            << Values{{"24", 1}, {"30", 1}} << QStringList{"cs_ch_copy_all"}
            << Values{{"23", 1}, {"24", 0}, {"30", 0}}
            << QList<Bytes>{changeMessage(copyFlag(23), 1)};
        // Between the two clicks no group is left and "ALL : " comes on; EQ then turns it off
        // again. Preference 23 ends at the 0 it started from, so it is in neither list.
        QTest::newRow("one group for another")
            << Values{{"24", 1}} << QStringList{"cs_ch_copy_fader", "cs_ch_copy_eq"}
            << Values{{"24", 0}, {"30", 1}}
            << QList<Bytes>{changeMessage(copyFlag(24), 0), changeMessage(copyFlag(30), 1)};
        // Preference 23 falls from 1 to 0 here as a result of SURR, so it is written to the model
        // without a message of its own.
        QTest::newRow("all three settings")
            << Values{} << QStringList{"cs_radio_1", "cs_pair_Ver", "cs_ch_copy_surr"}
            << Values{{"s", 1}, {"p", 1}, {"23", 0}, {"27", 1}}
            << QList<Bytes>{changeMessage(kSurround, 1), changeMessage(kPair, 1),
                            changeMessage(copyFlag(27), 1)};
    }
    void okWritesWhatTheUserChanged()
    {
        QFETCH(Values, console);
        QFETCH(QStringList, clicks);
        QFETCH(Values, written);
        QFETCH(QList<Bytes>, sent);
        putAll(console);
        // Taken after putAll(), so it includes what the model adjusted by itself. The row's
        // changes are laid over it, and the settings the row leaves out must come back unchanged.
        Values expected = allValues();
        for (auto it = written.begin(); it != written.end(); ++it)
            expected.insert(it.key(), it.value());
        openDialog();
        for (const QString& name : clicks)
            button(name)->click();
        m_dialog->ok_item->click();
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        // Checked before the flush, so the values are those that OK wrote and not the outcome of
        // anything the sending does.
        QCOMPARE(allValues(), expected);
        QList<Bytes> out = sentAfterFlush();
        // The console takes the messages in any order.
        std::sort(out.begin(), out.end());
        std::sort(sent.begin(), sent.end());
        QCOMPARE(out, sent);
        // The document counts as changed exactly when the row expects a write; pressing OK with
        // nothing changed must leave it unmarked.
        QCOMPARE(m_server->documentDirty(), !written.isEmpty());
    }

    void cancelWritesNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void cancelWritesNothing()
    {
        QFETCH(bool, closeBox);
        // Starts from values that are easily disturbed: a pair mode of 2, which the dialog shows
        // as plain vertical, and the AUX group, which keeps "ALL : " off.
        putAll(Values{{"p", 2}, {"28", 1}});
        const Values before = allValues();
        m_server->setDocumentDirty(false);
        openDialog();
        // Shown so that close() acts on an open window, as it would for the user.
        m_dialog->show();
        // One click for each of the three settings, so each has a pending change to throw away:
        // surround 0 to 3, pair mode 2 to 0, and Fader added to AUX.
        for (const char* name : {"cs_radio_3", "cs_pair_Hor", "cs_ch_copy_fader"})
            button(QString::fromLatin1(name))->click();
        if (closeBox)
            m_dialog->close();
        else
            m_dialog->cancel_item->click();
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QCOMPARE(allValues(), before);
        QVERIFY(sentAfterFlush().isEmpty());
        QVERIFY(!m_server->documentDirty());
    }

    // --- the server's command ---

    void commandRunsTheDialog_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void commandRunsTheDialog()
    {
        QFETCH(bool, ok);
        m_server->setEditorWindows(std::make_unique<EditorWindows>(*m_server));
        // The command is expected to use this window, the workspace's parent, as the dialog's
        // parent; that is also why the timer below searches from here.
        QWidget top;
        auto* workspace = new QWorkspace(&top);
        m_server->assignContext(workspace);
        put(kPair, 2);
        // Becomes null when the dialog is destroyed, which lets the test see the deletion without
        // touching a dangling pointer.
        QPointer<consoleSetup> seen;
        // The dialog no longer exists once the command returns, so whatever is checked about it is
        // copied into these locals while it is open.
        bool wasModal = false;
        QString name;
        QWidget* parent = nullptr;
        bool shownVertical = false;
        // The dialog runs its own loop; the answer comes from inside it.
        QTimer::singleShot(0, this, [&] {
            seen = top.findChild<consoleSetup*>();
            if (!seen)
                return;
            // Leaving early above keeps this false, and the first check after the command then
            // fails.
            wasModal = seen->isModal() && seen->isVisible();
            name = seen->objectName();
            parent = seen->parentWidget();
            shownVertical = seen->cs_pair_Ver->isChecked();
            seen->cs_radio_2->click();
            (ok ? seen->ok_item : seen->cancel_item)->click();
        });
        // Blocks until the dialog closes, so the timer that answers it must already be set at this
        // point.
        m_server->askUser2consoleSetup();
        QVERIFY(wasModal);
        // The command gives the dialog a name of its own in place of the "consoleSetup" it has
        // when built directly.
        QCOMPARE(name, QStringLiteral("Briscai;0"));
        QCOMPARE(parent, &top);
        QVERIFY(shownVertical);
        QVERIFY(!seen); // deleted once it ran
        QCOMPARE(value(kSurround), ok ? 2 : 0);
        QCOMPARE(value(kPair), 2);
        // The pair mode of 2 was shown but not touched, so even after OK the surround mode is the
        // only message.
        QCOMPARE(sentAfterFlush(), ok ? QList<Bytes>{changeMessage(kSurround, 2)} : QList<Bytes>{});
        // The server lives on until cleanup(), but top and its workspace end with this function,
        // so the server must let go of them first.
        m_server->assignContext(nullptr);
    }

    // The editor windows are set but no context is assigned. Returning at all is part of the
    // check: a dialog would run its own loop here, with nobody to answer it.
    void commandWithoutWorkspaceShowsNothing()
    {
        m_server->setEditorWindows(std::make_unique<EditorWindows>(*m_server));
        m_server->askUser2consoleSetup();
        QVERIFY(sentAfterFlush().isEmpty());
    }
};

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_consoleSetup)
#include "tst_consolesetup.moc"
