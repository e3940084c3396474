#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Runs a build script that writes constant tables as C++ on a copy of a shipped text table with
// one piece changed (none when from is empty), as the tests of each table generator do; answers
// the script's exit code, or a negative one when the run itself failed, and leaves the source it
// wrote in *source and, when messages is given, what the script printed in *messages.
inline int runTableScript(const QString& cmakeCommand, const QString& script, const QString& table,
                          const QByteArray& from, const QByteArray& to, QByteArray* source,
                          QByteArray* messages = nullptr)
{
    QFile original(table);
    if (!original.open(QIODevice::ReadOnly))
        return -100;
    QByteArray text = original.readAll();
    if (!from.isEmpty()) {
        const qsizetype at = text.indexOf(from);
        if (at < 0)
            return -101;
        text.replace(at, from.size(), to);
    }
    QTemporaryDir dir;
    QFile copy(dir.filePath(QStringLiteral("table.txt")));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(text) != text.size())
        return -102;
    copy.close();
    const QString output = dir.filePath(QStringLiteral("out.cpp"));
    QProcess cmake;
    cmake.start(cmakeCommand, {QStringLiteral("-DINPUT=") + copy.fileName(),
                               QStringLiteral("-DOUTPUT=") + output, QStringLiteral("-P"), script});
    if (!cmake.waitForFinished(60000))
        return -103;
    if (messages)
        *messages = cmake.readAllStandardOutput() + cmake.readAllStandardError();
    QFile written(output);
    if (written.open(QIODevice::ReadOnly))
        *source = written.readAll();
    return cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -104;
}
