#include "memory/CAsgnLayerCollection.h"

#include "memory/CollectionRows.h"

using namespace CollectionRows;

namespace {

constexpr CCollectionBase::ElementRow kAsgnLayerRows0[] = {
    kTitleRow,    kVersionRow, kAttributeRow, Row(kUserAssignableLayer, 0, 15, 1, kBankChannel),
    kCheckSumRow,
};
constexpr CCollectionBase::ElementTable kAsgnLayerTable0 = Table(kAsgnLayerRows0);

// Version 1 images carry eight more parameters that the model does not have; each takes a byte
// and is skipped on conversion.
constexpr CCollectionBase::ElementRow kAsgnLayerRows1[] = {
    kTitleRow,    kVersionRow, kAttributeRow, Row(kUserAssignableLayer, 0, 23, 1, kBankChannel),
    kCheckSumRow,
};
constexpr CCollectionBase::ElementTable kAsgnLayerTable1 = Table(kAsgnLayerRows1);

constexpr CCollectionBase::VerCtrl AsgnLayerVerTable[] = {
    {&kAsgnLayerTable0, nullptr},
    {&kAsgnLayerTable1, nullptr},
};

} // namespace

CAsgnLayerCollection::CAsgnLayerCollection(CMixerMemoryBase* memory) : CCollectionBase(memory)
{
    m_currentVersion = 0;
    m_lastVersion = 1;
    m_numBanks = 4;
}

int CAsgnLayerCollection::Initialize()
{
    m_verCtrlTable = AsgnLayerVerTable;
    InitializeSizes();
    return 0;
}
