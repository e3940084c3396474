/*
 * Drives an editor loaded from a bundle through its COM-style interfaces and turns what comes back
 * into CommandResult answers. The calls build on one another: load() gets the initialise
 * component, window and dialog guard, connect() links the host's port objects and input path to
 * the editor, and activate() puts the property page into the window. Most commands then go through
 * the one scripting interface that scripting() fetches and keeps. Where the editor finishes work
 * in its event loop, the session lets the host loop run before it reads a result. teardown()
 * undoes the set-up in an order that keeps the editor's objects valid while something still uses
 * them.
 */
#include "host/EditorSession.h"

#include "host/HostLoop.h"
#include "host/HostOutput.h"
#include "host/HostStatus.h"
#include "host/HostWindow.h"
#include "host/ModalDialogGuard.h"
#include "host/QtSettle.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStringList>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

// What a page that cannot tell its size gets; the editor's mixer is this big.
constexpr int DefaultPageWidth = 996;
constexpr int DefaultPageHeight = 716;
// The size the page's self-description had on the original system, which hosts pass in.
constexpr ULONG PageInfoSize = 28;
// Long enough for any marshalled call and deferred deletion to have run.
constexpr int SettleMs = 20;
// The teardown waits until those have run instead, this long at most.
constexpr int SettleBoundMs = 500;
// Bounds two waits: the one for idle input before a disconnect, and the one for the event filter's
// answer to a message sent by hand.
constexpr int InputTimeoutMs = 5000;
// How long the host waits for the editor to give back the host's interfaces.
constexpr int ReleaseWaitMs = 500;
// The room given to the answer of a library command.
constexpr std::size_t LibraryAnswerSize = 65536;
// The object name of the editor's progress dialog of a synchronisation.
const QString SyncProgressName = QStringLiteral("synchronizationProgress");

} // namespace

// The later members are built from the earlier ones: m_host takes m_input, and m_console takes
// m_input and calls asyncOutput() on m_host. Members are initialised in the order the class
// declares them, whatever the order here, so the declarations must keep m_input, m_host, m_console
// in that order.
EditorSession::EditorSession(HostOutput& output, HostLoop& loop)
    : m_output(output), m_loop(loop), m_input(output), m_host(m_input, output),
      m_console(m_input, m_host.asyncOutput())
{
}

// Drops the list of problems that teardown() returns. A caller that wants to report them calls
// teardown() itself first; the pointers it has cleared by then make this second run skip the page,
// the window and the component references.
EditorSession::~EditorSession()
{
    teardown();
}

// Loads the bundle and makes the host's side of the session in the order the parts depend on each
// other: component, application check, window, guard, input. A failure returns at once and leaves
// what was made so far to teardown(), which tests each pointer before it uses it.
CommandResult EditorSession::load(const QString& bundlePath)
{
    QString error;
    if (!m_bundle.load(bundlePath, &error))
        return CommandResult::failure(error);
    // The same identifier names both the component to make and the interface wanted from it. The
    // reference that create() hands over belongs to the session until teardown() releases it.
    m_initialise =
        static_cast<IMPInitialise*>(m_bundle.create(IID_IMPInitialise, IID_IMPInitialise, &error));
    if (!m_initialise)
        return CommandResult::failure(QStringLiteral("no initialise component: ") + error);
    // The editor makes the one Qt application of the process when it starts its framework;
    // the host's window needs it.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return CommandResult::failure(QStringLiteral("the editor made no Qt application"));
    // A plain owning pointer, because teardown() has to delete the window at a chosen moment,
    // while the editor is still connected, and not when the members are destroyed.
    m_window = new HostWindow;
    m_window->resize(DefaultPageWidth, DefaultPageHeight);
    m_modalGuard = std::make_unique<ModalDialogGuard>(m_loop);
    // A synchronisation's progress is no question: cancelling it would stop the transfer (a
    // whole synchronisation, a library's, the fetch of what the console stored).
    m_modalGuard->spare(SyncProgressName);
    // Started last, so that a load that failed further up leaves no input running.
    m_input.start();
    return CommandResult::success(QStringLiteral("load ") + bundlePath);
}

// Connects the editor to the host's objects, then completes the input path: the event filter that
// takes the batches and the count of what the editor's reader received. It can be called again
// after disconnect(), since the initialise component and the interfaces already fetched are kept.
CommandResult EditorSession::connect()
{
    if (!m_initialise)
        return CommandResult::failure(QStringLiteral("connect: no editor loaded"));
    // The host asks for MIDI events; only that bit comes back.
    ULONG flags = MPQSTATUS_Events;
    // flags goes in as the host's wish and comes back as the editor's answer; the success text
    // below prints the value that came back.
    const HRESULT status = m_initialise->MPConnect(&m_host, &m_host.asyncOutput(),
                                                   MPINITIALISE_MODE_DEFAULT, 0, &flags);
    if (FAILED(status))
        return CommandResult::failure(QStringLiteral("connect: MPConnect answered ") +
                                      statusText(status));
    // Set before the event filter is asked for. If that query fails, the command reports a failure
    // although the editor is connected, and teardown() still has to know that a disconnect is due.
    m_connected = true;
    // The filter is queried on the first connect and its reference kept across a disconnect. A
    // reconnect goes straight to handing it to the input again.
    if (!m_filter) {
        const HRESULT query =
            m_initialise->QueryInterface(IID_IMPEventFilter, reinterpret_cast<void**>(&m_filter));
        if (FAILED(query) || !m_filter) {
            // Cleared whatever the query left in it, so that the next connect asks again and
            // teardown() does not release a reference that was not obtained.
            m_filter = nullptr;
            return CommandResult::failure(
                QStringLiteral("connect: connected, but the editor has no event filter: ") +
                statusText(query));
        }
    }
    // Needed on each connect, also with a filter already known, because disconnect() takes it away
    // from the input.
    m_input.setFilter(m_filter);
    if (IEditorScripting* editor = scripting()) {
        // The lambda keeps the bare interface pointer and holds no reference of its own. It stays
        // valid because teardown() stops the input and clears this function before it releases
        // m_scripting. A failed call makes it return false, so the count is then not to be used.
        m_input.setReaderCount([editor](std::uint32_t* count) {
            return SUCCEEDED(editor->ESReceivedMessages(count));
        });
        // Counting the channel announcements starts here.
        std::int32_t channel = 0;
        std::uint32_t announcements = 0;
        // Both results are dropped here; the call is made for its effect on the editor's count,
        // which selectedChannel() reads later.
        editor->ESSelectedChannel(&channel, &announcements);
    }
    // The flags appear as at least two hexadecimal digits: a value of 10 is printed as 0x0A, one
    // of 1 as 0x01.
    return CommandResult::success(
        QStringLiteral("connect: flags 0x%1, %2 notification sink(s), reserved ports %3")
            .arg(QString::number(flags, 16).toUpper().rightJustified(2, u'0'))
            .arg(m_host.sinkPoint().sinkCount())
            .arg(m_host.reservation().describe()));
}

// Turns the host loop until the input has nothing left to deliver, and gives false if
// InputTimeoutMs passes first. It asks idle() without an argument, unlike the session's own
// idle(), which passes it the console's clock function.
bool EditorSession::waitForInputIdle()
{
    return m_loop.runUntil([this] { return m_input.idle(); }, InputTimeoutMs);
}

// Stops the flow of batches, disconnects, and then waits for the editor to drop its references to
// the host. The component and its interfaces stay, so connect() can follow. The checks come last,
// so that a failing editor still goes through the whole sequence.
CommandResult EditorSession::disconnect()
{
    if (!m_initialise)
        return CommandResult::failure(QStringLiteral("disconnect: no editor loaded"));
    // No new batches once the host has decided to disconnect; the one under way ends first.
    m_input.setFilter(nullptr);
    // A timeout here does not stop the disconnect: the editor has to be let go even if a batch is
    // stuck.
    waitForInputIdle();
    const HRESULT status = m_initialise->MPDisconnect();
    // Cleared before the status is looked at, so that teardown() does not disconnect a second time
    // after a failed MPDisconnect.
    m_connected = false;
    // The editor lets go of its port object, and with it the host's interfaces, through a
    // deferred deletion that the loop delivers.
    m_loop.runUntil([this] { return m_host.references() == 1; }, ReleaseWaitMs);
    if (FAILED(status))
        return CommandResult::failure(QStringLiteral("disconnect: MPDisconnect answered ") +
                                      statusText(status));
    // A sink left over means the editor did not take back a registration it made with the host,
    // which counts as a failure even though MPDisconnect reported success.
    if (const int sinks = m_host.sinkPoint().sinkCount())
        return CommandResult::failure(
            QStringLiteral("disconnect: %1 notification sink(s) still registered").arg(sinks));
    return CommandResult::success(
        QStringLiteral("disconnect: host references %1, reserved ports %2")
            .arg(m_host.references())
            .arg(m_host.reservation().describe()));
}

// Makes the property page on the first call, asks it for its title and size, fits the window to
// that and activates the page in it. The page is kept until deactivate(), so a repeated activate
// does not make another one.
CommandResult EditorSession::activate()
{
    if (!m_initialise || !m_window)
        return CommandResult::failure(QStringLiteral("activate: no editor loaded"));
    QString error;
    if (!m_page) {
        m_page = static_cast<IPropertyPage*>(
            m_bundle.create(IID_IPropertyPage, IID_IPropertyPage, &error));
        if (!m_page)
            return CommandResult::failure(QStringLiteral("activate: no property page: ") + error);
        // The page gets its site and then the initialise component before Activate, which is how
        // it learns which editor instance it is to show. deactivate() takes both back.
        m_page->SetPageSite(&m_pageSite);
        IUnknown* objects[] = {m_initialise};
        const HRESULT set = m_page->SetObjects(1, objects);
        if (FAILED(set))
            return CommandResult::failure(QStringLiteral("activate: SetObjects answered ") +
                                          statusText(set));
    }

    // Zeroed, so that a string the page leaves out is null and not a stray pointer; the component
    // model expects the caller to fill in cb.
    tagPROPPAGEINFO info{};
    info.cb = PageInfoSize;
    int width = DefaultPageWidth;
    int height = DefaultPageHeight;
    QString title;
    if (SUCCEEDED(m_page->GetPageInfo(&info))) {
        // Both sides must be positive for the page's size to count. A page that reports 800 by 0
        // gets the default of 996 by 716, not a mix of the two.
        if (info.size.cx > 0 && info.size.cy > 0) {
            width = info.size.cx;
            height = info.size.cy;
        }
        title = takeOleString(info.pszTitle);
        // By the component model's rules the strings of a page info belong to the caller. These
        // two are not used, but they are taken like the title so that they do not leak.
        takeOleString(info.pszDocString);
        takeOleString(info.pszHelpFile);
    }
    m_window->resize(width, height);
    if (!title.isEmpty())
        m_window->setWindowTitle(title);

    const tagRECT rect{0, 0, width, height};
    // The page finds the host's Qt main window from this handle and carries the editor in
    // it directly.
    auto* handle = reinterpret_cast<void**>(static_cast<QWidget*>(m_window));
    const HRESULT status = m_page->Activate(handle, &rect, false);
    if (FAILED(status))
        return CommandResult::failure(QStringLiteral("activate: Activate answered ") +
                                      statusText(status));
    return CommandResult::success(
        QStringLiteral("activate: page \"%1\" %2x%3").arg(title).arg(width).arg(height));
}

// Shows or hides the page that activate() made; the page itself stays active. The command's own
// word, show or hide, opens the answer in either case.
CommandResult EditorSession::show(bool visible)
{
    const QString name = visible ? QStringLiteral("show") : QStringLiteral("hide");
    if (!m_page)
        return CommandResult::failure(name + QStringLiteral(": no page (activate first)"));
    // The component model's show commands: 5 shows, 0 hides.
    const HRESULT status = m_page->Show(visible ? 5 : 0);
    if (FAILED(status))
        return CommandResult::failure(name + QStringLiteral(": Show answered ") +
                                      statusText(status));
    return CommandResult::success(name);
}

// Gives the page back completely: it is deactivated, its deferred deletions are run, and its links
// to the component and the site are cut before the last release. The next activate() then makes a
// new page.
CommandResult EditorSession::deactivate()
{
    if (!m_page)
        return CommandResult::failure(QStringLiteral("deactivate: no page"));
    // Set for the whole time in which the page takes its widgets out of the window, and taken back
    // once the page is released.
    if (m_window)
        m_window->expectClose(true);
    // The status is kept and judged only after the release. Returning here on a failure would
    // leave the page alive with its references to the host.
    const HRESULT status = m_page->Deactivate();
    // The editors the page closed go with deferred deletions that the loop delivers.
    QtSettle::run(m_loop, SettleBoundMs);
    // Passing no objects and no site makes the page drop its references to them. teardown() later
    // counts the references to the site and would report one that is still held.
    m_page->SetObjects(0, nullptr);
    m_page->SetPageSite(nullptr);
    // Release answers how many references remain. Anything but 0 means that some other part of the
    // editor still holds the page, which is reported below.
    const ULONG left = m_page->Release();
    m_page = nullptr;
    if (m_window)
        m_window->expectClose(false);
    if (FAILED(status))
        return CommandResult::failure(QStringLiteral("deactivate: Deactivate answered ") +
                                      statusText(status));
    if (left != 0)
        return CommandResult::failure(
            QStringLiteral("deactivate: the page kept %1 reference(s) after the host's last")
                .arg(left));
    return CommandResult::success(QStringLiteral("deactivate"));
}

// Sends one message into the editor as if it had come from a MIDI port and follows it in three
// steps: whether a filter took the batch, what the filter answered, and whether the editor's
// reader counted it. Failing the first two makes the command fail; the last is told in the text of
// a success.
CommandResult EditorSession::sendIn(const QByteArray& message)
{
    // The cast matters where char is signed: the byte F0 would then read as -16 and not compare
    // equal to 0xF0, which is 240.
    if (message.isEmpty() || quint8(message.at(0)) != 0xF0)
        return CommandResult::failure(
            QStringLiteral("send-in: a System Exclusive message begins with F0"));
    if (!m_connected)
        return CommandResult::failure(QStringLiteral("send-in: not connected"));
    // Zero stands for no reserved input port. The message then goes in on the emulated console's
    // port, and the answer can say that the editor had reserved none.
    const std::uint32_t reserved = m_host.reservation().reservedPort(false);
    const std::uint32_t port = reserved ? reserved : MidiPortTable::ConsoleIn;
    // The future is polled with a wait of zero seconds inside runUntil, so the host loop keeps
    // turning while the delivery is under way. Waiting on the future itself would stop the loop
    // for that time.
    std::future<DeliveryReport> pending = m_input.postAlone(port, message);
    const bool answered = m_loop.runUntil(
        [&] { return pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        InputTimeoutMs);
    if (!answered)
        return CommandResult::failure(
            QStringLiteral("send-in: the event filter did not return within %1 ms")
                .arg(InputTimeoutMs));
    // A future gives its value once, so the report is taken out here and used from the copy.
    const DeliveryReport report = pending.get();
    if (!report.delivered)
        return CommandResult::failure(QStringLiteral("send-in: no event filter took the batch"));
    if (FAILED(report.status))
        return CommandResult::failure(QStringLiteral("send-in: MPOnEvents answered ") +
                                      statusText(report.status));
    // The filter takes every event out of the queue, whichever port it came on; only the
    // editor's count of what its reader received tells whether the message got anywhere.
    QString fate;
    // A negative count means that the number could not be read, which is kept apart from 0, a
    // reader that was asked and had received nothing.
    if (report.readerReceived < 0)
        fate = QStringLiteral("the editor does not tell whether its reader received it");
    else if (report.readerReceived > 0)
        fate = QStringLiteral("received by the editor's reader");
    else if (!reserved)
        fate = QStringLiteral("not received: the editor reserved no input port");
    else
        fate = QStringLiteral("not received by the editor's reader");
    return CommandResult::success(
        QStringLiteral("send-in: %1 bytes on port %2, %3").arg(message.size()).arg(port).arg(fate));
}

namespace {

// Makes menu texts comparable by removing the keyboard mnemonic marks and outer spaces: "&Save
// As..." becomes "Save As...". The wanted names and the names found both go through it, so a
// script may write either form.
QString plainText(QString text)
{
    return text.remove(u'&').trimmed();
}

// ITEM may name an item of a submenu as "Submenu/Item".
QAction* findMenuItem(QMenuBar* bar, const QString& menuTitle, const QString& itemText)
{
    // One part for each menu level. "Import/From Disk" gives two: the first has to match an item
    // that has a submenu, the second an item inside that.
    QStringList path = itemText.split(u'/');
    for (QString& part : path)
        part = plainText(part);
    // The search goes on after a menu with the right title that lacks the item, so two top menus
    // of the same title are both looked through.
    for (QAction* top : bar->actions()) {
        if (!top->menu() || plainText(top->text()) != plainText(menuTitle))
            continue;
        QMenu* menu = top->menu();
        // Goes one level deeper with each turn. The loop ends without a result when no item
        // matched or when the match has no submenu, because both leave menu null.
        for (int level = 0; menu && level < path.size(); ++level) {
            // Menus that fill themselves as they open do so now.
            emit menu->aboutToShow();
            QMenu* next = nullptr;
            // Read after aboutToShow(), since a menu that fills itself may have replaced its
            // actions just then.
            for (QAction* item : menu->actions()) {
                if (plainText(item->text()) != path[level])
                    continue;
                // On the last level the item itself is the answer, even if it opens a submenu; on
                // the levels before, its submenu is where the search goes on.
                if (level == path.size() - 1)
                    return item;
                next = item->menu();
                break;
            }
            menu = next;
        }
    }
    return nullptr;
}

} // namespace

// Triggers a menu item with the dialog guard switched on, so that a modal dialog cannot hold up
// the script. With a path, the dialog that opens is to be grabbed into that file, and the command
// fails if none opened or no picture was written.
CommandResult EditorSession::menu(const QString& menuTitle, const QString& itemText,
                                  const QString& path)
{
    if (!m_window || !m_modalGuard)
        return CommandResult::failure(QStringLiteral("menu: no window"));
    QAction* item = findMenuItem(m_window->menuBar(), menuTitle, itemText);
    if (!item)
        return CommandResult::failure(
            QStringLiteral("menu: no item \"%1\" in menu \"%2\"").arg(itemText, menuTitle));
    // A user could not pick a disabled item, so the script hears of it and the item is not
    // triggered.
    if (!item->isEnabled())
        return CommandResult::failure(QStringLiteral("menu: \"%1\" is disabled").arg(itemText));
    // A dialog the item opens runs its modal loop inside trigger(), or in a pass of the loop
    // right after; the guard grabs it there when asked, and cancels it.
    const bool wasActive = m_modalGuard->isActive();
    // Switched on for this item whatever the script had chosen, and put back to the earlier state
    // afterwards.
    m_modalGuard->setActive(true);
    if (!path.isEmpty())
        m_modalGuard->grabNextInto(path);
    item->trigger();
    // Gives a dialog that the item only posted the time to open while the guard is still active.
    // Putting the guard's state back before this would miss it.
    m_loop.runFor(SettleMs);
    m_modalGuard->setActive(wasActive);
    // An armed Cancel is for the synchronisation this item started, shown or not: left armed,
    // it would cancel the next spared dialog, such as a background fetch's.
    m_modalGuard->cancelSparedAfter(-1);
    // Taking the names empties the guard's list for this command, so that they are not told again
    // by a later one.
    const QStringList dialogs = m_modalGuard->takeCancelled();
    const QString name = QStringLiteral("menu %1/%2").arg(menuTitle, itemText);
    // Still pending means that no dialog came. The request is withdrawn with an empty path;
    // otherwise a dialog of some later command would be written into this file.
    if (!path.isEmpty() && m_modalGuard->grabPending()) {
        m_modalGuard->grabNextInto(QString());
        return CommandResult::failure(name + QStringLiteral(": no dialog opened"));
    }
    const QString seen =
        dialogs.isEmpty() ? QString() : QStringLiteral(": ") + dialogs.join(QStringLiteral(", "));
    // A dialog did open here, or the branch above would have returned. What failed is the writing
    // of its picture, and the names of the dialogs seen are given with the failure.
    if (!path.isEmpty() && !m_modalGuard->grabWritten())
        return CommandResult::failure(name + seen);
    return CommandResult::success(name + seen);
}

// Has no effect before load() has made the guard, and none after teardown() has removed it.
void EditorSession::guardModalDialogs(bool on)
{
    if (m_modalGuard)
        m_modalGuard->setActive(on);
}

QStringList EditorSession::takeCancelledDialogs()
{
    return m_modalGuard ? m_modalGuard->takeCancelled() : QStringList();
}

// Lists the windows in the editor's workspace with name, title, visibility and place, for a script
// to compare. It needs an activated page, since the workspace is the central widget that the page
// puts into the host's window.
CommandResult EditorSession::windows()
{
    // The cast gives null for a central widget of another kind as well as for none, so both end in
    // the same failure.
    auto* area = m_window ? qobject_cast<QMdiArea*>(m_window->centralWidget()) : nullptr;
    if (!area)
        return CommandResult::failure(QStringLiteral("windows: no editor workspace"));
    QStringList parts;
    // Creation order does not change when a window is raised, so the same windows are listed in
    // the same order whichever one is in front.
    for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::CreationOrder)) {
        const QWidget* w = frame->widget();
        if (!w)
            continue;
        // The frame's place in the workspace's visible area, where Qt keeps its sub windows.
        const QRect g = frame->geometry();
        const QString geometry =
            QStringLiteral("%1 %2 %3 %4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        // The four texts go in with a single arg() call. Qt then replaces the places in one pass,
        // so a window title that contains something like %3 is printed as it is and not filled in.
        parts << QStringLiteral("%1 \"%2\" %3 %4")
                     .arg(w->objectName(), w->windowTitle(),
                          frame->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                          geometry);
        // An additional layer view names the layer it keeps.
        const QVariant layer = w->property("layerId");
        if (layer.isValid() && !layer.isNull())
            parts.last() += QStringLiteral(" layer %1").arg(layer.toInt());
    }
    return CommandResult::success(
        QStringLiteral("windows: %1")
            .arg(parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "))));
}

// Tells the channel the editor has selected and how many selections it has announced. connect()
// makes the same call once, so the first number told here counts from the connect or from the call
// before.
CommandResult EditorSession::selectedChannel()
{
    IEditorScripting* editor = scripting();
    if (!editor)
        return CommandResult::failure(QStringLiteral("selected-channel: no editor loaded"));
    std::int32_t channel = 0;
    std::uint32_t announcements = 0;
    const HRESULT status = editor->ESSelectedChannel(&channel, &announcements);
    if (status == E_UNEXPECTED)
        return CommandResult::failure(
            QStringLiteral("selected-channel: the editor is not connected"));
    if (FAILED(status))
        return CommandResult::failure(QStringLiteral("selected-channel: the editor answered ") +
                                      statusText(status));
    return CommandResult::success(
        QStringLiteral("selected-channel %1, announced %2").arg(channel).arg(announcements));
}

// Arms the guard with the buttons for the next dialog and returns at once; the dialog itself comes
// with a later command. Two buttons Yes and OK are answered as: answer "Yes", "OK": the next
// dialog.
CommandResult EditorSession::answerNextDialog(const QStringList& buttons)
{
    if (!m_modalGuard)
        return CommandResult::failure(QStringLiteral("answer: no window"));
    m_modalGuard->answerNextWith(buttons);
    return CommandResult::success(QStringLiteral("answer \"%1\": the next dialog")
                                      .arg(buttons.join(QStringLiteral("\", \""))));
}

// Asks the editor to change the pairing of a channel, which may open a question. As in menu(), the
// guard is active during the call, and with a path the question is grabbed into that file.
CommandResult EditorSession::pair(int channel, const QString& path)
{
    IEditorScripting* editor = scripting();
    if (!editor)
        return CommandResult::failure(QStringLiteral("pair: no editor loaded"));
    // The question runs its modal loop inside the call; the guard answers or cancels it there.
    const bool wasActive = m_modalGuard && m_modalGuard->isActive();
    if (m_modalGuard) {
        m_modalGuard->setActive(true);
        if (!path.isEmpty())
            m_modalGuard->grabNextInto(path);
    }
    const HRESULT status = editor->ESPairing(channel);
    m_loop.runFor(SettleMs);
    // Asked before the guard's state is put back and the request withdrawn, because withdrawing it
    // would also clear the answer.
    const bool grabMissed = m_modalGuard && !path.isEmpty() && m_modalGuard->grabPending();
    if (m_modalGuard) {
        m_modalGuard->setActive(wasActive);
        if (grabMissed)
            m_modalGuard->grabNextInto(QString());
    }
    // Comes before the look at the status: a script that wanted a picture of the question has
    // failed without one, even if the pairing itself went through.
    if (grabMissed)
        return CommandResult::failure(QStringLiteral("pair %1: no dialog opened").arg(channel));
    if (status == E_UNEXPECTED)
        return CommandResult::failure(QStringLiteral("pair: the editor is not connected"));
    if (status == E_INVALIDARG)
        return CommandResult::failure(
            QStringLiteral("pair %1: refused, no pair switch of the console covers the channel")
                .arg(channel));
    if (status == E_FAIL)
        return CommandResult::failure(
            QStringLiteral("pair %1: the pair switches refused the change").arg(channel));
    if (status == E_ABORT)
        return CommandResult::failure(
            QStringLiteral("pair %1: the editor cannot ask (no pairing dialog)").arg(channel));
    if (FAILED(status))
        return CommandResult::failure(QStringLiteral("pair: the editor answered ") +
                                      statusText(status));
    return CommandResult::success(QStringLiteral("pair %1").arg(channel));
}

// Performs a drag and drop between the lists of the library window without a mouse. The return
// value of the call tells whether the drop could be tried; the separate status tells what came of
// it.
CommandResult EditorSession::libraryDrop(bool fromFile, const QStringList& rows, bool toFile,
                                         int row, const QString& mode)
{
    // Repeats the command, so that every answer below names it, for example: library-drop file 3,4
    // onto console 10 insert.
    const QString words = QStringLiteral("library-drop %1 %2 onto %3 %4 %5")
                              .arg(fromFile ? QStringLiteral("file") : QStringLiteral("console"),
                                   rows.join(u','),
                                   toFile ? QStringLiteral("file") : QStringLiteral("console"))
                              .arg(row)
                              .arg(mode);
    IEditorScripting* editor = scripting();
    if (!editor)
        return CommandResult::failure(words + QStringLiteral(": no editor loaded"));
    std::vector<std::int32_t> numbers;
    for (const QString& r : rows)
        numbers.push_back(r.toInt());
    // The editor takes the mode as a number: swap is 1, insert is 2, and any other word gives 0.
    const std::int32_t kind = mode == QLatin1String("swap")     ? 1
                              : mode == QLatin1String("insert") ? 2
                                                                : 0;
    std::int32_t status = 0;
    const HRESULT result = editor->ESLibraryDrop(fromFile, numbers.data(),
                                                 std::uint32_t(numbers.size()), toFile, row, kind,
                                                 &status);
    m_loop.runFor(SettleMs);
    if (result == E_UNEXPECTED)
        return CommandResult::failure(words + QStringLiteral(": the editor is not connected"));
    if (result == E_ABORT)
        return CommandResult::failure(words + QStringLiteral(": no library window is open"));
    if (result == E_INVALIDARG)
        return CommandResult::failure(words + QStringLiteral(": no such row in the list"));
    // Stricter than FAILED(): a success code other than S_OK is not expected from this call and is
    // reported as well.
    if (result != S_OK)
        return CommandResult::failure(words + QStringLiteral(": the editor answered ") +
                                      statusText(result));
    // 1: nothing was attempted (the drop was ignored, declined or refused by a check).
    if (status == 1)
        return CommandResult::success(words + QStringLiteral(": nothing done"));
    // What is left is 0 for a drop that was done, or a status with which the editor refused it.
    // The number is in the answer either way.
    const QString answer = words + QStringLiteral(": %1").arg(status);
    return status == 0 ? CommandResult::success(answer + QStringLiteral(" done"))
                       : CommandResult::failure(answer + QStringLiteral(" refused"));
}

// Writes the host window with everything in it to a PNG file and tells the size and the central
// widget. The format is fixed, whatever ending the path has.
CommandResult EditorSession::screenshot(const QString& path)
{
    if (!m_window)
        return CommandResult::failure(QStringLiteral("screenshot: no window"));
    // Lets what the editor posted (its default window opens on the next pass) be drawn.
    m_loop.runFor(2 * SettleMs);
    const QPixmap picture = m_window->grab();
    if (picture.isNull())
        return CommandResult::failure(QStringLiteral("screenshot: nothing to grab"));
    if (!picture.save(path, "PNG"))
        return CommandResult::failure(QStringLiteral("screenshot: cannot write ") + path);
    // What the editor put into the window, so that a script can tell an empty window
    // from the editor's workspace.
    QString central = QStringLiteral("none");
    if (const QWidget* widget = m_window->centralWidget())
        central =
            QStringLiteral("%1 \"%2\"")
                .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
    return CommandResult::success(QStringLiteral("screenshot %1 %2x%3, central widget %4")
                                      .arg(path)
                                      .arg(picture.width())
                                      .arg(picture.height())
                                      .arg(central));
}

// Lists the host's port table with the marks that apply to each port, then what the editor has
// reserved. It asks the host's own objects and not the editor, so it works without a connection.
CommandResult EditorSession::ports()
{
    QStringList parts;
    for (const MidiPort& port : m_host.ports().ports()) {
        QString text = QStringLiteral("%1 %2 %3")
                           .arg(port.output ? QStringLiteral("out") : QStringLiteral("in"))
                           .arg(port.number)
                           .arg(port.name);
        // A port number of 0 stands for no loopback, so the mark is left out.
        if (port.loopbackTo)
            text += QStringLiteral(" (to %1)").arg(port.loopbackTo);
        if (port.jack)
            text += QStringLiteral(" (jack)");
        if (!m_host.ports().isPlugged(port.number))
            text += QStringLiteral(" (unplugged)");
        parts << text;
    }
    return CommandResult::success(QStringLiteral("ports: %1; reserved %2")
                                      .arg(parts.join(QStringLiteral(", ")))
                                      .arg(m_host.reservation().describe()));
}

// Tells the editor that the set of MIDI ports has changed, through the sinks it registered with
// the host. With no sink registered the command succeeds and says 0 sinks.
CommandResult EditorSession::portsChanged()
{
    tagMPMSG message{MPMSG_PortsChanged, 0, nullptr};
    // Counted before the notification, because a sink may register or leave while it handles the
    // message.
    const int sinks = m_host.sinkPoint().sinkCount();
    const int answered = m_host.sinkPoint().notifyAll(message);
    if (answered != sinks)
        return CommandResult::failure(
            QStringLiteral("ports-changed: %1 of %2 sink(s) answered a success")
                .arg(answered)
                .arg(sinks));
    return CommandResult::success(QStringLiteral("ports-changed: %1 sink(s), reserved ports %2")
                                      .arg(sinks)
                                      .arg(m_host.reservation().describe()));
}

// Fetches the scripting interface on first use and keeps one reference, which teardown() releases;
// callers must not release it. Null means that no editor is loaded or that it lacks the interface,
// and in the latter case the next call asks again.
IEditorScripting* EditorSession::scripting()
{
    if (!m_scripting && m_initialise)
        m_initialise->QueryInterface(IID_IEditorScripting, reinterpret_cast<void**>(&m_scripting));
    return m_scripting;
}

// Points the editor to an input and an output port. The single word "console" stands for both
// ports of the emulated console; otherwise the two names are looked up separately, each among the
// ports of its direction.
CommandResult EditorSession::selectPorts(const QString& input, const QString& output)
{
    const bool console = input == QLatin1String("console") && output.isEmpty();
    const MidiPort* in = console ? m_host.ports().byNumber(MidiPortTable::ConsoleIn)
                                 : m_host.ports().find(input, false);
    const MidiPort* out = console ? m_host.ports().byNumber(MidiPortTable::ConsoleOut)
                                  : m_host.ports().find(output, true);
    if (!in)
        return CommandResult::failure(QStringLiteral("ports: no input port %1").arg(input));
    if (!out)
        return CommandResult::failure(QStringLiteral("ports: no output port %1").arg(output));
    IEditorScripting* editor = scripting();
    if (!editor)
        return CommandResult::failure(QStringLiteral("ports: no editor loaded"));
    // The editor gets the identities of the ports, not the numbers a script uses, and both in one
    // call, so that it does not run with one old and one new port in between.
    const HRESULT status = editor->ESSelectPorts(&in->identity, &out->identity);
    if (status == E_UNEXPECTED)
        return CommandResult::failure(QStringLiteral("ports: the editor is not connected"));
    if (FAILED(status))
        return CommandResult::failure(QStringLiteral("ports: the editor answered ") +
                                      statusText(status));
    return CommandResult::success(QStringLiteral("ports in %1 %2, out %3 %4; reserved %5")
                                      .arg(in->number)
                                      .arg(in->name)
                                      .arg(out->number)
                                      .arg(out->name)
                                      .arg(m_host.reservation().describe()));
}

// Sets the device number on both ends, because the editor and the console have to agree on it.
// Scripts count from 1 and the protocol from 0, so device 1 is passed on as 0.
CommandResult EditorSession::selectDevice(int device)
{
    IEditorScripting* editor = scripting();
    if (!editor)
        return CommandResult::failure(QStringLiteral("device: no editor loaded"));
    const HRESULT status = editor->ESSelectDevice(device - 1);
    if (status == E_UNEXPECTED)
        return CommandResult::failure(QStringLiteral("device: the editor is not connected"));
    if (FAILED(status))
        return CommandResult::failure(QStringLiteral("device: the editor answered ") +
                                      statusText(status));
    // Done after the editor has accepted the number. A refused change leaves the console on the
    // old device, still in step with the editor.
    m_console.console().setDeviceNumber(std::uint8_t(device - 1));
    return CommandResult::success(
        QStringLiteral("device %1: the editor and the emulated console").arg(device));
}

// Writes one parameter by its names. The call has three results, looked at in this order: the
// return value tells whether the parameter could be reached, code whether it took the value, and
// stored which value it holds now.
CommandResult EditorSession::setParameter(const QString& element, const QString& parameter,
                                          int channel, int value)
{
    IEditorScripting* editor = scripting();
    if (!editor)
        return CommandResult::failure(QStringLiteral("set: no editor loaded"));
    std::int32_t code = 0;
    std::int32_t stored = 0;
    const HRESULT status =
        editor->ESSetParameter(element.toLatin1().constData(), parameter.toLatin1().constData(),
                               channel, value, &code, &stored);
    if (status == E_INVALIDARG)
        return CommandResult::failure(QStringLiteral("set: no parameter %1 %2 at channel %3")
                                          .arg(element, parameter)
                                          .arg(channel));
    if (status == E_UNEXPECTED)
        return CommandResult::failure(QStringLiteral("set: the editor is not connected"));
    if (FAILED(status))
        return CommandResult::failure(QStringLiteral("set: the editor answered ") +
                                      statusText(status));
    // A negative code is a refusal; zero and positive codes go on to the success.
    if (code < 0)
        return CommandResult::failure(QStringLiteral("set: %1 %2 refuses %3 (status %4)")
                                          .arg(element, parameter)
                                          .arg(value)
                                          .arg(code));
    // Prints the stored value, not the one asked for. If 900 was asked and 800 kept, the line ends
    // in: 800 (asked 900, stored 800).
    return CommandResult::success(QStringLiteral("set %1 %2 %3 %4%5")
                                      .arg(element, parameter)
                                      .arg(channel)
                                      .arg(stored)
                                      .arg(CommandResult::storedOtherThanAsked(value, stored)));
}

// Reads one parameter by the same names and channel as setParameter() and changes nothing, so
// there is one return value to judge and no second code.
CommandResult EditorSession::getParameter(const QString& element, const QString& parameter,
                                          int channel)
{
    IEditorScripting* editor = scripting();
    if (!editor)
        return CommandResult::failure(QStringLiteral("get: no editor loaded"));
    std::int32_t value = 0;
    const HRESULT status = editor->ESGetParameter(
        element.toLatin1().constData(), parameter.toLatin1().constData(), channel, &value);
    if (status == E_INVALIDARG)
        return CommandResult::failure(QStringLiteral("get: no parameter %1 %2 at channel %3")
                                          .arg(element, parameter)
                                          .arg(channel));
    if (status == E_UNEXPECTED)
        return CommandResult::failure(QStringLiteral("get: the editor is not connected"));
    if (FAILED(status))
        return CommandResult::failure(QStringLiteral("get: the editor answered ") +
                                      statusText(status));
    return CommandResult::success(
        QStringLiteral("get %1 %2 %3 %4").arg(element, parameter).arg(channel).arg(value));
}

// Passes a library command to the editor as one line of text and gives back the text it answers.
// The command succeeds when the return value is S_OK and the status is 0.
CommandResult EditorSession::library(const QStringList& words)
{
    const QString command = words.join(u' ');
    IEditorScripting* editor = scripting();
    if (!editor)
        return CommandResult::failure(QStringLiteral("library: no editor loaded"));
    // Far more than the longest list, the EQ library's 201 entries.
    std::vector<char> text(LibraryAnswerSize);
    std::int32_t status = 0;
    std::uint32_t length = 0;
    const QByteArray bytes = command.toLatin1();
    const HRESULT result = editor->ESLibrary(bytes.constData(), &status, text.data(),
                                             std::uint32_t(text.size()), &length);
    if (result == E_UNEXPECTED)
        return CommandResult::failure(QStringLiteral("library: the editor is not connected"));
    // E_INVALIDARG is let through, so that the editor's text about the bad command still gets into
    // the answer. The last line makes a failure of it.
    if (result != S_OK && result != E_INVALIDARG)
        return CommandResult::failure(QStringLiteral("library: the editor answered ") +
                                      statusText(result));
    // "library" and the words as given, so that the answer names the command.
    QString answer = (QStringList{QStringLiteral("library")} + words).join(u' ') +
                     QStringLiteral(": ") + QString::fromLatin1(text.data());
    // The buffer also has to hold the closing zero, so 65535 characters fit into its 65536 bytes.
    // A length equal to the size already means that the end is missing.
    if (length >= text.size())
        answer += QStringLiteral(" (answer cut)");
    return result == S_OK && status == 0 ? CommandResult::success(answer)
                                         : CommandResult::failure(answer);
}

// Arms a press of Cancel for the next synchronisation, ms milliseconds after its dialog comes up.
// sync() and menu() disarm it with -1 when they end, so it does not outlast the command it was
// meant for.
CommandResult EditorSession::armSyncCancel(int ms)
{
    if (!m_modalGuard)
        return CommandResult::failure(QStringLiteral("sync cancel-after: no window"));
    m_modalGuard->cancelSparedAfter(ms);
    return CommandResult::success(
        QStringLiteral("sync cancel-after %1: the next synchronisation is cancelled %1 ms after it "
                       "starts")
            .arg(ms));
}

// Runs a whole synchronisation inside one call and reports its status, the messages counted both
// ways, the time and the text shown. It leaves the guard as it found it for the next command: the
// progress dialog spared and no Cancel armed.
CommandResult EditorSession::sync(bool toConsole, bool libraries)
{
    const QString name = QStringLiteral("sync %1 %2")
                             .arg(toConsole ? QStringLiteral("send") : QStringLiteral("receive"),
                                  libraries ? QStringLiteral("all") : QStringLiteral("current"));
    IEditorScripting* editor = scripting();
    if (!editor || !m_modalGuard)
        return CommandResult::failure(name + QStringLiteral(": no editor loaded"));
    // The call runs the progress dialog's own loop and then waits for the job, and the host's
    // loop does not turn meanwhile (the console's clock runs on): the dialog is left to the job,
    // or to the armed Cancel. The answer tells what came of it.
    const bool cancelArmed = m_modalGuard->sparedCancelArmed();
    // Holds for the length of the call; the spare() after it puts back what load() had set.
    m_modalGuard->spare(SyncProgressName, false);
    // The counters run on for the whole session, so they are read before and after and the
    // difference is told. 500 before and 620 after make 120 messages.
    const std::uint64_t outBefore = m_host.asyncOutput().messagesSent();
    std::uint32_t inBefore = 0;
    editor->ESReceivedMessages(&inBefore);
    std::vector<char> text(1024);
    std::int32_t status = 0;
    std::uint32_t length = 0;
    std::uint32_t sent = 0;
    const auto start = std::chrono::steady_clock::now();
    const HRESULT result = editor->ESSync(toConsole, libraries, &status, text.data(),
                                          std::uint32_t(text.size()), &length, &sent);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    m_modalGuard->spare(SyncProgressName);
    // Asked before the line below disarms the Cancel. It is kept apart from cancelArmed because a
    // short transfer can end before the time for the press has come.
    const bool cancelClicked = cancelArmed && m_modalGuard->sparedCancelPressed();
    // Armed for this synchronisation only.
    m_modalGuard->cancelSparedAfter(-1);
    if (result == E_UNEXPECTED)
        return CommandResult::failure(name + QStringLiteral(": the editor is not connected"));
    if (FAILED(result))
        return CommandResult::failure(name + QStringLiteral(": the editor answered ") +
                                      statusText(result));
    std::uint32_t inAfter = 0;
    editor->ESReceivedMessages(&inAfter);
    // The editor reports a cancelled transfer with the status 1223. It gets its own word, because
    // a cancel can be the wanted end of the command.
    const QString outcome = status == 0      ? QStringLiteral("done")
                            : status == 1223 ? QStringLiteral("cancelled")
                                             : QStringLiteral("failed");
    QString answer = QStringLiteral("%1: status %2 %3, %4 message(s) out, %5 in, %6 ms")
                         .arg(name)
                         .arg(status)
                         .arg(outcome)
                         .arg(m_host.asyncOutput().messagesSent() - outBefore)
                         .arg(inAfter - inBefore)
                         .arg(elapsed);
    // Line breaks in the shown text are written as \n, since an answer has to stay on one line.
    if (length > 0)
        answer += QStringLiteral(", shown \"%1\"")
                      .arg(QString::fromLatin1(text.data()).replace(u'\n', QStringLiteral("\\n")));
    if (cancelArmed && !cancelClicked)
        answer += QStringLiteral(", ended before the cancel");
    // A cancel that was asked for is what the script wanted.
    const bool ok = status == 0 || (status == 1223 && cancelClicked);
    // A cancelled transfer counts as a success if the armed Cancel was really pressed. The same
    // status without it is a failure, because something else ended the transfer.
    return ok ? CommandResult::success(answer) : CommandResult::failure(answer);
}

// Runs a file command of the editor: on the session, on a console file or on a library file. The
// file may be empty for commands that need none. The answer holds the status in words and the
// messages the editor would have shown.
CommandResult EditorSession::document(const QString& command, const QString& file)
{
    // The words as the script gave them.
    QString words = command.startsWith(QLatin1String("console-"))
                        ? QStringLiteral("console-file ") + command.mid(8)
                    : command.startsWith(QLatin1String("library-"))
                        ? QStringLiteral("library-file ") + command.mid(8)
                        : QStringLiteral("session ") + command;
    if (!file.isEmpty())
        words += u' ' + file;
    IEditorScripting* editor = scripting();
    if (!editor)
        return CommandResult::failure(words + QStringLiteral(": no editor loaded"));
    std::vector<char> text(4096);
    std::int32_t status = 0;
    std::uint32_t length = 0;
    // The two strings differ in their encoding: the command is plain Latin-1, the path has the
    // local encoding of file names. The text that comes back is read as UTF-8.
    const QByteArray name = command.toLatin1();
    const QByteArray path = file.toLocal8Bit();
    const HRESULT result = editor->ESDocument(name.constData(), path.constData(), &status,
                                              text.data(), std::uint32_t(text.size()), &length);
    if (result == E_UNEXPECTED)
        return CommandResult::failure(words + QStringLiteral(": the editor is not connected"));
    if (result == E_ABORT)
        return CommandResult::failure(words + QStringLiteral(": no library window is open"));
    if (result != S_OK)
        return CommandResult::failure(words + QStringLiteral(": the editor answered ") +
                                      statusText(result));
    // The status is itself an HRESULT, so statusText() can word it. The return value checked above
    // told whether the command could be run, this one how it ended.
    QString answer = words + QStringLiteral(": ") + statusText(HRESULT(status));
    // The messages shown, on the same line.
    const QString shown = QString::fromUtf8(text.data()).replace(u'\n', QStringLiteral("\\n"));
    if (!shown.isEmpty())
        answer += QStringLiteral(" \"") + shown + u'"';
    // The text is cut when its length reaches the 4096 bytes of the buffer, since the closing zero
    // needs one of them.
    if (length >= text.size())
        answer += QStringLiteral(" (answer cut)");
    return status == 0 ? CommandResult::success(answer) : CommandResult::failure(answer);
}

// Tells whether the effects of earlier commands have run out, on the editor's side, at the console
// and on the way in. One look can fall between two steps of the same work, so waitIdle() asks for
// two in a row.
bool EditorSession::idle()
{
    // These stay 0 if there is no scripting interface, so without an editor the console and the
    // input alone decide.
    std::int32_t marked = 0;
    std::int32_t stores = 0;
    std::int32_t transfer = 0;
    if (IEditorScripting* editor = scripting()) {
        editor->ESPendingWork(&marked);
        editor->ESPendingTransfers(&stores, &transfer);
    }
    // What a command set off: the editor's messages, the console's answers and changes, the
    // fetch of what the console stored by itself and any transfer. The meter levels the windows
    // ask for flow all the time and are none of it.
    return marked == 0 && stores == 0 && transfer == 0 &&
           m_console.console().queuedAnswerBytes() == 0 && m_input.idle(&HostConsole::ownClock);
}

// Turns the host loop until the session is idle or the time is up. A failure lists what was still
// busy, so that a script's log shows what held it up.
CommandResult EditorSession::waitIdle(int timeoutMs)
{
    const auto start = std::chrono::steady_clock::now();
    // Idle twice in a row: a message just delivered may still be turning into work.
    int quietPasses = 0;
    const bool done = m_loop.runUntil(
        [&] {
            // A busy pass sets the count back to 0. Idle, busy, idle, idle counts 1, 0, 1, 2 and
            // ends with the fourth pass.
            quietPasses = idle() ? quietPasses + 1 : 0;
            return quietPasses >= 2;
        },
        timeoutMs);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    if (!done) {
        std::int32_t marked = 0;
        std::int32_t stores = 0;
        std::int32_t transfer = 0;
        // Asked afresh for the message. The figures are those of this moment and may differ from
        // what the last pass of the loop saw.
        if (IEditorScripting* editor = scripting()) {
            editor->ESPendingWork(&marked);
            editor->ESPendingTransfers(&stores, &transfer);
        }
        return CommandResult::failure(
            QStringLiteral("wait-idle: still busy after %1 ms (%2 parameter(s) marked for the "
                           "console, %3 byte(s) queued at the console, input %4, %5 store(s) "
                           "of the console to fetch, %6)")
                .arg(waited)
                .arg(marked)
                .arg(m_console.console().queuedAnswerBytes())
                .arg(m_input.idle(&HostConsole::ownClock) ? QStringLiteral("idle")
                                                          : QStringLiteral("busy"))
                .arg(stores)
                .arg(transfer ? QStringLiteral("a transfer running")
                              : QStringLiteral("no transfer")));
    }
    return CommandResult::success(QStringLiteral("wait-idle %1 ms").arg(waited));
}

// Waits until no meter group runs and the last levels have reached the editor. waitIdle() cannot
// serve here, because it leaves the meter levels out on purpose.
CommandResult EditorSession::waitMetersStopped(int timeoutMs)
{
    const auto start = std::chrono::steady_clock::now();
    const CEmulatedConsole& console = m_console.console();
    // Levels already queued at the console or on their way in still reach the editor.
    const bool done = m_loop.runUntil(
        [&] {
            // The output queue holds answers and levels together, so equal sizes mean that no
            // levels are left: 90 bytes queued with 30 of them answers leave 60 of levels. The
            // input must be idle too, here without the clock function that idle() passes.
            return !console.metersRunning() &&
                   console.queuedOutputBytes() == console.queuedAnswerBytes() && m_input.idle();
        },
        timeoutMs);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    if (!done)
        return CommandResult::failure(
            QStringLiteral("console meters-stopped: %1 meter group(s) still running after %2 ms")
                .arg(console.meterGroupCount())
                .arg(waited));
    return CommandResult::success(QStringLiteral("console meters-stopped %1 ms").arg(waited));
}

// Takes the session apart from the outside in: page, window, connection, input, interfaces,
// component and at last the bundle. It goes on after a failure, because each later step still has
// to be done, and returns the failures it met; the list is empty if there were none.
QList<CommandResult> EditorSession::teardown()
{
    QList<CommandResult> problems;
    // Keeps failures and drops successes, with a prefix that tells them from those of a command.
    auto note = [&](const CommandResult& r) {
        if (!r.ok)
            problems << CommandResult::failure(QStringLiteral("teardown: ") + r.text);
    };
    // The page goes before the window, since it has its widgets in there and has to take them back
    // itself.
    if (m_page)
        note(deactivate());
    if (m_window) {
        // The editor's widgets inside the window go while the editor's server still lives.
        delete m_window;
        // Set to null before the loop runs again, so that nothing called from there finds the
        // deleted window.
        m_window = nullptr;
        QtSettle::run(m_loop, SettleBoundMs);
    }
    // Skipped if a script has already disconnected, or if the connection was never made.
    if (m_connected)
        note(disconnect());
    // The editor has let go; what still arrives from JACK has nobody to go to.
    m_jack.reset();
    m_jackConsole.reset();
    // disconnect() has done this if it ran; this call covers the other ways here. The input must
    // have let go of the filter before the release below.
    m_input.setFilter(nullptr);
    m_input.stop();
    // The function holds the scripting pointer without a reference, so it is removed after the
    // input has stopped and before m_scripting is released.
    m_input.setReaderCount({});
    if (m_filter) {
        m_filter->Release();
        m_filter = nullptr;
    }
    if (m_scripting) {
        m_scripting->Release();
        m_scripting = nullptr;
    }
    if (m_modalGuard) {
        // A dialog that opens on the way out would have kept the host from ending.
        for (const QString& dialog : m_modalGuard->takeCancelled())
            note(CommandResult::failure(QStringLiteral("a modal dialog opened: ") + dialog));
        // Its timer goes before the Qt application, which goes with the editor.
        m_modalGuard.reset();
    }
    if (m_initialise) {
        // The host's last reference to the component. By now the filter and scripting interfaces,
        // which were queried from it, have been given back, so a count above 0 is a reference that
        // somebody else still holds.
        const ULONG left = m_initialise->Release();
        m_initialise = nullptr;
        if (left != 0)
            note(CommandResult::failure(
                QStringLiteral("the initialise component kept %1 reference(s) after the host's "
                               "last")
                    .arg(left)));
        // The deletions that the release set off run here, before the reference counts of the
        // host's own objects are checked.
        QtSettle::run(m_loop, SettleBoundMs);
    }
    // The site is a member of the session and keeps one reference for itself. A count of 3
    // therefore means that the editor still holds 2.
    if (m_pageSite.references() != 1)
        note(CommandResult::failure(
            QStringLiteral("the editor still holds %1 reference(s) to the page site")
                .arg(m_pageSite.references() - 1)));
    if (m_host.references() != 1)
        note(CommandResult::failure(
            QStringLiteral("the editor still holds %1 reference(s) to the host")
                .arg(m_host.references() - 1)));
    // Last, because the releases and deletions above run code of the bundle. After this the
    // factory pointer is gone and create() answers that no bundle is loaded.
    m_bundle.unload();
    return problems;
}
