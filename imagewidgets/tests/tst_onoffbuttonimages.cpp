// The image toggle key against a real console server: the frames its strip gives each state,
// what it writes for on and off, what it shows of the model without writing it back, its
// sensitive area, press frame and question, the refer list, and the select keys.
#include "ChoiceTestKit.h"
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "server/TParamInfo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDataStream>
#include <QMessageBox>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <thread>

using namespace ChoiceTestKit;

namespace {

constexpr int kChannel = 3;
constexpr int kKeySelectSelCh = 24;
constexpr int kKeySelectSelStereo = 33;

const QString kOnAddress = QStringLiteral("03kInputChannelOn/kChannelOn");
// A wide parameter for the on-values and the bits.
const QString kWideAddress = QStringLiteral("03kInputFader/kFader");

QString selectAddress(int c)
{
    return QStringLiteral("%1kBackupKeySelect/kKeySelectSelCh")
        .arg(QString::number(c, 16).rightJustified(2, QLatin1Char('0')).toUpper());
}

// Answers the next modal question with button, keeping its text.
void answerQuestion(QMessageBox::StandardButton button, QString* text)
{
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        *text = box->text();
        box->button(button)->click();
    });
}

} // namespace

class tst_OnOffButtonImages : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    std::int32_t param(int element, int channel = kChannel) const
    {
        return m_server->getIndParam(element, 0, channel);
    }
    void setQuietly(int element, int index, int channel, std::int32_t v)
    {
        m_server->memory()->GetElements()[element]->SetIndParam(std::uint32_t(channel), index, v,
                                                                0);
    }
    bool markedForConsole(int element, int channel = kChannel)
    {
        return m_server->getIndParamDirty(element, 0, channel, TMemAPI::hvFlags(), 0) != 0;
    }
    void clearConsoleMark(int element, int channel = kChannel)
    {
        m_server->getIndParamDirty(element, 0, channel, TMemAPI::hvFlags(), 1);
    }
    std::unique_ptr<COnOffButtonImages> button(const QString& address, int windowChannel = kChannel,
                                               bool selectMode = false, int frames = 3)
    {
        auto b = std::make_unique<COnOffButtonImages>(nullptr, "key");
        b->setnSubImages(frames);
        b->setImage(verticalStrip(frames));
        b->setSelectMode(selectMode);
        b->setNamedAddress(address);
        m_server->assignServerChannel(b.get(), windowChannel);
        return b;
    }

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        QPixmapCache::clear();
    }
    void cleanup() { m_server.reset(); }

    void constructedButtonIsAnUnboundToggle()
    {
        COnOffButtonImages b(nullptr, "key");
        QVERIFY(b.isCheckable());
        QCOMPARE(b.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(b.nSubImages(), 3);
        QCOMPARE(b.clickDelay(), 100);
        QCOMPARE(b.selectChannel(), -1);
        QCOMPARE(b.numDefaultKind(), 0);
        QVERIFY(b.effective().isNull());
        QCOMPARE(b.onStateTrigger(), COnOffButtonImages::buttonRelease);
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
        QTest::newRow("2 reversed") << 2 << true << 1 << 0 << 1 << 0;
        QTest::newRow("3") << 3 << false << 0 << 2 << 1 << 1;
        QTest::newRow("3 reversed") << 3 << true << 2 << 0 << 1 << 1;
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
        b.setnSubImages(0);
        QCOMPARE(b.size(), QSize(20, 30));
    }

    void missingStripShowsAPlaceholder()
    {
        COnOffButtonImages b(nullptr, "key");
        b.resize(20, 10);
        b.setImage(QPixmap());
        QCOMPARE(b.size(), QSize(20, 10));
        const QImage shot = b.grab().toImage();
        // The placeholder's crossed frame, not an empty face.
        QCOMPARE(shot.pixelColor(0, 0), QColor(0xd0, 0x30, 0x30));
        QCOMPARE(shot.pixelColor(19, 9), QColor(0xd0, 0x30, 0x30));
        QCOMPARE(shot.pixelColor(10, 2), QColor(0x30, 0x30, 0x30));
    }

    void clickWritesTheOnValue_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("clipValue");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<int>("written");
        QTest::newRow("clip 0 writes 1") << kOnAddress << int(kInputChannelOn) << 0 << false << 1;
        QTest::newRow("clip 5 writes 5") << kWideAddress << int(kInputFader) << 5 << false << 5;
        QTest::newRow("inverted writes 0") << kOnAddress << int(kInputChannelOn) << 0 << true << 0;
    }
    void clickWritesTheOnValue()
    {
        QFETCH(QString, address);
        QFETCH(int, element);
        QFETCH(int, clipValue);
        QFETCH(bool, inverted);
        QFETCH(int, written);
        setQuietly(element, 0, kChannel, inverted ? (clipValue ? clipValue : 1) : 0);
        auto b = std::make_unique<COnOffButtonImages>(nullptr, "key");
        b->setImage(verticalStrip(3));
        b->setBoolClipValue(clipValue);
        b->setInvertedLogic(inverted);
        b->setNamedAddress(address);
        m_server->assignServerChannel(b.get(), kChannel);
        QVERIFY(!b->isOn());
        clearConsoleMark(element);
        click(b.get());
        QVERIFY(b->isOn());
        QCOMPARE(param(element), written);
        QVERIFY(markedForConsole(element));
        QVERIFY(QTest::qWaitFor([&] { return !b->isPressedShown(); }, 1000));
        click(b.get());
        QVERIFY(!b->isOn());
        QCOMPARE(param(element), inverted ? 1 : 0);
    }

    void consoleChangeIsShownNotWrittenBack_data()
    {
        QTest::addColumn<int>("clipValue");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("clip 5, value 5") << 5 << false << 5 << true;
        QTest::newRow("clip 5, value 1") << 5 << false << 1 << false;
        QTest::newRow("inverted, value 1") << 0 << true << 1 << false;
        QTest::newRow("inverted, value 0") << 0 << true << 0 << true;
    }
    void consoleChangeIsShownNotWrittenBack()
    {
        QFETCH(int, clipValue);
        QFETCH(bool, inverted);
        QFETCH(int, value);
        QFETCH(bool, on);
        setQuietly(kInputFader, 0, kChannel, value == 0 ? 7 : 0);
        auto b = std::make_unique<COnOffButtonImages>(nullptr, "key");
        b->setImage(verticalStrip(3));
        b->setBoolClipValue(clipValue);
        b->setInvertedLogic(inverted);
        b->setNamedAddress(kWideAddress);
        m_server->assignServerChannel(b.get(), kChannel);
        clearConsoleMark(kInputFader);
        m_server->setIndParam(kInputFader, 0, kChannel, value, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputFader, 0, kChannel);
        QVERIFY(runHostLoopUntil([&] { return b->isOn() == on; }));
        runHostLoopFor(20);
        QCOMPARE(b->isOn(), on);
        QCOMPARE(erasedFrame(b.get()), on ? b->onIndex() : b->offIndex());
        QVERIFY(!markedForConsole(kInputFader));
        QCOMPARE(param(kInputFader), value);
    }

    void notificationOffTheQtThreadIsHandledOnIt()
    {
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        auto b = button(kOnAddress);
        setQuietly(kInputChannelOn, 0, kChannel, 1);
        COnOffButtonImages* raw = b.get();
        std::thread([raw] { raw->process(nullptr, 0, 0); }).join();
        QVERIFY(!b->isOn());
        QVERIFY(runHostLoopUntil([&] { return b->isOn(); }));
        QVERIFY(!markedForConsole(kInputChannelOn));
    }

    void bitMask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("shownOn");
        QTest::addColumn<int>("afterClick");
        QTest::addColumn<bool>("readsOn");
        // Channel 3's own bit is 8.
        QTest::newRow("off: on sets the mask")
            << 0x30 << 0x01 << false << (0x01 | 0x30 | 0x08) << true;
        QTest::newRow("on: off clears the mask") << 0x30 << 0x31 << true << (0x01 | 0x08) << false;
        // Its own bit is always written, so the key reads on again.
        QTest::newRow("own bit alone reads on") << 0x08 << 0x00 << true << 0x08 << true;
    }
    void bitMask()
    {
        QFETCH(int, mask);
        QFETCH(int, before);
        QFETCH(bool, shownOn);
        QFETCH(int, afterClick);
        QFETCH(bool, readsOn);
        setQuietly(kInputFader, 0, kChannel, before);
        auto b = std::make_unique<COnOffButtonImages>(nullptr, "key");
        b->setImage(verticalStrip(3));
        b->setBitMask(mask);
        b->setNamedAddress(kWideAddress);
        m_server->assignServerChannel(b.get(), kChannel);
        QCOMPARE(b->isOn(), shownOn);
        QString text;
        answerQuestion(QMessageBox::Yes, &text);
        click(b.get());
        QCOMPARE(text, shownOn ? QStringLiteral("Unlink GEQ?") : QStringLiteral("Link GEQ?"));
        QCOMPARE(param(kInputFader), afterClick);
        b->reloadMemoryAPIValues();
        QCOMPARE(b->isOn(), readsOn);
    }

    void bitMaskQuestionAnsweredNoChangesNothing()
    {
        setQuietly(kInputFader, 0, kChannel, 0x01);
        auto b = std::make_unique<COnOffButtonImages>(nullptr, "key");
        b->setBitMask(0x30);
        b->setNamedAddress(kWideAddress);
        m_server->assignServerChannel(b.get(), kChannel);
        clearConsoleMark(kInputFader);
        QString text;
        answerQuestion(QMessageBox::No, &text);
        click(b.get());
        QCOMPARE(text, QStringLiteral("Link GEQ?"));
        QVERIFY(!b->isOn());
        QVERIFY(!b->isDown());
        QVERIFY(!b->isPressedShown());
        QCOMPARE(param(kInputFader), 0x01);
        QVERIFY(!markedForConsole(kInputFader));
    }

    // The window may close while the link question is open and take the key with it.
    void bitMaskQuestionOutlivingItsKeyChangesNothing()
    {
        setQuietly(kInputFader, 0, kChannel, 0);
        auto window = std::make_unique<QWidget>();
        auto* b = new COnOffButtonImages(window.get(), "key");
        b->resize(20, 20);
        b->setImage(verticalStrip(3));
        b->setBitMask(0x30);
        b->setNamedAddress(kWideAddress);
        m_server->assignServerChannel(window.get(), kChannel);
        clearConsoleMark(kInputFader);
        bool windowWent = false;
        // The answer goes with this test should no question come.
        QObject answerScope;
        QTimer::singleShot(0, &answerScope, [&] {
            if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                return;
            window.reset();
            windowWent = true;
        });
        const QPointer<QWidget> key(b);
        press(b);
        if (key)
            release(b);
        QVERIFY(windowWent);
        QCOMPARE(m_server->modalCounter(), 0);
        QCOMPARE(param(kInputFader), 0);
        QVERIFY(!markedForConsole(kInputFader));
    }

    void sensitiveArea_data()
    {
        QTest::addColumn<QRect>("effective");
        QTest::addColumn<QPoint>("pressAt");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<bool>("toggles");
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
        b->setEffective(effective);
        clearConsoleMark(kInputChannelOn);
        press(b.get(), pressAt);
        release(b.get(), releaseAt);
        QCOMPARE(b->isOn(), toggles);
        QCOMPARE(param(kInputChannelOn), toggles ? 1 : 0);
        QVERIFY(!b->isDown());
    }

    void pressFrameStaysForTheClickDelay()
    {
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        auto b = button(kOnAddress, kChannel, false, 4);
        b->setClickDelay(200);
        press(b.get());
        QCOMPARE(paintedFrame(b.get()), b->pressedOffIndex());
        QElapsedTimer clock;
        clock.start();
        release(b.get());
        QVERIFY(b->isOn());
        QVERIFY(b->isPressedShown());
        QCOMPARE(paintedFrame(b.get()), b->pressedOnIndex());
        // A second press during the delay is ignored.
        click(b.get());
        QVERIFY(b->isOn());
        QVERIFY(QTest::qWaitFor([&] { return !b->isPressedShown(); }, 2000));
        QVERIFY(clock.elapsed() >= 195);
        QCOMPARE(erasedFrame(b.get()), b->onIndex());
    }

    void pushTriggerSwitchesAtThePress()
    {
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        auto b = button(kOnAddress);
        b->setOnStateTrigger(COnOffButtonImages::buttonPush);
        press(b.get());
        QVERIFY(b->isOn());
        QCOMPARE(param(kInputChannelOn), 1);
        release(b.get());
        QVERIFY(b->isOn());
        press(b.get());
        QVERIFY(b->isOn());
        release(b.get());
        QVERIFY(!b->isOn());
        QCOMPARE(param(kInputChannelOn), 0);
    }

    void pressIsIgnoredWhenDisabledOrNotLeft_data()
    {
        QTest::addColumn<bool>("disabledUI");
        QTest::addColumn<int>("button");
        QTest::newRow("disabled UI") << true << int(Qt::LeftButton);
        QTest::newRow("right button") << false << int(Qt::RightButton);
    }
    void pressIsIgnoredWhenDisabledOrNotLeft()
    {
        QFETCH(bool, disabledUI);
        QFETCH(int, button);
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        auto b = this->button(kOnAddress);
        b->setDisabledUI(disabledUI);
        press(b.get(), QPoint(3, 3), Qt::MouseButton(button));
        release(b.get(), QPoint(3, 3), Qt::MouseButton(button));
        QVERIFY(!b->isOn());
        QVERIFY(!b->isPressedShown());
        QCOMPARE(param(kInputChannelOn), 0);
    }

    void resetCopyAndPaste()
    {
        const int def = m_server->getIndParamDefault(kInputChannelOn, 0, kChannel);
        setQuietly(kInputChannelOn, 0, kChannel, 1 - def);
        auto b = button(kOnAddress);
        clearConsoleMark(kInputChannelOn);
        b->reset2defaults(0);
        QCOMPARE(b->isOn(), def == 1);
        QCOMPARE(param(kInputChannelOn), def);
        QVERIFY(markedForConsole(kInputChannelOn));

        QByteArray copied;
        {
            QDataStream out(&copied, QIODevice::WriteOnly);
            b->copyParameters(out, 0);
        }
        setQuietly(kInputChannelOn, 0, kChannel, 1 - def);
        b->reloadMemoryAPIValues();
        QDataStream in(copied);
        b->pasteParameters(in, 0);
        QCOMPARE(param(kInputChannelOn), def);
        QCOMPARE(b->isOn(), def == 1);
    }

    void referListStandsForItsGroup()
    {
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        setQuietly(kInputFader, 0, kChannel, 77);
        auto b = std::make_unique<COnOffButtonImages>(nullptr, "key");
        b->setImage(verticalStrip(3));
        b->setNamedAddress(kOnAddress);
        b->setReferNamedAddressList(kOnAddress + QLatin1Char(';') + kWideAddress);
        m_server->assignServerChannel(b.get(), kChannel);
        QCOMPARE(b->referNotifierCount(), 2);
        clearConsoleMark(kInputChannelOn);

        // Its own parameter is never written.
        click(b.get());
        QVERIFY(b->isOn());
        QCOMPARE(param(kInputChannelOn), 0);
        QVERIFY(!markedForConsole(kInputChannelOn));

        // Reset is the group's to do.
        QSignalSpy reset(b.get(), &COnOffButtonImages::reset2Defaults);
        b->reset2defaults(0);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(param(kInputChannelOn), 0);

        // Copy writes one record per entry, with the entry's value.
        QByteArray copied;
        {
            QDataStream out(&copied, QIODevice::WriteOnly);
            b->copyParameters(out, 0);
        }
        QDataStream in(copied);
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

    void selectKeyMakesItsChannelCurrentAndHolds()
    {
        setQuietly(kBackupKeySelect, kKeySelectSelCh, 0, 2);
        auto b = button(selectAddress(5), 0, true);
        QCOMPARE(b->selectChannel(), 5);
        QVERIFY(!b->isOn());
        click(b.get());
        QCOMPARE(m_server->currentChannel(), 5);
        QVERIFY(b->isOn());
        QVERIFY(QTest::qWaitFor([&] { return !b->isPressedShown(); }, 1000));
        // Its channel is current: a click cannot switch it off.
        click(b.get());
        QVERIFY(b->isOn());
        QCOMPARE(m_server->currentChannel(), 5);
    }

    void stereoOutputKey_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("onAtConnection");
        QTest::addColumn<int>("afterClick");
        QTest::newRow("another channel, right side") << 3 << 1 << false << 57;
        QTest::newRow("left selected") << 56 << 0 << true << 57;
        QTest::newRow("right selected") << 57 << 1 << true << 56;
    }
    void stereoOutputKey()
    {
        QFETCH(int, current);
        QFETCH(int, side);
        QFETCH(bool, onAtConnection);
        QFETCH(int, afterClick);
        setQuietly(kBackupKeySelect, kKeySelectSelCh, 0, current);
        setQuietly(kBackupKeySelect, kKeySelectSelStereo, 0, side);
        auto b = button(selectAddress(56), 0, true);
        QCOMPARE(b->isOn(), onAtConnection);
        click(b.get());
        QCOMPARE(m_server->currentChannel(), afterClick);
        QVERIFY(b->isOn());
    }
};

APPSERVER_TEST_MAIN(tst_OnOffButtonImages)
#include "tst_onoffbuttonimages.moc"
