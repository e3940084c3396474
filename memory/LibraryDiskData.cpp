/*
 * Holds a row of library disks, edits the items of the current one, and moves disk contents to and
 * from a container format in a stream or a QVariant. Item access, undo and encoding all work on
 * the current disk, so WriteAllDisks and ReadAllDisks switch it as they go and put the earlier one
 * back at the end. An edit pushes a clone of the item before it changes, and UndoCurrentDisk runs
 * the newest step. Reading has two stages, collecting the decoded items and then applying them, so
 * a damaged container is refused before an item changes. Loaded items are set directly, without
 * undo steps or dataChanged.
 */
#include "memory/LibraryDiskData.h"

#include "memory/CSmtDataDecoder.h"
#include "memory/CSmtDataEncoder.h"
#include "memory/ExternalUndoObject.h"
#include "memory/SmtRecords.h"
#include "memory/UndoMacro.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>
#include <limits>

namespace {

constexpr int kAutomixDiskId = 11;
constexpr char kMacroUndoName[] = "MacroUndo";
constexpr char kItemUndoName[] = "Ext_setDataUndo";

} // namespace

// A negative item count makes a disk without items. The first disk becomes current; with no disks
// the current disk stays null and its index -1, which the methods below have to allow for.
LibraryDiskData::LibraryDiskData(int count, const int* itemCounts, const int* diskIds)
    : QObject(nullptr), m_currentDisk(nullptr), m_currentIndex(-1), m_flushes(0), m_pushes(0)
{
    if (itemCounts && diskIds)
        for (int i = 0; i < count; ++i)
            createDiskData(std::uint32_t(std::max(itemCounts[i], 0)), diskIds[i]);
    if (!m_disks.empty()) {
        m_currentDisk = m_disks.front().get();
        m_currentIndex = 0;
    }
}

LibraryDiskData::~LibraryDiskData()
{
    // The undo steps were given a pointer to this object, so they go while the disks still exist.
    flushUndos();
    for (std::unique_ptr<LibraryDisk>& disk : m_disks)
        destroyDiskData(*disk);
}

void LibraryDiskData::createDiskData(std::uint32_t itemCount, int diskId)
{
    auto disk = std::make_unique<LibraryDisk>(diskId);
    for (std::uint32_t i = 0; i < itemCount; ++i)
        disk->items().push_back(std::make_unique<LibItemData>(diskId == kAutomixDiskId));
    m_disks.push_back(std::move(disk));
}

// Only the items go; the disk itself stays in the list, where getItem then answers null for it.
void LibraryDiskData::destroyDiskData(LibraryDisk& disk)
{
    disk.items().clear();
}

void LibraryDiskData::setCurrentDisk(int diskId)
{
    // An item step is recorded with an item index but no disk, so steps taken on one disk must not
    // outlive the switch to another. The flush comes before the search and so happens for an
    // unknown id too, which leaves the current disk as it was.
    flushUndos();
    for (std::size_t i = 0; i < m_disks.size(); ++i) {
        if (m_disks[i]->diskId() == diskId) {
            m_currentDisk = m_disks[i].get();
            m_currentIndex = int(i);
            return;
        }
    }
}

// Switches without flushing the undo steps, for walking over the disks and back. An index out of
// range is ignored, so restoring a saved index of -1, which turns into a huge unsigned value, does
// nothing.
void LibraryDiskData::setCurrentDiskInternal(unsigned index)
{
    if (index >= m_disks.size() || int(index) == m_currentIndex)
        return;
    m_currentDisk = m_disks[index].get();
    m_currentIndex = int(index);
}

bool LibraryDiskData::setCurrentDiskByCatId(int code)
{
    // libCatId answers 0 for a disk without a category, so a search for 0 would match such a disk.
    if (code == 0)
        return false;
    for (std::size_t i = 0; i < m_disks.size(); ++i) {
        if (m_disks[i]->libCatId() == code) {
            setCurrentDiskInternal(unsigned(i));
            return true;
        }
    }
    return false;
}

LibraryDisk* LibraryDiskData::currentDisk() const
{
    return m_currentDisk;
}

LibraryDisk* LibraryDiskData::disk(unsigned index) const
{
    return index < m_disks.size() ? m_disks[index].get() : nullptr;
}

QString LibraryDiskData::getCurrentFilename() const
{
    return m_currentDisk ? m_currentDisk->fileName() : QString();
}

QString LibraryDiskData::getCurrentDisplayName() const
{
    return m_currentDisk ? m_currentDisk->displayName() : QString();
}

void LibraryDiskData::setCurrentFilename(const QString& name)
{
    if (m_currentDisk)
        m_currentDisk->setFileName(name);
}

int LibraryDiskData::getCurrentNumReadOnly() const
{
    return m_currentDisk ? m_currentDisk->numReadOnly() : 0;
}

// The one place that checks for a current disk and an index in range; the other item methods rely
// on its null. The disk keeps ownership of the item.
LibItemData* LibraryDiskData::getItem(unsigned index) const
{
    if (!m_currentDisk || index >= m_currentDisk->items().size())
        return nullptr;
    return m_currentDisk->items()[index].get();
}

int LibraryDiskData::getItemSize(unsigned index) const
{
    const LibItemData* item = getItem(index);
    return item ? item->size() : 0;
}

const char* LibraryDiskData::getItemData(unsigned index) const
{
    const LibItemData* item = getItem(index);
    return item ? item->data() : nullptr;
}

bool LibraryDiskData::isValidItem(unsigned index) const
{
    const LibItemData* item = getItem(index);
    return item && item->isValid();
}

void LibraryDiskData::setItemData(unsigned index, const char* data, unsigned size)
{
    LibItemData* item = getItem(index);
    if (!item || size > unsigned(std::numeric_limits<int>::max()))
        return;
    // Must come before setData, because the step clones the item as it is at this moment.
    pushItemUndo(index);
    item->setData(data, int(size));
    emit dataChanged(int(index));
}

char* LibraryDiskData::getRawItemDataForWrite(unsigned index)
{
    LibItemData* item = getItem(index);
    // The callers write the title, the protect flag and the links at fixed offsets and the
    // checksum behind them: an item shorter than that (a default text, a short record from a
    // file) would be written past its end.
    if (!item || item->size() < m_currentDisk->headerSize())
        return nullptr;
    pushItemUndo(index);
    emit dataChanged(int(index));
    return item->data();
}

void LibraryDiskData::pushItemUndo(unsigned index)
{
    const LibItemData* item = getItem(index);
    if (!item)
        return;
    pushUndo(std::make_unique<ExternalUndoObject>(kItemUndoName, this, item->clone(), int(index)));
}

void LibraryDiskData::eraseCurrentDisk()
{
    if (!m_currentDisk)
        return;
    // Only items that hold valid data are reset. No undo step is pushed and dataChanged is not
    // emitted here.
    for (std::unique_ptr<LibItemData>& item : m_currentDisk->items())
        if (item->isValid())
            item->setData(nullptr, 0);
}

// Despite its name this removes nothing: it answers the newest step, still owned by the stack, or
// null when there is none.
undoObject* LibraryDiskData::popUndo() const
{
    return m_undoStack.empty() ? nullptr : m_undoStack.back().get();
}

void LibraryDiskData::pushUndo(std::unique_ptr<undoObject> step)
{
    if (!step)
        return;
    // While a macro is open the step belongs to the innermost one and does not touch the stack or
    // m_pushes, so a whole macro later counts as one step against the limit.
    if (!m_openMacros.empty()) {
        m_openMacros.back()->add(std::move(step));
        return;
    }
    while (m_undoStack.size() >= maxUndoStackSize)
        m_undoStack.pop_front();
    m_undoStack.push_back(std::move(step));
    ++m_pushes;
}

// With steps A, B on the stack, B runs and records C, giving A, C; B goes back below C and A falls
// off the front, leaving B, C. The next undo runs C, which is how two undos toggle between two
// states.
void LibraryDiskData::UndoCurrentDisk()
{
    if (m_undoStack.empty())
        return;
    // The step leaves the stack while it runs, so that nothing it causes (a slot of
    // dataChanged that switches the disk) destroys it under its own feet; then it goes back
    // below the steps it recorded.
    std::unique_ptr<undoObject> running = std::move(m_undoStack.back());
    m_undoStack.pop_back();
    const unsigned flushes = m_flushes;
    const unsigned pushes = m_pushes;
    running->execute();
    // The stack was flushed during the run, so the step must not return to it; it is destroyed
    // here.
    if (m_flushes != flushes)
        return;
    // pushUndo trims the stack as it pushes, so a run that recorded three steps leaves only two;
    // without the limit the insert position would lie before the beginning.
    const std::size_t recorded = std::min<std::size_t>(m_pushes - pushes, m_undoStack.size());
    m_undoStack.insert(m_undoStack.end() - std::ptrdiff_t(recorded), std::move(running));
    while (m_undoStack.size() > maxUndoStackSize)
        m_undoStack.pop_front();
}

void LibraryDiskData::startUndoMacro()
{
    m_openMacros.push_back(std::make_unique<UndoMacro>(kMacroUndoName, this));
}

void LibraryDiskData::endUndoMacro()
{
    if (m_openMacros.empty())
        return;
    // The macro is taken off the open list first, so that pushUndo hands it to the enclosing macro
    // if there is one, or else to the stack. An empty macro is dropped, as it would push a real
    // step out.
    std::unique_ptr<UndoMacro> macro = std::move(m_openMacros.back());
    m_openMacros.pop_back();
    if (macro->numChildren() > 0)
        pushUndo(std::move(macro));
}

void LibraryDiskData::abandonUndoMacro()
{
    if (!m_openMacros.empty())
        m_openMacros.pop_back();
}

void LibraryDiskData::flushUndos()
{
    m_undoStack.clear();
    // An endUndoMacro still to come for a dropped macro finds the list empty and does nothing.
    m_openMacros.clear();
    ++m_flushes;
}

// Writes the valid items under their library numbers: item 0 of the gate disk, which has 5
// read-only numbers, is stored as number 5. Items without valid data leave a gap in the numbers.
void LibraryDiskData::encodeData(CSmtDataEncoder& encoder, unsigned code)
{
    if (!m_currentDisk)
        return;
    const int readOnly = m_currentDisk->numReadOnly();
    const auto& items = m_currentDisk->items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const LibItemData& item = *items[i];
        if (item.isValid())
            encoder.SetData(std::uint8_t(code), std::uint16_t(i + readOnly), item.data(),
                            std::uint32_t(item.size()));
    }
}

// GetData answers null both at the end and on damage, and Failed tells the two apart. The
// collected items point into the decoder's block, which must outlive them.
bool LibraryDiskData::collectItems(CSmtDataDecoder& decoder, DecodedItems& items)
{
    DecodedItem item;
    while ((item.data = decoder.GetData(&item.category, &item.number, &item.size)))
        items.push_back(item);
    return !decoder.Failed();
}

// With allDisks the category of an item selects its disk, and the last one selected stays current,
// so the caller has to restore it. Without allDisks a current disk must be set, and the first item
// of another category ends the loop, with the items before it already applied.
void LibraryDiskData::applyItems(const DecodedItems& items, unsigned code, bool allDisks)
{
    for (const DecodedItem& item : items) {
        if (allDisks) {
            if (!setCurrentDiskByCatId(item.category))
                continue;
        } else if (item.category != code) {
            break;
        }
        // The reverse of the numbering in encodeData: on the gate disk number 5 is item 0, while
        // number 4 gives -1 and is skipped, as is a number past the last item.
        const int index = int(item.number) - m_currentDisk->numReadOnly();
        LibItemData* target = index >= 0 ? getItem(unsigned(index)) : nullptr;
        if (!target || item.size > unsigned(std::numeric_limits<int>::max()))
            continue;
        target->setData(reinterpret_cast<const char*>(item.data), int(item.size));
    }
}

bool LibraryDiskData::decodeData(CSmtDataDecoder& decoder, unsigned code, bool allDisks)
{
    DecodedItems items;
    if (!collectItems(decoder, items))
        return false;
    applyItems(items, code, allDisks);
    return true;
}

bool LibraryDiskData::collectBlock(const QByteArray& block, DecodedItems& items)
{
    CSmtDataDecoder decoder;
    if (!decoder.Start(kSmtFileType, block.constData(), std::uint32_t(block.size()), 0))
        return false;
    return collectItems(decoder, items);
}

// An empty result stands for no device, no size, a size beyond int or a failed read; a short read
// answers just the bytes that arrived.
QByteArray LibraryDiskData::readDevice(QDataStream& stream)
{
    QIODevice* device = stream.device();
    if (!device || device->size() <= 0 || device->size() > std::numeric_limits<int>::max())
        return QByteArray();
    QByteArray bytes(qsizetype(device->size()), '\0');
    const qint64 read = stream.readRawData(bytes.data(), bytes.size());
    bytes.resize(read > 0 ? qsizetype(read) : 0);
    return bytes;
}

QByteArray LibraryDiskData::encodeCurrentDisk(unsigned code, bool* ok)
{
    *ok = false;
    CSmtDataEncoder encoder;
    // A disk is one single-category container; category 0 would make it a directory.
    if (!m_currentDisk || code == kSmtDirectory || code > 0xFF ||
        !encoder.Start(kSmtFileType, std::uint8_t(code)))
        return QByteArray();
    encodeData(encoder, code);
    std::uint32_t size = 0;
    const std::uint8_t* block = encoder.End(&size);
    *ok = true;
    // This constructor copies the bytes, so the result does not depend on the local encoder.
    return QByteArray(reinterpret_cast<const char*>(block), qsizetype(size));
}

bool LibraryDiskData::WriteCurrentDisk(QDataStream& stream)
{
    bool ok = false;
    // Without a current disk the category passed is 0, which encodeCurrentDisk refuses, so nothing
    // is written.
    const QByteArray bytes =
        encodeCurrentDisk(m_currentDisk ? unsigned(m_currentDisk->libCatId()) : 0, &ok);
    if (ok)
        stream.writeRawData(bytes.constData(), int(bytes.size()));
    return ok;
}

bool LibraryDiskData::ReadCurrentDisk(QDataStream& stream)
{
    if (!m_currentDisk)
        return false;
    const QByteArray bytes = readDevice(stream);
    DecodedItems items;
    if (bytes.isEmpty() || !collectBlock(bytes, items))
        return false;
    applyItems(items, unsigned(m_currentDisk->libCatId()), false);
    return true;
}

bool LibraryDiskData::WriteAllDisks(QDataStream& stream)
{
    CSmtDataEncoder encoder;
    // The directory category lets one container hold items of several categories, by which
    // ReadAllDisks finds their disks again.
    encoder.Start(kSmtFileType, kSmtDirectory);
    const int previous = m_currentIndex;
    for (std::size_t i = 0; i < m_disks.size(); ++i) {
        setCurrentDiskInternal(unsigned(i));
        encodeData(encoder, unsigned(m_currentDisk->libCatId()));
    }
    setCurrentDiskInternal(unsigned(previous));
    std::uint32_t size = 0;
    const std::uint8_t* block = encoder.End(&size);
    stream.writeRawData(reinterpret_cast<const char*>(block), int(size));
    return true;
}

bool LibraryDiskData::ReadAllDisks(QDataStream& stream)
{
    const QByteArray bytes = readDevice(stream);
    DecodedItems items;
    if (bytes.isEmpty() || !collectBlock(bytes, items))
        return false;
    const int previous = m_currentIndex;
    applyItems(items, kSmtDirectory, true);
    setCurrentDiskInternal(unsigned(previous));
    return true;
}

bool LibraryDiskData::WriteCurrentDisk(QVariant& variant, unsigned code)
{
    bool ok = false;
    const QByteArray bytes = encodeCurrentDisk(code, &ok);
    if (ok)
        variant = bytes;
    return ok;
}

bool LibraryDiskData::ReadCurrentDisk(QVariant& variant, unsigned code)
{
    if (!m_currentDisk)
        return false;
    const QByteArray bytes = variant.toByteArray();
    DecodedItems items;
    if (!collectBlock(bytes, items))
        return false;
    applyItems(items, code, false);
    return true;
}

// Makes a map with one container per disk, keyed by the disk's position in the list and not by its
// id, so it has to be read back into disks in the same order. A disk without a category is left
// out.
bool LibraryDiskData::WriteAllDisks(QVariant& variant)
{
    QVariantMap map;
    const int previous = m_currentIndex;
    for (std::size_t i = 0; i < m_disks.size(); ++i) {
        setCurrentDiskInternal(unsigned(i));
        QVariant disk;
        if (WriteCurrentDisk(disk, unsigned(m_currentDisk->libCatId())))
            map.insert(QString::number(i), disk);
    }
    setCurrentDiskInternal(unsigned(previous));
    variant = map;
    return true;
}

bool LibraryDiskData::ReadAllDisks(QVariant& variant)
{
    struct Pending
    {
        unsigned index;
        QByteArray bytes; // holds what items point into
        DecodedItems items;
    };
    const QVariantMap map = variant.toMap();
    std::vector<Pending> pending;
    pending.reserve(std::size_t(map.size()));
    // Every disk's file is checked before any disk changes.
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
        bool isNumber = false;
        const int index = entry.key().toInt(&isNumber);
        // A key that names no disk is skipped, whereas a damaged block under a valid key refuses
        // the whole map.
        if (!isNumber || index < 0 || index >= numDisks())
            continue;
        pending.push_back({unsigned(index), entry.value().toByteArray(), {}});
        if (!collectBlock(pending.back().bytes, pending.back().items))
            return false;
    }
    const int previous = m_currentIndex;
    // Map keys sort as text, "10" before "2", but the order does not matter here: each entry goes
    // to the disk its own index names.
    for (const Pending& disk : pending) {
        setCurrentDiskInternal(disk.index);
        applyItems(disk.items, unsigned(m_currentDisk->libCatId()), false);
    }
    setCurrentDiskInternal(unsigned(previous));
    return true;
}
