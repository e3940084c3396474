// The frameless button group: the parent's background picture continued through it, and the
// arrow keys moving the focus (and in an exclusive group the choice) among its buttons.
#include "imagewidgets/CButtonGroup.h"
#include "qt3compat/qerasepixmap.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// A parent whose background picture has a colour per 10-pixel column.
QPixmap striped(int w, int h)
{
    QPixmap pm(w, h);
    QPainter p(&pm);
    // The red value is the column's left edge: pixel 37 lies in the column from 30 and has red 30.
    // In a picture 100 wide, each column thus has its own colour.
    for (int x = 0; x < w; x += 10)
        p.fillRect(x, 0, 10, h, QColor(x % 256, 100, 200));
    return pm;
}

} // namespace

class tst_ButtonGroup : public QObject
{
    Q_OBJECT

private slots:
    void constructedWithoutFrameOrTitle()
    {
        CButtonGroup g(nullptr, "group");
        QVERIFY(g.title().isEmpty());
        QCOMPARE(g.focusPolicy(), Qt::ClickFocus);
        QVERIFY(!g.isExclusive());
    }

    void showsTheParentsBackgroundThroughItself()
    {
        QWidget parent;
        parent.resize(100, 40);
        Qt3::setErasePixmap(&parent, striped(100, 40));
        // The parent on the stack deletes the group, so there is no delete here.
        auto* g = new CButtonGroup(&parent, "group");
        g->setGeometry(30, 10, 40, 20);
        const QImage shot = g->grab().toImage();
        // The group's x 0 is the parent's 30, its x 15 the parent's 45.
        QCOMPARE(shot.pixelColor(0, 0), QColor(30, 100, 200));
        // Parent pixel 45 lies in the column from 40. A group that started the picture at its own
        // corner would show red 10 here. The columns run the full height, so a vertical offset is
        // not tested.
        QCOMPARE(shot.pixelColor(15, 5), QColor(40, 100, 200));
    }

    void arrowKeysMoveTheFocus_data()
    {
        QTest::addColumn<bool>("exclusive");
        QTest::addColumn<bool>("radio");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("chosen");
        // The numbers are indexes into the test's button list: 0, 1 and 2 from left to right, and
        // 3 below button 0.
        QTest::newRow("left from the rightmost, exclusive")
            << true << false << 2 << int(Qt::Key_Left) << 1 << true;
        QTest::newRow("left from the rightmost, not exclusive")
            << false << false << 2 << int(Qt::Key_Left) << 1 << false;
        QTest::newRow("radio buttons choose without exclusivity")
            << false << true << 2 << int(Qt::Key_Left) << 1 << true;
        QTest::newRow("right from the leftmost")
            << true << false << 0 << int(Qt::Key_Right) << 1 << true;
        QTest::newRow("down to the button below")
            << true << false << 0 << int(Qt::Key_Down) << 3 << true;
        // The focus stays, so the test skips the checked state, and false here skips the tab stop
        // check too.
        QTest::newRow("up with nothing above stays")
            << true << false << 1 << int(Qt::Key_Up) << 1 << false;
    }
    void arrowKeysMoveTheFocus()
    {
        QFETCH(bool, exclusive);
        QFETCH(bool, radio);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        QFETCH(bool, chosen);
        QWidget window;
        window.resize(200, 100);
        auto* g = new CButtonGroup(&window, "group");
        g->setGeometry(0, 0, 200, 100);
        g->setExclusive(exclusive);
        // Three in a row and one below the first.
        const QList<QPoint> at = {QPoint(10, 10), QPoint(60, 10), QPoint(110, 10), QPoint(10, 50)};
        QList<QAbstractButton*> buttons;
        for (const QPoint& p : at) {
            // The cast gives both branches of the conditional a common type; the two button
            // classes would not convert to each other.
            QAbstractButton* b =
                radio ? static_cast<QAbstractButton*>(new QRadioButton(g)) : new QPushButton(g);
            b->setCheckable(true);
            // Radio buttons are auto-exclusive by default, and Qt would then uncheck the siblings
            // itself. With this off, a moved choice is the group's work.
            b->setAutoExclusive(false);
            // Strong focus includes the tab stop, which the last check expects to be gone from the
            // button that was left.
            b->setFocusPolicy(Qt::StrongFocus);
            b->setGeometry(QRect(p, QSize(30, 20)));
            buttons.append(b);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A widget gets the keyboard focus only in an active window, hence the activation before
        // setFocus() and the wait after it.
        QApplication::setActiveWindow(&window);
        buttons[from]->setChecked(true);
        buttons[from]->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return buttons[from]->hasFocus(); }, 1000));
        QTest::keyClick(buttons[from], Qt::Key(key));
        QVERIFY(QTest::qWaitFor([&] { return buttons[to]->hasFocus(); }, 1000));
        // When the focus stays put, the button is still checked from the set-up above, so
        // comparing it with false would fail.
        if (to != from)
            QCOMPARE(buttons[to]->isChecked(), chosen);
        if (chosen)
            // The tab stop moved with the choice.
            QVERIFY(!(buttons[from]->focusPolicy() & Qt::TabFocus));
    }
};

QTEST_MAIN(tst_ButtonGroup)
#include "tst_buttongroup.moc"
