/*
 * Carries out library operations on the console model and passes them on to the console. A typical
 * change builds its undo record first, makes the model call under the server's lock, stops on a
 * nonzero code, and then pushes the record, reports the change and posts a request. Between
 * replaceRawDataPre and replaceRawDataPost requests are held back, and written entries are
 * gathered in a bulk job instead. When the server or library is missing, the changing methods do
 * nothing and return 0, the same value as success. Derived operators swap the model functions and
 * keep these sequences.
 */
#include "editors/library/CLibOperatorIntGen.h"

#include "editors/library/InternalLibTableUndoObject.h"
#include "editors/library/InternalRecallUndoObject.h"
#include "editors/library/InternalUndoObject.h"
#include "editors/library/LibProtectUndoObject.h"
#include "editors/library/LibTitleUndoObject.h"
#include "memory/CLibraryBase.h"
#include "server/NS_SysExLibraryCodes.h"
#include "server/TMemAPI.h"

#include <QMap>
#include <QMutexLocker>

#include <cstring>

namespace {

// Exactly 16 characters and the closing zero, 17 bytes in all, the size of the buffer in getTitle
// that it is copied into whole.
constexpr char kNoDataTitle[] = "[   No Data!   ]";

} // namespace

CLibOperatorIntGen::CLibOperatorIntGen(ILibraryOperatorOwner* list, unsigned long kind)
    : CLibOperatorBasic(list, kind)
{
}

CLibOperatorIntGen::~CLibOperatorIntGen() = default;

bool CLibOperatorIntGen::consoleReachable() const
{
    TMemAPIBasic* s = server();
    return s && s->online() && s->hardOnline();
}

// Inside a bracket the request is dropped, not queued; the entry must be in the bulk job to reach
// the console.
void CLibOperatorIntGen::postRequest(std::uint16_t moduleClass, std::uint16_t moduleNumber,
                                     unsigned short number, unsigned short code)
{
    if (m_replaceDepth != 0)
        return;
    if (TMemAPI* s = consoleServer())
        s->postFunctionRequest(int(libraryKind()), moduleClass, moduleNumber, number, code);
}

void CLibOperatorIntGen::wakeNotifications()
{
    if (TMemAPIBasic* s = server())
        s->notifyTaskObject(-1, false);
}

// The lock covers the change alone; undo, document mark and transfer follow after its release. A
// nonzero code from the change leaves all three undone and is returned to the caller.
short CLibOperatorIntGen::changeIndexTable(const std::function<int()>& change, bool always)
{
    TMemAPI* s = consoleServer();
    if (!s)
        return 0;
    // Built before the change so that it can take the old table; after a refusal it is destroyed
    // without being pushed.
    auto record = std::make_unique<InternalLibTableUndoObject>(this);
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(s);
        code = change();
    }
    if (code != 0)
        return short(code);
    pushUndo(std::move(record));
    // Marked here because this method does not call emitLibraryChanged, which would otherwise do
    // it.
    s->setDocumentDirty(true);
    if (always || m_replaceDepth == 0)
        s->postSetLibIndexTable(int(libraryKind()));
    return 0;
}

// The table is sent even inside a replace bracket, as swapped rows are not put in the bulk job.
// Both rows are reported after success only.
short CLibOperatorIntGen::swapInIndexTable(int a, int b, const std::function<int()>& swap)
{
    const short code = changeIndexTable(swap, true);
    if (code != 0)
        return code;
    emitLibraryChanged(static_cast<unsigned short>(a));
    emitLibraryChanged(static_cast<unsigned short>(b));
    return 0;
}

short CLibOperatorIntGen::clearLibrary(unsigned short number, bool force)
{
    // hasValidData takes the server's lock itself, so it is asked before the guarded block below
    // and not within it.
    if (!modelReady() || !hasValidData(number))
        return 0;
    auto record = std::make_unique<InternalUndoObject>(this, number);
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(server());
        // Protection is lifted under the same lock as the clear, so no other holder of the lock
        // can come between the two calls.
        if (force)
            modelSetProtect(number, false);
        code = modelClear(number);
    }
    // Inside a bracket postRequest sends nothing, so the entry is noted for the bulk transfer
    // instead.
    if (m_bulkJob)
        pushBulkJob(number);
    if (code != 0)
        return short(code);
    pushUndo(std::move(record));
    emitLibraryChanged(number);
    postRequest(0, 0, number, kClearRequest);
    return 0;
}

bool CLibOperatorIntGen::getProtect(unsigned short number)
{
    if (!modelReady() || !hasValidData(number))
        return false;
    QMutexLocker<TMemAPIBasic> guard(server());
    // The model answers with an int; zero and negative results both count as not protected.
    return modelGetProtect(number) > 0;
}

short CLibOperatorIntGen::setProtect(unsigned short number, bool on)
{
    if (!modelReady() || !hasValidData(number))
        return 0;
    auto record = std::make_unique<LibProtectUndoObject>(this, number);
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(server());
        code = modelSetProtect(number, on);
    }
    if (code != 0)
        return short(code);
    pushUndo(std::move(record));
    emitLibraryChanged(number);
    postRequest(0, 0, number, kProtectRequest);
    return 0;
}

QString CLibOperatorIntGen::getTitle(unsigned short number)
{
    char title[17];
    // The placeholder is put in first because the model call's result is not looked at: it remains
    // the title when the model is not ready or writes nothing.
    std::memcpy(title, kNoDataTitle, sizeof title);
    if (modelReady()) {
        QMutexLocker<TMemAPIBasic> guard(server());
        modelGetTitle(number, title);
    }
    // Ends the string at 16 characters even if the model filled the buffer without a closing zero.
    title[16] = 0;
    return QString::fromLatin1(title);
}

short CLibOperatorIntGen::setTitle(unsigned short number, QString title)
{
    // The console's automix titles belong to automixes: an empty automix entry has none.
    const bool automix = libraryKind() == kAutomixKind;
    if (!modelReady() || (automix && !hasValidData(number)))
        return 0;
    auto record = std::make_unique<LibTitleUndoObject>(this, number);
    // Kept in a local variable so that the pointer given to the model stays valid during the call.
    // Characters outside Latin-1 do not survive the conversion.
    const QByteArray text = title.toLatin1();
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(server());
        code = modelSetTitle(number, text.constData());
    }
    if (code != 0)
        return short(code);
    pushUndo(std::move(record));
    emitLibraryChanged(number);
    // The windows that show the title read it again.
    if (!automix)
        wakeNotifications();
    postRequest(0, 0, number, kTitleRequest);
    return 0;
}

// Takes the server's lock itself and gives false when there is no model, so callers use it as the
// test before their own locked call.
bool CLibOperatorIntGen::hasValidData(unsigned short number)
{
    if (!modelReady())
        return false;
    QMutexLocker<TMemAPIBasic> guard(server());
    return modelHasValidData(number);
}

bool CLibOperatorIntGen::isReadOnly(unsigned short number)
{
    if (!modelReady())
        return false;
    QMutexLocker<TMemAPIBasic> guard(server());
    return modelIsReadOnly(number);
}

bool CLibOperatorIntGen::modelReady() const
{
    return memLibrary() != nullptr;
}

// This and the model functions after it use memLibrary() without a check: the caller must have
// seen modelReady() return true and must hold the server's lock.
bool CLibOperatorIntGen::modelHasValidData(unsigned short number)
{
    return memLibrary()->HasValidData(number);
}

bool CLibOperatorIntGen::modelIsReadOnly(unsigned short number)
{
    return memLibrary()->IsReadOnly(number);
}

int CLibOperatorIntGen::modelClear(unsigned short number)
{
    return memLibrary()->Clear(number, TMemAPIBasic::dirtyAllFlags());
}

int CLibOperatorIntGen::modelGetProtect(unsigned short number)
{
    return memLibrary()->GetProtect(number);
}

int CLibOperatorIntGen::modelSetProtect(unsigned short number, bool on)
{
    return memLibrary()->SetProtect(number, on ? 1 : 0, TMemAPIBasic::dirtyAllFlags());
}

int CLibOperatorIntGen::modelGetTitle(unsigned short number, char* title)
{
    return memLibrary()->GetTitle(number, title);
}

int CLibOperatorIntGen::modelSetTitle(unsigned short number, const char* title)
{
    return memLibrary()->SetTitle(number, title, TMemAPIBasic::dirtyAllFlags());
}

short CLibOperatorIntGen::extractIndParam(long* value, unsigned short number, unsigned long a,
                                          unsigned long b, unsigned long c)
{
    // Zeroed at once, so that a return for a missing library or an empty entry leaves the caller a
    // defined value.
    if (value)
        *value = 0;
    CLibraryBase* library = memLibrary();
    if (!library)
        return 0;
    if (!hasValidData(number))
        return kNoData;
    std::int32_t extracted = 0;
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(server());
        // The last selector is cut to 16 bits, so 0x10001 would arrive as 1; the first two are cut
        // to 32 bits.
        code = library->ExtractIndParam(number, std::uint32_t(a), std::uint32_t(b),
                                        std::uint16_t(c), &extracted);
    }
    if (value)
        *value = extracted;
    return short(code);
}

// Rows count from 0 and entry numbers from 1: row 0 is entry 1, row 9 is entry 10.
unsigned short CLibOperatorIntGen::convertID(unsigned short row)
{
    return static_cast<unsigned short>(row + 1);
}

// The reverse of convertID: entry 10 is row 9. Number 0 gives row 0, since subtracting would wrap
// to 65535.
unsigned short CLibOperatorIntGen::revertID(unsigned short number)
{
    return number == 0 ? 0 : static_cast<unsigned short>(number - 1);
}

short CLibOperatorIntGen::recallLibraryToModule(TTargetModule module, unsigned short number,
                                                unsigned long flags)
{
    CLibraryBase* library = memLibrary();
    TMemAPIBasic* s = server();
    if (!library || !s)
        return 0;
    // A recall overwrites the module's current data and not the entry, so the record is made for
    // the module.
    auto record = std::make_unique<InternalRecallUndoObject>(this, module);
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(s);
        code = library->Recall(moduleClassOf(module), moduleNumberOf(module), number,
                               std::uint32_t(flags));
    }
    if (code != 0)
        return short(code);
    pushUndo(std::move(record));
    // A recall reports no changed entry, so the mark that emitLibraryChanged would set is set
    // directly.
    s->setDocumentDirty(true);
    s->killUndo();
    if (libraryKind() == kEffectKind)
        s->activateEffectUnitEditor(true, moduleNumberOf(module));
    postRequest(moduleClassOf(module), moduleNumberOf(module), number, kRecallRequest);
    return 0;
}

short CLibOperatorIntGen::storeLibraryFromModule(TTargetModule module, unsigned short number)
{
    CLibraryBase* library = memLibrary();
    if (!library)
        return 0;
    // A store overwrites the entry, so the record is made for the number, the reverse of the
    // recall above.
    auto record = std::make_unique<InternalUndoObject>(this, number);
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(server());
        code = library->Store(moduleClassOf(module), moduleNumberOf(module), number,
                              TMemAPIBasic::dirtyAllFlags());
    }
    if (code != 0)
        return short(code);
    pushUndo(std::move(record));
    postRequest(moduleClassOf(module), moduleNumberOf(module), number, kStoreRequest);
    return 0;
}

// Goes to the server by kind and number and not to the library object. Without a server it returns
// 0 and the buffer keeps its old content.
short CLibOperatorIntGen::getLibData(unsigned short number, void* buffer, unsigned long size)
{
    TMemAPI* s = consoleServer();
    return s ? short(s->getData(int(libraryKind()), number, buffer, size)) : 0;
}

short CLibOperatorIntGen::setLibData(unsigned short number, const void* data, unsigned long size,
                                     bool)
{
    TMemAPI* s = consoleServer();
    if (!s)
        return 0;
    auto record = std::make_unique<InternalUndoObject>(this, number);
    const int code =
        s->setData(int(libraryKind()), number, data, size, TMemAPIBasic::dirtyAllFlags());
    if (code != 0)
        return short(code);
    pushUndo(std::move(record));
    // Written entries reach the console through the bulk job of the surrounding bracket.
    pushBulkJob(number);
    emitLibraryChanged(number);
    return 0;
}

short CLibOperatorIntGen::getCurrentData(TTargetModule module, void* buffer, unsigned long size,
                                         unsigned long* written)
{
    CLibraryBase* library = memLibrary();
    if (!library)
        return 0;
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(server());
        code = library->GetCurrentData(moduleClassOf(module), moduleNumberOf(module), buffer,
                                       std::uint32_t(size));
    }
    // The model call reports no length; as the entries of a plain library share one size, that
    // size is the answer. getCurrentSize takes the lock itself, so it is called after the guard
    // has gone.
    if (written)
        *written = code == 0 ? getCurrentSize() : 0;
    return short(code);
}

// Writes a module's current data directly, with no library entry involved. A function request
// would have no entry to name, so the data itself is sent through txCurrentDataBulk.
short CLibOperatorIntGen::setCurrentData(TTargetModule module, const void* data, unsigned long size,
                                         unsigned long flags, bool undoable)
{
    CLibraryBase* library = memLibrary();
    TMemAPIBasic* s = server();
    if (!library || !s)
        return 0;
    std::unique_ptr<InternalRecallUndoObject> record;
    if (undoable)
        record = std::make_unique<InternalRecallUndoObject>(this, module);
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(s);
        code = library->SetCurrentData(moduleClassOf(module), moduleNumberOf(module),
                                       std::uint32_t(flags), data, std::uint32_t(size),
                                       undoable ? 1 : 0);
    }
    if (code != 0)
        return short(code);
    pushUndo(std::move(record));
    s->killUndo();
    if (libraryKind() == kEffectKind)
        s->activateEffectUnitEditor(true, moduleNumberOf(module));
    txCurrentDataBulk(moduleClassOf(module), moduleNumberOf(module), undoable);
    return 0;
}

// The entries of a plain library have one common size, so the number is ignored.
unsigned long CLibOperatorIntGen::getDataSize(unsigned short)
{
    return getCurrentSize();
}

unsigned long CLibOperatorIntGen::getCurrentSize()
{
    CLibraryBase* library = memLibrary();
    if (!library)
        return 0;
    QMutexLocker<TMemAPIBasic> guard(server());
    return library->GetDataSize();
}

// Opens the bracket with an empty bulk job. It must be paired with replaceRawDataPost, or requests
// stay held back from then on.
void CLibOperatorIntGen::replaceRawDataPre()
{
    initBulkJob();
    ++m_replaceDepth;
}

void CLibOperatorIntGen::replaceRawDataPost(bool succeeded)
{
    // The test keeps a close without an open from wrapping the 8-bit depth from 0 to 255, which
    // would silence postRequest.
    if (m_replaceDepth > 0)
        --m_replaceDepth;
    if (succeeded)
        executeBulkJob();
    else
        abandonBulkJob();
}

// Plain libraries keep no index table: the size is 0, and reading or writing one does nothing.
int CLibOperatorIntGen::getLibIndexTableSize()
{
    return 0;
}

void CLibOperatorIntGen::getLibIndexTable(unsigned short*) {}

void CLibOperatorIntGen::setLibIndexTable(const unsigned short*) {}

int CLibOperatorIntGen::getNumLibrary()
{
    CLibraryBase* library = memLibrary();
    return library ? int(library->GetNumLibrary()) : 0;
}

// Marks the document before passing the change on, so methods that report an entry need no
// setDocumentDirty of their own.
void CLibOperatorIntGen::emitLibraryChanged(unsigned short number)
{
    if (TMemAPIBasic* s = server())
        s->setDocumentDirty(true);
    CLibOperatorBasic::emitLibraryChanged(number);
}

void CLibOperatorIntGen::initBulkJob()
{
    m_bulkJob = std::make_unique<std::map<int, bool>>();
}

// Does nothing when no job is open. Numbers are map keys, so an entry written twice in a bracket
// is sent once.
void CLibOperatorIntGen::pushBulkJob(unsigned short number)
{
    if (m_bulkJob)
        (*m_bulkJob)[number] = true;
}

void CLibOperatorIntGen::executeBulkJob()
{
    // Taking the job out of the member closes it on every path. If the console cannot be reached
    // the numbers are discarded, not kept for a later transfer.
    std::unique_ptr<std::map<int, bool>> job = std::move(m_bulkJob);
    if (!job || job->empty() || !consoleReachable())
        return;
    // The selection maps a category to its entry numbers: after writes to entries 3 and 7 it holds
    // one category with 3 and 7 both set to true.
    QMap<QChar, QMap<int, bool>> selection;
    QMap<int, bool>& numbers =
        selection[QChar(NS_SysExLibraryCodes::getBulkCategoryID(int(libraryKind())))];
    for (const auto& [number, send] : *job)
        numbers[number] = send;
    server()->selectiveSync(true, &selection);
}

// Forgets the gathered numbers without sending them; what was already written to the model stays
// as it is.
void CLibOperatorIntGen::abandonBulkJob()
{
    m_bulkJob.reset();
}

// Does not look at the replace depth, so current data goes out even inside a bracket. With the
// console out of reach nothing is sent or remembered.
void CLibOperatorIntGen::txCurrentDataBulk(unsigned short moduleClass, unsigned short moduleNumber,
                                           bool undoable)
{
    if (consoleReachable())
        server()->syncCurrentData(true, int(libraryKind()), moduleClass, moduleNumber, undoable);
}
