// The editor windows inside the Qt workspace: the frames around them.
#include "windows/WorkspaceWindows.h"

#include "qt3compat/qworkspace.h"

#include <QEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace {

// Set on a frame once it has its place in the workspace, so that a window shown again stays
// where the user left it.
constexpr char kPlacedProperty[] = "workspacePlaced";

bool isPlaced(const QMdiSubWindow* box)
{
    return box->property(kPlacedProperty).toBool();
}

// One title bar: a cascaded frame leaves the title of the one behind it in sight.
int cascadeStep(const QMdiSubWindow* box)
{
    QStyleOptionTitleBar option;
    option.initFrom(box);
    return box->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, box);
}

void placeFrame(QMdiArea* area, QMdiSubWindow* box)
{
    box->setProperty(kPlacedProperty, true);
    // Minimised and maximised frames have the places Qt gives them.
    if (box->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    QRect front;
    // Bottom to top: the last one is in front.
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    for (const QMdiSubWindow* other : stack) {
        if (other != box && !other->isHidden() && !other->isMinimized() && isPlaced(other))
            front = other->geometry();
    }
    const QSize minimum = box->minimumSizeHint().expandedTo(box->minimumSize());
    box->setGeometry(WorkspaceWindows::placement(area->viewport()->size(), box->size(), minimum,
                                                 front, cascadeStep(box)));
}

// Keeps a frame in step with the window inside it: Qt 3's callers show and hide the window,
// never the frame.
class FrameFollower : public QObject
{
public:
    FrameFollower(QMdiSubWindow* frame, QWidget* window) : QObject(frame), m_frame(frame)
    {
        window->installEventFilter(this);
        frame->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The type first: the frame reaches here while it is being destroyed, too, and then
        // is no frame any more.
        switch (e->type()) {
        case QEvent::HideToParent:
            if (m_frame && watched == m_frame->widget() && !m_frame->isHidden())
                hideFrame();
            break;
        case QEvent::ShowToParent:
            if (m_frame && watched == m_frame->widget() && m_frame->isHidden())
                m_frame->show();
            break;
        case QEvent::Resize:
            if (m_frame && watched == m_frame->widget())
                fitFixedWindow(static_cast<QResizeEvent*>(e));
            break;
        case QEvent::Show:
            // However it came to be shown: the workspace is visible and has its size now.
            if (m_frame && watched == m_frame && !isPlaced(m_frame)) {
                fitFixedWindowFirst();
                if (QMdiArea* area = m_frame->mdiArea())
                    placeFrame(area, m_frame);
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    // Qt 3's workspace frame took the size of a window that fixes its size anew (a window
    // that lays itself out for what it shows); Qt's frame would keep its size around it.
    void fitFixedWindow(const QResizeEvent* e)
    {
        QWidget* window = m_frame->widget();
        if (window->minimumSize() != window->maximumSize() || !e->oldSize().isValid() ||
            m_frame->isMaximized() || m_frame->isMinimized())
            return;
        const QSize borders = m_frame->size() - e->oldSize();
        const QSize fit = e->size() + borders;
        if (fit != m_frame->size() && borders.width() >= 0 && borders.height() >= 0)
            m_frame->resize(fit);
    }

    // A window that fixed its size before it was first shown opens in a frame of that size.
    void fitFixedWindowFirst()
    {
        QWidget* window = m_frame->widget();
        if (!window || window->minimumSize() != window->maximumSize())
            return;
        if (QLayout* layout = m_frame->layout())
            layout->activate();
        m_frame->resize(m_frame->minimumSizeHint());
    }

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

QRect WorkspaceWindows::placement(const QSize& area, const QSize& size, const QSize& minimum,
                                  const QRect& front, int step)
{
    const QSize wanted = size.boundedTo(area).expandedTo(minimum);
    if (front.isNull())
        return QRect(QPoint(0, 0), wanted);
    // A front frame moved partly out of sight leaves the cascade at the edge.
    const QPoint at(qMax(0, front.x() + step), qMax(0, front.y() + step));
    const QSize room(area.width() - at.x(), area.height() - at.y());
    const QSize cascaded = wanted.boundedTo(room).expandedTo(minimum).expandedTo(
        QSize(wanted.width() / 2, wanted.height() / 2));
    if (cascaded.width() <= room.width() && cascaded.height() <= room.height())
        return QRect(at, cascaded);
    return QRect(QPoint(0, 0), wanted);
}

QRect WorkspaceWindows::restoredFrame(const QSize& area, const QRect& saved, const QSize& size,
                                      const QSize& minimum)
{
    QSize wanted = saved.width() > 0 && saved.height() > 0 ? saved.size() : size;
    if (!area.isEmpty())
        wanted = wanted.boundedTo(area);
    wanted = wanted.expandedTo(minimum).expandedTo(QSize(1, 1));
    if (area.isEmpty())
        return QRect(QPoint(qMax(0, saved.x()), qMax(0, saved.y())), wanted);
    const int x = qBound(0, saved.x(), qMax(0, area.width() - wanted.width()));
    const int y = qBound(0, saved.y(), qMax(0, area.height() - wanted.height()));
    return QRect(QPoint(x, y), wanted);
}
