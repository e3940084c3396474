#include "memory/CModuleKindLibrary.h"

#include "model/MemStatus.h"

CModuleKindLibrary::CModuleKindLibrary(CMixerMemoryBase* memory, const VerCtrl* const* tables)
    : CLibraryBase(memory), m_moduleTables(tables)
{
}

CModuleKindLibrary::~CModuleKindLibrary() = default;

void CModuleKindLibrary::InitializeWithInputTable()
{
    m_verCtrlTable = m_moduleTables[kInputModule];
    InitializeSizes();
}

bool CModuleKindLibrary::HasModuleTable(std::uint16_t module) const
{
    if (module >= kNumModuleKinds)
        return false;
    const ElementTable* table = m_moduleTables[module][m_currentVersion].table;
    return table != nullptr && table->count != 0;
}

int CModuleKindLibrary::SwitchElementTable(std::uint16_t module)
{
    if (module >= kNumModuleKinds)
        return kMemStatusOutOfRange;
    m_verCtrlTable = m_moduleTables[module];
    return kMemStatusOK;
}

int CModuleKindLibrary::ExtractIndParam(std::uint16_t entry, std::uint32_t element,
                                        std::uint32_t index, std::int32_t* value)
{
    SwitchElementTable(kInputModule);
    return CLibraryBase::ExtractIndParam(entry, AsInputElement(element), index, value);
}

int CModuleKindLibrary::ExtractIndParam(std::uint16_t entry, std::uint32_t element,
                                        std::uint32_t index, std::uint16_t channel,
                                        std::int32_t* value)
{
    SwitchElementTable(kInputModule);
    return CLibraryBase::ExtractIndParam(entry, AsInputElement(element), index, channel, value);
}

// A table without rows would store an entry that holds nothing yet checks as valid, and a
// recall through it would report success having delivered nothing.
int CModuleKindLibrary::Store(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                              std::uint32_t mask)
{
    if (!HasModuleTable(table))
        return kMemStatusOutOfRange;
    return CLibraryBase::Store(table, channel, entry, mask);
}

int CModuleKindLibrary::Recall(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                               std::uint32_t mask)
{
    if (!HasModuleTable(table))
        return kMemStatusOutOfRange;
    return CLibraryBase::Recall(table, channel, entry, mask);
}

int CModuleKindLibrary::RecallToBuffer(std::uint16_t table, std::uint16_t channel,
                                       std::uint16_t entry, void* sceneImage)
{
    if (!HasModuleTable(table))
        return kMemStatusOutOfRange;
    return CLibraryBase::RecallToBuffer(table, channel, entry, sceneImage);
}

int CModuleKindLibrary::GetCurrentData(std::uint16_t table, std::uint16_t channel, void* buffer,
                                       std::uint32_t size)
{
    if (!HasModuleTable(table))
        return kMemStatusOutOfRange;
    return CLibraryBase::GetCurrentData(table, channel, buffer, size);
}

int CModuleKindLibrary::SetCurrentData(std::uint16_t table, std::uint16_t channel,
                                       std::uint32_t mask, const void* data, std::uint32_t size,
                                       std::uint8_t hooks)
{
    if (!HasModuleTable(table))
        return kMemStatusOutOfRange;
    return CLibraryBase::SetCurrentData(table, channel, mask, data, size, hooks);
}
