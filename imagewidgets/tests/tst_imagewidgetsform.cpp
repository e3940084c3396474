// The image widget test form against the emulated console: what the console changes, the
// controls show, and following it writes nothing back.
#include "ElementNumbers.h"
#include "ImageWidgetsForm.h"
#include "appserver/tests/HostLoop.h"
#include "console/CEmulatedConsole.h"
#include "console/tests/ConsoleLink.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "imagewidgets/CCircleButton.h"
#include "imagewidgets/CIndicator.h"
#include "imagewidgets/CSurroundPanel.h"
#include "imagewidgets/CSurroundPanel2.h"
#include "server/TMemAPI.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

class tst_ImageWidgetsForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<CEmulatedConsole> m_console;
    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<ConsoleLink::Link> m_link;
    std::unique_ptr<ImageWidgetsForm> m_form;

    void expectNothingSent()
    {
        runHostLoopFor(50);
        std::lock_guard<std::mutex> lock(m_link->transport->guard);
        QVERIFY(m_link->transport->sent.empty());
    }

private slots:
    // The form's own pictures, whose sizes its keys take.
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    void init()
    {
        m_console = std::make_unique<CEmulatedConsole>();
        m_console->setPaced(false);
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_link = std::make_unique<ConsoleLink::Link>(*m_server, *m_console);
        m_form = std::make_unique<ImageWidgetsForm>();
        m_form->bind(*m_server);
        m_form->show();
        runHostLoopFor(20);
    }
    void cleanup()
    {
        m_form.reset();
        m_link.reset();
        m_server.reset();
        m_console.reset();
    }

    void consoleChangeReachesTheReadouts_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("fader") << int(kInputFader) << 700 << "700";
        QTest::newRow("pan left") << int(kInputChannelPan) << -30 << "-30";
        QTest::newRow("pan right") << int(kInputChannelPan) << 12 << "+12";
    }
    void consoleChangeReachesTheReadouts()
    {
        QFETCH(int, element);
        QFETCH(int, value);
        QFETCH(QString, text);
        CIndicator* readout =
            element == kInputFader ? m_form->faderReadout() : m_form->panReadout();
        QVERIFY(m_console->set(element, 0, 0, value));
        QVERIFY(runHostLoopUntil([&] { return readout->value() == value; }));
        QCOMPARE(readout->valueText(), text);
        QVERIFY(readout->isVisible());
        expectNothingSent();
    }

    void consoleSurroundModeTurnsThePanel_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("frame");
        QTest::newRow("3.1") << 1 << 0;
        QTest::newRow("5.1") << 2 << 1;
        QTest::newRow("6.1") << 3 << 2;
        QTest::newRow("stereo") << 0 << 3;
    }
    void consoleSurroundModeTurnsThePanel()
    {
        QFETCH(int, mode);
        QFETCH(int, frame);
        // From a mode other than the one asked for, so that the console reports a change.
        QVERIFY(m_console->set(kSceneSurroundMode, 0, 0, mode == 2 ? 1 : 2));
        runHostLoopFor(30);
        QVERIFY(m_console->set(kSceneSurroundMode, 0, 0, mode));
        QVERIFY(runHostLoopUntil([&] { return int(m_form->surround()->sorroundMode()) == mode; }));
        QCOMPARE(m_form->surround()->currentFrame(), frame);
        // The four-picture panel shows the picture of the same mode.
        CSurroundPanel* pictures = m_form->surroundPictures();
        QVERIFY(runHostLoopUntil([&] { return int(pictures->sorroundMode()) == mode; }));
        const QPixmap expected[] = {pictures->imageSt(), pictures->image31(), pictures->image51(),
                                    pictures->image61()};
        QVERIFY(!expected[mode].isNull());
        QVERIFY(pictures->isVisible());
        QCOMPARE(pictures->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 expected[mode].toImage().convertToFormat(QImage::Format_RGB32));
        expectNothingSent();
    }

    // The round keys: a press lights the half or quarter it hit, and the click reports it.
    void circleKeysLightThePartPressed_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("region");
        // A face of 32: centre (16, 16); its picture sits one pixel right and three down.
        QTest::newRow("halves, upper") << 0 << QPoint(17, 8) << 1;
        QTest::newRow("halves, lower") << 0 << QPoint(17, 26) << 2;
        QTest::newRow("quarters, up") << 1 << QPoint(17, 7) << 1;
        QTest::newRow("quarters, down") << 1 << QPoint(17, 29) << 2;
        QTest::newRow("quarters, left") << 1 << QPoint(4, 19) << 3;
        QTest::newRow("quarters, right") << 1 << QPoint(30, 19) << 4;
    }
    void circleKeysLightThePartPressed()
    {
        QFETCH(int, key);
        QFETCH(QPoint, at);
        QFETCH(int, region);
        CCircleButton* b = m_form->circleKey(key);
        QVERIFY(b);
        QVERIFY(b->isVisible());
        QCOMPARE(b->btnStyle(), key == 0 ? 2 : 4);
        const QImage idle = b->grab().toImage();
        QSignalSpy changed(b, &CCircleButton::buttonChanged);
        QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(b->pressedRegion(), region);
        QVERIFY(b->grab().toImage() != idle);
        QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(runHostLoopUntil([&] { return changed.count() == 1; }));
        QCOMPARE(changed.at(0).at(0).toInt(), region);
    }
};

APPSERVER_TEST_MAIN(tst_ImageWidgetsForm)
#include "tst_imagewidgetsform.moc"
