#include "memory/CUdefLayerCollection.h"

#include "memory/CollectionRows.h"

using namespace CollectionRows;

namespace {

// The bank's switch latch first, then its sixteen title characters; its channel names and
// display formats take a block of channels per bank.
constexpr CCollectionBase::ElementRow kUdefRmtRows0[] = {
    kTitleRow,
    kVersionRow,
    kAttributeRow,
    Row(kSetupRemoteUDFBank, 16, 16, 1, kBankChannel),
    Row(kSetupRemoteUDFBank, 0, 15, 1, kBankChannel),
    Row(kSetupRemoteUDFBCName, 0, 19, 24, kBankBlock),
    Row(kSetupRemoteUDFBDForm, 0, 47, 24, kBankBlock),
    kCheckSumRow,
};
constexpr CCollectionBase::ElementTable kUdefRmtTable0 = Table(kUdefRmtRows0);

constexpr CCollectionBase::ElementRow kUdefRmtRows1[] = {
    kTitleRow,
    kVersionRow,
    kAttributeRow,
    Row(kSetupRemoteUDFBank, 16, 16, 1, kBankChannel),
    Row(kSetupRemoteUDFBank, 0, 15, 1, kBankChannel),
    Row(kSetupRemoteUDFBCName, 0, 19, 16, kBankBlock),
    Row(kSetupRemoteUDFBDForm, 0, 47, 16, kBankBlock),
    kCheckSumRow,
};
constexpr CCollectionBase::ElementTable kUdefRmtTable1 = Table(kUdefRmtRows1);

constexpr CCollectionBase::VerCtrl UdefRmtVerTable[] = {
    {&kUdefRmtTable0, nullptr},
    {&kUdefRmtTable1, nullptr},
};

} // namespace

CUdefLayerCollection::CUdefLayerCollection(CMixerMemoryBase* memory) : CCollectionBase(memory)
{
    m_currentVersion = 1;
    m_lastVersion = 1;
    m_numBanks = 4;
}

int CUdefLayerCollection::Initialize()
{
    m_verCtrlTable = UdefRmtVerTable;
    InitializeSizes();
    return 0;
}
