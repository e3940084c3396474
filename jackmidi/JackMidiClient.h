#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A JACK client with MIDI port pairs (one input and one output each), that carries whole System
// Exclusive messages both ways. What is sent is queued to the process callback through a
// lock-free ring and leaves over as many periods as it needs; what arrives is put back together
// on the client's own worker thread and handed on whole. It never starts a JACK server: without
// one, open() says so and nothing else changes. A server that goes away is reported and tried
// again every reconnect interval; ports come back once it is there again.
class JackMidiClient
{
public:
    struct Options
    {
        std::string clientName = "editorhost";
        int pairs = 1;                   // port pairs: midi_in_N and midi_out_N, N from 1
        std::size_t ringBytes = 1 << 20; // each output's ring, and the input ring
        std::size_t periodBudget = 0;    // most bytes an output sends a period; 0: no limit
        std::size_t largestMessage = 1 << 20;
        int stallMs = 2000;     // a message without its end byte is dropped then
        int reconnectMs = 1000; // how often a vanished server is looked for
        int sendWaitMs = 1000;  // how long send() waits for room in a full ring
    };

    struct Events
    {
        // A whole message (F0 … F7) arrived on a pair's input. Worker thread.
        std::function<void(int pair, std::vector<std::uint8_t> message)> received;
        // Something the user should know: what was dropped and why, the server gone or back.
        // Worker thread, or the caller of send().
        std::function<void(const std::string& text)> report;
        // The system's MIDI ports changed, or the server went away or came back. Worker thread.
        std::function<void()> portsChanged;
    };

    // Another client's MIDI port, by its full name ("client:port").
    struct Port
    {
        std::string name;
        bool takesInput; // a JACK input port: what the editor sends can go to it
    };

    struct Statistics
    {
        std::uint64_t messagesSent = 0;
        std::uint64_t messagesReceived = 0;
        std::uint64_t messagesDropped = 0; // both ways, for any reason
        std::uint64_t bytesDropped = 0;
    };

    JackMidiClient(Options options, Events events);
    ~JackMidiClient();
    JackMidiClient(const JackMidiClient&) = delete;
    JackMidiClient& operator=(const JackMidiClient&) = delete;

    // A pair is named by its index from 0: pair 0 is midi_in_1 and midi_out_1. The events may
    // call anything here but close(), which waits for the thread they run on.

    // Opens the client, registers the pairs and starts the worker; false with the reason when
    // no server runs or it refuses. Once open, a server that goes away is looked for again.
    bool open(std::string* error);
    // Closes the client and stops the worker; what is still queued is reported dropped. A JACK
    // library that does not finish closing (a server that does not answer) is waited for 5 s and
    // reported; the client is then left behind. It also waits for a route() under way and for
    // the worker, either of which a server that does not answer may hold.
    void close();
    // The server is there and the client registered with it.
    bool connected() const;

    // The other clients' MIDI ports (this client's own left out), in the server's order.
    std::vector<Port> systemPorts() const;
    // This client's own port of a pair by its full name ("editorhost:midi_out_1"); the name
    // under which the server knows it, which may differ from the one asked for.
    std::string ownPortName(int pair, bool output) const;
    // Connects a pair's output to a port that takes input (output true), or a port that gives
    // output to the pair's input; every other connection of that own port is undone. An empty
    // name only undoes them. False with the reason for a port that does not exist. Moved from
    // one port to another or to none, a side drops what was meant for the old port: an output
    // what is queued (reported), an input the message under way from it (reported as usual).
    // Once routed, an own port takes or gives to that port alone: a connection anyone else makes
    // to it is undone on the worker thread and reported once.
    // It asks the server to connect and disconnect and waits for the answer, and for a period or
    // two: a server that does not answer (stopped with SIGSTOP) holds it for as long, and with it
    // systemPorts(), ownPortName(), routedTo(), open() and close(); send() does not wait for it.
    // Call it on a thread of the caller's own that may wait, not on the editor's threads nor in
    // the events.
    bool route(int pair, bool output, const std::string& port, std::string* error);
    // The port a pair's side is routed to, empty for none.
    std::string routedTo(int pair, bool output) const;

    // Queues a whole message for a pair's output. False when it is not a System Exclusive
    // message, the client is not connected, or no room came within the send wait; then the
    // drop is counted and reported. dueUs: the moment it is to leave, in microseconds of
    // std::chrono::steady_clock; it goes in the period that holds that moment, at its frame, and
    // those queued behind it wait for it. 0, or a moment passed: in the next period.
    bool send(int pair, const std::uint8_t* data, std::size_t length, std::int64_t dueUs = 0);

    // The server's period in frames and its sampling rate; 0 while not connected.
    std::uint32_t periodFrames() const;
    std::uint32_t sampleRate() const;
    Statistics statistics() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
