// The external store: entries the console stored by itself are fetched a little later, all
// that came meanwhile in one selective synchronisation.
#include "server/NS_SysExLibraryCodes.h"
#include "server/TMemAPI.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

void TMemAPI::pushSelectiveGroupElement(int library, int entry)
{
    if (terminating())
        return;
    const std::uint8_t category = NS_SysExLibraryCodes::getBulkCategoryID(library);
    if (category == 0)
        return;
    {
        QMutexLocker guard(&m_externStoreLock);
        m_externStores[QChar(category)][entry] = true;
    }
    onQtThread([this] { restartExternalStoreTimer(); });
}

int TMemAPI::externalStoresPending() const
{
    QMutexLocker guard(&m_externStoreLock);
    int count = 0;
    for (const QMap<int, bool>& entries : m_externStores)
        count += int(entries.size());
    return count;
}

void TMemAPI::dropExternalStores()
{
    {
        QMutexLocker guard(&m_externStoreLock);
        m_externStores.clear();
    }
    // The timer lives on the Qt thread; a fetch it starts finds nothing to fetch.
    if (m_externStoreTimer && QThread::currentThread() == m_externStoreTimer->thread())
        m_externStoreTimer->stop();
}

void TMemAPI::restartExternalStoreTimer()
{
    // Without an event loop (a process that only reads messages) nothing is fetched later.
    if (terminating() || !QCoreApplication::instance())
        return;
    if (!m_externStoreTimer) {
        m_externStoreTimer = new QTimer(this);
        m_externStoreTimer->setSingleShot(true);
        connect(m_externStoreTimer, &QTimer::timeout, this, [this] { externStoreProcess(); });
    }
    // Every new store postpones the fetch: a user storing one entry after another at the
    // console is fetched once, when the stores stop.
    m_externStoreTimer->start(kExternalStoreDelayMs);
}

void TMemAPI::externStoreProcess()
{
    TSyncSelection selection;
    {
        QMutexLocker<TMemAPI> serverGuard(this);
        QMutexLocker guard(&m_externStoreLock);
        if (bulkTaskRunning()) {
            restartExternalStoreTimer();
            return;
        }
        selection.swap(m_externStores);
    }
    // Everything collected goes in one fetch, so that nothing waits for a store that may never
    // come to restart the timer.
    if (selection.isEmpty() || terminating())
        return;
    selectiveSync(false, &selection);
}
