// The picture switcher: which list entry each number shows, its tab strip, its frame height,
// and the numbers it refuses.
#include "appserver/tests/HostLoop.h"
#include "images/CImageServer.h"
#include "server/NS_Utilities.h"
#include "widgets/CPixmapSwitcher.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The order of the names is part of the tests: entry numbers below are positions in this list. Its
// length matters too, since a group covers half the list, here entries 0 and 1 or 2 and 3.
const QStringList kNames = {QStringLiteral("R_C_ON.png"), QStringLiteral("MS_1_24On.png"),
                            QStringLiteral("CH_20-1.png"), QStringLiteral("FaderInput_2.png")};

// Loads the expected picture without the switcher. Comparisons go through QImage because QPixmap
// has no comparison by content.
QImage picture(int i)
{
    return NS_Utilities::loadPixmap(kNames.at(i)).toImage();
}

// Delivers a left press at a position in the widget's own coordinates. sendEvent runs the handler
// before it returns and does not take ownership, so the event can live on the stack.
void pressAt(QWidget* w, const QPoint& at)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), QPointF(w->mapToGlobal(at)),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// Each test builds its own parentless switcher on the stack, so tests share the picture library
// but no widget state. A slot ending in _data supplies the rows for the slot of the same name.
class tst_PixmapSwitcher : public QObject
{
    Q_OBJECT

    static void fill(CPixmapSwitcher& s) { s.setImageList(kNames.join(QLatin1Char(';'))); }

    // Taken once before the first test and given back after the last one, so the library stays
    // held between the tests' switchers.
    CImageServer* m_images = nullptr;

private slots:
    // The picture library answers while it is in use.
    void initTestCase() { m_images = CImageServer::Instance(); }
    void cleanupTestCase() { m_images->release(); }
    void loadsThePicturesByName()
    {
        CPixmapSwitcher s(nullptr, "switcher");
        // Until a frame count is set, a picture counts as one frame, which is why the height below
        // is the whole picture's.
        QCOMPARE(s.nSubImages(), 1);
        QCOMPARE(s.getCurrentImageID(), 0);
        QVERIFY(!s.hasScaledContents());
        fill(s);
        QCOMPARE(s.pictures().size(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(s.pictures().at(i).toImage(), picture(i));
        // The height is the current picture's.
        QCOMPARE(s.maximumHeight(), picture(0).height());
    }

    void groupShowsTheSecondHalf_data()
    {
        QTest::addColumn<bool>("group");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("entry");
        QTest::newRow("group off, 0") << false << 0 << 0;
        QTest::newRow("group off, 1") << false << 1 << 1;
        // Half of four pictures is 2, so with the group on, number n shows entry n + 2: number 0
        // gives entry 2 and number 1 gives entry 3.
        QTest::newRow("group on, 0") << true << 0 << 2;
        QTest::newRow("group on, 1") << true << 1 << 3;
    }
    void groupShowsTheSecondHalf()
    {
        QFETCH(bool, group);
        QFETCH(int, number);
        QFETCH(int, entry);
        CPixmapSwitcher s(nullptr, "switcher");
        fill(s);
        s.setImageGroup(group);
        s.setCurrentImage(number);
        QCOMPARE(s.pictureIndex(number), entry);
        QCOMPARE(s.shownPicture().toImage(), picture(entry));
    }

    void pressIntoTheTabAreaChoosesAPicture_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("tabbed");
        QTest::addColumn<int>("chosen");
        // Four pictures share the 80 pixel tab area, so a tab is 20 pixels wide. x = 55 lies 45
        // pixels in, and 45 / 20 gives tab 2; x = 88 lies 78 in and gives tab 3.
        QTest::newRow("45 pixels in") << QPoint(55, 5) << true << 2;
        QTest::newRow("1 pixel in") << QPoint(11, 5) << true << 0;
        QTest::newRow("last tab") << QPoint(88, 5) << true << 3;
        QTest::newRow("on the left edge") << QPoint(10, 5) << true << 1;
        QTest::newRow("below the strip") << QPoint(55, 30) << true << 1;
        QTest::newRow("not tabbed") << QPoint(55, 5) << false << 1;
    }
    void pressIntoTheTabAreaChoosesAPicture()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, tabbed);
        QFETCH(int, chosen);
        CPixmapSwitcher s(nullptr, "switcher");
        fill(s);
        // Picture 1 is the start because no accepted press in the rows chooses it, so a result of
        // 1 means that the press was ignored.
        s.setCurrentImage(1);
        s.setTabbed(tabbed);
        s.setTabArea(QRect(10, 0, 80, 20));
        // Loading the list caps the height at the picture's, and that cap would limit the geometry
        // set next.
        s.setMaximumHeight(QWIDGETSIZE_MAX);
        s.setGeometry(0, 0, 100, 40);
        pressAt(&s, at);
        QCOMPARE(s.getCurrentImageID(), chosen);
    }

    void numbersThatChangeNothing_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("the current one") << 0;
        // The list has entries 0 to 3, so 4 is the first number past it.
        QTest::newRow("past the list") << 4;
        QTest::newRow("negative") << -1;
    }
    void numbersThatChangeNothing()
    {
        QFETCH(int, number);
        CPixmapSwitcher s(nullptr, "switcher");
        fill(s);
        // The spy starts after the list is loaded, so signals from loading do not count.
        QSignalSpy changed(&s, &CPixmapSwitcher::indexChanged);
        s.setCurrentImage(number);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(s.getCurrentImageID(), 0);
    }

    void groupNumberPastTheHalfIsRefused()
    {
        CPixmapSwitcher s(nullptr, "switcher");
        fill(s);
        s.setImageGroup(true);
        QSignalSpy changed(&s, &CPixmapSwitcher::indexChanged);
        // With the group on, number 2 would mean entry 4, past the last entry 3. The number is
        // refused although entry 2 itself exists.
        s.setCurrentImage(2);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(s.pictureIndex(2), -1);
    }

    void changeSignalsAndTakesThePicturesSize()
    {
        CPixmapSwitcher s(nullptr, "switcher");
        fill(s);
        // Both height limits are lifted first so that they cannot clamp the new size. The move
        // away from the origin shows that the resize keeps the position.
        s.setMaximumHeight(QWIDGETSIZE_MAX);
        s.setMinimumHeight(0);
        s.move(5, 6);
        QSignalSpy changed(&s, &CPixmapSwitcher::indexChanged);
        s.setCurrentImage(3);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toInt(), 3);
        QCOMPARE(s.geometry(), QRect(QPoint(5, 6), picture(3).size()));
    }

    void toggleWrapsAround()
    {
        CPixmapSwitcher s(nullptr, "switcher");
        fill(s);
        s.setCurrentImage(3);
        s.toggleImage();
        QCOMPARE(s.getCurrentImageID(), 0);
        s.toggleImage();
        QCOMPARE(s.getCurrentImageID(), 1);
    }

    void toggleVisibleFlips()
    {
        CPixmapSwitcher s(nullptr, "switcher");
        // A widget that was never shown already reports itself hidden, so the first toggle has to
        // show it.
        QVERIFY(s.isHidden());
        s.toggleVisible();
        QVERIFY(!s.isHidden());
        s.toggleVisible();
        QVERIFY(s.isHidden());
    }

    void heightIsOneFrame_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("height");
        // The height is read from the picture itself, and the four-frame row uses integer
        // division, which drops a remainder.
        const int full = NS_Utilities::loadPixmap(kNames.at(3)).height();
        QTest::newRow("one frame") << 1 << full;
        QTest::newRow("four frames") << 4 << full / 4;
        QTest::newRow("no frames keeps the height") << 0 << 33;
    }
    void heightIsOneFrame()
    {
        QFETCH(int, frames);
        QFETCH(int, height);
        CPixmapSwitcher s(nullptr, "switcher");
        s.setFixedHeight(33);
        s.setImageList(kNames.at(3));
        if (frames != 0)
            QCOMPARE(s.maximumHeight(), NS_Utilities::loadPixmap(kNames.at(3)).height());
        // Loading replaced the first 33, so it is set again. A new height must then come from the
        // frame count, and with 0 frames the 33 must survive.
        s.setFixedHeight(33);
        s.setnSubImages(frames);
        QCOMPARE(s.maximumHeight(), height);
        // Painting a picture of no frames draws nothing and does not fail.
        s.resize(30, 40);
        QImage shot(s.size(), QImage::Format_ARGB32);
        shot.fill(Qt::transparent);
        // render() paints straight into the image, so the widget need not be on the screen.
        s.render(&shot);
    }

    void paletteBitmapShowsTheCurrentPicture()
    {
        CPixmapSwitcher s(nullptr, "switcher");
        fill(s);
        s.setUsesPalleteBitmap(true);
        QCOMPARE(s.palette().brush(s.backgroundRole()).texture().toImage(), picture(0));
        s.setCurrentImage(2);
        // The second comparison shows that the palette is refreshed when the picture changes, not
        // just when the option is switched on.
        QCOMPARE(s.palette().brush(s.backgroundRole()).texture().toImage(), picture(2));
    }
};

APPSERVER_TEST_MAIN(tst_PixmapSwitcher)

#include "tst_pixmapswitcher.moc"
