// The server's event filter on every bound widget and editor window: the gestures every
// editor shares without each form implementing them.
#include "server/TMemAPIBasic.h"

#include "server/CHalvrdNotifier.h"
#include "server/CSimpleNotifier.h"
#include "server/IEditorWindows.h"
#include "server/TMemProxy.h"

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

bool isMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

} // namespace

bool TMemAPIBasic::eventFilter(QObject* object, QEvent* event)
{
    return doEventFilter(object, event, 0);
}

TMemProxy* TMemAPIBasic::lastEditedProxy() const
{
    return m_lastEditedObject ? m_lastEdited : nullptr;
}

bool TMemAPIBasic::doEventFilter(QObject* object, QEvent* event, unsigned long undoFlags)
{
    if (!event || m_terminating)
        return false;
    // The state displays of the strips are bound only to show; they take no gestures.
    TMemProxy* proxy = nullptr;
    if (object && !object->inherits("StateDisplayWidget"))
        proxy = dynamic_cast<TMemProxy*>(object);
    if (proxy && isMouseEvent(event->type()))
        proxy = proxy->realMemoryProxy(static_cast<QMouseEvent*>(event));
    if (proxy && (!proxy->memAPIReady() || proxy->namedAddress().isEmpty()))
        proxy = nullptr;

    if (event->type() == QEvent::ContextMenu) {
        if (!object || !m_editorWindows)
            return false;
        return m_editorWindows->contextMenu(object, static_cast<QContextMenuEvent*>(event));
    }
    if (!proxy)
        return reportWindowState(object, event);

    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::Wheel:
        return filterKeyOrWheel(proxy, object, event, undoFlags);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        return filterMouseButton(proxy, static_cast<QMouseEvent*>(event), undoFlags);
    default:
        return false;
    }
}

bool TMemAPIBasic::reportWindowState(QObject* object, QEvent* event)
{
    int state = 0;
    switch (event->type()) {
    case QEvent::FocusIn:
        state = 2;
        break;
    case QEvent::FocusOut:
        // A window loses the focus as it is hidden too; it is open only while it shows.
        if (auto* w = qobject_cast<QWidget*>(object); w && !w->isVisible())
            return false;
        state = 1;
        break;
    case QEvent::Show:
        state = 1;
        break;
    case QEvent::Hide:
        state = 0;
        break;
    default:
        return false;
    }
    if (!object)
        return false;
    auto* notifier =
        object->findChild<CSimpleNotifier*>(QString::fromLatin1(CHalvrdNotifier::objectNameText()));
    if (!notifier)
        return false;
    // The written state reaches the host window command notifiers at once; the raised count
    // makes the dispatch refuse it as a command.
    QMutexLocker guard(&m_lock);
    ++m_halvrdBlockCount;
    notifier->setValue(state);
    --m_halvrdBlockCount;
    return false;
}

void TMemAPIBasic::restartUndoTimer()
{
    if (!m_undoGroupTimer) {
        m_undoGroupTimer = new QTimer(this);
        m_undoGroupTimer->setSingleShot(true);
        connect(m_undoGroupTimer, &QTimer::timeout, this, &TMemAPIBasic::newUndoAction);
    }
    m_undoGroupTimer->stop();
    m_undoGroupTimer->start(QApplication::cursorFlashTime() / 2 + 1);
}

void TMemAPIBasic::recordUndo(TMemProxy* proxy, unsigned long undoFlags)
{
    if (!proxy->isUndoEnable() || proxy->autoUndoDisabled())
        return;
    std::unique_ptr<QBuffer> snapshot(save4undo(proxy, undoFlags));
    // A control that copies nothing (a meter) would leave an undo step that undoes nothing.
    if (snapshot->size() > 0)
        pushUndoObject(snapshot.release(), true, true, false);
}

bool TMemAPIBasic::filterKeyOrWheel(TMemProxy* proxy, QObject* object, QEvent* event,
                                    unsigned long undoFlags)
{
    if (proxy->disabledUI())
        return false;
    if (proxy == lastEditedProxy()) {
        // Part of the current step: the control takes it as it comes.
        restartUndoTimer();
        return false;
    }
    m_lastEdited = proxy;
    m_lastEditedObject = proxy->proxyObject();
    // A lone key press or wheel turn ends its step as a burst's last one does.
    restartUndoTimer();

    std::unique_ptr<QBuffer> before(save4undo(proxy, undoFlags));
    // The control takes the event now, so that its change can be told from no change. Qt
    // passes an ignored one on to the parents once this answers, as it would have.
    QPointer<QObject> alive(object);
    const bool handled = object->event(event) && event->isAccepted();
    if (!alive) {
        m_lastEdited = nullptr;
        return true;
    }
    if (!handled)
        return true;
    std::unique_ptr<QBuffer> after(save4undo(proxy, undoFlags));
    if (before->size() > 0 && before->data() != after->data() && proxy->isUndoEnable() &&
        !proxy->autoUndoDisabled())
        pushUndoObject(before.release(), true, true, false);
    return true;
}

bool TMemAPIBasic::filterMouseButton(TMemProxy* proxy, QMouseEvent* event, unsigned long undoFlags)
{
    if (proxy->disabledUI())
        return false;
    const bool left = event->button() == Qt::LeftButton;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (left && (modifiers & Qt::ControlModifier) && proxy->numDefaultKind() > 0) {
        // The control saw no press; its release finds nothing to finish.
        if (!press)
            return false;
        recordUndo(proxy, undoFlags);
        if ((modifiers & Qt::ShiftModifier) && proxy->numDefaultKind() > 1)
            proxy->reset2AltDefaults(0);
        else
            proxy->reset2defaults(0);
        return true;
    }
    if (left && press)
        recordUndo(proxy, undoFlags);
    return false;
}
