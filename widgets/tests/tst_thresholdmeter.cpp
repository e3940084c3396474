// The gate lamp: level against threshold to picture, the inactive picture while offline or
// off, the threshold table, the subscription with the widget's life and a reply moving it.
#include "appserver/tests/HostLoop.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"
#include "server/tests/ServerTestSupport.h"
#include "widgets/CThresholdMeter.h"
#include "widgets/tests/MeterTestKit.h"

#include <QtTest>

#include <memory>

using namespace MeterTestKit;

namespace {

const QString kLamps = QStringLiteral("CS_GTOff.png;CS_GTGreen.png;CS_GTRed.png");

std::array<UINT8, 2> bytes(int level)
{
    return {UINT8((level >> 7) & 0x7F), UINT8(level & 0x7F)};
}

} // namespace

class tst_ThresholdMeter : public QObject, protected MeterServerFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    void init() { startServer(); }
    void cleanup() { stopServer(); }

    void picturesComeFromTheLibrary()
    {
        CThresholdMeter lamp;
        lamp.setImageList(kLamps);
        QCOMPARE(lamp.imageList(), kLamps);
        QVERIFY(lamp.width() > 0);
        QCOMPARE(lamp.size(), NS_Utilities::loadPixmap(QStringLiteral("CS_GTOff.png")).size());
    }

    // With the built-in table the threshold level alone decides; offline or off shows 0.
    void levelAgainstThreshold_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("picture");
        QTest::newRow("below") << true << 1 << 999 << 2;
        QTest::newRow("at") << true << 1 << 1000 << 1;
        QTest::newRow("above") << true << 1 << 4000 << 1;
        QTest::newRow("off") << true << 0 << 4000 << 0;
        QTest::newRow("offline") << false << 1 << 4000 << 0;
        QTest::newRow("offline below") << false << 1 << 10 << 0;
    }
    void levelAgainstThreshold()
    {
        QFETCH(bool, online);
        QFETCH(int, state);
        QFETCH(int, raw);
        QFETCH(int, picture);
        CThresholdMeter lamp;
        lamp.setImageList(kLamps);
        lamp.setThresholdLevel(1000);
        lamp.onlineChange(online);
        lamp.changeState(state);
        const auto b = bytes(raw);
        lamp.process(b.data(), 0, 0);
        QCOMPARE(lamp.currentImage(), picture);
        QCOMPARE(lamp.classifyState(), QStringLiteral("CThresholdMeter//%1").arg(picture));
        // The screen shows that lamp.
        const QImage names[] = {
            NS_Utilities::loadPixmap(QStringLiteral("CS_GTOff.png")).toImage(),
            NS_Utilities::loadPixmap(QStringLiteral("CS_GTGreen.png")).toImage(),
            NS_Utilities::loadPixmap(QStringLiteral("CS_GTRed.png")).toImage()};
        const QImage onScreen = lamp.grab().toImage();
        const QPoint middle(lamp.width() / 2, lamp.height() / 2);
        QCOMPARE(onScreen.pixel(middle), names[picture].pixel(middle));
        lamp.resetMeter();
        QCOMPARE(lamp.currentImage(), 0);
    }

    // A negative threshold reads as its magnitude; one beyond the table uses its last usable
    // entry (-1 below), the one before the last index the registry answers.
    void thresholdTableEntry_data()
    {
        QTest::addColumn<int>("threshold");
        QTest::addColumn<int>("entry");
        QTest::newRow("-30") << -30 << 30;
        QTest::newRow("30") << 30 << 30;
        QTest::newRow("beyond") << 500 << -1;
    }
    void thresholdTableEntry()
    {
        QFETCH(int, threshold);
        QFETCH(int, entry);
        int n = 0;
        const std::uint16_t* table = m_server->meterTable(1, n);
        QVERIFY(table && n > 30);
        if (entry < 0)
            entry = n - 1;
        CThresholdMeter lamp;
        lamp.setImageList(kLamps);
        lamp.setMeterThresholdTableId(1);
        lamp.setNamedAddress(eqOutMeter(3));
        m_server->assignServerChannel(&lamp, 3);
        QCOMPARE(lamp.highestThresholdIndex(), n - 1);
        lamp.onlineChange(true);
        lamp.changeState(1);
        lamp.changeThreshold(threshold);
        // A 14-bit level never reaches an entry above 16383: the lamp stays below it.
        const int bound = table[entry];
        QVERIFY(bound <= 16383 || entry == n - 1);
        auto b = bytes(std::min(bound, 16384) - 1);
        lamp.process(b.data(), 0, 0);
        QCOMPARE(lamp.currentImage(), 2);
        if (bound <= 16383) {
            b = bytes(bound);
            lamp.process(b.data(), 0, 0);
            QCOMPARE(lamp.currentImage(), 1);
        }
    }

    void pictureIndexOutsideTheListIsIgnored()
    {
        CThresholdMeter lamp;
        lamp.setImageList(QStringLiteral("CS_GTOff.png;CS_GTGreen.png"));
        lamp.setThresholdLevel(1000);
        lamp.onlineChange(true);
        lamp.changeState(1);
        const auto b = bytes(0);
        lamp.process(b.data(), 0, 0); // below: picture 2, which is not there
        QCOMPARE(lamp.currentImage(), 0);
    }

    // Subscribed with notifiers for state and threshold while bound; all go with the lamp.
    void subscriptionFollowsTheWidget()
    {
        auto* lamp = new CThresholdMeter;
        lamp->setNamedAddress(eqOutMeter(3));
        lamp->setStateNamedAddress(QStringLiteral("kInputGate/kGateOn"));
        lamp->setThresholdNamedAddress(QStringLiteral("kInputGate/kGateThreshold"));
        m_server->assignServerChannel(lamp, 3);
        QCOMPARE(m_server->meterUserCount(), 1);
        QVERIFY(lamp->stateNotifier());
        QVERIFY(lamp->thresholdNotifier());
        QCOMPARE(lamp->isOnline(), m_server->online());
        lamp->disconnectMemAPI();
        QCOMPARE(m_server->meterUserCount(), 0);
        QVERIFY(!lamp->stateNotifier());
        QVERIFY(!lamp->registered());
        m_server->assignServerChannel(lamp, 3);
        QCOMPARE(m_server->meterUserCount(), 1);
        delete lamp;
        QCOMPARE(m_server->meterUserCount(), 0);
    }

    // A console reply reaches the lamp through the observer and changes its picture.
    void replyMovesTheLamp()
    {
        CThresholdMeter lamp;
        lamp.setImageList(kLamps);
        lamp.setThresholdLevel(2000);
        lamp.setNamedAddress(eqOutMeter(1));
        m_server->assignServerChannel(&lamp, 1);
        lamp.onlineChange(true);
        lamp.changeState(1);
        QCOMPARE(lamp.currentImage(), 2);
        const Bytes m = eqOutReply({0, 3074});
        m_server->read(int(m.size()), m.data());
        QTRY_COMPARE_WITH_TIMEOUT(lamp.currentImage(), 1, 1000);
        lamp.onlineChange(false);
        QCOMPARE(lamp.currentImage(), 0);
    }
};

QTEST_MAIN(tst_ThresholdMeter)
#include "tst_thresholdmeter.moc"
