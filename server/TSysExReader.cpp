#include "server/TSysExReader.h"

#include "model/NS_LookupUtility.h"
#include "server/NS_SysExLibraryCodes.h"
#include "server/NS_SysExMessages.h"
#include "server/NS_SysExPacking.h"
#include "server/TParamChangeResponeHandler.h"
#include "server/TReplySlot.h"

#include <cstring>

using namespace NS_SysExMessages;
using namespace NS_SysExPacking;

namespace {

// Holds the server lock for the whole of one message.
class ModelLock
{
public:
    explicit ModelLock(ISysExInputSink& sink) : m_sink(sink) { m_sink.lockModel(); }
    ~ModelLock() { m_sink.unlockModel(); }
    ModelLock(const ModelLock&) = delete;
    ModelLock& operator=(const ModelLock&) = delete;

private:
    ISysExInputSink& m_sink;
};

// The operands after xhi xlo that each function code carries.
int functionOperandLength(int code)
{
    switch (code) {
    case 0x1000:
    case 0x1020:
    case 0x1400:
    case 0x1440:
        return 2;
    case 0x1040:
        return 16;
    case 0x1060:
        return 0;
    case 0x1420:
        return 4;
    default:
        return -1;
    }
}

} // namespace

TSysExReader::TSysExReader(ISysExInputSink& sink, std::shared_ptr<TReplySlot> replies)
    : m_sink(sink), m_replies(std::move(replies))
{
}

TSysExReader::~TSysExReader() = default;

bool TSysExReader::globalElement(int kind, std::uint32_t element, std::uint32_t* global)
{
    const int number = NS_LookupUtility::globalElement(unsigned(kind), unsigned(element));
    if (kind < 1 || number < 0)
        return false;
    *global = std::uint32_t(number);
    return true;
}

void TSysExReader::resetAssemblies()
{
    std::lock_guard<std::mutex> guard(m_assemblyLock);
    m_assemblies.clear();
}

void TSysExReader::resetAssembly(std::uint8_t category)
{
    std::lock_guard<std::mutex> guard(m_assemblyLock);
    m_assemblies.erase(category);
}

void TSysExReader::answer(int kind, int a, int b, int c)
{
    if (m_replies)
        m_replies->answer(kind, a, b, c, 0);
}

TSysExReader::Result TSysExReader::read(int length, const void* data)
{
    if (length < 5 || data == nullptr)
        return kRefused;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const auto size = static_cast<std::size_t>(length);
    if (bytes[0] != kStart || bytes[1] != kMaker)
        return kRefused;
    // Everything between F0 and F7 must be data bytes: a status byte inside means the
    // message was cut and another one began.
    if (bytes[size - 1] != kEnd || !allDataBytes(bytes + 1, size - 2))
        return kRefused;
    if ((bytes[2] & 0x0F) != m_device)
        return kIgnored;
    const std::uint8_t status = bytes[2] & 0xF0;
    if (status == kStatusChange && bytes[3] == kGroupConsole) {
        if (size == 7 && bytes[4] == kModelConsole && bytes[5] == kTypeOnline) {
            m_sink.consoleOnline();
            return kApplied;
        }
        if (!m_sink.isOnline())
            return kIgnored;
        return readConsoleMessage(bytes, size);
    }
    if (status == kStatusBulkDump && bytes[3] == kGroupBulk) {
        if (!m_sink.isOnline())
            return kIgnored;
        return readBulkDump(bytes, size);
    }
    return kRefused;
}

TSysExReader::Result TSysExReader::readConsoleMessage(const std::uint8_t* bytes, std::size_t length)
{
    if (length < 7)
        return kRefused;
    const std::uint8_t model = bytes[4];
    if (model == kModelConsole) {
        switch (bytes[5]) {
        case kTypeMeter:
            return m_sink.meterReply(bytes, length) ? kApplied : kIgnored;
        case kTypeTimeCode:
            return m_sink.timeCodeReply(bytes, length) ? kApplied : kIgnored;
        case kTypeOnline:
            return kIgnored;
        case kTypeIndexTable:
            return readIndexTable(bytes, length);
        default:
            break;
        }
    } else if (model != kModelCommon) {
        return kRefused;
    }
    return applyParamChange(bytes + 4, length - 4);
}

int TSysExReader::processParamChngMsg(const std::uint8_t* fromModelByte, std::size_t length)
{
    if (fromModelByte == nullptr || length < 3 || fromModelByte[length - 1] != kEnd ||
        !allDataBytes(fromModelByte, length - 1) ||
        (fromModelByte[0] != kModelCommon && fromModelByte[0] != kModelConsole))
        return 0;
    const std::uint8_t type = fromModelByte[1];
    const Result result = applyParamChange(fromModelByte, length);
    return type >= 1 && type <= 5 && result == kApplied ? 1 : 0;
}

TSysExReader::Result TSysExReader::applyParamChange(const std::uint8_t* m, std::size_t length)
{
    const std::uint8_t type = m[1];
    if (type >= 1 && type <= 5)
        return readParameterChange(m, length);
    if (type == 0x10 || type == 0x14)
        return readFunction(m, length);
    return kIgnored;
}

TSysExReader::Result TSysExReader::readParameterChange(const std::uint8_t* m, std::size_t length)
{
    const int kind = m[1];
    // Bytes from the element on, up to but not including F7.
    const std::size_t bodyEnd = length - 1;
    std::size_t pos = 2;
    std::uint32_t element = 0;
    const std::size_t used = readElement(m + pos, bodyEnd - pos, &element);
    if (used == 0)
        return kRefused;
    pos += used;
    if (bodyEnd - pos < 2)
        return kRefused;
    const std::uint32_t index = m[pos];
    const std::uint32_t channel = m[pos + 1];
    pos += 2;
    std::uint32_t global = 0;
    if (!globalElement(kind, element, &global))
        return kRefused;
    const std::size_t valueBytes = bodyEnd - pos;
    if (valueBytes % 4 != 0)
        return kRefused;
    const std::size_t valueCount = valueBytes / 4;

    ModelLock guard(m_sink);
    std::uint32_t params = 0;
    std::uint32_t channels = 0;
    if (!m_sink.elementShape(global, &params, &channels))
        return kRefused;

    // 0x7F means "all" only where the element has fewer than 128 of them; in a larger
    // element it is index or channel 127 itself.
    const bool allIndexes = params <= 127 && index == kAll;
    const bool allChannels = channels <= 127 && channel == kAll;
    std::uint32_t firstIndex = index, indexCount = 1;
    std::uint32_t firstChannel = channel, channelCount = 1;
    bool nothing = false;
    if (allIndexes) {
        if (allChannels) {
            nothing = true;
        } else {
            firstIndex = 0;
            indexCount = params;
        }
    } else if (allChannels) {
        firstChannel = 0;
        channelCount = channels;
    }
    if (!nothing) {
        if (firstIndex + indexCount > params || firstChannel + channelCount > channels)
            return kRefused;
        // A block may end early at F7, but never carry more values than it addresses, and a
        // single change carries exactly one.
        if (valueCount == 0 || valueCount > std::size_t(indexCount) * channelCount)
            return kRefused;
        if (indexCount * channelCount == 1 && valueCount != 1)
            return kRefused;
        // Every value is read before any is written, so that a bad one changes nothing.
        std::vector<std::int32_t> values(valueCount);
        for (std::size_t k = 0; k < valueCount; ++k)
            if (!readValue(m + pos + 4 * k, &values[k]))
                return kRefused;
        std::size_t k = 0;
        for (std::uint32_t i = 0; i < indexCount && k < valueCount; ++i)
            for (std::uint32_t c = 0; c < channelCount && k < valueCount; ++c, ++k)
                m_sink.writeConsoleValue(global, firstIndex + i, firstChannel + c, values[k]);
    }
    answer(TParamChangeResponeHandler::kParameterReply, int(global), int(index), int(channel));
    return kApplied;
}

TSysExReader::Result TSysExReader::readFunction(const std::uint8_t* m, std::size_t length)
{
    // From the model byte: 7F f b xhi xlo [operands] F7
    if (length < 6)
        return kRefused;
    TSysExFunction function;
    const std::uint8_t f = m[1];
    const std::uint8_t b = m[2];
    function.code = f * 256 + (b & 0xE0);
    const int operands = functionOperandLength(function.code);
    if (operands < 0)
        return kIgnored;
    if (length != 6 + std::size_t(operands))
        return kRefused;
    function.library = NS_SysExLibraryCodes::libFunctionMapper(f == 0x14 ? 1 : 0, b);
    if (function.library == NS_SysExLibraryCodes::kNoLibrary)
        return kRefused;
    read14(m + 3, &function.x);
    if (operands >= 2)
        read14(m + 5, &function.y);
    if (operands == 4)
        read14(m + 7, &function.z);
    if (function.code == 0x1040)
        function.title.assign(m + 5, m + 21);
    function.entry = NS_SysExLibraryCodes::convertIndexFromParamChng(
        function.library, static_cast<std::uint16_t>(function.x));
    if (function.code == 0x1000 || function.code == 0x1020) {
        if (!NS_SysExLibraryCodes::convertChFromParamChng(function.library,
                                                          static_cast<std::uint16_t>(function.y),
                                                          &function.channelKind, &function.channel))
            return kRefused;
    }
    // Values from the console are not sent back: the console-send plane stays clear.
    function.planes = kConsoleInputPlanes;
    bool done = false;
    {
        ModelLock guard(m_sink);
        done = m_sink.applyFunction(function);
    }
    m_sink.changesApplied();
    return done ? kApplied : kRejected;
}

TSysExReader::Result TSysExReader::readIndexTable(const std::uint8_t* bytes, std::size_t length)
{
    // F0 43 1n 3E 1A 13 t [packed] F7
    if (length < 8)
        return kRefused;
    const std::uint8_t table = bytes[6];
    if (table >= 32)
        return kRefused;
    const int library = NS_SysExLibraryCodes::libFunctionMapper(1, 0x40 + table);
    if (library == NS_SysExLibraryCodes::kNoLibrary)
        return kRefused;
    const std::size_t packed = length - 8;
    const std::size_t unpacked = unpackedLength(packed);
    const std::size_t expected = m_sink.indexTableSize(library);
    // The length is checked before anything is unpacked, so no table can overrun its buffer.
    if (expected == 0 || expected > kMaxIndexTable || unpacked != expected)
        return kRefused;
    std::vector<std::uint8_t> data(bytes + 7, bytes + 7 + packed);
    convert7to8(data.data(), packed);
    data.resize(unpacked);
    bool taken = false;
    {
        ModelLock guard(m_sink);
        taken = m_sink.takeIndexTable(library, data.data(), data.size());
    }
    if (!taken)
        return kRejected;
    answer(TParamChangeResponeHandler::kIndexTableReply, 19, table, 0);
    return kApplied;
}

TSysExReader::Result TSysExReader::readBulkDump(const std::uint8_t* bytes, std::size_t length)
{
    // F0 43 0n 7E shi slo tag(8) cat nhi nlo [block fields] data chk F7
    if (length < 21)
        return kRefused;
    std::uint32_t size = 0;
    read14(bytes + 4, &size);
    // The size field must describe this very message: chk at 6 + size, F7 right after.
    if (std::size_t(size) + 8 != length)
        return kRefused;
    if (calcChecksum(bytes + 6, long(size)) != bytes[6 + size])
        return kRefused;
    const std::uint8_t category = bytes[14];
    const int headerLength = bulkHeaderLength(category);
    if (std::size_t(headerLength) - 6 > size)
        return kRefused;
    std::uint32_t wire = 0;
    read14(bytes + 15, &wire);
    int block = 0;
    int lastBlock = 0;
    if (headerLength == 19) {
        lastBlock = bytes[17];
        block = bytes[18];
    } else {
        std::uint32_t word = 0;
        read14(bytes + 17, &word);
        block = int(word);
        read14(bytes + 19, &word);
        lastBlock = int(word);
    }
    if (block > lastBlock)
        return kRefused;
    if (!m_sink.knowsCategory(category))
        return kRefused;
    const std::size_t packed = size - std::size_t(headerLength - 6);
    std::vector<std::uint8_t> data(bytes + headerLength, bytes + headerLength + packed);
    data.resize(convert7to8(data.data(), packed));

    TSysExBulkDump dump;
    dump.category = category;
    dump.wireNumber = int(wire);
    dump.number = NS_SysExLibraryCodes::bulkNumberFromWire(category, int(wire));
    std::unique_lock<std::mutex> assemblyGuard(m_assemblyLock);
    Assembly& assembly = m_assemblies[category];
    if (block != 0 || lastBlock != 0) {
        if (block == 0) {
            // Block 0 begins a transfer whatever came before: what an abandoned one left
            // (a lost block, a lost last block) is neither kept nor joined to this one.
            assembly = Assembly();
            assembly.lastBlock = lastBlock;
            assembly.wireNumber = int(wire);
            m_sink.bulkBlocksExpected(lastBlock + 1);
        } else if (block != assembly.expectedBlock || lastBlock != assembly.lastBlock ||
                   int(wire) != assembly.wireNumber) {
            // Out of order, or of another transfer than the one being assembled: dropped,
            // and what is assembled stays for the blocks that follow it.
            return kRejected;
        }
        if (assembly.buffer.size() + data.size() > kMaxAssembled) {
            assembly = Assembly();
            return kRefused;
        }
        assembly.buffer.insert(assembly.buffer.end(), data.begin(), data.end());
        ++assembly.expectedBlock;
        m_sink.bulkBlockAccepted();
        if (block != lastBlock)
            return kApplied;
        dump.data.swap(assembly.buffer);
        assembly = Assembly();
    } else {
        assembly = Assembly();
        dump.data.swap(data);
        m_sink.bulkBlockAccepted();
    }
    assemblyGuard.unlock();
    bool taken = false;
    {
        ModelLock guard(m_sink);
        taken = m_sink.takeBulkDump(dump);
    }
    // An entry the model refuses is no reply: the waiter times out as for a lost message.
    if (!taken)
        return kRejected;
    answer(TParamChangeResponeHandler::kBulkDumpReply, category, dump.wireNumber, 0);
    return kApplied;
}
