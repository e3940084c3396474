#pragma once

#include "console/CEmulatedConsole.h"
#include "host/CommandResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

class HostAsyncOutput;
class MidiInputThread;

// The emulated console behind the host's console ports: what the editor sends out of port 4
// reaches it, and what it sends comes into the editor on port 2 through the input thread, so
// that it arrives on the thread a real console's messages arrive on. Paced at wire speed unless
// told otherwise, so that the editor sees a console's timing. Its clock runs on a thread of its
// own, as a real console's time runs whatever the host does: a call of the editor that holds the
// host's loop (a synchronisation waiting for its job, a modal dialog) still hears the console.
class HostConsole
{
public:
    HostConsole(MidiInputThread& input, HostAsyncOutput& output);
    ~HostConsole();
    HostConsole(const HostConsole&) = delete;
    HostConsole& operator=(const HostConsole&) = delete;

    void setPaced(bool paced) { m_console.setPaced(paced); }

    // A change at the console's surface, by the name map's element and parameter names; the
    // console sends the editor its parameter changes.
    CommandResult set(const QString& element, const QString& parameter, int channel, int value);
    CommandResult get(const QString& element, const QString& parameter, int channel);
    // A library command at the console (memory/LibraryCommand.h), by its words.
    CommandResult library(const QStringList& words);
    // Arms a fault on what the console sends next (drop, delay, corrupt, truncate, each for
    // count messages) or disarms them all (off).
    CommandResult fault(const QString& kind, int milliseconds, int count);
    // The time-code counter's reading, sent while the editor has the stream on: the words
    // HH:MM:SS.FF, date YYYY.MM.DD, or bytes MODE A B C D (each 0 to 127, sent as they are).
    CommandResult timeCode(const QStringList& words);
    // The effect events (freeze and auto-pan keys) the console has taken, in order.
    CommandResult effectEvents() const;
    // The unit given the effect type as a scene file loaded at the console gives it, the only
    // way a unit takes the surround effects, which the console refuses as a change; nothing is
    // sent (a synchronisation brings it to the editor).
    CommandResult loadEffect(int unit, int type);
    // Every meter at a steady LEVEL through its channel's fader and on switch, or (-1) swinging.
    CommandResult meterLevel(int level);

    CEmulatedConsole& console() { return m_console; }

    // A message the console sends on its own clock, not in answer to anything: its meter
    // levels and its online answer.
    static bool ownClock(const QByteArray& message);

private:
    // The global element and parameter index of a name pair and a channel the element has; false
    // with the reason in error otherwise.
    bool resolve(const QString& element, const QString& parameter, int channel, int* global,
                 int* index, QString* error);

    // Advances the console's clock to now on the steady clock, every millisecond until the
    // console goes.
    void runClock();

    HostAsyncOutput& m_output;
    CEmulatedConsole m_console;
    std::atomic<bool> m_clockRunning{true};
    // Last: started once the console is wired, stopped first.
    std::thread m_clock;
};
