// The widget stack: pages by the ids the form gives them, and the page about to be raised
// announced while the one before is still shown.
#include "qt3compat/qwidgetstack.h"

#include <QSignalSpy>
#include <QtTest>

class tst_WidgetStack : public QObject
{
    Q_OBJECT

private slots:
    // Each row raises one id on a stack holding id 3 at index 0, shown at the start, and id 7 at
    // index 1. Only the first row changes the page; the others must leave index 0 shown and send
    // no signal.
    void raiseWidgetByIdAnnouncesFirst_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("shownIndex");
        QTest::addColumn<int>("announced");
        QTest::newRow("another page") << 7 << 1 << 1;
        QTest::newRow("the page shown") << 3 << 0 << 0;
        QTest::newRow("no such id") << 4 << 0 << 0;
        QTest::newRow("negative") << -1 << 0 << 0;
    }
    void raiseWidgetByIdAnnouncesFirst()
    {
        QFETCH(int, id);
        QFETCH(int, shownIndex);
        QFETCH(int, announced);
        QWidgetStack stack(nullptr, "widgetStack1");
        QCOMPARE(stack.objectName(), QStringLiteral("widgetStack1"));
        auto* first = new QWidget(&stack);
        auto* second = new QWidget(&stack);
        QCOMPARE(stack.addWidget(first, 3), 3);
        QCOMPARE(stack.addWidget(second, 7), 7);
        QCOMPARE(stack.id(second), 7);
        QCOMPARE(stack.widget(3), first);
        // Ids are not positions: index 0 has a page, but id 0 was never given.
        QVERIFY(!stack.widget(0));
        QWidget* before = nullptr;
        QSignalSpy ids(&stack, qOverload<int>(&QWidgetStack::aboutToShow));
        // Notes which page is visible while the signal is being sent. Finding the first page there
        // proves the announcement comes before the switch.
        connect(&stack, qOverload<QWidget*>(&QWidgetStack::aboutToShow), this,
                [&](QWidget*) { before = stack.visibleWidget(); });
        stack.raiseWidget(id);
        QCOMPARE(stack.currentIndex(), shownIndex);
        QCOMPARE(ids.count(), announced);
        if (announced) {
            QCOMPARE(ids.at(0).at(0).toInt(), id);
            QCOMPARE(before, first);
        }
    }

    void idsFollowAddedPages()
    {
        QWidgetStack stack;
        auto* a = new QWidget(&stack);
        auto* b = new QWidget(&stack);
        // Without an id a page gets the highest id in use plus one, starting at 0.
        QCOMPARE(stack.addWidget(a), 0);
        QCOMPARE(stack.addWidget(b), 1);
        // A null page is refused with -1.
        QCOMPARE(stack.addWidget(nullptr, 5), -1);
        // Removal fires widgetRemoved, whose handler drops the page's id. The widget itself is not
        // deleted, hence the delete at the end.
        stack.removeWidget(a);
        QCOMPARE(stack.id(a), -1);
        QVERIFY(!stack.widget(0));
        QCOMPARE(stack.widget(1), b);
        delete a;
    }

    // An id another page holds goes to no second page: each id still names one page.
    void takenIdGivesAFreshOne()
    {
        QWidgetStack stack;
        auto* a = new QWidget(&stack);
        auto* b = new QWidget(&stack);
        auto* c = new QWidget(&stack);
        QCOMPARE(stack.addWidget(a, 4), 4);
        // Id 4 is held by the first page, so this one gets 4 + 1 = 5.
        const int bId = stack.addWidget(b, 4);
        QVERIFY(bId >= 0);
        QVERIFY(bId != 4);
        QCOMPARE(stack.id(b), bId);
        QCOMPARE(stack.widget(4), a);
        QCOMPARE(stack.widget(bId), b);
        // Asks for the id just handed out; with 4 and 5 in use the result is 6. The checks require
        // only that it differs from both.
        const int cId = stack.addWidget(c, bId);
        QVERIFY(cId >= 0);
        QVERIFY(cId != 4 && cId != bId);
        QCOMPARE(stack.widget(cId), c);
        QCOMPARE(stack.widget(bId), b);
        QCOMPARE(stack.widget(4), a);
    }
};

QTEST_MAIN(tst_WidgetStack)
#include "tst_widgetstack.moc"
