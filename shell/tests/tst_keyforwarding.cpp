/*
 * Drives SendKeyEvent with hand-built platform keyboard events and checks the Qt key press that a
 * recording widget receives. Two table-driven tests cover the characters, key codes and modifier
 * bits that must be translated, and the events that must be refused without reaching the widget.
 * Two more reach the same translation by other ways: a text input event that carries the keyboard
 * event as a parameter, and a property page's TranslateAccelerator, which aims at the focused
 * widget. The tests own the platform events they create and release them themselves.
 */
#include "appserver/tests/HostLoop.h"
#include "shell/CompIMPInitialise.h"
#include "shell/CompIPropertyPage.h"
#include "shell/SendKeyEvent.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace {

// Keeps the latest key press and a running count, so a test can tell a refused event (count
// unchanged) from one that arrived with wrong contents.
class KeyRecorder : public QWidget
{
public:
    void keyPressEvent(QKeyEvent* e) override
    {
        ++count;
        key = e->key();
        modifiers = e->modifiers();
        text = e->text();
        spontaneous = e->spontaneous();
        // An accepted key press stops here; Qt would offer an ignored one to the parent widget.
        e->accept();
    }
    int count = 0;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    // Starts true, the opposite of what the tests expect, so a check for false cannot pass unless
    // an event has been recorded.
    bool spontaneous = true;
};

// Builds a keyboard event with its character as a single byte and its key code and modifiers as
// 32-bit values. The caller owns the result and must pass it to ReleasePlatformEvent.
EventRef keyEvent(UInt32 kind, unsigned char character, UInt32 keyCode, UInt32 modifiers)
{
    EventRef e = CreatePlatformEvent(kEventClassKeyboard, kind);
    SetEventParameter(e, kEventParamKeyMacCharCodes, typeChar, 1, &character);
    SetEventParameter(e, kEventParamKeyCode, typeUInt32, sizeof keyCode, &keyCode);
    SetEventParameter(e, kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
    return e;
}

} // namespace

class TestKeyForwarding : public QObject
{
    Q_OBJECT

private slots:
    void translation_data();
    void translation();
    void notHandled_data();
    void notHandled();
    void textInputCarriesKeyEvent();
    void pageForwardsToFocusedWidget();
};

// Each row gives the three event parameters, then the key, modifiers and text that Qt must see.
// The text is the event's character unchanged, even where that is a control character such as
// 0x1b.
void TestKeyForwarding::translation_data()
{
    QTest::addColumn<int>("character");
    QTest::addColumn<uint>("keyCode");
    QTest::addColumn<uint>("platformModifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    const int none = int(Qt::NoModifier);
    QTest::newRow("a") << int('a') << 0u << 0u << int(Qt::Key_A) << none << QStringLiteral("a");
    QTest::newRow("Z") << int('Z') << 6u << 0x0200u << int(Qt::Key_Z) << int(Qt::ShiftModifier)
                       << QStringLiteral("Z");
    QTest::newRow("7") << int('7') << 26u << 0u << int(Qt::Key_7) << none << QStringLiteral("7");
    // This row and the next share character 9 and key code 48; the Shift bit alone turns Key_Tab
    // into Key_Backtab, and the text stays a tab in both.
    QTest::newRow("shift tab") << 9 << 48u << 0x0200u << int(Qt::Key_Backtab)
                               << int(Qt::ShiftModifier) << QStringLiteral("\t");
    QTest::newRow("tab") << 9 << 48u << 0u << int(Qt::Key_Tab) << none << QStringLiteral("\t");
    // 0x2000 must give Shift just as 0x0200 does. The character is a lower case q, which shows
    // that the key is Key_Q for either case and that the modifier does not rewrite the text.
    QTest::newRow("right shift") << int('q') << 12u << 0x2000u << int(Qt::Key_Q)
                                 << int(Qt::ShiftModifier) << QStringLiteral("q");
    // Qt on macOS reports the Command key as ControlModifier and the Control key as MetaModifier,
    // so this row and the next look swapped but are right.
    QTest::newRow("command") << int('c') << 8u << 0x0100u << int(Qt::Key_C)
                             << int(Qt::ControlModifier) << QStringLiteral("c");
    QTest::newRow("control") << int('c') << 8u << 0x1000u << int(Qt::Key_C) << int(Qt::MetaModifier)
                             << QStringLiteral("c");
    QTest::newRow("right control") << int('c') << 8u << 0x8000u << int(Qt::Key_C)
                                   << int(Qt::MetaModifier) << QStringLiteral("c");
    QTest::newRow("option") << int('x') << 7u << 0x0800u << int(Qt::Key_X) << int(Qt::AltModifier)
                            << QStringLiteral("x");
    QTest::newRow("right option") << int('x') << 7u << 0x4000u << int(Qt::Key_X)
                                  << int(Qt::AltModifier) << QStringLiteral("x");
    // The bit adds KeypadModifier and leaves the key itself an ordinary Key_5.
    QTest::newRow("num lock") << int('5') << 87u << 0x10000u << int(Qt::Key_5)
                              << int(Qt::KeypadModifier) << QStringLiteral("5");
    // The four bits do not overlap, so adding them gives the same as joining them with or: 0x1B00.
    QTest::newRow("all at once") << int('k') << 40u << 0x0200u + 0x0100u + 0x0800u + 0x1000u
                                 << int(Qt::Key_K)
                                 << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                        Qt::MetaModifier)
                                 << QStringLiteral("k");
    // Clear and Escape both send character 27, so the key code has to decide between them: 71 is
    // Clear, 53 is Escape.
    QTest::newRow("clear") << 27 << 71u << 0u << int(Qt::Key_Clear) << none
                           << QStringLiteral("\x1b");
    QTest::newRow("escape") << 27 << 53u << 0u << int(Qt::Key_Escape) << none
                            << QStringLiteral("\x1b");
    QTest::newRow("return") << 13 << 36u << 0u << int(Qt::Key_Return) << none
                            << QStringLiteral("\r");
    QTest::newRow("left") << 28 << 123u << 0u << int(Qt::Key_Left) << none
                          << QStringLiteral("\x1c");
    QTest::newRow("delete") << 127 << 117u << 0u << int(Qt::Key_Delete) << none
                            << QStringLiteral("\x7f");
    QTest::newRow("page up") << 11 << 116u << 0u << int(Qt::Key_PageUp) << none
                             << QStringLiteral("\x0b");
    QTest::newRow("help") << 5 << 114u << 0u << int(Qt::Key_Help) << none << QStringLiteral("\x05");
    QTest::newRow("comma") << int(',') << 43u << 0u << int(Qt::Key_Comma) << none
                           << QStringLiteral(",");
    // The function keys share character 0x10 as well; 96, 111 and 122 tell F5, F12 and F1 apart.
    QTest::newRow("F5") << 0x10 << 96u << 0u << int(Qt::Key_F5) << none << QStringLiteral("\x10");
    QTest::newRow("F12") << 0x10 << 111u << 0u << int(Qt::Key_F12) << none
                         << QStringLiteral("\x10");
    QTest::newRow("F1") << 0x10 << 122u << 0u << int(Qt::Key_F1) << none << QStringLiteral("\x10");
}

// Sends one key press straight to a recorder that is never shown, so neither focus nor window
// activation plays a part.
void TestKeyForwarding::translation()
{
    QFETCH(int, character);
    QFETCH(uint, keyCode);
    QFETCH(uint, platformModifiers);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    KeyRecorder target;
    EventRef e = keyEvent(kEventRawKeyDown, (unsigned char)character, keyCode, platformModifiers);
    QVERIFY(SendKeyEvent(e, &target));
    ReleasePlatformEvent(e);
    QCOMPARE(target.count, 1);
    QCOMPARE(target.key, key);
    QCOMPARE(int(target.modifiers), modifiers);
    QCOMPARE(target.text, text);
    QVERIFY(!target.spontaneous);
}

// The first two rows hold the same character and key code as the translated "a" row, so the event
// kind is the sole reason to refuse them. The last one uses 0x10, which is translated for F5, with
// a key code that names no key.
void TestKeyForwarding::notHandled_data()
{
    QTest::addColumn<uint>("kind");
    QTest::addColumn<int>("character");
    QTest::addColumn<uint>("keyCode");
    QTest::newRow("key up") << uint(kEventRawKeyUp) << int('a') << 0u;
    QTest::newRow("repeat") << uint(kEventRawKeyRepeat) << int('a') << 0u;
    QTest::newRow("unknown character") << uint(kEventRawKeyDown) << 200 << 0u;
    QTest::newRow("unknown key code") << uint(kEventRawKeyDown) << 0x10 << 50u;
}

// A refusal has two sides here: SendKeyEvent answers false, and the widget sees nothing.
void TestKeyForwarding::notHandled()
{
    QFETCH(uint, kind);
    QFETCH(int, character);
    QFETCH(uint, keyCode);
    KeyRecorder target;
    EventRef e = keyEvent(kind, (unsigned char)character, keyCode, 0);
    QVERIFY(!SendKeyEvent(e, &target));
    ReleasePlatformEvent(e);
    QCOMPARE(target.count, 0);
    // Other classes, and a keyboard event without its parameters, are not keys.
    EventRef mouse = CreatePlatformEvent(kEventClassMouse, kEventRawKeyDown);
    QVERIFY(!SendKeyEvent(mouse, &target));
    ReleasePlatformEvent(mouse);
    EventRef bare = CreatePlatformEvent(kEventClassKeyboard, kEventRawKeyDown);
    QVERIFY(!SendKeyEvent(bare, &target));
    ReleasePlatformEvent(bare);
    QVERIFY(!SendKeyEvent(nullptr, &target));
    // The recorder is shared by the four refused sends of this test, so one last count of zero
    // covers them together.
    QCOMPARE(target.count, 0);
}

// The press must be read from the keyboard event inside the text input event, including its
// modifiers: 0x0200 set on the inner event arrives as Shift.
void TestKeyForwarding::textInputCarriesKeyEvent()
{
    KeyRecorder target;
    EventRef inner = keyEvent(kEventRawKeyDown, 'm', 46, 0x0200);
    EventRef text = CreatePlatformEvent(kEventClassTextInput, kEventTextInputUnicodeForKeyEvent);
    // The parameter's value is the event handle itself, hence the size of the handle and its
    // address.
    SetEventParameter(text, kEventParamTextInputSendKeyboardEvent, typeEventRef, sizeof inner,
                      &inner);
    QVERIFY(SendKeyEvent(text, &target));
    QCOMPARE(target.key, int(Qt::Key_M));
    QCOMPARE(target.modifiers, Qt::KeyboardModifiers(Qt::ShiftModifier));
    // The same kind of event without the inner one has no key to give. The count stays at the 1
    // left by the first send.
    EventRef empty = CreatePlatformEvent(kEventClassTextInput, kEventTextInputUnicodeForKeyEvent);
    QVERIFY(!SendKeyEvent(empty, &target));
    QCOMPARE(target.count, 1);
    ReleasePlatformEvent(empty);
    ReleasePlatformEvent(text);
    ReleasePlatformEvent(inner);
}

// Binds an initialise component to the page first, because a page without one leaves keys to the
// host. The component is never connected, so forwarding must not depend on MPConnect.
void TestKeyForwarding::pageForwardsToFocusedWidget()
{
    auto* init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    auto* page = new CompIPropertyPage(nullptr, IID_IUnknown, false);
    IUnknown* objects[1] = {static_cast<IMPInitialise*>(init)};
    QCOMPARE(page->SetObjects(1, objects), S_OK);

    KeyRecorder window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    window.setFocus();
    // Where the window system does not activate the window within 1000 ms, holding the focus is
    // enough; the next check requires the focus in either case.
    QVERIFY(QTest::qWaitForWindowActive(&window, 1000) || QApplication::focusWidget() == &window);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&window));

    EventRef e = keyEvent(kEventRawKeyDown, 's', 1, 0x0100);
    // TranslateAccelerator takes the address of a variable that holds the event, not the event
    // handle itself.
    void* handle = e;
    // S_OK tells the host that the key was used up, S_FALSE that it may handle the key itself.
    QCOMPARE(page->TranslateAccelerator(&handle), S_OK);
    QCOMPARE(window.count, 1);
    QCOMPARE(window.key, int(Qt::Key_S));
    QCOMPARE(window.modifiers, Qt::KeyboardModifiers(Qt::ControlModifier));
    ReleasePlatformEvent(e);

    // A disabled target takes nothing; the host keeps the key.
    window.setEnabled(false);
    EventRef again = keyEvent(kEventRawKeyDown, 's', 1, 0);
    handle = again;
    QCOMPARE(page->TranslateAccelerator(&handle), S_FALSE);
    ReleasePlatformEvent(again);
    QCOMPARE(window.count, 1);

    page->Release();
    init->Release();
}

APPSERVER_TEST_MAIN(TestKeyForwarding)
#include "tst_keyforwarding.moc"
