#include "server/CForeignWindowWrapper.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindow>

namespace {

const char kProductName[] = "Briscai";
const char kDummyFrameName[] = "DummyFrameWindow";

} // namespace

CForeignWindowWrapper::CForeignWindowWrapper(void* window, int width, int height)
    : QMainWindow(nullptr)
{
    mySetParent(window, width, height);
}

CForeignWindowWrapper::~CForeignWindowWrapper()
{
    // The frame is ours, but we are its child and may be going because it goes: it is
    // deleted later, which comes to nothing when it is being deleted already.
    if (m_dummyFrame)
        m_dummyFrame->deleteLater();
}

QWidget* CForeignWindowWrapper::findWidget(void* window)
{
    // A handle is taken as a widget only when it names one that exists: the host may
    // hand anything.
    if (!window)
        return nullptr;
    const QWidgetList all = QApplication::allWidgets();
    for (QWidget* w : all) {
        if (static_cast<void*>(w) == window)
            return w;
    }
    return nullptr;
}

QWindow* CForeignWindowWrapper::findWindow(void* window)
{
    if (!window)
        return nullptr;
    const QWindowList all = QGuiApplication::allWindows();
    for (QWindow* w : all) {
        if (static_cast<void*>(w) == window)
            return w;
    }
    return nullptr;
}

void CForeignWindowWrapper::deleteDummyFrame()
{
    if (!m_dummyFrame)
        return;
    if (parentWidget() == m_dummyFrame.data())
        setParent(nullptr, Qt::Window);
    delete m_dummyFrame.data();
}

void CForeignWindowWrapper::mySetParent(void* window, int width, int height)
{
    const bool wasVisible = isVisible();
    if (QWidget* hostWidget = findWidget(window)) {
        m_hostWindow = nullptr;
        if (hostWidget != parentWidget())
            setParent(hostWidget, Qt::Widget);
        deleteDummyFrame();
        if (wasVisible)
            show();
    } else if (QWindow* host = findWindow(window)) {
        deleteDummyFrame();
        m_hostWindow = host;
        auto* frame = new QMainWindow(nullptr, Qt::FramelessWindowHint);
        frame->setObjectName(QLatin1String(kDummyFrameName));
        m_dummyFrame = frame;
        const QSize size(width < 0 ? this->width() : width, height < 0 ? this->height() : height);
        frame->setGeometry(QRect(host->geometry().topLeft(), size));
        // Kept above the host's window, as if it were part of it.
        frame->winId();
        if (QWindow* handle = frame->windowHandle())
            handle->setTransientParent(host);
        setParent(frame, Qt::Widget);
        move(0, 0);
        raise();
        if (wasVisible)
            setVisible(true);
    } else {
        // A handle naming neither is no window we could be placed on.
        m_hostWindow = nullptr;
        if (parentWidget())
            setParent(nullptr, Qt::Window);
        deleteDummyFrame();
        if (wasVisible)
            show();
    }
    move(0, 0);
    const int w = width < 0 ? this->width() : width;
    const int h = height < 0 ? this->height() : height;
    resize(w, h);
    setAutoFillBackground(false);
}

void CForeignWindowWrapper::fitDummyFrame()
{
    if (m_dummyFrame && m_hostWindow)
        m_dummyFrame->setGeometry(m_hostWindow->geometry());
}

void CForeignWindowWrapper::resize(int width, int height)
{
    fitDummyFrame();
    QMainWindow::resize(width, height);
}

void CForeignWindowWrapper::resize(const QSize& size)
{
    resize(size.width(), size.height());
}

QString CForeignWindowWrapper::getForeignWindowTitle()
{
    reloadForeignWindowTitle();
    const QString caption = windowTitle();
    if (caption.isEmpty())
        return QLatin1Char('?') + QLatin1String(kProductName);
    return caption;
}

void CForeignWindowWrapper::setForeignWindowTitle(const QString& title)
{
    setWindowTitle(title);
    updateForeignWindowTitle();
}

void CForeignWindowWrapper::updateForeignWindowTitle()
{
    if (m_hostWindow)
        m_hostWindow->setTitle(windowTitle());
}

void CForeignWindowWrapper::reloadForeignWindowTitle()
{
    if (m_hostWindow)
        setWindowTitle(m_hostWindow->title());
}

void CForeignWindowWrapper::setVisible(bool visible)
{
    QMainWindow::setVisible(visible);
    // The frame shows and hides with what it carries.
    if (m_dummyFrame)
        m_dummyFrame->setVisible(visible);
}

void CForeignWindowWrapper::closeEvent(QCloseEvent* event)
{
    emit aboutToClose();
    QMainWindow::closeEvent(event);
}

void CForeignWindowWrapper::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}

void CForeignWindowWrapper::keyReleaseEvent(QKeyEvent* event)
{
    event->ignore();
}
