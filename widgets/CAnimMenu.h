#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QFrame>
#include <QPixmap>

class QTimer;

// A panel that slides open and closed: the closed picture, the moving picture sliding in over
// it, then the open picture; once open it tells the form to show the real controls.
class CAnimMenu : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QPixmap closeImage READ closeImage WRITE setCloseImage)
    Q_PROPERTY(QPixmap moveImage READ moveImage WRITE setMoveImage)
    Q_PROPERTY(QPixmap openImage READ openImage WRITE setOpenImage)

public:
    enum AnimWindowStatus
    {
        Closed = 0,
        Opening = 1,
        Open = 2,
        Closing = 3
    };
    Q_ENUM(AnimWindowStatus)

    // Milliseconds per step, and rows per step.
    static constexpr int kStepMs = 20;
    static constexpr int kStepRows = 2;

    explicit CAnimMenu(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);

    QPixmap closeImage() const { return m_closeImage; }
    QPixmap moveImage() const { return m_moveImage; }
    QPixmap openImage() const { return m_openImage; }
    AnimWindowStatus status() const { return m_status; }
    int offset() const { return m_offset; }
    bool animating() const;
    void setAnimStatus(AnimWindowStatus status);

signals:
    void stateChanged(CAnimMenu::AnimWindowStatus status);
    void showMenu(bool on);

public slots:
    void setCloseImage(const QPixmap& pm);
    void setMoveImage(const QPixmap& pm);
    void setOpenImage(const QPixmap& pm);
    void startAnimation();
    void setOpen(bool open);

protected slots:
    void animProc();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void fitTo(const QPixmap& pm);

    QPixmap m_closeImage;
    QPixmap m_moveImage;
    QPixmap m_openImage;
    QTimer* m_timer = nullptr;
    int m_offset = 0;
    AnimWindowStatus m_status = Closed;
};
