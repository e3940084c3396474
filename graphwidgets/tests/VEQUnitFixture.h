#pragma once

#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "console/CEmulatedConsole.h"
#include "console/tests/ConsoleLink.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "model/NS_LookupUtility.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"

#include <memory>
#include <mutex>
#include <vector>

// What the vintage-EQ graph's tests hold: the emulated console with the vintage EQ loaded in
// one effect unit, a fresh editor model linked to it, and the unit's 26 words on both sides.
class VEQUnitFixture
{
public:
    static constexpr int kVintageEQ = 56;
    static constexpr int kEffectTypeIndex = 49;
    // kEffectParam1 is the effect element's index 16.
    static constexpr int kFirstWord = 16;
    static constexpr int kWords = 26;

    // Once for the test case: the element lookup and the pictures.
    static void initTestCase()
    {
        NS_LookupUtility::AddRef();
        qInitImages_hv2_briscai_resources();
    }

    // The add-on installed, then the unit loaded with the vintage EQ, as at the console; true
    // once the editor holds the unit's words as the console does.
    bool init(int unit)
    {
        m_unit = unit;
        m_console = std::make_unique<CEmulatedConsole>();
        m_console->setPaced(false);
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_link = std::make_unique<ConsoleLink::Link>(*m_server, *m_console);
        if (!m_console->set(kEffectAddOnEnable, 0, kVintageEQ, 1) ||
            !m_console->set(kEffect, kEffectTypeIndex, std::uint32_t(unit), kVintageEQ))
            return false;
        return runHostLoopUntil([&] {
                   return (m_server->getIndParam(kEffect, kEffectTypeIndex, unit) & 0xFF) ==
                          kVintageEQ;
               }) &&
               inStep();
    }
    void cleanup()
    {
        m_link.reset();
        m_server.reset();
        m_console.reset();
    }

    CEmulatedConsole& console() { return *m_console; }
    TMemAPI& server() { return *m_server; }

    // Word i from kEffectParam1 of the unit, at the console and in the editor.
    int consoleWord(int i) const
    {
        return m_console->value(kEffect, std::uint32_t(kFirstWord + i), std::uint32_t(m_unit));
    }
    int editorWord(int i) const
    {
        return m_server->getIndParam(kEffect, std::uint32_t(kFirstWord + i), m_unit);
    }
    // A change at the console's surface, once the editor has it.
    bool consoleSets(int i, int value)
    {
        return m_console->set(kEffect, std::uint32_t(kFirstWord + i), std::uint32_t(m_unit),
                              value) &&
               runHostLoopUntil([&] { return editorWord(i) == value; });
    }
    // The console's sampling-frequency word, once the editor has it.
    bool consoleSetsRate(int word)
    {
        return m_console->set(kBackupCurrentFs, 0, 0, word) && runHostLoopUntil([&] {
                   return m_server->getIndParam(kBackupCurrentFs, 0, 0) == word;
               });
    }
    // The console's echoes of what the editor wrote settled: both sides hold the same words.
    bool inStep()
    {
        return runHostLoopUntil([&] {
            for (int i = 0; i < kWords; ++i)
                if (consoleWord(i) != editorWord(i))
                    return false;
            return true;
        });
    }

    // The messages the editor sent the console since the last clear.
    void clearSent()
    {
        std::lock_guard<std::mutex> lock(m_link->transport->guard);
        m_link->transport->sent.clear();
    }
    std::size_t sentCount()
    {
        std::lock_guard<std::mutex> lock(m_link->transport->guard);
        return m_link->transport->sent.size();
    }
    std::vector<std::vector<std::uint8_t>> sent()
    {
        std::lock_guard<std::mutex> lock(m_link->transport->guard);
        return m_link->transport->sent;
    }
    // The parameter change the editor sends for word i of the unit.
    std::vector<std::uint8_t> wordChange(int i, std::int32_t value) const
    {
        int kind = 0;
        std::uint32_t inKind = 0;
        TMemAPI::getLibBaseInfo(kEffect, &kind, &inKind);
        return NS_SysExMessages::parameterChange(0, kind, inKind, std::uint32_t(kFirstWord + i),
                                                 std::uint32_t(m_unit), value);
    }

private:
    int m_unit = 0;
    std::unique_ptr<CEmulatedConsole> m_console;
    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<ConsoleLink::Link> m_link;
};
