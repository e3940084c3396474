// The host's document, services and port-change side of the editor session.
#include "host/EditorSession.h"

#include "host/HostFileStream.h"
#include "host/HostLoop.h"
#include "host/HostOutput.h"
#include "host/HostProgress.h"
#include "host/HostStatus.h"

#include <QFileInfo>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <thread>

// Asks the loaded editor for one of its interfaces. The answer is null when no editor is set or
// when the query fails, so callers need only one null test. A successful QueryInterface adds a
// reference, so each caller must call Release on what it gets.
template <class Interface>
Interface* EditorSession::editorInterface(const CFUUIDBytes& iid) const
{
    Interface* out = nullptr;
    if (m_initialise && FAILED(m_initialise->QueryInterface(iid, reinterpret_cast<void**>(&out))))
        out = nullptr;
    return out;
}

// Starts from the host's own text for the status and adds the editor's wording in quotes when the
// editor translates the code. Without an editor, or with any answer but S_OK to the translation,
// the host's text stands alone. It fetches and releases its own services interface, so callers may
// have released theirs already.
QString EditorSession::editorStatus(HRESULT status) const
{
    QString text = statusText(status);
    if (auto* services = editorInterface<IMPServices>(IID_IMPServices)) {
        LPOLESTR own = nullptr;
        if (services->MPTranslateErrorCode(status, &own) == S_OK)
            text += QStringLiteral(" \"%1\"").arg(takeOleString(own));
        services->Release();
    }
    return text;
}

// Changes a port's plugged state in the host's table and then has the session report the change.
// An unknown number or a state that already holds is refused before anything is touched.
CommandResult EditorSession::plugPort(std::uint32_t number, bool plugged)
{
    const QString command =
        (plugged ? QStringLiteral("plug ") : QStringLiteral("unplug ")) + QString::number(number);
    bool known = false;
    for (const MidiPort& port : m_host.ports().ports())
        known = known || port.number == number;
    if (!known)
        return CommandResult::failure(command + QStringLiteral(": no port %1").arg(number));
    // Asking for the state the port already has is a failure, so portsChanged() runs only after a
    // real change.
    if (m_host.ports().isPlugged(number) == plugged)
        return CommandResult::failure(command + (plugged ? QStringLiteral(": plugged in already")
                                                         : QStringLiteral(": unplugged already")));
    // The table and the reservation are both up to date before portsChanged() runs, so whatever
    // that call reads already shows the new state. Only unplugging drops the reservation.
    m_host.ports().setPlugged(number, plugged);
    if (!plugged)
        m_host.reservation().dropPort(number);
    const CommandResult told = portsChanged();
    // Success or failure is that of portsChanged(). The port keeps its new state even when that
    // call fails; nothing is rolled back here.
    return CommandResult{told.ok, command + QStringLiteral(", ") + told.text};
}

// Has the editor write its document to a file through IPersistStream. The answer tells three
// outcomes apart: the editor refused, the editor succeeded but the file was not kept, or both went
// well. Each of them also names the document's dirty state after the attempt.
CommandResult EditorSession::persistSave(const QString& path)
{
    const QString command = QStringLiteral("persist save ") + path;
    auto* persist = editorInterface<IPersistStream>(IID_IPersistStream);
    if (!persist)
        return CommandResult::failure(command + QStringLiteral(": no editor loaded"));
    HostFileStream stream(path, QIODevice::WriteOnly | QIODevice::Truncate);
    // The interface is already held here, so this early return has to release it too.
    if (!stream.isOpen()) {
        persist->Release();
        return CommandResult::failure(command + QStringLiteral(": cannot open the file: ") +
                                      stream.errorString());
    }
    // The second argument asks the editor to clear its dirty flag once it has saved, which is why
    // the flag is read afterwards and reported.
    const HRESULT result = persist->Save(&stream, true);
    // Closing can fail although Save succeeded, so its result is kept and judged separately below.
    const bool kept = stream.close();
    // IsDirty answers S_OK for a changed document and S_FALSE for an unchanged one. Both count as
    // success codes, so SUCCEEDED could not tell them apart and the comparison must be with S_OK
    // itself.
    const QString dirty =
        persist->IsDirty() == S_OK ? QStringLiteral("dirty") : QStringLiteral("clean");
    persist->Release();
    // The editor's answer is checked before the file's, so when both went wrong the editor's
    // status is the one reported.
    if (result != S_OK)
        return CommandResult::failure(
            QStringLiteral("%1: the editor answered %2 after %3 bytes; the document is %4")
                .arg(command, editorStatus(result))
                .arg(stream.transferred())
                .arg(dirty));
    if (!kept)
        return CommandResult::failure(
            QStringLiteral("%1: the file could not be kept; the document is %2")
                .arg(command, dirty));
    return CommandResult::success(QStringLiteral("%1: %2 bytes; the document is %3")
                                      .arg(command)
                                      .arg(stream.transferred())
                                      .arg(dirty));
}

// The reverse of persistSave(): the editor reads its document from the file. The number of bytes
// read is reported on failure as well, which shows how far the editor got.
CommandResult EditorSession::persistLoad(const QString& path)
{
    const QString command = QStringLiteral("persist load ") + path;
    auto* persist = editorInterface<IPersistStream>(IID_IPersistStream);
    if (!persist)
        return CommandResult::failure(command + QStringLiteral(": no editor loaded"));
    HostFileStream stream(path, QIODevice::ReadOnly);
    if (!stream.isOpen()) {
        persist->Release();
        return CommandResult::failure(command + QStringLiteral(": cannot open the file: ") +
                                      stream.errorString());
    }
    const HRESULT result = persist->Load(&stream);
    persist->Release();
    // Nothing was written, so the result of closing does not matter here, unlike in persistSave().
    stream.close();
    if (result != S_OK)
        return CommandResult::failure(QStringLiteral("%1: the editor answered %2 after %3 bytes")
                                          .arg(command, editorStatus(result))
                                          .arg(stream.transferred()));
    return CommandResult::success(
        QStringLiteral("%1: %2 bytes read").arg(command).arg(stream.transferred()));
}

CommandResult EditorSession::persistDirty()
{
    auto* persist = editorInterface<IPersistStream>(IID_IPersistStream);
    if (!persist)
        return CommandResult::failure(QStringLiteral("persist dirty: no editor loaded"));
    // Any answer but S_OK reads as "no". The status text in brackets therefore matters: it
    // separates a plain S_FALSE from an error.
    const HRESULT result = persist->IsDirty();
    persist->Release();
    return CommandResult::success(
        QStringLiteral("persist dirty: %1 (%2)")
            .arg(result == S_OK ? QStringLiteral("yes") : QStringLiteral("no"),
                 statusText(result)));
}

// Queries the editor's picture addresses and its recall feature set, and reports both in one line.
// Both calls must answer S_OK, otherwise only the two statuses are reported.
CommandResult EditorSession::services()
{
    auto* services = editorInterface<IMPServices>(IID_IMPServices);
    if (!services)
        return CommandResult::failure(QStringLiteral("services: no editor loaded"));
    LPOLESTR first = nullptr;
    LPOLESTR second = nullptr;
    const HRESULT pictures = services->MPImageURL(&first, &second);
    ULONG count = 0, third = 0, fifth = 0;
    LPOLESTR names = nullptr;
    bool offline = false;
    const HRESULT features = services->MPRecallFeatureSet(&count, &names, &third, &offline, &fifth);
    services->Release();
    // The strings are taken before the statuses are checked, so the failure return below does not
    // skip them.
    const QString one = takeOleString(first);
    const QString two = takeOleString(second);
    const QString list = takeOleString(names);
    if (pictures != S_OK || features != S_OK)
        return CommandResult::failure(QStringLiteral("services: the editor answered %1 and %2")
                                          .arg(statusText(pictures), statusText(features)));
    // Whether each picture is there, as the host finds it when it shows the editor.
    const auto found = [](const QString& url) {
        // toLocalFile() gives an empty path for an address that is not a local file, so such a
        // picture is reported as missing.
        return url + (QFileInfo::exists(QUrl(url).toLocalFile()) ? QStringLiteral(" (present)")
                                                                 : QStringLiteral(" (missing)"));
    };
    return CommandResult::success(
        QStringLiteral("services: pictures %1 %2; %3 recall feature list(s) \"%4\", %5, %6 %7")
            .arg(found(one), found(two))
            .arg(count)
            .arg(list, offline ? QStringLiteral("offline") : QStringLiteral("online"))
            .arg(third)
            .arg(fifth));
}

// Runs a recall in the given direction on the calling thread, which stays blocked in MPRecall
// until the transfer ends. A helper thread watches for an interruption in the meantime, as the
// blocked thread cannot do so itself.
CommandResult EditorSession::recall(bool toConsole, bool libraries)
{
    const QString command =
        QStringLiteral("recall %1 %2")
            .arg(toConsole ? QStringLiteral("to-console") : QStringLiteral("to-editor"),
                 libraries ? QStringLiteral("all") : QStringLiteral("current"));
    auto* services = editorInterface<IMPServices>(IID_IMPServices);
    if (!services)
        return CommandResult::failure(command + QStringLiteral(": no editor loaded"));
    HostProgress progress;
    // The call holds the host's loop until the transfer ends: a signal that comes meanwhile
    // ends the transfer, as the real host does when it quits during a recall.
    std::atomic<bool> recalling{true};
    // Looks every 5 ms. Once an interruption is seen, MPTerminateRecall is called on every pass
    // until MPRecall returns, so the editor may get the call several times.
    std::thread interrupt([this, services, &recalling] {
        while (recalling.load()) {
            if (m_loop.interruption())
                services->MPTerminateRecall();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // Bit 0 of the flags leaves the library entries out.
    const HRESULT result = services->MPRecall(toConsole, &progress, libraries ? 0u : 1u);
    // The helper uses both the services pointer and this local flag, so it must be stopped and
    // joined before Release and before the function returns. Destroying a thread that is still
    // joinable would also end the program.
    recalling = false;
    interrupt.join();
    services->Release();
    const QString reported = progress.describe();
    if (result != S_OK)
        return CommandResult::failure(QStringLiteral("%1: the editor answered %2; %3")
                                          .arg(command, editorStatus(result), reported));
    return CommandResult::success(QStringLiteral("%1: %2").arg(command, reported));
}

// Opens the JACK ports and keeps them in m_jack only if that succeeds. On failure the object is
// destroyed on return, *error carries the detailed reason, and m_jackOff keeps a general one for
// jack() to show later.
bool EditorSession::startJack(const QString& clientName, int pairs, QString* error)
{
    JackMidiClient::Options options;
    options.clientName = clientName.toStdString();
    options.pairs = pairs;
    // The callback at the end announces port changes that come from JACK. No command is waiting
    // for its result, so only a failure is printed and a success stays silent.
    JackPorts::Host wiring{m_host.ports(),
                           m_host.reservation(),
                           m_host.asyncOutput(),
                           m_input,
                           m_output,
                           m_loop,
                           [this] {
                               const CommandResult told = portsChanged();
                               if (!told.ok)
                                   m_output.line(QStringLiteral("jack: ") + told.text);
                           }};
    auto jack = std::make_unique<JackPorts>(std::move(wiring), std::move(options));
    std::string reason;
    if (!jack->open(&reason)) {
        *error = QString::fromStdString(reason);
        m_jackOff = QStringLiteral("no JACK server answered when the host started");
        return false;
    }
    m_jack = std::move(jack);
    return true;
}

// Follows the same pattern as startJack(), but connects the emulated console directly, without the
// host's port table, reservation or MIDI output.
bool EditorSession::startConsoleOnly(const QString& clientName, QString* error)
{
    auto console =
        std::make_unique<JackConsole>(m_console.console(), m_output, clientName.toStdString());
    std::string reason;
    if (!console->open(&reason)) {
        *error = QString::fromStdString(reason);
        m_jackOff = QStringLiteral("no JACK server answered when the host started");
        return false;
    }
    m_jackConsole = std::move(console);
    return true;
}

// Full JACK ports come first, then the console-only client. m_jackOff is used only when neither
// was opened.
CommandResult EditorSession::jack()
{
    if (m_jack)
        return m_jack->status();
    if (m_jackConsole)
        return m_jackConsole->status();
    return CommandResult::failure(QStringLiteral("jack: JACK is off (%1)").arg(m_jackOff));
}
