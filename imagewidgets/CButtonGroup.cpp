/*
 * Makes a group of buttons work with the arrow keys and blend into its parent. An event filter on
 * the children hands arrow keys to moveFocus, which picks a target by screen geometry and, where
 * the choice is exclusive, moves the check mark and the Tab stop along with the focus. Drawing is
 * separate: paintEvent tiles the parent's erase pixmap, while resizeEvent gives the group a
 * transparent one of its own.
 */
#include "imagewidgets/CButtonGroup.h"

#include "qt3compat/qerasepixmap.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTimer>

#include <cstdlib>

CButtonGroup::CButtonGroup(QWidget* parent, const char* name, Qt3::WFlags f) : QGroupBox(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    setTitle(QString());
    setFocusPolicy(Qt::ClickFocus);
    setFlat(true);
    // Qt fills in no background, so where paintEvent returns early the parent's own painting stays
    // visible.
    setAttribute(Qt::WA_NoSystemBackground);
}

QList<QAbstractButton*> CButtonGroup::buttons() const
{
    // Buttons inside a nested container are left out, so moveFocus does not reach them.
    return findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
}

void CButtonGroup::polish()
{
    Qt3::setBackgroundOrigin(this, Qt3::WidgetOrigin);
}

bool CButtonGroup::event(QEvent* e)
{
    // A child can be announced while its constructor is still running, so its type cannot be
    // tested yet; eventFilter does that later.
    if (e->type() == QEvent::ChildAdded)
        // The arrow keys of the group's buttons are the group's to handle.
        static_cast<QChildEvent*>(e)->child()->installEventFilter(this);
    const bool done = QGroupBox::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

bool CButtonGroup::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched->parent() == this &&
        qobject_cast<QAbstractButton*>(watched)) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left ||
            key == Qt::Key_Right) {
            // The key is consumed even if moveFocus finds no target, which keeps the button's own
            // arrow key handling out of it.
            moveFocus(key);
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, e);
}

void CButtonGroup::paintEvent(QPaintEvent*)
{
    // Only the parent's background picture, continued through the group; no frame, no title.
    QWidget* parent = parentWidget();
    if (!parent || !Qt3::hasErasePixmap(parent))
        return;
    const QPixmap pm = Qt3::erasePixmap(parent);
    if (pm.isNull())
        return;
    QPainter p(this);
    // The offset pos() lines the tiles up with the parent: a group at (30, 20) starts with the
    // picture's pixel (30, 20).
    p.drawTiledPixmap(rect(), pm, pos());
}

void CButtonGroup::resizeEvent(QResizeEvent* e)
{
    if (!e->size().isEmpty()) {
        QPixmap erase(e->size());
        erase.fill(Qt::transparent);
        Qt3::setErasePixmap(this, erase);
    }
    QGroupBox::resizeEvent(e);
}

void CButtonGroup::moveFocus(int key)
{
    auto* focus = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    const QList<QAbstractButton*> all = buttons();
    if (!focus || !all.contains(focus))
        return;
    const QPoint from = focus->mapToGlobal(focus->rect().center());
    QAbstractButton* candidate = nullptr;
    long best = 0;
    for (QAbstractButton* b : all) {
        if (b == focus || !b->isEnabled())
            continue;
        const QPoint to = b->mapToGlobal(b->rect().center());
        const long dx = to.x() - from.x();
        const long dy = to.y() - from.y();
        // Squared distance is enough for ranking. With Right pressed, a button at dx 30, dy 0
        // scores 900 / 2 = 450 and beats one at dx 20, dy 10 with 500. One at dx 20, dy 20 is
        // dropped, since a target must lie less than 45 degrees off the key's direction.
        long score = dx * dx + dy * dy;
        bool ahead = false;
        long across = 0;
        long along = 0;
        switch (key) {
        case Qt::Key_Up:
            ahead = dy < 0;
            across = std::labs(dx);
            along = -dy;
            break;
        case Qt::Key_Down:
            ahead = dy > 0;
            across = std::labs(dx);
            along = dy;
            break;
        case Qt::Key_Left:
            ahead = dx < 0;
            across = std::labs(dy);
            along = -dx;
            break;
        case Qt::Key_Right:
            ahead = dx > 0;
            across = std::labs(dy);
            along = dx;
            break;
        default:
            return;
        }
        if (!ahead)
            continue;
        // A button exactly in line counts nearer than one off to the side.
        if (across == 0)
            score /= 2;
        else if (across >= along)
            continue;
        // On a tie the earlier button in child order stays.
        if (!candidate || score < best) {
            candidate = b;
            best = score;
        }
    }
    if (!candidate)
        return;
    if (focus->isChecked() && candidate->isCheckable() &&
        (m_exclusive ||
         (qobject_cast<QRadioButton*>(focus) && qobject_cast<QRadioButton*>(candidate)))) {
        // The choice follows the focus, so that Tab leaves the group from the chosen button.
        if (focus->focusPolicy() & Qt::TabFocus) {
            // The candidate takes over the policy before the next line strips Tab from the old
            // button; in the other order neither would be a Tab stop.
            candidate->setFocusPolicy(focus->focusPolicy());
            focus->setFocusPolicy(Qt::FocusPolicy(focus->focusPolicy() & ~Qt::TabFocus));
        }
        if (!candidate->isChecked()) {
            candidate->setChecked(true);
            // Shown pressed for a moment, as a click would be, without clicking it again.
            candidate->setDown(true);
            QTimer::singleShot(100, candidate, [b = QPointer<QAbstractButton>(candidate)] {
                if (b)
                    b->setDown(false);
            });
        }
    }
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    candidate->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}
