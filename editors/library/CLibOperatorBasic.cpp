/*
 * Swaps, inserts, copies, duplicates and clears library entries, within one operator or with a
 * second one as the source. Swap, insert and copy run in one order: check, read the entries into
 * memory, open an undo macro, call replaceRawDataPre(), write, call replaceRawDataPost(), end or
 * abandon the macro, then signal the change. Reads and writes go through readEntry() and
 * writeEntry(), for which no bytes mean an empty entry. A code of 0 is success. Entry numbers are
 * used throughout and turned back by revertID() for the signals.
 */
#include "editors/library/CLibOperatorBasic.h"

#include "editors/library/ILibraryOperatorOwner.h"
#include "editors/library/ILibraryQuestion.h"
#include "editors/library/InternalUndoPostProcObject.h"
#include "editors/library/InternalUndoPreProcObject.h"
#include "memory/CAutomixLibrary.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "memory/LibraryDiskData.h"
#include "model/MemStatus.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"

#include <algorithm>
#include <vector>

namespace {

// One entry read into memory: its bytes, none for an entry without data.
struct SavedEntry
{
    std::vector<char> bytes;
};

// Reads an entry; an entry that holds data of size 0 is taken as empty.
short readEntry(CLibOperatorBasic& op, int number, SavedEntry& out)
{
    out.bytes.clear();
    const auto n = static_cast<unsigned short>(number);
    // An empty entry is a success without bytes, not an error.
    if (!op.hasValidData(n))
        return 0;
    const unsigned long size = op.getDataSize(n);
    if (size == 0)
        return 0;
    out.bytes.resize(size);
    const short code = op.getLibData(n, out.bytes.data(), size);
    // The bytes are dropped so that a partly filled buffer is not taken for an entry. The caller
    // must still check the code, for writeEntry() would treat the emptied entry as a clear.
    if (code != 0)
        out.bytes.clear();
    return code;
}

// Writes a read entry into a number: its bytes, or a clear for an empty one. force clears a
// protected target too: protection plays no part where entries only change places. An empty
// entry written over an empty target is already in place: a file list refuses to clear an
// empty entry, and a move over a sparse range must not fail on that.
short writeEntry(CLibOperatorBasic& op, int number, const SavedEntry& entry, bool force)
{
    const auto n = static_cast<unsigned short>(number);
    if (entry.bytes.empty())
        return op.hasValidData(n) ? op.clearLibrary(n, force) : short(0);
    return op.setLibData(n, entry.bytes.data(), entry.bytes.size(), false);
}

// The numbers an insert changes: from to to + count - 1 ... as its check and its writes take
// them.
void insertRange(int from, int to, int count, int* low, int* high)
{
    // The target is the gap before entry "to". Moving two entries from 5 to 2 changes 2 to 6;
    // moving two from 2 to 6 changes 2 to 5, and entry 6 itself stays.
    if (from >= to) {
        *low = to;
        *high = from + count - 1;
    } else {
        *low = from;
        *high = to - 1;
    }
}

} // namespace

const char CLibOperatorBasic::kReadOnlyText[] = "Read only.";
const char CLibOperatorBasic::kProtectedText[] = "Protected.";
const char CLibOperatorBasic::kEmptyText[] = "Selected Library is empty.";

QString CLibOperatorBasic::resultText(short code)
{
    // Other codes give an empty string, as does a code without a text in the lookup, so a caller
    // must be ready for no text.
    if (code != kNoPartnerOrOutOfRange && code != kNotAvailable)
        return QString();
    const char* text = GetErrorText(code);
    return text ? QString::fromLatin1(text) : QString();
}

// The QObject gets no parent, so no parent will delete the operator.
CLibOperatorBasic::CLibOperatorBasic(ILibraryOperatorOwner* list, unsigned long kind)
    : QObject(nullptr), m_kind(kind), m_list(list)
{
}

CLibOperatorBasic::~CLibOperatorBasic() = default;

short CLibOperatorBasic::recallLibrary(unsigned short number, unsigned long flags)
{
    // The target is worked out at each call, so a recall goes to the channel or unit selected at
    // that moment.
    return recallLibraryToModule(targetModule(), number, flags);
}

short CLibOperatorBasic::storeLibrary(unsigned short number)
{
    const short code = storeLibraryFromModule(targetModule(), number);
    if (code != 0)
        return code;
    emitLibraryChanged(number);
    return 0;
}

// The default for a kind without patch links: 0 means no link, and the setters refuse with
// kNotAvailable.
unsigned char CLibOperatorBasic::getPatchLinkIn(unsigned short)
{
    return 0;
}

short CLibOperatorBasic::setPatchLinkIn(unsigned short, unsigned char)
{
    return kNotAvailable;
}

unsigned char CLibOperatorBasic::getPatchLinkOut(unsigned short)
{
    return 0;
}

short CLibOperatorBasic::setPatchLinkOut(unsigned short, unsigned char)
{
    return kNotAvailable;
}

short CLibOperatorBasic::checkSwapLibrary(CLibOperatorBasic* source, int a, int b)
{
    if (!source)
        return kNoPartnerOrOutOfRange;
    // Here a is a number in the source and b one in this operator; a read-only entry on either
    // side stops the swap.
    if (source->isReadOnly(static_cast<unsigned short>(a)) ||
        isReadOnly(static_cast<unsigned short>(b)))
        return kReadOnly;
    // Within one list the entries only change places, so protection matters only between two
    // lists.
    if (source == this)
        return 0;
    if (source->getProtect(static_cast<unsigned short>(a)) ||
        getProtect(static_cast<unsigned short>(b)))
        return kProtected;
    if (m_kind != kAutomixKind)
        return 0;
    // The console's automix memory must hold the file entry in place of the console's.
    CLibOperatorBasic* file = isFileSide() ? this : source;
    CLibOperatorBasic* console = isFileSide() ? source : this;
    // Which number belongs to which side depends on who was called: with this operator on the file
    // side, b is the file's number and a the console's.
    const int fileNumber = isFileSide() ? b : a;
    const int consoleNumber = isFileSide() ? a : b;
    // The size check needs one operator on each side; with both on the same side there is nothing
    // to compare.
    if (!file->isFileSide() || console->isFileSide())
        return 0;
    CAutomixLibrary* automix = console->memAutomix();
    if (!automix)
        return 0;
    // Stays 0 when the console has no server, and then a file entry of any size above 0 is
    // refused.
    std::uint32_t freeSize = 0;
    if (TMemAPIBasic* s = console->server()) {
        s->lock();
        freeSize = automix->GetFreeMemSizeOverwriteLibrary(std::uint32_t(consoleNumber), 1);
        s->unlock();
    }
    // Only the entry that goes into the console is measured; the one that goes into the file is
    // not.
    if (file->getDataSize(static_cast<unsigned short>(fileNumber)) > freeSize)
        return kAutomixMemoryShort;
    return 0;
}

short CLibOperatorBasic::swapLibrary(CLibOperatorBasic* source, int a, int b)
{
    if (!source)
        return kNoPartnerOrOutOfRange;
    short code = checkSwapLibrary(source, a, b);
    if (code != 0)
        return code;
    code = executeSwap(source, a, b);
    if (code != 0)
        return code;
    // Only this operator signals, for its own entry b; the source's listeners get no signal from
    // here.
    emitLibraryMoved(static_cast<unsigned short>(b), 1);
    return 0;
}

short CLibOperatorBasic::executeSwap(CLibOperatorBasic* source, int a, int b)
{
    // mine is this operator's entry b, theirs is the source's entry a. Both are read before any
    // write, as each write destroys one of them.
    SavedEntry mine;
    SavedEntry theirs;
    // An entry that cannot be read would be written as garbage: nothing is written then.
    short code = readEntry(*this, b, mine);
    if (code == 0)
        code = readEntry(*source, a, theirs);
    if (code != 0)
        return code;

    // Null for a swap within one list, so that the pre and post calls and the undo records are not
    // made twice for the same operator.
    CLibOperatorBasic* other = source != this ? source : nullptr;
    startUndoMacroForReplaceRawData(other);
    replaceRawDataPre();
    if (other)
        other->replaceRawDataPre();

    code = writeEntry(*source, a, mine, true);
    // Tells whether the source still holds the swapped entry. It turns false again when the second
    // write fails but the first is taken back.
    bool firstWritten = code == 0;
    if (code == 0) {
        code = writeEntry(*this, b, theirs, true);
        // The first side goes back, so that editor and console keep the same two entries.
        if (code != 0 && writeEntry(*source, a, theirs, true) == 0)
            firstWritten = false;
    }
    const bool succeeded = code == 0;
    // A first side that could not be put back is sent as it now stands.
    replaceRawDataPost(succeeded || (!other && firstWritten));
    // If the second write fails and the first cannot be undone, the source has changed and this
    // side has not: the source gets true here, while this operator got false above.
    if (other)
        other->replaceRawDataPost(succeeded || firstWritten);
    // The macro is kept whenever a change remains, even after a failure, so that undo covers it;
    // the error code is returned all the same.
    if (succeeded || firstWritten)
        endUndoMacroForReplaceRawData(other);
    else
        abandonUndoMacroForReplaceRawData();
    return code;
}

short CLibOperatorBasic::checkInsertLibrary(int from, int to, int count)
{
    int low = 0;
    int high = 0;
    insertRange(from, to, count, &low, &high);
    // Only read-only entries stop an insert; protected ones may move along with the rest.
    return readOnlyExists(low, high) ? kReadOnly : 0;
}

short CLibOperatorBasic::insertLibrary(int from, int to, int count)
{
    short code = checkInsertLibrary(from, to, count);
    if (code != 0)
        return code;
    code = executeInsert(from, to, count);
    if (code != 0)
        return code;
    // The signal names the place where the block lands. Two entries moved from 2 to 6 end up at 4
    // and 5, so 4 is sent; moved from 5 to 2 they land at 2.
    emitLibraryMoved(static_cast<unsigned short>(from < to ? to - count : to), count);
    int low = 0;
    int high = 0;
    insertRange(from, to, count, &low, &high);
    for (int n = low; n <= high; ++n)
        emitLibraryChanged(static_cast<unsigned short>(n));
    return 0;
}

short CLibOperatorBasic::executeInsert(int from, int to, int count)
{
    int low = 0;
    int high = 0;
    insertRange(from, to, count, &low, &high);
    if (count <= 0 || high < low)
        return 0;
    // The whole range is read before the first write, because the writes overlap it and would
    // destroy entries still to be moved.
    std::vector<SavedEntry> saved(std::size_t(high - low + 1));
    for (int n = low; n <= high; ++n) {
        const short code = readEntry(*this, n, saved[std::size_t(n - low)]);
        if (code != 0)
            return code;
    }
    // Where each saved entry goes, in the order of the writes.
    std::vector<std::pair<int, std::size_t>> writes;
    // Moving two entries from 5 to 2 saves 2 to 6 as indexes 0 to 4. Indexes 0 to 2 shift up to 4,
    // 5 and 6, then the block at indexes 3 and 4 goes to 2 and 3.
    if (from >= to) {
        for (int k = 0; k < from - to; ++k)
            writes.emplace_back(to + count + k, std::size_t(k));
        for (int k = 0; k < count; ++k)
            writes.emplace_back(to + k, std::size_t(from - to + k));
    } else {
        // Moving two entries from 2 to 6 saves 2 to 5 as indexes 0 to 3. The block at indexes 0
        // and 1 goes to 4 and 5, then indexes 2 and 3 shift down to 2 and 3.
        for (int k = 0; k < count; ++k)
            writes.emplace_back(to - count + k, std::size_t(k));
        for (int k = count; k < to - from; ++k)
            writes.emplace_back(from + k - count, std::size_t(k));
    }

    startUndoMacroForReplaceRawData(nullptr);
    replaceRawDataPre();
    short code = 0;
    // Counts the writes that succeeded. The refused one is not counted, so the way back leaves its
    // target alone.
    std::size_t done = 0;
    for (; done < writes.size(); ++done) {
        code = writeEntry(*this, writes[done].first, saved[writes[done].second], true);
        if (code != 0)
            break;
    }
    bool restored = true;
    if (code != 0) {
        // A refused write would leave one entry twice and another lost: the range goes back
        // to what it held.
        for (std::size_t k = 0; k < done; ++k) {
            // The index n - low fetches what this number held before, not the entry that was moved
            // into it.
            const int n = writes[k].first;
            if (writeEntry(*this, n, saved[std::size_t(n - low)], true) != 0)
                restored = false;
        }
    }
    // Entries that could not be put back are sent as they now stand.
    replaceRawDataPost(code == 0 || !restored);
    // With the range fully restored nothing has changed, and the macro is dropped; otherwise it is
    // kept so that undo covers what remains.
    if (code == 0 || !restored)
        endUndoMacroForReplaceRawData(nullptr);
    else
        abandonUndoMacroForReplaceRawData();
    return code;
}

// Only the count of the numbers matters here, as they name source entries. The targets are the run
// from first on: three numbers with first 10 check 10 to 12. A read-only entry is reported before
// a protected one.
short CLibOperatorBasic::checkROnlyOrPro(NumberList& numbers, int first)
{
    const int last = first + int(numbers.size()) - 1;
    if (numbers.isEmpty())
        return 0;
    if (readOnlyExists(first, last))
        return kReadOnly;
    if (protectedExists(first, last))
        return kProtected;
    return 0;
}

short CLibOperatorBasic::checkCopyLibrary(NumberList& numbers, int first)
{
    const int last = first + int(numbers.size()) - 1;
    // Numbers start at 0, so with 100 entries a run may end at 99 but not at 100.
    // limitNumCopyLibrary() can shorten the list beforehand so that this check passes.
    if (getNumLibrary() <= last)
        return kNoPartnerOrOutOfRange;
    return checkROnlyOrPro(numbers, first);
}

void CLibOperatorBasic::limitNumCopyLibrary(NumberList& numbers, int first)
{
    const int count = int(numbers.size());
    const int available = getNumLibrary() - first;
    if (first + count - 1 < getNumLibrary())
        return;
    // With 100 entries and first 98, five numbers are cut to two. A first beyond the end would
    // give a negative size, which becomes an empty list.
    numbers.resize(std::max(available, 0));
}

short CLibOperatorBasic::copyLibrary(CLibOperatorBasic* source, NumberList& numbers, int first)
{
    if (!source)
        return kNoPartnerOrOutOfRange;
    short result = checkCopyLibrary(numbers, first);
    if (result != 0)
        return result;
    // The source may be this same operator with targets overlapping the sources, so everything is
    // read before the first write. A single unreadable entry stops the copy with nothing written.
    std::vector<SavedEntry> saved(std::size_t(numbers.size()));
    for (qsizetype k = 0; k < numbers.size(); ++k) {
        result = readEntry(*source, numbers[k], saved[std::size_t(k)]);
        if (result != 0)
            return result;
    }
    startUndoMacroForReplaceRawData(nullptr);
    replaceRawDataPre();
    bool written = false;
    for (std::size_t k = 0; k < saved.size(); ++k) {
        const auto target = static_cast<unsigned short>(first + int(k));
        // An empty entry over an empty target changes nothing; a clear of a target with data
        // changes the list as a data write does, and is kept and reported as one.
        const bool changes = !saved[k].bytes.empty() || hasValidData(target);
        const short code = writeEntry(*this, target, saved[k], false);
        if (!changes)
            continue;
        // A refused write does not stop the loop; the last error is the one returned, and a later
        // success does not erase it.
        if (code != 0)
            result = code;
        else
            written = true;
    }
    // What was written reaches the console even when another write was refused.
    replaceRawDataPost(true);
    // The macro is dropped only when a write failed and none succeeded. A copy that had nothing to
    // change still ends its macro normally.
    if (written || result == 0)
        endUndoMacroForReplaceRawData(nullptr);
    else
        abandonUndoMacroForReplaceRawData();
    // Sent after a partial failure too, since some of the targets may hold new entries.
    emitLibraryMoved(static_cast<unsigned short>(first), int(numbers.size()));
    return result;
}

short CLibOperatorBasic::duplicateLibrary(CLibOperatorBasic* source, int s, NumberList& targets)
{
    if (!source)
        return kNoPartnerOrOutOfRange;
    if (targets.isEmpty())
        return 0;
    for (int t : targets) {
        const auto n = static_cast<unsigned short>(t);
        // An empty target is not asked for its marks. The loop ends before any write, so one
        // refused target leaves the others untouched.
        if (!hasValidData(n))
            continue;
        if (isReadOnly(n))
            return kReadOnly;
        if (getProtect(n))
            return kProtected;
    }
    SavedEntry entry;
    // A source that cannot be read is not written anywhere.
    short result = readEntry(*source, s, entry);
    if (result != 0)
        return result;
    // Unlike copyLibrary(), this opens no undo macro and sends no signal itself.
    replaceRawDataPre();
    for (int t : targets) {
        // The source may be among its own targets; it already holds the entry and is left alone.
        if (source == this && t == s)
            continue;
        const short code = writeEntry(*this, t, entry, false);
        if (code != 0)
            result = code;
    }
    // What was written reaches the console even when another write was refused.
    replaceRawDataPost(true);
    return result;
}

// Must be followed by the matching end or abandon call, and must come before the first write, as
// the pre records belong ahead of the change. A swap with another operator records both sides.
// Without disk data no undo is kept at all.
void CLibOperatorBasic::startUndoMacroForReplaceRawData(CLibOperatorBasic* partnerOperator)
{
    if (!m_diskData)
        return;
    m_diskData->startUndoMacro();
    pushUndo(std::make_unique<InternalUndoPreProcObject>(this));
    if (partnerOperator && partnerOperator != this)
        pushUndo(std::make_unique<InternalUndoPreProcObject>(partnerOperator));
}

// Takes the same partner as the start call, so that each pre record gets its post record before
// the macro closes.
void CLibOperatorBasic::endUndoMacroForReplaceRawData(CLibOperatorBasic* partnerOperator)
{
    if (!m_diskData)
        return;
    pushUndo(std::make_unique<InternalUndoPostProcObject>(this));
    if (partnerOperator && partnerOperator != this)
        pushUndo(std::make_unique<InternalUndoPostProcObject>(partnerOperator));
    m_diskData->endUndoMacro();
}

void CLibOperatorBasic::abandonUndoMacroForReplaceRawData()
{
    if (m_diskData)
        m_diskData->abandonUndoMacro();
}

void CLibOperatorBasic::pushUndo(std::unique_ptr<undoObject> record)
{
    // Ownership passes to the disk data; without it the record is simply destroyed on return.
    if (record && m_diskData)
        m_diskData->pushUndo(std::move(record));
}

void CLibOperatorBasic::convertID(NumberList& rows)
{
    // The rows are replaced in place by entry numbers. The mask keeps the result between 0 and
    // 65535.
    for (int& row : rows)
        row = convertID(static_cast<unsigned short>(row)) & 0xFFFF;
}

CLibOperatorBasic::TTargetModule CLibOperatorBasic::targetModule()
{
    if (!m_server)
        return 0;
    switch (m_kind) {
    case kChannelKind:
    case kGateKind:
    case kCompKind:
    case kEqKind: {
        // The channel numbers lie in blocks, each counted from 0 within its module: 50 becomes bus
        // 2, 43 becomes aux 3 and 57 becomes stereo 1. Numbers outside the blocks give 0, as a
        // missing server does.
        const int channel = m_server->currentChannel();
        if (channel >= 0 && channel <= 39)
            return makeTargetModule(kModuleChannel, std::uint16_t(channel));
        if (channel >= 48 && channel <= 55)
            return makeTargetModule(kModuleBus, std::uint16_t(channel - 48));
        if (channel >= 40 && channel <= 47)
            return makeTargetModule(kModuleAux, std::uint16_t(channel - 40));
        if (channel == 56 || channel == 57)
            return makeTargetModule(kModuleStereo, std::uint16_t(channel - 56));
        return 0;
    }
    case kGeqKind: {
        // The selected unit is itself a parameter, found by name. A name the lookup does not know
        // gives a negative number, which must not be cast to an unsigned index.
        const int element = NS_LookupUtility::globalElement("kBackupKeySelect");
        const int index = NS_LookupUtility::parameterIndex(element, "kKeySelectGEQUnit");
        if (element < 0 || index < 0)
            return 0;
        const int unit = m_server->getIndParam(std::uint32_t(element), std::uint32_t(index), 0);
        return makeTargetModule(kModuleChannel, std::uint16_t(unit));
    }
    case kEffectKind:
        // For effects, as for the GEQ above, the index with kModuleChannel is a unit number, not
        // an input channel.
        return makeTargetModule(kModuleChannel, std::uint16_t(m_server->selectedEffectUnit()));
    default:
        return 0;
    }
}

CLibOperatorBasic* CLibOperatorBasic::partner()
{
    return m_list ? m_list->partnerOperator() : nullptr;
}

void CLibOperatorBasic::emitLibraryChanged(unsigned short number)
{
    // Listeners get the number as revertID() gives it, the reverse of convertID(), not the entry
    // number used in here.
    emit libraryChanged(revertID(number));
}

void CLibOperatorBasic::emitLibraryMoved(unsigned short number, int count)
{
    emit libraryMoved(revertID(number), count);
}

bool CLibOperatorBasic::readOnlyExists(int a, int b)
{
    // Both ends are included and may come in either order.
    for (int n = std::min(a, b); n <= std::max(a, b); ++n)
        if (isReadOnly(static_cast<unsigned short>(n)))
            return true;
    return false;
}

bool CLibOperatorBasic::protectedExists(int a, int b)
{
    for (int n = std::min(a, b); n <= std::max(a, b); ++n)
        if (getProtect(static_cast<unsigned short>(n)))
            return true;
    return false;
}

TMemAPI* CLibOperatorBasic::consoleServer() const
{
    // Null without a server and also when the server is another kind of TMemAPIBasic; the memory
    // accessors below then return null too.
    return dynamic_cast<TMemAPI*>(m_server);
}

CLibraryBase* CLibOperatorBasic::memLibrary() const
{
    TMemAPI* s = consoleServer();
    // The kind serves directly as the library's index, so kinds above 10 are turned away before
    // the lookup.
    if (!s || m_kind > 10 || !s->memory())
        return nullptr;
    return s->memory()->Library(std::uint32_t(m_kind));
}

CSceneMemory* CLibOperatorBasic::memScene() const
{
    // Null for a library that is not a scene memory, so callers need not check the kind first.
    return dynamic_cast<CSceneMemory*>(memLibrary());
}

CAutomixLibrary* CLibOperatorBasic::memAutomix() const
{
    TMemAPI* s = consoleServer();
    return s && m_kind == kAutomixKind ? s->automixLibrary() : nullptr;
}

CLibOperatorBasic::EntryType CLibOperatorBasic::entryType(unsigned short number)
{
    // The order decides for entries with several marks: an empty one counts as empty whatever its
    // marks, and one both read-only and protected counts as read-only.
    if (!hasValidData(number))
        return kEmptyEntry;
    if (isReadOnly(number))
        return kReadOnlyEntry;
    if (getProtect(number))
        return kProtectedEntry;
    return kDataEntry;
}

short CLibOperatorBasic::clearLibraries(const NumberList& numbers, ILibraryQuestion* question)
{
    // Each check reads one entry under the server's lock for that call alone, so that a
    // refusal is shown while nothing is locked.
    NumberList withData;
    bool readOnly = false;
    bool protect = false;
    // One protected or read-only entry refuses the whole request, while empty entries are passed
    // over as long as one entry with data remains.
    for (int n : numbers) {
        switch (entryType(static_cast<unsigned short>(n))) {
        case kProtectedEntry:
            protect = true;
            break;
        case kReadOnlyEntry:
            readOnly = true;
            break;
        case kDataEntry:
            withData.append(n);
            break;
        case kEmptyEntry:
            break;
        }
    }
    // Protected outranks read-only, and the code returned below follows the same order, so text
    // and code agree. Numbers that are all empty, or none at all, give kEmptyText and kNoData.
    const char* refusal = protect              ? kProtectedText
                          : readOnly           ? kReadOnlyText
                          : withData.isEmpty() ? kEmptyText
                                               : nullptr;
    if (refusal) {
        if (question)
            question->refuse(QString::fromLatin1(refusal));
        return protect ? kProtected : readOnly ? kReadOnly : kNoData;
    }
    startUndoMacroForReplaceRawData(nullptr);
    // One successful clear is enough to keep the macro; if none succeeds there is nothing to undo.
    bool cleared = false;
    for (int n : withData)
        if (clearLibrary(static_cast<unsigned short>(n), false) == 0)
            cleared = true;
    if (cleared)
        endUndoMacroForReplaceRawData(nullptr);
    else
        abandonUndoMacroForReplaceRawData();
    // Called once, after all the clears and with the macro already closed or dropped.
    if (m_server)
        m_server->notifyTaskObject(-1, false);
    return 0;
}
