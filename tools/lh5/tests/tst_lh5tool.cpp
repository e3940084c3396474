#include "memory/CMixerMemory.h"
#include "memory/Lh5Codec.h"

#include <QtTest>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int kSceneBytes = 5544;

QByteArray Random(int count, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    QByteArray bytes(count, '\0');
    for (char& b : bytes)
        b = static_cast<char>(generator());
    return bytes;
}

QByteArray Scene()
{
    CMixerMemory memory;
    memory.Initialize();
    memory.PowerOnReset();
    return QByteArray(reinterpret_cast<const char*>(memory.GetSceneBaseAddress()), kSceneBytes);
}

// What the packer itself makes of data: the file that lh5 pack must write.
QByteArray Packed(const QByteArray& data)
{
    const auto length = static_cast<std::uint32_t>(data.size());
    std::vector<std::uint8_t> packed(mem_Lh5CompBound(length));
    const std::int32_t n = mem_Lh5Comp(data.constData(), length, packed.data(),
                                       static_cast<std::uint32_t>(packed.size()));
    return n < 0 ? QByteArray() : QByteArray(reinterpret_cast<const char*>(packed.data()), n);
}

struct Run
{
    int exitCode;
    QByteArray errors;
};

Run Lh5(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(LH5_PATH), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, process.readAllStandardError()};
    return {process.exitCode(), process.readAllStandardError()};
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestLh5Tool : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_in = m_dir.filePath("in");
        m_packed = m_dir.filePath("packed");
        m_out = m_dir.filePath("out");
        QFile::remove(m_in);
        QFile::remove(m_packed);
        QFile::remove(m_out);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("one byte") << QByteArray("A");
        QTest::newRow("text with repeats") << QByteArray("fader fader fader fader mute mute");
        QTest::newRow("scene after power-on reset") << Scene();
        QTest::newRow("random bytes over several windows") << Random(6000, 21);
    }
    void roundTrip()
    {
        QFETCH(QByteArray, data);
        QVERIFY(WriteFile(m_in, data));

        const Run pack = Lh5({"pack", m_in, m_packed});
        QCOMPARE(pack.exitCode, 0);
        QVERIFY(pack.errors.isEmpty());
        const QByteArray packed = ReadFile(m_packed);
        QCOMPARE(packed, Packed(data));
        const quint32 length = quint32(data.size());
        const char field[4] = {char(length >> 24), char(length >> 16), char(length >> 8),
                               char(length)};
        QCOMPARE(packed.left(4), QByteArray(field, 4));

        const Run unpack = Lh5({"unpack", m_packed, m_out});
        QCOMPARE(unpack.exitCode, 0);
        QVERIFY(unpack.errors.isEmpty());
        QCOMPARE(ReadFile(m_out), data);
    }

    void damaged_data()
    {
        QTest::addColumn<QByteArray>("packed");
        const QByteArray scene = Packed(Scene());
        QTest::newRow("shorter than the length field") << QByteArray("\0\0\1", 3);
        QTest::newRow("length field without a stream") << QByteArray("\0\0\0\x10", 4);
        QTest::newRow("cut by 3 bytes") << scene.left(scene.size() - 3);
        QTest::newRow("cut to half") << scene.left(scene.size() / 2);
        QTest::newRow("length field of 4 GiB") << QByteArray("\xFF\xFF\xFF\xFF", 4) + scene.mid(4);
        // A longer length than the stream gives: the stream ends before it.
        QByteArray longer = scene;
        longer[1] = char(longer[1] + 1);
        QTest::newRow("length field 64 KiB too long") << longer;
        // Two literals announced, but the c table holds one length of 1 alone: no complete code.
        QTest::newRow("incomplete code table")
            << QByteArray("\x00\x00\x00\x02\x00\x02\x20\x04\x10\x0C\x00", 11);
        // A length field made smaller: the stream ends its codes with input left unused.
        for (const int less : {1, 2, 100, 5000}) {
            QByteArray shorter = scene;
            const quint32 length = quint32(kSceneBytes - less);
            shorter[2] = char(length >> 8);
            shorter[3] = char(length & 0xFF);
            QTest::newRow(qPrintable(QStringLiteral("length field %1 less").arg(less))) << shorter;
        }
        const QByteArray random = Packed(Random(3000, 5));
        QTest::newRow("a zero byte behind the stream") << scene + QByteArray(1, '\0');
        QTest::newRow("a byte behind a stream of random data") << random + QByteArray("x");
        QByteArray cutMarked = scene.left(scene.size() - 1);
        cutMarked[cutMarked.size() - 1] = char(cutMarked[cutMarked.size() - 1] | 0x01);
        QTest::newRow("last zero byte cut, a closing bit set") << cutMarked;
        QByteArray marked = scene;
        marked[marked.size() - 1] = '\x80';
        QTest::newRow("closing zero bits not zero") << marked;
    }
    void damaged()
    {
        QFETCH(QByteArray, packed);
        QVERIFY(WriteFile(m_packed, packed));
        const Run unpack = Lh5({"unpack", m_packed, m_out});
        QCOMPARE(unpack.exitCode, 1);
        QVERIFY2(unpack.errors.startsWith("lh5: " + m_packed.toUtf8() + ": "),
                 unpack.errors.constData());
        QVERIFY(!QFile::exists(m_out));
    }

    // Files the console wrote may end their stream inside its closing zeros.
    void cutInsideClosingZeros_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("scene") << Scene();
        QTest::newRow("random data") << Random(3000, 5);
    }
    void cutInsideClosingZeros()
    {
        QFETCH(QByteArray, data);
        const QByteArray packed = Packed(data);
        QVERIFY(WriteFile(m_packed, packed.left(packed.size() - 1)));
        const Run unpack = Lh5({"unpack", m_packed, m_out});
        QCOMPARE(unpack.exitCode, 0);
        QVERIFY(unpack.errors.isEmpty());
        QCOMPARE(ReadFile(m_out), data);
    }

    void missingInput_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("pack") << "pack";
        QTest::newRow("unpack") << "unpack";
    }
    void missingInput()
    {
        QFETCH(QString, command);
        const Run run = Lh5({command, m_dir.filePath("nothing"), m_out});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.errors.contains("cannot read"));
        QVERIFY(!QFile::exists(m_out));
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no arguments") << QStringList();
        QTest::newRow("no output") << QStringList{"pack", "in"};
        QTest::newRow("unknown command") << QStringList{"zip", "in", "out"};
    }
    void usage()
    {
        QFETCH(QStringList, arguments);
        const Run run = Lh5(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.errors.startsWith("usage: lh5"));
    }

private:
    QTemporaryDir m_dir;
    QString m_in;
    QString m_packed;
    QString m_out;
};

QTEST_GUILESS_MAIN(TestLh5Tool)
#include "tst_lh5tool.moc"
