/*
 * Turns the command line into a plain record of settings. Parsing walks the words once, stops at
 * the first error and then checks the combinations that depend on more than one option. Problems
 * are reported only through the error text, so a caller has to look at it before relying on the
 * other fields, which may be only partly filled.
 */
#include "host/HostOptions.h"

QString HostOptions::jackClientName() const
{
    // A given name wins in both modes; the defaults differ, so a console running alone and a full
    // host ask for different client names.
    if (!jackName.isEmpty())
        return jackName;
    return consoleOnly ? QStringLiteral("emulated-console") : QStringLiteral("editorhost");
}

HostOptions HostOptions::parse(const QStringList& arguments)
{
    HostOptions options;
    bool midiNone = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Takes the following word as the option's value and moves the loop's index past it, so
        // that it is not parsed as an option itself. The word is taken whatever it looks like:
        // "--script --headless" names a script "--headless". At the end of the list it sets the
        // error and leaves the target alone.
        auto value = [&](QString* into) {
            if (i + 1 >= arguments.size()) {
                options.error = a + QStringLiteral(" needs a value");
                return false;
            }
            *into = arguments[++i];
            return true;
        };
        QString word;
        if (a == QLatin1String("--headless")) {
            options.headless = true;
        } else if (a == QLatin1String("--unpaced")) {
            options.unpaced = true;
        } else if (a == QLatin1String("--script")) {
            value(&options.script);
        } else if (a == QLatin1String("--bundle")) {
            value(&options.bundle);
        } else if (a == QLatin1String("--midi")) {
            if (value(&word)) {
                if (word == QLatin1String("jack"))
                    options.jack = true;
                else if (word == QLatin1String("none"))
                    midiNone = true;
                else
                    options.error =
                        QStringLiteral("--midi takes jack or none, not \"%1\"").arg(word);
                // Tested after each --midi, so jack and none conflict in either order, while
                // repeating the same word is accepted.
                if (options.error.isEmpty() && options.jack && midiNone)
                    options.error = QStringLiteral("--midi given both jack and none");
            }
        } else if (a == QLatin1String("--jack-name")) {
            // A missing value has already set its own error. Trimming serves only this test; the
            // name is stored with its spaces.
            if (value(&options.jackName) && options.jackName.trimmed().isEmpty())
                options.error = QStringLiteral("--jack-name needs a name");
        } else if (a == QLatin1String("--jack-pairs")) {
            if (value(&word)) {
                bool number = false;
                options.jackPairs = word.toInt(&number);
                // The number flag catches words such as "two", and the range test catches 0 and 9.
                if (!number || options.jackPairs < 1 || options.jackPairs > MaxJackPairs)
                    options.error = QStringLiteral("--jack-pairs takes a number from 1 to %1, "
                                                   "not \"%2\"")
                                        .arg(MaxJackPairs)
                                        .arg(word);
            }
        } else if (a == QLatin1String("--console-only")) {
            options.consoleOnly = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            options.help = true;
        } else {
            options.error = QStringLiteral("unknown argument \"%1\"").arg(a);
        }
        // The first error ends parsing, so it is never overwritten by a later one; in "--bogus
        // --help" the help flag stays false.
        if (!options.error.isEmpty())
            break;
    }
    // Done after the loop because options come in any order: only here is it known whether --midi
    // none or --bundle stands anywhere beside --console-only.
    if (options.error.isEmpty() && options.consoleOnly) {
        // The console alone has no other way out than JACK.
        if (midiNone)
            options.error = QStringLiteral("--console-only runs on JACK, not with --midi none");
        else if (!options.bundle.isEmpty())
            options.error = QStringLiteral("--console-only loads no bundle");
        // Switched on even when no --midi was given, so that the jack flag alone tells whether
        // JACK is used.
        options.jack = true;
    }
    return options;
}

QString HostOptions::usage()
{
    // The pair limit and the default client names are written out in this text, so they must be
    // changed together with MaxJackPairs and jackClientName().
    return QStringLiteral(
        "usage: editorhost [--headless] [--unpaced] [--script FILE|-] [--bundle PATH]\n"
        "                  [--midi jack|none] [--jack-name NAME] [--jack-pairs N]\n"
        "       editorhost --console-only [--unpaced] [--script FILE|-] [--jack-name NAME]\n"
        "  --headless      no screen: Qt draws offscreen\n"
        "  --unpaced       the emulated console sends at once, not at 3,125 bytes/s\n"
        "  --script FILE   run the commands of FILE (- for standard input), one a line\n"
        "  --bundle PATH   the editor bundle's shared object to load\n"
        "  --midi jack     the system's JACK MIDI ports as well (none, the default: only the\n"
        "                  host's own)\n"
        "  --jack-name NAME  the JACK client's name (editorhost; emulated-console with\n"
        "                  --console-only)\n"
        "  --jack-pairs N  the JACK client's MIDI port pairs, 1 to 8 (1)\n"
        "  --console-only  no editor: the emulated console alone on JACK ports NAME:midi_in_1\n"
        "                  and NAME:midi_out_1, until interrupted or the script ends\n"
        "Without --script the host connects, activates and shows the editor and runs\n"
        "until its window is closed.\n");
}
