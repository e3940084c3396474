/*
 * Keeps the built-in ports and the JACK ports in one growing deque and answers look-ups by number,
 * name, direction or identity. Readers take the lock shared and return pointers into the deque;
 * these outlive the lock because appending to a deque moves no element and an entry's port is
 * const. Once the table is built only addJackPort changes the deque, so it alone locks
 * exclusively. The plugged flag is atomic and is flipped under the shared lock.
 */
#include "host/MidiPortTable.h"

#include "host/HostStatus.h"

#include <QCryptographicHash>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Fixed identities, so that the ports the editor saves in its preferences are found
// again in the next run.
constexpr CFUUIDBytes LoopbackInIdentity =
    MakeCFUUIDBytes(0x31F3153B, 0xB001, 0x4D11, 0xBF, 0x33, 0x3E, 0x8A, 0xB7, 0x2D, 0xD6, 0xE6);
constexpr CFUUIDBytes ConsoleInIdentity =
    MakeCFUUIDBytes(0x21A597A9, 0xC452, 0x4017, 0xAA, 0x5D, 0x9A, 0x3C, 0x2B, 0x62, 0x82, 0x24);
constexpr CFUUIDBytes LoopbackOutIdentity =
    MakeCFUUIDBytes(0xAF99A619, 0x84D4, 0x4D30, 0xAF, 0x13, 0x59, 0x48, 0xAA, 0x46, 0x0C, 0x6A);
constexpr CFUUIDBytes ConsoleOutIdentity =
    MakeCFUUIDBytes(0x0FB077F6, 0x57C1, 0x40E0, 0x8D, 0x29, 0x85, 0xCA, 0x27, 0x7A, 0x16, 0x9C);

// The result is zero-terminated and belongs to the caller, who releases it with free; null when
// malloc fails.
unsigned short* mallocName(const QString& name)
{
    // One unit more for the terminator: "Loopback" has 8 units, so 9 are allocated.
    const size_t units = size_t(name.size()) + 1;
    auto* text = static_cast<unsigned short*>(std::malloc(units * sizeof(unsigned short)));
    if (!text)
        return nullptr;
    std::memcpy(text, name.utf16(), (units - 1) * sizeof(unsigned short));
    text[units - 1] = 0;
    return text;
}

} // namespace

// The order of these insertions must follow the constants in the header, because entry() finds a
// port by its position alone: LoopbackIn (1) goes in first, ConsoleOut (4) fourth, and the next
// port added becomes FirstJackPort (5).
MidiPortTable::MidiPortTable()
{
    m_entries.emplace_back(
        MidiPort{LoopbackIn, LoopbackInIdentity, QStringLiteral("Loopback"), false, 0}, true);
    m_entries.emplace_back(
        MidiPort{ConsoleIn, ConsoleInIdentity, QStringLiteral("Emulated console"), false, 0}, true);
    m_entries.emplace_back(
        MidiPort{LoopbackOut, LoopbackOutIdentity, QStringLiteral("Loopback"), true, LoopbackIn},
        true);
    m_entries.emplace_back(
        MidiPort{ConsoleOut, ConsoleOutIdentity, QStringLiteral("Emulated console"), true, 0},
        true);
}

// Ignores the plugged flag, which is left to the callers. Zero is refused before the subtraction,
// where it would wrap around; with four entries, 4 gives index 3 and 5 gives null.
const MidiPortTable::Entry* MidiPortTable::entry(std::uint32_t number) const
{
    if (number == 0 || number > m_entries.size())
        return nullptr;
    return &m_entries[number - 1];
}

// The copies carry no plugged state; isPlugged tells it by number.
std::vector<MidiPort> MidiPortTable::ports() const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    std::vector<MidiPort> all;
    all.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        all.push_back(e.port);
    return all;
}

const MidiPort* MidiPortTable::byNumber(std::uint32_t number) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    const Entry* e = entry(number);
    // Tells the state at this moment only: the port may be unplugged while the caller still holds
    // the pointer, which stays valid.
    return e && e->plugged.load() ? &e->port : nullptr;
}

const MidiPort* MidiPortTable::find(const QString& numberOrName, bool output) const
{
    bool isNumber = false;
    // Text that reads as a number is compared with numbers alone, never with names. "3" finds
    // LoopbackOut among the outputs and nothing among the inputs.
    const std::uint32_t number = numberOrName.toUInt(&isNumber);
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    const MidiPort* anyCase = nullptr;
    for (const Entry& e : m_entries) {
        if (e.port.output != output || !e.plugged.load())
            continue;
        if (isNumber ? e.port.number == number : e.port.name == numberOrName)
            return &e.port;
        // JACK names differ in case alone, so the exact one goes first.
        if (!isNumber && !anyCase && e.port.name.compare(numberOrName, Qt::CaseInsensitive) == 0)
            anyCase = &e.port;
    }
    // Reached only when no exact name matched in the whole scan; it is then the first port that
    // differs in case alone, or null.
    return anyCase;
}

const MidiPort* MidiPortTable::jackPort(const QString& name, bool output) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const Entry& e : m_entries)
        if (e.port.jack && e.port.output == output && e.port.name == name)
            return &e.port;
    return nullptr;
}

const MidiPort* MidiPortTable::byIdentity(const CFUUIDBytes& identity) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const Entry& e : m_entries)
        if (sameIdentifier(e.port.identity, identity) && e.plugged.load())
            return &e.port;
    return nullptr;
}

tagMPPORTDATA MidiPortTable::listFor(bool output) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    std::vector<const MidiPort*> chosen;
    for (const Entry& e : m_entries)
        if (e.port.output == output && e.plugged.load())
            chosen.push_back(&e.port);
    tagMPPORTDATA list{0, nullptr};
    // An empty direction answers count 0 and a null pointer, without asking calloc for zero
    // records.
    if (chosen.empty())
        return list;
    list.ports = static_cast<tagMPPORTRECORD*>(std::calloc(chosen.size(), sizeof(tagMPPORTRECORD)));
    if (!list.ports)
        return list;
    // Set only once the records exist, so a failed allocation also reads as an empty list.
    list.count = ULONG(chosen.size());
    for (size_t i = 0; i < chosen.size(); ++i) {
        list.ports[i].number = chosen[i]->number;
        list.ports[i].identity = chosen[i]->identity;
        // May be null when memory runs out; the record still counts in the list.
        list.ports[i].name = mallocName(chosen[i]->name);
    }
    return list;
}

CFUUIDBytes MidiPortTable::jackIdentity(const QString& name, bool output)
{
    // A name-based UUID (version 5) of the direction and the full name: a port keeps its
    // identity across runs, and the two directions of one name never share one.
    const QByteArray text =
        (output ? QByteArrayLiteral("jack:out:") : QByteArrayLiteral("jack:in:")) + name.toUtf8();
    // SHA-1 gives 20 bytes, of which the identity takes the first 16.
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Sha1);
    CFUUIDBytes identity{};
    std::memcpy(identity.byte, hash.constData(), sizeof identity.byte);
    // The high half of byte 6 becomes the version and the top two bits of byte 8 the variant: 0xAB
    // turns into 0x5B here, and 0xFF into 0xBF below.
    identity.byte[6] = UInt8((identity.byte[6] & 0x0F) | 0x50);
    identity.byte[8] = UInt8((identity.byte[8] & 0x3F) | 0x80);
    return identity;
}

const MidiPort* MidiPortTable::addJackPort(const QString& name, bool output, bool* added)
{
    if (added)
        *added = false;
    // Held over both the search and the append, so two threads that add the same name cannot make
    // two entries or hand out one number twice.
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    // A known port is returned as it is: one that was unplugged stays so until setPlugged is
    // called.
    for (const Entry& e : m_entries)
        if (e.port.jack && e.port.output == output && e.port.name == name)
            return &e.port;
    // The four built-in ports do not count: the table is full at 516 entries.
    if (m_entries.size() - (FirstJackPort - 1) >= MaxJackPorts)
        return nullptr;
    MidiPort port{
        std::uint32_t(m_entries.size() + 1), jackIdentity(name, output), name, output, 0, true};
    m_entries.emplace_back(std::move(port), true);
    if (added)
        *added = true;
    return &m_entries.back().port;
}

bool MidiPortTable::setPlugged(std::uint32_t number, bool plugged)
{
    // Shared is enough, since the deque itself does not change and the flag is atomic.
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    const Entry* e = entry(number);
    if (!e)
        return false;
    e->plugged.store(plugged);
    return true;
}

bool MidiPortTable::isPlugged(std::uint32_t number) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    const Entry* e = entry(number);
    // A number that names no port answers true, so this cannot tell whether a port exists.
    return !e || e->plugged.load();
}
