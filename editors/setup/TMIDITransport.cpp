#include "editors/setup/TMIDITransport.h"

#include "editors/setup/MIDIPortList.h"
#include "transport/IMIDIPortAccessor.h"

#include <QStringList>

#include <cstdlib>
#include <cstring>

namespace {

const QString kIdentitySeparator = QStringLiteral("<;>");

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

void TMIDITransport::MIDIPorts(IMIDIPortAccessor* accessor, bool output, void* list)
{
    auto* ports = static_cast<MIDIPortList*>(list);
    if (!accessor || !ports || ports->entries)
        return;
    const int count = accessor->numberOfPlugs(output);
    ports->count = 0;
    if (count <= 0)
        return;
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
    texts.sort(Qt::CaseSensitive);

    // A table shorter than its count leaves the rest of the entries empty; a longer one is
    // cut to the count.
    for (int i = 0; i < count && i < texts.size(); ++i) {
        const QString& text = texts.at(i);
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
