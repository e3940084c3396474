#pragma once

#include "host/WidgetInput.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>

// One line of a host script, parsed. Lines hold one command each; blank lines and lines
// whose first non-blank character is '#' hold none.
struct ScriptCommand
{
    enum Kind
    {
        Nothing, // blank or comment
        Invalid, // see error
        Connect,
        Disconnect,
        Activate,
        Deactivate,
        Show,
        Hide,
        MidiLog,
        SendIn,
        Screenshot,
        Sleep,
        Ports,
        PortsChanged,
        SelectPorts,
        SelectDevice,
        Set,
        Get,
        WaitIdle,
        Menu,
        Windows,
        SelectedChannel,
        ConsoleSet,
        ConsoleGet,
        Library,
        ConsoleLibrary,
        ConsoleFault,
        ConsoleTimeCode,
        ConsoleEffectEvents,
        ConsoleLoadEffect,
        ConsoleMetersStopped,
        ConsoleMeterLevel,
        Widget,
        Click,
        DoubleClick,
        Drag,
        Wheel,
        Hover,
        Keys,
        Context,
        Document,
        PersistSave,
        PersistLoad,
        PersistDirty,
        Services,
        Recall,
        Plug,
        Unplug,
        Sync,
        SyncCancelAfter,
        Answer,
        Pair,
        LibraryDrop,
        Jack,
        Quit,
    };

    Kind kind = Nothing;
    bool on = false;        // MidiLog; Recall: towards the console; LibraryDrop: from the file
    bool libraries = true;  // Recall, Sync: with the library entries (all) or current
    std::uint32_t port = 0; // Plug, Unplug
    QByteArray bytes;       // SendIn
    QString path;           // Screenshot, PersistSave, PersistLoad; Context: the grab
    int milliseconds = 0;   // Sleep, WaitIdle (the longest wait), SyncCancelAfter
    bool toConsole = false; // Sync: send (the console takes the editor's data); LibraryDrop:
                            // onto the console's list
    QString element;        // Set, Get, ConsoleSet, ConsoleGet: names of the name map
    QString parameter;
    int channel = 0;    // also Pair; LibraryDrop: the row dropped on, as the list numbers it
    int value = 0;      // Set, ConsoleSet; ConsoleMeterLevel (-1: swinging); ConsoleLoadEffect:
                        // the type (channel: the unit)
    QString inputPort;  // SelectPorts: a number or name of the host's port list, or "console"
    QString outputPort; // (empty with "console")
    QString menu;       // Menu: the menu's and the item's texts without their & marks
    QString item;       // Menu; Context: the entry's text, "Submenu/Entry"
    QString widget;     // Widget, Click, Drag, Wheel, Keys, Context: the path
    Qt::KeyboardModifiers modifiers; // Click, Drag, Wheel, Hover
    bool hasPoint = false;           // Click, Drag, Wheel, Hover: a point given, else the centre
    QPoint point;                    // in the widget's own coordinates
    QPoint distance;                 // Drag
    int steps = 0;                   // Wheel
    QList<WidgetInput::Key> keys;    // Keys
    QStringList words;               // Library, ConsoleLibrary: the words after "library"
                                     // ConsoleTimeCode: the words after "timecode"
                                     // Answer: the buttons' texts (without & marks) or object
                                     // names, in the order they are clicked
                                     // LibraryDrop: the rows dragged, as the list numbers them
    QString fault;                   // ConsoleFault: drop, delay, corrupt, truncate or off
    int count = 1;                   // ConsoleFault: how many messages; SelectDevice: 1 to 8
    QString document;                // Document: new, save, open, console-save, console-open,
                                     // library-save, library-open; LibraryDrop: copy, swap,
                                     // insert
    QString error;                   // Invalid
};

// The script language of the stand-in host.
class HostScript
{
public:
    static ScriptCommand parse(const QString& line);
    // The longest sleep a script may ask for.
    static constexpr int MaxSleepMs = 600000;
    // How long wait-idle waits when not told.
    static constexpr int DefaultIdleWaitMs = 10000;
    // The farthest a drag goes on either axis, and the most notches of one wheel command.
    static constexpr int MaxDragDistance = 10000;
    static constexpr int MaxWheelSteps = 100;
    // The most messages one fault command may arm.
    static constexpr int MaxFaultCount = 100000;
    // Splits a line into words; "double quotes" keep spaces inside one word.
    static QStringList words(const QString& text, QString* error);
};
