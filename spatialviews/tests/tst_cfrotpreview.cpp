// The field-rotation preview on a unit that holds the field rotation: it follows the effect's
// words, replaces its notifiers when bound again, steps the motion on its timer and draws the
// field over its window's background.
#include "PreviewOutline.h"
#include "SurroundUnitFixture.h"
#include "WarningCollector.h"

#include "qt3compat/qerasepixmap.h"
#include "server/CSimpleNotifier.h"
#include "spatialviews/CFrotPreview.h"

#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using S = FrotPreviewSettings;

namespace {

constexpr int kUnit = 1;

// A parameter the preview follows, a word stored in it and what the preview makes of it.
struct Word
{
    int param;
    int stored;
    int held;
    int (*get)(const S&);
};

const Word kWords[] = {
    {26, 1, 1, [](const S& s) { return s.offsetPathMode; }},
    {30, 1, 1, [](const S& s) { return s.rotationMode; }},
    {12, 0, 1, [](const S& s) { return s.radiusKey[0]; }},
    {13, 40, 41, [](const S& s) { return s.radiusKey[1]; }},
    {16, 3, 3, [](const S& s) { return s.rratioKey[0]; }},
    {17, 15, 15, [](const S& s) { return s.rratioKey[1]; }},
    {20, 0, -63, [](const S& s) { return s.offsetXKey[0]; }},
    {21, 126, 63, [](const S& s) { return s.offsetYKey[0]; }},
    {24, 100, 37, [](const S& s) { return s.offsetXKey[1]; }},
    {25, 63, 0, [](const S& s) { return s.offsetYKey[1]; }},
    {14, 70, 18, [](const S& s) { return s.speed[S::Radius]; }},
    {18, 0, -192, [](const S& s) { return s.speed[S::RRatio]; }},
    {22, 127, 189, [](const S& s) { return s.speed[S::Offset]; }},
    {10, 64, 0, [](const S& s) { return s.speed[S::Degree]; }},
    {15, 1, 1, [](const S& s) { return s.playbackMode[S::Radius]; }},
    {19, 2, 2, [](const S& s) { return s.playbackMode[S::RRatio]; }},
    {23, 0, 0, [](const S& s) { return s.playbackMode[S::Offset]; }},
    {11, 1, 1, [](const S& s) { return s.playbackMode[S::Degree]; }},
    {5, 62, 63, [](const S& s) { return s.radius; }},
    {6, 4, 4, [](const S& s) { return s.rratio; }},
    {7, 10, -53, [](const S& s) { return s.offsetX; }},
    {8, 120, 57, [](const S& s) { return s.offsetY; }},
    {1, 240, 240, [](const S& s) { return s.degree; }},
};

// The words of a field that stands still: every speed 64.
const int kStillSpeeds[] = {14, 18, 22, 10};

void tick(CFrotPreview& p)
{
    QVERIFY(QMetaObject::invokeMethod(&p, "rateTimerSlot", Qt::DirectConnection));
}

QPixmap groundPicture(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    for (int y = 0; y < size.height(); ++y)
        p.fillRect(0, y, size.width(), 1, QColor(10, 20 + y % 40, 30));
    return pm;
}

} // namespace

class tst_CFrotPreview : public QObject
{
    Q_OBJECT

    SurroundUnitFixture m_unit;
    std::unique_ptr<QWidget> m_window;
    CFrotPreview* m_preview = nullptr;

    void bind() { m_unit.server().assignServerChannel(m_preview, kUnit); }
    void stand(int stored = 64)
    {
        for (int n : kStillSpeeds)
            m_unit.modelSets(n, stored);
    }
    bool fieldAt(const QPoint& p) { return previewOutlineNear(m_preview->grab().toImage(), p); }

private slots:
    void initTestCase() { SurroundUnitFixture::initTestCase(); }
    void init()
    {
        QVERIFY(m_unit.init(kUnit, SurroundUnitFixture::kFieldRotation));
        m_window = std::make_unique<QWidget>();
        m_window->resize(300, 200);
        Qt3::setPaletteBackgroundPixmap(m_window.get(), groundPicture(m_window->size()));
        m_preview = new CFrotPreview(m_window.get(), "prevScope");
        m_preview->setGeometry(63, 33, 112, 109);
    }
    void cleanup()
    {
        m_window.reset();
        m_preview = nullptr;
        m_unit.cleanup();
    }

    // As the editor creates it, before it is bound.
    void construction()
    {
        QCOMPARE(m_preview->objectName(), QStringLiteral("prevScope"));
        QCOMPARE(m_preview->namedAddress(), QStringLiteral("FEkEffect/"));
        QCOMPARE(m_preview->focusPolicy(), Qt::ClickFocus);
        QVERIFY(m_preview->testAttribute(Qt::WA_OpaquePaintEvent));
        QVERIFY(m_preview->rateTimer()->isActive());
        QVERIFY(m_preview->rateTimer()->isSingleShot());
        QCOMPARE(m_preview->settings().degreeStep, 1);
        QCOMPARE(m_preview->settings().speed[S::Degree], 20);
        QCOMPARE(m_preview->settings().radius, 1);
        QVERIFY(m_preview->notifiers().isEmpty());
        // Unbound it reads nothing.
        m_preview->setRadius(40);
        QCOMPARE(m_preview->settings().radius, 1);
    }

    // Bound, it reads every word it follows, converted; a change of a word in the model reaches
    // it through its notifier.
    void followsTheEffect()
    {
        for (const Word& w : kWords)
            m_unit.modelSets(w.param, w.stored);
        for (const Word& w : kWords)
            QCOMPARE(m_unit.editorParam(w.param), w.stored);
        bind();
        QCOMPARE(m_preview->notifiers().size(), int(std::size(kWords)));
        for (const Word& w : kWords)
            QVERIFY2(w.get(m_preview->settings()) == w.held,
                     qPrintable(QStringLiteral("kEffectParam%1").arg(w.param)));

        // Each slot takes the model's word, whatever value it is handed.
        m_unit.modelSets(5, 20);
        QTRY_COMPARE(m_preview->settings().radius, 21);
        m_unit.modelSets(25, 0);
        QTRY_COMPARE(m_preview->settings().offsetYKey[1], -63);
        m_unit.modelSets(10, 127);
        QTRY_COMPARE(m_preview->settings().speed[S::Degree], 189);
        m_preview->setRadius(-5);
        QCOMPARE(m_preview->settings().radius, 21);
    }

    // Bound again, the preview keeps one notifier per word: the earlier ones are gone and a
    // change reaches it once.
    void bindingAgainReplacesTheNotifiers()
    {
        bind();
        const QList<CSimpleNotifier*> first = m_preview->notifiers();
        QCOMPARE(first.size(), 23);
        QPointer<CSimpleNotifier> old(first.front());
        bind();
        QVERIFY(old.isNull());
        const QList<CSimpleNotifier*> all = m_preview->findChildren<CSimpleNotifier*>();
        QCOMPARE(all.size(), 23);
        QSet<QString> addresses;
        for (CSimpleNotifier* n : all)
            addresses.insert(n->namedAddress());
        QCOMPARE(addresses.size(), 23);

        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (CSimpleNotifier* n : all)
            spies.push_back(std::make_unique<QSignalSpy>(n, &CSimpleNotifier::valueChanged));
        const int radius = m_unit.editorParam(5) == 30 ? 31 : 30;
        m_unit.modelSets(5, radius);
        QTRY_COMPARE(m_preview->settings().radius, radius + 1);
        QTest::qWait(20);
        int delivered = 0;
        for (const auto& spy : spies)
            delivered += int(spy->count());
        QCOMPARE(delivered, 1);
    }

    // With the field standing still, the picture follows the current values at the next tick:
    // the offset moves the drawn field.
    void aChangeMovesTheField()
    {
        stand();
        m_unit.modelSets(5, 10); // radius 11: 7 pixels
        m_unit.modelSets(6, 9);  // a circle
        m_unit.modelSets(7, 63);
        m_unit.modelSets(8, 63);
        bind();
        tick(*m_preview);
        QCOMPARE(m_preview->currentFrame().x, 0);
        QCOMPARE(m_preview->currentFrame().radius, 7);
        QVERIFY(fieldAt(QPoint(56 - 7, 55)));
        QVERIFY(!fieldAt(QPoint(97 - 7, 55)));

        m_unit.modelSets(7, 126); // 63 right: 41 pixels
        QTRY_COMPARE(m_preview->settings().offsetX, 63);
        tick(*m_preview);
        QCOMPARE(m_preview->currentFrame().x, 41);
        QVERIFY(fieldAt(QPoint(97 - 7, 55)));
        QVERIFY(!fieldAt(QPoint(56 - 7, 55)));

        // The keys and their path are drawn from the key words at once.
        m_unit.modelSets(26, 0);
        m_unit.modelSets(20, 0);
        m_unit.modelSets(21, 126);
        QTRY_COMPARE(m_preview->settings().offsetYKey[0], 63);
        const QImage image = m_preview->grab().toImage();
        QCOMPARE(image.pixel(15, 12), FrotPreviewShapes::kFieldColour); // key 1: (15, 14)
    }

    // The timer steps the motion: a degree looping at 18 steps a tick turns 1.8 degrees a tick.
    void theTimerStepsIt()
    {
        stand();
        m_unit.modelSets(11, 2);  // loop
        m_unit.modelSets(10, 70); // 18 steps a tick
        m_unit.modelSets(6, 9);
        m_unit.modelSets(30, 0);
        bind();
        QCOMPARE(m_preview->settings().speed[S::Degree], 18);
        QVERIFY(!m_preview->motion().onceMode());
        m_preview->rateTimer()->stop();
        const int from = m_preview->motion().position(S::Degree);
        for (int t = 0; t < 50; ++t)
            tick(*m_preview);
        const int to = (from + 50 * 18) % 3600;
        QCOMPARE(m_preview->motion().position(S::Degree), to);
        QCOMPARE(m_preview->currentFrame().degree, to / 10);
        QCOMPARE(m_preview->rateTimer()->interval(), 45);
        QVERIFY(m_preview->rateTimer()->isActive());

        // In 10 degree steps the angle shown snaps down to them: from the start, 51 ticks of
        // 1.8 degrees are 91.8 degrees, shown as 90.
        QCOMPARE(from, 0);
        m_preview->setDegreeStep(10);
        m_preview->rateTimer()->stop();
        tick(*m_preview);
        QCOMPARE(m_preview->motion().position(S::Degree), 918);
        QCOMPARE(m_preview->currentFrame().degree, 90);

        // Left to its own timer (each tick starts it again) it goes on turning.
        const int before = m_preview->motion().position(S::Degree);
        QTRY_VERIFY(m_preview->motion().position(S::Degree) != before);
    }

    // Played once, a change of a key starts the pass again from its starting positions, after a
    // pause.
    void aPassStartsAgain()
    {
        stand();
        m_unit.modelSets(15, 0);
        m_unit.modelSets(14, 127); // radius once at 189: 19 ticks
        bind();
        QVERIFY(m_preview->motion().onceMode());
        QCOMPARE(m_preview->motion().framesPerPass(), 19);
        m_preview->rateTimer()->stop();
        for (int t = 0; t < 5; ++t)
            tick(*m_preview);
        QCOMPARE(m_preview->motion().position(S::Radius), 5 * 189);
        m_unit.modelSets(13, 30);
        QTRY_COMPARE(m_preview->settings().radiusKey[1], 31);
        QCOMPARE(m_preview->motion().position(S::Radius), 0);
        QCOMPARE(m_preview->motion().countdown(), 19);
        QVERIFY(m_preview->rateTimer()->isActive());
        QCOMPARE(m_preview->rateTimer()->interval(), 1000);
    }

    // The window's background shows through the preview, from the preview's place in it.
    void windowBackground()
    {
        bind();
        const QImage image = m_preview->grab().toImage();
        const QImage ground = groundPicture(m_window->size()).toImage();
        QCOMPARE(image.pixel(0, 0), ground.pixel(63, 33));
        QCOMPARE(image.pixel(2, 100), ground.pixel(65, 133));
    }

    // With no picture behind it, the preview draws on plain ground and says so once.
    void noBackgroundPicture()
    {
        QWidget bare;
        bare.resize(112, 109);
        QPalette pal = bare.palette();
        pal.setColor(bare.backgroundRole(), QColor(40, 50, 60));
        bare.setPalette(pal);
        auto* preview = new CFrotPreview(&bare, "prevScope");
        preview->resize(112, 109);
        QImage first, second;
        {
            const WarningCollector log;
            first = preview->grab().toImage();
            second = preview->grab().toImage();
            QCOMPARE(log.naming(QStringLiteral("field-rotation preview")).size(), 1);
        }
        QCOMPARE(first.pixel(2, 2), qRgb(40, 50, 60));
        QCOMPARE(second.pixel(2, 2), qRgb(40, 50, 60));
    }
};

APPSERVER_TEST_MAIN(tst_CFrotPreview)
#include "tst_cfrotpreview.moc"
