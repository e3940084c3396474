#pragma once

#include <QString>
#include <QStringList>

// The host program's command line.
struct HostOptions
{
    bool headless = false;
    bool unpaced = false;     // the emulated console answers at once, not at wire speed
    QString script;           // empty: interactive; "-": standard input
    QString bundle;           // empty: the build tree's bundle
    bool jack = false;        // --midi jack: the system's JACK MIDI ports next to the host's own
    QString jackName;         // the JACK client's name; empty: the mode's default
    int jackPairs = 1;        // port pairs of the host's JACK client
    bool consoleOnly = false; // no editor: the emulated console alone on JACK ports
    bool help = false;
    QString error;

    static constexpr int MaxJackPairs = 8;

    // The JACK client's name as given, or the mode's default.
    QString jackClientName() const;

    static HostOptions parse(const QStringList& arguments); // without the program name
    static QString usage();
};
