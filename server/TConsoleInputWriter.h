#pragma once

#include "server/ISysExInputSink.h"

#include <atomic>
#include <functional>

class CMixerMemoryBase;
class TMemAPIBasic;

// The server's side of console input: filters the values the reader decoded and hands them to
// the server's console-input write with the console's linked changes switched off, and passes
// library work (functions, dumps, index tables) and observer replies to whoever owns the
// libraries and observers.
class TConsoleInputWriter : public ISysExInputSink
{
public:
    explicit TConsoleInputWriter(TMemAPIBasic& server);

    void attachMemory(CMixerMemoryBase* memory) { m_memory = memory; }
    CMixerMemoryBase* memory() const { return m_memory; }

    // The preference flags the write filter reads (bit 1: follow the console's channel
    // selection, bit 3: its layer, bit 4: its window commands).
    void setPreferenceFlags(std::uint32_t flags) { m_preferences = flags; }
    void setWindowCommandsHeld(bool held) { m_windowCommandsHeld = held; }

    // Library and observer work, provided by their owners; unset means "not available".
    std::function<bool(const TSysExFunction&)> functionHandler;
    std::function<std::size_t(int library)> indexTableSizeHandler;
    std::function<bool(int library, const std::uint8_t*, std::size_t)> indexTableHandler;
    std::function<bool(std::uint8_t category)> categoryHandler;
    std::function<bool(const TSysExBulkDump&)> bulkDumpHandler;
    std::function<void(const std::uint8_t*, std::size_t)> meterObserver;
    std::function<void(const std::uint8_t*, std::size_t)> timeCodeObserver;
    std::function<void()> notifyChanges;
    // A running bulk task's progress: blocks to come, and one block taken.
    std::function<void(int count)> bulkTotalAdded;
    std::function<void()> bulkBlockTaken;
    // A value of an element without channels (its one value, addressed as channel 0), which
    // the model cannot hold; unset: dropped.
    std::function<void(std::uint32_t element, std::uint32_t index, std::int32_t value)>
        channellessValue;

    // Set by every library change from the console (the server marks parameter changes
    // itself).
    bool documentDirty() const { return m_documentDirty; }
    void clearDocumentDirty() { m_documentDirty = false; }
    // True once the console answered the online query.
    bool consoleAnswered() const { return m_consoleAnswered; }

    // ISysExInputSink
    void consoleOnline() override;
    bool isOnline() const override;
    bool meterReply(const std::uint8_t* bytes, std::size_t length) override;
    bool timeCodeReply(const std::uint8_t* bytes, std::size_t length) override;
    void lockModel() override;
    void unlockModel() override;
    bool elementShape(std::uint32_t element, std::uint32_t* params,
                      std::uint32_t* channels) const override;
    void writeConsoleValue(std::uint32_t element, std::uint32_t index, std::uint32_t channel,
                           std::int32_t value) override;
    bool applyFunction(const TSysExFunction& function) override;
    void changesApplied() override;
    std::size_t indexTableSize(int library) const override;
    bool takeIndexTable(int library, const std::uint8_t* table, std::size_t length) override;
    bool knowsCategory(std::uint8_t category) const override;
    bool takeBulkDump(const TSysExBulkDump& dump) override;
    void bulkBlocksExpected(int count) override;
    void bulkBlockAccepted() override;

    // The result code of the last element write; for tests.
    int lastWriteResult() const { return m_lastWriteResult; }

private:
    bool passesFilter(std::uint32_t element, std::uint32_t index) const;

    TMemAPIBasic& m_server;
    CMixerMemoryBase* m_memory = nullptr;
    std::atomic<std::uint32_t> m_preferences{0};
    std::atomic<bool> m_windowCommandsHeld{false};
    std::atomic<bool> m_documentDirty{false};
    std::atomic<bool> m_consoleAnswered{false};
    int m_lastWriteResult = 0;
};
