#include "memory/CMixerMemory.h"
#include "ElementNumbers.h"

#include "memory/CAsgnLayerCollection.h"
#include "memory/CChCopy.h"
#include "memory/CChLibrary.h"
#include "memory/CCollectionBase.h"
#include "memory/CCompLibrary.h"
#include "memory/CControlCollection.h"
#include "memory/CEQLibrary.h"
#include "memory/CEffectLibrary.h"
#include "memory/CGateLibrary.h"
#include "memory/CGlobalCopy.h"
#include "memory/CInPatchLibrary.h"
#include "memory/CLibraryBase.h"
#include "memory/COutPatchLibrary.h"
#include "memory/CPragramCollection.h"
#include "memory/CSceneMemory.h"
#include "memory/CSetupCollection.h"
#include "memory/CUdefKeyCollection.h"
#include "memory/CUdefLayerCollection.h"
#include "memory/ChannelCopyFilter.h"
#include "memory/FxFixups.h"
#include "memory/ScenePatchLink.h"
#include "memory/SceneRecallSafe.h"

#include "model/GroupProcTable.h"
#include "model/PowerOnDefaults.h"

#include <array>

namespace {

// Build order of the elements. The allocator hands out storage in request order, so this order
// fixes where each element's values lie: among the scene elements it follows the layout of the
// current scene record, so that region 0 is one contiguous scene.
constexpr std::array<std::uint32_t, CMixerMemory::kNumElements> MakeElemSeqTable()
{
    constexpr std::uint32_t sceneRuns[][2] = {{0, 13},  {96, 102}, {14, 21},  {51, 51}, {54, 54},
                                              {37, 37}, {22, 36},  {50, 50},  {38, 49}, {63, 63},
                                              {52, 53}, {55, 62},  {73, 73},  {64, 72}, {85, 85},
                                              {74, 84}, {86, 95},  {103, 104}};
    std::array<std::uint32_t, CMixerMemory::kNumElements> table{};
    std::uint32_t n = 0;
    for (const auto& run : sceneRuns) {
        for (std::uint32_t e = run[0]; e <= run[1]; ++e)
            table[n++] = e;
    }
    for (std::uint32_t e = 105; e < CMixerMemory::kNumElements; ++e)
        table[n++] = e;
    return table;
}

constexpr std::array<std::uint32_t, CMixerMemory::kNumElements> ElemSeqTable = MakeElemSeqTable();

// The count of collections, then their kinds in build order; the kind is the index.
constexpr std::uint32_t CollectionTable[] = {12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// kInputModuleNum .. kCorvaneModuleNum
constexpr std::int32_t kModuleCounts[] = {40, 8, 8, 0, 2, 0, 4, 1, 1, 0};

constexpr std::uint32_t kFirstPairedInput = 32;
constexpr std::uint32_t kLastPairedInput = 39;

constexpr std::uint32_t kFirstBackupMemory = 267; // kBackupMemoryScene
constexpr std::uint32_t kLastBackupMemory = 277;  // kBackupMemoryMonLibrary

constexpr std::uint32_t kAllKinds = CElement::kAllDirtyKinds;
// Planes 0, 3 and 4: the scene edit buffer is sent and shown again.
constexpr std::uint32_t kSceneDirtyPlanes = 25;

// Library kinds: the index of each library in the library array.
constexpr std::uint32_t kGateLibrary = 2;
constexpr std::uint32_t kCompLibrary = 3;
constexpr std::uint32_t kEQLibrary = 4;
constexpr std::uint32_t kEffectLibrary = 6;
constexpr std::uint32_t kInPatchLibrary = 7;
constexpr std::uint32_t kOutPatchLibrary = 8;

constexpr std::uint16_t kNumEffectUnits = 4;
// Planes 0, 3 and 4: what the patch presets and the scene table are marked in at power-on.
constexpr std::uint32_t kPowerOnPatchPlanes = 25;

// The library of a kind; kinds 5, 9 and 10 are plain libraries, which are never initialised and
// answer -3 to everything.
CLibraryBase* MakeLibrary(std::uint32_t kind, CMixerMemory* memory)
{
    switch (kind) {
    case 0:
        return new CSceneMemory(memory);
    case 1:
        return new CChLibrary(memory);
    case kGateLibrary:
        return new CGateLibrary(memory);
    case kCompLibrary:
        return new CCompLibrary(memory);
    case kEQLibrary:
        return new CEQLibrary(memory);
    case kEffectLibrary:
        return new CEffectLibrary(memory);
    case kInPatchLibrary:
        return new CInPatchLibrary(memory);
    case kOutPatchLibrary:
        return new COutPatchLibrary(memory);
    case 5:
    case 9:
    case 10:
        return new CLibraryBase(memory);
    default:
        return nullptr;
    }
}

} // namespace

CMixerMemory::CMixerMemory() : CMixerMemoryBase(gElementDescData, gParamDesc) {}

CMixerMemory::~CMixerMemory()
{
    SetLibCallbackEnable(0);
    SetElmCallbackEnable(0);
    DestroyCopiers();
    DestroyCollections();
    DestroyLibraries();
    DestroyElements();
}

int CMixerMemory::Initialize()
{
    ClearState();
    AllocateElementArray(kNumElements);
    AllocateLibraryArray();
    BuildElements();
    SetBaseAddresses();
    BuildLibraries();
    BuildCopiers();
    BuildCollections();

    WriteModuleCounts();
    if (CSceneMemory* scenes = GetSceneMemory())
        scenes->SetLibParamDirty(0, kSceneDirtyPlanes);

    SetLibCallbackEnable(1);
    SetElmCallbackEnable(1);
    SetEditFlagMask(0);
    SetRecalling(0, 0);
    SetRawAccess(0);

    mem_SetGroupProc(m_elements);
    const int result = mem_ProcessInitially(m_elements);
    SetGroupPairEnable(1);
    return result;
}

void CMixerMemory::BuildElements()
{
    CElementDescParser parser(m_elementDescTable);
    for (const std::uint32_t e : ElemSeqTable)
        BuildElement(parser.GetIndElementDescPtr(e), e);
}

void CMixerMemory::BuildLibraries()
{
    // Each library takes its stores from the regions as it is initialised, in kind order; the
    // scene memory reads and writes the live scene at the scene base address.
    for (std::uint32_t kind = 0; kind < kNumLibraries; ++kind) {
        m_libraries[kind] = MakeLibrary(kind, this);
        if (kind == 0)
            static_cast<CSceneMemory*>(m_libraries[0])->SetMemoryBaseAddr(GetSceneBaseAddress());
        if (m_libraries[kind] != nullptr)
            m_libraries[kind]->Initialize();
    }
    m_numLibraries = kNumLibraries;
}

void CMixerMemory::BuildCopiers()
{
    m_chCopy = new CChCopy(this, 1, mem_CopyFilter);
    m_chCopy->Initialize();
    m_globalCopy = new CGlobalCopy(this, 0, mem_GlobalPasteFilter);
    m_globalCopy->Initialize();
    // A scene changed behind the global paste's back (a channel paste into it, a scene from
    // the console) leaves its undo nothing it could restore.
    if (CSceneMemory* scenes = GetSceneMemory()) {
        scenes->SetGlobalPasteUndoClear(
            [](void* copy) { static_cast<CGlobalCopy*>(copy)->ClearUndo(); }, m_globalCopy);
    }
}

void CMixerMemory::DestroyCopiers()
{
    if (CSceneMemory* scenes = GetSceneMemory())
        scenes->SetGlobalPasteUndoClear(nullptr, nullptr);
    delete m_chCopy;
    m_chCopy = nullptr;
    delete m_globalCopy;
    m_globalCopy = nullptr;
}

void CMixerMemory::DestroyLibraries()
{
    for (std::uint32_t i = 0; m_libraries != nullptr && i < kNumLibraries; ++i) {
        delete m_libraries[i];
        m_libraries[i] = nullptr;
    }
}

CCollectionBase* CMixerMemory::MakeCollection(std::uint32_t kind)
{
    switch (kind) {
    case 4:
        return new CPragramCollection(this);
    case 5:
        return new CControlCollection(this);
    case 6:
        return new CUdefLayerCollection(this);
    case 8:
        return new CUdefKeyCollection(this);
    case 9:
        return new CSetupCollection(this);
    case 11:
        return new CAsgnLayerCollection(this);
    default:
        // The other kinds stay inert: their Initialize does nothing, so they answer -3.
        return new CCollectionBase(this);
    }
}

void CMixerMemory::BuildCollections()
{
    m_numCollections = kNumCollections;
    m_collections =
        reinterpret_cast<CCollectionBase**>(AllocatePointers(kNumCollections, 0xD0000000u));
    if (m_collections == nullptr)
        return;
    for (std::uint32_t i = 0; i < CollectionTable[0]; ++i) {
        const std::uint32_t kind = CollectionTable[1 + i];
        m_collections[kind] = MakeCollection(kind);
        m_collections[kind]->Initialize();
    }
}

void CMixerMemory::DestroyCollections()
{
    for (std::uint32_t i = 0; m_collections != nullptr && i < kNumCollections; ++i) {
        delete m_collections[i];
        m_collections[i] = nullptr;
    }
}

void CMixerMemory::WriteModuleCounts()
{
    CElement* modules = m_elements[kNumModules];
    for (std::uint32_t i = 0; i < sizeof kModuleCounts / sizeof kModuleCounts[0]; ++i)
        modules->SetIndParam(0, i, kModuleCounts[i], kAllKinds);
}

int CMixerMemory::PowerOnReset()
{
    SetLibCallbackEnable(0);
    for (unsigned region : {0x0u, 0x1u, 0x2u, 0x3u, 0x4u, 0x5u, 0x7u})
        Regions().ClearPool(region);
    CSceneMemory* scenes = GetSceneMemory();
    if (scenes != nullptr) {
        scenes->FileInitialize();
        scenes->LibIndexTableInitialize();
    }

    SetGroupPairEnable(0);
    SetRawAccess(1);
    WriteDescriptorDefaults();
    PairLastInputChannels();
    setDefault_StereoToMatrixPan(m_elements);
    setDefault_RemoteTarget(m_elements);
    ClearLibraries();
    // The scenes the global paste's undo would write back are gone with the reset.
    if (m_globalCopy != nullptr)
        m_globalCopy->ClearUndo();
    ResetMemoryNumbers();
    RecallEffectPresets();
    StoreInitialScene();
    RecallPatchPresets();
    mem_SetDefault(m_elements);
    // The power-on scene is linked to no patch entry.
    ScenePatchLink::SetCurrentInPatch(this, 0);
    ScenePatchLink::SetCurrentOutPatch(this, 0);

    SetRawAccess(0);
    SetGroupPairEnable(1);
    SetLibCallbackEnable(1);
    // The effect units are brought into line with the sampling rate and each other, and the
    // effect fix-ups follow every later recall.
    fx_comnInit(m_elements, m_libraries);
    return 0;
}

CLibraryBase* CMixerMemory::Library(std::uint32_t kind) const
{
    return m_libraries != nullptr && kind < kNumLibraries ? m_libraries[kind] : nullptr;
}

void CMixerMemory::RecallEffectPresets()
{
    // Effect unit k starts with preset k + 1, marked in no plane.
    CLibraryBase* effects = Library(kEffectLibrary);
    if (effects == nullptr)
        return;
    for (std::uint16_t unit = 0; unit < kNumEffectUnits; ++unit)
        effects->Recall(0, unit, std::uint16_t(unit + 1), 0);
    effects->InitUndo();
}

void CMixerMemory::RecallPatchPresets()
{
    // The patches start as the initial patch, entry 1 of each patch library.
    for (const std::uint32_t kind : {kInPatchLibrary, kOutPatchLibrary}) {
        CLibraryBase* patches = Library(kind);
        if (patches == nullptr)
            continue;
        patches->Recall(0, 0, 1, kPowerOnPatchPlanes);
        patches->InitUndo();
    }
    for (const std::uint32_t kind : {0u, kInPatchLibrary, kOutPatchLibrary}) {
        if (CLibraryBase* library = Library(kind))
            library->SetLibParamDirty(0, kPowerOnPatchPlanes);
    }
}

CSceneMemory* CMixerMemory::GetSceneMemory() const
{
    return m_libraries != nullptr ? static_cast<CSceneMemory*>(m_libraries[0]) : nullptr;
}

void CMixerMemory::StoreInitialScene()
{
    // The power-on state becomes scene entry 1, the read-only initial scene.
    CSceneMemory* scenes = GetSceneMemory();
    if (scenes == nullptr)
        return;
    scenes->ForceWriteEnable(1);
    scenes->Store(0, 0, CSceneMemory::kInitialScene, kAllKinds);
    scenes->ForceWriteEnable(0);
}

void CMixerMemory::ClearLibraries()
{
    // Clear skips the entries that hold no data itself; a kind not built yet has no slot.
    for (std::uint32_t i = 0; m_libraries != nullptr && i < kNumLibraries; ++i) {
        CLibraryBase* library = m_libraries[i];
        if (library == nullptr)
            continue;
        const std::uint32_t entries = library->GetNumLibrary();
        for (std::uint32_t entry = 0; entry < entries; ++entry)
            library->Clear(static_cast<std::uint16_t>(entry), kAllKinds);
        library->InitUndo();
    }
}

void CMixerMemory::WriteDescriptorDefaults()
{
    for (std::uint32_t e = 0; e < kNumElements; ++e) {
        CElement* element = m_elements[e];
        for (std::uint32_t i = 0; i < element->GetNumParams(); ++i) {
            const std::int32_t def = element->GetIndParamDefault(i);
            // In one pass over the parameter's bytes where no rule or mark follows a write.
            if (element->FillParam(i, def))
                continue;
            for (std::uint32_t channel = 0; channel < element->GetNumChannels(); ++channel)
                element->SetIndParam(channel, i, def, kAllKinds);
        }
    }
}

void CMixerMemory::PairLastInputChannels()
{
    // Input channels 33 to 40 start as stereo pairs, panned hard left and right.
    CElement* pair = m_elements[kInputPair];
    CElement* pan = m_elements[kInputChannelPan];
    for (std::uint32_t channel = kFirstPairedInput; channel <= kLastPairedInput; ++channel) {
        pair->SetIndParam(channel, 0, 1, kAllKinds);
        const std::int32_t hard =
            channel % 2 == 0 ? pan->GetIndParamMin(0, channel) : pan->GetIndParamMax(0, channel);
        pan->SetIndParam(channel, 0, hard, kAllKinds);
    }
}

void CMixerMemory::ResetMemoryNumbers()
{
    // The current and last numbers of every memory and library.
    for (std::uint32_t e = kFirstBackupMemory; e <= kLastBackupMemory; ++e) {
        CElement* element = m_elements[e];
        for (std::uint32_t channel = 0; channel < element->GetNumChannels(); ++channel) {
            for (std::uint32_t i = 0; i < 2; ++i)
                element->SetIndParam(channel, i, element->GetIndParamDefault(i), kAllKinds);
        }
    }
}
