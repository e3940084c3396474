#pragma once

#include "memory/CChCopy.h"

#include <cstdint>

// The stored form of one scene as it was before a global paste; in use while size is not 0.
struct GlobalCopyUndoInfo
{
    std::uint16_t scene;
    std::uint8_t* block;
    std::uint32_t size;
};

// Global paste: the edit buffer is copied into a range of stored scenes, carrying only the parts
// the user chose ("kGlobalPasteEnable" and its selections), with one level of undo for the
// scenes it changed. Works on the scene memory (library 0).
class CGlobalCopy : public CChCopy
{
public:
    // The destination range: "kGlobalPasteDstMin" .. "kGlobalPasteDstMax" hold scenes 2..100;
    // scene s + 100 is the second copy of scene s kept in the scene auto mode.
    static constexpr std::uint16_t kFirstDstScene = 2;
    static constexpr std::uint16_t kLastDstScene = 100;
    static constexpr std::uint16_t kShadowOffset = 100;
    // One slot per scene of the widest range and one per second copy, so that every range the
    // console lets the user choose can be undone.
    static constexpr std::uint32_t kNumUndo = 2u * (kLastDstScene - kFirstDstScene + 1);

    CGlobalCopy(CMixerMemoryBase* memory, std::uint32_t libraryIndex,
                CCollectionBase::DeliverFilter filter);
    ~CGlobalCopy() override;

    static void InitUndoInfo(GlobalCopyUndoInfo* info);

    int Copy() override;
    int Paste() override;
    virtual int Paste(std::uint16_t scene);
    bool IsEmpty(std::uint16_t* module) override;
    bool SourceIsScene() override;
    bool DstIsScene() override;

    virtual int CheckDstSceneStatus(std::uint16_t scene);
    virtual int CheckDstSceneStatus();
    virtual int BackupToUndoCore(std::uint16_t scene, std::uint32_t slot);
    virtual int BackupToUndo();
    virtual int ExecCopyPaste();
    virtual bool HasValidUndo() const;
    virtual int Undo();
    virtual int ClearUndo();
    virtual int ClearShodowUndo();

    const GlobalCopyUndoInfo& GetUndoInfo(std::uint32_t slot) const { return m_undo[slot]; }

private:
    // The destination range; -1 for a range outside the scenes a paste may write.
    int GetDstRange(std::uint16_t* first, std::uint16_t* last) const;
    void FreeUndo(GlobalCopyUndoInfo* info);

    GlobalCopyUndoInfo m_undo[kNumUndo];
};
