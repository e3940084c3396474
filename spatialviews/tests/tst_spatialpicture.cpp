// The spatial views' pictures: one from the image library by name, and a missing one that
// answers a null picture with one warning however often it is asked for.
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "spatialviews/SpatialPicture.h"

#include <QtTest>

namespace {

QStringList g_warnings;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

} // namespace

class tst_SpatialPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }

    void fromTheLibrary()
    {
        const QPixmap handle = SpatialPicture::load(QStringLiteral("rmer_hnd_wal.png"));
        QCOMPARE(handle.size(), QSize(9, 18));
    }

    void missingWarnsOnce()
    {
        g_warnings.clear();
        const QtMessageHandler before = qInstallMessageHandler(collect);
        const QPixmap first = SpatialPicture::load(QStringLiteral("rmer_none_such.png"));
        const QPixmap again = SpatialPicture::load(QStringLiteral("rmer_none_such.png"));
        const QPixmap other = SpatialPicture::load(QStringLiteral("rmer_none_other.png"));
        qInstallMessageHandler(before);
        QVERIFY(first.isNull() && again.isNull() && other.isNull());
        QCOMPARE(g_warnings.size(), 2);
        QVERIFY(g_warnings.at(0).contains(QLatin1String("rmer_none_such.png")));
        QVERIFY(g_warnings.at(1).contains(QLatin1String("rmer_none_other.png")));
    }
};

QTEST_MAIN(tst_SpatialPicture)
#include "tst_spatialpicture.moc"
