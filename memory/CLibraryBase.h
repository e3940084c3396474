#pragma once

#include "memory/CCollectionBase.h"

#include <cstdint>

class CElement;
class CLibraryBase;
class CMixerMemoryBase;

// What a library hands its observers; the library fills the element array and the mask itself.
struct CallbackParams
{
    CElement** elements;
    std::uint32_t mask;
    std::uint16_t entry;
    std::uint16_t table;
    std::uint16_t channel;
    std::uint16_t unused;
};

// Called with the event number (CLibraryBase::LibraryEvent).
using LibraryCallbackProc = void (*)(std::uint32_t event, CallbackParams params);

// A numbered library of the console memory: a fixed array of entries, each one collection record
// of the library's element table, from which the state of one channel (one effect unit, the whole
// patch) is stored and recalled. Entry 0 is the undo entry, entries 1 to P are read-only presets
// from constant data, the rest are user entries in region 7. Each record starts with a 16-byte
// title, the version (bytes 16-17, big-endian) and the attribute byte (bit 0: protected), and ends
// with its checksum. Results are 0 or a negative status code (model/MemStatus.h).
//
// The base itself keeps no element table: its Initialize does nothing, so a plain library stays
// invalid and answers -3. A kind sets its counts, ranges and elements in its constructor, and
// its version table and sizes in its Initialize (InitializeSizes), which allocates the stores.
class CLibraryBase : public CCollectionBase
{
public:
    enum LibraryEvent : std::uint32_t
    {
        kEventStored = 0,
        kEventRecalled = 1,
        kEventCleared = 2,
        kEventContentChanged = 3,
        kEventSceneMoved = 4,
        kEventProtectChanged = 5,
        kEventPatchLinkChanged = 7,
        kEventImported = 8,
    };

    static constexpr std::uint32_t kNumCallbacks = 11;
    // The callback bit every recall-type event reaches, whatever the mask.
    static constexpr std::uint32_t kEffectCallbackBit = 0x2000000;
    static constexpr std::uint32_t kTitleLength = 16;
    // Title, version and attribute come first in every record.
    static constexpr std::uint32_t kAttributeOffset = 18;
    static constexpr std::uint32_t kRecordHeaderSize = 19;
    static constexpr std::uint8_t kProtectBit = 0x01;
    static constexpr std::uint8_t kAttributeBits = 0x03;
    static constexpr std::uint32_t kAllPlanes = 0x1FFF;
    // The planes of the library number element's writes.
    static constexpr std::uint32_t kNumberPlanes = 0x1F9B;
    // A recall delivers without marking planes 1, 2, 5, 6, 7 and 9.
    static constexpr std::uint32_t kRecallUnmarked = 0x2E6;
    // A title made current leaves out planes 2, 5 and 6.
    static constexpr std::uint32_t kTitleUnmarked = 0x64;

    explicit CLibraryBase(CMixerMemoryBase* memory);
    ~CLibraryBase() override;

    // Slots the library takes over from the collection base. "bank" is the entry for the data
    // exchange and the channel for collect and deliver.
    int Initialize() override;
    void* AllocateMemory() override;
    int GetDataInfo(std::uint32_t entry, void** address, std::uint32_t* size) override;
    int GetData(std::uint32_t entry, void* buffer, std::uint32_t size) override;
    int SetData(std::uint32_t entry, const void* data, std::uint32_t size, std::uint32_t mask,
                std::uint8_t force) override;
    int CollectParamsToBuffer(std::uint32_t table, std::uint32_t channel, void* buffer,
                              std::uint8_t withChecksum) override;
    int DeliverParamsFromBuffer(std::uint32_t table, std::uint32_t channel, std::uint32_t mask,
                                void* buffer) override;
    int GetInitialData(void* buffer, std::uint32_t size, std::uint32_t unused) override;

    // Callbacks of all libraries at once: the console memory's library callback flag.
    virtual void SetCallbackEnable(std::uint8_t on);
    virtual std::uint8_t GetCallbackEnable() const;
    virtual int InitUndo();
    virtual void ForceWriteEnable(std::uint8_t on);
    virtual int SetLibParamDirty(std::uint16_t table, std::uint32_t mask);
    virtual std::uint32_t GetNumLibrary() const;
    virtual int ExtractIndParam(std::uint16_t entry, std::uint32_t element, std::uint32_t parameter,
                                std::int32_t* value);
    virtual int ExtractIndParam(std::uint16_t entry, std::uint32_t element, std::uint32_t parameter,
                                std::uint16_t channel, std::int32_t* value);

    // Store, recall and clear. "number" is a display number; "entry" the entry itself.
    virtual int StoreWithNum(std::uint16_t table, std::uint16_t channel, std::uint16_t number);
    virtual int StoreWithTitle(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                               const char* title, std::uint32_t mask);
    virtual int Store(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                      std::uint32_t mask);
    virtual int RecallWithNum(std::uint16_t table, std::uint16_t channel, std::uint16_t number,
                              std::uint32_t mask);
    virtual int Recall(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                       std::uint32_t mask);
    virtual int RecallToBuffer(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                               void* sceneImage);
    virtual int Clear(std::uint16_t entry, std::uint32_t mask);

    // Titles: 16 characters, a shorter text padded with blanks; the getters add a terminator
    // (17 bytes).
    virtual int SetTitleWithNum(std::uint16_t number, const char* title);
    virtual int SetTitle(std::uint16_t entry, const char* title, std::uint32_t mask);
    virtual int SetTitleToBuffer(void* record, const char* title);
    virtual int GetTitle(std::uint16_t entry, char* title);
    virtual int GetTitleFromBuffer(const void* record, char* title);
    virtual int GetCurrentTitle(char* title);
    virtual int GetCurrentTitle(std::uint16_t table, std::uint16_t channel, char* title);
    virtual int SetCurrentTitle(std::uint16_t table, std::uint16_t channel, const char* title,
                                std::uint32_t mask);

    // Protection and read-only entries.
    virtual int SetProtect(std::uint16_t entry, std::uint8_t on, std::uint32_t mask);
    virtual int GetProtect(std::uint16_t entry);
    virtual int GetProtectFromBuffer(const void* record);
    virtual int SetProtectToBuffer(void* record, std::uint32_t size, std::uint8_t on);
    virtual bool IsReadOnly(std::uint16_t entry);
    virtual bool HasValidData(std::uint16_t entry);
    // Three characters, "." and a terminator (5 bytes).
    virtual int GetNumberString(std::uint16_t entry, char* text);

    // The current state of a channel as a record, and a record delivered into a channel.
    virtual int GetCurrentData(std::uint16_t table, std::uint16_t channel, void* buffer,
                               std::uint32_t size);
    virtual int SetCurrentData(std::uint16_t table, std::uint16_t channel, std::uint32_t mask,
                               const void* data, std::uint32_t size, std::uint8_t hooks);
    virtual int AutomixRecallNotify(std::uint16_t moduleKind, std::uint16_t channel,
                                    std::uint16_t entry);
    virtual std::uint16_t CalcCheckSumForTable(std::uint16_t entry, std::uint32_t size);
    // 1 for one of the eleven callback bits, 0 (nothing registered) otherwise.
    virtual int SetLibraryCallbackProc(std::uint32_t bit, LibraryCallbackProc proc);
    virtual int FillZero(std::uint16_t entry);
    virtual int CopyLibrary(std::uint16_t source, std::uint16_t destination);

    // Checksums of entries: the complement of the sum of the big-endian words before the last.
    virtual std::uint16_t CalcCheckSum(std::uint16_t entry, std::uint32_t size);
    virtual int SetCheckSum(std::uint16_t entry, std::uint32_t size);
    virtual std::uint16_t GetCheckSum(std::uint16_t entry, std::uint32_t size);
    virtual int CheckCheckSum(std::uint16_t entry, std::uint32_t size);

    // Where entries live.
    virtual int IsPreset(std::uint16_t entry) const;
    virtual std::uint32_t PresetIndex(std::uint16_t entry) const;
    virtual std::uint32_t MemblockIndex(std::uint16_t entry) const;
    virtual int GetIndLibAddress(std::uint16_t entry, std::uint8_t** address);
    virtual int GetVersion(std::uint16_t entry, std::uint16_t* version);

    // The attribute byte (only its low two bits are the library's).
    virtual int SetLibAttribute(std::uint16_t entry, std::uint8_t attribute);
    virtual int SetLibAttributeCore(std::uint16_t entry, std::uint8_t attribute);
    virtual int SetLibAttributeCore(void* record, std::uint32_t size, std::uint8_t attribute);
    virtual int GetLibAttribute(std::uint16_t entry);
    virtual int GetLibAttributeCore(const void* record);

    // The checksum of a record in memory; the stored word is the last whole word before size.
    virtual std::uint16_t CalcCheckSumCore(const void* record, std::uint32_t size);
    virtual int SetCheckSumCore(void* record, std::uint32_t size);
    virtual std::uint16_t GetCheckSumCore(const void* record, std::uint32_t size);
    virtual int CheckCheckSumCore(const void* record, std::uint32_t size);

    virtual int CollectParamsToLib(std::uint16_t table, std::uint16_t channel, std::uint16_t entry);
    virtual int DeliverParams(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                              std::uint32_t mask);
    virtual int DeliverParamsWithEnable(std::uint16_t channel, std::uint16_t entry,
                                        std::uint32_t mask, std::uint8_t enable);
    virtual int SetCheckSumToBuffer(void* record, std::uint32_t size);
    virtual int SetDefault(std::uint16_t entry);
    virtual int SetDefaultCore(std::uint16_t entry, void* buffer);
    // Kinds with more than one element table switch here; the base has one.
    virtual int SwitchElementTable(std::uint16_t table);
    virtual void ExecLibraryCallbackProc(std::uint16_t event, CallbackParams params,
                                         std::uint32_t mask);

    // The library number element: number now, number last and the undo bookkeeping.
    virtual int SetLibNumberNow(std::uint16_t channel, std::uint16_t entry);
    virtual int SetLibNumberLast(std::uint16_t channel, std::uint16_t entry);
    virtual int SetLibUndoInfo(std::uint16_t channel, std::uint16_t kind, std::uint16_t entry);

    virtual void CallRecallCallback(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                                    std::uint32_t mask);
    virtual void CallEffectRecallCallback(std::uint16_t table, std::uint16_t channel,
                                          std::uint16_t entry, std::uint32_t mask);
    virtual void CallStoreCallback(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                                   std::uint32_t mask);
    virtual int StoreToUndoAsRecall(std::uint16_t channel, std::uint32_t mask, std::uint8_t undo);
    virtual int CopyToUndoMemory(const void* record);
    virtual int RecallFromBufferPreProc(std::uint16_t table, std::uint16_t channel,
                                        const void* record, std::uint32_t mask);
    virtual int RecallFromBufferPostProc(std::int16_t result, std::uint16_t table,
                                         std::uint16_t channel, const void* record,
                                         std::uint32_t mask);

    // Undo kinds of the library number element.
    enum UndoKind : std::uint16_t
    {
        kUndoStore = 0,
        kUndoRecall = 1,
        kUndoRecallOfUndo = 2,
        kUndoClear = 3,
    };

    // Parameters of the library number element.
    static constexpr std::uint32_t kEditFlagParam = 2;
    static constexpr std::uint32_t kUndoStatusParam = 3;
    static constexpr std::uint32_t kUndoKindParam = 4;
    static constexpr std::uint32_t kUndoNumberParam = 5;

    // Live libraries.
    static int sNumAllocatedForClass;

    std::uint32_t GetNumPresets() const { return m_numPresets; }
    std::uint16_t GetFirstDisplayNumber() const { return m_firstDisplayNumber; }
    std::uint32_t GetNumberElement() const { return m_numberElement; }
    std::uint32_t GetTitleElement() const { return m_titleElement; }

protected:
    // The record length of an entry.
    std::uint32_t EntrySize() const { return m_dataSize; }
    bool InRange(std::uint16_t entry) const { return entry < m_numEntries; }
    // Blocks of the entry store: the undo entry, the extra blocks and the user entries.
    std::uint32_t NumBlocks() const;
    // The record of an entry, or null when it has none.
    std::uint8_t* Record(std::uint16_t entry);
    bool CallbacksEnabled() const;
    void RaiseEvent(std::uint16_t event, std::uint16_t entry, std::uint16_t table,
                    std::uint16_t channel, std::uint32_t mask);
    int WriteNumberParam(std::uint32_t index, std::int32_t value);
    std::int32_t ReadNumberParam(std::uint32_t index) const;
    // A title as a record holds it: 16 characters, blank-padded. A caller's shorter text ends
    // at its terminator and is not read beyond it.
    static void PadTitle(const char* text, char* title);

    std::uint32_t m_numEntries;
    std::uint32_t m_numPresets;
    std::uint32_t m_numExtraBlocks;
    // P records of the entry size in constant data.
    const std::uint8_t* m_presetTable;
    std::uint8_t* m_workRecord;
    std::uint8_t* m_entryStore;
    std::uint16_t m_readOnlyFirst;
    std::uint16_t m_readOnlyLast;
    std::uint16_t m_firstDisplayNumber;
    std::uint8_t m_forceWriteEnable;
    CLibraryBase** m_libraries;
    // Among kBackupMemoryScene .. kBackupMemoryMonLibrary; 0 = none.
    std::uint32_t m_numberElement;
    // Number last's parameter; number now is the one before it.
    std::uint32_t m_numberLastIndex;
    // Among kBackupInPatchTitle .. kBackupMonLibraryTitle; 0 = none.
    std::uint32_t m_titleElement;
    LibraryCallbackProc m_callbacks[kNumCallbacks];
};
