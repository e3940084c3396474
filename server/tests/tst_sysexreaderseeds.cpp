// The seeds of the reader's fuzzer against the running editor's reader: each seed is what it
// says (its messages taken, its transfers delivered), so that the fuzzer starts from every kind
// of message the reader takes and not from inputs it refuses at the first byte.
#include "server/TMemAPI.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The seed's messages as the host cuts them, each up to and including its F7.
std::vector<Bytes> messagesOf(const QByteArray& seed)
{
    std::vector<Bytes> out;
    Bytes current;
    for (const char c : seed) {
        current.push_back(std::uint8_t(c));
        if (std::uint8_t(c) == 0xF7) {
            out.push_back(current);
            current.clear();
        }
    }
    if (!current.empty())
        out.push_back(current);
    return out;
}

QString resultsOf(TMemAPI& server, const QByteArray& seed)
{
    QString out;
    for (const Bytes& m : messagesOf(seed)) {
        switch (server.sysExReader().read(int(m.size()), m.data())) {
        case TSysExReader::kApplied:
            out += 'a';
            break;
        case TSysExReader::kIgnored:
            out += 'i';
            break;
        case TSysExReader::kRefused:
            out += 'r';
            break;
        case TSysExReader::kRejected:
            out += 'x';
            break;
        }
    }
    return out;
}

} // namespace

class tst_SysExReaderSeeds : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QProcess seeds;
        seeds.start(QStringLiteral(SEEDS_PROGRAM), {m_folder.path()});
        QVERIFY(seeds.waitForFinished(60000));
        QCOMPARE(seeds.exitCode(), 0);
    }

    // Per seed, what the reader makes of each message: a applied, x rejected (a block out of
    // order, a function the library refuses), i ignored, r refused.
    void seedsAreTaken_data()
    {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("pattern"); // a regular expression over the results
        QTest::newRow("parameter changes of every kind") << "param-kinds.syx"
                                                         << "aaaaa";
        QTest::newRow("block over all indexes") << "block-all-indexes.syx"
                                                << "a";
        // Per module: store, the store left to the editor (queued to be fetched), recall,
        // title, clear; the automix library fetches a stored automix and has no entry for
        // the rest.
        QTest::newRow("library functions") << "functions.syx"
                                           << "(aaaaa){8}aaxxx";
        // Store, patch link, protect, unprotect, move.
        QTest::newRow("scene functions") << "scene-functions.syx"
                                         << "aaaaa";
        QTest::newRow("automix functions") << "automix-functions.syx"
                                           << "[ax]{3}";
        QTest::newRow("scene index table") << "index-table-scenes.syx"
                                           << "a";
        QTest::newRow("automix index table") << "index-table-automix.syx"
                                             << "a";
        QTest::newRow("meters, time code, online") << "meter-and-time-code.syx"
                                                   << "aaa";
        for (const char category : {'Q', 'G', 'Y', 'E', 'H', 'R', 'O', 'm'})
            QTest::addRow("stored entry %c", category)
                << QString("bulk-stored-%1.syx").arg(category) << "a+";
        QTest::newRow("collections") << "bulk-collections.syx"
                                     << "aaaaa";
        QTest::newRow("control collection") << "bulk-control-two-blocks.syx"
                                            << "aa";
        QTest::newRow("current data and the marker") << "bulk-current.syx"
                                                     << "aaaaa";
        QTest::newRow("current scene") << "bulk-current-scene.syx"
                                       << "a+";
        QTest::newRow("empty entry, plug-in card") << "bulk-empty-and-card.syx"
                                                   << "aa";
        QTest::newRow("complete transfer") << "multi-block-complete.syx"
                                           << "aaa";
        QTest::newRow("after a lost middle block") << "multi-block-after-lost-middle.syx"
                                                   << "axaaa";
        QTest::newRow("after a lost last block") << "multi-block-after-lost-last.syx"
                                                 << "a+";
        // Blocks 0, 1, then (block 2 lost) blocks 3 and 4 of entry 41 dropped, then entry 42
        // whole.
        QTest::newRow("a transfer after an interrupted one") << "multi-block-interleaved.syx"
                                                             << "aaxxa{5}";
    }
    void seedsAreTaken()
    {
        QFETCH(QString, seed);
        QFETCH(QString, pattern);
        QFile file(QDir(m_folder.path()).filePath(seed));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(seed));
        TMemAPI server(nullptr);
        server.consoleInput().setPreferenceFlags(0xFFFFFFFFu);
        const QString results = resultsOf(server, file.readAll());
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(pattern))
                     .match(results)
                     .hasMatch(),
                 qPrintable(results));
    }
};

QTEST_MAIN(tst_SysExReaderSeeds)
#include "tst_sysexreaderseeds.moc"
