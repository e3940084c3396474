#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QWindow>

// The Qt main window that carries the editor inside a window of the host when the host's
// window is not a Qt main window itself. A host window that is a widget takes the wrapper
// in directly; any other host window (a native window known to Qt only as a QWindow) gets
// a frame of ours laid over it that carries the wrapper.
class CForeignWindowWrapper : public QMainWindow
{
    Q_OBJECT

public:
    // window: the host window's handle (on this platform its QWidget or its QWindow), or
    // null.
    CForeignWindowWrapper(void* window, int width, int height);
    ~CForeignWindowWrapper() override;

    // Moves the wrapper into window (null: out of any), at (0, 0) with the given size; a
    // negative width or height keeps the current one.
    void mySetParent(void* window, int width, int height);

    // Fits the frame to the host window's content first.
    void resize(int width, int height);
    void resize(const QSize& size);

    // The caption, reloaded from the host window; "?" and the product's name when empty.
    QString getForeignWindowTitle();
    // Sets the caption and the host window's title.
    void setForeignWindowTitle(const QString& title);

    void setVisible(bool visible) override;

    // The host window's widget, when the handle names one.
    static QWidget* findWidget(void* window);
    // The host's window that is no widget, when the handle names one.
    static QWindow* findWindow(void* window);

    // The host window the wrapper sits on through its frame; null inside a widget.
    QWindow* foreignWindow() const { return m_hostWindow; }
    QMainWindow* dummyFrame() const { return m_dummyFrame; }

public slots:
    // The host window's title becomes the caption.
    void updateForeignWindowTitle();
    // The caption becomes the host window's title.
    void reloadForeignWindowTitle();

signals:
    void aboutToClose();
    void createdEditor(QObject* editor);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Keys go on to the host.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void deleteDummyFrame();
    void fitDummyFrame();

    QPointer<QWindow> m_hostWindow;
    QPointer<QMainWindow> m_dummyFrame;
};
