/*
 * Checks how the host's command line is turned into options, chiefly whether MIDI runs on JACK.
 * Each table row pairs an argument list with one line of text: the list goes through
 * HostOptions::parse, describe flattens the result, and the two texts are compared. A single
 * comparison thus covers several fields and the error message together.
 */
#include "host/HostOptions.h"

#include <QTest>

// What a parsed command line amounts to, in one comparable text.
static QString describe(const HostOptions& o)
{
    // An error hides the remaining fields, so an error row does not pin what they hold after a
    // failed parse.
    if (!o.error.isEmpty())
        return QStringLiteral("error: ") + o.error;
    QStringList words;
    words << (o.jack ? QStringLiteral("jack") : QStringLiteral("no-jack"));
    // Name and pairs are printed only with JACK on, so a "no-jack" row leaves them unchecked.
    if (o.jack)
        words << QStringLiteral("name=%1 pairs=%2").arg(o.jackClientName()).arg(o.jackPairs);
    if (o.consoleOnly)
        words << QStringLiteral("console-only");
    if (o.unpaced)
        words << QStringLiteral("unpaced");
    if (!o.script.isEmpty())
        words << QStringLiteral("script=") + o.script;
    return words.join(u' ');
}

class TestHostOptions : public QObject
{
    Q_OBJECT

private slots:
    void theJackOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("parsed");
        QTest::newRow("none given: no JACK") << QStringList{} << "no-jack";
        QTest::newRow("--midi none") << QStringList{"--midi", "none"} << "no-jack";
        QTest::newRow("--midi jack: its defaults")
            << QStringList{"--midi", "jack"} << "jack name=editorhost pairs=1";
        QTest::newRow("a name and pairs")
            << QStringList{"--jack-pairs", "8", "--midi", "jack", "--jack-name", "desk"}
            << "jack name=desk pairs=8";
        // --console-only turns JACK on without --midi and changes the default name from editorhost
        // to emulated-console; an explicit --jack-name still wins, as the next row shows.
        QTest::newRow("the console alone: JACK, its own name")
            << QStringList{"--console-only", "--unpaced"}
            << "jack name=emulated-console pairs=1 console-only unpaced";
        QTest::newRow("the console alone, named, on a script")
            << QStringList{"--console-only", "--jack-name", "c2", "--script", "-"}
            << "jack name=c2 pairs=1 console-only script=-";
        QTest::newRow("an unknown MIDI system")
            << QStringList{"--midi", "alsa"} << "error: --midi takes jack or none, not \"alsa\"";
        QTest::newRow("--midi without a value")
            << QStringList{"--midi"} << "error: --midi needs a value";
        QTest::newRow("both MIDI choices") << QStringList{"--midi", "jack", "--midi", "none"}
                                           << "error: --midi given both jack and none";
        QTest::newRow("no pairs") << QStringList{"--midi", "jack", "--jack-pairs", "0"}
                                  << "error: --jack-pairs takes a number from 1 to 8, not \"0\"";
        // The range is checked even where --midi jack is not given. 0 and 9 are the nearest values
        // outside 1 to 8.
        QTest::newRow("too many pairs")
            << QStringList{"--jack-pairs", "9"}
            << "error: --jack-pairs takes a number from 1 to 8, not \"9\"";
        QTest::newRow("pairs not a number")
            << QStringList{"--jack-pairs", "two"}
            << "error: --jack-pairs takes a number from 1 to 8, not \"two\"";
        QTest::newRow("an empty name")
            << QStringList{"--jack-name", " "} << "error: --jack-name needs a name";
        QTest::newRow("the console alone without JACK")
            << QStringList{"--console-only", "--midi", "none"}
            << "error: --console-only runs on JACK, not with --midi none";
        QTest::newRow("the console alone with a bundle")
            << QStringList{"--console-only", "--bundle", "x.so"}
            << "error: --console-only loads no bundle";
    }

    void theJackOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, parsed);
        // The whole text must match, so rewording an error message breaks its row.
        QCOMPARE(describe(HostOptions::parse(arguments)), parsed);
    }
};

QTEST_GUILESS_MAIN(TestHostOptions)
#include "tst_hostoptions.moc"
