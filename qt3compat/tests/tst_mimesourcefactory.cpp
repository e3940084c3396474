/*
 * Checks how named images are stored, replaced and looked up through the default factory, how
 * their pixmaps are shared, and that qCompress keeps its byte layout. The default factory is one
 * object for the whole run, so a test that adds a factory or stores a picture there takes it out
 * again before it ends. A helper factory that creates its picture when first asked, and counts the
 * questions, shows which factories a lookup reached.
 */
#include "qt3compat/qmimesourcefactory.h"

#include <QTest>

namespace {

QImage filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A factory that makes its pictures on request, as the image library's does.
class OnDemandFactory : public QMimeSourceFactory
{
public:
    explicit OnDemandFactory(QString name, QRgb colour) : m_name(std::move(name)), m_colour(colour)
    {
    }
    const QMimeSource* data(const QString& name) const override
    {
        // Counted before the lookup, so a miss counts as well as a hit.
        ++asked;
        if (const QMimeSource* s = QMimeSourceFactory::data(name))
            return s;
        if (name != m_name)
            return nullptr;
        // data() is const but has to store the new picture; the cast is defined because the
        // factories made here are not const objects. Later calls find the picture in the base
        // class lookup above.
        const_cast<OnDemandFactory*>(this)->setImage(name, filled(4, 3, m_colour));
        return QMimeSourceFactory::data(name);
    }
    mutable int asked = 0;

private:
    QString m_name;
    QRgb m_colour;
};

} // namespace

class tst_MimeSourceFactory : public QObject
{
    Q_OBJECT

private slots:
    void storedImageIsFoundAndReplaced()
    {
        QMimeSourceFactory f;
        QVERIFY(!f.data("a.png"));
        f.setImage("a.png", filled(2, 2, 0xff112233));
        QVERIFY(f.data("a.png"));
        QCOMPARE(f.data("a.png")->image().pixel(0, 0), QRgb(0xff112233));
        f.setImage("a.png", filled(5, 1, 0xff445566));
        QCOMPARE(f.data("a.png")->image().size(), QSize(5, 1));
        // A null image removes the name rather than storing an empty picture.
        f.setImage("a.png", QImage());
        QVERIFY(!f.data("a.png"));
    }

    void defaultFactoryAsksAddedFactoriesInOrder()
    {
        OnDemandFactory first("x.png", 0xff0000ff), second("x.png", 0xffff0000);
        QMimeSourceFactory::addFactory(&first);
        QMimeSourceFactory::addFactory(&second);
        QMimeSourceFactory::addFactory(&first); // added once only
        const QMimeSource* s = QMimeSourceFactory::defaultFactory()->data("x.png");
        QVERIFY(s);
        QCOMPARE(s->image().pixel(0, 0), QRgb(0xff0000ff));
        // The first factory had the picture, so the search stopped before the second.
        QCOMPARE(second.asked, 0);
        QVERIFY(!QMimeSourceFactory::defaultFactory()->data("missing.png"));
        // A name nobody has goes through the whole list, which is the second factory's first
        // question.
        QCOMPARE(second.asked, 1);
        QMimeSourceFactory::removeFactory(&first);
        QCOMPARE(QMimeSourceFactory::defaultFactory()->data("x.png")->image().pixel(0, 0),
                 QRgb(0xffff0000));
        QMimeSourceFactory::removeFactory(&second);
        // Null here also shows that the default factory kept no copy of what the added ones
        // returned.
        QVERIFY(!QMimeSourceFactory::defaultFactory()->data("x.png"));
    }

    void nonDefaultFactoryDoesNotForward()
    {
        OnDemandFactory inner("y.png", 0xff00ff00);
        QMimeSourceFactory::addFactory(&inner);
        QMimeSourceFactory other;
        // The added factories belong to the default one, so another factory sees only its own
        // pictures.
        QVERIFY(!other.data("y.png"));
        QVERIFY(QMimeSourceFactory::defaultFactory()->data("y.png"));
        QMimeSourceFactory::removeFactory(&inner);
    }

    void destroyedFactoryIsNoLongerAsked()
    {
        {
            OnDemandFactory gone("z.png", 0xff00ff00);
            QMimeSourceFactory::addFactory(&gone);
            QVERIFY(QMimeSourceFactory::defaultFactory()->data("z.png"));
        }
        // The factory's destructor took it off the list; otherwise this lookup would call through
        // a dangling pointer.
        QVERIFY(!QMimeSourceFactory::defaultFactory()->data("z.png"));
    }

    void pixmapFromMimeSource()
    {
        QMimeSourceFactory::defaultFactory()->setImage("p.png", filled(7, 3, 0xff808080));
        const QPixmap p = qPixmapFromMimeSource("p.png");
        QCOMPARE(p.size(), QSize(7, 3));
        QVERIFY(qPixmapFromMimeSource("nothing.png").isNull());
        QVERIFY(qPixmapFromMimeSource(QString()).isNull());
        QMimeSourceFactory::defaultFactory()->setImage("p.png", QImage());
    }

    void pixmapOfANameIsSharedUntilTheNameIsStoredAgain()
    {
        QMimeSourceFactory::defaultFactory()->setImage("s.png", filled(4, 4, 0xff102030));
        const QPixmap first = qPixmapFromMimeSource("s.png");
        // Equal cache keys mean both pixmaps share the same pixels, so the image was converted
        // once.
        QCOMPARE(qPixmapFromMimeSource("s.png").cacheKey(), first.cacheKey());
        // A widget painting on its copy leaves the others as they were.
        QPixmap painted = qPixmapFromMimeSource("s.png");
        // QPixmap is implicitly shared: filling this copy detaches it first, and the cached pixmap
        // keeps its colour.
        painted.fill(Qt::red);
        QCOMPARE(qPixmapFromMimeSource("s.png").toImage().pixel(0, 0), QRgb(0xff102030));
        QMimeSourceFactory::defaultFactory()->setImage("s.png", filled(4, 4, 0xff405060));
        const QPixmap second = qPixmapFromMimeSource("s.png");
        QVERIFY(second.cacheKey() != first.cacheKey());
        QCOMPARE(second.toImage().pixel(0, 0), QRgb(0xff405060));
        // The source behind this pixmap is deleted by now, but the copy holds its own reference to
        // the pixels.
        QCOMPARE(first.toImage().pixel(0, 0), QRgb(0xff102030));
        QMimeSourceFactory::defaultFactory()->setImage("s.png", QImage());
    }

    // The embedded pictures are packed in Qt's compressed form: the unpacked length as
    // 4 bytes big-endian, then a zlib stream. Qt 6 must still read and write exactly that.
    void compressedFormKeepsItsLayout()
    {
        // 70001 is 0x00011171, so the length bytes are 0, 1, 0x11 and 0x71: the three low bytes
        // all differ, and a wrong byte order would show.
        QByteArray raw(70001, '\0');
        for (int i = 0; i < raw.size(); ++i)
            raw[i] = char((i * 7) ^ (i >> 5));
        const QByteArray packed = qCompress(raw);
        QCOMPARE(quint8(packed[0]), quint8(70001 >> 24));
        QCOMPARE(quint8(packed[1]), quint8((70001 >> 16) & 0xff));
        QCOMPARE(quint8(packed[2]), quint8((70001 >> 8) & 0xff));
        QCOMPARE(quint8(packed[3]), quint8(70001 & 0xff));
        QCOMPARE(quint8(packed[4]) & 0x0f, 8); // zlib header: deflate
        // A zlib stream's first two bytes, read as a big-endian number, are a multiple of 31; 0x78
        // 0x9C, for example, gives 30876 = 31 * 996.
        QCOMPARE((quint8(packed[4]) * 256 + quint8(packed[5])) % 31, 0);
        QCOMPARE(qUncompress(packed), raw);
        // A stream cut short gives an empty array, not the part that could be unpacked.
        QVERIFY(qUncompress(packed.left(packed.size() / 2)).isEmpty());
    }
};

QTEST_MAIN(tst_MimeSourceFactory)
#include "tst_mimesourcefactory.moc"
