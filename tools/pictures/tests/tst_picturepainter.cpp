// The channel strip's picture styles: the fader scale read through the console's fader laws,
// the bitmap face of the legends, and what the key, section, sends, fader bed, centred knob,
// outlined bar and fader cap pictures must show to read as what they are; the effect editor's
// note values, ratios and meter scales; the Osprey editors' needle meters and toggle switches;
// the phaser editors' knob arcs, levers, read-outs and
// mode knob; the vintage-EQ graph's band markers and bed; the reverb graph's knobs and box;
// the auto-doppler field's offset handle under its mask; the graphs' plots on the editors'
// backgrounds, and the keys two editors share: legends true on both, captions beside them.
#include "FaderScale.h"
#include "PictureManifest.h"
#include "PicturePainter.h"
#include "PixelFont.h"

#include <QPainter>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

PictureManifest::Entry entryFor(const QByteArray& line)
{
    PictureManifest manifest;
    if (!manifest.parse(line) || manifest.entries().size() != 1)
        qFatal("bad test line %s: %s", line.constData(), qPrintable(manifest.errorString()));
    return manifest.entries().first();
}

QImage paint(const QByteArray& line)
{
    return PicturePainter::paint(entryFor(line));
}

double luminance(const QImage& image, const QRect& r)
{
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum / (r.width() * r.height());
}

int brightest(const QImage& image, const QRect& r)
{
    int most = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            most = qMax(most, qGray(image.pixel(x, y)));
    return most;
}

int differingPixels(const QImage& image, const QRect& r, QRgb from)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixel(x, y) != from;
    return n;
}

// The picture of that name as the build's manifest gives it (an empty entry if it has none).
PictureManifest::Entry manifestEntry(const QString& name)
{
    PictureManifest manifest;
    if (!manifest.load(QStringLiteral(PICTURES_MANIFEST)))
        qFatal("manifest: %s", qPrintable(manifest.errorString()));
    for (const PictureManifest::Entry& e : manifest.entries())
        if (e.name == name)
            return e;
    return {};
}

// The pixel rows or columns between two rectangles (0 where they overlap or touch on that axis).
int gapBetween(int firstA, int lastA, int firstB, int lastB)
{
    return qMax(0, qMax(firstB - lastA, firstA - lastB) - 1);
}

// The fader's thumb centre runs from y 102 (top) to y 276 (bottom) of the fader bed.
int bedRow(double travel)
{
    return 102 + int(std::lround((1.0 - travel) * 174));
}

} // namespace

class tst_PicturePainter : public QObject
{
    Q_OBJECT

private slots:
    void faderTravelFollowsTheLaw_data();
    void faderTravelFollowsTheLaw();
    void faderMarksRunDownTheTravel_data();
    void faderMarksRunDownTheTravel();
    void pixelFontTightensToFit();
    void pixelFontDrawsWithinItsWidth();
    void keyStatesBrighten_data();
    void keyStatesBrighten();
    void sectionsAreToldApartByKind();
    void sectionLegendSitsWhereAsked();
    void sendsAreNumberedBesideTheirBars();
    void faderBedMarksZeroWhereTheLawPutsIt_data();
    void faderBedMarksZeroWhereTheLawPutsIt();
    void faderBedWithoutPanHasNoWell();
    void faderBedWithoutMeterHasNoSlot();
    void centredKnobRestsInTheMiddle();
    void outlinedBarIsHollow();
    void faderCapIndexLineIsCentred();
    void noteValuesAreToldApart();
    void noteStemsAndHeads_data();
    void noteStemsAndHeads();
    void ratioLineBendsToItsSlope();
    void meterScaleMarksTheSegments_data();
    void meterScaleMarksTheSegments();
    void meterScaleMarksEachRow_data();
    void meterScaleMarksEachRow();
    void wellbedCaptionSitsInItsBox();
    void engravedCaptionSitsInItsBox_data();
    void engravedCaptionSitsInItsBox();
    void engravedFrameCaptionsOnlyInTheirFrame();
    // The selected-channel window's pictures.
    void knobStepIsThatFrameOfTheStrip_data();
    void knobStepIsThatFrameOfTheStrip();
    void darkMeterIsTheUnlitStrip();
    void knobArcAndOffDetentAsAsked();
    void leverTravelsToItsEnds_data();
    void leverTravelsToItsEnds();
    void readOutFontSharesThePlatesFace();
    void selectorLightsItsPosition();
    void curvePlateRulesZeroWhereTheCurveDrawsIt_data();
    void curvePlateRulesZeroWhereTheCurveDrawsIt();
    void stepKeysPointApart();
    void needleSwingsAcrossItsScale();
    void toggleBatPointsToItsState();
    // The selected-channel fader panel's pictures.
    void outputPanelMarksOnlyWhereAsked_data();
    void outputPanelMarksOnlyWhereAsked();
    void outputPanelListsOutsideThePictureAreRefused_data();
    void outputPanelListsOutsideThePictureAreRefused();
    void faderScaleMarksZeroWhereTheLawPutsIt_data();
    void faderScaleMarksZeroWhereTheLawPutsIt();
    // The phaser editors' pedal pictures.
    void pedalPicturesJoinTheFace_data();
    void pedalPicturesJoinTheFace();
    void pedalKnobPointsWhereItsFrameSays();
    void pedalFontLightsItsSegments();
    // The vintage-EQ graph's markers and bed.
    void veqMarkersShowTheirBand();
    void veqBedIsDarkWhereTheGraphDraws();
    void wallPlotIsLightPaperDownToTheBaseline();
    void wallHandleFramesOnThePaper();
    void backgroundsCarryTheGraphsPlots_data();
    void backgroundsCarryTheGraphsPlots();
    void pitchPlotMarksTheRowOfNoShift();
    void sharedKeysReadRightOnBothEditors_data();
    void sharedKeysReadRightOnBothEditors();
    void markKeysShowTheirState();
    void dopplerOffsetHandleKeepsItsRimUnderTheMask();
    // The early-reflection room view's points, handles, indicators and cursor.
    void roomPointsShowTheirState();
    void roomGhostsAndKeys();
    void roomHandlesOnTheKey();
    void roomIndicatorsLightTheirMode();
    void roomCursorKeepsItsCorner();
    // A time code's five-pixel digit places.
    void pixelDigitsLightTheirPattern_data();
    void pixelDigitsLightTheirPattern();
    // The reverb graph's knobs and box.
    void reverbKnobFramesShowTheirState();
    void reverbBoxLiesWhereTheGraphDraws();
    void reverbBoxTimeScaleAndWindow();
    // The field-rotation scope's face, virtual speaker and handles.
    void frotFaceShowsItsLayout();
    void frotSpeakerFacesItsFrame_data();
    void frotSpeakerFacesItsFrame();
    void frotHandlesKeepTheirKeyCorner_data();
    void frotHandlesKeepTheirKeyCorner();
};

void tst_PicturePainter::faderTravelFollowsTheLaw_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<double>("db");
    QTest::addColumn<double>("travel");

    // Level -> 10-bit position by the law's table, position -> 8-bit step by the law's
    // corners, four positions a step over 1023.
    QTest::newRow("+10 law, top") << 10 << 10.0 << 1.0;
    QTest::newRow("+10 law, above the top") << 10 << 15.0 << 1.0;
    // +5 dB: position 923, step 207 + 100 * 48 / 200 = 231.
    QTest::newRow("+10 law, +5 dB") << 10 << 5.0 << 924.0 / 1023.0;
    // 0 dB: position 823, the corner at step 207.
    QTest::newRow("+10 law, 0 dB") << 10 << 0.0 << 828.0 / 1023.0;
    // -20 dB: position 423, step 64 + 42 * 64 / 203.
    QTest::newRow("+10 law, -20 dB") << 10 << -20.0 << 4.0 * (64.0 + 42.0 * 64.0 / 203.0) / 1023.0;
    QTest::newRow("0 law, top") << 0 << 0.0 << 1.0;
    // -10 dB: position 823, step 192 + 42 * 63 / 242.
    QTest::newRow("0 law, -10 dB") << 0 << -10.0 << 4.0 * (192.0 + 42.0 * 63.0 / 242.0) / 1023.0;
    // -30 dB: position 423, step 64 + 139 * 60 / 228.
    QTest::newRow("0 law, -30 dB") << 0 << -30.0 << 4.0 * (64.0 + 139.0 * 60.0 / 228.0) / 1023.0;
    QTest::newRow("below the law") << 10 << -200.0 << 0.0;
    QTest::newRow("off") << 0 << -std::numeric_limits<double>::infinity() << 0.0;
}

void tst_PicturePainter::faderTravelFollowsTheLaw()
{
    QFETCH(int, top);
    QFETCH(double, db);
    QFETCH(double, travel);
    const double got = FaderScale::travel(top, db);
    QVERIFY2(std::abs(got - travel) < 1e-6,
             qPrintable(QStringLiteral("%1 instead of %2").arg(got).arg(travel)));
}

void tst_PicturePainter::faderMarksRunDownTheTravel_data()
{
    QTest::addColumn<int>("top");
    QTest::newRow("+10 dB top") << 10;
    QTest::newRow("0 dB top") << 0;
}

void tst_PicturePainter::faderMarksRunDownTheTravel()
{
    QFETCH(int, top);
    const QList<FaderScale::Mark> marks = FaderScale::marks(top);
    QVERIFY(marks.size() >= 8);
    QCOMPARE(marks.first().db, double(top));
    QCOMPARE(marks.first().travel, 1.0);
    QCOMPARE(marks.last().travel, 0.0);
    QCOMPARE(marks.last().label, QString(QChar(0x221e)));
    int majors = 0;
    int lastLabelRow = -100;
    for (int i = 0; i < marks.size(); ++i) {
        const FaderScale::Mark& m = marks.at(i);
        if (i > 0)
            QVERIFY2(m.travel < marks.at(i - 1).travel, qPrintable(QString::number(m.db)));
        majors += m.major;
        if (m.major)
            QCOMPARE(m.db, 0.0);
        if (m.label.isEmpty())
            continue;
        for (const QChar c : m.label)
            QVERIFY(PixelFont::knows(c));
        // Numbers stack on the bed without touching: five rows and a gap apart.
        const int row = bedRow(m.travel);
        QVERIFY2(row - lastLabelRow >= PixelFont::kHeight + 1, qPrintable(m.label));
        lastLabelRow = row;
    }
    QCOMPARE(majors, 1);
}

void tst_PicturePainter::pixelFontTightensToFit()
{
    // Three capitals and two gaps; the two-pixel L, F and E with gaps make 8.
    QCOMPARE(PixelFont::width(QStringLiteral("LFE")), 11);
    QCOMPARE(PixelFont::width(QStringLiteral("LFE"), 9), 8);
    // Letters without a narrow form lose their gaps instead.
    QCOMPARE(PixelFont::width(QStringLiteral("SOLO"), 27), 15);
    QCOMPARE(PixelFont::width(QStringLiteral("SOLO"), 12), 12);
    QCOMPARE(PixelFont::width(QString()), 0);
    QVERIFY(!PixelFont::knows(QLatin1Char('~')));
    // An unknown character is a blank of a space's width.
    QCOMPARE(PixelFont::width(QStringLiteral("A~A")), PixelFont::width(QStringLiteral("A A")));
}

void tst_PicturePainter::pixelFontDrawsWithinItsWidth()
{
    for (const QString& text : {QStringLiteral("LFE"), QStringLiteral("10"), QString(QChar(0x00d8)),
                                QStringLiteral("Rs")}) {
        QImage image(20, 9, QImage::Format_ARGB32);
        image.fill(Qt::black);
        {
            QPainter p(&image);
            PixelFont::draw(p, QPoint(2, 2), text, Qt::white, 9);
        }
        const int w = PixelFont::width(text, 9);
        const QRect inside(2, 2, w, PixelFont::kHeight);
        int outside = 0;
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool set = image.pixel(x, y) == qRgb(255, 255, 255);
                ink += set;
                outside += set && !inside.contains(x, y);
                // Bitmap pixels are either ink or ground: no smoothing.
                QVERIFY(set || image.pixel(x, y) == qRgb(0, 0, 0));
            }
        }
        QVERIFY2(ink > 0, qPrintable(text));
        QCOMPARE(outside, 0);
        // Some ink in the first and the last column: the width is tight.
        QVERIFY(differingPixels(image, QRect(2, 2, 1, 5), qRgb(0, 0, 0)) > 0);
        QVERIFY(differingPixels(image, QRect(1 + w, 2, 1, 5), qRgb(0, 0, 0)) > 0);
    }
}

void tst_PicturePainter::keyStatesBrighten_data()
{
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<QSize>("size");
    QTest::newRow("strip key") << QByteArray("label=SOLO hue=55") << QSize(27, 9);
    QTest::newRow("routing key") << QByteArray("label=LFE hue=95") << QSize(9, 8);
    QTest::newRow("lamp without legend") << QByteArray("hue=120") << QSize(21, 5);
}

void tst_PicturePainter::keyStatesBrighten()
{
    QFETCH(QByteArray, options);
    QFETCH(QSize, size);
    const QByteArray head = "K.png " + QByteArray::number(size.width()) + ' ' +
                            QByteArray::number(size.height()) + " 32 1 1 key ";
    const QImage off = paint(head + "state=off " + options);
    const QImage tracking = paint(head + "state=tracking " + options);
    const QImage on = paint(head + "state=on " + options);
    QCOMPARE(off.size(), size);
    // The key's face below its legend: the legend's ink is dark on a lit key, light on others.
    const QRect face(2, size.height() - 2, size.width() - 4, 1);
    const double a = luminance(off, face);
    const double b = luminance(tracking, face);
    const double c = luminance(on, face);
    QVERIFY2(a + 15 < b && b + 30 < c, qPrintable(QStringLiteral("%1 %2 %3").arg(a).arg(b).arg(c)));

    // On is the key's own colour: its hue, strongly saturated, in the middle of the key.
    const QColor middle = QColor(on.pixel(1, size.height() - 2)).toHsv();
    const int hue = entryFor(head + options).intOption(QStringLiteral("hue"), -1);
    QVERIFY2(std::abs(middle.hsvHue() - hue) <= 6, qPrintable(QString::number(middle.hsvHue())));
    QVERIFY(middle.hsvSaturation() > 150);
}

void tst_PicturePainter::sectionsAreToldApartByKind()
{
    const QImage input = paint("S.png 38 20 32 1 1 section hue=215");
    const QImage bus = paint("S.png 38 20 32 1 1 section hue=28");
    const QImage grey = paint("S.png 38 20 32 1 1 section");
    const QColor a = input.pixel(18, 12);
    const QColor b = bus.pixel(18, 12);
    const QColor g = grey.pixel(18, 12);
    // Dark bodies, each leaning to its kind's colour, the grey one to none.
    for (const QColor& c : {a, b, g})
        QVERIFY(c.value() < 110);
    QVERIFY(a.blue() > a.red() + 10);
    QVERIFY(b.red() > b.blue() + 10);
    QVERIFY(std::abs(g.red() - g.blue()) <= 12);
    // The separator at the top stands out from the body in every kind.
    for (const QImage* s : {&input, &bus, &grey}) {
        const QColor line = s->pixel(18, 0);
        QVERIFY(line.value() > QColor(s->pixel(18, 12)).value() + 40);
    }
}

void tst_PicturePainter::sectionLegendSitsWhereAsked()
{
    const QImage plain = paint("S.png 38 21 32 1 1 section hue=215");
    const QImage top = paint("S.png 38 21 32 1 1 section hue=215 label=SOURCE");
    const QImage low = paint("S.png 35 44 32 1 1 section label=LFE row=33");
    const QImage lowPlain = paint("S.png 35 44 32 1 1 section");
    const QRgb body = plain.pixel(18, 15);
    // Without a legend the band under the separator is the body; with one, ink appears there
    // and nowhere below the top ten rows.
    QCOMPARE(differingPixels(plain, QRect(2, 1, 34, 9), body), 0);
    QVERIFY(differingPixels(top, QRect(2, 1, 34, 9), body) > 20);
    QCOMPARE(differingPixels(top, QRect(2, 10, 34, 11), body), 0);
    const QRgb lowBody = lowPlain.pixel(18, 20);
    QVERIFY(differingPixels(low, QRect(2, 33, 31, 5), lowBody) > 10);
    QCOMPARE(differingPixels(low, QRect(2, 1, 31, 31), lowBody), 0);
}

void tst_PicturePainter::sendsAreNumberedBesideTheirBars()
{
    const QImage sends = paint("A.png 38 32 32 1 1 sends hue=215 label=5");
    const QImage plain = paint("A.png 38 32 32 1 1 section hue=215");
    const QRgb body = plain.pixel(18, 29);
    for (int i = 0; i < 4; ++i) {
        const int y = 1 + 7 * i;
        // The number in the switching area left of the bar, the bar's track beside it.
        QVERIFY(differingPixels(sends, QRect(1, y, 9, 5), body) > 3);
        QVERIFY(luminance(sends, QRect(10, y, 26, 5)) < luminance(plain, QRect(10, y, 26, 5)));
        // Nothing between the sends.
        QCOMPARE(differingPixels(sends, QRect(2, y + 5, 34, 2), body), 0);
    }
    // "5" to "8": the first number differs from the last.
    QVERIFY(sends.copy(1, 1, 9, 5) != sends.copy(1, 22, 9, 5));
}

void tst_PicturePainter::faderBedMarksZeroWhereTheLawPutsIt_data()
{
    QTest::addColumn<QByteArray>("scale");
    QTest::addColumn<int>("zeroRow");
    // 0 dB sits at step 207 of the +10 dB law, at the very top of the 0 dB one.
    QTest::newRow("+10 dB top") << QByteArray("scale=10") << bedRow(828.0 / 1023.0);
    QTest::newRow("0 dB top") << QByteArray("scale=0") << 102;
}

void tst_PicturePainter::faderBedMarksZeroWhereTheLawPutsIt()
{
    QFETCH(QByteArray, scale);
    QFETCH(int, zeroRow);
    const QImage bed = paint("F.png 38 291 32 1 1 faderbed hue=28 " + scale);
    QCOMPARE(bed.size(), QSize(38, 291));
    // The major tick: bright on both sides of the groove (x 21), only on its row.
    for (const int x : {15, 26}) {
        QVERIFY2(qGray(bed.pixel(x, zeroRow)) > 200, qPrintable(QString::number(x)));
        QVERIFY(qGray(bed.pixel(x, zeroRow - 1)) < 200);
        QVERIFY(qGray(bed.pixel(x, zeroRow + 1)) < 200);
    }
    // The groove is darker than the body all along the thumb's travel.
    const double body = luminance(bed, QRect(3, 60, 2, 2));
    for (int y = 102; y <= 276; y += 29)
        QVERIFY(luminance(bed, QRect(20, y, 2, 1)) < body - 20);
    // The meter slot: dark, lit nowhere.
    QVERIFY(luminance(bed, QRect(31, 106, 5, 168)) < body);
    QVERIFY(qGray(bed.pixel(33, 270)) < 90);
}

// A bus or AUX strip has no pan: its bed shows the section's body where an input's has the
// dial's well and the read-out plate above it.
void tst_PicturePainter::faderBedWithoutPanHasNoWell()
{
    const QImage with = paint("F.png 38 291 32 1 1 faderbed hue=28 scale=0");
    const QImage without = paint("F.png 38 291 32 1 1 faderbed hue=28 scale=0 pan=0");
    const double body = luminance(without, QRect(3, 60, 2, 2));
    for (const QRect& r : {QRect(12, 22, 14, 14), QRect(4, 3, 30, 7)}) {
        QVERIFY(std::abs(luminance(without, r) - body) < 8);
        QVERIFY(std::abs(luminance(with, r) - body) >= 8);
    }
    // Everything below the pan's place is the same.
    QCOMPARE(with.copy(0, 60, 38, 231), without.copy(0, 60, 38, 231));
}

// A remote channel or a fader-group master has no meter: its bed shows the section's body
// where a channel with a meter has the slot's unlit segments.
void tst_PicturePainter::faderBedWithoutMeterHasNoSlot()
{
    const QImage with = paint("F.png 38 291 32 1 1 faderbed pan=0");
    const QImage without = paint("F.png 38 291 32 1 1 faderbed pan=0 meter=0");
    // The body above the slot, where neither bed draws anything.
    const double body = luminance(without, QRect(31, 60, 5, 20));
    for (const QRect& r : {QRect(32, 110, 3, 20), QRect(32, 200, 3, 20), QRect(32, 250, 3, 20)}) {
        QVERIFY(std::abs(luminance(without, r) - body) < 8);
        QVERIFY(std::abs(luminance(with, r) - body) >= 8);
    }
    // Everything left of the slot is the same.
    QCOMPARE(with.copy(0, 0, 31, 291), without.copy(0, 0, 31, 291));
}

void tst_PicturePainter::centredKnobRestsInTheMiddle()
{
    const PictureManifest::Entry e = entryFor("P.png 27 837 32 31 1 knob origin=centre");
    const QImage strip = PicturePainter::paint(e);
    auto lit = [&](int frame) {
        const QImage f = strip.copy(e.frameRect(frame));
        int n = 0;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                n += QColor(f.pixel(x, y)).toHsv().hsvSaturation() > 120;
        return n;
    };
    // The middle frame lights no arc; the ends light arcs of the same length, left and right.
    QCOMPARE(lit(15), 0);
    QVERIFY(lit(0) > 20);
    QVERIFY(std::abs(lit(0) - lit(30)) <= lit(0) / 5);
    const QImage first = strip.copy(e.frameRect(0));
    const QImage last = strip.copy(e.frameRect(30));
    QVERIFY(QColor(first.pixel(2, 13)).toHsv().hsvSaturation() > 120);
    QVERIFY(QColor(last.pixel(2, 13)).toHsv().hsvSaturation() < 120);
    QVERIFY(QColor(last.pixel(25, 13)).toHsv().hsvSaturation() > 120);
}

void tst_PicturePainter::outlinedBarIsHollow()
{
    const QImage solid = paint("B.png 26 5 32 1 1 bar lit=1 hue=120");
    const QImage outline = paint("B.png 26 5 32 1 1 bar outline=1 hue=120");
    // The rim in the colour of the solid bar, the inside dark.
    for (const QPoint& rim : {QPoint(0, 2), QPoint(25, 2), QPoint(12, 0), QPoint(12, 4)})
        QCOMPARE(outline.pixel(rim), solid.pixel(12, 2));
    QVERIFY(luminance(outline, QRect(1, 1, 24, 3)) < 50);
    QVERIFY(luminance(solid, QRect(1, 1, 24, 3)) > 100);
}

void tst_PicturePainter::faderCapIndexLineIsCentred()
{
    const QImage cap = paint("T.png 20 12 32 1 1 fadercap");
    // The two middle rows hold the bright index line across the cap.
    for (const int row : {5, 6})
        QVERIFY(luminance(cap, QRect(2, row, 16, 1)) > 220);
    for (int row = 1; row < 11; ++row) {
        if (row != 5 && row != 6)
            QVERIFY2(luminance(cap, QRect(2, row, 16, 1)) < 200, qPrintable(QString::number(row)));
    }
    // A grip ridge, a light row over a dark one, as far above the line as below it.
    auto row = [&](int y) { return luminance(cap, QRect(2, y, 16, 1)); };
    QVERIFY(row(2) > row(3) + 40);
    QVERIFY(row(8) > row(9) + 40);
    QVERIFY(row(2) > row(1) + 20);
    QVERIFY(row(9) < row(10));
}

// The effect editor's note pictures: every value has a picture of its own.
void tst_PicturePainter::noteValuesAreToldApart()
{
    QList<QImage> notes;
    for (int v = 0; v <= 14; ++v)
        notes << paint(QStringLiteral("N.png 44 13 32 1 1 note note=%1").arg(v).toLatin1());
    for (int a = 0; a < notes.size(); ++a)
        for (int b = a + 1; b < notes.size(); ++b)
            QVERIFY2(notes.at(a) != notes.at(b), qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
}

void tst_PicturePainter::noteStemsAndHeads_data()
{
    QTest::addColumn<int>("note");
    QTest::addColumn<bool>("stem");
    QTest::newRow("sixteenth") << 3 << true;
    QTest::newRow("quarter") << 9 << true;
    QTest::newRow("half") << 11 << true;
    QTest::newRow("whole") << 13 << false;
}
void tst_PicturePainter::noteStemsAndHeads()
{
    QFETCH(int, note);
    QFETCH(bool, stem);
    const QImage image =
        paint(QStringLiteral("N.png 44 13 32 1 1 note note=%1").arg(note).toLatin1());
    const QRgb plate = image.pixel(0, 0);
    // A stem rises into the top rows; a head sits in the bottom ones.
    QCOMPARE(differingPixels(image, QRect(0, 0, 44, 4), plate) > 0, stem);
    QVERIFY(differingPixels(image, QRect(0, 7, 44, 5), plate) > 0);
    // An open head (a half) is lighter on the plate than a filled one (a quarter).
    if (note == 11) {
        const QImage quarter = paint("N.png 44 13 32 1 1 note note=9");
        QVERIFY(luminance(image, QRect(0, 7, 44, 5)) < luminance(quarter, QRect(0, 7, 44, 5)));
    }
}

// A ratio's line follows the input below the knee and rises by 1/ratio above it: 1:1 reaches
// the graph's top, a limiter stays flat.
void tst_PicturePainter::ratioLineBendsToItsSlope()
{
    const QImage one = paint("R.png 44 13 32 1 1 ratio ratio=1 label=1:1");
    const QImage limit = paint("R.png 44 13 32 1 1 ratio ratio=inf label=1:1");
    const QRgb plate = one.pixel(43, 0);
    // Above the legend's rows only the graph's axis and a steep line reach.
    const QRect top(0, 1, 44, 3);
    QVERIFY(differingPixels(one, top, plate) > differingPixels(limit, top, plate) + 1);
}

void tst_PicturePainter::meterScaleMarksTheSegments_data()
{
    QTest::addColumn<QByteArray>("option");
    QTest::newRow("level") << QByteArray("levels=50,19,84");
    QTest::newRow("reduction") << QByteArray("reduction=50,20,85");
}
void tst_PicturePainter::meterScaleMarksTheSegments()
{
    QFETCH(QByteArray, option);
    const QImage plain = paint("W.png 229 127 32 1 1 wellbed wells=52,17,28,88");
    const QImage scaled = paint("W.png 229 127 32 1 1 wellbed wells=52,17,28,88 " + option);
    // Marks left of the meters, none on them.
    QVERIFY(scaled.copy(30, 20, 20, 80) != plain.copy(30, 20, 20, 80));
    int marked = 0;
    for (int y = 17; y < 110; ++y)
        marked += scaled.pixel(48, y) != plain.pixel(48, y);
    QVERIFY2(marked >= 9, qPrintable(QString::number(marked)));
    QCOMPARE(scaled.copy(52, 17, 28, 88), plain.copy(52, 17, 28, 88));
}

void tst_PicturePainter::meterScaleMarksEachRow_data()
{
    QTest::addColumn<QByteArray>("option");
    QTest::newRow("level") << QByteArray("levels=50,10,40;50,70,40");
    QTest::newRow("reduction") << QByteArray("reduction=50,10,40;50,70,40");
}
void tst_PicturePainter::meterScaleMarksEachRow()
{
    QFETCH(QByteArray, option);
    const QImage plain = paint("W.png 120 120 32 1 1 wellbed wells=52,8,20,44;52,68,20,44");
    const QImage scaled =
        paint("W.png 120 120 32 1 1 wellbed wells=52,8,20,44;52,68,20,44 " + option);
    // Marks left of both rows of meters.
    for (int top : {10, 70}) {
        int marked = 0;
        for (int y = top; y < top + 40; ++y)
            marked += scaled.pixel(48, y) != plain.pixel(48, y);
        QVERIFY2(marked >= 4, qPrintable(QStringLiteral("row at %1: %2").arg(top).arg(marked)));
    }
}

void tst_PicturePainter::wellbedCaptionSitsInItsBox()
{
    const QByteArray line = "W.png 100 60 32 1 1 wellbed wells=2,2,10,10";
    const QImage plain = paint(line);
    const QImage captioned = paint(line + " captions=40,30,20,ST");
    const QRect box(40, 30, 20, 5);
    QVERIFY(captioned.copy(box) != plain.copy(box));
    // Nothing outside its box.
    QImage outside = captioned;
    QImage plainOutside = plain;
    for (QImage* image : {&outside, &plainOutside})
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                image->setPixel(x, y, 0);
    QCOMPARE(outside, plainOutside);
}

void tst_PicturePainter::engravedCaptionSitsInItsBox_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QRect>("box");
    const QByteArray engraved = "E.png 100 90 32 1 1 engraved wells=2,2,10,10";
    QTest::newRow("left") << engraved << QRect(4, 40, 40, 5);
    QTest::newRow("right, lower") << engraved << QRect(60, 70, 30, 5);
    // A meter well names its meters under them.
    QTest::newRow("meter well") << QByteArray("W.png 64 260 32 1 1 well") << QRect(22, 247, 10, 5);
}
void tst_PicturePainter::engravedCaptionSitsInItsBox()
{
    QFETCH(QByteArray, line);
    QFETCH(QRect, box);
    const QImage plain = paint(line);
    const QImage engraved = paint(line + QStringLiteral(" captions=%1,%2,%3,GAIN")
                                             .arg(box.x())
                                             .arg(box.y())
                                             .arg(box.width())
                                             .toLatin1());
    // The letters and their shadow, one pixel down and right, and nothing else.
    const QRect cut = box.adjusted(0, 0, 1, 1);
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != engraved.pixel(x, y)) {
                QVERIFY2(cut.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                ++changed;
            }
    QVERIFY2(changed > 20, qPrintable(QString::number(changed)));
    // Centred: as much of the box free on either side.
    int left = box.right();
    int right = box.left();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (plain.pixel(x, y) != engraved.pixel(x, y)) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    QVERIFY2(qAbs((left - box.left()) - (box.right() - right)) <= 2,
             qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
}

void tst_PicturePainter::engravedFrameCaptionsOnlyInTheirFrame()
{
    // Three frames of 60 x 40: the second names REAR, the others only what they share.
    const QByteArray line = "E.png 60 120 32 3 1 engraved captions=4,4,50,FRONT";
    const QImage plain = paint(line);
    const QImage named = paint(line + " framecaptions=\"|4,20,50,REAR\"");
    for (int frame = 0; frame < 3; ++frame) {
        int changed = 0;
        for (int y = frame * 40; y < frame * 40 + 40; ++y)
            for (int x = 0; x < 60; ++x)
                if (plain.pixel(x, y) != named.pixel(x, y)) {
                    QVERIFY(QRect(4, frame * 40 + 20, 51, 6).contains(x, y));
                    ++changed;
                }
        QCOMPARE(changed > 10, frame == 1);
    }
}

void tst_PicturePainter::knobStepIsThatFrameOfTheStrip_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 15;
    QTest::newRow("25th position") << 24;
    QTest::newRow("last") << 30;
}

void tst_PicturePainter::knobStepIsThatFrameOfTheStrip()
{
    QFETCH(int, step);
    const PictureManifest::Entry strip = entryFor("S.png 27 837 32 31 1 knob hue=15");
    const QImage frame = PicturePainter::paint(strip).copy(strip.frameRect(step));
    const QImage single =
        paint("K.png 27 27 32 1 1 knob hue=15 sections=31 step=" + QByteArray::number(step));
    QCOMPARE(single, frame);
    // Neighbouring positions look different, so each picture tells its position.
    const int other = step == 30 ? 29 : step + 1;
    QVERIFY(single != PicturePainter::paint(strip).copy(strip.frameRect(other)));
}

void tst_PicturePainter::knobArcAndOffDetentAsAsked()
{
    // Without the angles a knob is the strip it always was; with from= and to= of its own arc
    // the ends move; the frames before the arc stand on the off detent, all alike.
    const PictureManifest::Entry plain = entryFor("P.png 30 150 32 5 1 knob hue=30");
    const PictureManifest::Entry same =
        entryFor("S.png 30 150 32 5 1 knob hue=30 from=-150 to=150");
    QCOMPARE(PicturePainter::paint(same), PicturePainter::paint(plain));
    const PictureManifest::Entry detent =
        entryFor("D.png 30 180 32 6 1 knob hue=30 from=-132 to=150 off=-156 offframes=2");
    const QImage strip = PicturePainter::paint(detent);
    QCOMPARE(strip.copy(detent.frameRect(0)), strip.copy(detent.frameRect(1)));
    QVERIFY(strip.copy(detent.frameRect(1)) != strip.copy(detent.frameRect(2)));
    // The first frame of the arc lights the detent's dot no more: darker there than at the off
    // position. The dot lies on the track at -156 degrees.
    const double a = qDegreesToRadians(-156.0);
    const QPoint dot(int(std::lround(15 + 13.15 * std::sin(a))),
                     int(std::lround(15 - 13.15 * std::cos(a))));
    const QRect around(dot - QPoint(1, 1), QSize(3, 3));
    QVERIFY(luminance(strip.copy(detent.frameRect(0)), around) >
            luminance(strip.copy(detent.frameRect(2)), around) + 20);
}

void tst_PicturePainter::leverTravelsToItsEnds_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("lastUp");
    QTest::newRow("up") << QByteArray("L.png 22 150 32 3 1 leverswitch lamp=15") << true;
    QTest::newRow("down") << QByteArray("L.png 28 162 32 3 1 leverswitch travel=down label=\"A;B\"")
                          << false;
}

void tst_PicturePainter::leverTravelsToItsEnds()
{
    // The bright bat lies in the upper half of the last frame (lever up, on) and in the lower
    // half of the first, or the other way with travel=down.
    QFETCH(QByteArray, line);
    QFETCH(bool, lastUp);
    const PictureManifest::Entry e = entryFor(line);
    const QImage strip = PicturePainter::paint(e);
    const int w = e.frameWidth();
    const int h = e.frameHeight();
    const int lamp = e.intOption(QStringLiteral("lamp"), 0);
    // Where the bright pixels of the frame lie, below the lamp: the bat's metal and the
    // legends, which stand alike at both ends.
    const auto upper = [&](int frame) {
        const QImage f = strip.copy(e.frameRect(frame));
        double rows = 0;
        int count = 0;
        for (int y = lamp; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (qGray(f.pixel(x, y)) > 150) {
                    rows += y;
                    ++count;
                }
        return count > 0 && rows / count < (lamp + h) / 2.0;
    };
    QCOMPARE(upper(2), lastUp);
    QCOMPARE(upper(0), !lastUp);
}

void tst_PicturePainter::readOutFontSharesThePlatesFace()
{
    // A read-out draws its glyphs over its plate: a glyph cell's background is the plate's
    // face, so no box shows around the text; and the digits are told apart.
    const QImage plate = paint("P.png 34 13 32 1 1 readout hue=190");
    const PictureManifest::Entry font =
        entryFor("F.png 6 180 32 20 1 glyphs hue=190 label=\"0123456789 .,=/*-+><\"");
    const QImage glyphs = PicturePainter::paint(font);
    const QRgb face = plate.pixel(10, 6);
    QCOMPARE(glyphs.pixel(5, 0), face);
    QCOMPARE(differingPixels(glyphs.copy(font.frameRect(10)), QRect(0, 0, 6, 9), face), 0);
    QSet<QByteArray> seen;
    for (int digit = 0; digit < 10; ++digit) {
        const QImage cell = glyphs.copy(font.frameRect(digit));
        QVERIFY(differingPixels(cell, cell.rect(), face) > 4);
        seen.insert(QByteArray(reinterpret_cast<const char*>(cell.constBits()), cell.sizeInBytes()));
    }
    QCOMPARE(seen.size(), 10);
}

void tst_PicturePainter::selectorLightsItsPosition()
{
    // Each frame lights the legend of its own position, brighter than the others.
    const PictureManifest::Entry e =
        entryFor("M.png 52 240 32 4 1 selector label=\"1;2;3;4\" "
                 "places=0,6,13,14;13,0,11,15;24,0,13,15;37,6,15,14");
    const QImage strip = PicturePainter::paint(e);
    const QRect places[] = {{0, 6, 13, 14}, {13, 0, 11, 15}, {24, 0, 13, 15}, {37, 6, 15, 14}};
    for (int frame = 0; frame < 4; ++frame) {
        const QImage f = strip.copy(e.frameRect(frame));
        for (int other = 0; other < 4; ++other)
            if (other != frame)
                QVERIFY(brightest(f, places[frame]) > brightest(f, places[other]));
    }
}

void tst_PicturePainter::darkMeterIsTheUnlitStrip()
{
    // Frame 0 of a 13-frame strip lights none of its 12 segments.
    const PictureManifest::Entry strip = entryFor("S.png 6 1248 32 13 1 meter");
    const QImage unlit = PicturePainter::paint(strip).copy(strip.frameRect(0));
    const QImage dark = paint("D.png 6 96 32 1 1 meter sections=12 lit=0");
    const QImage lit = paint("L.png 6 96 32 1 1 meter sections=12");
    QCOMPARE(dark, unlit);
    QVERIFY(luminance(lit, lit.rect()) > 2 * luminance(dark, dark.rect()));
}

void tst_PicturePainter::curvePlateRulesZeroWhereTheCurveDrawsIt_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("zeroColumn");
    QTest::addColumn<int>("zeroRow");
    // The gate curve draws one pixel a dB from -72 dB at the left and bottom.
    QTest::newRow("transfer") << QByteArray("C.png 91 91 32 1 1 curve axes=level") << 72 << 18;
    // The EQ curve's 0 dB is the middle row; 1 kHz lies log10(50) of the three decades from
    // 20 Hz to 20 kHz into the width.
    QTest::newRow("eq") << QByteArray("C.png 221 91 32 1 1 curve axes=eq")
                        << int(std::lround(std::log10(50.0) / 3.0 * 220)) << 45;
}

void tst_PicturePainter::curvePlateRulesZeroWhereTheCurveDrawsIt()
{
    QFETCH(QByteArray, line);
    QFETCH(int, zeroColumn);
    QFETCH(int, zeroRow);
    const QImage plate = paint(line);
    const int w = plate.width();
    const int h = plate.height();
    // The zero row is brighter than the rows beside it along most of its length.
    const QRect row(10, zeroRow, w - 20, 1);
    QVERIFY(luminance(plate, row) > luminance(plate, row.translated(0, 2)) + 15);
    QVERIFY(luminance(plate, row) > luminance(plate, row.translated(0, -2)) + 15);
    // A ruled column at zeroColumn (0 dB in, or 1 kHz), darker plate either side of it.
    const QRect column(zeroColumn, 10, 1, h - 30);
    QVERIFY(luminance(plate, column) > luminance(plate, column.translated(2, 0)) + 4);
    QVERIFY(luminance(plate, column) > luminance(plate, column.translated(-2, 0)) + 4);
}

void tst_PicturePainter::stepKeysPointApart()
{
    for (const char* state : {"off", "on"}) {
        const QByteArray tail = QByteArray(" state=") + state;
        const QImage left = paint("L.png 20 18 32 1 1 key glyph=left" + tail);
        const QImage right = paint("R.png 20 18 32 1 1 key glyph=right" + tail);
        const QImage plain = paint("P.png 20 18 32 1 1 key" + tail);
        // Each arrow shows on the key, and the two are mirror images of each other.
        int arrow = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 20; ++x)
                arrow += left.pixel(x, y) != plain.pixel(x, y);
        QVERIFY2(arrow >= 10, qPrintable(QString::number(arrow)));
        QVERIFY(left != right);
        QCOMPARE(left.mirrored(true, false), right);
        // The point of the left arrow is at its left: its leftmost inked column holds one pixel.
        int firstColumn = -1;
        for (int x = 2; x < 18 && firstColumn < 0; ++x)
            for (int y = 2; y < 16; ++y)
                if (left.pixel(x, y) != plain.pixel(x, y)) {
                    firstColumn = x;
                    break;
                }
        QVERIFY(firstColumn >= 0);
        int inked = 0;
        for (int y = 0; y < 18; ++y)
            inked += left.pixel(firstColumn, y) != plain.pixel(firstColumn, y);
        QCOMPARE(inked, 1);
    }
}

// --- the selected-channel fader panel ---

// Same name, same grain: a panel with one mark differs from the plain one only where it lies.
void tst_PicturePainter::outputPanelMarksOnlyWhereAsked_data()
{
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<QRect>("place");
    QTest::newRow("caption") << QByteArray("captions=\"40,30,45,AUX 12\"") << QRect(40, 30, 45, 5);
    QTest::newRow("box") << QByteArray("boxes=10,50,60,30") << QRect(10, 50, 60, 30);
    QTest::newRow("well") << QByteArray("wells=20,100,8,40") << QRect(20, 100, 8, 41);
    QTest::newRow("rule") << QByteArray("rules=5,150,90,150") << QRect(5, 150, 86, 2);
    QTest::newRow("dial scale") << QByteArray("dials=50,180,16") << QRect(34, 164, 33, 33);
}

void tst_PicturePainter::outputPanelMarksOnlyWhereAsked()
{
    QFETCH(QByteArray, option);
    QFETCH(QRect, place);
    const QImage plain = paint("P.png 100 200 32 1 1 outputpanel hue=220");
    const QImage marked = paint("P.png 100 200 32 1 1 outputpanel hue=220 " + option);
    QVERIFY(plain.copy(place) != marked.copy(place));
    QImage outside = marked;
    QImage plainOutside = plain;
    QPainter(&outside).fillRect(place, Qt::black);
    QPainter(&plainOutside).fillRect(place, Qt::black);
    QCOMPARE(outside, plainOutside);
}

void tst_PicturePainter::outputPanelListsOutsideThePictureAreRefused_data()
{
    QTest::addColumn<QByteArray>("option");
    QTest::newRow("caption past the right edge") << QByteArray("captions=\"80,10,30,AUX\"");
    QTest::newRow("caption without text") << QByteArray("captions=10,10,30,");
    QTest::newRow("box past the bottom") << QByteArray("boxes=10,180,20,30");
    QTest::newRow("rule past the edge") << QByteArray("rules=5,10,100,10");
    QTest::newRow("dial past the top") << QByteArray("dials=50,10,16");
    QTest::newRow("groove upside down") << QByteArray("groove=20,150,20");
    QTest::newRow("two grooves") << QByteArray("groove=20,5,150;30,5,150");
    QTest::newRow("a number short") << QByteArray("boxes=10,10,20");
}

void tst_PicturePainter::outputPanelListsOutsideThePictureAreRefused()
{
    QFETCH(QByteArray, option);
    PictureManifest manifest;
    QVERIFY(!manifest.parse("P.png 100 200 32 1 1 outputpanel " + option));
    QVERIFY(manifest.errorString().contains(QStringLiteral("bad value")));
}

void tst_PicturePainter::faderScaleMarksZeroWhereTheLawPutsIt_data()
{
    QTest::addColumn<QByteArray>("scale");
    QTest::addColumn<double>("travel");
    QTest::newRow("+10 dB top") << QByteArray("scale=10") << 828.0 / 1023.0;
    QTest::newRow("0 dB top") << QByteArray("scale=0") << 1.0;
}

void tst_PicturePainter::faderScaleMarksZeroWhereTheLawPutsIt()
{
    QFETCH(QByteArray, scale);
    QFETCH(double, travel);
    const QImage s = paint("S.png 52 248 32 1 1 faderscale hue=220 groove=26,15,233 " + scale);
    const int zero = 15 + int(std::lround((1.0 - travel) * 218));
    // The major tick on both sides of the groove, bright on its row only.
    for (const int x : {18, 33}) {
        QVERIFY2(qGray(s.pixel(x, zero)) > 200, qPrintable(QString::number(x)));
        QVERIFY(qGray(s.pixel(x, zero - 1)) < 200);
        QVERIFY(qGray(s.pixel(x, zero + 1)) < 200);
    }
    // The groove is dark all along the travel, the body beside it is not.
    for (int y = 15; y <= 233; y += 31)
        QVERIFY(qGray(s.pixel(26, y)) < 20);
    QVERIFY(qGray(s.pixel(48, 120)) > 30);
    // The two scales differ: the +10 dB one has numbers above its 0 dB mark.
    const QImage other = paint("S.png 52 248 32 1 1 faderscale hue=220 groove=26,15,233 scale=" +
                               QByteArray(scale == "scale=10" ? "0" : "10"));
    QVERIFY(s != other);
}

void tst_PicturePainter::needleSwingsAcrossItsScale()
{
    // The needle adds dark pixels to the lit face: on the left at the first frame, on the right
    // at the last; a dark face is darker than a lit one.
    const PictureManifest::Entry strip =
        entryFor("N.png 127 129 32 3 1 needle label=VU marks=-20,-10,0,+3");
    const QImage all = PicturePainter::paint(strip);
    const QImage first = all.copy(strip.frameRect(0));
    const QImage last = all.copy(strip.frameRect(2));
    const QRect left(4, 4, 50, 30);
    const QRect right(73, 4, 50, 30);
    QVERIFY(luminance(first, left) < luminance(last, left));
    QVERIFY(luminance(first, right) > luminance(last, right));
    const QImage off = paint("O.png 127 43 32 1 1 needle lit=0 label=VU marks=-20,-10,0,+3");
    QVERIFY(luminance(first, first.rect()) > 2 * luminance(off, off.rect()));
}

void tst_PicturePainter::toggleBatPointsToItsState()
{
    // The chrome bat over the dark plate: up when on, down when off, end-on over the nut
    // half-way, so that neither end of the plate shows it.
    const auto ends = [](const QByteArray& state) {
        const QImage t = paint("T.png 20 36 32 1 1 toggle state=" + state);
        return std::pair{luminance(t, QRect(6, 2, 8, 8)), luminance(t, QRect(6, 26, 8, 8))};
    };
    const auto [onTop, onBottom] = ends("on");
    const auto [offTop, offBottom] = ends("off");
    const auto [halfTop, halfBottom] = ends("tracking");
    QVERIFY(onTop > offTop + 20);
    QVERIFY(offBottom > onBottom + 20);
    QVERIFY(onTop > halfTop + 20);
    QVERIFY(offBottom > halfBottom + 20);
}

void tst_PicturePainter::pedalPicturesJoinTheFace_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("knob") << QByteArray("k.png 48 88 32 2 1 pedalknob hue=150 tone=90 "
                                        "knob=22,22,14 arc=210,300");
    QTest::newRow("greyed knob") << QByteArray("k.png 48 88 32 2 1 pedalknob hue=150 tone=90 "
                                               "knob=22,22,14 grey=1 captions=\"0,0,48,COLOR\"");
    QTest::newRow("foot switch") << QByteArray("f.png 46 268 32 4 1 pedalswitch hue=150 tone=90 "
                                               "led=16,9,4 pad=1,23,31,31 litframes=1,2");
    QTest::newRow("toggle") << QByteArray("t.png 49 30 32 2 1 pedallever hue=150 tone=90");
}

void tst_PicturePainter::pedalPicturesJoinTheFace()
{
    // A picture on the pedal's face is the face's colour at its edges, so that it joins the
    // face without a seam, in every frame.
    QFETCH(QByteArray, line);
    const QRgb face = paint("b.png 200 100 32 1 1 pedal hue=150 tone=90").pixel(100, 50);
    const PictureManifest::Entry e = entryFor(line);
    const QImage image = PicturePainter::paint(e);
    for (int frame = 0; frame < e.frames; ++frame) {
        const QRect r = e.frameRect(frame);
        for (const QPoint& corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            QCOMPARE(image.pixel(corner), face);
    }
}

void tst_PicturePainter::pedalKnobPointsWhereItsFrameSays()
{
    // Frame 0 points at 6 o'clock, frame 1 at 3 o'clock: the light pointer lies below the
    // centre in the first and right of it in the second.
    const QImage image = paint("k.png 40 80 32 2 1 pedalknob hue=28 tone=200 knob=20,20,14 "
                               "angles=180,90");
    const QRect below(18, 27, 5, 5);
    const QRect right(27, 18, 5, 5);
    QVERIFY(luminance(image, below) > luminance(image, right) + 40);
    QVERIFY(luminance(image, right.translated(0, 40)) >
            luminance(image, below.translated(0, 40)) + 40);
}

void tst_PicturePainter::pedalFontLightsItsSegments()
{
    // The cells follow the display's letters "0123456789 .,=/*-+><", 9 rows each: an 8 lights
    // all seven segments, a 1 two, a blank none.
    const QImage image = paint("f.png 6 180 32 1 1 pedalfont");
    const QRgb plate = image.pixel(5, 9 * 10 + 4);
    const auto lit = [&](int cell) {
        return differingPixels(image, QRect(0, cell * 9, 6, 9), plate);
    };
    QCOMPARE(lit(10), 0);
    QVERIFY(lit(8) > 2 * lit(1));
    QVERIFY(lit(1) >= 6);
    QVERIFY(lit(11) >= 1 && lit(11) <= 2);
}

void tst_PicturePainter::veqMarkersShowTheirBand()
{
    // Twelve cells of 13: band b's disc in the band's dark colour with a ring in its bright one,
    // then the lit disc in the bright colour; every cell has its band's number in the middle.
    const QRgb dark[] = {qRgb(120, 9, 11), qRgb(120, 78, 12), qRgb(108, 112, 13),
                         qRgb(6, 112, 13), qRgb(6, 112, 115), qRgb(108, 8, 139)};
    const QRgb bright[] = {qRgb(255, 0, 0), qRgb(255, 152, 0), qRgb(255, 255, 0),
                           qRgb(0, 255, 0), qRgb(0, 255, 255), qRgb(204, 0, 255)};
    const QImage image = paint("p.png 13 156 32 12 1 veqmarker");
    QSet<QRgb> numbers;
    for (int frame = 0; frame < 12; ++frame) {
        const int top = frame * 13;
        const int band = frame % 6;
        QCOMPARE(image.pixel(3, top + 6) | 0xff000000u, frame < 6 ? dark[band] : bright[band]);
        QCOMPARE(image.pixel(9, top + 6) | 0xff000000u, frame < 6 ? dark[band] : bright[band]);
        // The corners are the well's, whatever the band.
        QCOMPARE(image.pixel(0, top), image.pixel(0, 0));
        const QRgb fill = frame < 6 ? dark[band] : bright[band];
        QVERIFY(differingPixels(image, QRect(4, top + 4, 5, 5), fill) >= 4);
        if (frame < 6) {
            QImage cell = image.copy(4, top + 4, 5, 5);
            numbers.insert(qHash(QByteArray(reinterpret_cast<const char*>(cell.constBits()),
                                            int(cell.sizeInBytes()))));
        }
    }
    // Six different numbers.
    QCOMPARE(numbers.size(), 6);
}

void tst_PicturePainter::veqBedIsDarkWhereTheGraphDraws()
{
    // The graph draws into (28, 21, 474, 140) and labels its scales around it: the well there is
    // darker than the panel the labels sit on.
    const QImage image = paint("b.png 512 179 32 1 1 veqbed");
    QVERIFY(luminance(image, QRect(40, 30, 400, 10)) + 20 <
            luminance(image, QRect(2, 30, 20, 120)));
    QVERIFY(luminance(image, QRect(40, 30, 400, 10)) + 20 <
            luminance(image, QRect(40, 165, 400, 12)));
}

void tst_PicturePainter::reverbKnobFramesShowTheirState()
{
    // Three frames of 11 stacked: at rest, pressed and greyed. The graph draws the first 10 rows
    // of a frame and writes the value in white into the window.
    const QImage image = paint("kWithAlpha.png 91 33 32 3 1 revknob alpha=1 label=ROOMSIZE "
                               "boxes=75,0,12,9 tip=3,0,up");
    const QRgb tip[] = {qRgb(0xff, 0xaa, 0x00), qRgb(0xff, 0xd2, 0x5a)};
    for (int frame = 0; frame < 3; ++frame) {
        const int top = frame * 11;
        // The tip's point, where the knob's guide line starts.
        const QColor point = image.pixelColor(3, top + 2);
        if (frame < 2)
            QCOMPARE(point.rgb(), tip[frame]);
        else
            QVERIFY(point.saturation() < 40);
        // The window is near black, the name beside it lighter.
        const double window = luminance(image, QRect(76, top + 1, 10, 7));
        QVERIFY(window < 30);
        QVERIFY(luminance(image, QRect(8, top + 1, 60, 7)) > window + 10);
        // The last row is left clear, and so is the corner beside the tip.
        for (int x = 0; x < 91; ++x)
            QCOMPARE(qAlpha(image.pixel(x, top + 10)), 0);
        QCOMPARE(qAlpha(image.pixel(0, top)), 0);
    }
    QVERIFY(image.copy(0, 0, 91, 10) != image.copy(0, 11, 91, 10));
    // A tab whose tip points down at its bottom right, the window under the name.
    const QImage lpf = paint("lWithAlpha.png 44 60 32 2 1 revknob alpha=1 label=LPF "
                             "boxes=4,10,36,9 tip=39,28,down");
    QCOMPARE(lpf.pixelColor(39, 27).rgb(), tip[0]);
    QVERIFY(luminance(lpf, QRect(5, 11, 34, 7)) < 20);
    QCOMPARE(qAlpha(lpf.pixel(3, 27)), 0);
}

void tst_PicturePainter::reverbBoxLiesWhereTheGraphDraws()
{
    // The floor from (39, 293), (129, 203), (409, 203) and (319, 293), the walls 84 high: its
    // edges there, the faces lighter than the ground around the box.
    const QImage image = paint("g.png 504 372 32 1 1 revbox");
    const QRgb edge = qRgb(0x4c, 0x56, 0x61);
    for (const QPoint& corner : {QPoint(39, 293), QPoint(129, 203), QPoint(409, 203),
                                 QPoint(319, 293), QPoint(39, 209), QPoint(129, 119),
                                 QPoint(409, 119)})
        QCOMPARE(image.pixel(corner), edge);
    QCOMPARE(image.pixel(224, 293), edge);
    QCOMPARE(image.pixel(269, 119), edge);
    const double ground = luminance(image, QRect(440, 10, 50, 60));
    QVERIFY(luminance(image, QRect(150, 250, 20, 20)) > ground + 5);
    QVERIFY(luminance(image, QRect(250, 150, 20, 20)) > ground + 2);
}

void tst_PicturePainter::reverbBoxTimeScaleAndWindow()
{
    // zoom= writes the span's scale under the front edge and leaves the box as it is; at= is
    // that part of the box, pixel for pixel.
    const QImage plain = paint("g.png 504 372 32 1 1 revbox");
    const QImage scaled = paint("g.png 504 372 32 1 1 revbox zoom=4");
    const QRect scale(20, 300, 320, 20);
    QCOMPARE(plain.copy(0, 0, 504, 298), scaled.copy(0, 0, 504, 298));
    QVERIFY(plain.copy(scale) != scaled.copy(scale));
    QVERIFY(paint("g.png 504 372 32 1 1 revbox zoom=0").copy(scale) != scaled.copy(scale));
    const QImage window = paint("w.png 298 92 32 1 1 revbox at=150,100");
    QCOMPARE(window, plain.copy(150, 100, 298, 92));
}

void tst_PicturePainter::wallPlotIsLightPaperDownToTheBaseline()
{
    // The wall graph draws from x 7 to 108 down to its baseline at y 107: the paper there is
    // light, so that the graph's dark purple line stands out, and the border round it dark.
    const QImage image = paint("b.png 116 114 32 1 1 wallbed");
    const QRgb paper = image.pixel(60, 50);
    QVERIFY(qGray(paper) > 180);
    QVERIFY(qGray(image.pixel(2, 50)) < 60);
    QVERIFY(qGray(image.pixel(60, 111)) < 60);
    // The axes on the paper's left edge and baseline, darker than the paper.
    QVERIFY(qGray(image.pixel(7, 60)) + 40 < qGray(paper));
    QVERIFY(qGray(image.pixel(50, 107)) + 40 < qGray(paper));
    // The line's colour against the paper.
    QVERIFY(qGray(qRgb(108, 13, 107)) + 100 < qGray(paper));
}

void tst_PicturePainter::backgroundsCarryTheGraphsPlots_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("graph");
    QTest::addColumn<QRect>("paper");
    QTest::addColumn<QByteArray>("bed");
    // The graphs' places on their editors' forms; the paper is where the graph draws its curve
    // (the wall graph from x 7 to 108 above its baseline at y 107, the pitch graph in rows 0 to
    // 64), inside the axes.
    QTest::newRow("early reflections' wall graph")
        << "rmer_bak_all.png" << QRect(532, 63, 116, 114) << QRect(8, 5, 100, 102)
        << QByteArray("b.png 116 114 32 1 1 wallbed");
    QTest::newRow("auto doppler's pitch graph")
        << "atdp_bak_all.png" << QRect(536, 66, 103, 78) << QRect(0, 0, 103, 65)
        << QByteArray("b.png 103 78 32 1 1 pitchbed");
}

void tst_PicturePainter::backgroundsCarryTheGraphsPlots()
{
    QFETCH(QString, name);
    QFETCH(QRect, graph);
    QFETCH(QRect, paper);
    QFETCH(QByteArray, bed);

    // The editor's background as the build draws it.
    const PictureManifest::Entry entry = manifestEntry(name);
    QCOMPARE(entry.name, name);
    const QImage image = PicturePainter::paint(entry);

    // Where the graph draws its dark purple curve the background is light paper: the curve
    // stands out on nearly all of it (the axes and names on the wall graph's paper excepted).
    const QRect drawn = paper.translated(graph.topLeft());
    QVERIFY(luminance(image, drawn) > 160);
    const int curve = qGray(qRgb(108, 13, 107));
    int standsOut = 0;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y)
        for (int x = drawn.left(); x <= drawn.right(); ++x)
            standsOut += qGray(image.pixel(x, y)) > curve + 80;
    QVERIFY2(standsOut * 100 >= drawn.width() * drawn.height() * 95,
             qPrintable(QString::number(standsOut)));
    // Under the graph lies the plot its bed style draws, pixel for pixel.
    QCOMPARE(image.copy(graph), paint(bed));

    // Everywhere else the background is as it is without the plot.
    PictureManifest::Entry bare = entry;
    bare.options.remove(QStringLiteral("plot"));
    const QImage before = PicturePainter::paint(bare);
    QCOMPARE(before.size(), image.size());
    QVERIFY(luminance(before, drawn) < 80);
    int changed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            changed += !graph.contains(x, y) && image.pixel(x, y) != before.pixel(x, y);
    QCOMPARE(changed, 0);
}

void tst_PicturePainter::sharedKeysReadRightOnBothEditors_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    // The early reflection and auto doppler editors show the same three keys, each where its
    // form places it: the key's own legend must be true on both, the panel's caption beside it
    // says what it switches there.
    QTest::newRow("early reflections' delay")
        << "rmer_bak_all.png"
        << "rmer_psw_dly.png" << QRect(532, 208, 31, 18) << "DELAY"
        << "ON";
    QTest::newRow("early reflections' smooth")
        << "rmer_bak_all.png"
        << "rmer_psw_smt.png" << QRect(676, 322, 31, 18) << "SMOOTH"
        << "ON";
    QTest::newRow("early reflections' trigger")
        << "rmer_bak_all.png"
        << "rmer_psw_tct.png" << QRect(676, 351, 31, 18) << "TRIG"
        << "TC";
    QTest::newRow("auto doppler's Doppler")
        << "atdp_bak_all.png"
        << "rmer_psw_dly.png" << QRect(613, 158, 31, 18) << "DOPPLER"
        << "ON";
    QTest::newRow("auto doppler's auto mute")
        << "atdp_bak_all.png"
        << "rmer_psw_smt.png" << QRect(655, 269, 31, 18) << "MUTE"
        << "ON";
    QTest::newRow("auto doppler's trigger")
        << "atdp_bak_all.png"
        << "rmer_psw_tct.png" << QRect(655, 298, 31, 18) << "TRIG"
        << "TC";
}

void tst_PicturePainter::sharedKeysReadRightOnBothEditors()
{
    QFETCH(QString, background);
    QFETCH(QString, key);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(QString, label);

    // A legend that names the key's task on one editor would contradict the other's caption.
    const PictureManifest::Entry keyEntry = manifestEntry(key);
    QCOMPARE(keyEntry.name, key);
    QCOMPARE(keyEntry.option(QStringLiteral("label")), label);

    // Where each caption is drawn: what the background shows beyond its bare self, inside
    // the caption's box (and the engraved shadow a pixel round it).
    const PictureManifest::Entry entry = manifestEntry(background);
    QCOMPARE(entry.name, background);
    PictureManifest::Entry bare = entry;
    bare.options.remove(QStringLiteral("captions"));
    const QImage image = PicturePainter::paint(entry);
    const QImage plain = PicturePainter::paint(bare);
    struct Drawn
    {
        QString text;
        QRect box;
        QRect ink;
    };
    QList<Drawn> drawn;
    for (const QString& item :
         entry.option(QStringLiteral("captions")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = item.split(QLatin1Char(','));
        QCOMPARE(f.size(), 4);
        drawn.append({f.at(3),
                      QRect(f.at(0).toInt(), f.at(1).toInt(), f.at(2).toInt(), PixelFont::kHeight)
                          .adjusted(-1, -1, 1, 1),
                      {}});
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != plain.pixel(x, y))
                for (Drawn& d : drawn)
                    if (d.box.contains(x, y))
                        d.ink |= QRect(x, y, 1, 1);

    // The key's caption is drawn clear of the key, straight beside it and near, and no other
    // caption lies as near.
    const auto gap = [&place](const QRect& r) {
        return qMax(gapBetween(place.left(), place.right(), r.left(), r.right()),
                    gapBetween(place.top(), place.bottom(), r.top(), r.bottom()));
    };
    const auto own = std::find_if(drawn.cbegin(), drawn.cend(),
                                  [&](const Drawn& d) { return d.text == caption; });
    QVERIFY2(own != drawn.cend(), qPrintable(caption));
    QVERIFY2(own->ink.height() >= PixelFont::kHeight, qPrintable(caption));
    QVERIFY(!own->ink.intersects(place));
    QVERIFY(gapBetween(place.left(), place.right(), own->ink.left(), own->ink.right()) == 0 ||
            gapBetween(place.top(), place.bottom(), own->ink.top(), own->ink.bottom()) == 0);
    QVERIFY2(gap(own->ink) <= 8, qPrintable(QString::number(gap(own->ink))));
    for (const Drawn& d : std::as_const(drawn))
        if (&d != &*own && !d.ink.isNull())
            QVERIFY2(gap(d.ink) > gap(own->ink), qPrintable(d.text));
}

void tst_PicturePainter::pitchPlotMarksTheRowOfNoShift()
{
    // The pitch graph puts no shift on row (78 - 13) / 2 = 32 and draws its curve in rows 0 to
    // 64: a faint line on row 32 only; the transit line, drawn light, is still lighter than the
    // paper, and the strip below, where the light transit flag goes, is dark.
    const QImage image = paint("b.png 103 78 32 1 1 pitchbed");
    const double plain = luminance(image, QRect(0, 20, 103, 1));
    const double centre = luminance(image, QRect(0, 32, 103, 1));
    QVERIFY(centre + 5 < plain);
    QVERIFY(centre + 40 > plain);
    for (int row : {0, 31, 33, 64})
        QCOMPARE(luminance(image, QRect(0, row, 103, 1)), plain);
    QVERIFY(qGray(qRgb(215, 225, 245)) > plain + 30);
    QVERIFY(luminance(image, QRect(0, 65, 103, 13)) + 100 < qGray(qRgb(215, 225, 245)));
}

void tst_PicturePainter::wallHandleFramesOnThePaper()
{
    // Two 9 x 9 frames, both with the paper's colour in the corners (the idle frame's mask is
    // taken from them): the dragged one a filled disc, the idle one a ring with a paper inside.
    const QImage image = paint("h.png 9 18 32 2 1 wallhandle");
    const QRgb paper = paint("b.png 116 114 32 1 1 wallbed").pixel(60, 50);
    for (int frame = 0; frame < 2; ++frame) {
        QCOMPARE(image.pixel(0, 9 * frame), paper);
        QCOMPARE(image.pixel(8, 9 * frame + 8), paper);
    }
    QCOMPARE(image.pixel(4, 4), qRgb(108, 13, 107));
    QCOMPARE(image.pixel(4, 9 + 4), paper);
    QVERIFY(differingPixels(image, QRect(0, 9, 9, 9), paper) >= 12);
}

void tst_PicturePainter::dopplerOffsetHandleKeepsItsRimUnderTheMask()
{
    // Two 10 x 10 frames, lit first. The field masks each with the heuristic mask, whose colour
    // is a corner's: the corners are the ground, and the square rim one pixel in (from (1, 1) to
    // (8, 8), 28 pixels) stays whole under the mask.
    const QImage image = paint("o.png 10 20 32 2 1 dopplermark glyph=plus hue=45");
    for (int frame = 0; frame < 2; ++frame) {
        const QImage cell = image.copy(0, 10 * frame, 10, 10);
        const QRgb ground = qRgb(0, 0, 0);
        QCOMPARE(cell.pixel(0, 0), ground);
        QCOMPARE(cell.pixel(9, 0), ground);
        QCOMPARE(cell.pixel(0, 9), ground);
        QCOMPARE(cell.pixel(9, 9), ground);
        const QImage mask = cell.createHeuristicMask(true);
        int rimKept = 0;
        for (int i = 1; i <= 8; ++i)
            for (const QPoint& at : {QPoint(i, 1), QPoint(i, 8), QPoint(1, i), QPoint(8, i)})
                rimKept += mask.pixelIndex(at) == 1 && cell.pixel(at) != ground;
        // The four corners of the rim are counted twice.
        QCOMPARE(rimKept, 32);
        QCOMPARE(mask.pixelIndex(0, 0), 0);
    }
}

void tst_PicturePainter::markKeysShowTheirState()
{
    // Four 25 x 25 frames: off, lit and pressed, lit, off and pressed. The room miniature
    // (16 x 16 from (4, 4), one lower when pressed) is dark in every frame, so the white dots
    // show; the lit frames' face is brighter than the off ones'.
    const QImage image = paint("k.png 25 100 32 4 1 markkey label=7");
    for (int frame = 0; frame < 4; ++frame) {
        const int top = 25 * frame;
        const int dy = (frame == 1 || frame == 3) ? 1 : 0;
        QVERIFY(luminance(image, QRect(5, top + 5 + dy, 3, 3)) < 60);
        QVERIFY(luminance(image, QRect(16, top + 16 + dy, 3, 3)) < 60);
    }
    QVERIFY(luminance(image, QRect(21, 50 + 8, 2, 8)) > luminance(image, QRect(21, 8, 2, 8)) + 60);
    QVERIFY(luminance(image, QRect(21, 25 + 8, 2, 8)) >
            luminance(image, QRect(21, 75 + 8, 2, 8)) + 60);
    // Pressed, the room's top edge is a row lower.
    QVERIFY(image.pixel(6, 3) != image.pixel(6, 75 + 3));
    QCOMPARE(image.pixel(6, 3), image.pixel(6, 75 + 4));
    // The mark's number is in the room: not all of it is the room's colour.
    QVERIFY(differingPixels(image, QRect(4, 4, 16, 16), image.pixel(5, 5)) >= 5);
}

void tst_PicturePainter::frotFaceShowsItsLayout()
{
    // Frames 0-1 3-1, 2-3 5.1, 4-5 6.1, lit in the even ones. The speakers stand 22 pixels in
    // from the rim: the surround left (240 degrees) only in 5.1 and 6.1, the centre surround
    // (180) in 3-1 and 6.1.
    const QImage image = paint("f.png 297 1782 32 6 1 frotface");
    const auto at = [](int frame, double degrees) {
        const double a = degrees * 3.14159265358979 / 180;
        const QPointF p(148.5 + 125.5 * std::sin(a), 148.5 - 125.5 * std::cos(a) + 297 * frame);
        return QRect(int(p.x()) - 4, int(p.y()) - 4, 9, 9);
    };
    const double empty = luminance(image, at(0, 240));
    QVERIFY(luminance(image, at(2, 240)) > empty + 10);
    QVERIFY(luminance(image, at(4, 240)) > empty + 10);
    QVERIFY(luminance(image, at(0, 180)) > luminance(image, at(2, 180)) + 10);
    QVERIFY(luminance(image, at(4, 180)) > luminance(image, at(2, 180)) + 10);
    // Lit brighter than dim.
    for (int layout = 0; layout < 3; ++layout)
        QVERIFY(luminance(image, at(2 * layout, 0)) > luminance(image, at(2 * layout + 1, 0)) + 5);
}

void tst_PicturePainter::frotSpeakerFacesItsFrame_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<QPointF>("towards");
    QTest::newRow("up") << 0 << QPointF(0, -1);
    QTest::newRow("right") << 90 << QPointF(1, 0);
    QTest::newRow("down") << 180 << QPointF(0, 1);
    QTest::newRow("left") << 270 << QPointF(-1, 0);
    QTest::newRow("lower left") << 225 << QPointF(-1, 1);
}

void tst_PicturePainter::frotSpeakerFacesItsFrame()
{
    // The frame's angle is where the speaker's cone opens: the cone, the brightest part of the
    // picture, lies that way from its middle, (12.5, 11.5) of the 25 x 22 frame.
    QFETCH(int, frame);
    QFETCH(QPointF, towards);
    const QImage strip = paint("s.png 25 7920 32 360 1 frotspeaker lit=1");
    const QImage image = strip.copy(0, 22 * frame, 25, 22);
    const QRgb key = image.pixel(0, 0);
    QCOMPARE(image.pixel(24, 21), key);
    double sx = 0, sy = 0, sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double w = qGray(image.pixel(x, y)) > 180 ? 1 : 0;
            sx += w * (x + 0.5 - 12.5);
            sy += w * (y + 0.5 - 11.5);
            sum += w;
        }
    QVERIFY(sum > 0);
    const double along = (sx * towards.x() + sy * towards.y()) / sum;
    QVERIFY2(along > 1.0, qPrintable(QString::number(along)));
}

void tst_PicturePainter::frotHandlesKeepTheirKeyCorner_data()
{
    QTest::addColumn<QString>("glyph");
    for (const char* g : {"degree", "offset", "radius", "ratio"})
        QTest::newRow(g) << QString::fromLatin1(g);
}

void tst_PicturePainter::frotHandlesKeepTheirKeyCorner()
{
    // The scope keys a handle out with its pixel (8, 10): the face's colour, never the handle's.
    QFETCH(QString, glyph);
    const QImage image =
        paint(QStringLiteral("h.png 11 22 32 2 1 frothandle glyph=%1").arg(glyph).toLatin1());
    for (int frame = 0; frame < 2; ++frame) {
        const QRgb key = image.pixel(8, 10 + 11 * frame);
        QCOMPARE(image.pixel(0, 11 * frame), key);
        QVERIFY(image.pixel(5, 1 + 11 * frame) != key || image.pixel(5, 5 + 11 * frame) != key);
    }
    // Pressed and at rest look different.
    QVERIFY(image.copy(0, 0, 11, 11) != image.copy(0, 11, 11, 11));
}

void tst_PicturePainter::roomPointsShowTheirState()
{
    // Five 19 x 19 frames: selected with the pointer in and out, normal in and out, and the
    // ghost hovered. Every frame stands on black, the colour the view keys out; the selected
    // frames ring the disc in cyan, the hovered one in yellow; the pointer out dims the disc.
    const QImage image = paint("s.png 19 95 32 5 1 rmerpoint hue=120 label=S");
    const QRgb black = qRgb(0, 0, 0);
    const QRgb ring[5] = {qRgb(0, 255, 255), qRgb(0, 255, 255), black, black, qRgb(255, 255, 0)};
    for (int frame = 0; frame < 5; ++frame) {
        const int top = 19 * frame;
        QCOMPARE(image.pixel(0, top), black);
        QCOMPARE(image.pixel(18, top + 18), black);
        QCOMPARE(image.pixel(1, top + 9), ring[frame]);
        // The disc is green.
        const QColor disc = image.pixel(5, top + 9);
        QVERIFY(disc.green() > disc.red() + 60 && disc.green() > disc.blue() + 60);
        // The letter in the middle of the disc.
        QVERIFY(differingPixels(image, QRect(7, top + 6, 5, 7), image.pixel(5, top + 9)) >= 5);
    }
    QVERIFY(luminance(image, QRect(5, 2 * 19 + 8, 2, 3)) >
            luminance(image, QRect(5, 3 * 19 + 8, 2, 3)) + 30);
}

void tst_PicturePainter::roomGhostsAndKeys()
{
    // A ghost is the disc's outline with a dot at its middle: black between them. A key is a
    // diamond: its corners black, its middle filled, ringed by a cyan square when selected.
    const QImage ghost = paint("g.png 19 38 32 2 1 rmerpoint hue=310");
    QCOMPARE(ghost.pixel(6, 9), qRgb(0, 0, 0));
    QVERIFY(ghost.pixel(9, 9) != qRgb(0, 0, 0));
    QVERIFY(differingPixels(ghost, QRect(0, 0, 19, 19), qRgb(0, 0, 0)) >= 12);
    QVERIFY(luminance(ghost, QRect(0, 0, 19, 19)) > luminance(ghost, QRect(0, 19, 19, 19)));
    const QImage key = paint("k.png 19 76 32 4 1 rmerpoint hue=120 label=1");
    for (int frame = 0; frame < 4; ++frame) {
        const int top = 19 * frame;
        QCOMPARE(key.pixel(4, top + 4), qRgb(0, 0, 0));
        QVERIFY(qGreen(key.pixel(6, top + 9)) > 100);
        QCOMPARE(key.pixel(1, top + 1) == qRgb(0, 255, 255), frame <= 1);
    }
}

void tst_PicturePainter::roomHandlesOnTheKey()
{
    // Two 9 x 9 frames on black (the view keys out the colour at (0, 9)): dragged, a cyan
    // square; idle, a white-edged dark blue one.
    const QImage image = paint("h.png 9 18 32 2 1 rmerhandle");
    QCOMPARE(image.pixel(0, 9), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(4, 4), qRgb(0, 255, 255));
    QCOMPARE(image.pixel(1, 9 + 4), qRgb(255, 255, 255));
    QVERIFY(qBlue(image.pixel(4, 9 + 4)) > qRed(image.pixel(4, 9 + 4)) + 40);
}

void tst_PicturePainter::roomIndicatorsLightTheirMode()
{
    // Three 48 x 13 frames: the mode on (its lamp lit), off, and the pointer outside the view
    // (lamp and legend dimmer still).
    const QImage image = paint("i.png 48 39 32 3 1 rmerindicator label=SHIFT");
    const QRect lamp(3, 4, 5, 5);
    QVERIFY(luminance(image, lamp) > luminance(image, lamp.translated(0, 13)) + 60);
    QVERIFY(brightest(image, QRect(10, 13, 37, 13)) > brightest(image, QRect(10, 26, 37, 13)));
    QVERIFY(differingPixels(image, QRect(10, 13, 37, 13), image.pixel(20, 13 + 1)) >= 10);
}

void tst_PicturePainter::roomCursorKeepsItsCorner()
{
    // The Shift cursor: an arrow with a plus in the top-left 17 x 17 pixels on a key colour,
    // which the view takes from (16, 0) and makes transparent with all beyond the corner.
    const QImage image = paint("c.png 32 32 32 1 1 rmercursor");
    const QRgb key = image.pixel(16, 0);
    QVERIFY(image.pixel(1, 5) != key && image.pixel(0, 0) != key);
    QCOMPARE(image.pixel(31, 31), key);
    QCOMPARE(image.pixel(20, 5), key);
    QVERIFY(differingPixels(image, QRect(0, 0, 17, 17), key) >= 30);
    QVERIFY(differingPixels(image, QRect(12, 8, 5, 5), key) >= 8);
}

void tst_PicturePainter::pixelDigitsLightTheirPattern_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<QString>("rows");
    // Each digit's three by five pixels, lit as '#', drawn at (1, 2) of its 5 x 9 frame.
    QTest::newRow("0") << 0 << "###|#.#|#.#|#.#|###";
    QTest::newRow("1") << 1 << ".#.|##.|.#.|.#.|###";
    QTest::newRow("4") << 4 << "#.#|#.#|###|..#|..#";
    QTest::newRow("7") << 7 << "###|..#|..#|.#.|.#.";
}

void tst_PicturePainter::pixelDigitsLightTheirPattern()
{
    QFETCH(int, digit);
    QFETCH(QString, rows);
    const QImage strip = paint("D.png 5 90 32 10 1 digits pixel=1 hue=185");
    QCOMPARE(strip.size(), QSize(5, 90));
    const QRgb ground = strip.pixel(0, digit * 9);
    const QStringList pattern = rows.split(QLatin1Char('|'));
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col) {
            const bool lit = strip.pixel(1 + col, digit * 9 + 2 + row) != ground;
            QCOMPARE(lit, pattern[row].at(col) == QLatin1Char('#'));
        }
    // Nothing is lit outside the glyph.
    for (int y = 0; y < 9; ++y)
        for (int x : {0, 4})
            QCOMPARE(strip.pixel(x, digit * 9 + y), ground);
}

QTEST_MAIN(tst_PicturePainter)
#include "tst_picturepainter.moc"
