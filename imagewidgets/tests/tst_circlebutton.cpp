// The round key face: which half or quarter a press hits, the frame that region shows, the
// region a click reports, and the pointer's hovering reported on and off the face.
#include "ChoiceTestKit.h"
#include "imagewidgets/CCircleButton.h"

#include <QSignalSpy>
#include <QtTest>

using namespace ChoiceTestKit;

namespace {

// The face's picture sits one pixel right and three down in the widget.
QPoint onFace(int x, int y)
{
    return QPoint(x + 1, y + 3);
}

} // namespace

class tst_CircleButton : public QObject
{
    Q_OBJECT

private slots:
    void regions_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("region");
        // A 40 by 40 face: centre (20, 20), radius 20.
        QTest::newRow("outside the circle") << 2 << QPoint(1, 1) << 0;
        QTest::newRow("halves: upper") << 2 << QPoint(20, 5) << 1;
        QTest::newRow("halves: exactly the middle row") << 2 << QPoint(20, 20) << 1;
        QTest::newRow("halves: lower") << 2 << QPoint(20, 30) << 2;
        QTest::newRow("quarters: up") << 4 << QPoint(20, 5) << 1;
        QTest::newRow("quarters: down") << 4 << QPoint(20, 35) << 2;
        QTest::newRow("quarters: left") << 4 << QPoint(5, 20) << 3;
        QTest::newRow("quarters: right") << 4 << QPoint(35, 20) << 4;
        // The upper sector starts a hair below the diagonal: the diagonal itself is up.
        QTest::newRow("quarters: up-right diagonal") << 4 << QPoint(30, 10) << 1;
        QTest::newRow("quarters: just below the diagonal") << 4 << QPoint(30, 11) << 4;
        QTest::newRow("quarters: outside") << 4 << QPoint(39, 39) << 0;
    }
    void regions()
    {
        QFETCH(int, style);
        QFETCH(QPoint, at);
        QFETCH(int, region);
        CCircleButton b(nullptr, "circle");
        b.setImage(verticalStrip(5, 40, 40));
        b.setnSubImages(5);
        b.setBtnStyle(style);
        b.setClickDelay(0);
        QSignalSpy changed(&b, &CCircleButton::buttonChanged);
        press(&b, onFace(at.x(), at.y()));
        QCOMPARE(b.pressedRegion(), region);
        if (region == 0) {
            QVERIFY(!b.isDown());
            release(&b, onFace(at.x(), at.y()));
            QCOMPARE(changed.count(), 0);
            return;
        }
        // The region's frame shows while pressed and once on.
        QCOMPARE(paintedFrame(&b), region);
        release(&b, onFace(at.x(), at.y()));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), region);
        QVERIFY(QTest::qWaitFor([&] { return !b.isPressedShown(); }, 1000));
        QCOMPARE(paintedFrame(&b), b.isOn() ? region : 0);
    }

    void hoverReportsTheFaceAndDirection()
    {
        CCircleButton b(nullptr, "circle");
        b.setImage(verticalStrip(5, 40, 40));
        b.setnSubImages(5);
        b.setBtnStyle(4);
        QVERIFY(b.hasMouseTracking());
        QSignalSpy on(&b, &CCircleButton::mouseOn);
        QSignalSpy dir(&b, &CCircleButton::changeDirt);
        move(&b, onFace(20, 3));
        QCOMPARE(on.count(), 1);
        QVERIFY(on.last().at(0).toBool());
        QCOMPARE(dir.last().at(0).toInt(), 1);
        move(&b, onFace(36, 20));
        QCOMPARE(on.count(), 1);
        QCOMPARE(dir.last().at(0).toInt(), 2);
        move(&b, onFace(39, 39));
        QCOMPARE(on.count(), 2);
        QVERIFY(!on.last().at(0).toBool());
        QVERIFY(!b.pointerInside());
        const int directions = dir.count();
        move(&b, onFace(38, 38));
        QCOMPARE(dir.count(), directions);
    }
};

QTEST_MAIN(tst_CircleButton)
#include "tst_circlebutton.moc"
