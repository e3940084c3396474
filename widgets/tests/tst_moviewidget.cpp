// The animation label: the movies it loads from its folder, the one it plays and its speed.
#include "widgets/CMovieWidget.h"

#include <QFile>
#include <QMovie>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The smallest animation there is: one white pixel.
const char kPixelGif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                         "!\xf9\x04\x00\x00\x00\x00\x00"
                         ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";

} // namespace

class tst_MovieWidget : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_prefix;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_prefix = m_dir.path() + QLatin1Char('/');
        for (const char* name : {"stop.gif", "run.gif"}) {
            QFile file(m_prefix + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kPixelGif, sizeof(kPixelGif) - 1);
        }
    }

    void playsTheChosenMovieFromTheFolder()
    {
        CMovieWidget w;
        QCOMPARE(w.sizeHint(), QSize(530, 37));
        w.setPathPrefix(m_prefix);
        w.setImageFileNameList(QStringLiteral("stop.gif;;run.gif"));
        QCOMPARE(w.imageFileNameList(), QStringLiteral("stop.gif;run.gif"));
        QCOMPARE(w.movies().size(), 2);
        QCOMPARE(w.movies().at(1)->fileName(), m_prefix + QStringLiteral("run.gif"));
        QVERIFY(!w.movie());

        w.toggleMovie(true);
        QCOMPARE(w.currentMovie(), 1);
        QCOMPARE(w.movie(), w.movies().at(1));
        QCOMPARE(w.movie()->currentFrameNumber(), 0);
        QMovie* playing = w.movie();
        w.toggleMovie(true);
        QCOMPARE(w.movie(), playing);

        // Beyond the list: nothing changes.
        w.setCurrentMovie(2);
        QCOMPARE(w.currentMovie(), 1);
    }

    void newListReloadsEveryMovie()
    {
        CMovieWidget w;
        w.setPathPrefix(m_prefix);
        w.setImageFileNameList(QStringLiteral("stop.gif;run.gif"));
        w.init();
        QPointer<QMovie> old = w.movies().at(0);
        w.setImageFileNameList(QStringLiteral("run.gif;stop.gif"));
        QVERIFY(!old);
        QCOMPARE(w.currentMovie(), 0);
        QCOMPARE(w.movie(), w.movies().at(0));
        QCOMPARE(w.movie()->fileName(), m_prefix + QStringLiteral("run.gif"));
    }

    void halfSpeedHoldsForMoviesLoadedLater()
    {
        CMovieWidget w;
        w.playBackSpeed(false);
        w.setPathPrefix(m_prefix);
        w.setImageFileNameList(QStringLiteral("stop.gif;run.gif"));
        for (QMovie* m : w.movies())
            QCOMPARE(m->speed(), 50);
        w.playBackSpeed(true);
        for (QMovie* m : w.movies())
            QCOMPARE(m->speed(), 100);
    }

    void negativeNumberShowsNoMovie()
    {
        CMovieWidget w;
        w.setPathPrefix(m_prefix);
        w.setImageFileNameList(QStringLiteral("stop.gif;run.gif"));
        w.init();
        QVERIFY(w.movie());
        w.setCurrentMovie(-1);
        QCOMPARE(w.currentMovie(), -1);
        QVERIFY(!w.movie());
        w.setCurrentMovie(1);
        QCOMPARE(w.movie(), w.movies().at(1));
    }
};

QTEST_MAIN(tst_MovieWidget)
#include "tst_moviewidget.moc"
