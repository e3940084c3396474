/*
 * Sends clicks, drags, hovers, wheel turns, keys and menu choices through WidgetInput to real
 * widgets and compares what arrives. Recording widgets append the events they get to a list that a
 * test reads afterwards, while stock Qt buttons, sliders, spin boxes and line edits show that the
 * same events have their usual effect. A gesture test shows its widget, waits until the window is
 * exposed, and only then lets the input act. The input is given a wait that runs the event loop,
 * so timers and deferred deletions go on inside a gesture. Parsing of modifier names and key texts
 * is checked on its own, without a widget.
 */
#include "host/WidgetInput.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// Makes the key list storable in a QVariant, which is how a data column carries it from
// parseKeys_data() to QFETCH.
Q_DECLARE_METATYPE(QList<WidgetInput::Key>)

namespace QTest {
// Lets a failed QCOMPARE print a key instead of giving no value. The A key with the text a comes
// out as 0x41 "a", the code being written in base 16.
template <>
char* toString(const WidgetInput::Key& key)
{
    // Qt Test frees the returned text with delete[], so it has to be a copy made by qstrdup and
    // not a pointer into the temporary byte array.
    return qstrdup(QStringLiteral("0x%1 \"%2\"").arg(key.code, 0, 16).arg(key.text).toUtf8());
}
} // namespace QTest

// Writes down the mouse and wheel events it gets.
class Recorder : public QWidget
{
    Q_OBJECT

public:
    // A copy of the fields the tests compare, since the Qt event itself is gone once its handler
    // has returned. Fields that a kind of event lacks get a neutral value: wheel events have no
    // button, mouse events a null angle.
    struct Event
    {
        QEvent::Type type;
        QPoint position;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        QPoint angle;
    };

    explicit Recorder(QWidget* parent = nullptr) : QWidget(parent) {}

    // In order of arrival. Nothing here clears the list, so a test that counts events needs a
    // fresh recorder.
    QList<Event> events;
    // Ignored presses go on to the parent, as Qt propagates them.
    bool takesPresses = true;

protected:
    // Double clicks land here too, because QWidget's own double-click handler calls
    // mousePressEvent(). Their type stays MouseButtonDblClick, which is how the recorded list
    // tells them from plain presses.
    void mousePressEvent(QMouseEvent* e) override
    {
        record(e);
        // The press is recorded before it is refused, so a child that lets presses through still
        // has it in its list while Qt offers it to the parent as well.
        e->setAccepted(takesPresses);
    }
    void mouseMoveEvent(QMouseEvent* e) override { record(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { record(e); }
    void wheelEvent(QWheelEvent* e) override
    {
        // A wheel event has buttons held but no button that caused it, hence the fixed NoButton.
        // The position is in this widget's coordinates, rounded to whole pixels.
        events.append({e->type(), e->position().toPoint(), Qt::NoButton, e->buttons(),
                       e->modifiers(), e->angleDelta()});
    }

private:
    void record(QMouseEvent* e)
    {
        events.append({e->type(), e->position().toPoint(), e->button(), e->buttons(),
                       e->modifiers(), QPoint()});
    }
};

// Writes down the pointer's comings and goings and its moves with no button held.
class HoverRecorder : public QWidget
{
    Q_OBJECT

public:
    // Moves with no button held reach only a widget that tracks the mouse.
    explicit HoverRecorder(QWidget* parent = nullptr) : QWidget(parent) { setMouseTracking(true); }

    // The type and the position in this widget's coordinates, in order of arrival.
    QList<QPair<QEvent::Type, QPoint>> events;

protected:
    void enterEvent(QEnterEvent* e) override
    {
        events.append({e->type(), e->position().toPoint()});
    }
    // A leave event carries no position, so a null point fills the pair. Compare the type alone
    // for these entries.
    void leaveEvent(QEvent* e) override { events.append({e->type(), QPoint()}); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // Moves of a drag are left out, which keeps the list to pure hovering.
        if (e->buttons() == Qt::NoButton)
            events.append({e->type(), e->position().toPoint()});
    }
};

// A button that, as the editor's on buttons do, holds its pressed picture for a moment after
// a click and takes no press or key meanwhile.
class DozingButton : public QPushButton
{
    Q_OBJECT

public:
    // Milliseconds counted from the last release. Gestures sent to this button have to lie further
    // apart than this to count.
    static constexpr int DozeMs = 100;
    DozingButton() : QPushButton(QStringLiteral("ON")) {}

protected:
    // A press during the doze never reaches QPushButton, so the button does not go down and the
    // release that follows gives no click.
    void mousePressEvent(QMouseEvent* e) override
    {
        if (dozing())
            e->ignore();
        else
            QPushButton::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The base class goes first, as it emits clicked() here. The doze then starts when the
        // handlers of that signal are done.
        QPushButton::mouseReleaseEvent(e);
        m_since.start();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!dozing())
            QPushButton::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (!dozing())
            QPushButton::keyReleaseEvent(e);
        // Restarts the doze even when the key was refused, so a key that comes too early also
        // keeps the button asleep for longer.
        m_since.start();
    }

private:
    // The timer is invalid until the first release, so a new button is awake. The check has to
    // come first, because elapsed() means nothing on a timer that was never started.
    bool dozing() const { return m_since.isValid() && m_since.elapsed() < DozeMs; }
    QElapsedTimer m_since;
};

// A widget whose right click opens a menu with a submenu and a disabled entry; its child takes
// no context menu of its own, so the event reaches the menu's owner as Qt passes it on.
class MenuOwner : public QWidget
{
    Q_OBJECT

public:
    MenuOwner()
    {
        resize(40, 30);
        child = new QWidget(this);
        // The child covers the left half of the 40 x 30 owner: a point such as (5, 5) lies on the
        // child, one such as (30, 5) on the owner itself.
        child->setGeometry(0, 0, 20, 30);
    }
    QWidget* child = nullptr;
    // The texts as the menu was given them, with the mnemonic sign and leading blanks, so a choice
    // of Copy is recorded as &Copy.
    QStringList chosen;
    // Counted before the menu runs, so a menu that closes without a choice counts too.
    int menus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        ++menus;
        QMenu menu;
        // The inner lambda keeps its own copy of the text, as it runs long after the argument of
        // this call is gone. The action belongs to the menu it was added to.
        const auto add = [this](QMenu* m, const QString& text) {
            QAction* a = m->addAction(text);
            connect(a, &QAction::triggered, this, [this, text] { chosen << text; });
            return a;
        };
        add(&menu, QStringLiteral("&Copy"));
        add(&menu, QStringLiteral("Paste"))->setEnabled(false);
        menu.addSeparator();
        QMenu* layer = menu.addMenu(QStringLiteral("Layer"));
        add(layer, QStringLiteral(" 1-16 Layer"));
        add(layer, QStringLiteral("Master Layer"));
        // Blocks in an event loop of its own until the menu closes. Whoever picks an entry has to
        // do so from within that loop, while this handler is still running.
        menu.exec(e->globalPos());
        e->accept();
    }
};

// Qt Test runs the private slots as tests and feeds each one the rows of the slot with the same
// name and _data. The helpers stand under plain private, so they are not taken for tests.
class TestWidgetInput : public QObject
{
    Q_OBJECT

private:
    // Each call makes a new input that knows nothing of earlier gestures. A test that depends on
    // what the input remembers, such as where the pointer was left, keeps one in a variable.
    // QTest::qWait() handles events while it waits and deletes what was given to deleteLater().
    static WidgetInput input()
    {
        return WidgetInput([](int ms) { QTest::qWait(ms); });
    }

    // The empty text stands for no modifiers and is kept from the parser, which refuses it. The
    // parser's verdict is dropped here, so rows have to use names it knows.
    static Qt::KeyboardModifiers modifiersOf(const QString& text)
    {
        Qt::KeyboardModifiers modifiers;
        QString error;
        if (!text.isEmpty())
            WidgetInput::parseModifiers(text, &modifiers, &error);
        return modifiers;
    }

    // A shown window of 40 x 30 pixels, whose centre is (19, 14).
    static std::unique_ptr<Recorder> shownRecorder()
    {
        // QRect::center() halves the sum of the first and last pixel and drops the rest: (0 + 39)
        // / 2 is 19 and (0 + 29) / 2 is 14.
        auto recorder = std::make_unique<Recorder>();
        recorder->resize(40, 30);
        recorder->show();
        // A null result tells the caller that the window was not exposed in time.
        if (!QTest::qWaitForWindowExposed(recorder.get()))
            return nullptr;
        return recorder;
    }

private slots:
    void parseModifiers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("modifiers");

        QTest::newRow("shift") << "shift" << true << int(Qt::ShiftModifier);
        QTest::newRow("ctrl") << "ctrl" << true << int(Qt::ControlModifier);
        QTest::newRow("alt and meta")
            << "alt+meta" << true << int(Qt::AltModifier | Qt::MetaModifier);
        QTest::newRow("all four") << "meta+alt+ctrl+shift" << true
                                  << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                         Qt::MetaModifier);
        // Modifiers are flags, so a repeated name is accepted and changes nothing.
        QTest::newRow("twice is once") << "shift+shift" << true << int(Qt::ShiftModifier);
        QTest::newRow("capitals") << "Shift" << false << 0;
        QTest::newRow("another name") << "cmd" << false << 0;
        // The trailing plus leaves an empty name behind it, which is refused like an unknown one.
        QTest::newRow("a plus too many") << "shift+" << false << 0;
        QTest::newRow("spaces") << "shift + ctrl" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
    }

    void parseModifiers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, modifiers);
        // The keypad modifier is not one of the four names, so a parser that wrote its output
        // before refusing would be caught by the comparison below.
        Qt::KeyboardModifiers parsed = Qt::KeypadModifier; // untouched on a refusal
        QString error;
        QCOMPARE(WidgetInput::parseModifiers(text, &parsed, &error), ok);
        if (ok) {
            QCOMPARE(int(parsed), modifiers);
            QVERIFY(error.isEmpty());
            // The answers write them so that they read back the same.
            Qt::KeyboardModifiers again;
            QVERIFY(
                WidgetInput::parseModifiers(WidgetInput::modifiersText(parsed), &again, &error));
            QCOMPARE(again, parsed);
        } else {
            QCOMPARE(parsed, Qt::KeypadModifier);
            // The message has to list the accepted names, in this order.
            QVERIFY2(error.contains(QLatin1String("shift, ctrl, alt, meta")), qPrintable(error));
        }
    }

    // Flags carry no order, so meta | shift has to come out as shift+meta. No modifiers give an
    // empty text, which parseModifiers() would refuse: reading back works only when there is at
    // least one.
    void modifiersTextKeepsOneOrder()
    {
        QCOMPARE(WidgetInput::modifiersText(Qt::MetaModifier | Qt::ShiftModifier),
                 QStringLiteral("shift+meta"));
        QCOMPARE(WidgetInput::modifiersText(Qt::NoModifier), QString());
    }

    void parseKeys_data()
    {
        using Key = WidgetInput::Key;
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Key>>("keys");

        QTest::newRow("letters") << "ab"
                                 << QList<Key>{{Qt::Key_A, QStringLiteral("a")},
                                               {Qt::Key_B, QStringLiteral("b")}};
        // The code names the key and is the same for z and Z; the text alone keeps the case.
        QTest::newRow("a capital") << "Z" << QList<Key>{{Qt::Key_Z, QStringLiteral("Z")}};
        QTest::newRow("digit, space, sign") << "1 -"
                                            << QList<Key>{{Qt::Key_1, QStringLiteral("1")},
                                                          {Qt::Key_Space, QStringLiteral(" ")},
                                                          {Qt::Key_Minus, QStringLiteral("-")}};
        // Return, Escape and Tab type a control character, so their text is not empty, unlike that
        // of the cursor keys below.
        QTest::newRow("return") << "<Return>" << QList<Key>{{Qt::Key_Return, QStringLiteral("\r")}};
        QTest::newRow("escape after text") << "x<Escape>"
                                           << QList<Key>{{Qt::Key_X, QStringLiteral("x")},
                                                         {Qt::Key_Escape, QStringLiteral("\x1b")}};
        QTest::newRow("keys that type nothing")
            << "<Left><Home>" << QList<Key>{{Qt::Key_Left, QString()}, {Qt::Key_Home, QString()}};
        // Falls back to typing character by character, signs included, rather than refusing the
        // text or dropping the name.
        QTest::newRow("an unknown name is text")
            << "<Foo>"
            << QList<Key>{{Qt::Key_Less, QStringLiteral("<")},
                          {Qt::Key_F, QStringLiteral("F")},
                          {Qt::Key_O, QStringLiteral("o")},
                          {Qt::Key_O, QStringLiteral("o")},
                          {Qt::Key_Greater, QStringLiteral(">")}};
        QTest::newRow("a lone less-than sign")
            << "a<"
            << QList<Key>{{Qt::Key_A, QStringLiteral("a")}, {Qt::Key_Less, QStringLiteral("<")}};
        // The first sign starts no known name, so it is typed as it is and reading goes on at the
        // very next character, where the name is found.
        QTest::newRow("a less-than sign before a name")
            << "<<Tab>"
            << QList<Key>{{Qt::Key_Less, QStringLiteral("<")}, {Qt::Key_Tab, QStringLiteral("\t")}};
        QTest::newRow("names in their case")
            << "<return>"
            << QList<Key>{
                   {Qt::Key_Less, QStringLiteral("<")}, {Qt::Key_R, QStringLiteral("r")},
                   {Qt::Key_E, QStringLiteral("e")},    {Qt::Key_T, QStringLiteral("t")},
                   {Qt::Key_U, QStringLiteral("u")},    {Qt::Key_R, QStringLiteral("r")},
                   {Qt::Key_N, QStringLiteral("n")},    {Qt::Key_Greater, QStringLiteral(">")}};
    }

    void parseKeys()
    {
        QFETCH(QString, text);
        QFETCH(QList<WidgetInput::Key>, keys);
        QCOMPARE(WidgetInput::parseKeys(text), keys);
    }

    // The first two columns are the child's own visibility and its parent's. An empty refusal
    // means that the widget can be used.
    void refusal_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("parentShown");
        QTest::addColumn<bool>("parentEnabled");
        QTest::addColumn<QString>("refusal");

        QTest::newRow("shown and enabled") << true << true << true << "";
        QTest::newRow("never shown") << false << false << true << "hidden";
        QTest::newRow("hidden itself") << false << true << true << "hidden";
        QTest::newRow("inside a hidden parent") << true << false << true << "hidden";
        QTest::newRow("inside a disabled parent") << true << true << false << "disabled";
        // The child is both hidden and disabled here, and a single reason comes back.
        QTest::newRow("hidden comes first") << true << false << false << "hidden";
    }

    void refusal()
    {
        QFETCH(bool, shown);
        QFETCH(bool, parentShown);
        QFETCH(bool, parentEnabled);
        QFETCH(QString, refusal);
        QWidget parent;
        auto* child = new QPushButton(&parent);
        // Set before the parent is shown: a child hidden explicitly stays hidden when its parent
        // appears, while one set visible in a parent that is never shown still is not visible.
        child->setVisible(shown);
        // Disabling the parent disables the child with it, so the child's own setting is never
        // touched.
        parent.setEnabled(parentEnabled);
        if (parentShown)
            parent.show();
        QCOMPARE(WidgetInput::refusal(child), refusal);
    }

    void clickPressesAndReleasesAtTheCentre_data()
    {
        QTest::addColumn<QString>("modifiers");
        QTest::newRow("plain") << "";
        QTest::newRow("shift") << "shift";
        QTest::newRow("ctrl and alt") << "ctrl+alt";
    }

    void clickPressesAndReleasesAtTheCentre()
    {
        QFETCH(QString, modifiers);
        const std::unique_ptr<Recorder> recorder = shownRecorder();
        QVERIFY(recorder);
        const Qt::KeyboardModifiers mods = modifiersOf(modifiers);
        input().click(recorder.get(), QPoint(19, 14), mods);
        QCOMPARE(recorder->events.size(), 2);
        const Recorder::Event& press = recorder->events[0];
        const Recorder::Event& release = recorder->events[1];
        QCOMPARE(press.type, QEvent::MouseButtonPress);
        QCOMPARE(press.position, QPoint(19, 14));
        QCOMPARE(press.button, Qt::LeftButton);
        QCOMPARE(press.buttons, Qt::MouseButtons(Qt::LeftButton));
        QCOMPARE(press.modifiers, mods);
        QCOMPARE(release.type, QEvent::MouseButtonRelease);
        QCOMPARE(release.position, QPoint(19, 14));
        QCOMPARE(release.button, Qt::LeftButton);
        // Qt gives the buttons as they are after the event, so the left button that caused the
        // release is no longer among them.
        QCOMPARE(release.buttons, Qt::MouseButtons(Qt::NoButton));
        QCOMPARE(release.modifiers, mods);
    }

    // The second press is replaced by a double-click event and both releases stay, which makes
    // four events in all. The modifier is held through the whole gesture.
    void doubleClickIsTwoClicksTheSecondADoubleClick()
    {
        const std::unique_ptr<Recorder> recorder = shownRecorder();
        QVERIFY(recorder);
        input().doubleClick(recorder.get(), QPoint(7, 9), Qt::ShiftModifier);
        const QList<QEvent::Type> expected = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                              QEvent::MouseButtonDblClick,
                                              QEvent::MouseButtonRelease};
        QCOMPARE(recorder->events.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const Recorder::Event& e = recorder->events[i];
            QCOMPARE(e.type, expected[i]);
            QCOMPARE(e.position, QPoint(7, 9));
            QCOMPARE(e.button, Qt::LeftButton);
            QCOMPARE(e.modifiers, Qt::KeyboardModifiers(Qt::ShiftModifier));
            QCOMPARE(e.buttons,
                     Qt::MouseButtons(e.type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                           : Qt::LeftButton));
        }
    }

    void clickGoesToWhatLiesAtTheCentre_data()
    {
        QTest::addColumn<QRect>("child");
        QTest::addColumn<bool>("childTakesPresses");
        QTest::addColumn<bool>("childPressed");
        QTest::addColumn<QPoint>("parentPress"); // (-1, -1): none

        // The parent is 100 x 100, its centre (49, 49).
        QTest::newRow("a child on top") << QRect(25, 25, 50, 50) << true << true << QPoint(-1, -1);
        // Both get the press: the child records and ignores it, then Qt passes it on to the parent
        // in the parent's own coordinates.
        QTest::newRow("a child that lets the press through")
            << QRect(25, 25, 50, 50) << false << true << QPoint(49, 49);
        // The child ends at pixel 19 in both directions, so (49, 49) misses it.
        QTest::newRow("a child beside the centre")
            << QRect(0, 0, 20, 20) << true << false << QPoint(49, 49);
    }

    void clickGoesToWhatLiesAtTheCentre()
    {
        QFETCH(QRect, child);
        QFETCH(bool, childTakesPresses);
        QFETCH(bool, childPressed);
        QFETCH(QPoint, parentPress);
        Recorder parent;
        parent.resize(100, 100);
        auto* inner = new Recorder(&parent);
        inner->setGeometry(child);
        inner->takesPresses = childTakesPresses;
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        input().click(&parent, QPoint(49, 49), Qt::NoModifier);
        QCOMPARE(!inner->events.isEmpty(), childPressed);
        if (childPressed) {
            QCOMPARE(inner->events.first().type, QEvent::MouseButtonPress);
            // The position is in the child's coordinates: with the child at (25, 25), the parent's
            // (49, 49) arrives as (24, 24).
            QCOMPARE(inner->events.first().position, QPoint(49, 49) - child.topLeft());
        }
        const bool parentPressed = parentPress != QPoint(-1, -1);
        // Looks for a press only, so other events that the parent may have recorded do not decide
        // the outcome. The end of the list means none, and the position is read only after that is
        // ruled out.
        const auto pressOfParent = std::find_if(
            parent.events.cbegin(), parent.events.cend(),
            [](const Recorder::Event& e) { return e.type == QEvent::MouseButtonPress; });
        QCOMPARE(pressOfParent != parent.events.cend(), parentPressed);
        if (parentPressed)
            QCOMPARE(pressOfParent->position, parentPress);
    }

    void clickTogglesAButton()
    {
        QPushButton button(QStringLiteral("ON"));
        button.setCheckable(true);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        // The spy keeps counting over both clicks, hence 1 and then 2 below.
        QSignalSpy clicked(&button, &QPushButton::clicked);
        const QPoint centre = button.rect().center();
        input().click(&button, centre, Qt::NoModifier);
        QCOMPARE(clicked.size(), 1);
        QVERIFY(button.isChecked());
        input().click(&button, centre, Qt::NoModifier);
        QCOMPARE(clicked.size(), 2);
        QVERIFY(!button.isChecked());
    }

    // The button drops whatever comes within 100 ms of a release, and the test itself does not
    // wait between the gestures. All three clicks count only if the input leaves a long enough
    // pause of its own, before keys as well as before clicks.
    void gesturesKeepAHandsDistance()
    {
        DozingButton button;
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QSignalSpy clicked(&button, &QPushButton::clicked);
        WidgetInput hand = input();
        const QPoint centre = button.rect().center();
        hand.click(&button, centre, Qt::NoModifier);
        hand.click(&button, centre, Qt::NoModifier);
        // A space presses and releases a focused push button, which gives the third click.
        hand.keys(&button, WidgetInput::parseKeys(QStringLiteral(" ")));
        QCOMPARE(clicked.size(), 3);
    }

    void clickFocusesWhatTakesTheFocusOnAClick()
    {
        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        // Both fields start at the top left corner, so the second is moved down to lie clear of
        // the first.
        second->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The focus starts on the other field, so the second one can have got it only through the
        // click.
        first->setFocus();
        input().click(second, QPoint(5, 5), Qt::NoModifier);
        QVERIFY(second->hasFocus());
    }

    void clickMayDeleteTheWidget()
    {
        QWidget window;
        // The pointer turns null by itself when the button is deleted, which a plain pointer would
        // not.
        QPointer<QPushButton> button = new QPushButton(QStringLiteral("Close"), &window);
        connect(button, &QPushButton::clicked, button, &QObject::deleteLater);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        input().click(button, QPoint(5, 5), Qt::NoModifier);
        // The test runs no event loop after the click, so the deferred deletion has to happen
        // before click() returns, while the input is still at work on the widget.
        QVERIFY(!button);
    }

    void dragMovesInStepsFromTheCentre_data()
    {
        QTest::addColumn<QPoint>("distance");
        QTest::addColumn<QList<QPoint>>("moves");

        // From the centre (19, 14) of a 40 x 30 widget; the last moves leave it, the pressed
        // widget keeps them.
        QTest::newRow("right") << QPoint(30, 0)
                               << QList<QPoint>{{25, 14}, {31, 14}, {37, 14}, {43, 14}, {49, 14}};
        // Five equal steps here too: (-20, 10) / 5 is (-4, 2) a move, and the fifth ends at the
        // full distance.
        QTest::newRow("left and down")
            << QPoint(-20, 10) << QList<QPoint>{{15, 16}, {11, 18}, {7, 20}, {3, 22}, {-1, 24}};
        // A step is 1.4 pixels. The offsets 1.4, 2.8, 4.2, 5.6 and 7 round to 1, 3, 4, 6 and 7,
        // each taken from 14. Rounding the step itself would add up to 5 instead of 7.
        QTest::newRow("up, in rounded steps")
            << QPoint(0, -7) << QList<QPoint>{{19, 13}, {19, 11}, {19, 10}, {19, 8}, {19, 7}};
    }

    void dragMovesInStepsFromTheCentre()
    {
        QFETCH(QPoint, distance);
        QFETCH(QList<QPoint>, moves);
        const std::unique_ptr<Recorder> recorder = shownRecorder();
        QVERIFY(recorder);
        input().drag(recorder.get(), QPoint(19, 14), distance, Qt::ShiftModifier);
        // A press, the moves and a release; the loop below leaves out the first and the last.
        QCOMPARE(recorder->events.size(), moves.size() + 2);
        QCOMPARE(recorder->events.first().type, QEvent::MouseButtonPress);
        QCOMPARE(recorder->events.first().position, QPoint(19, 14));
        QList<QPoint> seen;
        for (qsizetype i = 1; i + 1 < recorder->events.size(); ++i) {
            const Recorder::Event& move = recorder->events[i];
            QCOMPARE(move.type, QEvent::MouseMove);
            QCOMPARE(move.buttons, Qt::MouseButtons(Qt::LeftButton));
            QCOMPARE(move.modifiers, Qt::KeyboardModifiers(Qt::ShiftModifier));
            seen << move.position;
        }
        QCOMPARE(seen, moves);
        const Recorder::Event& release = recorder->events.last();
        QCOMPARE(release.type, QEvent::MouseButtonRelease);
        // The button is let go at the full distance, where the last move ended, even when that
        // lies outside the widget.
        QCOMPARE(release.position, QPoint(19, 14) + distance);
        QCOMPARE(release.buttons, Qt::MouseButtons(Qt::NoButton));
    }

    void dragMovesASlider()
    {
        QSlider slider(Qt::Horizontal);
        slider.setRange(0, 100);
        // The middle of the range puts the handle under the centre point, so the press grabs the
        // handle and not the groove beside it.
        slider.setValue(50);
        slider.resize(200, 30);
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        QSignalSpy pressed(&slider, &QSlider::sliderPressed);
        QSignalSpy released(&slider, &QSlider::sliderReleased);
        // The handle sits in the middle of the groove; the drag takes it from there.
        const QPoint centre = slider.rect().center();
        input().drag(&slider, centre, QPoint(40, 0), Qt::NoModifier);
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(released.size(), 1);
        // The exact value depends on the handle size of the style, so the test asks only for the
        // side of 50 it lies on. The second drag ends 40 pixels left of the centre and has to
        // bring it below 50.
        const int right = slider.value();
        QVERIFY2(right > 50, qPrintable(QString::number(right)));
        // The handle followed the mouse: the point grabbed lies 40 pixels to the right now.
        input().drag(&slider, centre + QPoint(40, 0), QPoint(-80, 0), Qt::NoModifier);
        QVERIFY2(slider.value() < 50, qPrintable(QString::number(slider.value())));
    }

    void hoverEntersAndLeaves()
    {
        // Two widgets side by side: the pointer comes to the first, moves on it, goes to the
        // second.
        QWidget parent;
        parent.resize(80, 30);
        auto* left = new HoverRecorder(&parent);
        left->setGeometry(0, 0, 40, 30);
        auto* right = new HoverRecorder(&parent);
        right->setGeometry(40, 0, 40, 30);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // Showing the window can bring enter or move events of its own if the pointer happens to
        // be there; they are dropped before the counting starts.
        left->events.clear();
        right->events.clear();
        using Events = QList<QPair<QEvent::Type, QPoint>>;
        // One hand: the input remembers where it left the pointer.
        WidgetInput hand = input();
        hand.hover(left, QPoint(5, 6), Qt::NoModifier);
        QCOMPARE(left->events, (Events{{QEvent::Enter, {5, 6}}, {QEvent::MouseMove, {5, 6}}}));
        hand.hover(left, QPoint(7, 8), Qt::NoModifier);
        // A move alone is added: the pointer is already on this widget, so no second enter event
        // may come.
        QCOMPARE(left->events.size(), 3);
        QCOMPARE(left->events.last(), qMakePair(QEvent::MouseMove, QPoint(7, 8)));
        // A point of the parent goes to what lies there.
        hand.hover(&parent, QPoint(50, 10), Qt::NoModifier);
        QCOMPARE(left->events.last().first, QEvent::Leave);
        // The right widget begins at x = 40, so the parent's (50, 10) is (10, 10) there. It gets
        // its enter event before the move.
        QCOMPARE(right->events, (Events{{QEvent::Enter, {10, 10}}, {QEvent::MouseMove, {10, 10}}}));
    }

    void wheelTurnsNotchByNotch_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("modifiers");
        QTest::newRow("three away") << 3 << "";
        QTest::newRow("two towards, with ctrl") << -2 << "ctrl";
    }

    void wheelTurnsNotchByNotch()
    {
        QFETCH(int, steps);
        QFETCH(QString, modifiers);
        const std::unique_ptr<Recorder> recorder = shownRecorder();
        QVERIFY(recorder);
        const Qt::KeyboardModifiers mods = modifiersOf(modifiers);
        input().wheel(recorder.get(), QPoint(19, 14), steps, mods);
        // One event a notch: three steps have to come as three turns of 120 and not as one of 360.
        QCOMPARE(recorder->events.size(), std::abs(steps));
        for (const Recorder::Event& e : recorder->events) {
            QCOMPARE(e.type, QEvent::Wheel);
            // Qt counts the angle in eighths of a degree, so 120 is the usual notch of 15 degrees.
            // Positive steps turn the wheel away from the user.
            QCOMPARE(e.angle, QPoint(0, steps > 0 ? 120 : -120));
            QCOMPARE(e.position, QPoint(19, 14));
            QCOMPARE(e.modifiers, mods);
        }
    }

    void wheelTurnsASpinBox_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("modifiers");
        QTest::addColumn<int>("value");
        // From 50, one step a notch; ctrl is the spin box's ten-fold step.
        QTest::newRow("up") << 3 << "" << 53;
        QTest::newRow("down") << -5 << "" << 45;
        // Two notches of ten from 50 give 70. All three results stay inside the range 0 to 100, so
        // no limit hides a wrong count.
        QTest::newRow("up ten-fold") << 2 << "ctrl" << 70;
    }

    void wheelTurnsASpinBox()
    {
        QFETCH(int, steps);
        QFETCH(QString, modifiers);
        QFETCH(int, value);
        QSpinBox box;
        box.setRange(0, 100);
        box.setValue(50);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        input().wheel(&box, box.rect().center(), steps, modifiersOf(modifiers));
        QCOMPARE(box.value(), value);
    }

    void keysType_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("returns");

        QTest::newRow("letters") << "Ch 1"
                                 << "Ch 1" << 0;
        QTest::newRow("backspace") << "ab<Backspace>c"
                                   << "ac" << 0;
        // The cursor goes back between H and i, where the sign is then typed.
        QTest::newRow("cursor keys") << "Hi<Left>!"
                                     << "H!i" << 0;
        QTest::newRow("home") << "bc<Home>a"
                              << "abc" << 0;
        // Return adds no character to the field; it shows in the count of returnPressed signals.
        QTest::newRow("return") << "Kick<Return>"
                                << "Kick" << 1;
        QTest::newRow("an unknown name") << "<Foo>"
                                         << "<Foo>" << 0;
    }

    void keysType()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, returns);
        QWidget window;
        auto* other = new QLineEdit(&window);
        auto* edit = new QLineEdit(&window);
        edit->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The focus is put on the wrong field on purpose: keys() has to move it to its target, and
        // the last check makes sure that nothing was typed here.
        other->setFocus();
        QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);
        input().keys(edit, WidgetInput::parseKeys(keys));
        QCOMPARE(edit->text(), text);
        QCOMPARE(returnPressed.size(), returns);
        QVERIFY(other->text().isEmpty());
    }

    // The outer widget hands its focus to the line edit inside it. Keys sent to the outer widget
    // itself would type nothing, so they have to follow the focus.
    void keysGoWhereTheWidgetPutsItsFocus()
    {
        QWidget window;
        auto* field = new QWidget(&window);
        auto* edit = new QLineEdit(field);
        field->setFocusProxy(edit);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        input().keys(field, WidgetInput::parseKeys(QStringLiteral("Vox")));
        QCOMPARE(edit->text(), QStringLiteral("Vox"));
    }

    // A slash in the item leads into a submenu. Entries are matched without the mnemonic sign and
    // the blanks around them, while the chosen column holds their raw texts. An empty error means
    // that the entry was chosen.
    void contextMenuChoosesByText_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("chosen");
        QTest::newRow("an entry") << "Copy"
                                  << "" << QStringList{"&Copy"};
        QTest::newRow("a submenu's entry, blanks aside") << "Layer/1-16 Layer"
                                                         << "" << QStringList{" 1-16 Layer"};
        // The message lists the entries of the menu that was searched, as they are matched, and
        // passes over the separator.
        QTest::newRow("missing entry") << "Cut"
                                       << "no item \"Cut\" in the menu (\"Copy\", \"Paste\", "
                                          "\"Layer\")"
                                       << QStringList();
        // The search failed one level down, so the list names the submenu's entries and not those
        // of the top menu.
        QTest::newRow("missing submenu entry")
            << "Layer/Remote Layer"
            << "no item \"Remote Layer\" in the menu (\"1-16 Layer\", \"Master Layer\")"
            << QStringList();
        QTest::newRow("disabled entry") << "Paste"
                                        << "\"Paste\" is disabled" << QStringList();
        // The path goes on past an entry that opens nothing. That is an error, and the entry
        // itself must not be triggered.
        QTest::newRow("entry without submenu") << "Copy/More"
                                               << "\"Copy\" has no submenu" << QStringList();
    }
    void contextMenuChoosesByText()
    {
        QFETCH(QString, item);
        QFETCH(QString, error);
        QFETCH(QStringList, chosen);
        MenuOwner owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        WidgetInput hand = input();
        // On the child: the event goes on to the owner, as a user's right click there does.
        QCOMPARE(hand.contextMenu(&owner, QPoint(5, 5), item), error);
        QCOMPARE(owner.menus, 1);
        QCOMPARE(owner.chosen, chosen);
        // The menu has to be closed after a failed choice as well, since the owner's handler stays
        // inside exec() for as long as it is open.
        QVERIFY(!QApplication::activePopupWidget());
    }

    // The recorder has no context menu handler, so the request finds no menu. The input has to
    // come back with an error instead of waiting for a popup for good.
    void contextMenuThatDoesNotOpen()
    {
        auto recorder = shownRecorder();
        WidgetInput hand = input();
        QCOMPARE(hand.contextMenu(recorder.get(), QPoint(5, 5), QStringLiteral("Copy")),
                 QStringLiteral("no context menu opened"));
        // The right button was pressed and let go.
        QCOMPARE(recorder->events.size(), 2);
        QCOMPARE(recorder->events.at(0).button, Qt::RightButton);
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests. The moc output
// is included below because the Q_OBJECT classes are defined in a source file and not in a header.
QTEST_MAIN(TestWidgetInput)
#include "tst_widgetinput.moc"
