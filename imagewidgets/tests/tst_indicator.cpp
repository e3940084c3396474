// The value readout: when it pops up and hides again, what text or frame a value shows, and
// that its hide timers end with it.
#include "imagewidgets/CIndicator.h"
#include "qt3compat/qerasepixmap.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QtTest>

namespace {

const QString kLetters = QStringLiteral("0123456789 .,=/*-+><");

// A glyph strip whose cell k is filled with the grey level 10 * k + 5, so that a drawn cell
// tells its index.
QPixmap numberedCells(int cellWidth, int cellHeight)
{
    QPixmap strip(cellWidth, cellHeight * int(kLetters.size()));
    QPainter p(&strip);
    for (int k = 0; k < kLetters.size(); ++k)
        p.fillRect(0, k * cellHeight, cellWidth, cellHeight, QColor(10 * k + 5, 10 * k + 5, 0));
    return strip;
}

QImage rendered(CIndicator& ind)
{
    QImage img(ind.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    ind.repaintScreenPrimitive(p, nullptr);
    return img;
}

bool lookupHalf(QString& text, int value)
{
    if (value < 0)
        return false;
    text = QStringLiteral("half %1").arg(value / 2);
    return true;
}

} // namespace

class tst_Indicator : public QObject
{
    Q_OBJECT

private slots:
    void startsHiddenAndRefusesToShowByItself()
    {
        QWidget form;
        CIndicator ind(&form, "ind");
        form.show();
        QVERIFY(ind.isHidden());
        ind.show();
        QVERIFY(ind.isHidden());
        ind.setVisible(true);
        QVERIFY(ind.isHidden());
        QCOMPARE(ind.objectName(), QStringLiteral("ind"));
        QCOMPARE(ind.displayTime(), 700);
        QCOMPARE(ind.fontLetter(), kLetters);
        QCOMPARE(ind.valueFormat(), QStringLiteral("%0.0f"));
    }

    void firstValuePopsUpUnlessIgnored_data()
    {
        QTest::addColumn<bool>("ignoreFirst");
        QTest::addColumn<bool>("shownAfterFirst");
        QTest::newRow("shown") << false << true;
        QTest::newRow("ignored") << true << false;
    }
    void firstValuePopsUpUnlessIgnored()
    {
        QFETCH(bool, ignoreFirst);
        QFETCH(bool, shownAfterFirst);
        QWidget form;
        CIndicator ind(&form);
        ind.setDisplayTime(10000);
        ind.setIgnoreFirstSet(ignoreFirst);
        form.show();
        ind.setValue(3);
        QCOMPARE(ind.value(), 3);
        QCOMPARE(ind.isVisible(), shownAfterFirst);
        if (ignoreFirst) {
            // A setter before anything showed leaves it hidden.
            ind.setValueDiv(2);
            QVERIFY(!ind.isVisible());
        }
        ind.setValue(4);
        QVERIFY(ind.isVisible());
    }

    void runOfChangesHidesOnlyAfterTheLast()
    {
        QWidget form;
        CIndicator ind(&form);
        ind.setDisplayTime(700);
        form.show();
        ind.setValue(1);
        QTest::qWait(300);
        ind.setValue(2);
        QCOMPARE(ind.pendingTimers(), 2);
        // The first change's timer has fired; the second change still holds the readout.
        QTRY_COMPARE_WITH_TIMEOUT(ind.pendingTimers(), 1, 5000);
        QVERIFY(ind.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!ind.isVisible(), 5000);
        QCOMPARE(ind.pendingTimers(), 0);
    }

    void hoverAndPressKeepItUp()
    {
        QWidget form;
        CIndicator ind(&form);
        ind.setDisplayTime(50);
        form.show();
        ind.absDisplayBegin();
        QVERIFY(ind.isVisible());
        ind.absDisplayBegin(); // already on: nothing more pending
        QCOMPARE(ind.pendingTimers(), 1);
        ind.setValue(5); // shown at once, no timer while a display is on
        QCOMPARE(ind.pendingTimers(), 1);
        ind.altDisplayBegin();
        ind.absDisplayEnd(); // the press still holds it
        QVERIFY(ind.isVisible());
        ind.altDisplayEnd();
        QVERIFY(ind.isVisible()); // readable a while after the release
        QTRY_VERIFY_WITH_TIMEOUT(!ind.isVisible(), 2000);
        QCOMPARE(ind.pendingTimers(), 0);
    }

    void disabledIgnoresValuesAndDisplays()
    {
        QWidget form;
        CIndicator ind(&form);
        form.show();
        ind.setEnabled(false);
        ind.setValue(9);
        ind.absDisplayBegin();
        ind.altDisplayBegin();
        QVERIFY(!ind.isVisible());
        QCOMPARE(ind.value(), 9);
        QCOMPARE(ind.pendingTimers(), 0);
    }

    void timersEndWithTheWidget()
    {
        QWidget form;
        form.show();
        QPointer<CIndicator> ind = new CIndicator(&form);
        ind->setDisplayTime(20);
        for (int v = 0; v < 5; ++v)
            ind->setValue(v);
        ind->altDisplayBegin();
        ind->altDisplayEnd();
        QVERIFY(ind->pendingTimers() > 0);
        delete ind;
        // Had a timer survived, its event would reach a destroyed widget here.
        QTest::qWait(100);
        QVERIFY(ind.isNull());
    }

    void valueText_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("div");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("divided") << "%0.0f" << 25 << 0 << 100 << "4";
        QTest::newRow("offset after dividing") << "%0.1f" << 10 << -5 << 125 << "7.5";
        QTest::newRow("no divisor") << "%0.0f" << 0 << 3 << 7 << "10";
        QTest::newRow("text around") << "x%0.0f dB %%" << 1 << 0 << -2 << "x-2 dB %";
        // Formats printf would misread fall back to the plain number.
        QTest::newRow("string conversion") << "%s" << 1 << 0 << 12 << "12";
        QTest::newRow("two conversions") << "%f %f" << 1 << 0 << 12 << "12";
        QTest::newRow("integer conversion") << "%d" << 1 << 0 << 12 << "12";
        QTest::newRow("empty") << "" << 1 << 0 << 12 << "12";
    }
    void valueText()
    {
        QFETCH(QString, format);
        QFETCH(int, div);
        QFETCH(int, offset);
        QFETCH(int, value);
        QFETCH(QString, text);
        CIndicator ind;
        ind.setValueFormat(format);
        ind.setValueDiv(div);
        ind.setValueOffset(offset);
        ind.setValue(value);
        QCOMPARE(ind.valueText(), text);
    }

    void lookupFunctionFirstThenFormat()
    {
        CIndicator ind;
        ind.setLookupFunc(lookupHalf);
        ind.setValue(8);
        QCOMPARE(ind.valueText(), QStringLiteral("half 4"));
        ind.setValue(-8);
        QCOMPARE(ind.valueText(), QStringLiteral("-8"));
    }

    void glyphCellsSpellTheText()
    {
        CIndicator ind;
        ind.resize(40, 10);
        ind.setFontImage(numberedCells(4, 6));
        ind.setFontOffset(QPoint(2, 1));
        ind.setValueFormat(QStringLiteral("%0.1f"));
        ind.setValueDiv(10);
        ind.setValue(125); // "12.5"
        const QImage img = rendered(ind);
        const int cells[] = {1, 2, 11, 5};
        for (int i = 0; i < 4; ++i) {
            const QColor c = img.pixelColor(2 + i * 4 + 1, 3);
            QCOMPARE(c.red(), 10 * cells[i] + 5);
        }
    }

    void characterWithoutCellIsDrawnWithTheFont()
    {
        CIndicator ind;
        ind.resize(60, 20);
        QPalette pal = ind.palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::black);
        ind.setPalette(pal);
        QPixmap cells(12, 20 * int(kLetters.size()));
        cells.fill(Qt::white);
        ind.setFontImage(cells);
        ind.setValueFormat(QStringLiteral("%0.0fX"));
        ind.setValue(0);
        const QImage img = rendered(ind);
        // Cell 0 is blank; the X in the second cell is drawn in the pen's black.
        bool firstInked = false, secondInked = false;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 12; ++x) {
                firstInked |= img.pixelColor(x, y).lightness() < 128;
                secondInked |= img.pixelColor(12 + x, y).lightness() < 128;
            }
        QVERIFY(!firstInked);
        QVERIFY(secondInked);
    }

    void imageFrameStandsForValuesInsideTheStrip_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("frameDrawn");
        QTest::addColumn<QColor>("centre");
        QTest::newRow("first frame") << 0 << true << QColor(Qt::red);
        QTest::newRow("second frame") << 1 << true << QColor(Qt::blue);
        QTest::newRow("past the strip") << 2 << false << QColor();
        QTest::newRow("negative") << -1 << false << QColor();
    }
    void imageFrameStandsForValuesInsideTheStrip()
    {
        QFETCH(int, value);
        QFETCH(bool, frameDrawn);
        QFETCH(QColor, centre);
        CIndicator ind;
        ind.resize(20, 20);
        QPalette pal = ind.palette();
        pal.setColor(QPalette::Window, Qt::white);
        ind.setPalette(pal);
        QPixmap strip(10, 20);
        QPainter p(&strip);
        p.fillRect(0, 0, 10, 10, Qt::red);
        p.fillRect(0, 10, 10, 10, Qt::blue);
        p.end();
        ind.setImage(strip);
        ind.setnSubImages(2);
        ind.setValue(value);
        const QImage img = rendered(ind);
        // The frame sits centred: (20 - 10) / 2 both ways.
        if (frameDrawn) {
            QCOMPARE(img.pixelColor(10, 10), centre);
            QCOMPARE(img.pixelColor(2, 2), QColor(Qt::white));
        } else {
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    QVERIFY(c != QColor(Qt::red) && c != QColor(Qt::blue));
                }
            QCOMPARE(ind.valueText(), QString::number(value));
        }
    }

    void positionIsAnOffsetFromTheGeometry()
    {
        QWidget form;
        CIndicator ind(&form);
        ind.setGeometry(30, 40, 20, 10);
        ind.setPosition(QPoint(5, -3));
        QCOMPARE(ind.geometry(), QRect(35, 37, 20, 10));
        ind.setPosition(QPoint(0, 0));
        QCOMPARE(ind.pos(), QPoint(30, 40));
    }
};

QTEST_MAIN(tst_Indicator)
#include "tst_indicator.moc"
