#pragma once

#include "editors/library/CLibOperatorIntGen.h"

// The console-side operator of the scene memory: scenes are stored compressed, carry links to
// an input and an output patch entry, and a swap or insert inside the console's list reorders
// the scene memory's index table instead of moving data.
class CLibOperatorIntScene : public CLibOperatorIntGen
{
    Q_OBJECT

public:
    CLibOperatorIntScene(ILibraryOperatorOwner* list, unsigned long kind);

    unsigned char getPatchLinkIn(unsigned short number) override;
    short setPatchLinkIn(unsigned short number, unsigned char link) override;
    unsigned char getPatchLinkOut(unsigned short number) override;
    short setPatchLinkOut(unsigned short number, unsigned char link) override;
    unsigned long getDataSize(unsigned short number) override;
    short getCurrentData(TTargetModule module, void* buffer, unsigned long size,
                         unsigned long* written) override;
    short setCurrentData(TTargetModule module, const void* data, unsigned long size,
                         unsigned long flags, bool undoable) override;
    int getLibIndexTableSize() override;
    void getLibIndexTable(unsigned short* table) override;
    void setLibIndexTable(const unsigned short* table) override;
    short executeSwap(CLibOperatorBasic* source, int sourceNumber, int targetNumber) override;
    short executeInsert(int from, int to, int count) override;

private:
    short setPatchLink(unsigned short number, unsigned char link, bool input);
};
