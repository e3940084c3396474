// The image choice against a real console server: the frames of its strip, the choice the
// user makes reaching the parameter once, the console's value choosing without an echo, its
// press frame and click delay, and choosing at the press.
#include "ChoiceTestKit.h"
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "imagewidgets/CRadioButtonImages.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "widgets/tests/ConsoleModelKit.h"

#include <QPixmapCache>
#include <QtTest>

#include <memory>

using namespace ChoiceTestKit;

namespace {

constexpr int kChannel = 3;
// The same cell as kInputFader, 0, kChannel, which the fixture watches. Both must change together.
const QString kAddress = QStringLiteral("03kInputFader/kFader");

} // namespace

// A choice is on while the parameter equals its on value. The tests come at that link from both
// ends: a click must write the value and mark it for the console, while a value from the console
// must move the choice and leave no mark.
class tst_RadioButtonImages : public QObject, protected ConsoleModelKit
{
    Q_OBJECT

public:
    // Tells the kit which cell the calls without arguments, such as watched() and
    // clearConsoleMark(), work on.
    tst_RadioButtonImages() : ConsoleModelKit(kInputFader, 0, kChannel) {}

private:
    std::unique_ptr<CRadioButtonImages> choice(int onValue, int frames = 3)
    {
        auto b = std::make_unique<CRadioButtonImages>(nullptr, "choice");
        b->setImage(verticalStrip(frames));
        b->setnSubImages(frames);
        // Set before the assignment, so the first value read from the model is compared with the
        // right number. Tests therefore set the parameter first and call this afterwards.
        b->setOnValue(onValue);
        b->setNamedAddress(kAddress);
        m_server->assignServerChannel(b.get(), kChannel);
        return b;
    }

private slots:
    void init()
    {
        startServer();
        QPixmapCache::clear();
    }
    void cleanup() { stopServer(); }

    void framesOfTheStrip_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("off");
        QTest::addColumn<int>("on");
        QTest::addColumn<int>("pressed");
        // Two frames leave none for the press, so the off frame serves. Strips of 3 and 5 use
        // their middle frame, 1 and 2. With 4 frames on is 2 and pressed is 1, and none of the
        // three indexes points at frame 3.
        QTest::newRow("2") << 2 << 0 << 1 << 0;
        QTest::newRow("3") << 3 << 0 << 2 << 1;
        QTest::newRow("4") << 4 << 0 << 2 << 1;
        QTest::newRow("5") << 5 << 0 << 4 << 2;
    }
    void framesOfTheStrip()
    {
        QFETCH(int, frames);
        QFETCH(int, off);
        QFETCH(int, on);
        QFETCH(int, pressed);
        CRadioButtonImages b(nullptr, "choice");
        b.setImage(verticalStrip(frames));
        b.setnSubImages(frames);
        QCOMPARE(b.size(), QSize(20, 10));
        QCOMPARE(b.offIndex(), off);
        QCOMPARE(b.onIndex(), on);
        QCOMPARE(b.pressedIndex(), pressed);
        QCOMPARE(paintedFrame(&b), off);
        // The off frame had to be painted before this, while the new choice was still unchosen.
        b.setChecked(true);
        QCOMPARE(paintedFrame(&b), on);
        // A fixed click keeps the press frame while on.
        b.setClickFixed(true);
        QCOMPARE(paintedFrame(&b), pressed);
    }

    void withoutFramesTheStandardLookStandsIn()
    {
        CRadioButtonImages b(nullptr, "choice");
        // -1 means that there is no frame to draw. It holds before a strip is set, and again below
        // when the strip is there but its count is 0.
        QCOMPARE(b.imageIndex(), -1);
        b.setImage(verticalStrip(3));
        b.setnSubImages(0);
        QCOMPARE(b.size(), QSize(20, 30));
        QCOMPARE(b.imageIndex(), -1);
    }

    void userChoiceWritesTheOnValue_data()
    {
        QTest::addColumn<int>("onValue");
        QTest::newRow("3") << 3;
        // Zero is a value like any other: choosing it must write 0 and mark it, not pass for an
        // unset on value.
        QTest::newRow("0") << 0;
    }
    void userChoiceWritesTheOnValue()
    {
        QFETCH(int, onValue);
        // 9 is neither of the rows' on values, so the first choice starts off and the second, made
        // for 9, starts on.
        setWatchedQuietly(9);
        auto mine = choice(onValue);
        auto other = choice(9);
        QVERIFY(!mine->isOn());
        QVERIFY(other->isOn());
        clearConsoleMark();
        click(mine.get());
        QVERIFY(mine->isOn());
        // The write is finished when the click returns. The second choice learns of it through the
        // host loop, hence the wait below.
        QCOMPARE(watched(), onValue);
        QVERIFY(markedForConsole());
        // The other choice follows the parameter.
        QVERIFY(runHostLoopUntil([&] { return !other->isOn(); }));
        QCOMPARE(watched(), onValue);
        // A click on the chosen one takes nothing back and writes nothing.
        QVERIFY(QTest::qWaitFor([&] { return !mine->isPressedShown(); }, 1000));
        clearConsoleMark();
        click(mine.get());
        QVERIFY(mine->isOn());
        QVERIFY(!markedForConsole());
    }

    void consoleValueChoosesWithoutAnEcho_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("its value") << 4 << true;
        QTest::newRow("another value") << 5 << false;
    }
    void consoleValueChoosesWithoutAnEcho()
    {
        QFETCH(int, value);
        QFETCH(bool, on);
        // Starts from the opposite state, so the wait below cannot succeed before the value
        // arrives: 1 then 4 turns the choice on, 4 then 5 turns it off.
        setWatchedQuietly(on ? 1 : 4);
        auto b = choice(4);
        QCOMPARE(b->isOn(), !on);
        clearConsoleMark();
        // The value is stored with kNoPost, and the task triggered below for the same cell brings
        // it to the choice once the host loop runs.
        m_server->setIndParam(kInputFader, 0, kChannel, value, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputFader, 0, kChannel);
        QVERIFY(runHostLoopUntil([&] { return b->isOn() == on; }));
        QCOMPARE(erasedFrame(b.get()), on ? b->onIndex() : b->offIndex());
        // Checked after the choice has moved, when an echo from setting its state would already
        // have left a mark.
        QVERIFY(!markedForConsole());
        QCOMPARE(watched(), value);
    }

    void pressFrameAndClickDelay_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("delayed");
        // The delay exists to keep a press frame in view. Two frames have none of their own, so
        // the 150 ms set below have no effect and the press look ends with the release.
        QTest::newRow("2 frames: no delay") << 2 << false;
        QTest::newRow("3 frames: delay") << 3 << true;
    }
    void pressFrameAndClickDelay()
    {
        QFETCH(int, frames);
        QFETCH(bool, delayed);
        setWatchedQuietly(0);
        auto b = choice(6, frames);
        b->setClickDelay(150);
        press(b.get());
        QVERIFY(b->isPressedShown());
        QCOMPARE(paintedFrame(b.get()), frames > 2 ? b->pressedIndex() : b->offIndex());
        release(b.get());
        QVERIFY(b->isOn());
        // The value is written at the release; the delay holds back just the picture.
        QCOMPARE(watched(), 6);
        QCOMPARE(b->isPressedShown(), delayed);
        QVERIFY(QTest::qWaitFor([&] { return !b->isPressedShown(); }, 1000));
        QCOMPARE(erasedFrame(b.get()), b->onIndex());
    }

    void pushTriggerChoosesAtThePress()
    {
        setWatchedQuietly(0);
        auto b = choice(2);
        // Moves the choice from the release to the press. The release that follows must leave it
        // chosen and lift the button.
        b->setTrigger(CRadioButtonImages::buttonPush);
        press(b.get());
        QVERIFY(b->isOn());
        QCOMPARE(watched(), 2);
        release(b.get());
        QVERIFY(b->isOn());
        QVERIFY(!b->isDown());
    }

    void resetChoosesByTheDefault()
    {
        // Asked from the server, not written as a number, so the test holds for whatever default
        // the parameter has. Starting at the default plus 1 makes sure that the reset has
        // something to change.
        const int def = m_server->getIndParamDefault(kInputFader, 0, kChannel);
        setWatchedQuietly(def + 1);
        auto b = choice(def);
        QVERIFY(!b->isOn());
        b->reset2defaults(0);
        QVERIFY(b->isOn());
        QCOMPARE(watched(), def);
    }
};

APPSERVER_TEST_MAIN(tst_RadioButtonImages)
#include "tst_radiobuttonimages.moc"
