#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class CAutomixLibrary;
class CLibraryBase;
class CSceneMemory;
class ILibraryOperatorOwner;
class ILibraryQuestion;
class LibraryDiskData;
class TMemAPI;
class TMemAPIBasic;
class undoObject;

// The non-visual side of one library list: every store, recall, clear, title, protection,
// patch link, swap, insert, copy and duplicate of the list's library kind goes through it. The
// console-side operators work on the console model's libraries and keep the console in step;
// the file-side ones on the library file the window holds. Both record their undo steps in the
// window's one library disk data. Operations answer 0 or a negative result code; numbers are
// library numbers (the list converts its rows with convertID), the signals carry rows.
class CLibOperatorBasic : public QObject
{
    Q_OBJECT

public:
    // The console module a store reads from and a recall writes to: module number in bits 31
    // to 16, module class in bits 15 to 0. 0 for libraries without a module.
    using TTargetModule = std::uint32_t;
    using NumberList = QList<int>;

    enum ModuleClass : std::uint16_t
    {
        kModuleChannel = 0,
        kModuleBus = 1,
        kModuleAux = 2,
        kModuleMatrix = 3,
        kModuleStereo = 4,
    };

    // Library kinds, numbered as the console model and the server number them.
    enum LibraryKind : unsigned long
    {
        kSceneKind = 0,
        kChannelKind = 1,
        kGateKind = 2,
        kCompKind = 3,
        kEqKind = 4,
        kGeqKind = 5,
        kEffectKind = 6,
        kInPatchKind = 7,
        kOutPatchKind = 8,
        kAutomixKind = 11,
    };

    // The codes the operators add to the console model's own.
    static constexpr short kNoPartnerOrOutOfRange = -1;
    static constexpr short kNotAvailable = -3;
    static constexpr short kReadOnly = -5;
    static constexpr short kProtected = -11;
    static constexpr short kAutomixMemoryShort = -15;
    static constexpr short kNoData = -17;

    static TTargetModule makeTargetModule(std::uint16_t moduleClass, std::uint16_t number)
    {
        return TTargetModule(number) << 16 | moduleClass;
    }
    static std::uint16_t moduleClassOf(TTargetModule module) { return module & 0xFFFF; }
    static std::uint16_t moduleNumberOf(TTargetModule module) { return module >> 16; }

    // The text a code has in the console model's message table where the list's own messages
    // have none ("MEM:Out Of Range" for -1, "MEM:Not Available" for -3), else empty, so that a
    // refused store or recall never looks like a success.
    static QString resultText(short code);

    CLibOperatorBasic(ILibraryOperatorOwner* list, unsigned long kind);
    ~CLibOperatorBasic() override;

    void setServer(TMemAPIBasic* server) { m_server = server; }
    TMemAPIBasic* server() const { return m_server; }
    // The window's one library disk data; null records no undo.
    void setFileData(LibraryDiskData* data) { m_diskData = data; }
    LibraryDiskData* fileData() const { return m_diskData; }
    unsigned long libraryKind() const { return m_kind; }
    ILibraryOperatorOwner* list() const { return m_list; }
    // True for the operators of a library file's list.
    virtual bool isFileSide() const = 0;

    virtual short recallLibrary(unsigned short number, unsigned long flags);
    virtual short storeLibrary(unsigned short number);
    virtual short clearLibrary(unsigned short number, bool force) = 0;
    virtual bool getProtect(unsigned short number) = 0;
    virtual short setProtect(unsigned short number, bool on) = 0;
    // Only scenes link to patch entries: every other library has no links (-3).
    virtual unsigned char getPatchLinkIn(unsigned short number);
    virtual short setPatchLinkIn(unsigned short number, unsigned char link);
    virtual unsigned char getPatchLinkOut(unsigned short number);
    virtual short setPatchLinkOut(unsigned short number, unsigned char link);
    virtual QString getTitle(unsigned short number) = 0;
    virtual short setTitle(unsigned short number, QString title) = 0;
    virtual bool hasValidData(unsigned short number) = 0;
    virtual bool isReadOnly(unsigned short number) = 0;
    virtual short extractIndParam(long* value, unsigned short number, unsigned long a,
                                  unsigned long b, unsigned long c) = 0;
    virtual short swapLibrary(CLibOperatorBasic* source, int sourceNumber, int targetNumber);
    virtual short insertLibrary(int from, int to, int count);
    virtual short copyLibrary(CLibOperatorBasic* source, NumberList& numbers, int firstTarget);
    virtual short duplicateLibrary(CLibOperatorBasic* source, int sourceNumber,
                                   NumberList& targets);
    virtual short checkSwapLibrary(CLibOperatorBasic* source, int sourceNumber, int targetNumber);
    virtual short checkInsertLibrary(int from, int to, int count);
    virtual short checkCopyLibrary(NumberList& numbers, int firstTarget);
    virtual short checkROnlyOrPro(NumberList& numbers, int firstTarget);
    virtual void limitNumCopyLibrary(NumberList& numbers, int firstTarget);
    virtual void startUndoMacroForReplaceRawData(CLibOperatorBasic* partner);
    virtual void endUndoMacroForReplaceRawData(CLibOperatorBasic* partner);
    // Drops the undo macro of a multi-entry change that changed nothing after all.
    void abandonUndoMacroForReplaceRawData();
    // Takes the record; without disk data it goes at once.
    virtual void pushUndo(std::unique_ptr<undoObject> record);
    virtual unsigned short convertID(unsigned short row) = 0;
    virtual unsigned short revertID(unsigned short number) = 0;
    virtual void convertID(NumberList& rows);
    virtual TTargetModule targetModule();
    virtual short recallLibraryToModule(TTargetModule module, unsigned short number,
                                        unsigned long flags) = 0;
    virtual short storeLibraryFromModule(TTargetModule module, unsigned short number) = 0;
    virtual short getLibData(unsigned short number, void* buffer, unsigned long size) = 0;
    virtual short setLibData(unsigned short number, const void* data, unsigned long size,
                             bool undoable) = 0;
    virtual short getCurrentData(TTargetModule module, void* buffer, unsigned long size,
                                 unsigned long* written) = 0;
    virtual short setCurrentData(TTargetModule module, const void* data, unsigned long size,
                                 unsigned long flags, bool undoable) = 0;
    virtual unsigned long getDataSize(unsigned short number) = 0;
    virtual unsigned long getCurrentSize() = 0;
    virtual void replaceRawDataPre() = 0;
    virtual void replaceRawDataPost(bool succeeded) = 0;
    // Whether a replace bracket is open, so that a write is collected for its transfer.
    virtual bool replaceBracketOpen() const { return false; }
    virtual int getLibIndexTableSize() = 0;
    virtual void getLibIndexTable(unsigned short* table) = 0;
    virtual void setLibIndexTable(const unsigned short* table) = 0;
    virtual short executeSwap(CLibOperatorBasic* source, int sourceNumber, int targetNumber);
    virtual short executeInsert(int from, int to, int count);
    virtual CLibOperatorBasic* partner();
    virtual int getNumLibrary() = 0;
    virtual void emitLibraryChanged(unsigned short number);

    // Whether a number between a and b (inclusive, either order) is read-only or protected.
    bool readOnlyExists(int a, int b);
    bool protectedExists(int a, int b);
    // The console model's objects of this kind; null without a console server.
    CLibraryBase* memLibrary() const;
    CSceneMemory* memScene() const;
    CAutomixLibrary* memAutomix() const;
    TMemAPI* consoleServer() const;
    void emitLibraryMoved(unsigned short number, int count);

    // How an entry stands for the list's checks: no data, data, protected, read-only.
    enum EntryType
    {
        kEmptyEntry = 0,
        kDataEntry = 1,
        kProtectedEntry = 2,
        kReadOnlyEntry = 3,
    };
    EntryType entryType(unsigned short number);

    // The Clear command on a selection of numbers: refuses (through question, while no lock
    // is held) a selection with a protected or read-only entry or without any entry holding
    // data; else clears every entry as one undo step and has the windows re-read. 0 when it
    // cleared, else the refusal's code.
    short clearLibraries(const NumberList& numbers, ILibraryQuestion* question);

signals:
    void libraryChanged(int row);
    void libraryMoved(int row, int count);

protected:
    // The list's texts of the refusals clearLibraries gives.
    static const char kReadOnlyText[];
    static const char kProtectedText[];
    static const char kEmptyText[];

private:
    TMemAPIBasic* m_server = nullptr;
    unsigned long m_kind;
    ILibraryOperatorOwner* m_list;
    LibraryDiskData* m_diskData = nullptr;
};
