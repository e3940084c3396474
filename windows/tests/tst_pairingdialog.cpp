// The pairing command: the question it asks for an unpaired channel and for a paired one, the
// choices reaching the model (both channels' settings made equal as chosen, both pair switches
// set), breaking a pair, and the channels it refuses without touching the model.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"
#include "windows/EditorWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// What a modal dialog showed, and the button the test chose in it.
struct Seen
{
    // The meta-object's class name, by which the tests tell the dialog with the choices from the
    // plain QMessageBox that asks about breaking a pair.
    QString className;
    QString title;
    // Filled for a QMessageBox alone; it stays empty for a dialog of another class.
    QString text;
    QStringList buttons;
    // Counts the different modal widgets met, not the timer ticks. Zero after the loop has run
    // means that nothing was asked.
    int dialogs = 0;
};

// Answers the next modal dialog as a user does: a click on the button of that object name or
// text, or the Escape key for "<Escape>".
class ModalAnswerer : public QObject
{
public:
    // The timer starts here, so the object has to exist before the call that opens the dialog. A
    // modal dialog runs an event loop of its own, and that loop delivers the timeouts that answer
    // it.
    explicit ModalAnswerer(const QString& choice) : m_choice(choice)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start(10);
    }
    Seen seen;

private:
    // Polls every 10 ms: finds the modal widget, records what it shows, then acts on it. The
    // recording comes first because the action may destroy the dialog.
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog already answered may still be the active one at the next tick. Skipping it
        // keeps it from being counted or clicked twice.
        if (!modal || !modal->isVisible() || modal == m_answered)
            return;
        m_answered = modal;
        ++seen.dialogs;
        seen.className = QString::fromLatin1(modal->metaObject()->className());
        seen.title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            seen.text = box->text();
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
            // Hidden buttons are left out of both the list and the choice, as a user could not
            // click them.
            if (!b->isVisible())
                continue;
            seen.buttons << b->text();
            if (b->objectName() == m_choice || b->text() == m_choice)
                chosen = b;
        }
        // With "<DeleteParent>" the dialog goes together with its parent, so nothing below the
        // branches may touch it. A choice that matches no button closes the dialog, so that a
        // wrong name fails a check instead of leaving the test stuck in the modal loop.
        if (m_choice == QLatin1String("<Escape>"))
            QTest::keyClick(modal, Qt::Key_Escape);
        else if (m_choice == QLatin1String("<DeleteParent>"))
            delete modal->parentWidget();
        else if (chosen)
            chosen->click();
        else
            modal->close();
    }

    QString m_choice;
    QTimer m_timer;
    // A QPointer turns null when the dialog is destroyed, so a later dialog that happens to get
    // the same address still counts as new.
    QPointer<QWidget> m_answered;
};

constexpr int kAnyChannel = -1;

} // namespace

// Each test function, and each data row, runs between its own init() and cleanup(), so no pair,
// fader or undo entry carries over from one row to the next.
class tst_PairingDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // Declared after the server, so member destruction also takes the window down first, the order
    // that cleanup() follows explicitly.
    std::unique_ptr<QMainWindow> m_host;

    // The index is looked up by the parameter's name, so the tests do not depend on its position
    // within the element.
    int faderIndex() const { return NS_LookupUtility::parameterIndex(kInputFader, "kFader"); }
    int pairIndex() const { return NS_LookupUtility::parameterIndex(kInputPair, "kPair"); }
    int fader(int channel) const
    {
        return m_server->getIndParam(kInputFader, faderIndex(), channel);
    }
    int paired(int channel) const
    {
        return m_server->getIndParam(kInputPair, pairIndex(), channel);
    }
    // A failed QCOMPARE returns from this helper only. The failure is recorded, but the calling
    // test goes on with its next line.
    void write(int element, int index, int channel, int value)
    {
        QCOMPARE(m_server->setIndParam(element, index, channel, value, TMemAPI::dirtyAllWOhvFlags(),
                                       TMemAPI::kNoPost),
                 0);
    }
    // Every pair switch and input fader, to see that nothing changed.
    QList<int> snapshot() const
    {
        // Gives 40 * 2 + 8 * 2 = 96 values in a fixed order, so two snapshots can be compared as
        // whole lists.
        QList<int> values;
        for (int c = 0; c < 40; ++c)
            values << paired(c) << fader(c);
        for (int c = 0; c < 8; ++c)
            values << m_server->getIndParam(kBusPair, 0, c)
                   << m_server->getIndParam(kAUXPair, 0, c);
        return values;
    }
    // Opens the pairing command for a channel counted from zero and answers what it asks. The
    // result is a copy, taken before the answerer and its timer go out of scope.
    Seen pairWith(int channel, const QString& choice)
    {
        ModalAnswerer answerer(choice);
        m_server->doPairingDialog(channel, m_host.get());
        // The extra 20 ms cover at least one 10 ms tick, so a dialog that appeared only after the
        // call returned would be seen as well.
        runHostLoopFor(20);
        return answerer.seen;
    }

private slots:
    void init()
    {
        // The unique_ptr takes over the instance. The editor windows are set before any pairing,
        // since without them the server cannot ask (see whatCameOfItWithoutAQuestion()).
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_server->setEditorWindows(std::make_unique<EditorWindows>(*m_server));
        runHostLoopFor(20);
        m_host = std::make_unique<QMainWindow>();
        // Owned by the host window through its parent, so it is never deleted by hand.
        auto* workspace = new QWorkspace(m_host.get(), "Briscai");
        m_host->setCentralWidget(workspace);
        m_host->show();
        m_server->assignContext(workspace);
    }
    void cleanup()
    {
        // The window goes while the server still exists, and the loop then handles what the
        // teardown queued. Only after that may the server go.
        m_host.reset();
        runHostLoopFor(20);
        m_server.reset();
    }

    void choiceAsksWithTheChannelNames()
    {
        // Channels count from zero and the labels from one: channel 5 is CH6, and its partner 4 is
        // CH5. The odd channel is asked here, yet the lower one comes first in the labels.
        const Seen seen = pairWith(5, QStringLiteral("cancel_button"));
        QCOMPARE(seen.dialogs, 1);
        QCOMPARE(seen.className, QStringLiteral("SelectedEffectUnit"));
        QCOMPARE(seen.title, QStringLiteral("Briscai - Pairing..."));
        QCOMPARE(seen.buttons, (QStringList{"CH5 -> CH6", "CH6 -> CH5", "Reset Both", "Cancel"}));
    }

    void choiceReachesTheModel_data()
    {
        // The buttons are named by object name, so the rows do not depend on the labels. Rows with
        // the same button and another channel show that either half of the pair gives the same
        // result: "left" is always channel 4.
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("leftFader");
        QTest::addColumn<int>("rightFader");
        QTest::addColumn<bool>("pairs");
        // Channel 4 holds fader 600 and channel 5 fader 100 before the choice; -1 is the
        // fader's power-on value.
        QTest::newRow("odd channel, left to right")
            << 5 << "left2right_button" << 600 << 600 << true;
        QTest::newRow("even channel, left to right")
            << 4 << "left2right_button" << 600 << 600 << true;
        QTest::newRow("right to left") << 4 << "right2left_button" << 100 << 100 << true;
        QTest::newRow("odd channel, right to left")
            << 5 << "right2left_button" << 100 << 100 << true;
        QTest::newRow("reset both") << 5 << "resetBoth_button" << -1 << -1 << true;
        QTest::newRow("cancel") << 4 << "cancel_button" << 600 << 100 << false;
        QTest::newRow("window closed") << 4 << "<Escape>" << 600 << 100 << false;
    }
    void choiceReachesTheModel()
    {
        QFETCH(int, channel);
        QFETCH(QString, button);
        QFETCH(int, leftFader);
        QFETCH(int, rightFader);
        QFETCH(bool, pairs);
        // Two different values show which side was copied: 600 on both means left to right, 100 on
        // both right to left.
        write(kInputFader, faderIndex(), 4, 600);
        write(kInputFader, faderIndex(), 5, 100);
        // Something to undo, which a pair made takes away.
        m_server->pushUndoObject(new QBuffer, true, true, false);
        const int powerOn = m_server->getIndParamDefault(kInputFader, faderIndex(), 4);
        // If the default equalled one of the written values, the "reset both" row could not tell a
        // reset from a copy.
        QVERIFY(powerOn != 600 && powerOn != 100);

        const Seen seen = pairWith(channel, button);
        QCOMPARE(seen.dialogs, 1);
        // A negative expectation stands for the power-on value read above, as in the "reset both"
        // row.
        QCOMPARE(fader(4), leftFader < 0 ? powerOn : leftFader);
        QCOMPARE(fader(5), rightFader < 0 ? powerOn : rightFader);
        QCOMPARE(paired(4), pairs ? 1 : 0);
        QCOMPARE(paired(5), pairs ? 1 : 0);
        // The history is empty exactly when a pair was made. After cancel or Escape the entry
        // pushed above must still be there.
        QCOMPARE(m_server->undoData().isEmpty(), pairs);
        // The neighbours are no part of the pair.
        QCOMPARE(paired(3), 0);
        QCOMPARE(paired(6), 0);
    }

    void otherKindsPairTheirOwnChannels_data()
    {
        // The channel is global, while left is the index within the element. For AUX 7, 46 - 40 =
        // 6, so indexes 6 and 7 are switched; for bus 2, 49 - 48 = 1 is the right half, so left is
        // 0. The input pair element also covers the stereo inputs, so channel 35 gives 34
        // unshifted.
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("left");
        // Global channel numbers: the stereo inputs from 32, the AUX outputs from 40, the
        // buses from 48, the stereo output at 56 and 57.
        QTest::newRow("stereo input channel") << 35 << int(kInputPair) << 34;
        QTest::newRow("AUX 2") << 41 << int(kAUXPair) << 0;
        QTest::newRow("AUX 7") << 46 << int(kAUXPair) << 6;
        QTest::newRow("bus 2") << 49 << int(kBusPair) << 0;
        QTest::newRow("stereo output") << 57 << int(kStereoPair) << 0;
    }
    void otherKindsPairTheirOwnChannels()
    {
        QFETCH(int, channel);
        QFETCH(int, element);
        QFETCH(int, left);
        pairWith(channel, QStringLiteral("left2right_button"));
        QCOMPARE(m_server->getIndParam(element, 0, left), 1);
        // Both halves carry the switch; a pair with only one of them set would be inconsistent.
        QCOMPARE(m_server->getIndParam(element, 0, left + 1), 1);
    }

    void pairedChannelAsksToBreak_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("after");
        QTest::newRow("yes on the even channel") << 4 << "Yes" << 0;
        QTest::newRow("yes on the odd channel") << 5 << "Yes" << 0;
        QTest::newRow("no") << 4 << "No" << 1;
        QTest::newRow("escape") << 5 << "<Escape>" << 1;
    }
    void pairedChannelAsksToBreak()
    {
        QFETCH(int, channel);
        QFETCH(QString, answer);
        QFETCH(int, after);
        // The pair is made through the command itself. The undo entry has to be pushed afterwards,
        // because making the pair empties the history.
        pairWith(4, QStringLiteral("left2right_button"));
        QCOMPARE(paired(4), 1);
        QCOMPARE(paired(5), 1);
        m_server->pushUndoObject(new QBuffer, true, true, false);

        const Seen seen = pairWith(channel, answer);
        QCOMPARE(seen.dialogs, 1);
        QCOMPARE(seen.className, QStringLiteral("QMessageBox"));
        QCOMPARE(seen.title, QStringLiteral("Briscai - Pairing..."));
        // The left channel first, whichever of the two asked.
        QCOMPARE(seen.text, QStringLiteral("Break Pair? (CH5-CH6)"));
        // The order of a message box's buttons differs between platforms, so only their number and
        // presence are checked.
        QCOMPARE(seen.buttons.size(), 2);
        QVERIFY(seen.buttons.contains("Yes") && seen.buttons.contains("No"));
        QCOMPARE(paired(4), after);
        QCOMPARE(paired(5), after);
        // Breaking clears the undo history; declining keeps it.
        QCOMPARE(m_server->undoData().isEmpty(), after == 0);
    }

    void channelsOutsideTheRangeAreRefused_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("-1") << -1;
        QTest::newRow("74") << 74;
        QTest::newRow("far out") << 100000;
        // The smallest int cannot be negated and overflows when something is subtracted from it,
        // so it tries the range check itself.
        QTest::newRow("most negative") << int(0x80000000);
        // In range, but no channel kind of this console pairs there.
        QTest::newRow("60") << 60;
        QTest::newRow("73") << 73;
    }
    void channelsOutsideTheRangeAreRefused()
    {
        QFETCH(int, channel);
        // Gives channel 4 a value of its own, so an unwanted copy between neighbours would show in
        // the snapshot.
        write(kInputFader, faderIndex(), 4, 600);
        const QList<int> before = snapshot();
        m_server->pushUndoObject(new QBuffer, true, true, false);
        const Seen seen = pairWith(channel, QStringLiteral("left2right_button"));
        QCOMPARE(seen.dialogs, 0);
        QCOMPARE(snapshot(), before);
        // The one entry pushed above survives: a refusal must not clear the history as a pair made
        // or broken does.
        QCOMPARE(m_server->undoData().size(), 1);
    }

    void parentGoingWhileAskingChangesNothing_data()
    {
        QTest::addColumn<bool>("pairedBefore");
        QTest::newRow("the choice") << false;
        QTest::newRow("the break question") << true;
    }
    void parentGoingWhileAskingChangesNothing()
    {
        QFETCH(bool, pairedBefore);
        // An existing pair makes the command ask its other question, so both dialogs are tried.
        // The snapshot follows this step and therefore includes the pair.
        if (pairedBefore)
            pairWith(4, QStringLiteral("left2right_button"));
        const QList<int> before = snapshot();
        // A plain pointer on purpose: the answerer deletes this widget while the dialog is open,
        // so an owner here would delete it a second time. It must not be used after the command
        // returns.
        auto* parent = new QWidget;
        parent->show();
        ModalAnswerer answerer(QStringLiteral("<DeleteParent>"));
        // The call has to return normally although its parent and the dialog were destroyed while
        // it waited for the answer.
        m_server->doPairingDialog(5, parent);
        runHostLoopFor(20);
        QCOMPARE(answerer.seen.dialogs, 1);
        QCOMPARE(snapshot(), before);
    }

    // A channel no pair switch covers is refused; an editor that cannot ask says so instead,
    // so that the host does not blame the channel.
    void whatCameOfItWithoutAQuestion_data()
    {
        using Outcome = TMemAPIBasic::PairingOutcome;
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("withDialog");
        QTest::addColumn<bool>("offThread");
        QTest::addColumn<int>("outcome");
        QTest::newRow("no pair switch") << 60 << true << false << int(Outcome::Refused);
        QTest::newRow("beyond the range") << 74 << true << false << int(Outcome::Refused);
        QTest::newRow("no pairing dialog") << 4 << false << false << int(Outcome::NotAsked);
        QTest::newRow("not the main thread") << 4 << true << true << int(Outcome::NotAsked);
    }
    void whatCameOfItWithoutAQuestion()
    {
        QFETCH(int, channel);
        QFETCH(bool, withDialog);
        QFETCH(bool, offThread);
        QFETCH(int, outcome);
        // Taking the editor windows away leaves the server with no dialog to show.
        if (!withDialog)
            m_server->setEditorWindows(nullptr);
        const QList<int> before = snapshot();
        ModalAnswerer answerer(QStringLiteral("left2right_button"));
        TMemAPIBasic::PairingOutcome got{};
        // The worker writes got through a reference, and it is read only after wait() has
        // returned, so the two threads never touch it together. The wait blocks the main thread,
        // so a call that needed that thread to finish would run into the 5 s limit.
        if (offThread) {
            std::unique_ptr<QThread> worker(
                QThread::create([&] { got = m_server->runPairingDialog(channel, m_host.get()); }));
            worker->start();
            QVERIFY(worker->wait(5000));
        } else {
            got = m_server->runPairingDialog(channel, m_host.get());
        }
        // Work posted to the main thread from the worker would run here, before the checks look
        // for a dialog or a change.
        runHostLoopFor(20);
        QCOMPARE(int(got), outcome);
        QCOMPARE(answerer.seen.dialogs, 0);
        QCOMPARE(snapshot(), before);
    }

    void offTheQtThreadNothingHappens()
    {
        const QList<int> before = snapshot();
        std::unique_ptr<QThread> worker(
            QThread::create([this] { m_server->doPairingDialog(4, nullptr); }));
        worker->start();
        QVERIFY(worker->wait(5000));
        // Leaves time for a dialog or a write that was merely queued for the main thread; without
        // it, the checks would come too early to notice.
        runHostLoopFor(50);
        QCOMPARE(snapshot(), before);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// The moc include at the end is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
APPSERVER_TEST_MAIN(tst_PairingDialog)
#include "tst_pairingdialog.moc"
