// The picture label's one clickable rectangle.
#include "widgets/CHotspotLabel.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

class tst_HotspotLabel : public QObject
{
    Q_OBJECT

private slots:
    // The spot QRect(10, 20, 20, 20) covers x 10 to 29 and y 20 to 39. Points on its border do not
    // count, so x = 10 and y = 39 give no signal, although QRect::contains would accept them by
    // default.
    void pressInsideTheSpotSignals_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("signalled");
        QTest::newRow("inside") << QPoint(15, 25) << int(Qt::LeftButton) << true;
        QTest::newRow("on the left edge") << QPoint(10, 25) << int(Qt::LeftButton) << false;
        QTest::newRow("on the bottom edge") << QPoint(15, 39) << int(Qt::LeftButton) << false;
        QTest::newRow("outside") << QPoint(50, 25) << int(Qt::LeftButton) << false;
        QTest::newRow("right button inside") << QPoint(15, 25) << int(Qt::RightButton) << false;
    }
    void pressInsideTheSpotSignals()
    {
        QFETCH(QPoint, at);
        QFETCH(int, button);
        QFETCH(bool, signalled);
        CHotspotLabel label(nullptr, "label");
        label.resize(100, 100);
        // A new label has no spot until one is set.
        QVERIFY(label.hotSpot().isNull());
        label.setHotSpot(QRect(10, 20, 20, 20));
        QSignalSpy clicked(&label, &CHotspotLabel::hotspotClicked);
        // The press is built by hand and sent straight to the label, so the label need not be
        // shown.
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), QPointF(at), Qt::MouseButton(button),
                      Qt::MouseButton(button), Qt::NoModifier);
        QCoreApplication::sendEvent(&label, &e);
        QCOMPARE(clicked.count(), signalled ? 1 : 0);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_HotspotLabel)

#include "tst_hotspotlabel.moc"
