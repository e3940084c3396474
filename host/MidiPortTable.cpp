#include "host/MidiPortTable.h"

#include "host/HostStatus.h"

#include <cstdlib>
#include <cstring>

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

unsigned short* mallocName(const QString& name)
{
    const size_t units = size_t(name.size()) + 1;
    auto* text = static_cast<unsigned short*>(std::malloc(units * sizeof(unsigned short)));
    if (!text)
        return nullptr;
    std::memcpy(text, name.utf16(), (units - 1) * sizeof(unsigned short));
    text[units - 1] = 0;
    return text;
}

} // namespace

MidiPortTable::MidiPortTable()
    : m_ports{
          {LoopbackIn, LoopbackInIdentity, QStringLiteral("Loopback"), false, 0},
          {ConsoleIn, ConsoleInIdentity, QStringLiteral("Emulated console"), false, 0},
          {LoopbackOut, LoopbackOutIdentity, QStringLiteral("Loopback"), true, LoopbackIn},
          {ConsoleOut, ConsoleOutIdentity, QStringLiteral("Emulated console"), true, 0},
      }
{
}

const MidiPort* MidiPortTable::byNumber(std::uint32_t number) const
{
    for (const MidiPort& port : m_ports)
        if (port.number == number && isPlugged(port.number))
            return &port;
    return nullptr;
}

const MidiPort* MidiPortTable::find(const QString& numberOrName, bool output) const
{
    bool isNumber = false;
    const std::uint32_t number = numberOrName.toUInt(&isNumber);
    for (const MidiPort& port : m_ports) {
        if (port.output != output || !isPlugged(port.number))
            continue;
        if (isNumber ? port.number == number
                     : port.name.compare(numberOrName, Qt::CaseInsensitive) == 0)
            return &port;
    }
    return nullptr;
}

const MidiPort* MidiPortTable::byIdentity(const CFUUIDBytes& identity) const
{
    for (const MidiPort& port : m_ports)
        if (sameIdentifier(port.identity, identity) && isPlugged(port.number))
            return &port;
    return nullptr;
}

tagMPPORTDATA MidiPortTable::listFor(bool output) const
{
    std::vector<const MidiPort*> chosen;
    for (const MidiPort& port : m_ports)
        if (port.output == output && isPlugged(port.number))
            chosen.push_back(&port);
    tagMPPORTDATA list{0, nullptr};
    if (chosen.empty())
        return list;
    list.ports = static_cast<tagMPPORTRECORD*>(std::calloc(chosen.size(), sizeof(tagMPPORTRECORD)));
    if (!list.ports)
        return list;
    list.count = ULONG(chosen.size());
    for (size_t i = 0; i < chosen.size(); ++i) {
        list.ports[i].number = chosen[i]->number;
        list.ports[i].identity = chosen[i]->identity;
        list.ports[i].name = mallocName(chosen[i]->name);
    }
    return list;
}

bool MidiPortTable::setPlugged(std::uint32_t number, bool plugged)
{
    bool known = false;
    for (const MidiPort& port : m_ports)
        known = known || port.number == number;
    if (!known || number >= 32)
        return false;
    if (plugged)
        m_unplugged.fetch_and(~(1u << number));
    else
        m_unplugged.fetch_or(1u << number);
    return true;
}

bool MidiPortTable::isPlugged(std::uint32_t number) const
{
    return number >= 32 || (m_unplugged.load() & (1u << number)) == 0;
}
