/*
 * Checks how writing one character of a short or long name changes the other name. A name is
 * twenty consecutive parameters of one channel, 0 to 3 short and 4 to 19 long. A test prepares
 * names and copy switches with put, makes the write under test with set, then compares the result
 * code and both names. The helpers turn those parameters into padded byte arrays and back. Qt Test
 * calls init and cleanup around each data row, so a new RuleFixture keeps one row from affecting
 * the next.
 */
#include "RuleFixture.h"

#include <QtTest>

#include <cstdint>
#include <memory>

// Short and long names kept in step while their automatic copy is on.
class TestNameCopyRules : public QObject
{
    Q_OBJECT

    static constexpr std::uint32_t kShort = 0; // first short character
    static constexpr std::uint32_t kLong = 4;  // first long character
    static constexpr std::uint32_t kNameLength = 20;

    std::unique_ptr<RuleFixture> m_fixture;

    // Fills all twenty characters, so nothing of an earlier name stays behind. leftJustified pads
    // but does not cut: a short name of five characters would move the start of the long name from
    // index 4 to 5, so callers must keep to 4 and 16 characters.
    void putName(std::uint32_t element, std::uint32_t channel, const QByteArray& shortName,
                 const QByteArray& longName)
    {
        const QByteArray name = shortName.leftJustified(4, ' ') + longName.leftJustified(16, ' ');
        for (std::uint32_t i = 0; i < kNameLength; ++i)
            m_fixture->put(element, channel, i, name.at(int(i)));
    }
    QByteArray name(std::uint32_t element, std::uint32_t channel, std::uint32_t first,
                    std::uint32_t length) const
    {
        QByteArray text;
        for (std::uint32_t i = first; i < first + length; ++i)
            text.append(char(m_fixture->get(element, channel, i)));
        return text;
    }
    QByteArray shortName(std::uint32_t element, std::uint32_t channel) const
    {
        return name(element, channel, kShort, 4);
    }
    QByteArray longName(std::uint32_t element, std::uint32_t channel) const
    {
        return name(element, channel, kLong, 16);
    }
    void setSwitch(std::uint32_t copySwitch, int on)
    {
        // The switches share channel 0 of one setup element and differ by index. The rows of
        // eachNameFollowsItsSwitch_data use 0 for in ports, 1 for out ports, 2 for inputs and 3
        // for the output modules.
        m_fixture->put(kSetupNameAutoCopy, 0, copySwitch, on);
    }
    void setAllSwitches(int on)
    {
        for (std::uint32_t s = 0; s < 4; ++s)
            setSwitch(s, on);
    }

private slots:
    void init() { m_fixture = std::make_unique<RuleFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // One input channel name under kChNameInputAutoCopy.
    void copyBetweenShortAndLong_data()
    {
        QTest::addColumn<int>("copyOn");
        QTest::addColumn<bool>("recalling");
        QTest::addColumn<QByteArray>("shortBefore");
        QTest::addColumn<QByteArray>("longBefore");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("character");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("shortAfter");
        QTest::addColumn<QByteArray>("longAfter");

        // The write stores the K that is already there, yet the result is 0 because the copy still
        // changes the long name: it becomes the four short characters and twelve blanks, and DRUM
        // INSIDE is gone.
        QTest::newRow("retyped first short character rewrites the long name")
            << 1 << false << QByteArray("KICK") << QByteArray("KICK DRUM INSIDE") << 0 << int('K')
            << 0 << QByteArray("KICK") << QByteArray("KICK            ");
        QTest::newRow("typed short character starts the long name, the rest blank")
            << 1 << false << QByteArray("KICK") << QByteArray("BASS DRUM") << 3 << int('S') << 0
            << QByteArray("KICS") << QByteArray("KICS            ");
        // Index 4 is long position 0. The short name takes the first four long characters as a
        // whole, so XXXX becomes BNAR and not BXXX.
        QTest::newRow("typed first long character becomes the short one")
            << 1 << false << QByteArray("XXXX") << QByteArray("SNARE TOP") << 4 << int('B') << 0
            << QByteArray("BNAR") << QByteArray("BNARE TOP");
        QTest::newRow("typed fourth long character becomes the fourth short one")
            << 1 << false << QByteArray("XXXX") << QByteArray("SNARE TOP") << 7 << int('K') << 0
            << QByteArray("SNAK") << QByteArray("SNAKE TOP");
        // The long name already has R at position 3 (index 7), so only the short name changes, and
        // that is enough for a result of 0. In the row for a retyped fifth character neither name
        // would change, and the result is -4.
        QTest::newRow("retyped fourth long character resynchronises the short name")
            << 1 << false << QByteArray("XXXX") << QByteArray("SNARE TOP") << 7 << int('R') << 0
            << QByteArray("SNAR") << QByteArray("SNARE TOP");
        QTest::newRow("fifth long character leaves the short name")
            << 1 << false << QByteArray("XXXX") << QByteArray("SNARE TOP") << 8 << int('Y') << 0
            << QByteArray("XXXX") << QByteArray("SNARY TOP");
        // Index 19 is long position 15, the end of the name: nine characters of SNARE TOP, six
        // blanks, then Z.
        QTest::newRow("last long character leaves the short name")
            << 1 << false << QByteArray("XXXX") << QByteArray("SNARE TOP") << 19 << int('Z') << 0
            << QByteArray("XXXX") << QByteArray("SNARE TOP      Z");
        QTest::newRow("retyped fifth long character is unchanged and refused")
            << 1 << false << QByteArray("XXXX") << QByteArray("SNARE TOP") << 8 << int('E') << -4
            << QByteArray("XXXX") << QByteArray("SNARE TOP");
        QTest::newRow("copy off: short and long are independent")
            << 0 << false << QByteArray("KICK") << QByteArray("BASS DRUM") << 0 << int('L') << 0
            << QByteArray("LICK") << QByteArray("BASS DRUM");
        QTest::newRow("copy off: retyped character is unchanged and refused")
            << 0 << false << QByteArray("KICK") << QByteArray("BASS DRUM") << 0 << int('K') << -4
            << QByteArray("KICK") << QByteArray("BASS DRUM");
        // The copy switch is on, but during a recall only the written character changes. A copy
        // here would replace BASS DRUM with KOCK and blanks.
        QTest::newRow("recall stores names as recalled")
            << 1 << true << QByteArray("KICK") << QByteArray("BASS DRUM") << 1 << int('O') << 0
            << QByteArray("KOCK") << QByteArray("BASS DRUM");
    }
    void copyBetweenShortAndLong()
    {
        QFETCH(int, copyOn);
        QFETCH(bool, recalling);
        QFETCH(QByteArray, shortBefore);
        QFETCH(QByteArray, longBefore);
        QFETCH(int, index);
        QFETCH(int, character);
        QFETCH(int, result);
        QFETCH(QByteArray, shortAfter);
        QFETCH(QByteArray, longAfter);

        constexpr std::uint32_t kChNameInputAutoCopy = 2;
        constexpr std::uint32_t kChannel = 5;
        setSwitch(kChNameInputAutoCopy, copyOn);
        putName(kInputChannelName, kChannel, shortBefore, longBefore);
        // The next channel gets its own name before the write, so a copy that spilled over would
        // show in the last two comparisons.
        putName(kInputChannelName, kChannel + 1, "NEXT", "NEXT CHANNEL");
        // The recall state is set after the names are prepared and cleared before they are read
        // back, so it covers just the write under test.
        m_fixture->memory().SetRecalling(recalling, recalling);

        QCOMPARE(m_fixture->set(kInputChannelName, kChannel, std::uint32_t(index), character),
                 result);
        m_fixture->memory().SetRecalling(0, 0);
        QCOMPARE(shortName(kInputChannelName, kChannel), shortAfter);
        QCOMPARE(longName(kInputChannelName, kChannel), longAfter.leftJustified(16, ' '));
        // The copy stays on the written channel.
        QCOMPARE(shortName(kInputChannelName, kChannel + 1), QByteArray("NEXT"));
        QCOMPARE(longName(kInputChannelName, kChannel + 1), QByteArray("NEXT CHANNEL    "));
    }

    // Every name element follows its own switch and no other.
    void eachNameFollowsItsSwitch_data()
    {
        // The element constants are cast to int in the rows because a value streamed into a row
        // must have exactly the type of its column.
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("copySwitch");
        QTest::addColumn<int>("channel");

        QTest::newRow("input channel") << int(kInputChannelName) << 2 << 31;
        QTest::newRow("stereo input") << int(kStereoInChannelName) << 2 << 3;
        QTest::newRow("bus") << int(kBusModuleName) << 3 << 7;
        QTest::newRow("AUX") << int(kAUXModuleName) << 3 << 0;
        QTest::newRow("matrix, no channels here") << int(kMatrixModuleName) << 3 << 0;
        QTest::newRow("stereo out") << int(kStereoOutModuleName) << 3 << 0;
        QTest::newRow("A/D port") << int(kSetupPortNameAD) << 0 << 15;
        QTest::newRow("slot in port") << int(kSetupPortNameSlotIn) << 0 << 0;
        QTest::newRow("2-track in port") << int(kSetupPortNameD2TrIn) << 0 << 0;
        QTest::newRow("analog 2-track port, no channels here") << int(kSetupPortNameA2Tr) << 0 << 0;
        QTest::newRow("slot out port") << int(kSetupPortNameSlotOut) << 1 << 0;
        QTest::newRow("omni out port") << int(kSetupPortNameOmniOut) << 1 << 0;
        QTest::newRow("2-track out port") << int(kSetupPortNameD2TrOut) << 1 << 1;
    }
    void eachNameFollowsItsSwitch()
    {
        QFETCH(int, element);
        QFETCH(int, copySwitch);
        QFETCH(int, channel);
        const auto e = std::uint32_t(element);
        const auto c = std::uint32_t(channel);
        // Without channels there is no name to prepare or read back, so the row ends after the
        // result check and its switch column plays no part.
        if (m_fixture->element(e)->GetNumChannels() == 0) {
            // Described without channels on this console: the write fails before the rule.
            QCOMPARE(m_fixture->set(e, c, kShort, 'W'), RuleFixture::kOutOfRange);
            return;
        }

        putName(e, c, "ABCD", "LONG NAME");
        // First half: the element's own switch is the only one on, and W must reach the long name,
        // turning LONG NAME into WBCD and blanks.
        setAllSwitches(0);
        setSwitch(std::uint32_t(copySwitch), 1);
        QCOMPARE(m_fixture->set(e, c, kShort, 'W'), 0);
        QCOMPARE(longName(e, c), QByteArray("WBCD            "));

        // Second half: the other three switches are on and the own one is off. Q makes the short
        // name QBCD while the long name keeps the WBCD of the first half, so none of the other
        // switches can cause the copy.
        setAllSwitches(1);
        setSwitch(std::uint32_t(copySwitch), 0);
        QCOMPARE(m_fixture->set(e, c, kShort, 'Q'), 0);
        QCOMPARE(shortName(e, c), QByteArray("QBCD"));
        QCOMPARE(longName(e, c), QByteArray("WBCD            "));
    }

    // The long characters of the module names take 0 to 127, the short ones only 32 to 122: a
    // long character the short name cannot hold is copied as a blank, never stored out of range.
    void longCharacterOutsideTheShortRange_data()
    {
        QTest::addColumn<int>("character");
        QTest::addColumn<int>("shortCharacter");
        QTest::newRow("127") << 127 << 32;
        QTest::newRow("0") << 0 << 32;
        QTest::newRow("123") << 123 << 32;
        QTest::newRow("122 is kept") << 122 << 122;
    }
    // No copy switch is set here, so the test depends on a new fixture starting with the one for
    // bus names on.
    void longCharacterOutsideTheShortRange()
    {
        QFETCH(int, character);
        QFETCH(int, shortCharacter);
        putName(kBusModuleName, 2, "BUS3", "BUS3");
        QCOMPARE(m_fixture->set(kBusModuleName, 2, kLong, character), 0);
        QCOMPARE(m_fixture->get(kBusModuleName, 2, kLong), character);
        m_fixture->memory().SetRawAccess(1);
        // The value goes into a local first because a failing QCOMPARE returns at once; this way
        // raw access is off again before anything is compared.
        const std::int32_t stored = m_fixture->get(kBusModuleName, 2, kShort);
        m_fixture->memory().SetRawAccess(0);
        QCOMPARE(stored, shortCharacter);
        QCOMPARE(shortName(kBusModuleName, 2).mid(1), QByteArray("US3"));
    }

    // The copied characters are marked for the same consumers as the written one.
    void copiedCharactersCarryTheWriteFlags()
    {
        constexpr std::uint32_t kFlags = 0x20;
        putName(kInputChannelName, 0, "ABCD", "ABCD MORE");
        // Clears the marks of all twenty characters after the name is prepared, so that marks
        // found below come from the set call.
        for (std::uint32_t i = 0; i < kNameLength; ++i)
            m_fixture->element(kInputChannelName)->ResetIndParamDirty(0, i, RuleFixture::kAll);
        QCOMPARE(m_fixture->set(kInputChannelName, 0, kShort, 'Z', kFlags), 0);
        CElement* names = m_fixture->element(kInputChannelName);
        QVERIFY(names->GetIndParamDirty(0, kLong, kFlags, 0) != 0);     // copied character
        // Index 9 held the M of ABCD MORE, which the copy turns into a blank, so blanking has to
        // pass on the flags as copying does.
        QVERIFY(names->GetIndParamDirty(0, kLong + 5, kFlags, 0) != 0); // blanked character
        // 0x08 is not part of the flags passed, so a copy that marked its characters for everyone
        // would fail here.
        QCOMPARE(names->GetIndParamDirty(0, kLong, 0x08, 0), 0);
    }
};

QTEST_GUILESS_MAIN(TestNameCopyRules)
#include "tst_namecopyrules.moc"
