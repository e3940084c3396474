// The state lamp against a real console server: the picture of each value, the placeholder of
// the missing pictures, its clicks with the channel, and the value that only its parameter
// changes.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "images/CImageServer.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "qt3compat/qerasepixmap.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"
#include "widgets/StateDisplayWidget.h"

#include <QDataStream>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

constexpr int kChannel = 3;
// The leading 03 is the channel in hexadecimal and equals kChannel, and gateIndex() is the index
// of the named parameter. The three have to agree, or the lamp and the helpers that write the
// parameter would look at different values.
const QString kAddress = QStringLiteral("03kInputGate/kGateKeyCh");
const QString kFirst = QStringLiteral("R_C_ON.png");
const QString kSecond = QStringLiteral("MS_1_24On.png");

QImage picture(const QString& name)
{
    return NS_Utilities::loadPixmap(name).toImage();
}

void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(2, 2), QPointF(w->mapToGlobal(QPoint(2, 2))), button, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// Each test has a server of its own, so parameters start from the server's initial values and no
// console marks are left from an earlier test; this is why no helper here clears marks. The
// picture library is shared by the whole run.
class tst_StateDisplayWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    int gateIndex() const { return 4; }
    std::int32_t keyCh() const { return m_server->getIndParam(kInputGate, gateIndex(), kChannel); }
    // Goes past the server straight to the element, so the lamp is not told. A lamp built
    // afterwards shows the value; an existing one keeps what it had until something makes it read
    // again.
    void setQuietly(std::int32_t v)
    {
        m_server->memory()->GetElements()[kInputGate]->SetIndParam(std::uint32_t(kChannel),
                                                                   gateIndex(), v, 0);
    }
    bool markedForConsole()
    {
        return m_server->getIndParamDirty(kInputGate, gateIndex(), kChannel, TMemAPI::hvFlags(),
                                          0) != 0;
    }
    // The lamp reads its parameter while it is bound, so a test stores the starting value first.
    // The address prefix decides whether windowChannel counts: 03 fixes channel 3, FE takes the
    // window's.
    std::unique_ptr<StateDisplayWidget> lamp(const QString& address = kAddress,
                                             int windowChannel = kChannel)
    {
        auto w = std::make_unique<StateDisplayWidget>(nullptr, "lamp");
        w->setImageList(kFirst + QLatin1Char(';') + kSecond);
        w->setNamedAddress(address);
        m_server->assignServerChannel(w.get(), windowChannel);
        return w;
    }

    CImageServer* m_images = nullptr;

private slots:
    // The picture library answers while it is in use.
    void initTestCase() { m_images = CImageServer::Instance(); }
    void cleanupTestCase() { m_images->release(); }
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    void constructedLamp()
    {
        StateDisplayWidget w(nullptr, "lamp");
        QCOMPARE(w.value(), int(0xDEADBEEF));
        QVERIFY(!w.isUndoEnable());
        QCOMPARE(w.numDefaultKind(), 0);
        QCOMPARE(w.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(w.sizeHint(), QSize(15, 15));
        QVERIFY(!NS_Utilities::loadPixmap(StateDisplayWidget::placeholderName()).isNull());
    }

    void missingPicturesShowThePlaceholder()
    {
        StateDisplayWidget w(nullptr, "lamp");
        // The empty entry between the two semicolons is dropped and takes no slot, while the name
        // that cannot be loaded keeps its own. So kSecond lands in slot 2, not 3, and slot 1 shows
        // the placeholder.
        w.setImageList(kFirst + QStringLiteral(";NoSuchPicture.png;;") + kSecond);
        QCOMPARE(w.imageList(), kFirst + QStringLiteral(";NoSuchPicture.png;") + kSecond);
        const QImage placeholder = picture(StateDisplayWidget::placeholderName());
        QCOMPARE(w.pixmapObject(0).toImage(), picture(kFirst));
        QCOMPARE(w.pixmapObject(2).toImage(), picture(kSecond));
        for (int slot : {1, 3, 4, 5, 6, 7, 8})
            QCOMPARE(w.pixmapObject(slot).toImage(), placeholder);
        w.setValue(5);
        QCOMPARE(Qt3::erasePixmap(&w).toImage(), placeholder);
        // The size comes from slot 0 even while slot 5 is on show.
        QCOMPARE(w.sizeHint(), picture(kFirst).size());
    }

    // With boolean logic a value other than 0 selects slot 1, so 7 and -1 give kSecond. Without it
    // the value is the slot, limited to 0..8: 12 becomes 8, which the two-name list leaves at the
    // placeholder, and -3 becomes 0, which is kFirst.
    void pictureOfAValue_data()
    {
        QTest::addColumn<bool>("booleanLogic");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        const QString placeholder = StateDisplayWidget::placeholderName();
        QTest::newRow("boolean 7") << true << 7 << kSecond;
        QTest::newRow("boolean 0") << true << 0 << kFirst;
        QTest::newRow("boolean -1") << true << -1 << kSecond;
        QTest::newRow("plain 1") << false << 1 << kSecond;
        QTest::newRow("plain 7") << false << 7 << placeholder;
        QTest::newRow("plain 12 is limited to 8") << false << 12 << placeholder;
        QTest::newRow("plain -3 is limited to 0") << false << -3 << kFirst;
    }
    void pictureOfAValue()
    {
        QFETCH(bool, booleanLogic);
        QFETCH(int, value);
        QFETCH(QString, shown);
        StateDisplayWidget w(nullptr, "lamp");
        w.setBooleanLogic(booleanLogic);
        w.setImageList(kFirst + QLatin1Char(';') + kSecond);
        // Checks the lookup first and then what the widget has as its background after setValue(),
        // since the two could go apart.
        QCOMPARE(w.pixmapObject(value).toImage(), picture(shown));
        w.setValue(value);
        QCOMPARE(Qt3::erasePixmap(&w).toImage(), picture(shown));
    }

    void aLaterListKeepsTheSlotsItDoesNotName()
    {
        StateDisplayWidget w(nullptr, "lamp");
        w.setImageList(kFirst + QLatin1Char(';') + kFirst + QLatin1Char(';') + kFirst);
        // One name replaces slot 0 only. Slots 1 and 2 keep the pictures of the first list, and
        // slot 3, which neither list names, still has the placeholder.
        w.setImageList(kSecond);
        QCOMPARE(w.pixmapObject(0).toImage(), picture(kSecond));
        QCOMPARE(w.pixmapObject(1).toImage(), picture(kFirst));
        QCOMPARE(w.pixmapObject(2).toImage(), picture(kFirst));
        QCOMPARE(w.pixmapObject(3).toImage(), picture(StateDisplayWidget::placeholderName()));
    }

    void showsTheParameterAndFollowsItsChanges()
    {
        setQuietly(1);
        auto w = lamp();
        QCOMPARE(w->value(), 1);
        QCOMPARE(Qt3::erasePixmap(w.get()).toImage(), picture(kSecond));
        m_server->setIndParam(kInputGate, gateIndex(), kChannel, 0, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputGate, gateIndex(), kChannel);
        // The new value reaches the lamp through the host loop, so the test has to let it run
        // before it looks.
        QVERIFY(runHostLoopUntil([&] { return w->value() == 0; }));
        QCOMPARE(Qt3::erasePixmap(w.get()).toImage(), picture(kFirst));
        QVERIFY(!markedForConsole());
    }

    void notificationOffTheQtThreadIsHandledOnIt()
    {
        setQuietly(1);
        auto w = lamp();
        setQuietly(2);
        StateDisplayWidget* raw = w.get();
        std::thread([raw] { raw->process(nullptr, 0, 0); }).join();
        // The call from the other thread is over, yet the lamp still shows 1: it has only queued
        // the update, and the read of 2 happens once the host loop runs here.
        QCOMPARE(w->value(), 1);
        QVERIFY(runHostLoopUntil([&] { return w->value() == 2; }));
    }

    void resetCopyAndPasteLeaveTheLampAlone()
    {
        setQuietly(2);
        auto w = lamp();
        // If the default were 2 as well, a reset that did write would go unnoticed.
        QVERIFY(m_server->getIndParamDefault(kInputGate, gateIndex(), kChannel) != 2);
        w->reset2defaults(0);
        QByteArray copied;
        {
            QDataStream out(&copied, QIODevice::WriteOnly);
            w->copyParameters(out, 0);
        }
        QVERIFY(copied.isEmpty());
        QCOMPARE(keyCh(), 2);
        QCOMPARE(w->value(), 2);
        QVERIFY(!markedForConsole());
    }

    void valueFromDataWritesAndTheEchoShows()
    {
        setQuietly(0);
        auto w = lamp();
        w->setValueFromData(1);
        // The write and the console mark are there on return, but the lamp's own value changes
        // with the notification that comes back.
        QCOMPARE(keyCh(), 1);
        QVERIFY(markedForConsole());
        QVERIFY(runHostLoopUntil([&] { return w->value() == 1; }));
    }

    void clicksReportTheChannel_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("pressFirst");
        QTest::addColumn<bool>("reported");
        QTest::newRow("left press and release") << int(Qt::LeftButton) << true << true;
        QTest::newRow("right press and release") << int(Qt::RightButton) << true << false;
        QTest::newRow("release alone") << int(Qt::LeftButton) << false << false;
    }
    void clicksReportTheChannel()
    {
        QFETCH(int, button);
        QFETCH(bool, pressFirst);
        QFETCH(bool, reported);
        setQuietly(0);
        // One entry per window channel: the window channel comes back.
        auto w = lamp(QStringLiteral("FEkInputGate/kGateKeyCh"), 7);
        // The spy must exist before the mouse events, because the signal comes during sendEvent().
        QSignalSpy clicked(w.get(), &StateDisplayWidget::clicked);
        if (pressFirst)
            sendMouse(w.get(), QEvent::MouseButtonPress, Qt::MouseButton(button));
        sendMouse(w.get(), QEvent::MouseButtonRelease, Qt::MouseButton(button));
        QCOMPARE(clicked.count(), reported ? 1 : 0);
        if (reported)
            QCOMPARE(clicked.first().at(0).toInt(), 7);
        // A click changes no value.
        QCOMPARE(w->value(), 0);
        QVERIFY(!markedForConsole());
    }

    void addressOfNoParameterDisablesTheLamp()
    {
        auto w = lamp(QStringLiteral("03kNoSuchElement/kNoSuchParameter"));
        QVERIFY(!w->isEnabled());
        // The parameter starts at 0 in the new server, so a 1 afterwards would mean that the lamp
        // wrote after all.
        w->setValueFromData(1);
        QCOMPARE(keyCh(), 0);
    }
};

APPSERVER_TEST_MAIN(tst_StateDisplayWidget)

#include "tst_statedisplaywidget.moc"
