#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QWidget>

class QMdiSubWindow;
class QWorkspace;

// The editor windows inside the Qt workspace.
//
// Qt 3's workspace made every widget constructed with the workspace as parent a workspace
// window: it put a frame (title bar, border) around it, and everything else - show, hide,
// close, the caption, the active window - still went to the widget itself. Qt 6's area needs
// the frame made explicitly: a workspace window here is the editor widget inside a
// QMdiSubWindow, and the frame is the widget's parent widget, as Qt 3's was. The editor widget
// stays the window that the registry, the dispatch and the layout work with; the frame follows
// it: it shows, hides and goes away with it, and takes its caption. A window made with the
// destructive-close flag is deleted, frame and all, when it is closed; any other is hidden.
// A frame finds its place in the workspace when it is first shown (see placement): Qt's area
// places it when it is added, still at the size it had before the window was built.
class WorkspaceWindows
{
public:
    // Puts a frame around window in the workspace, with the window hints of the Qt 3 flag
    // word f. Answers the frame, or null when either is missing or window has one already.
    static QMdiSubWindow* adopt(QWorkspace* workspace, QWidget* window, Qt3::WFlags f);

    // The frame of a workspace window, or null for any other widget.
    static QMdiSubWindow* frame(const QWidget* window);
    static bool isWorkspaceWindow(const QWidget* window) { return frame(window) != nullptr; }

    // The window of the workspace's active frame (Qt 3's activeWindow): null when there is
    // none or its frame is hidden.
    static QWidget* activeWindow(const QWorkspace* workspace);
    // The windows of every frame of the workspace, in creation order.
    static QWidgetList windowList(const QWorkspace* workspace);

    // Brings a shown workspace window to the front, in its normal size when its frame was
    // minimised or maximised (what Qt 3's showNormal did to a workspace window), and makes it
    // the active one.
    static void activate(QWidget* window);

    // Closes the window as Qt 3's close(alsoDelete) did: closing hides it (or deletes a
    // destructive-close one), and alsoDelete deletes it, frame and all, in any case.
    static void closeWindow(QWidget* window, bool alsoDelete);

    // Where a new frame opens in a workspace whose visible area has the size area: a frame
    // is never larger than the area unless its minimum is; it cascades one step below and
    // right of the front frame (null when none is shown), giving up at most half its size
    // (never going below its minimum) to stay inside; when it does not fit there, or there is
    // no front frame, it opens at the top-left.
    static QRect placement(const QSize& area, const QSize& size, const QSize& minimum,
                           const QRect& front, int step);

    // Where a frame of a saved layout opens again in a visible area of size area (empty when
    // the workspace has none yet): at its saved place and size, but a frame of no width or
    // height keeps size (the one it opened with), it is never larger than the area unless its
    // minimum is, and it is moved inside the area as far as it fits.
    static QRect restoredFrame(const QSize& area, const QRect& saved, const QSize& size,
                               const QSize& minimum);
};
