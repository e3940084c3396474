// The names of the console's patch sources and the sources read from the destinations of the
// insert-out and effect-output selectors.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "widgets/PatchNames.h"

#include <QtTest>

#include <memory>

// Gives each test its own console server, turns patch source numbers into text and compares that
// text with the name expected. Names are reached in two ways: straight from a number through one
// of four naming functions, or from a port, where setQuietly first stores a source in the server's
// memory and checkInsOutPatch or checkFxOutPatch then reads it back and names it. The same number
// can stand for different sources depending on the kind of port, so a source number means
// something only together with its numbering.
class tst_PatchNames : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // A patch put in place past the console's rules, which refuse some of the ports whose
    // names are looked up here.
    void setQuietly(int element, int index, int channel, std::int32_t v)
    {
        CMixerMemory* memory = m_server->memory();
        // The write sits between switching the group pairing off and on again. The two calls must
        // stay together: leaving between them would keep it off for the rest of the test.
        memory->SetGroupPairEnable(0);
        // SetIndParam takes the channel before the index, the reverse of setQuietly's own order.
        // Both are cast to the same unsigned type, so swapping them would still compile and write
        // to another place.
        memory->GetElements()[element]->SetIndParam(std::uint32_t(channel), std::uint32_t(index), v,
                                                    0);
        memory->SetGroupPairEnable(1);
    }

private slots:
    // QtTest calls init before every test function and every data row, so a patch stored by one
    // row cannot reach the next.
    void init() { m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr))); }
    void cleanup() { m_server.reset(); }

    void names_data()
    {
        // Picks the naming function in names(); a value other than 1, 2 or 3 falls through to the
        // two-track one.
        QTest::addColumn<int>("numbering");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("name");
        // 1 slot and omni outputs, 4 digital two-track outputs, 2 inputs, 3 effect inputs.
        QTest::newRow("out none") << 1 << 0 << "NONE";
        QTest::newRow("out bus") << 1 << 8 << "BUS8";
        QTest::newRow("out aux") << 1 << 9 << "AUX1";
        // Sources count on from 1: eight buses, twelve auxes from 9, four matrix pairs from 21,
        // the stereo pair from 29. MATRIX4-R is therefore 21 + 2 * 3 + 1 = 28.
        QTest::newRow("out matrix L") << 1 << 21 << "MATRIX1-L";
        QTest::newRow("out matrix R") << 1 << 28 << "MATRIX4-R";
        QTest::newRow("out stereo") << 1 << 30 << "STEREO-R";
        QTest::newRow("out insert of a channel") << 1 << 31 << "Ins_Out CH1";
        // The insert outs follow the same pattern after 96 channels: 31 + 96 = 127 is the first
        // bus, 135 the first aux, and AUX12 is 135 + 11 = 146.
        QTest::newRow("out insert of a bus") << 1 << 127 << "Ins_Out BUS1";
        QTest::newRow("out insert of an aux") << 1 << 146 << "Ins_Out AUX12";
        QTest::newRow("out insert of a matrix") << 1 << 148 << "Ins_Out MATRIX1-R";
        QTest::newRow("out insert of the stereo") << 1 << 155 << "Ins_Out STEREO-L";
        QTest::newRow("out surround L") << 1 << 157 << "SURR L";
        QTest::newRow("out surround RS2") << 1 << 164 << "SURR RS2";
        // 157 is SURR L in the slot and omni numbering but the control room here, while numbers
        // below 157 keep their meaning, as 29 shows.
        QTest::newRow("two-track control room L") << 4 << 157 << "CR-L";
        QTest::newRow("two-track control room R") << 4 << 158 << "CR-R";
        QTest::newRow("two-track below 157") << 4 << 29 << "STEREO-L";
        QTest::newRow("in none") << 2 << 0 << "NONE";
        QTest::newRow("in AD") << 2 << 24 << "AD24";
        QTest::newRow("in first slot") << 2 << 25 << "SLOT1-IN1";
        // Slots hold 16 inputs each from 25 on, so the second starts at 25 + 16 = 41 and the sixth
        // ends at 120.
        QTest::newRow("in second slot") << 2 << 41 << "SLOT2-IN1";
        QTest::newRow("in last slot") << 2 << 120 << "SLOT6-IN16";
        QTest::newRow("in FX1-OUT1") << 2 << 121 << "FX1-OUT1";
        QTest::newRow("in FX2-OUT8") << 2 << 136 << "FX2-OUT8";
        // FX1 and FX2 take eight numbers each, 121 to 136, and the later effects two each, which
        // puts FX8-OUT2 at 137 + 2 * 5 + 1 = 148.
        QTest::newRow("in FX3-OUT1") << 2 << 137 << "FX3-OUT1";
        QTest::newRow("in FX8-OUT2") << 2 << 148 << "FX8-OUT2";
        QTest::newRow("in 2TRD1-L") << 2 << 149 << "2TRD1-L";
        QTest::newRow("in 2TRD1-R") << 2 << 150 << "2TRD1-R";
        QTest::newRow("in 2TRA2-R") << 2 << 158 << "2TRA2-R";
        QTest::newRow("in bus") << 2 << 159 << "BUS1";
        QTest::newRow("in aux") << 2 << 167 << "AUX1";
        QTest::newRow("fx in none") << 3 << 0 << "NONE";
        QTest::newRow("fx in aux") << 3 << 12 << "AUX12";
        // Effect inputs have no bus, matrix or stereo sources ahead of the inserts, 8 + 8 + 2 = 18
        // fewer, so each insert lies 18 below its output number: CH1 is 31 - 18 = 13.
        QTest::newRow("fx in channel insert") << 3 << 13 << "Ins_Out CH1";
        QTest::newRow("fx in matrix insert") << 3 << 129 << "Ins_Out MATRIX1-L";
        QTest::newRow("fx in stereo insert") << 3 << 138 << "Ins_Out STEREO-R";
        QTest::newRow("fx in FX1-1") << 3 << 139 << "FX1-1";
        QTest::newRow("fx in FX1-2") << 3 << 140 << "FX1-2";
        QTest::newRow("fx in FX2-1") << 3 << 141 << "FX2-1";
    }
    void names()
    {
        QFETCH(int, numbering);
        QFETCH(int, source);
        QFETCH(QString, name);
        char text[kPatchNameSize] = "";
        switch (numbering) {
        case 1:
            charSlotOmniOutPatch(text, source);
            break;
        case 2:
            charInputPatch(text, source);
            break;
        case 3:
            charEffectInPatch(text, source);
            break;
        default:
            charDigital2trOutPatch(text, source);
            break;
        }
        QCOMPARE(QString::fromLatin1(text), name);
    }

    void sourcesBeyondTheTablesStayWhole()
    {
        char text[kPatchNameSize] = "";
        charSlotOmniOutPatch(text, 186);
        // The exact text is left open: it must not be empty, and the number must not be pulled
        // back to 164, the last surround name.
        QVERIFY(std::strlen(text) > 0);
        QVERIFY(QString::fromLatin1(text) != QStringLiteral("SURR RS2"));
    }

    void insertOutDestinations_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("name");
        QTest::newRow("first slot output")
            << 1 << int(kSlotOutput) << 0 << 0 << 31 << "Ins_Out CH1";
        // Ports count from 1, index and channel from 0, with 16 channels to a slot: 18 - 1 = 1 *
        // 16 + 1.
        QTest::newRow("slot output 18") << 18 << int(kSlotOutput) << 1 << 1 << 9 << "AUX1";
        QTest::newRow("omni output 2") << 98 << int(kOmniOutput) << 0 << 1 << 157 << "SURR L";
        QTest::newRow("two-track output") << 105 << int(kDigital2trOut) << 0 << 0 << 158 << "CR-R";
        // Entry 9 is effect 1's second output.
        QTest::newRow("effect input")
            << 120 << int(kEffectInput) << 1 << 1 << 138 << "Ins_Out STEREO-R";
    }
    void insertOutDestinations()
    {
        QFETCH(int, port);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, channel);
        QFETCH(int, source);
        QFETCH(QString, name);
        setQuietly(element, index, channel, source);
        char text[kPatchNameSize] = "";
        // The port also decides the numbering. The effect input row stores 138 and expects
        // STEREO-R, where the slot numbering would make 138 an aux insert.
        QCOMPARE(checkInsOutPatch(port, *m_server, text), source);
        QCOMPARE(QString::fromLatin1(text), name);
    }

    void effectOutputDestinations_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("name");
        QTest::newRow("channel input 3") << 3 << int(kChannelInput) << 2 << 121 << "FX1-OUT1";
        // 96 channel inputs come first, so the channel inserts start at 97, the bus inserts at 193
        // and the aux inserts at 201.
        QTest::newRow("channel insert input") << 97 << int(kChannelInsertInput) << 0 << 1 << "AD1";
        QTest::newRow("bus insert input") << 194 << int(kBusInsertInput) << 1 << 122 << "FX1-OUT2";
        QTest::newRow("aux insert input") << 201 << int(kAUXInsertInput) << 0 << 25 << "SLOT1-IN1";
        QTest::newRow("stereo insert input") << 222 << int(kStereoInsertInput) << 1 << 24 << "AD24";
    }
    void effectOutputDestinations()
    {
        QFETCH(int, port);
        QFETCH(int, element);
        QFETCH(int, channel);
        QFETCH(int, source);
        QFETCH(QString, name);
        setQuietly(element, 0, channel, source);
        char text[kPatchNameSize] = "";
        QCOMPARE(checkFxOutPatch(port, *m_server, text), source);
        QCOMPARE(QString::fromLatin1(text), name);
    }

    void freeDestinationIsNone()
    {
        setQuietly(kSlotOutput, 0, 0, 0);
        char text[kPatchNameSize] = "";
        // A port that exists but has no source also returns 0, yet it does write a name. A port
        // outside the table leaves the text alone.
        QCOMPARE(checkInsOutPatch(1, *m_server, text), 0);
        QCOMPARE(QString::fromLatin1(text), QStringLiteral("NONE"));
    }

    void portZeroAndPortsPastTheTablesReadNothing_data()
    {
        QTest::addColumn<bool>("effectOutput");
        QTest::addColumn<int>("port");
        QTest::newRow("insert out 0") << false << 0;
        QTest::newRow("insert out past the table") << false << 139;
        QTest::newRow("effect output 0") << true << 0;
        QTest::newRow("effect output past the table") << true << 251;
    }
    void portZeroAndPortsPastTheTablesReadNothing()
    {
        QFETCH(bool, effectOutput);
        QFETCH(int, port);
        // The return value 0 cannot tell a free port from one outside the table, so the buffer
        // starts with a text that must survive the call.
        char text[kPatchNameSize] = "keep";
        const int source = effectOutput ? checkFxOutPatch(port, *m_server, text)
                                        : checkInsOutPatch(port, *m_server, text);
        QCOMPARE(source, 0);
        QCOMPARE(QString::fromLatin1(text), QStringLiteral("keep"));
    }
};

APPSERVER_TEST_MAIN(tst_PatchNames)

#include "tst_patchnames.moc"
