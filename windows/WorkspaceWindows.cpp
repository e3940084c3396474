// The editor windows inside the Qt workspace: the frames around them.
#include "windows/WorkspaceWindows.h"

#include "qt3compat/qworkspace.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// Keeps a frame in step with the window inside it: Qt 3's callers show and hide the window,
// never the frame.
class FrameFollower : public QObject
{
public:
    FrameFollower(QMdiSubWindow* frame, QWidget* window) : QObject(frame), m_frame(frame)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (m_frame && watched == m_frame->widget()) {
            if (e->type() == QEvent::HideToParent && !m_frame->isHidden())
                hideFrame();
            else if (e->type() == QEvent::ShowToParent && m_frame->isHidden())
                m_frame->show();
        }
        return QObject::eventFilter(watched, e);
    }

private:
    // Qt's area leaves a hidden frame current; Qt 3's workspace went on to the window that
    // was active before it.
    void hideFrame()
    {
        QMdiArea* area = m_frame->mdiArea();
        const bool wasCurrent = area && area->currentSubWindow() == m_frame;
        m_frame->hide();
        if (!wasCurrent)
            return;
        const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.crbegin(); it != history.crend(); ++it) {
            if (*it != m_frame && !(*it)->isHidden()) {
                area->setActiveSubWindow(*it);
                return;
            }
        }
    }

    QPointer<QMdiSubWindow> m_frame;
};

} // namespace

QMdiSubWindow* WorkspaceWindows::adopt(QWorkspace* workspace, QWidget* window, Qt3::WFlags f)
{
    if (!workspace || !window || frame(window))
        return nullptr;
    // Only the hints matter for a frame: it is a sub window whatever the word says.
    const Qt::WindowFlags hints =
        Qt3::windowFlags(f & ~(Qt3::WType_TopLevel | Qt3::WType_Dialog | Qt3::WType_Popup)) |
        Qt::SubWindow;
    auto* box = new QMdiSubWindow(nullptr, hints);
    // Made before the window goes in, the follower is deleted before it when the frame goes:
    // a window deleted with its frame then leaves nothing to clear up.
    auto* follower = new FrameFollower(box, window);
    box->setWidget(window);
    if (f & Qt3::WDestructiveClose) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        box->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        // Closing a frame by its own button only hides it, as closing the window does.
        box->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // A window that goes on its own takes its frame with it, out of the workspace at once.
    QObject::connect(window, &QObject::destroyed, follower, [box] {
        if (QMdiArea* area = box->mdiArea())
            area->removeSubWindow(box);
        box->deleteLater();
    });
    workspace->addSubWindow(box);
    // The frame appears when the window is shown, not before.
    box->hide();
    return box;
}

QMdiSubWindow* WorkspaceWindows::frame(const QWidget* window)
{
    auto* box = window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
    return box && box->widget() == window ? box : nullptr;
}

QWidget* WorkspaceWindows::activeWindow(const QWorkspace* workspace)
{
    if (!workspace)
        return nullptr;
    // The current frame, not Qt's active one: that is none whenever the host window itself
    // is not the application's active window, and Qt 3's workspace kept its own.
    QMdiSubWindow* box = workspace->currentSubWindow();
    if (!box || box->isHidden())
        return nullptr;
    return box->widget();
}

QWidgetList WorkspaceWindows::windowList(const QWorkspace* workspace)
{
    QWidgetList out;
    if (!workspace)
        return out;
    const QList<QMdiSubWindow*> boxes = workspace->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* box : boxes)
        if (QWidget* w = box->widget())
            out.append(w);
    return out;
}

void WorkspaceWindows::activate(QWidget* window)
{
    QMdiSubWindow* box = frame(window);
    if (!box || window->isHidden())
        return;
    if (box->isHidden())
        box->show();
    if (box->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        box->showNormal();
    box->raise();
    if (QMdiArea* area = box->mdiArea())
        area->setActiveSubWindow(box);
}

void WorkspaceWindows::closeWindow(QWidget* window, bool alsoDelete)
{
    if (!window)
        return;
    QPointer<QWidget> alive(window);
    QPointer<QMdiSubWindow> box(frame(window));
    const bool closed = window->close();
    if (!alsoDelete || !closed)
        return;
    if (box)
        delete box.data();
    else if (alive)
        delete alive.data();
}
