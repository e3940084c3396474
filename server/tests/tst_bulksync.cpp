// Whole and selective synchronisations of the server against the emulated console, both ends
// real: the library map's number space, the automix library, dumps that must change nothing,
// faults on the wire, cancels, queued selections and the progress dialog.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "console/CEmulatedConsole.h"
#include "console/tests/ConsoleLink.h"
#include "memory/CAutomixLibrary.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/NS_LookupUtility.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <map>

#include <memory>
#include <thread>

namespace {

using namespace ConsoleLink;

constexpr long kTimeOut = 1460;
constexpr long kUserCancel = 1223;
constexpr std::uint32_t kAttack = 6;

// A packed automix with a recognisable title and data, as the console exchanges it.
Bytes packedAutomix(CAutomixLibrary& packer, std::uint32_t dataSize, std::uint8_t seed)
{
    Bytes unpacked(CAutomixLibrary::kHeaderSize + dataSize, 0);
    const char signature[] = "AmxFile ";
    std::copy(signature, signature + 9, unpacked.begin() + CAutomixLibrary::kSignatureOffset);
    unpacked[36] = std::uint8_t(dataSize >> 24);
    unpacked[37] = std::uint8_t(dataSize >> 16);
    unpacked[38] = std::uint8_t(dataSize >> 8);
    unpacked[39] = std::uint8_t(dataSize);
    const char title[] = "Take From Desk  ";
    std::copy(title, title + 16, unpacked.begin() + CAutomixLibrary::kTitleOffset);
    // Noise, which packs to about its own size.
    std::uint32_t noise = 0x9E3779B9u + seed;
    for (std::uint32_t i = 0; i < dataSize; ++i) {
        noise = noise * 1103515245u + 12345u;
        unpacked[CAutomixLibrary::kHeaderSize + i] = std::uint8_t(noise >> 24);
    }
    Bytes packed(CAutomixLibrary::GetPackedSizeBound(std::uint32_t(unpacked.size())));
    std::uint32_t size = 0;
    if (packer.CompressData(unpacked.data(), std::uint32_t(unpacked.size()), packed.data(),
                            std::uint32_t(packed.size()), &size) != 0)
        qFatal("automix packing failed");
    packed.resize(size);
    return packed;
}

Bytes entryOf(CLibraryBase* library, std::uint16_t entry)
{
    void* address = nullptr;
    std::uint32_t size = 0;
    if (!library->HasValidData(entry) || library->GetDataInfo(entry, &address, &size) != 0)
        return {};
    Bytes out(size);
    library->GetData(entry, out.data(), size);
    return out;
}

// Everything a console memory holds that a whole synchronisation may carry, by name: every
// parameter of every element and every entry of every library and of the automix library,
// the undo entries among them.
using ModelImage = std::map<QString, QByteArray>;

ModelImage imageOf(CMixerMemory& memory, CAutomixLibrary* automix)
{
    ModelImage image;
    CElement** elements = memory.GetElements();
    for (std::uint32_t e = 0; e < CMixerMemory::kNumElements; ++e)
        for (std::uint32_t i = 0; i < elements[e]->GetNumParams(); ++i)
            for (std::uint32_t c = 0; c < elements[e]->GetNumChannels(); ++c)
                image[QStringLiteral("%1 %2 channel %3")
                          .arg(QLatin1String(NS_LookupUtility::elementName(int(e))))
                          .arg(i)
                          .arg(c)] = QByteArray::number(elements[e]->GetIndParam(c, i));
    for (std::uint32_t kind = 0; kind <= 10; ++kind) {
        CLibraryBase* library = memory.Library(kind);
        for (std::uint16_t n = 0; library && n < library->GetNumLibrary(); ++n) {
            const Bytes bytes = entryOf(library, n);
            image[QStringLiteral("library %1 entry %2").arg(kind).arg(n)] =
                QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        }
    }
    for (std::uint32_t n = 0; automix && n < automix->GetNumLibrary(); ++n) {
        QByteArray bytes;
        if (automix->HasValidData(n)) {
            bytes.resize(qsizetype(automix->GetDataSize(n)));
            automix->GetData(n, bytes.data(), std::uint32_t(bytes.size()));
        }
        image[QStringLiteral("automix entry %1").arg(n)] = bytes;
    }
    return image;
}

// The names whose values differ between the two images.
QStringList differences(const ModelImage& a, const ModelImage& b)
{
    QStringList out;
    for (const auto& [name, value] : a)
        if (b.at(name) != value)
            out << name;
    return out;
}

} // namespace

class tst_BulkSync : public QObject
{
    Q_OBJECT

    std::unique_ptr<CEmulatedConsole> m_console;
    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<Link> m_link;
    // The console's clock, as time passes for a real one: delayed answers come out on it.
    std::unique_ptr<ConsoleLink::Clock> m_clock;

    CLibraryBase* editorGate() { return m_server->memory()->Library(2); }
    CLibraryBase* consoleGate() { return m_console->memory().Library(2); }

    // Gate entry 60 stored on both sides with different attacks; answers the editor's bytes.
    Bytes storeGateOnBothSides()
    {
        {
            QMutexLocker<TMemAPI> guard(m_server.get());
            m_server->memory()->GetElements()[kInputGate]->SetIndParam(6, kAttack, 11, 0x1FFF);
            if (editorGate()->Store(0, 6, 60, 0x1FFF) != 0)
                qFatal("the editor's gate store failed");
        }
        m_console->memory().GetElements()[kInputGate]->SetIndParam(6, kAttack, 33, 0x1FFF);
        if (consoleGate()->Store(0, 6, 60, 0x1FFF) != 0)
            qFatal("the console's gate store failed");
        const Bytes editor = entryOf(editorGate(), 60);
        if (editor.empty() || editor == entryOf(consoleGate(), 60))
            qFatal("the two gate entries must differ");
        return editor;
    }

    TSyncSelection gate60()
    {
        TSyncSelection selection;
        selection[QChar('G')][60] = true;
        return selection;
    }

private slots:
    void init()
    {
        m_console = std::make_unique<CEmulatedConsole>();
        m_console->setPaced(false);
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_link = std::make_unique<Link>(*m_server, *m_console);
        m_clock = std::make_unique<ConsoleLink::Clock>(*m_console);
        runHostLoopFor(20);
    }
    void cleanup()
    {
        m_clock.reset();
        m_link.reset();
        m_server.reset();
        m_console.reset();
    }

    // Where a bulk number lands: the accessor's first argument and whether it is current data.
    void numberSpace_data()
    {
        QTest::addColumn<char>("category");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("normalized");
        QTest::addColumn<bool>("current");
        QTest::newRow("scene 2") << 'm' << 2 << true << 2 << false;
        QTest::newRow("scene 101 is no stored scene") << 'm' << 101 << false << 0 << false;
        QTest::newRow("current scene") << 'm' << 256 << true << 0 << true;
        QTest::newRow("scene marker is entry 0") << 'm' << 8192 << true << 0 << false;
        QTest::newRow("bus channel of the channel library") << 'H' << 384 + 3 << true << 1 << true;
        QTest::newRow("no matrix channel") << 'H' << 640 << false << 0 << false;
        QTest::newRow("stereo EQ per channel") << 'Q' << 8961 << true << 4 << true;
        QTest::newRow("setup memory") << 'S' << 256 << true << 0 << true;
        QTest::newRow("user define key 7") << 'V' << 7 << true << 7 << false;
        QTest::newRow("automix entry 16") << 'a' << 16 << true << 16 << false;
        QTest::newRow("automix 0 is read-only") << 'a' << 0 << false << 0 << false;
        QTest::newRow("current automix") << 'a' << 256 << true << 0 << true;
    }
    void numberSpace()
    {
        QFETCH(char, category);
        QFETCH(int, number);
        QFETCH(bool, held);
        QFETCH(int, normalized);
        QFETCH(bool, current);
        TLibraryMap& map = m_server->libMapper(false);
        QVERIFY(map.count(category));
        const TLibraryInfo& info = *map.at(category);
        QCOMPARE(info.rangeOf(number) != nullptr, held);
        if (!held)
            return;
        QCOMPARE(info.normalize(number), normalized);
        QCOMPARE(info.isCurrent(number), current);
    }

    // The bulk number of one channel's current data, which a one-entry selection moves.
    void currentDataNumbers_data()
    {
        QTest::addColumn<int>("library");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("plus8192");
        QTest::addColumn<int>("number");
        QTest::newRow("channel library, bus 3") << 1 << 1 << 3 << false << 387;
        QTest::newRow("gate, input 5") << 2 << 0 << 5 << false << 261;
        QTest::newRow("compressor, stereo 1, per channel") << 3 << 4 << 1 << true << 8961;
        QTest::newRow("EQ, kind beyond the kinds") << 4 << 7 << 2 << false << 258;
        QTest::newRow("effect unit 2") << 6 << 0 << 2 << true << 8450;
        QTest::newRow("automix, asked per channel") << 11 << 0 << 9 << true << 256;
        QTest::newRow("scene memory") << 0 << 0 << 0 << false << 256;
        QTest::newRow("input patch, per channel") << 7 << 0 << 0 << true << 8448;
    }
    void currentDataNumbers()
    {
        QFETCH(int, library);
        QFETCH(int, kind);
        QFETCH(int, channel);
        QFETCH(bool, plus8192);
        QFETCH(int, number);
        QCOMPARE(TMemAPIBasic::getIndexForCurrentDataBulk(library, std::uint16_t(kind),
                                                          std::uint16_t(channel), plus8192),
                 number);
    }

    // Every library and collection is in the map once, in the order they are moved.
    void syncOrder()
    {
        QString order;
        for (const TLibraryInfo* info : NS_LibraryMap::inSyncOrder(m_server->libMapper(false)))
            order += QChar(info->category());
        QCOMPARE(order, QStringLiteral("SmQGYHEROaLVUPCN"));
    }

    ModelImage editorImage()
    {
        QMutexLocker<TMemAPI> guard(m_server.get());
        return imageOf(*m_server->memory(), m_server->automixLibrary());
    }
    ModelImage consoleImage() { return imageOf(m_console->memory(), &m_console->automixLibrary()); }

    // One whole receive brings the editor everything of the console's that a synchronisation
    // carries: a second receive finds nothing more to change. The editor differs from the
    // console in what a user's solos, stores, recall and clear leave (a solo the console has
    // not, entries it has not, an undo entry and undo numbers of the editor's own) and then in
    // every other parameter, set aside the rules; the console in its own.
    void oneWholeReceiveLeavesNothingForASecond()
    {
        {
            QMutexLocker<TMemAPI> guard(m_server.get());
            CMixerMemory& memory = *m_server->memory();
            CElement** elements = memory.GetElements();
            // The editor's own changes: none goes to the console.
            const std::uint32_t planes = TMemAPIBasic::dirtyAllWOhvFlags();
            // A solo of channel 24, the console's solo of channel 25 switched off meanwhile.
            elements[kSetupSoloChOn]->SetIndParamAndDirty(23, 0, 1, planes);
            elements[kSetupSoloChOn]->SetIndParamAndDirty(24, 0, 1, planes);
            // Scene 5 stored and recalled, scene 7 stored and cleared, EQ entry 41 and gate
            // entry 60 stored: the console has none of them.
            CLibraryBase* scenes = memory.Library(0);
            QCOMPARE(scenes->Store(0, 0, 6, planes), 0);
            QCOMPARE(scenes->Store(0, 0, 8, planes), 0);
            QCOMPARE(scenes->Recall(0, 0, 6, planes), 0);
            QCOMPARE(scenes->Clear(8, planes), 0);
            QCOMPARE(memory.Library(4)->Store(0, 3, 41, planes), 0);
            QCOMPARE(editorGate()->Store(0, 6, 60, planes), 0);
            // Every other parameter at another value of its range, set aside the rules, but
            // for states that no console or editor can hold and that the rules refuse to
            // undo in every delivery, the console's own recalls as well: a stereo input
            // unpaired or routed direct, a stereo balance whose two sides do not sum to what
            // its mirrored link keeps (0), and the AUX pans of AUX buses that are not paired
            // (which have no effect while so).
            const std::uint8_t linking = memory.GetGroupPairEnable();
            memory.SetGroupPairEnable(0);
            for (std::uint32_t e = 0; e < CMixerMemory::kNumElements; ++e) {
                if (e == kSetupSoloChOn || e == kBackupMemoryScene || e == kStereoBalance ||
                    e == kInputAUXPan)
                    continue;
                for (std::uint32_t i = 0; i < elements[e]->GetNumParams(); ++i)
                    for (std::uint32_t c = 0; c < elements[e]->GetNumChannels(); ++c) {
                        const bool stereoInput = c >= 32;
                        if (stereoInput &&
                            ((e == kInputPair && i == 0) || (e == kInputRouting && i == 2)))
                            continue;
                        const std::int32_t low = elements[e]->GetIndParamMin(i, c);
                        const std::int32_t high = elements[e]->GetIndParamMax(i, c);
                        elements[e]->SetIndParam(
                            c, i, elements[e]->GetIndParam(c, i) != high ? high : low, planes);
                    }
            }
            memory.SetGroupPairEnable(linking);
        }
        // The console's own changes, which the editor does not hear of.
        m_console->dropNext(1000000);
        QVERIFY(m_console->set(kSetupSoloChOn, 0, 24, 1));
        QVERIFY(m_console->set(kSetupSoloChOn, 0, 24, 0));
        QVERIFY(m_console->set(kInputFader, 0, 3, 611));
        QCOMPARE(m_console->library("store scene 9").status, 0);
        QCOMPARE(m_console->library("recall scene 9").status, 0);
        QCOMPARE(m_console->library("store eq 45 input 2").status, 0);
        QCOMPARE(m_console->library("store eq 46 input 2").status, 0);
        QCOMPARE(m_console->library("clear eq 46").status, 0);
        runHostLoopFor(100);
        m_console->clearFaults();
        const ModelImage before = editorImage();
        const QStringList named = {"kSetupSoloChOn 2 channel 23",
                                   "kSetupSoloChOn 2 channel 24",
                                   "kBackupMemoryScene 4 channel 0",
                                   "kBackupMemoryScene 5 channel 0",
                                   "library 0 entry 0",
                                   "library 4 entry 0"};
        const QStringList differedBefore = differences(before, consoleImage());
        for (const QString& name : named)
            QVERIFY2(differedBefore.contains(name), qPrintable(name));

        QCOMPARE(m_server->sync(true, true, nullptr, nullptr), 0L);
        const ModelImage once = editorImage();
        const QStringList stillDiffering = differences(once, consoleImage());
        for (const QString& name : named)
            QVERIFY2(!stillDiffering.contains(name), qPrintable(name));
        // The current scene whole: every parameter of its channels and of the scene
        // settings, not the image's header and checksum, which each side keeps for its own
        // image and no delivery writes.
        QStringList sceneDiffering;
        for (const QString& name : stillDiffering) {
            const int element =
                NS_LookupUtility::globalElement(qPrintable(name.section(u' ', 0, 0)));
            if (element >= kScenePairMode && element < kSetupPreference &&
                element != kSceneCheckSum)
                sceneDiffering << name;
        }
        QCOMPARE(sceneDiffering, QStringList());
        QCOMPARE(m_server->sync(true, true, nullptr, nullptr), 0L);
        QCOMPARE(differences(once, editorImage()), QStringList());
    }

    // The bulk requests of a synchronisation, in order: category and wire number.
    std::vector<std::pair<char, int>> bulkRequests()
    {
        std::vector<std::pair<char, int>> out;
        std::lock_guard<std::mutex> lock(m_link->transport->guard);
        for (const Bytes& m : m_link->transport->sent)
            if (m.size() == 16 && (m[2] & 0xF0) == 0x20 && m[3] == 0x7E)
                out.emplace_back(char(m[12]), m[13] * 128 + m[14]);
        return out;
    }
    void clearSent()
    {
        std::lock_guard<std::mutex> lock(m_link->transport->guard);
        m_link->transport->sent.clear();
    }

    // A whole receive asks first for the undo entry (8192) of every library with a marker, in
    // synchronisation order, then the entries; never the per-channel current data (8448 and
    // up) nor the channel library's current rows (256..769).
    void wholeReceiveAsksMarkersFirst()
    {
        clearSent();
        QCOMPARE(m_server->sync(true, true, nullptr, nullptr), 0L);
        const auto requests = bulkRequests();
        QString markers;
        std::size_t k = 0;
        for (; k < requests.size() && requests[k].second == 8192; ++k)
            markers += QChar(requests[k].first);
        QCOMPARE(markers, QStringLiteral("mQGYHERO"));
        QVERIFY(k < requests.size());
        QCOMPARE(requests[k], std::make_pair('S', 256));
        for (std::size_t j = k; j < requests.size(); ++j) {
            QVERIFY(requests[j].second != 8192);
            QVERIFY(requests[j].second < 8448);
            QVERIFY(!(requests[j].first == 'H' && requests[j].second >= 256));
        }
        // Every stored scene is asked for once: wire 1..99 and 101..199 (internal 2..100 and
        // 102..200).
        const auto scenes = std::count_if(requests.begin(), requests.end(), [](const auto& r) {
            return r.first == 'm' && r.second < 256;
        });
        QCOMPARE(int(scenes), 99 + 99);
    }

    // Without the libraries only collections and single current data move.
    void currentOnlyMovesCollectionsAndCurrentData()
    {
        clearSent();
        QCOMPARE(m_server->sync(true, false, nullptr, nullptr), 0L);
        QSet<QString> asked;
        for (const auto& r : bulkRequests())
            asked.insert(QStringLiteral("%1%2").arg(QChar(r.first)).arg(r.second));
        const QSet<QString> expected{"S256", "m256", "R256", "O256", "a256", "L0",   "L1",   "L2",
                                     "L3",   "V0",   "V1",   "V2",   "V3",   "V4",   "V5",   "V6",
                                     "V7",   "U0",   "U1",   "U2",   "U3",   "P256", "C256", "N0"};
        QCOMPARE(asked, expected);
    }

    // An empty stored scene is sent as its protection taken off, then its clear; an entry of
    // 7,000 bytes (the plug-in card's data) as blocks 0, 1, 2 of 3,072, 3,072 and 856 bytes.
    void sendingEmptyAndLargeEntries()
    {
        m_server->setSysexInterval(0);
        TSyncSelection selection;
        selection[QChar('m')][50] = true;
        clearSent();
        QCOMPARE(m_server->sync(false, true, nullptr, &selection), 0L);
        {
            std::vector<Bytes> functions;
            std::lock_guard<std::mutex> lock(m_link->transport->guard);
            for (const Bytes& m : m_link->transport->sent)
                if (m.size() > 5 && m[4] == 0x7F && (m[5] == 0x10 || m[5] == 0x14))
                    functions.push_back(m);
            QCOMPARE(functions.size(), std::size_t(2));
            // Scene 50 travels as 49.
            QVERIFY(functions[0] ==
                    Bytes({0xF0, 0x43, 0x10, 0x3E, 0x7F, 0x14, 0x00, 0x00, 49, 0x00, 0x00, 0xF7}));
            QVERIFY(functions[1] ==
                    Bytes({0xF0, 0x43, 0x10, 0x3E, 0x7F, 0x10, 0x60, 0x00, 49, 0xF7}));
        }
        const std::vector<std::uint8_t> card(7000, 0x5A);
        m_server->setPluginCardData(card.data(), std::uint32_t(card.size()));
        selection.clear();
        selection[QChar('N')][0] = true;
        clearSent();
        QCOMPARE(m_server->sync(false, true, nullptr, &selection), 0L);
        std::vector<std::pair<int, std::size_t>> blocks;
        {
            std::lock_guard<std::mutex> lock(m_link->transport->guard);
            for (const Bytes& m : m_link->transport->sent)
                if (m.size() > 25 && (m[2] & 0xF0) == 0x00 && m[3] == 0x7E && m[14] == 'N') {
                    QCOMPARE(m[19] * 128 + m[20], 2);
                    const std::size_t packedBytes = m.size() - 25 - 2;
                    blocks.emplace_back(m[17] * 128 + m[18], packedBytes - (packedBytes + 7) / 8);
                }
        }
        QCOMPARE(blocks.size(), std::size_t(3));
        QCOMPARE(blocks[0], std::make_pair(0, std::size_t(3072)));
        QCOMPARE(blocks[1], std::make_pair(1, std::size_t(3072)));
        QCOMPARE(blocks[2], std::make_pair(2, std::size_t(856)));
    }

    // The console's automix entries and its current automix arrive, whole and selectively.
    void automixFollowsTheConsole_data()
    {
        QTest::addColumn<bool>("whole");
        QTest::newRow("selective") << false;
        QTest::newRow("whole") << true;
    }
    void automixFollowsTheConsole()
    {
        QFETCH(bool, whole);
        const Bytes packed = packedAutomix(m_console->automixLibrary(), 7000, 3);
        QCOMPARE(m_console->automixLibrary().SetData(4, packed.data(), std::uint32_t(packed.size()),
                                                     0, 1),
                 0);
        QVERIFY(!m_server->automixLibrary()->HasValidData(4));
        TSyncSelection selection;
        selection[QChar('a')][4] = true;
        QCOMPARE(m_server->sync(true, true, nullptr, whole ? nullptr : &selection), 0L);
        QVERIFY(m_server->automixLibrary()->HasValidData(4));
        Bytes held(m_server->automixLibrary()->GetDataSize(4));
        QCOMPARE(m_server->automixLibrary()->GetData(4, held.data(), std::uint32_t(held.size())),
                 0);
        QVERIFY(held == packed);
    }

    // The editor's automix goes to the console in blocks of 3,072 bytes.
    void automixGoesToTheConsole()
    {
        const Bytes packed = packedAutomix(*m_server->automixLibrary(), 9000, 5);
        QVERIFY(packed.size() > 3072);
        {
            QMutexLocker<TMemAPI> guard(m_server.get());
            QCOMPARE(m_server->automixLibrary()->SetData(7, packed.data(),
                                                         std::uint32_t(packed.size()), 0, 1),
                     0);
        }
        m_server->setSysexInterval(0);
        TSyncSelection selection;
        selection[QChar('a')][7] = true;
        QCOMPARE(m_server->sync(false, true, nullptr, &selection), 0L);
        QVERIFY(runHostLoopUntil([&] { return m_console->automixLibrary().HasValidData(7); }));
        Bytes held(m_console->automixLibrary().GetDataSize(7));
        m_console->automixLibrary().GetData(7, held.data(), std::uint32_t(held.size()));
        QVERIFY(held == packed);
    }

    // An entry the console has empty is emptied here too, but no user cleared it: an undo
    // entry that held no data holds none after it.
    void emptyEntryOfTheConsoleLeavesTheUndoEntry()
    {
        {
            QMutexLocker<TMemAPI> guard(m_server.get());
            QCOMPARE(editorGate()->Store(0, 6, 60, 0x1FFF), 0);
            void* address = nullptr;
            std::uint32_t size = 0;
            QCOMPARE(editorGate()->GetDataInfo(0, &address, &size), 0);
            auto* record = static_cast<std::uint8_t*>(address);
            // An undo entry without data, as a damaged one reads.
            record[size - 1] = std::uint8_t(record[size - 1] ^ 0x5A);
            QVERIFY(!editorGate()->HasValidData(0));
        }
        QVERIFY(entryOf(consoleGate(), 60).empty());
        const TSyncSelection selection = gate60();
        QCOMPARE(m_server->sync(true, true, nullptr, &selection), 0L);
        QMutexLocker<TMemAPI> guard(m_server.get());
        QVERIFY(entryOf(editorGate(), 60).empty());
        QVERIFY(!editorGate()->HasValidData(0));
    }

    // An empty dump of a collection is no image of it: it changes nothing at all, not the
    // library of the same number (the output patch library is library 8, the user define keys
    // collection 8) and nothing is marked for the console.
    void emptyCollectionDumpChangesNothing()
    {
        CLibraryBase* outPatch = m_server->memory()->Library(8);
        {
            QMutexLocker<TMemAPI> guard(m_server.get());
            QCOMPARE(outPatch->Store(0, 0, 5, 0x1FFF), 0);
        }
        const Bytes before = entryOf(outPatch, 5);
        QVERIFY(!before.empty());
        for (const char category : {'V', 'L', 'U'}) {
            const Bytes dump =
                NS_SysExMessages::bulkDump(0, std::uint8_t(category), 3, 0, 0, nullptr, 0);
            QCOMPARE(m_server->sysExReader().read(int(dump.size()), dump.data()),
                     TSysExReader::kRejected);
        }
        QVERIFY(entryOf(outPatch, 5) == before);
        QCOMPARE(m_server->pendingConsoleSends(), 0);
    }

    // A fault on the wire ends the synchronisation with the time-out status, and the entry
    // it hit holds the editor's old data whole, or, for a late reply, the console's whole.
    void faultEndsWithErrorAndWholeEntries_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("dropped reply") << "drop";
        QTest::newRow("corrupted checksum") << "corrupt";
        QTest::newRow("truncated dump") << "truncate";
        QTest::newRow("delayed block") << "delay";
    }
    void faultEndsWithErrorAndWholeEntries()
    {
        QFETCH(QString, fault);
        const Bytes old = storeGateOnBothSides();
        const Bytes fresh = entryOf(consoleGate(), 60);
        if (fault == "drop")
            m_console->dropNext(1);
        else if (fault == "corrupt")
            m_console->corruptNextDumps(1);
        else if (fault == "truncate")
            m_console->truncateNextDumps(1);
        else
            m_console->delayNext(1, 5600);
        const TSyncSelection selection = gate60();
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(m_server->sync(true, true, nullptr, &selection), kTimeOut);
        QVERIFY(clock.elapsed() >= 4900);
        QVERIFY(entryOf(editorGate(), 60) == old);
        if (fault == "delay") {
            runHostLoopFor(1200);
            QVERIFY(entryOf(editorGate(), 60) == fresh);
        }
        // The next one goes through.
        QCOMPARE(m_server->sync(true, true, nullptr, &selection), 0L);
        QVERIFY(entryOf(editorGate(), 60) == fresh);
    }

    // Offline Edit sends nothing, so a synchronisation is refused before it asks anything:
    // whole or selective, either way.
    void offlineIsRefusedAtOnce_data()
    {
        QTest::addColumn<bool>("receive");
        QTest::addColumn<bool>("selective");
        QTest::newRow("whole receive") << true << false;
        QTest::newRow("whole send") << false << false;
        QTest::newRow("selective receive") << true << true;
        QTest::newRow("selective send") << false << true;
    }
    void offlineIsRefusedAtOnce()
    {
        QFETCH(bool, receive);
        QFETCH(bool, selective);
        m_server->setOnline(false);
        clearSent();
        const TSyncSelection selection = gate60();
        const long status =
            m_server->sync(receive, true, nullptr, selective ? &selection : nullptr);
        std::size_t sent = 0;
        {
            std::lock_guard<std::mutex> lock(m_link->transport->guard);
            sent = m_link->transport->sent.size();
        }
        m_server->setOnline(true);
        QCOMPARE(std::int32_t(status), std::int32_t(0x80000008u));
        QCOMPARE(sent, std::size_t(0));
    }

    // A user's cancel during a wait ends the task at once, and never as a success.
    void cancelIsNoSuccess()
    {
        m_console->dropNext(1000);
        long status = -1;
        std::thread job([&] { status = m_server->sync(true, true, nullptr, nullptr); });
        QVERIFY(runHostLoopUntil([&] { return m_server->bulkTaskRunning(); }));
        QThread::msleep(300);
        QElapsedTimer clock;
        clock.start();
        m_server->terminateBulkTask(kUserCancel);
        job.join();
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(status, kUserCancel);
        m_console->clearFaults();
    }

    // What is asked for while a synchronisation runs runs after it, in its own direction; a
    // whole one is not queued.
    void queuedSelectionKeepsItsDirection()
    {
        const Bytes editorEntry = storeGateOnBothSides();
        m_console->delayNext(1, 600);
        long status = -1;
        std::thread job([&] { status = m_server->sync(true, false, nullptr, nullptr); });
        QVERIFY(runHostLoopUntil([&] { return m_server->bulkTaskRunning(); }));
        const TSyncSelection selection = gate60();
        QVERIFY(!m_server->pushSelectiveDesc(false, nullptr));
        QVERIFY(m_server->pushSelectiveDesc(true, &selection));
        QVERIFY(m_server->pushSelectiveDesc(true, &selection));
        QCOMPARE(m_server->queuedSyncs(), 2);
        job.join();
        QCOMPARE(status, 0L);
        QCOMPARE(m_server->queuedSyncs(), 0);
        // Sent, not received: the editor's entry is the console's now, and still the editor's.
        QVERIFY(runHostLoopUntil([&] { return entryOf(consoleGate(), 60) == editorEntry; }));
        QVERIFY(entryOf(editorGate(), 60) == editorEntry);
    }

    // Entries the console stored by itself (a store whose channel word leaves it to the
    // editor) are not stored again in the editor but fetched from the console, together, once
    // the stores have stopped for the external-store delay.
    void externalStoresAreFetchedTogether()
    {
        storeGateOnBothSides();
        m_console->memory().GetElements()[kInputGate]->SetIndParam(7, kAttack, 44, 0x1FFF);
        QCOMPARE(consoleGate()->Store(0, 7, 61, 0x1FFF), 0);
        const Bytes leftToTheEditor = {0x7F, 0x7F};
        for (const std::uint16_t entry : {std::uint16_t(60), std::uint16_t(61)}) {
            const Bytes store =
                NS_SysExMessages::functionRequest(0, 2, 4128, entry, leftToTheEditor);
            QCOMPARE(m_server->read(int(store.size()), store.data()), int(store.size()));
        }
        QCOMPARE(m_server->externalStoresPending(), 2);
        QVERIFY(entryOf(editorGate(), 60) != entryOf(consoleGate(), 60));
        QVERIFY(!editorGate()->HasValidData(61));
        // Not at once: a user storing one entry after another is fetched when the stores stop.
        runHostLoopFor(1000);
        QCOMPARE(m_server->externalStoresPending(), 2);
        QVERIFY(runHostLoopUntil(
            [&] {
                return m_server->externalStoresPending() == 0 &&
                       entryOf(editorGate(), 61) == entryOf(consoleGate(), 61);
            },
            TMemAPI::kExternalStoreDelayMs + 10000));
        QVERIFY(entryOf(editorGate(), 60) == entryOf(consoleGate(), 60));
    }

    // One channel's current data of the channel library, of every channel kind, moves alone
    // both ways, each kind at its own size.
    void channelCurrentData_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("input 5") << 256 + 5;
        QTest::newRow("bus 2") << 384 + 2;
        QTest::newRow("AUX 7") << 512 + 7;
        QTest::newRow("stereo 1") << 768 + 1;
    }
    void channelCurrentData()
    {
        QFETCH(int, number);
        TSyncSelection selection;
        selection[QChar('H')][number] = true;
        QCOMPARE(m_server->sync(true, true, nullptr, &selection), 0L);
        QCOMPARE(m_server->sync(false, true, nullptr, &selection), 0L);
    }

    // The console's automix state and figures reach the editor although their element has
    // no channels: the automix library reckons with the console's free memory, and the state
    // reads back as the console sent it.
    void automixStateFollowsTheConsole_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::newRow("playing") << int(CAutomixLibrary::kAutomixSeqStatus) << 1;
        QTest::newRow("free memory") << int(CAutomixLibrary::kAutomixFreeSize) << 5000;
        QTest::newRow("total memory") << int(CAutomixLibrary::kAutomixTotalSize) << 6000;
    }
    void automixStateFollowsTheConsole()
    {
        QFETCH(int, index);
        QFETCH(int, value);
        int kind = 0;
        std::uint32_t inKind = 0;
        QVERIFY(TMemAPI::getLibBaseInfo(kAutomixInfo, &kind, &inKind));
        const Bytes change =
            NS_SysExMessages::parameterChange(0, kind, inKind, std::uint32_t(index), 0, value);
        QCOMPARE(m_server->sysExReader().read(int(change.size()), change.data()),
                 TSysExReader::kApplied);
        QCOMPARE(m_server->getIndParam(kAutomixInfo, std::uint32_t(index), 0), value);
        if (index == int(CAutomixLibrary::kAutomixFreeSize))
            QCOMPARE(m_server->automixLibrary()->GetFreeMemSizeRemote(), std::uint32_t(value));
        if (index == int(CAutomixLibrary::kAutomixTotalSize))
            QCOMPARE(m_server->automixLibrary()->GetTotalMemSizeRemote(), std::uint32_t(value));
    }

    // A failed job closes its progress dialog by itself and answers its failure, not a cancel.
    void failedJobClosesTheProgressDialog()
    {
        m_console->dropNext(1000);
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<QProgressDialog*>(w))
                    p->cancel();
        });
        rescue.start(15000);
        QElapsedTimer clock;
        clock.start();
        const long result = m_server->spawnSyncJob(false, true, nullptr);
        QCOMPARE(result, kTimeOut);
        QVERIFY(clock.elapsed() < 12000);
        m_console->clearFaults();
    }

    // However the user gets rid of the progress dialog while its job waits for the console,
    // the job stops as a cancel: no failure to report, and nothing left running.
    void closingTheProgressDialogCancels_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "button";
        QTest::newRow("Escape key") << "escape";
        QTest::newRow("window closed") << "close";
        QTest::newRow("rejected") << "reject";
    }
    void closingTheProgressDialogCancels()
    {
        QFETCH(QString, how);
        // Every answer lost: the job waits until the dialog goes, or fails after its time-out.
        m_console->dropNext(1000);
        QTimer user;
        user.setSingleShot(true);
        bool found = false;
        QObject::connect(&user, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* p = qobject_cast<QProgressDialog*>(w);
                if (!p || !p->isVisible())
                    continue;
                found = true;
                if (how == QLatin1String("button"))
                    p->findChild<QPushButton*>()->click();
                else if (how == QLatin1String("escape"))
                    QTest::keyClick(p, Qt::Key_Escape);
                else if (how == QLatin1String("close"))
                    p->close();
                else
                    p->reject();
            }
        });
        user.start(500);
        const long result = m_server->spawnSyncJob(false, true, nullptr);
        QVERIFY(found);
        QCOMPARE(result, kUserCancel);
        QVERIFY(!m_server->bulkTaskRunning());
        m_console->clearFaults();
    }
};

APPSERVER_TEST_MAIN(tst_BulkSync)
#include "tst_bulksync.moc"
