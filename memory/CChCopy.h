#pragma once

#include "memory/CCollectionBase.h"

#include <cstdint>
#include <memory>

class CLibraryBase;
class CMixerMemoryBase;
class CSceneAccess;

// Channel copy and paste: the settings of one channel are collected by a library into the copy
// buffer and delivered onto another channel of the same kind, in the edit buffer or in the
// current stored scene, through a filter of the groups of settings a paste carries. The channel
// library's image of one channel is the buffer's layout. Results are 0 or a negative status code
// (model/MemStatus.h).
class CChCopy
{
public:
    // Called after a paste into the edit buffer with (module, channel, 0).
    using PasteCallbackProc = void (*)(std::uint16_t module, std::uint16_t channel,
                                       std::uint8_t flag);

    CChCopy(CMixerMemoryBase* memory, std::uint32_t libraryIndex,
            CCollectionBase::DeliverFilter filter);
    virtual ~CChCopy();

    CChCopy(const CChCopy&) = delete;
    CChCopy& operator=(const CChCopy&) = delete;

    // Takes the copy buffer and answers its address.
    virtual void* Initialize();
    virtual int Copy();
    virtual int ChannelCopy(std::uint32_t channel, bool fromScene);
    virtual int Paste();
    virtual int ChannelPaste(std::uint32_t channel, bool toScene, std::uint32_t kinds);
    virtual bool IsEmpty(std::uint16_t* module);
    virtual bool HasValidData() const;
    virtual bool SetPasteCallbackProc(std::uint32_t which, PasteCallbackProc proc);
    // A selected channel as module and channel of the channel library; -1 for a channel that
    // cannot be copied.
    virtual int GetModuleCh(std::uint32_t selected, std::uint16_t* module,
                            std::uint16_t* channel) const;
    virtual bool SourceIsScene();
    virtual bool DstIsScene();
    virtual std::uint32_t GetSelKeyChannel() const;
    virtual int CopyFromEditBuffer(std::uint16_t module, std::uint16_t channel);
    virtual int CopyFromScene(std::uint16_t scene, std::uint16_t module, std::uint16_t channel);
    virtual int CopyCore(std::uint16_t module, std::uint16_t channel);
    virtual int PasteToEditBuffer(std::uint16_t module, std::uint16_t channel, std::uint32_t kinds);
    virtual int PasteToScene(std::uint16_t scene, std::uint16_t module, std::uint16_t channel);
    virtual int PasteCore(std::uint16_t module, std::uint16_t channel, std::uint32_t kinds);

    // The scene memory as the copier sees it; the copier owns it. Tests put another in place.
    void SetSceneAccess(std::unique_ptr<CSceneAccess> scenes);
    CSceneAccess* GetSceneAccess() const { return m_scenes.get(); }
    const std::uint8_t* GetBuffer() const { return m_buffer; }
    std::uint32_t GetBufferSize() const { return m_bufferSize; }

protected:
    CLibraryBase* Library() const;
    // The library's data size; 0 without a library.
    std::uint32_t LibraryDataSize() const;
    // The scene numbered "kMemSceneNow".
    std::uint16_t CurrentScene() const;
    // The block a stored scene is expanded into; null when none can be had.
    std::uint8_t* NewSceneBlock() const;

    CMixerMemoryBase* m_memory;
    CElement** m_elements;
    CLibraryBase** m_libraries;
    std::uint32_t m_libraryIndex;
    std::uint8_t* m_buffer;
    std::uint32_t m_bufferSize;
    bool m_validData;
    CCollectionBase::DeliverFilter m_filter;
    PasteCallbackProc m_pasteCallback1;
    PasteCallbackProc m_pasteCallback2;
    std::unique_ptr<CSceneAccess> m_scenes;

private:
    // The module marked in the copy buffer's image.
    std::uint16_t BufferModule() const;
};
