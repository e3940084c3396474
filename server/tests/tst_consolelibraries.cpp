// The console's library traffic through the running editor's own handlers: the function
// messages, index tables and bulk dumps the console sends change the editor's libraries and
// collections, and the editor's library senders build what the console reads.
#include "ElementNumbers.h"
#include "memory/CAutomixLibrary.h"
#include "memory/CCollectionBase.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"
#include "server/tests/ServerTestSupport.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// The same flags go with each direct store, title, protection and parameter write in these tests;
// what differs from test to test is the call, not how the change is marked.
constexpr std::uint32_t kPlanes = TMemAPIBasic::dirtyAllWOhvFlags();

// Spaces are dropped before decoding, so a row may group its digits freely: "29 42726967" and "29
// 42 72 69 67" give the same bytes.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// QByteArray copies the bytes here, so the result stays valid after the message is gone.
QByteArray arrayOf(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A transport that takes nothing.
class RefusingTransport : public FakeTransport
{
public:
    // Returning false lets a sender build its whole message and fail only at the write, a
    // different case from having no transport at all.
    bool write(int, const void*) override { return false; }
};

// Asks for the size first, then has the entry copied into a buffer of exactly that size. A failed
// call and an entry of size 0 both give an empty result, so a test must check for empty before
// comparing: two failures would compare equal.
Bytes entryData(CLibraryBase* library, std::uint16_t entry)
{
    void* address = nullptr;
    std::uint32_t size = 0;
    if (library->GetDataInfo(entry, &address, &size) != 0 || size == 0)
        return {};
    Bytes out(size);
    if (library->GetData(entry, out.data(), size) != 0)
        return {};
    return out;
}

// The counterpart of entryData for a collection, addressed by bank. Failure and size 0 again look
// alike, as an empty result.
Bytes bankData(CCollectionBase* collection, std::uint32_t bank)
{
    void* address = nullptr;
    std::uint32_t size = 0;
    if (collection->GetDataInfo(bank, &address, &size) != 0 || size == 0)
        return {};
    Bytes out(size);
    if (collection->GetData(bank, out.data(), size) != 0)
        return {};
    return out;
}

// A title has up to 16 characters. The seventeenth byte starts as zero and ends the string even
// when the name fills all sixteen, as "From The Desk 16" does.
std::string title(CLibraryBase* library, std::uint16_t entry)
{
    char text[17] = {};
    library->GetTitle(entry, text);
    return text;
}

} // namespace

// Each test works on a fresh editor without a console. Incoming traffic is built with
// NS_SysExMessages and handed to the reader as bytes; outgoing traffic is caught by a recording
// transport and compared byte for byte. Checks then read the libraries and collections directly,
// so a message that is accepted but lands nowhere still fails.
class tst_ConsoleLibraries : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // Collects what the editor writes to its transport, oldest first, so m_sent[0] is the first
    // message since the last clear().
    SentMessages m_sent;

    CMixerMemory* memory() const { return m_server->memory(); }
    CLibraryBase* library(int n) const { return memory()->Library(std::uint32_t(n)); }
    TSysExReader::Result feed(TMemAPI& server, const Bytes& message)
    {
        // Goes straight to the reader, so the test sees its verdict (applied, rejected or
        // refused). TMemAPI::read() answers with a byte count instead and also marks the document.
        return server.sysExReader().read(int(message.size()), message.data());
    }
    TSysExReader::Result feed(const Bytes& message) { return feed(*m_server, message); }
    // What the console sends for a function on an entry of a library.
    static Bytes function(int library, int code, std::uint16_t entry, const Bytes& operands)
    {
        return NS_SysExMessages::functionRequest(0, library, code, entry, operands);
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // entries stored by another.
    void init()
    {
        m_server = std::make_unique<TMemAPI>(nullptr);
        m_sent.clear();
        m_server->assignTransport(m_sent.newTransport());
    }
    // Destroys the server while m_sent still exists. Members are destroyed in reverse order of
    // declaration, so left to the destructor m_sent would go first.
    void cleanup() { m_server.reset(); }

    // Store, title, protection and clear from the console land in each library.
    void functionsChangeTheLibrary_data()
    {
        QTest::addColumn<int>("library");
        QTest::addColumn<int>("entry");
        // channelKind and channel name the source the entry is stored from: 2 and 5 are AUX 5, 4
        // and 0 the stereo bus. The patch rows pass 0 for both.
        QTest::addColumn<int>("channelKind");
        QTest::addColumn<int>("channel");
        QTest::newRow("EQ, from AUX 5") << 4 << 41 << 2 << 5;
        QTest::newRow("gate, from input 3") << 2 << 5 << 0 << 3;
        QTest::newRow("compressor, from the stereo bus") << 3 << 37 << 4 << 0;
        QTest::newRow("channel, from input 39") << 1 << 3 << 0 << 39;
        QTest::newRow("effect, from unit 2") << 6 << 57 << 0 << 2;
        QTest::newRow("input patch") << 7 << 2 << 0 << 0;
        QTest::newRow("output patch") << 8 << 33 << 0 << 0;
    }
    void functionsChangeTheLibrary()
    {
        QFETCH(int, library);
        QFETCH(int, entry);
        QFETCH(int, channelKind);
        QFETCH(int, channel);
        CLibraryBase* target = this->library(library);
        QVERIFY(target);
        // The entry must be empty at the start, or the check after the store would pass without
        // the store.
        QVERIFY(!target->HasValidData(std::uint16_t(entry)));
        const Bytes word = NS_SysExMessages::channelWordOperands(
            library, std::uint16_t(channelKind), std::uint16_t(channel));
        // Cleared first so that the documentDirty() check below can only be met by the message.
        m_server->setDocumentDirty(false);
        // As the host hands it over: the server marks the document.
        const Bytes store = function(library, 4128, std::uint16_t(entry), word);
        QCOMPARE(m_server->read(int(store.size()), store.data()), int(store.size()));
        QVERIFY(target->HasValidData(std::uint16_t(entry)));
        QVERIFY(m_server->documentDirty());

        // Exactly 16 characters. The operands run from name to name + 16 and so leave out the
        // terminating zero, which is no part of the message.
        const char name[] = "From The Desk 16";
        QCOMPARE(feed(function(library, 4160, std::uint16_t(entry), Bytes(name, name + 16))),
                 TSysExReader::kApplied);
        QCOMPARE(title(target, std::uint16_t(entry)), std::string(name));

        // Nothing the console sends is sent back.
        QCOMPARE(m_server->pendingConsoleSends(), 0);
        QCOMPARE(feed(function(library, 4192, std::uint16_t(entry), {})), TSysExReader::kApplied);
        QVERIFY(!target->HasValidData(std::uint16_t(entry)));
    }

    // A recall from the console puts the entry's values back into the channel.
    void recallRestoresTheChannel()
    {
        // The value the store below puts into entry 3, and so the one the recall has to bring
        // back.
        const std::int32_t stored = m_server->getIndParam(kInputFader, 0, 6);
        QCOMPARE(feed(function(1, 4128, 3, NS_SysExMessages::channelWordOperands(1, 0, 6))),
                 TSysExReader::kApplied);
        // Picks a value that surely differs from the stored one: 100, or 200 if 100 is what was
        // stored.
        const std::int32_t changed = stored == 100 ? 200 : 100;
        QCOMPARE(
            m_server->setIndParam(int(kInputFader), 0, 6, changed, kPlanes, TMemAPIBasic::kNoPost),
            0);
        // Proves that the fader really moved; otherwise the last check would hold even if the
        // recall did nothing.
        QCOMPARE(m_server->getIndParam(kInputFader, 0, 6), changed);
        QCOMPARE(feed(function(1, 4096, 3, NS_SysExMessages::channelWordOperands(1, 0, 6))),
                 TSysExReader::kApplied);
        QCOMPARE(m_server->getIndParam(kInputFader, 0, 6), stored);
    }

    // The scene memory's own functions: protection, the patch link and the move.
    void sceneFunctions()
    {
        CSceneMemory* scenes = memory()->GetSceneMemory();
        QCOMPARE(scenes->Store(0, 256, 5, kPlanes), 0);
        QCOMPARE(feed(function(0, 5120, 5, {0x00, 0x01})), TSysExReader::kApplied);
        QCOMPARE(scenes->GetProtect(5), 1);
        QCOMPARE(feed(function(0, 5120, 5, {0x00, 0x00})), TSysExReader::kApplied);
        QCOMPARE(scenes->GetProtect(5), 0);

        // Two operand pairs, input patch first, then output patch: 00 03 is 3 and 00 07 is 7.
        QCOMPARE(feed(function(0, 5152, 5, {0x00, 0x03, 0x00, 0x07})), TSysExReader::kApplied);
        std::uint8_t in = 0, out = 0;
        QCOMPARE(scenes->GetInPatch(5, &in), 0);
        QCOMPARE(scenes->GetOutPatch(5, &out), 0);
        QCOMPARE(int(in), 3);
        QCOMPARE(int(out), 7);
        // A patch number beyond one byte would name another patch: refused whole.
        QCOMPARE(feed(function(0, 5152, 5, {0x02, 0x01, 0x00, 0x04})), TSysExReader::kRejected);
        // The pair 02 01 reads as 2 * 128 + 1 = 257, which cut to one byte would be 1. The input
        // patch must still be the 3 set before.
        QCOMPARE(scenes->GetInPatch(5, &in), 0);
        QCOMPARE(int(in), 3);
        // A protected scene keeps its patches.
        QCOMPARE(feed(function(0, 5120, 5, {0x00, 0x01})), TSysExReader::kApplied);
        QCOMPARE(feed(function(0, 5152, 5, {0x00, 0x04, 0x00, 0x04})), TSysExReader::kRejected);
        QCOMPARE(scenes->GetInPatch(5, &in), 0);
        QCOMPARE(int(in), 3);
    }

    // What the editor's library senders build, and what they answer.
    void senders_data()
    {
        // A call is a word and its numbers, which senders() splits at the spaces. For recall and
        // store they are library, channel kind, channel and entry: "recall 4 2 5 41" is library 4,
        // kind 2, channel 5, entry 41. The other functions give library and entry alone.
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("message");
        const int refused = TMemAPI::kSendRefusedAddress;
        QTest::newRow("recall EQ 41 into AUX 5")
            << "recall 4 2 5 41" << 0 << hex("F0 43 10 3E 7F 10 01 00 29 02 05 F7");
        // The code 4128 is 0x1020 and goes out as 10 26: the low byte also carries the library,
        // here 6 for library 1. Entry 4 is sent as 00 03, one less, and scene 5 below likewise as
        // 00 04. EQ 41, gate 5 and automix 3 go out with their own numbers.
        QTest::newRow("store input 3 into channel library 4")
            << "store 1 0 3 4" << 0 << hex("F0 43 10 3E 7F 10 26 00 03 00 03 F7");
        QTest::newRow("store input 128 is refused") << "store 1 0 128 4" << refused << QByteArray();
        QTest::newRow("recall into bus 200 is refused")
            << "recall 4 1 200 41" << refused << QByteArray();
        QTest::newRow("clear gate 5") << "clear 2 5" << 0 << hex("F0 43 10 3E 7F 10 62 00 05 F7");
        // The title field is always filled to 16 characters: "Bright Vocal" has 12, so four spaces
        // (20) follow.
        QTest::newRow("title of EQ 41")
            << "title 4 41" << 0
            << hex("F0 43 10 3E 7F 10 41 00 29 4272696768742056 6F63616C20202020 F7");
        QTest::newRow("protection of automix 3")
            << "protect 11 3" << 0 << hex("F0 43 10 3E 7F 14 0B 00 03 00 00 F7");
        QTest::newRow("protection of scene 5")
            << "protect 0 5" << 0 << hex("F0 43 10 3E 7F 14 00 00 04 00 01 F7");
        QTest::newRow("patch link of scene 5")
            << "link 0 5" << 0 << hex("F0 43 10 3E 7F 14 20 00 04 00 03 00 07 F7");
        QTest::newRow("move scene 5") << "move 0 5" << 0 << hex("F0 43 10 3E 7F 14 40 00 04 F7");
        QTest::newRow("no protection in the channel library")
            << "protect 1 3" << refused << QByteArray();
        QTest::newRow("input pair 4 5")
            << "pair 23 4 5" << 0 << hex("F0 43 10 3E 7F 11 01 00 04 00 05 F7");
        QTest::newRow("input pair 127 128 is refused")
            << "pair 23 127 128" << refused << QByteArray();
        QTest::newRow("pair of no pair element") << "pair 24 0 1" << refused << QByteArray();
        QTest::newRow("sampling frequency") << "fs" << 0 << hex("F0 43 30 3E 1A 04 24 00 00 F7");
        QTest::newRow("automix sequencer")
            << "automix" << 0 << hex("F0 43 30 3E 1A 04 56 00 00 F7");
        QTest::newRow("index table of the channel library") << "table 1" << refused << QByteArray();
    }
    // Title, protection and patch link calls pass only library and entry; the sender reads the
    // rest from the model. The entries stored here are therefore what the expected bytes show: the
    // EQ title, patches 3 and 7, and protection 1 for the scene. Automix 3 is left alone and goes
    // out with protection 0.
    void senders()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QByteArray, message);
        CLibraryBase* eq = library(4);
        QCOMPARE(eq->Store(0, 0, 41, kPlanes), 0);
        QCOMPARE(eq->SetTitle(41, "Bright Vocal", kPlanes), 0);
        CSceneMemory* scenes = memory()->GetSceneMemory();
        QCOMPARE(scenes->Store(0, 256, 5, kPlanes), 0);
        QCOMPARE(scenes->SetInPatch(5, 3, kPlanes), 0);
        QCOMPARE(scenes->SetOutPatch(5, 7, kPlanes), 0);
        // Protection is set after the patches, because a protected scene refuses a new patch link,
        // as sceneFunctions() checks.
        QCOMPARE(scenes->SetProtect(5, 1, kPlanes), 0);
        // The count below must be 0 or 1 for the tested call alone, so anything sent during the
        // preparation is dropped.
        m_sent.clear();

        const QStringList words = call.split(' ');
        // A number the row does not give reads as 0: value() returns an empty string past the end,
        // and toUShort() turns that into 0.
        auto n = [&](int k) { return words.value(k).toUShort(); };
        const QMap<QString, int> codes = {{"recall", 4096}, {"store", 4128},   {"title", 4160},
                                          {"clear", 4192},  {"protect", 5120}, {"link", 5152},
                                          {"move", 5184}};
        // Starts at 1 so that a call word no branch knows fails a row expecting 0 instead of
        // passing silently.
        int answer = 1;
        if (words[0] == "recall" || words[0] == "store")
            answer = m_server->postFunctionRequest(n(1), n(2), n(3), n(4), codes[words[0]]);
        else if (codes.contains(words[0]))
            answer = m_server->postFunctionRequest(n(1), 0, 0, n(2), codes[words[0]]);
        else if (words[0] == "pair")
            answer = m_server->postPairMessage(n(1), n(2), n(3), 1);
        else if (words[0] == "fs")
            answer = m_server->reqSampleFreq();
        else if (words[0] == "automix")
            answer = m_server->reqAutomixSeqStatus();
        else if (words[0] == "table")
            answer = m_server->postSetLibIndexTable(n(1));
        QCOMPARE(answer, status);
        // A refused call must also leave the transport untouched, not merely return the refusal.
        QCOMPARE(int(m_sent.size()), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(arrayOf(m_sent[0]).toHex(' '), message.toHex(' '));
    }

    // A sender never answers 0 for a message that did not go out.
    void sendersReportTheTransport()
    {
        // The calls here use arguments that succeed with a working transport, either in senders()
        // or in indexTableTravels(). Each failure code therefore comes from the transport and not
        // from a refused address.
        m_server->assignTransport(nullptr);
        QCOMPARE(m_server->postFunctionRequest(2, 0, 0, 5, 4192), TMemAPI::kSendNoTransport);
        QCOMPARE(m_server->reqSampleFreq(), TMemAPI::kSendNoTransport);
        m_server->assignTransport(new RefusingTransport);
        QCOMPARE(m_server->postFunctionRequest(2, 0, 0, 5, 4192), TMemAPI::kSendFailed);
        QCOMPARE(m_server->postSetLibIndexTable(11), TMemAPI::kSendFailed);
        QCOMPARE(m_server->postPairMessage(23, 4, 5, 1), TMemAPI::kSendFailed);
    }

    // The index table one editor sends is the one another takes; a table that is no
    // permutation of the entries is refused and changes nothing.
    void indexTableTravels_data()
    {
        QTest::addColumn<int>("library");
        QTest::addColumn<bool>("permutation");
        QTest::newRow("automix, two entries swapped") << 11 << true;
        QTest::newRow("automix, one entry twice") << 11 << false;
    }
    void indexTableTravels()
    {
        QFETCH(int, library);
        QFETCH(bool, permutation);
        CAutomixLibrary* automix = m_server->automixLibrary();
        // The size is in bytes and an entry takes two, hence size / 2 elements in the vectors.
        const std::uint32_t size = automix->GetLibIndexTableSize();
        std::vector<std::uint16_t> table(size / 2);
        QCOMPARE(automix->GetLibIndexTable(table.data()), 0);
        const std::vector<std::uint16_t> before = table;
        // Swapping two elements keeps each entry number present once. Copying one over the other
        // makes that number appear twice and drops another, so the table is no longer a
        // permutation.
        if (permutation)
            std::swap(table[1], table[2]);
        else
            table[2] = table[1];
        // The good table takes the full way: set in this editor's library, then built and sent by
        // its own sender. The bad one is packed into a message by hand, so that the receiving
        // editor's check is what gets tested.
        if (permutation) {
            QCOMPARE(automix->SetLibIndexTable(table.data()), 0);
            QCOMPARE(m_server->postSetLibIndexTable(library), 0);
        }
        const Bytes message =
            permutation ? m_sent[m_sent.size() - 1]
                        : NS_SysExMessages::indexTable(
                              0, 11, reinterpret_cast<const std::uint8_t*>(table.data()), size);
        // A second, untouched editor takes the message. When it refuses, its table must equal the
        // one the first editor started with, since both begin alike.
        TMemAPI other(nullptr);
        QCOMPARE(feed(other, message),
                 permutation ? TSysExReader::kApplied : TSysExReader::kRejected);
        std::vector<std::uint16_t> taken(size / 2);
        QCOMPARE(other.automixLibrary()->GetLibIndexTable(taken.data()), 0);
        QVERIFY(taken == (permutation ? table : before));
    }

    // An entry dumped by the console (as one or more blocks) arrives as it was stored.
    void bulkDumpLandsInTheLibrary_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("number");
        QTest::newRow("EQ 41") << int('Q') << 41;
        QTest::newRow("channel 3") << int('H') << 3;
        QTest::newRow("gate 128") << int('G') << 128;
        QTest::newRow("output patch 33") << int('O') << 33;
        QTest::newRow("scene 5") << int('m') << 5;
        QTest::newRow("setup memory") << int('S') << 256;
        QTest::newRow("user define layer 2") << int('L') << 2;
        QTest::newRow("control collection, two blocks") << int('C') << 256;
    }
    void bulkDumpLandsInTheLibrary()
    {
        QFETCH(int, category);
        QFETCH(int, number);
        // The console's side: another editor's model where the entry was stored.
        TMemAPI console(nullptr);
        Bytes data;
        CLibraryBase* source = nullptr;
        CCollectionBase* collection = nullptr;
        // Maps a category letter to the library number; the map below it maps the remaining
        // letters to a position in GetCollections(). The same numbers serve the console's model
        // and the receiving one.
        const QMap<int, int> libraries = {{'Q', 4}, {'H', 1}, {'G', 2}, {'O', 8}, {'m', 0}};
        const QMap<int, int> collections = {{'S', 9}, {'L', 6}, {'C', 5}};
        // Number 256 stands for bank 0 of a collection, while a smaller number is the bank itself:
        // setup memory 256 reads bank 0, user define layer 2 reads bank 2.
        const std::uint32_t bank = number >= 256 ? 0 : std::uint32_t(number);
        if (libraries.contains(category)) {
            source = console.memory()->Library(std::uint32_t(libraries[category]));
            const std::uint16_t channel = category == 'm' || category == 'O' ? 256 : 0;
            QCOMPARE(source->Store(0, channel, std::uint16_t(number), kPlanes), 0);
            data = entryData(source, std::uint16_t(number));
        } else {
            collection = console.memory()->GetCollections()[collections[category]];
            // Has to come before the bank is copied, or the dump would not carry what this change
            // does to it.
            console.setIndParam(int(kInputFader), 0, 2, 333, kPlanes, TMemAPIBasic::kNoPost);
            data = bankData(collection, bank);
        }
        // An empty copy would mean no blocks, an unused loop and possibly two empty results that
        // compare equal.
        QVERIFY(!data.empty());
        const std::size_t chunk = 3072;
        // Rounds up, so a remainder gets a block of its own: 3072 bytes make one block, 3073 make
        // two, the second holding a single byte.
        const int blocks = int((data.size() + chunk - 1) / chunk);
        for (int k = 0; k < blocks; ++k) {
            const std::size_t from = std::size_t(k) * chunk;
            const std::size_t length = std::min(chunk, data.size() - from);
            // Each block carries its own index and the index of the last one, so two blocks go out
            // as 0 of 1 and 1 of 1. Every block must be answered as applied, not just the one that
            // completes the dump.
            QCOMPARE(feed(NS_SysExMessages::bulkDump(0, std::uint8_t(category), number, k,
                                                     blocks - 1, data.data() + from, length)),
                     TSysExReader::kApplied);
        }
        if (source) {
            CLibraryBase* target = memory()->Library(std::uint32_t(libraries[category]));
            QVERIFY(entryData(target, std::uint16_t(number)) == data);
        } else {
            QVERIFY(bankData(memory()->GetCollections()[collections[category]], bank) == data);
        }
        QCOMPARE(m_server->pendingConsoleSends(), 0);
    }

    // Numbers outside a category's rows are no entry of the console's: refused, nothing
    // changes; an empty dump of a stored entry clears it, and is still an answer.
    void bulkDumpEdges()
    {
        CLibraryBase* eq = library(4);
        // Entry 5 already holds data in a fresh editor, which gives the refused dump something it
        // could have overwritten.
        const Bytes preset = entryData(eq, 5);
        QVERIFY(!preset.empty());
        const Bytes other = entryData(eq, 6);
        QCOMPARE(feed(NS_SysExMessages::bulkDump(0, 'Q', 5, 0, 0, other.data(), other.size())),
                 TSysExReader::kRejected);
        QVERIFY(entryData(eq, 5) == preset);
        // An unknown category letter answers kRefused, whereas a known category with an entry that
        // may not be written answers kRejected.
        QCOMPARE(feed(NS_SysExMessages::bulkDump(0, 'Z', 5, 0, 0, other.data(), other.size())),
                 TSysExReader::kRefused);

        QCOMPARE(eq->Store(0, 0, 41, kPlanes), 0);
        // The entry is protected on purpose: the empty dump is applied and clears it all the same.
        QCOMPARE(eq->SetProtect(41, 1, kPlanes), 0);
        QCOMPARE(feed(NS_SysExMessages::bulkDump(0, 'Q', 41, 0, 0, nullptr, 0)),
                 TSysExReader::kApplied);
        QVERIFY(!eq->HasValidData(41));
    }
};

// Supplies main() and runs the slots. The .moc include after it is needed because a class with
// Q_OBJECT is defined in this .cpp; without it the meta-object code would be missing at link time.
QTEST_MAIN(tst_ConsoleLibraries)
#include "tst_consolelibraries.moc"
