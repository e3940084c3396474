#pragma once

#include "memory/CAmxMemFile.h"

#include <cstdint>
#include <memory>

class CElement;

// The editor's copy of the console's automix library: every entry in the packed form in which
// the console exchanges it, the current automix unpacked, the table from entry numbers to memory
// files, and the console's accounting of automix memory, so that a store or recall that would
// not fit is refused before it is sent. An automix is a 1,024-byte header and opaque data; only
// the header's signature, sizes, title and protect flag are read here.
//
// Packed form: the header with bytes 0-3 holding the number of pieces (big-endian), then per
// piece a big-endian length L and L bytes of one LH5 packed block of the next 2,048 data bytes.
//
// Results are 0 or a negative status code (model/MemStatus.h); a refused call changes nothing.
// No lock of its own: the console server serialises every call.
class CAutomixLibrary
{
public:
    static constexpr std::uint32_t kNumLibrary = 17;
    static constexpr std::uint32_t kHeaderSize = 1024;
    static constexpr std::uint32_t kPieceSize = 2048;
    static constexpr std::uint32_t kTitleLength = 16;
    static constexpr std::uint32_t kTotalMemSizeLocal = 7251968;
    // Header fields.
    static constexpr std::uint32_t kPieceCountOffset = 0;
    static constexpr std::uint32_t kSignatureOffset = 4;
    static constexpr std::uint32_t kSignatureLength = 9;
    static constexpr std::uint32_t kDataSizeOffset = 36;
    static constexpr std::uint32_t kTitleOffset = 40;
    static constexpr std::uint32_t kProtectOffset = 57;
    // Parameters of the console's automix figures in kAutomixInfo, channel 0.
    enum AutomixInfoParam : std::uint32_t
    {
        kAutomixSeqStatus = 0,
        kAutomixCurrentSize = 1,
        kAutomixFreeSize = 2,
        kAutomixTotalSize = 3,
        kNumAutomixInfo = 4,
    };

    CAutomixLibrary();
    virtual ~CAutomixLibrary();

    CAutomixLibrary(const CAutomixLibrary&) = delete;
    CAutomixLibrary& operator=(const CAutomixLibrary&) = delete;

    virtual int Store(std::uint32_t n, const void* data, std::uint32_t size);
    virtual int Recall(std::uint32_t n);
    virtual int Clear(std::uint32_t n);
    virtual int ClearCurrent();
    virtual int GetData(std::uint32_t n, void* to, std::uint32_t capacity);
    virtual int SetData(std::uint32_t n, const void* data, std::uint32_t size,
                        std::uint8_t respectConsole, std::uint8_t force);
    virtual int GetCurrentData(void* to, std::uint32_t capacity);
    virtual int SetCurrentData(const void* data, std::uint32_t size, std::uint8_t respectConsole,
                               std::uint8_t unused);
    // The destination holds capacity bytes; GetPackedSizeBound tells how many a pack may need.
    virtual int GetCurrentDataWithCompress(void* to, std::uint32_t capacity, std::uint32_t* size);
    virtual int SetCurrentDataWithExpand(const void* data, std::uint32_t size,
                                         std::uint8_t respectConsole, std::uint8_t unused);
    virtual int ExpandData(const void* from, std::uint32_t size, void* to, std::uint32_t capacity);
    virtual int CompressData(const void* from, std::uint32_t size, void* to, std::uint32_t capacity,
                             std::uint32_t* packedSize);
    virtual std::uint8_t GetProtect(std::uint32_t n);
    virtual std::uint8_t GetProtectFromBuffer(const void* header);
    virtual int SetProtect(std::uint32_t n, std::uint8_t on);
    virtual int SetProtectToBuffer(void* header, std::uint8_t on);
    virtual int GetTitle(std::uint32_t n, char* out);
    virtual int GetTitleFromBuffer(const void* header, char* out);
    virtual int SetTitle(std::uint32_t n, const char* title);
    virtual int SetTitleToBuffer(void* header, const char* title);
    virtual int LibIndexTableInitialize();
    virtual std::uint32_t GetLibIndexTableSize();
    virtual int GetLibIndexTable(std::uint16_t* table);
    virtual int SetLibIndexTable(const std::uint16_t* table);
    virtual int InsertLibrary(std::uint32_t from, std::uint32_t to, std::uint32_t count,
                              std::uint32_t unused);
    virtual int SwapLibrary(std::uint32_t from, std::uint32_t to, std::uint32_t count,
                            std::uint32_t unused);
    virtual void SetOnLine(std::uint8_t online);
    virtual int CheckRemoteMemCapacity();
    virtual std::uint32_t GetFreeMemSizeOverwriteLibrary(std::uint32_t n,
                                                         std::uint8_t respectConsole);
    virtual bool HasValidData(std::uint32_t n);
    virtual std::uint32_t GetDataSize(std::uint32_t n);
    virtual std::uint32_t GetCurrentDataSize();
    virtual std::uint32_t GetOrgDataSize(std::uint32_t n);
    virtual std::uint32_t GetOrgDataSizeFromBuffer(const void* header);
    virtual std::uint32_t GetAutomixHeaderSize();

    // Empties the files, keeps the console memory's element array, through which the console's
    // automix figures are read, and sets the index table to the identity. The files and the
    // table are part of the library, so that it is sound even before this.
    int Initialize(CElement** elements);
    // Every entry and the current automix empty, the index table the identity.
    int SetToDefault();

    // The console's automix state and figures as it last sent them. kAutomixInfo has no
    // channels, so the model's element holds no value of its own: until the console has sent
    // one, a figure reads as the element's default.
    void SetConsoleInfo(std::uint32_t param, std::int32_t value);
    std::int32_t GetConsoleInfo(std::uint32_t param) const;

    std::uint32_t GetNumLibrary() const { return kNumLibrary; }
    std::uint8_t GetOnLine() const { return m_online; }
    bool IsReadOnly(std::uint32_t n) const;
    // The entry's file; the first file of the array for a number past the last entry.
    CAmxMemFile* GetFile(std::uint32_t n);
    // The entry's packed size rounded up to its file's blocks.
    std::uint32_t GetBlockSize(std::uint32_t n);
    // 0, or -1 for no buffer and -2 for data too short for the signature or with another one.
    int CheckDataCompatibility(const void* data, std::uint32_t size) const;
    int CheckInsSwapCondition(std::uint32_t from, std::uint32_t to, std::uint32_t count,
                              bool isSwap) const;
    // Unpacks entry n and keeps its data part in the file of entry 0.
    int ExpandCopyToUndo(std::uint32_t n);
    int Undo() { return 0; }

    std::uint32_t GetCurrentDataRawSize() const { return m_current.GetSize(); }
    void GetCurrentHeader(void* to) const;
    void SetCurrentHeader(const void* from);

    std::uint32_t GetUsedMemSize();
    std::uint32_t GetFreeMemSizeLocal();
    std::uint32_t GetFreeMemSizeOverwriteCurrent(std::uint8_t respectConsole);
    std::uint32_t GetCurrentBlockSizeLocal() const;
    std::uint32_t GetCurrentBlockSizeRemote() const;
    std::uint32_t GetFreeMemSizeRemote() const;
    std::uint32_t GetTotalMemSizeRemote() const;
    std::uint32_t GetTotalMemSizeLocal() const { return m_localMemSize; }

    // The most bytes the packed form of an automix of size bytes (header included) can take.
    static std::uint64_t GetPackedSizeBound(std::uint32_t size);

private:
    std::uint32_t Slot(std::uint32_t n) const;
    void SetSlot(std::uint32_t n, std::uint32_t slot);
    std::int32_t AutomixInfo(AutomixInfoParam param) const;
    bool RespectsConsole(std::uint8_t respectConsole) const;
    // Used memory as it would be with entry n holding entrySize packed bytes and the current
    // data part holding currentSize bytes.
    std::uint64_t UsedMemSizeWith(std::uint32_t n, std::uint64_t entryBlocks,
                                  std::uint64_t currentBlocks);
    std::uint64_t RoundToBlocks(std::uint64_t size) const;
    // The checks of SetData that look at the bytes: signature, a header and pieces that fill
    // the size exactly and unpack to the size the header records.
    int CheckPackedForm(const void* data, std::uint32_t size) const;
    int CheckCurrentData(const void* data, std::uint32_t size) const;
    // Unpacks a packed automix into a buffer of its own; -15 before anything is allocated when
    // its data part is larger than room.
    int ExpandToCurrentCopy(const void* data, std::uint32_t size, std::uint32_t room,
                            std::unique_ptr<std::uint8_t[]>* expanded, std::uint32_t* expandedSize);
    int RewriteHeaderOf(std::uint32_t n, void (*edit)(std::uint8_t* header, const void* arg),
                        const void* arg);

    CAmxMemFile m_files[kNumLibrary];
    CAmxMemFile m_current;
    std::uint8_t m_currentHeader[kHeaderSize] = {};
    // Entry number to file slot, each value big-endian as the console sends it.
    std::uint16_t m_index[kNumLibrary] = {};
    CElement** m_elements = nullptr;
    std::uint8_t m_online = 0;
    std::uint16_t m_readOnlyFirst = 0;
    std::uint16_t m_readOnlyLast = 0;
    std::uint32_t m_localMemSize = kTotalMemSizeLocal;
    std::int32_t m_consoleInfo[kNumAutomixInfo] = {};
    bool m_consoleInfoKnown[kNumAutomixInfo] = {};
};

// Creates, initialises and defaults one library; -1 for no place to store it.
int amx_InitAmxLibrary(CAutomixLibrary** out, CElement** elements);
// Destroys a library from amx_InitAmxLibrary; nothing for null.
void amx_TerminateAmxLibrary(CAutomixLibrary* library);
