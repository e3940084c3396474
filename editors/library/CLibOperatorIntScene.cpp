/*
 * Gives a library list access to the console's scene memory. Operations on that memory first ask
 * memScene() and give up quietly when there is none. Link and size reads hold the server's lock
 * for one call and turn a nonzero status into 0. Writes of links and current data prepare their
 * undo step first, change the memory under the lock, and push the step and announce the change
 * after the lock ends. Reordering goes as a lambda to the inherited helpers changeIndexTable and
 * swapInIndexTable.
 */
#include "editors/library/CLibOperatorIntScene.h"

#include "editors/library/InternalRecallUndoObject.h"
#include "editors/library/LibLinkUndoObject.h"
#include "memory/CSceneMemory.h"
#include "server/TMemAPI.h"

#include <QMutexLocker>

CLibOperatorIntScene::CLibOperatorIntScene(ILibraryOperatorOwner* list, unsigned long kind)
    : CLibOperatorIntGen(list, kind)
{
}

// A result of 0 also stands for absent scene memory or a refused read, so it does not prove that a
// link of 0 is stored.
unsigned char CLibOperatorIntScene::getPatchLinkIn(unsigned short number)
{
    CSceneMemory* scenes = memScene();
    if (!scenes)
        return 0;
    std::uint8_t link = 0;
    QMutexLocker<TMemAPIBasic> guard(server());
    return scenes->GetInPatch(number, &link) == 0 ? link : 0;
}

unsigned char CLibOperatorIntScene::getPatchLinkOut(unsigned short number)
{
    CSceneMemory* scenes = memScene();
    if (!scenes)
        return 0;
    std::uint8_t link = 0;
    QMutexLocker<TMemAPIBasic> guard(server());
    return scenes->GetOutPatch(number, &link) == 0 ? link : 0;
}

short CLibOperatorIntScene::setPatchLinkIn(unsigned short number, unsigned char link)
{
    return setPatchLink(number, link, true);
}

short CLibOperatorIntScene::setPatchLinkOut(unsigned short number, unsigned char link)
{
    return setPatchLink(number, link, false);
}

short CLibOperatorIntScene::setPatchLink(unsigned short number, unsigned char link, bool input)
{
    CSceneMemory* scenes = memScene();
    if (!scenes || !server())
        return 0;
    // The step is built before the write and pushed only once the write succeeded, so a refused
    // write adds no undo step. Its last argument tells the side: 0 for input, 1 for output.
    auto record = std::make_unique<LibLinkUndoObject>(this, number, input ? 0 : 1);
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(server());
        code = input ? scenes->SetInPatch(number, link, TMemAPIBasic::dirtyAllFlags())
                     : scenes->SetOutPatch(number, link, TMemAPIBasic::dirtyAllFlags());
    }
    // The lock has ended here. A nonzero status leaves before the step, the signal and the
    // request.
    if (code != 0)
        return short(code);
    pushUndo(std::move(record));
    emitLibraryChanged(number);
    postRequest(0, 0, number, kPatchLinkRequest);
    return 0;
}

unsigned long CLibOperatorIntScene::getDataSize(unsigned short number)
{
    CSceneMemory* scenes = memScene();
    if (!scenes)
        return 0;
    // GetDataInfo fills an address along with the size; only the size is passed on.
    void* address = nullptr;
    std::uint32_t size = 0;
    QMutexLocker<TMemAPIBasic> guard(server());
    return scenes->GetDataInfo(number, &address, &size) == 0 ? size : 0;
}

short CLibOperatorIntScene::getCurrentData(TTargetModule, void* buffer, unsigned long,
                                           unsigned long* written)
{
    CSceneMemory* scenes = memScene();
    if (!scenes)
        return 0;
    std::uint32_t size = 0;
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(server());
        code = scenes->CollectParamsCompressToBuffer(0, 0, buffer, &size);
    }
    // The caller may pass null for written; otherwise it gets the byte count, or 0 after a failed
    // collection.
    if (written)
        *written = code == 0 ? size : 0;
    return short(code);
}

short CLibOperatorIntScene::setCurrentData(TTargetModule module, const void* data,
                                           unsigned long size, unsigned long flags, bool undoable)
{
    CSceneMemory* scenes = memScene();
    if (!scenes)
        return 0;
    // Stays null when undoable is false; otherwise it must be made before the delivery replaces
    // the current data.
    std::unique_ptr<InternalRecallUndoObject> record;
    if (undoable)
        record = std::make_unique<InternalRecallUndoObject>(this, module);
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(server());
        code = scenes->DeliverParamsExpandFromBuffer(0, 0, 0, std::uint32_t(flags), data,
                                                     std::uint32_t(size), undoable ? 1 : 0);
    }
    if (code != 0)
        return short(code);
    pushUndo(std::move(record));
    txCurrentDataBulk(0, 0, undoable);
    return 0;
}

int CLibOperatorIntScene::getLibIndexTableSize()
{
    CSceneMemory* scenes = memScene();
    return scenes ? int(scenes->GetLibIndexTableSize()) : 0;
}

void CLibOperatorIntScene::getLibIndexTable(unsigned short* table)
{
    if (CSceneMemory* scenes = memScene()) {
        QMutexLocker<TMemAPIBasic> guard(server());
        scenes->GetLibIndexTable(table);
    }
}

void CLibOperatorIntScene::setLibIndexTable(const unsigned short* table)
{
    CSceneMemory* scenes = memScene();
    if (!scenes)
        return;
    // The lambda keeps only the pointer to the table, so the caller's array must stay valid until
    // the call returns. A nonzero result skips the redraw signals.
    if (changeIndexTable([scenes, table] { return scenes->SetLibIndexTable(table); }, false) != 0)
        return;
    // Every row may show another entry now.
    for (int n = 1; n < getNumLibrary(); ++n)
        emitLibraryChanged(static_cast<unsigned short>(n));
}

short CLibOperatorIntScene::executeSwap(CLibOperatorBasic* source, int a, int b)
{
    // SwapLibrary exchanges two entries of this memory only, so a swap with another operator is
    // left to the base class.
    if (source != this)
        return CLibOperatorIntGen::executeSwap(source, a, b);
    CSceneMemory* scenes = memScene();
    if (!scenes)
        return 0;
    return swapInIndexTable(a, b, [=] {
        return scenes->SwapLibrary(std::uint16_t(a), std::uint16_t(b), 1,
                                   TMemAPIBasic::dirtyAllFlags());
    });
}

short CLibOperatorIntScene::executeInsert(int from, int to, int count)
{
    CSceneMemory* scenes = memScene();
    if (!scenes)
        return 0;
    // The numbers are narrowed to 16 bits, so from, to and count must lie within 0 to 65535.
    return changeIndexTable(
        [=] {
            return scenes->InsertLibrary(std::uint16_t(from), std::uint16_t(to),
                                         std::uint16_t(count), TMemAPIBasic::dirtyAllFlags());
        },
        true);
}
