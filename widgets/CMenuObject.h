#pragma once

#include <QMenu>
#include <QPointer>

// The checkable pop-up of a picture pull-down menu. It opens under its owner, keeps open after a
// press-drag that ends outside it, and tells the owner when it closes with a release.
class CMenuObject : public QMenu
{
    Q_OBJECT

public:
    explicit CMenuObject(QWidget* parent = nullptr, const char* name = nullptr);

    QWidget* owner() const { return m_owner; }
    // Opens the menu under owner's bottom-left corner and gives it the focus.
    void popup(QWidget* owner);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QPointer<QWidget> m_owner;
};
