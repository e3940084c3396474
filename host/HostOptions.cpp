#include "host/HostOptions.h"

HostOptions HostOptions::parse(const QStringList& arguments)
{
    HostOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        auto value = [&](QString* into) {
            if (i + 1 >= arguments.size()) {
                options.error = a + QStringLiteral(" needs a value");
                return;
            }
            *into = arguments[++i];
        };
        if (a == QLatin1String("--headless"))
            options.headless = true;
        else if (a == QLatin1String("--unpaced"))
            options.unpaced = true;
        else if (a == QLatin1String("--script"))
            value(&options.script);
        else if (a == QLatin1String("--bundle"))
            value(&options.bundle);
        else if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            options.help = true;
        else
            options.error = QStringLiteral("unknown argument \"%1\"").arg(a);
        if (!options.error.isEmpty())
            break;
    }
    return options;
}

QString HostOptions::usage()
{
    return QStringLiteral(
        "usage: editorhost [--headless] [--unpaced] [--script FILE|-] [--bundle PATH]\n"
        "  --headless      no screen: Qt draws offscreen\n"
        "  --unpaced       the emulated console sends at once, not at 3,125 bytes/s\n"
        "  --script FILE   run the commands of FILE (- for standard input), one a line\n"
        "  --bundle PATH   the editor bundle's shared object to load\n"
        "Without --script the host connects, activates and shows the editor and runs\n"
        "until its window is closed.\n");
}
