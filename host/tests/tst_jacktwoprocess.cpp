// The editor host and the emulated console in two processes of their own, talking only through a
// JACK server: what one side changes reaches the other, a whole synchronisation runs both ways,
// a dump larger than any period's buffer arrives whole, and a console that vanishes in the middle
// of a synchronisation takes the editor offline and back online when it returns.

#include "jackmidi/JackMidiClient.h"
#include "jackmidi/tests/JackTestServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <jack/jack.h>

#include <cstdio>
#include <memory>

namespace {

const int kAnswerMs = 20000;

void quietJack(const char*) {}
void printJack(const char* text)
{
    std::fprintf(stderr, "libjack: %s\n", text);
}

// Whether a JACK server answers; never starts one. The error text when none does.
bool jackServerAnswers(QString* why)
{
    jack_set_error_function(quietJack);
    jack_set_info_function(quietJack);
    jack_status_t status{};
    const QByteArray name =
        QByteArrayLiteral("tjp-probe-") + QByteArray::number(QCoreApplication::applicationPid());
    jack_client_t* client = jack_client_open(name.constData(), JackNoStartServer, &status);
    jack_set_error_function(printJack);
    jack_set_info_function(quietJack);
    if (!client) {
        *why = QStringLiteral("no JACK server answers (server \"%1\", status 0x%2)")
                   .arg(qEnvironmentVariable("JACK_DEFAULT_SERVER", QStringLiteral("default")))
                   .arg(unsigned(status), 0, 16);
        return false;
    }
    jack_client_close(client);
    return true;
}

// One editorhost process driven through its script on standard input: every command is answered
// with one line ("ok ..." or "error: ..."); the asynchronous reports ("jack: ...") and the MIDI
// log come between answers and are kept apart for the checks.
class HostProcess
{
public:
    explicit HostProcess(QString label) : m_label(std::move(label))
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readOutput(); });
        QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] {
            m_errors += QString::fromUtf8(m_process.readAllStandardError());
        });
    }
    ~HostProcess() { kill(); }

    bool start(const QStringList& arguments, const QString& workDir)
    {
        m_process.setWorkingDirectory(workDir);
        m_process.start(QStringLiteral(EDITORHOST_PROGRAM), arguments);
        return m_process.waitForStarted(10000);
    }

    // Sends one command and waits for its answer; empty when none came in time.
    QString command(const QString& line, int timeoutMs = kAnswerMs)
    {
        m_answers.clear();
        m_process.write(line.toUtf8() + '\n');
        if (!QTest::qWaitFor([this] { return !m_answers.isEmpty() || !running(); }, timeoutMs) ||
            m_answers.isEmpty()) {
            qWarning().noquote() << m_label << "no answer to" << line
                                 << "; its errors:" << m_errors;
            return {};
        }
        return m_answers.takeFirst();
    }

    // Sends the command again and again until its answer matches, at most timeoutMs; the last
    // answer either way.
    QString poll(const QString& line, const QRegularExpression& wanted, int timeoutMs = kAnswerMs)
    {
        QElapsedTimer clock;
        clock.start();
        QString answer;
        for (;;) {
            answer = command(line);
            if (wanted.match(answer).hasMatch() || clock.elapsed() > timeoutMs || !running())
                return answer;
            QTest::qWait(100);
        }
    }

    // Waits for an output line (of any kind) that matches, from the start of the run.
    QString waitForLine(const QRegularExpression& wanted, int timeoutMs = kAnswerMs)
    {
        QString found;
        (void)QTest::qWaitFor(
            [&] {
                for (const QString& line : std::as_const(m_lines)) {
                    if (wanted.match(line).hasMatch()) {
                        found = line;
                        return true;
                    }
                }
                return !running();
            },
            timeoutMs);
        return found;
    }

    // Starts a command whose answer comes later (waitForAnswer).
    void send(const QString& line)
    {
        m_answers.clear();
        m_process.write(line.toUtf8() + '\n');
    }
    QString waitForAnswer(int timeoutMs = kAnswerMs)
    {
        (void)QTest::qWaitFor([this] { return !m_answers.isEmpty() || !running(); }, timeoutMs);
        return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    }

    // Ends the script and waits for the process; its exit code, -1 when it had to be killed.
    int quit()
    {
        if (!running())
            return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        if (!QTest::qWaitFor([this] { return !running(); }, kAnswerMs)) {
            kill();
            return -1;
        }
        readOutput();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    bool running() const { return m_process.state() == QProcess::Running; }
    QStringList reports() const { return m_reports; }
    QStringList midiLog() const { return m_midi; }
    QString errors() const { return m_errors; }
    // The run's output for a failure message: its last lines and what it said on standard error.
    QString tail() const
    {
        return m_label + QStringLiteral(" output:\n  ") +
               m_lines.mid(m_lines.size() - 15).join("\n  ") + QStringLiteral("\n") + m_label +
               QStringLiteral(" stderr:\n") + m_errors.right(3000);
    }

private:
    void readOutput()
    {
        m_partial += m_process.readAllStandardOutput();
        for (qsizetype end; (end = m_partial.indexOf('\n')) >= 0;) {
            const QString line = QString::fromUtf8(m_partial.left(end));
            m_partial.remove(0, end + 1);
            m_lines << line;
            if (line.startsWith(QLatin1String("jack: ")))
                m_reports << line;
            else if (line.startsWith(QLatin1String("in F0")) ||
                     line.startsWith(QLatin1String("out F0")))
                m_midi << line;
            else if (line.startsWith(QLatin1String("ok")) ||
                     line.startsWith(QLatin1String("error: ")))
                m_answers << line;
        }
    }

    QString m_label;
    QProcess m_process;
    QByteArray m_partial;
    QStringList m_lines;
    QStringList m_answers;
    QStringList m_reports;
    QStringList m_midi;
    QString m_errors;
};

QRegularExpression exactly(const QString& text)
{
    return QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(text) +
                              QLatin1Char('$'));
}

QRegularExpression containing(const QString& text)
{
    return QRegularExpression(QRegularExpression::escape(text));
}

} // namespace

class TestJackTwoProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void parameterChangesBothWays_data();
    void parameterChangesBothWays();
    void synchronisationBothWays();
    void largeDumpArrivesWhole_data();
    void largeDumpArrivesWhole();
    void consoleVanishesMidTransfer();

private:
    QString name(const char* side) const;
    bool startConsole(bool paced = false);
    bool startEditor();
    bool connectEditorToConsole();
    QString consoleName() const { return name("tjp"); }
    QString editorName() const { return name("tjh"); }

    QTemporaryDir m_dir;
    std::unique_ptr<HostProcess> m_console;
    std::unique_ptr<HostProcess> m_editor;
};

void TestJackTwoProcess::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString why;
    if (!jackServerAnswers(&why))
        JACK_TEST_SKIP_OR_FAIL(
            qPrintable(why + QStringLiteral("; start one with scripts/jack-server.sh")),
            qPrintable(why + QStringLiteral("; EDITOR_REQUIRE_JACK=1 needs one")));
}

void TestJackTwoProcess::init()
{
    m_console = std::make_unique<HostProcess>(QStringLiteral("console-only"));
    m_editor = std::make_unique<HostProcess>(QStringLiteral("editorhost"));
}

void TestJackTwoProcess::cleanup()
{
    if (QTest::currentTestFailed()) {
        // The clients' own view of their connections and counts, for the failure's story.
        for (HostProcess* process : {m_editor.get(), m_console.get()}) {
            if (process->running())
                process->command(QStringLiteral("jack"), 3000);
        }
        qWarning().noquote() << m_editor->tail();
        qWarning().noquote() << m_console->tail();
    }
    m_editor->kill();
    m_console->kill();
    m_editor.reset();
    m_console.reset();
}

// Client names of this test function and row alone, so that tests running side by side on one
// server never meet.
QString TestJackTwoProcess::name(const char* side) const
{
    QString test = QString::fromLatin1(QTest::currentTestFunction()).left(12);
    if (const char* row = QTest::currentDataTag())
        test += QLatin1Char('-') + QString::fromLatin1(row).left(24);
    test.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")), QStringLiteral("-"));
    return QStringLiteral("%1-%2-%3")
        .arg(QLatin1String(side), test)
        .arg(QCoreApplication::applicationPid());
}

bool TestJackTwoProcess::startConsole(bool paced)
{
    QStringList arguments{QStringLiteral("--console-only"), QStringLiteral("--jack-name"),
                          consoleName(), QStringLiteral("--script"), QStringLiteral("-")};
    if (!paced)
        arguments.insert(1, QStringLiteral("--unpaced"));
    if (!m_console->start(arguments, m_dir.path()))
        return false;
    const QString ready = QStringLiteral("console-only: the emulated console on %1:midi_in_1 and "
                                         "%1:midi_out_1")
                              .arg(consoleName());
    return !m_console->waitForLine(exactly(ready)).isEmpty();
}

bool TestJackTwoProcess::startEditor()
{
    return m_editor->start({QStringLiteral("--headless"), QStringLiteral("--midi"),
                            QStringLiteral("jack"), QStringLiteral("--jack-name"), editorName(),
                            QStringLiteral("--script"), QStringLiteral("-")},
                           m_dir.path());
}

// The editor connects, waits until the server shows it the console's ports, chooses them as a
// user does in System Setup and activates its page.
bool TestJackTwoProcess::connectEditorToConsole()
{
    const QString connected = m_editor->command(QStringLiteral("connect"));
    if (!connected.startsWith(QLatin1String("ok connect"))) {
        qWarning().noquote() << "connect answered" << connected;
        return false;
    }
    const QString consoleOut = consoleName() + QStringLiteral(":midi_out_1");
    const QString consoleIn = consoleName() + QStringLiteral(":midi_in_1");
    const QString listed = m_editor->poll(
        QStringLiteral("ports"),
        QRegularExpression(QRegularExpression::escape(consoleOut) + QStringLiteral(".*") +
                           QRegularExpression::escape(consoleIn) + QStringLiteral("|") +
                           QRegularExpression::escape(consoleIn) + QStringLiteral(".*") +
                           QRegularExpression::escape(consoleOut)));
    if (!listed.contains(consoleOut) || !listed.contains(consoleIn)) {
        qWarning().noquote() << "the console's ports never showed:" << listed;
        return false;
    }
    const QString chosen =
        m_editor->command(QStringLiteral("ports \"%1\" \"%2\"").arg(consoleOut, consoleIn));
    if (!chosen.startsWith(QLatin1String("ok ports"))) {
        qWarning().noquote() << "ports answered" << chosen;
        return false;
    }
    const QString activated = m_editor->command(QStringLiteral("activate"));
    if (!activated.startsWith(QLatin1String("ok activate"))) {
        qWarning().noquote() << "activate answered" << activated;
        return false;
    }
    return true;
}

void TestJackTwoProcess::parameterChangesBothWays_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<int>("editorChannel");
    QTest::addColumn<int>("editorValue");
    QTest::addColumn<int>("consoleChannel");
    QTest::addColumn<int>("consoleValue");

    QTest::newRow("fader") << "kInputFader"
                           << "kFader" << 3 << 500 << 5 << 321;
    // A value whose low seven bits are zero and one at the top of the fader's range: the
    // encoding's byte split must survive the JACK road too.
    QTest::newRow("fader-edges") << "kInputFader"
                                 << "kFader" << 0 << 1023 << 31 << 128;
    QTest::newRow("gate") << "kInputGate"
                          << "kGateAttack" << 6 << 33 << 7 << 44;
}

// The editor's write reaches the console process, the console's surface change the editor's
// model, each only through the JACK server.
void TestJackTwoProcess::parameterChangesBothWays()
{
    QFETCH(QString, element);
    QFETCH(QString, parameter);
    QFETCH(int, editorChannel);
    QFETCH(int, editorValue);
    QFETCH(int, consoleChannel);
    QFETCH(int, consoleValue);

    QVERIFY2(startConsole(), qPrintable(m_console->tail()));
    QVERIFY2(startEditor(), qPrintable(m_editor->tail()));
    QVERIFY(connectEditorToConsole());

    const QString target = QStringLiteral("%1 %2 %3").arg(element, parameter).arg(editorChannel);
    QCOMPARE(m_console->command(QStringLiteral("console get ") + target), QStringLiteral("ok 0"));
    QCOMPARE(m_editor->command(QStringLiteral("set %1 %2").arg(target).arg(editorValue)),
             QStringLiteral("ok set %1 %2").arg(target).arg(editorValue));
    QVERIFY(m_editor->command(QStringLiteral("wait-idle")).startsWith(QLatin1String("ok")));
    QCOMPARE(m_console->poll(QStringLiteral("console get ") + target,
                             exactly(QStringLiteral("ok %1").arg(editorValue))),
             QStringLiteral("ok %1").arg(editorValue));

    const QString source = QStringLiteral("%1 %2 %3").arg(element, parameter).arg(consoleChannel);
    QCOMPARE(m_editor->command(QStringLiteral("get ") + source),
             QStringLiteral("ok get %1 0").arg(source));
    QCOMPARE(m_console->command(QStringLiteral("console set %1 %2").arg(source).arg(consoleValue)),
             QStringLiteral("ok console set %1 %2").arg(source).arg(consoleValue));
    const QString arrived = QStringLiteral("ok get %1 %2").arg(source).arg(consoleValue);
    QCOMPARE(m_editor->poll(QStringLiteral("get ") + source, exactly(arrived)), arrived);

    // The road was the server's: the editor's pair is connected to the console's ports, and
    // nothing was lost on the way.
    const QString jack = m_editor->command(QStringLiteral("jack"));
    QVERIFY2(
        jack.contains(
            QStringLiteral("pair 1 out -> %1:midi_in_1, in <- %1:midi_out_1;").arg(consoleName())),
        qPrintable(jack));
    QVERIFY2(jack.contains(QLatin1String("dropped 0 message(s)")), qPrintable(jack));
    QVERIFY2(m_editor->reports().filter(QStringLiteral("drop")).isEmpty(),
             qPrintable(m_editor->reports().join('\n')));
    QCOMPARE(m_editor->quit(), 0);
    QCOMPARE(m_console->quit(), 0);
}

// While the editor is offline each side changes a fader; a synchronisation from the console
// brings the console's into the editor's model, one to the console brings the editor's there.
void TestJackTwoProcess::synchronisationBothWays()
{
    // The libraries too: the most messages a synchronisation moves each way.
    const QString scope = QStringLiteral("all");

    QVERIFY2(startConsole(), qPrintable(m_console->tail()));
    QVERIFY2(startEditor(), qPrintable(m_editor->tail()));
    QVERIFY(connectEditorToConsole());
    QVERIFY(m_editor->command(QStringLiteral("show")).startsWith(QLatin1String("ok")));

    const QString offline = QStringLiteral("menu Synchronization \"Offline Edit\"");
    QVERIFY(m_editor->command(offline).startsWith(QLatin1String("ok")));
    QCOMPARE(m_console->command(QStringLiteral("console set kInputFader kFader 3 700")),
             QStringLiteral("ok console set kInputFader kFader 3 700"));
    QCOMPARE(m_editor->command(QStringLiteral("set kInputFader kFader 5 300")),
             QStringLiteral("ok set kInputFader kFader 5 300"));
    // Offline, neither change crossed.
    QCOMPARE(m_editor->command(QStringLiteral("get kInputFader kFader 3")),
             QStringLiteral("ok get kInputFader kFader 3 0"));
    QCOMPARE(m_console->command(QStringLiteral("console get kInputFader kFader 5")),
             QStringLiteral("ok 0"));
    QVERIFY(m_editor->command(offline).startsWith(QLatin1String("ok")));

    const QRegularExpression done(
        QStringLiteral("^ok sync (receive|send) \\w+: status 0 done, (\\d+) message\\(s\\) out, "
                       "(\\d+) in, \\d+ ms"));
    const QString received = m_editor->command(QStringLiteral("sync receive ") + scope, 120000);
    QRegularExpressionMatch match = done.match(received);
    QVERIFY2(match.hasMatch(), qPrintable(received));
    QVERIFY2(match.captured(2).toInt() > 0 && match.captured(3).toInt() > 0, qPrintable(received));
    QCOMPARE(m_editor->command(QStringLiteral("get kInputFader kFader 3")),
             QStringLiteral("ok get kInputFader kFader 3 700"));

    QVERIFY(m_editor->command(offline).startsWith(QLatin1String("ok")));
    QCOMPARE(m_editor->command(QStringLiteral("set kInputFader kFader 5 300")),
             QStringLiteral("ok set kInputFader kFader 5 300"));
    QVERIFY(m_editor->command(offline).startsWith(QLatin1String("ok")));
    const QString sent = m_editor->command(QStringLiteral("sync send ") + scope, 120000);
    match = done.match(sent);
    QVERIFY2(match.hasMatch(), qPrintable(sent));
    QVERIFY2(match.captured(2).toInt() > 0 && match.captured(3).toInt() > 0, qPrintable(sent));
    QCOMPARE(m_console->poll(QStringLiteral("console get kInputFader kFader 5"),
                             exactly(QStringLiteral("ok 300"))),
             QStringLiteral("ok 300"));

    QVERIFY2(m_editor->reports().filter(QStringLiteral("drop")).isEmpty(),
             qPrintable(m_editor->reports().join('\n')));
    QCOMPARE(m_editor->quit(), 0);
    QCOMPARE(m_console->quit(), 0);
}

void TestJackTwoProcess::largeDumpArrivesWhole_data()
{
    QTest::addColumn<bool>("toConsole");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("periodBudget");
    // As much a period as the server's buffer takes, and a fifth of the message a period: the
    // dump leaves over several periods and must be put back together where it arrives.
    QTest::newRow("editor, no budget") << false << 5000 << 0;
    QTest::newRow("editor, 1000 bytes a period") << false << 5000 << 1000;
    QTest::newRow("console, 1000 bytes a period") << true << 5000 << 1000;
}

// A 5,000-byte System Exclusive dump from another JACK client reaches the editor host, or the
// console-only host, whole: its MIDI log shows it byte for byte, once. No message of the
// console's own is that large (its dumps leave in blocks of 3,072 bytes at most), so the test
// sends it as a JACK client of its own.
void TestJackTwoProcess::largeDumpArrivesWhole()
{
    QFETCH(bool, toConsole);
    QFETCH(int, length);
    QFETCH(int, periodBudget);

    JackMidiClient::Options options;
    options.clientName = name("tjs").toStdString();
    options.periodBudget = std::size_t(periodBudget);
    JackMidiClient sender(options, {});
    std::string error;
    QVERIFY2(sender.open(&error), error.c_str());
    const QString senderOut = QString::fromStdString(sender.ownPortName(0, true));
    const QString senderIn = QString::fromStdString(sender.ownPortName(0, false));
    QVERIFY(!senderOut.isEmpty());

    HostProcess* receiver = nullptr;
    if (toConsole) {
        // The console-only host connects nothing itself: the sender connects to it.
        QVERIFY2(startConsole(), qPrintable(m_console->tail()));
        QVERIFY2(sender.route(0, true, (consoleName() + QStringLiteral(":midi_in_1")).toStdString(),
                              &error),
                 error.c_str());
        receiver = m_console.get();
    } else {
        QVERIFY2(startEditor(), qPrintable(m_editor->tail()));
        QVERIFY(
            m_editor->command(QStringLiteral("connect")).startsWith(QLatin1String("ok connect")));
        const QString listed = m_editor->poll(QStringLiteral("ports"), containing(senderOut));
        QVERIFY2(listed.contains(senderOut), qPrintable(listed));
        const QString chosen =
            m_editor->command(QStringLiteral("ports \"%1\" \"%2\"").arg(senderOut, senderIn));
        QVERIFY2(chosen.startsWith(QLatin1String("ok ports")), qPrintable(chosen));
        receiver = m_editor.get();
    }
    QCOMPARE(receiver->command(QStringLiteral("midi-log on")), QStringLiteral("ok midi-log on"));

    // A dump of the console's maker with a body no period could hold: every byte 7-bit, none
    // repeating over a short stretch, so a lost or doubled piece shows.
    std::vector<std::uint8_t> dump(static_cast<std::size_t>(length));
    dump.front() = 0xF0;
    dump[1] = 0x43;
    dump[2] = 0x00;
    dump[3] = 0x7E;
    for (std::size_t i = 4; i + 1 < dump.size(); ++i)
        dump[i] = std::uint8_t((i * 37 + i / 128) & 0x7F);
    dump.back() = 0xF7;
    QStringList hex;
    for (std::uint8_t byte : dump)
        hex << QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    const QString expected = QStringLiteral("in ") + hex.join(' ');

    QVERIFY(sender.send(0, dump.data(), dump.size()));
    const QRegularExpression ours(QStringLiteral("^in F0 43 00 7E "));
    QVERIFY(!receiver->waitForLine(ours).isEmpty());
    QVERIFY(receiver->command(QStringLiteral("sleep 200")).startsWith(QLatin1String("ok")));
    const QStringList arrived = receiver->midiLog().filter(ours);
    QCOMPARE(arrived.size(), 1);
    QCOMPARE(arrived.first().size(), expected.size());
    QVERIFY(arrived.first() == expected);

    const QString jack = receiver->command(QStringLiteral("jack"));
    QVERIFY2(jack.startsWith(QLatin1String("ok jack: connected")), qPrintable(jack));
    QVERIFY2(jack.contains(QLatin1String("dropped 0 ")), qPrintable(jack));
    sender.close();
    QCOMPARE(receiver->quit(), 0);
}

// The console process dies in the middle of a synchronisation: the editor host keeps running,
// ends the synchronisation, reports the port gone and goes offline; the console started again
// under its name gets the editor's ports back, online, and a change crosses again.
void TestJackTwoProcess::consoleVanishesMidTransfer()
{
    // Paced as a real console's cable, so the synchronisation is surely under way at the kill.
    QVERIFY2(startConsole(true), qPrintable(m_console->tail()));
    QVERIFY2(startEditor(), qPrintable(m_editor->tail()));
    QVERIFY(connectEditorToConsole());
    QVERIFY(m_editor->command(QStringLiteral("show")).startsWith(QLatin1String("ok")));
    // What a user sees: the stereo master panel's online indicator, lit while the console's
    // online answers come (every 5 s), dark 10 s after the last.
    QCOMPARE(m_editor->command(QStringLiteral("menu Windows Master")),
             QStringLiteral("ok menu Windows/Master"));
    const QString indicator =
        QStringLiteral("widget editorhostWindow/\"Stereo Dock Window\"/master_online_indicator");
    const QRegularExpression lit(QStringLiteral("^ok COnOffButton value=1 "));
    const QRegularExpression dark(QStringLiteral("^ok COnOffButton value=0 "));
    const int onlineMs = 20000;
    QVERIFY2(m_editor->poll(indicator, lit, onlineMs).contains(lit), "never online");
    const QRegularExpression reservedPorts(QStringLiteral("; reserved (\\d+ \\d+)$"));
    const QString reserved =
        reservedPorts.match(m_editor->command(QStringLiteral("ports"))).captured(1);
    QVERIFY(!reserved.isEmpty());

    m_editor->send(QStringLiteral("sync receive all"));
    // Under way: the console has answered a part of the editor's requests.
    const QRegularExpression underWay(QStringLiteral("sent ([2-9]\\d|\\d{3,}),"));
    const QString midway = m_console->poll(QStringLiteral("jack"), underWay);
    QVERIFY2(midway.contains(underWay), qPrintable(midway));
    m_console->kill();

    // The synchronisation fails rather than hangs or claims success; the host goes on.
    const QString ended = m_editor->waitForAnswer(60000);
    QVERIFY2(ended.startsWith(QLatin1String("error: sync receive all: status 1460 failed")),
             qPrintable(ended));
    QVERIFY2(ended.contains(QLatin1String("Please ensure that your cables are connected.")),
             qPrintable(ended));
    QVERIFY(m_editor->running());
    for (const QString& port : {QStringLiteral(":midi_in_1"), QStringLiteral(":midi_out_1")}) {
        const QRegularExpression gone(QStringLiteral("^jack: ") +
                                      QRegularExpression::escape(consoleName() + port) +
                                      QStringLiteral(" went away"));
        QVERIFY2(!m_editor->waitForLine(gone).isEmpty(),
                 qPrintable(m_editor->reports().join('\n')));
    }
    const QString unplugged = m_editor->command(QStringLiteral("ports"));
    QVERIFY2(unplugged.endsWith(QLatin1String("; reserved none")), qPrintable(unplugged));
    QVERIFY2(m_editor->poll(indicator, dark, onlineMs).contains(dark), "never offline");

    m_console = std::make_unique<HostProcess>(QStringLiteral("console-only again"));
    QVERIFY2(startConsole(), qPrintable(m_console->tail()));
    // The same ports, found again by name, reserved again.
    const QString back = m_editor->poll(QStringLiteral("ports"), reservedPorts);
    QCOMPARE(reservedPorts.match(back).captured(1), reserved);
    QVERIFY2(m_editor->poll(indicator, lit, onlineMs).contains(lit), "never online again");

    QCOMPARE(m_editor->command(QStringLiteral("set kInputFader kFader 9 640")),
             QStringLiteral("ok set kInputFader kFader 9 640"));
    QCOMPARE(m_console->poll(QStringLiteral("console get kInputFader kFader 9"),
                             exactly(QStringLiteral("ok 640"))),
             QStringLiteral("ok 640"));
    QCOMPARE(m_console->command(QStringLiteral("console set kInputFader kFader 10 210")),
             QStringLiteral("ok console set kInputFader kFader 10 210"));
    QCOMPARE(m_editor->poll(QStringLiteral("get kInputFader kFader 10"),
                            exactly(QStringLiteral("ok get kInputFader kFader 10 210"))),
             QStringLiteral("ok get kInputFader kFader 10 210"));
    // The failed synchronisation makes the run's exit code 1; the teardown must still end it.
    QCOMPARE(m_editor->quit(), 1);
    QCOMPARE(m_console->quit(), 0);
}

QTEST_GUILESS_MAIN(TestJackTwoProcess)

#include "tst_jacktwoprocess.moc"
