/*
 * Works on the entries of the library file held in the window's disk data: reading, renaming,
 * protecting, clearing, and moving them to and from the console. Titles and protection pass
 * through overridable codec hooks, which callers may use only after codecReady answered true.
 * Edits to an entry's header run through changeEntry, while stores and raw writes replace the
 * entry whole. Module data is not reachable from this side, so recall and store hand it to or take
 * it from the partner operator. Successful changes to an entry are followed by emitLibraryChanged
 * so that the list shows them.
 */
#include "editors/library/CLibOperatorFileGen.h"

#include "editors/library/ILibraryOperatorOwner.h"
#include "memory/CAutomixLibrary.h"
#include "memory/CLibraryBase.h"
#include "memory/LibItemData.h"
#include "memory/LibraryDisk.h"
#include "memory/LibraryDiskData.h"
#include "model/MemStatus.h"
#include "server/TMemAPI.h"

#include <algorithm>
#include <cstring>
#include <vector>

CLibOperatorFileGen::CLibOperatorFileGen(ILibraryOperatorOwner* list, unsigned long kind)
    : CLibOperatorBasic(list, kind)
{
}

// Null without disk data or for an invalid item. The pointer leads to the disk data's own bytes,
// so changeEntry copies them before editing.
const char* CLibOperatorFileGen::entry(unsigned short number) const
{
    LibraryDiskData* disk = fileData();
    return disk && disk->isValidItem(number) ? disk->getItemData(number) : nullptr;
}

const char* CLibOperatorFileGen::headerEntry(unsigned short number) const
{
    return damagedEntry(number) ? nullptr : entry(number);
}

// An item counts as damaged when it is shorter than the current disk's header, since title and
// protection could then not be read whole. Having no disk data or no current disk gives the same
// answer.
bool CLibOperatorFileGen::damagedEntry(unsigned short number) const
{
    LibraryDiskData* disk = fileData();
    return !disk || !disk->currentDisk() ||
           disk->getItemSize(number) < disk->currentDisk()->headerSize();
}

// Lets the change work on a copy, so that a codec error leaves the entry as it was. The codec may
// need more bytes than the entry has, hence the room: an entry of 100 bytes with a room of 128 is
// edited in a 128-byte copy padded with zeros, yet the change is told 100 and only 100 bytes go
// back. The entry's size therefore never changes here.
short CLibOperatorFileGen::changeEntry(
    unsigned short number, unsigned long room,
    const std::function<int(char* raw, unsigned long size)>& change)
{
    LibraryDiskData* disk = fileData();
    const char* bytes = entry(number);
    if (!bytes)
        return kNoData;
    // The callers' hasValidData looks only at the item's validity, so a damaged entry gets this
    // far and must be stopped before the codec reads its header.
    if (damagedEntry(number))
        return kNoData;
    const unsigned long size = getDataSize(number);
    std::vector<char> copy(std::max(size, room), 0);
    std::memcpy(copy.data(), bytes, size);
    const int code = change(copy.data(), size);
    if (code != 0)
        return short(code);
    // Asked for only after the change succeeded, so a refused edit never opens the entry for
    // writing.
    char* raw = disk->getRawItemDataForWrite(number);
    if (!raw)
        return kNoData;
    std::memcpy(raw, copy.data(), size);
    emitLibraryChanged(number);
    return 0;
}

// Neither the force flag nor the entry's protection is looked at here; clearLibraries refuses
// protected entries before it clears.
short CLibOperatorFileGen::clearLibrary(unsigned short number, bool)
{
    if (!hasValidData(number))
        return kNoData;
    fileData()->setItemData(number, nullptr, 0);
    emitLibraryChanged(number);
    return 0;
}

bool CLibOperatorFileGen::getProtect(unsigned short number)
{
    const char* bytes = headerEntry(number);
    return bytes && codecReady() && codecGetProtect(bytes);
}

short CLibOperatorFileGen::setProtect(unsigned short number, bool on)
{
    if (!hasValidData(number))
        return kNoData;
    // Must come before codecRoom() below, which uses the codec library unchecked.
    if (!codecReady())
        return 0;
    return changeEntry(number, codecRoom(), [this, on](char* raw, unsigned long size) {
        return codecSetProtect(raw, size, on);
    });
}

QString CLibOperatorFileGen::getTitle(unsigned short number)
{
    const char* bytes = headerEntry(number);
    // Sixteen characters and the terminator. The default text is put in first and stays when the
    // entry is missing or damaged or no codec is ready; the last byte is set to zero afterwards,
    // whatever the codec wrote.
    char title[17];
    std::memcpy(title, LibItemData::defaultLibString, sizeof title);
    if (bytes && codecReady())
        codecGetTitle(bytes, title);
    title[16] = 0;
    return QString::fromLatin1(title);
}

short CLibOperatorFileGen::setTitle(unsigned short number, QString title)
{
    if (!hasValidData(number))
        return kNoData;
    if (!codecReady())
        return 0;
    const QByteArray text = title.toLatin1();
    // Capturing the text by reference holds because changeEntry runs the change before it returns.
    return changeEntry(number, codecRoom(), [this, &text](char* raw, unsigned long size) {
        return codecSetTitle(raw, size, text.constData());
    });
}

bool CLibOperatorFileGen::codecReady() const
{
    return memLibrary() != nullptr;
}

unsigned long CLibOperatorFileGen::codecRoom() const
{
    return memLibrary()->GetDataSize();
}

bool CLibOperatorFileGen::codecGetProtect(const char* entryBytes) const
{
    // A negative result code from the codec counts as not protected.
    return memLibrary()->GetProtectFromBuffer(entryBytes) > 0;
}

int CLibOperatorFileGen::codecSetProtect(char* raw, unsigned long size, bool on) const
{
    return memLibrary()->SetProtectToBuffer(raw, std::uint32_t(size), on ? 1 : 0);
}

int CLibOperatorFileGen::codecGetTitle(const char* entryBytes, char* title) const
{
    return memLibrary()->GetTitleFromBuffer(entryBytes, title);
}

int CLibOperatorFileGen::codecSetTitle(char* raw, unsigned long size, const char* title) const
{
    // The codec rewrites the checksum at the end of a record of its kind: an entry shorter
    // than that is of another size and is not renamed.
    if (size < memLibrary()->GetDataSize())
        return kMemStatusWrongDataSize;
    return memLibrary()->SetTitleToBuffer(raw, title);
}

bool CLibOperatorFileGen::hasValidData(unsigned short number)
{
    LibraryDiskData* disk = fileData();
    return disk && disk->isValidItem(number);
}

bool CLibOperatorFileGen::isReadOnly(unsigned short)
{
    return false;
}

// Sets the value to 0 before anything can fail, so a caller that ignores the code still reads a
// defined number. The value is optional: with null only the code is given.
short CLibOperatorFileGen::extractIndParam(long* value, unsigned short number, unsigned long a,
                                           unsigned long b, unsigned long c)
{
    if (value)
        *value = 0;
    if (!entry(number))
        return kNoData;
    CLibraryBase* codec = memLibrary();
    if (!codec)
        return 0;
    std::vector<char> image;
    short code = recordImage(number, image);
    if (code != 0)
        return code;
    std::int32_t extracted = 0;
    code = short(codec->ExtractIndParamCore(std::uint32_t(a), std::uint32_t(b), std::uint32_t(c),
                                            &extracted, image.data()));
    if (value)
        *value = extracted;
    return code;
}

// Needs a codec library, which extractIndParam has checked. An invalid number has size 0 and so
// normally ends at the size test, before entry() could give null to the copy.
short CLibOperatorFileGen::recordImage(unsigned short number, std::vector<char>& image)
{
    // The codec reads a value at its place in a whole record of its kind; a shorter entry
    // (damaged, or of an older version) would be read past its end.
    const unsigned long size = getDataSize(number);
    if (size < memLibrary()->GetDataSize())
        return short(kMemStatusWrongDataSize);
    image.assign(entry(number), entry(number) + size);
    return 0;
}

// Rows and library numbers are the same on the file side, so both conversions pass their argument
// through.
unsigned short CLibOperatorFileGen::convertID(unsigned short row)
{
    return row;
}

unsigned short CLibOperatorFileGen::revertID(unsigned short number)
{
    return number;
}

// Sends the entry's bytes to the console-side partner as an undoable change of the module's
// current data. Without a partner or server nothing is sent and the answer is 0.
short CLibOperatorFileGen::recallLibraryToModule(TTargetModule module, unsigned short number,
                                                 unsigned long flags)
{
    if (!hasValidData(number))
        return kNoData;
    CLibOperatorBasic* console = partner();
    TMemAPIBasic* s = server();
    const char* bytes = entry(number);
    if (!console || !fileData() || !s || !bytes)
        return 0;
    // The bits of hvFlags() are taken out of the caller's flags; the others pass unchanged. The
    // document becomes dirty only once the partner has accepted the data.
    const short code =
        console->setCurrentData(module, bytes, getDataSize(number),
                                flags & ~static_cast<unsigned long>(TMemAPIBasic::hvFlags()), true);
    if (code != 0)
        return code;
    s->setDocumentDirty(true);
    return 0;
}

short CLibOperatorFileGen::storeLibraryFromModule(TTargetModule module, unsigned short number)
{
    CLibOperatorBasic* console = partner();
    LibraryDiskData* disk = fileData();
    if (!console || !disk)
        return 0;
    // Twice the module's size: a scene is taken compressed and the buffer must hold any
    // outcome; a packed automix may take more still.
    const unsigned long current = console->getCurrentSize();
    // With a current size of 1000 the buffer gets 2000 bytes; for an automix whose packed bound is
    // 2500 it gets 2500.
    unsigned long capacity = 2 * current;
    if (libraryKind() == kAutomixKind)
        capacity = std::max<unsigned long>(
            capacity, (unsigned long)(CAutomixLibrary::GetPackedSizeBound(std::uint32_t(current))));
    // At least one byte, so that the partner gets a real pointer even when the capacity is 0; the
    // capacity passed on stays 0.
    std::vector<char> buffer(std::max<unsigned long>(capacity, 1));
    unsigned long written = 0;
    const short code = console->getCurrentData(module, buffer.data(), capacity, &written);
    // Success with nothing written keeps the old entry, because storing zero bytes would be the
    // same call that clears it.
    if (code == 0 && written > 0) {
        disk->setItemData(number, buffer.data(), unsigned(written));
        emitLibraryChanged(number);
    }
    return code;
}

// A size below the entry's reads just its beginning; a larger one is refused before anything is
// copied, so the buffer stays untouched.
short CLibOperatorFileGen::getLibData(unsigned short number, void* buffer, unsigned long size)
{
    const char* bytes = entry(number);
    if (!bytes)
        return kNoData;
    if (size > getDataSize(number))
        return short(kMemStatusOutOfRange);
    std::memcpy(buffer, bytes, size);
    return 0;
}

// Replaces the entry whole, its size included, without checking protection or the data's length.
// The undoable flag has no effect here.
short CLibOperatorFileGen::setLibData(unsigned short number, const void* data, unsigned long size,
                                      bool)
{
    LibraryDiskData* disk = fileData();
    if (!disk)
        return 0;
    disk->setItemData(number, static_cast<const char*>(data), unsigned(size));
    emitLibraryChanged(number);
    return 0;
}

// Module data belongs to the console side; the buffer and the written count are left untouched.
short CLibOperatorFileGen::getCurrentData(TTargetModule, void*, unsigned long, unsigned long*)
{
    return kNotAvailable;
}

short CLibOperatorFileGen::setCurrentData(TTargetModule, const void*, unsigned long, unsigned long,
                                          bool)
{
    return kNotAvailable;
}

// Gives 0 for an invalid item, which lets size checks such as getLibData's work without a separate
// test.
unsigned long CLibOperatorFileGen::getDataSize(unsigned short number)
{
    LibraryDiskData* disk = fileData();
    return disk && disk->isValidItem(number) ? (unsigned long)disk->getItemSize(number) : 0;
}

unsigned long CLibOperatorFileGen::getCurrentSize()
{
    return 0;
}

// Counts the list's rows, not the entries that hold data.
int CLibOperatorFileGen::getNumLibrary()
{
    return list() ? list()->libraryRowCount() : 0;
}
