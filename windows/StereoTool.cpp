#include "windows/StereoTool.h"

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "server/ESoundSelector.h"
#include "server/TMemAPIBasic.h"
#include "widgets/COnOffButton.h"
#include "windows/CDockWindow.h"
#include "windows/StereoDockLayout.h"
#include "windows/WorkspaceWindows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QScreen>

namespace {

QMainWindow* mainWindowAbove(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* main = qobject_cast<QMainWindow*>(w))
            return main;
    return nullptr;
}

// A floating dock window must keep its title bar on a screen, where the user can take it.
bool reachable(const QRect& frame)
{
    if (frame.width() <= 0 || frame.height() <= 0)
        return false;
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), qMin(frame.height(), 20)));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect seen = screen->availableGeometry().intersected(titleBar);
        if (seen.width() >= qMin(titleBar.width(), 40) && seen.height() > 0)
            return true;
    }
    return false;
}

} // namespace

StereoTool::StereoTool(QWidget* parent, const char* name, Qt3::WFlags fl)
    : BriscaStereoPanel(parent)
{
    Q_UNUSED(name);
    Q_UNUSED(fl);
}

StereoTool::~StereoTool() = default;

CDockWindow* StereoTool::dockWindow() const
{
    return m_dock;
}

void StereoTool::postInitialize(TMemAPIBasic& server)
{
    if (m_server)
        return;
    m_server = &server;
    BriscaStereoPanel::postInitialize(server);

    m_mainWindow = mainWindowAbove(server.editorContext());
    if (m_mainWindow) {
        // The factory made the panel a workspace window; its frame stays behind empty.
        QMdiSubWindow* frameLeft = WorkspaceWindows::frame(this);
        auto* dock = new CDockWindow();
        m_dock = dock;
        connect(dock, &QDockWidget::visibilityChanged, dock,
                &CDockWindow::handle_visibilityChanged);
        dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                          QDockWidget::DockWidgetFloatable);
        if (frameLeft) {
            frameLeft->setWidget(nullptr);
            // Taken out first: a frame deleted inside the workspace makes it bring another
            // window to the front, and the window the user had in front would lose its place.
            if (QMdiArea* area = frameLeft->mdiArea())
                area->removeSubWindow(frameLeft);
        }
        setParent(dock);
        move(0, 0);
        dock->setWidget(this);
        delete frameLeft;
        m_mainWindow->addDockWidget(Qt::RightDockWidgetArea, dock);
        dock->setWindowTitle(tr("Master"));
        // No menu of dock windows over the main window.
        m_mainWindow->setContextMenuPolicy(Qt::PreventContextMenu);
        dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    }

    connect(&server, &TMemAPIBasic::surroundModeChanged, this, &StereoTool::setSoundMode);
    master_online_indicator->setOn(false);
}

void StereoTool::setSoundMode(ESoundSelector mode)
{
    selectSoundButton(mode == kSurroundSound ? 1 : 0);
}

void StereoTool::kill()
{
    if (!m_dock)
        return;
    // Hidden first, so that the panel reports itself closed: a deleted window tells nobody.
    m_dock->hide();
    delete m_dock.data();
}

int StereoTool::ppd_save(QVariant& data)
{
    QByteArray layout;
    if (m_mainWindow && m_dock) {
        StereoDockLayout place;
        if (m_dock->isFloating()) {
            place.place = StereoDockLayout::Floating;
            place.frame = m_dock->geometry();
        } else if (m_mainWindow->dockWidgetArea(m_dock) == Qt::LeftDockWidgetArea) {
            place.place = StereoDockLayout::DockedLeft;
        }
        layout = place.write();
    }
    data = layout;
    return 0;
}

int StereoTool::ppd_load(const QVariant& data)
{
    m_dockLayout = data.canConvert<QByteArray>() ? data.toByteArray() : QByteArray();
    if (QObject* target = CAppServer::MS())
        QApplication::postEvent(target, new TMarshallEvent(this, &undockit_bridge));
    return 0;
}

void StereoTool::try2undock() const
{
    CDockWindow* dock = m_dock;
    if (!dock || !m_mainWindow || m_dockLayout.isEmpty())
        return;
    // A layout that is none leaves the dock window where it is.
    const std::optional<StereoDockLayout> layout = StereoDockLayout::read(m_dockLayout);
    if (!layout)
        return;
    if (layout->place == StereoDockLayout::Floating) {
        dock->setFloating(true);
        dock->setGeometry(layout->frame);
        // Off every screen the user could not take it back.
        if (reachable(dock->frameGeometry()))
            return;
        dock->setFloating(false);
    }
    const Qt::DockWidgetArea area = layout->place == StereoDockLayout::DockedLeft
                                        ? Qt::LeftDockWidgetArea
                                        : Qt::RightDockWidgetArea;
    if (dock->isFloating() || m_mainWindow->dockWidgetArea(dock) != area)
        m_mainWindow->addDockWidget(area, dock);
}

void undockit_bridge(QObject* object)
{
    if (auto* tool = qobject_cast<StereoTool*>(object))
        tool->try2undock();
}
