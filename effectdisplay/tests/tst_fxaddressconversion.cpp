// The effect display's address conversions and its reads and writes over a console memory.
#include "effectdisplay/CEffectDisp.h"
#include "effectdisplay/FxAddressConversion.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"

#include <QtTest>

#include <memory>

class tst_FxAddressConversion : public QObject
{
    Q_OBJECT

private slots:
    void toDisplay_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("first");
        QTest::newRow("first parameter") << 0 << 87 << 16 << 1 << 0;
        QTest::newRow("last parameter") << 67 << 87 << 47 << 1 << 31;
        QTest::newRow("before the parameters") << 0 << 87 << 15 << 0 << 255;
        QTest::newRow("after the parameters") << 0 << 87 << 48 << 0 << 255;
        QTest::newRow("another element") << 0 << 86 << 16 << 0 << 255;
        QTest::newRow("unknown type") << 68 << 87 << 16 << 2 << 255;
    }
    void toDisplay()
    {
        QFETCH(int, type);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, answer);
        QFETCH(int, first);
        FX_MEMAPI_ADR a{std::uint16_t(element), std::uint16_t(index)};
        FX_ADR2POS p;
        QCOMPARE(fx_cnvAdrToDispPos(std::uint8_t(type), &a, &p), answer);
        QCOMPARE(int(p.first), first);
        QCOMPARE(int(p.second), 255);
    }

    void roundTrip()
    {
        for (std::uint16_t index = 16; index < 48; ++index) {
            FX_MEMAPI_ADR a{87, index};
            FX_ADR2POS p;
            QCOMPARE(fx_cnvAdrToDispPos(5, &a, &p), 1);
            FX_MEMAPI_ADR back;
            QCOMPARE(fx_cnvDispToAdrOfs(5, p.first, &back), 1);
            QCOMPARE(int(back.element), 87);
            QCOMPARE(int(back.index), int(index));
        }
        FX_MEMAPI_ADR none;
        QCOMPARE(fx_cnvDispToAdrOfs(5, 32, &none), 0);
        QCOMPARE(fx_cnvDispToAdrOfs(99, 0, &none), 2);
    }
};

QTEST_MAIN(tst_FxAddressConversion)
#include "tst_fxaddressconversion.moc"
