#pragma once

#include <QString>

// The answer to one host command: the text of an "ok ..." or an "error: ..." line.
struct CommandResult
{
    bool ok;
    QString text;

    static CommandResult success(const QString& text) { return {true, text}; }
    static CommandResult failure(const QString& text) { return {false, text}; }
    // What a write's answer adds when the value stored is not the one asked for (the element
    // clamped it to its range, say): " (asked 2000, stored 1023)"; nothing otherwise.
    static QString storedOtherThanAsked(int asked, int stored)
    {
        return asked == stored ? QString()
                               : QStringLiteral(" (asked %1, stored %2)").arg(asked).arg(stored);
    }

    QString line() const
    {
        if (ok)
            return text.isEmpty() ? QStringLiteral("ok") : QStringLiteral("ok ") + text;
        return QStringLiteral("error: ") + text;
    }
};
