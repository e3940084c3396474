#include "memory/LibraryDisk.h"

namespace {

struct DiskKind
{
    int diskId;
    unsigned int category;
    int numReadOnly;
    // Bytes before the values (title, version, attribute and what shares the attribute's
    // place) and the checksum behind them; an automix item's header.
    int headerSize;
};

// The console's read-only entries lie below a disk's first item: the undo entry and the
// presets. The effect disk starts at 45 and holds 84 items (to 128), as the library window
// creates it, although the console's effect library now has 56 presets: its items 0 to 11
// (numbers 45 to 56) are kept and exchanged with files like any other, so that effect library
// files keep their numbering, but the console refuses them as read-only entries.
constexpr DiskKind kDiskKinds[] = {
    {0, 0x10, 1, 20 + 2},  // Scene Memory Library: the compressed scene's first 20 bytes
    {1, 0x35, 2, 22 + 2},  // Channel Library: attribute, module, channel and send pairs at 18
    {2, 0x32, 5, 19 + 2},  // Gate Library
    {3, 0x33, 37, 19 + 2}, // Comp Library
    {4, 0x31, 41, 19 + 2}, // EQ Library
    {5, 0x36, 1, 19 + 2},  // a library kind this editor keeps no entries of
    {6, 0x34, 45, 19 + 2}, // Effect Library
    {7, 0x37, 1, 19 + 2},  // Input Patch Library
    {8, 0x38, 1, 19 + 2},  // Output Patch Library
    {11, 0x20, 1, 1024},   // automix library: the automix header
};

// Disk ids without a kind hold plain library records.
constexpr int kRecordHeaderSize = 19 + 2;

const DiskKind* KindOf(int diskId)
{
    for (const DiskKind& kind : kDiskKinds)
        if (kind.diskId == diskId)
            return &kind;
    return nullptr;
}

} // namespace

LibraryDisk::LibraryDisk(int diskId) : m_diskId(diskId), m_displayName(QStringLiteral("No File"))
{
    for (const DiskKind& kind : kDiskKinds)
        m_categories.insert(static_cast<unsigned char>(kind.diskId), kind.category);
}

LibraryDisk::~LibraryDisk() = default;

int LibraryDisk::libCatId() const
{
    if (m_diskId < 0 || m_diskId > 0xFF)
        return 0;
    return int(m_categories.value(static_cast<unsigned char>(m_diskId), 0));
}

int LibraryDisk::numReadOnlyOf(int diskId)
{
    const DiskKind* kind = KindOf(diskId);
    return kind ? kind->numReadOnly : 0;
}

int LibraryDisk::headerSizeOf(int diskId)
{
    const DiskKind* kind = KindOf(diskId);
    return kind ? kind->headerSize : kRecordHeaderSize;
}

void LibraryDisk::setFileName(const QString& name)
{
    m_fileName = name;
    if (name.isNull())
        m_displayName = QStringLiteral("No File");
    else
        m_displayName = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}
