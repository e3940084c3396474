#include "server/CForeignWindowWrapper.h"

#include <QApplication>

CForeignWindowWrapper::CForeignWindowWrapper(void* window, int width, int height)
    : QMainWindow(nullptr)
{
    mySetParent(window, width, height);
}

CForeignWindowWrapper::~CForeignWindowWrapper() = default;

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

void CForeignWindowWrapper::mySetParent(void* window, int width, int height)
{
    QWidget* host = findWidget(window);
    const bool wasVisible = isVisible();
    if (host != parentWidget()) {
        setParent(host, host ? Qt::Widget : Qt::Window);
        if (wasVisible)
            show();
    }
    move(0, 0);
    const int w = width < 0 ? this->width() : width;
    const int h = height < 0 ? this->height() : height;
    resize(w, h);
    setAutoFillBackground(false);
}
