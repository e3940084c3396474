/*
 * Moves entries between a bulk transfer and the mixer's memory as byte images, with one class for
 * each sort of target. A read asks for the entry's size first, sizes the output to it and then
 * lets the target fill it; a write hands the bytes straight to the target. The memory targets are
 * looked up through the server on each call and used while its lock is held. Their getData calls
 * getDataInfo inside its own hold, so the lock must allow nesting. Size 0 means nothing to read
 * and gives an empty result with success.
 */
#include "server/TLibraryAccessors.h"

#include "ElementNumbers.h"

#include "memory/CAutomixLibrary.h"
#include "memory/CCollectionBase.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "model/CElement.h"
#include "model/MemStatus.h"
#include "server/TMemAPI.h"

#include <QMutexLocker>

namespace {

// Results of the targets travel as signed 16-bit values.
int result16(int status)
{
    // Only the low 16 bits count: 0xFFFB becomes -5, while 0x10000 would become 0 and read as
    // success, so statuses have to fit.
    return static_cast<std::int16_t>(status);
}

// Room for a scene or channel image in the console's compressed form, which can exceed the
// plain image for data that does not pack.
std::uint32_t packedRoom(std::uint32_t plain)
{
    // A plain size of 10000 gives 24096 bytes. The 32-bit sum holds for plain sizes below about 2
    // GB.
    return plain * 2 + 4096;
}

} // namespace

// --- TNCAccessor ---

CLibraryBase* TNCAccessor::library() const
{
    CMixerMemory* memory = m_server.memory();
    return memory ? memory->Library(std::uint32_t(m_library)) : nullptr;
}

std::uint32_t TNCAccessor::getDataInfo(bool current, std::uint16_t a, std::uint16_t) const
{
    QMutexLocker<TMemAPI> guard(&m_server);
    CLibraryBase* lib = library();
    if (!lib)
        return 0;
    // The current data of a channel kind has that kind's size: the library takes the kind's
    // element table first.
    if (current)
        return lib->SwitchElementTable(a) == kMemStatusOK ? lib->GetDataSize() : 0;
    // Size 0 stands for an entry without valid data, a failed query and a missing library alike;
    // getData tells the last apart by its own test.
    if (!lib->HasValidData(a))
        return 0;
    void* address = nullptr;
    std::uint32_t size = 0;
    return lib->GetDataInfo(a, &address, &size) == kMemStatusOK ? size : 0;
}

int TNCAccessor::getData(bool current, std::uint16_t a, std::uint16_t b,
                         std::vector<std::uint8_t>& out, std::uint16_t first, bool)
{
    // One hold of the lock from the size to the read, so that no other user of the library
    // switches its element table in between.
    QMutexLocker<TMemAPI> guard(&m_server);
    // For current data this call also switches the library to the element table of kind a, which
    // GetCurrentData below relies on.
    const std::uint32_t size = getDataInfo(current, a, first);
    CLibraryBase* lib = library();
    if (!lib)
        return kMemStatusNotAvailable;
    out.assign(size, 0);
    if (size == 0)
        return kMemStatusOK;
    const int status =
        current ? lib->GetCurrentData(a, b, out.data(), size) : lib->GetData(a, out.data(), size);
    // A failed read may have filled part of the buffer, so out is emptied rather than handed on.
    if (status != kMemStatusOK)
        out.clear();
    return result16(status);
}

int TNCAccessor::setData(bool current, std::uint16_t a, std::uint16_t b, const void* data,
                         std::uint32_t size, bool)
{
    QMutexLocker<TMemAPI> guard(&m_server);
    CLibraryBase* lib = library();
    if (!lib)
        return kMemStatusNotAvailable;
    const std::uint32_t planes = TMemAPIBasic::dirtyAllWOhvFlags();
    if (current) {
        // The table of kind a has to be in place before the data goes in; if the switch fails,
        // nothing is written.
        if (const int status = lib->SwitchElementTable(a))
            return result16(status);
        return result16(lib->SetCurrentData(a, b, planes, data, size, 0));
    }
    // SetData takes the flags after the size, SetCurrentData before the data. Size and flags are
    // both 32-bit numbers, so the compiler would not catch them swapped.
    return result16(lib->SetData(a, data, size, planes, 1));
}

// --- TCollectionAccessor ---

CCollectionBase* TCollectionAccessor::collection() const
{
    CMixerMemory* memory = m_server.memory();
    // The cast also rejects a negative index: -1 becomes 4294967295, which fails the range test.
    if (!memory || !memory->GetCollections() ||
        std::uint32_t(m_collection) >= CMixerMemoryBase::kNumCollections)
        return nullptr;
    return memory->GetCollections()[m_collection];
}

// One size serves the entire collection, so neither the entry number nor current changes the
// answer.
std::uint32_t TCollectionAccessor::getDataInfo(bool, std::uint16_t, std::uint16_t) const
{
    QMutexLocker<TMemAPI> guard(&m_server);
    CCollectionBase* c = collection();
    return c ? c->GetDataSize() : 0;
}

int TCollectionAccessor::getData(bool current, std::uint16_t a, std::uint16_t,
                                 std::vector<std::uint8_t>& out, std::uint16_t first, bool)
{
    QMutexLocker<TMemAPI> guard(&m_server);
    const std::uint32_t size = getDataInfo(current, a, first);
    CCollectionBase* c = collection();
    if (!c)
        return kMemStatusNotAvailable;
    out.assign(size, 0);
    if (size == 0)
        return kMemStatusOK;
    // Collections have no separate current data here: a request for it reads stored entry a.
    const int status = c->GetData(a, out.data(), size);
    if (status != kMemStatusOK)
        out.clear();
    return result16(status);
}

int TCollectionAccessor::setData(bool, std::uint16_t a, std::uint16_t, const void* data,
                                 std::uint32_t size, bool)
{
    QMutexLocker<TMemAPI> guard(&m_server);
    CCollectionBase* c = collection();
    if (!c)
        return kMemStatusNotAvailable;
    return result16(c->SetData(a, data, size, TMemAPIBasic::dirtyAllWOhvFlags(), 1));
}

// --- TSceneMemoryAccessor ---

CSceneMemory* TSceneMemoryAccessor::scenes() const
{
    CMixerMemory* memory = m_server.memory();
    return memory ? memory->GetSceneMemory() : nullptr;
}

std::uint32_t TSceneMemoryAccessor::getDataInfo(bool current, std::uint16_t a, std::uint16_t) const
{
    QMutexLocker<TMemAPI> guard(&m_server);
    CSceneMemory* s = scenes();
    if (!s)
        return 0;
    if (current)
        return s->GetDataSize();
    void* address = nullptr;
    std::uint32_t size = 0;
    return s->GetDataInfo(a, &address, &size) == kMemStatusOK ? size : 0;
}

int TSceneMemoryAccessor::getData(bool current, std::uint16_t a, std::uint16_t b,
                                  std::vector<std::uint8_t>& out, std::uint16_t first,
                                  bool transferForm)
{
    QMutexLocker<TMemAPI> guard(&m_server);
    const std::uint32_t size = getDataInfo(current, a, first);
    CSceneMemory* s = scenes();
    // Missing scene memory also gives size 0, so it is ruled out first; otherwise it would pass
    // for an empty scene.
    if (!s)
        return kMemStatusNotAvailable;
    if (size == 0) {
        out.clear();
        return kMemStatusOK;
    }
    int status = kMemStatusOK;
    // Only current data is read in the compressed form; a stored scene comes out plain even when
    // transferForm is set.
    if (current && transferForm) {
        // packedRoom must cover the largest result, because the call is not told how much room
        // there is. Afterwards out shrinks to the bytes used: for a plain size of 10000, 24096 are
        // reserved, and a result of 6000 leaves 6000.
        out.assign(packedRoom(size), 0);
        std::uint32_t packed = 0;
        status = s->CollectParamsCompressToBuffer(a, b, out.data(), &packed);
        if (status == kMemStatusOK)
            out.resize(packed);
    } else {
        out.assign(size, 0);
        status =
            current ? s->GetCurrentData(a, b, out.data(), size) : s->GetData(a, out.data(), size);
    }
    if (status != kMemStatusOK)
        out.clear();
    return result16(status);
}

int TSceneMemoryAccessor::setData(bool current, std::uint16_t a, std::uint16_t b, const void* data,
                                  std::uint32_t size, bool transferForm)
{
    QMutexLocker<TMemAPI> guard(&m_server);
    CSceneMemory* s = scenes();
    if (!s)
        return kMemStatusNotAvailable;
    const std::uint32_t planes = TMemAPIBasic::dirtyAllWOhvFlags();
    if (!current)
        return result16(s->SetData(a, data, size, planes, 1));
    if (transferForm) {
        // Reads the mode afresh on each call. memory() needs no test, since scenes() found the
        // scene memory through it under the same lock.
        const auto surroundMode = [this] {
            return m_server.memory()->GetElements()[kSceneSurroundMode]->GetIndParam(0, 0);
        };
        // Taken before the delivery, which may overwrite it. With 0 before and 1 after, the data
        // goes in twice; the second pass finds mode 1 already set, so the positions it brings
        // remain.
        const std::int32_t modeBefore = surroundMode();
        int result = s->DeliverParamsExpandFromBuffer(a, b, a, planes, data, size, 0);
        // A delivery that changes the surround mode sets the surround positions anew for the
        // new mode, as a recall does; the console's current data holds its own positions, so
        // it is delivered once more, in its own mode.
        if (result == kMemStatusOK && surroundMode() != modeBefore)
            result = s->DeliverParamsExpandFromBuffer(a, b, a, planes, data, size, 0);
        return result16(result);
    }
    return result16(s->SetCurrentData(a, b, planes, data, size, 0));
}

// --- TAutomixAccessor ---

std::uint32_t TAutomixAccessor::getDataInfo(bool current, std::uint16_t a, std::uint16_t) const
{
    QMutexLocker<TMemAPI> guard(&m_server);
    CAutomixLibrary* amx = m_server.automixLibrary();
    if (!amx)
        return 0;
    return current ? amx->GetCurrentDataSize() : amx->GetDataSize(a);
}

int TAutomixAccessor::getData(bool current, std::uint16_t a, std::uint16_t,
                              std::vector<std::uint8_t>& out, std::uint16_t first,
                              bool transferForm)
{
    QMutexLocker<TMemAPI> guard(&m_server);
    const std::uint32_t size = getDataInfo(current, a, first);
    CAutomixLibrary* amx = m_server.automixLibrary();
    if (!amx)
        return kMemStatusNotAvailable;
    if (size == 0) {
        out.clear();
        return kMemStatusOK;
    }
    int status = kMemStatusOK;
    if (!current) {
        out.assign(size, 0);
        status = amx->GetData(a, out.data(), size);
    } else if (transferForm) {
        const std::uint64_t bound = CAutomixLibrary::GetPackedSizeBound(size);
        // Checked before the cast to 32 bits: a bound of 0x100000010 would otherwise shrink to 16
        // bytes. out is left as it came in.
        if (bound > 0xFFFFFFFFu)
            return kMemStatusOutOfRange;
        out.assign(std::size_t(bound), 0);
        std::uint32_t packed = 0;
        status = amx->GetCurrentDataWithCompress(out.data(), std::uint32_t(bound), &packed);
        if (status == kMemStatusOK)
            out.resize(packed);
    } else {
        out.assign(size, 0);
        status = amx->GetCurrentData(out.data(), size);
    }
    if (status != kMemStatusOK)
        out.clear();
    return result16(status);
}

int TAutomixAccessor::setData(bool current, std::uint16_t a, std::uint16_t, const void* data,
                              std::uint32_t size, bool transferForm)
{
    QMutexLocker<TMemAPI> guard(&m_server);
    CAutomixLibrary* amx = m_server.automixLibrary();
    if (!amx)
        return kMemStatusNotAvailable;
    int status = kMemStatusOK;
    if (current) {
        // Size 0 is tested before transferForm, so an empty dump clears the current data in either
        // form and is not sent to be expanded.
        if (size == 0)
            status = amx->ClearCurrent();
        else if (transferForm)
            status = amx->SetCurrentDataWithExpand(data, size, 0, 0);
        else
            status = amx->SetCurrentData(data, size, 0, 0);
    } else if (size == 0) {
        status = m_server.clear(11, a, TMemAPIBasic::dirtyAllWOhvFlags());
    } else {
        status = amx->SetData(a, data, size, 0, 1);
    }
    // An entry that was already empty is what the console said it is.
    return status == kMemStatusNoData ? kMemStatusOK : result16(status);
}

// --- TPluginEffectCardAccessor ---

std::uint32_t TPluginEffectCardAccessor::getDataInfo(bool, std::uint16_t a, std::uint16_t) const
{
    // The card data is a single block under entry 0; other numbers hold nothing.
    return a == 0 ? std::uint32_t(m_server.pluginCardData().size()) : 0;
}

int TPluginEffectCardAccessor::getData(bool, std::uint16_t a, std::uint16_t,
                                       std::vector<std::uint8_t>& out, std::uint16_t, bool)
{
    if (a == 0)
        out = m_server.pluginCardData();
    else
        out.clear();
    return kMemStatusOK;
}

int TPluginEffectCardAccessor::setData(bool, std::uint16_t a, std::uint16_t, const void* data,
                                       std::uint32_t size, bool)
{
    // Data for another entry is dropped and still answers success, so the sender gets no error for
    // it.
    if (a != 0)
        return kMemStatusOK;
    // Null data counts as empty, whatever size says.
    m_server.setPluginCardData(static_cast<const std::uint8_t*>(data), data ? size : 0);
    return kMemStatusOK;
}
