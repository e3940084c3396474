#pragma once

#include <QString>
#include <QStringList>

// The host program's command line.
struct HostOptions
{
    bool headless = false;
    bool unpaced = false; // the emulated console answers at once, not at wire speed
    QString script;       // empty: interactive; "-": standard input
    QString bundle;       // empty: the build tree's bundle
    bool help = false;
    QString error;

    static HostOptions parse(const QStringList& arguments); // without the program name
    static QString usage();
};
