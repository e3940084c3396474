/*
 * Turns a raw MIDI byte stream into event records and delivers them to observers, and also lists
 * and names the ports of an accessor. read splits each chunk with readShort and readLong, which
 * assemble a record in m_event; pushEvent copies it into the pusher's queue, and the pusher thread
 * calls doEvent to reach the observers. A long message collects in m_long, which survives between
 * calls of read, so it may span several chunks. Its array changes owner with the record: parser,
 * queue, then doEvent, which destroys it.
 */
#include "server/TMIDITransport.h"

#include "server/MIDIPortList.h"
#include "server/TMIDIEventPushThread.h"
#include "transport/IMIDIPortAccessor.h"

#include <QMutexLocker>

#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// It contains a semicolon itself, so the identity must be cut off before the port text is split at
// semicolons.
const QString kIdentitySeparator = QStringLiteral("<;>");

// The copy is zero-terminated and comes from malloc, to match the free in releaseMIDIPorts. Empty
// text gives a string of just the terminator; null means no memory.
unsigned short* copyName(const QString& text)
{
    const std::size_t units = std::size_t(text.size());
    auto* copy = static_cast<unsigned short*>(std::malloc((units + 1) * sizeof(unsigned short)));
    if (!copy)
        return nullptr;
    if (units)
        std::memcpy(copy, text.utf16(), units * sizeof(unsigned short));
    copy[units] = 0;
    return copy;
}

CFUUIDBytes bytesOf(const QUuid& identity)
{
    CFUUIDBytes bytes{};
    const QByteArray rfc = identity.toRfc4122();
    std::memcpy(bytes.byte, rfc.constData(), sizeof bytes.byte);
    return bytes;
}

} // namespace

// A list that still has entries is left untouched, so it must go through releaseMIDIPorts before
// it is filled again.
void TMIDITransport::MIDIPorts(IMIDIPortAccessor* accessor, bool output, void* list)
{
    auto* ports = static_cast<MIDIPortList*>(list);
    if (!accessor || !ports || ports->entries)
        return;
    const int count = accessor->numberOfPlugs(output);
    ports->count = 0;
    if (count <= 0)
        return;
    // Zeroed memory leaves a null name in entries that get no text, which releaseMIDIPorts can
    // free without harm.
    ports->entries =
        static_cast<MIDIPortEntry*>(std::calloc(std::size_t(count), sizeof(MIDIPortEntry)));
    if (!ports->entries)
        return;
    ports->count = count;

    // The port text leads, so that the ports come in the order of their numbers' and names'
    // text; the identity rides along behind a separator no port text contains.
    QStringList texts;
    const QMap<QUuid, QString> plugs = accessor->plugs(output);
    for (auto it = plugs.constBegin(); it != plugs.constEnd(); ++it)
        texts << it.value() + kIdentitySeparator + it.key().toString();
    // This is text order, not numeric order: a port text starting with 10; comes before one
    // starting with 2;.
    texts.sort(Qt::CaseSensitive);

    // A table shorter than its count leaves the rest of the entries empty; a longer one is
    // cut to the count.
    for (int i = 0; i < count && i < texts.size(); ++i) {
        const QString& text = texts.at(i);
        // For the text 2;Desk the joined string is cut back to 2;Desk, which then gives number 2
        // and name Desk.
        const int cut = int(text.lastIndexOf(kIdentitySeparator));
        const QString value = text.left(cut);
        MIDIPortEntry& entry = ports->entries[i];
        entry.identity = bytesOf(QUuid(text.mid(cut + kIdentitySeparator.size())));
        const QStringList parts = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        entry.number = parts.isEmpty() ? 0 : parts.at(0).toInt();
        entry.name = copyName(parts.size() > 1 ? parts.at(1) : QString());
    }
}

void TMIDITransport::releaseMIDIPorts(MIDIPortList& list)
{
    for (int i = 0; list.entries && i < list.count; ++i)
        std::free(list.entries[i].name);
    std::free(list.entries);
    list.entries = nullptr;
    list.count = 0;
}

// Both tables are indexed by status >> 4: 0x90 gives index 9, type 0x40 and 3 bytes; 0xC0 gives
// index 12, type 0x200 and 2 bytes.
const std::uint32_t TMIDITransport::mpevent_short[16] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0};
const int TMIDITransport::high_lengths[16] = {0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 2, 2, 3, 0};

TMIDITransport::TMIDITransport(IMIDIPortAccessor* accessor) : m_accessor(accessor)
{
    m_event.type = kNoEvent;
}

TMIDITransport::~TMIDITransport()
{
    // Set first, so that the pusher thread delivers nothing more while it is being stopped. The
    // thread must have ended before the members go, since it calls doEvent on this object.
    m_closing = true;
    stopPusherThread();
    dropLongMessage();
}

int TMIDITransport::AddRef()
{
    return ++m_refCount;
}

int TMIDITransport::Release()
{
    // Kept in a local because no member may be touched after the delete. The transport must
    // therefore have been created with new.
    const int left = --m_refCount;
    if (left == 0) {
        m_closing = true;
        delete this;
    }
    return left;
}

void TMIDITransport::registerMIDIobserver(TMIDIReaderRefConInterface* observer)
{
    // doEvent holds the same lock while it calls the observers, so an observer must not register
    // another from within its read.
    QMutexLocker guard(&m_observerLock);
    if (observer && !m_observers.contains(observer))
        m_observers.append(observer);
}

// Without a pusher the parser still consumes bytes, but pushEvent drops what it assembles.
void TMIDITransport::startPusherThread()
{
    if (m_pusher)
        return;
    m_pusher = new TMIDIEventPushThread(this);
    m_pusher->start(QThread::TimeCriticalPriority);
}

void TMIDITransport::stopPusherThread()
{
    if (!m_pusher)
        return;
    // The order matters: the thread finishes the event in hand and ends, and only then is the
    // queue emptied. pushEvent uses m_pusher without a lock, so read must not run meanwhile.
    m_pusher->requestStop();
    m_pusher->wait();
    // What the thread did not hand on still owns its arrays.
    m_pusher->dropQueued();
    delete m_pusher;
    m_pusher = nullptr;
}

// The pointer travels as plain bytes inside the record, and memcpy reads it back without relying
// on alignment. A short message's record has zeros there, which gives null.
std::vector<std::uint8_t>* TMIDITransport::longData(const tagMPEVENT& event)
{
    std::vector<std::uint8_t>* array = nullptr;
    static_assert(sizeof array <= sizeof event.reserved3, "the array fits the record");
    std::memcpy(&array, event.reserved3, sizeof array);
    return array;
}

void TMIDITransport::dropLongMessage()
{
    delete m_long;
    m_long = nullptr;
    m_event = tagMPEVENT{};
    m_event.type = kNoEvent;
}

// Once the pusher has accepted a long message, the queue owns its array, so m_long is cleared
// without a delete. The record is reset in either case, ready for the next message.
void TMIDITransport::pushEvent(bool isLong)
{
    bool queued = false;
    if (m_pusher) {
        if (isLong) {
            m_event.data = m_long->data();
            std::memcpy(m_event.reserved3, &m_long, sizeof m_long);
        }
        queued = m_pusher->pushEvent(&m_event);
    }
    // A message nobody takes, or a full queue, drops the event and its array.
    if (isLong && !queued)
        delete m_long;
    m_long = nullptr;
    m_event = tagMPEVENT{};
    m_event.type = kNoEvent;
}

// Answers the number of bytes used, at least 1, so that read moves on. The bytes 90 3C 64 give
// type 0x40, channel 0 and data 3C and 64; with 90 3C 80 the answer is 2 and 80 is parsed next.
int TMIDITransport::readShort(int length, const std::uint8_t* bytes)
{
    const int status = bytes[0];
    const int size = high_lengths[status >> 4];
    if (length < size)
        return length; // cut off at the end of the bytes: dropped
    // A status byte where a data byte belongs ends the broken message there; that byte is
    // then taken afresh.
    for (int i = 1; i < size; ++i)
        if (bytes[i] >= 0x80)
            return i;
    m_event = tagMPEVENT{};
    m_event.type = mpevent_short[status >> 4];
    m_event.channel = std::uint32_t(status & 0x0F);
    m_event.length = 0;
    m_event.shortData[0] = bytes[1];
    // A two-byte message must not touch bytes[2], which may lie beyond the chunk.
    m_event.shortData[1] = size == 3 ? bytes[2] : 0;
    pushEvent(false);
    return size;
}

// Starts a long message or continues the one in m_long, and answers the bytes used. When
// continuing, the first byte must be a data byte or 0xF7, as read checks; otherwise nothing would
// be used and read would not advance.
int TMIDITransport::readLong(int length, const std::uint8_t* bytes)
{
    int taken = 0;
    if (!m_long) {
        m_long = new (std::nothrow) std::vector<std::uint8_t>;
        if (!m_long)
            return 1;
        m_event = tagMPEVENT{};
        m_event.type = bytes[0] == 0xF0 ? kLongF0 : kLongF7;
        m_event.channel = 0;
        taken = 1;
    }
    // The message's data bytes, and the 0xF7 that ends it; a status byte of another message
    // is left for the parser, so that two messages of one chunk stay two.
    while (taken < length && bytes[taken] < 0x80)
        ++taken;
    const bool complete = taken < length && bytes[taken] == 0xF7;
    if (complete)
        ++taken;
    try {
        m_long->insert(m_long->end(), bytes, bytes + taken);
    } catch (const std::bad_alloc&) {
        dropLongMessage();
        return taken;
    }
    if (complete) {
        // The length leaves out the first byte, which doEvent skips: F0 43 10 F7 is stored as 4
        // bytes with length 3.
        m_event.length = std::uint32_t(m_long->size() - 1);
        pushEvent(true);
    }
    return taken;
}

// read uses this to close an interrupted message: F0 43 followed by 90 is delivered as F0 43 F7
// before 90 is parsed.
bool TMIDITransport::pushLongEvent(int, const unsigned char* bytes)
{
    static const std::uint8_t end = 0xF7;
    readLong(1, &end);
    return bytes && bytes[0] == 0xF7;
}

int TMIDITransport::read(int length, const void* data)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    int i = 0;
    // The closing flag is checked for each message, so a transport going down stops in the middle
    // of a chunk.
    while (!m_closing && bytes && i < length) {
        const std::uint8_t b = bytes[i];
        if (m_long) {
            if (b < 0x80 || b == 0xF7) {
                i += readLong(length - i, bytes + i);
                continue;
            }
            // Another status byte ends the message as if its 0xF7 had come, and is then
            // taken afresh.
            pushLongEvent(1, &b);
        }
        if (b >= 0x80 && b < 0xF0) {
            i += readShort(length - i, bytes + i);
        } else if (b == 0xF0 || b == 0xF7) {
            i += readLong(length - i, bytes + i);
        } else if (b >= 0xF0) {
            ++i; // system common and real-time bytes stand alone
        } else {
            // Data bytes without a status (running status is not received).
            while (i < length && bytes[i] < 0x80)
                ++i;
        }
    }
    return 0;
}

// Observers are called under the lock, one after another. After a call without keepData the data
// pointer is dead, so an observer must copy what it wants to keep.
void TMIDITransport::doEvent(tagMPEVENT* event, bool keepData)
{
    const bool isLong = (event->type & kLongMask) != 0;
    std::vector<std::uint8_t>* array = isLong ? longData(*event) : nullptr;
    if (isLong && !keepData && array)
        event->data = array->data() + 1;
    if (!m_closing) {
        QMutexLocker guard(&m_observerLock);
        for (TMIDIReaderRefConInterface* observer : std::as_const(m_observers))
            observer->read(0, event);
    }
    // Done even when closing kept the event from the observers, since this record is the array's
    // last owner.
    if (isLong && !keepData)
        delete array;
}

namespace {

// The number is the text before the first semicolon, so 3;Desk gives 3. Text that is no number
// gives 0, just like an absent identity.
int portNumberOf(const QMap<QUuid, QString>& map, const QUuid& identity)
{
    const auto it = map.constFind(identity);
    if (it == map.constEnd())
        return 0;
    return it.value().section(QLatin1Char(';'), 0, 0).toInt();
}

} // namespace

int TMIDITransport::getInpDescriptorPort(const QUuid& identity) const
{
    return m_accessor ? portNumberOf(m_accessor->plugs(false), identity) : 0;
}

int TMIDITransport::getOutDescriptorPort(const QUuid& identity) const
{
    return m_accessor ? portNumberOf(m_accessor->plugs(true), identity) : 0;
}

QString TMIDITransport::friendlyName(const QUuid& identity) const
{
    QString name;
    if (m_accessor) {
        // Outputs are searched first, and the first map that holds the identity settles the name,
        // even when it turns out empty.
        for (const bool output : {true, false}) {
            const QMap<QUuid, QString> map = m_accessor->plugs(output);
            const auto it = map.constFind(identity);
            if (it == map.constEnd())
                continue;
            const QString& text = it.value();
            const int semicolon = int(text.indexOf(QLatin1Char(';')));
            // For 2;<[Out]>Desk this leaves <[Out]>Desk, and removing the marker gives Desk. Text
            // without a semicolon counts as having no name.
            name = semicolon < 0 ? QString() : text.mid(semicolon + 1);
            name.remove(QStringLiteral("<[Inp]>")).remove(QStringLiteral("<[Out]>"));
            break;
        }
    }
    return name.isEmpty() ? identity.toString() : name;
}
