#pragma once

#include "host/EditorSession.h"
#include "host/HostLoop.h"

#include <QLatin1String>
#include <QObject>
#include <QString>

// What the benchmarks that open the editor's windows through the host share: the editor's start
// against the emulated console, and the test of a paint event's window by its object name.
namespace BenchEditor {

inline bool within(const QObject* o, const char* name)
{
    for (; o; o = o->parent())
        if (o->objectName() == QLatin1String(name))
            return true;
    return false;
}

// Loads the bundle, connects it to the emulated console, activates and shows its page.
inline bool startEditor(EditorSession& session, HostLoop& loop, const QString& bundle)
{
    if (!session.load(bundle).ok)
        return false;
    loop.runOnce();
    if (!session.connect().ok)
        return false;
    loop.runOnce();
    if (!session.selectPorts(QStringLiteral("console"), QString()).ok)
        return false;
    loop.runOnce();
    if (!session.activate().ok || !session.show(true).ok)
        return false;
    loop.runFor(300);
    return true;
}

} // namespace BenchEditor
