/*
 * Translates a Carbon key-down event into a Qt key press and delivers it synchronously to a
 * widget. SendKeyEvent finds the raw keyboard event, unwrapping it from a text input event if
 * needed, and sendRawKey reads its character, key code and modifiers. The character is looked up
 * first and the key code only when that fails; the resulting table values are converted to Qt's
 * present ones just before delivery. Events that cannot be translated return false without
 * reaching the widget.
 */
#include "shell/SendKeyEvent.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Keys and button states are tabled in the toolkit's classic values and turned into
// today's when the event is built.
enum Qt3Key
{
    Qt3_Escape = 0x1000,
    Qt3_Tab = 0x1001,
    Qt3_Backtab = 0x1002,
    Qt3_Backspace = 0x1003,
    Qt3_Return = 0x1004,
    Qt3_Enter = 0x1005,
    Qt3_Delete = 0x1007,
    Qt3_Clear = 0x100B,
    Qt3_Home = 0x1010,
    Qt3_End = 0x1011,
    Qt3_Left = 0x1012,
    Qt3_Up = 0x1013,
    Qt3_Right = 0x1014,
    Qt3_Down = 0x1015,
    Qt3_Prior = 0x1016,
    Qt3_Next = 0x1017,
    Qt3_F1 = 0x1030,
    Qt3_Help = 0x1058,
    Qt3_Unknown = 0xFFFF,
};

enum Qt3State
{
    Qt3_ShiftButton = 0x0100,
    Qt3_ControlButton = 0x0200,
    Qt3_AltButton = 0x0400,
    Qt3_MetaButton = 0x0800,
    Qt3_Keypad = 0x4000,
};

struct ModifierRow
{
    UInt32 platform;
    int qt;
};

// Left and right keys share one Qt bit. Command becomes Control and the control key becomes Meta,
// which is Qt's usual convention on macOS.
const ModifierRow modifier_syms[] = {
    {shiftKey, Qt3_ShiftButton},     {rightShiftKey, Qt3_ShiftButton},
    {controlKey, Qt3_MetaButton},    {rightControlKey, Qt3_MetaButton},
    {cmdKey, Qt3_ControlButton},     {optionKey, Qt3_AltButton},
    {rightOptionKey, Qt3_AltButton}, {kEventKeyModifierNumLockMask, Qt3_Keypad},
};

struct KeyRow
{
    int code;
    int qt;
};

// Looked up by character code, not by key code. Letters and digits are handled before this table
// is searched, so they have no rows.
const KeyRow key_syms[] = {
    {1, Qt3_Home},
    {3, Qt3_Enter},
    {4, Qt3_End},
    {8, Qt3_Backspace},
    {9, Qt3_Tab},
    {11, Qt3_Prior},
    {12, Qt3_Next},
    {13, Qt3_Return},
    {27, Qt3_Escape},
    {28, Qt3_Left},
    {29, Qt3_Right},
    {30, Qt3_Up},
    {31, Qt3_Down},
    {5, Qt3_Help},
    {127, Qt3_Delete},
    // punctuation keys are their own codes
    {58, 58},
    {59, 59},
    {60, 60},
    {61, 61},
    {62, 62},
    {63, 63},
    {64, 64},
    {32, 32},
    {33, 33},
    {34, 34},
    {35, 35},
    {36, 36},
    {37, 37},
    {38, 38},
    {39, 39},
    {40, 40},
    {41, 41},
    {42, 42},
    {43, 43},
    {44, 44},
    {45, 45},
    {46, 46},
    {47, 47},
    {91, 91},
    {93, 93},
    {92, 92},
    {95, 95},
    {96, 96},
    {123, 123},
    {125, 125},
    {124, 124},
    {126, 126},
    {94, 94},
};

// Looked up by key code, a separate number space: 96 here is F5, while character 96 in key_syms is
// the backquote. The function keys are consecutive, so key code 111 gives 0x1030 + 11 = 0x103B,
// F12.
const KeyRow keyscan_syms[] = {
    {122, Qt3_F1},     {120, Qt3_F1 + 1}, {99, Qt3_F1 + 2},   {118, Qt3_F1 + 3},
    {96, Qt3_F1 + 4},  {97, Qt3_F1 + 5},  {98, Qt3_F1 + 6},   {100, Qt3_F1 + 7},
    {101, Qt3_F1 + 8}, {109, Qt3_F1 + 9}, {103, Qt3_F1 + 10}, {111, Qt3_F1 + 11},
};

// Special keys keep their low 12 bits under a new prefix: Qt3_F1, 0x1030, becomes 0x01000030,
// which is Qt::Key_F1. Values below 0x1000 are character codes and pass unchanged.
int toQtKey(int qt3)
{
    return qt3 >= 0x1000 ? (0x01000000 | (qt3 & 0xFFF)) : qt3;
}

Qt::KeyboardModifiers toQtModifiers(int state)
{
    Qt::KeyboardModifiers m;
    if (state & Qt3_ShiftButton)
        m |= Qt::ShiftModifier;
    if (state & Qt3_ControlButton)
        m |= Qt::ControlModifier;
    if (state & Qt3_AltButton)
        m |= Qt::AltModifier;
    if (state & Qt3_MetaButton)
        m |= Qt::MetaModifier;
    if (state & Qt3_Keypad)
        m |= Qt::KeypadModifier;
    return m;
}

bool sendRawKey(EventRef event, QWidget* target)
{
    // Key releases and auto-repeats are other event kinds, so they are not delivered.
    if (GetEventKind(event) != kEventRawKeyDown)
        return false;
    unsigned char character = 0;
    UInt32 keyCode = 0;
    UInt32 modifiers = 0;
    if (GetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, nullptr, sizeof character,
                          nullptr, &character) != noErr ||
        GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof keyCode, nullptr,
                          &keyCode) != noErr ||
        GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers,
                          nullptr, &modifiers) != noErr)
        return false;

    int state = 0;
    for (const ModifierRow& row : modifier_syms) {
        if (modifiers & row.platform)
            state |= row.qt;
    }

    int key = Qt3_Unknown;
    bool known = false;
    // The keypad's Clear key yields the same character as Escape, 27, so key code 71 tells them
    // apart. This test must precede the key_syms search, which would answer Escape.
    if (character == 27 && keyCode == 71) {
        key = Qt3_Clear;
        known = true;
    } else if (character >= '0' && character <= '9') {
        key = character;
        known = true;
    } else if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')) {
        // Qt names letter keys by their capitals; clearing bit 0x20 turns 'a' (0x61) into 'A'
        // (0x41) and leaves capitals alone.
        key = character & ~0x20;
        known = true;
    }
    if (!known) {
        for (const KeyRow& row : key_syms) {
            if (row.code == character) {
                key = row.qt;
                // Shift with Tab is reported as Backtab, and the shift bit stays in the modifiers.
                if (key == Qt3_Tab && (state & Qt3_ShiftButton))
                    key = Qt3_Backtab;
                known = true;
                break;
            }
        }
    }
    if (!known) {
        for (const KeyRow& row : keyscan_syms) {
            if (UInt32(row.code) == keyCode) {
                key = row.qt;
                known = true;
                break;
            }
        }
    }
    if (!known || key == Qt3_Unknown)
        return false;

    // The text keeps the typed case although the key is a capital: 'a' gives key 0x41 with text
    // "a". Character 0 gives an empty text.
    const QString text = character ? QString(QChar(char16_t(character))) : QString();
    QKeyEvent keyEvent(QEvent::KeyPress, toQtKey(key), toQtModifiers(state), text, false, 1);
    // notify delivers before it returns, so the event can live on the stack.
    return QApplication::instance()->notify(target, &keyEvent);
}

} // namespace

bool SendKeyEvent(EventRef event, QWidget* target)
{
    // sendRawKey uses the application instance and target unchecked, so both are verified here.
    if (!event || !target || !QApplication::instance())
        return false;
    const OSType eventClass = GetEventClass(event);
    if (eventClass == kEventClassKeyboard)
        return sendRawKey(event, target);
    // A text input event carries the keyboard event that caused it as a parameter; that inner
    // event has the character and key code sendRawKey needs.
    if (eventClass == kEventClassTextInput &&
        GetEventKind(event) == kEventTextInputUnicodeForKeyEvent) {
        EventRef keyboardEvent = nullptr;
        if (GetEventParameter(event, kEventParamTextInputSendKeyboardEvent, typeEventRef, nullptr,
                              sizeof keyboardEvent, nullptr, &keyboardEvent) != noErr ||
            !keyboardEvent || GetEventClass(keyboardEvent) != kEventClassKeyboard)
            return false;
        return sendRawKey(keyboardEvent, target);
    }
    return false;
}
