#include "memory/CModuleKindLibrary.h"

#include "model/MemStatus.h"

CModuleKindLibrary::CModuleKindLibrary(CMixerMemoryBase* memory, const VerCtrl* const* tables)
    : CChannelStripLibrary(memory), m_moduleTables(tables)
{
}

CModuleKindLibrary::~CModuleKindLibrary() = default;

void CModuleKindLibrary::InitializeWithInputTable()
{
    m_verCtrlTable = m_moduleTables[kInputModule];
    InitializeSizes();
}

const CCollectionBase::ElementTable* CModuleKindLibrary::TableFor(std::uint16_t module) const
{
    return module < kNumModuleKinds ? m_moduleTables[module][m_currentVersion].table : nullptr;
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
