#pragma once

#include "memory/CLibraryBase.h"

#include <cstdint>
#include <vector>

// The channel library: whole channel strips (input, bus, AUX, matrix, stereo) as library
// entries. Its image of one channel also is the channel copy's buffer. Each image carries, after
// its attribute, the module, the channel and the send pairs of the AUXes it was made with; the
// element table follows the module of the channel stored or recalled.
class CChLibrary : public CLibraryBase
{
public:
    enum Module : std::uint16_t
    {
        kModuleInput = 0,
        kModuleBus = 1,
        kModuleAUX = 2,
        kModuleMatrix = 3,
        kModuleStereo = 4,
    };
    static constexpr std::uint16_t kNumModules = 5;
    static constexpr std::uint32_t kNumEntries = 130;
    // Marks after the attribute byte.
    static constexpr std::uint32_t kModuleOffset = 19;
    static constexpr std::uint32_t kChannelOffset = 20;
    static constexpr std::uint32_t kSendPairOffset = 21;

    explicit CChLibrary(CMixerMemoryBase* memory);
    ~CChLibrary() override;

    int Initialize() override;
    void* AllocateMemory() override;
    int CollectParamsToBuffer(std::uint32_t module, std::uint32_t channel, void* image,
                              std::uint8_t withChecksum) override;
    int DeliverParamsFromBuffer(std::uint32_t module, std::uint32_t channel, std::uint32_t kinds,
                                void* image) override;
    int ImportData(const void* data, std::uint32_t size, void* work, std::uint32_t workSize,
                   std::uint32_t bank, bool* converted) override;
    int ExtractIndParam(std::uint16_t entry, std::uint32_t element, std::uint32_t index,
                        std::int32_t* value) override;
    int ExtractIndParam(std::uint16_t entry, std::uint32_t element, std::uint32_t index,
                        std::uint16_t channel, std::int32_t* value) override;
    int Recall(std::uint16_t module, std::uint16_t channel, std::uint16_t entry,
               std::uint32_t kinds) override;
    int AutomixRecallNotify(std::uint16_t module, std::uint16_t channel,
                            std::uint16_t entry) override;
    int DeliverParams(std::uint16_t module, std::uint16_t channel, std::uint16_t entry,
                      std::uint32_t kinds) override;
    int SetDefault(std::uint16_t entry) override;
    int SwitchElementTable(std::uint16_t module) override;
    int RecallFromBufferPreProc(std::uint16_t module, std::uint16_t channel, const void* image,
                                std::uint32_t kinds) override;

    // Entries keep their place and their own module's length whichever module is current: the
    // store's blocks take the largest image, and an entry is checked, copied, cleared and
    // retitled by the length its module mark gives.
    int GetIndLibAddress(std::uint16_t entry, std::uint8_t** address) override;
    bool HasValidData(std::uint16_t entry) override;
    int GetDataInfo(std::uint32_t entry, void** address, std::uint32_t* size) override;
    int GetData(std::uint32_t entry, void* buffer, std::uint32_t size) override;
    int CopyLibrary(std::uint16_t source, std::uint16_t destination) override;
    int FillZero(std::uint16_t entry) override;
    int InitUndo() override;
    int SetTitle(std::uint16_t entry, const char* title, std::uint32_t mask) override;
    int SetLibAttributeCore(std::uint16_t entry, std::uint8_t attribute) override;
    using CLibraryBase::SetLibAttributeCore;
    // A stored channel carries the module, channel and send-pair marks as a copied one does.
    int CollectParamsToLib(std::uint16_t module, std::uint16_t channel,
                           std::uint16_t entry) override;

    virtual int GetElementTable(std::uint16_t module, const VerCtrl** table) const;
    virtual std::uint8_t GetModule(std::uint16_t entry);
    virtual std::uint8_t GetChannel(std::uint16_t entry);
    virtual std::uint8_t GetSendPair(std::uint16_t entry);
    virtual void SetModule(std::uint16_t module, void* image);
    virtual void SetChannel(std::uint16_t channel, void* image);
    virtual void SetSendPair(void* image);
    virtual std::uint8_t GetChannel(const void* image) const;
    virtual std::uint8_t GetModule(const void* image) const;
    virtual int DeliverPreProc(std::uint16_t module, std::uint16_t channel, const void* image);
    virtual int DeliverPreProc(std::uint16_t module, std::uint16_t channel, std::uint16_t entry);
    virtual int DeliverPostProc(std::uint16_t module, std::uint16_t channel, std::uint32_t kinds);

    // The largest image of any module: the channel copy's buffer holds it.
    std::uint32_t GetMaxDataSize() const { return m_maxDataSize; }
    std::uint16_t GetCurrentModule() const { return m_module; }
    // The image length of a module; 0 for a module without channels or past the last.
    std::uint32_t ModuleDataSize(std::uint16_t module) const;

private:
    // The byte of a stored entry at offset; 0 for an entry past the library or without an
    // address.
    std::uint8_t EntryByte(std::uint16_t entry, std::uint32_t offset);
    // The module whose table an entry is read by: a user or undo entry's own mark, a preset's
    // the current module.
    std::uint16_t EntryModule(std::uint16_t entry);
    void BuildDefaultImages();

    // Makes an entry's module current for the length of one operation.
    class EntryModuleScope;

    std::uint16_t m_module;
    std::uint32_t m_maxDataSize;
    std::uint32_t m_moduleDataSize[kNumModules];
    // The default image of each module ("Reset(-oodB)    "), the preset of entry 1.
    std::vector<std::uint8_t> m_defaultImages[kNumModules];
};
