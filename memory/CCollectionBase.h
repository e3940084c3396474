#pragma once

#include "model/MemUtilities.h"

#include <cstdint>

class CElement;
class CMixerMemoryBase;

// A named, versioned block of console parameters exchanged as one unit. Its element table lists
// (element, parameter range, channel range) rows; the collection turns the current values of
// those rows into a packed big-endian image with a checksum in its last word, checks and
// converts images of older versions, and delivers an image back into the model, writing only
// what changed. Results are 0 or a negative status code (model/MemStatus.h).
class CCollectionBase
{
public:
    // Row flags.
    static constexpr std::uint16_t kRowCollect = 0x8000;
    static constexpr std::uint16_t kRowDeliver = 0x4000;
    static constexpr std::uint16_t kRowChannelModeMask = 0x3000;
    static constexpr std::uint16_t kRowChannelIsBank = 0x2000;
    static constexpr std::uint16_t kRowChannelIsBankBlock = 0x3000;
    static constexpr std::uint16_t kRowAlwaysThroughRule = 0x0800;

    // Byte offset of the version in every image.
    static constexpr std::uint32_t kVersionOffset = 16;
    static constexpr std::uint32_t kNumModuleKinds = 10;

    struct ElementRow
    {
        std::uint16_t channels;
        std::uint16_t element;
        std::uint16_t last;
        std::uint16_t first;
        std::uint16_t flags;
        std::uint16_t reserved;
    };

    struct ElementTable
    {
        std::uint32_t count;
        const ElementRow* rows;
    };

    // A parameter whose kind differed in an older version, and how its values are converted.
    struct ConvertRow
    {
        std::uint16_t element;
        std::uint16_t index;
        std::uint32_t kind;
        ValueConvertProc function;
    };

    struct ConvertList
    {
        std::uint32_t count;
        const ConvertRow* rows;
    };

    // One entry per version 0 .. last version.
    struct VerCtrl
    {
        const ElementTable* table;     // null: images of this version cannot be read
        const ConvertList* conversion; // null: values need no conversion
    };

    // Whether a value of an image may be delivered.
    using DeliverFilter = bool (*)(CElement** elements, std::uint32_t element, std::uint32_t index,
                                   std::uint32_t channel, std::int32_t value, std::uint32_t kinds);

    explicit CCollectionBase(CMixerMemoryBase* memory);
    virtual ~CCollectionBase();

    CCollectionBase(const CCollectionBase&) = delete;
    CCollectionBase& operator=(const CCollectionBase&) = delete;

    virtual int Initialize();
    virtual std::uint32_t CalcDataSize(const ElementTable* elementTable);
    virtual std::uint32_t CalcWorkSize();
    virtual void* AllocateMemory();
    virtual std::uint16_t GetNumBanks() const;
    virtual std::uint32_t GetDataSize() const;
    virtual int GetDataInfo(std::uint32_t bank, void** address, std::uint32_t* size);
    virtual int GetData(std::uint32_t bank, void* buffer, std::uint32_t size);
    virtual int SetData(std::uint32_t bank, const void* data, std::uint32_t size,
                        std::uint32_t kinds, std::uint8_t flag);
    virtual int InsertIndParamToBuf(std::uint32_t element, std::uint32_t index,
                                    std::uint32_t channel, std::int32_t value, void* image);
    virtual int ExtractIndParamCore(std::uint32_t element, std::uint32_t index,
                                    std::uint32_t channel, std::int32_t* value, const void* image);
    virtual void SetDeliverFilter(DeliverFilter filter);
    virtual void SetFlipBalanceCh(std::uint8_t on);
    virtual int DeliverIndParam(std::uint32_t element, std::uint32_t index, std::uint32_t kinds,
                                const void* sceneImage);
    virtual int CollectParamsToBuffer(std::uint32_t x, std::uint32_t bank, void* buffer,
                                      std::uint8_t withChecksum);
    virtual int CollectParamsCore(std::uint32_t bank, void* buffer);
    virtual int DeliverParamsFromBuffer(std::uint32_t x, std::uint32_t bank, std::uint32_t kinds,
                                        void* buffer);
    virtual int DeliverParamsWithEnableCore(std::uint32_t bank, std::uint32_t kinds,
                                            std::uint8_t fromBuffer, void* image);
    virtual int DeliverPreProcess(std::uint32_t kinds, std::uint8_t enable, void* image);
    virtual int SetDirtyForElementTable(std::uint32_t bank, std::uint32_t kinds);
    virtual void RestoreModuleNum();
    virtual int GetVersionCore(const void* data, std::uint16_t* version);
    virtual int ImportData(const void* data, std::uint32_t size, void* work, std::uint32_t workSize,
                           std::uint32_t bank, bool* converted);
    virtual int ConvertData(const void* oldImage, std::uint32_t oldSize, void* newImage,
                            std::uint32_t newSize, std::uint32_t bank);
    virtual int GetConvertInfo(std::uint32_t element, std::uint32_t index, std::uint16_t version,
                               std::uint32_t* oldKind, ValueConvertProc* function);
    virtual int GetInitialData(void* buffer, std::uint32_t size, std::uint32_t bank);
    virtual int GetIndParamOffset(const ElementTable* elementTable, std::uint32_t element,
                                  std::uint32_t index, std::uint32_t channel, std::uint32_t* offset,
                                  std::uint32_t* bit, std::uint32_t* channels);
    virtual void SetRecalling(std::uint8_t on);
    virtual void ForceGroupProcAsDeliver(std::uint8_t on);

    // Layout steps: past one channel's value, and to the start of a parameter.
    static void CountOffsetChannel(std::uint32_t kind, std::uint32_t* offset, std::uint32_t* bits);
    static void CountOffsetParam(std::uint32_t kind, std::uint32_t* offset, std::uint32_t* bits);

    std::uint16_t GetCurrentVersion() const { return m_currentVersion; }
    std::uint16_t GetLastVersion() const { return m_lastVersion; }
    std::uint32_t GetWorkSize() const { return m_workSize; }
    void* GetWorkBuffer() const { return m_workBuffer; }
    bool IsInitialized() const { return m_initialized; }
    const ElementTable* GetCurrentElementTable() const { return TableOf(m_currentVersion); }
    // The module counts of the last delivered kNumModules row, or the defaults.
    std::uint16_t GetModuleNum(std::uint32_t kind) const
    {
        return kind < kNumModuleKinds ? m_moduleNum[kind] : 0;
    }
    std::uint8_t GetRawMode() const { return m_rawMode; }
    void SetRawMode(std::uint8_t on) { m_rawMode = on; }
    std::uint8_t GetRawDelivery() const { return m_rawDelivery; }
    void SetRawDelivery(std::uint8_t on) { m_rawDelivery = on; }
    std::uint8_t GetForceRule() const { return m_forceRule; }

    // Live collections.
    static int sNumAllocatedForClass;

protected:
    // What a derived collection's Initialize does once its version table is set.
    void InitializeSizes();
    // The element table of a version; null for a version above the last or without one.
    const ElementTable* TableOf(std::uint32_t version) const;
    CElement* ElementAt(std::uint32_t element) const;

    CMixerMemoryBase* m_memory;
    CElement** m_elements;
    std::uint16_t m_currentVersion;
    std::uint16_t m_lastVersion;
    std::uint16_t m_numBanks;
    const VerCtrl* m_verCtrlTable;
    std::uint32_t m_dataSize;
    std::uint32_t m_workSize;
    std::uint8_t* m_workBuffer;
    std::uint16_t m_moduleNum[kNumModuleKinds];
    std::uint8_t m_rawMode;
    std::uint8_t m_forceRule;
    std::uint8_t m_rawDelivery;
    bool m_initialized;
    DeliverFilter m_deliverFilter;

private:
    // The kind that lays out a parameter of a table: its kind in the table's version.
    std::uint32_t LayoutKind(const ElementTable* elementTable, std::uint32_t element,
                             std::uint32_t index);
    std::uint32_t LayoutKindOfVersion(std::uint32_t version, std::uint32_t element,
                                      std::uint32_t index);
    int VersionOfTable(const ElementTable* elementTable) const;
    std::uint32_t ImageSize(const ElementTable* elementTable, std::uint32_t version);
    std::uint32_t FirstChannel(const ElementRow& row, std::uint32_t bank) const;
    bool SkipUnchangedSceneRow(const ElementTable* elementTable, std::uint32_t row,
                               const std::uint8_t* image, std::uint32_t* position);
    void DeliverRowValue(CElement* element, std::uint32_t channel, std::uint32_t index,
                         std::uint32_t kind, const std::uint8_t* item, std::uint32_t bit,
                         std::uint32_t kinds, bool direct, bool* rawWritten);
    void CopyConvertedBlock(const std::uint8_t* oldImage, std::uint32_t oldOffset,
                            std::uint32_t oldKind, std::uint32_t oldChannels,
                            ValueConvertProc function, std::uint8_t* newImage,
                            std::uint32_t element, std::uint32_t index);
};
