#pragma once

#include "host/CommandResult.h"
#include "host/WidgetInput.h"

#include <QList>
#include <QString>

class HostLoop;
class HostWindow;
class QWidget;
struct ScriptCommand;

// The script's commands on the editor's widgets: what a widget shows, and clicks, drags,
// wheel turns and keys sent to it as a user's hand makes them. Widgets are found by their
// paths (WidgetPath) from the editor windows of the workspace, then from the top-level
// windows; a user cannot use a widget that is hidden or disabled, and neither can a script.
class WidgetCommands
{
public:
    explicit WidgetCommands(HostLoop& loop);

    // Widget, Click, Drag, Wheel and Keys; window: the host's, null before the editor is
    // loaded.
    CommandResult execute(const ScriptCommand& command, HostWindow* window);

private:
    // Where paths begin: the workspace's editor windows in the order they were made, then the
    // application's top-level widgets.
    static QList<QWidget*> roots(HostWindow* window);

    // One hand for the whole script, so that its gestures keep their distance.
    WidgetInput m_input;
};
