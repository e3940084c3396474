// The field rotation editor's value texts: each table's texts for its values and the values of
// typed texts, rounding down between entries, numbers beyond the tables and junk, every text
// reading back as its own value, and the texts of an edit a user types into.
#include "ValueTextTestSupport.h"
#include "editors/effects/FieldRotationTexts.h"
#include "effectdisplay/FxSurroundMath.h"

#include <QtTest>

#include <limits>

namespace {

using ValueTextTest::Lookup;
using ValueTextTest::Setup;

// Picks the text function under test by the name in a row's table column. A name without a branch
// of its own falls through to the speed table, which is how the "speed" rows get there, so a table
// added to the rows needs its branch above the last return.
Lookup lookupNamed(const QString& name)
{
    if (name == QLatin1String("step"))
        return degStepLookupFunc;
    if (name == QLatin1String("distance"))
        return distanceLookupFunc;
    if (name == QLatin1String("ratio"))
        return rratioLookupFunc;
    return speedLookupFunc;
}

// The opposite direction, from typed text to value. Any name but "step" and "distance" ends at the
// ratio table, "speed" included, so the speed rows stay in lookup_data and must not be added to
// setup_data or everyTextReadsBack_data.
Setup setupNamed(const QString& name)
{
    if (name == QLatin1String("step"))
        return degStepSetupFunc;
    if (name == QLatin1String("distance"))
        return distanceSetupFunc;
    return rratioSetupFunc;
}

// A number far beyond any float.
const QString kHuge = QStringLiteral("1") + QString(50, QLatin1Char('0'));

} // namespace

// Qt Test runs the private slots as tests. A slot with a partner of the same name plus _data runs
// once for each row of that partner, and QFETCH finds a column by the variable's name, so a
// renamed column must be renamed in both.
class tst_FieldRotationTexts : public QObject
{
    Q_OBJECT

private slots:
    // The answers column says whether the function gives a text for the value. The step, distance
    // and ratio tables refuse a value outside their entries, while speed is computed and answers
    // for any number tried here.
    void lookup_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("text");
        QTest::newRow("step first") << "step" << 0 << true << "1";
        // The value is an index and not the degrees: entry 5 of 1, 2, 3, 6, 10, 20 is 20.
        QTest::newRow("step 20 degrees") << "step" << 5 << true << "20";
        QTest::newRow("step last") << "step" << 10 << true << "120";
        // The step table has eleven entries, 0 to 10, so 11 is the first index that must be
        // refused.
        QTest::newRow("step past the last") << "step" << 11 << false << "";
        QTest::newRow("step negative") << "step" << -1 << false << "";
        QTest::newRow("distance off") << "distance" << 0 << true << "OFF";
        QTest::newRow("distance 1") << "distance" << 1 << true << "1";
        QTest::newRow("distance last") << "distance" << 10 << true << "10";
        QTest::newRow("distance past the last") << "distance" << 11 << false << "";
        QTest::newRow("distance negative") << "distance" << -1 << false << "";
        QTest::newRow("ratio first") << "ratio" << 0 << true << "0.10";
        QTest::newRow("ratio square") << "ratio" << 9 << true << "1.00";
        QTest::newRow("ratio 1.11") << "ratio" << 10 << true << "1.11";
        QTest::newRow("ratio last") << "ratio" << 18 << true << "10.0";
        QTest::newRow("ratio past the last") << "ratio" << 19 << false << "";
        // The smallest int shows that the lower bound is tested as well as the upper one.
        QTest::newRow("ratio most negative")
            << "ratio" << std::numeric_limits<int>::min() << false << "";
        // A speed text is the value less 64, with a plus sign put before positive results: 65
        // gives +1, 63 gives -1 and 64 a bare 0.
        QTest::newRow("speed centre") << "speed" << 64 << true << "0";
        QTest::newRow("speed lowest") << "speed" << 0 << true << "-64";
        QTest::newRow("speed below centre") << "speed" << 63 << true << "-1";
        QTest::newRow("speed above centre") << "speed" << 65 << true << "+1";
        QTest::newRow("speed highest") << "speed" << 127 << true << "+63";
        // Speed has no upper limit of its own, so 200 gives 200 - 64 = +136 although the highest
        // row in range is 127.
        QTest::newRow("speed beyond the range") << "speed" << 200 << true << "+136";
        // The smallest int less 64 is -2147483712, which no longer fits 32 bits, so the
        // subtraction has to be done in a wider type.
        QTest::newRow("speed most negative")
            << "speed" << std::numeric_limits<int>::min() << true << "-2147483712";
    }
    void lookup()
    {
        QFETCH(QString, table);
        QFETCH(int, value);
        QFETCH(bool, answers);
        QFETCH(QString, text);
        ValueTextTest::compareLookup(lookupNamed(table), value, answers, text);
    }

    // For step and ratio the expected value is the index of the largest entry not above the typed
    // number, held at the first and last entries. For distance it is the number itself with its
    // fraction cut off. Rows with answers false are texts that must be refused.
    void setup_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<int>("value");
        QTest::newRow("step in the table") << "step"
                                           << "45" << true << 7;
        // 44.9 lies between 30 at index 6 and 45 at index 7 and takes the lower one, although 45
        // is far nearer.
        QTest::newRow("step just below an entry") << "step"
                                                  << "44.9" << true << 6;
        QTest::newRow("step between entries") << "step"
                                              << "5" << true << 2;
        QTest::newRow("step below the first") << "step"
                                              << "0" << true << 0;
        QTest::newRow("step negative") << "step"
                                       << "-30" << true << 0;
        QTest::newRow("step the last") << "step"
                                       << "120" << true << 10;
        QTest::newRow("step beyond the last") << "step"
                                              << "1000" << true << 10;
        // The number is 1 followed by fifty zeros, past the largest float of about 3.4e38, and
        // must still end at the last entry instead of being refused.
        QTest::newRow("step beyond any float") << "step" << kHuge << true << 10;
        QTest::newRow("step blanks around") << "step"
                                            << " 20 " << true << 5;
        // A sign with no digits counts as zero, which is below the first entry and so gives index
        // 0. An empty text, in contrast, is refused.
        QTest::newRow("step a lone plus") << "step"
                                          << "+" << true << 0;
        QTest::newRow("step a lone minus") << "step"
                                           << "-" << true << 0;
        QTest::newRow("step point last") << "step"
                                         << "12." << false << 0;
        QTest::newRow("step empty") << "step"
                                    << "" << false << 0;
        QTest::newRow("step letters") << "step"
                                      << "abc" << false << 0;
        // Read as a number in exponent form this would be 100 and give index 9, the entry 90, so
        // the row shows that the form is not accepted.
        QTest::newRow("step exponent") << "step"
                                       << "1e2" << false << 0;
        QTest::newRow("ratio the first") << "ratio"
                                         << "0.1" << true << 0;
        QTest::newRow("ratio below the first") << "ratio"
                                               << "0.05" << true << 0;
        // 0.30 is at index 2, so 0.299 has to stay at index 1. Rounding the typed number to two
        // decimals first would give the wrong entry.
        QTest::newRow("ratio just below 0.30") << "ratio"
                                               << "0.299" << true << 1;
        QTest::newRow("ratio between entries") << "ratio"
                                               << "1.2" << true << 10;
        QTest::newRow("ratio 3.33") << "ratio"
                                    << "3.33" << true << 16;
        QTest::newRow("ratio just below 3.33") << "ratio"
                                               << "3.329" << true << 15;
        QTest::newRow("ratio the last") << "ratio"
                                        << "10" << true << 18;
        QTest::newRow("ratio beyond the last") << "ratio"
                                               << "12" << true << 18;
        QTest::newRow("ratio beyond any float") << "ratio" << kHuge << true << 18;
        QTest::newRow("ratio negative") << "ratio"
                                        << "-1" << true << 0;
        QTest::newRow("ratio a lone sign") << "ratio"
                                           << "+" << true << 0;
        QTest::newRow("ratio two points") << "ratio"
                                          << "1.2.3" << false << 0;
        QTest::newRow("ratio empty") << "ratio"
                                     << "" << false << 0;
        QTest::newRow("distance OFF") << "distance"
                                      << "OFF" << true << 0;
        QTest::newRow("distance off") << "distance"
                                      << "off" << true << 0;
        // Any text starting with the letter o means OFF, in either case. The next row shows that a
        // blank before the word spoils this, although blanks around a number do no harm.
        QTest::newRow("distance any word of o") << "distance"
                                                << "octopus" << true << 0;
        QTest::newRow("distance OFF after a blank") << "distance"
                                                    << " OFF" << false << 0;
        QTest::newRow("distance whole") << "distance"
                                        << "7" << true << 7;
        QTest::newRow("distance cut off") << "distance"
                                          << "7.9" << true << 7;
        // The setup function does not hold a distance to 0 to 10; it answers 25 as typed. The edit
        // applies the range, as typedIntoTheDistanceEdit shows.
        QTest::newRow("distance beyond the range") << "distance"
                                                   << "25" << true << 25;
        // The fraction is cut towards zero, so -2.5 becomes -2 and not -3, unlike the rounding
        // down of the step and ratio tables.
        QTest::newRow("distance negative") << "distance"
                                           << "-2.5" << true << -2;
        QTest::newRow("distance blanks around") << "distance"
                                                << " 3 " << true << 3;
        QTest::newRow("distance a lone minus") << "distance"
                                               << "-" << true << 0;
        // A number too large for an int ends at the largest int instead of wrapping round.
        QTest::newRow("distance beyond any int")
            << "distance"
            << "99999999999" << true << std::numeric_limits<int>::max();
        QTest::newRow("distance empty") << "distance"
                                        << "" << false << 0;
        QTest::newRow("distance other word") << "distance"
                                             << "ten" << false << 0;
    }
    void setup()
    {
        QFETCH(QString, table);
        QFETCH(QString, typed);
        QFETCH(bool, answers);
        QFETCH(int, value);
        ValueTextTest::compareSetup(setupNamed(table), typed, answers, value);
    }

    // Whatever a table shows reads back as the value it was shown for.
    void everyTextReadsBack_data()
    {
        // The count is one more than the last index that answers in lookup_data: 10 for step and
        // distance, 18 for ratio. A table that grows needs both changed.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("count");
        QTest::newRow("step") << "step" << 11;
        QTest::newRow("distance") << "distance" << 11;
        QTest::newRow("ratio") << "ratio" << 19;
    }
    void everyTextReadsBack()
    {
        QFETCH(QString, table);
        QFETCH(int, count);
        ValueTextTest::compareReadBack(lookupNamed(table), setupNamed(table), count);
    }

    // The degree steps are the ones the console snaps the degree to, and a page step is never
    // shorter than its step.
    void degreeStepsAreTheConsoles()
    {
        const int steps[] = {1, 2, 3, 6, 10, 20, 30, 45, 60, 90, 120};
        const int pages[] = {10, 20, 30, 60, 60, 60, 60, 90, 120, 180, 240};
        for (int i = 0; i < 11; ++i) {
            // QCOMPARE wants the same type on both sides, so the table entries are converted to
            // int whatever type they are stored in.
            QCOMPARE(int(aStepTbl[i]), steps[i]);
            QCOMPARE(int(degPageStepTable[i]), pages[i]);
        }
    }

    // A user typing into the distance edit: the word, a number past the range kept at its
    // end, and junk that leaves the value.
    void typedIntoTheDistanceEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a distance") << "7" << 7 << "7";
        QTest::newRow("off") << "off" << 0 << "OFF";
        // The setup function answers 25, and the edit, made with the range 0 to 10, keeps 10.
        QTest::newRow("past the range") << "25" << 10 << "10";
        QTest::newRow("junk") << "far" << 4 << "4";
    }
    void typedIntoTheDistanceEdit()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, shown);
        ValueTextTest::TypedEdit edit(0, 10, distanceLookupFunc, distanceSetupFunc);
        // The start value 4 differs from the results of the other rows, so the junk row can tell a
        // value left alone from one set to 0 or to an end of the range.
        edit.edit->setValue(4);
        QCOMPARE(edit.edit->text(), QStringLiteral("4"));
        edit.type(typed);
        QCOMPARE(edit.edit->value(), value);
        QCOMPARE(edit.edit->text(), shown);
    }
};

// Supplies main(). The moc file is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(tst_FieldRotationTexts)
#include "tst_fieldrotationtexts.moc"
