// The auto doppler editor's speed texts in km/h, m/s and mph: the texts of indices, typed
// speeds to the nearest index of the scale (half-way going up, the ends), rejected texts,
// every shown speed reading back as its index in every unit, and the edit's text following a
// change of unit while its value stays.
#include "ValueTextTestSupport.h"
#include "editors/effects/AutoDopplerSpeedTexts.h"

#include <QtTest>

#include <limits>

namespace {

using ValueTextTest::Lookup;
using ValueTextTest::Setup;

// Pairs the two directions of one unit, index to text and text to index, so that a test can't mix
// the lookup of one unit with the setup of another.
struct Unit
{
    Lookup lookup;
    Setup setup;
};

// Any name other than the first two gets the mph pair, so a misspelled unit in a data row would
// run against mph instead of failing here.
Unit unitNamed(const QString& name)
{
    if (name == QLatin1String("km/h"))
        return {SPEEDLookupFuncKmH, SPEEDSetupFuncKmH};
    if (name == QLatin1String("m/s"))
        return {SPEEDLookupFuncMSec, SPEEDSetupFuncMSec};
    return {SPEEDLookupFuncMph, SPEEDSetupFuncMph};
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name without the suffix. Rename the two together, or the QFETCH calls
// find no data.
class tst_AutoDopplerSpeedTexts : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data()
    {
        // Values in a row are matched to columns by position, while QFETCH finds them by name and
        // type. String literals are stored as QString, which is why these columns are declared as
        // QString.
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("text");
        QTest::newRow("km/h slowest") << "km/h" << 0 << true << "3";
        QTest::newRow("m/s slowest") << "m/s" << 0 << true << "0.83";
        QTest::newRow("mph slowest") << "mph" << 0 << true << "1.9";
        // One index has a text in each unit: 100 km/h divided by 3.6 gives 27.78 m/s, and divided
        // by 1.609344 gives 62.1 mph. Rounding differs by unit: none, two or one decimals.
        QTest::newRow("km/h centre") << "km/h" << 61 << true << "100";
        QTest::newRow("m/s centre") << "m/s" << 61 << true << "27.78";
        QTest::newRow("mph centre") << "mph" << 61 << true << "62.1";
        QTest::newRow("km/h 180") << "km/h" << 91 << true << "180";
        // Trailing zeros are kept: 180 / 3.6 is exactly 50, yet the text is "50.00".
        QTest::newRow("m/s 180") << "m/s" << 91 << true << "50.00";
        QTest::newRow("mph 180") << "mph" << 91 << true << "111.8";
        QTest::newRow("km/h fastest") << "km/h" << 127 << true << "1000";
        QTest::newRow("m/s fastest") << "m/s" << 127 << true << "277.78";
        QTest::newRow("mph fastest") << "mph" << 127 << true << "621.4";
        // The scale ends at index 127, so 128 is the first index past it to be refused.
        QTest::newRow("km/h past the scale") << "km/h" << 128 << false << "";
        QTest::newRow("m/s negative") << "m/s" << -1 << false << "";
        // The lowest int catches a range check that negates the index or subtracts from it, which
        // would overflow.
        QTest::newRow("mph most negative")
            << "mph" << std::numeric_limits<int>::min() << false << "";
    }
    void lookup()
    {
        QFETCH(QString, unit);
        QFETCH(int, index);
        QFETCH(bool, answers);
        QFETCH(QString, text);
        ValueTextTest::compareLookup(unitNamed(unit).lookup, index, answers, text);
    }

    void setup_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<int>("index");
        // Index 37 is 50 km/h, so a midpoint of 49 puts index 36 at 48. A tie takes the higher
        // index.
        QTest::newRow("km/h on a midpoint goes up") << "km/h"
                                                    << "49" << true << 37;
        QTest::newRow("km/h between") << "km/h"
                                      << "49.5" << true << 37;
        QTest::newRow("km/h an entry") << "km/h"
                                       << "50" << true << 37;
        // Index 0 is 3 km/h and index 1 is 4, so 3.5 is the tie and 3.49 already falls back to 0.
        QTest::newRow("km/h the first midpoint") << "km/h"
                                                 << "3.5" << true << 1;
        QTest::newRow("km/h below the first midpoint") << "km/h"
                                                       << "3.49" << true << 0;
        QTest::newRow("km/h past the last midpoint") << "km/h"
                                                     << "976" << true << 127;
        // With 1000 at index 127, the midpoint 975 puts index 126 at 950; 974.9 is therefore
        // nearer to 126.
        QTest::newRow("km/h on the last midpoint") << "km/h"
                                                   << "975" << true << 127;
        QTest::newRow("km/h below the last midpoint") << "km/h"
                                                      << "974.9" << true << 126;
        // Speeds beyond the end are accepted and held at the last index, not rejected.
        QTest::newRow("km/h far past") << "km/h"
                                       << "2000" << true << 127;
        QTest::newRow("km/h blanks around") << "km/h"
                                            << " 100 " << true << 61;
        QTest::newRow("m/s an entry") << "m/s"
                                      << "27.78" << true << 61;
        QTest::newRow("m/s between") << "m/s"
                                     << "50.1" << true << 91;
        QTest::newRow("m/s past the last midpoint") << "m/s"
                                                    << "300" << true << 127;
        QTest::newRow("mph an entry") << "mph"
                                      << "62.1" << true << 61;
        QTest::newRow("mph nearest") << "mph"
                                     << "62" << true << 61;
        // The midpoint is taken between speeds as shown in mph: 62.1 at index 61 and 60.3 at index
        // 60 average 61.2. Moving the rounding to after the comparison could shift this tie.
        QTest::newRow("mph on a midpoint goes up") << "mph"
                                                   << "61.2" << true << 61;
        QTest::newRow("mph below a midpoint") << "mph"
                                              << "61.19" << true << 60;
        // Zero and negative speeds lie below the slowest entry but still count as numbers, so they
        // are accepted and give index 0.
        QTest::newRow("km/h zero") << "km/h"
                                   << "0" << true << 0;
        QTest::newRow("m/s negative") << "m/s"
                                      << "-5" << true << 0;
        QTest::newRow("mph zero with a point") << "mph"
                                               << "0.0" << true << 0;
        // A sign without digits reads as zero, unlike an empty or blank text, which is rejected.
        QTest::newRow("km/h a lone sign") << "km/h"
                                          << "+" << true << 0;
        QTest::newRow("km/h letters") << "km/h"
                                      << "abc" << false << 0;
        QTest::newRow("m/s two points") << "m/s"
                                        << "1.2.3" << false << 0;
        QTest::newRow("mph point last") << "mph"
                                        << "5." << false << 0;
        QTest::newRow("km/h empty") << "km/h"
                                    << "" << false << 0;
        QTest::newRow("m/s blank") << "m/s"
                                   << "  " << false << 0;
        // The text must be the bare number; a unit after it makes the whole text invalid, even
        // though the number itself is an entry.
        QTest::newRow("km/h with its unit") << "km/h"
                                            << "100km/h" << false << 0;
    }
    void setup()
    {
        QFETCH(QString, unit);
        QFETCH(QString, typed);
        QFETCH(bool, answers);
        QFETCH(int, index);
        ValueTextTest::compareSetup(unitNamed(unit).setup, typed, answers, index);
    }

    // Every speed as shown, in every unit, reads back as its own index.
    void everyTextReadsBack_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::newRow("km/h") << "km/h";
        QTest::newRow("m/s") << "m/s";
        QTest::newRow("mph") << "mph";
    }
    void everyTextReadsBack()
    {
        QFETCH(QString, unit);
        // 128 is the number of indices, 0 to 127. The round trip can hold only while no two
        // indices share a text in the same unit, so coarser rounding may break it.
        ValueTextTest::compareReadBack(unitNamed(unit).lookup, unitNamed(unit).setup, 128);
    }

    // The longest text of each unit fits the length its edit allows: 4, 6 and 5 characters.
    void longestTexts_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("maxLength");
        // Index 127 reaches each of these lengths: "1000", "277.78" and "621.4".
        QTest::newRow("km/h") << "km/h" << 4;
        QTest::newRow("m/s") << "m/s" << 6;
        QTest::newRow("mph") << "mph" << 5;
    }
    void longestTexts()
    {
        QFETCH(QString, unit);
        QFETCH(int, maxLength);
        // Has the type of QString::size(), because std::max needs both arguments to be of one
        // type.
        qsizetype longest = 0;
        for (int index = 0; index < 128; ++index) {
            QString text;
            QVERIFY(unitNamed(unit).lookup(text, index));
            longest = std::max(longest, text.size());
        }
        // Tests for equality, not an upper bound, so a limit with room to spare fails as well as
        // one that is too short.
        QCOMPARE(longest, qsizetype(maxLength));
    }

    // The edit as the unit selector switches it: the text follows the unit, the index stays;
    // a speed typed in the new unit sets the index of that unit's nearest speed.
    void switchingTheUnit()
    {
        // The steps below share this one edit, and each starts from the value and unit the
        // previous one left.
        ValueTextTest::TypedEdit edit(0, 127, SPEEDLookupFuncKmH, SPEEDSetupFuncKmH);
        edit.edit->setValue(91);
        QCOMPARE(edit.edit->text(), QStringLiteral("180"));
        // Both functions have to change together. With the lookup alone replaced, the edit would
        // show m/s but still read typed text as km/h.
        edit.edit->setLookupFunc(SPEEDLookupFuncMSec);
        edit.edit->setSetupFunc(SPEEDSetupFuncMSec);
        QCOMPARE(edit.edit->text(), QStringLiteral("50.00"));
        QCOMPARE(edit.edit->value(), 91);
        // 27.8 is not an entry; the nearest is 27.78 at index 61, and the edit then shows the
        // entry's own text in place of what was typed.
        edit.type(QStringLiteral("27.8"));
        QCOMPARE(edit.edit->value(), 61);
        QCOMPARE(edit.edit->text(), QStringLiteral("27.78"));
        edit.edit->setLookupFunc(SPEEDLookupFuncMph);
        edit.edit->setSetupFunc(SPEEDSetupFuncMph);
        QCOMPARE(edit.edit->text(), QStringLiteral("62.1"));
        // A text the setup function rejects leaves the value at 61.
        edit.type(QStringLiteral("fast"));
        QCOMPARE(edit.edit->value(), 61);
    }
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in a
// source file, not a header; without it the meta-object code would be missing at link time.
QTEST_MAIN(tst_AutoDopplerSpeedTexts)
#include "tst_autodopplerspeedtexts.moc"
