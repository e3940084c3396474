// The wall character graph where its handle picture is missing (no image library, no images
// folder): it is made, painted with the pointer over it and dragged at without failing, draws
// no handle, and the missing picture is warned about once for every graph made.
#include "PointerCrossing.h"
#include "spatialviews/CWallCharacterGraph.h"

#include <QtTest>

#include <memory>

namespace {

QStringList g_warnings;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

} // namespace

class tst_WallGraphWithoutPictures : public QObject
{
    Q_OBJECT

private slots:
    void drawsWithoutItsHandle()
    {
        g_warnings.clear();
        const QtMessageHandler before = qInstallMessageHandler(collect);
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
        qInstallMessageHandler(before);
        QVERIFY(first->idleHandle().isNull() && first->draggingHandle().isNull());
        // Without a server nor a handle the graph is its background, pointer over it or not.
        QCOMPARE(in, out);
        QCOMPARE(QColor(in.pixel(50, 50)), parent.palette().color(QPalette::Window));
        const QStringList missing =
            g_warnings.filter(QStringLiteral("rmer_hnd_wal.png"), Qt::CaseSensitive);
        QCOMPARE(missing.size(), 1);
    }
};

QTEST_MAIN(tst_WallGraphWithoutPictures)
#include "tst_wallgraphwithoutpictures.moc"
