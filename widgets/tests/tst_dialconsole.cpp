// A dial against the emulated console, both ends real: the user's turn reaches the console's
// state as a parameter change, and a change made at the console moves the dial.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "console/CEmulatedConsole.h"
#include "console/tests/ConsoleLink.h"
#include "server/TMemAPI.h"
#include "widgets/CDial.h"

#include <QKeyEvent>
#include <QtTest>

#include <memory>

namespace {

constexpr int kChannel = 3;

} // namespace

class tst_DialConsole : public QObject
{
    Q_OBJECT

    std::unique_ptr<CEmulatedConsole> m_console;
    // Members are declared in the order in which they depend on each other: the link is built on
    // the server and the console, and the dial is bound to the server.
    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<ConsoleLink::Link> m_link;
    std::unique_ptr<CDial> m_dial;

private slots:
    void init()
    {
        m_console = std::make_unique<CEmulatedConsole>();
        m_console->setPaced(false);
        // The unique_ptr takes over the returned object. The static_cast is not checked, so the
        // object must really be a TMemAPI.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_link = std::make_unique<ConsoleLink::Link>(*m_server, *m_console);
        m_dial = std::make_unique<CDial>(nullptr, "faderDial");
        m_dial->setNamedAddress(QStringLiteral("03kInputFader/kFader"));
        m_server->assignServerChannel(m_dial.get(), kChannel);
        runHostLoopFor(20);
    }
    void cleanup()
    {
        // Tears down in the reverse order of init(), so that the dial and the link go while the
        // objects they use still exist.
        m_dial.reset();
        m_link.reset();
        m_server.reset();
        m_console.reset();
    }

    void turnReachesTheConsole()
    {
        const int before = m_dial->value();
        QKeyEvent up(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
        QCoreApplication::sendEvent(m_dial.get(), &up);
        // Makes sure the key had an effect. A fader already at its maximum would make the wait
        // below meaningless.
        QVERIFY(m_dial->value() != before);
        const int turned = m_dial->value();
        QVERIFY(
            runHostLoopUntil([&] { return m_console->value(kInputFader, 0, kChannel) == turned; }));
        QCOMPARE(m_server->getIndParam(kInputFader, 0, kChannel), turned);
    }

    void consoleChangeMovesTheDial()
    {
        // The target must differ from the present value, or the wait would end without any change
        // having arrived.
        const int target = m_dial->value() == 250 ? 260 : 250;
        QVERIFY(m_console->set(kInputFader, 0, kChannel, target));
        QVERIFY(runHostLoopUntil([&] { return m_dial->value() == target; }));
        // Following the console writes nothing back to it.
        runHostLoopFor(50);
        // The list of sent messages is shared through the transport, so it is read under the
        // transport's mutex.
        std::lock_guard<std::mutex> lock(m_link->transport->guard);
        QVERIFY(m_link->transport->sent.empty());
    }
};

APPSERVER_TEST_MAIN(tst_DialConsole)
#include "tst_dialconsole.moc"
