#include "host/HostScript.h"

#include "host/HexBytes.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

ScriptCommand invalid(const QString& error)
{
    ScriptCommand c;
    c.kind = ScriptCommand::Invalid;
    c.error = error;
    return c;
}

ScriptCommand simple(ScriptCommand::Kind kind)
{
    ScriptCommand c;
    c.kind = kind;
    return c;
}

} // namespace

ScriptCommand HostScript::parse(const QString& line)
{
    const QString text = line.trimmed(); // also takes the \r of a Windows line end
    if (text.isEmpty() || text.startsWith(u'#'))
        return ScriptCommand{};
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QStringList words = text.split(spaces, Qt::SkipEmptyParts);
    const QString name = words.takeFirst();

    static const struct
    {
        const char* name;
        ScriptCommand::Kind kind;
    } bare[] = {
        {"connect", ScriptCommand::Connect},   {"disconnect", ScriptCommand::Disconnect},
        {"activate", ScriptCommand::Activate}, {"deactivate", ScriptCommand::Deactivate},
        {"show", ScriptCommand::Show},         {"hide", ScriptCommand::Hide},
        {"ports", ScriptCommand::Ports},       {"ports-changed", ScriptCommand::PortsChanged},
        {"quit", ScriptCommand::Quit},
    };
    for (const auto& b : bare) {
        if (name == QLatin1String(b.name)) {
            if (!words.isEmpty())
                return invalid(name + QStringLiteral(" takes no arguments"));
            return simple(b.kind);
        }
    }

    if (name == QLatin1String("midi-log")) {
        if (words.size() != 1 ||
            (words[0] != QLatin1String("on") && words[0] != QLatin1String("off")))
            return invalid(QStringLiteral("midi-log takes on or off"));
        ScriptCommand c = simple(ScriptCommand::MidiLog);
        c.on = words[0] == QLatin1String("on");
        return c;
    }
    if (name == QLatin1String("send-in")) {
        if (words.isEmpty())
            return invalid(QStringLiteral("send-in takes the bytes of a message"));
        ScriptCommand c = simple(ScriptCommand::SendIn);
        QString error;
        if (!HexBytes::parse(words, &c.bytes, &error))
            return invalid(QStringLiteral("send-in: ") + error);
        return c;
    }
    if (name == QLatin1String("screenshot")) {
        // The rest of the line, so that a file name may hold spaces.
        const QString path = text.mid(name.size()).trimmed();
        if (path.isEmpty())
            return invalid(QStringLiteral("screenshot takes a file name"));
        ScriptCommand c = simple(ScriptCommand::Screenshot);
        c.path = path;
        return c;
    }
    if (name == QLatin1String("sleep")) {
        bool number = false;
        const int ms = words.size() == 1 ? words[0].toInt(&number) : 0;
        if (!number || ms < 0 || ms > MaxSleepMs)
            return invalid(QStringLiteral("sleep takes milliseconds from 0 to %1").arg(MaxSleepMs));
        ScriptCommand c = simple(ScriptCommand::Sleep);
        c.milliseconds = ms;
        return c;
    }
    if (name == QLatin1String("console")) {
        const bool set = !words.isEmpty() && words[0] == QLatin1String("set");
        const bool get = !words.isEmpty() && words[0] == QLatin1String("get");
        if (!(set && words.size() == 5) && !(get && words.size() == 4))
            return invalid(QStringLiteral(
                "console takes set ELEMENT PARAM CHANNEL VALUE or get ELEMENT PARAM CHANNEL"));
        ScriptCommand c = simple(set ? ScriptCommand::ConsoleSet : ScriptCommand::ConsoleGet);
        c.element = words[1];
        c.parameter = words[2];
        bool number = false;
        c.channel = words[3].toInt(&number);
        if (!number || c.channel < 0)
            return invalid(QStringLiteral("console: bad channel \"%1\"").arg(words[3]));
        if (set) {
            c.value = words[4].toInt(&number);
            if (!number)
                return invalid(QStringLiteral("console: bad value \"%1\"").arg(words[4]));
        }
        return c;
    }
    return invalid(QStringLiteral("unknown command \"%1\"").arg(name));
}
