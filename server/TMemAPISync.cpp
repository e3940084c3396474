// Bulk synchronisation of the console server: the library map, the task that moves it, and
// the dumps the reader hands it.
#include "server/TMemAPI.h"

#include "ElementNumbers.h"

#include "memory/CAutomixLibrary.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "model/CElement.h"
#include "model/MemStatus.h"
#include "model/rules/GroupRules.h"
#include "server/NS_SysExLibraryCodes.h"
#include "server/NS_SysExMessages.h"
#include "server/ServerLog.h"
#include "server/TMeterObserverProxy.h"
#include "server/TParamChangeResponeHandler.h"
#include "server/TReplySlot.h"

#include <QMutexLocker>
#include <QPointer>

#include <cstring>
#include <iterator>

namespace {

// Zero is the success status throughout. sync() gives kNoTransport when there is no transport as
// it starts, and kFailed when it is offline. prepareForBulkTransfer() also uses kFailed, for a
// message that cannot be built or written. kUserCancel replaces a zero status when the user
// stopped the run.
constexpr long kNoTransport = 0x8000FFFFL;
constexpr long kFailed = 0x80000008L;
constexpr long kUserCancel = 1223;

// One parameter row of the prologue or epilogue; -1 for all indexes or channels.
struct ParamRow
{
    std::uint32_t element;
    int index;
    int channel;
};

// Always requested, in both directions: the console's own state that the editor must know.
constexpr ParamRow kStatusList[] = {
    {kBackupCurrentFs, 0, 0},
    {kBackupCurrentFs, 1, 0},
    {kBackupMemoryScene, 3, 0},
    {kBackupMemoryScene, 4, 0},
    {kBackupMemoryScene, 5, 0},
    {kBackupEffect, 2, -1},
    {kBackupEffect, 3, -1},
    {kBackupEffect, 4, -1},
    {kBackupEffect, 6, -1},
    {kBackupEffect, 0, -1},
    {kBackupEffect, 10, -1},
    {kBackupSolo, 0, 0},
    {kBackupSolo, 1, 0},
    {kBackupSolo, 2, 0},
    {kBackupSolo, 3, 0},
    {kBackupSolo, 4, 0},
    {kSetupHalvardPort, 0, 0},
    {kSetupHalvardPort, 1, 0},
    {kSetupHalvardPort, 2, 0},
    {kSetupToHostSerial, 0, 0},
    {kSetupMIDIRx, 0, 0},
    {kSetupMIDIRx, 1, 0},
    {kSetupMIDIRx, 2, 0},
    {kSetupMIDITx, 0, 0},
    {kSetupMIDITx, 1, 0},
    {kSetupMIDITx, 2, 0},
    {kSetupMIDIThruPort, 0, -1},
    {kSetupMIDIThruPort, 1, -1},
    {kSetupProToolsPort, 0, 0},
    {kSetupProToolsPort, 1, 0},
    {kSetupRemote, 7, -1},
    {kSetupRemote, 8, -1},
    {kSetupPluginUDTPort, 0, -1},
    {kSetupPluginUDTPort, 1, -1},
    {kSetupTimeReference, 0, 0},
    {kSetupTimeReference, 1, 0},
    {kSetupTimeReference, 2, 0},
    {kSetupTimeReference, 3, 0},
    {kSetupTimeReference, 4, 0},
    {kSetupMachineConfig, 0, -1},
    {kSetupMachineConfig, 1, -1},
    {kSetupMachineConfig, 2, -1},
    {kSetupMachineConfig, 3, -1},
    {kSetupMachineConfig, 4, -1},
    {kSetupMachineConfig, 5, -1},
    {kSetupMachineConfig, 6, -1},
    {kInputAutoStatus, 0, -1},
    {kBusAutoStatus, 0, -1},
    {kAUXAutoStatus, 0, -1},
    {kMatrixAutoStatus, 0, -1},
    {kStereoAutoStatus, 0, -1},
    {kRemoteAutoStatus, 0, -1},
    {kInGrpMasterAutoStatus, 0, -1},
    {kOutGrpMasterAutoStatus, 0, -1},
    {kEffectAddOnEnable, 0, -1},
};

// Requested when receiving, sent when sending.
constexpr ParamRow kGetSetList[] = {
    {kSetupSoloChOn, 0, -1},          {kSetupSoloChOn, 1, -1},
    {kSetupSoloMasterOn, 0, -1},      {kSetupSoloMasterOn, 1, -1},
    {kSetupGroupSoloChOn, 0, -1},     {kSetupGroupSoloMasterOn, 0, -1},
    {kSetupGroupSoloMasterOn, 1, -1}, {kBackupEffect, 45, -1},
    {kBackupEffect, 46, -1},          {kBackupKeySelect, 5, 0},
    {kBackupKeySelect, 6, 0},         {kBackupKeySelect, 23, 0},
    {kBackupKeySelect, 24, 0},        {kBackupKeySelect, 25, 0},
    {kBackupKeySelect, 26, 0},        {kBackupKeySelect, 27, 0},
    {kBackupKeySelect, 28, 0},        {kBackupInPatchTitle, -1, 0},
    {kBackupOutPatchTitle, -1, 0},    {kBackupChLibraryTitle, -1, 0},
    {kBackupEQLibraryTitle, -1, 0},   {kBackupGtLibraryTitle, -1, 0},
    {kBackupCoLibraryTitle, -1, 0},   {kBackupEfLibraryTitle, -1, 0},
    {kBackupMemoryScene, 0, 0},       {kBackupMemoryScene, 1, 0},
    {kBackupMemoryScene, 2, 0},
};

// These sizes are also what prepareForBulkTransfer() reports when asked only to count, so adding
// or dropping a row changes the amount of work it announces.
static_assert(std::size(kStatusList) == 55, "the status list has 55 rows");
static_assert(std::size(kGetSetList) == 27, "the get-and-set list has 27 rows");

} // namespace

// The map is built on the first call and reused after that; reset only clears what each library
// noted about an earlier reception. The lock covers the building and the reset, not the caller's
// later use of the returned reference.
TLibraryMap& TMemAPI::libMapper(bool reset)
{
    QMutexLocker<TMemAPI> guard(this);
    if (m_libraries.empty())
        m_libraries = NS_LibraryMap::build(*this);
    if (reset)
        for (auto& entry : m_libraries)
            entry.second->resetReception();
    return m_libraries;
}

// Hooks the console reader up to this server. The handlers capture this as a plain pointer, so
// they must not be called once the server is gone.
void TMemAPI::connectSyncInput()
{
    // The map has to exist before the handlers do: knowsCategory() and takeBulkDump() search it
    // without building it, and with an empty map they would turn every dump down. Passing false
    // leaves the reception state alone.
    libMapper(false);
    // The automix state and figures follow the console through the automix library, as the
    // model's element cannot hold them.
    m_consoleInput.channellessValue = [this](std::uint32_t element, std::uint32_t index,
                                             std::int32_t value) {
        // Other elements that arrive without a channel are ignored here. The observers are alerted
        // after the value is stored, so one that reads it back gets the new figure.
        if (element == kAutomixInfo && m_automix) {
            m_automix->SetConsoleInfo(index, value);
            alertObserver(buildUniqueKey(element, int(index), 0));
        }
    };
    m_consoleInput.categoryHandler = [this](std::uint8_t category) {
        return knowsCategory(category);
    };
    m_consoleInput.bulkDumpHandler = [this](const TSysExBulkDump& dump) {
        return takeBulkDump(dump);
    };
    // Only the blocks of a multi-block dump, which were added to the total, count: a whole
    // entry in one dump is counted once, as the entry, so the progress never runs ahead of the
    // total and closes the dialog before the job ends.
    m_consoleInput.bulkTotalAdded = [this](int count) {
        // The handler may be called while no task runs, so the pointer is tested and used under
        // the mutex that runBulkTask() holds when it sets or clears it.
        QMutexLocker guard(&m_taskMutex);
        if (m_bulkTask) {
            m_bulkTask->incProgressTotal(count);
            m_blockCredit += count;
        }
    };
    m_consoleInput.bulkBlockTaken = [this] {
        QMutexLocker guard(&m_taskMutex);
        // The credit is the number of announced blocks not yet taken. If 4 blocks are added to the
        // total, the next 4 taken each move the progress by one; a fifth finds the credit at 0 and
        // leaves the progress alone.
        if (m_bulkTask && m_blockCredit > 0) {
            --m_blockCredit;
            m_bulkTask->incProgressValue(1);
        }
    };
}

// The category is converted to char exactly as in takeBulkDump(), so both look for the same key.
bool TMemAPI::knowsCategory(std::uint8_t category) const
{
    return m_libraries.count(char(category)) != 0;
}

// Stores one dump from the console in the library its category names, or empties the entry if the
// dump has no contents. True means the dump was dealt with, which includes empty dumps that needed
// no change; false means it was refused or belongs to no known library.
bool TMemAPI::takeBulkDump(const TSysExBulkDump& dump)
{
    QMutexLocker<TMemAPI> guard(this);
    const auto found = m_libraries.find(char(dump.category));
    if (found == m_libraries.end())
        return false;
    TLibraryInfo& info = *found->second;
    const TIndexRange* range = info.rangeOf(dump.number);
    TGetSetDataInterface* accessor = info.accessor();
    // A number outside the library's number space addresses nothing of it.
    if (!range || !accessor)
        return false;
    const bool current = info.isCurrent(dump.number);
    // The accessor gets the number in two forms: normalised by the library, and counted from the
    // start of its range. With a range offset of 256, number 260 gives b = 4; a negative offset
    // counts as 0, so b is then the number itself.
    const auto a = static_cast<std::uint16_t>(info.normalize(dump.number));
    const auto b = static_cast<std::uint16_t>(dump.number - std::max(range->offset, 0));
    // Only regular accessors have empty dumps sorted out here. For the others an empty dump goes
    // on to setData() below with a size of 0, and the accessor decides.
    if (dump.data.empty()) {
        // A collection and the current data of the model's libraries always have contents: an
        // empty one is no image of them, and its number is no entry of any library.
        if (accessor->regularCase()) {
            if (current || range->flags == TLibraryInfo::kCollection)
                return false;
            // The console's empty entry: cleared here too, and not sent back. An empty undo
            // entry (the marker's) only says there is nothing to undo there; the editor's own
            // undo entry cannot be cleared and stays.
            if (range->first == TLibraryInfo::kMarkerNumber)
                return true;
            // An entry that is already empty is left alone, because a successful clear would mark
            // the document as changed for nothing.
            if (hasValidData(info.library(), a))
                return emptyAsTheConsole(info.library(), a);
            return true;
        }
    }
    const int result =
        accessor->setData(current, a, b, dump.data.data(), std::uint32_t(dump.data.size()), true);
    if (result != kMemStatusOK)
        qCDebug(lcServer, "TMemAPI::takeBulkDump: %c %d refused (%d)", dump.category, dump.number,
                result);
    return result == kMemStatusOK;
}

void TMemAPI::reapplyPeakHold()
{
    if (m_meterObserver)
        m_meterObserver->changePeakHold();
}

// Works out the number under which a library's current data travels. Libraries 1 to 4 have a block
// of 128 numbers per channel kind: kind 2, channel 5 gives 256 + 256 + 5 = 517, or 8709 with
// plus8192. Any other kind uses the block at 256, so channel 5 gives 261. A channel must stay
// below 128, or its number falls into the next kind's block.
int TMemAPIBasic::getIndexForCurrentDataBulk(int library, std::uint16_t channelKind,
                                             std::uint16_t channel, bool plus8192)
{
    const int extra = plus8192 ? 8192 : 0;
    if (library >= 1 && library <= 4)
        return (channelKind >= 1 && channelKind <= 4 ? 256 + 128 * channelKind + channel
                                                     : 256 + channel) +
               extra;
    if (library == 5 || library == 6)
        return 256 + channel + extra;
    // The automix library has a single current number, so the channel, its kind and plus8192 make
    // no difference.
    if (library == NS_SysExLibraryCodes::kAutomixLibrary)
        return 256;
    // The remaining libraries ignore the channel too; 8448 is 256 + 8192.
    return plus8192 ? 8448 : 256;
}

// The automix library is an object of its own and not one of the mixer memory's libraries, so this
// and the other entry methods branch on it first. A library that does not exist gives
// kMemStatusNotAvailable, and the buffer is not touched.
int TMemAPI::getData(int library, std::uint16_t entry, void* buffer, unsigned long size)
{
    QMutexLocker<TMemAPI> guard(this);
    if (library == NS_SysExLibraryCodes::kAutomixLibrary)
        return m_automix ? m_automix->GetData(entry, buffer, std::uint32_t(size))
                         : kMemStatusNotAvailable;
    CLibraryBase* lib = m_memory->Library(std::uint32_t(library));
    return lib ? lib->GetData(entry, buffer, std::uint32_t(size)) : kMemStatusNotAvailable;
}

// The planes reach only the mixer memory's libraries; the automix library takes none. The document
// becomes dirty only when the data was accepted.
int TMemAPI::setData(int library, std::uint16_t entry, const void* data, unsigned long size,
                     unsigned long planes)
{
    QMutexLocker<TMemAPI> guard(this);
    int result = kMemStatusNotAvailable;
    if (library == NS_SysExLibraryCodes::kAutomixLibrary) {
        if (m_automix)
            result = m_automix->SetData(entry, data, std::uint32_t(size), 0, 1);
    } else if (CLibraryBase* lib = m_memory->Library(std::uint32_t(library))) {
        result = lib->SetData(entry, data, std::uint32_t(size), std::uint32_t(planes), 1);
    }
    if (result == kMemStatusOK)
        setDocumentDirty(true);
    return result;
}

// Works by saving the undo entry (entry 0) and the library's number element, running the ordinary
// clear(), and writing both back. clear() takes the object's lock again while it is held here, as
// takeBulkDump() does by calling this method, so that lock must let the same thread in more than
// once.
bool TMemAPI::emptyAsTheConsole(int library, std::uint16_t entry)
{
    QMutexLocker<TMemAPI> guard(this);
    CLibraryBase* lib = library == NS_SysExLibraryCodes::kAutomixLibrary
                            ? nullptr
                            : m_memory->Library(std::uint32_t(library));
    // Without a memory library there is no undo entry or number element to save here. The automix
    // library is simply cleared; an unknown library makes clear() fail, and the result is false.
    if (!lib)
        return clear(library, entry, dirtyAllWOhvFlags()) == kMemStatusOK;
    // The entry goes as a clear takes it, but no user cleared it: the undo entry and the
    // library's numbers, the console's or the user's own, stay as they were.
    std::vector<std::uint8_t> undo;
    void* address = nullptr;
    std::uint32_t size = 0;
    if (lib->HasValidData(0) && lib->GetDataInfo(0, &address, &size) == kMemStatusOK) {
        undo.resize(size);
        if (lib->GetData(0, undo.data(), size) != kMemStatusOK)
            undo.clear();
    }
    CElement* numbers =
        lib->GetNumberElement() != 0 ? m_memory->GetElements()[lib->GetNumberElement()] : nullptr;
    // The values are kept in one flat list, index by index and channel by channel within each.
    // With 3 channels, index 1 of channel 2 lands at 1 * 3 + 2 = 5. The loop that writes them back
    // must run in the same order, as it only counts k upwards.
    std::vector<std::int32_t> kept;
    for (std::uint32_t i = 0; numbers && i < numbers->GetNumParams(); ++i)
        for (std::uint32_t c = 0; c < numbers->GetNumChannels(); ++c)
            kept.push_back(numbers->GetIndParam(c, i));

    const int result = clear(library, entry, dirtyAllWOhvFlags());

    // An undo entry that held no data is made empty again; one that did gets its data back.
    const int undone = undo.empty() ? lib->InitUndo()
                                    : lib->SetData(0, undo.data(), std::uint32_t(undo.size()),
                                                   dirtyAllWOhvFlags(), 1);
    // Group pairing is off while the numbers are written back, so that it does not act on values
    // that are merely being restored. Its former setting is put back afterwards, whether it was on
    // or off.
    const std::uint8_t linking = m_memory->GetGroupPairEnable();
    m_memory->SetGroupPairEnable(0);
    std::size_t k = 0;
    for (std::uint32_t i = 0; numbers && i < numbers->GetNumParams(); ++i)
        for (std::uint32_t c = 0; c < numbers->GetNumChannels(); ++c)
            numbers->SetIndParamAndDirty(c, i, kept[k++], dirtyAllWOhvFlags());
    m_memory->SetGroupPairEnable(linking);
    if (undone != kMemStatusOK)
        qCDebug(lcServer, "TMemAPI::emptyAsTheConsole: library %d undo entry not put back (%d)",
                library, undone);
    // Both halves must succeed. If the entry was cleared but the undo entry could not be put back,
    // the result is still false.
    return result == kMemStatusOK && undone == kMemStatusOK;
}

// Empties an entry for good, protected or not, and marks the document dirty if that worked.
// Callers that must keep the undo entry and the library's numbers go through emptyAsTheConsole().
int TMemAPI::clear(int library, std::uint16_t entry, std::uint32_t planes)
{
    QMutexLocker<TMemAPI> guard(this);
    int result = kMemStatusNotAvailable;
    if (library == NS_SysExLibraryCodes::kAutomixLibrary) {
        if (m_automix) {
            m_automix->SetProtect(entry, 0);
            result = m_automix->Clear(entry);
        }
    } else if (CLibraryBase* lib = m_memory->Library(std::uint32_t(library))) {
        // The protection is lifted before the clear so that it cannot stand in the way; the order
        // matters.
        lib->SetProtect(entry, 0, planes);
        result = lib->Clear(entry, planes);
    }
    if (result == kMemStatusOK)
        setDocumentDirty(true);
    return result;
}

bool TMemAPI::hasValidData(int library, std::uint16_t entry)
{
    QMutexLocker<TMemAPI> guard(this);
    if (library == NS_SysExLibraryCodes::kAutomixLibrary)
        return m_automix && m_automix->HasValidData(entry);
    CLibraryBase* lib = m_memory->Library(std::uint32_t(library));
    return lib && lib->HasValidData(entry);
}

// Moves one of the two parameter lists, row by row. The status list is always requested, whatever
// send says; the other list is sent or requested according to send. With countOnly nothing is
// moved and the result is the number of rows, though a transport is still needed. Otherwise 0
// means finished or stopped, and the first row that fails ends the list with its status.
long TMemAPI::prepareForBulkTransfer(bool send, bool statusList, bool countOnly)
{
    if (!transport())
        return kFailed;
    const ParamRow* rows = statusList ? kStatusList : kGetSetList;
    const std::size_t count = statusList ? std::size(kStatusList) : std::size(kGetSetList);
    if (countOnly)
        return long(count);
    const int device = midiCommunicationChannel();
    for (std::size_t k = 0; k < count; ++k) {
        const ParamRow& row = rows[k];
        // An open row takes its extent from the element. One message can run along the indexes or
        // along the channels but not both, and only for fewer than 128 of them. A row that does
        // not fit, or whose element has no indexes or channels, is passed over without an error.
        const std::uint32_t params = row.index < 0 ? getNumParams(row.element) : 1;
        const std::uint32_t channels = row.channel < 0 ? getNumChannels(row.element) : 1;
        if (params == 0 || channels == 0 || (params > 1 && channels > 1) || params >= 128 ||
            channels >= 128)
            continue;
        TBulkTaskThread* task = nullptr;
        {
            QMutexLocker guard(&m_taskMutex);
            task = m_bulkTask;
        }
        // Without a running task the rows are moved all the same, just with no progress and no way
        // to stop between them.
        if (task) {
            task->incProgressValue(1);
            // A stop is not an error of this list, so it returns 0; runBulkTask() learns from the
            // task itself that the user cancelled.
            if (task->stopping())
                return 0;
        }
        int kind = 0;
        std::uint32_t inKind = 0;
        if (!getLibBaseInfo(row.element, &kind, &inKind))
            continue;
        // An open index or channel is sent as kAll, so a single message covers the whole row.
        const std::uint32_t index =
            row.index < 0 ? NS_SysExMessages::kAll : std::uint32_t(row.index);
        const std::uint32_t channel =
            row.channel < 0 ? NS_SysExMessages::kAll : std::uint32_t(row.channel);
        if (send && !statusList) {
            // At most one of the two loops runs more than once, so the values follow the open side
            // in order. For {kSetupSoloChOn, 1, -1} on an element with 48 channels, the list holds
            // index 1 of channels 0 to 47.
            std::vector<std::int32_t> values;
            for (std::uint32_t i = 0; i < params; ++i)
                for (std::uint32_t c = 0; c < channels; ++c)
                    values.push_back(getIndParamDirectMemAPI(
                        row.element, row.index < 0 ? i : std::uint32_t(row.index),
                        row.channel < 0 ? int(c) : row.channel));
            const auto message = NS_SysExMessages::blockParameterChange(device, kind, inKind, index,
                                                                        channel, values);
            // The transport is fetched anew for each row, since it may have gone since the check
            // at the top. Sent rows are not answered, so the loop goes straight on to the next.
            TMIDIProxyInOut* out = transport();
            if (message.empty() || !out || !out->write(int(message.size()), message.data()))
                return kFailed;
            continue;
        }
        const auto request =
            NS_SysExMessages::parameterRequest(device, kind, inKind, index, channel);
        if (request.empty())
            return kFailed;
        long status = 0;
        {
            // The handler lives for one request only and is gone before the status is judged and
            // the next row begins.
            TParamChangeResponeHandler handler(*this, int(row.element), int(index), int(channel),
                                               TParamChangeResponeHandler::kParameterReply);
            // Checked again now that the handler exists: a stop that came after the check above
            // would otherwise go unnoticed until the wait ran out.
            if (task && task->stopping())
                return 0;
            status = handler.wait(request.data(), int(request.size()),
                                  TParamChangeResponeHandler::kDefaultWaitMs);
        }
        // When the task was cancelled, the broken-off wait counts as a stop and not as a failure.
        // A missing reply in any other case ends the list here.
        if (status != 0)
            return task && task->cancelled() ? 0 : status;
    }
    // The solos came as the channels' own switches; which channels they make sound follows
    // from them and the group solos, as it does on the console.
    if (!send && !statusList) {
        QMutexLocker<TMemAPI> guard(this);
        mem_ResetAllGroupSolo(m_memory->GetElements(), dirtyAllWOhvFlags());
    }
    return 0;
}

// Runs one transfer on a thread of its own and blocks until it ends. The task gets its own copy of
// the selection. Reception state is reset first, so nothing noted in an earlier run counts for
// this one.
long TMemAPI::runBulkTask(bool receive, bool libraries, ISyncProgress* progress,
                          const TSyncSelection* selection)
{
    TLibraryMap& map = libMapper(true);
    auto task = std::make_unique<TBulkTaskThread>(
        selection ? std::make_unique<TSyncSelection>(*selection) : nullptr, receive, map, *this,
        progress, libraries);
    {
        // The pointer changes only with both locks held: terminateBulkTask() reads it under the
        // object's lock, the progress handlers under m_taskMutex, so either lock is enough to read
        // it. The object's lock is taken first, and any other place that needs both must keep to
        // this order or risk a deadlock.
        QMutexLocker<TMemAPI> guard(this);
        QMutexLocker taskGuard(&m_taskMutex);
        m_bulkTask = task.get();
        m_blockCredit = 0;
    }
    task->start(QThread::NormalPriority);
    // No lock is held while waiting. takeBulkDump() needs the object's lock to store what arrives,
    // so holding it here would block the very data the task asks for.
    task->wait();
    {
        QMutexLocker<TMemAPI> guard(this);
        QMutexLocker taskGuard(&m_taskMutex);
        // Withdrawn before the task is destroyed at the end of this method, so no handler can
        // reach a deleted task.
        m_bulkTask = nullptr;
    }
    // Added up and not overwritten, because one sync() may run several tasks; sync() sets both
    // figures to zero once at its start.
    m_lastSyncMessages = m_lastSyncMessages.load() + task->messagesSent();
    m_lastSyncReplies = m_lastSyncReplies.load() + task->repliesAwaited();
    const long status = task->status();
    // A cancelled synchronisation moved only part of what was asked: never a success.
    if (status == 0 && task->userCancelled())
        return kUserCancel;
    return status;
}

// Runs the requested synchronisation and then the selections queued meanwhile, all on the caller's
// thread. A second caller waits at m_syncLock until the first has finished. The result is the
// first status that is not zero, or 0 if every run succeeded.
long TMemAPI::sync(bool receive, bool libraries, ISyncProgress* progress,
                   const TSyncSelection* selection)
{
    QMutexLocker syncGuard(&m_syncLock);
    if (!transport())
        return kNoTransport;
    // Offline the transport refuses every message: nothing could be asked or answered.
    if (!online())
        return kFailed;
    // From here on pushSelectiveDesc() accepts selections. It is set only after the checks above,
    // so a synchronisation that cannot start never gathers a queue.
    m_syncActive = true;
    m_lastSyncMessages = 0;
    m_lastSyncReplies = 0;
    long status = runBulkTask(receive, libraries, progress, selection);
    bool received = receive;
    // What was asked for meanwhile runs now, each in the direction it was asked for; after a
    // failure or a cancel nothing more is moved.
    for (;;) {
        QueuedSync next;
        {
            QMutexLocker<TMemAPI> guard(this);
            if (m_syncQueue.empty())
                break;
            next = std::move(m_syncQueue.front());
            m_syncQueue.pop_front();
        }
        // The entry is already off the queue, so after a failure the loop goes on only to empty
        // it. If the first run returns kUserCancel with two selections waiting, both are dropped
        // and kUserCancel is returned.
        if (status != 0)
            continue;
        received = received || !next.toConsole;
        // The queue notes the direction as to the console, while runBulkTask() asks whether to
        // receive, hence the negation. Passing the address of next is fine, because the call
        // copies the selection and returns only when its task has ended.
        status = runBulkTask(!next.toConsole, true, progress, &next.selection);
    }
    m_syncActive = false;
    // A receive that failed or was cancelled may already have changed part of the data, so the
    // editor is refreshed then as well.
    if (received && status != kNoTransport)
        refreshAfterSync();
    return status;
}

// Leaves a selection for the running sync() to carry out. False means nothing was queued and the
// caller must see to the request itself. The selection is copied, so the caller's may go once this
// returns.
bool TMemAPI::pushSelectiveDesc(bool toConsole, const TSyncSelection* selection)
{
    // Only a selection can wait: a whole synchronisation asked for meanwhile would repeat or
    // undo the running one.
    if (!selection || !m_syncActive.load())
        return false;
    QMutexLocker<TMemAPI> guard(this);
    m_syncQueue.push_back(QueuedSync{toConsole, *selection});
    return true;
}

int TMemAPI::queuedSyncs() const
{
    QMutexLocker<const TMemAPI> guard(this);
    return int(m_syncQueue.size());
}

// Stops the running task with the given code. Without a task, or with one that is already
// stopping, nothing happens, so the first code given stands.
void TMemAPI::terminateBulkTask(long code)
{
    QMutexLocker<TMemAPI> guard(this);
    if (!m_bulkTask || m_bulkTask->stopping())
        return;
    // The task is marked as stopping before the reply slot is interrupted, so that a thread woken
    // from its wait already finds the stop in place and does not go on to the next request.
    m_bulkTask->terminate(code);
    TReplySlot::of(this)->interrupt(code);
}

long TMemAPI::runSync(bool toConsole, bool libraries, ISyncProgress* progress,
                      const TSyncSelection* selection)
{
    return toConsole ? syncConsoleWithPc(libraries, progress, selection)
                     : syncPcWithConsole(libraries, progress, selection);
}

// Receiving replaces values that the undo steps refer to, so these are dropped;
// syncConsoleWithPc() only sends and keeps them. From another thread the call is queued for this
// object's thread, so the steps may go only after the transfer has begun.
long TMemAPI::syncPcWithConsole(bool libraries, ISyncProgress* progress,
                                const TSyncSelection* selection)
{
    if (mainThreadRunning())
        killUndo();
    else
        QMetaObject::invokeMethod(this, qOverload<>(&TMemAPI::killUndo), Qt::QueuedConnection);
    return sync(true, libraries, progress, selection);
}

long TMemAPI::syncConsoleWithPc(bool libraries, ISyncProgress* progress,
                                const TSyncSelection* selection)
{
    return sync(false, libraries, progress, selection);
}

// Tells the editor that data came in. The document is marked dirty and the observers notified at
// once, on the calling thread; reloading the workspace is left to the Qt thread, so sync() may
// return before that has happened.
void TMemAPI::refreshAfterSync()
{
    setDocumentDirty(true);
    notifyTaskObject(-1, mainThreadRunning());
    QPointer<TMemAPI> self(this);
    auto reload = [self] {
        // A queued reload can run much later, when the server is being shut down or is gone, so
        // both are checked at the time it runs.
        if (!self || self->terminating())
            return;
        if (QWorkspace* workspace = self->editorContext())
            self->assignServerChannel(kReload, workspace, -1);
    };
    if (mainThreadRunning())
        reload();
    else
        QMetaObject::invokeMethod(this, reload, Qt::QueuedConnection);
}
