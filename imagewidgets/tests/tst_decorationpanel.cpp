// The window decoration panel and the switch guard: where their colours and bevels go, how
// they follow their parent, and the guard's two forms.
#include "imagewidgets/CDecorationPanel.h"
#include "imagewidgets/CSwGuard.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

// Builds real widgets, changes them through their setters and checks the outcome in rendered
// pixels, geometry and signals. Each slot makes its own panel or guard on the stack, so no state
// passes from one test or data row to the next. The slots with a "_data" twin run once per row of
// that table, and the parent-following tests show the parent first, then resize it.
class tst_DecorationPanel : public QObject
{
    Q_OBJECT

private slots:
    void clientAreaAndRightLine_data()
    {
        QTest::addColumn<bool>("area2");
        QTest::addColumn<int>("blackLineX");
        QTest::addColumn<QPoint>("area1Point");
        QTest::addColumn<QPoint>("area2Point");
        // 300 x 260: upper strip 8 rows, lower 9.
        QTest::newRow("with area 2") << true << 300 - 57 << QPoint(100, 100) << QPoint(270, 150);
        // With area 2 gone the black line moves from x = 243 to the last column, and the point
        // (270, 150) that was area 2 must now carry area 1's colour. The null point means there is
        // no second sample.
        QTest::newRow("without area 2") << false << 299 << QPoint(270, 150) << QPoint();
    }
    void clientAreaAndRightLine()
    {
        QFETCH(bool, area2);
        QFETCH(int, blackLineX);
        QFETCH(QPoint, area1Point);
        QFETCH(QPoint, area2Point);
        CDecorationPanel panel;
        panel.resize(300, 260);
        panel.setArea1BGColor(QColor(10, 200, 30));
        panel.setArea2BGColor(QColor(200, 10, 30));
        panel.setArea2visible(area2);
        const QImage img = panel.render().toImage();
        QCOMPARE(img.pixelColor(area1Point), QColor(10, 200, 30));
        // QPoint(0, 0) also counts as null, so a row cannot use the top left corner as its area 2
        // sample.
        if (!area2Point.isNull())
            QCOMPARE(img.pixelColor(area2Point), QColor(200, 10, 30));
        QCOMPARE(img.pixelColor(blackLineX, 130), QColor(Qt::black));
        QCOMPARE(img.pixelColor(0, 130), QColor(0x42, 0x38, 0x29));
        // The client area stops above the lower decoration's nine rows.
        QVERIFY(img.pixelColor(100, 260 - 5) != QColor(10, 200, 30));
        // Row 4 lies within the eight rows of the upper strip, so the client colour must not reach
        // it.
        QVERIFY(img.pixelColor(100, 4) != QColor(10, 200, 30));
    }

    void storeSwitchGuardsComeAndGo_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("shown") << false;
        QTest::newRow("hidden") << true;
    }
    void storeSwitchGuardsComeAndGo()
    {
        QFETCH(bool, hidden);
        CDecorationPanel panel;
        panel.resize(300, 300);
        const QColor area2(200, 10, 30);
        // The area colour serves as the probe: a sample that still shows it has no guard drawn
        // over it.
        panel.setArea2BGColor(area2);
        panel.setStoreSwHidden(hidden);
        QCOMPARE(panel.storeSwVisible(), !hidden);
        const QImage img = panel.render().toImage();
        // The lower guards always, the upper two only with the store switch.
        QVERIFY(img.pixelColor(300 - 54 + 20, 190 + 10) != area2);
        QVERIFY(img.pixelColor(300 - 54 + 20, 223 + 10) != area2);
        // The comparison with hidden covers both rows: bare area colour is required when the store
        // switch is hidden and forbidden when it is shown.
        QCOMPARE(img.pixelColor(300 - 54 + 20, 83 + 10) == area2, hidden);
        QCOMPARE(img.pixelColor(300 - 54 + 20, 115 + 10) == area2, hidden);
        // This setter must undo setStoreSwHidden(true), and leave a panel that is already visible
        // as it is.
        panel.setStoreSwVisible(1);
        QVERIFY(panel.storeSwVisible());
    }

    void alignedPanelFollowsItsParent()
    {
        // The parent is declared before the panel, so the panel is destroyed first. In the other
        // order the parent would try to delete an object on the stack.
        QWidget parent;
        parent.resize(200, 150);
        CDecorationPanel panel(&parent);
        // A hidden widget gets its resize event only when it is shown, so the parent must be
        // visible for the resizes below to reach the panel at once.
        parent.show();
        panel.setGeometry(5, 5, 10, 10);
        // Aligning takes effect immediately, without waiting for the next resize of the parent.
        panel.setAlignClient(true);
        QCOMPARE(panel.geometry(), QRect(0, 0, 200, 150));
        parent.resize(320, 240);
        QCOMPARE(panel.size(), QSize(320, 240));
        panel.setAlignClient(false);
        parent.resize(100, 100);
        // Switching alignment off stops the following but does not bring back the earlier 10 x 10
        // geometry.
        QCOMPARE(panel.size(), QSize(320, 240));
    }

    void leftPressIsReported()
    {
        CDecorationPanel panel;
        panel.resize(100, 100);
        QSignalSpy pressed(&panel, &CDecorationPanel::mousePressed);
        // The right button goes first, so the count of one at the end can only come from the left
        // press.
        QTest::mousePress(&panel, Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(pressed.count(), 0);
        QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(pressed.count(), 1);
    }

    void guardForms_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("size");
        QTest::newRow("small, narrow") << int(CSwGuard::SmallGuard) << 20 << QSize(20, 14);
        QTest::newRow("small, wide") << int(CSwGuard::SmallGuard) << 400 << QSize(400, 14);
        // The test asks for a height of 50 in each row. The small form holds its height at 14 and
        // its width at 8 or more; the big form ignores both requested numbers.
        QTest::newRow("small, too narrow") << int(CSwGuard::SmallGuard) << 2 << QSize(8, 14);
        QTest::newRow("big") << int(CSwGuard::BigGuard) << 400 << QSize(53, 21);
    }
    void guardForms()
    {
        QFETCH(int, type);
        QFETCH(int, width);
        QFETCH(QSize, size);
        CSwGuard guard;
        // The form is chosen before the resize, so the requested size is fitted to the form under
        // test.
        guard.setGuardPixType(CSwGuard::SwGuardType(type));
        guard.resize(width, 50);
        QCOMPARE(guard.size(), size);
    }

    void guardAnchorsToItsParent_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("bottom");
        QTest::addColumn<QPoint>("pos");
        // Parent 300 x 200, guard 53 x 21 big, margins 10: Qt 3 measured 299 - 52 - 10.
        QTest::newRow("right") << true << false << QPoint(299 - 52 - 10, 7);
        QTest::newRow("bottom") << false << true << QPoint(7, 199 - 20 - 10);
        // The sums give (237, 169): columns 237 to 289 hold the guard and 290 to 299 are the
        // margin. The 299 and 52 are last-pixel offsets, so the result equals 300 - 53 - 10.
        QTest::newRow("both") << true << true << QPoint(299 - 52 - 10, 199 - 20 - 10);
        QTest::newRow("none") << false << false << QPoint(7, 7);
    }
    void guardAnchorsToItsParent()
    {
        QFETCH(bool, right);
        QFETCH(bool, bottom);
        QFETCH(QPoint, pos);
        QWidget parent;
        parent.resize(100, 100);
        CSwGuard guard(&parent);
        guard.setGuardPixType(CSwGuard::BigGuard);
        parent.show();
        // An axis without an anchor must keep this 7 through the parent's resize.
        guard.move(7, 7);
        guard.setAnchorRight(right);
        guard.setAnchorBottom(bottom);
        parent.resize(300, 200);
        QCOMPARE(guard.pos(), pos);
        // A new margin moves an anchored guard at once: 237 becomes 227 with no further resize.
        guard.setAnchorMarginRight(20);
        if (right)
            QCOMPARE(guard.x(), pos.x() - 10);
    }

    void guardVisibility()
    {
        QWidget parent;
        CSwGuard guard(&parent);
        parent.show();
        // The guard was created before the parent was shown and was not hidden, so it appears
        // together with it.
        QVERIFY(guard.isVisible());
        guard.setSwVisible(false);
        QVERIFY(!guard.isVisible());
        QVERIFY(!guard.swVisible());
    }
};

QTEST_MAIN(tst_DecorationPanel)
#include "tst_decorationpanel.moc"
