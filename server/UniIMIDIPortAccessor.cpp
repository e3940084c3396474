/*
 * Gives each MIDI device a QUuid by looking up its position and name in lists kept in the
 * settings. init() fills the two maps that all the lookups read, so it has to run before them.
 * Release() adds identities the settings lack and ends the object's life.
 */
#include "server/UniIMIDIPortAccessor.h"

#include <QSettings>
#include <QStringList>

const char* const UniIMIDIPortAccessor::kOrganisation = "Briscai";
const char* const UniIMIDIPortAccessor::kApplication = "Console Editor";

namespace {

QString key(bool output, const char* list)
{
    return QStringLiteral("/preferences/SystemPorts/%1/%2")
        .arg(output ? QStringLiteral("Output") : QStringLiteral("Input"),
             QString::fromLatin1(list));
}

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::SystemScope,
                     QString::fromLatin1(UniIMIDIPortAccessor::kOrganisation),
                     QString::fromLatin1(UniIMIDIPortAccessor::kApplication));
}

} // namespace

void UniIMIDIPortAccessor::init()
{
    QSettings stored = settings();
    for (const bool output : {false, true}) {
        QMap<QUuid, QString>& map = output ? m_outputs : m_inputs;
        map.clear();
        const QStringList names = stored.value(key(output, "portNames")).toStringList();
        const QStringList ids = stored.value(key(output, "portIds")).toStringList();
        const int count = deviceCount(output);
        for (int i = 0; i < count; ++i) {
            const QString name = deviceName(i, output);
            if (name.isEmpty())
                continue;
            // The position, counted from 1, is part of the match: two devices named X become "1;X"
            // and "2;X" and are told apart, while a device that changes position no longer matches
            // its old entry.
            const QString text = QStringLiteral("%1;%2").arg(i + 1).arg(name);
            const qsizetype at = names.indexOf(text);
            // The lists run in parallel, so the index of the text also finds its id; a missing or
            // unreadable id leaves a null QUuid, which is replaced below.
            QUuid identity = at >= 0 && at < ids.size() ? QUuid::fromString(ids.at(at)) : QUuid();
            if (identity.isNull())
                identity = QUuid::createUuid();
            map.insert(identity, text);
        }
    }
}

void UniIMIDIPortAccessor::Release()
{
    {
        // Scoped so that the QSettings destructor writes pending changes before the object is
        // deleted.
        QSettings stored = settings();
        for (const bool output : {false, true}) {
            QStringList names = stored.value(key(output, "portNames")).toStringList();
            QStringList ids = stored.value(key(output, "portIds")).toStringList();
            const QMap<QUuid, QString>& map = output ? m_outputs : m_inputs;
            for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
                // Entries are only added, so a device that is absent now keeps its stored
                // identity; text and id are appended together to keep both lists aligned.
                if (ids.contains(it.key().toString()))
                    continue;
                names << it.value();
                ids << it.key().toString();
            }
            stored.setValue(key(output, "portNames"), names);
            stored.setValue(key(output, "portIds"), ids);
        }
    }
    // The object must come from new, and nothing may use it after this call.
    delete this;
}

QString UniIMIDIPortAccessor::portName(const QUuid& identity) const
{
    if (m_inputs.contains(identity))
        return m_inputs.value(identity);
    if (m_outputs.contains(identity))
        return m_outputs.value(identity);
    return QStringLiteral("<unknown port name>");
}

QUuid UniIMIDIPortAccessor::portIdentity(const QString& name, bool) const
{
    for (const QMap<QUuid, QString>* map : {&m_inputs, &m_outputs}) {
        // Takes everything after the first semicolon, so "2;A;B" is compared as "A;B"; among equal
        // names in one map the lowest QUuid wins, not the lowest position.
        for (auto it = map->constBegin(); it != map->constEnd(); ++it)
            if (it.value().section(QLatin1Char(';'), 1) == name)
                return it.key();
    }
    return QUuid();
}

int UniIMIDIPortAccessor::numberOfPlugs(bool output) const
{
    return int((output ? m_outputs : m_inputs).size());
}

QMap<QUuid, QString> UniIMIDIPortAccessor::plugs(bool output) const
{
    return output ? m_outputs : m_inputs;
}
