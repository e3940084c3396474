// The server's system setup command.
#include "windows/EditorWindows.h"

#include "editors/setup/SystemSetup.h"
#include "server/EEditorIdentifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "windows/EditorDispatch.h"

#include <QDebug>
#include <QMetaObject>
#include <QPointer>

namespace {

// The port tables are rebuilt from the host before the dialog lists them. The port object
// offers the rebuild to the meta-object system; an accessor without it is listed as it is.
void refreshPortTables(IMIDIPortAccessor* accessor)
{
    auto* object = dynamic_cast<QObject*>(accessor);
    if (!object)
        return;
    if (object->metaObject()->indexOfMethod("updatePortInformation()") < 0) {
        qDebug("TMemAPIBasic::askUser2systemSetup: the port list cannot be refreshed");
        return;
    }
    QMetaObject::invokeMethod(object, "updatePortInformation", Qt::DirectConnection);
}

} // namespace

void EditorWindows::systemSetup()
{
    if (!mainThreadRunning()) {
        qDebug("TMemAPIBasic::askUser2systemSetup: not on the Qt thread");
        return;
    }
    QWorkspace* workspace = m_server.editorContext();
    if (!workspace) {
        qDebug("TMemAPIBasic::askUser2systemSetup: no editor workspace");
        return;
    }
    // Through the one dispatch, as every editor window: named "Briscai;0", registered, with
    // the server as event filter, and refused while host commands are blocked.
    QPointer<SystemSetup> dialog = handleGenericHlvrdActions<SystemSetup, QDialog>(
        nullptr, kSetupDialogEditor, -1, m_server, workspace->parentWidget(), nullptr, nullptr,
        false);
    if (!dialog)
        return;
    refreshPortTables(m_server.portAccessor());
    dialog->execute(m_server.portAccessor());
    delete dialog.data();
}
