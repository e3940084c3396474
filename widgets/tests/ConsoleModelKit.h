#pragma once

// What the tests of the bound widgets share: a real console server for each test function, and
// its model read, written and unmarked behind the widgets' backs, so that a test sees only what
// the widget itself does. A test may name one parameter it watches.

#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"

#include <cstdint>
#include <memory>

class ConsoleModelKit
{
protected:
    ConsoleModelKit() = default;
    ConsoleModelKit(int element, int index, int channel)
        : m_element(element), m_index(index), m_channel(channel)
    {
    }

    void startServer()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void stopServer() { m_server.reset(); }

    std::int32_t param(int element, int index, int channel) const
    {
        return m_server->getIndParam(element, index, channel);
    }
    // Straight into the element: no marks for the console, no notices to observers.
    void setQuietly(int element, int index, int channel, std::int32_t v)
    {
        m_server->memory()->GetElements()[element]->SetIndParam(std::uint32_t(channel), index, v,
                                                                0);
    }
    bool markedForConsole(int element, int index, int channel)
    {
        return m_server->getIndParamDirty(element, index, channel, TMemAPI::hvFlags(), 0) != 0;
    }
    void clearConsoleMark(int element, int index, int channel)
    {
        m_server->getIndParamDirty(element, index, channel, TMemAPI::hvFlags(), 1);
    }

    // The same for the watched parameter.
    std::int32_t watched() const { return param(m_element, m_index, m_channel); }
    std::int32_t watchedMax() const
    {
        return m_server->getIndParamMax(m_element, m_index, m_channel);
    }
    void setWatchedQuietly(std::int32_t v) { setQuietly(m_element, m_index, m_channel, v); }
    bool markedForConsole() { return markedForConsole(m_element, m_index, m_channel); }
    void clearConsoleMark() { clearConsoleMark(m_element, m_index, m_channel); }

    std::unique_ptr<TMemAPI> m_server;

private:
    int m_element = -1;
    int m_index = 0;
    int m_channel = 0;
};
