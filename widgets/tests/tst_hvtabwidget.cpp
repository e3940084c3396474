// The drawn tab widget: its tabs from the title string, the choice of a tab reported once,
// the tabs' hit areas, and its anchoring to the parent and of its widget stack to itself.
#include "qt3compat/qwidgetstack.h"
#include "widgets/CHVTabBar.h"
#include "widgets/CHVTabWidget.h"

#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

class tst_HVTabWidget : public QObject
{
    Q_OBJECT

private slots:
    void titleStringGivesTheTabs_data()
    {
        QTest::addColumn<QString>("titles");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("two") << "EQ;GATE" << QStringList{"EQ", "GATE"};
        QTest::newRow("one") << "ALONE" << QStringList{"ALONE"};
        QTest::newRow("empty part") << "A;;C" << QStringList{"A", "", "C"};
    }
    void titleStringGivesTheTabs()
    {
        QFETCH(QString, titles);
        QFETCH(QStringList, tabs);
        QWidget parent;
        CHVTabWidget w(&parent);
        QCOMPARE(w.tabBar()->count(), 5);
        QCOMPARE(w.tabBar()->titles().first(), QStringLiteral("INPUT"));
        w.changeTab(1);
        w.setTitleString(titles);
        QCOMPARE(w.property("titleString").toString(), titles);
        QCOMPARE(w.tabBar()->count(), tabs.size());
        QCOMPARE(w.tabBar()->titles(), tabs);
        // The tabs' own labels are placeholders; the painting takes the list.
        for (int i = 0; i < w.tabBar()->count(); ++i)
            QCOMPARE(w.tabBar()->tabText(i), QStringLiteral("_"));
        w.setTitleString(QStringLiteral("X;Y;Z"));
        QCOMPARE(w.tabBar()->titles(), (QStringList{"X", "Y", "Z"}));
        // The chosen tab is still the one drawn as chosen.
        QCOMPARE(w.tabBar()->currentIndex(), 1);
    }

    void changeTabReportsOnce()
    {
        QWidget parent;
        CHVTabWidget w(&parent);
        QSignalSpy spy(&w, &CHVTabWidget::tabChanged);
        QCOMPARE(w.currentTab(), -1);
        w.changeTab(2);
        w.changeTab(2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
        QCOMPARE(w.tabBar()->currentIndex(), 2);
        w.changeTab(0);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), 0);
    }

    // A page number from a saved layout may name no tab: the chosen tab stays.
    void changeTabToNoTabKeepsTheChoice_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("past the last tab") << 5;
        QTest::newRow("far past") << 1000000;
        QTest::newRow("negative") << -2;
        QTest::newRow("none chosen") << -1;
    }
    void changeTabToNoTabKeepsTheChoice()
    {
        QFETCH(int, index);
        QWidget parent;
        CHVTabWidget w(&parent);
        w.setTitleString(QStringLiteral("A;B;C"));
        w.changeTab(1);
        QSignalSpy spy(&w, &CHVTabWidget::tabChanged);
        w.changeTab(index);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(w.currentTab(), 1);
        QCOMPARE(w.tabBar()->currentIndex(), 1);
        // The tab drawn as chosen still answers a click on another one.
        w.changeTab(0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
    }

    void clickOnATabReportsItsPosition()
    {
        QWidget parent;
        parent.resize(800, 300);
        CHVTabWidget w(&parent);
        w.resize(780, 280);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QSignalSpy spy(&w, &CHVTabWidget::tabChanged);
        // Tab 3 lies from 390 to 519 of the bar.
        QTest::mouseClick(w.tabBar(), Qt::LeftButton, {}, QPoint(3 * 130 + 5, 10));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 3);
        QCOMPARE(w.currentTab(), 3);
        // After the titles changed, the identifiers of the new tabs still find their place.
        w.setTitleString(QStringLiteral("A;B"));
        QTest::mouseClick(w.tabBar(), Qt::LeftButton, {}, QPoint(130 + 5, 10));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), 1);
    }

    void hitAreasFollowTheTabWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("tab");
        QTest::newRow("second of 130") << 130 << 1;
        QTest::newRow("first of 130") << 130 << 0;
        QTest::newRow("fourth of 90") << 90 << 3;
    }
    void hitAreasFollowTheTabWidth()
    {
        QFETCH(int, width);
        QFETCH(int, tab);
        QWidget parent;
        parent.resize(1000, 200);
        CHVTabWidget w(&parent);
        w.resize(900, 150);
        w.setTabWidth(width);
        QCOMPARE(w.property("tabWidth").toInt(), width);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const QRect r = w.tabBar()->tabRect(tab);
        QCOMPARE(r.left(), tab * width);
        QCOMPARE(r.right(), (tab + 1) * width - 1);
        QCOMPARE(r.top(), 0);
        QCOMPARE(r.bottom(), 19);
    }

    void anchoringFollowsTheParent_data()
    {
        QTest::addColumn<bool>("anchor");
        QTest::addColumn<QSize>("after");
        QTest::newRow("anchored") << true << QSize(600 - 20 - 10, 400 - 30 - 15);
        QTest::newRow("not anchored") << false << QSize(200, 100);
    }
    void anchoringFollowsTheParent()
    {
        QFETCH(bool, anchor);
        QFETCH(QSize, after);
        QWidget parent;
        parent.resize(300, 300);
        CHVTabWidget w(&parent);
        w.move(20, 30);
        w.resize(200, 100);
        w.setAnchorMarginBottom(15);
        w.setProperty("anchor", anchor);
        if (!anchor)
            w.resize(200, 100);
        // Resize events reach shown widgets only.
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        parent.resize(600, 400);
        QCOMPARE(w.size(), after);
        QCOMPARE(w.tabBar()->size(), QSize(after.width() - 10, 20));
    }

    void widgetStackKeepsItsMargins()
    {
        QWidget parent;
        CHVTabWidget w(&parent);
        auto* plain = new QStackedWidget(&w);
        plain->setGeometry(5, 25, 50, 50);
        auto* stack = new QWidgetStack(&w);
        stack->setGeometry(5, 25, 50, 50);
        w.setWidgetStackAnchor(true);
        w.setWidgetStackMarginRight(7);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        w.resize(400, 300);
        QCOMPARE(stack->size(), QSize(400 - 5 - 7, 300 - 25 - 10));
        // Only a widget stack of the forms' class is anchored.
        QCOMPARE(plain->size(), QSize(50, 50));
    }

    void withoutWidgetStackOnlyTheBarFollows()
    {
        QWidget parent;
        CHVTabWidget w(&parent);
        auto* other = new QWidget(&w);
        other->setGeometry(5, 25, 50, 50);
        w.setWidgetStackAnchor(true);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        w.resize(320, 200);
        QCOMPARE(w.tabBar()->size(), QSize(310, 20));
        QCOMPARE(other->size(), QSize(50, 50));
    }

    // The tab row and panel as drawn: the current tab's body in the panel's colour, reaching
    // the frame; the others darker and lower; the backdrop around them.
    void drawsTabsAndFrame()
    {
        QWidget parent;
        parent.resize(700, 200);
        CHVTabWidget w(&parent);
        w.setGeometry(10, 10, 680, 180);
        w.setEnblFontColor(Qt::black);
        w.setDisablFontColor(QColor(170, 170, 170));
        w.changeTab(1);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const QImage image = w.grab().toImage();
        if (!qEnvironmentVariableIsEmpty("HVTAB_SCREENSHOT"))
            image.save(qEnvironmentVariable("HVTAB_SCREENSHOT"));
        const QPoint bar = w.tabBar()->pos();
        const QColor panel = w.palette().color(QPalette::Window);
        // Inside the current tab's body, beside its title.
        QCOMPARE(image.pixelColor(bar + QPoint(130 + 8, 4)), panel);
        // Inside a tab not chosen, and above it the backdrop.
        QCOMPARE(image.pixelColor(bar + QPoint(8, 10)), QColor(49, 48, 49));
        QCOMPARE(image.pixelColor(bar + QPoint(20, 1)), CHVTabWidget::bgColor);
        // The panel inside its frame.
        QCOMPARE(image.pixelColor(QPoint(340, 120)), panel);
        // The backdrop beyond the last tab.
        QCOMPARE(image.pixelColor(bar + QPoint(5 * 130 + 10, 5)), CHVTabWidget::bgColor);
    }
};

QTEST_MAIN(tst_HVTabWidget)
#include "tst_hvtabwidget.moc"
