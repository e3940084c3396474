// Loads arbitrary bytes as a library file into the library disks, the ways the library window and
// the documents do: into the disk of the file's category, into all disks at once, and from a
// variant. A refused file must leave every disk as it was; the items a file gave must survive the
// changes in place the library window makes, undo, and a save and load of all disks.
#include "memory/LibItemData.h"
#include "memory/LibraryDisk.h"
#include "memory/LibraryDiskData.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QVariant>
#include <QVariantMap>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kDiskIds[] = {0, 1, 2, 3, 4, 7, 8, 6, 5, 11};
constexpr int kItemCounts[] = {99, 127, 124, 92, 160, 32, 32, 84, 0, 0};
constexpr int kNumDisks = 10;
// Where the file's own category sits in a container's header.
constexpr int kCategoryOffset = 10;

// The current disk and every item that holds data.
using Snapshot = std::vector<QByteArray>;

Snapshot Take(const LibraryDiskData& data)
{
    Snapshot snapshot;
    snapshot.push_back(QByteArray::number(data.currentDiskIndex()));
    for (int d = 0; d < data.numDisks(); ++d) {
        const auto& items = data.disk(unsigned(d))->items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i]->isValid())
                snapshot.push_back(QByteArray::number(d) + ':' + QByteArray::number(qsizetype(i)) +
                                   ':' + QByteArray(items[i]->data(), items[i]->size()));
        }
    }
    return snapshot;
}

// The disks live for the whole run; each input starts from disks that hold nothing.
LibraryDiskData& Fresh(int which)
{
    static LibraryDiskData* disks[4] = {};
    LibraryDiskData*& data = disks[which];
    if (data == nullptr)
        data = new LibraryDiskData(kNumDisks, kItemCounts, kDiskIds);
    data->flushUndos();
    for (int d = 0; d < kNumDisks; ++d) {
        data->setCurrentDiskInternal(unsigned(d));
        data->eraseCurrentDisk();
    }
    data->setCurrentDiskInternal(0);
    return *data;
}

// Reads the bytes through a stream, or refuses them; a refusal must change nothing.
template <typename Read>
bool Load(LibraryDiskData& data, QByteArray bytes, Read read)
{
    const Snapshot before = Take(data);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    const bool ok = read(data, stream);
    if (!ok && Take(data) != before)
        std::abort();
    return ok;
}

// What the library window does to items in place: title, protect flag, checksum, behind its
// undo step; then the undo and its redo.
void EditInPlace(LibraryDiskData& data)
{
    for (int d = 0; d < data.numDisks(); ++d) {
        data.setCurrentDiskInternal(unsigned(d));
        const int header = data.currentDisk()->headerSize();
        const unsigned count = unsigned(data.currentDisk()->items().size());
        for (unsigned i = 0; i < count; ++i) {
            if (!data.isValidItem(i))
                continue;
            const QByteArray before(data.getItemData(i), data.getItemSize(i));
            char* bytes = data.getRawItemDataForWrite(i);
            if (bytes == nullptr)
                continue;
            for (int b = 0; b < header; ++b)
                bytes[b] = char(bytes[b] ^ 0x5A);
            data.UndoCurrentDisk();
            if (QByteArray(data.getItemData(i), data.getItemSize(i)) != before)
                std::abort();
            data.UndoCurrentDisk();
            data.UndoCurrentDisk();
        }
        data.flushUndos();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(input), qsizetype(size));

    // The disk of the file's category, or the first.
    LibraryDiskData& one = Fresh(0);
    if (size > kCategoryOffset)
        one.setCurrentDiskByCatId(static_cast<std::uint8_t>(input[kCategoryOffset]));
    Load(one, file,
         [](LibraryDiskData& data, QDataStream& stream) { return data.ReadCurrentDisk(stream); });

    LibraryDiskData& all = Fresh(1);
    Load(all, file,
         [](LibraryDiskData& data, QDataStream& stream) { return data.ReadAllDisks(stream); });

    // The same file as every disk's entry of a variant map.
    LibraryDiskData& mapped = Fresh(2);
    QVariantMap map;
    for (int d = 0; d < kNumDisks; d += 3)
        map.insert(QString::number(d), file);
    QVariant variant = map;
    const Snapshot before = Take(mapped);
    if (!mapped.ReadAllDisks(variant) && Take(mapped) != before)
        std::abort();

    for (LibraryDiskData* data : {&one, &all, &mapped}) {
        const Snapshot loaded = Take(*data);
        EditInPlace(*data);
        data->setCurrentDiskInternal(unsigned(loaded.front().toInt()));
        if (Take(*data) != loaded)
            std::abort();

        // All disks saved and loaded into fresh disks give the same disks.
        QByteArray saved;
        QBuffer buffer(&saved);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        data->WriteAllDisks(stream);
        LibraryDiskData& reloaded = Fresh(3);
        reloaded.setCurrentDiskInternal(unsigned(data->currentDiskIndex()));
        const bool ok = Load(reloaded, saved,
                             [](LibraryDiskData& d, QDataStream& s) { return d.ReadAllDisks(s); });
        if (ok != (loaded.size() > 1) || Take(reloaded) != loaded)
            std::abort();
    }
    return 0;
}
