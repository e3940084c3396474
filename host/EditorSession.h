#pragma once

#include "host/BundleLoader.h"
#include "host/CommandResult.h"
#include "host/HostConsole.h"
#include "host/HostObject.h"
#include "host/HostPageSite.h"
#include "host/JackConsole.h"
#include "host/JackPorts.h"
#include "host/MidiInputThread.h"
#include "shell/IEditorScripting.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class HostLoop;
class HostOutput;
class HostWindow;
class ModalDialogGuard;

// The editor as the host drives it: the loaded bundle, its initialise component and
// property page, the host object and window given to them, and the MIDI input thread.
// Every operation is one step of the real host's and answers what came of it.
class EditorSession
{
public:
    EditorSession(HostOutput& output, HostLoop& loop);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // Loads the bundle and creates the initialise component, which makes the Qt
    // application; then the host window.
    CommandResult load(const QString& bundlePath);
    CommandResult connect();
    CommandResult disconnect();
    // Creates the property page when there is none, gives it the initialise component and
    // activates it in the host window.
    CommandResult activate();
    CommandResult show(bool visible);
    // Deactivates the page, takes its object away and releases it.
    CommandResult deactivate();
    // Delivers a System Exclusive message through the input thread and the event filter,
    // on the editor's reserved input port (the emulated console's when it reserved none).
    CommandResult sendIn(const QByteArray& message);
    CommandResult screenshot(const QString& path);
    // Lists the editor windows of the workspace: object name, caption, shown or hidden.
    CommandResult windows();
    // The editor's selected channel and how often its windows were told of a change since
    // connect.
    CommandResult selectedChannel();
    // The next modal dialog is answered with its buttons of those texts or object names, in
    // that order, instead of being cancelled.
    CommandResult answerNextDialog(const QStringList& buttons);
    // The pairing command of a channel, as the selected-channel window's pair button runs it;
    // with a path, the question it asks is grabbed into that file first.
    CommandResult pair(int channel, const QString& path);
    CommandResult ports();
    // Tells the registered sinks that the host's ports changed.
    CommandResult portsChanged();
    // Unplugs or plugs in one port by its number, as a user does with a MIDI interface, and
    // tells the registered sinks that the ports changed; an unplugged port loses its
    // reservations.
    CommandResult plugPort(std::uint32_t number, bool plugged);
    // The editor's state kept in a document of the host's, a file here: saved (the editor's
    // document then counts as kept) and loaded through the editor's persist stream, and
    // whether the editor has changes to keep.
    CommandResult persistSave(const QString& path);
    CommandResult persistLoad(const QString& path);
    CommandResult persistDirty();
    // What the editor's services name: its two pictures and its recall features.
    CommandResult services();
    // A whole synchronisation as the host starts it, towards the console or the editor, with
    // or without the library entries; answers the editor's result and the progress reported.
    CommandResult recall(bool toConsole, bool libraries);
    // Chooses the editor's ports by number or name ("console": the emulated console's pair),
    // through the editor's port preferences.
    CommandResult selectPorts(const QString& input, const QString& output);
    // The console device number, 1 to 8 as System Setup shows it: set in the editor as its
    // dialog sets it, and the emulated console answers on it.
    CommandResult selectDevice(int device);
    // A parameter through the editor's server, by the name map's names; set writes as a bound
    // object does, so the change goes to the console.
    CommandResult setParameter(const QString& element, const QString& parameter, int channel,
                               int value);
    CommandResult getParameter(const QString& element, const QString& parameter, int channel);
    // A library command on the editor's console memory, as a user's store, recall or clear,
    // by its words (memory/LibraryCommand.h).
    CommandResult library(const QStringList& words);
    // A whole synchronisation as the re-synchronise command runs it, under the editor's
    // progress dialog, the console answering meanwhile; its status, the message shown, the
    // messages each way and the time taken.
    CommandResult sync(bool toConsole, bool libraries);
    // The next synchronisation (of sync or of the menu) is cancelled ms after its progress
    // dialog showed, by the dialog's Cancel button.
    CommandResult armSyncCancel(int ms);
    // A drop of the library window's rows (the numbers its lists show) from one list onto a
    // row of a list (IEditorScripting::ESLibraryDrop); mode copy, swap or insert.
    CommandResult libraryDrop(bool fromFile, const QStringList& rows, bool toFile, int row,
                              const QString& mode);
    // A document command of the File menu (IEditorScripting::ESDocument) with its file.
    CommandResult document(const QString& command, const QString& file);
    // Runs the loop until nothing waits: no parameter marked for the console, no message
    // queued at the console or on its way in.
    CommandResult waitIdle(int timeoutMs);
    // Runs the host's loop until the emulated console runs no meter group and none of its levels
    // is still on the way to the editor; at most timeoutMs.
    CommandResult waitMetersStopped(int timeoutMs);
    // Chooses an item of the editor's menus in the host window's menu bar, by the texts the
    // menus show (without & marks). A modal dialog the item opens is cancelled and named in
    // the answer; with a file, it is grabbed into it as PNG first, so that a script can look
    // at dialogs.
    CommandResult menu(const QString& menuTitle, const QString& itemText, const QString& path);
    // On: every modal dialog is cancelled as soon as it opens (a script runs); off: only once
    // the loop is interrupted.
    void guardModalDialogs(bool on);
    // The modal dialogs cancelled since the last call, as the menu command names them.
    QStringList takeCancelledDialogs();

    // Turns the system's JACK ports on, through a JACK client of that name with that many port
    // pairs; false with the reason when no server answers (JACK stays off, nothing changes).
    bool startJack(const QString& clientName, int pairs, QString* error);
    // The emulated console alone on the JACK client's pair 1, for another process's editor;
    // false with the reason when no server answers.
    bool startConsoleOnly(const QString& clientName, QString* error);
    JackConsole* jackConsole() const { return m_jackConsole.get(); }
    // The JACK client's state: server, period, connections, counts; an error with JACK off.
    CommandResult jack();

    // Ends everything in the real host's order: page, window, connection, initialise
    // component, bundle. Answers the problems found on the way.
    QList<CommandResult> teardown();

    bool isLoaded() const { return m_initialise != nullptr; }
    bool isConnected() const { return m_connected; }
    bool isActive() const { return m_page != nullptr; }
    HostWindow* window() const { return m_window; }
    HostObject& host() { return m_host; }
    MidiInputThread& input() { return m_input; }
    HostConsole& console() { return m_console; }
    IMPEventFilter* eventFilter() const { return m_filter; }

private:
    bool waitForInputIdle();
    // The editor's scripting interface; null before load. Asked for on first use.
    IEditorScripting* scripting();
    bool idle();
    // A counted interface of the initialise component; null when it has none or none is loaded.
    template <class Interface>
    Interface* editorInterface(const CFUUIDBytes& iid) const;
    // "0x80000008 E_FAIL", with the editor's own text of the code when it gives one.
    QString editorStatus(HRESULT status) const;

    HostOutput& m_output;
    HostLoop& m_loop;
    BundleLoader m_bundle;
    MidiInputThread m_input;
    HostObject m_host;
    // After the host object and the input thread, which it is wired to, so that it goes first.
    HostConsole m_console;
    HostPageSite m_pageSite;
    IMPInitialise* m_initialise = nullptr;
    IMPEventFilter* m_filter = nullptr;
    IPropertyPage* m_page = nullptr;
    IEditorScripting* m_scripting = nullptr;
    HostWindow* m_window = nullptr; // the host's; deleted before the bundle goes
    std::unique_ptr<ModalDialogGuard> m_modalGuard;
    // After the host object, the input thread and the console, which they are wired to.
    std::unique_ptr<JackPorts> m_jack;
    std::unique_ptr<JackConsole> m_jackConsole;
    QString m_jackOff = QStringLiteral("start the host with --midi jack");
    bool m_connected = false;
};
