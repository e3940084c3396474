/*
 * Fits the general file-side operator to automix entries by answering its codec hooks from the
 * server's automix library. The base class asks codecReady first, and the other hooks rely on
 * that, since they use memAutomix() unchecked. Only a store differs in its flow: it synchronises
 * before the base class fetches the data.
 */
#include "editors/library/CLibOperatorFileAmx.h"

#include "memory/CAutomixLibrary.h"
#include "server/TMemAPIBasic.h"

namespace {

// What the server's synchronisation answers when the transfer did not run.
constexpr long kNotRun = long(0x80000008u);

} // namespace

CLibOperatorFileAmx::CLibOperatorFileAmx(ILibraryOperatorOwner* list, unsigned long kind)
    : CLibOperatorFileGen(list, kind)
{
}

bool CLibOperatorFileAmx::codecReady() const
{
    return memAutomix() != nullptr;
}

unsigned long CLibOperatorFileAmx::codecRoom() const
{
    return CAutomixLibrary::kHeaderSize;
}

bool CLibOperatorFileAmx::codecGetProtect(const char* entryBytes) const
{
    return memAutomix()->GetProtectFromBuffer(entryBytes) != 0;
}

int CLibOperatorFileAmx::codecSetProtect(char* raw, unsigned long, bool on) const
{
    return memAutomix()->SetProtectToBuffer(raw, on ? 1 : 0);
}

int CLibOperatorFileAmx::codecGetTitle(const char* entryBytes, char* title) const
{
    return memAutomix()->GetTitleFromBuffer(entryBytes, title);
}

int CLibOperatorFileAmx::codecSetTitle(char* raw, unsigned long, const char* title) const
{
    return memAutomix()->SetTitleToBuffer(raw, title);
}

short CLibOperatorFileAmx::storeLibraryFromModule(TTargetModule module, unsigned short number)
{
    TMemAPIBasic* s = server();
    // An answer of kNotRun ends the store with 0 and the entry unchanged; other answers, or having
    // no server, let it go on.
    if (s && s->syncCurrentData(false, int(kAutomixKind), 0, 0, false) == kNotRun)
        return 0;
    return CLibOperatorFileGen::storeLibraryFromModule(module, number);
}
