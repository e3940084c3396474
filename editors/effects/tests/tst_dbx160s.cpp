// The Kestrels single-channel compressor editor: its read-outs show the console's values as the
// effect display words them, its dials and knee key write the unit's single channel, its meters
// take their pictures from the Kestrel meter table, and the window follows its unit's type and
// utility.
#include "EffectUnitTestSupport.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/DBX160s.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "memory/CMixerMemory.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CToggleControl.h"
#include "widgets/StateDisplayWidget.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

using namespace EffectUnitTest;

constexpr int kKestrel = 54;
constexpr int kKestrels = 55;
// The words of a two-channel Kestrel, so that the editor is seen to leave 7 to 13 alone.
constexpr int kKestrelWords = 13;

} // namespace

class tst_DBX160s : public QObject
{
    Q_OBJECT

    EffectEditorFixture m_fixture;

    // A Kestrels in the unit, every word at 0 but the ones given.
    void loadKestrels(int unit, const QList<QPair<int, int>>& words = {})
    {
        QVERIFY(m_fixture.load(unit, kKestrels, kKestrelWords, words));
    }

    // The editor as its opener attaches it to a unit; it deletes itself when it closes.
    QPointer<DBX160s> open(int unit) { return m_fixture.open<DBX160s>(unit); }

private slots:
    void initTestCase() { EffectEditorFixture::initTestCase(); }

    void init() { m_fixture.init(); }
    void cleanup() { m_fixture.cleanup(); }

    void form()
    {
        DBX160s w;
        compareForm(w, "DBX160s", "Kestrels", QSize(530, 60));
        compareDotFont(w);
        auto* back = child<QLabel>(w, QStringLiteral("background"));
        QVERIFY(back);
        QCOMPARE(back->geometry(), QRect(0, 0, 530, 60));
        // Its one strip has no link and no second channel.
        QVERIFY(!w.findChild<COnOffButton*>());
        for (const char* name : {"linkLED", "dbx_thresholdDial_1", "dbx_thresholdDial_2",
                                 "stateDisplayWidget1", "background_2"})
            QVERIFY2(!w.findChild<QWidget*>(QLatin1String(name)), name);
        // The controls run from left to right as on the console's unit, the knee key under its
        // lamp, the gain reduction above the left and the right level at the right edge.
        QStringList order = {"dbx_thresholdDial", "dbx_swKneeButton", "dbx_attackDial",
                             "dbx_releaseDial",   "dbx_ratioDial",    "dbx_outputDial",
                             "dbxGRMeter"};
        for (int i = 1; i < order.size(); ++i)
            QVERIFY2(child<QWidget>(w, order[i - 1])->geometry().right() <
                         child<QWidget>(w, order[i])->x(),
                     qPrintable(order[i]));
        QVERIFY(child<QWidget>(w, "stateDisplayWidget")->geometry().bottom() <
                child<QWidget>(w, "dbx_swKneeButton")->y());
        QVERIFY(child<QWidget>(w, "dbxGRMeter")->geometry().bottom() <
                child<QWidget>(w, "dbxLvlMeter_L")->y());
        QVERIFY(child<QWidget>(w, "dbxLvlMeter_L")->geometry().bottom() <
                child<QWidget>(w, "dbxLvlMeter_R")->y());
        // Each read-out lies under its dial.
        for (const char* stem : {"threshold", "attack", "release", "ratio", "output"}) {
            auto* d = child<QWidget>(w, QStringLiteral("dbx_%1Dial").arg(QLatin1String(stem)));
            auto* l = child<QWidget>(w, QStringLiteral("dbx_%1Label").arg(QLatin1String(stem)));
            QVERIFY(l->y() > d->geometry().bottom());
            QVERIFY(qAbs(l->geometry().center().x() - d->geometry().center().x()) <= 1);
        }
        for (QWidget* c : back->findChildren<QWidget*>())
            QVERIFY2(back->rect().contains(c->geometry()), qPrintable(c->objectName()));
        // Every picture the form names is drawn.
        QCOMPARE(child<CDial>(w, "dbx_releaseDial")->pictures().value(0).height(), 51 * 27);
        for (CPixmapMeter* m : w.meters())
            QVERIFY(m->pictureCount() > 0);
        QVERIFY(!back->palette().brush(QPalette::Window).texture().isNull());
    }

    void readOuts_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        // The threshold runs from - 60.0 to 0.0 dB, the output from - 20.0 to 40.0 dB, both by
        // 0.2 dB a step; the attack starts at 0.100 ms, the release runs from 6.2 to 999.0 ms;
        // the ratio starts at 1.00 and ends on infinity.
        QTest::newRow("threshold mid") << 0 << 0 << 150 << "dbx_thresholdLabel"
                                       << "- 30.0";
        QTest::newRow("threshold top") << 1 << 0 << 300 << "dbx_thresholdLabel"
                                       << "0.0";
        QTest::newRow("attack fastest") << 2 << 2 << 0 << "dbx_attackLabel"
                                        << "0.100";
        QTest::newRow("release shortest") << 3 << 3 << 0 << "dbx_releaseLabel"
                                          << "6.2";
        QTest::newRow("release longest") << 0 << 3 << 300 << "dbx_releaseLabel"
                                         << "999.0";
        QTest::newRow("ratio first") << 1 << 4 << 0 << "dbx_ratioLabel"
                                     << "1.00";
        QTest::newRow("ratio tenths") << 0 << 4 << 86 << "dbx_ratioLabel"
                                      << "5.5";
        // The console's "INF" ratio, shown as the infinity sign.
        QTest::newRow("ratio infinite")
            << 2 << 4 << 120 << "dbx_ratioLabel" << QString(QChar(0x221E));
        QTest::newRow("output lowest") << 0 << 5 << 0 << "dbx_outputLabel"
                                       << "- 20.0";
        QTest::newRow("output top") << 3 << 5 << 300 << "dbx_outputLabel"
                                    << "40.0";
    }

    void readOuts()
    {
        QFETCH(int, unit);
        QFETCH(int, n);
        QFETCH(int, value);
        QFETCH(QString, label);
        QFETCH(QString, text);
        loadKestrels(unit, {{n, value}});
        QPointer<DBX160s> w = open(unit);
        auto* l = child<CLabelDisplay>(*w, label);
        QVERIFY(l);
        QCOMPARE(l->text().trimmed(), text);
    }

    void ratioKeepsItsUnit_data()
    {
        QTest::addColumn<QString>("dial");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("dropped");
        QTest::newRow("ratio") << "dbx_ratioDial"
                               << "dbx_ratioLabel" << 0;
        QTest::newRow("threshold") << "dbx_thresholdDial"
                                   << "dbx_thresholdLabel" << 2;
        QTest::newRow("attack") << "dbx_attackDial"
                                << "dbx_attackLabel" << 2;
        QTest::newRow("release") << "dbx_releaseDial"
                                 << "dbx_releaseLabel" << 2;
        QTest::newRow("output") << "dbx_outputDial"
                                << "dbx_outputLabel" << 2;
    }

    void ratioKeepsItsUnit()
    {
        // The ratio's read-out is the dial's whole value text; the others lose its unit, the
        // text's last two columns.
        QFETCH(QString, dial);
        QFETCH(QString, label);
        QFETCH(int, dropped);
        loadKestrels(0, {{0, 150}, {2, 40}, {3, 10}, {4, 100}, {5, 30}});
        QPointer<DBX160s> w = open(0);
        auto* d = child<CDial>(*w, dial);
        const std::optional<QString> reported = reloadedValueText(d);
        QVERIFY(reported);
        const QString text = *reported;
        QVERIFY(text.size() > 2);
        QCOMPARE(child<CLabelDisplay>(*w, label)->text(), text.left(text.size() - dropped));
    }

    void dialsWriteTheirWord_data()
    {
        QTest::addColumn<QString>("dial");
        QTest::addColumn<int>("n");
        QTest::newRow("threshold") << "dbx_thresholdDial" << 0;
        QTest::newRow("attack") << "dbx_attackDial" << 2;
        QTest::newRow("release") << "dbx_releaseDial" << 3;
        QTest::newRow("ratio") << "dbx_ratioDial" << 4;
        QTest::newRow("output") << "dbx_outputDial" << 5;
    }

    void dialsWriteTheirWord()
    {
        QFETCH(QString, dial);
        QFETCH(int, n);
        const int unit = 2;
        loadKestrels(unit, {{n, 20}});
        QPointer<DBX160s> w = open(unit);
        auto* d = child<CDial>(*w, dial);
        QVERIFY(d);
        // Turned by the wheel, then stepped by a key.
        wheel(d, 3);
        QCOMPARE(m_fixture.word(unit, n), 23);
        d->setFocus();
        QTest::keyClick(d, Qt::Key_Up);
        QCOMPARE(m_fixture.word(unit, n), 24);
        // Nothing else moved (the second channel's words of a Kestrel least of all), and the
        // other units kept theirs.
        for (int other = 0; other < kKestrelWords; ++other)
            if (other != n)
                QCOMPARE(m_fixture.word(unit, other), 0);
        QCOMPARE(m_fixture.word(1, n), 0);
    }

    void kneeStepsThroughItsThreeStates_data()
    {
        QTest::addColumn<int>("from");
        QTest::newRow("from soft") << 0;
        QTest::newRow("from medium") << 1;
        QTest::newRow("from hard") << 2;
    }

    void kneeStepsThroughItsThreeStates()
    {
        // Each click steps the knee 0, 1, 2, 0; three bring it back. The lamp follows.
        QFETCH(int, from);
        loadKestrels(1, {{1, from}});
        QPointer<DBX160s> w = open(1);
        auto* k = child<CToggleControl>(*w, "dbx_swKneeButton");
        auto* lamp = child<StateDisplayWidget>(*w, "stateDisplayWidget");
        QCOMPARE(lamp->value(), from);
        for (int i = 1; i <= 3; ++i) {
            click(k);
            runHostLoopFor(10);
            QCOMPARE(m_fixture.word(1, 1), (from + i) % 3);
            QCOMPARE(lamp->value(), (from + i) % 3);
        }
        // The knee of a second channel stays.
        QCOMPARE(m_fixture.word(1, 7), 0);
    }

    void kneeSlotStepsTheKnee()
    {
        loadKestrels(0, {{1, 2}});
        QPointer<DBX160s> w = open(0);
        QMetaObject::invokeMethod(w.data(), "kneeButtonPushed");
        runHostLoopFor(10);
        QCOMPARE(m_fixture.word(0, 1), 0);
        QMetaObject::invokeMethod(w.data(), "updateKneeDisplay", Q_ARG(int, 2));
        runHostLoopFor(10);
        QCOMPARE(m_fixture.word(0, 1), 2);
        QCOMPARE(child<StateDisplayWidget>(*w, "stateDisplayWidget")->value(), 2);
    }

    void metersFollowTheUnit_data()
    {
        QTest::addColumn<QString>("meter");
        QTest::addColumn<QString>("point");
        QTest::newRow("gain reduction") << "dbxGRMeter"
                                        << "kMeterGR1";
        QTest::newRow("left level") << "dbxLvlMeter_L"
                                    << "kMeterVU1";
        QTest::newRow("right level") << "dbxLvlMeter_R"
                                     << "kMeterVU2";
    }

    void metersFollowTheUnit()
    {
        // Both level meters and the first channel's gain reduction, of the editor's unit.
        QFETCH(QString, meter);
        QFETCH(QString, point);
        loadKestrels(3);
        QPointer<DBX160s> w = open(3);
        auto* m = child<CPixmapMeter>(*w, meter);
        QVERIFY(m);
        const int global = NS_LookupUtility::globalElement("kMeterEffectRaw");
        QVERIFY(global >= 0);
        QCOMPARE(m->globalElement(), global);
        QCOMPARE(int(m->index()), NS_LookupUtility::parameterIndex(global, point.toLatin1()));
        QCOMPARE(int(m->channel()), 3);
        QCOMPARE(m->meterTableId(), 1110);
        QCOMPARE(m->nSubImages(), 20);
        QVERIFY(w->meters().contains(m));
    }

    void metersShowTheKestrelTable_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("picture");
        // The console's Kestrel steps: 1797, 1905, … 3946, 4095; a level shows the count of
        // steps it has reached.
        QTest::newRow("silence") << 0 << 0;
        QTest::newRow("below the first step") << 1796 << 0;
        QTest::newRow("at the first step") << 1797 << 1;
        QTest::newRow("below the tenth") << 2924 << 9;
        QTest::newRow("at the tenth") << 2925 << 10;
        QTest::newRow("between steps") << 3500 << 14;
        QTest::newRow("below 0 dB") << 4094 << 18;
        QTest::newRow("at 0 dB") << 4095 << 19;
        QTest::newRow("full scale") << 16383 << 19;
    }

    void metersShowTheKestrelTable()
    {
        QFETCH(int, raw);
        QFETCH(int, picture);
        loadKestrels(0);
        QPointer<DBX160s> w = open(0);
        // A level as the console's meter reply carries it: two seven-bit bytes.
        const UINT8 data[2] = {UINT8(raw >> 7), UINT8(raw & 0x7F)};
        for (CPixmapMeter* m : w->meters()) {
            m->process(data, 0, 0);
            QCOMPARE(m->currentFrame(), picture);
        }
    }

    void frameStates_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("utility");
        QTest::addColumn<int>("addOn");
        QTest::addColumn<int>("state");
        QTest::newRow("live") << kKestrels << 1 << 1 << int(EffectEditorFrame::Enabled);
        QTest::newRow("utility off") << kKestrels << 0 << 1 << int(EffectEditorFrame::Greyed);
        QTest::newRow("add-on off") << kKestrels << 1 << 0 << int(EffectEditorFrame::Closed);
        QTest::newRow("the two-channel Kestrel")
            << kKestrel << 1 << 1 << int(EffectEditorFrame::Closed);
        QTest::newRow("a delay") << 7 << 1 << 1 << int(EffectEditorFrame::Closed);
    }

    void frameStates()
    {
        // The console's changes after the opening decide what the window becomes.
        QFETCH(int, type);
        QFETCH(int, utility);
        QFETCH(int, addOn);
        QFETCH(int, state);
        loadKestrels(1);
        QPointer<DBX160s> w = open(1);
        QCOMPARE(int(w->state()), int(EffectEditorFrame::Enabled));
        m_fixture.server().memory()->SetRecalling(1, 0);
        writeModel(m_fixture.server(), kEffect, kEffectTypeIndex, 1, type);
        m_fixture.server().memory()->SetRecalling(0, 0);
        writeModel(m_fixture.server(), kEffect, kEffectUtilityIndex, 1, utility);
        writeModel(m_fixture.server(), kEffectAddOnEnable, 0, kKestrels, addOn);
        runHostLoopFor(20);
        QCOMPARE(m_fixture.param(1, kEffectTypeIndex), type);
        if (state == EffectEditorFrame::Closed) {
            // It goes for good.
            QTRY_VERIFY(w.isNull());
            return;
        }
        QVERIFY(w);
        QCOMPARE(int(w->state()), state);
        // Greyed: only the pale picture is to be seen over the form.
        QCOMPARE(child<QWidget>(*w, "background")->isVisible(),
                 state == EffectEditorFrame::Enabled);
        if (state == EffectEditorFrame::Greyed) {
            writeModel(m_fixture.server(), kEffect, kEffectUtilityIndex, 1, 1);
            runHostLoopFor(20);
            QCOMPARE(int(w->state()), int(EffectEditorFrame::Enabled));
            QVERIFY(child<QWidget>(*w, "dbx_thresholdDial")->isVisible());
        }
    }

    void anotherTypesAddOnLeavesItAlone()
    {
        loadKestrels(0);
        QPointer<DBX160s> w = open(0);
        writeModel(m_fixture.server(), kEffectAddOnEnable, 0, kKestrel, 0);
        runHostLoopFor(20);
        QVERIFY(w);
        QCOMPARE(int(w->state()), int(EffectEditorFrame::Enabled));
    }
};

QTEST_MAIN(tst_DBX160s)
#include "tst_dbx160s.moc"
