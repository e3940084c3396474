#include "editors/library/CLibOperatorFileAmx.h"

#include "memory/CAutomixLibrary.h"
#include "memory/LibItemData.h"
#include "server/TMemAPIBasic.h"

#include <cstring>

namespace {

// What the server's synchronisation answers when the transfer did not run.
constexpr long kNotRun = long(0x80000008u);

} // namespace

CLibOperatorFileAmx::CLibOperatorFileAmx(ILibraryOperatorOwner* list, unsigned long kind)
    : CLibOperatorFileGen(list, kind)
{
}

bool CLibOperatorFileAmx::getProtect(unsigned short number)
{
    const char* bytes = entry(number);
    CAutomixLibrary* codec = memAutomix();
    return bytes && codec && codec->GetProtectFromBuffer(bytes) != 0;
}

short CLibOperatorFileAmx::setProtect(unsigned short number, bool on)
{
    if (!hasValidData(number))
        return kNoData;
    CAutomixLibrary* codec = memAutomix();
    if (!codec)
        return 0;
    return changeEntry(number, CAutomixLibrary::kHeaderSize, [codec, on](char* raw, unsigned long) {
        return codec->SetProtectToBuffer(raw, on ? 1 : 0);
    });
}

QString CLibOperatorFileAmx::getTitle(unsigned short number)
{
    const char* bytes = entry(number);
    CAutomixLibrary* codec = memAutomix();
    char title[17];
    std::memcpy(title, LibItemData::defaultLibString, sizeof title);
    if (bytes && codec)
        codec->GetTitleFromBuffer(bytes, title);
    title[16] = 0;
    return QString::fromLatin1(title);
}

short CLibOperatorFileAmx::setTitle(unsigned short number, QString title)
{
    if (!hasValidData(number))
        return kNoData;
    CAutomixLibrary* codec = memAutomix();
    if (!codec)
        return 0;
    const QByteArray text = title.toLatin1();
    return changeEntry(number, CAutomixLibrary::kHeaderSize,
                       [codec, &text](char* raw, unsigned long) {
                           return codec->SetTitleToBuffer(raw, text.constData());
                       });
}

short CLibOperatorFileAmx::storeLibraryFromModule(TTargetModule module, unsigned short number)
{
    TMemAPIBasic* s = server();
    if (s && s->syncCurrentData(false, int(kAutomixKind), 0, 0, false) == kNotRun)
        return 0;
    return CLibOperatorFileGen::storeLibraryFromModule(module, number);
}
