#pragma once

#include "editors/library/CLibOperatorIntGen.h"

// The console-side operator of the automix library, which the server holds beside the console
// memory: entries are packed automixes of their own sizes, the console stores its current
// automix itself, and a swap or insert inside the console's list reorders the index table.
class CLibOperatorIntAmx : public CLibOperatorIntGen
{
    Q_OBJECT

public:
    CLibOperatorIntAmx(ILibraryOperatorOwner* list, unsigned long kind);

    short extractIndParam(long* value, unsigned short number, unsigned long a, unsigned long b,
                          unsigned long c) override;
    short recallLibraryToModule(TTargetModule module, unsigned short number,
                                unsigned long flags) override;
    short storeLibraryFromModule(TTargetModule module, unsigned short number) override;
    short getCurrentData(TTargetModule module, void* buffer, unsigned long size,
                         unsigned long* written) override;
    short setCurrentData(TTargetModule module, const void* data, unsigned long size,
                         unsigned long flags, bool undoable) override;
    unsigned long getDataSize(unsigned short number) override;
    unsigned long getCurrentSize() override;
    int getLibIndexTableSize() override;
    void getLibIndexTable(unsigned short* table) override;
    void setLibIndexTable(const unsigned short* table) override;
    short executeSwap(CLibOperatorBasic* source, int sourceNumber, int targetNumber) override;
    short executeInsert(int from, int to, int count) override;
    int getNumLibrary() override;

protected:
    bool modelReady() const override;
    bool modelHasValidData(unsigned short number) override;
    bool modelIsReadOnly(unsigned short number) override;
    int modelClear(unsigned short number) override;
    int modelGetProtect(unsigned short number) override;
    int modelSetProtect(unsigned short number, bool on) override;
    int modelGetTitle(unsigned short number, char* title) override;
    int modelSetTitle(unsigned short number, const char* title) override;
};
