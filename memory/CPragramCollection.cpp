/*
 * Sets up a one-bank, one-version collection whose record is the title, version and attribute
 * rows, the program-change table and the checksum, and leaves the transfer work to
 * CCollectionBase.
 */
#include "memory/CPragramCollection.h"

#include "memory/CollectionRows.h"

using namespace CollectionRows;

namespace {

constexpr CCollectionBase::ElementRow kProgramRows0[] = {
    kTitleRow,    kVersionRow, kAttributeRow, Row(kSetupPGMChangeTable, 0, 0, 128, kFromChannel0),
    kCheckSumRow,
};
constexpr CCollectionBase::ElementTable kProgramTable0 = Table(kProgramRows0);

constexpr CCollectionBase::VerCtrl ProgramVerTable[] = {
    {&kProgramTable0, nullptr},
};

} // namespace

CPragramCollection::CPragramCollection(CMixerMemoryBase* memory) : CCollectionBase(memory)
{
    // Indexes ProgramVerTable, whose one entry is version 0.
    m_currentVersion = 0;
    m_lastVersion = 0;
    m_numBanks = 1;
}

int CPragramCollection::Initialize()
{
    m_verCtrlTable = ProgramVerTable;
    InitializeSizes();
    return 0;
}
