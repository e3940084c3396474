#pragma once

#include "editors/library/CLibOperatorFileGen.h"

// The file-side operator of scene memory: file scenes are stored compressed and carry the
// links to an input and an output patch entry.
class CLibOperatorFileScene : public CLibOperatorFileGen
{
    Q_OBJECT

public:
    CLibOperatorFileScene(ILibraryOperatorOwner* list, unsigned long kind);

    unsigned char getPatchLinkIn(unsigned short number) override;
    short setPatchLinkIn(unsigned short number, unsigned char link) override;
    unsigned char getPatchLinkOut(unsigned short number) override;
    short setPatchLinkOut(unsigned short number, unsigned char link) override;
    short setTitle(unsigned short number, QString title) override;

protected:
    short recordImage(unsigned short number, std::vector<char>& image) override;

private:
    short setPatchLink(unsigned short number, unsigned char link, bool input);
};
