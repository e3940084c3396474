// What the three meters share, through each of them: the subscription to the meter observer for
// the widget's life and its renewal, the end of it at disconnection, and copy, paste and reset,
// which a meter never writes.
#include "appserver/tests/HostLoop.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "server/TMemAPI.h"
#include "server/TMeterObserverProxy.h"
#include "widgets/CMeter.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CThresholdMeter.h"
#include "widgets/tests/MeterTestKit.h"

#include <QDataStream>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace MeterTestKit;

namespace {

// The group key of the EQ-out meters.
constexpr std::uint32_t kEqOutGroup = 0x00010010u;

std::unique_ptr<CMeterWidget> newMeter(const QString& kind)
{
    if (kind == QLatin1String("bar"))
        return std::make_unique<CMeter>();
    if (kind == QLatin1String("picture"))
        return std::make_unique<CPixmapMeter>();
    return std::make_unique<CThresholdMeter>();
}

void addMeterRows()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"bar", "picture", "lamp"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

} // namespace

class tst_MeterWidget : public QObject, protected MeterServerFixture
{
    Q_OBJECT

    // A meter of the kind on channel 3's EQ-out meter.
    std::unique_ptr<CMeterWidget> boundMeter(const QString& kind)
    {
        auto meter = newMeter(kind);
        meter->setNamedAddress(eqOutMeter(3));
        m_server->assignServerChannel(meter.get(), 3);
        return meter;
    }

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    void init() { startServer(); }
    void cleanup() { stopServer(); }

    // The meter asks for its meter group while it lives; the renewal stops with it.
    void subscriptionFollowsTheWidget_data() { addMeterRows(); }
    void subscriptionFollowsTheWidget()
    {
        QFETCH(QString, kind);
        auto meter = boundMeter(kind);
        QCOMPARE(m_server->meterUserCount(), 1);
        QCOMPARE(meterRequests(kEqOutGroup), 1);
        QTimer* renewal = m_server->meterObserver()->meterRequestTimer();
        QVERIFY(renewal->isActive());
        meter.reset();
        QCOMPARE(m_server->meterUserCount(), 0);
        renewal->stop();
        QMetaObject::invokeMethod(renewal, "timeout");
        QCOMPARE(meterRequests(kEqOutGroup), 1);
        QVERIFY(!renewal->isActive());
    }

    void disconnectEndsTheSubscription_data() { addMeterRows(); }
    void disconnectEndsTheSubscription()
    {
        QFETCH(QString, kind);
        auto meter = boundMeter(kind);
        QCOMPARE(m_server->meterUserCount(), 1);
        meter->disconnectMemAPI();
        QCOMPARE(m_server->meterUserCount(), 0);
        QVERIFY(!meter->registered());
    }

    void copyPasteResetWriteNothing_data() { addMeterRows(); }
    void copyPasteResetWriteNothing()
    {
        QFETCH(QString, kind);
        auto meter = boundMeter(kind);
        m_sent.clear();
        meter->reset2defaults(0);
        QByteArray buffer;
        QDataStream s(&buffer, QIODevice::WriteOnly);
        meter->copyParameters(s, 0);
        QVERIFY(buffer.isEmpty());
        QDataStream in(buffer);
        meter->pasteParameters(in, 0);
        QCOMPARE(m_sent.size(), std::size_t(0));
    }
};

QTEST_MAIN(tst_MeterWidget)
#include "tst_meterwidget.moc"
