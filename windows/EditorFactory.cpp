// The class-independent steps of the editor factory.
#include "windows/EditorFactory.h"

#include "windows/WindowsLog.h"

#include <QMetaObject>

namespace EditorFactory {

// A null editor, a missing property, a null variant and a value that does not convert to a number
// all give -1. The ok flag matters because toInt returns 0 on failure, and 0 would pass for the
// first unit in findUnitEditor.
int effectUnitOf(const QObject* editor)
{
    const QVariant unit = editor ? editor->property("effectUnitId") : QVariant();
    bool ok = false;
    const int value = unit.isValid() && !unit.isNull() ? unit.toInt(&ok) : -1;
    return ok ? value : -1;
}

// Runs before postInitialize, so the window is already bound to its channel when its class
// initialises itself. The channel is both input and output: an additional editor has it replaced
// by its unit.
void prepareEditor(QWidget* window, TMemAPIBasic& server, int unit, bool additional, int& channel)
{
    // Editors open in the workspace like any other window, never above the host.
    if (window->windowFlags() & Qt::WindowStaysOnTopHint)
        window->setWindowFlag(Qt::WindowStaysOnTopHint, false);

    const bool generic = window->inherits("genericEditor");
    if (additional) {
        channel = unit;
        // Units count from 0 but are shown from 1, so unit 0 adds " [Unit 1]" to the title. A
        // window that answers no unit keeps its title.
        const QVariant answer = window->property("effectUnitId");
        if (!generic && answer.isValid() && !answer.isNull())
            window->setWindowTitle(window->windowTitle() +
                                   TMemAPIBasic::tr(" [Unit %1]").arg(unit + 1));
    }

    // The mixer layer window binds its strips itself, layer by layer.
    if (!window->inherits("MainMixerLayerWindow"))
        server.assignServerChannel(window, channel);
    else if (additional)
        QMetaObject::invokeMethod(window, "setSlaveWindow", Qt::DirectConnection,
                                  Q_ARG(bool, true));

    if (generic && additional)
        QMetaObject::invokeMethod(window, "setSlaveWindow", Qt::DirectConnection,
                                  Q_ARG(bool, true));
}

void finishEditor(QWidget* window, TMemAPIBasic& server, EEditorIdentifier identifier, int unit,
                  bool additional)
{
    // The direct call returns only after the slot has run, so the generic window has been given
    // its unit before justBornHelper sees it.
    if (additional && window->inherits("genericEditor"))
        QMetaObject::invokeMethod(window, "handle_unitChange", Qt::DirectConnection,
                                  Q_ARG(int, unit));
    server.justBornHelper(window, additional);
    // From here on the server sees the window's events; those raised during construction and
    // postInitialize did not pass through this filter.
    window->installEventFilter(&server);
    window->setObjectName(editorName(identifier));
    server.forceSurroundModeChange();
}

} // namespace EditorFactory
