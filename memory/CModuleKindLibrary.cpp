/*
 * Serves one strip section for five module kinds by keeping a row table per kind and pointing the
 * collection base at the one in use. The constructor derives the tables from the section
 * description, SwitchElementTable selects one, and extraction switches back to the input table and
 * translates the element number to match.
 */
#include "memory/CModuleKindLibrary.h"

#include "model/MemStatus.h"

CModuleKindLibrary::CModuleKindLibrary(CMixerMemoryBase* memory, const Section& section)
    : CChannelStripLibrary(memory), m_section(section)
{
    for (std::uint16_t module = 0; module < kNumModuleKinds; ++module) {
        m_rows[module] = SectionRows(section.titleElement, section.elements[module], section.last,
                                     section.first);
        // The absent kind keeps its place in the arrays with zero rows, so a selector still
        // indexes directly by module number.
        const bool absent = module == section.absentModule;
        m_tables[module] = {absent ? 0u : std::uint32_t(m_rows[module].size()),
                            absent ? nullptr : m_rows[module].data()};
        m_verTables[module][0] = {&m_tables[module], nullptr};
    }
}

CModuleKindLibrary::~CModuleKindLibrary() = default;

void CModuleKindLibrary::InitializeWithInputTable()
{
    m_verCtrlTable = m_verTables[kInputModule].data();
    InitializeSizes();
}

const CCollectionBase::ElementTable* CModuleKindLibrary::TableFor(std::uint16_t module) const
{
    // Each kind has one version slot, so this lookup relies on m_currentVersion being 0.
    return module < kNumModuleKinds ? m_verTables[module][m_currentVersion].table : nullptr;
}

int CModuleKindLibrary::SwitchElementTable(std::uint16_t module)
{
    if (module >= kNumModuleKinds)
        return kMemStatusOutOfRange;
    m_verCtrlTable = m_verTables[module].data();
    return kMemStatusOK;
}

int CModuleKindLibrary::ExtractIndParam(std::uint16_t entry, std::uint32_t element,
                                        std::uint32_t index, std::int32_t* value)
{
    // The input table stays selected afterwards; code that needs another kind must switch again.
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

std::uint32_t CModuleKindLibrary::AsInputElement(std::uint32_t element) const
{
    for (const std::uint16_t kind : m_section.elements) {
        if (kind == element)
            return m_section.elements[kInputModule];
    }
    return element;
}
