#include "memory/CUdefKeyCollection.h"

#include "memory/CollectionRows.h"

using namespace CollectionRows;

namespace {

constexpr CCollectionBase::ElementRow kUdefKeyRows2[] = {
    kTitleRow,
    kVersionRow,
    kAttributeRow,
    Row(kSetupUserDefine, 0, 7, 1, kBankChannel),
    Row(kSetupUserDefine, 16, 23, 1, kBankChannel),
    Row(kSetupUserDefine, 32, 47, 1, kBankChannel),
    kCheckSumRow,
};
constexpr CCollectionBase::ElementTable kUdefKeyTable2 = Table(kUdefKeyRows2);

// Images of the other versions cannot be read.
constexpr CCollectionBase::VerCtrl UdefKeyVerTable[] = {
    {nullptr, nullptr},
    {nullptr, nullptr},
    {&kUdefKeyTable2, nullptr},
    {nullptr, nullptr},
};

} // namespace

CUdefKeyCollection::CUdefKeyCollection(CMixerMemoryBase* memory) : CCollectionBase(memory)
{
    m_currentVersion = 2;
    m_lastVersion = 3;
    m_numBanks = 8;
}

int CUdefKeyCollection::Initialize()
{
    m_verCtrlTable = UdefKeyVerTable;
    InitializeSizes();
    return 0;
}
