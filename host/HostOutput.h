#pragma once

#include <QString>

#include <atomic>
#include <cstdio>
#include <mutex>

// The host's standard output. Command answers come from the main thread, MIDI log lines
// from the input thread and from whichever editor thread sends; each line is written
// whole so that they never interleave within a line.
class HostOutput
{
public:
    explicit HostOutput(std::FILE* stream) : m_stream(stream) {}

    void line(const QString& text);

    void setMidiLog(bool on) { m_midiLog.store(on); }
    bool midiLog() const { return m_midiLog.load(); }
    // "in F0 … F7" or "out F0 … F7", when the MIDI log is on.
    void midi(const char* direction, const unsigned char* bytes, int length);

private:
    std::FILE* m_stream;
    std::mutex m_mutex;
    std::atomic<bool> m_midiLog{false};
};
