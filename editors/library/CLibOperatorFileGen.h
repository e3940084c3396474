#pragma once

#include "editors/library/CLibOperatorBasic.h"

#include <functional>
#include <vector>

// The file-side operator of the plain libraries: the entries of the library file the window
// holds in its disk data, raw entries in the console's own format, read and written with the
// console model's library of the same kind as their codec. The disk data records the undo of
// every write; store and recall go through the partner, the console-side operator.
class CLibOperatorFileGen : public CLibOperatorBasic
{
    Q_OBJECT

public:
    CLibOperatorFileGen(ILibraryOperatorOwner* list, unsigned long kind);

    bool isFileSide() const override { return true; }

    short clearLibrary(unsigned short number, bool force) override;
    bool getProtect(unsigned short number) override;
    short setProtect(unsigned short number, bool on) override;
    QString getTitle(unsigned short number) override;
    short setTitle(unsigned short number, QString title) override;
    bool hasValidData(unsigned short number) override;
    bool isReadOnly(unsigned short number) override;
    short extractIndParam(long* value, unsigned short number, unsigned long a, unsigned long b,
                          unsigned long c) override;
    unsigned short convertID(unsigned short row) override;
    unsigned short revertID(unsigned short number) override;
    using CLibOperatorBasic::convertID;
    short recallLibraryToModule(TTargetModule module, unsigned short number,
                                unsigned long flags) override;
    short storeLibraryFromModule(TTargetModule module, unsigned short number) override;
    short getLibData(unsigned short number, void* buffer, unsigned long size) override;
    short setLibData(unsigned short number, const void* data, unsigned long size,
                     bool undoable) override;
    short getCurrentData(TTargetModule module, void* buffer, unsigned long size,
                         unsigned long* written) override;
    short setCurrentData(TTargetModule module, const void* data, unsigned long size,
                         unsigned long flags, bool undoable) override;
    unsigned long getDataSize(unsigned short number) override;
    unsigned long getCurrentSize() override;
    void replaceRawDataPre() override {}
    void replaceRawDataPost(bool) override {}
    int getLibIndexTableSize() override { return 0; }
    void getLibIndexTable(unsigned short*) override {}
    void setLibIndexTable(const unsigned short*) override {}
    int getNumLibrary() override;

protected:
    // The console model's library of the kind as the codec of raw entries; it is there when
    // codecReady() says so. A change in place works on a copy of at least codecRoom() bytes.
    virtual bool codecReady() const;
    virtual unsigned long codecRoom() const;
    virtual bool codecGetProtect(const char* entryBytes) const;
    virtual int codecSetProtect(char* raw, unsigned long size, bool on) const;
    virtual int codecGetTitle(const char* entryBytes, char* title) const;
    virtual int codecSetTitle(char* raw, unsigned long size, const char* title) const;

    // The entry as a whole record of its kind, for reading one value out of it.
    virtual short recordImage(unsigned short number, std::vector<char>& image);

    // The entry's bytes, or null when it holds no data.
    const char* entry(unsigned short number) const;
    // An entry too short for its kind's header, as a damaged file leaves it, and the bytes of
    // an entry whose header can be read (null for a damaged or empty one).
    bool damagedEntry(unsigned short number) const;
    const char* headerEntry(unsigned short number) const;
    // A change of an entry in place by a codec call: -17 for an entry without data or one too
    // short for its kind (a damaged entry is never written through); the change is tried on a
    // copy of room bytes at least, and only when the codec takes it does the disk data record
    // the undo, report the entry changed and receive the changed bytes.
    short changeEntry(unsigned short number, unsigned long room,
                      const std::function<int(char* raw, unsigned long size)>& change);
};
