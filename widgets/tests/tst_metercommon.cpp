// Rows of bar meters made from one placed meter: where the copies go, which channel or meter
// index each follows, and what they take from the template.
#include "appserver/tests/HostLoop.h"
#include "server/TMemAPI.h"
#include "widgets/CMeter.h"
#include "widgets/NS_MeterCommon.h"

#include <QtTest>

#include <memory>

namespace {

// The meter of the window channel the meter is bound to.
const QString kFollowingMeter = QStringLiteral("FEkMeterInputRaw/kMeterEQOut");

QPixmap picture(QColor c)
{
    QPixmap pm(6, 96);
    pm.fill(c);
    return pm;
}

} // namespace

class tst_MeterCommon : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPIBasic> m_server;
    std::unique_ptr<QWidget> m_form;
    CMeter* m_template = nullptr;

    QList<CMeter*> meters() const
    {
        QList<CMeter*> all = m_form->findChildren<CMeter*>(QString(), Qt::FindDirectChildrenOnly);
        std::sort(all.begin(), all.end(), [](CMeter* a, CMeter* b) { return a->x() < b->x(); });
        return all;
    }

private slots:
    void init()
    {
        m_server.reset(MemAPIBasicInstance(nullptr));
        runHostLoopFor(20);
        m_form = std::make_unique<QWidget>();
        m_template = new CMeter(m_form.get());
        m_template->setMeterImage(picture(Qt::red));
        m_template->setReductionImage(picture(Qt::blue));
        m_template->move(10, 20);
        m_template->setNamedAddress(kFollowingMeter);
    }
    void cleanup()
    {
        m_form.reset();
        m_server.reset();
    }

    // kind 0 input, 1 master, 2 effect channels; x of the second and the last meter.
    void rowPlacesMeters_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("secondX");
        QTest::addColumn<int>("lastX");
        // 10 + 15 * 12 + 1 * 6
        QTest::newRow("inputs 0-15") << 0 << 0 << 16 << 0 << 1 << 22 << 196;
        QTest::newRow("inputs 32-39") << 0 << 32 << 8 << 0 << 1 << 22 << 94;
        // step 2 * 6 + 2 = 14, 6 more per group of four: 10 + 7 * 14 + 1 * 6
        QTest::newRow("masters, groups of 4") << 1 << 0 << 8 << 4 << 1 << 24 << 114;
        // step 6 + 2 + 2 = 10, 3 more per pair: 10 + 3 * 10 + 1 * 3
        QTest::newRow("masters in pairs") << 1 << 8 << 4 << 2 << 1 << 20 << 43;
        // a group of 0 is taken as single meters: step 2, 3 more each
        QTest::newRow("masters, group 0") << 1 << 16 << 3 << 0 << 1 << 15 << 20;
        // per = 4: 10 + 3 * 13 * 2
        QTest::newRow("effect, 4 at scale 2") << 2 << 0 << 4 << 0 << 2 << 36 << 88;
        // groups 1: per = 2, 4 more from the third: 10 + 3 * 13 + 1 * 4
        QTest::newRow("effect, two groups") << 2 << 0 << 4 << 1 << 1 << 23 << 53;
        // groups out of range: per = 1
        QTest::newRow("effect, groups past count") << 2 << 0 << 3 << 5 << 1 << 27 << 44;
    }
    void rowPlacesMeters()
    {
        QFETCH(int, kind);
        QFETCH(int, channel);
        QFETCH(int, count);
        QFETCH(int, extra);
        QFETCH(int, scale);
        QFETCH(int, secondX);
        QFETCH(int, lastX);
        if (kind == 0)
            NS_MeterCommon::input_helper(m_form.get(), m_server.get(), m_template, channel, count);
        else if (kind == 1)
            NS_MeterCommon::master_helper(m_form.get(), m_server.get(), m_template, channel, count,
                                          extra);
        else
            NS_MeterCommon::effect_ch_helper(m_form.get(), m_server.get(), m_template, channel,
                                             count, scale, extra);
        const QList<CMeter*> row = meters();
        QCOMPARE(row.size(), count);
        QCOMPARE(row.first(), m_template);
        QCOMPARE(row.at(1)->x(), secondX);
        QCOMPARE(row.last()->x(), lastX);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(row.at(i)->y(), 20);
            QCOMPARE(int(row.at(i)->channel()), channel + i);
            QCOMPARE(row.at(i)->namedAddress(), kFollowingMeter);
            QVERIFY(row.at(i)->registered());
            QCOMPARE(row.at(i)->meterImage().toImage().pixelColor(3, 3), QColor(Qt::red));
            QCOMPARE(row.at(i)->reductionImage().toImage().pixelColor(3, 3), QColor(Qt::blue));
        }
    }

    void indexRowFillsTheFormat()
    {
        // The format's place is the header's channel here: meters 2, 3 and 4.
        m_template->setNamedAddress(QStringLiteral("0%1kMeterInputRaw/kMeterEQOut"));
        NS_MeterCommon::effect_index_helper(m_form.get(), m_server.get(), m_template, 5, 2, 3, 2);
        const QList<CMeter*> row = meters();
        QCOMPARE(row.size(), 3);
        QCOMPARE(row.at(0)->namedAddress(), QStringLiteral("02kMeterInputRaw/kMeterEQOut"));
        QCOMPARE(row.at(2)->namedAddress(), QStringLiteral("04kMeterInputRaw/kMeterEQOut"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(int(row.at(i)->channel()), 2 + i);
        QCOMPARE(row.at(1)->x(), 10 + 13 * 2);
        QCOMPARE(row.at(2)->x(), 10 + 2 * 13 * 2);
    }

    void noServerMakesNoRow()
    {
        NS_MeterCommon::input_helper(m_form.get(), nullptr, m_template, 0, 16);
        NS_MeterCommon::input_helper(m_form.get(), m_server.get(), nullptr, 0, 16);
        QCOMPARE(meters().size(), 1);
    }
};

QTEST_MAIN(tst_MeterCommon)
#include "tst_metercommon.moc"
