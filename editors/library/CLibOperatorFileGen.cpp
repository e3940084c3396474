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

const char* CLibOperatorFileGen::entry(unsigned short number) const
{
    LibraryDiskData* disk = fileData();
    return disk && disk->isValidItem(number) ? disk->getItemData(number) : nullptr;
}

short CLibOperatorFileGen::changeEntry(
    unsigned short number, unsigned long room,
    const std::function<int(char* raw, unsigned long size)>& change)
{
    LibraryDiskData* disk = fileData();
    const char* bytes = entry(number);
    if (!bytes)
        return kNoData;
    const unsigned long size = getDataSize(number);
    if (!disk->currentDisk() || long(size) < disk->currentDisk()->headerSize())
        return kNoData;
    std::vector<char> copy(std::max(size, room), 0);
    std::memcpy(copy.data(), bytes, size);
    const int code = change(copy.data(), size);
    if (code != 0)
        return short(code);
    char* raw = disk->getRawItemDataForWrite(number);
    if (!raw)
        return kNoData;
    std::memcpy(raw, copy.data(), size);
    emitLibraryChanged(number);
    return 0;
}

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
    const char* bytes = entry(number);
    CLibraryBase* codec = memLibrary();
    return bytes && codec && codec->GetProtectFromBuffer(bytes) > 0;
}

short CLibOperatorFileGen::setProtect(unsigned short number, bool on)
{
    if (!hasValidData(number))
        return kNoData;
    CLibraryBase* codec = memLibrary();
    if (!codec)
        return 0;
    return changeEntry(number, 0, [codec, on](char* raw, unsigned long size) {
        return codec->SetProtectToBuffer(raw, std::uint32_t(size), on ? 1 : 0);
    });
}

unsigned char CLibOperatorFileGen::getPatchLinkIn(unsigned short)
{
    return 0;
}

short CLibOperatorFileGen::setPatchLinkIn(unsigned short, unsigned char)
{
    return kNotAvailable;
}

unsigned char CLibOperatorFileGen::getPatchLinkOut(unsigned short)
{
    return 0;
}

short CLibOperatorFileGen::setPatchLinkOut(unsigned short, unsigned char)
{
    return kNotAvailable;
}

QString CLibOperatorFileGen::getTitle(unsigned short number)
{
    const char* bytes = entry(number);
    CLibraryBase* codec = memLibrary();
    char title[17];
    std::memcpy(title, LibItemData::defaultLibString, sizeof title);
    if (bytes && codec)
        codec->GetTitleFromBuffer(bytes, title);
    title[16] = 0;
    return QString::fromLatin1(title);
}

short CLibOperatorFileGen::setTitle(unsigned short number, QString title)
{
    if (!hasValidData(number))
        return kNoData;
    CLibraryBase* codec = memLibrary();
    if (!codec)
        return 0;
    // The codec rewrites the checksum at the end of a record of its kind: an entry shorter
    // than that is of another size and is not renamed.
    if (getDataSize(number) < codec->GetDataSize())
        return short(kMemStatusWrongDataSize);
    const QByteArray text = title.toLatin1();
    return changeEntry(number, codec->GetDataSize(), [codec, &text](char* raw, unsigned long) {
        return codec->SetTitleToBuffer(raw, text.constData());
    });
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

short CLibOperatorFileGen::extractIndParam(long* value, unsigned short number, unsigned long a,
                                           unsigned long b, unsigned long c)
{
    if (value)
        *value = 0;
    const char* bytes = entry(number);
    if (!bytes)
        return kNoData;
    CLibraryBase* codec = memLibrary();
    if (!codec)
        return 0;
    std::int32_t extracted = 0;
    const int code = codec->ExtractIndParamCore(std::uint32_t(a), std::uint32_t(b),
                                                std::uint32_t(c), &extracted, bytes);
    if (value)
        *value = extracted;
    return short(code);
}

unsigned short CLibOperatorFileGen::convertID(unsigned short row)
{
    return row;
}

unsigned short CLibOperatorFileGen::revertID(unsigned short number)
{
    return number;
}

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
    unsigned long capacity = 2 * current;
    if (libraryKind() == kAutomixKind)
        capacity = std::max<unsigned long>(
            capacity, (unsigned long)(CAutomixLibrary::GetPackedSizeBound(std::uint32_t(current))));
    std::vector<char> buffer(std::max<unsigned long>(capacity, 1));
    unsigned long written = 0;
    const short code = console->getCurrentData(module, buffer.data(), capacity, &written);
    if (code == 0 && written > 0) {
        disk->setItemData(number, buffer.data(), unsigned(written));
        emitLibraryChanged(number);
    }
    return code;
}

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

short CLibOperatorFileGen::getCurrentData(TTargetModule, void*, unsigned long, unsigned long*)
{
    return kNotAvailable;
}

short CLibOperatorFileGen::setCurrentData(TTargetModule, const void*, unsigned long, unsigned long,
                                          bool)
{
    return kNotAvailable;
}

unsigned long CLibOperatorFileGen::getDataSize(unsigned short number)
{
    LibraryDiskData* disk = fileData();
    return disk && disk->isValidItem(number) ? (unsigned long)disk->getItemSize(number) : 0;
}

unsigned long CLibOperatorFileGen::getCurrentSize()
{
    return 0;
}

int CLibOperatorFileGen::getNumLibrary()
{
    return list() ? list()->libraryRowCount() : 0;
}
