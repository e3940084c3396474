#pragma once

// What the tests that need JACK share: whether a server answers, the rule for when none does, and
// a server of a test's own.

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <jack/jack.h>

#include <signal.h>
#include <sys/prctl.h>

#include <string>

namespace JackTest {

// CI asks for JACK; without it a missing server only skips.
inline bool jackRequired()
{
    return qEnvironmentVariable("EDITOR_REQUIRE_JACK") == QLatin1String("1");
}

// Whether the server of that name (or the ambient one, for none) answers, without starting one.
inline bool serverAnswers(const std::string& clientName, const std::string& server = {})
{
    jack_status_t status{};
    jack_client_t* probe =
        server.empty() ? jack_client_open(clientName.c_str(), JackNoStartServer, &status)
                       : jack_client_open(clientName.c_str(),
                                          jack_options_t(JackNoStartServer | JackServerName),
                                          &status, server.c_str());
    if (!probe)
        return false;
    jack_client_close(probe);
    return true;
}

// A JACK server of the test's own, which it may freeze; stopped whatever happens.
class PrivateServer
{
public:
    explicit PrivateServer(std::string name) : m_name(std::move(name)) {}
    ~PrivateServer() { stop(false); }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    bool start()
    {
        m_process.setProgram(QStandardPaths::findExecutable("jackd"));
        m_process.setArguments({"-n", QString::fromStdString(m_name), "--no-realtime", "-d",
                                "dummy", "-r", "48000", "-p", "256"});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // A test that dies leaves no server behind.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start();
        if (!m_process.waitForStarted(3000))
            return false;
        for (int tries = 0; tries < 50; ++tries) {
            if (serverAnswers(m_name + "_probe", m_name))
                return true;
            QTest::qWait(100);
        }
        return false;
    }
    // Killed, as a server that crashes, or asked to end; a frozen one is let go on first, or it
    // would never hear the request.
    void stop(bool kill)
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        freeze(false);
        if (kill)
            m_process.kill();
        else
            m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    const std::string& name() const { return m_name; }
    // What jackd printed, to tell why it did not start.
    QByteArray said() { return m_process.readAll(); }
    // A server that does not answer, stopped as with kill -STOP, and let go on again.
    void freeze(bool frozen)
    {
        if (m_process.state() != QProcess::NotRunning)
            ::kill(pid_t(m_process.processId()), frozen ? SIGSTOP : SIGCONT);
    }

private:
    std::string m_name;
    QProcess m_process;
};

} // namespace JackTest

// Without a JACK server a test skips, unless EDITOR_REQUIRE_JACK=1 asks for one: then it fails.
#define JACK_TEST_SKIP_OR_FAIL(skipWhy, failWhy)                                                   \
    do {                                                                                           \
        if (JackTest::jackRequired())                                                              \
            QFAIL(failWhy);                                                                        \
        QSKIP(skipWhy);                                                                            \
    } while (false)
