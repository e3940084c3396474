/*
 * Feeds JackRouting lists of reserved output and input ports, then checks the changes it returns
 * and its lookups from pair to port and back. Changes are compared as short words in a list, so
 * their order is tested too: outputs before inputs, and a freed pair before it is taken again.
 * Routing state carries over from one call to the next, so each test builds its own object and the
 * sequence of its calls matters.
 */
#include "host/JackRouting.h"

#include <QTest>

using Change = JackRouting::Change;
// The macro specialises a Qt template, so it has to stand outside the unnamed namespace; the test
// table's Ports columns are of this type.
Q_DECLARE_METATYPE(std::vector<std::uint32_t>)

namespace {

using Ports = std::vector<std::uint32_t>;

// "o1=7": pair 1's output leads to port 7, "i2=0": pair 2's input to none.
QStringList describe(const std::vector<Change>& changes)
{
    QStringList words;
    for (const Change& c : changes)
        words << QStringLiteral("%1%2=%3")
                     .arg(c.output ? QStringLiteral("o") : QStringLiteral("i"))
                     .arg(c.pair)
                     .arg(c.port);
    return words;
}

} // namespace

class TestJackRouting : public QObject
{
    Q_OBJECT

private slots:
    // Two rounds of the editor's reservations; the changes the second round makes.
    void reservedPortsTakeTheLowestFreePairAndKeepIt_data()
    {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<Ports>("outputsBefore");
        QTest::addColumn<Ports>("inputsBefore");
        QTest::addColumn<Ports>("outputs");
        QTest::addColumn<Ports>("inputs");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("the first reservation")
            << 1 << Ports{} << Ports{} << Ports{6} << Ports{5} << QStringList{"o1=6", "i1=5"};
        QTest::newRow("nothing changed")
            << 1 << Ports{6} << Ports{5} << Ports{6} << Ports{5} << QStringList{};
        QTest::newRow("released") << 1 << Ports{6} << Ports{5} << Ports{} << Ports{5}
                                  << QStringList{"o1=0"};
        QTest::newRow("moved to another port: the pair is freed, then taken")
            << 1 << Ports{6} << Ports{5} << Ports{8} << Ports{5} << QStringList{"o1=0", "o1=8"};
        QTest::newRow("more reservations than pairs: the first ones routed")
            << 1 << Ports{} << Ports{} << Ports{6, 8} << Ports{} << QStringList{"o1=6"};
        QTest::newRow("the k-th reserved port on pair k")
            << 3 << Ports{} << Ports{} << Ports{9, 6, 8} << Ports{7}
            << QStringList{"o1=9", "o2=6", "o3=8", "i1=7"};
        // List position counts only for a port not yet routed: 8 moves from second to first but
        // stays on pair 2.
        QTest::newRow("a routed port stays on its pair when an earlier one goes")
            << 2 << Ports{6, 8} << Ports{} << Ports{8} << Ports{} << QStringList{"o1=0"};
        // Port 10 is second in the list yet lands on pair 1, the one port 6 gave up.
        QTest::newRow("a new port takes the freed pair")
            << 2 << Ports{6, 8} << Ports{} << Ports{8, 10} << Ports{}
            << QStringList{"o1=0", "o1=10"};
    }

    void reservedPortsTakeTheLowestFreePairAndKeepIt()
    {
        QFETCH(int, pairs);
        QFETCH(Ports, outputsBefore);
        QFETCH(Ports, inputsBefore);
        QFETCH(Ports, outputs);
        QFETCH(Ports, inputs);
        QFETCH(QStringList, changes);
        JackRouting routing(pairs);
        // This round only sets the starting state, so its changes are not compared.
        routing.follow(outputsBefore, inputsBefore);
        QCOMPARE(describe(routing.follow(outputs, inputs)), changes);
        // Every reserved port that has a pair is found on it, and nothing else is.
        for (bool output : {true, false}) {
            const Ports& reserved = output ? outputs : inputs;
            int routed = 0;
            for (int pair = 1; pair <= pairs; ++pair) {
                const std::uint32_t port = routing.portOn(pair, output);
                // Port 0 marks an unrouted pair and would not be found among the reserved ports.
                if (!port)
                    continue;
                ++routed;
                QVERIFY(std::find(reserved.begin(), reserved.end(), port) != reserved.end());
                QCOMPARE(routing.pairOf(port, output), pair);
            }
            // Catches a reserved port left out: two ports on one pair must give 1 routed, one port
            // on three pairs also 1.
            QCOMPARE(routed, std::min(int(reserved.size()), pairs));
        }
    }

    void aPortSentToWithoutAReservationTakesAFreePair()
    {
        JackRouting routing(2);
        routing.follow({6}, {});
        Change change{};
        QCOMPARE(routing.claim(6, &change), 1); // reserved already: no change
        QCOMPARE(routing.claim(9, &change), 2);
        QCOMPARE(describe({change}), QStringList{"o2=9"});
        // A repeated claim returns the pair already held, and a caller that doesn't want the
        // change may pass null.
        QCOMPARE(routing.claim(9, nullptr), 2);
        // No pair left.
        QCOMPARE(routing.claim(11, &change), 0);
        QCOMPARE(routing.pairOf(11, true), 0);
        // A reservation goes before what was only sent to; the sent-to port stays routed while
        // the reservations leave it its pair.
        QCOMPARE(describe(routing.follow({6}, {})), QStringList{});
        QCOMPARE(routing.portOn(2, true), 9u);
        // Port 12 displaces 9 in a single change, with no "o2=0" before it.
        QCOMPARE(describe(routing.follow({6, 12}, {})), QStringList{"o2=12"});
        QCOMPARE(routing.pairOf(9, true), 0);
    }

    void aServerGoneLeavesEverySideUnrouted()
    {
        JackRouting routing(2);
        routing.follow({6, 8}, {5});
        // Input pair 2 was never routed, so it gives no word. The extra parentheses keep the
        // commas from splitting the macro's arguments.
        QCOMPARE(describe(routing.clear()), (QStringList{"o1=0", "o2=0", "i1=0"}));
        QCOMPARE(routing.portOn(1, true), 0u);
        QCOMPARE(routing.portOn(1, false), 0u);
        QCOMPARE(describe(routing.clear()), QStringList{});
        // Pairs run from 1 to 2 here; the numbers just outside answer 0.
        QCOMPARE(routing.portOn(0, true), 0u);
        QCOMPARE(routing.portOn(3, true), 0u);
    }
};

QTEST_GUILESS_MAIN(TestJackRouting)
#include "tst_jackrouting.moc"
