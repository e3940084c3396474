// The early reflection editor's aspect and low-pass texts: the texts of values, typed ratios
// and frequencies (in hertz and kilohertz, the nearest entry, half-way going up), the rejected
// texts, every text reading back as its own value, and the edits a user types into.
#include "ValueTextTestSupport.h"
#include "editors/effects/RoomERTexts.h"

#include <QtTest>

#include <limits>

// Checks two pairs of free functions in both directions: a lookup function turns a stored int into
// display text and reports whether it could, and a setup function turns typed text back into an
// int or refuses it. Qt Test pairs a test slot with the slot of the same name ending in `_data`
// and runs it once per row, so the names must stay matched. The pairs are tested first on their
// own, then against each other, then through a real edit widget that adds its own range. The class
// has no fields, so no test depends on another having run.
class tst_RoomERTexts : public QObject
{
    Q_OBJECT

private slots:
    void aspectText_data()
    {
        // The column names and types here must match the `QFETCH` lines in the test slot, because
        // Qt looks the data up by name at run time and the compiler can't catch a mismatch.
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("narrowest") << 0 << "1/4.0";
        QTest::newRow("1/3.9") << 1 << "1/3.9";
        QTest::newRow("1/3.8") << 2 << "1/3.8";
        QTest::newRow("twice as deep") << 20 << "1/2.0";
        QTest::newRow("just below square") << 29 << "1/1.1";
        // Square sits at 30 and a step is a tenth on the longer side: 40 is 1 + 10/10, shown as
        // 2.0/1, and 20 is the same distance down, shown as 1/2.0. Only square drops the decimals.
        QTest::newRow("square") << 30 << "1/1";
        QTest::newRow("just above square") << 31 << "1.1/1";
        QTest::newRow("twice as wide") << 40 << "2.0/1";
        QTest::newRow("widest") << 60 << "4.0/1";
        // The lookup doesn't stop at the edit's upper end of 60; it carries on with the same
        // formula.
        QTest::newRow("past the range") << 70 << "5.0/1";
        // The distance from 30 is 2147483678, which doesn't fit a 32-bit int, so the subtraction
        // has to be done in a wider type. A tenth of it plus 1 gives 214748368.8.
        QTest::newRow("most negative") << std::numeric_limits<int>::min() << "1/214748368.8";
    }
    void aspectText()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QString shown;
        // There is no column for refusal, unlike the low-pass table: the aspect lookup is expected
        // to answer for all these values, even those out of range.
        QVERIFY(AspectLookupFunc(shown, value));
        QCOMPARE(shown, text);
    }

    void typedAspect_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<int>("value");
        QTest::newRow("a number") << "2" << true << 40;
        QTest::newRow("half as ratio") << "1/2" << true << 20;
        QTest::newRow("half as number") << "0.5" << true << 20;
        QTest::newRow("three halves") << "3/2" << true << 35;
        QTest::newRow("two thirds") << "2/3" << true << 25;
        // Falls between steps: 1.25 deep is 2.5 steps below 30, so 27.5 is cut to 27. The cut is
        // applied to the final value, not to the distance from square, which would give 28. On the
        // wide side 1.25 is 32.5, cut to 32.
        QTest::newRow("1/1.25") << "1/1.25" << true << 27;
        QTest::newRow("0.8") << "0.8" << true << 27;
        QTest::newRow("between steps cut off") << "1.25" << true << 32;
        QTest::newRow("past the range") << "5" << true << 70;
        QTest::newRow("a quarter") << "1/4" << true << 0;
        // 3.8 has no exact binary form, so a plain cut could turn a result a hair under 2 into 1.
        // These two rows hold the parser to the exact step.
        QTest::newRow("1/3.8 names its step") << "1/3.8" << true << 2;
        QTest::newRow("1/3.7 names its step") << "1/3.7" << true << 3;
        QTest::newRow("blanks in the parts") << " 3 / 2 " << true << 35;
        // The step lies far below what an int can hold, so the result must stop at the lowest int;
        // converting such a double directly is undefined in C++.
        QTest::newRow("tiny ratio")
            << "0.0000000000000000000001" << true << std::numeric_limits<int>::min();
        QTest::newRow("zero") << "0" << false << 0;
        QTest::newRow("negative") << "-2" << false << 0;
        QTest::newRow("negative part") << "-1/2" << false << 0;
        QTest::newRow("zero divisor") << "2/0" << false << 0;
        QTest::newRow("leading slash") << "/2" << false << 0;
        QTest::newRow("letters") << "a/b" << false << 0;
        QTest::newRow("point ending a part") << "1./2" << false << 0;
        QTest::newRow("two slashes") << "1/2/3" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("a lone slash") << "/" << false << 0;
    }
    void typedAspect()
    {
        QFETCH(QString, typed);
        QFETCH(bool, answers);
        QFETCH(int, value);
        ValueTextTest::compareSetup(AspectSetupFunc, typed, answers, value);
    }

    void lpfText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("text");
        QTest::newRow("lowest") << 0 << true << "50.0";
        QTest::newRow("last below 100 Hz") << 11 << true << "95.0";
        QTest::newRow("100 Hz") << 12 << true << "100";
        QTest::newRow("1 kHz") << 52 << true << "1.00k";
        QTest::newRow("10 kHz") << 92 << true << "10.0k";
        QTest::newRow("highest") << 100 << true << "16.0k";
        QTest::newRow("thru") << 101 << true << "THRU";
        // 101 is the last valid value. Outside 0 to 101 the lookup must refuse, where the aspect
        // lookup would go on computing.
        QTest::newRow("past thru") << 102 << false << "";
        QTest::newRow("negative") << -1 << false << "";
    }
    void lpfText()
    {
        QFETCH(int, value);
        QFETCH(bool, answers);
        QFETCH(QString, text);
        ValueTextTest::compareLookup(LPFLookupFunc, value, answers, text);
    }

    void typedFrequency_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<int>("value");
        QTest::newRow("below the first midpoint") << "51.4" << true << 0;
        // The first entry is 50.0, so a midpoint of 51.5 puts the second at 53.0. A tie goes to
        // the upper entry.
        QTest::newRow("on the first midpoint") << "51.5" << true << 1;
        QTest::newRow("1000") << "1000" << true << 52;
        QTest::newRow("1k") << "1k" << true << 52;
        QTest::newRow("1K") << "1K" << true << 52;
        // 2059.9 Hz, just under the 2060 midpoint of the next row, so the pair pins both the
        // scaling by 1000 and the side a tie falls on.
        QTest::newRow("below a midpoint in k") << "2.0599k" << true << 64;
        QTest::newRow("on a midpoint") << "2060" << true << 65;
        QTest::newRow("below the last midpoint") << "15499" << true << 99;
        QTest::newRow("on the last midpoint") << "15500" << true << 100;
        // A number too high ends on 100, the highest frequency, and not on 101, which is reached
        // by a word starting with t.
        QTest::newRow("beyond the list") << "20k" << true << 100;
        QTest::newRow("zero") << "0" << true << 0;
        // Zero and negative numbers are accepted here and go to the lowest entry, while the aspect
        // parser refuses them.
        QTest::newRow("negative") << "-300" << true << 0;
        QTest::newRow("blanks before a k") << " 1.5k" << true << 59;
        QTest::newRow("thru") << "thru" << true << 101;
        QTest::newRow("a lone T") << "T" << true << 101;
        QTest::newRow("any word of t") << "Tx" << true << 101;
        QTest::newRow("a lone k") << "k" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        // The k has to be the last character; a blank in front of the number is fine, as in "
        // 1.5k".
        QTest::newRow("blank after the k") << "1k " << false << 0;
        QTest::newRow("letters") << "high" << false << 0;
        QTest::newRow("point before the k") << "2.k" << false << 0;
        QTest::newRow("hertz") << "100Hz" << false << 0;
    }
    void typedFrequency()
    {
        QFETCH(QString, typed);
        QFETCH(bool, answers);
        QFETCH(int, value);
        ValueTextTest::compareSetup(LPFSetupFunc, typed, answers, value);
    }

    // Whatever either edit shows reads back as the value it was shown for.
    void everyTextReadsBack_data()
    {
        QTest::addColumn<bool>("aspect");
        QTest::addColumn<int>("count");
        // The counts match the edits below: 0 to 60 holds 61 values, and 0 to 101 holds 102 with
        // THRU included. Change them together with those ranges.
        QTest::newRow("aspect") << true << 61;
        QTest::newRow("low-pass") << false << 102;
    }
    void everyTextReadsBack()
    {
        QFETCH(bool, aspect);
        QFETCH(int, count);
        if (aspect)
            ValueTextTest::compareReadBack(AspectLookupFunc, AspectSetupFunc, count);
        else
            ValueTextTest::compareReadBack(LPFLookupFunc, LPFSetupFunc, count);
    }

    // A user typing into the aspect edit: a ratio past the range kept at its end, the two
    // ratios that once read back as their neighbours, junk that leaves the value.
    void typedIntoTheAspectEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a ratio") << "3/2" << 35 << "1.5/1";
        // The parser itself answers 70 for this text, as the typed aspect table shows; the edit's
        // range brings it down to 60.
        QTest::newRow("past the range") << "5" << 60 << "4.0/1";
        QTest::newRow("1/3.8") << "1/3.8" << 2 << "1/3.8";
        QTest::newRow("1/3.7") << "1/3.7" << 3 << "1/3.7";
        QTest::newRow("junk") << "2/0" << 30 << "1/1";
    }
    void typedIntoTheAspectEdit()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, shown);
        ValueTextTest::TypedEdit edit(0, 60, AspectLookupFunc, AspectSetupFunc);
        // Starting at 30 lets the junk row tell a kept value from one reset to 0. It must be set
        // before typing.
        edit.edit->setValue(30);
        edit.type(typed);
        QCOMPARE(edit.edit->value(), value);
        QCOMPARE(edit.edit->text(), shown);
    }

    void typedIntoTheLowPassEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        // The edit replaces the typed text with that of the nearest entry, so 4.3k comes back as
        // 4.25k.
        QTest::newRow("kilohertz") << "4.3k" << 77 << "4.25k";
        QTest::newRow("thru") << "thru" << 101 << "THRU";
        QTest::newRow("junk") << "k" << 52 << "1.00k";
    }
    void typedIntoTheLowPassEdit()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, shown);
        ValueTextTest::TypedEdit edit(0, 101, LPFLookupFunc, LPFSetupFunc);
        edit.edit->setValue(52);
        edit.type(typed);
        QCOMPARE(edit.edit->value(), value);
        QCOMPARE(edit.edit->text(), shown);
    }
};

// The generated moc file is included after the class because the class is defined in a .cpp file,
// and the `Q_OBJECT` code needs its full definition in view.
QTEST_MAIN(tst_RoomERTexts)
#include "tst_roomertexts.moc"
