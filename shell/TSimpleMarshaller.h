#pragma once

#include "shell/ComInterfaces.h"

#include <QObject>

#include <atomic>

// One host call carried over to the Qt thread: holds the call's target and arguments
// until a marshalling event runs it there, and hands the result to a caller that waits.
class TSimpleMarshaller : public QObject
{
    Q_OBJECT

public:
    // How long a synchronous caller waits for the Qt thread before it gives up.
    static constexpr int kSynchronousTimeoutMs = 10000;
    static constexpr int kPollIntervalMs = 50;

    // counted: the marshaller holds a reference of target while it lives. A target that
    // is being destroyed is passed uncounted: a reference would bring it back to life.
    TSimpleMarshaller(IUnknown* target, bool counted = true);
    ~TSimpleMarshaller() override;

    void setAsynchronous(bool asynchronous) { m_asynchronous = asynchronous; }
    bool asynchronous() const { return m_asynchronous; }

    // Posts the marshalling event that runs function for this marshaller on the Qt
    // thread, then answers statusCode(asynchronous); E_FAIL, and the marshaller deleted,
    // when there is no Qt thread to run it.
    HRESULT post(void (*function)(QObject*), bool asynchronous);

    // Synchronous: waits until the call has run, at most kSynchronousTimeoutMs, and
    // answers its result (E_FAIL when it did not run in time). Asynchronous: 0 at once.
    // After a synchronous call the marshaller belongs to the Qt thread, which deletes it.
    HRESULT statusCode(bool asynchronous);

    // The call has run.
    void releaseWaitCondition();

    IUnknown* target() const { return m_target; }

protected:
    // The body of every subclass's marshall(), run on the Qt thread: an object that is
    // not a Params is left alone, a call its waiting caller has given up is not run, and
    // a call that ran releases its caller.
    template <class Params, class Call>
    static void runCall(QObject* object, Call call)
    {
        auto* self = qobject_cast<Params*>(object);
        if (!self || !self->beginCall())
            return;
        call(*self);
        self->releaseWaitCondition();
    }

    // False when the waiting caller has given up, and the call must not run any more.
    bool beginCall();

    std::int32_t m_status = 0;

private:
    enum State
    {
        Pending,
        Running,
        Done,
        Abandoned,
    };

    IUnknown* m_target;
    bool m_counted;
    bool m_asynchronous = false;
    std::int32_t m_done = 0; // changed only with InterlockedExchangeAdd
    std::atomic<int> m_state{Pending};
};

// Deletes a marshaller 2,000 ms after its synchronous caller has read its status.
void deleteLater_bridge(QObject* object);
