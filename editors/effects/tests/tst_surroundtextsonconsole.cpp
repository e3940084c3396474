// The surround editors' typed values as a user enters them: an edit bound to the unit's
// parameter, with a form's pair of text functions, on a unit holding the surround effect, linked
// to the emulated console. A typed text writes the word it names, the console then holds it and
// the edit shows the word's text; a refused text sends nothing.
#include "ValueTextTestSupport.h"
#include "editors/effects/AutoDopplerSpeedTexts.h"
#include "editors/effects/FieldRotationTexts.h"
#include "editors/effects/RoomERTexts.h"
#include "spatialviews/tests/SurroundUnitFixture.h"

#include <QtTest>

namespace {

// Used both for loading the effect and as the channel given to the edit. The two must match, or
// the edit would work on another unit than the one checked.
constexpr int kUnit = 1;

// The two functions belong together: both have to come from the same form, or text and word would
// not fit each other.
struct Texts
{
    ValueTextTest::Lookup lookup;
    ValueTextTest::Setup setup;
};

// Lets a data row name its functions by a string, which is easy to store in a test column. A name
// that matches none of the tests gets the radius ratio pair, as "ratio" does, so a new pair needs
// its own test above the last return.
Texts textsNamed(const QString& name)
{
    if (name == QLatin1String("aspect"))
        return {AspectLookupFunc, AspectSetupFunc};
    if (name == QLatin1String("low-pass"))
        return {LPFLookupFunc, LPFSetupFunc};
    if (name == QLatin1String("speed km/h"))
        return {SPEEDLookupFuncKmH, SPEEDSetupFuncKmH};
    if (name == QLatin1String("speed mph"))
        return {SPEEDLookupFuncMph, SPEEDSetupFuncMph};
    if (name == QLatin1String("step"))
        return {degStepLookupFunc, degStepSetupFunc};
    if (name == QLatin1String("distance"))
        return {distanceLookupFunc, distanceSetupFunc};
    return {rratioLookupFunc, rratioSetupFunc};
}

} // namespace

// Follows a typed text along its whole way: edit, editor's model, message, console and back to the
// shown text. There is no init slot, because the effect type comes from the data row and each test
// starts the unit itself.
class tst_SurroundTextsOnConsole : public QObject
{
    Q_OBJECT

    SurroundUnitFixture m_unit;

private slots:
    void initTestCase() { SurroundUnitFixture::initTestCase(); }
    void cleanup() { m_unit.cleanup(); }

    // In each row the start differs from the expected word, so the typed text must cause a real
    // change and a message.
    void typedValueReachesTheConsole_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("param");
        QTest::addColumn<QString>("texts");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("word");
        QTest::addColumn<QString>("shown");
        constexpr int er = SurroundUnitFixture::kEarlyReflection;
        constexpr int ad = SurroundUnitFixture::kAutoDoppler;
        constexpr int fr = SurroundUnitFixture::kFieldRotation;
        QTest::newRow("aspect 1/3.8") << er << 10 << "aspect" << 30 << "1/3.8" << 2 << "1/3.8";
        QTest::newRow("aspect 1/3.7") << er << 10 << "aspect" << 30 << "1/3.7" << 3 << "1/3.7";
        // A plain number is taken as a ratio to one and is shown in that form.
        QTest::newRow("aspect as a number") << er << 10 << "aspect" << 30 << "2" << 40 << "2.0/1";
        QTest::newRow("low-pass in kilohertz")
            << er << 12 << "low-pass" << 101 << "1k" << 52 << "1.00k";
        QTest::newRow("low-pass thru") << er << 12 << "low-pass" << 52 << "thru" << 101 << "THRU";
        QTest::newRow("speed in km/h") << ad << 1 << "speed km/h" << 0 << "100" << 61 << "100";
        // The same word 61 as in the row above, worded in the other unit of speed: 100 km/h is
        // 62.1 mph. The edit ends up with the text of the word and not with the 62 that was typed.
        QTest::newRow("speed in mph") << ad << 1 << "speed mph" << 0 << "62" << 61 << "62.1";
        // 44 has no word of its own here. The edit settles on word 6 and shows its 30.
        QTest::newRow("degree step") << fr << 2 << "step" << 0 << "44" << 6 << "30";
        QTest::newRow("distance off") << fr << 3 << "distance" << 5 << "off" << 0 << "OFF";
        QTest::newRow("radius ratio") << fr << 6 << "ratio" << 9 << "1.2" << 10 << "1.11";
    }
    void typedValueReachesTheConsole()
    {
        QFETCH(int, type);
        QFETCH(int, param);
        QFETCH(QString, texts);
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(int, word);
        QFETCH(QString, shown);
        QVERIFY(m_unit.init(kUnit, type));
        // The console sets the start value before the edit exists, so the edit has to fetch it
        // when it is assigned to its channel.
        QVERIFY(m_unit.consoleSets(param, start));
        const Texts t = textsNamed(texts);
        // 0 to 16383 is the full range of a fourteen-bit word. The edit's own limits thus stay out
        // of the way and the text functions decide.
        ValueTextTest::TypedEdit edit(0, 16383, t.lookup, t.setup);
        edit.edit->setNamedAddress(QStringLiteral("FEkEffect/kEffectParam%1").arg(param));
        m_unit.server().assignServerChannel(edit.edit, kUnit);
        QCOMPARE(edit.edit->value(), start);
        // Clears what loading and binding have sent, so that a message found later must stem from
        // the typing.
        m_unit.clearSent();
        edit.type(typed);
        // The editor's side holds the word at once, while the console gets it when the loop runs
        // and is therefore waited for.
        QCOMPARE(m_unit.editorParam(param), word);
        QVERIFY(runHostLoopUntil([&] { return m_unit.consoleParam(param) == word; }));
        QVERIFY(m_unit.inStep());
        const std::vector<std::uint8_t> change = m_unit.paramChange(param, word);
        const auto sent = m_unit.sent();
        // Searches for the message and does not demand that it be the only one sent.
        QVERIFY(std::find(sent.begin(), sent.end(), change) != sent.end());
        QCOMPARE(edit.edit->text(), shown);
    }

    // A text the functions refuse leaves the word and sends nothing.
    void refusedTextSendsNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("param");
        QTest::addColumn<QString>("texts");
        QTest::addColumn<QString>("typed");
        QTest::newRow("aspect over zero")
            << int(SurroundUnitFixture::kEarlyReflection) << 10 << "aspect"
            << "2/0";
        QTest::newRow("a lone k") << int(SurroundUnitFixture::kEarlyReflection) << 12 << "low-pass"
                                  << "k";
        QTest::newRow("speed in words")
            << int(SurroundUnitFixture::kAutoDoppler) << 1 << "speed km/h"
            << "fast";
    }
    // A refusal must show on both sides: editor and console keep the word, and no message goes
    // out.
    void refusedTextSendsNothing()
    {
        QFETCH(int, type);
        QFETCH(int, param);
        QFETCH(QString, texts);
        QFETCH(QString, typed);
        QVERIFY(m_unit.init(kUnit, type));
        // Whatever the loaded effect holds is the reference, so the test does not depend on a
        // particular starting value.
        const int before = m_unit.editorParam(param);
        const Texts t = textsNamed(texts);
        ValueTextTest::TypedEdit edit(0, 16383, t.lookup, t.setup);
        edit.edit->setNamedAddress(QStringLiteral("FEkEffect/kEffectParam%1").arg(param));
        m_unit.server().assignServerChannel(edit.edit, kUnit);
        m_unit.clearSent();
        edit.type(typed);
        // That nothing happens cannot be waited for with a condition, so the loop runs for a fixed
        // time to let a wrong message come out.
        runHostLoopFor(200);
        QCOMPARE(m_unit.editorParam(param), before);
        QCOMPARE(m_unit.consoleParam(param), before);
        // Stricter than the search in the test above: any message at all fails here.
        QVERIFY(m_unit.sent().empty());
    }
};

APPSERVER_TEST_MAIN(tst_SurroundTextsOnConsole)
#include "tst_surroundtextsonconsole.moc"
