/*
 * Describes the control-change table as a one-bank collection whose images are readable in version
 * 2 only.
 */
#include "memory/CControlCollection.h"

#include "memory/CollectionRows.h"

using namespace CollectionRows;

namespace {

// Row order is the image layout: the title must precede the version, which sits at byte 16, and
// the checksum must stay last.
constexpr CCollectionBase::ElementRow kControlRows2[] = {
    kTitleRow,     kVersionRow,
    kAttributeRow, Row(kSetupCntrlChangeTable, 0, 47, 114, kFromChannel0),
    kCheckSumRow,
};
constexpr CCollectionBase::ElementTable kControlTable2 = Table(kControlRows2);

// Images of the other versions cannot be read.
constexpr CCollectionBase::VerCtrl ControlVerTable[] = {
    {nullptr, nullptr}, {nullptr, nullptr}, {&kControlTable2, nullptr},
    {nullptr, nullptr}, {nullptr, nullptr},
};

} // namespace

CControlCollection::CControlCollection(CMixerMemoryBase* memory) : CCollectionBase(memory)
{
    // Versions 0 to 4 need five entries in ControlVerTable, and entry 2 must have a table.
    m_currentVersion = 2;
    m_lastVersion = 4;
    m_numBanks = 1;
}

int CControlCollection::Initialize()
{
    // Set before InitializeSizes, which relies on the version table.
    m_verCtrlTable = ControlVerTable;
    InitializeSizes();
    return 0;
}
