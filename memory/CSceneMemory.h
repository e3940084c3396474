#pragma once

#include "memory/CLibraryBase.h"
#include "memory/SceneFileStore.h"
#include "model/ISceneShadow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CMemFile;

// The console's 100 scene memories and the undo scene: library kind 0 of the console memory. A
// scene is the whole scene edit buffer (region 0) taken as one block; every scene lives as one
// LH5-compressed file of the memory file, so the scenes share its sectors. Entry 0 is the undo
// scene (file 0, kept uncompressed), entries 1 to 100 are scenes 00 to 99, and entry 1 holds the
// read-only initial scene. The index table maps entries to raw scene numbers, so sorting and
// moving scenes only permutes it; read-only tests apply to the raw number. For the raw-data
// operations numbers 101 to 200 address the shadows that scene auto mode keeps.
class CSceneMemory : public CLibraryBase, public ISceneShadow
{
public:
    static constexpr std::uint16_t kNumScenes = 101;
    static constexpr std::uint16_t kNumRawNumbers = SceneFileStore::kNumFiles;
    static constexpr std::uint32_t kMinWorkSize = 12032;
    static constexpr std::uint16_t kInitialScene = 1;
    static constexpr std::uint16_t kNumFadeProcs = 4;
    // The input fader level that the initial scene brings with preference 15.
    static constexpr std::int32_t kInitialFaderLevel = 823;

    using FadeTimeProc = void (*)(std::uint32_t mask);
    // Clears the global copier's undo; the console memory hands it over once the copier exists.
    using UndoClearProc = void (*)(void* context);

    explicit CSceneMemory(CMixerMemoryBase* memory);
    ~CSceneMemory() override;

    using CLibraryBase::GetCurrentTitle;

    // --- Slots of the library base -----------------------------------------------------------
    int Initialize() override;
    std::uint32_t CalcWorkSize() override;
    void* AllocateMemory() override;
    int GetDataInfo(std::uint32_t number, void** address, std::uint32_t* size) override;
    int GetData(std::uint32_t number, void* buffer, std::uint32_t size) override;
    int SetData(std::uint32_t number, const void* data, std::uint32_t size, std::uint32_t mask,
                std::uint8_t force) override;
    int CollectParamsToBuffer(std::uint32_t table, std::uint32_t channel, void* buffer,
                              std::uint8_t withChecksum) override;
    int DeliverParamsWithEnableCore(std::uint32_t channel, std::uint32_t mask, std::uint8_t enable,
                                    void* record) override;
    int GetInitialData(void* buffer, std::uint32_t size, std::uint32_t unused) override;
    void SetRecalling(std::uint8_t on) override;
    int InitUndo() override;
    int ExtractIndParam(std::uint16_t entry, std::uint32_t element, std::uint32_t parameter,
                        std::int32_t* value) override;
    int ExtractIndParam(std::uint16_t entry, std::uint32_t element, std::uint32_t parameter,
                        std::uint16_t channel, std::int32_t* value) override;
    int Store(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
              std::uint32_t mask) override;
    int Recall(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
               std::uint32_t mask) override;
    int RecallToBuffer(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                       void* sceneImage) override;
    int Clear(std::uint16_t entry, std::uint32_t mask) override;
    int SetTitle(std::uint16_t entry, const char* title, std::uint32_t mask) override;
    int GetTitle(std::uint16_t entry, char* title) override;
    int GetCurrentTitle(char* title) override;
    int SetCurrentTitle(std::uint16_t table, std::uint16_t channel, const char* title,
                        std::uint32_t mask) override;
    int GetProtect(std::uint16_t entry) override;
    bool IsReadOnly(std::uint16_t entry) override;
    bool HasValidData(std::uint16_t entry) override;
    int AutomixRecallNotify(std::uint16_t moduleKind, std::uint16_t channel,
                            std::uint16_t entry) override;
    int FillZero(std::uint16_t raw) override;
    int CopyLibrary(std::uint16_t source, std::uint16_t destination) override;
    std::uint16_t GetCheckSum(std::uint16_t entry, std::uint32_t size) override;
    int CheckCheckSum(std::uint16_t entry, std::uint32_t size) override;
    int GetIndLibAddress(std::uint16_t entry, std::uint8_t** address) override;
    int GetVersion(std::uint16_t entry, std::uint16_t* version) override;
    int SetLibAttribute(std::uint16_t entry, std::uint8_t attribute) override;
    int GetLibAttribute(std::uint16_t entry) override;
    int DeliverParams(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                      std::uint32_t mask) override;
    int DeliverParamsWithEnable(std::uint16_t channel, std::uint16_t entry, std::uint32_t mask,
                                std::uint8_t enable) override;
    int SetDefault(std::uint16_t entry) override;
    int StoreToUndoAsRecall(std::uint16_t channel, std::uint32_t mask, std::uint8_t undo) override;
    int CopyToUndoMemory(const void* record) override;
    int RecallFromBufferPreProc(std::uint16_t table, std::uint16_t channel, const void* record,
                                std::uint32_t mask) override;
    int RecallFromBufferPostProc(std::int16_t result, std::uint16_t table, std::uint16_t channel,
                                 const void* record, std::uint32_t mask) override;

    // --- The scene memory's own operations ---------------------------------------------------
    int FileInitialize();
    void LibIndexTableInitialize();
    void SetMemoryBaseAddr(void* base) { m_memoryBase = static_cast<std::uint8_t*>(base); }
    std::uint16_t GetNumScene() const { return kNumScenes; }
    int SetSceneParamDirty(std::uint32_t mask) { return SetLibParamDirty(0, mask); }
    int SetTitleToCompressedBuffer(void* compressed, std::uint32_t size, const char* title);
    int GetTitleFromCompressedBuffer(const void* compressed, char* title);

    // Moves scene from to position to; only the index table changes.
    int SortScene(std::uint16_t from, std::uint16_t to, std::uint32_t mask);
    int InsertLibrary(std::uint16_t source, std::uint16_t destination, std::uint16_t count,
                      std::uint32_t mask);
    int SwapLibrary(std::uint16_t source, std::uint16_t destination, std::uint16_t count,
                    std::uint32_t mask);
    int CheckInsSwapCondition(std::uint16_t source, std::uint16_t destination, std::uint16_t count,
                              std::uint8_t swap);
    std::uint32_t GetLibIndexTableSize() const { return 2u * kNumScenes; }
    // The index table as the console exchanges it: 101 big-endian 16-bit raw numbers (202
    // bytes). A table that is no permutation of the scenes with the read-only ones in place is
    // refused with -1.
    int GetLibIndexTable(std::uint16_t* table) const;
    int SetLibIndexTable(const std::uint16_t* table);

    // Records in and out: expanded (L bytes) and compressed.
    int GetDataWithExpand(std::uint16_t entry, void* record, std::uint8_t* converted);
    int SetDataWithCompress(std::uint16_t number, const void* record);
    int CollectParamsCompressToBuffer(std::uint16_t table, std::uint16_t channel, void* buffer,
                                      std::uint32_t* size);
    int SetSceneDataCore(std::uint16_t number, const void* data, std::uint32_t size,
                         std::uint32_t mask, std::uint8_t force);
    int DeliverParamsExpandFromBuffer(std::uint16_t table, std::uint16_t channel,
                                      std::uint16_t unused, std::uint32_t mask,
                                      const void* compressed, std::uint32_t size,
                                      std::uint8_t hooks);
    int Undo(std::uint16_t table, std::uint16_t channel, std::uint16_t entry, std::uint32_t mask);

    // Free memory and the shadows of scene auto mode.
    std::uint32_t FreeMem() const { return m_store->FreeMem(); }
    std::uint32_t FreeMemExceptUndo() const { return m_store->FreeMemExceptUndo(); }
    std::uint32_t FreeMemRatio() override;
    int CopySceneShadow(std::uint8_t restore) override;
    int FreeShadow() override;
    bool IsSceneAutoMode() const;
    bool IsAutomixRec() const { return false; }
    bool IsSceneDirty() const;
    int BackupToShadow();
    std::uint8_t RecallFromShadow(std::uint16_t entry) const;
    int ResetEditMark(std::uint16_t entry, std::uint32_t mask, std::uint8_t fromShadow);

    int SetFadeTimeCallbackProc(std::uint16_t index, FadeTimeProc proc);
    void StartSceneFade(std::uint32_t mask);
    void SetGlobalPasteUndoClear(UndoClearProc proc, void* context);
    void ClearGlobalPasteUndo();

    // Patch links of a stored scene and of the scene edit buffer (0 = none, 1..33).
    int SetInPatch(std::uint16_t entry, std::uint8_t patch, std::uint32_t mask);
    int SetOutPatch(std::uint16_t entry, std::uint8_t patch, std::uint32_t mask);
    int GetInPatch(std::uint16_t entry, std::uint8_t* patch);
    int GetOutPatch(std::uint16_t entry, std::uint8_t* patch);
    static int SetInPatchToBuffer(void* record, std::uint8_t patch);
    static int SetOutPatchToBuffer(void* record, std::uint8_t patch);
    static std::uint8_t GetInPatchFromBuffer(const void* record);
    static std::uint8_t GetOutPatchFromBuffer(const void* record);
    void SetCurrentInPatch(std::uint8_t patch);
    void SetCurrentOutPatch(std::uint8_t patch);
    std::uint8_t GetCurrentInPatch() const;
    std::uint8_t GetCurrentOutPatch() const;
    int RecallLinkedPatchLibrary(std::uint16_t entry, std::uint32_t mask);
    int RecallLinkedPatchLibrary(const void* record, std::uint32_t mask);

    // Files: the raw number of an entry, and the file that holds it.
    std::uint16_t RawNumber(std::uint16_t entry) const;
    std::uint16_t GetFileIDFromRawLib(std::uint16_t raw) const;
    int ReadFile(std::uint16_t file, std::uint32_t* size, void* data);
    int WriteIfSpaceAvailable(std::uint16_t file, std::uint32_t* size, const void* data);
    int CheckMemoryAvailable(std::uint16_t number, std::uint32_t size);
    int ReadFileWithExpand(std::uint16_t file, void* record, std::uint8_t* converted);
    int WriteFileWithCompress(std::uint16_t file, const void* record);
    std::int32_t CompressToBuffer(const void* record, void* compressed);
    int ExpandConvertSceneToBuffer(const void* compressed, std::uint32_t size, void* record,
                                   std::uint8_t* converted);
    int CopyScene(std::uint16_t sourceFile, std::uint16_t destinationFile);

    // A value of the scene ExtractIndParam expanded last, without reading it again.
    int ExtractIndParamCont(std::uint32_t element, std::uint32_t parameter, std::uint16_t channel,
                            std::int32_t* value);
    // Checksums of a compressed scene in memory.
    std::uint16_t GetCheckSumBuf(const void* compressed, std::uint32_t size) const;
    int CheckCheckSumBuf(const void* compressed, std::uint32_t size) const;

    // Touch safe: faders held by the operator's hand keep their position over a recall. The
    // console reports no touched faders to the editor, so nothing is ever captured.
    int PrepareTouchSafe();
    int WrapupTouchSafe();

    std::uint32_t GetSceneSize() const { return EntrySize(); }
    SceneFileStore* FileStore() const { return m_store.get(); }

private:
    // The input (or output) patch link of a stored scene and of its shadow.
    int SetPatchLink(std::uint16_t entry, std::uint8_t patch, std::uint32_t mask, bool input);
    int GetPatchLink(std::uint16_t entry, std::uint8_t* patch, bool input);
    // The file of an entry (0..100) or of the shadow of an entry (101..200).
    std::uint16_t FileOf(std::uint16_t number) const;
    std::uint16_t ShadowFileOf(std::uint16_t entry) const;
    // The first size bytes of a stored entry's file: -3 for an entry without valid data, else
    // the file store's answer.
    int ReadEntryHead(std::uint16_t entry, std::uint32_t size, void* head);
    // Reads a compressed file whole into the compressed buffer.
    int ReadCompressed(std::uint16_t file, std::uint32_t* size);
    // Rewrites the clear header (and checksum) of a stored scene without expanding it.
    int RewriteHeader(std::uint16_t file, const void* header);
    int PatchHeaderOf(std::uint16_t file, int (*change)(std::uint8_t* header, const void* arg),
                      const void* arg);
    void WriteEditFlag(std::int32_t value);
    std::int32_t ReadNumber(std::uint32_t index) const;
    bool InitialFadersRaised(std::uint16_t entry) const;
    void RaiseInitialFaders(bool throughFilter, std::uint32_t mask);
    int RecallLinkedPatch(std::uint32_t kind, std::uint8_t patch, std::uint32_t mask, bool undo);
    std::int32_t UndoEditMark(const std::uint8_t* delivered);
    void BuildElementTable();
    void ReleaseConversion();
    // The compressed form of a record: the initial scene's is kept with its record, since every
    // reset of the memory stores the same power-on state as that scene again.
    std::int32_t CompressForStore(std::uint16_t entry, const void* record);

    std::uint8_t* m_compressed;
    std::uint8_t* m_conversion;
    std::uint8_t* m_indexTable;
    std::unique_ptr<CMemFile> m_files;
    std::unique_ptr<SceneFileStore> m_store;
    std::uint8_t m_useShadow;
    std::uint8_t* m_memoryBase;
    std::array<FadeTimeProc, kNumFadeProcs> m_fadeProcs;
    UndoClearProc m_undoClear;
    void* m_undoClearContext;
    // The element table of the current scene version, in the order region 0 lays it out.
    std::array<ElementRow, 105> m_rows;
    ElementTable m_table;
    std::array<VerCtrl, 8> m_verCtrl;
    std::vector<std::uint8_t> m_initialRecord;
    std::vector<std::uint8_t> m_initialCompressed;
    // The entry whose record the conversion buffer holds after ExtractIndParam; none above 100.
    std::uint16_t m_extracted;
    std::uint32_t m_touchCount;
};
