/*
 * Turns scripted calls into operations on the memory server, which is looked up afresh through
 * m_initialise in each call that uses it. The HRESULT tells whether a call could be carried out,
 * while the operation's own result travels in status where there is one. Parameter calls first
 * resolve their names to an address. ESLibrary, ESSync and ESDocument share one text convention:
 * the answer is cut to the caller's buffer and always terminated, and length reports the uncut
 * size. Document commands run the editor's ordinary save and open paths with scripted dialogs in
 * place of the installed ones.
 */
#include "shell/CompIEditorScripting.h"

#include "shell/ComUtilities.h"
#include "shell/CompIMPEventFilter.h"
#include "shell/CompIMPInitialise.h"

#include "editors/library/CLibraryList.h"
#include "editors/library/Library.h"
#include "editors/setup/SystemSetup.h"
#include "memory/CMixerMemory.h"
#include "memory/LibraryCommand.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"

#include <QMutexLocker>
#include <QUuid>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// One parameter in two forms: name holds the kind with the element's number within it, global the
// element's index across kinds. ESSetParameter writes by kind and reads back by the global index,
// so both are needed.
struct Address
{
    NS_LookupUtility::element_s name{};
    int global = -1;
};

// The parameter a name pair and channel select, when the element has that channel.
bool resolve(TMemAPIBasic& server, const char* element, const char* parameter, std::int32_t channel,
             Address* out)
{
    if (!element || !parameter || channel < 0)
        return false;
    if (!NS_LookupUtility::lookup(out->name, element, parameter))
        return false;
    out->global = TMemAPIBasic::translateElementIndex(out->name.kind, out->name.element);
    if (out->global < 0)
        return false;
    // Elements without channels still hold their one value at channel 0.
    const std::uint32_t channels = std::max<std::uint32_t>(server.getNumChannels(out->global), 1);
    // Channels count from 0: with 32 of them, 31 passes and 32 fails. Negative channels were
    // refused above, so the cast changes no value.
    return std::uint32_t(channel) < channels;
}

} // namespace

CompIEditorScripting::CompIEditorScripting(IUnknown* outer, CFUUIDBytes factoryID,
                                           bool registerFactory)
    : TComponent<IEditorScripting>(outer, factoryID, registerFactory, IID_IEditorScripting,
                                   "CompIEditorScripting")
{
}

HRESULT CompIEditorScripting::ESSetParameter(const char* element, const char* parameter,
                                             std::int32_t channel, std::int32_t value,
                                             std::int32_t* status, std::int32_t* stored)
{
    TMemAPIBasic* server = m_initialise ? m_initialise->memoryServer() : nullptr;
    if (!server)
        return E_UNEXPECTED;
    Address a;
    if (!resolve(*server, element, parameter, channel, &a))
        return E_INVALIDARG;
    // The kind-addressed write of bound objects: all planes, sent to the console.
    const int result =
        server->setIndParam(static_cast<unsigned char>(a.name.kind), int(a.name.element),
                            int(a.name.index), int(channel), value, TMemAPIBasic::dirtyAllFlags());
    // Both outputs are optional. S_OK says only that the address was found and the write was
    // tried; whether the server took the value is in status.
    if (status)
        *status = result;
    // Read back instead of copied from value, so the script sees what the server really holds
    // after the write.
    if (stored)
        *stored = server->getIndParam(std::uint32_t(a.global), a.name.index, channel);
    return S_OK;
}

// Uses the same address rules as ESSetParameter. The output is written only on success, so a
// failed call leaves the caller's value as it was.
HRESULT CompIEditorScripting::ESGetParameter(const char* element, const char* parameter,
                                             std::int32_t channel, std::int32_t* value)
{
    TMemAPIBasic* server = m_initialise ? m_initialise->memoryServer() : nullptr;
    if (!server)
        return E_UNEXPECTED;
    if (!value)
        return E_POINTER;
    Address a;
    if (!resolve(*server, element, parameter, channel, &a))
        return E_INVALIDARG;
    *value = server->getIndParam(std::uint32_t(a.global), a.name.index, channel);
    return S_OK;
}

HRESULT CompIEditorScripting::ESSelectPorts(const CFUUIDBytes* input, const CFUUIDBytes* output)
{
    TMemAPIBasic* server = m_initialise ? m_initialise->memoryServer() : nullptr;
    if (!server)
        return E_UNEXPECTED;
    // The system setup dialog's own way of applying a port choice; null keeps a direction.
    const QUuid in = input ? Guid2QUuid(*input) : server->preferences().getGUID(false);
    // getGUID takes true for the output and false for the input. With both arguments null the
    // stored pair is applied once more.
    const QUuid out = output ? Guid2QUuid(*output) : server->preferences().getGUID(true);
    SystemSetup::applyPorts(*server, in, out);
    return S_OK;
}

HRESULT CompIEditorScripting::ESSelectDevice(std::int32_t device)
{
    TMemAPIBasic* server = m_initialise ? m_initialise->memoryServer() : nullptr;
    if (!server)
        return E_UNEXPECTED;
    return SystemSetup::applyDevice(*server, device) ? S_OK : E_INVALIDARG;
}

HRESULT CompIEditorScripting::ESPendingWork(std::int32_t* count)
{
    if (!count)
        return E_POINTER;
    // Having no server is not an error here: nothing can be waiting, so a script that polls gets 0
    // and S_OK.
    TMemAPIBasic* server = m_initialise ? m_initialise->memoryServer() : nullptr;
    *count = server ? server->pendingConsoleSends() : 0;
    return S_OK;
}

HRESULT CompIEditorScripting::ESPendingTransfers(std::int32_t* stores, std::int32_t* running)
{
    if (!stores || !running)
        return E_POINTER;
    TMemAPIBasic* server = m_initialise ? m_initialise->memoryServer() : nullptr;
    // The cast gives null both for a missing server and for one that is not a TMemAPI. In the
    // second case stores is 0, but running is still answered from the basic server.
    const auto* full = qobject_cast<const TMemAPI*>(server);
    *stores = full ? full->externalStoresPending() : 0;
    *running = server && server->bulkTaskRunning() ? 1 : 0;
    return S_OK;
}

HRESULT CompIEditorScripting::ESReceivedMessages(std::uint32_t* count)
{
    if (!count)
        return E_POINTER;
    // The filter's count is atomic, so reading it does not wait for a batch in progress.
    const CompIMPEventFilter* filter = m_initialise ? m_initialise->eventFilter() : nullptr;
    *count = filter ? filter->receivedMessages() : 0;
    return S_OK;
}

HRESULT CompIEditorScripting::ESSelectedChannel(std::int32_t* channel, std::uint32_t* announcements)
{
    if (!channel || !announcements)
        return E_POINTER;
    TMemAPIBasic* server = m_initialise ? m_initialise->memoryServer() : nullptr;
    if (!server)
        return E_UNEXPECTED;
    // Counting starts with the first call for a server, so a script must call once before the
    // action it wants to observe; after two delivered announcements the next call reports 2. The
    // QPointer turns null when its server is destroyed, so a new server is noticed even at the
    // same address.
    if (m_countedServer != server) {
        m_countedServer = server;
        m_announcements = 0;
        QObject::connect(server, &TMemAPIBasic::channelChanged, server,
                         [this](int) { ++m_announcements; });
    }
    *channel = server->currentChannel();
    *announcements = m_announcements;
    return S_OK;
}

HRESULT CompIEditorScripting::ESLibrary(const char* command, std::int32_t* status, char* text,
                                        std::uint32_t size, std::uint32_t* length)
{
    if (!command || !status || !text || size == 0 || !length)
        return E_POINTER;
    // The library commands need the full TMemAPI with its console memory; the basic server is not
    // enough.
    auto* server = qobject_cast<TMemAPI*>(m_initialise ? m_initialise->memoryServer() : nullptr);
    if (!server || !server->memory())
        return E_UNEXPECTED;
    LibraryCommand::Answer answer;
    {
        // Under the server's model lock, as every access to the model.
        QMutexLocker<TMemAPIBasic> guard(server);
        answer =
            LibraryCommand::Run(*server->memory(), std::string(command), server->automixLibrary());
    }
    // The model lock has been given back by now, so the calls below run without it. A command that
    // only reads leaves the document's dirty mark alone.
    if (answer.changed) {
        server->setDocumentDirty(true);
        // A recall marks what it delivered on the display plane; the task alerts the windows.
        server->trigerMemAPITask(-1, 0, 0);
    }
    *status = answer.status;
    *length = std::uint32_t(answer.text.size());
    // One byte is kept for the terminator: a 300-byte answer in a 256-byte buffer copies 255
    // bytes, and length still says 300, which tells the caller to ask with a larger buffer.
    const std::size_t copied = std::min<std::size_t>(answer.text.size(), size - 1);
    std::memcpy(text, answer.text.data(), copied);
    text[copied] = '\0';
    // status and text are filled even for a command that was not understood, so the caller can
    // read the explanation along with E_INVALIDARG.
    return answer.understood ? S_OK : E_INVALIDARG;
}

HRESULT CompIEditorScripting::ESSync(bool toConsole, bool libraries, std::int32_t* status,
                                     char* text, std::uint32_t size, std::uint32_t* length,
                                     std::uint32_t* sent)
{
    if (!status || !text || size == 0 || !length || !sent)
        return E_POINTER;
    auto* server = qobject_cast<TMemAPI*>(m_initialise ? m_initialise->memoryServer() : nullptr);
    if (!server || !server->transport())
        return E_UNEXPECTED;
    *status = std::int32_t(server->runSyncCommand(toConsole, libraries));
    *sent = std::uint32_t(server->lastSyncMessages());
    // The message and the count above belong to the latest sync, so they are read after the run.
    // This text is Latin-1, while ESDocument answers in UTF-8.
    const QByteArray message = server->lastSyncMessage().toLatin1();
    *length = std::uint32_t(message.size());
    const std::size_t copied = std::min<std::size_t>(std::size_t(message.size()), size - 1);
    std::memcpy(text, message.constData(), copied);
    text[copied] = '\0';
    return S_OK;
}

namespace {

// The dialogs of one scripted document command: the command's own file dialog (the save dialog
// of a save, the open dialog of an open) takes the script's file and kind, every question its
// default button; the messages are kept for the answer. Any other file dialog is cancelled: the
// save that "Save changes?" asks for before an open must not write over the file to be opened.
class ScriptedDocuDialogs : public NS_Utilities::IDocuDialogs
{
public:
    ScriptedDocuDialogs(const QString& file, const QString& filter, bool saving)
        : m_file(file), m_filter(filter), m_saving(saving)
    {
    }
    // Questions and plain messages share this list in the order they came up; ESDocument joins
    // them with line feeds.
    QStringList messages;

    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                            QString* selected) override
    {
        return m_saving ? answer(selected) : QString();
    }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&,
                            QString* selected) override
    {
        return m_saving ? QString() : answer(selected);
    }
    Button question(QWidget*, const QString&, const QString& text, const QList<Button>&,
                    Button defaultButton, Button) override
    {
        messages.append(text);
        return defaultButton;
    }
    void message(QWidget*, Icon, const QString&, const QString& text) override
    {
        messages.append(text);
    }

private:
    QString answer(QString* selected) const
    {
        // Reports the chosen filter the way QFileDialog does, through an optional pointer.
        if (selected)
            *selected = m_filter;
        return m_file;
    }

    QString m_file;
    QString m_filter;
    bool m_saving;
};

// The file dialog's filter of a registered kind, as the document's prompt names it.
QString filterOf(const NS_Utilities::TDocuSaveLoad& document, int kind)
{
    // For a prompt "A (*.a);;B (*.b)", kind 1 gives "B (*.b)". A kind past the end gives an empty
    // string, since value() checks the range.
    return document.prompt().split(QStringLiteral(";;")).value(kind);
}

// The library window, when one is open.
Library* libraryWindow(const TMemAPIBasic& server)
{
    // The first match wins. Callers answer E_ABORT when there is none, as they do not open the
    // window themselves.
    for (QWidget* w : server.primaryEditors())
        if (auto* library = qobject_cast<Library*>(w))
            return library;
    return nullptr;
}

} // namespace

HRESULT CompIEditorScripting::ESDocument(const char* command, const char* file,
                                         std::int32_t* status, char* text, std::uint32_t size,
                                         std::uint32_t* length)
{
    if (!command || !status || !text || size == 0 || !length)
        return E_POINTER;
    TMemAPIBasic* server = m_initialise ? m_initialise->memoryServer() : nullptr;
    if (!server)
        return E_UNEXPECTED;
    const QString name = QString::fromLatin1(command);
    const QString path = file ? QString::fromLocal8Bit(file) : QString();
    const bool console = name.startsWith(QLatin1String("console-"));
    const bool library = name.startsWith(QLatin1String("library-"));
    // Both prefixes are eight characters long, so "console-save" and "library-save" both leave
    // "save".
    const QString operation = console || library ? name.mid(8) : name;
    // Only the bare command can be "new"; "library-new" fails the next check because its operation
    // is neither "save" nor "open".
    const bool isNew = !console && !library && operation == QLatin1String("new");
    if (!isNew && operation != QLatin1String("save") && operation != QLatin1String("open"))
        return E_INVALIDARG;
    // An empty name from a file dialog means cancelled, so a save or open without a path is
    // refused before it starts.
    if (!isNew && path.isEmpty())
        return E_INVALIDARG;
    // The library window's file list is a document of its own, with its one file kind.
    CLibraryList* list = nullptr;
    if (library) {
        Library* window = libraryWindow(*server);
        if (!window)
            return E_ABORT;
        list = window->fileList();
    }

    const bool saving = operation == QLatin1String("save");
    // The "console-" prefix picks the second filter of the server's prompt and changes nothing
    // else: the same session methods run below, and the filter handed back by the dialog tells the
    // kinds apart.
    ScriptedDocuDialogs dialogs(
        path, list ? filterOf(*list, 0) : filterOf(*server, console ? 1 : 0), saving);
    // The installed dialogs are remembered and put back after the command. Nothing may return in
    // between, because the scripted object lives on this stack frame and its pointer would stay
    // installed.
    NS_Utilities::IDocuDialogs* before = NS_Utilities::TDocuSaveLoad::installedDialogs();
    NS_Utilities::TDocuSaveLoad::setDialogs(&dialogs);
    if (list) {
        // As the Save As and Open buttons do: the document type is the kind's.
        const int type = list->libKind() + 2;
        *status = saving ? list->saveAs(list, type) : list->load(list, type);
        list->viewport()->update();
    } else if (isNew)
        *status = server->runNewSession();
    else if (saving)
        *status = server->runSaveSession(true);
    else
        *status = server->runOpenSession();
    NS_Utilities::TDocuSaveLoad::setDialogs(before);

    const QByteArray answer = dialogs.messages.join(u'\n').toUtf8();
    *length = std::uint32_t(answer.size());
    const std::size_t copied = std::min<std::size_t>(std::size_t(answer.size()), size - 1);
    std::memcpy(text, answer.constData(), copied);
    text[copied] = '\0';
    return S_OK;
}

HRESULT CompIEditorScripting::ESPairing(std::int32_t channel)
{
    TMemAPIBasic* server = m_initialise ? m_initialise->memoryServer() : nullptr;
    if (!server)
        return E_UNEXPECTED;
    // Over the editor's windows, as the selected-channel window asks it.
    QWorkspace* workspace = server->editorContext();
    using Outcome = TMemAPIBasic::PairingOutcome;
    // Without a workspace the dialog has no parent. S_FALSE for a declined question still passes
    // SUCCEEDED, so a script must compare with S_OK to learn that the pairing changed.
    switch (server->runPairingDialog(channel, workspace ? workspace->window() : nullptr)) {
    case Outcome::Refused:
        return E_INVALIDARG;
    case Outcome::NotAsked:
        return E_ABORT;
    case Outcome::Declined:
        return S_FALSE;
    case Outcome::SwitchesRefused:
        return E_FAIL;
    // Making and breaking a pair both answer S_OK; the result does not tell which one happened.
    case Outcome::Paired:
    case Outcome::Broken:
        break;
    }
    return S_OK;
}

// Replays a drag between the library window's lists. Mode 2 inserts, mode 1 drops as if Shift were
// held, and other values are a plain drop.
HRESULT CompIEditorScripting::ESLibraryDrop(bool fromFile, const std::int32_t* rows,
                                            std::uint32_t count, bool toFile, std::int32_t row,
                                            std::int32_t mode, std::int32_t* status)
{
    // A null rows pointer is accepted when count is 0.
    if ((!rows && count) || !status)
        return E_POINTER;
    TMemAPIBasic* server = m_initialise ? m_initialise->memoryServer() : nullptr;
    if (!server)
        return E_UNEXPECTED;
    Library* window = libraryWindow(*server);
    if (!window)
        return E_ABORT;
    // Source and target are the same list when fromFile equals toFile, which makes the drop a move
    // within it.
    CLibraryList* source = fromFile ? window->fileList() : window->internalList();
    CLibraryList* target = toFile ? window->fileList() : window->internalList();
    // The lists number their rows from their index origin.
    const auto toRow = [](const CLibraryList* list, std::int32_t number) {
        // With origin 1 and ten rows, number 1 becomes 0, 10 becomes 9, and 11 becomes -1.
        const int r = int(number) - list->indexOrigin();
        return r >= 0 && r < list->count() ? r : -1;
    };
    QList<int> dragged;
    // The rows are all converted before the drop, so one bad number refuses the call with nothing
    // changed.
    for (std::uint32_t i = 0; i < count; ++i) {
        const int r = toRow(source, rows[i]);
        if (r < 0)
            return E_INVALIDARG;
        dragged.append(r);
    }
    // An insert may also go after the last row.
    const bool afterLast = mode == 2 && int(row) - target->indexOrigin() == target->count();
    // With origin 1 and ten rows, an insert at 11 gives 10, one past the last index. In other
    // modes toRow turns 11 into -1 and the call is refused.
    const int onto = afterLast ? target->count() : toRow(target, row);
    if (onto < 0)
        return E_INVALIDARG;
    *status = target->dropRows(source, dragged, onto, mode == 2,
                               mode == 1 ? Qt::ShiftModifier : Qt::NoModifier);
    return S_OK;
}
