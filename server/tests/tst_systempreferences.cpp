// The editor's preferences: defaults, the flag word, document marking and the stream form.
#include "server/TMemAPI.h"
#include "server/TSystemPreferences.h"

#include <QtTest>

#include <memory>

// Checks a preferences object on its own and inside a server, from its defaults to its stored
// form. Values are addressed by an integer key and come back as QVariant, and some of them also
// show up as bits of the flag word. The tests on document marking and on the full stream form
// reach the object through a server, because the dirty flag is kept there. The loading test
// depends on its order: save, set the port that may be kept, clear the dirty flag, then load.
class tst_SystemPreferences : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QVariant>("value");
        const QString nullPort = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
        QTest::newRow("1 device") << 1 << QVariant(0);
        QTest::newRow("2 send channel") << 2 << QVariant(1);
        QTest::newRow("3 follow channel") << 3 << QVariant(1);
        QTest::newRow("4 send layer") << 4 << QVariant(1);
        QTest::newRow("5 follow layer") << 5 << QVariant(1);
        QTest::newRow("6 patch confirm") << 6 << QVariant(0);
        QTest::newRow("7 store confirm") << 7 << QVariant(1);
        QTest::newRow("8 recall confirm") << 8 << QVariant(0);
        QTest::newRow("9 input port") << 9 << QVariant(nullPort);
        QTest::newRow("10 output port") << 10 << QVariant(nullPort);
        QTest::newRow("11 window control") << 11 << QVariant(1);
        QTest::newRow("12 sound mode") << 12 << QVariant(0);
        // A key without a preference gives an invalid QVariant, which differs from a variant
        // holding 0.
        QTest::newRow("13 none") << 13 << QVariant();
    }
    void defaults()
    {
        QFETCH(int, key);
        QFETCH(QVariant, value);
        TSystemPreferences p;
        // On a fresh object both ways of asking must agree, since nothing has been set that could
        // hide the default.
        QCOMPARE(p.getProperty(key), value);
        QCOMPARE(p.getDefault(key), value);
    }

    void freshGuidIsNull()
    {
        TSystemPreferences p;
        QVERIFY(p.getGUID(false).isNull());
        QVERIFY(p.getGUID(true).isNull());
    }

    // Keys 2 and 3 own bits 0x1 and 0x2, key 12 owns 0x20, and key 1 fills the byte under 0xFF00,
    // so 5 becomes 5 << 8 = 0x500.
    void flagWord_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("key 2 off") << 2 << 0 << 0x1u << 0x0u;
        QTest::newRow("key 3 off") << 3 << 0 << 0x2u << 0x0u;
        QTest::newRow("key 12 on") << 12 << 1 << 0x20u << 0x20u;
        QTest::newRow("key 1 = 5") << 1 << 5 << 0xFF00u << 0x500u;
    }
    void flagWord()
    {
        QFETCH(int, key);
        QFETCH(int, value);
        QFETCH(quint32, mask);
        QFETCH(quint32, expected);
        TSystemPreferences p;
        p.setProperty(key, value);
        // The mask cuts out the bits of the key under test, because the other defaults set bits of
        // their own in the same word.
        QCOMPARE(p.flags() & mask, expected);
    }

    void changeMarksDocument()
    {
        std::unique_ptr<TMemAPIBasic> server(MemAPIBasicInstance(nullptr));
        QVERIFY(!server->documentDirty());
        server->preferences().setProperty(3, 0);
        QVERIFY(server->documentDirty());
        QCOMPARE(server->preferenceFlags() & 0x2u, 0u);
        server->setDocumentDirty(false);
        // Key 3 already holds 0, so this write changes nothing and must leave the document clean;
        // the first write went from the default 1 to 0 and marked it.
        server->preferences().setProperty(3, 0);
        QVERIFY(!server->documentDirty());
        server->preferences().setProperty(1, 5);
        QCOMPARE(server->midiCommunicationChannel(), 5);
    }

    void streamRoundTrip_data()
    {
        QTest::addColumn<bool>("keepPorts");
        QTest::newRow("ports from stream") << false;
        QTest::newRow("keep ports") << true;
    }
    void streamRoundTrip()
    {
        QFETCH(bool, keepPorts);
        const QUuid streamed = QUuid::createUuid();
        const QUuid current = QUuid::createUuid();
        TSystemPreferences a;
        a.setProperty(1, 3);
        a.setProperty(4, 0);
        a.setProperty(9, streamed.toString());
        QByteArray data;
        {
            QDataStream out(&data, QIODevice::WriteOnly);
            a.saveViaStream(out);
        }
        // The stored form: the count, then value and key in ascending key order.
        {
            QDataStream in(data);
            QVariant count;
            QVariant value;
            qint32 key = 0;
            in >> count;
            // Three keys were set, so three are stored; defaults that were left alone are not
            // written.
            QCOMPARE(count.toInt(), 3);
            in >> value >> key;
            QCOMPARE(key, 1);
            QCOMPARE(value.toInt(), 3);
            in >> value >> key;
            QCOMPARE(key, 4);
            in >> value >> key;
            QCOMPARE(key, 9);
        }
        std::unique_ptr<TMemAPIBasic> server(MemAPIBasicInstance(nullptr));
        TSystemPreferences& b = server->preferences();
        b.setProperty(9, current.toString());
        server->setDocumentDirty(false);
        QDataStream in(data);
        b.loadViaStream(in, keepPorts);
        // Loading is not an edit: the values change but the document stays clean.
        QVERIFY(!server->documentDirty());
        QCOMPARE(b.getProperty(1).toInt(), 3);
        QCOMPARE(b.getProperty(4).toInt(), 0);
        QCOMPARE(b.flags(), a.flags());
        // With keepPorts the port set before loading wins over the one in the stream, while the
        // other keys are taken from the stream in both cases.
        QCOMPARE(b.getGUID(false), keepPorts ? current : streamed);
    }

    void shortStreamLeavesRestUnset()
    {
        QByteArray data;
        {
            QDataStream out(&data, QIODevice::WriteOnly);
            // The count promises three entries but just one follows, key 1 with the value 7.
            out << QVariant(3) << QVariant(7) << qint32(1);
        }
        TSystemPreferences p;
        QDataStream in(data);
        p.loadViaStream(in, false);
        QCOMPARE(p.getProperty(1).toInt(), 7);
        // Key 2 was not in the stream and still answers with its default, so the missing entries
        // do not turn into zeros.
        QCOMPARE(p.getProperty(2).toInt(), 1);
    }
};

QTEST_MAIN(tst_SystemPreferences)
#include "tst_systempreferences.moc"
