/*
 * Checks the memory helpers against literal results: copying, filling, comparing, byte swapping,
 * checksums and temporary blocks, then send queries, fader conversions, fixed console answers and
 * status texts. The tests share no state, so each can run alone. Those with a `_data` partner
 * receive their inputs and expected values from its rows. Several outputs are filled beforehand
 * with a recognisable value, which shows whether a call wrote to them or left them alone.
 */
#include "model/MemStatus.h"
#include "model/MemUtilities.h"

#include <QtTest>

#include <cstring>

class TestMemUtilities : public QObject
{
    Q_OBJECT

private slots:
    void copyTakesSourceFirst()
    {
        const char source[] = "console";
        char destination[8] = "xxxxxxx";
        // The source comes first, the reverse of memcpy. Eight bytes cover the seven letters and
        // the terminator, which the string comparison below relies on.
        mem_Copy(source, destination, 8);
        QCOMPARE(QByteArray(destination), QByteArray("console"));
        // Any alignment, any length: the result of a byte copy.
        char unaligned[16] = {};
        // Five bytes land on positions 3 to 7 of the target. Positions 2 and 8 are the neighbours
        // on each side and must keep their zeros.
        mem_Copy(source + 1, unaligned + 3, 5);
        QCOMPARE(QByteArray(unaligned + 3, 5), QByteArray("onsol"));
        QCOMPARE(int(unaligned[2]), 0);
        QCOMPARE(int(unaligned[8]), 0);
    }

    void fillAndClear()
    {
        unsigned char block[6] = {1, 2, 3, 4, 5, 6};
        // The arguments are address, length, value, so length and value are swapped compared with
        // memset. Only bytes 1 to 3 may change.
        mem_Fill(block + 1, 3, 0xAB);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(block), 6),
                 QByteArray("\x01\xAB\xAB\xAB\x05\x06", 6));
        // Clears bytes 2 to 4, overlapping the filled range, so byte 1 keeps 0xAB and byte 5 keeps
        // 6. The explicit length of 6 is needed in the comparison because the data now contains
        // zeros, which would end a plain string.
        mem_Clear(block + 2, 3);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(block), 6),
                 QByteArray("\x01\xAB\0\0\0\x06", 6));
    }

    void compare_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<int>("result");
        // The result is 1 for equal and 0 for different, the opposite sense of memcmp. Note the
        // last row: two empty ranges count as not equal, so a caller with length 0 gets 0.
        QTest::newRow("equal") << QByteArray("abcdef") << QByteArray("abcdef") << 1;
        QTest::newRow("last differs") << QByteArray("abcdef") << QByteArray("abcdeg") << 0;
        QTest::newRow("first differs") << QByteArray("xbcdef") << QByteArray("abcdef") << 0;
        QTest::newRow("empty ranges") << QByteArray() << QByteArray() << 0;
    }
    void compare()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, result);
        QCOMPARE(mem_Compare(a.constData(), b.constData(), a.size()), result);
    }

    void endianSwaps()
    {
        // The 16-bit swap returns a signed value: 0x0080 becomes 0x8000, which reads as -32768.
        // Callers that want the plain bit pattern must mask with 0xFFFF, as the next line does,
        // because widening to int extends the sign.
        QCOMPARE(mem_EndianSwap16(0x0080), std::int16_t(-32768));
        QCOMPARE(mem_EndianSwap16(0x0080) & 0xFFFF, 0x8000);
        QCOMPARE(mem_EndianSwap16(0x1234), std::int16_t(0x3412));
        QCOMPARE(mem_EndianSwap32(0x11223344u), 0x44332211u);
        QCOMPARE(mem_EndianSwap32(0x000000FFu), 0xFF000000u);
    }

    void checksum_data()
    {
        // The image is read as big-endian 16-bit words. All but the last are added, and the
        // complement of the sum is the checksum; the last word is the place where it is stored.
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QByteArray>("stored");
        // 0x0001: complement 0xFFFE.
        QTest::newRow("one word") << QByteArray("\x00\x01\x55\x55", 4) << QByteArray("\xFF\xFE", 2);
        // 0x1234 + 0x0001 = 0x1235: complement 0xEDCA.
        QTest::newRow("two words")
            << QByteArray("\x12\x34\x00\x01\x00\x00", 6) << QByteArray("\xED\xCA", 2);
        // 0xFFFF + 0x0002 wraps to 0x0001.
        QTest::newRow("sum wraps")
            << QByteArray("\xFF\xFF\x00\x02\x99\x99", 6) << QByteArray("\xFF\xFE", 2);
        // With only the storage word present the sum is 0, so its complement 0xFFFF is expected.
        QTest::newRow("nothing summed") << QByteArray("\x12\x34", 2) << QByteArray("\xFF\xFF", 2);
    }
    void checksum()
    {
        QFETCH(QByteArray, image);
        QFETCH(QByteArray, stored);
        // In the wrap row the sum 0x10001 keeps its low 16 bits, 0x0001, and the carry is dropped.
        // Adding the carry back in would give 0x0002 and a stored value of 0xFFFD.
        const std::uint16_t answer = mem_CalcCheckSum(image.constData(), image.size());
        // Written as a host u16 into the last word, it reads big-endian.
        std::memcpy(image.data() + image.size() - 2, &answer, 2);
        QCOMPARE(image.right(2), stored);
        // The last word never takes part in the sum.
        QCOMPARE(mem_CalcCheckSum(image.constData(), image.size()), answer);
    }

    void temporaryBlocks()
    {
        void* block = mem_MallocTemp(64);
        QVERIFY(block != nullptr);
        // Writes the full requested size, so the block must really provide 64 bytes, then frees it
        // with a result of 0. Freeing null is accepted with the same result.
        std::memset(block, 0x5A, 64);
        QCOMPARE(mem_FreeTemp(block), 0);
        QCOMPARE(mem_FreeTemp(nullptr), 0);
    }

    void sendQueries_data()
    {
        QTest::addColumn<uint>("element");
        QTest::addColumn<uint>("index");
        QTest::addColumn<uint>("send");
        QTest::addColumn<bool>("onSwitch");
        // Element 34 uses three indexes per send, so index 33 is send 33 / 3 = 11 and its on
        // switch, while 35 is the level of the same send. The elements 47, 61 and 83 use two per
        // send: index 15 is send 7, level.
        QTest::newRow("input send 0 on") << 34u << 0u << 0u << true;
        QTest::newRow("input send 0 level") << 34u << 2u << 0u << false;
        QTest::newRow("input send 1 on") << 34u << 3u << 1u << true;
        QTest::newRow("input send 11 on") << 34u << 33u << 11u << true;
        QTest::newRow("input send 11 level") << 34u << 35u << 11u << false;
        QTest::newRow("bus to matrix 0 on") << 47u << 0u << 0u << true;
        QTest::newRow("bus to matrix 7 level") << 47u << 15u << 7u << false;
        QTest::newRow("AUX to matrix 3 on") << 61u << 6u << 3u << true;
        QTest::newRow("stereo to matrix 7 on") << 83u << 14u << 7u << true;
        // An index past the last send, like an element without sends, yields send 0 and false.
        // Send 0 on its own therefore does not prove that the parameter belongs to a send.
        QTest::newRow("stereo to matrix beyond") << 83u << 16u << 0u << false;
        QTest::newRow("other element") << 27u << 3u << 0u << false;
    }
    void sendQueries()
    {
        QFETCH(uint, element);
        QFETCH(uint, index);
        QFETCH(uint, send);
        QFETCH(bool, onSwitch);
        QCOMPARE(mem_GetSendDestNumber(element, index), send);
        QCOMPARE(mem_IsSendOnParam(element, index), onSwitch);
    }

    void faderConversions_data()
    {
        QTest::addColumn<int>("table"); // 0 up 00 dB, 1 up 10 dB, 2 down 00 dB, 3 down 10 dB
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("converted");
        const int out = kMemStatusOutOfRange;
        // Up conversions take 0 to 255 and give 0 to 1023; down conversions go the other way. The
        // curves are not straight lines: 128 gives 533 in one family and 584 in the other.
        QTest::newRow("up00 0") << 0 << 0 << 0 << 0;
        QTest::newRow("up00 2") << 0 << 2 << 0 << 7;
        QTest::newRow("up00 64") << 0 << 64 << 0 << 284;
        QTest::newRow("up00 128") << 0 << 128 << 0 << 533;
        QTest::newRow("up00 192") << 0 << 192 << 0 << 781;
        QTest::newRow("up00 255") << 0 << 255 << 0 << 1023;
        QTest::newRow("up00 256") << 0 << 256 << out << -7;
        QTest::newRow("up00 -1") << 0 << -1 << out << -7;
        QTest::newRow("up10 2") << 1 << 2 << 0 << 15;
        QTest::newRow("up10 64") << 1 << 64 << 0 << 381;
        QTest::newRow("up10 128") << 1 << 128 << 0 << 584;
        QTest::newRow("up10 207") << 1 << 207 << 0 << 823;
        QTest::newRow("up10 255") << 1 << 255 << 0 << 1023;
        QTest::newRow("up10 256") << 1 << 256 << out << -7;
        // Position 0 converts down to 1, not 0, in both families. The round trip below has to
        // leave out step 0 for this reason.
        QTest::newRow("down00 0") << 2 << 0 << 0 << 1;
        QTest::newRow("down00 512") << 2 << 512 << 0 << 124;
        QTest::newRow("down00 1023") << 2 << 1023 << 0 << 255;
        QTest::newRow("down00 1024") << 2 << 1024 << out << -7;
        QTest::newRow("down10 0") << 3 << 0 << 0 << 1;
        QTest::newRow("down10 823") << 3 << 823 << 0 << 207;
        QTest::newRow("down10 1023") << 3 << 1023 << 0 << 255;
        QTest::newRow("down10 -5") << 3 << -5 << out << -7;
    }
    void faderConversions()
    {
        QFETCH(int, table);
        QFETCH(int, value);
        QFETCH(int, result);
        QFETCH(int, converted);
        // The order must match the numbers in the `table` column, since that number is used
        // directly as the array index.
        const ValueConvertProc procs[] = {mem_upConvertFader00dB, mem_upConvertFader10dB,
                                          mem_downConvertFader00dB, mem_downConvertFader10dB};
        // -7 is no valid result of these tables. Rows that are out of range expect it back, which
        // shows that a rejected value leaves the output untouched.
        std::int32_t answer = -7;
        QCOMPARE(procs[table](value, &answer), result);
        QCOMPARE(answer, converted);
    }

    void faderTablesAreMonotonicAndInverse_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("00 dB") << 0;
        QTest::newRow("10 dB") << 1;
    }
    void faderTablesAreMonotonicAndInverse()
    {
        QFETCH(int, family);
        const ValueConvertProc up = family == 0 ? mem_upConvertFader00dB : mem_upConvertFader10dB;
        const ValueConvertProc down =
            family == 0 ? mem_downConvertFader00dB : mem_downConvertFader10dB;
        // Starting below zero lets step 0 pass the strict comparison with position 0. Strict
        // growth is needed here: two steps sharing one position could not both be recovered on the
        // way down.
        std::int32_t previous = -1;
        for (int step = 0; step < 256; ++step) {
            std::int32_t position = 0;
            QCOMPARE(up(step, &position), 0);
            QVERIFY(position > previous);
            previous = position;
            std::int32_t back = 0;
            QCOMPARE(down(position, &back), 0);
            if (step > 0)
                QCOMPARE(back, step);
        }
        previous = 0;
        // Here 1024 positions share at most 256 steps, so neighbours often give the same step and
        // only a decrease is an error.
        for (int position = 0; position < 1024; ++position) {
            std::int32_t step = 0;
            QCOMPARE(down(position, &step), 0);
            QVERIFY(step >= previous);
            previous = step;
        }
    }

    void otherConversions()
    {
        // The first expected answer is 0, so the start value of -7 shows that it was really
        // written. Placing target 3 between the two zero results does the same for the last one.
        std::int32_t answer = -7;
        QCOMPARE(convertPlugInTarget(2, &answer), 0);
        QCOMPARE(answer, 0);
        QCOMPARE(convertPlugInTarget(3, &answer), 0);
        QCOMPARE(answer, 3);
        QCOMPARE(convertPlugInTarget(0, &answer), 0);
        QCOMPARE(answer, 0);
        QCOMPARE(noNeedToConvert(-123456, &answer), 0);
        QCOMPARE(answer, -123456);
    }

    void consoleFacilities()
    {
        // These calls give fixed answers whatever the arguments, so the numbers passed in are
        // arbitrary. The three calls at the end return nothing; the test only requires that they
        // come back.
        QCOMPARE(mem_FxInPatchValidity(3, 77), 1);
        QCOMPARE(mem_LimitHighFsFormat(1, 2, 3), 1);
        QCOMPARE(mem_LcdPopupCancel(), 0);
        QCOMPARE(mem_AmxIsOnRec(nullptr), 0);
        QCOMPARE(mem_GetTouchParam(1, 2, 3), int(kMemStatusNotAvailable));
        QCOMPARE(mem_GetNumLCDCursor(5), 32000);
        QCOMPARE(mem_GetLCDInitCursor(5), 0);
        mem_ComSetRemoteTerminal();
        mem_ComSetModeToHost();
        mem_ComSetPortStatus();
    }

    void statusTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("-1") << -1 << QByteArray("MEM:Out Of Range");
        QTest::newRow("-2") << -2 << QByteArray("MEM:Invalid Check Sum");
        QTest::newRow("-3") << -3 << QByteArray("MEM:Not Available");
        QTest::newRow("-4") << -4 << QByteArray("MEM:Same Param");
        QTest::newRow("-5") << -5 << QByteArray("MEM:Read Only");
        QTest::newRow("-6") << -6 << QByteArray("MEM:Wrong Data Size");
        QTest::newRow("-7") << -7 << QByteArray("MEM:Different Kind");
        QTest::newRow("-8") << -8 << QByteArray("MEM:Canceled");
        QTest::newRow("-9") << -9 << QByteArray("MEM:Wrong Version");
        QTest::newRow("-10") << -10 << QByteArray("MEM:Edit Flag Is Set");
        QTest::newRow("-11") << -11 << QByteArray("MEM:Protected");
        QTest::newRow("-12") << -12 << QByteArray("EFF:Not Available");
        QTest::newRow("-1001") << -1001 << QByteArray("FILE:Already Opened");
        QTest::newRow("-1002") << -1002 << QByteArray("FILE:Closed");
        QTest::newRow("-1003") << -1003 << QByteArray("FILE:Wrong Permission");
        QTest::newRow("-1004") << -1004 << QByteArray("FILE:Wrong FAT");
        QTest::newRow("-1005") << -1005 << QByteArray("FILE:No Room");
        QTest::newRow("-1006") << -1006 << QByteArray("FILE:Out Of Range");
        QTest::newRow("-1007") << -1007 << QByteArray("FILE:Initialized Twice");
        QTest::newRow("-1008") << -1008 << QByteArray("FILE:No Data");
        QTest::newRow("-1009") << -1009 << QByteArray("FILE:Not Initialized");
        QTest::newRow("-1010") << -1010 << QByteArray("FILE:Read Only");
        // Codes without a text, success among them, must produce an empty string. Callers can show
        // the buffer without checking the code first.
        QTest::newRow("-13 has none") << -13 << QByteArray();
        QTest::newRow("-15 has none") << -15 << QByteArray();
        QTest::newRow("-16 has none") << -16 << QByteArray();
        QTest::newRow("-17 has none") << -17 << QByteArray();
        QTest::newRow("success has none") << 0 << QByteArray();
        QTest::newRow("-1011 has none") << -1011 << QByteArray();
    }
    void statusTexts()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, text);
        char buffer[kErrorStringSize];
        // Filling the buffer with 'x' makes a call that writes nothing visible, since an empty
        // text must still put a terminator in the first byte.
        std::memset(buffer, 'x', sizeof buffer);
        GetErrorString(code, buffer);
        QCOMPARE(QByteArray(buffer), text);
        // Strictly less keeps one byte for the terminator, so kErrorStringSize is large enough for
        // each text in the table.
        QVERIFY(std::size_t(text.size()) < kErrorStringSize);
    }
};

QTEST_APPLESS_MAIN(TestMemUtilities)
#include "tst_memutilities.moc"
