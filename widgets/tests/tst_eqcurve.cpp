// The EQ curve: its response shapes, the combination of the four bands in both modes, the
// drawing, the drag that writes frequency and gain for the console, the deferred redraw, and
// copy, paste and defaults of the whole EQ.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPI.h"
#include "server/TParamInfo.h"
#include "widgets/CEqCurve.h"
#include "widgets/EqCurveTables.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QMouseEvent>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

constexpr int kChannel = 3;
constexpr int kOtherChannel = 5;
const QString kAddress = QStringLiteral("03kInputEQ/kEQMode");

// Indexed by the Q row, 0 to 40. An entry is the distance from the centre at which that row first
// falls below half of the full 512.
const int kEqHalfWidths[41] = {3,  3,  4,  4,  4,  5,  5,  6,  6,  7,  8,  9,  10, 11,
                               12, 13, 14, 16, 18, 19, 20, 22, 24, 26, 27, 29, 31, 33,
                               35, 37, 38, 41, 43, 45, 46, 48, 50, 53, 55, 57, 58};
const int kBpfHalfWidths[41] = {3,  3,  3,  3,  4,  4,  5,  5,  6,  6,  7,  8,  8,  9,
                                10, 11, 12, 14, 16, 17, 18, 20, 21, 23, 25, 27, 29, 31,
                                33, 35, 37, 39, 41, 44, 45, 47, 49, 52, 55, 56, 58};

// Looks to the right of the centre at index 127. Row 0 of the EQ bells runs 512, 409, 293, 215, so
// the first value below 256 is at distance 3. The result is -1 when the curve stays at or above
// half up to the end.
int halfWidth(const std::int16_t* shape)
{
    for (int d = 0; d <= 127; ++d)
        if (shape[127 + d] < 256)
            return d;
    return -1;
}

// Four flat bands at the given frequencies, limits as the console's.
void flatBands(CEqCurve& curve, int f0 = 10, int f1 = 40, int f2 = 80, int f3 = 120)
{
    // Frequencies run from 0 to 127 and gains from -180 to 180 in tenths of a dB. setBand takes
    // the band, its Q row, its frequency and its gain. The default frequencies are those of
    // flatModel().
    curve.setLimits(0, 127, -180, 180);
    curve.setFilters(false, false);
    curve.setMode(0);
    curve.setBand(0, 20, f0, 0);
    curve.setBand(1, 20, f1, 0);
    curve.setBand(2, 20, f2, 0);
    curve.setBand(3, 20, f3, 0);
}

// Takes the position in the widget's own coordinates and derives the global one from it.
void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Counts the pictures a widget is given: each redraw installs one erase pixmap.
class PictureCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Qt reports a dynamic property both when it is set and when it is removed. The validity
        // test leaves out removals, so just the installing of a picture counts. The filter returns
        // false, so the widget still gets the event.
        if (e->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "qt3ErasePixmap" &&
            o->property("qt3ErasePixmap").isValid())
            ++count;
        return false;
    }
};

} // namespace

class tst_EqCurve : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // Writes straight into the element, past the server, so the curve is not told. A test that
    // wants it to follow has to call process() or trigerMemAPITask afterwards. Note the argument
    // order: channel before index here, index before channel in getIndParam.
    void setQuietly(int index, std::int32_t v, int channel = kChannel)
    {
        m_server->memory()->GetElements()[kInputEQ]->SetIndParam(std::uint32_t(channel),
                                                                 std::uint32_t(index), v, 0);
    }
    std::int32_t param(int index, int channel = kChannel)
    {
        return m_server->getIndParam(kInputEQ, index, channel);
    }
    // The last argument 0 looks at the mark without clearing it; clearMarks() passes 1 to clear
    // it.
    bool marked(int index, int channel = kChannel)
    {
        return m_server->getIndParamDirty(kInputEQ, index, channel, TMemAPI::hvFlags(), 0) != 0;
    }
    void clearMarks(int channel = kChannel)
    {
        for (int index = 0; index < CEqCurve::kParameters; ++index)
            m_server->getIndParamDirty(kInputEQ, index, channel, TMemAPI::hvFlags(), 1);
    }
    // All gains 0, filters off, mode 0, bands at 10, 40, 80 and 120.
    void flatModel(int channel = kChannel)
    {
        const int frequencies[4] = {10, 40, 80, 120};
        // Each column of these three arrays belongs to one band, from the lowest up: band 1 has
        // its Q at index 5, frequency at 6 and gain at 7. The tests below use the bare numbers,
        // such as 7 for the gain of band 1, 10 for that of band 2 and 12 for the frequency of band
        // 3.
        const int fIndex[4] = {2, 6, 9, 12};
        const int gIndex[4] = {3, 7, 10, 13};
        const int qIndex[4] = {1, 5, 8, 11};
        for (int band = 0; band < 4; ++band) {
            setQuietly(fIndex[band], frequencies[band], channel);
            setQuietly(gIndex[band], 0, channel);
            setQuietly(qIndex[band], 20, channel);
        }
        setQuietly(CEqCurve::kEQMode, 0, channel);
        setQuietly(CEqCurve::kEQHPFOn, 0, channel);
        setQuietly(CEqCurve::kEQLPFOn, 0, channel);
    }
    // 128 x 100: one display point per column; on background, when given, as a form's picture.
    std::unique_ptr<CEqCurve> boundCurve(const QString& address = kAddress, int channel = kChannel,
                                         const QPixmap& background = QPixmap())
    {
        auto curve = std::make_unique<CEqCurve>(nullptr, "eq");
        // Size and background are set before the binding, so the first picture is already drawn
        // with both.
        curve->resize(128, 100);
        if (!background.isNull())
            Qt3::setPaletteBackgroundPixmap(curve.get(), background);
        curve->setNamedAddress(address);
        m_server->assignServerChannel(curve.get(), channel);
        // The binding leaves a redraw pending. Waiting for it here gives the tests a finished
        // picture and keeps this redraw out of anything they count later.
        runHostLoopUntil([&] { return !curve->redrawPending(); });
        return curve;
    }

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    // --- the shapes ---

    void tellingValues_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("eq 0") << 0 << 0 << QList<int>{409, 98, 29, 5};
        QTest::newRow("eq 10") << 0 << 10 << QList<int>{496, 297, 157, 44};
        QTest::newRow("eq 20") << 0 << 20 << QList<int>{510, 462, 370, 201};
        QTest::newRow("eq 30") << 0 << 30 << QList<int>{511, 505, 486, 404};
        QTest::newRow("eq 40") << 0 << 40 << QList<int>{511, 511, 509, 496};
        QTest::newRow("bpf 0") << 1 << 0 << QList<int>{383, 103, 51, 21};
        QTest::newRow("bpf 20") << 1 << 20 << QList<int>{509, 449, 341, 185};
        QTest::newRow("bpf 40") << 1 << 40 << QList<int>{512, 511, 508, 492};
    }
    void tellingValues()
    {
        QFETCH(int, table);
        QFETCH(int, row);
        QFETCH(QList<int>, values);
        const std::int16_t* shape = table == 0 ? eq_tbl[row] : bpf_table[row];
        const int distances[4] = {1, 6, 12, 24};
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(int(shape[127 - distances[k]]), values.at(k));
            QCOMPARE(int(shape[127 + distances[k]]), values.at(k));
        }
        // The centre carries the full scale of 512 in both tables, which the level calculation
        // relies on.
        QCOMPARE(int(shape[127]), 512);
    }

    // The EQ bell is read to the right of its centre and the band-pass bell to the left, so both
    // directions of indexing are exercised.
    void narrowestBellsNearTheirCentre()
    {
        const int eq[] = {512, 409, 293, 215, 162, 125, 98, 78};
        const int bpf[] = {512, 383, 259, 190, 149, 122, 103, 89};
        for (int d = 0; d < 8; ++d) {
            QCOMPARE(int(eq_tbl[0][127 + d]), eq[d]);
            QCOMPARE(int(bpf_tbl_0[127 - d]), bpf[d]);
        }
    }

    void bellsHaveTheirHalfWidths()
    {
        for (int q = 0; q <= 40; ++q) {
            QCOMPARE(halfWidth(eq_tbl[q]), kEqHalfWidths[q]);
            QCOMPARE(halfWidth(bpf_table[q]), kBpfHalfWidths[q]);
        }
    }

    void bellsAreSymmetricAndFallSteadily()
    {
        for (int q = 0; q <= 40; ++q) {
            for (int d = 1; d <= 127; ++d) {
                // The EQ bells must mirror exactly. The band-pass bells may differ by 1 between
                // the two sides, but must not go below zero.
                QCOMPARE(eq_tbl[q][127 - d], eq_tbl[q][127 + d]);
                QVERIFY(eq_tbl[q][127 + d] <= eq_tbl[q][127 + d - 1]);
                QVERIFY(std::abs(bpf_table[q][127 - d] - bpf_table[q][127 + d]) <= 1);
                QVERIFY(bpf_table[q][127 + d] >= 0);
            }
            QCOMPARE(int(eq_tbl[q][0]), 0);
            QCOMPARE(int(eq_tbl[q][254]), 0);
        }
        // The widest band-pass bell does not quite reach zero at the edge, unlike the EQ bells
        // checked above.
        QVERIFY(bpf_tbl_40[0] >= 1 && bpf_tbl_40[0] <= 8);
    }

    // Row 41 is a shelf that falls from 511 to 0, and row 43 is a low pass that falls from 0 to
    // -1798 and stays there. At the centre they stand at 428 and -85.
    void shelfAndLowPassShapes()
    {
        const int at[] = {0, 32, 64, 96, 112, 120, 127, 134, 142, 158, 190, 222, 255};
        const int shelf[] = {511, 511, 511, 508, 492, 467, 428, 370, 288, 121, 5, 0, 0};
        const int lowPass[] = {0, 0, 0, 0, -3, -22, -85, -222, -431, -884, -1798, -1798, -1798};
        for (int k = 0; k < 13; ++k) {
            QCOMPARE(int(eq_tbl[41][at[k]]), shelf[k]);
            QCOMPARE(int(eq_tbl[43][at[k]]), lowPass[k]);
        }
        // Rows 42 and 44 are the mirror images of 41 and 43 about index 127, so i pairs with 254 -
        // i. Index 255 has no partner, and the loop stops before it.
        for (int i = 0; i <= 254; ++i) {
            QCOMPARE(eq_tbl[41][i], eq_tbl[42][254 - i]);
            QCOMPARE(eq_tbl[43][i], eq_tbl[44][254 - i]);
        }
    }

    // --- the response ---

    void flatEqIsFlat()
    {
        CEqCurve curve;
        flatBands(curve);
        for (int band = 0; band < 4; ++band)
            curve.lcd_eq_tbl(20, curve.bandFrequency(band), 0, band);
        // lcd_eq_tbl fills the curve of one band and lcd_eq_curve combines the four into the
        // displayed values, so it has to come last.
        curve.lcd_eq_curve(0);
        for (int i = 0; i < CEqCurve::kPoints; ++i)
            QCOMPARE(int(curve.displayValue(i)), 0);
    }

    void lowPassFollowsItsSwitch_data()
    {
        QTest::addColumn<bool>("lpfOn");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void lowPassFollowsItsSwitch()
    {
        QFETCH(bool, lpfOn);
        CEqCurve curve;
        flatBands(curve);
        curve.setFilters(false, lpfOn);
        curve.lcd_eq_tbl(43, 100, 0, 3);
        // The band's frequency of 100 must fall on the table's centre, so point i reads index 127
        // - 100 + i, which is 27 + i. With the switch off the band contributes nothing at all.
        for (int i = 0; i < CEqCurve::kPoints; ++i)
            QCOMPARE(int(curve.bandCurve(3, i)), lpfOn ? eq_tbl[43][27 + i] * 18 : 0);
        curve.lcd_eq_curve(0);
        // At the top the low pass lies far below what the display shows.
        QCOMPARE(int(curve.displayValue(127)), lpfOn ? -25 : 0);
        // Point 0 reads index 27, where the low pass is still 0, so the bottom of the display is
        // untouched by the filter.
        QCOMPARE(int(curve.displayValue(0)), 0);
    }

    // Two bands of 12 dB at one frequency add up to 24 in mode 0. Mode 1 combines them differently
    // and shows 17.
    void bandsCombineByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("level");
        QTest::newRow("sum") << 0 << 24;
        QTest::newRow("power") << 1 << 17;
    }
    void bandsCombineByMode()
    {
        QFETCH(int, mode);
        QFETCH(int, level);
        CEqCurve curve;
        flatBands(curve, 64, 64, 10, 120);
        curve.setMode(mode);
        // 12 dB each, the same shape in both modes at the centre.
        curve.lcd_eq_tbl(20, 64, 120, 0);
        curve.lcd_eq_tbl(20, 64, 120, 1);
        curve.lcd_eq_tbl(20, 10, 0, 2);
        curve.lcd_eq_tbl(20, 120, 0, 3);
        // A band curve holds 512 units per dB: a gain of 120 is 12 dB, and 512 at the centre times
        // 12 is 6144.
        QCOMPARE(int(curve.bandCurve(0, 64)), 6144);
        curve.lcd_eq_curve(0);
        QCOMPARE(int(curve.displayValue(64)), level);
    }

    void secondModeUsesTheBandPassBells_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("q");
        QTest::newRow("first mode bell") << 0 << 20;
        QTest::newRow("second mode bell") << 1 << 20;
        QTest::newRow("second mode shelf") << 1 << 41;
    }
    void secondModeUsesTheBandPassBells()
    {
        QFETCH(int, mode);
        QFETCH(int, q);
        CEqCurve curve;
        flatBands(curve);
        curve.setMode(mode);
        curve.lcd_eq_tbl(q, 64, 120, 0);
        // Mode 1 takes the band-pass bells for the Q rows 0 to 40. From row 41 on come the shelves
        // and filters, which both modes read from eq_tbl.
        const std::int16_t* shape = mode == 1 && q <= 40 ? bpf_table[q] : eq_tbl[q];
        // A gain of 120 makes the factor 12, written as 24 / 2. The multiplication comes first, so
        // nothing is lost to integer division.
        for (int d : {0, 6, 12, 24})
            QCOMPARE(int(curve.bandCurve(0, 64 + d)), shape[127 + d] * 24 / 2);
    }

    // The gain found lies half a dB below the level asked for: 115 for 12 dB and -125 for -12 dB.
    // A neighbour with 60 leaves 55 to be added, 115 together. A target of 40 dB is out of reach
    // and ends at the upper gain limit of 180.
    void gainForATargetLevel_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("otherGain");
        QTest::addColumn<int>("gain");
        QTest::newRow("alone +12 dB") << 12 << 0 << 115;
        QTest::newRow("alone -12 dB") << -12 << 0 << -125;
        QTest::newRow("beyond the display") << 40 << 0 << 180;
        // A neighbour at the same frequency already gives 6 dB of the 12.
        QTest::newRow("neighbour helps") << 12 << 60 << 55;
    }
    void gainForATargetLevel()
    {
        QFETCH(int, target);
        QFETCH(int, otherGain);
        QFETCH(int, gain);
        CEqCurve curve;
        flatBands(curve, 64, 64, 10, 120);
        curve.setBand(1, 20, 64, otherGain);
        // getGainFromEq works for the selected band, which is band 0 until a press chooses
        // another. Band 1 sits at the same frequency and acts as the neighbour.
        QCOMPARE(curve.selectedBand(), 0);
        QCOMPARE(int(curve.getGainFromEq(short(target))), gain);
    }

    // --- the widget ---

    void constructedCurve()
    {
        CEqCurve curve(nullptr, "eq");
        QCOMPARE(curve.focusPolicy(), Qt::ClickFocus);
        // With this attribute Qt does not clear the background before painting, so the widget has
        // to cover its whole area itself.
        QVERIFY(curve.testAttribute(Qt::WA_OpaquePaintEvent));
        QCOMPARE(curve.sizeHint(), QSize(40, 30));
        QVERIFY(!curve.dragging());
    }

    void flatModelDrawsTheMiddleLine()
    {
        flatModel();
        auto curve = boundCurve();
        const QImage image = Qt3::erasePixmap(curve.get()).toImage();
        QVERIFY(!image.isNull());
        // The first and last columns are left out. Row 50 is the middle of the 100 rows and stands
        // for 0 dB, and with a flat curve there is nothing to fill at row 40.
        for (int x = 1; x < 127; ++x) {
            QCOMPARE(image.pixelColor(x, 50), CEqCurve::curveOutline);
            QVERIFY(image.pixelColor(x, 40) != CEqCurve::curveOutline);
            QVERIFY(image.pixelColor(x, 40) != CEqCurve::curveFill);
        }
    }

    void boostIsFilledDownToTheMiddle()
    {
        flatModel();
        setQuietly(7, 120);
        auto curve = boundCurve();
        // The pixels below are read in column 41, beside the peak. There the bell of row 20 has
        // 510 of 512, or 11.95 dB, which still shows as 12.
        QCOMPARE(int(curve->displayValue(40)), 12);
        const QImage image = Qt3::erasePixmap(curve.get()).toImage();
        // +12 dB at 2 pixels per dB above the middle row.
        QCOMPARE(image.pixelColor(41, 26), CEqCurve::curveOutline);
        // Row 40 lies between the curve at row 26 and the middle at row 50, so it is filled. Row
        // 20 is above the curve and is not.
        QCOMPARE(image.pixelColor(41, 40), CEqCurve::curveFill);
        QVERIFY(image.pixelColor(41, 20) != CEqCurve::curveFill);
    }

    void curvesShowingOneResponseShareOnePicture()
    {
        flatModel();
        flatModel(kOtherChannel);
        // The form gives every curve the same picture to be drawn on.
        QPixmap background(128, 100);
        background.fill(QColor(20, 30, 40));
        auto curve = boundCurve(kAddress, kChannel, background);
        auto other = boundCurve(QStringLiteral("05kInputEQ/kEQMode"), kOtherChannel, background);
        const QPixmap flat = Qt3::erasePixmap(curve.get());
        // Two pixmaps have equal cache keys when they share the same data, so this shows one
        // common picture and not merely two that look alike.
        QCOMPARE(Qt3::erasePixmap(other.get()).cacheKey(), flat.cacheKey());
        // Kept as an image to compare pixels with later, in case a redraw paints into the shared
        // picture instead of making a new one.
        const QImage flatImage = flat.toImage();
        // A boost on one gives it a picture of its own and leaves the other's as it was.
        const auto setGain = [&](int value) {
            m_server->setIndParam(kInputEQ, 7, kOtherChannel, value, TMemAPI::dirtyAllWOhvFlags(),
                                  TMemAPI::kNoPost);
            m_server->trigerMemAPITask(kInputEQ, 7, kOtherChannel);
            // Waits for the displayed level, the value divided by 10, and for the end of the
            // redraw, so that the picture read afterwards belongs to the new value.
            return runHostLoopUntil(
                [&] { return other->displayValue(40) == value / 10 && !other->redrawPending(); });
        };
        QVERIFY(setGain(120));
        const QImage boosted = Qt3::erasePixmap(other.get()).toImage();
        QCOMPARE(boosted.pixelColor(41, 40), CEqCurve::curveFill);
        QCOMPARE(Qt3::erasePixmap(curve.get()).toImage(), flatImage);
        QVERIFY(boosted != flatImage);
        // Flat again, it shows the same picture as the other.
        QVERIFY(setGain(0));
        QCOMPARE(Qt3::erasePixmap(other.get()).cacheKey(),
                 Qt3::erasePixmap(curve.get()).cacheKey());
        QCOMPARE(Qt3::erasePixmap(other.get()).toImage(), flatImage);
        // On another picture the same response is drawn over that one.
        QPixmap red(128, 100);
        red.fill(Qt::red);
        // Channel 5 is flat again by now, so this curve has the same response as the earlier ones
        // and differs from them in its background alone.
        auto onRed = boundCurve(QStringLiteral("05kInputEQ/kEQMode"), kOtherChannel, red);
        const QImage onRedImage = Qt3::erasePixmap(onRed.get()).toImage();
        QCOMPARE(onRedImage.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(onRedImage.pixelColor(41, 50), CEqCurve::curveOutline);
    }

    // The bands stand at 10, 40, 80 and 120, and column x is frequency x. 61 is 21 away from band
    // 1 and 19 from band 2, so band 2 wins. 60 is 20 from both, and the lower band is taken.
    void pressSelectsTheNearestBand_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("band");
        QTest::newRow("near the low band") << 12 << 0;
        QTest::newRow("between, nearer the higher") << 61 << 2;
        QTest::newRow("exactly between") << 60 << 1;
        QTest::newRow("top") << 127 << 3;
    }
    void pressSelectsTheNearestBand()
    {
        QFETCH(int, x);
        QFETCH(int, band);
        flatModel();
        auto curve = boundCurve();
        sendMouse(curve.get(), QEvent::MouseButtonPress, QPoint(x, 50), Qt::LeftButton,
                  Qt::LeftButton);
        QVERIFY(curve->dragging());
        QCOMPARE(curve->selectedBand(), band);
        sendMouse(curve.get(), QEvent::MouseButtonRelease, QPoint(x, 50), Qt::LeftButton,
                  Qt::NoButton);
        QVERIFY(!curve->dragging());
    }

    // 20 columns are 20 frequency steps, so 40 becomes 60. 25 rows at 2 per dB are 12.5 dB, taken
    // as 12, for which the gain is 115, or -125 downwards. With no vertical movement the same rule
    // gives -5. Far moves stop at the frequency limits 0 and 127.
    void dragWritesFrequencyAndGainForTheConsole_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("gain");
        QTest::newRow("right and up a quarter") << 20 << -25 << 60 << 115;
        QTest::newRow("left and down a quarter") << -20 << 25 << 20 << -125;
        QTest::newRow("past the top limit") << 300 << 0 << 127 << -5;
        QTest::newRow("past the bottom limit") << -300 << 0 << 0 << -5;
    }
    void dragWritesFrequencyAndGainForTheConsole()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, frequency);
        QFETCH(int, gain);
        flatModel();
        auto curve = boundCurve();
        // The marks are cleared after the binding, so those found later come from the drag.
        clearMarks();
        const QPoint start(40, 50);
        sendMouse(curve.get(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(curve->selectedBand(), 1);
        sendMouse(curve.get(), QEvent::MouseMove, start + QPoint(dx, dy), Qt::NoButton,
                  Qt::LeftButton);
        QCOMPARE(param(6), frequency);
        QCOMPARE(param(7), gain);
        QVERIFY(marked(6));
        QVERIFY(marked(7));
        // Indexes 2 and 3 are frequency and gain of band 0. The drag must not touch a band that
        // was not selected.
        QVERIFY(!marked(2));
        QVERIFY(!marked(3));
    }

    void moveWithoutPressWritesNothing()
    {
        flatModel();
        auto curve = boundCurve();
        clearMarks();
        sendMouse(curve.get(), QEvent::MouseButtonPress, QPoint(40, 50), Qt::RightButton,
                  Qt::RightButton);
        // A right button press starts no drag. Had it done so, this move would have taken the
        // frequency from 40 to 60.
        sendMouse(curve.get(), QEvent::MouseMove, QPoint(60, 20), Qt::NoButton, Qt::RightButton);
        QVERIFY(!curve->dragging());
        QCOMPARE(param(6), 40);
        QVERIFY(!marked(6));
    }

    void modelChangeRedrawsWithoutWriting()
    {
        flatModel();
        auto curve = boundCurve();
        clearMarks();
        m_server->setIndParam(kInputEQ, 10, kChannel, -120, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputEQ, 10, kChannel);
        QVERIFY(runHostLoopUntil([&] { return curve->displayValue(80) == -12; }));
        // Goes through all parameters and not just the changed one, since a curve that wrote back
        // its whole state would mark the others.
        for (int index = 0; index < CEqCurve::kParameters; ++index)
            QVERIFY(!marked(index));
    }

    void burstIsRedrawnOnce()
    {
        flatModel();
        auto curve = boundCurve();
        PictureCounter counter;
        // Installed after boundCurve() has waited for the first redraw, so that picture is not
        // counted.
        curve->installEventFilter(&counter);
        setQuietly(3, 60);
        // Five notifications arrive without the event loop running in between. The first has to
        // leave a redraw pending and the others have to join it, which gives one picture instead
        // of five.
        for (int k = 0; k < 5; ++k)
            curve->process(nullptr, 0, 0);
        QVERIFY(curve->redrawPending());
        // The old level is still shown, because the response is computed with the deferred redraw
        // and not inside process().
        QCOMPARE(int(curve->displayValue(10)), 0);
        QVERIFY(runHostLoopUntil([&] { return !curve->redrawPending(); }));
        curve->removeEventFilter(&counter);
        QCOMPARE(counter.count, 1);
        QCOMPARE(int(curve->displayValue(10)), 6);
    }

    void notificationOffTheQtThreadIsHandledOnIt()
    {
        flatModel();
        auto curve = boundCurve();
        setQuietly(3, 60);
        CEqCurve* c = curve.get();
        std::thread([c] { c->process(nullptr, 0, 0); }).join();
        // Called on the Qt thread, process() sets the pending state at once. Called from another
        // thread it must not touch even that, so nothing has changed until the host loop runs.
        QVERIFY(!curve->redrawPending());
        QCOMPARE(int(curve->displayValue(10)), 0);
        QVERIFY(runHostLoopUntil([&] { return curve->displayValue(10) == 6; }));
    }

    void copyThenPasteCarriesTheWholeEq()
    {
        flatModel();
        setQuietly(7, 90);
        setQuietly(9, 70);
        setQuietly(CEqCurve::kEQMode, 1);
        flatModel(kOtherChannel);
        auto source = boundCurve();
        auto target = boundCurve(QStringLiteral("05kInputEQ/kEQMode"), kOtherChannel);
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QDataStream out(&buffer);
            // Command 3 copies. The pointer then stands for a QDataStream in spite of its type,
            // and the same holds for command 2, the paste below. Command 1 restores the defaults
            // and command 0 is a plain notification.
            source->process(reinterpret_cast<const UINT8*>(&out), 3, 0);
        }
        // The copy holds one record of fixed size for each of the curve's parameters, changed or
        // not.
        QCOMPARE(bytes.size(), CEqCurve::kParameters * TParamInfo::kStreamSize);
        clearMarks(kOtherChannel);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        target->process(reinterpret_cast<const UINT8*>(&in), 2, 0);
        QCOMPARE(param(7, kOtherChannel), 90);
        QCOMPARE(param(9, kOtherChannel), 70);
        QCOMPARE(param(CEqCurve::kEQMode, kOtherChannel), 1);
        QVERIFY(marked(7, kOtherChannel));
        // The paste writes the parameters at once, while the picture follows later with the usual
        // deferred redraw.
        QVERIFY(target->redrawPending());
    }

    void defaultsResetTheWholeEq()
    {
        flatModel();
        setQuietly(7, 90);
        setQuietly(12, 20);
        auto curve = boundCurve();
        clearMarks();
        curve->process(nullptr, 1, 0);
        for (int index : {7, 12})
            QCOMPARE(param(index), m_server->getIndParamDefault(kInputEQ, index, kChannel));
        // If the default of this frequency were 20, the comparison above would prove nothing.
        QVERIFY(param(12) != 20);
        QVERIFY(marked(12));
    }

    void channelBeyondTheElementLeavesTheCurveDisabled()
    {
        flatModel();
        setQuietly(7, 90);
        // This channel lies outside the element. The curve must still get a picture, but with a
        // band gain of 0 instead of the 90 that channel 3 holds.
        auto curve = boundCurve(QStringLiteral("7FkInputEQ/kEQMode"));
        QVERIFY(!curve->isEnabled());
        QVERIFY(!Qt3::erasePixmap(curve.get()).isNull());
        QCOMPARE(int(curve->bandGain(1)), 0);
        // QWidget drops mouse events sent to a disabled widget, so the press and move must not
        // reach the parameters. The gain set on channel 3 is the witness.
        sendMouse(curve.get(), QEvent::MouseButtonPress, QPoint(40, 50), Qt::LeftButton,
                  Qt::LeftButton);
        sendMouse(curve.get(), QEvent::MouseMove, QPoint(60, 20), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(param(7), 90);
    }
};

APPSERVER_TEST_MAIN(tst_EqCurve)
#include "tst_eqcurve.moc"
