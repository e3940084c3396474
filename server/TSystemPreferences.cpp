/*
 * Keeps the values that were set apart from their defaults, and mirrors some of them in a flag
 * word so that flags() needs no lookup. A change goes through setProperty(), which stores it,
 * updates the flag word and then tells the owner. Loading replays the stream through that same
 * path, with m_loading raised so that the document is not marked dirty.
 */
#include "server/TSystemPreferences.h"

#include "server/TMemAPIBasic.h"

TSystemPreferences::TSystemPreferences()
{
    initDefaults();
}

void TSystemPreferences::initDefaults()
{
    // An unset port holds the null identity as text, which getGUID() parses back into a null
    // QUuid.
    const QString nullPort = QUuid().toString();
    setDefault(kDeviceNumber, 0);
    setDefault(kSendSelectedChannel, 1);
    setDefault(kFollowSelectedChannel, 1);
    setDefault(kSendSelectedLayer, 1);
    setDefault(kFollowSelectedLayer, 1);
    setDefault(kConfirmPatchChange, 0);
    setDefault(kConfirmStore, 1);
    setDefault(kConfirmRecall, 0);
    setDefault(kMidiInputPort, nullPort);
    setDefault(kMidiOutputPort, nullPort);
    setDefault(kRemoteWindowControl, 1);
    setDefault(kSoundMode, 0);
    // The flag word answers for keys never set, so it starts from the defaults.
    m_flags = 0;
    // With nothing set this gives 0x1F: keys 2 to 5 and 11 default to 1, key 12 and the device
    // number to 0.
    for (int key : {1, 2, 3, 4, 5, 11, 12})
        updateFlags(key, getProperty(key));
}

QVariant TSystemPreferences::getProperty(int key) const
{
    const auto it = m_values.constFind(key);
    return it != m_values.constEnd() ? it.value() : getDefault(key);
}

void TSystemPreferences::updateFlags(int key, const QVariant& value)
{
    const int v = value.toInt();
    int bit = -1;
    switch (key) {
    case kDeviceNumber:
        // Only the low eight bits are kept: device 3 gives 0x0300 and leaves bits 0 to 5 alone.
        m_flags = (m_flags & ~0xFF00u) | ((static_cast<std::uint32_t>(v) & 0xFFu) << 8);
        return;
    case 2:
        bit = 0;
        break;
    case 3:
        bit = 1;
        break;
    case 4:
        bit = 2;
        break;
    case 5:
        bit = 3;
        break;
    case 11:
        bit = 4;
        break;
    case 12:
        bit = 5;
        break;
    default:
        return;
    }
    if (v != 0)
        m_flags |= 1u << bit;
    else
        m_flags &= ~(1u << bit);
}

void TSystemPreferences::setProperty(int key, const QVariant& value)
{
    // Compares with the stored value, not the default, so setting an unset key to its default
    // still stores it and tells the owner.
    if (m_values.value(key) == value)
        return;
    m_values.insert(key, value);
    updateFlags(key, value);
    if (m_owner && m_loading == 0)
        m_owner->setDocumentDirty(true);
    // Sent during a load too; m_loading holds back only the dirty mark.
    if (m_owner)
        m_owner->preferencesChanged(key);
}

QUuid TSystemPreferences::getGUID(bool output) const
{
    return QUuid(getProperty(output ? kMidiOutputPort : kMidiInputPort).toString());
}

void TSystemPreferences::saveViaStream(QDataStream& stream, bool) const
{
    stream << QVariant(static_cast<int>(m_values.size()));
    // The value goes before its key, the order in which loadViaStream() reads them.
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        stream << it.value() << static_cast<qint32>(it.key());
}

void TSystemPreferences::loadViaStream(QDataStream& stream, bool keepPorts)
{
    const QVariant input = m_values.value(kMidiInputPort);
    const QVariant output = m_values.value(kMidiOutputPort);
    const bool hadInput = m_values.contains(kMidiInputPort);
    const bool hadOutput = m_values.contains(kMidiOutputPort);
    // A key the document does not hold returns to its default: its followers must hear of
    // that too, not only of the keys the document sets.
    QMap<int, QVariant> before;
    for (int key = kDeviceNumber; key <= kSoundMode; ++key)
        before.insert(key, getProperty(key));
    QList<int> written;
    m_values.clear();
    m_flags = 0;
    initDefaults();
    ++m_loading;
    QVariant count;
    stream >> count;
    const int n = count.toInt();
    for (int k = 0; k < n && stream.status() == QDataStream::Ok; ++k) {
        QVariant value;
        qint32 key = 0;
        stream >> value >> key;
        if (stream.status() != QDataStream::Ok)
            break;
        if (keepPorts && (key == kMidiInputPort || key == kMidiOutputPort))
            continue;
        setProperty(key, value);
        written << key;
    }
    if (keepPorts) {
        // A port that was unset before the load stays unset instead of being stored as an invalid
        // value.
        if (hadInput)
            setProperty(kMidiInputPort, input);
        if (hadOutput)
            setProperty(kMidiOutputPort, output);
    }
    --m_loading;
    if (!m_owner)
        return;
    // Covers keys that did not pass through setProperty() above: if key 7 was 0 and the stream
    // lacks it, it reads 1 again and is announced here.
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        if (!written.contains(it.key()) && getProperty(it.key()) != it.value())
            m_owner->preferencesChanged(it.key());
}
