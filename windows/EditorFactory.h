#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "qt3compat/qworkspace.h"
#include "server/EEditorIdentifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CHardwareWidget.h"
#include "windows/WorkspaceWindows.h"

#include <QDialog>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <type_traits>

// The editor factory: finds an open editor window of a class, creates a new one and takes
// it through the steps every new editor goes through before it is shown. Every editor class
// is constructed as (parent, name, Qt 3 flags), the setup dialogs as (parent, name, modal,
// Qt 3 flags), and has postInitialize(TMemAPIBasic&). What differs between the classes of
// other subsystems is asked of the window by class name and by slot name, so that a class
// added later needs nothing here.
namespace EditorFactory {

// The Qt 3 flags of new windows: title, system menu, minimise and maximise buttons; an
// additional editor also closes destructively; the setup dialogs are modal dialogs.
constexpr Qt3::WFlags kPrimaryFlags = 0x790;
constexpr Qt3::WFlags kAdditionalFlags = 0x10790;
constexpr Qt3::WFlags kDialogFlags = 0x1d2;

// The text before the identifier in every editor's object name.
inline constexpr const char kNamePrefix[] = "Briscai;";

// The object name of a new editor window: "Briscai;" and the identifier in decimal.
inline QString editorName(int identifier)
{
    return QString::fromLatin1(kNamePrefix) + QString::number(identifier);
}

// The first window of the list whose dynamic type is T, or null.
template <class T>
T* findEditor(const QWidgetList& list)
{
    for (QWidget* w : list)
        if (T* editor = w ? dynamic_cast<T*>(w) : nullptr)
            return editor;
    return nullptr;
}

// The unit an editor answers as "effectUnitId", or -1 when it answers none.
int effectUnitOf(const QObject* editor);

// The window of type T that is the editor of an effect unit: primary editors first.
template <class T>
T* findUnitEditor(const TMemAPIBasic& server, int unit)
{
    for (const QWidgetList* list : {&server.primaryEditors(), &server.additionalEditors()})
        for (QWidget* w : *list)
            if (T* editor = w ? dynamic_cast<T*>(w) : nullptr) {
                // A window closed for deletion is still listed until its deletion runs; it
                // is not found again, or a request would show a window about to go.
                const QWidget* frame = WorkspaceWindows::frame(editor);
                const QWidget* shown = frame ? frame : editor;
                if ((editor->testAttribute(Qt::WA_DeleteOnClose) ||
                     shown->testAttribute(Qt::WA_DeleteOnClose)) &&
                    shown->isHidden())
                    continue;
                if (effectUnitOf(editor) == unit)
                    return editor;
            }
    return nullptr;
}

// A new window of class T, in the workspace unless a parent is given; null when it could not
// be made. The tag pointer only picks the construction (QDialog for the setup dialogs).
template <class T, class Tag = int>
T* createEditor(Tag*, TMemAPIBasic& server, QWidget* parent, bool additional)
{
    QWidget* owner = parent ? parent : static_cast<QWidget*>(server.editorContext());
    T* window = nullptr;
    if constexpr (std::is_base_of_v<QDialog, T>) {
        window = new T(owner, nullptr, true, kDialogFlags);
    } else {
        const Qt3::WFlags flags = additional ? kAdditionalFlags : kPrimaryFlags;
        window = new T(owner, nullptr, flags);
        if (auto* workspace = dynamic_cast<QWorkspace*>(owner))
            WorkspaceWindows::adopt(workspace, window, flags);
    }
    // An additional window keeps the channel it is given.
    if (additional && window)
        if (CHardwareWidget* follower = TMemAPIBasic::Server(window))
            follower->setFixedChannel(true);
    return window;
}

// The steps of a new editor that do not depend on its class.
void prepareEditor(QWidget* window, TMemAPIBasic& server, int unit, bool additional, int& channel);
void finishEditor(QWidget* window, TMemAPIBasic& server, EEditorIdentifier identifier, int unit,
                  bool additional);

// Takes a new editor through its initialisation: binding, postInitialize (with the editor's
// unit as the server's selected effect unit for a per-unit editor), registration, event
// filter, name, and the announcement of the sound mode.
template <class T>
void initialiseEditor(T* window, TMemAPIBasic& server, const int* id, EEditorIdentifier identifier,
                      bool additional, int unit)
{
    int channel = id ? *id : 0;
    prepareEditor(window, server, unit, additional, channel);
    server.lock();
    if (additional)
        server.setUnitUnderConstruction(unit);
    window->postInitialize(server);
    if (additional)
        server.setUnitUnderConstruction(-1);
    NS_Utilities::changeFontPointSize(8, 10, window);
    NS_Utilities::changeFontPointSize(14, 20, window);
    server.unlock();
    finishEditor(window, server, identifier, unit, additional);
}

} // namespace EditorFactory
