#pragma once

#include "editors/library/CLibOperatorFileGen.h"

// The file-side operator of the automix library: entries are automix headers and their packed
// data, read and written with the server's automix library as their codec.
class CLibOperatorFileAmx : public CLibOperatorFileGen
{
    Q_OBJECT

public:
    CLibOperatorFileAmx(ILibraryOperatorOwner* list, unsigned long kind);

    short storeLibraryFromModule(TTargetModule module, unsigned short number) override;

protected:
    bool codecReady() const override;
    unsigned long codecRoom() const override;
    bool codecGetProtect(const char* entryBytes) const override;
    int codecSetProtect(char* raw, unsigned long size, bool on) const override;
    int codecGetTitle(const char* entryBytes, char* title) const override;
    int codecSetTitle(char* raw, unsigned long size, const char* title) const override;
};
