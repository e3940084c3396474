// The wall character graph where its handle picture is missing (no image library, no images
// folder): it is made, painted with the pointer over it and dragged at without failing, draws
// no handle, and the missing picture is warned about once for every graph made.
#include "PointerCrossing.h"
#include "WarningCollector.h"
#include "spatialviews/CWallCharacterGraph.h"

#include <QtTest>

#include <memory>

class tst_WallGraphWithoutPictures : public QObject
{
    Q_OBJECT

private slots:
    void drawsWithoutItsHandle()
    {
        auto log = std::make_unique<WarningCollector>();
        QWidget parent;
        parent.resize(150, 150);
        auto* first = new CWallCharacterGraph(&parent, "WallCharacterGraph");
        auto* second = new CWallCharacterGraph(&parent, "WallCharacterGraph2");
        first->setGeometry(0, 0, 116, 114);
        second->setGeometry(0, 0, 116, 114);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        PointerCrossing::enters(first);
        const QImage in = first->grab().toImage();
        PointerCrossing::leaves(first);
        const QImage out = first->grab().toImage();
        QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, QPoint(8, 110));
        QTest::mouseMove(first, QPoint(20, 90));
        QTest::mouseRelease(first, Qt::LeftButton, Qt::NoModifier, QPoint(20, 90));
        const QStringList missing = log->naming(QStringLiteral("rmer_hnd_wal.png"));
        log.reset();
        QVERIFY(first->idleHandle().isNull() && first->draggingHandle().isNull());
        // Without a server nor a handle the graph is its background, pointer over it or not.
        QCOMPARE(in, out);
        QCOMPARE(QColor(in.pixel(50, 50)), parent.palette().color(QPalette::Window));
        QCOMPARE(missing.size(), 1);
    }
};

QTEST_MAIN(tst_WallGraphWithoutPictures)
#include "tst_wallgraphwithoutpictures.moc"
