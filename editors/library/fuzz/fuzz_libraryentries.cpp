// Feeds arbitrary bytes as entries of a library file, as a damaged or foreign file leaves
// them, to the library window's file operators: every query, every change in place (title,
// protection, links), the moves within the file, and the ways an entry goes to the console
// (a copy into the console's library, a recall into its module), then every undo step. The
// first byte chooses the library kind, the rest is the entry. Nothing may crash or read or
// write outside the entry; a change the codec refuses must leave the entry as it was.
#include "editors/library/fuzz/LibraryEntryFuzzing.h"
#include "editors/library/tests/LibOperatorTestSupport.h"
#include "server/TMemAPI.h"
#include "server/TMemAPIBasic.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace LibraryEntryFuzzing;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "library entries: %s\n", what);
    std::abort();
}

struct Harness
{
    int argc = 1;
    char name[8] = "fuzzer";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    TMemAPI server{nullptr};

    Harness() { QLoggingCategory::setFilterRules(QStringLiteral("briscai.*.debug=false")); }
};

QByteArray entryOf(LibraryDiskData& disk, unsigned n)
{
    return QByteArray(disk.getItemData(n), disk.getItemSize(n));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness* harness = new Harness;
    if (size < 2)
        return 0;
    const int kind = kKinds[data[0] % kNumKinds];
    const char* entry = reinterpret_cast<const char*>(data + 1);
    const unsigned length = unsigned(size - 1);
    TMemAPI& server = harness->server;
    server.reset2defaults();
    server.setCurrentChannel(data[0] / kNumKinds % 58);
    const std::unique_ptr<LibraryDiskData> disk = windowDiskData();
    LibraryWindowOperators w;
    w.open(&server, disk.get(), kind);
    CLibOperatorBasic& file = *w.file;
    disk->setItemData(1, entry, length);
    disk->setItemData(2, entry, length);

    long value = 0;
    file.getTitle(1);
    file.getProtect(1);
    file.getPatchLinkIn(1);
    file.getPatchLinkOut(1);
    file.extractIndParam(&value, 1, 27, 0, 0);
    file.extractIndParam(&value, 1, 87, 20, 1);
    file.extractIndParam(&value, 1, 415, 0, 0);

    // A refused change leaves the entry as it was.
    struct Change
    {
        short (*run)(CLibOperatorBasic&);
    };
    const Change changes[] = {
        {[](CLibOperatorBasic& op) { return op.setProtect(1, true); }},
        {[](CLibOperatorBasic& op) { return op.setTitle(1, QStringLiteral("Fuzzed Title")); }},
        {[](CLibOperatorBasic& op) { return op.setPatchLinkIn(1, 3); }},
        {[](CLibOperatorBasic& op) { return op.setPatchLinkOut(1, 200); }},
        {[](CLibOperatorBasic& op) { return op.setProtect(1, false); }},
    };
    for (const Change& change : changes) {
        const QByteArray now = entryOf(*disk, 1);
        if (change.run(file) != 0 && entryOf(*disk, 1) != now)
            fail("a refused change changed the entry");
    }

    CLibOperatorBasic::NumberList numbers = {1, 2};
    file.swapLibrary(&file, 1, 5);
    file.insertLibrary(5, 1, 1);
    file.copyLibrary(&file, numbers, 10);
    file.duplicateLibrary(&file, 2, numbers);
    // Into the console's library (its model imports the bytes) and into its module.
    w.console->copyLibrary(&file, numbers, 20);
    w.console->swapLibrary(&file, 2, 21);
    file.recallLibrary(1, TMemAPIBasic::dirtyAllFlags());
    file.storeLibrary(3);
    for (int undo = 0; undo < 4; ++undo)
        disk->UndoCurrentDisk();
    return 0;
}
