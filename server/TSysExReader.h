#pragma once

#include "model/DirtyPlanes.h"
#include "server/ISysExInputSink.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class TReplySlot;

// Decodes every System Exclusive message the console sends and hands what it carries to a
// sink; answers the waiting request that a message replies to. A message that is malformed
// in any way (framing, maker, group, device, length fields, checksum, element, index or
// channel out of range) is refused whole and changes nothing.
class TSysExReader
{
public:
    // Why read() took or refused a message; for tests and diagnostics.
    enum Result
    {
        kApplied,
        kIgnored,  // well-formed, but not for the editor now (offline, another kind)
        kRefused,  // malformed
        kRejected, // well-formed, but the model refused it
    };

    // The planes a value from the console is marked with: every plane but console-send,
    // so that it is not sent back.
    static constexpr std::uint32_t kConsoleInputPlanes = DirtyPlanes::kAllButConsoleSend;
    // The largest index table the reader takes.
    static constexpr std::size_t kMaxIndexTable = 6000;
    // The largest multi-block transfer it assembles.
    static constexpr std::size_t kMaxAssembled = 4u << 20;

    TSysExReader(ISysExInputSink& sink, std::shared_ptr<TReplySlot> replies);
    ~TSysExReader();

    // The device number the console sends with; set from the editor's thread while the host's
    // input thread reads.
    void setDeviceNumber(int device) { m_device = device & 0x0F; }
    int deviceNumber() const { return m_device; }

    Result read(int length, const void* bytes);

    // Forgets the multi-block transfers being assembled (of every category, or of one), as
    // before a new request.
    void resetAssemblies();
    void resetAssembly(std::uint8_t category);

    // Applies a parameter change or a function message, given from its model byte to its F7
    // (length bytes); answers 1 after a parameter change, else 0.
    int processParamChngMsg(const std::uint8_t* fromModelByte, std::size_t length);

    // Global element of (kind, element within the kind); false when out of range.
    static bool globalElement(int kind, std::uint32_t element, std::uint32_t* global);

private:
    struct Assembly
    {
        int expectedBlock = 0;
        int lastBlock = 0;
        int wireNumber = -1;
        std::vector<std::uint8_t> buffer;
    };

    Result readConsoleMessage(const std::uint8_t* bytes, std::size_t length);
    // These take the message from its model byte on.
    Result applyParamChange(const std::uint8_t* m, std::size_t length);
    Result readParameterChange(const std::uint8_t* m, std::size_t length);
    Result readFunction(const std::uint8_t* m, std::size_t length);
    Result readIndexTable(const std::uint8_t* bytes, std::size_t length);
    Result readBulkDump(const std::uint8_t* bytes, std::size_t length);
    void answer(int kind, int a, int b, int c);

    ISysExInputSink& m_sink;
    std::shared_ptr<TReplySlot> m_replies;
    std::atomic<int> m_device{0};
    // The transfers being assembled, by category; the reset may come from another thread
    // than the input's.
    std::mutex m_assemblyLock;
    std::map<std::uint8_t, Assembly> m_assemblies;
};
