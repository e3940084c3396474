#include "editors/library/CLibOperatorIntAmx.h"

#include "editors/library/InternalUndoObject.h"
#include "editors/library/LibProtectUndoObject.h"
#include "editors/library/LibTitleUndoObject.h"
#include "memory/CAutomixLibrary.h"
#include "server/TMemAPI.h"

#include <QMutexLocker>

#include <cstring>

namespace {

constexpr char kNoDataTitle[] = "[   No Data!   ]";

} // namespace

CLibOperatorIntAmx::CLibOperatorIntAmx(ILibraryOperatorOwner* list, unsigned long kind)
    : CLibOperatorIntGen(list, kind)
{
}

short CLibOperatorIntAmx::clearLibrary(unsigned short number, bool force)
{
    CAutomixLibrary* automix = memAutomix();
    if (!automix || !hasValidData(number))
        return 0;
    auto record = std::make_unique<InternalUndoObject>(this, number);
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(server());
        if (force)
            automix->SetProtect(number, 0);
        code = automix->Clear(number);
    }
    if (bulkJobOpen())
        pushBulkJob(number);
    if (code != 0)
        return short(code);
    pushUndo(std::move(record));
    emitLibraryChanged(number);
    postRequest(0, 0, number, kClearRequest);
    return 0;
}

bool CLibOperatorIntAmx::getProtect(unsigned short number)
{
    CAutomixLibrary* automix = memAutomix();
    if (!automix || !hasValidData(number))
        return false;
    QMutexLocker<TMemAPIBasic> guard(server());
    return automix->GetProtect(number) != 0;
}

short CLibOperatorIntAmx::setProtect(unsigned short number, bool on)
{
    CAutomixLibrary* automix = memAutomix();
    if (!automix || !server() || !hasValidData(number))
        return 0;
    auto record = std::make_unique<LibProtectUndoObject>(this, number);
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(server());
        code = automix->SetProtect(number, on ? 1 : 0);
    }
    if (code != 0)
        return short(code);
    pushUndo(std::move(record));
    emitLibraryChanged(number);
    postRequest(0, 0, number, kProtectRequest);
    return 0;
}

QString CLibOperatorIntAmx::getTitle(unsigned short number)
{
    char title[17];
    std::memcpy(title, kNoDataTitle, sizeof title);
    if (CAutomixLibrary* automix = memAutomix()) {
        QMutexLocker<TMemAPIBasic> guard(server());
        automix->GetTitle(number, title);
    }
    title[16] = 0;
    return QString::fromLatin1(title);
}

short CLibOperatorIntAmx::setTitle(unsigned short number, QString title)
{
    CAutomixLibrary* automix = memAutomix();
    if (!automix || !server() || !hasValidData(number))
        return 0;
    auto record = std::make_unique<LibTitleUndoObject>(this, number);
    const QByteArray text = title.toLatin1();
    int code = 0;
    {
        QMutexLocker<TMemAPIBasic> guard(server());
        code = automix->SetTitle(number, text.constData());
    }
    if (code != 0)
        return short(code);
    pushUndo(std::move(record));
    emitLibraryChanged(number);
    postRequest(0, 0, number, kTitleRequest);
    return 0;
}

bool CLibOperatorIntAmx::hasValidData(unsigned short number)
{
    CAutomixLibrary* automix = memAutomix();
    if (!automix)
        return false;
    QMutexLocker<TMemAPIBasic> guard(server());
    return automix->HasValidData(number);
}

bool CLibOperatorIntAmx::isReadOnly(unsigned short)
{
    return false;
}

short CLibOperatorIntAmx::extractIndParam(long* value, unsigned short, unsigned long, unsigned long,
                                          unsigned long)
{
    if (value)
        *value = 0;
    return kNotAvailable;
}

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
    s->setDocumentDirty(true);
    postRequest(0, 0, number, kRecallRequest);
    return 0;
}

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
    if (written)
        *written = code == 0 ? packed : 0;
    return short(code);
}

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
    if (changeIndexTable([automix, table] { return automix->SetLibIndexTable(table); }, false) != 0)
        return;
    // Every row may show another entry now.
    for (int n = 1; n < getNumLibrary(); ++n)
        emitLibraryChanged(static_cast<unsigned short>(n));
}

short CLibOperatorIntAmx::executeSwap(CLibOperatorBasic* source, int a, int b)
{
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

int CLibOperatorIntAmx::getNumLibrary()
{
    CAutomixLibrary* automix = memAutomix();
    return automix ? int(automix->GetNumLibrary()) : 0;
}
