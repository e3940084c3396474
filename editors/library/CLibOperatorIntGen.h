#pragma once

#include "editors/library/CLibOperatorBasic.h"

#include <functional>
#include <map>
#include <memory>

// The console-side operator of the plain libraries (channel, gate, compressor, EQ, graphic EQ,
// effect, input and output patch): it works on the console model's library under the server's
// lock, held only around each model call, and tells the console of every change: a single
// change by a library function request, the entries written inside a replace bracket by one
// selective bulk transfer when the bracket closes.
class CLibOperatorIntGen : public CLibOperatorBasic
{
    Q_OBJECT

public:
    CLibOperatorIntGen(ILibraryOperatorOwner* list, unsigned long kind);
    ~CLibOperatorIntGen() override;

    bool isFileSide() const override { return false; }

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
    void replaceRawDataPre() override;
    void replaceRawDataPost(bool succeeded) override;
    bool replaceBracketOpen() const override { return m_replaceDepth != 0; }
    int getLibIndexTableSize() override;
    void getLibIndexTable(unsigned short* table) override;
    void setLibIndexTable(const unsigned short* table) override;
    int getNumLibrary() override;
    void emitLibraryChanged(unsigned short number) override;

    void initBulkJob();
    void pushBulkJob(unsigned short number);
    void executeBulkJob();
    void abandonBulkJob();
    void txCurrentDataBulk(unsigned short moduleClass, unsigned short moduleNumber, bool undoable);

    // Inside a replace bracket no function request goes out.
    unsigned replaceDepth() const { return m_replaceDepth; }
    bool bulkJobOpen() const { return m_bulkJob != nullptr; }

protected:
    // The server is online and the console answers: only then does anything go to it.
    bool consoleReachable() const;
    // A library function request, outside a replace bracket only.
    void postRequest(std::uint16_t moduleClass, std::uint16_t moduleNumber, unsigned short number,
                     unsigned short code);
    // The console model's calls of the library, each made by its caller under the server's
    // lock; the model object is there when modelReady() says so.
    virtual bool modelReady() const;
    virtual bool modelHasValidData(unsigned short number);
    virtual bool modelIsReadOnly(unsigned short number);
    virtual int modelClear(unsigned short number);
    virtual int modelGetProtect(unsigned short number);
    virtual int modelSetProtect(unsigned short number, bool on);
    virtual int modelGetTitle(unsigned short number, char* title);
    virtual int modelSetTitle(unsigned short number, const char* title);

    // The server's change-notification task scans again, so that every window re-reads.
    void wakeNotifications();
    // A reorder or restore of the library's index table by one model call, made under the
    // server's lock: the table before it is recorded for undo, the document marked, and the
    // table sent to the console (inside a replace bracket only when always).
    short changeIndexTable(const std::function<int()>& change, bool always);
    // A swap inside this list reorders the index table: both rows change.
    short swapInIndexTable(int a, int b, const std::function<int()>& swap);

    static constexpr unsigned short kRecallRequest = 0x1000;
    static constexpr unsigned short kStoreRequest = 0x1020;
    static constexpr unsigned short kTitleRequest = 0x1040;
    static constexpr unsigned short kClearRequest = 0x1060;
    static constexpr unsigned short kProtectRequest = 0x1400;
    static constexpr unsigned short kPatchLinkRequest = 0x1420;

private:
    std::uint8_t m_replaceDepth = 0;
    std::unique_ptr<std::map<int, bool>> m_bulkJob;
};
