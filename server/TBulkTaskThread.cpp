/*
 * Moves library entries between editor and console on a thread of its own. run counts the work,
 * handles the prologue of a whole synchronisation, then walks the libraries in two passes: runPass
 * picks the rows, moveEntry filters each number and hands it to receiveEntry or sendEntry.
 * Requests go through awaitReply, which blocks for the answer, and data blocks through send.
 * Failures end up in m_status and, with the flags set by terminate, make the remaining steps drop
 * out. Progress counters and text are shared under m_mutex, while flags and status are atomics.
 */
#include "server/TBulkTaskThread.h"

#include "memory/CAutomixLibrary.h"
#include "server/ISyncProgress.h"
#include "server/NS_SysExLibraryCodes.h"
#include "server/NS_SysExMessages.h"
#include "server/ServerLog.h"
#include "server/TMemAPI.h"
#include "server/TMeterObserverProxy.h"
#include "server/TParamChangeResponeHandler.h"

#include <QMutexLocker>

#include <algorithm>

namespace {

constexpr long kRefusedSend = 0x80000008L;
constexpr long kUserCancel = 1223;

bool hasIndexTable(char category)
{
    return category == 'm' || category == 'a';
}

} // namespace

// A null selection asks for a whole synchronisation, and progress may be null. Map, server and
// progress are not owned and must outlive the thread.
TBulkTaskThread::TBulkTaskThread(std::unique_ptr<TSyncSelection> selection, bool receive,
                                 TLibraryMap& map, TMemAPI& server, ISyncProgress* progress,
                                 bool libraries)
    : m_server(server), m_progress(progress), m_map(map), m_selection(std::move(selection)),
      m_flags(std::uint8_t((receive ? kReceive : 0) | (libraries ? kLibraries : 0)))
{
}

// Blocks until run has returned, as run uses the members. It does not ask the task to stop, so an
// early end needs terminate first.
TBulkTaskThread::~TBulkTaskThread()
{
    wait();
}

// The first reason wins: after terminate(5) a terminate(1223) changes nothing, so the status stays
// 5 and userCancelled() stays false. A code of 0 sets kTerminate without a status.
void TBulkTaskThread::terminate(long code)
{
    if (stopping())
        return;
    if (code == kUserCancel) {
        m_userCancel = true;
        m_flags |= kCancel;
    } else if (code != 0) {
        m_status = code;
    }
    m_flags |= kTerminate;
}

bool TBulkTaskThread::stopping() const
{
    return (m_flags.load() & (kTerminate | kCancel)) || m_status.load() != 0;
}

void TBulkTaskThread::incProgressTotal(int n)
{
    QMutexLocker guard(&m_mutex);
    m_total += n;
}

void TBulkTaskThread::incProgressValue(int n)
{
    {
        // Released before updateTimer, which locks the same non-recursive mutex.
        QMutexLocker guard(&m_mutex);
        m_value += n;
    }
    updateTimer();
}

int TBulkTaskThread::progressTotal() const
{
    QMutexLocker guard(&m_mutex);
    return m_total;
}

int TBulkTaskThread::progressValue() const
{
    QMutexLocker guard(&m_mutex);
    return m_value;
}

// Only stores the text; the handler gets it with the next updateTimer.
void TBulkTaskThread::setProgressText(const QString& text)
{
    QMutexLocker guard(&m_mutex);
    m_text = text;
}

void TBulkTaskThread::updateTimer()
{
    if (!m_progress || (m_flags.load() & (kTerminate | kCancel)))
        return;
    std::vector<unsigned short> text;
    int value = 0;
    int total = 0;
    {
        QMutexLocker guard(&m_mutex);
        if (m_text.size() < 512)
            for (QChar c : m_text)
                text.push_back(c.unicode());
        text.push_back(0);
        value = m_value;
        total = m_total;
    }
    m_progress->MPProgress(value, total, text.data());
}

bool TBulkTaskThread::selected(const TLibraryInfo& info, int number) const
{
    const auto library = m_selection->constFind(QChar(info.category()));
    return library != m_selection->constEnd() && library->value(number, false);
}

// Counts one unit for each number in a row, or for each selected one, so a row from 2 to 100 gives
// 99 units in a whole synchronisation. sendEntry adds its data blocks later.
void TBulkTaskThread::countTotal()
{
    int total = 0;
    for (const auto& entry : m_map) {
        const TLibraryInfo& info = *entry.second;
        for (const TIndexRange& r : info.ranges()) {
            if (r.first == TLibraryInfo::kMarkerNumber) {
                // The marker is moved once in a whole synchronisation.
                if (!m_selection)
                    ++total;
                continue;
            }
            if (r.last < r.first)
                continue;
            if (!m_selection) {
                total += r.last - r.first + 1;
                continue;
            }
            for (int n = r.first; n <= r.last; ++n)
                if (selected(info, n))
                    ++total;
        }
    }
    incProgressTotal(total);
}

void TBulkTaskThread::fail(long status)
{
    // A 0 is ignored, so callers can pass a result in unchecked, and a later failure does not
    // replace the first.
    if (status == 0 || m_status.load() != 0)
        return;
    m_status = status;
}

void TBulkTaskThread::pause(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

bool TBulkTaskThread::send(const std::vector<std::uint8_t>& message)
{
    TMIDIProxyInOut* transport = m_server.transport();
    if (message.empty() || !transport ||
        !transport->write(static_cast<int>(message.size()), message.data())) {
        fail(kRefusedSend);
        return false;
    }
    ++m_sent;
    return true;
}

void TBulkTaskThread::awaitReply(int kind, int a, int b, int c,
                                 const std::vector<std::uint8_t>& request, int timeOutMs)
{
    if (request.empty()) {
        fail(kRefusedSend);
        return;
    }
    long result = 0;
    {
        TParamChangeResponeHandler handler(m_server, a, b, c, kind);
        // The handler is current before the flags are read, so a termination from now on
        // reaches it and none is missed between the test and the wait.
        if (stopping())
            return;
        ++m_sent;
        ++m_awaited;
        result = handler.wait(request.data(), int(request.size()), timeOutMs);
    }
    // A wait that a cancel broke off is no failure, so its result is not recorded.
    if (result == 0 || cancelled())
        return;
    if (!m_server.transport())
        result = kRefusedSend;
    qCDebug(lcServer, "TBulkTaskThread: no reply of kind %d to (%d, %d, %d): %ld", kind, a, b, c,
            result);
    fail(result);
    if (m_progress)
        m_progress->MPProgressFailed(result);
}

// Called by moveEntry ahead of the first entry of an 'm' or 'a' library in a whole
// synchronisation. Receiving requests the table and waits for it; sending posts the editor's table
// and pauses, without waiting for an answer.
void TBulkTaskThread::exchangeIndexTable(TLibraryInfo& info, int pass)
{
    const int device = m_server.midiCommunicationChannel();
    const auto table = static_cast<std::uint8_t>(info.moduleCode());
    if (receiving()) {
        awaitReply(TParamChangeResponeHandler::kIndexTableReply, 19, table, 0,
                   NS_SysExMessages::indexTableRequest(device, table), info.timeOut());
    } else if (pass == 1) {
        if (m_server.postSetLibIndexTable(info.library()) != 0) {
            fail(kRefusedSend);
            return;
        }
        ++m_sent;
        pause(kShortPauseMs);
    }
}

void TBulkTaskThread::receiveEntry(TLibraryInfo& info, int wireNumber)
{
    {
        // The reset is done under the server's lock, and the block gives it up before awaitReply,
        // so that it isn't held throughout the wait.
        QMutexLocker<TMemAPI> guard(&m_server);
        info.resetReception();
    }
    std::uint8_t request[NS_SysExMessages::kBulkRequestLength] = {};
    const int number =
        NS_SysExLibraryCodes::bulkNumberFromWire(std::uint8_t(info.category()), wireNumber);
    const int length = NS_SysExMessages::buildBulkRequestMsg(
        request, m_server.midiCommunicationChannel(), std::uint8_t(info.category()), number);
    awaitReply(TParamChangeResponeHandler::kBulkDumpReply, info.category(), wireNumber, 0,
               std::vector<std::uint8_t>(request, request + length), info.timeOut());
}

void TBulkTaskThread::sendEntry(TLibraryInfo& info, const TIndexRange& range, int number,
                                int wireNumber)
{
    (void)wireNumber;
    TGetSetDataInterface* accessor = info.accessor();
    if (!accessor)
        return;
    const bool current = info.isCurrent(number);
    const auto a = static_cast<std::uint16_t>(info.normalize(number));
    // A negative offset counts as 0: number 300 gives 44 with an offset of 256 and 300 with -1.
    const auto b = static_cast<std::uint16_t>(number - std::max(range.offset, 0));
    const auto first = static_cast<std::uint16_t>(range.first);
    std::vector<std::uint8_t> data;
    if (accessor->getDataInfo(current, a, first) != 0) {
        const int result = accessor->getData(current, a, b, data, first, true);
        if (result != 0) {
            fail(result);
            return;
        }
    }
    const int device = m_server.midiCommunicationChannel();
    const auto category = std::uint8_t(info.category());
    if (hasIndexTable(info.category()) && number < 256) {
        // A protected entry on the console would refuse what follows.
        const auto protect = NS_SysExMessages::functionRequest(device, info.library(), 5120,
                                                               std::uint16_t(number), {0x00, 0x00});
        if (!send(protect))
            return;
        pause(kShortPauseMs);
    }
    if (!data.empty()) {
        // Rounds up: 7000 bytes make three blocks of 3072, 3072 and 856 bytes, numbered 0 to 2,
        // and each message also carries 2 as the last number. The size is known only now, so the
        // total grows here.
        const std::size_t blocks = (data.size() + kChunkSize - 1) / kChunkSize;
        incProgressTotal(int(blocks));
        for (std::size_t k = 0; k < blocks; ++k) {
            if (cancelled() || m_status.load() != 0)
                return;
            const std::size_t offset = k * kChunkSize;
            const std::size_t size = std::min<std::size_t>(kChunkSize, data.size() - offset);
            if (!send(NS_SysExMessages::bulkDump(device, category, number, int(k), int(blocks - 1),
                                                 data.data() + offset, size)))
                return;
            incProgressValue(1);
            pause(m_server.sysexInterval());
        }
    } else if (info.moduleCode() != TLibraryInfo::kNoModule) {
        if (send(NS_SysExMessages::functionRequest(device, info.library(), 4192,
                                                   std::uint16_t(number), {})))
            pause(kShortPauseMs);
    }
}

void TBulkTaskThread::moveEntry(int pass, TLibraryInfo& info, const TIndexRange& range, int number,
                                bool firstOfLibrary)
{
    // Turns a failure into a cancel, so that the numbers still to come drop out at the test below
    // and updateTimer stops reporting.
    if (m_status.load() != 0)
        m_flags |= kCancel;
    const auto category = std::uint8_t(info.category());
    const int wire = NS_SysExLibraryCodes::bulkNumberToWire(category, number);
    if (m_selection) {
        if (!selected(info, number))
            return;
        incProgressValue(1);
    } else {
        // Counted before the filters below, because countTotal counted these numbers whether or
        // not they are moved.
        incProgressValue(1);
        if (range.flags == TLibraryInfo::kPerChannel)
            return;
    }
    if (cancelled())
        return;
    if (!(m_flags.load() & kLibraries) && range.flags != TLibraryInfo::kCollection &&
        range.flags != TLibraryInfo::kCurrentEntry)
        return;
    setProgressText(info.name());
    if (firstOfLibrary && !m_selection && hasIndexTable(info.category())) {
        exchangeIndexTable(info, pass);
        // A failed or cancelled exchange ends the entry here, before a message for it goes out.
        if (stopping())
            return;
    }
    if (wire < 0) {
        fail(kRefusedSend);
        return;
    }
    // Pass 0 requests from the console even when the task is sending.
    if (receiving() || pass == 0)
        receiveEntry(info, wire);
    else
        sendEntry(info, range, number, wire);
}

// Pass 0 visits only marker rows, and only in a whole synchronisation. Pass 1 then visits the rows
// ahead of the marker or, with a selection, every row, the marker included. The loop does not stop
// on a failure; moveEntry lets the remaining numbers fall through.
void TBulkTaskThread::runPass(int pass, const std::vector<TLibraryInfo*>& libraries)
{
    for (TLibraryInfo* info : libraries) {
        const auto& ranges = info->ranges();
        for (std::size_t r = 0; r < ranges.size(); ++r) {
            const TIndexRange& range = ranges[r];
            const bool marker = range.first == TLibraryInfo::kMarkerNumber;
            if (pass == 0 && (m_selection || !marker))
                continue;
            if (pass == 1 && !m_selection && marker)
                break;
            if (marker) {
                moveEntry(pass, *info, range, TLibraryInfo::kMarkerNumber, false);
                continue;
            }
            for (int n = range.first; n <= range.last; ++n)
                moveEntry(pass, *info, range, n, r == 0 && n == range.first);
        }
    }
}

void TBulkTaskThread::run()
{
    // No return may come between here and the resume at the end, or the meters stay halted.
    TMeterObserverProxy* meters = m_server.meterObserver();
    if (meters)
        meters->halt();
    countTotal();
    const bool receive = receiving();
    if (m_selection) {
        setProgressText(tr("Library Synchronization..."));
    } else {
        setProgressText(tr("Configuring console: Prologue"));
        // With the last argument true the result is a count for the total; with false it is a
        // status for fail. The middle argument tells prologue from epilogue.
        incProgressTotal(m_server.prepareForBulkTransfer(!receive, true, true) +
                         m_server.prepareForBulkTransfer(!receive, false, true));
        fail(m_server.prepareForBulkTransfer(!receive, true, false));
        if (!receive && m_status.load() == 0 && !stopping()) {
            int room = 0;
            {
                QMutexLocker<TMemAPI> guard(&m_server);
                // A result of 0 lets the transfer go on, and so does a missing automix library;
                // any other becomes the status and stops it before the first entry.
                if (CAutomixLibrary* automix = m_server.automixLibrary())
                    room = automix->CheckRemoteMemCapacity();
            }
            fail(room);
        }
    }
    // This unit has no step in the passes; it is made up when run sets the value to the total.
    incProgressTotal(1);
    const std::vector<TLibraryInfo*> libraries = NS_LibraryMap::inSyncOrder(m_map);
    for (int pass = 0; pass < 2; ++pass) {
        if (m_status.load() != 0 || (m_flags.load() & (kTerminate | kCancel)))
            break;
        runPass(pass, libraries);
    }
    setProgressText(tr("Configuring console: Epilogue"));
    if (!m_selection && m_status.load() == 0 && !stopping())
        fail(m_server.prepareForBulkTransfer(!receive, false, false));
    setProgressText(QString());
    if (m_status.load() == 0 && !stopping()) {
        {
            QMutexLocker guard(&m_mutex);
            // Reached only without a failure or stop. Equal value and total make
            // PrivateIMPClientProgressHandler label its button "Done".
            m_value = m_total;
        }
        updateTimer();
    }
    if (meters)
        meters->resume();
}
