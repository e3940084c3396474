#pragma once

#include <QMainWindow>

// The Qt main window that carries the editor inside a window of the host when the host's
// window is not a Qt main window itself.
class CForeignWindowWrapper : public QMainWindow
{
    Q_OBJECT

public:
    // window: the host window's handle (on this platform its QWidget), or null.
    CForeignWindowWrapper(void* window, int width, int height);
    ~CForeignWindowWrapper() override;

    // Moves the wrapper into window (null: out of any), at (0, 0) with the given size; a
    // negative width or height keeps the current one.
    void mySetParent(void* window, int width, int height);

    // The host window's widget, when the handle names one.
    static QWidget* findWidget(void* window);

signals:
    void aboutToClose();
};
