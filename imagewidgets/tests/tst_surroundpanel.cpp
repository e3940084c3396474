// The surround panels: the picture each surround mode shows and the 6.1 report.
#include "imagewidgets/CSurroundPanel.h"
#include "imagewidgets/CSurroundPanel2.h"
#include "qt3compat/qerasepixmap.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The default size is that of the panel, so one colour covers it fully and a single pixel is
// enough to tell which picture is shown.
QPixmap solid(QColor c, QSize size = QSize(430, 482))
{
    QPixmap pm(size);
    pm.fill(c);
    return pm;
}

// A strip of frames 40 x 10, frame k filled with grey 40 * k + 20.
QPixmap strip(int frames)
{
    // The greys are 20, 60 and 100 for a strip of three, so a pixel's colour gives the frame
    // number. The bands cover the whole pixmap, which starts out with undefined content.
    QPixmap pm(40, 10 * frames);
    QPainter p(&pm);
    for (int k = 0; k < frames; ++k)
        p.fillRect(0, 10 * k, 40, 10, QColor(40 * k + 20, 40 * k + 20, 40 * k + 20));
    return pm;
}

} // namespace

// The two panels differ in where the picture comes from: the first holds a separate one for each
// mode, the second picks a frame from one strip. Neither needs a console server, so the tests
// drive the slot directly and look at the picture and the is61CH signal.
class tst_SurroundPanel : public QObject
{
    Q_OBJECT

private slots:
    void panelShowsThePictureOfItsMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<bool>("sixOne");
        QTest::newRow("stereo") << 0 << QColor(Qt::red) << false;
        QTest::newRow("3.1") << 1 << QColor(Qt::green) << false;
        QTest::newRow("5.1") << 2 << QColor(Qt::blue) << false;
        QTest::newRow("6.1") << 3 << QColor(Qt::yellow) << true;
    }
    void panelShowsThePictureOfItsMode()
    {
        QFETCH(int, mode);
        QFETCH(QColor, shown);
        QFETCH(bool, sixOne);
        CSurroundPanel panel;
        // Checked before a picture is set: the size is the panel's own and not taken from an
        // image.
        QCOMPARE(panel.size(), QSize(430, 482));
        panel.setImageSt(solid(Qt::red));
        panel.setImage31(solid(Qt::green));
        panel.setImage51(solid(Qt::blue));
        panel.setImage61(solid(Qt::yellow));
        QSignalSpy spy(&panel, &CSurroundPanel::is61CH);
        panel.changeSurroundMode(mode);
        QCOMPARE(int(panel.sorroundMode()), mode);
        const QImage img = panel.grab().toImage();
        QCOMPARE(img.pixelColor(200, 200), shown);
        // How often the panel reports is left open; what counts is that the last report matches
        // the mode. The strip panel below is held to exactly one.
        QVERIFY(spy.count() >= 1);
        QCOMPARE(spy.last().at(0).toBool(), sixOne);
    }

    void panelIgnoresAModeOutsideTheFour()
    {
        CSurroundPanel panel;
        panel.setImage51(solid(Qt::blue));
        panel.changeSurroundMode(2);
        // 5 and -1 lie on either side of the valid range 0 to 3. Both must leave mode 2 and its
        // blue picture as they were.
        panel.changeSurroundMode(5);
        panel.changeSurroundMode(-1);
        QCOMPARE(panel.sorroundMode(), SurroundMode::T5_1Channel);
        QCOMPARE(panel.grab().toImage().pixelColor(10, 10), QColor(Qt::blue));
    }

    void strip2ShowsTheFrameOfItsMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("sixOne");
        // The frame is not the mode number: stereo and 5.1 share frame 1, 3.1 has frame 0 and 6.1
        // has frame 2. These are the defaults, as the test sets no index.
        QTest::newRow("stereo") << 0 << 1 << false;
        QTest::newRow("3.1") << 1 << 0 << false;
        QTest::newRow("5.1") << 2 << 1 << false;
        QTest::newRow("6.1") << 3 << 2 << true;
    }
    void strip2ShowsTheFrameOfItsMode()
    {
        QFETCH(int, mode);
        QFETCH(int, frame);
        QFETCH(bool, sixOne);
        CSurroundPanel2 panel(nullptr, "surround");
        panel.setImage(strip(3));
        // The default count of three cuts the 40 x 30 strip into frames 10 high, and the panel
        // takes the size of one.
        QCOMPARE(panel.size(), QSize(40, 10));
        QSignalSpy spy(&panel, &CSurroundPanel2::is61CH);
        panel.changeSurroundMode(mode);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), sixOne);
        QCOMPARE(panel.currentFrame(), frame);
        // The text is made of the class name, the object name and the mode, so 6.1 gives
        // CSurroundPanel2/surround/3.
        QCOMPARE(panel.classifyState(), QStringLiteral("CSurroundPanel2/surround/%1").arg(mode));
        const int grey = 40 * frame + 20;
        QCOMPARE(panel.grab().toImage().pixelColor(20, 5), QColor(grey, grey, grey));
        // The erase pixmap must hold the same frame as the painted widget; an update of just one
        // of them would fail here.
        QCOMPARE(Qt3::erasePixmap(&panel).toImage().pixelColor(20, 5), QColor(grey, grey, grey));
    }

    void strip2DrawsNothingForAFrameOutsideItsStrip_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("index");
        QTest::newRow("index past the strip") << 3 << 3;
        QTest::newRow("negative index") << 3 << -1;
        QTest::newRow("frames below a pixel") << 20 << 2;
    }
    void strip2DrawsNothingForAFrameOutsideItsStrip()
    {
        QFETCH(int, frames);
        QFETCH(int, index);
        CSurroundPanel2 panel;
        panel.setImage(strip(3));
        panel.setnSubImages(frames);
        // Sets the frame used for mode 3, the mode chosen next, so the row's index is the one that
        // gets looked up. Valid frames of a strip of three are 0 to 2.
        panel.setIndex61(index);
        panel.changeSurroundMode(3);
        QImage img(40, 10, QImage::Format_RGB32);
        // The strip holds greys only, so a magenta pixel that is still there proves that nothing
        // was drawn over it.
        img.fill(Qt::magenta);
        QPainter p(&img);
        // Draws straight into the image. A grab would also paint the widget's background and hide
        // whether the frame itself was skipped.
        panel.repaintScreenPrimitive(p, nullptr);
        p.end();
        QCOMPARE(img.pixelColor(20, 5), QColor(Qt::magenta));
    }

    void setSorroundModeSaysNothing()
    {
        CSurroundPanel2 panel;
        QSignalSpy spy(&panel, &CSurroundPanel2::is61CH);
        // Sets the mode without a signal, yet the frame follows at once: 6.1 shows frame 2.
        panel.setSorroundMode(SurroundMode::T6_1Channel);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(panel.currentFrame(), 2);
        // A mode outside the four is kept from the slot, and still reported.
        panel.changeSurroundMode(7);
        QCOMPARE(panel.sorroundMode(), SurroundMode::T6_1Channel);
        QCOMPARE(spy.count(), 1);
        // The report goes by the number passed in and not by the mode kept: 7 is not 6.1, so it
        // says false while the panel stays at 6.1.
        QCOMPARE(spy.at(0).at(0).toBool(), false);
    }
};

// The plain Qt main is enough here: it creates the QApplication that widgets and pixmaps need, and
// no console server takes part.
QTEST_MAIN(tst_SurroundPanel)
#include "tst_surroundpanel.moc"
