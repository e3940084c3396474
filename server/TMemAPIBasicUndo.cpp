// Undo, redo and the clipboard of the server: stacks of parameter-record streams, each
// stream holding the values to restore.
#include "server/TMemAPIBasic.h"

#include "ElementNumbers.h"

#include "server/TMemProxy.h"
#include "server/TParamInfo.h"

#include <QBuffer>
#include <QDataStream>

#include <utility>

namespace {

// kBackupKeySelect / kKeySelectSelCh: the selected channel strip.
constexpr int kKeySelectSelCh = 24;

void deleteAll(QList<QBuffer*>& stack)
{
    // Emptied first, so that nobody reached from a deletion sees a buffer that is gone.
    const QList<QBuffer*> doomed = std::exchange(stack, {});
    qDeleteAll(doomed);
}

bool sameBytes(QBuffer* a, QBuffer* b)
{
    return a->size() == b->size() && a->data() == b->data();
}

} // namespace

QBuffer* TMemAPIBasic::save4undo(TMemProxy* p, unsigned long flags)
{
    return save4undo(&p, 1, flags);
}

QBuffer* TMemAPIBasic::save4undo(TMemProxy** list, int n, unsigned long flags)
{
    auto* b = new QBuffer;
    b->open(QIODevice::WriteOnly);
    {
        QDataStream s(b);
        for (int i = 0; list && i < n && list[i]; ++i)
            list[i]->copyParameters(s, flags);
    }
    b->close();
    return b;
}

bool TMemAPIBasic::pushUndoObject(QBuffer* b, bool toUndo, bool clearRedo, bool notify)
{
    if (!b)
        return true;
    if (clearRedo) {
        deleteAll(m_redoStack);
        emit undoStackFlushRedo();
    }
    QList<QBuffer*>& target = toUndo ? m_undoStack : m_redoStack;
    bool fresh = true;
    if (toUndo && !m_undoStack.isEmpty()) {
        QBuffer* top = m_undoStack.last();
        // The same press twice records one entry; the new buffer takes the old one's place.
        if (top != b && sameBytes(top, b)) {
            m_undoStack.removeLast();
            delete top;
            fresh = false;
        }
    }
    target.append(b);
    if (toUndo)
        emit undoStackChange(true, notify);
    if (target.size() > kMaxUndoEntries) {
        delete target.takeFirst();
        emit undoStackRebuild();
    }
    return fresh;
}

namespace {

// Calls f(global element, record) for each whole record of an undo buffer whose kind names an
// element; a record cut short ends the walk.
template <class F>
void forEachRecord(const TMemAPIBasic& server, QBuffer* buffer, F f)
{
    buffer->open(QIODevice::ReadOnly);
    QDataStream in(buffer);
    for (;;) {
        TParamInfoReader record(&in);
        if (!record.ok())
            break;
        const int global = server.translateElementIndex(record.kind, record.element);
        if (global >= 0)
            f(global, record);
    }
    buffer->close();
}

} // namespace

void TMemAPIBasic::performUndoRedo(bool undo)
{
    QList<QBuffer*>& source = undo ? m_undoStack : m_redoStack;
    if (source.isEmpty())
        return;
    QBuffer* popped = source.takeLast();

    // The inverse holds what the popped stream is about to overwrite.
    auto* inverse = new QBuffer;
    inverse->open(QIODevice::WriteOnly);
    {
        QDataStream out(inverse);
        forEachRecord(*this, popped, [&](int global, const TParamInfo& record) {
            TParamInfo now = record;
            now.value = getIndParam(static_cast<std::uint32_t>(global),
                                    static_cast<std::uint32_t>(record.index), record.channel);
            TParamInfoWriter(now, &out);
        });
    }
    inverse->close();

    pushUndoObject(inverse, !undo, false, true);
    if (undo)
        emit undoStackChange(false, false);

    forEachRecord(*this, popped, [&](int global, const TParamInfo& record) {
        setIndParam(global, static_cast<int>(record.index), record.channel, record.value,
                    dirtyAllFlags(), kPost);
        if (global == kBackupKeySelect && record.index == kKeySelectSelCh)
            emit channelChanged(getIndParam(static_cast<std::uint32_t>(global),
                                            static_cast<std::uint32_t>(record.index),
                                            record.channel));
    });
    delete popped;
}

void TMemAPIBasic::pushClipboard(QBuffer* b)
{
    // The one pushed before may still be read by the paste that replaces it; its owner
    // lets it go.
    m_clipboard = b;
}

void TMemAPIBasic::killClipboard()
{
    delete std::exchange(m_clipboard, nullptr);
}

void TMemAPIBasic::killUndo()
{
    // At termination the queued call would die with the server, and the buffers with it.
    if (!mainThreadRunning() && !m_terminating) {
        QMetaObject::invokeMethod(
            this, [this] { killUndo(); }, Qt::QueuedConnection);
        return;
    }
    deleteAll(m_undoStack);
    deleteAll(m_redoStack);
    emit undoStackRebuild();
}

void TMemAPIBasic::killUndo(int)
{
    killUndo();
}

void TMemAPIBasic::newUndoAction()
{
    m_lastEdited = nullptr;
    m_lastEditedObject = nullptr;
}
