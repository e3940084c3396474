// Feeds arbitrary images to the six collections of a fresh console memory, through SetData: the
// size, version and checksum tests, the conversion of older versions and the delivery into the
// model. A refused image must leave the model, its dirty planes and the caller's bytes as they
// were; an accepted one must leave a model whose own images are accepted and change nothing.
//
// Input: byte 0 picks the collection (low three bits, modulo six) and, with bit 7 set, has the
// harness write the image's checksum into its last word, so that most inputs get past the
// checksum to the conversion and delivery; byte 1 is the bank (the out-of-range banks included);
// the rest is the image.
#include "memory/CCollectionBase.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/MemUtilities.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Program, control, remote layers, user keys, setup, assignable layers.
constexpr std::uint32_t kKinds[] = {4, 5, 6, 8, 9, 11};
constexpr std::uint32_t kNumKinds = sizeof kKinds / sizeof kKinds[0];
constexpr std::uint32_t kAll = CElement::kAllDirtyKinds;

[[noreturn]] void fail(const char* what, std::uint32_t kind)
{
    std::fprintf(stderr, "collection %u: %s\n", kind, what);
    std::abort();
}

using Bytes = std::vector<std::uint8_t>;

// A console memory that takes its power-on state from another one. A power-on reset takes far
// longer than building the memory; every value, flag and library store lies in the pools, which
// are laid out alike in every memory, so copying them gives the same state.
class FreshMemory : public CMixerMemory
{
public:
    bool CopyPoolsFrom(FreshMemory& other)
    {
        for (unsigned region = 0; region < CMemoryRegions::kNumRegions; ++region) {
            // The pointer regions point into their own memory; they stay as built.
            if (region == 0x8 || region == 0xB || region == 0xC || region == 0xD)
                continue;
            if (Regions().Overflow(region) != 0 || other.Regions().Overflow(region) != 0 ||
                Regions().Used(region) != other.Regions().Used(region))
                return false;
            std::memcpy(Regions().Base(region), other.Regions().Base(region),
                        CMemoryRegions::PoolSize(region));
        }
        return true;
    }
};

// Every bank of one collection, as images.
std::vector<Bytes> banksOf(CMixerMemory& memory, std::uint32_t kind)
{
    std::vector<Bytes> all;
    CCollectionBase* collection = memory.GetCollections()[kind];
    for (std::uint32_t bank = 0; bank < collection->GetNumBanks(); ++bank) {
        Bytes image(collection->GetDataSize());
        if (collection->GetData(bank, image.data(), std::uint32_t(image.size())) != 0)
            fail("its own image cannot be collected", kind);
        all.push_back(image);
    }
    return all;
}

void clearDirty(CMixerMemory& memory)
{
    for (std::uint32_t e = 0; e < CMixerMemory::kNumElements; ++e)
        memory.GetElements()[e]->ResetAllParamDirty(kAll);
}

bool anyDirty(CMixerMemory& memory)
{
    for (std::uint32_t e = 0; e < CMixerMemory::kNumElements; ++e) {
        if (memory.GetElements()[e]->GetElementDirty(kAll) != 0)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > 1u << 20)
        return 0;
    const std::uint32_t pick = (data[0] & 0x07) % kNumKinds;
    const std::uint32_t kind = kKinds[pick];
    const bool seal = (data[0] & 0x80) != 0;
    const std::uint32_t bank = data[1];
    Bytes image(data + 2, data + size);
    if (seal && image.size() >= 4) {
        const std::uint16_t checksum = mem_CalcCheckSum(image.data(), std::uint32_t(image.size()));
        std::memcpy(image.data() + image.size() - 2, &checksum, 2);
    }

    // A fresh memory as the server starts it: built, then set to its power-on state, so that
    // every stored value is one the model reads back unchanged.
    static FreshMemory* poweredOn = [] {
        auto* m = new FreshMemory;
        m->Initialize();
        m->PowerOnReset();
        return m;
    }();
    FreshMemory memory;
    memory.Initialize();
    if (!memory.CopyPoolsFrom(*poweredOn))
        memory.PowerOnReset();
    CCollectionBase* collection = memory.GetCollections()[kind];
    const Bytes keep = image;
    // A fresh memory always holds the same values: its images are taken once. Every write of
    // a delivery marks a dirty plane, so the dirty planes show a change anywhere else.
    static std::vector<Bytes> before[kNumKinds];
    if (before[pick].empty()) {
        before[pick] = banksOf(memory, kind);
        FreshMemory reset;
        reset.Initialize();
        reset.PowerOnReset();
        if (banksOf(reset, kind) != before[pick])
            fail("a copied power-on state is not the power-on state", kind);
    }
    clearDirty(memory);

    const int result =
        collection->SetData(bank, image.data(), std::uint32_t(image.size()), kAll, 0);
    if (image != keep)
        fail("the caller's image was changed", kind);
    if (collection->GetForceRule() != 0)
        fail("the rules stay forced after the delivery", kind);
    if (result != 0) {
        if (anyDirty(memory))
            fail("a refused image marked the model dirty", kind);
        if (banksOf(memory, kind) != before[pick])
            fail("a refused image changed the model", kind);
        return 0;
    }
    if (bank >= collection->GetNumBanks())
        fail("an image was accepted for a bank the collection does not have", kind);

    // Whatever was delivered, the model's own image goes back in without a change.
    Bytes own(collection->GetDataSize());
    if (collection->GetData(bank, own.data(), std::uint32_t(own.size())) != 0)
        fail("the delivered bank cannot be collected", kind);
    clearDirty(memory);
    if (collection->SetData(bank, own.data(), std::uint32_t(own.size()), kAll, 0) != 0)
        fail("the model's own image is refused", kind);
    if (anyDirty(memory))
        fail("the model's own image marked the model dirty", kind);
    Bytes again(own.size());
    collection->GetData(bank, again.data(), std::uint32_t(again.size()));
    if (again != own)
        fail("the model's own image changed the model", kind);
    return 0;
}
