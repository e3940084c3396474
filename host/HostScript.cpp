/*
 * Turns one script line into a ScriptCommand, or into one of kind Invalid whose error says what is
 * wrong; it runs nothing and keeps no state between lines. parse() takes the name up to the first
 * white space, splits the line with words(), drops the name and goes down a chain of name tests,
 * where the matching branch checks its arguments and returns. The helpers before it serve grammars
 * that several commands share or that are long. Commands share the fields of ScriptCommand, so
 * what a field such as channel means depends on the kind.
 */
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

// A wait with an optional bound [MS] (words holds at most the bound), as wait-idle and console
// meters-stopped take it.
ScriptCommand boundedWait(ScriptCommand::Kind kind, const QString& name, const QStringList& words)
{
    // Starts true because no word at all is valid and gives the default; toInt() overwrites it
    // when there is a word. Two words give -1, which the range test refuses.
    bool number = true;
    const int ms = words.isEmpty() ? HostScript::DefaultIdleWaitMs
                                   : (words.size() == 1 ? words[0].toInt(&number) : -1);
    if (!number || ms < 0 || ms > HostScript::MaxSleepMs)
        return invalid(QStringLiteral("%1 takes at most milliseconds from 0 to %2")
                           .arg(name)
                           .arg(HostScript::MaxSleepMs));
    ScriptCommand c = simple(kind);
    c.milliseconds = ms;
    return c;
}

// ELEMENT PARAM CHANNEL [VALUE], the value when words has four.
ScriptCommand parameterCommand(ScriptCommand::Kind kind, const QString& name,
                               const QStringList& words)
{
    // Reads three words without testing for them, so the caller checks the count first. words must
    // start at ELEMENT, with the command's own name already removed.
    ScriptCommand c = simple(kind);
    c.element = words[0];
    c.parameter = words[1];
    bool number = false;
    c.channel = words[2].toInt(&number);
    if (!number || c.channel < 0)
        return invalid(QStringLiteral("%1: bad channel \"%2\"").arg(name, words[2]));
    // With three words, as get has them, value keeps the default of ScriptCommand. The limits of a
    // value depend on the parameter and are not checked here.
    if (words.size() == 4) {
        c.value = words[3].toInt(&number);
        if (!number)
            return invalid(QStringLiteral("%1: bad value \"%2\"").arg(name, words[3]));
    }
    return c;
}

// click PATH, dclick PATH, drag PATH DX DY, wheel PATH STEPS, hover PATH; each with MODIFIERS
// and @X,Y after, in either order, both optional.
ScriptCommand pointerCommand(const QString& name, const QStringList& words)
{
    const bool drag = name == QLatin1String("drag");
    const bool wheel = name == QLatin1String("wheel");
    const bool twice = name == QLatin1String("dclick");
    const bool hover = name == QLatin1String("hover");
    // How many numbers must follow PATH. They shift the allowed word count: drag needs 3 words and
    // takes up to 5, wheel 2 to 4, the others 1 to 3.
    const qsizetype numbers = drag ? 2 : (wheel ? 1 : 0);
    const QString usage = drag    ? QStringLiteral("drag takes PATH DX DY [MODIFIERS] [@X,Y]")
                          : wheel ? QStringLiteral("wheel takes PATH STEPS [MODIFIERS] [@X,Y]")
                          : twice ? QStringLiteral("dclick takes PATH [MODIFIERS] [@X,Y]")
                          : hover ? QStringLiteral("hover takes PATH [MODIFIERS] [@X,Y]")
                                  : QStringLiteral("click takes PATH [MODIFIERS] [@X,Y]");
    if (words.size() < 1 + numbers || words.size() > 3 + numbers)
        return invalid(usage);
    ScriptCommand c = simple(drag    ? ScriptCommand::Drag
                             : wheel ? ScriptCommand::Wheel
                             : twice ? ScriptCommand::DoubleClick
                             : hover ? ScriptCommand::Hover
                                     : ScriptCommand::Click);
    c.widget = words[0];
    int values[2] = {0, 0};
    for (qsizetype i = 0; i < numbers; ++i) {
        bool number = false;
        values[i] = words[1 + i].toInt(&number);
        if (!number)
            return invalid(QStringLiteral("%1: bad number \"%2\"").arg(name, words[1 + i]));
    }
    if (drag) {
        // Both limits are allowed themselves, and each axis is tested alone, so a diagonal drag
        // may be longer than MaxDragDistance.
        const auto outside = [](int v) {
            return v < -HostScript::MaxDragDistance || v > HostScript::MaxDragDistance;
        };
        if (outside(values[0]) || outside(values[1]))
            return invalid(QStringLiteral("drag: DX and DY run from -%1 to %1")
                               .arg(HostScript::MaxDragDistance));
        c.distance = QPoint(values[0], values[1]);
    }
    if (wheel) {
        if (values[0] == 0 || values[0] < -HostScript::MaxWheelSteps ||
            values[0] > HostScript::MaxWheelSteps)
            return invalid(QStringLiteral("wheel: STEPS runs from -%1 to %1, not 0")
                               .arg(HostScript::MaxWheelSteps));
        c.steps = values[0];
    }
    bool modifiersGiven = false;
    // Starts after PATH and the numbers, at index 3 for drag and 1 for click. A leading @ marks a
    // point and any other word is read as modifiers, which is what lets the two come in either
    // order.
    for (qsizetype i = 1 + numbers; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word.startsWith(u'@')) {
            const QStringList xy = word.mid(1).split(u',');
            // Both flags stay false unless the word splits into exactly two parts, so @5 and
            // @1,2,3 are refused by the same test as @a,b.
            bool xNumber = false;
            bool yNumber = false;
            if (xy.size() == 2)
                c.point = QPoint(xy[0].toInt(&xNumber), xy[1].toInt(&yNumber));
            // hasPoint is still false for the first point, so a second one is refused here. That
            // c.point has been overwritten by then does no harm, since invalid() returns a new
            // command.
            if (c.hasPoint || !xNumber || !yNumber)
                return invalid(QStringLiteral("%1: bad point \"%2\" (@X,Y, once)").arg(name, word));
            c.hasPoint = true;
            continue;
        }
        QString error;
        // Several modifiers have to be written as one word; a second word without @ gets the usage
        // text.
        if (modifiersGiven)
            return invalid(usage);
        if (!WidgetInput::parseModifiers(word, &c.modifiers, &error))
            return invalid(name + QStringLiteral(": ") + error);
        modifiersGiven = true;
    }
    return c;
}

// console fault drop|corrupt|truncate [COUNT], console fault delay MS [COUNT], console fault off
ScriptCommand faultCommand(const QStringList& words)
{
    const QString usage = QStringLiteral(
        "console fault takes drop [COUNT], delay MS [COUNT], corrupt [COUNT], truncate [COUNT] "
        "or off");
    if (words.isEmpty())
        return invalid(usage);
    const QString& fault = words[0];
    ScriptCommand c = simple(ScriptCommand::ConsoleFault);
    c.fault = fault;
    if (fault == QLatin1String("off")) {
        if (words.size() != 1)
            return invalid(QStringLiteral("console fault off takes no arguments"));
        return c;
    }
    // Index of the optional COUNT in words: 1 after drop, corrupt or truncate, 2 after delay and
    // its milliseconds.
    int next = 1;
    if (fault == QLatin1String("delay")) {
        bool number = false;
        // Without a second word number stays false, so a bare delay is refused and the 0 is not
        // taken for a given time.
        c.milliseconds = words.size() > 1 ? words[1].toInt(&number) : 0;
        if (!number || c.milliseconds < 0 || c.milliseconds > HostScript::MaxSleepMs)
            return invalid(QStringLiteral("console fault delay takes milliseconds from 0 to %1")
                               .arg(HostScript::MaxSleepMs));
        next = 2;
    } else if (fault != QLatin1String("drop") && fault != QLatin1String("corrupt") &&
               fault != QLatin1String("truncate")) {
        return invalid(usage);
    }
    if (words.size() > next + 1)
        return invalid(usage);
    // For "delay 200 5" next is 2 and words has 3, so count becomes 5. For a plain "drop" next
    // equals the size and count keeps its default.
    if (words.size() == next + 1) {
        bool number = false;
        c.count = words[next].toInt(&number);
        if (!number || c.count < 1 || c.count > HostScript::MaxFaultCount)
            return invalid(QStringLiteral("console fault: COUNT is a number from 1 to %1")
                               .arg(HostScript::MaxFaultCount));
    }
    return c;
}

} // namespace

// Splits at white space outside double quotes. *error is written only when a quote is left open,
// so the caller passes in an empty string and tests it afterwards; the words returned with an
// error lack the unfinished one. A backslash has no special meaning, so a word cannot hold a
// double quote.
QStringList HostScript::words(const QString& text, QString* error)
{
    QStringList out;
    QString current;
    bool inWord = false;
    bool quoted = false;
    for (const QChar ch : text) {
        if (quoted) {
            if (ch == u'"')
                quoted = false;
            else
                current += ch;
        } else if (ch == u'"') {
            // A quote opens or continues a word and does not end one: a"b c"d gives the single
            // word ab cd. Setting inWord here is what makes "" count as an empty word.
            quoted = true;
            inWord = true;
        } else if (ch.isSpace()) {
            // Tests inWord and not the length of current, so that an empty quoted word is kept
            // while a run of spaces adds nothing.
            if (inWord)
                out << current;
            current.clear();
            inWord = false;
        } else {
            current += ch;
            inWord = true;
        }
    }
    if (quoted)
        *error = QStringLiteral("a quoted word does not end");
    else if (inWord)
        out << current;
    return out;
}

ScriptCommand HostScript::parse(const QString& line)
{
    const QString text = line.trimmed(); // also takes the \r of a Windows line end
    // The names go on as C strings, which would end at the NUL: the line is refused whole.
    if (text.contains(QChar(u'\0')))
        return invalid(QStringLiteral("a line holds a NUL byte"));
    // Blank lines and comments give a default command and no error. A # further along the line is
    // ordinary text.
    if (text.isEmpty() || text.startsWith(u'#'))
        return ScriptCommand{};
    // Taken from the raw text, before any quotes are handled, so a command name written in quotes
    // matches none of the names below.
    const QString name = text.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
    if (name == QLatin1String("screenshot")) {
        // The rest of the line as it stands, so that a file name may hold spaces and quotes.
        const QString path = text.mid(name.size()).trimmed();
        if (path.isEmpty())
            return invalid(QStringLiteral("screenshot takes a file name"));
        ScriptCommand c = simple(ScriptCommand::Screenshot);
        c.path = path;
        return c;
    }
    QString splitError;
    // Runs over the whole line, name included. The text is trimmed and not empty, so without an
    // error there is at least one word for removeFirst() to take, and the branches below count
    // arguments only.
    QStringList words = HostScript::words(text, &splitError);
    if (!splitError.isEmpty())
        return invalid(splitError);
    words.removeFirst();

    // Commands that take no arguments. A new one needs just its row here, as the loop below both
    // matches the name and refuses extra words.
    static const struct
    {
        const char* name;
        ScriptCommand::Kind kind;
    } bare[] = {
        {"connect", ScriptCommand::Connect},
        {"disconnect", ScriptCommand::Disconnect},
        {"activate", ScriptCommand::Activate},
        {"deactivate", ScriptCommand::Deactivate},
        {"show", ScriptCommand::Show},
        {"hide", ScriptCommand::Hide},
        {"ports-changed", ScriptCommand::PortsChanged},
        {"windows", ScriptCommand::Windows},
        {"selected-channel", ScriptCommand::SelectedChannel},
        {"services", ScriptCommand::Services},
        {"jack", ScriptCommand::Jack},
        {"quit", ScriptCommand::Quit},
    };
    for (const auto& b : bare) {
        if (name == QLatin1String(b.name)) {
            if (!words.isEmpty())
                return invalid(name + QStringLiteral(" takes no arguments"));
            return simple(b.kind);
        }
    }

    if (name == QLatin1String("ports")) {
        if (words.isEmpty())
            return simple(ScriptCommand::Ports);
        // "ports console" sets inputPort alone, to the word console, and leaves outputPort at its
        // default; with two words both are set as typed, without checking here that such ports
        // exist.
        ScriptCommand c = simple(ScriptCommand::SelectPorts);
        if (words.size() == 1 && words[0] == QLatin1String("console")) {
            c.inputPort = words[0];
            return c;
        }
        if (words.size() != 2)
            return invalid(QStringLiteral("ports takes nothing, console, or IN OUT"));
        c.inputPort = words[0];
        c.outputPort = words[1];
        return c;
    }
    if (name == QLatin1String("device")) {
        bool number = false;
        // A wrong word count skips toInt(), so number stays false and the 0 is refused. The
        // branches for pair, sleep, plug and unplug use the same pattern to catch a wrong count
        // and a bad number in one test.
        const int device = words.size() == 1 ? words[0].toInt(&number) : 0;
        if (!number || device < 1 || device > 8)
            return invalid(QStringLiteral("device takes the console device number, 1 to 8"));
        ScriptCommand c = simple(ScriptCommand::SelectDevice);
        c.count = device;
        return c;
    }
    if (name == QLatin1String("answer")) {
        // A null QString equals an empty one, so this also refuses an answer list in which one
        // button is written as "".
        if (words.isEmpty() || words.contains(QString()))
            return invalid(QStringLiteral("answer takes the button(s) of the next dialog"));
        ScriptCommand c = simple(ScriptCommand::Answer);
        c.words = words;
        return c;
    }
    if (name == QLatin1String("pair")) {
        bool number = false;
        // The range of the channel is not checked here, only that it is a whole number. FILE is
        // optional, and path keeps its default without it.
        const int channel = words.size() == 1 || words.size() == 2 ? words[0].toInt(&number) : 0;
        if (!number)
            return invalid(QStringLiteral("pair takes a channel number [FILE]"));
        ScriptCommand c = simple(ScriptCommand::Pair);
        c.channel = channel;
        if (words.size() == 2)
            c.path = words[1];
        return c;
    }
    if (name == QLatin1String("menu")) {
        // Names with spaces need quotes to stay one word: menu File "Save As" show.bin has three
        // words, the last of which becomes path.
        if (words.size() != 2 && words.size() != 3)
            return invalid(QStringLiteral("menu takes MENU ITEM [FILE]"));
        ScriptCommand c = simple(ScriptCommand::Menu);
        c.menu = words[0];
        c.item = words[1];
        if (words.size() == 3)
            c.path = words[2];
        return c;
    }
    if (name == QLatin1String("wait-idle"))
        return boundedWait(ScriptCommand::WaitIdle, name, words);
    if (name == QLatin1String("set") || name == QLatin1String("get")) {
        const bool set = name == QLatin1String("set");
        // The count has to be exact, because parameterCommand() indexes the words without a test
        // and takes a fourth one as the value.
        if (words.size() != (set ? 4 : 3))
            return invalid(set ? QStringLiteral("set takes ELEMENT PARAM CHANNEL VALUE")
                               : QStringLiteral("get takes ELEMENT PARAM CHANNEL"));
        return parameterCommand(set ? ScriptCommand::Set : ScriptCommand::Get, name, words);
    }
    if (name == QLatin1String("midi-log")) {
        // Checked against both words here, so that below anything but on can only be off.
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
        // The parser gets all the words at once and its error text is passed on behind the
        // command's name.
        if (!HexBytes::parse(words, &c.bytes, &error))
            return invalid(QStringLiteral("send-in: ") + error);
        return c;
    }
    if (name == QLatin1String("sleep")) {
        bool number = false;
        // The time has no default, unlike that of wait-idle: a bare sleep is refused, while "sleep
        // 0" is accepted.
        const int ms = words.size() == 1 ? words[0].toInt(&number) : 0;
        if (!number || ms < 0 || ms > MaxSleepMs)
            return invalid(QStringLiteral("sleep takes milliseconds from 0 to %1").arg(MaxSleepMs));
        ScriptCommand c = simple(ScriptCommand::Sleep);
        c.milliseconds = ms;
        return c;
    }
    if (name == QLatin1String("library")) {
        // The library commands read their own words (memory/LibraryCommand.h).
        ScriptCommand c = simple(ScriptCommand::Library);
        c.words = words;
        return c;
    }
    if (name == QLatin1String("console")) {
        // The second word picks the command. Each test below either returns or falls through to
        // the set and get test at the end, whose usage text thus also answers a bare console, an
        // unknown second word and effect-events with extra words.
        if (!words.isEmpty() && words[0] == QLatin1String("library")) {
            ScriptCommand c = simple(ScriptCommand::ConsoleLibrary);
            c.words = words.mid(1);
            return c;
        }
        // mid(1) removes the word fault, so that in faultCommand() index 0 is the kind of fault.
        if (!words.isEmpty() && words[0] == QLatin1String("fault"))
            return faultCommand(words.mid(1));
        if (!words.isEmpty() && words[0] == QLatin1String("timecode")) {
            // The console's own words read them (HostConsole::timeCode).
            ScriptCommand c = simple(ScriptCommand::ConsoleTimeCode);
            c.words = words.mid(1);
            return c;
        }
        if (words.size() == 1 && words[0] == QLatin1String("effect-events"))
            return simple(ScriptCommand::ConsoleEffectEvents);
        if (!words.isEmpty() && words[0] == QLatin1String("load-effect")) {
            bool unitNumber = false;
            bool typeNumber = false;
            // Both numbers are read only when there are exactly three words, load-effect itself
            // included. The unit then travels in channel and the type in value: "console
            // load-effect 2 17" gives channel 2, value 17.
            const int unit = words.size() == 3 ? words[1].toInt(&unitNumber) : -1;
            const int type = words.size() == 3 ? words[2].toInt(&typeNumber) : -1;
            if (!unitNumber || !typeNumber || unit < 0 || unit > 3 || type < 0 || type > 255)
                return invalid(QStringLiteral(
                    "console load-effect takes a unit from 0 to 3 and a type from 0 to 255"));
            ScriptCommand c = simple(ScriptCommand::ConsoleLoadEffect);
            c.channel = unit;
            c.value = type;
            return c;
        }
        // The word meters-stopped is removed first, as boundedWait() takes every word it gets for
        // the bound and would refuse the name as a number.
        if (!words.isEmpty() && words[0] == QLatin1String("meters-stopped"))
            return boundedWait(ScriptCommand::ConsoleMetersStopped,
                               QStringLiteral("console meters-stopped"), words.mid(1));
        if (!words.isEmpty() && words[0] == QLatin1String("meter-level")) {
            bool number = false;
            const int level = words.size() == 2 ? words[1].toInt(&number) : -1;
            // moving is no number, so toInt() fails on it and the range test has to be skipped. It
            // is passed on as -1, which no level can be, since those start at 0.
            const bool moving = words.size() == 2 && words[1] == QLatin1String("moving");
            if (!moving && (!number || level < 0 || level > 0x3FFF))
                return invalid(
                    QStringLiteral("console meter-level takes a level from 0 to 16383, or moving"));
            ScriptCommand c = simple(ScriptCommand::ConsoleMeterLevel);
            c.value = moving ? -1 : level;
            return c;
        }
        const bool set = !words.isEmpty() && words[0] == QLatin1String("set");
        const bool get = !words.isEmpty() && words[0] == QLatin1String("get");
        // These counts include the word set or get: five for set with its four arguments, four for
        // get with its three.
        if (!(set && words.size() == 5) && !(get && words.size() == 4))
            return invalid(QStringLiteral(
                "console takes set ELEMENT PARAM CHANNEL VALUE, get ELEMENT PARAM CHANNEL, "
                "library ..., fault ..., timecode ..., effect-events, load-effect UNIT TYPE, "
                "meters-stopped [MS] or "
                "meter-level LEVEL|moving"));
        // Leaves the words starting at ELEMENT, as parameterCommand() expects them. The name
        // passed along is console, so its errors read: console: bad channel "x".
        words.removeFirst();
        return parameterCommand(set ? ScriptCommand::ConsoleSet : ScriptCommand::ConsoleGet, name,
                                words);
    }
    if (name == QLatin1String("session") || name == QLatin1String("console-file")) {
        // The File menu's document commands; the file dialog is answered with FILE.
        const bool session = name == QLatin1String("session");
        // new belongs to session alone and takes no file; "console-file new" fails both tests and
        // gets the usage text.
        const bool isNew = session && words.size() == 1 && words[0] == QLatin1String("new");
        const bool withFile = words.size() == 2 && (words[0] == QLatin1String("save") ||
                                                    words[0] == QLatin1String("open"));
        if (!isNew && !withFile)
            return invalid(session ? QStringLiteral("session takes new, save FILE or open FILE")
                                   : QStringLiteral("console-file takes save FILE or open FILE"));
        ScriptCommand c = simple(ScriptCommand::Document);
        // The prefix tells the documents apart in one field: "session save" gives save,
        // "console-file save" gives console-save, and library-file below gives library-save.
        c.document = session ? words[0] : QStringLiteral("console-") + words[0];
        if (withFile)
            c.path = words[1];
        return c;
    }
    if (name == QLatin1String("library-file")) {
        // The library window's file: its file list's Open and Save As with FILE chosen.
        if (words.size() != 2 ||
            (words[0] != QLatin1String("save") && words[0] != QLatin1String("open")))
            return invalid(QStringLiteral("library-file takes save FILE or open FILE"));
        ScriptCommand c = simple(ScriptCommand::Document);
        c.document = QStringLiteral("library-") + words[0];
        c.path = words[1];
        return c;
    }
    if (name == QLatin1String("library-drop")) {
        // A drag of the library window's rows released over a row: SIDE ROWS onto SIDE ROW.
        const QString usage = QStringLiteral(
            "library-drop takes file|console ROWS onto file|console ROW [copy|swap|insert]");
        // 1 for file, 0 for console, -1 for anything else, so a result below 0 is the sign of a
        // bad word.
        const auto side = [](const QString& w) {
            return w == QLatin1String("file") ? 1 : w == QLatin1String("console") ? 0 : -1;
        };
        // In "library-drop file 1-3 onto console 10 swap" the words run from 0 to 5: source side,
        // rows, onto, target side, target row and the optional mode. The size is tested first, so
        // the indexes that follow exist.
        if ((words.size() != 5 && words.size() != 6) || side(words[0]) < 0 ||
            words[2] != QLatin1String("onto") || side(words[3]) < 0)
            return invalid(usage);
        ScriptCommand c = simple(ScriptCommand::LibraryDrop);
        // The two flags look at different words: on is true when the rows come from the file side,
        // toConsole when they are dropped on the console side. A drop within one side is accepted
        // too.
        c.on = side(words[0]) == 1;
        c.toConsole = side(words[3]) == 0;
        c.document = words.size() == 6 ? words[5] : QStringLiteral("copy");
        if (c.document != QLatin1String("copy") && c.document != QLatin1String("swap") &&
            c.document != QLatin1String("insert"))
            return invalid(usage);
        // ROWS: numbers as the list shows them, ranges A-B, joined by commas.
        for (const QString& part : words[1].split(u',')) {
            // A minus sign always splits, so -5 becomes an empty part and 5, and is refused
            // because the first part is no number. An empty part between commas fails the same
            // way.
            const QStringList ends = part.split(u'-');
            bool okFirst = false;
            bool okLast = false;
            const int first = ends.value(0).toInt(&okFirst);
            // A single number is a range of one row, with last equal to first, so the loop below
            // handles both forms.
            const int last = ends.size() == 2 ? ends[1].toInt(&okLast) : first;
            // The limit keeps a mistyped range from filling the list: 1-1001 passes with a
            // difference of 1000, 1-1002 does not. It holds for each range alone, not for their
            // sum.
            if (!okFirst || (ends.size() == 2 && !okLast) || ends.size() > 2 || last < first ||
                last - first > 1000)
                return invalid(QStringLiteral("library-drop: \"%1\" is no row or range of rows")
                                   .arg(part));
            // Writes the ranges out, so 1-3,7 becomes the words 1, 2, 3 and 7. The order is kept
            // as typed, and a row named twice is in the list twice.
            for (int n = first; n <= last; ++n)
                c.words << QString::number(n);
        }
        bool okRow = false;
        // The target is one row, not a range, and travels in channel. Whether the row exists is
        // not checked here.
        c.channel = words[4].toInt(&okRow);
        if (!okRow)
            return invalid(QStringLiteral("library-drop: \"%1\" is no row").arg(words[4]));
        return c;
    }
    if (name == QLatin1String("persist")) {
        const QString usage = QStringLiteral("persist takes save FILE, load FILE or dirty");
        if (words.size() == 1 && words[0] == QLatin1String("dirty"))
            return simple(ScriptCommand::PersistDirty);
        const bool save = !words.isEmpty() && words[0] == QLatin1String("save");
        const bool load = !words.isEmpty() && words[0] == QLatin1String("load");
        // A file name written as "" is refused as well as a missing one; dirty has been dealt with
        // above and takes no file.
        if (!(save || load) || words.size() != 2 || words[1].isEmpty())
            return invalid(usage);
        ScriptCommand c = simple(save ? ScriptCommand::PersistSave : ScriptCommand::PersistLoad);
        c.path = words[1];
        return c;
    }
    if (name == QLatin1String("recall")) {
        const QString usage = QStringLiteral("recall takes to-console or to-editor, then all "
                                             "(the default) or current");
        if (words.isEmpty() || words.size() > 2)
            return invalid(usage);
        // Only to-console sets on, and only current clears libraries, so to-editor and all rely on
        // the defaults of ScriptCommand. Changing those defaults would change what a short recall
        // line means.
        ScriptCommand c = simple(ScriptCommand::Recall);
        if (words[0] == QLatin1String("to-console"))
            c.on = true;
        else if (words[0] != QLatin1String("to-editor"))
            return invalid(usage);
        if (words.size() == 2) {
            if (words[1] == QLatin1String("current"))
                c.libraries = false;
            else if (words[1] != QLatin1String("all"))
                return invalid(usage);
        }
        return c;
    }
    if (name == QLatin1String("plug") || name == QLatin1String("unplug")) {
        bool number = false;
        // toUInt() fails on a negative number. 0 is refused by itself, as
        // HostPortReservation::reservedPort() uses it to say that there is no port.
        const uint port = words.size() == 1 ? words[0].toUInt(&number) : 0;
        if (!number || port == 0)
            return invalid(name + QStringLiteral(" takes a port number"));
        ScriptCommand c =
            simple(name == QLatin1String("plug") ? ScriptCommand::Plug : ScriptCommand::Unplug);
        c.port = port;
        return c;
    }
    if (name == QLatin1String("sync")) {
        const QString usage =
            QStringLiteral("sync takes receive|send [all|current] or cancel-after MS");
        // Has to come before the test below, which would refuse cancel-after as neither receive
        // nor send.
        if (words.size() == 2 && words[0] == QLatin1String("cancel-after")) {
            bool number = false;
            const int ms = words[1].toInt(&number);
            if (!number || ms < 0 || ms > MaxSleepMs)
                return invalid(usage);
            ScriptCommand c = simple(ScriptCommand::SyncCancelAfter);
            c.milliseconds = ms;
            return c;
        }
        if (words.isEmpty() || words.size() > 2 ||
            (words[0] != QLatin1String("receive") && words[0] != QLatin1String("send")) ||
            (words.size() == 2 && words[1] != QLatin1String("all") &&
             words[1] != QLatin1String("current")))
            return invalid(usage);
        ScriptCommand c = simple(ScriptCommand::Sync);
        c.toConsole = words[0] == QLatin1String("send");
        // Without a second word the libraries are included. The size is tested first because
        // words[1] does not exist then.
        c.libraries = words.size() == 1 || words[1] == QLatin1String("all");
        return c;
    }
    if (name == QLatin1String("widget")) {
        if (words.size() != 1)
            return invalid(QStringLiteral("widget takes PATH"));
        ScriptCommand c = simple(ScriptCommand::Widget);
        c.widget = words[0];
        return c;
    }
    // pointerCommand() picks the kind from the name and treats one it does not know as click, so a
    // new pointer command has to be added in both places.
    if (name == QLatin1String("click") || name == QLatin1String("drag") ||
        name == QLatin1String("wheel") || name == QLatin1String("dclick") ||
        name == QLatin1String("hover"))
        return pointerCommand(name, words);
    if (name == QLatin1String("context")) {
        // ITEM and FILE may not be empty, so "" is refused for either; the size tests come first,
        // as they guard the indexes.
        if (words.size() < 2 || words.size() > 3 || words[1].isEmpty() ||
            (words.size() == 3 && words[2].isEmpty()))
            return invalid(QStringLiteral("context takes PATH ITEM [FILE]"));
        ScriptCommand c = simple(ScriptCommand::Context);
        c.widget = words[0];
        c.item = words[1];
        if (words.size() == 3)
            c.path = words[2];
        return c;
    }
    if (name == QLatin1String("keys")) {
        // TEXT is a single word, so text with spaces has to be quoted, and a double quote cannot
        // be typed this way because words() removes it.
        if (words.size() != 2 || words[1].isEmpty())
            return invalid(QStringLiteral("keys takes PATH TEXT"));
        ScriptCommand c = simple(ScriptCommand::Keys);
        c.widget = words[0];
        c.keys = WidgetInput::parseKeys(words[1]);
        return c;
    }
    // Reached when no name matched. The comparisons heed case, so Show is unknown although show is
    // a command.
    return invalid(QStringLiteral("unknown command \"%1\"").arg(name));
}
