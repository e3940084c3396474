/*
 * Console input ends here either as a value write on the server or as a call to a handler that an
 * owner has installed. A value first passes the preference filter, then goes to channellessValue
 * or through the server's write with linking suspended. Handlers are optional: without one, the
 * call answers false or 0, or does nothing. The memory must be attached first, since without it no
 * element has a shape and no value is written.
 */
#include "server/TConsoleInputWriter.h"

#include "ElementNumbers.h"

#include "memory/CMixerMemoryBase.h"
#include "server/TMemAPIBasic.h"
#include "server/TSysExReader.h"

#include <algorithm>

TConsoleInputWriter::TConsoleInputWriter(TMemAPIBasic& server) : m_server(server) {}

void TConsoleInputWriter::consoleOnline()
{
    // The flag is set before the server is told, so anything that setHardOnline runs at once
    // already sees consoleAnswered() as true.
    m_consoleAnswered = true;
    // On the reader's thread the server takes it to the Qt thread itself.
    m_server.setHardOnline();
}

bool TConsoleInputWriter::isOnline() const
{
    return m_server.online();
}

bool TConsoleInputWriter::meterReply(const std::uint8_t* bytes, std::size_t length)
{
    if (!meterObserver)
        return false;
    meterObserver(bytes, length);
    return true;
}

bool TConsoleInputWriter::timeCodeReply(const std::uint8_t* bytes, std::size_t length)
{
    if (!timeCodeObserver)
        return false;
    timeCodeObserver(bytes, length);
    return true;
}

void TConsoleInputWriter::lockModel()
{
    m_server.lock();
}

void TConsoleInputWriter::unlockModel()
{
    m_server.unlock();
}

bool TConsoleInputWriter::elementShape(std::uint32_t element, std::uint32_t* params,
                                       std::uint32_t* channels) const
{
    // On false, params and channels are left untouched, so the caller must test the answer before
    // using them.
    if (!m_memory || element >= m_memory->GetElementArraySize())
        return false;
    const CElement* e = m_memory->GetElements()[element];
    if (!e)
        return false;
    *params = e->GetNumParams();
    // An element without channels still has its one value, which the console sends as
    // channel 0.
    *channels = std::max<std::uint32_t>(e->GetNumChannels(), 1);
    return true;
}

bool TConsoleInputWriter::passesFilter(std::uint32_t element, std::uint32_t index) const
{
    // The flags are atomic and read once, so one call decides on one set of preferences even if
    // they change meanwhile. Indexes of kBackupKeySelect outside 23 to 28 match no test and pass.
    const std::uint32_t flags = m_preferences;
    if (element == kBackupKeySelect) {
        if (index >= 24 && index <= 28)
            return flags & (1u << 1);
        if (index == 23)
            return flags & (1u << 3);
    }
    if (element == kHlvrdWindow)
        return (flags & (1u << 4)) && !m_windowCommandsHeld;
    return true;
}

// The server gets the channel as a negative number: 0 becomes -1 and 17 becomes -18. The extra -1
// is what tells the console's channel 0 from a plain 0.
void TConsoleInputWriter::writeConsoleValue(std::uint32_t element, std::uint32_t index,
                                            std::uint32_t channel, std::int32_t value)
{
    if (!m_memory || element >= m_memory->GetElementArraySize() || !passesFilter(element, index))
        return;
    if (const CElement* e = m_memory->GetElements()[element]; e && e->GetNumChannels() == 0) {
        if (channel == 0 && channellessValue)
            channellessValue(element, index, value);
        return;
    }
    // The console has already applied its own linked changes; repeating them here would
    // overwrite the partners it sends next. The preference that switches linking is exempt.
    const bool keepLinks = element == kSetupPreference && index == 0 && channel == 17;
    // The previous setting is kept and put back after the write, not simply switched on, so a
    // model whose linking was already off stays that way.
    const std::uint8_t linking = m_memory->GetGroupPairEnable();
    if (!keepLinks)
        m_memory->SetGroupPairEnable(0);
    // -1 - channel marks the value as the console's: it is not sent back.
    m_lastWriteResult = m_server.setIndParamAndDirty(int(element), int(index), -1 - int(channel),
                                                     value, TSysExReader::kConsoleInputPlanes);
    if (!keepLinks)
        m_memory->SetGroupPairEnable(linking);
    // The signal follows both the write and the restored linking, so a listener that runs at once
    // meets neither half done.
    if (element == kBackupKeySelect && index >= 24 && index <= 28)
        m_server.emitChannelChanged();
}

bool TConsoleInputWriter::applyFunction(const TSysExFunction& function)
{
    if (!functionHandler)
        return false;
    const bool done = functionHandler(function);
    // A function that the handler refused leaves the dirty mark as it was.
    if (done)
        m_documentDirty = true;
    return done;
}

void TConsoleInputWriter::changesApplied()
{
    if (notifyChanges)
        notifyChanges();
}

std::size_t TConsoleInputWriter::indexTableSize(int library) const
{
    return indexTableSizeHandler ? indexTableSizeHandler(library) : 0;
}

bool TConsoleInputWriter::takeIndexTable(int library, const std::uint8_t* table, std::size_t length)
{
    if (!indexTableHandler || !indexTableHandler(library, table, length))
        return false;
    m_documentDirty = true;
    return true;
}

bool TConsoleInputWriter::knowsCategory(std::uint8_t category) const
{
    return categoryHandler && categoryHandler(category);
}

bool TConsoleInputWriter::takeBulkDump(const TSysExBulkDump& dump)
{
    if (!bulkDumpHandler || !bulkDumpHandler(dump))
        return false;
    m_documentDirty = true;
    return true;
}

void TConsoleInputWriter::bulkBlocksExpected(int count)
{
    if (bulkTotalAdded)
        bulkTotalAdded(count);
}

void TConsoleInputWriter::bulkBlockAccepted()
{
    if (bulkBlockTaken)
        bulkBlockTaken();
}
