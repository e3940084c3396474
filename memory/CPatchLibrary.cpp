/*
 * Wraps the library base's store and recall so that the current scene's patch link follows a
 * successful operation. What differs between input and output patch comes in through the Side
 * record, which supplies the tables, element numbers and link function. Initialize must run before
 * use, since it installs the version table and then has the sizes worked out.
 */
#include "memory/CPatchLibrary.h"

#include "memory/CMixerMemoryBase.h"
#include "memory/LibraryAutomix.h"
#include "model/CElement.h"
#include "model/MemStatus.h"

CPatchLibrary::CPatchLibrary(CMixerMemoryBase* memory, const Side& side)
    : CLibraryBase(memory), m_side(side)
{
    m_currentVersion = kCurrentVersion;
    m_lastVersion = kCurrentVersion;
    // One bank: a new title is the current one only while the entry is the current patch.
    m_numBanks = 1;
    SetRawDelivery(1);
    m_numEntries = kNumEntries;
    m_numPresets = kNumPresets;
    m_numExtraBlocks = 0;
    m_presetTable = side.presets();
    m_readOnlyFirst = 0;
    m_readOnlyLast = kNumPresets;
    m_firstDisplayNumber = 0;
    m_numberElement = side.numberElement;
    m_numberLastIndex = 1;
    m_titleElement = side.titleElement;
}

CPatchLibrary::~CPatchLibrary() = default;

int CPatchLibrary::Initialize()
{
    m_verCtrlTable = m_side.verTable;
    InitializeSizes();
    return kMemStatusOK;
}

int CPatchLibrary::AutomixRecallNotify(std::uint16_t, std::uint16_t channel, std::uint16_t entry)
{
    return LibraryAutomix::Notify(m_elements, m_side.automixElement, channel, m_side.automixLast,
                                  entry);
}

std::int32_t CPatchLibrary::UndoNumber() const
{
    return m_elements[m_side.numberElement]->GetIndParam(0, m_side.undoNumberIndex);
}

std::uint16_t CPatchLibrary::LinkedEntry(std::uint16_t entry, std::int32_t undoNumber) const
{
    // Entry 7 links to 7 whatever the undo number; entry 0 with undo number 12 links to 12.
    return entry != 0 ? entry : std::uint16_t(undoNumber);
}

int CPatchLibrary::Store(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                         std::uint32_t mask)
{
    // Read before the base call, which may replace the undo number with that of the new operation.
    const std::int32_t undoNumber = UndoNumber();
    const int result = CLibraryBase::Store(table, channel, entry, mask);
    // A refused store leaves the scene linked where it was.
    if (result == kMemStatusOK)
        m_side.setLink(m_memory, LinkedEntry(entry, undoNumber));
    return result;
}

int CPatchLibrary::Recall(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                          std::uint32_t mask)
{
    // Taken first for the same reason as in Store: recalling entry 0 needs the number recorded
    // before this recall.
    const std::int32_t undoNumber = UndoNumber();
    const int result = CLibraryBase::Recall(table, channel, entry, mask);
    // A recall into another scene's image, or one that was refused, leaves the link alone.
    if (result == kMemStatusOK &&
        m_memory->GetSceneTargetAddress() == m_memory->GetSceneBaseAddress())
        m_side.setLink(m_memory, LinkedEntry(entry, undoNumber));
    return result;
}
