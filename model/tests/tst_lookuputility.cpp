/*
 * Checks the translation between element and parameter names and their numeric addresses (element
 * number, parameter index, kind) in both directions, plus a second numbering that counts the
 * elements straight through from 0 to 415. Qt Test runs the slots in declaration order and feeds
 * each `_data` table, row by row, to the slot of the same base name. The tests share one use count
 * behind AddRef and Release, and names resolve only while the lookup is loaded. initTestCase
 * therefore takes one use for the whole run and cleanupTestCase gives it back. A test that changes
 * the count must end with it at 1 again, or later tests see wrong numbers.
 */
#include "model/NS_LookupUtility.h"

#include <QString>
#include <QTest>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using NS = NS_LookupUtility;

Q_DECLARE_METATYPE(const char*)

class tst_LookupUtility : public QObject
{
    Q_OBJECT

    int m_baseUses = 0;

private slots:
    // Qt Test finds these two by name and calls them once before the first test and once after the
    // last, not around each test.
    void initTestCase();
    void cleanupTestCase();

    void lookup_data();
    void lookup();
    void lookupWithoutParameterName();
    void lookupFailures_data();
    void lookupFailures();
    void reverselookup_data();
    void reverselookup();
    void reverselookupFailures_data();
    void reverselookupFailures();
    void everyNameRoundTrips();
    void mapIsOrderedByBytes();

    void numbering_data();
    void numbering();
    void numberingByName();
    void parameterIndex_data();
    void parameterIndex();
    void kindRanges();

    void addRefReleaseAddRef();
    void releaseWithoutUse();
    void initializeWithoutCounting();
    void concurrentUses();
};

void tst_LookupUtility::initTestCase()
{
    // A result of 1 also shows that the count started at zero. The exact counts expected further
    // down (2 after another AddRef, 0 after a Release) all build on this one use.
    m_baseUses = NS::AddRef();
    QCOMPARE(m_baseUses, 1);
}

void tst_LookupUtility::cleanupTestCase()
{
    // Zero here means that each AddRef made by the tests was matched by a Release. A test that
    // leaves a use behind shows up as a failure in this function.
    QCOMPARE(NS::Release(), 0);
}

void tst_LookupUtility::lookup_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QByteArray>("param");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kind");
    // An element number is unique only within its kind: 0 stands for kHlvrdWindow in kind 5 and
    // for kChannelInput in kind 2. That is why each row states number, index and kind together.
    QTest::newRow("fader") << QByteArray("kInputFader") << QByteArray("kFader") << 27 << 0 << 1;
    QTest::newRow("fade time") << QByteArray("kInputFader") << QByteArray("kFadeTime") << 27 << 1
                               << 1;
    QTest::newRow("auto copy") << QByteArray("kSetupNameAutoCopy")
                               << QByteArray("kChNameOutputAutoCopy") << 75 << 3 << 3;
    QTest::newRow("close all") << QByteArray("kHlvrdWindow") << QByteArray("kHlvrdWinCloseAll") << 0
                               << 11 << 5;
    // A name beyond the element's parameters still resolves.
    QTest::newRow("talkback") << QByteArray("kSetupTalkback") << QByteArray("kTalkbackStdMon") << 8
                              << 4 << 3;
    // Sends occupy three consecutive indexes, with the on switch first and the level third. Send 5
    // on is (5 - 1) * 3 = 12, and send 12 level is (12 - 1) * 3 + 2 = 35.
    QTest::newRow("send 5 on") << QByteArray("kInputAUX") << QByteArray("kAUX5On") << 34 << 12 << 1;
    QTest::newRow("send 12 level")
        << QByteArray("kInputAUX") << QByteArray("kAUX12Level") << 34 << 35 << 1;
    // The numeric keys of the remote panel are not in digit order.
    QTest::newRow("numerics 4") << QByteArray("kHuiPanel") << QByteArray("kHuiNumerics4") << 42
                                << 58 << 4;
    QTest::newRow("numerics 2") << QByteArray("kHuiPanel") << QByteArray("kHuiNumerics2") << 42
                                << 59 << 4;
    // Index 14 is the last one with a name in this element; reverselookupFailures asks for index
    // 15 and expects a refusal.
    QTest::newRow("last meter name")
        << QByteArray("kMeterEffect12H") << QByteArray("kMeterIn7") << 131 << 14 << 4;
    QTest::newRow("first patch") << QByteArray("kChannelInput") << QByteArray("kChannelIn") << 0
                                 << 0 << 2;
    QTest::newRow("setup checksum")
        << QByteArray("kSetupCheckSum") << QByteArray("kSetupCheckSumIndex") << 129 << 0 << 3;
    // kFader also belongs to kInputFader, number 27. A parameter name is therefore resolved within
    // the given element, and this row must yield 78.
    QTest::newRow("shared name") << QByteArray("kStereoFader") << QByteArray("kFader") << 78 << 0
                                 << 1;
}

void tst_LookupUtility::lookup()
{
    QFETCH(QByteArray, element);
    QFETCH(QByteArray, param);
    QFETCH(int, number);
    QFETCH(int, index);
    QFETCH(int, kind);
    // The fill values differ from every expected result, so a field that lookup leaves unwritten
    // fails the comparison instead of passing by chance.
    NS::element_s out{0xBEEF, 0xEE, 0xEE};
    QCOMPARE(NS::lookup(out, element.constData(), param.constData()), 1);
    QCOMPARE(int(out.element), number);
    QCOMPARE(int(out.index), index);
    QCOMPARE(int(out.kind), kind);
}

void tst_LookupUtility::lookupWithoutParameterName()
{
    NS::element_s out{0xBEEF, 0xEE, 0xEE};
    // A null parameter name is a valid request for the element alone: the call succeeds and
    // reports index 0. parameterIndex treats null differently and answers -1.
    QCOMPARE(NS::lookup(out, "kInputFader", nullptr), 1);
    QCOMPARE(int(out.element), 27);
    QCOMPARE(int(out.index), 0);
    QCOMPARE(int(out.kind), 1);
    // The same struct is reused on purpose. It still holds 27 and 1 from the call above, so
    // reading 0 and 5 shows that a second success overwrites the earlier result.
    QCOMPARE(NS::lookup(out, "kHlvrdWindow", nullptr), 1);
    QCOMPARE(int(out.element), 0);
    QCOMPARE(int(out.index), 0);
    QCOMPARE(int(out.kind), 5);
}

void tst_LookupUtility::lookupFailures_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QByteArray>("param");
    // A separate flag is needed because constData() of a default-constructed QByteArray points to
    // an empty string and is not null. The byte array alone could not carry the null case.
    QTest::addColumn<bool>("nullElement");
    // Names must match exactly: case, trailing blanks and extra letters all count. The kAtt row
    // shows that a name from outside the given element is refused as well.
    QTest::newRow("lower-case f") << QByteArray("kInputFader") << QByteArray("kfader") << false;
    QTest::newRow("trailing blank") << QByteArray("kInputFader") << QByteArray("kFader ") << false;
    QTest::newRow("other element's name")
        << QByteArray("kInputFader") << QByteArray("kAtt") << false;
    QTest::newRow("unknown element") << QByteArray("kInputFaders") << QByteArray("kFader") << false;
    QTest::newRow("element case") << QByteArray("kinputFader") << QByteArray("kFader") << false;
    QTest::newRow("null element") << QByteArray() << QByteArray("kFader") << true;
}

void tst_LookupUtility::lookupFailures()
{
    QFETCH(QByteArray, element);
    QFETCH(QByteArray, param);
    QFETCH(bool, nullElement);
    NS::element_s out{0xBEEF, 0xEE, 0xEE};
    QCOMPARE(NS::lookup(out, nullElement ? nullptr : element.constData(), param.constData()), 0);
    // A failed lookup must leave the caller's struct as it was, so callers may keep a previous or
    // default address in it. The fill values have to survive in all three fields.
    QCOMPARE(int(out.element), 0xBEEF);
    QCOMPARE(int(out.index), 0xEE);
    QCOMPARE(int(out.kind), 0xEE);
}

void tst_LookupUtility::reverselookup_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("param");
    QTest::newRow("window patch") << 0 << 2 << 5 << "kHlvrdWindow"
                                  << "kHlvrdWinPatch";
    QTest::newRow("fader") << 27 << 0 << 1 << "kInputFader"
                           << "kFader";
    QTest::newRow("fade time") << 27 << 1 << 1 << "kInputFader"
                               << "kFadeTime";
    QTest::newRow("auto copy") << 75 << 3 << 3 << "kSetupNameAutoCopy"
                               << "kChNameOutputAutoCopy";
    QTest::newRow("talkback") << 8 << 4 << 3 << "kSetupTalkback"
                              << "kTalkbackStdMon";
    // Indexes count from 0 while these titles count from 1, so index 15 gives kTitle16.
    QTest::newRow("title") << 0 << 15 << 1 << "kSceneTitle"
                           << "kTitle16";
    QTest::newRow("last of kind 4") << 156 << 9 << 4 << "kMCSPanner"
                                    << "kMcsTakeOver";
}

void tst_LookupUtility::reverselookup()
{
    QFETCH(int, number);
    QFETCH(int, index);
    QFETCH(int, kind);
    QFETCH(QString, element);
    QFETCH(QString, param);
    // The casts narrow the int columns to the field widths, 16 bits for the element and 8 bits
    // each for index and kind. Rows must stay within 0 to 65535 and 0 to 255, otherwise a
    // different address is tested.
    const NS::element_s in{std::uint16_t(number), std::uint8_t(index), std::uint8_t(kind)};
    QString e, p;
    QCOMPARE(NS::reverselookup(in, e, p), 1);
    QCOMPARE(e, element);
    QCOMPARE(p, param);
}

void tst_LookupUtility::reverselookupFailures_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kind");
    // Only indexes 0 and 1 of this element have names. Index 2 tests the first step past the end
    // and index 5 a position further out.
    QTest::newRow("fader index 5") << 27 << 5 << 1;
    QTest::newRow("fader index 2") << 27 << 2 << 1;
    QTest::newRow("unnamed meter") << 131 << 15 << 4;
    // Kind 1 holds 105 elements, numbered 0 to 104, so 105 is the first number outside it. It must
    // not spill over into kind 2, whose first element has the straight-through number 105.
    QTest::newRow("no such element") << 105 << 0 << 1;
    QTest::newRow("window 1") << 1 << 0 << 5;
    QTest::newRow("kind 0") << 0 << 0 << 0;
    QTest::newRow("kind 6") << 0 << 0 << 6;
}

void tst_LookupUtility::reverselookupFailures()
{
    QFETCH(int, number);
    QFETCH(int, index);
    QFETCH(int, kind);
    const NS::element_s in{std::uint16_t(number), std::uint8_t(index), std::uint8_t(kind)};
    // Both strings start with known text, because a failure has to leave the two outputs alone and
    // not clear or half fill them.
    QString e = QStringLiteral("unchanged"), p = QStringLiteral("unchanged");
    QCOMPARE(NS::reverselookup(in, e, p), 0);
    QCOMPARE(e, QStringLiteral("unchanged"));
    QCOMPARE(p, QStringLiteral("unchanged"));
}

// Walks every element and every named row, turning each name into an address and back again.
// Comparing both results with the table catches a name that resolves to the wrong row, for
// instance when two rows of one element share a name.
void tst_LookupUtility::everyNameRoundTrips()
{
    int rows = 0;
    for (int g = 0; g < NS::kNumElements; ++g) {
        const char* name = NS::elementName(g);
        QVERIFY(name);
        NS::element_s address{};
        QVERIFY(NS::address(g, address));
        int i = 0;
        // The rows of an element end at the first null name, not at a stored length. `i` restarts
        // for each element while `rows` runs on over all of them, and a row's stored index must
        // equal its position.
        for (const NS::valentry* r = NS::parameterRows(g); r->name; ++r, ++i, ++rows) {
            QCOMPARE(int(r->index), i);
            NS::element_s out{};
            QVERIFY(NS::lookup(out, name, r->name));
            QCOMPARE(out.element, address.element);
            QCOMPARE(out.kind, address.kind);
            QCOMPARE(int(out.index), i);
            QString e, p;
            QVERIFY(NS::reverselookup(out, e, p));
            QCOMPARE(e, QString::fromLatin1(name));
            QCOMPARE(p, QString::fromLatin1(r->name));
        }
        // After the loop `i` is both the number of named rows and the offset of the end row. An
        // element without a single name is not allowed.
        QVERIFY(i > 0);
        const NS::valentry* end = NS::parameterRows(g) + i;
        // The end row carries all-ones values besides its null name, so code that stops on either
        // mark finds the same end.
        QCOMPARE(int(end->element), 0xFFFF);
        QCOMPARE(int(end->index), 0xFFFF);
        QCOMPARE(int(end->kind), 0xFF);
    }
    // 3,290 parameters, plus the names beyond the parameter counts, less the unnamed one.
    QCOMPARE(rows, 3290 + 1 + 1 + 8 + 5 + 5 - 1);
}

void tst_LookupUtility::mapIsOrderedByBytes()
{
    const NS::LookupMap* map = NS::initializeLookup();
    QVERIFY(map);
    QCOMPARE(int(map->size()), 416);
    const char* previous = nullptr;
    for (const auto& entry : *map) {
        // Strictly less than rules out duplicates as well as wrong order. The first entry has no
        // predecessor, hence the null check.
        if (previous)
            QVERIFY(std::strcmp(previous, entry.first) < 0);
        previous = entry.first;
    }
    // Byte order puts upper case before lower case, so "kAUXType" comes before
    // "kAuxSendPrePoint" although a case-blind order would swap them.
    QCOMPARE(QByteArray(map->begin()->first), QByteArray("kAUXAttenuator"));
    // Starting at -1 separates "not found" from position 0. Without the check for both being
    // found, a missing kAUXType would stay at -1 and pass the order test.
    int type = -1, prePoint = -1, position = 0;
    for (const auto& entry : *map) {
        if (std::strcmp(entry.first, "kAUXType") == 0)
            type = position;
        if (std::strcmp(entry.first, "kAuxSendPrePoint") == 0)
            prePoint = position;
        ++position;
    }
    QVERIFY(type >= 0 && prePoint >= 0);
    QVERIFY(type < prePoint);
}

void tst_LookupUtility::numbering_data()
{
    QTest::addColumn<int>("global");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("name");
    // The rows sit on both sides of each border between kinds. The straight-through number is the
    // first number of the kind plus the number within it: 128 + 129 = 257 and 258 + 156 = 414.
    QTest::newRow("0") << 0 << 1 << 0 << QByteArray("kSceneTitle");
    QTest::newRow("104") << 104 << 1 << 104 << QByteArray("kSceneCheckSum");
    QTest::newRow("105") << 105 << 2 << 0 << QByteArray("kChannelInput");
    QTest::newRow("127") << 127 << 2 << 22 << QByteArray("kStereoInChannelName");
    QTest::newRow("128") << 128 << 3 << 0 << QByteArray("kSetupPreference");
    QTest::newRow("257") << 257 << 3 << 129 << QByteArray("kSetupCheckSum");
    QTest::newRow("258") << 258 << 4 << 0 << QByteArray("kBackupLCD");
    QTest::newRow("414") << 414 << 4 << 156 << QByteArray("kMCSPanner");
    QTest::newRow("415") << 415 << 5 << 0 << QByteArray("kHlvrdWindow");
}

void tst_LookupUtility::numbering()
{
    QFETCH(int, global);
    QFETCH(int, kind);
    QFETCH(int, number);
    QFETCH(QByteArray, name);
    QCOMPARE(NS::kindOf(global), kind);
    QCOMPARE(NS::numberInKind(global), number);
    // Goes back from kind and number to the straight-through number, so the split above and this
    // join must agree. The unsigned casts select the overload that takes numbers, not the one that
    // takes a name.
    QCOMPARE(NS::globalElement(unsigned(kind), unsigned(number)), global);
    QCOMPARE(QByteArray(NS::elementName(global)), name);
    QCOMPARE(NS::globalElement(name.constData()), global);
    NS::element_s a{};
    QVERIFY(NS::address(global, a));
    QCOMPARE(int(a.kind), kind);
    QCOMPARE(int(a.element), number);
    QCOMPARE(int(a.index), 0);
}

void tst_LookupUtility::numberingByName()
{
    // Getting every number back from its own name also proves that the 416 element names are
    // distinct; with a duplicate, one of the two numbers could not come back.
    for (int g = 0; g < NS::kNumElements; ++g)
        QCOMPARE(NS::globalElement(NS::elementName(g)), g);
    QCOMPARE(NS::globalElement("kinputFader"), -1);
    QCOMPARE(NS::globalElement("kInputFader "), -1);
    QCOMPARE(NS::globalElement(""), -1);
    // The cast gives the null a type, which the name overload needs and QCOMPARE requires for
    // matching operands.
    QCOMPARE(NS::globalElement(static_cast<const char*>(nullptr)), -1);
    QCOMPARE(NS::elementName(-1), static_cast<const char*>(nullptr));
    QCOMPARE(NS::elementName(416), static_cast<const char*>(nullptr));
    QCOMPARE(NS::parameterRows(416), static_cast<const NS::valentry*>(nullptr));
    // A refused number, one past the end or negative, must not touch the struct; the 7 is checked
    // after both calls.
    NS::element_s a{7, 7, 7};
    QVERIFY(!NS::address(416, a));
    QVERIFY(!NS::address(-1, a));
    QCOMPARE(int(a.element), 7);
}

void tst_LookupUtility::parameterIndex_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QByteArray>("parameter");
    QTest::addColumn<int>("index");
    QTest::newRow("first") << QByteArray("kInputFader") << QByteArray("kFader") << 0;
    QTest::newRow("later") << QByteArray("kBackupKeySelect") << QByteArray("kKeySelectLayer") << 23;
    QTest::newRow("group member") << QByteArray("kBackupKeySelect")
                                  << QByteArray("kKeySelectSelStIn2") << 39;
    QTest::newRow("another element's")
        << QByteArray("kInputFader") << QByteArray("kPairMode") << -1;
    QTest::newRow("unknown") << QByteArray("kInputFader") << QByteArray("kFaders") << -1;
    QTest::newRow("no element") << QByteArray("kNoSuchElement") << QByteArray("kFader") << -1;
}

void tst_LookupUtility::parameterIndex()
{
    QFETCH(QByteArray, element);
    QFETCH(QByteArray, parameter);
    QFETCH(int, index);
    // For an unknown element globalElement returns -1, and that value goes straight into
    // parameterIndex. The "no element" row thus checks that callers can chain the two calls and
    // test only the final result.
    QCOMPARE(NS::parameterIndex(NS::globalElement(element.constData()), parameter.constData()),
             index);
    QCOMPARE(NS::parameterIndex(NS::globalElement(element.constData()), nullptr), -1);
}

void tst_LookupUtility::kindRanges()
{
    // Each start is the sum of the counts before it: 105, then 105 + 23 = 128, 128 + 130 = 258 and
    // 258 + 157 = 415. A new element shifts the start of all later kinds.
    const int first[] = {0, 105, 128, 258, 415};
    const int count[] = {105, 23, 130, 157, 1};
    int total = 0;
    for (unsigned k = 1; k <= 5; ++k) {
        QCOMPARE(NS::firstGlobalOfKind(k), first[k - 1]);
        QCOMPARE(NS::elementsOfKind(k), count[k - 1]);
        // The count itself is the first number past the kind. For kind 1 that is 105, which must
        // give -1 and not the first element of kind 2.
        QCOMPARE(NS::globalElement(k, unsigned(count[k - 1])), -1);
        total += count[k - 1];
    }
    QCOMPARE(total, 416);
    QCOMPARE(NS::firstGlobalOfKind(0), -1);
    QCOMPARE(NS::firstGlobalOfKind(6), -1);
    QCOMPARE(NS::elementsOfKind(6), 0);
    QCOMPARE(NS::globalElement(0u, 0u), -1);
    QCOMPARE(NS::kindOf(-1), 0);
    QCOMPARE(NS::kindOf(416), 0);
    QCOMPARE(NS::numberInKind(416), -1);
}

void tst_LookupUtility::addRefReleaseAddRef()
{
    NS::element_s out{};
    // Giving back the last use unloads the names, so both directions must answer 0 until AddRef
    // loads them again. A failed QCOMPARE normally leaves the function at once, so a failure in
    // the middle can upset the counts of later tests too; look at the first failure first.
    QCOMPARE(NS::Release(), 0); // the use taken by initTestCase
    QCOMPARE(NS::lookup(out, "kInputFader", "kFader"), 0);
    QString e, p;
    QCOMPARE(NS::reverselookup(NS::element_s{27, 0, 1}, e, p), 0);
    QCOMPARE(NS::AddRef(), 1);
    QCOMPARE(NS::lookup(out, "kInputFader", "kFader"), 1);
    QCOMPARE(int(out.element), 27);
    QCOMPARE(NS::AddRef(), 2);
    // One of two uses is given back, so the names must stay loaded. This also leaves the single
    // use that the following tests expect.
    QCOMPARE(NS::Release(), 1);
    QCOMPARE(NS::lookup(out, "kHlvrdWindow", "kHlvrdWinCloseAll"), 1);
    QCOMPARE(int(out.index), 11);
}

void tst_LookupUtility::releaseWithoutUse()
{
    QCOMPARE(NS::Release(), 0);
    // The count stops at zero. If it went to -1, the next AddRef would return 0 and the lookup
    // after it would have no use to rely on.
    QCOMPARE(NS::Release(), 0); // nothing left to give back
    QCOMPARE(NS::AddRef(), 1);  // and the next use finds every name again
    NS::element_s out{};
    QCOMPARE(NS::lookup(out, "kSetupTalkback", "kTalkbackStdMon"), 1);
    QCOMPARE(int(out.index), 4);
}

void tst_LookupUtility::initializeWithoutCounting()
{
    // Unloads the names directly while the use from initTestCase is still counted, so lookups fail
    // although the count is 1.
    NS::terminateLookup();
    NS::element_s out{};
    QCOMPARE(NS::lookup(out, "kInputFader", "kFader"), 0);
    NS::LookupMap* map = NS::initializeLookup();
    QVERIFY(map);
    QCOMPARE(int(map->size()), 416);
    // A repeated call returns the map already built, so pointers obtained earlier stay usable.
    QCOMPARE(NS::initializeLookup(), map);
    QCOMPARE(NS::lookup(out, "kInputFader", "kFader"), 1);
    QCOMPARE(NS::AddRef(), 2); // one use from before; initializing took none
    QCOMPARE(NS::Release(), 1);
}

void tst_LookupUtility::concurrentUses()
{
    // Threads only count their failures here and the comparison follows after the joins, since a
    // failed QCOMPARE inside the lambda would normally just leave the lambda.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&failures] {
            for (int i = 0; i < 2000; ++i) {
                // The test's own use is held throughout, so a thread's AddRef gives at least 2 and
                // its Release at least 1. Upper values depend on timing: with eight threads the
                // count can reach 9.
                if (NS::AddRef() < 2)
                    ++failures;
                NS::element_s out{};
                if (NS::lookup(out, "kInputFader", "kFadeTime") != 1 || out.index != 1)
                    ++failures;
                if (NS::Release() < 1)
                    ++failures;
            }
        });
    for (std::thread& t : threads)
        t.join();
    QCOMPARE(failures.load(), 0);
    QCOMPARE(NS::AddRef(), 2); // the test's own use is all that is left
    QCOMPARE(NS::Release(), 1);
}

QTEST_APPLESS_MAIN(tst_LookupUtility)
#include "tst_lookuputility.moc"
