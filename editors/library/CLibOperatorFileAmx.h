#pragma once

#include "editors/library/CLibOperatorFileGen.h"

// The file-side operator of the automix library: entries are automix headers and their packed
// data, read and written with the server's automix library as their codec.
class CLibOperatorFileAmx : public CLibOperatorFileGen
{
    Q_OBJECT

public:
    CLibOperatorFileAmx(ILibraryOperatorOwner* list, unsigned long kind);

    bool getProtect(unsigned short number) override;
    short setProtect(unsigned short number, bool on) override;
    QString getTitle(unsigned short number) override;
    short setTitle(unsigned short number, QString title) override;
    short storeLibraryFromModule(TTargetModule module, unsigned short number) override;
};
