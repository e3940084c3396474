/*
 * Records which client holds which port and answers the editor's queries about it. A call names
 * its port by identity; knownPort() turns that into the table's entry, and the records keep the
 * entry's number. The list is read and changed under m_mutex, while changed() runs after that lock
 * is released, because the observer may read the reservations and the mutex cannot be locked twice
 * by one thread.
 */
#include "host/HostPortReservation.h"

#include "host/HostStatus.h"

#include <QStringList>

#include <algorithm>

// The caller holds m_mutex. The pointer goes into the vector, so it is good only until the list
// next changes.
HostPortReservation::Reservation* HostPortReservation::find(std::uint32_t port)
{
    for (Reservation& r : m_reservations)
        if (r.port == port)
            return &r;
    return nullptr;
}

HRESULT HostPortReservation::knownPort(const CFUUIDBytes* port, const void* other,
                                       const MidiPort** known) const
{
    // other is tested for null and not used further, so a call has both its pointers checked
    // before it locks.
    if (!port || !other)
        return E_POINTER;
    *known = m_ports.byIdentity(*port);
    return *known ? S_OK : E_INVALIDARG;
}

HRESULT HostPortReservation::MPReservationState(const CFUUIDBytes* port, ULONG* state)
{
    const MidiPort* known = nullptr;
    if (const HRESULT r = knownPort(port, state, &known); r != S_OK)
        return r;
    std::lock_guard<std::mutex> lock(m_mutex);
    *state = find(known->number) ? 1 : 0;
    return S_OK;
}

HRESULT HostPortReservation::MPReservationOwner(const CFUUIDBytes* port, CFUUIDBytes* client)
{
    const MidiPort* known = nullptr;
    if (const HRESULT r = knownPort(port, client, &known); r != S_OK)
        return r;
    std::lock_guard<std::mutex> lock(m_mutex);
    const Reservation* r = find(known->number);
    // With S_FALSE *client stays as the caller left it.
    if (!r)
        return S_FALSE;
    *client = r->client;
    return S_OK;
}

HRESULT HostPortReservation::MPReservationCount(ULONG* count)
{
    if (!count)
        return E_POINTER;
    std::lock_guard<std::mutex> lock(m_mutex);
    *count = ULONG(m_reservations.size());
    return S_OK;
}

HRESULT HostPortReservation::MPReleaseAll(const CFUUIDBytes* client)
{
    if (!client)
        return E_POINTER;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reservations.erase(
            std::remove_if(m_reservations.begin(), m_reservations.end(),
                           [&](const Reservation& r) { return sameIdentifier(r.client, *client); }),
            m_reservations.end());
    }
    // The observer is called even when the client held nothing, and the inner block has released
    // m_mutex by now.
    changed();
    return S_OK;
}

HRESULT HostPortReservation::MPReservePort(ULONG code, const CFUUIDBytes* port, ULONG reserved1,
                                           const CFUUIDBytes* client, IUnknown* clientObject,
                                           ULONG reserved2)
{
    const HRESULT result = reserve(code, port, reserved1, client, clientObject, reserved2);
    // Freeing a port nobody holds gives S_FALSE and tells the observer nothing; reserving one's
    // own port again gives S_OK and does.
    if (result == S_OK)
        changed();
    return result;
}

HRESULT HostPortReservation::reserve(ULONG code, const CFUUIDBytes* port, ULONG,
                                     const CFUUIDBytes* client, IUnknown*, ULONG)
{
    const MidiPort* known = nullptr;
    if (const HRESULT r = knownPort(port, client, &known); r != S_OK)
        return r;
    std::lock_guard<std::mutex> lock(m_mutex);
    Reservation* held = find(known->number);
    // Tested before the code is looked at, so a client can neither free nor take over a port that
    // another one holds.
    if (held && !sameIdentifier(held->client, *client))
        return E_FAIL; // another client's port
    switch (code) {
    case MPRESERVE_Free:
        if (!held)
            return S_FALSE;
        // held is a pointer, so its distance from the start gives the index: the third record is
        // begin() + 2.
        m_reservations.erase(m_reservations.begin() + (held - m_reservations.data()));
        return S_OK;
    case MPRESERVE_Reserve:
        if (!held)
            m_reservations.push_back({known->number, *client});
        return S_OK;
    // A client holding input 1 and output 2 that changes to output 4 ends with 1 and 4. Removing
    // the records leaves held stale, so it is not used after this.
    case MPRESERVE_Change:
        // The client moves its port of that direction to this one.
        m_reservations.erase(std::remove_if(m_reservations.begin(), m_reservations.end(),
                                            [&](const Reservation& r) {
                                                const MidiPort* p = m_ports.byNumber(r.port);
                                                return sameIdentifier(r.client, *client) && p &&
                                                       p->output == known->output;
                                            }),
                             m_reservations.end());
        m_reservations.push_back({known->number, *client});
        return S_OK;
    default:
        return E_INVALIDARG;
    }
}

std::uint32_t HostPortReservation::reservedPort(bool output) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // 0 also means nothing found yet: with 3 and then 1 reserved, lowest goes 0, 3, 1.
    std::uint32_t lowest = 0;
    for (const Reservation& r : m_reservations) {
        const MidiPort* p = m_ports.byNumber(r.port);
        if (p && p->output == output && (lowest == 0 || r.port < lowest))
            lowest = r.port;
    }
    return lowest;
}

QString HostPortReservation::describe() const
{
    std::vector<std::uint32_t> numbers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Reservation& r : m_reservations)
            numbers.push_back(r.port);
    }
    if (numbers.empty())
        return QStringLiteral("none");
    // Sorts the copy, as m_reservations has to keep the order of reservation for reservedPorts().
    std::sort(numbers.begin(), numbers.end());
    QStringList words;
    for (std::uint32_t n : numbers)
        words << QString::number(n);
    return words.join(u' ');
}

void HostPortReservation::dropPort(std::uint32_t port)
{
    bool dropped = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto end = m_reservations.end();
        const auto kept = std::remove_if(m_reservations.begin(), end,
                                         [&](const Reservation& r) { return r.port == port; });
        // Compared before the erase, which makes both iterators invalid.
        dropped = kept != end;
        m_reservations.erase(kept, end);
    }
    if (dropped)
        changed();
}

std::vector<std::uint32_t> HostPortReservation::reservedPorts(bool output) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::uint32_t> numbers;
    for (const Reservation& r : m_reservations) {
        const MidiPort* p = m_ports.byNumber(r.port);
        if (p && p->output == output)
            numbers.push_back(r.port);
    }
    return numbers;
}

void HostPortReservation::setObserver(std::function<void()> observer)
{
    std::lock_guard<std::mutex> lock(m_observerMutex);
    m_observer = std::move(observer);
}

void HostPortReservation::changed()
{
    // Held during the call, so an observer that sets an observer or changes a reservation would
    // block on its own lock.
    std::lock_guard<std::mutex> lock(m_observerMutex);
    if (m_observer)
        m_observer();
}
