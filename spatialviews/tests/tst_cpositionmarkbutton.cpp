// The early-reflection mark button: the frame it shows for its state, lit and blink, where its
// positions show as white dots in the miniature room, at most five of them, and the pointer's
// entering and leaving.
#include "PointerCrossing.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "spatialviews/CPositionMarkButton.h"
#include "spatialviews/SpatialPicture.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Opaque white, alpha included: dots() compares whole QRgb values, so a nearly white pixel is not
// counted.
const QRgb kWhite = qRgb(255, 255, 255);

} // namespace

// Every test, and every row of a data-driven one, gets a fresh button from init(), so marks, blink
// and checked state don't carry over; only the strip is shared.
class tst_CPositionMarkButton : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_parent;
    // Owned by m_parent through Qt's parent-child link and deleted with it.
    CPositionMarkButton* m_button = nullptr;
    QPixmap m_strip;

    // grab() renders the widget during the call, so a change can be checked at once, without
    // waiting for a paint event.
    QImage shown() { return m_button->grab().toImage(); }
    // The pixels of the miniature that are white.
    QList<QPoint> dots(const QImage& image)
    {
        // Filled row by row, so the order is top to bottom, then left to right, not the order of
        // storing. With several dots, compare by contains(), not by list equality.
        QList<QPoint> white;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == kWhite)
                    white << QPoint(x, y);
        return white;
    }

private slots:
    void initTestCase()
    {
        // The resources must be registered before load() looks the strip up.
        qInitImages_hv2_briscai_resources();
        m_strip = SpatialPicture::load(QStringLiteral("rmer_psw_mk3.png"));
        QVERIFY(!m_strip.isNull());
    }
    void init()
    {
        m_parent = std::make_unique<QWidget>();
        m_button = new CPositionMarkButton(m_parent.get(), "Mark3");
        m_button->setImage(m_strip);
        m_button->move(10, 10);
        m_parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
    }
    void cleanup()
    {
        m_parent.reset();
        // The reset has already deleted the button as a child of the window, so the pointer would
        // dangle.
        m_button = nullptr;
    }

    void oneFrameOfFour()
    {
        QCOMPARE(m_button->nSubImages(), 4);
        QCOMPARE(m_button->size(), QSize(25, 25));
        QVERIFY(m_button->isCheckable());
        QVERIFY(!m_button->blink() && !m_button->light() && !m_button->entered());
        QCOMPARE(m_button->positionCount(), 0);
    }

    void dotPlaces_data()
    {
        // The expected dots fit x = 4 + lr * 15 / 127 and y = 4 + (126 - fr) * 15 / 127 in whole
        // numbers: fr grows towards the front, which is the top of the picture. Both coordinates
        // stay within 4 to 18.
        QTest::addColumn<int>("lr");
        QTest::addColumn<int>("fr");
        QTest::addColumn<QPoint>("dot");
        QTest::newRow("front left") << 0 << 126 << QPoint(4, 4);
        QTest::newRow("rear right") << 126 << 0 << QPoint(18, 18);
        // 63 * 15 / 127 = 7.44: 7.
        QTest::newRow("centre") << 63 << 63 << QPoint(11, 11);
        // 9 * 15 / 127 = 1.06 and 117 * 15 / 127 = 13.8.
        QTest::newRow("near the front left") << 9 << 9 << QPoint(5, 17);
        // 8 * 15 / 127 = 0.94, cut to 0, and 126 - 118 = 8 gives the same downwards; 9 is the
        // first value that moves the dot.
        QTest::newRow("one step short of 127 / 15") << 8 << 118 << QPoint(4, 4);
    }
    void dotPlaces()
    {
        QFETCH(int, lr);
        QFETCH(int, fr);
        QFETCH(QPoint, dot);
        QCOMPARE(CPositionMarkButton::dotAt(lr, fr), dot);
        m_button->setMark(lr, fr);
        // Equality with a list of one also checks that a position paints a single white pixel.
        QCOMPARE(dots(shown()), QList<QPoint>{dot});
    }

    void fiveDotsAtMost()
    {
        // The six pairs fall on six different pixels, the last on (9, 12). If two shared a pixel,
        // the count of white pixels would fall short of the count of positions.
        const int lr[] = {0, 126, 63, 20, 100, 50};
        const int fr[] = {126, 0, 63, 100, 30, 50};
        for (int k = 0; k < 6; ++k)
            m_button->setMark(lr[k], fr[k]);
        QCOMPARE(m_button->positionCount(), 5);
        const QList<QPoint> white = dots(shown());
        QCOMPARE(white.size(), 5);
        for (int k = 0; k < 5; ++k)
            QVERIFY(white.contains(CPositionMarkButton::dotAt(lr[k], fr[k])));
        // The sixth did not go in.
        QVERIFY(!white.contains(CPositionMarkButton::dotAt(50, 50)));
        m_button->clearMark();
        QCOMPARE(m_button->positionCount(), 0);
        QVERIFY(dots(shown()).isEmpty());
        // And a cleared button takes positions again.
        m_button->setMark(50, 50);
        QCOMPARE(dots(shown()), QList<QPoint>{CPositionMarkButton::dotAt(50, 50)});
    }

    void frames_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("blink");
        QTest::addColumn<bool>("light");
        QTest::addColumn<int>("frame");
        // Without blink the on state picks frame 0 or 2 and light is ignored; with blink, light
        // picks it. The blinking rows set on and light to opposite values to show which one
        // counts.
        QTest::newRow("off") << false << false << false << 0;
        QTest::newRow("on") << true << false << false << 2;
        QTest::newRow("off, light set but no blink") << false << false << true << 0;
        QTest::newRow("blinking, light off, on") << true << true << false << 0;
        QTest::newRow("blinking, light on, off") << false << true << true << 2;
    }
    void frames()
    {
        QFETCH(bool, on);
        QFETCH(bool, blink);
        QFETCH(bool, light);
        QFETCH(int, frame);
        m_button->setOn(on);
        m_button->setBlink(blink);
        m_button->setLight(light);
        QCOMPARE(m_button->imageIndex(), frame);
        // The face shows that frame of the strip, away from where dots go.
        const QImage image = shown();
        const QImage strip = m_strip.toImage();
        // Dots stay within 4 to 18 on both axes, and each of these points has a coordinate outside
        // that. The frames are stacked 25 rows apart, so (1, 1) of frame 2 is row 51 of the strip.
        for (const QPoint& at : {QPoint(1, 1), QPoint(22, 12), QPoint(12, 22)})
            QCOMPARE(image.pixel(at), strip.pixel(at + QPoint(0, 25 * frame)));
    }

    // Held down, the button shows its pressed frame and its dots one pixel lower.
    void pressedShowsOneLower_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("frame");
        QTest::newRow("off") << false << 3;
        QTest::newRow("on") << true << 1;
    }
    void pressedShowsOneLower()
    {
        QFETCH(bool, on);
        QFETCH(int, frame);
        m_button->setOn(on);
        m_button->setMark(0, 126);
        // Press and release are sent separately so that the held state can be grabbed in between.
        QTest::mousePress(m_button, Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
        QCOMPARE(m_button->imageIndex(), frame);
        QCOMPARE(dots(shown()), QList<QPoint>{QPoint(4, 5)});
        QTest::mouseRelease(m_button, Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
        // A click toggles it; the press shows until the click delay has passed.
        QCOMPARE(m_button->isOn(), !on);
        QTRY_COMPARE(dots(shown()), QList<QPoint>{QPoint(4, 4)});
    }

    void toggledByAClick()
    {
        QSignalSpy toggled(m_button, &CPositionMarkButton::toggled);
        QTest::mouseClick(m_button, Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
        QTRY_COMPARE(toggled.count(), 1);
        QCOMPARE(toggled.at(0).at(0).toBool(), true);
        // Polled, because the pressed frame may still show just after the click.
        QTRY_COMPARE(m_button->imageIndex(), 2);
    }

    void enteringAndLeaving()
    {
        // One signal serves both directions, its bool telling them apart, so four crossings with
        // two repeats leave true, then false.
        QSignalSpy entered(m_button, &CPositionMarkButton::mouseEntered);
        PointerCrossing::enters(m_button);
        QVERIFY(m_button->entered());
        PointerCrossing::enters(m_button);
        PointerCrossing::leaves(m_button);
        QVERIFY(!m_button->entered());
        PointerCrossing::leaves(m_button);
        // Once each way: the repeats changed nothing.
        QCOMPARE(entered.count(), 2);
        QCOMPARE(entered.at(0).at(0).toBool(), true);
        QCOMPARE(entered.at(1).at(0).toBool(), false);
    }

    // Without a strip the button draws nothing of its own, not even dots.
    void noStripNoDots()
    {
        // Being on the stack, it is destroyed before m_parent and leaves its list of children, so
        // it is not deleted twice.
        CPositionMarkButton bare(m_parent.get(), "Bare");
        bare.resize(25, 25);
        bare.setMark(0, 126);
        QImage image(25, 25, QImage::Format_ARGB32);
        // On a black image any white pixel must come from the paint call itself; with a strip,
        // this mark would show at (4, 4).
        image.fill(Qt::black);
        QPainter p(&image);
        bare.repaintScreenPrimitive(p, nullptr);
        p.end();
        QVERIFY(dots(image).isEmpty());
    }
};

QTEST_MAIN(tst_CPositionMarkButton)
#include "tst_cpositionmarkbutton.moc"
