// The unit the spatial views are tested on: a surround type that the model refuses as a change
// is held once it arrives as an opened file delivers it, on the editor's and the console's side,
// and the unit's words then travel between the two as any effect's do.
#include "SurroundUnitFixture.h"

#include "server/CSimpleNotifier.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

class tst_SurroundUnitFixture : public QObject
{
    Q_OBJECT

    SurroundUnitFixture m_unit;

private slots:
    void initTestCase() { SurroundUnitFixture::initTestCase(); }
    void cleanup() { m_unit.cleanup(); }

    void refusedAsAChange_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("early reflection") << SurroundUnitFixture::kEarlyReflection;
        QTest::newRow("auto doppler") << SurroundUnitFixture::kAutoDoppler;
        QTest::newRow("field rotation") << SurroundUnitFixture::kFieldRotation;
    }
    // What the fixture goes round: the type written as a user's change stays out.
    void refusedAsAChange()
    {
        QFETCH(int, type);
        QVERIFY(m_unit.init(2, SurroundUnitFixture::kEarlyReflection == type
                                   ? SurroundUnitFixture::kAutoDoppler
                                   : SurroundUnitFixture::kEarlyReflection));
        const int before = m_unit.editorType();
        m_unit.server().setIndParam(kEffect, SurroundUnitFixture::kEffectTypeIndex, 2, type,
                                    TMemAPI::dirtyAllFlags(), TMemAPI::kPost);
        QCOMPARE(m_unit.editorType(), before);
        QVERIFY(!m_unit.console().set(kEffect, SurroundUnitFixture::kEffectTypeIndex, 2, type) ||
                m_unit.consoleType() != type);
    }

    void heldAsAFileGivesIt_data() { refusedAsAChange_data(); }
    void heldAsAFileGivesIt()
    {
        QFETCH(int, type);
        QVERIFY(m_unit.init(1, type));
        QCOMPARE(m_unit.editorType(), type);
        QCOMPARE(m_unit.consoleType(), type);
        // The other units keep what they held.
        for (int unit : {0, 2, 3})
            QVERIFY(
                (m_unit.server().getIndParam(kEffect, SurroundUnitFixture::kEffectTypeIndex, unit) &
                 0xFF) != type);
    }

    // Units loaded one after another keep their own types.
    void severalUnits()
    {
        QVERIFY(m_unit.init(0, SurroundUnitFixture::kEarlyReflection));
        QVERIFY(m_unit.load(1, SurroundUnitFixture::kAutoDoppler));
        QVERIFY(m_unit.load(2, SurroundUnitFixture::kFieldRotation));
        const int types[] = {SurroundUnitFixture::kEarlyReflection,
                             SurroundUnitFixture::kAutoDoppler,
                             SurroundUnitFixture::kFieldRotation};
        for (int unit = 0; unit < 3; ++unit) {
            QCOMPARE(m_unit.editorType(unit), types[unit]);
            QCOMPARE(m_unit.consoleType(unit), types[unit]);
            QVERIFY(m_unit.inStep(unit));
        }
    }

    // The editor's model alone, as a viewer without a console loads it.
    void intoTheModelAlone()
    {
        NS_LookupUtility::AddRef();
        std::unique_ptr<TMemAPI> server(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        QVERIFY(SurroundUnitLoad::intoModel(*server, 3, SurroundUnitFixture::kFieldRotation));
        QCOMPARE(server->getIndParam(kEffect, SurroundUnitFixture::kEffectTypeIndex, 3) & 0xFF,
                 SurroundUnitFixture::kFieldRotation);
    }

    // A word the editor writes reaches the console as a parameter change of the unit, and a
    // change at the console reaches the editor.
    void wordsTravelBothWays()
    {
        QVERIFY(m_unit.init(1, SurroundUnitFixture::kEarlyReflection));
        m_unit.clearSent();
        const int value = m_unit.editorParam(11) == 40 ? 41 : 40;
        m_unit.server().setIndParam(kEffect, SurroundUnitFixture::paramIndex(11), 1, value,
                                    TMemAPI::dirtyAllFlags(), TMemAPI::kPost);
        QVERIFY(runHostLoopUntil([&] { return m_unit.consoleParam(11) == value; }));
        const auto sent = m_unit.sent();
        QVERIFY(std::find(sent.begin(), sent.end(), m_unit.paramChange(11, value)) != sent.end());
        QVERIFY(m_unit.consoleSets(12, 55));
        QCOMPARE(m_unit.editorParam(12), 55);
    }

    void consoleChangeNotifies_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("param");
        QTest::newRow("early reflection") << SurroundUnitFixture::kEarlyReflection << 12;
        QTest::newRow("auto doppler") << SurroundUnitFixture::kAutoDoppler << 12;
        QTest::newRow("auto doppler word 3") << SurroundUnitFixture::kAutoDoppler << 3;
        QTest::newRow("field rotation") << SurroundUnitFixture::kFieldRotation << 12;
        QTest::newRow("field rotation word 3") << SurroundUnitFixture::kFieldRotation << 3;
    }
    // A change at the console reaches what is bound to the word as the host's loop runs, for
    // every surround type as for any effect.
    void consoleChangeNotifies()
    {
        QFETCH(int, type);
        QFETCH(int, param);
        QVERIFY(m_unit.init(1, type));
        auto* notifier = CSimpleNotifier::Create(
            m_unit.server(), this, QStringLiteral("FEkEffect/kEffectParam%1").arg(param), 1,
            nullptr);
        std::unique_ptr<CSimpleNotifier> owned(notifier);
        QSignalSpy spy(notifier, &CSimpleNotifier::valueChanged);
        const int value = m_unit.editorParam(param) == 1 ? 2 : 1;
        QVERIFY(m_unit.console().set(kEffect, std::uint32_t(SurroundUnitFixture::paramIndex(param)),
                                     1, value));
        QVERIFY(runHostLoopUntil([&] { return !spy.isEmpty(); }));
        QCOMPARE(spy.last().at(0).toInt(), value);
        QCOMPARE(m_unit.editorParam(param), value);
    }

    // A change made in the model alone is not sent.
    void modelChangeStaysInTheEditor()
    {
        QVERIFY(m_unit.init(0, SurroundUnitFixture::kFieldRotation));
        m_unit.clearSent();
        const int other = m_unit.editorParam(3) == 0 ? 1 : 0;
        m_unit.modelSets(3, other);
        QCOMPARE(m_unit.editorParam(3), other);
        QTest::qWait(50);
        QVERIFY(m_unit.sent().empty());
    }
};

APPSERVER_TEST_MAIN(tst_SurroundUnitFixture)
#include "tst_surroundunitfixture.moc"
