/*
 * Turns a named address such as "00name/param" into the element, index and console channel that a
 * bound object follows. Setting the address parses it into either one fixed channel or a list of
 * ranges over window channels. Assigning a server then picks the range for one window channel,
 * works out the final numbers and sets the registered flag, after which the connection is made and
 * a widget shown or hidden. The process helpers at the end read the resulting members, so they
 * give sense only after both steps. Whatever changes the server or address must first unregister,
 * because the key is computed from those same members.
 */
#include "server/TMemProxy.h"

#include "ElementNumbers.h"

#include "server/TParamInfo.h"

#include "model/NS_LookupUtility.h"
#include "server/TMemAPIBasic.h"

#include <QByteArray>
#include <QDataStream>
#include <QObject>
#include <QWidget>

#include <cmath>
#include <limits>

namespace {

// The name element of the input channels within the patch-and-names kind.
constexpr int kInputChannelNameKind = 2;
constexpr int kInputChannelNameInKind = 3;

// Window channels of the solo master switches, in the console's order of its channels.
constexpr int kSoloMasterChannels[16] = {8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7};

// Items start after the 40 window channels that the header describes.
constexpr int kFirstItemOffset = 40;

// The name map is shared by every editor; it exists while a use is held.
class LookupUse
{
public:
    // Each use takes one count and gives it back on destruction, so an early return from the parse
    // cannot leave the map held; copying is barred because a copy would release twice.
    LookupUse() { NS_LookupUtility::AddRef(); }
    ~LookupUse() { NS_LookupUtility::Release(); }
    LookupUse(const LookupUse&) = delete;
    LookupUse& operator=(const LookupUse&) = delete;
};

// An unknown name gives element, index and kind 0.
NS_LookupUtility::element_s lookupName(const QString& name, const QString& param, bool* found)
{
    NS_LookupUtility::element_s e{0, 0, 0};
    // Both byte arrays are named locals because the lookup gets bare pointers into them, which
    // must stay valid for the whole call.
    const QByteArray n = name.toLatin1();
    const QByteArray p = param.toLatin1();
    const bool ok =
        NS_LookupUtility::lookup(e, n.constData(), param.isEmpty() ? nullptr : p.constData()) != 0;
    // Cleared again after a failed lookup, so that callers can rely on kind 0 whatever the call
    // left in e.
    if (!ok)
        e = {0, 0, 0};
    if (found)
        *found = ok;
    return e;
}

// A space stands for 0: the remote names' channel numbers below 16 are written " 5".
// Anything else that is no digit reads as 0 too rather than a negative digit.
int hexDigit(char c)
{
    // Capitals only: a lower-case 'a' falls through to 0.
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= '0' && c <= '9')
        return c - '0';
    return 0;
}

// Two hexadecimal digits remain at p.
bool hasByte(const char* p)
{
    // The first test guards the second: at the terminator p[1] is not read.
    return p[0] != '\0' && p[1] != '\0';
}

} // namespace

// Reads two digits as a two's complement byte and moves p past them: "05" gives 5, "FE" gives 254
// and so -2, "38" gives 56. With fewer than two characters left it gives 0 and leaves p on the
// terminator, which ends the parser's loop.
std::int8_t TMemProxy::readHexSignedByte(const char*& p)
{
    // A short text must not move the reader past its end.
    if (!hasByte(p)) {
        while (*p)
            ++p;
        return 0;
    }
    const int value = (hexDigit(p[0]) << 4) + hexDigit(p[1]);
    p += 2;
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(value & 0xFF));
}

// Splits one item at p into name and sub and leaves p behind its ";" or on the terminator.
// "a/b/c;" gives name "a" and sub "b"; without a "/" sub comes back empty, since both strings are
// cleared first.
void TMemProxy::readString(QString& name, const char*& p, QString& sub)
{
    sub.clear();
    name.clear();
    const auto readPart = [&p](QString* into) {
        while (*p && *p != ';' && *p != '/') {
            if (into)
                into->append(QLatin1Char(*p));
            ++p;
        }
    };
    readPart(&name);
    if (*p == ';') {
        ++p;
        return;
    }
    if (*p != '/')
        return;
    ++p;
    readPart(&sub);
    // Anything after a second "/" up to the end of the item means nothing.
    while (*p == '/') {
        ++p;
        readPart(nullptr);
    }
    if (*p == ';')
        ++p;
}

// Fills the mutable members from m_namedAddress. Once ranges exist they are kept and just the
// header's channel is put back, so a new address takes effect only if m_ranges is emptied
// beforehand, as setNamedAddress does.
void TMemProxy::parseSymbolicAddress() const
{
    if (!m_ranges.empty()) {
        m_channel = m_ranges.front().channelBase;
        return;
    }

    // Channel -3 and index -1 keep memAPIReady false if the text turns out too short to parse.
    m_rangeOffset = 0;
    m_channel = -3;
    m_index = -1;
    m_kind = 1;
    m_ranges.clear();

    const QByteArray text = m_namedAddress.toLatin1();
    if (text.size() < 2)
        return;

    // Held until the function returns, as the header, the items and the stereo names are all
    // looked up below.
    LookupUse use;
    const char* p = text.constData();

    // Header: the channel, then the parameter the object follows outside any range.
    const bool channelFromRange56 = p[0] == '3' && p[1] == '8';
    // The reader moves p, so the test for "38" has to look at the digits before this call.
    m_channel = readHexSignedByte(p);
    if (channelFromRange56) {
        m_rangeOffset = 56;
        m_channel = 0;
    }
    QString name;
    QString param;
    readString(name, p, param);
    const NS_LookupUtility::element_s header = lookupName(name, param, nullptr);
    m_element = static_cast<std::int16_t>(header.element);
    m_index = static_cast<std::int16_t>(header.index);
    m_kind = header.kind;

    // Slot 0 is kept free for the header, which is filled in after the items; the items append
    // behind it.
    std::vector<Range> records(1);
    int offset = kFirstItemOffset;
    for (int item = 0; *p; ++item) {
        // An item opens with two bytes, size and channel, thus four digits. The second test looks
        // beyond p + 1 only when the first has passed.
        if (!hasByte(p) || !hasByte(p + 2))
            break;
        Range r;
        r.offset = static_cast<std::uint16_t>(offset);
        int size = readHexSignedByte(p);
        // "FD" reads as -3 and means 16 window channels.
        if (size == -3)
            size = 16;
        r.channelBase = readHexSignedByte(p);

        int mode = 0;
        const char marker = *p;
        if (marker == '=' || marker == '@' || marker == '^' || marker == '#')
            ++p;
        readString(name, p, param);
        bool found = false;
        const NS_LookupUtility::element_s e = lookupName(name, param, &found);
        switch (marker) {
        case '=':
            // Two window channels share one index in this mode, so the run covers twice as many of
            // them.
            size *= 2;
            mode = -2;
            break;
        case '@':
            mode = -3;
            break;
        case '^':
            mode = -4;
            break;
        case '#':
            // Folds the base index into the mode: base 5 is stored as -1005, and assignServer gets
            // it back as -1000 - (-1005) = 5.
            mode = -1000 - e.index;
            break;
        default:
            mode = e.index;
            break;
        }
        r.element = e.element;
        r.kind = e.kind;
        // An unknown name has kind 0 here, which later keeps the range from being registered; its
        // mode is dropped so that index 0 remains.
        r.indexOrMode = static_cast<std::int16_t>(found ? mode : 0);
        r.size = static_cast<std::int16_t>(size);

        switch (item) {
        case 1: {
            // The first two items trade places: the second one serves the 8 window channels
            // before the first one's, which moves up by 8.
            r.size = 8;
            // With a first item of size 8 at 40, the second is read at 48; it takes 40, the first
            // moves to 48, and the next offset becomes 56.
            Range earlier = r;
            earlier.offset = static_cast<std::uint16_t>(r.offset - 8);
            Range later = records.back();
            later.offset = static_cast<std::uint16_t>(later.offset + 8);
            records.back() = earlier;
            records.push_back(later);
            offset += later.size;
            break;
        }
        case 2:
            // The third item is read over; the next item takes its place.
            break;
        case 4:
            // Only the fifth item has its size 96 (hex 60) cut to 16, which also moves the offset
            // of the items after it.
            if (r.size == 96)
                r.size = 16;
            records.push_back(r);
            offset += r.size;
            break;
        default:
            records.push_back(r);
            offset += r.size;
            break;
        }
    }

    // Without items a header names a fixed channel, unless the window gives it.
    if (records.size() == 1 && m_channel >= 0)
        return;

    // The reference must not be used after the push_back below, which may move the vector's
    // storage.
    Range& head = records.front();
    head.offset = 0;
    head.size = 40;
    head.element = static_cast<std::uint16_t>(m_element);
    head.channelBase = m_channel;
    head.indexOrMode = m_index;
    head.kind = m_kind;
    if (m_kind == kInputChannelNameKind && m_element == kInputChannelNameInKind) {
        // The input names cover 32 window channels; the stereo inputs' names follow.
        head.size = 32;
        // Copied from the header so that channel base, index and kind carry over. If the stereo
        // name is unknown, the copy equals the header and is never picked, since the search takes
        // the first match.
        Range stereo = head;
        bool found = false;
        const NS_LookupUtility::element_s e = lookupName(
            QStringLiteral("kStereoInChannelName"), QStringLiteral("kChannelNameShort1"), &found);
        if (found) {
            stereo.offset = 32;
            stereo.size = 8;
            stereo.element = e.element;
        }
        records.push_back(stereo);
    }
    m_ranges = std::move(records);
}

// Unregisters before the parse overwrites element, index and channel, because the old key is built
// from them.
void TMemProxy::setNamedAddress(const QString& address)
{
    m_namedAddress = address;
    disconnectMemAPI();
    m_ranges.clear();
    parseSymbolicAddress();
}

// The element is numbered within its kind; the result is the number that the server's getters
// expect. Callers test for -1 before using it.
int TMemProxy::globalElement() const
{
    if (m_kind == 0 || m_element < 0)
        return -1;
    return TMemAPIBasic::translateElementIndex(m_kind, m_element);
}

// Meaningful only when globalElement is not negative and the binding is ready; a -1 would be
// converted to a huge unsigned value.
unsigned long TMemProxy::uniqueKey() const
{
    return TMemAPIBasic::buildUniqueKey(static_cast<unsigned long>(globalElement()), m_index,
                                        static_cast<unsigned long>(m_channel));
}

// Binds to one window channel of the server. An address whose header has channel -2 takes its
// channel from the window; another address, or a negative window channel, leaves the parsed
// members as they are.
void TMemProxy::assignServer(TMemAPIBasic* server, int windowChannel)
{
    // The registration belongs to the server it was made with.
    if (registered())
        disconnectMemAPI();
    m_server = server;

    if (!m_ranges.empty() && windowChannel >= 0 && m_ranges.front().channelBase == -2) {
        // A header without items takes its size from the server: if the element has 8 channels,
        // window channels 0 to 7 match and 8 does not. An unknown element gets size 0 and matches
        // nothing.
        if (m_ranges.size() == 1 && server) {
            Range& only = m_ranges.front();
            const int global = TMemAPIBasic::translateElementIndex(only.kind, only.element);
            only.size = global < 0 ? 0 : static_cast<std::int16_t>(server->getNumChannels(global));
        }

        const Range* range = nullptr;
        // The first match wins, so the order of the records matters wherever runs overlap.
        for (const Range& r : m_ranges) {
            if (r.offset <= windowChannel && windowChannel < r.offset + r.size) {
                range = &r;
                break;
            }
        }
        bool valid = false;
        if (!range) {
            m_rangeOffset = 0;
            // A window channel the address does not serve must not keep the address of the one
            // it served before: back to the header's, which names no console channel.
            const Range& header = m_ranges.front();
            m_element = static_cast<std::int16_t>(header.element);
            m_index = header.indexOrMode;
            m_kind = header.kind;
            m_channel = header.channelBase;
        } else {
            m_rangeOffset = range->offset;
            m_element = static_cast<std::int16_t>(range->element);
            m_index = range->indexOrMode;
            m_kind = range->kind;
            m_channel = range->channelBase;
            valid = range->kind != 0;

            // Position within the range. The channel is settled before the index because the "#"
            // mode below reads it.
            const int rel = windowChannel - m_rangeOffset;
            if (m_channel == -2)
                m_channel = static_cast<std::int16_t>(rel);
            if (m_index == -2) {
                // Pairs share an index: positions 4 and 5 both give 2.
                m_index = static_cast<std::int16_t>(rel >> 1);
            } else if (m_index == -3) {
                // Position 3 gives 7 in this mode and 6 in the next one, so the two modes
                // interleave odd and even indexes.
                m_index = static_cast<std::int16_t>(2 * rel + 1);
            } else if (m_index == -4) {
                m_index = static_cast<std::int16_t>(2 * rel);
            } else if (m_index < -999) {
                const int base = -1000 - m_index;
                // For a range at offset 58 with channel base -2 and base index 1, window channel
                // 78 has position 20: the index is 20 % 16 + 1 = 5, and the channel becomes (20 +
                // 58 - 58) / 16 = 1.
                m_index = static_cast<std::int16_t>(rel % 16 + base);
                const int remote = m_channel + m_rangeOffset - 58;
                if (remote >= 0)
                    m_channel = static_cast<std::int16_t>(remote / 16);
            }

            const int global = TMemAPIBasic::translateElementIndex(m_kind, m_element);
            if (m_kind == 1 && (global == kMatrixBalance || global == kStereoBalance) &&
                m_index == 0 && m_channel >= 0 && m_channel % 2 == 0) {
                // The balance of a pair lives on its odd channel.
                ++m_channel;
            }
            // Channel 0 maps to 8 and channel 8 to 0. Outside 0 to 15 there is no table entry, so
            // the binding stays unregistered.
            if (global == kSetupSoloMasterOn) {
                if (m_channel >= 0 && m_channel < 16)
                    m_channel = static_cast<std::int16_t>(kSoloMasterChannels[m_channel]);
                else
                    valid = false;
            }
            if (global == kMatrixModuleName || global == kStereoOutModuleName ||
                global == kStereoInChannelName) {
                // One name serves both window channels of a stereo pair.
                m_channel = static_cast<std::int16_t>(m_channel / 2);
                windowChannel /= 2;
            }
        }
        if (valid)
            setFlag(kRegistered, true);
    } else {
        // The flag alone does not prove a usable address: registering and processing also ask
        // memAPIReady.
        setFlag(kRegistered, true);
    }
    applyConnection(windowChannel);
}

// Last step of the assignment: a registered binding is shown and connected, an unregistered widget
// with an address is hidden. One without an address keeps its visibility, as does one with
// auto-hide disabled.
void TMemProxy::applyConnection(int windowChannel)
{
    QObject* object = proxyObject();
    QWidget* widget = object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
    // Rescues meters that no range has registered. The threshold test comes first, so a widget
    // passing it is held to 39 and never to the wider limit of 57.
    if (!registered() && widget) {
        // Meters follow the console's meter stream, not a parameter of the range.
        if (widget->inherits("CThresholdMeter")) {
            if (windowChannel <= 39)
                setFlag(kRegistered, true);
        } else if (widget->inherits("CMeter")) {
            if (windowChannel <= 57)
                setFlag(kRegistered, true);
        }
    }
    if (registered()) {
        if (widget && !disableAutoHide())
            widget->show();
        connectMemAPI();
    } else if (widget && !disableAutoHide() && !namedAddress().isEmpty()) {
        widget->hide();
    }
}

// Unregisters only when registerOneValue could have registered, by the same tests of readiness,
// server and element. The flag is cleared last because it is part of the condition.
void TMemProxy::disconnectMemAPI()
{
    if (registered() && memAPIReady() && assigned() && globalElement() >= 0)
        m_server->unregisterObserver(this, uniqueKey());
    setFlag(kRegistered, false);
}

// The stream travels through process disguised as a byte pointer; pasteRecordInto and copyRecordOf
// cast it back, so data must be a QDataStream for commands 2 and 3.
void TMemProxy::copyParameters(QDataStream& s, unsigned long flags)
{
    process(reinterpret_cast<const UINT8*>(&s), 3, static_cast<UInt32>(flags));
}

void TMemProxy::pasteParameters(const QDataStream& s, unsigned long flags)
{
    process(reinterpret_cast<const UINT8*>(&s), 2, static_cast<UInt32>(flags));
}

void TMemProxy::reset2defaults(unsigned long flags)
{
    process(nullptr, 1, static_cast<UInt32>(flags));
}

// showOneValue ignores command 4, so a binding built on it needs its own handling for an
// alternative default.
void TMemProxy::reset2AltDefaults(unsigned long flags)
{
    process(nullptr, 4, static_cast<UInt32>(flags));
}

// On false none of the four outputs has been written, so the caller must not read them.
bool TMemProxy::getInformation(double& value, double& min, double& max, bool& valid)
{
    const int global = globalElement();
    if (!memAPIReady() || !assigned() || global < 0)
        return false;
    min = m_server->getIndParamMin(global, m_index, m_channel);
    max = m_server->getIndParamMax(global, m_index, m_channel);
    value = m_server->getIndParam(global, m_index, m_channel);
    valid = true;
    return true;
}

void TMemProxy::setInformation(const double& value)
{
    // A range of an unknown name (kind 0) has no parameter to write to.
    if (!memAPIReady() || !assigned() || globalElement() < 0 || std::isnan(value))
        return;
    // Truncated towards zero; a value beyond the parameter word is held at its end.
    const double whole = std::trunc(value);
    // Clamping precedes the cast because converting an out-of-range double to an integer is
    // undefined. 3e9 becomes 2147483647, and -3.7 is truncated to -3.
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    const auto v =
        static_cast<std::int32_t>(whole < lowest ? lowest : (whole > highest ? highest : whole));
    // Unlike the getters, this call takes the kind and the element within it, not the global
    // element.
    m_server->setIndParam(static_cast<unsigned char>(m_kind), m_element, m_index, m_channel, v,
                          TMemAPIBasic::dirtyAllFlags());
}

// Value stays as it was for a null stream, an unreadable record or one of another parameter. The
// channel is not part of the comparison.
void TMemProxy::pasteRecordInto(const UINT8* data, std::int32_t& value) const
{
    auto* stream = const_cast<QDataStream*>(reinterpret_cast<const QDataStream*>(data));
    if (!stream)
        return;
    TParamInfoReader record(stream);
    if (record.ok() && record.identicalElements(m_element, m_index))
        value = record.value;
}

// Uses m_server unchecked for the default, so the caller must have made sure of a server and a
// known element, as showOneValue does.
std::int32_t TMemProxy::commandValue(const UINT8* data, int command, std::int32_t value)
{
    switch (command) {
    case 1:
        return m_server->getIndParamDefault(globalElement(), m_index, m_channel);
    case 2:
        pasteRecordInto(data, value);
        return value;
    case 3:
        copyRecordOf(data, value);
        return value;
    default:
        return value;
    }
}

// The thread is checked before any model value is read; on the Qt thread an unready binding or a
// command above 3 ends without calling show.
void TMemProxy::showOneValue(const UINT8* data, int command,
                             const std::function<void(std::int32_t)>& show)
{
    if (!mainThreadRunning()) {
        if (m_server)
            m_server->postObserverEvent(this);
        return;
    }
    const int global = globalElement();
    if (!memAPIReady() || !m_server || global < 0 || command > 3)
        return;
    const std::int32_t value =
        commandValue(data, command, m_server->getIndParam(global, m_index, m_channel));
    if (command == 3)
        return;
    // Only a reload counts as an assignment; defaults and pasted values are shown without the
    // count raised.
    if (command == 0)
        raiseAssignment();
    show(value);
    if (command == 0)
        lowerAssignment();
}

// Registration is tested before the thread, so an unregistered binding posts no event.
bool TMemProxy::processNow()
{
    if (!registered() || !m_server || !memAPIReady())
        return false;
    if (!mainThreadRunning()) {
        m_server->postObserverEvent(this);
        return false;
    }
    return true;
}

// NotReady means that channel, index or server is still open, NoParameter that the address names
// nothing known. The order matters, as the key is built only after both tests.
TMemProxy::Registration TMemProxy::registerOneValue()
{
    if (!memAPIReady() || !m_server)
        return Registration::NotReady;
    if (globalElement() < 0)
        return Registration::NoParameter;
    raiseAssignment();
    m_server->registerObserver(this, uniqueKey());
    lowerAssignment();
    return Registration::Registered;
}

void TMemProxy::copyRecordOf(const UINT8* data, std::int32_t value)
{
    auto* stream = const_cast<QDataStream*>(reinterpret_cast<const QDataStream*>(data));
    if (stream)
        TParamInfoWriter(*this, value, stream);
}
