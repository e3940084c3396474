/*
 * Checks how a document is written to a host's stream and read back, as a four-byte length with
 * the high byte first, followed by that many bytes. Many tests call TPersistBlock directly, with a
 * DocumentServer standing for the server and a MemoryStream that can be told to hand out small
 * pieces or to run full. The last two go through the component's IPersistStream, before and after
 * MPConnect. Two rules run through the tests: a block above kSizeMax is refused both ways, and the
 * dirty flag falls only after the whole block is written.
 */
#include "appserver/tests/HostLoop.h"
#include "shell/CompIMPInitialise.h"
#include "shell/StreamInt4.h"
#include "shell/TPersistBlock.h"

#include "DocumentServer.h"
#include "FakeHost.h"
#include "MemoryStream.h"

#include <QTest>

namespace {

// Bytes that differ from one place to the next, so that a shifted or cut payload shows.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The sequence runs 3, 10, 17 and wraps at 251, so index 36 gives 255 % 251 = 4. As 251 is
    // prime, the pattern repeats every 251 bytes and does not line up with power-of-two buffer
    // sizes.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + 3) % 251);
    return bytes;
}

// The pointer carries a reference that the caller must release; it stays null if the interface is
// refused.
IPersistStream* persistStreamOf(CompIMPInitialise* init)
{
    IPersistStream* persist = nullptr;
    init->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist));
    return persist;
}

} // namespace

class TestPersistStream : public QObject
{
    Q_OBJECT

private slots:
    void saveWritesLengthThenDocument_data();
    void saveWritesLengthThenDocument();
    void loadGivesServerThePayload_data();
    void loadGivesServerThePayload();
    void loadRefusesBadBlock_data();
    void loadRefusesBadBlock();
    void loadAnswersServerCode();
    void saveClearsDirtyOnlyOnceWritten_data();
    void saveClearsDirtyOnlyOnceWritten();
    void saveRefusesDocumentBeyondLimit();
    void int4Helpers_data();
    void int4Helpers();
    void componentWithoutServer();
    void componentOnConnectedEditor();
};

// 300 is 0x12c and 70000 is 0x11170, which no longer fits 16 bits, so a length cut to two bytes
// would show.
void TestPersistStream::saveWritesLengthThenDocument_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("lengthWord");
    QTest::newRow("empty document") << 0 << QByteArray::fromHex("00000000");
    QTest::newRow("300 bytes") << 300 << QByteArray::fromHex("0000012c");
    QTest::newRow("70000 bytes") << 70000 << QByteArray::fromHex("00011170");
}

void TestPersistStream::saveWritesLengthThenDocument()
{
    QFETCH(int, size);
    QFETCH(QByteArray, lengthWord);
    DocumentServer server;
    server.document = pattern(size);
    MemoryStream stream;
    QCOMPARE(TPersistBlock::save(server, &stream, false), S_OK);
    QCOMPARE(stream.data.size(), qsizetype(4 + size));
    QCOMPARE(stream.data.left(4), lengthWord);
    QCOMPARE(stream.data.mid(4), server.document);
    // Comparing the whole list also proves that the server was asked to save exactly once.
    QCOMPARE(server.saveModes, QList<int>{-1});

    // What was saved loads back as the same document.
    DocumentServer other;
    QCOMPARE(TPersistBlock::load(other, &stream), S_OK);
    QCOMPARE(other.loaded, server.document);
}

// piece is the most that one read hands out, with 0 for no limit. A stream may answer with fewer
// bytes than asked, so load has to go on reading until the block is complete.
void TestPersistStream::loadGivesServerThePayload_data()
{
    QTest::addColumn<int>("piece");
    QTest::addColumn<int>("size");
    QTest::newRow("one read") << 0 << 300;
    QTest::newRow("a byte a read") << 1 << 300;
    QTest::newRow("seven bytes a read") << 7 << 300;
    QTest::newRow("no payload") << 0 << 0;
}

// The length word is put together from two zero bytes and the two low bytes of size, 300 giving 01
// and 2c. Sizes in the table must therefore stay below 65536.
void TestPersistStream::loadGivesServerThePayload()
{
    QFETCH(int, piece);
    QFETCH(int, size);
    const QByteArray payload = pattern(size);
    // The bytes after the block belong to whatever the host keeps there.
    MemoryStream stream(QByteArray::fromHex("0000") + char(size >> 8) + char(size & 0xFF) +
                        payload + QByteArray("host's own"));
    stream.piece = ULONG(piece);
    DocumentServer server;
    QCOMPARE(TPersistBlock::load(server, &stream), S_OK);
    QCOMPARE(server.loaded, payload);
    QCOMPARE(server.loadModes, QList<int>{-1});
    // For 300 bytes the stream must stand at 304, with the host's following bytes unread.
    QCOMPARE(stream.position, qsizetype(4 + size));
}

// The blocks fail at different points: no length, half a length, 299 bytes where 300 are promised,
// and lengths that must be refused for their size. 0x01000001 is 16777217, one more than the
// limit.
void TestPersistStream::loadRefusesBadBlock_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("length word cut short") << QByteArray::fromHex("000001");
    QTest::newRow("payload shorter than its length")
        << QByteArray::fromHex("0000012c") + pattern(299);
    QTest::newRow("length of 4 GiB") << QByteArray::fromHex("ffffffff") + pattern(64);
    QTest::newRow("one byte beyond 16 MiB") << QByteArray::fromHex("01000001") + pattern(64);
}

void TestPersistStream::loadRefusesBadBlock()
{
    QFETCH(QByteArray, block);
    MemoryStream stream(block);
    DocumentServer server;
    // The two values differ on purpose: a code of 2 after the load can only have come from the
    // word clock master.
    server.setWordClockMaster(2);
    server.setFrequencyCode(1);
    QCOMPARE(TPersistBlock::load(server, &stream), E_FAIL);
    // The server must not be handed a partial document, so it is not called at all.
    QVERIFY(server.loadModes.isEmpty());
    // The sample frequency is set up again whatever the stream held.
    QCOMPARE(server.frequencyCode(), 2);
}

// The server's own failure code has to reach the host unchanged, not flattened to E_FAIL. The
// payload was delivered and the sample frequency set up even so.
void TestPersistStream::loadAnswersServerCode()
{
    MemoryStream stream(QByteArray::fromHex("00000003") + "abc");
    DocumentServer server;
    server.loadResult = int(0x80000008u);
    server.setWordClockMaster(3);
    QCOMPARE(TPersistBlock::load(server, &stream), HRESULT(0x80000008u));
    QCOMPARE(server.loaded, QByteArray("abc"));
    QCOMPARE(server.frequencyCode(), 3);

    // A block of exactly the largest size is taken.
    MemoryStream largest(QByteArray::fromHex("01000000") + pattern(TPersistBlock::kSizeMax));
    // The server object is used again, so its failing answer has to be taken back first.
    server.loadResult = 0;
    QCOMPARE(TPersistBlock::load(server, &largest), S_OK);
    QCOMPARE(server.loaded.size(), qsizetype(TPersistBlock::kSizeMax));
}

// A capacity of -1 sets no limit, and a complete block is 4 + 300 = 304 bytes. With room for 100,
// the length word and 96 bytes of payload get in before the stream is full.
void TestPersistStream::saveClearsDirtyOnlyOnceWritten_data()
{
    QTest::addColumn<bool>("clearDirty");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<bool>("shortWriteSucceeds");
    QTest::addColumn<int>("serverResult");
    QTest::addColumn<HRESULT>("result");
    QTest::addColumn<bool>("dirtyAfter");
    QTest::addColumn<int>("bytesWritten");
    QTest::newRow("kept, clearing") << true << -1 << false << 0 << S_OK << false << 304;
    QTest::newRow("kept, not clearing") << false << -1 << false << 0 << S_OK << true << 304;
    QTest::newRow("length word refused") << true << 0 << false << 0 << E_FAIL << true << 0;
    QTest::newRow("payload cut short") << true << 100 << false << 0 << E_FAIL << true << 100;
    // The stream reports success here although it took less than it was given, so save has to
    // compare the written count and cannot rely on the status.
    QTest::newRow("short write answered S_OK") << true << 100 << true << 0 << E_FAIL << true << 100;
    // Nothing is written in this case, not even the length word: the server must have produced its
    // document before save touches the stream.
    QTest::newRow("server cannot write its document")
        << true << -1 << false << -3 << HRESULT(-3) << true << 0;
}

void TestPersistStream::saveClearsDirtyOnlyOnceWritten()
{
    QFETCH(bool, clearDirty);
    QFETCH(int, capacity);
    QFETCH(bool, shortWriteSucceeds);
    QFETCH(int, serverResult);
    QFETCH(HRESULT, result);
    QFETCH(bool, dirtyAfter);
    QFETCH(int, bytesWritten);
    DocumentServer server;
    server.document = pattern(300);
    server.saveResult = serverResult;
    // Set before saving, so a flag that is false afterwards was cleared by save itself.
    server.setDocumentDirty(true);
    MemoryStream stream;
    stream.capacity = capacity;
    stream.shortWriteSucceeds = shortWriteSucceeds;
    QCOMPARE(TPersistBlock::save(server, &stream, clearDirty), result);
    QCOMPARE(server.documentDirty(), dirtyAfter);
    QCOMPARE(stream.data.size(), qsizetype(bytesWritten));
}

// One byte over the limit must be noticed before the length word goes out; otherwise the host
// would keep a block that load refuses.
void TestPersistStream::saveRefusesDocumentBeyondLimit()
{
    DocumentServer server;
    server.document = pattern(TPersistBlock::kSizeMax + 1);
    server.setDocumentDirty(true);
    MemoryStream stream;
    QCOMPARE(TPersistBlock::save(server, &stream, true), E_FAIL);
    QVERIFY(stream.data.isEmpty());
    QVERIFY(server.documentDirty());
}

// 0x01020304 fixes the byte order, and 0x80000001 would expose a value that is treated as signed
// on its way.
void TestPersistStream::int4Helpers_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("300") << 300u << QByteArray::fromHex("0000012c");
    QTest::newRow("high bit") << 0x80000001u << QByteArray::fromHex("80000001");
    QTest::newRow("all bytes differ") << 0x01020304u << QByteArray::fromHex("01020304");
}

void TestPersistStream::int4Helpers()
{
    QFETCH(quint32, value);
    QFETCH(QByteArray, bytes);
    MemoryStream stream;
    QCOMPARE(NS_Utilities::write_int4(&stream, value), S_OK);
    QCOMPARE(stream.data, bytes);
    std::uint32_t read = 0;
    QCOMPARE(NS_Utilities::read_int4(&stream, read), S_OK);
    QCOMPARE(quint32(read), value);
    // Nothing left: a read of fewer than four bytes fails and leaves the value alone.
    QCOMPARE(NS_Utilities::read_int4(&stream, read), E_FAIL);
    QCOMPARE(quint32(read), value);
}

// A component that was never connected can still tell its class and its largest size, as neither
// needs a document.
void TestPersistStream::componentWithoutServer()
{
    auto* init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    IPersistStream* persist = persistStreamOf(init);
    QVERIFY(persist);
    // Zeroed first, so the match below shows that GetClassID filled it in.
    CFUUIDBytes id{};
    QCOMPARE(persist->GetClassID(&id), S_OK);
    QVERIFY(IsEqualIID(id, CLSID_CompIMPInitialise));
    QCOMPARE(persist->GetClassID(nullptr), E_FAIL);
    ULARGE_INTEGER size{0};
    QCOMPARE(persist->GetSizeMax(&size), S_OK);
    QCOMPARE(size.QuadPart, quint64(16777216));
    QCOMPARE(persist->GetSizeMax(nullptr), E_FAIL);
    // Before the first connect there is no document to tell of, to keep or to load.
    QCOMPARE(persist->IsDirty(), E_FAIL);
    MemoryStream stream(QByteArray::fromHex("00000000"));
    QCOMPARE(persist->Load(&stream), E_FAIL);
    // Load must refuse before it reads, leaving the host's stream where it was.
    QCOMPARE(stream.position, qsizetype(0));
    QCOMPARE(persist->Save(&stream, true), E_FAIL);
    // These are the four bytes the stream was created with; Save has added nothing.
    QCOMPARE(stream.data.size(), qsizetype(4));
    // The interface holds a reference on the component, so it must go first for the last Release
    // to reach zero.
    persist->Release();
    QCOMPARE(init->Release(), ULONG(0));
}

void TestPersistStream::componentOnConnectedEditor()
{
    auto* init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    FakeHost host;
    FakeOutput output;
    ULONG flags = 0;
    // Connecting is what gives the component its memory server; without it the calls below would
    // fail as in componentWithoutServer.
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    IPersistStream* persist = persistStreamOf(init);
    TMemAPIBasic* server = init->memoryServer();
    server->setDocumentDirty(true);
    QCOMPARE(persist->IsDirty(), S_OK);
    server->setDocumentDirty(false);
    // A clean document is E_FAIL, not S_FALSE.
    QCOMPARE(persist->IsDirty(), E_FAIL);

    QCOMPARE(persist->Load(nullptr), E_FAIL);
    QCOMPARE(persist->Save(nullptr, true), E_FAIL);
    MemoryStream oversized(QByteArray::fromHex("ffffffff") + pattern(16));
    QCOMPARE(persist->Load(&oversized), E_FAIL);
    // The length word has been read and the size refused, so none of the 16 bytes after it are
    // taken.
    QCOMPARE(oversized.position, qsizetype(4));

    ULARGE_INTEGER size{0};
    QCOMPARE(persist->GetSizeMax(&size), S_OK);
    QCOMPARE(size.QuadPart, quint64(TPersistBlock::kSizeMax));
    persist->Release();
    QCOMPARE(init->MPDisconnect(), S_OK);
    // Lets anything still queued after the disconnect run while the component exists.
    runHostLoopFor(20);
    QCOMPARE(init->Release(), ULONG(0));
}

APPSERVER_TEST_MAIN(TestPersistStream)

#include "tst_persiststream.moc"
