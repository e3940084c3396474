#pragma once

#include <QString>

// The answer to one host command: the text of an "ok ..." or an "error: ..." line.
struct CommandResult
{
    bool ok;
    QString text;

    static CommandResult success(const QString& text) { return {true, text}; }
    static CommandResult failure(const QString& text) { return {false, text}; }

    QString line() const
    {
        if (ok)
            return text.isEmpty() ? QStringLiteral("ok") : QStringLiteral("ok ") + text;
        return QStringLiteral("error: ") + text;
    }
};
