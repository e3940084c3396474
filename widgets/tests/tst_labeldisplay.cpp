// The value label: what it shows of texts and pictures, how it paints only into its erase
// pixmap and only when something changed, and how the alternative display of a gesture
// comes and goes.
#include "qt3compat/qerasepixmap.h"
#include "widgets/CLabelDisplay.h"

#include <QImage>
#include <QtTest>

namespace {

// A picture that the label never paints: whether it is still there tells whether the
// label painted.
void markErasePixmap(CLabelDisplay& label)
{
    QPixmap mark(label.size());
    mark.fill(Qt::magenta);
    Qt3::setErasePixmap(&label, mark);
}

// A label without an erase pixmap counts as painted, so a dropped pixmap cannot pass for an
// untouched one. One corner pixel is enough, for the mark fills the label's whole size.
bool stillMarked(const CLabelDisplay& label)
{
    const QImage picture = Qt3::erasePixmap(&label).toImage();
    return !picture.isNull() && QColor(picture.pixel(0, 0)) == QColor(Qt::magenta);
}

// Two calls with one colour give equal pixels but separate pixmaps with different cache keys;
// samePictureTwicePaintsOnce builds on that.
QPixmap solid(Qt::GlobalColor color)
{
    QPixmap pm(8, 8);
    pm.fill(color);
    return pm;
}

} // namespace

class tst_LabelDisplay : public QObject
{
    Q_OBJECT

private slots:
    void constructedLabelIsCentredAndTakesClickFocus()
    {
        CLabelDisplay label(nullptr, "label");
        QCOMPARE(label.objectName(), QStringLiteral("label"));
        QVERIFY(label.alignment() & Qt::AlignHCenter);
        QVERIFY(!(label.alignment() & Qt::AlignLeft));
        QCOMPARE(label.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(label.displayLevel(), 0);
        QVERIFY(label.lookupPixmapInCache().isNull());
    }

    void infinityBecomesOneSign_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // The console's dot font is not installed here: the sign is the infinity sign.
        QTest::newRow("ratio") << QStringLiteral("INF:1")
                               << QString(QChar(0x221E)) + QStringLiteral(":1");
        QTest::newRow("fader off") << QStringLiteral("-INF") << QStringLiteral("-") + QChar(0x221E);
        QTest::newRow("plain") << QStringLiteral("2.5:1") << QStringLiteral("2.5:1");
        QTest::newRow("first only")
            << QStringLiteral("INF INF") << QString(QChar(0x221E)) + QStringLiteral(" INF");
        QTest::newRow("lower case stays") << QStringLiteral("inf") << QStringLiteral("inf");
    }
    void infinityBecomesOneSign()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        CLabelDisplay label;
        label.setText(text);
        QCOMPARE(label.text(), shown);
        // The sign goes in before the text is kept, so level 0 holds the shown form and not the
        // "INF" that came in.
        QCOMPARE(label.keptText(0), shown);
    }

    void textWithoutUnit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("decibels") << QStringLiteral("-10.0dB") << QStringLiteral("-10.0");
        QTest::newRow("milliseconds") << QStringLiteral("250ms") << QStringLiteral("250");
        QTest::newRow("one character") << QStringLiteral("5") << QStringLiteral("5");
        // The unit is the last two characters: "-10.0dB" goes from seven to five. A text of just
        // two ends up empty, while a single character is too short to hold a unit and stays.
        QTest::newRow("two characters") << QStringLiteral("dB") << QString();
    }
    void textWithoutUnit()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        CLabelDisplay label;
        // Without an earlier text the label would start out empty, and the "two characters" row
        // would pass even if the call did nothing.
        label.setText(QStringLiteral("before"));
        label.setTextNoUnit(text);
        QCOMPARE(label.text(), shown);
    }

    void textIsPaintedIntoTheErasePixmap()
    {
        CLabelDisplay label;
        label.resize(60, 20);
        QVERIFY(!Qt3::hasErasePixmap(&label));
        label.setText(QStringLiteral("WWWW"));
        QVERIFY(Qt3::hasErasePixmap(&label));
        const QImage picture = Qt3::erasePixmap(&label).toImage();
        QCOMPARE(picture.size(), QSize(60, 20));
        const QColor background = label.palette().color(label.backgroundRole());
        QCOMPARE(QColor(picture.pixel(0, 0)), background);
        bool inked = false;
        // Row 10 is the middle of the 20 pixel height. One pixel that differs from the background
        // is enough, so the test does not depend on the font that is installed.
        for (int x = 0; x < 60 && !inked; ++x)
            inked = QColor(picture.pixel(x, 10)) != background;
        QVERIFY(inked);
    }

    void unchangedTextPaintsOnce()
    {
        CLabelDisplay label;
        label.resize(60, 20);
        label.setText(QStringLiteral("A"));
        // The mark goes on after the first paint, so only the second and third setText can remove
        // it.
        markErasePixmap(label);
        label.setText(QStringLiteral("A"));
        QVERIFY(stillMarked(label));
        label.setText(QStringLiteral("B"));
        QVERIFY(!stillMarked(label));
        QCOMPARE(label.text(), QStringLiteral("B"));
    }

    void textAfterPictureIsAlwaysShown()
    {
        CLabelDisplay label;
        label.resize(60, 20);
        label.setText(QStringLiteral("A"));
        label.setPixmap(solid(Qt::blue));
        QVERIFY(!label.pixmap().isNull());
        markErasePixmap(label);
        // "A" is also the last text given before the picture. Comparing texts alone would find no
        // change and leave the blue picture up.
        label.setText(QStringLiteral("A"));
        QVERIFY(!stillMarked(label));
        QCOMPARE(label.text(), QStringLiteral("A"));
        QVERIFY(label.pixmap().isNull());
    }

    void samePictureTwicePaintsOnce()
    {
        CLabelDisplay label;
        label.resize(60, 20);
        const QPixmap pm = solid(Qt::blue);
        label.setPixmap(pm);
        markErasePixmap(label);
        label.setPixmap(pm);
        QVERIFY(stillMarked(label));
        // Same colour and size, but a new pixmap: the label has to paint again, so what counts as
        // unchanged is the pixmap's identity and not its pixels.
        label.setPixmap(solid(Qt::blue));
        QVERIFY(!stillMarked(label));
    }

    void alternativeDisplayLastsUntilAfterTheGesture()
    {
        CLabelDisplay label;
        label.resize(60, 20);
        label.setText(QStringLiteral("CH 1"));
        label.altDisplayBegin();
        QCOMPARE(label.displayLevel(), 1);
        label.setText(QStringLiteral("-10.0"));
        QCOMPARE(label.text(), QStringLiteral("-10.0"));
        // At level 1 setText writes to that level only; the text of level 0 waits untouched until
        // the gesture is over.
        QCOMPARE(label.keptText(0), QStringLiteral("CH 1"));
        label.altDisplayEnd();
        // The end only starts a delay. At 300 ms the value must still be up, and the channel name
        // has to return within the 2000 ms that follow.
        QTest::qWait(300);
        QCOMPARE(label.text(), QStringLiteral("-10.0"));
        QTRY_COMPARE_WITH_TIMEOUT(label.text(), QStringLiteral("CH 1"), 2000);
        QCOMPARE(label.displayLevel(), 0);

        // The next gesture shows the value kept from the last one at once.
        label.altDisplayBegin();
        QCOMPARE(label.text(), QStringLiteral("-10.0"));
    }

    void secondGestureWithinTheDelayKeepsTheAlternative()
    {
        CLabelDisplay label;
        label.resize(60, 20);
        label.setText(QStringLiteral("CH 1"));
        label.altDisplayBegin();
        label.setText(QStringLiteral("-10.0"));
        label.altDisplayEnd();
        // Counted from the first end, the second gesture begins at about 400 ms and the check
        // comes at about 900 ms. A first delay that was still in force would have dropped the
        // label to level 0 by then.
        QTest::qWait(400);
        label.altDisplayBegin();
        // The first end's delay runs out while the second gesture goes on.
        QTest::qWait(500);
        QCOMPARE(label.displayLevel(), 1);
        QCOMPARE(label.text(), QStringLiteral("-10.0"));
        label.altDisplayEnd();
        // The delay counts afresh from the second end, so 400 ms later the value is still there.
        QTest::qWait(400);
        QCOMPARE(label.text(), QStringLiteral("-10.0"));
        QTRY_COMPARE_WITH_TIMEOUT(label.text(), QStringLiteral("CH 1"), 2000);
        QCOMPARE(label.displayLevel(), 0);
    }

    void alternativeShowsEvenAnUnchangedText()
    {
        CLabelDisplay label;
        label.resize(60, 20);
        label.altDisplayBegin();
        label.setText(QStringLiteral("-3.0"));
        label.altDisplayEnd();
        // Waits on the level, since no text was set at level 0 that could be compared.
        QTRY_COMPARE_WITH_TIMEOUT(label.displayLevel(), 0, 2000);
        markErasePixmap(label);
        label.altDisplayBegin();
        // No setText comes between the mark and this check: changing the level has to paint by
        // itself, although "-3.0" was also the last text shown at level 1.
        QVERIFY(!stillMarked(label));
        QCOMPARE(label.text(), QStringLiteral("-3.0"));
    }

    void resizedLabelPaintsAtItsNewSize()
    {
        CLabelDisplay label;
        label.resize(40, 20);
        label.setText(QStringLiteral("A"));
        // A hidden widget hears of its new size only when it is shown.
        label.show();
        label.resize(80, 30);
        // The text was painted at 40 by 20 and is not set again, so a pixmap of 80 by 30 can only
        // come from the label's handling of the resize.
        QCOMPARE(Qt3::erasePixmap(&label).size(), QSize(80, 30));
    }
};

QTEST_MAIN(tst_LabelDisplay)

#include "tst_labeldisplay.moc"
