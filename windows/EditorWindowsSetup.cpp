// The server's system setup, console setup and about commands.
#include "windows/EditorWindows.h"

#include "diagnostics/ConsoleAssert.h"
#include "editors/setup/About.h"
#include "editors/setup/SelectedEffectUnit.h"
#include "editors/setup/SystemSetup.h"
#include "editors/setup/consoleSetup.h"
#include "editors/setup/synchronization.h"
#include "server/EEditorIdentifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "windows/EditorDispatch.h"
#include "windows/WindowsLog.h"

#include <QCheckBox>
#include <QLabel>
#include <QMetaObject>
#include <QPixmapCache>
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
        qCDebug(lcWindows, "TMemAPIBasic::askUser2systemSetup: the port list cannot be refreshed");
        return;
    }
    QMetaObject::invokeMethod(object, "updatePortInformation", Qt::DirectConnection);
}

} // namespace

template <class Dialog>
Dialog* EditorWindows::openSetupDialog(const char* command)
{
    QWorkspace* workspace = m_server.editorContext();
    if (!workspace) {
        qCDebug(lcWindows, "TMemAPIBasic::%s: no editor workspace", command);
        return nullptr;
    }
    // Through the one dispatch, as every editor window: named "Briscai;0", registered, with
    // the server as event filter, and refused while host commands are blocked.
    return handleGenericHlvrdActions<Dialog, QDialog>(nullptr, kSetupDialogEditor, -1, m_server,
                                                      workspace->parentWidget(), nullptr, nullptr,
                                                      false);
}

void EditorWindows::systemSetup()
{
    // A menu command: it runs on the Qt thread, where the dialog can be made.
    CONSOLE_ASSERT(mainThreadRunning(), return);
    QPointer<SystemSetup> dialog = openSetupDialog<SystemSetup>("askUser2systemSetup");
    if (!dialog)
        return;
    refreshPortTables(m_server.portAccessor());
    dialog->execute(m_server.portAccessor());
    delete dialog.data();
}

void EditorWindows::runConsoleSetup()
{
    CONSOLE_ASSERT(mainThreadRunning(), return);
    // The dispatch has shown the console's settings in it (postInitialize).
    QPointer<consoleSetup> dialog = openSetupDialog<consoleSetup>("askUser2consoleSetup");
    if (!dialog)
        return;
    dialog->exec();
    delete dialog.data();
}

bool EditorWindows::askSynchronization(bool* toConsole, bool* libraries)
{
    CONSOLE_ASSERT(mainThreadRunning(), return false);
    QWorkspace* workspace = m_server.editorContext();
    synchronization dialog(workspace ? workspace->parentWidget() : nullptr, nullptr, true,
                           Qt3::WStyle_Customize | Qt3::WStyle_Title | Qt3::WStyle_DialogBorder |
                               Qt3::WStyle_SysMenu);
    dialog.postInitialize(m_server);
    dialog.setWindowTitle(m_server.componentName() + QStringLiteral(" - Synchronization"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedDirection() < 0)
        return false;
    *toConsole = dialog.selectedDirection() == 1;
    // An undecided check box counts as set.
    *libraries = dialog.allLibs_item->checkState() != Qt::Unchecked;
    return true;
}

void EditorWindows::about()
{
    CONSOLE_ASSERT(mainThreadRunning(), return);
    // The box's picture is unpacked afresh rather than kept with the pictures of the windows.
    QPixmapCache::clear();
    QWorkspace* workspace = m_server.editorContext();
    QWidget* parent = workspace ? workspace->parentWidget() : nullptr;
    const Qt3::WFlags flags = Qt3::WType_Dialog | Qt3::WStyle_Customize | Qt3::WStyle_DialogBorder |
                              Qt3::WStyle_Title | Qt3::WStyle_SysMenu;
    QPointer<About> box = new About(parent, nullptr, true, flags);
    QLabel* version = box->VersionTextLabel;
    version->setText(version->text().arg(QStringLiteral("Briscai")).arg(QStringLiteral("V1.0.0")));
    QFont font = version->font();
    font.setFamily(QStringLiteral("Halvard Dot Font 3"));
    font.setPointSize(10);
    version->setFont(font);
    box->exec();
    delete box.data();
}

QDialog* EditorWindows::createPairingDialog(QWidget* parent)
{
    CONSOLE_ASSERT(mainThreadRunning(), return nullptr);
    return new SelectedEffectUnit(parent);
}
