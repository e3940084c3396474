// The routing keys of the selected-channel window, pressed as a user presses them through the
// stand-in host: each key writes its own switch of the channel's routing to the editor's model
// and to the emulated console, shows that switch as the console sets it, and leaves the other
// switches alone.

#include "host/tests/HostScriptRun.h"

#include <QTest>

namespace {

// The window's input 4, opened by a double click on the channel number of the mixer's fourth
// strip.
const int kChannel = 3;
const QString kWindow = QStringLiteral("Briscai;24");

const QStringList kSwitches = {QStringLiteral("kRoutingBus1"),  QStringLiteral("kRoutingBus2"),
                               QStringLiteral("kRoutingBus3"),  QStringLiteral("kRoutingBus4"),
                               QStringLiteral("kRoutingBus5"),  QStringLiteral("kRoutingBus6"),
                               QStringLiteral("kRoutingBus7"),  QStringLiteral("kRoutingBus8"),
                               QStringLiteral("kRoutingStereo")};

// The bus grid as the window lays it out: two columns of 13 x 12 keys, 5 pixels of margin, one
// of header, 12 between the columns and 2 between the rows; bus 1 top left, bus 2 beside it.
QString busKey(int bus)
{
    const int column = (bus - 1) % 2;
    const int row = (bus - 1) / 2;
    const int x = 5 + column * (13 + 12) + 6;
    const int y = 1 + row * (12 + 2) + 6;
    return QStringLiteral("%1/CompositeRouter @%2,%3").arg(kWindow).arg(x).arg(y);
}

// The script lines that read every switch, in the editor's model, then at the console.
QStringList readSwitches()
{
    QStringList lines;
    for (const QString& name : kSwitches)
        lines << QStringLiteral("get kInputRouting %1 %2").arg(name).arg(kChannel);
    for (const QString& name : kSwitches)
        lines << QStringLiteral("console get kInputRouting %1 %2").arg(name).arg(kChannel);
    return lines;
}

// The values that readSwitches() read, from the answers beginning at the first.
QList<int> switchValues(const QStringList& answers, int first, QString* problem)
{
    QList<int> values;
    for (int i = 0; i < 2 * kSwitches.size(); ++i) {
        const QString answer = answers.value(first + i);
        const QString name = kSwitches.at(i % kSwitches.size());
        const bool editor = i < kSwitches.size();
        const QString expected =
            editor ? QStringLiteral("ok get kInputRouting %1 %2 ").arg(name).arg(kChannel)
                   : QStringLiteral("ok ");
        bool ok = false;
        const int value = answer.startsWith(expected) ? answer.mid(expected.size()).toInt(&ok) : 0;
        if (!ok) {
            *problem = QStringLiteral("answer %1 is not the value of %2: %3")
                           .arg(first + i)
                           .arg(name, answer);
            return {};
        }
        values << value;
    }
    return values;
}

// The values with the one switch at the value given, in the model and at the console.
QList<int> withSwitch(QList<int> values, int which, int value)
{
    values[which] = value;
    values[which + kSwitches.size()] = value;
    return values;
}

} // namespace

class tst_SelectedChannelRouting : public QObject
{
    Q_OBJECT

private slots:
    void keyWritesAndShowsItsOwnSwitch_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("key");
        for (int bus = 1; bus <= 8; ++bus)
            QTest::addRow("bus %d", bus) << bus - 1 << busKey(bus);
        QTest::newRow("stereo") << int(kSwitches.indexOf(QStringLiteral("kRoutingStereo")))
                                << kWindow + QStringLiteral("/stereoButton_sc");
    }

    void keyWritesAndShowsItsOwnSwitch()
    {
        QFETCH(int, which);
        QFETCH(QString, key);
        const QString name = kSwitches.at(which);

        QStringList script = {
            QStringLiteral("connect"),
            QStringLiteral("ports console"),
            QStringLiteral("activate"),
            QStringLiteral("show"),
            QStringLiteral("sleep 300"),
            QStringLiteral("dclick Briscai;23/ChannelStrip%1/chIndex_display").arg(kChannel),
            QStringLiteral("sleep 300")};
        const QString press = QStringLiteral("click ") + key;
        const auto consoleSets = [&](int value) {
            return QStringLiteral("console set kInputRouting %1 %2 %3")
                .arg(name)
                .arg(kChannel)
                .arg(value);
        };
        // The readings: as the window opened; after a press; after a second press; after the
        // console set the switch on; after a press; after the console set it off and a press.
        QList<int> reading;
        reading << int(script.size());
        script << readSwitches() << press << QStringLiteral("wait-idle");
        reading << int(script.size());
        script << readSwitches() << press << QStringLiteral("wait-idle");
        reading << int(script.size());
        script << readSwitches() << consoleSets(1) << QStringLiteral("wait-idle");
        reading << int(script.size());
        script << readSwitches() << press << QStringLiteral("wait-idle");
        reading << int(script.size());
        script << readSwitches() << consoleSets(0) << QStringLiteral("wait-idle") << press
               << QStringLiteral("wait-idle");
        reading << int(script.size());
        script << readSwitches() << QStringLiteral("quit");

        HostScriptRun host;
        QVERIFY2(host.run(script), qPrintable(host.errors()));
        const QStringList& answers = host.answers();
        QVERIFY2(host.exitCode() == 0, qPrintable(answers.join(u'\n') + host.errors()));
        // One answer a line: the reading's answers stand where its lines do.
        QVERIFY2(answers.value(reading.at(0) - 2).startsWith(QStringLiteral("ok dclick")),
                 qPrintable(answers.value(reading.at(0) - 2)));

        QList<QList<int>> values;
        QString problem;
        for (int at : reading) {
            values << switchValues(answers, at, &problem);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        const QList<int>& opened = values.at(0);
        QCOMPARE(opened.at(which), opened.at(which + kSwitches.size()));
        const int was = opened.at(which);
        // A press turns the key's own switch over, in the model and at the console, and
        // nothing else.
        QCOMPARE(values.at(1), withSwitch(opened, which, was ? 0 : 1));
        QCOMPARE(values.at(2), opened);
        // The key shows the switch as the console sets it: a press turns over what it shows.
        QCOMPARE(values.at(3), withSwitch(opened, which, 1));
        QCOMPARE(values.at(4), withSwitch(opened, which, 0));
        QCOMPARE(values.at(5), withSwitch(opened, which, 1));
    }
};

QTEST_GUILESS_MAIN(tst_SelectedChannelRouting)
#include "tst_selectedchannelrouting.moc"
