// The server's event filter on bound widgets and editor windows: the reset of a control by a
// Ctrl-click, the undo steps of key and wheel bursts, keys a control ignores, and the window
// state reported to the host without coming back as a host window command.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "server/CHalvrdNotifier.h"
#include "server/TMemAPI.h"
#include "server/TMemProxy.h"
#include "server/TParamInfo.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

constexpr int kSceneKind = 1;

// A control bound to one parameter of the scene kind. Copy writes its record, the resets
// write the default or the alternative default; a wheel notch or an Up key raises the value
// by one, any other key is ignored, as a control ignores keys it has no use for.
class BoundControl : public QWidget, public TMemProxy
{
public:
    BoundControl(TMemAPIBasic* server, int element, int index, int channel)
    {
        m_server = server;
        m_kind = kSceneKind;
        m_element = static_cast<std::int16_t>(element);
        m_index = static_cast<std::int16_t>(index);
        m_channel = static_cast<std::int16_t>(channel);
        m_namedAddress = QStringLiteral("FEcontrol/value");
        installEventFilter(server);
    }

    int presses = 0;
    int keys = 0;
    int wheels = 0;
    // A control that only shows (a meter) copies nothing.
    bool copies = true;

    void connectMemAPI() override {}
    QObject* proxyObject() override { return this; }
    int global() const { return TMemAPIBasic::translateElementIndex(m_kind, m_element); }
    std::int32_t value() const { return m_server->getIndParam(global(), m_index, m_channel); }
    void write(std::int32_t v)
    {
        m_server->setIndParam(global(), m_index, m_channel, v, TMemAPIBasic::dirtyAllFlags(),
                              TMemAPIBasic::kNoPost);
    }

    void process(const UINT8* data, int command, UInt32) override
    {
        auto* s = reinterpret_cast<QDataStream*>(const_cast<UINT8*>(data));
        if (command == 3 && s) {
            if (copies)
                TParamInfoWriter(*this, value(), s);
        } else if (command == 1) {
            write(m_server->getIndParamDefault(global(), m_index, m_channel));
        } else if (command == 4) {
            std::int32_t alt = 0;
            if (m_server->getIndParamAltDefault(global(), m_index, m_channel, &alt))
                write(alt);
        }
    }

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void keyPressEvent(QKeyEvent* e) override
    {
        ++keys;
        if (e->key() != Qt::Key_Up) {
            e->ignore();
            return;
        }
        write(value() + 1);
    }
    void wheelEvent(QWheelEvent*) override
    {
        ++wheels;
        write(value() + 1);
    }
};

void click(QWidget* w, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(w, &release);
}

void turn(QWidget* w)
{
    QWheelEvent e(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, 120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

void key(QWidget* w, int code)
{
    QKeyEvent e(QEvent::KeyPress, code, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The value a record stream of one record holds.
std::int32_t recordedValue(QBuffer* b)
{
    QDataStream s(b->data());
    TParamInfoReader r(&s);
    return r.ok() ? r.value : -99999;
}

} // namespace

class tst_WindowEventFilter : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    int undoSteps() const { return int(m_server->undoData().size()); }

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    // --- reset to the default ---

    void ctrlClickResets_data()
    {
        QTest::addColumn<int>("defaultKinds");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("outcome"); // default, alternative or kept

        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("ctrl") << 1 << ctrl << "default";
        QTest::newRow("ctrl+shift, one default kind") << 1 << ctrlShift << "default";
        QTest::newRow("ctrl+shift, two default kinds") << 2 << ctrlShift << "alternative";
        QTest::newRow("ctrl, two default kinds") << 2 << ctrl << "default";
        QTest::newRow("ctrl, no default") << 0 << ctrl << "kept";
        QTest::newRow("shift alone") << 2 << int(Qt::ShiftModifier) << "kept";
        QTest::newRow("plain click") << 1 << 0 << "kept";
    }
    void ctrlClickResets()
    {
        QFETCH(int, defaultKinds);
        QFETCH(int, modifiers);
        QFETCH(QString, outcome);
        BoundControl fader(m_server.get(), kInputFader, 0, 3);
        fader.setNumDefaultKind(defaultKinds);
        fader.write(600);
        const std::int32_t power = m_server->getIndParamDefault(kInputFader, 0, 3);
        std::int32_t alternative = 0;
        QVERIFY(m_server->getIndParamAltDefault(kInputFader, 0, 3, &alternative));
        QVERIFY(power != 600 && alternative != 600 && power != alternative);

        click(&fader, Qt::KeyboardModifiers(modifiers));

        if (outcome == QLatin1String("kept")) {
            QCOMPARE(fader.value(), 600);
            // An ordinary press: the control takes it.
            QCOMPARE(fader.presses, 1);
        } else {
            QCOMPARE(fader.value(), outcome == QLatin1String("default") ? power : alternative);
            QCOMPARE(fader.presses, 0);
        }
        // Every left press records the values it may change: one step, the value before.
        QCOMPARE(undoSteps(), 1);
        QCOMPARE(recordedValue(m_server->undoData().last()), 600);
        m_server->doUndo();
        QCOMPARE(fader.value(), 600);
    }

    void resetOfAControlWithoutUndoRecordsNothing()
    {
        BoundControl fader(m_server.get(), kInputFader, 0, 3);
        fader.setUndoEnable(false);
        fader.write(600);
        click(&fader, Qt::ControlModifier);
        QCOMPARE(fader.value(), m_server->getIndParamDefault(kInputFader, 0, 3));
        QCOMPARE(undoSteps(), 0);
    }

    void controlThatCopiesNothingRecordsNothing()
    {
        BoundControl meter(m_server.get(), kInputFader, 0, 3);
        meter.copies = false;
        meter.write(600);
        click(&meter, Qt::NoModifier);
        click(&meter, Qt::ControlModifier);
        turn(&meter);
        QCOMPARE(undoSteps(), 0);
    }

    void disabledControlIsLeftToItself()
    {
        BoundControl fader(m_server.get(), kInputFader, 0, 3);
        fader.setDisabledUI(true);
        fader.write(600);
        click(&fader, Qt::ControlModifier);
        turn(&fader);
        QCOMPARE(fader.presses, 1);
        QCOMPARE(fader.wheels, 1);
        QCOMPARE(undoSteps(), 0);
    }

    // --- undo steps of key and wheel bursts ---

    void burstOnOneControlIsOneStep_data()
    {
        QTest::addColumn<bool>("wheel");
        QTest::newRow("wheel turns") << true;
        QTest::newRow("key presses") << false;
    }
    void burstOnOneControlIsOneStep()
    {
        QFETCH(bool, wheel);
        const auto edit = [wheel](QWidget* w) {
            if (wheel)
                turn(w);
            else
                key(w, Qt::Key_Up);
        };
        BoundControl first(m_server.get(), kInputFader, 0, 3);
        BoundControl second(m_server.get(), kInputFader, 0, 4);
        first.write(100);
        second.write(200);

        for (int i = 0; i < 5; ++i)
            edit(&first);
        QCOMPARE(first.value(), 105);
        // Each event reached the control once.
        QCOMPARE(wheel ? first.wheels : first.keys, 5);
        QCOMPARE(undoSteps(), 1);
        QCOMPARE(recordedValue(m_server->undoData().last()), 100);

        // Another control starts a step of its own.
        edit(&second);
        edit(&second);
        QCOMPARE(undoSteps(), 2);
        QCOMPARE(recordedValue(m_server->undoData().last()), 200);

        // Back on the first: a new step as well.
        edit(&first);
        QCOMPARE(undoSteps(), 3);
        QCOMPARE(recordedValue(m_server->undoData().last()), 105);

        // Undo takes each burst back whole.
        m_server->doUndo();
        QCOMPARE(first.value(), 105);
        m_server->doUndo();
        QCOMPARE(second.value(), 200);
        m_server->doUndo();
        QCOMPARE(first.value(), 100);
    }

    void burstEndsWhenItsTimeRunsOut()
    {
        BoundControl fader(m_server.get(), kInputFader, 0, 3);
        fader.write(100);
        turn(&fader);
        turn(&fader);
        QCOMPARE(undoSteps(), 1);
        // A pause longer than half the cursor's flash time ends the burst, also after a single
        // turn, so that two separate turns are never one step.
        const int pause = QApplication::cursorFlashTime() / 2 + 50;
        runHostLoopFor(pause);
        QVERIFY(!m_server->lastEditedProxy());
        turn(&fader);
        QCOMPARE(undoSteps(), 2);
        runHostLoopFor(pause);
        turn(&fader);
        QCOMPARE(undoSteps(), 3);
        QCOMPARE(recordedValue(m_server->undoData().last()), 103);
    }

    void ignoredKeyRecordsNothing()
    {
        QWidget parent;
        BoundControl fader(m_server.get(), kInputFader, 0, 3);
        fader.setParent(&parent);
        fader.write(100);
        key(&fader, Qt::Key_A);
        QCOMPARE(undoSteps(), 0);
        // The control saw it once, not again after the filter let it go.
        QCOMPARE(fader.keys, 1);
        QCOMPARE(fader.value(), 100);
    }

    void keyThatChangesNothingRecordsNothing()
    {
        BoundControl fader(m_server.get(), kInputFader, 0, 3);
        const std::int32_t top = m_server->getIndParamMax(kInputFader, 0, 3);
        fader.write(top);
        // The model refuses a value above the top: nothing changed, nothing to undo.
        key(&fader, Qt::Key_Up);
        QCOMPARE(fader.value(), top);
        QCOMPARE(undoSteps(), 0);
    }

    // --- window state for the host ---

    void windowStateReachesTheHostOnce()
    {
        const QString address = QStringLiteral("00kHlvrdWindow/kHlvrdWinLayer");
        // The host command notifier of the menu bar, which the dispatch answers.
        auto* command = new CHalvrdNotifier(m_server.get());
        command->setNamedAddress(address);
        m_server->assignServerChannel(command, 0);
        QList<int> commands;
        int unblocked = 0;
        connect(command, &CSimpleNotifier::valueChanged, this, [&](int value) {
            commands << value;
            if (!m_server->halvrdCommandsBlocked())
                ++unblocked;
        });

        QWidget window;
        window.installEventFilter(m_server.get());
        auto* own = new CHalvrdNotifier(&window);
        own->setNamedAddress(address);
        m_server->assignServerChannel(own, 0);
        const int global = own->globalElement();
        const auto state = [&] { return m_server->getIndParam(global, own->index(), 0); };

        window.show();
        QCOMPARE(state(), 1);
        // The window parameters are one bit: the model refuses the front state 2, and the
        // window reads as open.
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(&window, &in);
        QCOMPARE(state(), 1);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(&window, &out);
        QCOMPARE(state(), 1);
        window.hide();
        QCOMPARE(state(), 0);
        // A hidden window loses the focus after its hide: it still reads as hidden.
        QCoreApplication::sendEvent(&window, &out);
        QCOMPARE(state(), 0);
        window.show();
        QCOMPARE(state(), 1);
        runHostLoopFor(20);
        // Each state reached the command notifier, while commands were blocked.
        QVERIFY(commands.contains(0));
        QCOMPARE(commands.last(), 1);
        QCOMPARE(unblocked, 0);
        QVERIFY(!m_server->halvrdCommandsBlocked());
    }
};

APPSERVER_TEST_MAIN(tst_WindowEventFilter)
#include "tst_windoweventfilter.moc"
