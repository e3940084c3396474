// The room view where its pictures are missing (no image library, no images folder): bound to a
// unit holding the early reflections it is painted, hovered and dragged without failing, draws
// the room without its points, and each missing picture is warned about once however many views
// are made.
#include "SurroundUnitFixture.h"
#include "WarningCollector.h"
#include "spatialviews/CRoomERPositionView.h"

#include <QtTest>

#include <memory>

class tst_RoomViewWithoutPictures : public QObject
{
    Q_OBJECT

    static constexpr int kUnit = 0;

private slots:
    void drawsWithoutItsPictures()
    {
        // The element lookup only: the image library stays out.
        NS_LookupUtility::AddRef();
        SurroundUnitFixture unit;
        QVERIFY(unit.init(kUnit, SurroundUnitFixture::kEarlyReflection));
        QVERIFY(unit.consoleSets(1, 63, kUnit));
        QVERIFY(unit.consoleSets(2, 63, kUnit));
        QVERIFY(unit.consoleSets(10, 30, kUnit));
        auto log = std::make_unique<WarningCollector>();
        auto first = std::make_unique<CRoomERPositionView>(nullptr, "RoomERPositionView");
        auto second = std::make_unique<CRoomERPositionView>(nullptr, "RoomERPositionView2");
        first->setGeometry(0, 0, 321, 323);
        unit.server().assignServerChannel(first.get(), kUnit);
        first->show();
        QVERIFY(QTest::qWaitForWindowExposed(first.get()));
        QVERIFY(first->valuesLoaded());
        // Hovered, the source pressed and dragged 20 pixels right: ten steps written.
        QTest::mouseMove(first.get(), QPoint(100, 100));
        QTest::mousePress(first.get(), Qt::LeftButton, Qt::NoModifier, QPoint(162, 164));
        QTest::mouseMove(first.get(), QPoint(172, 164));
        QTest::mouseMove(first.get(), QPoint(182, 164));
        QTest::mouseRelease(first.get(), Qt::LeftButton, Qt::NoModifier, QPoint(182, 164));
        QCOMPARE(unit.editorParam(1, kUnit), 73);
        const QImage image = first->grab().toImage();
        const QStringList missing = log->naming(QStringLiteral("rmer_pnt_src.png"));
        const QStringList cursor = log->naming(QStringLiteral("rmer_cur_arw_sft.png"));
        log.reset();
        // The room's floor beside the source's middle (off the centre lines): no picture there.
        QCOMPARE(QColor(image.pixel(first->objectPixel(CRoomERPositionView::kViewSource) -
                                    QPoint(4, 3))),
                 QColor(124, 127, 179));
        QCOMPARE(missing.size(), 1);
        QCOMPARE(cursor.size(), 1);
        second.reset();
        first.reset();
        unit.cleanup();
    }
};

APPSERVER_TEST_MAIN(tst_RoomViewWithoutPictures)
#include "tst_roomviewwithoutpictures.moc"
