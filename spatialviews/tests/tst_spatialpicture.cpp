// The spatial views' pictures: one from the image library by name, and a missing one that
// answers a null picture with one warning however often it is asked for.
#include "WarningCollector.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "spatialviews/SpatialPicture.h"

#include <QtTest>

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
        QStringList warnings;
        QPixmap first, again, other;
        {
            const WarningCollector log;
            first = SpatialPicture::load(QStringLiteral("rmer_none_such.png"));
            again = SpatialPicture::load(QStringLiteral("rmer_none_such.png"));
            other = SpatialPicture::load(QStringLiteral("rmer_none_other.png"));
            warnings = log.warnings();
        }
        QVERIFY(first.isNull() && again.isNull() && other.isNull());
        QCOMPARE(warnings.size(), 2);
        QVERIFY(warnings.at(0).contains(QLatin1String("rmer_none_such.png")));
        QVERIFY(warnings.at(1).contains(QLatin1String("rmer_none_other.png")));
    }
};

QTEST_MAIN(tst_SpatialPicture)
#include "tst_spatialpicture.moc"
