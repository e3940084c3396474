#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QtCore/qnamespace.h>

#include <chrono>
#include <functional>

class QWidget;

// Mouse, wheel and key events sent to a widget as a user's hand would make them: a press and
// a release, a drag in steps, one wheel event a notch, a press and a release a key, with the
// event loop running in between so that the widget's reactions (its writes to the server, its
// repaints, the timers it starts) happen as they would. A mouse event goes to what lies at its
// point of the widget, the widget itself or the child on top of it there, and moves and the
// release go where the press went. One gesture begins no sooner than a hand could follow the
// one before, so that a widget's own timers of a gesture (a button's press picture held for a
// moment, refusing presses meanwhile) run out in between.
class WidgetInput
{
public:
    // One key of a keyboard: its key code and the text it types (empty for a key that types
    // nothing, an arrow key).
    struct Key
    {
        int code = 0;
        QString text;
        bool operator==(const Key& other) const { return code == other.code && text == other.text; }
    };
    // Lets the event loop run for ms milliseconds.
    using Pump = std::function<void(int ms)>;

    explicit WidgetInput(Pump pump) : m_pump(std::move(pump)) {}

    // "shift", "ctrl", "alt", "meta", joined with "+" ("shift+ctrl"); false with the reason
    // for any other word.
    static bool parseModifiers(const QString& text, Qt::KeyboardModifiers* modifiers,
                               QString* error);
    // The modifiers as parseModifiers reads them, in its order; empty for none.
    static QString modifiersText(Qt::KeyboardModifiers modifiers);
    // The keys that type text: each character its own key; <Return>, <Enter>, <Escape>,
    // <Tab>, <Backspace>, <Delete>, <Left>, <Right>, <Up>, <Down>, <Home>, <End>, <PageUp>,
    // <PageDown> the keys of those names. A "<" that begins none of them is itself.
    static QList<Key> parseKeys(const QString& text);

    // Why a user could not reach the widget: "hidden", "disabled", or empty when they can.
    static QString refusal(const QWidget* widget);

    // The least time from the end of one gesture to the start of the next.
    static constexpr int GestureGapMs = 150;

    // Points are the widget's own coordinates. The widget may be gone once any of these
    // return (a click may close its window).
    void click(QWidget* widget, const QPoint& at, Qt::KeyboardModifiers modifiers);
    // A double click as the window system delivers it: press, release, double-click, release.
    void doubleClick(QWidget* widget, const QPoint& at, Qt::KeyboardModifiers modifiers);
    // Presses at from, moves by distance in a few steps, releases there.
    void drag(QWidget* widget, const QPoint& from, const QPoint& distance,
              Qt::KeyboardModifiers modifiers);
    // steps notches (negative: towards the user), one wheel event of 120 each.
    void wheel(QWidget* widget, const QPoint& at, int steps, Qt::KeyboardModifiers modifiers);
    // The pointer comes to rest at the point without a button: what it rested on before is
    // left, what lies there now is entered (once) and gets the move.
    void hover(QWidget* widget, const QPoint& at);
    // Focuses the widget, then types the keys into whatever took the focus inside it.
    void keys(QWidget* widget, const QList<Key>& keys);
    // A right click at the point: a right press, the context menu event Qt sends with it
    // (passed on to the parents while ignored) and the release. The menu it opens is answered
    // with the entry of item ("Entry", or "Submenu/Entry"; texts compared without "&" and
    // outer blanks), chosen with the keyboard as a user could. Answers empty when the entry
    // was chosen, else why not (no menu, no such entry, with the entries there are, or a
    // disabled one); the menu is then closed. With grabInto, the widget's window with the open
    // menus drawn over it where they lie is saved there as PNG just before the entry is chosen,
    // and grabbed tells its size.
    QString contextMenu(QWidget* widget, const QPoint& at, const QString& item,
                        const QString& grabInto = QString(), QSize* grabbed = nullptr);

private:
    // Waits out the gap after the last gesture, then activates the widget's window, as the
    // user's first click or key would; false when the widget went meanwhile.
    bool begin(QWidget* widget);
    // Lets the gesture's reactions run and notes when it ended.
    void end();

    Pump m_pump;
    std::chrono::steady_clock::time_point m_lastGesture;
    // What the pointer rests on since the last hover.
    QPointer<QWidget> m_hovered;
};
