/*
 * Registers one observer key for each channel of the run, built from the parameter's global
 * element, its index and the channel. Connecting and disconnecting walk the same keys, so the
 * count must not change between them.
 */
#include "server/CSimpleNotifierRange.h"

#include "server/TMemAPIBasic.h"

CSimpleNotifierRange::CSimpleNotifierRange(QObject* parent, int channelCount)
    : CSimpleNotifier(parent), m_channelCount(channelCount)
{
}

void CSimpleNotifierRange::setChannelCount(int count)
{
    if (count == m_channelCount)
        return;
    // The keys of the old run must go with the old count.
    const bool wasRegistered = registered();
    if (wasRegistered)
        disconnectMemAPI();
    m_channelCount = count;
    if (wasRegistered) {
        // disconnectMemAPI cleared the flag, and connectMemAPI doesn't set it itself.
        setFlag(kRegistered, true);
        connectMemAPI();
    }
}

void CSimpleNotifierRange::connectMemAPI()
{
    const int global = globalElement();
    if (!memAPIReady() || !assigned() || global < 0)
        return;
    raiseAssignment();
    // From channel 4 with a count of 3 this registers 6, 5, then 4; a count of 0 registers none.
    for (int ch = m_channel + m_channelCount - 1; ch >= m_channel; --ch)
        m_server->registerObserver(this, TMemAPIBasic::buildUniqueKey(global, m_index, ch));
    lowerAssignment();
}

void CSimpleNotifierRange::disconnectMemAPI()
{
    const int global = globalElement();
    if (registered() && memAPIReady() && assigned() && global >= 0) {
        for (int ch = m_channel + m_channelCount - 1; ch >= m_channel; --ch)
            m_server->unregisterObserver(this, TMemAPIBasic::buildUniqueKey(global, m_index, ch));
    }
    setFlag(kRegistered, false);
}
