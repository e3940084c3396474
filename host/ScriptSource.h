#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// The lines of a host script: a whole file read at once, or standard input read by a
// thread of its own, so that the host's loop keeps running while it waits for a line.
class ScriptSource
{
public:
    // path "-" is standard input. Null with a reason in *error when the file cannot be read.
    static std::unique_ptr<ScriptSource> open(const QString& path, QString* error);

    enum class Next
    {
        Line,    // *line holds the next line
        Waiting, // none yet
        End,
    };

    virtual ~ScriptSource() = default;
    virtual Next next(QString* line) = 0;
};
