/*
 * Checks the parameter values CMixerMemory holds after Initialize and PowerOnReset, and also runs
 * some of the default-setting steps on their own. The first kind of test looks a parameter up by
 * element and name and compares it with a table of expected values. The second kind first moves a
 * parameter away from its default or clears its dirty marks, calls one step and then checks the
 * value, the marks or the returned status. The memory is built anew for every row, so a test may
 * leave it changed.
 */
#include "memory/CMixerMemory.h"
#include "model/CDefaultParam.h"
#include "model/CElement.h"
#include "model/PowerOnDefaultSteps.h"
#include "model/PowerOnDefaults.h"

#include <QtTest>

#include <memory>

namespace {

// The thirteen low bits. Used as a mask when clearing dirty marks, it covers the bits 0x1, 0x4 and
// 0x8 that the tests query afterwards.
constexpr std::uint32_t kAll = 0x1FFF;
// Status of a write that would not change the value. It differs from 0 for a write that was made
// and from -1 for a number outside the table.
constexpr int kSameParam = -4;

} // namespace

class TestPowerOnReset : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMixerMemory> m_memory;
    // Taken from m_memory and not owned here. cleanup() does not reset it, so it may be used only
    // between init() and cleanup().
    CElement** m_elements = nullptr;

    // Stops the whole run on an unknown name, since QCOMPARE and QVERIFY cannot be used in a
    // function that returns a value. A test that expects a name not to resolve has to construct
    // CDefaultParam itself.
    CDefaultParam P(const char* element, const char* param) const
    {
        CDefaultParam p(m_elements, element, param);
        if (!p.IsResolved())
            qFatal("unknown name %s %s", element, param);
        return p;
    }

    // Characters of a name stored one per parameter.
    QString Text(const CDefaultParam& first, std::uint32_t channel, std::uint32_t length) const
    {
        QString text;
        // Steps through consecutive parameter indices of one channel and keeps trailing spaces, so
        // the expected texts must be padded to the full length, 4 or 16 characters.
        for (std::uint32_t i = 0; i < length; ++i)
            text += QChar(first.Element()->GetIndParam(channel, first.Index() + i));
        return text;
    }

    // Switches the group pair setting to 0 for the write and then puts back the value it found,
    // not a fixed 1, so a caller's own setting survives. The comparison at the end marks the test
    // as failed if the write did not take, but it returns just from Put; the caller carries on.
    void Put(const CDefaultParam& p, std::uint32_t channel, std::int32_t value)
    {
        const std::uint8_t enabled = m_memory->GetGroupPairEnable();
        m_memory->SetGroupPairEnable(0);
        p.Set(channel, value);
        m_memory->SetGroupPairEnable(enabled);
        QCOMPARE(p.Element()->GetIndParam(channel, p.Index()), value);
    }

private slots:
    // The memory must be initialized before the reset, and the element array has to be fetched
    // again each time because it belongs to the new memory.
    void init()
    {
        m_memory = std::make_unique<CMixerMemory>();
        m_memory->Initialize();
        m_memory->PowerOnReset();
        m_elements = m_memory->GetElements();
    }
    void cleanup() { m_memory.reset(); }

    void namesResolveToTheirElements()
    {
        QCOMPARE(P("kSetupPreference", "kPreference").ElementNumber(), 128u);
        QCOMPARE(P("kSetupSolo", "kSoloInOut").ElementNumber(), 172u);
        QCOMPARE(P("kSetupSolo", "kSoloInOut").Index(), 6u);
        QCOMPARE(P("kBackupSolo", "kSoloLocal").ElementNumber(), 305u);
        QCOMPARE(P("kRemote", "kRemoteTarget").Index(), 72u);
        // Names are matched with their case: the lower-case p is enough to leave the parameter
        // unresolved.
        QVERIFY(!CDefaultParam(m_elements, "kSetupPreference", "kpreference").IsResolved());
        // A parameter built without a name has no element to write to, so Set answers -1.
        QCOMPARE(CDefaultParam().Set(0, 1), -1);
    }

    void preferences()
    {
        const CDefaultParam preference = P("kSetupPreference", "kPreference");
        CElement* e = preference.Element();
        const QSet<int> on = {1, 2, 6, 12, 13, 14, 16, 18, 19, 23, 31, 32, 33, 36, 40, 41, 42, 45};
        // Covers both outcomes for the 46 channels: channel 1 is in the set and must read 1,
        // channel 3 is not and must read 0.
        for (int c = 0; c < 46; ++c)
            QCOMPARE(e->GetIndParam(c, 0), on.contains(c) ? 1 : 0);
        // The last pair writes channel 0 again; channel 46 keeps its descriptor default.
        QCOMPARE(e->GetIndParam(0, 0), 0);
        QCOMPARE(e->GetIndParam(46, 0), e->GetIndParamDefault(0));
    }

    void programChanges_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("value");
        // The rows sit where the rule changes. Programs 0 and 98 hold the program plus one, 1 and
        // 99; program 99 holds 0; programs 100 and 127 both hold 100.
        QTest::newRow("first") << 0 << 1;
        QTest::newRow("98") << 98 << 99;
        QTest::newRow("hundredth") << 99 << 0;
        QTest::newRow("100") << 100 << 100;
        QTest::newRow("last") << 127 << 100;
    }
    void programChanges()
    {
        QFETCH(int, program);
        QFETCH(int, value);
        const CDefaultParam table = P("kSetupPGMChangeTable", "kPGMChangeTable");
        // One channel for each program number from 0 to 127, which is why the program serves
        // directly as the channel below.
        QCOMPARE(table.NumChannels(), 128u);
        QCOMPARE(table.Element()->GetIndParam(program, 0), value);
        // Written through the dirty path; a value equal to the descriptor default is refused
        // as unchanged and so not marked.
        const bool changed = value != table.Element()->GetIndParamDefault(0);
        QCOMPARE(table.Element()->GetIndParamDirty(program, 0, 0x8, 0), changed ? 1 : 0);
    }

    void controlChanges_data()
    {
        QTest::addColumn<int>("midiChannel");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("subCode");
        QTest::addColumn<int>("channel");
        QTest::newRow("1: slot 1") << 1 << 1 << 1 << 0 << 0;
        QTest::newRow("1: slot 30") << 1 << 30 << 1 << 1 << 16;
        QTest::newRow("1: slot 0 empty") << 1 << 0 << 0 << 0 << 0;
        QTest::newRow("2: slot 105") << 2 << 105 << 3 << 1 << 8;
        QTest::newRow("3: slot 112") << 3 << 112 << 9 << 1 << 23;
        QTest::newRow("6: slot 33") << 6 << 33 << 9 << 8 << 24;
        // Kind and sub code are 0 here, yet the channel is 2, so a kind of 0 does not mean that
        // all three values are 0 as in the empty rows.
        QTest::newRow("10: slot 82") << 10 << 82 << 0 << 0 << 2;
        QTest::newRow("12: slot 16") << 12 << 16 << 9 << 17 << 39;
        QTest::newRow("16: slot 104") << 16 << 104 << 14 << 7 << 39;
        QTest::newRow("16: slot 113 empty") << 16 << 113 << 0 << 0 << 0;
    }
    void controlChanges()
    {
        QFETCH(int, midiChannel);
        QFETCH(int, slot);
        QFETCH(int, kind);
        QFETCH(int, subCode);
        QFETCH(int, channel);
        const CDefaultParam table = P("kSetupCntrlChangeTable", "kCntrlChangeTable0_1");
        // Each MIDI channel takes three parameters in a row: kind, sub code and channel. MIDI
        // channel 1 uses indices 0 to 2 and channel 16 uses 45 to 47. The slot is the element's
        // channel. The indices are absolute, so this relies on the table beginning at index 0.
        const std::uint32_t first = 3 * (midiChannel - 1);
        QCOMPARE(table.Element()->GetIndParam(slot, first), kind);
        QCOMPARE(table.Element()->GetIndParam(slot, first + 1), subCode);
        QCOMPARE(table.Element()->GetIndParam(slot, first + 2), channel);
    }

    void portNames_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("shortFirst");
        QTest::addColumn<QString>("longFirst");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("longName");
        QTest::newRow("AD 1") << "kSetupPortNameAD"
                              << "kNameADShort1"
                              << "kNameADLong1" << 0 << "AD1 "
                              << "AD IN 1         ";
        QTest::newRow("AD 16") << "kSetupPortNameAD"
                               << "kNameADShort1"
                               << "kNameADLong1" << 15 << "AD16"
                               << "AD IN 16        ";
        QTest::newRow("slot in 9") << "kSetupPortNameSlotIn"
                                   << "kNameSlotInShort1"
                                   << "kNameSlotInLong1" << 8 << "S1-9"
                                   << "Slot1 CH9 IN    ";
        // With a two-digit number the four characters leave no room for the dash: channel 8 gives
        // "S1-9", channel 9 gives "S110".
        QTest::newRow("slot out 10") << "kSetupPortNameSlotOut"
                                     << "kNameSlotOutShort1"
                                     << "kNameSlotOutLong1" << 9 << "S110"
                                     << "Slot1 CH10 OUT  ";
        QTest::newRow("2TR in R") << "kSetupPortNameD2TrIn"
                                  << "kNameD2TrInShort1"
                                  << "kNameD2TrInLong1" << 1 << "2D R"
                                  << "2TR IN Dig R    ";
        QTest::newRow("2TR out L") << "kSetupPortNameD2TrOut"
                                   << "kNameD2TrOutShort1"
                                   << "kNameD2TrOutLong1" << 0 << "2D L"
                                   << "2TR OUT Dig L   ";
        QTest::newRow("omni 4") << "kSetupPortNameOmniOut"
                                << "kNameOmniOutShort1"
                                << "kNameOmniOutLong1" << 3 << "OMN4"
                                << "OMNI OUT 4      ";
    }
    void portNames()
    {
        QFETCH(QString, element);
        QFETCH(QString, shortFirst);
        QFETCH(QString, longFirst);
        QFETCH(int, channel);
        QFETCH(QString, shortName);
        QFETCH(QString, longName);
        // P takes plain character pointers, so the bytes must outlive the call. This array serves
        // both lines below; the temporaries made there last until the end of their full
        // expression.
        const QByteArray e = element.toLatin1();
        QCOMPARE(Text(P(e, shortFirst.toLatin1()), channel, 4), shortName);
        QCOMPARE(Text(P(e, longFirst.toLatin1()), channel, 16), longName);
    }

    void remoteBanks()
    {
        const CDefaultParam title = P("kSetupRemoteUDFBank", "kRemoteUDFBTitle1");
        QCOMPARE(Text(title, 0, 16), QString("General MIDI 1  "));
        QCOMPARE(Text(title, 2, 16), QString("QP Parameter 1  "));
        const CDefaultParam shortName = P("kSetupRemoteUDFBCName", "kRemoteCNameShort1");
        const CDefaultParam longName = P("kSetupRemoteUDFBCName", "kRemoteCNameLong1");
        // The names of all banks lie in one row of channels, 16 to a bank: channel 15 is the last
        // of bank 0, 16 the first of bank 1, 32 + 4 the fifth of bank 2 and 48 + 9 the tenth of
        // bank 3.
        QCOMPARE(Text(shortName, 15, 4), QString("GM16"));
        QCOMPARE(Text(longName, 15, 16), QString("GM-CH16 VOLUME  "));
        QCOMPARE(Text(longName, 16, 16), QString("GM-CH1  EFFECT1 "));
        QCOMPARE(Text(shortName, 32 + 4, 4), QString("QP5 "));
        QCOMPARE(Text(shortName, 48 + 9, 4), QString("CH10"));
        const CDefaultParam latch = P("kSetupRemoteUDFBank", "kRemoteSwOnLatch");
        for (std::uint32_t bank = 0; bank < 4; ++bank)
            QCOMPARE(latch.Element()->GetIndParam(bank, latch.Index()), 1);
    }

    void remoteFormats_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QList<int>>("entries");
        // The 5 is the same control index that the rows add to the start of their bank, as in 16 +
        // 5, so this sum must change along with those channels.
        const int b = 176 + 5;
        QTest::newRow("bank 0 encoder")
            << 5 << "kRemoteDFormEncFormat1" << QList<int>{b, 10, 256, 258, 257, 257};
        QTest::newRow("bank 0 fader")
            << 5 << "kRemoteDFormFadFormat1" << QList<int>{b, 7, 256, 258, 257};
        // Nothing comes before the 258 here, while in the other rows it follows the data. The 257
        // entries after it are empty ones.
        QTest::newRow("bank 0 on cleared")
            << 5 << "kRemoteDFormOnFormat1" << QList<int>{258, 257, 257, 257};
        QTest::newRow("bank 1 fader")
            << 16 + 5 << "kRemoteDFormFadFormat1" << QList<int>{b, 91, 256, 258};
        QTest::newRow("bank 2 encoder")
            << 32 + 5 << "kRemoteDFormEncFormat1"
            << QList<int>{240, 67, 16, 76, 8, 5, 14, 256, 247, 258, 257};
        QTest::newRow("bank 2 fader") << 32 + 5 << "kRemoteDFormFadFormat1"
                                      << QList<int>{240, 67, 16, 76, 8, 5, 11, 256, 247, 258};
        QTest::newRow("bank 3 on")
            << 48 + 5 << "kRemoteDFormOnFormat1" << QList<int>{b, 64, 256, 258, 257};
    }
    void remoteFormats()
    {
        QFETCH(int, channel);
        QFETCH(QString, format);
        QFETCH(QList<int>, entries);
        const CDefaultParam first = P("kSetupRemoteUDFBDForm", format.toLatin1());
        // Checks as many entries as the row lists, at most 11 of the 16. The comparison after the
        // loop then looks at the last entry, index 15, which no row reaches.
        for (int i = 0; i < entries.size(); ++i)
            QCOMPARE(first.Element()->GetIndParam(channel, first.Index() + i), entries[i]);
        // The rest of the 16 entries is empty.
        QCOMPARE(first.Element()->GetIndParam(channel, first.Index() + 15), 257);
    }

    // A latch that already holds its value is refused and so not marked again.
    void remoteLatchNotMarkedWhenUnchanged()
    {
        const CDefaultParam latch = P("kSetupRemoteUDFBank", "kRemoteSwOnLatch");
        CElement* bank = latch.Element();
        // The power-on reset may leave marks behind. Clearing them first means that the 0 expected
        // below shows that the refused write added none.
        bank->ResetAllParamDirty(kAll);
        QCOMPARE(setDefault_RemoteUDEFBank(m_elements, 1), kSameParam);
        QCOMPARE(bank->GetIndParamDirty(1, latch.Index(), 0x8, 0), 0);

        // Moves the latch off its default of 1, so the next call has something to change: it
        // returns 0 instead of kSameParam and the latch reads 1 again.
        Put(latch, 1, 0);
        QCOMPARE(setDefault_RemoteUDEFBank(m_elements, 1), 0);
        QCOMPARE(bank->GetIndParam(1, latch.Index()), 1);
        QCOMPARE(bank->GetIndParamDirty(1, latch.Index(), 0x8, 0), 1);
    }

    void userDefinedKeys_data()
    {
        QTest::addColumn<int>("bank");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("functions");
        QTest::addColumn<QList<int>>("parameters");
        QTest::newRow("scene recall")
            << 0 << "Scene Recall    " << QList<int>{3, 3, 3, 3, 3, 3, 3, 3}
            << QList<int>{2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("DAW 1") << 2 << "DAW 1           "
                               << QList<int>{74, 151, 163, 162, 119, 120, 116, 115}
                               << QList<int>{3, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("machine control")
            << 4 << "Machine Control " << QList<int>{83, 84, 87, 78, 80, 79, 82, 81}
            << QList<int>{0, 1, 2, 3, 0, 0, 0, 0};
        // This row lists twelve parameters but eight functions, so zeros are also expected for the
        // parameters of keys 9 to 12.
        QTest::newRow("special function")
            << 6 << "Special Function" << QList<int>{70, 71, 68, 69, 0, 0, 0, 0}
            << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    void userDefinedKeys()
    {
        QFETCH(int, bank);
        QFETCH(QString, name);
        QFETCH(QList<int>, functions);
        QFETCH(QList<int>, parameters);
        const CDefaultParam nameFirst = P("kSetupUserDefine", "kUserDefineBankName1");
        const CDefaultParam function = P("kSetupUserDefine", "kUserDefineBankCh1");
        const CDefaultParam parameter = P("kSetupUserDefine", "kUserDefineBankMem1");
        CElement* keys = function.Element();
        QCOMPARE(Text(nameFirst, bank, 16), name);
        // Key k lies k indices after the first key's parameter, on the channel of its bank.
        for (int k = 0; k < functions.size(); ++k)
            QCOMPARE(keys->GetIndParam(bank, function.Index() + k), functions[k]);
        for (int k = 0; k < parameters.size(); ++k)
            QCOMPARE(keys->GetIndParam(bank, parameter.Index() + k), parameters[k]);
        // Keys 9 to 16 keep their descriptor defaults.
        for (std::uint32_t k = 8; k < 16; ++k) {
            const std::uint32_t i = function.Index() + k;
            QCOMPARE(keys->GetIndParam(bank, i), keys->GetIndParamDefault(i));
        }
        // Starts after the values the row listed, at 8 for most banks and at 12 for the special
        // function bank, whereas the functions above start at a fixed 8.
        for (std::uint32_t k = parameters.size(); k < 16; ++k) {
            const std::uint32_t i = parameter.Index() + k;
            QCOMPARE(keys->GetIndParam(bank, i), keys->GetIndParamDefault(i));
        }
    }

    void setupValues()
    {
        QCOMPARE(Text(P("kBackupChLibraryTitle", "kTitle1"), 0, 16), QString("   New Data     "));
        QCOMPARE(Text(P("kBackupMonLibraryTitle", "kTitle1"), 0, 16), QString("   New Data     "));
        const CDefaultParam stereoOut = P("kStereoOut", "kStereoOutIndex");
        QCOMPARE(stereoOut.Element()->GetIndParam(0, stereoOut.Index()), 9);
        QCOMPARE(stereoOut.Element()->GetIndParam(1, stereoOut.Index()), 10);
        const CDefaultParam remoteTarget = P("kRemote", "kRemoteTarget");
        QCOMPARE(remoteTarget.Element()->GetIndParam(0, remoteTarget.Index()), 2);
        const CDefaultParam setupRemote = P("kSetupRemote", "kSetupRemoteTarget");
        QCOMPARE(setupRemote.Element()->GetIndParam(0, setupRemote.Index()), 2);
        const CDefaultParam assign = P("kSetupSurrBusAssign", "kSurr31BusAssign");
        // Three parameters are checked over different numbers of channels: index 2 over seven,
        // index 1 over six and index 0 over four. Each channel holds its own number, so for k = 5
        // the first two expect 5 and index 0 is not looked at.
        for (std::uint32_t k = 0; k < 7; ++k) {
            QCOMPARE(assign.Element()->GetIndParam(k, 2), std::int32_t(k));
            if (k < 6)
                QCOMPARE(assign.Element()->GetIndParam(k, 1), std::int32_t(k));
            if (k < 4)
                QCOMPARE(assign.Element()->GetIndParam(k, 0), std::int32_t(k));
        }
        const CDefaultParam password = P("kOperationLock", "kOpeLockPassword1");
        // Checks that the four characters are digits, without tying the test to particular ones.
        for (std::uint32_t i = 0; i < 4; ++i) {
            const int digit = password.Element()->GetIndParam(0, password.Index() + i);
            QVERIFY(digit >= '0' && digit <= '9');
        }
    }

    // The defaults are not an edit of the scene.
    void sceneEditFlagCleared()
    {
        const CDefaultParam editFlag = P("kBackupMemoryScene", "kMemSceneEditFlag");
        m_memory->SetGroupPairEnable(0);
        // Raises the flag so that there is something to clear. Its marks are wiped next, because
        // the test also expects mem_SetDefault to lower the flag without marking it.
        editFlag.Set(0, 1);
        editFlag.Element()->ResetAllParamDirty(kAll);
        mem_SetDefault(m_elements);
        m_memory->SetGroupPairEnable(1);
        QCOMPARE(editFlag.Element()->GetIndParam(0, editFlag.Index()), 0);
        QCOMPARE(editFlag.Element()->GetIndParamDirty(0, editFlag.Index(), 0x8, 0), 0);
    }

    void soloStartsCleared()
    {
        const CDefaultParam chOn = P("kSetupSoloChOn", "kSoloChOn");
        const CDefaultParam chTotal = P("kSetupSoloChOn", "kSoloChTotalOn");
        const CDefaultParam masterTotal = P("kSetupSoloMasterOn", "kSoloMasterTotalOn");
        const CDefaultParam groupMasterBK = P("kSetupGroupSoloMasterOn", "kSoloMasterOnBK");
        const CDefaultParam soloLocal = P("kBackupSolo", "kSoloLocal");
        const CDefaultParam soloInOut = P("kSetupSolo", "kSoloInOut");
        // Every parameter is set to the opposite of what is expected afterwards. That is 1 for the
        // solo flags but 0 for kSoloInOut, which has to come back as 1. Where there are several
        // channels, a high one such as 39 or 15 is used.
        Put(chOn, 39, 1);
        Put(chTotal, 0, 1);
        Put(masterTotal, 15, 1);
        Put(groupMasterBK, 3, 1);
        Put(soloLocal, 0, 1);
        Put(soloInOut, 0, 0);

        // Put has restored the setting after each write, so it must be switched off again for the
        // direct call to mem_ProcessInitially.
        m_memory->SetGroupPairEnable(0);
        mem_ProcessInitially(m_elements);
        m_memory->SetGroupPairEnable(1);

        QCOMPARE(chOn.Element()->GetIndParam(39, chOn.Index()), 0);
        QCOMPARE(chTotal.Element()->GetIndParam(0, chTotal.Index()), 0);
        QCOMPARE(masterTotal.Element()->GetIndParam(15, masterTotal.Index()), 0);
        QCOMPARE(groupMasterBK.Element()->GetIndParam(3, groupMasterBK.Index()), 0);
        // The solo state and solo mode live on the one channel of their elements.
        QCOMPARE(soloLocal.NumChannels(), 1u);
        QCOMPARE(soloLocal.Element()->GetIndParam(0, soloLocal.Index()), 0);
        QCOMPARE(soloInOut.NumChannels(), 1u);
        QCOMPARE(soloInOut.Element()->GetIndParam(0, soloInOut.Index()), 1);
    }

    void nonBackupParametersReturnToDefaults()
    {
        // Element 337 lives in the region that is never backed up.
        CElement* e = m_elements[337];
        QVERIFY(e->IsNonBackup());
        QVERIFY(e->GetNumChannels() > 0);
        const std::int32_t def = e->GetIndParamDefault(0);
        // Picks a value that is sure to differ from the default as long as the range has more than
        // one value: the maximum, or the minimum when the default is already the maximum.
        const std::int32_t other =
            def == e->GetIndParamMax(0) ? e->GetIndParamMin(0) : e->GetIndParamMax(0);
        QVERIFY(other != def);
        m_memory->SetGroupPairEnable(0);
        // Writes the last channel, so a reset that stops before the end of the element is noticed.
        // The read back confirms the change, without which the final check would prove nothing.
        e->SetIndParam(e->GetNumChannels() - 1, 0, other, kAll);
        QCOMPARE(e->GetIndParam(e->GetNumChannels() - 1, 0), other);
        initial_NonBackupParams(m_elements);
        m_memory->SetGroupPairEnable(1);
        QCOMPARE(e->GetIndParam(e->GetNumChannels() - 1, 0), def);
    }

    // Banks and elements beyond the tables are refused instead of read past their ends.
    void stepsRefuseNumbersBeyondTheirTables()
    {
        // Banks 0 to 3 exist, so 4 is the first one refused.
        QCOMPARE(setDefault_RemoteUDEFBank(m_elements, 4), -1);
        const CDefaultParam name = P("kSetupUserDefine", "kUserDefineBankName1");
        const QString before = Text(name, 7, 16);
        // The results of these three calls are not looked at. The test expects them to return
        // normally and to leave the name of bank 7, the neighbour of the refused bank 8, as it
        // was. The MIDI channel counts from 0 here, so 16 is already too high.
        setDefault_SetupUserDefine(m_elements, 8);
        setDefault_MidiCntrlChngChannel(m_elements, 16);
        initial_SetDefaultElement(m_elements, 416);
        QCOMPARE(Text(name, 7, 16), before);
    }

    void surroundMonitorLevelMarkedForFirstKindOnly()
    {
        const CDefaultParam level = P("kBackupMonitor", "kMonitorSurrLevel");
        // Clears marks left by the power-on reset, so the ones read below come from
        // initial_SurrMonitor alone. It has to mark bit 0x1 and leave bit 0x4 clear.
        level.Element()->ResetAllParamDirty(kAll);
        initial_SurrMonitor(m_elements);
        QCOMPARE(level.Element()->GetIndParamDirty(0, level.Index(), 0x1, 0), 1);
        QCOMPARE(level.Element()->GetIndParamDirty(0, level.Index(), 0x4, 0), 0);
    }
};

// Creates no application object at all, so tests added here cannot rely on an event loop or on
// timers.
QTEST_APPLESS_MAIN(TestPowerOnReset)
#include "tst_poweronreset.moc"
