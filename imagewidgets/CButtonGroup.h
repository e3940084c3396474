#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QGroupBox>

class QAbstractButton;

// A group of buttons with neither frame nor title: the parent's background picture continues
// through it, and the arrow keys move the focus among its buttons (and, in an exclusive group
// or among radio buttons, the choice with it). Its buttons are its child buttons.
class CButtonGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(bool exclusive READ isExclusive WRITE setExclusive)

public:
    explicit CButtonGroup(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);

    bool isExclusive() const { return m_exclusive; }
    void setExclusive(bool on) { m_exclusive = on; }
    QList<QAbstractButton*> buttons() const;

    // Moves the focus from the focused button of the group to its nearest neighbour in the
    // direction of the arrow key.
    virtual void moveFocus(int key);

protected:
    void polish();
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool m_exclusive = false;
};
