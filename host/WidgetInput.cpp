#include "host/WidgetInput.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>

namespace {

// Between the events of one gesture: long enough for a pass of the loop, short enough that a
// drag takes no time to speak of.
constexpr int StepMs = 5;
// After a gesture, for what it set going (a write marshalled to the server, a repaint, a
// deferred deletion) to have run.
constexpr int SettleMs = 20;
// How long a finger rests on the button of a click.
constexpr int PressMs = 10;
constexpr int DragSteps = 5;
constexpr int WheelNotch = 120;

const struct
{
    const char* name;
    Qt::KeyboardModifier modifier;
} modifierNames[] = {
    {"shift", Qt::ShiftModifier},
    {"ctrl", Qt::ControlModifier},
    {"alt", Qt::AltModifier},
    {"meta", Qt::MetaModifier},
};

// The keys that type nothing or a control character, by the names a script writes them with.
const struct
{
    const char* name;
    int code;
    const char* text;
} keyNames[] = {
    {"Return", Qt::Key_Return, "\r"},
    {"Enter", Qt::Key_Enter, "\r"},
    {"Escape", Qt::Key_Escape, "\x1b"},
    {"Tab", Qt::Key_Tab, "\t"},
    {"Backspace", Qt::Key_Backspace, "\b"},
    {"Delete", Qt::Key_Delete, "\x7f"},
    {"Left", Qt::Key_Left, ""},
    {"Right", Qt::Key_Right, ""},
    {"Up", Qt::Key_Up, ""},
    {"Down", Qt::Key_Down, ""},
    {"Home", Qt::Key_Home, ""},
    {"End", Qt::Key_End, ""},
    {"PageUp", Qt::Key_PageUp, ""},
    {"PageDown", Qt::Key_PageDown, ""},
};

// Qt's key codes of the printable characters are their upper-case code points.
int codeOf(QChar ch)
{
    return ch == u' ' ? int(Qt::Key_Space) : int(ch.toUpper().unicode());
}

// What lies at point of widget: the child on top there, else the widget itself; and the point
// in it.
QWidget* receiverAt(QWidget* widget, const QPoint& point, QPoint* local)
{
    QWidget* child = widget->childAt(point);
    QWidget* receiver = child ? child : widget;
    *local = receiver->mapFrom(widget, point);
    return receiver;
}

void sendMouse(QWidget* receiver, QEvent::Type type, const QPoint& local, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    const QPointF position(local);
    const QPointF scene(receiver->mapTo(receiver->window(), local));
    const QPointF global(receiver->mapToGlobal(local));
    QMouseEvent event(type, position, scene, global, button, buttons, modifiers);
    QApplication::sendEvent(receiver, &event);
}

// A press gives the focus to the first widget from the receiver up to its window that takes
// it on a click, as Qt does for the window system's presses.
void giveClickFocus(QWidget* receiver)
{
    for (QWidget* w = receiver; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (w->isWindow())
            return;
    }
}

} // namespace

bool WidgetInput::parseModifiers(const QString& text, Qt::KeyboardModifiers* modifiers,
                                 QString* error)
{
    Qt::KeyboardModifiers out;
    for (const QString& word : text.split(u'+')) {
        bool known = false;
        for (const auto& m : modifierNames) {
            if (word == QLatin1String(m.name)) {
                out |= m.modifier;
                known = true;
            }
        }
        if (!known) {
            *error = QStringLiteral("no modifier \"%1\" (shift, ctrl, alt, meta, joined with +)")
                         .arg(word);
            return false;
        }
    }
    *modifiers = out;
    return true;
}

QString WidgetInput::modifiersText(Qt::KeyboardModifiers modifiers)
{
    QStringList words;
    for (const auto& m : modifierNames)
        if (modifiers & m.modifier)
            words << QLatin1String(m.name);
    return words.join(u'+');
}

QList<WidgetInput::Key> WidgetInput::parseKeys(const QString& text)
{
    QList<Key> keys;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'<') {
            const qsizetype end = text.indexOf(u'>', i + 1);
            bool named = false;
            if (end > i) {
                const QStringView name = QStringView(text).mid(i + 1, end - i - 1);
                for (const auto& k : keyNames) {
                    if (name == QLatin1String(k.name)) {
                        keys.append({k.code, QString::fromLatin1(k.text)});
                        named = true;
                        break;
                    }
                }
            }
            if (named) {
                i = end;
                continue;
            }
        }
        keys.append({codeOf(text[i]), QString(text[i])});
    }
    return keys;
}

QString WidgetInput::refusal(const QWidget* widget)
{
    if (!widget->isVisible())
        return QStringLiteral("hidden");
    if (!widget->isEnabled())
        return QStringLiteral("disabled");
    return QString();
}

bool WidgetInput::begin(QWidget* widget)
{
    QPointer<QWidget> guard(widget);
    const auto since = std::chrono::steady_clock::now() - m_lastGesture;
    const auto wait = std::chrono::milliseconds(GestureGapMs) -
                      std::chrono::duration_cast<std::chrono::milliseconds>(since);
    if (wait.count() > 0)
        m_pump(int(wait.count()));
    if (!guard)
        return false;
    QWidget* window = widget->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        // The window system answers the activation through the event loop.
        m_pump(StepMs);
    }
    return bool(guard);
}

void WidgetInput::end()
{
    m_pump(SettleMs);
    m_lastGesture = std::chrono::steady_clock::now();
}

void WidgetInput::click(QWidget* widget, const QPoint& at, Qt::KeyboardModifiers modifiers)
{
    if (!begin(widget))
        return;
    QPoint local;
    QPointer<QWidget> receiver = receiverAt(widget, at, &local);
    giveClickFocus(receiver);
    sendMouse(receiver, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton, modifiers);
    m_pump(PressMs);
    if (receiver)
        sendMouse(receiver, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton,
                  modifiers);
    end();
}

void WidgetInput::doubleClick(QWidget* widget, const QPoint& at, Qt::KeyboardModifiers modifiers)
{
    if (!begin(widget))
        return;
    QPoint local;
    QPointer<QWidget> receiver = receiverAt(widget, at, &local);
    giveClickFocus(receiver);
    for (const QEvent::Type second : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
        if (!receiver)
            break;
        sendMouse(receiver, second, local, Qt::LeftButton, Qt::LeftButton, modifiers);
        m_pump(PressMs);
        if (receiver)
            sendMouse(receiver, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton,
                      modifiers);
    }
    end();
}

void WidgetInput::drag(QWidget* widget, const QPoint& from, const QPoint& distance,
                       Qt::KeyboardModifiers modifiers)
{
    if (!begin(widget))
        return;
    QPoint start;
    QPointer<QWidget> receiver = receiverAt(widget, from, &start);
    giveClickFocus(receiver);
    sendMouse(receiver, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, modifiers);
    m_pump(StepMs);
    // The moves and the release go to the pressed widget wherever the mouse is, as the window
    // system's grab of a pressed button has them.
    for (int step = 1; step <= DragSteps && receiver; ++step) {
        sendMouse(receiver, QEvent::MouseMove, start + distance * step / DragSteps, Qt::NoButton,
                  Qt::LeftButton, modifiers);
        m_pump(StepMs);
    }
    if (receiver)
        sendMouse(receiver, QEvent::MouseButtonRelease, start + distance, Qt::LeftButton,
                  Qt::NoButton, modifiers);
    end();
}

void WidgetInput::wheel(QWidget* widget, const QPoint& at, int steps,
                        Qt::KeyboardModifiers modifiers)
{
    QPointer<QWidget> guard(widget);
    if (!begin(widget))
        return;
    for (int notch = 0; notch < std::abs(steps) && guard; ++notch) {
        QPoint local;
        QPointer<QWidget> receiver = receiverAt(widget, at, &local);
        const QPointF global(receiver->mapToGlobal(local));
        const QPoint angle(0, steps > 0 ? WheelNotch : -WheelNotch);
        // Qt hands the window system's wheel events on to the parents while they are ignored,
        // but not those sent as these are; so the passing on is done here.
        QPointF position(local);
        while (receiver) {
            QWheelEvent event(position, global, QPoint(), angle, Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            const bool handled = QApplication::sendEvent(receiver, &event);
            if ((handled && event.isAccepted()) || !receiver || receiver->isWindow() ||
                receiver->testAttribute(Qt::WA_NoMousePropagation))
                break;
            position += receiver->pos();
            receiver = receiver->parentWidget();
        }
        m_pump(StepMs);
    }
    end();
}

void WidgetInput::hover(QWidget* widget, const QPoint& at)
{
    if (!begin(widget))
        return;
    QPoint local;
    QPointer<QWidget> receiver = receiverAt(widget, at, &local);
    if (m_hovered && m_hovered != receiver) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m_hovered, &leave);
    }
    if (receiver && m_hovered != receiver) {
        QEnterEvent enter(QPointF(local), QPointF(receiver->mapTo(receiver->window(), local)),
                          QPointF(receiver->mapToGlobal(local)));
        QApplication::sendEvent(receiver, &enter);
    }
    m_hovered = receiver;
    if (receiver)
        sendMouse(receiver, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    end();
}

void WidgetInput::keys(QWidget* widget, const QList<Key>& keys)
{
    QPointer<QWidget> guard(widget);
    if (!begin(widget))
        return;
    widget->setFocus(Qt::OtherFocusReason);
    m_pump(StepMs);
    for (const Key& key : keys) {
        if (!guard)
            break;
        // The keyboard types into the focus, which may be a child or the focus proxy; should
        // the window not have become active, straight into the widget.
        QWidget* focus = QApplication::focusWidget();
        const bool inside = focus && (focus == widget || widget->isAncestorOf(focus) ||
                                      focus == widget->focusProxy());
        QPointer<QWidget> receiver = inside ? focus : widget;
        QKeyEvent press(QEvent::KeyPress, key.code, Qt::NoModifier, key.text);
        QApplication::sendEvent(receiver, &press);
        // A Return may close what it was typed into.
        if (receiver) {
            QKeyEvent release(QEvent::KeyRelease, key.code, Qt::NoModifier, key.text);
            QApplication::sendEvent(receiver, &release);
        }
        m_pump(StepMs);
    }
    end();
}

namespace {

QString plainMenuText(QString text)
{
    return text.remove(u'&').trimmed();
}

void sendMenuKey(QWidget* menu, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(menu, &press);
}

// The entries of a menu as they read, separators left out.
QStringList menuEntries(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible())
            entries << QStringLiteral("\"%1\"").arg(plainMenuText(a->text()));
    return entries;
}

} // namespace

QString WidgetInput::contextMenu(QWidget* widget, const QPoint& at, const QString& item,
                                 const QString& grabInto, QSize* grabbed)
{
    QPointer<QWidget> guard(widget);
    if (!begin(widget))
        return QStringLiteral("the widget is gone");
    QStringList path = item.split(u'/');
    for (QString& part : path)
        part = plainMenuText(part);

    // The menu runs a loop of its own inside the event that opens it; it is answered from
    // there, one level at a time.
    QString error;
    bool shown = false;
    int level = 0;
    QPointer<QMenu> answered;
    QList<QPointer<QMenu>> open;
    QPointer<QWidget> window = widget->window();
    // The window and every open menu over it, each where it lies on the screen.
    const auto grab = [&] {
        if (!window)
            return false;
        QPixmap picture = window->grab();
        QPainter painter(&picture);
        const QPoint origin = window->mapToGlobal(QPoint(0, 0));
        for (const QPointer<QMenu>& menu : open)
            if (menu)
                painter.drawPixmap(menu->geometry().topLeft() - origin, menu->grab());
        painter.end();
        if (grabbed)
            *grabbed = picture.size();
        return picture.save(grabInto, "PNG");
    };
    QTimer driver;
    driver.setInterval(StepMs);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu == answered)
            return;
        shown = true;
        answered = menu;
        open << menu;
        QAction* entry = nullptr;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && plainMenuText(a->text()) == path.value(level))
                entry = a;
        if (!entry || !entry->isEnabled()) {
            error = entry
                        ? QStringLiteral("\"%1\" is disabled").arg(path.value(level))
                        : QStringLiteral("no item \"%1\" in the menu (%2)")
                              .arg(path.value(level), menuEntries(menu).join(QStringLiteral(", ")));
            // Every level goes, from the innermost out.
            while (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                open->close();
            return;
        }
        const bool last = level == path.size() - 1;
        if (!last && !entry->menu()) {
            error = QStringLiteral("\"%1\" has no submenu").arg(path.value(level));
            while (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                open->close();
            return;
        }
        menu->setActiveAction(entry);
        if (last && !grabInto.isEmpty() && !grab())
            error = QStringLiteral("cannot write %1").arg(grabInto);
        ++level;
        sendMenuKey(menu, last ? Qt::Key_Return : Qt::Key_Right);
    });
    driver.start();

    QPoint local;
    QPointer<QWidget> receiver = receiverAt(widget, at, &local);
    sendMouse(receiver, QEvent::MouseButtonPress, local, Qt::RightButton, Qt::RightButton,
              Qt::NoModifier);
    if (receiver) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, receiver->mapToGlobal(local),
                                Qt::NoModifier);
        QApplication::sendEvent(receiver, &event);
    }
    driver.stop();
    if (receiver)
        sendMouse(receiver, QEvent::MouseButtonRelease, local, Qt::RightButton, Qt::NoButton,
                  Qt::NoModifier);
    end();
    if (!shown)
        return QStringLiteral("no context menu opened");
    if (error.isEmpty() && level < path.size())
        error = QStringLiteral("the menu closed before \"%1\" was chosen").arg(path.value(level));
    return error;
}
