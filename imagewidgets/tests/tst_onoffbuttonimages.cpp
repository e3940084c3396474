// The image toggle key against a real console server: the frames its strip gives each state,
// the frame it shows of the model, its sensitive area and press frame, and the refer list.
// What it writes, shows and asks as a toggle, bit-mask or select key is the shared key logic's,
// tested once with the picture key in the widgets' tests.
#include "ChoiceTestKit.h"
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "server/TParamInfo.h"
#include "widgets/tests/ConsoleModelKit.h"

#include <QDataStream>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace ChoiceTestKit;

namespace {

// Channel 3 and not 0, so a key that ignored the channel it was assigned would work on another
// cell than the one the checks look at.
constexpr int kChannel = 3;

// Names the same parameter that the tests set and read by number as kInputChannelOn, 0, kChannel.
// The two forms must keep pointing at one cell, or a key would follow a value that no test
// touches.
const QString kOnAddress = QStringLiteral("03kInputChannelOn/kChannelOn");
// A second parameter for the refer list.
const QString kWideAddress = QStringLiteral("03kInputFader/kFader");

} // namespace

// QtTest runs init() and cleanup() around each test function and each data row, so a row starts
// with a fresh server. The keys are locals of the test function and are gone before cleanup()
// stops the server. Tests of pure looks build an unassigned key; the others bind one, move the
// model or the mouse, and compare the key's state, its picture and the parameter.
class tst_OnOffButtonImages : public QObject, protected ConsoleModelKit
{
    Q_OBJECT

    std::unique_ptr<COnOffButtonImages> button(const QString& address, int windowChannel = kChannel,
                                               int frames = 3)
    {
        // A test that needs a starting value sets it before calling this, because the bound key is
        // expected to show the model's value as soon as it returns. The caller owns the key; the
        // server gets a plain pointer.
        auto b = std::make_unique<COnOffButtonImages>(nullptr, "key");
        b->setnSubImages(frames);
        b->setImage(verticalStrip(frames));
        // The address comes before the assignment, so the key already knows its parameter when it
        // meets the server.
        b->setNamedAddress(address);
        m_server->assignServerChannel(b.get(), windowChannel);
        return b;
    }

private slots:
    void init()
    {
        startServer();
        // The pixmap cache is shared by the whole process. Emptying it keeps a picture cached by
        // one row from being painted in the next.
        QPixmapCache::clear();
    }
    // Runs after a failed check too, since a failing QVERIFY or QCOMPARE just returns from the
    // test function.
    void cleanup() { stopServer(); }

    void constructedButtonIsAnUnboundToggle()
    {
        COnOffButtonImages b(nullptr, "key");
        QVERIFY(b.isCheckable());
        QCOMPARE(b.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(b.nSubImages(), 3);
        // A null rectangle stands for no restriction: the "no area" row of sensitiveArea() shows
        // that the whole button then counts.
        QVERIFY(b.effective().isNull());
        // Without a server a click toggles the look and writes nothing.
        click(&b);
        QVERIFY(b.isOn());
    }

    void framesOfTheStrip_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<int>("off");
        QTest::addColumn<int>("on");
        QTest::addColumn<int>("pressedOn");
        QTest::addColumn<int>("pressedOff");
        QTest::newRow("2") << 2 << false << 0 << 1 << 0 << 1;
        // Reverse swaps off with on, and the two pressed frames with each other. In a strip of 3
        // both pressed states share the middle frame 1, so there only off and on trade places.
        QTest::newRow("2 reversed") << 2 << true << 1 << 0 << 1 << 0;
        QTest::newRow("3") << 3 << false << 0 << 2 << 1 << 1;
        QTest::newRow("3 reversed") << 3 << true << 2 << 0 << 1 << 1;
        // Four frames form two halves, 0-1 for off and 2-3 for on. The pressed frame comes from
        // the half the click leads to: a key that is on shows 1 while held, one that is off shows
        // 3. Six frames work the same way with halves 0-2 and 3-5, giving pressed frames 1 and 4.
        QTest::newRow("4") << 4 << false << 0 << 2 << 1 << 3;
        QTest::newRow("4 reversed") << 4 << true << 2 << 0 << 3 << 1;
        QTest::newRow("5") << 5 << false << 0 << 4 << 2 << 2;
        QTest::newRow("6") << 6 << false << 0 << 3 << 1 << 4;
    }
    void framesOfTheStrip()
    {
        QFETCH(int, frames);
        QFETCH(bool, reverse);
        QFETCH(int, off);
        QFETCH(int, on);
        QFETCH(int, pressedOn);
        QFETCH(int, pressedOff);
        COnOffButtonImages b(nullptr, "key");
        b.setImage(verticalStrip(frames));
        b.setnSubImages(frames);
        b.setReverse(reverse);
        // The button takes the size of one frame, not of the strip: 6 frames make a strip 20 x 60
        // and still a button 20 x 10.
        QCOMPARE(b.size(), QSize(20, 10));
        QCOMPARE(b.offIndex(), off);
        QCOMPARE(b.onIndex(), on);
        QCOMPARE(b.pressedOnIndex(), pressedOn);
        QCOMPARE(b.pressedOffIndex(), pressedOff);
        // What the button paints is the frame of its state.
        QCOMPARE(paintedFrame(&b), off);
        b.setOn(true);
        QCOMPARE(paintedFrame(&b), on);
        press(&b);
        QCOMPARE(paintedFrame(&b), pressedOn);
    }

    void noFrameCountShowsTheWholeStrip()
    {
        COnOffButtonImages b(nullptr, "key");
        b.setImage(verticalStrip(3));
        // The default count of 3 would cut this strip into frames 10 high. A count of 0 cuts
        // nothing, so the button grows to the full 30.
        b.setnSubImages(0);
        QCOMPARE(b.size(), QSize(20, 30));
    }

    void missingStripShowsAPlaceholder()
    {
        COnOffButtonImages b(nullptr, "key");
        // A null pixmap has no size to offer, so the size given here must survive setImage().
        b.resize(20, 10);
        b.setImage(QPixmap());
        QCOMPARE(b.size(), QSize(20, 10));
        const QImage shot = b.grab().toImage();
        // The placeholder's crossed frame, not an empty face.
        QCOMPARE(shot.pixelColor(0, 0), QColor(0xd0, 0x30, 0x30));
        QCOMPARE(shot.pixelColor(19, 9), QColor(0xd0, 0x30, 0x30));
        // In row 2 of a 20 x 10 face the diagonals pass near columns 4 and 15, so column 10 lies
        // between them and shows the ground colour.
        QCOMPARE(shot.pixelColor(10, 2), QColor(0x30, 0x30, 0x30));
    }

    // The strip's frame follows the model's value, which the shared key logic reads.
    void stateFrameFollowsTheModel()
    {
        setQuietly(kInputChannelOn, 0, kChannel, 1);
        auto b = button(kOnAddress);
        QVERIFY(b->isOn());
        QCOMPARE(erasedFrame(b.get()), b->onIndex());
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        // The quiet change does not have to reach the key by itself; the test makes it read the
        // model again, so no event loop is needed.
        b->reloadMemoryAPIValues();
        QVERIFY(!b->isOn());
        QCOMPARE(erasedFrame(b.get()), b->offIndex());
    }

    void sensitiveArea_data()
    {
        QTest::addColumn<QRect>("effective");
        QTest::addColumn<QPoint>("pressAt");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<bool>("toggles");
        // The left half of the 20 x 10 button: (5, 5) lies inside it and (15, 5) outside. A click
        // counts when both its press and its release are inside.
        const QRect left(0, 0, 10, 10);
        QTest::newRow("no area") << QRect() << QPoint(15, 5) << QPoint(15, 5) << true;
        QTest::newRow("inside") << left << QPoint(5, 5) << QPoint(5, 5) << true;
        QTest::newRow("press outside") << left << QPoint(15, 5) << QPoint(5, 5) << false;
        QTest::newRow("release outside") << left << QPoint(5, 5) << QPoint(15, 5) << false;
        // An inverted rectangle is no area: the whole button counts.
        QTest::newRow("inverted area")
            << QRect(QPoint(9, 9), QPoint(2, 2)) << QPoint(15, 5) << QPoint(15, 5) << true;
    }
    void sensitiveArea()
    {
        QFETCH(QRect, effective);
        QFETCH(QPoint, pressAt);
        QFETCH(QPoint, releaseAt);
        QFETCH(bool, toggles);
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        auto b = button(kOnAddress);
        // The inverted rectangle has a width of 2 - 9 + 1 = -6. QRect calls that invalid but not
        // null, so testing for a null area alone would not let this row toggle.
        b->setEffective(effective);
        clearConsoleMark(kInputChannelOn, 0, kChannel);
        press(b.get(), pressAt);
        release(b.get(), releaseAt);
        QCOMPARE(b->isOn(), toggles);
        QCOMPARE(param(kInputChannelOn, 0, kChannel), toggles ? 1 : 0);
        // Also holds when the release came outside the area: the key must not stay down after a
        // click that did not count.
        QVERIFY(!b->isDown());
    }

    void pressFrameStaysForTheClickDelay()
    {
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        // Four frames, because there the pressed frames differ, 3 for off and 1 for on. With 3
        // frames both are frame 1, and the checks below could not tell them apart.
        auto b = button(kOnAddress, kChannel, 4);
        b->setClickDelay(200);
        press(b.get());
        QCOMPARE(paintedFrame(b.get()), b->pressedOffIndex());
        QElapsedTimer clock;
        // Started before the release, so the measured time cannot come out shorter than the delay
        // itself. The bound of 195 leaves 5 ms for a timer that fires a little early.
        clock.start();
        release(b.get());
        QVERIFY(b->isOn());
        QVERIFY(b->isPressedShown());
        // The state changes at the release while the press look stays, so the picture moves from
        // frame 3 to frame 1 before it settles on the on frame, 2.
        QCOMPARE(paintedFrame(b.get()), b->pressedOnIndex());
        // A second press during the delay is ignored.
        click(b.get());
        QVERIFY(b->isOn());
        QVERIFY(QTest::qWaitFor([&] { return !b->isPressedShown(); }, 2000));
        QVERIFY(clock.elapsed() >= 195);
        QCOMPARE(erasedFrame(b.get()), b->onIndex());
    }

    void referListStandsForItsGroup()
    {
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        // A value unlike the 0 of the first parameter, so the copied records show which entry each
        // one came from.
        setQuietly(kInputFader, 0, kChannel, 77);
        auto b = std::make_unique<COnOffButtonImages>(nullptr, "key");
        b->setImage(verticalStrip(3));
        b->setNamedAddress(kOnAddress);
        // Entries are separated by semicolons. The list must be in place before the assignment
        // below, which is why this key is not made by button(). Two entries give two notifiers.
        b->setReferNamedAddressList(kOnAddress + QLatin1Char(';') + kWideAddress);
        m_server->assignServerChannel(b.get(), kChannel);
        QCOMPARE(b->referNotifierCount(), 2);
        clearConsoleMark(kInputChannelOn, 0, kChannel);

        // Its own parameter is never written.
        click(b.get());
        QVERIFY(b->isOn());
        QCOMPARE(param(kInputChannelOn, 0, kChannel), 0);
        QVERIFY(!markedForConsole(kInputChannelOn, 0, kChannel));

        // Reset is the group's to do.
        QSignalSpy reset(b.get(), &COnOffButtonImages::reset2Defaults);
        b->reset2defaults(0);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(param(kInputChannelOn, 0, kChannel), 0);

        // Copy writes one record per entry, with the entry's value.
        QByteArray copied;
        {
            // The inner block ends the writing stream before the bytes are read back.
            QDataStream out(&copied, QIODevice::WriteOnly);
            b->copyParameters(out, 0);
        }
        QDataStream in(copied);
        // Both readers share one stream, so the order of these two declarations decides which
        // record each one gets.
        TParamInfoReader first(&in);
        TParamInfoReader second(&in);
        QVERIFY(first.ok());
        QVERIFY(second.ok());
        QCOMPARE(int(first.value), 0);
        QCOMPARE(int(second.value), 77);
    }

    void referListWithoutAddressBindsTheEffect()
    {
        COnOffButtonImages b(nullptr, "key");
        b.setReferNamedAddressList(kOnAddress);
        QCOMPARE(b.namedAddress(), QStringLiteral("FEkEffect/"));
    }
};

APPSERVER_TEST_MAIN(tst_OnOffButtonImages)
#include "tst_onoffbuttonimages.moc"
