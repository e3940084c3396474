// The effect value texts as the windows get them from the console server: the display's text
// simplified, a picture for note and ratio values, "INF" for the Kestrel's infinite ratio, for
// every effect type whether or not it has a factory setting.
#include "ElementNumbers.h"
#include "effectdisplay/FxTables.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "server/tests/EffectUnitTestSupport.h"
#include "server/tests/ServerTestSupport.h"

#include <QPixmap>
#include <QtTest>

#include <memory>

namespace {

constexpr int kUnit = 1;

} // namespace

class tst_EffectValueTexts : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    CElement* effect() const { return m_server->memory()->GetElements()[kEffect]; }
    void load(int type, const Words& words) { loadEffectUnit(effect(), kUnit, type, words); }

private slots:
    void init() { m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr))); }
    void cleanup() { m_server.reset(); }

    void shownTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("ofs");
        QTest::addColumn<Words>("words");
        QTest::addColumn<QString>("expected");
        QTest::newRow("reverb hpf thru") << 0 << 6 << Words{6, 0} << "Thru";
        QTest::newRow("reverb hpf") << 0 << 6 << Words{6, 1} << "21.2 Hz";
        QTest::newRow("reverb time") << 0 << 1 << Words{1, 0} << "0.3s";
        QTest::newRow("feedback") << 7 << 2 << Words{2, 0} << "- 99%";
        QTest::newRow("kestrel infinite ratio") << 54 << 4 << Words{4, 120} << "INF";
        QTest::newRow("note picture") << 7 << 7 << Words{7, 3} << "003.png";
        QTest::newRow("short note picture") << 12 << 13 << Words{13, 3} << "103.png";
        QTest::newRow("ratio picture") << 49 << 5 << Words{5, 3} << "203.png";
        // Types without a factory setting have texts all the same.
        QTest::newRow("reverb 5.1 position") << 43 << 9 << Words{9, 63} << "CENTER";
        QTest::newRow("auto doppler influence") << 63 << 4 << Words{4, 3195} << "L0.5m";
        QTest::newRow("room ER source") << 62 << 0 << Words{0, 0} << "L63";
    }
    void shownTexts()
    {
        QFETCH(int, type);
        QFETCH(int, ofs);
        QFETCH(Words, words);
        QFETCH(QString, expected);
        load(type, words);
        const int position = fxAdrOfsToPosTbl[type][ofs];
        QVERIFY(position != kFxNoPosition);
        QString text;
        QPixmap picture;
        QCOMPARE(m_server->getDisplayStringForValue(kUnit, 0x1000 + position, text, picture, 3, 0),
                 1);
        QCOMPARE(text, expected);
    }
};

QTEST_MAIN(tst_EffectValueTexts)
#include "tst_effectvaluetexts.moc"
