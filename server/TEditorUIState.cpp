/*
 * Keeps the open editor windows as a byte stream and opens them again from it. A capture writes
 * one record for each shown window into the buffer, saving copies the buffer into a document, and
 * loading replaces it. Opening takes two steps: the records are decoded into a pending list, then
 * an event brings control back to open them. Capture, save and load drop what is still pending, so
 * an event they overtake finds nothing to do. The buffer is closed after each use, because its
 * bytes can be exchanged only while it is closed.
 */
#include "server/TEditorUIState.h"

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "server/EEditorIdentifier.h"
#include "server/EditorDocument.h"
#include "server/IPersistPrivateData.h"
#include "server/ServerLog.h"
#include "server/TMemAPIBasic.h"

#include "qt3compat/qworkspace.h"

#include <QApplication>
#include <QDataStream>
#include <QMdiSubWindow>
#include <QMutexLocker>
#include <QPointer>
#include <QRect>

namespace {

constexpr int kFieldsPerRecord = 4;

void writeEnd(QDataStream& out)
{
    // All four fields are written although the first alone marks the end: copyStream takes a
    // record whole before it tests it, and a shorter end would make it swallow whatever follows
    // the layout.
    for (int k = 0; k < kFieldsPerRecord; ++k)
        out << QVariant();
}

// Appends the fields of the buffer's records to out, up to the end record or a record cut short.
void appendRecords(QBuffer& buffer, QList<QVariant>& out)
{
    if (!buffer.open(QIODevice::ReadOnly))
        return;
    QDataStream in(&buffer);
    while (!buffer.atEnd()) {
        QVariant record[kFieldsPerRecord];
        for (QVariant& v : record)
            in >> v;
        // A failed read drops the whole record, so out grows by four or not at all: two records
        // and half a third give 8 values.
        if (in.status() != QDataStream::Ok || record[0].isNull())
            break;
        for (const QVariant& v : record)
            out.append(v);
    }
    buffer.close();
}

bool isNumber(const QVariant& v)
{
    bool ok = false;
    v.toInt(&ok);
    return ok;
}

// Whether a record can be opened at all: a layout that holds anything else was not written by
// an editor, and nothing of it is trusted.
bool wellFormed(const QVariant& identifier, const QVariant& frame, const QVariant& selector)
{
    const int id = identifier.typeId();
    if (id != QMetaType::QString && id != QMetaType::Int && id != QMetaType::UInt)
        return false;
    // An invalid frame is allowed and means that no frame is handed to the editor. The private
    // data has no check here; its window judges it in ppd_load.
    if (frame.isValid() && frame.typeId() != QMetaType::QRect)
        return false;
    return selector.isNull() || isNumber(selector);
}

} // namespace

TEditorUIState::TEditorUIState() : m_buffer(&m_bytes)
{
    initUIState();
}

// Closing comes first because QBuffer ignores setBuffer while it is open. The fresh bytes are
// needed too: opening a QBuffer for writing does not truncate it, so a shorter layout would keep
// the tail of a longer one.
bool TEditorUIState::resetBuffer()
{
    if (m_buffer.isOpen())
        m_buffer.close();
    m_bytes = QByteArray();
    m_buffer.setBuffer(&m_bytes);
    return true;
}

bool TEditorUIState::initUIState()
{
    if (!resetBuffer() || !m_buffer.open(QIODevice::WriteOnly))
        return false;
    {
        QDataStream out(&m_buffer);
        writeEnd(out);
    }
    m_buffer.close();
    return true;
}

void TEditorUIState::updateUIState()
{
    if (!m_server)
        return;
    QMutexLocker<TMemAPIBasic> guard(m_server);
    m_pending.clear();
    if (!resetBuffer() || !m_buffer.open(QIODevice::WriteOnly))
        return;
    {
        QDataStream out(&m_buffer);
        if (QWorkspace* workspace = m_server->editorContext()) {
            // Back to front: the window reopened last ends in front.
            const QList<QMdiSubWindow*> frames = workspace->subWindowList(QMdiArea::StackingOrder);
            for (QMdiSubWindow* frame : frames)
                saveEditorWindowInfo(frame->widget(), out);
            // The stereo master panel lives in its dock window, outside the workspace.
            for (QWidget* w : m_server->primaryEditors()) {
                if (w && w->inherits("StereoTool")) {
                    saveEditorWindowInfo(w, out);
                    break;
                }
            }
        }
        writeEnd(out);
    }
    m_buffer.close();
}

void TEditorUIState::saveEditorWindowInfo(QWidget* window, QDataStream& out) const
{
    // A window the user closed is hidden, not gone: it was not open.
    if (!window || window->isHidden())
        return;
    QString name = window->objectName();
    if (name.isEmpty())
        name = QStringLiteral("how bizare;0");
    // What follows the first semicolon is the identifier: "Mixer;12" gives "12", the placeholder
    // name gives "0", and a name without a semicolon is taken whole.
    const int cut = name.indexOf(QLatin1Char(';'));
    QString identifier = cut >= 0 ? name.mid(cut + 1) : name;
    // A null text would read back as the end of the layout and hide the windows after it.
    if (identifier.isEmpty())
        identifier = QStringLiteral("0");

    QRect frame;
    if (const QWidget* outer = window->parentWidget())
        frame = QRect(outer->pos(), outer->size());

    QVariant data;
    // A window that keeps no private data, or fails to save it, still gets its record, with an
    // invalid variant here so that the selector keeps its position.
    if (auto* persist = dynamic_cast<IPersistPrivateData*>(window)) {
        if (persist->ppd_save(data) != 0)
            data = QVariant();
    }
    out << QVariant(identifier) << QVariant(frame) << data << saveEditorWindowInfoProperty(window);
}

// A window without the property yields an invalid variant, which opens later as unit -1. A value
// that is present must convert to a number, or wellFormed rejects the entire layout.
QVariant TEditorUIState::saveEditorWindowInfoProperty(QWidget* window) const
{
    if (!window)
        return QVariant();
    if (window->inherits("MainMixerLayerWindow"))
        return window->property("layerId");
    if (window->inherits("SelectedChannel"))
        return window->property("channelId");
    return window->property("effectUnitId");
}

// Each field is decoded and encoded again, so the two streams may use different QDataStream
// versions. Reading stops right behind the end record, which leaves in at the data that follows
// the layout.
int TEditorUIState::copyStream(QDataStream& in, QDataStream& out) const
{
    for (;;) {
        if (!in.device() || in.device()->atEnd())
            break;
        QVariant record[kFieldsPerRecord];
        for (QVariant& v : record)
            in >> v;
        for (const QVariant& v : record)
            out << v;
        if (record[0].isNull())
            break;
    }
    return 0;
}

int TEditorUIState::saveViaStream(QDataStream& out)
{
    if (!m_server)
        return kFailed;
    QMutexLocker<TMemAPIBasic> guard(m_server);
    m_pending.clear();
    // The bytes are empty when an earlier rewrite could not open the buffer; the document still
    // needs an end record to read back.
    if (m_bytes.isEmpty() && !initUIState())
        return kFailed;
    if (!m_buffer.open(QIODevice::ReadOnly))
        return kFailed;
    int r = 0;
    {
        QDataStream in(&m_buffer);
        r = copyStream(in, out);
    }
    m_buffer.close();
    return r;
}

int TEditorUIState::loadViaStream(QDataStream& in)
{
    if (!m_server)
        return kFailed;
    QMutexLocker<TMemAPIBasic> guard(m_server);
    m_pending.clear();
    // A stream that ends before the layout holds none.
    if (!in.device() || in.device()->atEnd()) {
        initUIState();
        return 0;
    }
    QList<QVariant> layout;
    if (EditorDocument::readLayout(in, &layout) != EditorDocument::kOk) {
        qCDebug(lcServer, "TEditorUIState::loadViaStream: the window layout is damaged; the "
                          "default window opens instead");
        initUIState();
        return kFailed;
    }
    // setRecords takes the server's lock a second time, so that lock must allow nested holds by
    // one thread.
    setRecords(layout);
    return 0;
}

bool TEditorUIState::isEmpty() const
{
    if (!m_server)
        return true;
    QMutexLocker<TMemAPIBasic> guard(m_server);
    if (m_bytes.isEmpty())
        return true;
    // Opening changes the QBuffer's state but not the bytes; the lock held here keeps the other
    // methods off it meanwhile.
    auto* buffer = const_cast<QBuffer*>(&m_buffer);
    if (!buffer->open(QIODevice::ReadOnly))
        return true;
    QVariant first;
    {
        QDataStream in(buffer);
        in >> first;
    }
    buffer->close();
    return first.isNull();
}

QList<QVariant> TEditorUIState::records() const
{
    QList<QVariant> out;
    if (m_server)
        m_server->lock();
    appendRecords(*const_cast<QBuffer*>(&m_buffer), out);
    if (m_server)
        m_server->unlock();
    return out;
}

void TEditorUIState::setRecords(const QList<QVariant>& records)
{
    if (m_server)
        m_server->lock();
    m_pending.clear();
    if (resetBuffer() && m_buffer.open(QIODevice::WriteOnly)) {
        {
            QDataStream out(&m_buffer);
            // Integer division drops an incomplete last record: 10 values give 10 / 4 * 4 = 8, so
            // two records are written.
            const qsizetype whole = records.size() / kFieldsPerRecord * kFieldsPerRecord;
            for (qsizetype k = 0; k < whole; ++k)
                out << records.at(k);
            writeEnd(out);
        }
        m_buffer.close();
    }
    if (m_server)
        m_server->unlock();
}

void TEditorUIState::openEditorWindows()
{
    if (m_server) {
        QMutexLocker<TMemAPIBasic> guard(m_server);
        // A second call before the event arrives replaces the list; the first event then opens it
        // and the second finds it empty, so no window opens twice.
        m_pending.clear();
        appendRecords(m_buffer, m_pending);
    }
    // Opened later, from the event loop, after the call that asked for it returned.
    if (QObject* target = CAppServer::MS())
        QApplication::postEvent(target, new TMarshallEvent(this, &openPendingEditorWindows_bridge));
}

void TEditorUIState::openPendingEditorWindows_bridge(QObject* object)
{
    if (auto* state = qobject_cast<TEditorUIState*>(object))
        state->openPendingEditorWindows();
}

void TEditorUIState::openPendingEditorWindows()
{
    if (!m_server)
        return;
    QList<QVariant> pending;
    {
        // The lock covers just the swap, not the opening of the windows. Swapping also empties
        // m_pending, so the records are used up even if there is no workspace to open them in.
        QMutexLocker<TMemAPIBasic> guard(m_server);
        pending.swap(m_pending);
    }
    if (!m_server->editorContext() || pending.isEmpty())
        return;
    // All records are checked before the first window opens, so a damaged one late in the list
    // cannot leave half a layout on screen.
    for (qsizetype k = 0; k + kFieldsPerRecord <= pending.size(); k += kFieldsPerRecord) {
        if (!wellFormed(pending.at(k), pending.at(k + 1), pending.at(k + 3))) {
            qCDebug(lcServer, "TEditorUIState: the saved window layout is damaged; the default "
                              "window opens instead");
            m_server->editor_defaultWindow();
            return;
        }
    }
    int opened = 0;
    for (qsizetype k = 0; k + kFieldsPerRecord <= pending.size(); k += kFieldsPerRecord) {
        const QVariant& identifier = pending.at(k);
        const QVariant& frameValue = pending.at(k + 1);
        const QVariant& data = pending.at(k + 2);
        const QVariant& selector = pending.at(k + 3);
        // A text that is no number names no window.
        const int id = identifier.toString().toInt();
        const int unit = selector.isNull() ? -1 : selector.toInt();
        const QRect frame = frameValue.toRect();
        QPointer<QWidget> window = m_server->open_any_editor(
            EEditorIdentifier(id), frameValue.isValid() ? &frame : nullptr, unit);
        if (!window)
            continue;
        ++opened;
        // The private data needs the live window, so it goes in last; a refusal leaves the window
        // open and counted.
        if (auto* persist = dynamic_cast<IPersistPrivateData*>(window.data())) {
            if (persist->ppd_load(data) != 0)
                qCDebug(lcServer, "TEditorUIState: editor %d refused its saved private data", id);
        }
    }
    // A layout of windows that no longer exist would leave the workspace empty.
    if (opened == 0) {
        qCDebug(lcServer, "TEditorUIState: no window of the saved layout opened; the default "
                          "window opens instead");
        m_server->editor_defaultWindow();
    }
}
