/*
 * Checks that one line of host script becomes the right command, or is refused with a useful
 * reason. The rows of parse_data hold a line, the expected command as text and a fragment of the
 * expected error; parse() runs HostScript::parse on the line, flattens the result through describe
 * and compares. Commands are only read here, not carried out, so names, files and ports in the
 * rows need not exist. A separate test pins the hex notation that describe itself relies on for
 * send-in rows.
 */
#include "host/HexBytes.h"
#include "host/HostScript.h"

#include <QTest>

// The modifiers and the point of a mouse command, as " shift@3,4"; empty for neither.
static QString pointerOptions(const ScriptCommand& c)
{
    // Each part brings its own leading blank, so the result can be appended straight to a
    // command's text. The order is fixed as shift, ctrl, alt, meta and then the point, whatever
    // order the script used: "click a/b @3,4 ctrl" comes out as "click [a/b] ctrl @3,4".
    QString out;
    if (c.modifiers & Qt::ShiftModifier)
        out += QStringLiteral(" shift");
    if (c.modifiers & Qt::ControlModifier)
        out += QStringLiteral(" ctrl");
    if (c.modifiers & Qt::AltModifier)
        out += QStringLiteral(" alt");
    if (c.modifiers & Qt::MetaModifier)
        out += QStringLiteral(" meta");
    // The point is printed on the strength of hasPoint, not of its coordinates, so a given "@0,0"
    // stays distinct from no point at all.
    if (c.hasPoint)
        out += QStringLiteral(" @%1,%2").arg(c.point.x()).arg(c.point.y());
    return out;
}

// What a parsed line amounts to, in one comparable text.
static QString describe(const ScriptCommand& c)
{
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a new kind that lacks a text here. Only the fields printed for a kind are checked by the
    // table; a field left out of its text can change without any row failing.
    switch (c.kind) {
    case ScriptCommand::Nothing:
        return QStringLiteral("nothing");
    // The reason is left out on purpose of comparison: parse() looks at the error separately, and
    // there a fragment is enough.
    case ScriptCommand::Invalid:
        return QStringLiteral("invalid");
    case ScriptCommand::Connect:
        return QStringLiteral("connect");
    case ScriptCommand::Disconnect:
        return QStringLiteral("disconnect");
    case ScriptCommand::Activate:
        return QStringLiteral("activate");
    case ScriptCommand::Deactivate:
        return QStringLiteral("deactivate");
    case ScriptCommand::Show:
        return QStringLiteral("show");
    case ScriptCommand::Hide:
        return QStringLiteral("hide");
    case ScriptCommand::MidiLog:
        // The flag "on" is shared between kinds and means something else in each: logging here,
        // the target of a recall, the source side of a library-drop.
        return c.on ? QStringLiteral("midi-log on") : QStringLiteral("midi-log off");
    case ScriptCommand::SendIn:
        // The bytes are written back in one notation, upper case with single blanks, so "f0 7e f7"
        // and "F0 7E F7" in a script give the same text.
        return QStringLiteral("send-in ") + HexBytes::format(c.bytes);
    case ScriptCommand::Screenshot:
        // Square brackets mark where a text field starts and ends. An empty field shows as "[]",
        // and stray blanks around a file name would show up inside the brackets.
        return QStringLiteral("screenshot [%1]").arg(c.path);
    case ScriptCommand::Sleep:
        return QStringLiteral("sleep %1").arg(c.milliseconds);
    case ScriptCommand::Ports:
        return QStringLiteral("ports");
    case ScriptCommand::PortsChanged:
        return QStringLiteral("ports-changed");
    case ScriptCommand::SelectPorts:
        // Both strings go into one arg() call, which fills the two places in a single pass. A "%2"
        // inside a port name would therefore stay as it is instead of being taken for a place to
        // fill.
        return QStringLiteral("select ports [%1] [%2]").arg(c.inputPort, c.outputPort);
    case ScriptCommand::Set:
        // The first arg() call fills %1 and %2 together; the two calls after it each fill the
        // lowest place left, so channel lands in %3 and value in %4. Swapping those calls would
        // swap the numbers in the text.
        return QStringLiteral("set [%1] [%2] %3 %4")
            .arg(c.element, c.parameter)
            .arg(c.channel)
            .arg(c.value);
    case ScriptCommand::Get:
        return QStringLiteral("get [%1] [%2] %3").arg(c.element, c.parameter).arg(c.channel);
    case ScriptCommand::WaitIdle:
        return QStringLiteral("wait-idle %1").arg(c.milliseconds);
    case ScriptCommand::Menu:
        // The last bracket is the optional picture file. It is printed even when none was given,
        // so a row for a plain menu command ends in "[]".
        return QStringLiteral("menu [%1] [%2] [%3]").arg(c.menu, c.item, c.path);
    case ScriptCommand::Windows:
        return QStringLiteral("windows");
    case ScriptCommand::SelectedChannel:
        return QStringLiteral("selected-channel");
    case ScriptCommand::ConsoleSet:
        // Differs from the text of a plain set only by the leading "console", so a row notices if
        // the parser mixes up the two kinds although their fields are the same.
        return QStringLiteral("console set [%1] [%2] %3 %4")
            .arg(c.element, c.parameter)
            .arg(c.channel)
            .arg(c.value);
    case ScriptCommand::ConsoleGet:
        return QStringLiteral("console get [%1] [%2] %3")
            .arg(c.element, c.parameter)
            .arg(c.channel);
    case ScriptCommand::Library:
        // Words are joined with a bar rather than a blank, so the word boundaries stay visible: a
        // quoted "my lamp" gives "fetch|my lamp", while two separate words would give
        // "fetch|my|lamp".
        return QStringLiteral("library [%1]").arg(c.words.join(u'|'));
    case ScriptCommand::ConsoleLibrary:
        return QStringLiteral("console library [%1]").arg(c.words.join(u'|'));
    case ScriptCommand::ConsoleFault:
        // Both numbers are printed for every fault, also where the script gave none. This pins the
        // defaults: "console fault drop" has to give 0 ms and a count of 1.
        return QStringLiteral("console fault [%1] %2 ms x%3")
            .arg(c.fault)
            .arg(c.milliseconds)
            .arg(c.count);
    case ScriptCommand::ConsoleTimeCode:
        return QStringLiteral("console timecode [%1]").arg(c.words.join(u'|'));
    case ScriptCommand::ConsoleEffectEvents:
        return QStringLiteral("console effect-events");
    case ScriptCommand::ConsoleLoadEffect:
        // The effect unit travels in the channel field and the effect type in the value field, so
        // "console load-effect 1 62" fills channel with 1 and value with 62.
        return QStringLiteral("console load-effect %1 %2").arg(c.channel).arg(c.value);
    case ScriptCommand::ConsoleMetersStopped:
        return QStringLiteral("console meters-stopped %1").arg(c.milliseconds);
    case ScriptCommand::SelectDevice:
        // The device number travels in count, the same field that holds the repeat count of a
        // console fault.
        return QStringLiteral("device %1").arg(c.count);
    case ScriptCommand::Answer:
        // The separator closes one bracket and opens the next, so two buttons read as "[PC ->
        // Console] [OK]" and one as "[Yes]". The order of the buttons is kept and thus checked.
        return QStringLiteral("answer [%1]").arg(c.words.join(QStringLiteral("] [")));
    case ScriptCommand::Pair:
        return QStringLiteral("pair %1 [%2]").arg(c.channel).arg(c.path);
    case ScriptCommand::Widget:
        return QStringLiteral("widget [%1]").arg(c.widget);
    case ScriptCommand::Click:
        return QStringLiteral("click [%1]").arg(c.widget) + pointerOptions(c);
    case ScriptCommand::DoubleClick:
        return QStringLiteral("dclick [%1]").arg(c.widget) + pointerOptions(c);
    case ScriptCommand::Drag:
        // The distance comes before the pointer options, as in the script line. Both are pairs of
        // numbers, and the "@" in front of the point tells them apart: "5 6 shift @10,180" moves
        // by 5,6 from the point 10,180.
        return QStringLiteral("drag [%1] %2 %3")
                   .arg(c.widget)
                   .arg(c.distance.x())
                   .arg(c.distance.y()) +
               pointerOptions(c);
    case ScriptCommand::Wheel:
        return QStringLiteral("wheel [%1] %2").arg(c.widget).arg(c.steps) + pointerOptions(c);
    case ScriptCommand::Hover:
        return QStringLiteral("hover [%1]").arg(c.widget) + pointerOptions(c);
    case ScriptCommand::Keys: {
        QStringList keys;
        // Only the key code is printed, in hexadecimal. Qt gives a letter the same code in either
        // case, so "A" and "a" both show as 41; a row does not pin whether Shift goes with the
        // key. Qt::Key_Return shows as 1000004.
        for (const WidgetInput::Key& key : c.keys)
            keys << QString::number(key.code, 16);
        return QStringLiteral("keys [%1] %2").arg(c.widget, keys.join(u' '));
    }
    case ScriptCommand::Context:
        return QStringLiteral("context [%1] [%2] [%3]").arg(c.widget, c.item, c.path);
    case ScriptCommand::PersistSave:
        return QStringLiteral("persist save [%1]").arg(c.path);
    case ScriptCommand::PersistLoad:
        return QStringLiteral("persist load [%1]").arg(c.path);
    case ScriptCommand::PersistDirty:
        return QStringLiteral("persist dirty");
    case ScriptCommand::Services:
        return QStringLiteral("services");
    case ScriptCommand::Recall:
        // Two flags become two words: "on" picks the console as the target rather than the editor,
        // and "libraries" tells a recall with the libraries from one of the current state alone.
        return QStringLiteral("recall %1 %2")
            .arg(c.on ? QStringLiteral("console") : QStringLiteral("editor"),
                 c.libraries ? QStringLiteral("libraries") : QStringLiteral("current"));
    case ScriptCommand::Plug:
        return QStringLiteral("plug %1").arg(c.port);
    case ScriptCommand::Unplug:
        return QStringLiteral("unplug %1").arg(c.port);
    case ScriptCommand::Sync:
        // Here the direction sits in toConsole, not in "on" as it does for a recall, and the
        // libraries flag is spelled "all". Keep the two cases apart when changing either.
        return QStringLiteral("sync %1 %2")
            .arg(c.toConsole ? QStringLiteral("send") : QStringLiteral("receive"),
                 c.libraries ? QStringLiteral("all") : QStringLiteral("current"));
    case ScriptCommand::SyncCancelAfter:
        return QStringLiteral("sync cancel-after %1").arg(c.milliseconds);
    case ScriptCommand::Document:
        // One kind serves the session, console-file and library-file commands. The document field
        // names the action, with a prefix for the last two: "save", "console-save" and
        // "library-save" are different actions.
        return QStringLiteral("document %1 [%2]").arg(c.document, c.path);
    case ScriptCommand::LibraryDrop:
        // Here "on" says that the rows come from the file and toConsole that they go to the
        // console. The rows are in words, the target row is in channel and the mode is in
        // document. The first arg() call fills %1 to %3 at once, which leaves %4 for the row and
        // %5 for the mode.
        return QStringLiteral("library-drop %1 [%2] onto %3 %4 %5")
            .arg(c.on ? QStringLiteral("file") : QStringLiteral("console"), c.words.join(u','),
                 c.toConsole ? QStringLiteral("console") : QStringLiteral("file"))
            .arg(c.channel)
            .arg(c.document);
    case ScriptCommand::Jack:
        return QStringLiteral("jack");
    case ScriptCommand::Quit:
        return QStringLiteral("quit");
    }
    // Reached only for a kind that no case handles. No row expects this text, so such a command
    // fails its comparison instead of passing unnoticed.
    return QStringLiteral("?");
}

// Qt Test runs the private slots as tests. It calls parse_data first to build the table and then
// parse once for each row; the "_data" ending is what ties the two together, so they have to be
// renamed together.
class TestHostScript : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        // The names and types given here must match the QFETCH lines in parse(), and each row must
        // fill the columns in this order. A plain literal streamed into a row is stored as a
        // QString, which is why these columns are QString.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("error"); // a part of the reason, for invalid lines

        QTest::newRow("blank") << ""
                               << "nothing"
                               << "";
        // Blank lines and comments give Nothing rather than Invalid, so a script may be laid out
        // freely without its empty lines counting as mistakes.
        QTest::newRow("spaces and tab") << "  \t "
                                        << "nothing"
                                        << "";
        QTest::newRow("comment") << "# connect"
                                 << "nothing"
                                 << "";
        // A "#" starts a comment also after leading blanks. It does so only as the first character
        // that is not blank: the screenshot rows further down keep a "#" in the middle of a file
        // name.
        QTest::newRow("indented comment") << "   # x"
                                          << "nothing"
                                          << "";
        QTest::newRow("connect") << "connect"
                                 << "connect"
                                 << "";
        // A script saved with Windows line ends leaves a "\r" on the line once it is split at
        // "\n". Were it not dropped, the command word would be "connect\r" and thus unknown.
        QTest::newRow("windows line end") << "connect\r"
                                          << "connect"
                                          << "";
        // A word that a NUL cuts short would name another parameter: the line is refused.
        const QString nul(QChar(u'\0'));
        // The NUL is joined in as a QString, which carries its length. Written inside the literal,
        // it would end the C string, and the row would test the shorter text in front of it.
        QTest::newRow("NUL in a name") << "set kInputFader" + nul + "x kFader 3 600"
                                       << "invalid"
                                       << "NUL byte";
        QTest::newRow("NUL in a value") << "set kInputFader kFader 3 6" + nul + "00"
                                        << "invalid"
                                        << "NUL byte";
        // The check for NUL takes precedence over the handling of comments: without it this line
        // would count as Nothing. The row after it shows the same for a line made of nothing but a
        // NUL.
        QTest::newRow("NUL in a comment") << "# a" + nul + "b"
                                          << "invalid"
                                          << "NUL byte";
        QTest::newRow("NUL alone") << nul << "invalid"
                                   << "NUL byte";
        QTest::newRow("surrounding blanks") << "  activate  "
                                            << "activate"
                                            << "";
        QTest::newRow("disconnect") << "disconnect"
                                    << "disconnect"
                                    << "";
        QTest::newRow("deactivate") << "deactivate"
                                    << "deactivate"
                                    << "";
        QTest::newRow("show") << "show"
                              << "show"
                              << "";
        QTest::newRow("hide") << "hide"
                              << "hide"
                              << "";
        QTest::newRow("ports") << "ports"
                               << "ports"
                               << "";
        // "ports" without arguments and "ports IN OUT" give different kinds, Ports and
        // SelectPorts. The ports stay text here, so a number and a name take the same path through
        // the parser.
        QTest::newRow("ports by number") << "ports 2 4"
                                         << "select ports [2] [4]"
                                         << "";
        // Quotes hold a name with blanks together as one word, and they are not part of the
        // result. Without them this line would have three arguments and fit none of the accepted
        // forms.
        QTest::newRow("ports by quoted names") << "ports \"Emulated console\" Loopback"
                                               << "select ports [Emulated console] [Loopback]"
                                               << "";
        // The word console stands alone in place of a pair. It is stored as the input port, and
        // the output stays empty.
        QTest::newRow("ports console") << "ports console"
                                       << "select ports [console] []"
                                       << "";
        QTest::newRow("ports one port") << "ports 2"
                                        << "invalid"
                                        << "nothing, console, or IN OUT";
        // A missing closing quote refuses the line. Reading on to the end of the line instead
        // would turn the two ports into one long name, "Emulated console 4".
        QTest::newRow("unended quote") << "ports \"Emulated console 4"
                                       << "invalid"
                                       << "quoted word does not end";
        QTest::newRow("set") << "set kInputFader kFader 3 600"
                             << "set [kInputFader] [kFader] 3 600"
                             << "";
        // A value may be negative while a channel may not: compare this with the "get negative
        // channel" row, where -1 is refused.
        QTest::newRow("set negative value") << "set kInputFader kFader 3 -5"
                                            << "set [kInputFader] [kFader] 3 -5"
                                            << "";
        QTest::newRow("set without value") << "set kInputFader kFader 3"
                                           << "invalid"
                                           << "set takes ELEMENT PARAM CHANNEL VALUE";
        QTest::newRow("get") << "get kInputFader kFader 5"
                             << "get [kInputFader] [kFader] 5"
                             << "";
        QTest::newRow("get negative channel") << "get kInputFader kFader -1"
                                              << "invalid"
                                              << "get: bad channel";
        // Without a time the parser itself fills in 10000 ms, so the code that runs the command
        // does not have to know about a missing argument.
        QTest::newRow("wait-idle default") << "wait-idle"
                                           << "wait-idle 10000"
                                           << "";
        QTest::newRow("wait-idle ms") << "wait-idle 250"
                                      << "wait-idle 250"
                                      << "";
        // 600001 ms is refused, here as for sleep and for the delay of a console fault. A change
        // to the limit has to be made in all of these rows.
        QTest::newRow("wait-idle too long") << "wait-idle 600001"
                                            << "invalid"
                                            << "wait-idle takes";
        // The item is one word, quoted for its blank. Its "/" is passed on as written, so the path
        // into a submenu is not taken apart at this stage.
        QTest::newRow("menu") << "menu Windows \"Layer/Main View\""
                              << "menu [Windows] [Layer/Main View] []"
                              << "";
        QTest::newRow("menu with picture") << "menu File \"System Setup...\" setup.png"
                                           << "menu [File] [System Setup...] [setup.png]"
                                           << "";
        QTest::newRow("menu without item") << "menu File"
                                           << "invalid"
                                           << "menu takes MENU ITEM [FILE]";
        QTest::newRow("windows") << "windows"
                                 << "windows"
                                 << "";
        QTest::newRow("selected-channel") << "selected-channel"
                                          << "selected-channel"
                                          << "";
        // The hyphen belongs to the command word: "selected-channel 3" is the known command with
        // an argument too many, not an unknown command, and the expected error says so.
        QTest::newRow("selected-channel with an argument") << "selected-channel 3"
                                                           << "invalid"
                                                           << "takes no arguments";
        QTest::newRow("ports-changed") << "ports-changed"
                                       << "ports-changed"
                                       << "";
        QTest::newRow("jack") << "jack"
                              << "jack"
                              << "";
        QTest::newRow("jack with an argument") << "jack status"
                                               << "invalid"
                                               << "jack takes no arguments";
        QTest::newRow("quit") << "quit"
                              << "quit"
                              << "";
        QTest::newRow("argument to bare command") << "connect now"
                                                  << "invalid"
                                                  << "takes no arguments";
        // Command words are matched by exact case. Hex digits are the exception in this table, as
        // the "send-in lower case" row shows.
        QTest::newRow("upper case is unknown") << "CONNECT"
                                               << "invalid"
                                               << "unknown command";
        QTest::newRow("unknown") << "launch"
                                 << "invalid"
                                 << "unknown command \"launch\"";
        QTest::newRow("midi-log on") << "midi-log on"
                                     << "midi-log on"
                                     << "";
        // Several blanks between words count as one, so commands can be lined up in columns.
        QTest::newRow("midi-log off") << "midi-log   off"
                                      << "midi-log off"
                                      << "";
        QTest::newRow("midi-log bad") << "midi-log yes"
                                      << "invalid"
                                      << "on or off";
        QTest::newRow("midi-log missing") << "midi-log"
                                          << "invalid"
                                          << "on or off";
        QTest::newRow("send-in") << "send-in F0 43 10 3E 7F F7"
                                 << "send-in F0 43 10 3E 7F F7"
                                 << "";
        QTest::newRow("send-in lower case") << "send-in f0 7e f7"
                                            << "send-in F0 7E F7"
                                            << "";
        // A word may hold several bytes, read two digits at a time: "F0431000" gives F0 43 10 00.
        // The result is the same as for bytes written apart.
        QTest::newRow("send-in joined pairs") << "send-in F0431000 F7"
                                              << "send-in F0 43 10 00 F7"
                                              << "";
        // Digits are paired within a word only. The lone "4" is refused instead of being read as
        // 04 or joined with the "F" that follows, which would shift the rest of the message by
        // half a byte.
        QTest::newRow("send-in odd digits") << "send-in F0 4 F7"
                                            << "invalid"
                                            << "bad hex \"4\"";
        QTest::newRow("send-in not hex") << "send-in F0 G1 F7"
                                         << "invalid"
                                         << "bad hex \"G1\"";
        // A "0x" prefix is not skipped: "x" is no hex digit, so the whole word is refused.
        QTest::newRow("send-in prefix") << "send-in 0xF0"
                                        << "invalid"
                                        << "bad hex";
        QTest::newRow("send-in empty") << "send-in"
                                       << "invalid"
                                       << "bytes";
        QTest::newRow("screenshot") << "screenshot out.png"
                                    << "screenshot [out.png]"
                                    << "";
        // The file name is the rest of the line, not a quoted word. Blanks inside it are kept and
        // those at both ends dropped, so "  my shot #1.png " gives "my shot #1.png".
        QTest::newRow("screenshot with spaces") << "screenshot  my shot #1.png "
                                                << "screenshot [my shot #1.png]"
                                                << "";
        QTest::newRow("screenshot missing") << "screenshot"
                                            << "invalid"
                                            << "file name";
        QTest::newRow("sleep") << "sleep 250"
                               << "sleep 250"
                               << "";
        // 0 is a valid time, unlike a negative one. Bounds written as "greater than 0" would break
        // this row.
        QTest::newRow("sleep zero") << "sleep 0"
                                    << "sleep 0"
                                    << "";
        QTest::newRow("sleep negative") << "sleep -5"
                                        << "invalid"
                                        << "milliseconds";
        QTest::newRow("sleep words") << "sleep long"
                                     << "invalid"
                                     << "milliseconds";
        QTest::newRow("sleep too long") << "sleep 600001"
                                        << "invalid"
                                        << "milliseconds";
        // Two numbers are refused as a whole; the second is not silently dropped.
        QTest::newRow("sleep two numbers") << "sleep 1 2"
                                           << "invalid"
                                           << "milliseconds";
        QTest::newRow("console set") << "console set kInputFader kFader 5 700"
                                     << "console set [kInputFader] [kFader] 5 700"
                                     << "";
        // Two things are covered at once: the extra blank between console and its verb, and a
        // value below 0 that has to keep its sign.
        QTest::newRow("console set negative value")
            << "console  set kInputAttenuator kAtt 0 -100"
            << "console set [kInputAttenuator] [kAtt] 0 -100"
            << "";
        // Names are checked against the name map when the command runs, not when it is read.
        QTest::newRow("console set any names") << "console set kNoSuch kNone 0 1"
                                               << "console set [kNoSuch] [kNone] 0 1"
                                               << "";
        QTest::newRow("console get") << "console get kInputFader kFader 5"
                                     << "console get [kInputFader] [kFader] 5"
                                     << "";
        // The verbs set and get differ in the number of words they take. A set without its value
        // is not read as a get, nor, in the next row, is a get with a value read as a set.
        QTest::newRow("console set no value") << "console set kInputFader kFader 5"
                                              << "invalid"
                                              << "set ELEMENT PARAM CHANNEL VALUE";
        QTest::newRow("console get with value") << "console get kInputFader kFader 5 700"
                                                << "invalid"
                                                << "get ELEMENT PARAM CHANNEL";
        QTest::newRow("console bare") << "console"
                                      << "invalid"
                                      << "console takes";
        QTest::newRow("console unknown verb") << "console put kInputFader kFader 5 700"
                                              << "invalid"
                                              << "console takes";
        // The word that could not be read is quoted in the message, so a script's writer sees
        // which argument is meant. "five" and "-1" get the same reason, as both are no channel.
        QTest::newRow("console bad channel") << "console get kInputFader kFader five"
                                             << "invalid"
                                             << "bad channel \"five\"";
        QTest::newRow("console negative channel") << "console set kInputFader kFader -1 700"
                                                  << "invalid"
                                                  << "bad channel \"-1\"";
        // The whole word has to be a number. Reading only its leading digits would take "7x" for 7
        // and set a wrong value without a word.
        QTest::newRow("console bad value") << "console set kInputFader kFader 5 7x"
                                           << "invalid"
                                           << "bad value \"7x\"";
        QTest::newRow("console timecode") << "console timecode 01:02:03.04"
                                          << "console timecode [01:02:03.04]"
                                          << "";
        // Timecode keeps its arguments as separate words and does not split them further: the time
        // stays one word with its colons, and the date form gives two words, "date" and the date
        // itself.
        QTest::newRow("console timecode date") << "console timecode date 2006.12.25"
                                               << "console timecode [date|2006.12.25]"
                                               << "";
        QTest::newRow("console effect-events") << "console effect-events"
                                               << "console effect-events"
                                               << "";
        QTest::newRow("console effect-events with words") << "console effect-events 1"
                                                          << "invalid"
                                                          << "console takes";
        QTest::newRow("console load-effect") << "console load-effect 1 62"
                                             << "console load-effect 1 62"
                                             << "";
        // Units count from 0, so 4 would be a fifth one and is refused.
        QTest::newRow("console load-effect unit beyond four") << "console load-effect 4 62"
                                                              << "invalid"
                                                              << "console load-effect takes";
        // The type has to fit into one byte, 0 to 255, and 256 is the first value beyond that.
        // Unit 0 is valid, so the refusal is due to the type alone.
        QTest::newRow("console load-effect type beyond a byte") << "console load-effect 0 256"
                                                                << "invalid"
                                                                << "console load-effect takes";
        QTest::newRow("console load-effect without a type") << "console load-effect 0"
                                                            << "invalid"
                                                            << "console load-effect takes";
        QTest::newRow("console load-effect not a number") << "console load-effect 0 er"
                                                          << "invalid"
                                                          << "console load-effect takes";
        // The default is the same 10000 ms as for wait-idle.
        QTest::newRow("console meters-stopped default") << "console meters-stopped"
                                                        << "console meters-stopped 10000"
                                                        << "";
        QTest::newRow("console meters-stopped ms") << "console meters-stopped 2000"
                                                   << "console meters-stopped 2000"
                                                   << "";
        QTest::newRow("console meters-stopped bad") << "console meters-stopped soon"
                                                    << "invalid"
                                                    << "console meters-stopped takes";
        QTest::newRow("console fault drop") << "console fault drop"
                                            << "console fault [drop] 0 ms x1"
                                            << "";
        // What the first number means depends on the fault: for drop it is the count, for delay in
        // the rows below it is the time, and a count can follow as a second number. So "drop 3"
        // gives 0 ms x3, but "delay 250" gives 250 ms x1.
        QTest::newRow("console fault drop count") << "console fault drop 3"
                                                  << "console fault [drop] 0 ms x3"
                                                  << "";
        QTest::newRow("console fault delay") << "console fault delay 250"
                                             << "console fault [delay] 250 ms x1"
                                             << "";
        QTest::newRow("console fault delay count") << "console fault delay 250 4"
                                                   << "console fault [delay] 250 ms x4"
                                                   << "";
        QTest::newRow("console fault corrupt count") << "console fault corrupt 2"
                                                     << "console fault [corrupt] 0 ms x2"
                                                     << "";
        QTest::newRow("console fault truncate") << "console fault truncate"
                                                << "console fault [truncate] 0 ms x1"
                                                << "";
        // "off" ends up with the default count of 1, although a count cannot be given for it:
        // "console fault off 1" is refused further down.
        QTest::newRow("console fault off") << "console fault off"
                                           << "console fault [off] 0 ms x1"
                                           << "";
        // Only delay needs a number. Drop, corrupt and truncate can stand alone and then have a
        // count of 1.
        QTest::newRow("console fault delay without ms") << "console fault delay"
                                                        << "invalid"
                                                        << "milliseconds";
        QTest::newRow("console fault delay too long") << "console fault delay 600001"
                                                      << "invalid"
                                                      << "milliseconds";
        // A count of 0 is refused, although it is a number; a fault that applies to nothing would
        // most likely be a slip in the script.
        QTest::newRow("console fault zero count") << "console fault drop 0"
                                                  << "invalid"
                                                  << "COUNT";
        QTest::newRow("console fault count not a number") << "console fault corrupt two"
                                                          << "invalid"
                                                          << "COUNT";
        // Truncate takes a count and nothing after it. The error then lists the accepted forms
        // instead of blaming the count, since 1 by itself would be fine.
        QTest::newRow("console fault extra word") << "console fault truncate 1 2"
                                                  << "invalid"
                                                  << "console fault takes";
        QTest::newRow("console fault off with count") << "console fault off 1"
                                                      << "invalid"
                                                      << "no arguments";
        QTest::newRow("console fault unknown") << "console fault swap"
                                               << "invalid"
                                               << "console fault takes";
        QTest::newRow("console fault bare") << "console fault"
                                            << "invalid"
                                            << "console fault takes";
        QTest::newRow("device") << "device 3"
                                << "device 3"
                                << "";
        // Devices are numbered from 1 to 8 with both ends valid. This row and the two after it sit
        // on the edges: 8 passes, 0 and 9 do not. The number is not shifted to count from 0;
        // "device 8" stays 8.
        QTest::newRow("device 8") << "device 8"
                                  << "device 8"
                                  << "";
        QTest::newRow("device 0") << "device 0"
                                  << "invalid"
                                  << "1 to 8";
        QTest::newRow("device 9") << "device 9"
                                  << "invalid"
                                  << "1 to 8";
        QTest::newRow("device bare") << "device"
                                     << "invalid"
                                     << "1 to 8";
        QTest::newRow("answer") << "answer Yes"
                                << "answer [Yes]"
                                << "";
        QTest::newRow("answer quoted text") << "answer \"Reset Both\""
                                            << "answer [Reset Both]"
                                            << "";
        QTest::newRow("answer bare") << "answer"
                                     << "invalid"
                                     << "the button";
        // A choice first, then the button that closes the dialog.
        QTest::newRow("answer two buttons") << "answer \"PC -> Console\" OK"
                                            << "answer [PC -> Console] [OK]"
                                            << "";
        // One empty text is enough to refuse the whole line, even after a valid button. Otherwise
        // the first button would be pressed and the dialog left without its second answer.
        QTest::newRow("answer an empty second") << "answer OK \"\""
                                                << "invalid"
                                                << "the button";
        QTest::newRow("answer empty") << "answer \"\""
                                      << "invalid"
                                      << "the button";
        // The editor refuses channels it cannot pair; the script passes any number on.
        QTest::newRow("pair") << "pair 5"
                              << "pair 5 []"
                              << "";
        // Here the picture's name is a quoted word, unlike the file name of screenshot, which
        // takes the rest of the line with its blanks.
        QTest::newRow("pair with picture") << "pair 5 \"pair dialog.png\""
                                           << "pair 5 [pair dialog.png]"
                                           << "";
        QTest::newRow("pair negative") << "pair -1"
                                       << "pair -1 []"
                                       << "";
        QTest::newRow("pair bare") << "pair"
                                   << "invalid"
                                   << "channel number";
        QTest::newRow("pair word") << "pair five"
                                   << "invalid"
                                   << "channel number";
        // Three words exceed the number and the one optional file name. Two numbers would not be
        // caught as such, since the second is simply taken as the name of a picture.
        QTest::newRow("pair three") << "pair 4 5 6"
                                    << "invalid"
                                    << "channel number";
        // The library commands read their words when they run (memory/LibraryCommand.h).
        QTest::newRow("library store") << "library store gate 40 bus 3"
                                       << "library [store|gate|40|bus|3]"
                                       << "";
        // The words are passed on unjudged. Quotes and blanks are still dealt with here, so the
        // code that runs the command receives "my lamp" as one word.
        QTest::newRow("library any words") << "library  fetch \"my lamp\""
                                           << "library [fetch|my lamp]"
                                           << "";
        // Even without words this is a valid line: a complaint about them can come only when the
        // command runs. The plain and the console form behave alike in this.
        QTest::newRow("library bare") << "library"
                                      << "library []"
                                      << "";
        QTest::newRow("console library") << "console library list gate"
                                         << "console library [list|gate]"
                                         << "";
        QTest::newRow("console library bare") << "console library"
                                              << "console library []"
                                              << "";
        QTest::newRow("widget") << "widget Briscai;23/ChannelStrip3/fader"
                                << "widget [Briscai;23/ChannelStrip3/fader]"
                                << "";
        // Only blanks call for quotes in a path. The ";" and "/" in it have no meaning to this
        // parser and come through unchanged.
        QTest::newRow("widget with a quoted path") << "widget \"Briscai;23/Main Group\""
                                                   << "widget [Briscai;23/Main Group]"
                                                   << "";
        QTest::newRow("widget without a path") << "widget"
                                               << "invalid"
                                               << "widget takes PATH";
        QTest::newRow("widget with two paths") << "widget a b"
                                               << "invalid"
                                               << "widget takes PATH";
        QTest::newRow("click") << "click Briscai;23/ChannelStrip3/on"
                               << "click [Briscai;23/ChannelStrip3/on]"
                               << "";
        // Several modifiers are joined with "+" into one word. Written with blanks, as "shift
        // ctrl" in a row below, the second one is a word too many and the line is refused.
        QTest::newRow("click with modifiers") << "click a/b shift+alt"
                                              << "click [a/b] shift alt"
                                              << "";
        // Coordinates may be negative and keep their sign, so the parser does not limit a point to
        // the inside of the widget.
        QTest::newRow("click at a point") << "click a/b @3,-4"
                                          << "click [a/b] @3,-4"
                                          << "";
        // The point may come before the modifiers. The expected text still has them first, since
        // pointerOptions writes them in its own order.
        QTest::newRow("click at a point with modifiers") << "click a/b @3,4 ctrl"
                                                         << "click [a/b] ctrl @3,4"
                                                         << "";
        QTest::newRow("click unknown modifier") << "click a/b hyper"
                                                << "invalid"
                                                << "click: no modifier \"hyper\"";
        QTest::newRow("click modifiers twice") << "click a/b shift ctrl"
                                               << "invalid"
                                               << "click takes PATH [MODIFIERS] [@X,Y]";
        // A click takes one point at most. The second is reported as a bad point although its form
        // is right, and neither replaces the other.
        QTest::newRow("click two points") << "click a/b @1,1 @2,2"
                                          << "invalid"
                                          << "bad point \"@2,2\"";
        QTest::newRow("click bad point") << "click a/b @1"
                                         << "invalid"
                                         << "bad point \"@1\"";
        QTest::newRow("click without a path") << "click"
                                              << "invalid"
                                              << "click takes PATH";
        // Double click shares the path, modifier and point forms with click. The rows for it check
        // that it gets a kind of its own and names itself in its error.
        QTest::newRow("double click") << "dclick Briscai;23/ChannelStrip3 @5,5 ctrl"
                                      << "dclick [Briscai;23/ChannelStrip3] ctrl @5,5"
                                      << "";
        QTest::newRow("double click without a path") << "dclick"
                                                     << "invalid"
                                                     << "dclick takes PATH";
        QTest::newRow("drag") << "drag a/fader 0 -40"
                              << "drag [a/fader] 0 -40"
                              << "";
        // The distance is read first and the options after it, so the numbers of a point cannot be
        // mistaken for those of the distance.
        QTest::newRow("drag from a point with a modifier") << "drag a/fader 5 6 @10,180 shift"
                                                           << "drag [a/fader] 5 6 shift @10,180"
                                                           << "";
        QTest::newRow("drag without distance") << "drag a/fader 5"
                                               << "invalid"
                                               << "drag takes PATH DX DY";
        QTest::newRow("drag bad number") << "drag a/fader 5 up"
                                         << "invalid"
                                         << "drag: bad number \"up\"";
        // The limit applies to the distance, 10000 either way; 10001 is the first value beyond it.
        // The 0 for the other axis is valid, so a drag can run straight along one axis.
        QTest::newRow("drag too far") << "drag a/fader 10001 0"
                                      << "invalid"
                                      << "from -10000 to 10000";
        QTest::newRow("wheel") << "wheel a/pan -3"
                               << "wheel [a/pan] -3"
                               << "";
        QTest::newRow("wheel with a modifier") << "wheel a/pan 2 ctrl"
                                               << "wheel [a/pan] 2 ctrl"
                                               << "";
        // 0 is inside the range of -100 to 100 and is singled out, because a wheel turned by no
        // steps would do nothing. A drag, by contrast, accepts 0 for an axis.
        QTest::newRow("wheel no steps") << "wheel a/pan 0"
                                        << "invalid"
                                        << "not 0";
        QTest::newRow("wheel too many steps") << "wheel a/pan 101"
                                              << "invalid"
                                              << "from -100 to 100";
        QTest::newRow("wheel without steps") << "wheel a/pan"
                                             << "invalid"
                                             << "wheel takes PATH STEPS";
        QTest::newRow("hover") << "hover a/knob"
                               << "hover [a/knob]"
                               << "";
        QTest::newRow("hover at a point") << "hover a/knob @3,4"
                                          << "hover [a/knob] @3,4"
                                          << "";
        QTest::newRow("hover without a path") << "hover"
                                              << "invalid"
                                              << "hover takes PATH";
        // Hover takes no number of its own, so the "3" is tried as a modifier, and the message
        // speaks of a modifier rather than of a surplus argument.
        QTest::newRow("hover with a number") << "hover a/knob 3"
                                             << "invalid"
                                             << "hover: no modifier \"3\"";
        // A name in angle brackets stands for one key, other characters for themselves:
        // "Ab<Return>" makes three keys, not ten.
        QTest::newRow("keys") << "keys a/name Ab<Return>"
                              << "keys [a/name] 41 42 1000004"
                              << "";
        // The blank inside the quotes is typed as a key as well: 20 is the code of Space.
        // Unquoted, the text would be two words, which the "keys two words" row refuses.
        QTest::newRow("keys quoted with a space") << "keys a/name \"a b\""
                                                  << "keys [a/name] 41 20 42"
                                                  << "";
        QTest::newRow("keys without text") << "keys a/name"
                                           << "invalid"
                                           << "keys takes PATH TEXT";
        QTest::newRow("keys with empty text") << "keys a/name \"\""
                                              << "invalid"
                                              << "keys takes PATH TEXT";
        QTest::newRow("keys two words") << "keys a/name a b"
                                        << "invalid"
                                        << "keys takes PATH TEXT";
        QTest::newRow("context") << "context a/fader Copy"
                                 << "context [a/fader] [Copy] []"
                                 << "";
        // The blank after the "/" belongs to the item's name and must survive. Trimming the parts
        // of the path here would make a name that no longer matches the menu's text.
        QTest::newRow("context of a submenu") << "context \"a b/fader\" \"Layer/ 1-16 Layer\""
                                              << "context [a b/fader] [Layer/ 1-16 Layer] []"
                                              << "";
        QTest::newRow("context grabbed") << "context a/fader Copy menu.png"
                                         << "context [a/fader] [Copy] [menu.png]"
                                         << "";
        QTest::newRow("context without item") << "context a/fader"
                                              << "invalid"
                                              << "context takes PATH ITEM [FILE]";
        QTest::newRow("context with empty item") << "context a/fader \"\""
                                                 << "invalid"
                                                 << "context takes PATH ITEM [FILE]";
        // This is what a forgotten pair of quotes looks like: "Open CH6" falls into two words, and
        // with the path and the file that makes four. With three words it could not be told from
        // an item with a picture.
        QTest::newRow("context four words") << "context a/fader Open CH6 x.png"
                                            << "invalid"
                                            << "context takes PATH ITEM [FILE]";
        QTest::newRow("session new") << "session new"
                                     << "document new []"
                                     << "";
        QTest::newRow("session save") << "session save a.Vesk"
                                      << "document save [a.Vesk]"
                                      << "";
        // The prefix "console-" in the expected text is what separates this from "session open",
        // which shares the kind and the path field.
        QTest::newRow("console-file open") << "console-file open b.Corvale"
                                           << "document console-open [b.Corvale]"
                                           << "";
        QTest::newRow("session new with a file") << "session new a.Vesk"
                                                 << "invalid"
                                                 << "session takes new, save FILE or open FILE";
        // Only a session can be new; the file commands know save and open alone. The error is
        // therefore different from the one for a session.
        QTest::newRow("console-file new") << "console-file new"
                                          << "invalid"
                                          << "console-file takes save FILE or open FILE";
        QTest::newRow("library-file save") << "library-file save \"kick drum.VJH\""
                                           << "document library-save [kick drum.VJH]"
                                           << "";
        QTest::newRow("library-file without file") << "library-file open"
                                                   << "invalid"
                                                   << "library-file takes save FILE or open FILE";
        // The mode can be left out and is then "copy". The parser stores that word itself, so the
        // default looks like a mode that was written out.
        QTest::newRow("library-drop copy") << "library-drop console 5 onto file 2"
                                           << "library-drop console [5] onto file 2 copy"
                                           << "";
        // Ranges are expanded while reading, both ends included: "3,5-7" becomes 3, 5, 6 and 7, in
        // the order written. Code that runs the drop gets single rows and no ranges.
        QTest::newRow("library-drop rows and ranges")
            << "library-drop file 3,5-7 onto console 20 swap"
            << "library-drop file [3,5,6,7] onto console 20 swap"
            << "";
        QTest::newRow("library-drop insert") << "library-drop console 12 onto console 7 insert"
                                             << "library-drop console [12] onto console 7 insert"
                                             << "";
        // A range that runs backwards is an error. Taking it as empty would drop nothing, and
        // turning it round would guess at what was meant.
        QTest::newRow("library-drop backwards range")
            << "library-drop console 7-5 onto file 2"
            << "invalid"
            << "library-drop: \"7-5\" is no row or range of rows";
        QTest::newRow("library-drop unknown side") << "library-drop disk 5 onto file 2"
                                                   << "invalid"
                                                   << "library-drop takes file|console ROWS";
        QTest::newRow("library-drop unknown mode") << "library-drop console 5 onto file 2 move"
                                                   << "invalid"
                                                   << "library-drop takes file|console ROWS";
        // The target has to be a single row number. Its message lacks "or range of rows", which
        // tells a bad target from a bad source.
        QTest::newRow("library-drop no row") << "library-drop console 5 onto file top"
                                             << "invalid"
                                             << "library-drop: \"top\" is no row";
        // Without a second word a sync covers everything. Only "current" narrows it down.
        QTest::newRow("sync receive") << "sync receive"
                                      << "sync receive all"
                                      << "";
        QTest::newRow("sync send current") << "sync send current"
                                           << "sync send current"
                                           << "";
        // Although it starts with sync, this gives a kind of its own that holds just a time;
        // direction and extent play no part in its text.
        QTest::newRow("sync cancel-after") << "sync cancel-after 250"
                                           << "sync cancel-after 250"
                                           << "";
        QTest::newRow("sync unknown direction") << "sync both"
                                                << "invalid"
                                                << "sync takes receive|send";
        // The time has no default here, unlike that of wait-idle and meters-stopped.
        QTest::newRow("sync cancel-after without time") << "sync cancel-after"
                                                        << "invalid"
                                                        << "sync takes";
        QTest::newRow("persist save") << "persist save state.bin"
                                      << "persist save [state.bin]"
                                      << "";
        // Persist reads its file as a quoted word, like menu and pair do, and not as the rest of
        // the line.
        QTest::newRow("persist save quoted") << "persist save \"my state.bin\""
                                             << "persist save [my state.bin]"
                                             << "";
        QTest::newRow("persist load") << "persist load state.bin"
                                      << "persist load [state.bin]"
                                      << "";
        QTest::newRow("persist dirty") << "persist dirty"
                                       << "persist dirty"
                                       << "";
        QTest::newRow("persist without file") << "persist save"
                                              << "invalid"
                                              << "persist takes save FILE, load FILE or dirty";
        // Of the three persist verbs, dirty is the one without a file, and a word after it is
        // refused rather than ignored.
        QTest::newRow("persist dirty with a word") << "persist dirty now"
                                                   << "invalid"
                                                   << "persist takes";
        QTest::newRow("persist unknown") << "persist keep a.bin"
                                         << "invalid"
                                         << "persist takes";
        QTest::newRow("services") << "services"
                                  << "services"
                                  << "";
        QTest::newRow("services with a word") << "services all"
                                              << "invalid"
                                              << "services takes no arguments";
        QTest::newRow("recall to the console") << "recall to-console"
                                               << "recall console libraries"
                                               << "";
        QTest::newRow("recall current to the editor") << "recall to-editor current"
                                                      << "recall editor current"
                                                      << "";
        // "all" and no word at all mean the same, a recall with the libraries; the "recall to the
        // console" row pins the short form. A flag that defaulted to the current state would break
        // that row.
        QTest::newRow("recall all") << "recall to-editor all"
                                    << "recall editor libraries"
                                    << "";
        QTest::newRow("recall nowhere") << "recall sideways"
                                        << "invalid"
                                        << "recall takes to-console or to-editor";
        QTest::newRow("recall bad part") << "recall to-console some"
                                         << "invalid"
                                         << "recall takes";
        QTest::newRow("unplug") << "unplug 4"
                                << "unplug 4"
                                << "";
        QTest::newRow("plug") << "plug 2"
                              << "plug 2"
                              << "";
        // Plug and unplug want a number, while the ports command accepts names too. Loopback is a
        // valid argument there and an error here.
        QTest::newRow("plug by name") << "plug Loopback"
                                      << "invalid"
                                      << "plug takes a port number";
        // 0 is refused, so the lowest port number is above it.
        QTest::newRow("unplug port 0") << "unplug 0"
                                       << "invalid"
                                       << "unplug takes a port number";
        // 99999999999 is made of digits only but is far beyond 2147483647, the largest 32-bit
        // integer. It has to be refused, not wrapped round or cut to the largest value, as either
        // would set something the script did not ask for.
        QTest::newRow("console value too big") << "console set kInputFader kFader 5 99999999999"
                                               << "invalid"
                                               << "bad value";
    }

    void parse()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QFETCH(QString, error);
        const ScriptCommand command = HostScript::parse(line);
        // This comes first because a failed QCOMPARE leaves the function: if the kind or a field
        // is wrong, the checks on the error below are not reached, and the report shows the two
        // texts side by side.
        QCOMPARE(describe(command), expected);
        // An invalid line needs only contain the expected fragment, so the wording around it can
        // change freely. On failure the full message is printed, as the bare condition would not
        // show it. A valid line must leave the error empty, which catches a parser that sets a
        // reason and then accepts the line after all.
        if (command.kind == ScriptCommand::Invalid)
            QVERIFY2(command.error.contains(error), qPrintable(command.error));
        else
            QVERIFY(command.error.isEmpty());
    }

    void formatsBytesAsTheLogWritesThem()
    {
        // The length is passed explicitly, so the array does not depend on where the literal ends;
        // a 00 byte added later would not cut it short. The 0A is there to show that a small byte
        // keeps its leading zero and does not shrink to "A".
        const QByteArray bytes("\xF0\x43\x10\x3E\x0A\xF7", 6);
        QCOMPARE(HexBytes::format(bytes), QStringLiteral("F0 43 10 3E 0A F7"));
        // No bytes give no text, not a blank or a separator. QString counts a null and an empty
        // string as equal, so either result passes.
        QCOMPARE(HexBytes::format(QByteArray()), QString());
    }
};

// Makes a main() that runs the tests without creating an application object, so a test added here
// cannot rely on one, for instance for an event loop. The .moc include is needed because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TestHostScript)
#include "tst_hostscript.moc"
