/*
 * Runs the automix library through the sequences inherited from CLibOperatorIntGen, replacing the
 * model calls with those of the automix library. Recall, store and current data are written anew
 * because automixes belong to no module and are packed to differing sizes. Reordering goes through
 * the index table, using changeIndexTable and swapInIndexTable for lock, undo and transfer.
 */
#include "editors/library/CLibOperatorIntAmx.h"

#include "memory/CAutomixLibrary.h"
#include "server/TMemAPI.h"

#include <QMutexLocker>

CLibOperatorIntAmx::CLibOperatorIntAmx(ILibraryOperatorOwner* list, unsigned long kind)
    : CLibOperatorIntGen(list, kind)
{
}

// The inherited methods call the model functions below after this test, and those use memAutomix()
// unchecked. The server is required too, since its lock guards the calls.
bool CLibOperatorIntAmx::modelReady() const
{
    return memAutomix() != nullptr && server() != nullptr;
}

bool CLibOperatorIntAmx::modelHasValidData(unsigned short number)
{
    return memAutomix()->HasValidData(number);
}

bool CLibOperatorIntAmx::modelIsReadOnly(unsigned short)
{
    return false;
}

int CLibOperatorIntAmx::modelClear(unsigned short number)
{
    return memAutomix()->Clear(number);
}

int CLibOperatorIntAmx::modelGetProtect(unsigned short number)
{
    return memAutomix()->GetProtect(number);
}

int CLibOperatorIntAmx::modelSetProtect(unsigned short number, bool on)
{
    return memAutomix()->SetProtect(number, on ? 1 : 0);
}

int CLibOperatorIntAmx::modelGetTitle(unsigned short number, char* title)
{
    return memAutomix()->GetTitle(number, title);
}

int CLibOperatorIntAmx::modelSetTitle(unsigned short number, const char* title)
{
    return memAutomix()->SetTitle(number, title);
}

// No single value can be picked out of an automix here: the output is zeroed and kNotAvailable
// returned whatever the entry holds.
short CLibOperatorIntAmx::extractIndParam(long* value, unsigned short, unsigned long, unsigned long,
                                          unsigned long)
{
    if (value)
        *value = 0;
    return kNotAvailable;
}

// Module and flags have no meaning for an automix, so the request carries 0 for module class and
// number. Unlike the inherited recall, this one pushes no undo record.
short CLibOperatorIntAmx::recallLibraryToModule(TTargetModule, unsigned short number, unsigned long)
{
    CAutomixLibrary* automix = memAutomix();
    TMemAPIBasic* s = server();
    if (!automix || !s)
        return 0;
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(s);
        code = automix->Recall(number);
    }
    if (code != 0)
        return short(code);
    // No entry changes in a recall, so emitLibraryChanged is not called and the document has to be
    // marked here.
    s->setDocumentDirty(true);
    postRequest(0, 0, number, kRecallRequest);
    return 0;
}

// A result of 0 means at most that the request was posted; the editor's model is not touched here.
short CLibOperatorIntAmx::storeLibraryFromModule(TTargetModule, unsigned short number)
{
    // The console stores its own current automix; the editor's copy of the entry stays as it
    // was until the console sends it, so a step that wrote that copy back would undo nothing:
    // an automix store offers no undo.
    if (!memAutomix() || !server() || replaceDepth() != 0)
        return 0;
    postRequest(0, 0, number, kStoreRequest);
    return 0;
}

short CLibOperatorIntAmx::getCurrentData(TTargetModule, void* buffer, unsigned long size,
                                         unsigned long* written)
{
    CAutomixLibrary* automix = memAutomix();
    if (!automix)
        return 0;
    std::uint32_t packed = 0;
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(server());
        code = automix->GetCurrentDataWithCompress(buffer, std::uint32_t(size), &packed);
    }
    // The packed length is known only after compression, so it comes from the call itself. After a
    // failure the caller sees 0 instead of a partial length.
    if (written)
        *written = code == 0 ? packed : 0;
    return short(code);
}

// Takes packed data, as getCurrentData delivers it. The undoable flag is handed to the model and
// to the transfer; no undo record is pushed by this operator.
short CLibOperatorIntAmx::setCurrentData(TTargetModule, const void* data, unsigned long size,
                                         unsigned long, bool undoable)
{
    CAutomixLibrary* automix = memAutomix();
    if (!automix)
        return 0;
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(server());
        code = automix->SetCurrentDataWithExpand(data, std::uint32_t(size), 1, undoable ? 1 : 0);
    }
    if (code != 0)
        return short(code);
    txCurrentDataBulk(0, 0, undoable);
    return 0;
}

// Entries differ in packed size, so the number matters here, whereas the inherited version gives
// one size for the whole library.
unsigned long CLibOperatorIntAmx::getDataSize(unsigned short number)
{
    CAutomixLibrary* automix = memAutomix();
    if (!automix)
        return 0;
    QMutexLocker<TMemAPIBasic> guard(server());
    return automix->GetDataSize(number);
}

unsigned long CLibOperatorIntAmx::getCurrentSize()
{
    CAutomixLibrary* automix = memAutomix();
    if (!automix)
        return 0;
    QMutexLocker<TMemAPIBasic> guard(server());
    return automix->GetCurrentDataSize();
}

int CLibOperatorIntAmx::getLibIndexTableSize()
{
    CAutomixLibrary* automix = memAutomix();
    if (!automix)
        return 0;
    QMutexLocker<TMemAPIBasic> guard(server());
    return int(automix->GetLibIndexTableSize());
}

// The table's length is not passed along, so the caller must have made room according to
// getLibIndexTableSize beforehand. Without a library the table stays unwritten.
void CLibOperatorIntAmx::getLibIndexTable(unsigned short* table)
{
    if (CAutomixLibrary* automix = memAutomix()) {
        QMutexLocker<TMemAPIBasic> guard(server());
        automix->GetLibIndexTable(table);
    }
}

void CLibOperatorIntAmx::setLibIndexTable(const unsigned short* table)
{
    CAutomixLibrary* automix = memAutomix();
    if (!automix)
        return;
    // With false the table is not sent while a replace bracket is open; the model is changed, the
    // undo recorded and the document marked all the same.
    if (changeIndexTable([automix, table] { return automix->SetLibIndexTable(table); }, false) != 0)
        return;
    // Every row may show another entry now.
    for (int n = 1; n < getNumLibrary(); ++n)
        emitLibraryChanged(static_cast<unsigned short>(n));
}

short CLibOperatorIntAmx::executeSwap(CLibOperatorBasic* source, int a, int b)
{
    // Reordering the index table works only within one list. With another operator as source the
    // entries themselves must be exchanged, which is left to the inherited swap.
    if (source != this)
        return CLibOperatorIntGen::executeSwap(source, a, b);
    CAutomixLibrary* automix = memAutomix();
    if (!automix)
        return 0;
    return swapInIndexTable(a, b, [=] {
        return automix->SwapLibrary(std::uint32_t(a), std::uint32_t(b), 1,
                                    TMemAPIBasic::dirtyAllFlags());
    });
}

// Moves count entries by one model call on the index table, so a single undo step covers the whole
// move. The table is sent even inside a replace bracket.
short CLibOperatorIntAmx::executeInsert(int from, int to, int count)
{
    CAutomixLibrary* automix = memAutomix();
    if (!automix)
        return 0;
    return changeIndexTable(
        [=] {
            return automix->InsertLibrary(std::uint32_t(from), std::uint32_t(to),
                                          std::uint32_t(count), TMemAPIBasic::dirtyAllFlags());
        },
        true);
}

// Gives 0 without a library, which also makes the loop in setLibIndexTable run zero times.
int CLibOperatorIntAmx::getNumLibrary()
{
    CAutomixLibrary* automix = memAutomix();
    return automix ? int(automix->GetNumLibrary()) : 0;
}
