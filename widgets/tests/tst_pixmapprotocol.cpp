// The cached-pixmap drawing: cache keys, the three ways of refreshing the erase pixmap, strip
// frames and columns, the disabled look, and the Qt 3 erase pixmap's background origins and
// waiting paints.
#include "appserver/tests/HostLoop.h"
#include "qt3compat/qerasepixmap.h"
#include "qt3compat/qmimesourcefactory.h"
#include "widgets/CDial.h"
#include "widgets/NS_PixmapProtocol.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QtTest>

namespace {

// Draws dials from strips whose frames each have their own colour, so that reading one pixel of a
// picture tells which frame and column it came from. A value or state change leads to
// updateErasePixmap, which fills the widget's erase pixmap; the paint event then copies that
// pixmap to the screen. The dial tests follow this path from value to frame to picture.
// StateWidget stands in for a dial where the number and timing of paints matter, since it counts
// them. The pixmap cache is shared by the whole process, so it is emptied before each test.
constexpr int kFrameWidth = 40;
constexpr int kFrameHeight = 30;
constexpr int kFrames = 4;

// The colour of frame k in column c of the test strip.
QColor frameColor(int k, int c = 0)
{
    // Red tells the frame and green the column: frame 2 is 120, 10, 90 in column 0 and 120, 200,
    // 90 in column 1. Red passes 255 from k = 5 on, so k must stay below that.
    return QColor(20 + 50 * k, c ? 200 : 10, 90);
}

// A strip of kFrames frames from top to bottom, in columns columns, each frame one colour.
QImage makeStrip(int columns)
{
    // A new QImage holds undefined pixels; the loops below cover every frame of every column, so
    // none of them is left.
    QImage strip(kFrameWidth * columns, kFrameHeight * kFrames, QImage::Format_ARGB32);
    QPainter p(&strip);
    for (int c = 0; c < columns; ++c)
        for (int k = 0; k < kFrames; ++k)
            p.fillRect(c * kFrameWidth, k * kFrameHeight, kFrameWidth, kFrameHeight,
                       frameColor(k, c));
    return strip;
}

QColor pixel(const QPixmap& pm, int x = 5, int y = 5)
{
    // The default point lies inside the smallest picture read through it, the 8 x 8 one of
    // StateWidget. A point outside the picture gives an invalid colour, whose alpha is 255, so a
    // check for alpha 0 also proves that there is a picture.
    return pm.toImage().pixelColor(x, y);
}

// A widget that paints its state number as a colour and counts its paints.
class StateWidget : public QWidget
{
public:
    int state = 0;
    int paints = 0;

    StateWidget() { resize(8, 8); }
    QString classifyState() const { return QStringLiteral("tstStateWidget/none"); }
    // Has no picture to offer, so what the tests see must come from repaintScreenPrimitive.
    QPixmap lookupPixmapInCache() { return QPixmap(); }
    void repaintScreenPrimitive(QPainter& p, const QRect*)
    {
        // Counts renderings of the state, not paint events: paintEvent only copies the erase
        // pixmap and leaves this number alone.
        ++paints;
        p.fillRect(rect(), frameColor(state));
    }
    void setState(int s)
    {
        // The state is stored before the update, because a shown widget outside a batch paints
        // during that call.
        state = s;
        // A null picture asks for the current state to be painted, at once or later, instead of
        // handing over a finished pixmap.
        NS_PixmapProtocol::updateErasePixmap(*this, nullptr);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        Qt3::drawErasePixmap(p, this, e->rect());
    }
};

} // namespace

class tst_PixmapProtocol : public QObject
{
    Q_OBJECT

    // A dial drawn from the one-column test strip, on the range 0..100.
    void configure(CDial& dial, const char* strip = "tstPixmapProtocolStrip.png")
    {
        dial.setnSubImages(kFrames);
        dial.setImageLookup(true);
        dial.setImageList(QString::fromLatin1(strip));
        // With four frames on 0..100 each covers a quarter of the range: 60 * 4 / 100 = 2.4 gives
        // frame 2.
        dial.setRange(0, 100);
    }

private slots:
    void initTestCase()
    {
        // Dials find their pictures by name in the default factory, so the strips must be there
        // before a test sets an image list.
        QMimeSourceFactory::defaultFactory()->setImage(QStringLiteral("tstPixmapProtocolStrip.png"),
                                                       makeStrip(1));
        QMimeSourceFactory::defaultFactory()->setImage(QStringLiteral("tstPixmapProtocolGrid.png"),
                                                       makeStrip(2));
    }
    // Without this the magenta picture that one test stores under CFader/gain/1 could turn up in a
    // later test whose dial is also named gain and stands on frame 1.
    void init() { QPixmapCache::clear(); }

    void keyNamesObjectAndFrame_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("frame");
        QTest::newRow("minimum") << 0 << 0;
        QTest::newRow("end of first quarter") << 24 << 0;
        QTest::newRow("second quarter") << 25 << 1;
        QTest::newRow("last quarter") << 99 << 3;
        // 100 * 4 / 100 would be frame 4, one past the end, so the index is held at 3.
        QTest::newRow("maximum stays on the last frame") << 100 << 3;
    }
    void keyNamesObjectAndFrame()
    {
        QFETCH(int, value);
        QFETCH(int, frame);
        CDial dial(nullptr, "gain");
        configure(dial);
        dial.setValue(value);
        QCOMPARE(dial.currentIndex(), frame);
        // The key starts with CFader although the object is a CDial; code that fills the cache for
        // a dial has to use that prefix.
        QCOMPARE(dial.classifyState(), QStringLiteral("CFader/gain/%1").arg(frame));
    }

    void stripSetsTheDialSize()
    {
        CDial dial(nullptr, "gain");
        configure(dial);
        QCOMPARE(dial.size(), QSize(kFrameWidth, kFrameHeight));
        QCOMPARE(dial.currentImage(), 0);
        // The size is that of one frame, 120 / 4 = 30 high, whereas the size hint covers the whole
        // strip.
        QCOMPARE(dial.sizeHint(), QSize(kFrameWidth, kFrameHeight * kFrames));
    }

    void valueChangeInstallsTheFramePicture()
    {
        CDial dial(nullptr, "gain");
        configure(dial);
        dial.setValue(60);
        QVERIFY(Qt3::hasErasePixmap(&dial));
        const QPixmap erase = Qt3::erasePixmap(&dial);
        QCOMPARE(erase.size(), dial.size());
        QCOMPARE(pixel(erase), frameColor(2));
        QCOMPARE(pixel(erase, kFrameWidth - 1, kFrameHeight - 1), frameColor(2));
        // The paint event shows it.
        QCOMPARE(pixel(dial.grab()), frameColor(2));
    }

    void cachedPictureIsSharedByDialsOfOneName()
    {
        CDial first(nullptr, "gain");
        CDial second(nullptr, "gain");
        CDial other(nullptr, "trim");
        for (CDial* d : {&first, &second, &other}) {
            configure(*d);
            d->setValue(30);
        }
        QPixmap cached(kFrameWidth, kFrameHeight);
        cached.fill(Qt::magenta);
        // Stored only after the dials have their value: 30 lies in the second quarter, so both
        // gain dials now have exactly this key. The trim dial has the key CFader/trim/1, misses
        // the cache and renders its own frame.
        QVERIFY(QPixmapCache::insert(QStringLiteral("CFader/gain/1"), cached));

        QCOMPARE(pixel(first.lookupPixmapInCache()), QColor(Qt::magenta));
        QCOMPARE(pixel(second.lookupPixmapInCache()), QColor(Qt::magenta));
        QCOMPARE(pixel(other.lookupPixmapInCache()), frameColor(1));
        // installStatePicture() asks for the result of the cache lookup to be installed, which is
        // why the magenta picture arrives here and not frame 1.
        first.updateErasePixmap(NS_PixmapProtocol::installStatePicture());
        QCOMPARE(pixel(Qt3::erasePixmap(&first)), QColor(Qt::magenta));
    }

    void renderingIsNotCached()
    {
        CDial dial(nullptr, "gain");
        configure(dial);
        dial.setValue(80);
        QVERIFY(!dial.lookupPixmapInCache().isNull());
        QPixmap found;
        // A lookup that misses renders a picture and returns it without storing it, so the cache
        // holds only what other code has put in.
        QVERIFY(!QPixmapCache::find(dial.classifyState(), &found));
    }

    void paintingIntoTheOwnErasePixmapKeepsIt()
    {
        CDial dial(nullptr, "gain");
        configure(dial);
        dial.setValue(0);
        QPixmap bigger(100, 100);
        bigger.fill(Qt::red);
        dial.updateErasePixmap(&bigger);
        QCOMPARE(Qt3::erasePixmap(&dial).size(), QSize(100, 100));

        // Null paints into the pixmap already installed. That one keeps its 100 x 100 size, the
        // frame covers its top left 40 x 30, and the point 60, 60 stays red.
        dial.updateErasePixmap(nullptr);
        const QPixmap after = Qt3::erasePixmap(&dial);
        QCOMPARE(after.size(), QSize(100, 100));
        QCOMPARE(pixel(after), frameColor(0));
        QCOMPARE(pixel(after, 60, 60), QColor(Qt::red));
    }

    void paintingWithoutErasePixmapInstallsTheState()
    {
        CDial dial(nullptr, "gain");
        configure(dial);
        dial.setValue(50);
        // Setting a null pixmap removes the erase pixmap, so the next update has nothing to paint
        // into and must install a new one of the dial's size.
        Qt3::setErasePixmap(&dial, QPixmap());
        QVERIFY(!Qt3::hasErasePixmap(&dial));
        dial.updateErasePixmap(nullptr);
        QVERIFY(Qt3::hasErasePixmap(&dial));
        QCOMPARE(Qt3::erasePixmap(&dial).size(), dial.size());
        QCOMPARE(pixel(Qt3::erasePixmap(&dial)), frameColor(2));
    }

    void columnsPickTheSourceColumn()
    {
        CDial dial(nullptr, "pan");
        dial.setnSubImages(kFrames);
        dial.setnImageCategories(2);
        dial.setImageLookup(true);
        dial.setImageList(QStringLiteral("tstPixmapProtocolGrid.png"));
        dial.setRange(0, 100);
        dial.setValue(75);
        QCOMPARE(dial.size(), QSize(kFrameWidth, kFrameHeight));
        // With two columns no column is chosen until setCurrentImage is called; a one-column strip
        // starts at 0.
        QCOMPARE(dial.currentImage(), -1);
        dial.setCurrentImage(1);
        QCOMPARE(pixel(Qt3::erasePixmap(&dial)), frameColor(3, 1));
        // The columns are 0 and 1, so 2 is ignored and the earlier choice stays.
        dial.setCurrentImage(2);
        QCOMPARE(dial.currentImage(), 1);
        dial.setCurrentImage(0);
        QCOMPARE(pixel(Qt3::erasePixmap(&dial)), frameColor(3, 0));
    }

    void disabledDialShowsItsDisabledState()
    {
        CDial dial(nullptr, "gain");
        configure(dial);
        dial.setValue(60);
        QPixmap disabledLook(kFrameWidth, kFrameHeight);
        disabledLook.fill(Qt::gray);
        dial.setDisabledState(disabledLook);
        // Changing the enabled state refreshes the erase pixmap by itself; no call to
        // updateErasePixmap is needed.
        dial.setEnabled(false);
        QCOMPARE(pixel(Qt3::erasePixmap(&dial)), QColor(Qt::gray));
        QCOMPARE(pixel(dial.grab()), QColor(Qt::gray));

        // Without a disabled look the dial is blank.
        dial.setEnabled(true);
        // The look is taken away while the dial is enabled, so that the next disabling has to work
        // without one.
        dial.setDisabledState(QPixmap());
        dial.setEnabled(false);
        QCOMPARE(pixel(Qt3::erasePixmap(&dial)).alpha(), 0);
        dial.setEnabled(true);
        QCOMPARE(pixel(Qt3::erasePixmap(&dial)), frameColor(2));
    }

    void dialWithoutPicturesDrawsNothing()
    {
        CDial dial(nullptr, "empty");
        // Without pictures the size hint falls back to 40 x 30, and the frame index is -1 whatever
        // the value.
        dial.resize(dial.sizeHint());
        QCOMPARE(dial.size(), QSize(40, 30));
        dial.setRange(0, 10);
        dial.setValue(5);
        QCOMPARE(dial.currentIndex(), -1);
        QCOMPARE(pixel(dial.lookupPixmapInCache()).alpha(), 0);
    }

    void missingPictureDrawsNothing()
    {
        CDial dial(nullptr, "gain");
        // Sized by hand first, because a picture that cannot be found gives no frame size; the
        // check below shows that this size is kept.
        dial.resize(kFrameWidth, kFrameHeight);
        configure(dial, "tstPixmapProtocolNoSuchPicture.png");
        QCOMPARE(dial.pictures().size(), 1);
        // A missing picture keeps its place in the list as a null pixmap, so the positions of
        // other entries would not shift.
        QVERIFY(dial.pictures().first().isNull());
        QCOMPARE(dial.size(), QSize(kFrameWidth, kFrameHeight));
        QCOMPARE(pixel(dial.lookupPixmapInCache()).alpha(), 0);
    }

    void stripFrames_data()
    {
        QTest::addColumn<int>("stripHeight");
        QTest::addColumn<int>("nSubImages");
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<QColor>("color");
        QTest::newRow("frame 2 of 4") << kFrameHeight * kFrames << 4 << 2 << true << frameColor(2);
        QTest::newRow("no frames") << kFrameHeight * kFrames << 0 << 0 << false << QColor();
        // 3 / 4 is 0 in whole numbers, a frame without height, so nothing is drawn.
        QTest::newRow("strip lower than its frame count") << 3 << 4 << 0 << false << QColor();
    }
    void stripFrames()
    {
        QFETCH(int, stripHeight);
        QFETCH(int, nSubImages);
        QFETCH(int, frame);
        QFETCH(bool, drawn);
        QFETCH(QColor, color);
        const QPixmap strip = QPixmap::fromImage(makeStrip(1).copy(0, 0, kFrameWidth, stripHeight));
        QPixmap target(kFrameWidth, kFrameHeight);
        target.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it has finished before the target is
            // read.
            QPainter p(&target);
            NS_PixmapProtocol::drawStripFrame(p, strip, nSubImages, frame);
        }
        if (drawn)
            QCOMPARE(pixel(target), color);
        else
            QCOMPARE(pixel(target, 1, 1).alpha(), 0);
    }

    void polishSetsTheWidgetOrigin()
    {
        QWidget window;
        CDial dial(&window, "gain");
        Qt3::setBackgroundOrigin(&dial, Qt3::WindowOrigin);
        // Polishing replaces the origin set just before, so an origin chosen ahead of the first
        // polish does not last on a dial.
        dial.ensurePolished();
        QCOMPARE(Qt3::backgroundOrigin(&dial), Qt3::WidgetOrigin);
    }

    void backgroundOffsets_data()
    {
        QTest::addColumn<int>("childOrigin");
        QTest::addColumn<int>("boxOrigin");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("widget") << int(Qt3::WidgetOrigin) << int(Qt3::WidgetOrigin) << QPoint(0, 0);
        QTest::newRow("parent") << int(Qt3::ParentOrigin) << int(Qt3::WidgetOrigin)
                                << QPoint(10, 20);
        QTest::newRow("window") << int(Qt3::WindowOrigin) << int(Qt3::WidgetOrigin)
                                << QPoint(15, 27);
        // AncestorOrigin goes by the origin of the parent. A box with its own origin leaves the
        // child's position, 10, 20; a box with the parent's origin adds its own 5, 7 and gives 15,
        // 27.
        QTest::newRow("ancestor of a widget origin")
            << int(Qt3::AncestorOrigin) << int(Qt3::WidgetOrigin) << QPoint(10, 20);
        QTest::newRow("ancestor of a parent origin")
            << int(Qt3::AncestorOrigin) << int(Qt3::ParentOrigin) << QPoint(15, 27);
    }
    void backgroundOffsets()
    {
        QFETCH(int, childOrigin);
        QFETCH(int, boxOrigin);
        QFETCH(QPoint, offset);
        QWidget window;
        QWidget box(&window);
        box.move(5, 7);
        QWidget child(&box);
        child.move(10, 20);
        Qt3::setBackgroundOrigin(&box, Qt3::BackgroundOrigin(boxOrigin));
        Qt3::setBackgroundOrigin(&child, Qt3::BackgroundOrigin(childOrigin));
        QCOMPARE(Qt3::backgroundOffset(&child), offset);
    }

    void batchPaintsEachWidgetOnceWithItsLatestState()
    {
        StateWidget w;
        w.show();
        w.setState(0);
        QCOMPARE(w.paints, 1);
        {
            // Paints are held back while this object lives and made when its block ends, so three
            // changes cost one paint, with state 3.
            const Qt3::ErasePaintBatch batch;
            w.setState(1);
            w.setState(2);
            w.setState(3);
            QCOMPARE(w.paints, 1);
        }
        QCOMPARE(w.paints, 2);
        QCOMPARE(pixel(Qt3::erasePixmap(&w)), frameColor(3));
        // Outside a batch a shown widget paints at once.
        w.setState(1);
        QCOMPARE(w.paints, 3);
    }

    void readingThePictureMakesTheWaitingPaint()
    {
        StateWidget w;
        w.setState(1);
        w.setState(2);
        // Hidden, it has not painted yet; whoever reads its picture sees its latest state.
        QCOMPARE(w.paints, 0);
        QCOMPARE(pixel(Qt3::erasePixmap(&w)), frameColor(2));
        QCOMPARE(w.paints, 1);
        // A second read finds nothing waiting and returns the same picture, so the count stays at
        // 1.
        QCOMPARE(pixel(Qt3::erasePixmap(&w)), frameColor(2));
        QCOMPARE(w.paints, 1);
        // Shown, it draws the picture painted at last.
        w.setState(3);
        w.show();
        QCOMPARE(pixel(w.grab()), frameColor(3));
    }

    void installedPictureDropsTheWaitingPaint()
    {
        StateWidget w;
        w.setState(1);
        QPixmap red(8, 8);
        red.fill(Qt::red);
        // The widget is hidden, so the paint of state 1 is still waiting here. Installing a
        // picture cancels it; otherwise the read below would paint over the red.
        Qt3::setErasePixmap(&w, red);
        QCOMPARE(pixel(Qt3::erasePixmap(&w)), QColor(Qt::red));
        QCOMPARE(w.paints, 0);
    }

    void widgetGoneWithAPaintWaiting()
    {
        // Declared before the widget exists and destroyed after its deletion, so the batch ends
        // with a paint noted for a widget that is gone. Nothing is compared: the test passes if
        // that end does no harm.
        const Qt3::ErasePaintBatch batch;
        auto* w = new StateWidget;
        w->show();
        w->setState(1);
        delete w;
        // The batch ends after the widget: nothing is painted into what is gone.
    }

    void erasePixmapTilesFromTheOrigin()
    {
        QWidget window;
        QWidget child(&window);
        child.setGeometry(10, 0, 20, 1);
        QPixmap pm(20, 1);
        {
            QPainter p(&pm);
            p.fillRect(0, 0, 10, 1, Qt::red);
            p.fillRect(10, 0, 10, 1, Qt::blue);
        }
        Qt3::setErasePixmap(&child, pm);
        // The pixmap is laid out from the parent's corner, so child pixel x shows pixmap pixel (x
        // + 10) % 20: 0 gives 10, which is blue, and 10 wraps round to 0, which is red.
        Qt3::setBackgroundOrigin(&child, Qt3::ParentOrigin);
        QPixmap target(20, 1);
        {
            QPainter p(&target);
            Qt3::drawErasePixmap(p, &child, QRect(0, 0, 20, 1));
        }
        // The child starts 10 pixels into its parent: its first pixels show the blue half.
        QCOMPARE(pixel(target, 0, 0), QColor(Qt::blue));
        QCOMPARE(pixel(target, 10, 0), QColor(Qt::red));
    }
};

APPSERVER_TEST_MAIN(tst_PixmapProtocol)

#include "tst_pixmapprotocol.moc"
