#pragma once

#include "server/TLibraryInfo.h"

#include <QChar>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class ISyncProgress;
class TMemAPI;

// Which entries a selective synchronisation moves: category letter to entry number to
// "selected".
using TSyncSelection = QMap<QChar, QMap<int, bool>>;

// One whole or selective synchronisation between editor and console: walks the library map
// in synchronisation order, requesting and storing each entry when receiving, reading and
// sending it in blocks when sending, between a prologue and an epilogue of single parameters.
// Its caller waits for it.
class TBulkTaskThread : public QThread
{
    Q_OBJECT

public:
    enum Flags : std::uint8_t
    {
        kReceive = 0x01,
        kLibraries = 0x02,
        kTerminate = 0x04,
        kCancel = 0x08,
    };
    // The largest block of data one bulk dump carries.
    static constexpr std::uint32_t kChunkSize = 3072;
    // The pause after a protection, clear or index-table message.
    static constexpr int kShortPauseMs = 10;

    TBulkTaskThread(std::unique_ptr<TSyncSelection> selection, bool receive, TLibraryMap& map,
                    TMemAPI& server, ISyncProgress* progress, bool libraries);
    ~TBulkTaskThread() override;

    // Sets the flags of a termination: 1223 cancels, any other non-zero code becomes the
    // status. A waiting request is not woken here (see TMemAPI::terminateBulkTask).
    void terminate(long code);
    bool stopping() const;
    bool cancelled() const { return m_flags.load() & kCancel; }
    bool receiving() const { return m_flags.load() & kReceive; }
    long status() const { return m_status.load(); }
    // Whether the user's cancel stopped the task.
    bool userCancelled() const { return m_userCancel.load(); }

    void incProgressTotal(int n);
    void incProgressValue(int n);
    int progressTotal() const;
    int progressValue() const;
    void setProgressText(const QString& text);
    // Reports the progress to the handler, unless the task is stopping.
    void updateTimer();

    // What went over the wire, for the caller's report.
    int messagesSent() const { return m_sent.load(); }
    int repliesAwaited() const { return m_awaited.load(); }

protected:
    void run() override;

private:
    void countTotal();
    void runPass(int pass, const std::vector<TLibraryInfo*>& libraries);
    // One number of a library's row.
    void moveEntry(int pass, TLibraryInfo& info, const TIndexRange& range, int number,
                   bool firstOfLibrary);
    void receiveEntry(TLibraryInfo& info, int wireNumber);
    void sendEntry(TLibraryInfo& info, const TIndexRange& range, int number, int wireNumber);
    void exchangeIndexTable(TLibraryInfo& info, int pass);
    // Sends one message; a refused one becomes the status 0x80000008.
    bool send(const std::vector<std::uint8_t>& message);
    // Waits for a reply; a failure other than a cancel becomes the status.
    void awaitReply(int kind, int a, int b, int c, const std::vector<std::uint8_t>& request,
                    int timeOutMs);
    void fail(long status);
    void pause(int ms);
    bool selected(const TLibraryInfo& info, int number) const;

    TMemAPI& m_server;
    ISyncProgress* m_progress;
    TLibraryMap& m_map;
    std::unique_ptr<TSyncSelection> m_selection;
    std::atomic<std::uint8_t> m_flags;
    std::atomic<long> m_status{0};
    std::atomic<bool> m_userCancel{false};
    std::atomic<int> m_sent{0};
    std::atomic<int> m_awaited{0};
    mutable QMutex m_mutex;
    int m_total = 0;
    int m_value = 0;
    QString m_text;
};
