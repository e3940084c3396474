// The text slider: the text it makes of a value, the drag whose step grows with the range and
// the press's place, the wheel and the keys, and its binding to a real console server: the
// user's changes reach the console, the model's changes only show.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPI.h"
#include "server/TParamInfo.h"
#include "widgets/CTextSlider.h"
#include "widgets/tests/ConsoleModelKit.h"

#include <QDataStream>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

constexpr int kChannel = 3;
// Delay time in samples, 0 .. 43400: parameter 3 of the input delay.
constexpr int kTimeIndex = 3;
const QString kTimeAddress = QStringLiteral("03kInputDelay/kInDelayTime");

void sendKey(QWidget* w, int key, bool* accepted = nullptr)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    if (accepted)
        *accepted = press.isAccepted();
}

void sendWheel(QWidget* w, int delta)
{
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Press at x (in the middle of the height), move up by dy pixels, release there.
void drag(QWidget* w, int x, int dy)
{
    const int y = w->height() / 2;
    sendMouse(w, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, QPoint(x, y - dy), Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, QPoint(x, y - dy), Qt::LeftButton, Qt::NoButton);
}

bool upperCase(QString& s, int v)
{
    s = QStringLiteral("V%1").arg(v);
    return true;
}

} // namespace

class tst_TextSlider : public QObject, protected ConsoleModelKit
{
    Q_OBJECT

public:
    tst_TextSlider() : ConsoleModelKit(kInputDelay, kTimeIndex, kChannel) {}

private:
    void setRate48k()
    {
        m_server->setIndParam(kBackupCurrentFs, 0, 0, 1, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        QCOMPARE(m_server->frequency(), 48.0);
    }
    std::unique_ptr<CTextSlider> boundSlider(const QString& address = kTimeAddress,
                                             int channel = kChannel)
    {
        auto slider = std::make_unique<CTextSlider>(nullptr, "slider");
        slider->resize(90, 14);
        slider->setNamedAddress(address);
        m_server->assignServerChannel(slider.get(), channel);
        return slider;
    }

private slots:
    void init() { startServer(); }
    void cleanup() { stopServer(); }

    void constructedSliderHasItsDefaults()
    {
        CTextSlider slider(nullptr, "slider");
        QCOMPARE(slider.objectName(), QStringLiteral("slider"));
        QCOMPARE(slider.minValue(), 0);
        QCOMPARE(slider.maxValue(), 99);
        QCOMPARE(slider.lineStep(), 1);
        QCOMPARE(slider.pageStep(), 10);
        QCOMPARE(slider.value(), 0);
        QCOMPARE(slider.valueLabel(), QStringLiteral("ms"));
        QCOMPARE(slider.formatLabel(), QStringLiteral("%0.1f"));
        QCOMPARE(slider.rangeDiv(), 10);
        QCOMPARE(slider.tableId(), 5);
        QVERIFY(!slider.useTableId());
        QVERIFY(slider.tracking());
        QCOMPARE(slider.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(slider.sizeHint(), QSize(33, 14));
        QCOMPARE(slider.minimumSizeHint(), QSize(33, 14));
        QVERIFY(slider.isUndoEnable());
        QCOMPARE(slider.numDefaultKind(), 1);
        QVERIFY(slider.testAttribute(Qt::WA_OpaquePaintEvent));
    }

    void textOfAValue_data()
    {
        QTest::addColumn<int>("rangeDiv");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("defaults") << 10 << "%0.1f"
                                  << "ms" << 123 << "12.3ms";
        QTest::newRow("padded dB") << 1 << "%3.0f"
                                   << "dB" << -6 << " -6dB";
        QTest::newRow("hundredths") << 100 << "%0.2f"
                                    << "s" << 250 << "2.50s";
        QTest::newRow("samples without server divide by 1") << 0 << "%0.1f"
                                                            << "ms" << 48 << "48.0ms";
        QTest::newRow("format reading a string shows the number") << 1 << "%s"
                                                                  << "" << 7 << "7";
        QTest::newRow("unit with a lone percent shows the number") << 1 << "%0.0f"
                                                                   << "%" << 9 << "9";
        QTest::newRow("unit with a doubled percent") << 1 << "%0.0f"
                                                     << "%%" << 9 << "9%";
    }
    void textOfAValue()
    {
        QFETCH(int, rangeDiv);
        QFETCH(QString, format);
        QFETCH(QString, unit);
        QFETCH(int, value);
        QFETCH(QString, text);
        CTextSlider slider;
        slider.setRangeDiv(rangeDiv);
        slider.setFormatLabel(format);
        slider.setValueLabel(unit);
        slider.setMinValue(-1000);
        slider.setMaxValue(1000);
        QSignalSpy values(&slider, &CTextSlider::valueChanged);
        slider.setValue(value);
        QCOMPARE(slider.text(), text);
        QCOMPARE(values.count(), 1);
        QCOMPARE(values.last().at(0).toInt(), value);
    }

    void pictureShowsTheText()
    {
        CTextSlider slider;
        slider.resize(40, 14);
        slider.setMaxValue(500);
        slider.setValue(123);
        const QImage shown = Qt3::erasePixmap(&slider).toImage();
        QCOMPARE(shown.size(), QSize(40, 14));
        QPixmap expected(40, 14);
        {
            QPainter p(&expected);
            p.fillRect(expected.rect(), slider.palette().brush(slider.backgroundRole()));
            p.setFont(slider.font());
            p.setPen(slider.palette().color(slider.foregroundRole()));
            p.drawText(expected.rect(), Qt::AlignCenter, QStringLiteral("12.3ms"));
        }
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                 expected.toImage().convertToFormat(QImage::Format_RGB32));
        slider.setValue(124);
        QVERIFY(Qt3::erasePixmap(&slider).toImage().convertToFormat(QImage::Format_RGB32) !=
                expected.toImage().convertToFormat(QImage::Format_RGB32));
    }

    void dragStepGrowsWithRangeAndPressPlace_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("pressX");
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("change");
        QTest::newRow("wide range, left third") << 20000 << 10 << 10 << 500;
        QTest::newRow("wide range, middle third") << 20000 << 45 << 10 << 50;
        QTest::newRow("wide range, right third") << 20000 << 80 << 10 << 5;
        QTest::newRow("hundreds, left half") << 500 << 20 << 4 << 20;
        QTest::newRow("hundreds, right half") << 500 << 60 << 4 << 2;
        QTest::newRow("small range, left") << 99 << 5 << 4 << 2;
        QTest::newRow("odd pixel rounds toward zero") << 99 << 5 << 3 << 1;
        QTest::newRow("down") << 99 << 5 << -6 << -3;
    }
    void dragStepGrowsWithRangeAndPressPlace()
    {
        QFETCH(int, maximum);
        QFETCH(int, pressX);
        QFETCH(int, up);
        QFETCH(int, change);
        CTextSlider slider;
        slider.resize(90, 14);
        slider.setMaxValue(maximum);
        slider.setValue(50);
        QSignalSpy pressed(&slider, &CTextSlider::dialPressed);
        QSignalSpy moved(&slider, &CTextSlider::dialMoved);
        QSignalSpy released(&slider, &CTextSlider::dialReleased);
        drag(&slider, pressX, up);
        QCOMPARE(slider.value(), 50 + change);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.last().at(0).toInt(), 50 + change);
        QCOMPARE(released.count(), 1);
        QVERIFY(!slider.isPressed());
    }

    void dragStopsAtTheLimits()
    {
        CTextSlider slider;
        slider.resize(90, 14);
        slider.setMaxValue(99);
        slider.setValue(3);
        drag(&slider, 5, -40);
        QCOMPARE(slider.value(), 0);
        drag(&slider, 5, 400);
        QCOMPARE(slider.value(), 99);
    }

    void secondPressWhilePressedIsIgnored()
    {
        CTextSlider slider;
        slider.resize(90, 14);
        slider.setValue(10);
        QSignalSpy pressed(&slider, &CTextSlider::dialPressed);
        sendMouse(&slider, QEvent::MouseButtonPress, QPoint(5, 7), Qt::LeftButton, Qt::LeftButton);
        sendMouse(&slider, QEvent::MouseMove, QPoint(5, 3), Qt::NoButton, Qt::LeftButton);
        // A second press moves the base nowhere: the drag goes on from the first press.
        sendMouse(&slider, QEvent::MouseButtonPress, QPoint(5, 3), Qt::RightButton,
                  Qt::LeftButton | Qt::RightButton);
        sendMouse(&slider, QEvent::MouseMove, QPoint(5, 1), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(slider.value(), 13);
    }

    void withoutTrackingTheValueJumpsAtTheRelease()
    {
        CTextSlider slider;
        slider.resize(90, 14);
        slider.setValue(10);
        slider.setTracking(false);
        QSignalSpy moved(&slider, &CTextSlider::dialMoved);
        sendMouse(&slider, QEvent::MouseButtonPress, QPoint(5, 7), Qt::LeftButton, Qt::LeftButton);
        sendMouse(&slider, QEvent::MouseMove, QPoint(5, 1), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(slider.value(), 10);
        QCOMPARE(moved.count(), 0);
        sendMouse(&slider, QEvent::MouseButtonRelease, QPoint(5, 1), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(slider.value(), 13);
    }

    void wheelAndKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << 51 << true;
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << 49 << true;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 0 << 60 << true;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << 40 << true;
        QTest::newRow("home") << int(Qt::Key_Home) << 0 << 0 << true;
        QTest::newRow("end") << int(Qt::Key_End) << 0 << 99 << true;
        QTest::newRow("left is the parent's") << int(Qt::Key_Left) << 0 << 50 << false;
        QTest::newRow("right is the parent's") << int(Qt::Key_Right) << 0 << 50 << false;
        QTest::newRow("wheel one notch") << 0 << 120 << 51 << true;
        QTest::newRow("wheel -119") << 0 << -119 << 50 << true;
        QTest::newRow("wheel -240") << 0 << -240 << 48 << true;
    }
    void wheelAndKeys()
    {
        QFETCH(int, key);
        QFETCH(int, wheel);
        QFETCH(int, expected);
        QFETCH(bool, accepted);
        CTextSlider slider;
        slider.setValue(50);
        bool wasAccepted = true;
        if (key)
            sendKey(&slider, key, &wasAccepted);
        else
            sendWheel(&slider, wheel);
        QCOMPARE(slider.value(), expected);
        QCOMPARE(wasAccepted, accepted);
    }

    void timeInSamplesStepsWithoutServerDoNothing()
    {
        CTextSlider slider;
        slider.setRangeDiv(0);
        slider.setMaxValue(1000);
        slider.setValue(480);
        slider.addLine();
        slider.addPage();
        QCOMPARE(slider.value(), 480);
    }

    void boundSliderShowsTheModelValue()
    {
        setRate48k();
        setWatchedQuietly(4800);
        auto slider = std::make_unique<CTextSlider>(nullptr, "slider");
        slider->setRangeDiv(0);
        slider->setNamedAddress(kTimeAddress);
        m_server->assignServerChannel(slider.get(), kChannel);
        QVERIFY(slider->registered());
        QCOMPARE(slider->value(), 4800);
        QCOMPARE(slider->minValue(),
                 int(m_server->getIndParamMin(kInputDelay, kTimeIndex, kChannel)));
        QCOMPARE(slider->maxValue(),
                 int(m_server->getIndParamMax(kInputDelay, kTimeIndex, kChannel)));
        QVERIFY(slider->maxValue() > 999);
        // Samples at 48 kHz shown as milliseconds.
        QCOMPARE(slider->text(), QStringLiteral("100.0ms"));
        QVERIFY(m_server->findObserver(
            TMemAPIBasic::buildUniqueKey(kInputDelay, kTimeIndex, kChannel)));
        QVERIFY(!markedForConsole());
        QVERIFY(slider->isEnabled());
    }

    void modelChangeMovesTheSliderWithoutEcho_data()
    {
        QTest::addColumn<bool>("fromReload");
        QTest::newRow("observer event") << false;
        QTest::newRow("reload") << true;
    }
    void modelChangeMovesTheSliderWithoutEcho()
    {
        QFETCH(bool, fromReload);
        setWatchedQuietly(100);
        auto slider = boundSlider();
        QCOMPARE(slider->value(), 100);
        clearConsoleMark();
        QSignalSpy values(slider.get(), &CTextSlider::valueChanged);
        if (fromReload) {
            setWatchedQuietly(2500);
            slider->reloadMemoryAPIValues();
        } else {
            m_server->setIndParam(kInputDelay, kTimeIndex, kChannel, 2500,
                                  TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
            m_server->trigerMemAPITask(kInputDelay, kTimeIndex, kChannel);
            QVERIFY(runHostLoopUntil([&] { return slider->value() == 2500; }));
        }
        QCOMPARE(slider->text(), QStringLiteral("250.0ms"));
        QVERIFY(!values.isEmpty());
        QCOMPARE(values.last().at(0).toInt(), 2500);
        QVERIFY(!markedForConsole());
        QCOMPARE(watched(), 2500);
    }

    void reloadRebuildsTheTextOfAnUnchangedValue()
    {
        setWatchedQuietly(100);
        auto slider = boundSlider();
        slider->setValueText(QStringLiteral("stale"));
        slider->reloadMemoryAPIValues();
        QCOMPARE(slider->text(), QStringLiteral("10.0ms"));
        QVERIFY(!markedForConsole());
    }

    void notificationOffTheQtThreadIsHandledOnIt()
    {
        setWatchedQuietly(100);
        auto slider = boundSlider();
        setWatchedQuietly(700);
        CTextSlider* s = slider.get();
        std::thread([s] { s->process(nullptr, 0, 0); }).join();
        QCOMPARE(slider->value(), 100);
        QVERIFY(runHostLoopUntil([&] { return slider->value() == 700; }));
        QVERIFY(!markedForConsole());
    }

    void userChangesReachTheConsole_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("dragUp");
        QTest::addColumn<int>("expected");
        QTest::newRow("key up") << int(Qt::Key_Up) << 0 << 0 << 1001;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << 0 << 990;
        QTest::newRow("end") << int(Qt::Key_End) << 0 << 0 << 43400;
        QTest::newRow("wheel") << 0 << 240 << 0 << 1002;
        QTest::newRow("drag in the left third") << 0 << 0 << 4 << 1200;
        QTest::newRow("left key writes nothing") << int(Qt::Key_Left) << 0 << 0 << 1000;
    }
    void userChangesReachTheConsole()
    {
        QFETCH(int, key);
        QFETCH(int, wheel);
        QFETCH(int, dragUp);
        QFETCH(int, expected);
        setWatchedQuietly(1000);
        auto slider = boundSlider();
        clearConsoleMark();
        if (key)
            sendKey(slider.get(), key);
        else if (wheel)
            sendWheel(slider.get(), wheel);
        else
            drag(slider.get(), 10, dragUp);
        QCOMPARE(slider->value(), expected);
        QCOMPARE(watched(), expected);
        QCOMPARE(markedForConsole(), expected != 1000);
    }

    void timeInSamplesStepsByATenthOfAMillisecond_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("480 up") << 480 << int(Qt::Key_Up) << 484;
        QTest::newRow("481 up") << 481 << int(Qt::Key_Up) << 484;
        QTest::newRow("480 down") << 480 << int(Qt::Key_Down) << 475;
        QTest::newRow("480 page up") << 480 << int(Qt::Key_PageUp) << 528;
    }
    void timeInSamplesStepsByATenthOfAMillisecond()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        setRate48k();
        setWatchedQuietly(start);
        auto slider = std::make_unique<CTextSlider>(nullptr, "slider");
        slider->setRangeDiv(0);
        slider->setNamedAddress(kTimeAddress);
        m_server->assignServerChannel(slider.get(), kChannel);
        sendKey(slider.get(), key);
        QCOMPARE(slider->value(), expected);
        QCOMPARE(watched(), expected);
    }

    void resetCopyAndPaste()
    {
        setWatchedQuietly(500);
        auto slider = boundSlider();
        const int def = m_server->getIndParamDefault(kInputDelay, kTimeIndex, kChannel);
        QVERIFY(def != 500);
        clearConsoleMark();
        slider->reset2defaults(0);
        QCOMPARE(watched(), def);
        QCOMPARE(slider->value(), def);
        QVERIFY(markedForConsole());

        setWatchedQuietly(321);
        slider->reloadMemoryAPIValues();
        QByteArray copied;
        {
            QDataStream out(&copied, QIODevice::WriteOnly);
            slider->copyParameters(out, 0);
        }
        QDataStream in(copied);
        TParamInfoReader record(&in);
        QVERIFY(record.ok());
        QCOMPARE(record.value, 321);

        setWatchedQuietly(10);
        slider->reloadMemoryAPIValues();
        QDataStream again(copied);
        slider->pasteParameters(again, 0);
        QCOMPARE(watched(), 321);
        QCOMPARE(slider->value(), 321);
    }

    void tableTextComesFromTheServer()
    {
        setWatchedQuietly(1000);
        auto slider = std::make_unique<CTextSlider>(nullptr, "slider");
        // The default table, the fader's levels.
        slider->setUseTableId(true);
        slider->setNamedAddress(kTimeAddress);
        m_server->assignServerChannel(slider.get(), kChannel);
        QString expected;
        QPixmap picture;
        m_server->getDisplayStringForValue(kChannel, 5, expected, picture, 1000, 0);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(slider->text(), expected);
    }

    void tableWithoutServerKeepsTheTextButSignals()
    {
        CTextSlider slider;
        slider.setUseTableId(true);
        slider.setValueText(QStringLiteral("old"));
        QSignalSpy values(&slider, &CTextSlider::valueChanged);
        slider.setValue(7);
        QCOMPARE(slider.text(), QStringLiteral("old"));
        QCOMPARE(values.count(), 1);
        QCOMPARE(values.last().at(0).toInt(), 7);
    }

    void lookupFunctionGivesTheText()
    {
        CTextSlider slider;
        slider.setLookupFunc(upperCase);
        slider.setUseTableId(true);
        slider.setValue(42);
        QCOMPARE(slider.text(), QStringLiteral("V42"));
        slider.initWidget();
        QVERIFY(!slider.lookupFunc());
    }

    void lookupWithoutFunctionWarns()
    {
        CTextSlider slider;
        QString s = QStringLiteral("x");
        QTest::ignoreMessage(
            QtWarningMsg, "Attempted value lookup (17) on CTextSlider widget in non-static mode");
        QVERIFY(slider.valueLookup(s, 17));
        QCOMPARE(s, QStringLiteral(" "));
    }

    void addressNamingNoParameterLeavesTheSliderDisabledAndDrawn()
    {
        setWatchedQuietly(500);
        auto slider = boundSlider(QStringLiteral("03kNoSuchElement/kNoSuchParameter"));
        QVERIFY(!slider->isEnabled());
        QVERIFY(!slider->isHidden());
        QVERIFY(Qt3::hasErasePixmap(slider.get()));
        sendKey(slider.get(), Qt::Key_Up);
        QCOMPARE(watched(), 500);
        // A good address later brings it back.
        slider->setNamedAddress(kTimeAddress);
        m_server->assignServerChannel(slider.get(), kChannel);
        QVERIFY(slider->isEnabled());
        QCOMPARE(slider->value(), 500);
    }

    void addressNotServingTheChannelHidesTheSlider()
    {
        auto slider = boundSlider(QStringLiteral("FEkInputDelay/kInDelayTime"), 45);
        QVERIFY(!slider->registered());
        QVERIFY(slider->isHidden());
        QVERIFY(slider->isEnabled());
        m_server->assignServerChannel(slider.get(), kChannel);
        QVERIFY(!slider->isHidden());
        QCOMPARE(int(slider->channel()), kChannel);
    }
};

APPSERVER_TEST_MAIN(tst_TextSlider)

#include "tst_textslider.moc"
