/*
 * Turns descriptor text into parameter addresses and carries channel names between widgets and
 * console memory, one character per parameter. Names are read and written with the same halving of
 * paired channels and the same length, so one call undoes the other's layout. Observers for names
 * are registered and removed through one shared walk over the title list, which keeps the two sets
 * of keys alike while the list and the parameter counts stay the same.
 */
#include "widgets/PatchMatrixMemory.h"

#include "ElementNumbers.h"
#include "server/TMemAPI.h"
#include "server/TMemAPIBasic.h"
#include "server/TMemProxy.h"

#include <QObject>

namespace {

// Parses an address the way a bound widget does, without binding anything.
class AddressProbe : public TMemProxy
{
public:
    // The parse happens here, so globalElement() and resolvedIndex() can be read as soon as the
    // probe exists.
    explicit AddressProbe(const QString& address) { setNamedAddress(address); }
    void connectMemAPI() override {}
    void process(const UINT8*, int, UInt32) override {}
    QObject* proxyObject() override { return nullptr; }
    int resolvedIndex() const { return m_index; }
};

// These elements hold one name for two channels: channels 4 and 5 both use entry 2.
bool namesAPair(int element)
{
    return element == kMatrixModuleName || element == kStereoOutModuleName ||
           element == kStereoInChannelName;
}

std::uint32_t paramCount(TMemAPIBasic* server, int element)
{
    // A null server, or one that is not a TMemAPI, fails the cast and gives 0, which makes
    // forEachNameKey() visit nothing.
    const auto* console = dynamic_cast<const TMemAPI*>(server);
    return console && element >= 0 ? console->getNumParams(std::uint32_t(element)) : 0;
}

template <typename Visit>
void forEachNameKey(TMemAPIBasic* server, const MatrixTitleList& titles, Visit visit)
{
    for (const MatrixTitleElement& e : titles) {
        // Negative numbers must be dropped before the casts to unsigned below, which would turn
        // them into huge ones.
        if (e.nameElement < 0 || e.firstChannel < 0 || e.nameIndex < 0)
            continue;
        const std::uint32_t params = paramCount(server, e.nameElement);
        for (int channel = e.firstChannel; channel < e.firstChannel + e.count; ++channel)
            for (std::uint32_t index = 0; index < params; ++index)
                visit(TMemAPIBasic::buildUniqueKey(static_cast<unsigned long>(e.nameElement),
                                                   int(index),
                                                   static_cast<unsigned long>(channel)));
    }
}

} // namespace

MatrixAddress resolveMatrixAddress(const QString& namedAddress)
{
    const AddressProbe probe(namedAddress.trimmed());
    MatrixAddress out;
    out.element = probe.globalElement();
    // The index counts only with a known element, so a caller never gets half an address.
    out.index = out.element >= 0 ? probe.resolvedIndex() : -1;
    return out;
}

int matrixDescriptorNumber(const QString& field)
{
    // Text that is no number gives 0, which createDynamicStringList() takes as no table.
    return field.trimmed().toInt();
}

void createDynamicStringList(TMemAPIBasic* server, int tableId, QStringList& out)
{
    out.clear();
    if (server && tableId > 0)
        server->stringTable(tableId, out);
}

QString GetChannelName(TMemAPIBasic* server, int element, int firstIndex, int length, int channel)
{
    if (!server)
        return QString();
    if (namesAPair(element))
        channel /= 2;
    QByteArray text;
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<char>(
            server->getIndParam(std::uint32_t(element), std::uint32_t(firstIndex + i), channel) &
            0xFF);
        // The zero ends the name even when length leaves room for more.
        if (c == '\0')
            break;
        text.append(c);
    }
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    // An empty name is a name still: not the null string of a missing one.
    return text.isEmpty() ? QString(QLatin1String("")) : QString::fromLatin1(text);
}

void SetChannelName(TMemAPIBasic* server, int element, int firstIndex, int length, int channel,
                    const QString& text)
{
    if (!server || element < 0)
        return;
    if (namesAPair(element))
        channel /= 2;
    // Every position is written, so the tail of a longer old name is overwritten with blanks,
    // which GetChannelName() strips again.
    for (int i = 0; i < length; ++i) {
        std::int32_t c = ' ';
        if (i < text.size()) {
            const char16_t code = text.at(i).unicode();
            c = code < 256 ? std::int32_t(code) : 0;
        }
        server->setIndParam(element, firstIndex + i, channel, c, TMemAPIBasic::dirtyAllFlags(),
                            TMemAPIBasic::kPost);
    }
}

void regist_title_helper(TMemAPIBasic* server, const MatrixTitleList& titles, TMemProxyBasic* proxy)
{
    if (!server || !proxy)
        return;
    forEachNameKey(server, titles, [&](unsigned long key) {
        server->registerObserver(proxy, key, nullptr, false);
    });
}

void unregist_title_helper(TMemAPIBasic* server, const MatrixTitleList& titles,
                           TMemProxyBasic* proxy)
{
    if (!server || !proxy)
        return;
    forEachNameKey(server, titles,
                   [&](unsigned long key) { server->unregisterObserver(proxy, key); });
}
