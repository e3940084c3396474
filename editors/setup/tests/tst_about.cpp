// The about box: its fixed size and picture, the one label over it, and how it closes.
#include "editors/setup/About.h"
#include "qt3compat/qmimesourcefactory.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>

// Each test makes its own box; the picture registered in initTestCase() is the only thing they
// share.
class tst_About : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The box's picture by name, as the image library offers it.
        QImage picture(About::kWidth, About::kHeight, QImage::Format_RGB32);
        picture.fill(QColor(10, 20, 30));
        QMimeSourceFactory::defaultFactory()->setImage(QStringLiteral("About_Briscai.png"),
                                                       picture);
    }

    void cleanupTestCase()
    {
        // A null image replaces the test picture, as the default factory is shared by the whole
        // process.
        QMimeSourceFactory::defaultFactory()->setImage(QStringLiteral("About_Briscai.png"),
                                                       QImage());
    }

    void buildsTheBoxAndItsLabel()
    {
        About box;
        QCOMPARE(box.objectName(), QStringLiteral("About"));
        QCOMPARE(box.windowTitle(), QStringLiteral("About Briscai Editor"));
        QCOMPARE(box.size(), QSize(657, 251));
        QCOMPARE(box.minimumSize(), QSize(657, 251));
        QCOMPARE(box.maximumSize(), QSize(657, 251));
        // The picture is the texture of the window brush. At exactly the box's size it fills the
        // box once, without tiling.
        QCOMPARE(box.palette().brush(QPalette::Window).texture().size(), QSize(657, 251));
        QLabel* label = box.VersionTextLabel;
        QCOMPARE(label->objectName(), QStringLiteral("VersionTextLabel"));
        QCOMPARE(label->geometry(), QRect(449, 194, 191, 20));
        QCOMPARE(label->text(), QStringLiteral("Tarnwick %1 Editor %2"));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(192, 160, 85));
        QCOMPARE(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(label->font().family(), QStringLiteral("Arial"));
        QCOMPARE(label->font().pointSize(), 8);
        // The picture shows through the label.
        QVERIFY(!label->autoFillBackground());
        QCOMPARE(About(nullptr, "Named").objectName(), QStringLiteral("Named"));
    }

    void cannotBeResized()
    {
        About box;
        box.show();
        // Minimum and maximum size are equal, so Qt clamps this request back to 657 x 251.
        box.resize(800, 400);
        QCOMPARE(box.size(), QSize(657, 251));
    }

    void anyPressClosesIt_data()
    {
        QTest::addColumn<bool>("onLabel");
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("left in the middle") << false << int(Qt::LeftButton) << QPoint(300, 100);
        QTest::newRow("right at a corner") << false << int(Qt::RightButton) << QPoint(0, 0);
        // The last pixel inside a box of 657 x 251, as coordinates start at 0.
        QTest::newRow("middle at the far corner")
            << false << int(Qt::MiddleButton) << QPoint(656, 250);
        // This point is in the label's own coordinates; in the box it is (454, 199). The row shows
        // that the label does not swallow the press.
        QTest::newRow("left on the label") << true << int(Qt::LeftButton) << QPoint(5, 5);
    }

    void anyPressClosesIt()
    {
        QFETCH(bool, onLabel);
        QFETCH(int, button);
        QFETCH(QPoint, at);
        About box(nullptr, nullptr, true);
        // The box lives on the stack, so it must not delete itself on closing; the guard would
        // turn null if it did.
        QPointer<About> guard(&box);
        // exec() blocks, so the press is queued first and delivered once the box's own event loop
        // runs.
        QTimer::singleShot(0, [&] {
            QWidget* target = onLabel ? static_cast<QWidget*>(box.VersionTextLabel) : &box;
            QTest::mousePress(target, Qt::MouseButton(button), {}, at);
        });
        // exec() returns only when the box closes: a press without effect would leave the test
        // waiting here.
        QCOMPARE(box.exec(), int(QDialog::Rejected));
        // Closed, not deleted.
        QVERIFY(!guard.isNull());
        QVERIFY(!box.isVisible());
    }

    void escapeClosesIt()
    {
        About box(nullptr, nullptr, true);
        // Queued for the same reason as the mouse press above; QDialog itself turns Escape into a
        // rejection.
        QTimer::singleShot(0, [&] { QTest::keyClick(&box, Qt::Key_Escape); });
        QCOMPARE(box.exec(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(tst_About)
#include "tst_about.moc"
