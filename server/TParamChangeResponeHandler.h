#pragma once

#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <cstdint>
#include <memory>

class TMemAPIBasic;
class TReplySlot;

// One request waiting for the console's reply: a parameter (kind 0), a bulk dump (kind 1) or
// an index table (kind 2), recognised by three key values. Lives on the requesting thread's
// stack; the reader on the MIDI input thread answers it through the server's reply slot.
// A handler serves one request at a time: wait() is called again only after it returned.
class TParamChangeResponeHandler : public QObject
{
    Q_OBJECT

public:
    enum ReplyKind
    {
        kParameterReply = 0,
        kBulkDumpReply = 1,
        kIndexTableReply = 2
    };
    // The status of a request the console did not answer in time.
    static constexpr long kTimeOut = 1460;
    static constexpr int kDefaultWaitMs = 5000;

    TParamChangeResponeHandler(TMemAPIBasic& server, int a, int b, int c, int kind);
    ~TParamChangeResponeHandler() override;

    // Sends the request through the server's transport and waits at most ms for the reply:
    // 0 when it came (also when it came before the wait began), 1460 on time-out.
    long wait(const std::uint8_t* request, int length, int milliseconds = kDefaultWaitMs);
    // The reply arrived, with code as the status.
    void msgReceived(long code);
    // Ends the wait with code, also when the wait has not begun yet: a termination of the
    // request's task.
    void abort(long code);
    // What a marshalling event runs on the Qt thread.
    static void DoMsgReceived_bridge(QObject* handler, int code);

    bool matches(int kind, int a, int b, int c) const;
    long status() const;

protected:
    virtual void doMsgReceived(long code);

private:
    TMemAPIBasic& m_server;
    std::shared_ptr<TReplySlot> m_slot;
    const int m_a;
    const int m_b;
    const int m_c;
    const int m_kind;
    long m_status = kTimeOut;
    bool m_replied = false;
    bool m_aborted = false;
    long m_abortCode = 0;
    mutable QMutex m_mutex;
    QWaitCondition m_condition;
};
