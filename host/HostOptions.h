#pragma once

#include <QString>
#include <QStringList>

// The host program's command line.
struct HostOptions
{
    bool headless = false;
    QString script; // empty: interactive; "-": standard input
    QString bundle; // empty: the build tree's bundle
    bool help = false;
    QString error;

    static HostOptions parse(const QStringList& arguments); // without the program name
    static QString usage();
};
