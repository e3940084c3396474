/*
 * Reads and changes compressed scene entries of a library file. Patch links are read straight from
 * the entry's header and written through the inherited changeEntry, which works on a copy. A title
 * goes directly into the packed bytes with its own undo step. Single values need the scene
 * unpacked first, which recordImage does for the inherited reader.
 */
#include "editors/library/CLibOperatorFileScene.h"

#include "editors/library/LibTitleUndoObject.h"
#include "memory/CSceneMemory.h"
#include "memory/LibItemData.h"
#include "memory/LibraryDiskData.h"

#include <algorithm>

CLibOperatorFileScene::CLibOperatorFileScene(ILibraryOperatorOwner* list, unsigned long kind)
    : CLibOperatorFileGen(list, kind)
{
}

// A damaged or empty entry gives 0, so a caller that must tell it from a stored link of 0 has to
// ask hasValidData or damagedEntry as well.
unsigned char CLibOperatorFileScene::getPatchLinkIn(unsigned short number)
{
    const char* bytes = headerEntry(number);
    return bytes ? CSceneMemory::GetInPatchFromBuffer(bytes) : 0;
}

unsigned char CLibOperatorFileScene::getPatchLinkOut(unsigned short number)
{
    const char* bytes = headerEntry(number);
    return bytes ? CSceneMemory::GetOutPatchFromBuffer(bytes) : 0;
}

short CLibOperatorFileScene::setPatchLinkIn(unsigned short number, unsigned char link)
{
    return setPatchLink(number, link, true);
}

short CLibOperatorFileScene::setPatchLinkOut(unsigned short number, unsigned char link)
{
    return setPatchLink(number, link, false);
}

// Shared by both link setters; input picks which of the two links is written. The result is
// kNoData for an empty entry, 0 without a codec, otherwise whatever changeEntry returns.
short CLibOperatorFileScene::setPatchLink(unsigned short number, unsigned char link, bool input)
{
    if (!hasValidData(number))
        return kNoData;
    CSceneMemory* codec = memScene();
    if (!codec)
        return 0;
    return changeEntry(number, 0, [codec, link, input](char* raw, unsigned long size) {
        const int code = input ? CSceneMemory::SetInPatchToBuffer(raw, link)
                               : CSceneMemory::SetOutPatchToBuffer(raw, link);
        // The checksum covers the changed bytes, so it has to be renewed after the link is in. A
        // nonzero code from either step makes changeEntry drop the copy.
        return code != 0 ? code : codec->SetCheckSumToBuffer(raw, std::uint32_t(size));
    });
}

short CLibOperatorFileScene::setTitle(unsigned short number, QString title)
{
    if (!hasValidData(number))
        return kNoData;
    CSceneMemory* codec = memScene();
    LibraryDiskData* disk = fileData();
    if (!codec || !disk)
        return 0;
    LibItemData* item = disk->getItem(number);
    if (!item || damagedEntry(number))
        return kNoData;
    // A file scene is compressed: the title is written into it in place, with an undo step of
    // its own rather than a copy of the whole scene.
    auto record = std::make_unique<LibTitleUndoObject>(this, number);
    const QByteArray text = title.toLatin1();
    const int code = codec->SetTitleToCompressedBuffer(item->data(), std::uint32_t(item->size()),
                                                       text.constData());
    // On a refusal the undo record built above is destroyed unpushed, so no empty step appears in
    // the undo list.
    if (code != 0)
        return short(code);
    pushUndo(std::move(record));
    // The rename is a change of the file, to be saved like any other.
    emit disk->dataChanged(number);
    emitLibraryChanged(number);
    return 0;
}

short CLibOperatorFileScene::recordImage(unsigned short number, std::vector<char>& image)
{
    // A file scene is compressed: its values are read from it expanded.
    CSceneMemory* codec = memScene();
    const char* bytes = entry(number);
    if (!codec || !bytes)
        return kNoData;
    // The expansion may need more room than the finished record, so the larger size counts: with a
    // work size of 100 and a data size of 80 the image gets 100 zeroed bytes.
    image.assign(std::max(codec->CalcWorkSize(), codec->GetDataSize()), 0);
    std::uint8_t converted = 0;
    return short(codec->ExpandConvertSceneToBuffer(bytes, std::uint32_t(getDataSize(number)),
                                                   image.data(), &converted));
}
