// The descriptors of the five patch matrices against a real console server: the title tables
// and where their names live, the cell tables and which console patch parameter each row or
// column is, which port value each cell stands for and back, and the names in console memory.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "images/CImageServer.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "server/TMemProxy.h"
#include "widgets/tests/PatchMatrixFixture.h"

#include <QtTest>

#include <memory>

namespace {

// The value a display cell stands for, stored as the console stores it (0: not patched).
int storedValueOf(const CMatrixCanvas& canvas, int column, int row)
{
    // On a vertical matrix the columns are the console parameters and the rows their values; on
    // the others it is the other way round. The parameter axis therefore has to be picked before
    // the canvas is asked anything.
    const bool vertical = canvas.patchCommon()->vertical();
    const int parameter = vertical ? column : row;
    // The display position is first turned back into a table position (last argument false), then
    // into a zero-based value. Adding 1 gives the stored form, so a value of -1 becomes 0. Direct
    // out, column 0: display 0 is position 16, value 16, stored 17.
    return canvas.pos2val(parameter, canvas.adjustPosition(column, row, vertical, false),
                          vertical) +
           1;
}

// The display cell along the value axis in which the value of parameter pos is drawn.
int displayOf(const CMatrixCanvas& canvas, int pos, int value)
{
    // This is the reverse path of storedValueOf, but it takes the zero-based value. A caller
    // holding a stored value must subtract 1 first.
    const bool vertical = canvas.patchCommon()->vertical();
    // The parameter goes in along with the value because the numbering depends on it: on the
    // output patch, row 37 is stored as 186 for an OMNI column but as 178 for a two-track column.
    const int position = canvas.val2pos(pos, value, vertical);
    // adjustPosition takes column before row, so the position on the value axis is the second
    // argument when vertical and the first otherwise. The last argument true asks for table
    // position to display cell.
    return vertical ? canvas.adjustPosition(pos, position, true, true)
                    : canvas.adjustPosition(position, pos, false, true);
}

} // namespace

// Counts the change notifications of the names it observes.
class NameChangeCounter : public QObject, public TMemProxy
{
    Q_OBJECT

public:
    int calls = 0;
    // Nothing is connected here; the test registers the proxy itself through regist_title_helper
    // and takes it off again with unregist_title_helper.
    void connectMemAPI() override {}
    QObject* proxyObject() override { return this; }

public slots:
    // Only the fact that a notification arrived counts, so the payload is ignored. Callers compare
    // the count before and after a change rather than expecting an exact number.
    void process(const UINT8*, int, UInt32) override { ++calls; }
};

// Most tests take their cases from the function of the same name ending in _data. QtTest runs
// init() and cleanup() around each row, so a value written to console memory in one case cannot
// reach the next.
class tst_PatchMatrixDescriptors : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // Obtained once for the whole run and released once at the end, unlike the server, which is
    // replaced for each case.
    CImageServer* m_images = nullptr;

private slots:
    void initTestCase() { m_images = CImageServer::Instance(); }
    void cleanupTestCase()
    {
        // cleanupTestCase() also runs when the setup did not get an instance, hence the null
        // check.
        if (m_images)
            m_images->release();
    }
    void init()
    {
        // The new server is created before reset() would delete an old one. As cleanup() has
        // already emptied the pointer, two servers do not exist side by side. The unique_ptr owns
        // the instance from here on.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        // The host loop gets a turn before the test body starts to use the new server.
        runHostLoopFor(20);
    }
    // Fixtures and proxies are locals of the test functions, so they are gone by the time the
    // server they point to is deleted here.
    void cleanup() { m_server.reset(); }

    void matricesHaveTheirSize_data()
    {
        QTest::addColumn<int>("matrix");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("parameters");
        QTest::addColumn<int>("disabled");
        // The parameter count equals the rows here and the columns on the output patch, which
        // shows the direction of each matrix. Rows 40 to 59 are the twenty cascade inputs; with 24
        // columns closed to them, 480 cells are disabled.
        QTest::newRow("input patch") << 1 << 60 << 66 << 60 << 24 * 20;
        // The twenty cascade sources are rows 18 to 37, and 16 columns do not take them: 320
        // disabled cells.
        QTest::newRow("output patch") << 2 << 38 << 46 << 46 << 16 * 20;
        QTest::newRow("insert output") << 3 << 50 << 54 << 54 << 0;
        QTest::newRow("insert input") << 4 << 50 << 66 << 50 << 0;
        QTest::newRow("direct out") << 5 << 32 << 46 << 32 << 0;
    }
    void matricesHaveTheirSize()
    {
        QFETCH(int, matrix);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, parameters);
        QFETCH(int, disabled);
        MatrixFixture f(m_server.get(), matrixSetup(matrix));
        QCOMPARE(f.common->rowCount, rows);
        QCOMPARE(f.common->columnCount, columns);
        // Every row or column of the parameter axis is a console parameter.
        QCOMPARE(f.canvas->parameterCount(), parameters);
        QCOMPARE(int(f.common->disabledCells.size()), disabled);
        // The parser leaves -1 in a run whose parameter name it cannot resolve, as
        // canvasDescriptorsParse() shows, so a misspelt name in a real table would be caught here.
        for (const MatrixCanvasElement& run : f.canvas->elements())
            QVERIFY2(run.element >= 0 && run.firstIndex >= 0, "a run names no parameter");
    }

    void cellsArePatchParameters_data()
    {
        QTest::addColumn<int>("matrix");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        // Element numbers are written as int(...) in the rows below because the type streamed in
        // must be exactly the column's type.
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("stored");

        // Input ports: AD 1-16, the first slot 25-40 (SLOT), the second 41-48 (ADAT), the
        // third 57-72 (USB), effect outputs from 121, two-track 149-150. The columns show AD,
        // ADAT, SLOT, USB, FX, 2TD.
        QTest::newRow("in: AD IN 1 to channel 1")
            << 1 << 0 << 0 << int(kChannelInput) << 0 << 0 << 1;
        // The AD ports fill columns 0 to 15, so column 16 is the first ADAT column. It is stored
        // as 41, whereas SLOT in column 24 is stored as 25: the display order is not the port
        // order.
        QTest::newRow("in: ADAT IN 1 to channel 6")
            << 1 << 16 << 5 << int(kChannelInput) << 0 << 5 << 41;
        QTest::newRow("in: SLOT IN 1") << 1 << 24 << 0 << int(kChannelInput) << 0 << 0 << 25;
        // USB starts at column 40, so column 55 is its sixteenth port: 57 + 15 = 72. Row 39 is the
        // last channel input row.
        QTest::newRow("in: USB IN 16 to ST4 R")
            << 1 << 55 << 39 << int(kChannelInput) << 0 << 39 << 72;
        QTest::newRow("in: FX1 OUT 1") << 1 << 56 << 10 << int(kChannelInput) << 0 << 10 << 121;
        // Seven columns after FX1 OUT 1 the port is 19 higher, 140 against 121. The effect ports
        // have gaps that the display leaves out.
        QTest::newRow("in: FX4 OUT 2") << 1 << 63 << 10 << int(kChannelInput) << 0 << 10 << 140;
        QTest::newRow("in: 2TD R") << 1 << 65 << 31 << int(kChannelInput) << 0 << 31 << 150;
        // Cascade ports: AD 1-16, SLOT 21-36, ADAT 37-44, two-track 53-54.
        QTest::newRow("in: AD IN 1 to CAS BUS 1")
            << 1 << 0 << 40 << int(kBusCascadeInput) << 0 << 0 << 1;
        // The same column as for channel 6 above, but a cascade row stores 37 instead of 41. The
        // row decides which port numbering applies.
        QTest::newRow("in: ADAT IN 1 to CAS BUS 1")
            << 1 << 16 << 40 << int(kBusCascadeInput) << 0 << 0 << 37;
        // Cascade AUX rows start at 48, so row 55 is channel 7, counted from zero. SLOT IN 16 is
        // 21 + 15 = 36 in the cascade numbering.
        QTest::newRow("in: SLOT IN 16 to CAS AUX 8")
            << 1 << 39 << 55 << int(kAUXCascadeInput) << 0 << 7 << 36;
        QTest::newRow("in: 2TD L to CAS ST L")
            << 1 << 64 << 56 << int(kStereoCascadeInput) << 0 << 0 << 53;
        QTest::newRow("in: 2TD R to CAS SOLO R")
            << 1 << 65 << 59 << int(kSoloCascadeInput) << 0 << 1 << 54;

        // Output sources: BUS 1-8, AUX 1-8 (9-16), STEREO 29-30, then the cascade sources.
        QTest::newRow("out: BUS1 to ADAT OUT 1") << 2 << 0 << 0 << int(kSlotOutput) << 0 << 1 << 1;
        QTest::newRow("out: ST R to SLOT OUT 1")
            << 2 << 8 << 17 << int(kSlotOutput) << 0 << 0 << 30;
        // This matrix is vertical, so the column names the parameter: USB begins at column 24, and
        // column 39 gives index 15 on channel 2. Row 15 is the sixteenth source, stored as 16.
        QTest::newRow("out: AUX8 to USB OUT 16")
            << 2 << 39 << 15 << int(kSlotOutput) << 15 << 2 << 16;
        QTest::newRow("out: first cascade to OMNI 1")
            << 2 << 40 << 18 << int(kOmniOutput) << 0 << 0 << 167;
        QTest::newRow("out: last cascade to OMNI 4")
            << 2 << 43 << 37 << int(kOmniOutput) << 0 << 3 << 186;
        // The row is the same as in the case before, yet the stored value is 178 and not 186,
        // because the two-track outputs number the cascade sources differently.
        QTest::newRow("out: last cascade to 2TD R")
            << 2 << 45 << 37 << int(kDigital2trOut) << 0 << 1 << 178;

        // Insert outputs: CH 1-32 (31-62), BUS and AUX (127-142), STEREO (155-156); for the
        // effect inputs CH 13-44, BUS and AUX 109-124, STEREO 137-138.
        QTest::newRow("ins out: CH1 to ADAT OUT 1")
            << 3 << 0 << 0 << int(kSlotOutput) << 0 << 1 << 31;
        QTest::newRow("ins out: CH32 to SLOT OUT 1")
            << 3 << 8 << 31 << int(kSlotOutput) << 0 << 0 << 62;
        QTest::newRow("ins out: BUS1 to USB OUT 1")
            << 3 << 24 << 32 << int(kSlotOutput) << 0 << 2 << 127;
        QTest::newRow("ins out: CH1 to FX1 IN 1")
            << 3 << 40 << 0 << int(kEffectInput) << 0 << 0 << 13;
        QTest::newRow("ins out: ST R to FX1 IN 2")
            << 3 << 41 << 49 << int(kEffectInput) << 1 << 0 << 138;
        // Each effect has two inputs, so column 47 is 40 + 3 * 2 + 1: channel 3, index 1. AUX8 is
        // the sixteenth of the BUS and AUX rows, 109 + 15 = 124.
        QTest::newRow("ins out: AUX8 to FX4 IN 2")
            << 3 << 47 << 47 << int(kEffectInput) << 1 << 3 << 124;
        QTest::newRow("ins out: ST R to OMNI 1")
            << 3 << 48 << 49 << int(kOmniOutput) << 0 << 0 << 156;
        QTest::newRow("ins out: CH1 to 2TD R")
            << 3 << 53 << 0 << int(kDigital2trOut) << 0 << 1 << 31;

        // Insert inputs take the input ports.
        QTest::newRow("ins in: ADAT IN 1 to CH1")
            << 4 << 16 << 0 << int(kChannelInsertInput) << 0 << 0 << 41;
        QTest::newRow("ins in: AD IN 1 to BUS1")
            << 4 << 0 << 32 << int(kBusInsertInput) << 0 << 0 << 1;
        QTest::newRow("ins in: 2TD R to AUX8")
            << 4 << 65 << 47 << int(kAUXInsertInput) << 0 << 7 << 150;
        // Row 49 is the second stereo row, after the 32 channel and 16 bus and AUX rows, so the
        // channel is 1.
        QTest::newRow("ins in: SLOT IN 1 to ST R")
            << 4 << 24 << 49 << int(kStereoInsertInput) << 0 << 1 << 25;

        // Direct-out ports: SLOT 1-16, ADAT 17-24, USB 33-48, OMNI 97-100, two-track 105-106.
        QTest::newRow("direct: ADAT OUT 1") << 5 << 0 << 0 << int(kDirectOut) << 0 << 0 << 17;
        QTest::newRow("direct: SLOT OUT 1") << 5 << 8 << 3 << int(kDirectOut) << 0 << 3 << 1;
        QTest::newRow("direct: USB OUT 1") << 5 << 24 << 31 << int(kDirectOut) << 0 << 31 << 33;
        QTest::newRow("direct: OMNI 1") << 5 << 40 << 5 << int(kDirectOut) << 0 << 5 << 97;
        QTest::newRow("direct: 2TD R") << 5 << 45 << 5 << int(kDirectOut) << 0 << 5 << 106;
    }
    void cellsArePatchParameters()
    {
        QFETCH(int, matrix);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, channel);
        QFETCH(int, stored);
        MatrixFixture f(m_server.get(), matrixSetup(matrix));
        const CMatrixCanvas& canvas = *f.canvas;
        const int parameter = f.common->vertical() ? column : row;
        int gotIndex = -1;
        int gotChannel = -1;
        // calculateRealIndex returns the element and fills index and channel by reference. Both
        // start at -1, which no case expects, so outputs left unwritten would fail the next two
        // checks.
        QCOMPARE(canvas.calculateRealIndex(parameter, gotIndex, gotChannel), element);
        QCOMPARE(gotIndex, index);
        QCOMPARE(gotChannel, channel);
        QVERIFY(f.common->isEnablePatch(column, row));
        QCOMPARE(storedValueOf(canvas, column, row), stored);
        // And back: that value is drawn in the same cell.
        QCOMPARE(displayOf(canvas, parameter, stored - 1), f.common->vertical() ? row : column);
    }

    // Every cell that takes a patch stands for a value that is drawn in that cell again, and
    // no two cells of a parameter stand for one value.
    void everyCellRoundTrips_data()
    {
        QTest::addColumn<int>("matrix");
        for (int m = 1; m <= 5; ++m)
            QTest::newRow(qPrintable(matrixSetup(m).name)) << m;
    }
    void everyCellRoundTrips()
    {
        QFETCH(int, matrix);
        MatrixFixture f(m_server.get(), matrixSetup(matrix));
        const CPatchCommon& c = *f.common;
        const bool vertical = c.vertical();
        const int params = vertical ? c.columnCount : c.rowCount;
        const int values = vertical ? c.rowCount : c.columnCount;
        for (int pos = 0; pos < params; ++pos) {
            // The set starts afresh for each parameter, since different parameters may well take
            // the same source. Only a repeat within one row or column is an error.
            QSet<int> seen;
            for (int d = 0; d < values; ++d) {
                const int column = vertical ? pos : d;
                const int row = vertical ? d : pos;
                // A cell that takes no patch has no value to round-trip; the cascade rows have
                // many of these.
                if (!c.isEnablePatch(column, row))
                    continue;
                const int stored = storedValueOf(*f.canvas, column, row);
                QVERIFY2(
                    !seen.contains(stored),
                    qPrintable(
                        QStringLiteral("cell %1,%2 repeats %3").arg(column).arg(row).arg(stored)));
                seen.insert(stored);
                // Together with the uniqueness check this makes cell and value a one-to-one pair,
                // so a click sets exactly what is later drawn in that cell.
                QCOMPARE(displayOf(*f.canvas, pos, stored - 1), d);
            }
        }
    }

    void maskedValuesAreNotDrawn_data()
    {
        // These are zero-based values, one below the stored form: 30 is stored as 31, and -1 is
        // the stored 0 of a parameter without a patch.
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("display");
        // Inside the first masked range of the direct out.
        QTest::newRow("masked") << 30 << -1 << -1;
        QTest::newRow("not patched") << -1 << -1 << -1;
        // Above that range and one of width 8; then shifted down to the first column.
        QTest::newRow("above a range") << 40 << 32 << 32;
        // The ADAT block, values 16 to 23, is shown in front of the SLOT block, values 0 to 15. So
        // 16 moves down by 16 to column 0, and 0 moves up by 8 to column 8.
        QTest::newRow("shifted down") << 16 << 16 << 0;
        QTest::newRow("shifted up") << 0 << 0 << 8;
    }
    void maskedValuesAreNotDrawn()
    {
        QFETCH(int, value);
        QFETCH(int, position);
        QFETCH(int, display);
        MatrixFixture f(m_server.get(), matrixSetup(5));
        QCOMPARE(f.canvas->val2pos(3, value, false), position);
        // A position of -1 means there is nothing to draw and is not passed on to adjustPosition;
        // the display column of those cases is only a filler.
        if (position >= 0)
            QCOMPARE(f.canvas->adjustPosition(position, 3, false, true), display);
    }

    void canvasDescriptorsParse()
    {
        MatrixFixture f(m_server.get(), matrixSetup(2));
        // Parsing replaces what the fixture had loaded for the output patch; otherwise more than
        // three runs would be left. The MASK entry and the first TRANS entry are one number short
        // and are dropped without a trace.
        f.canvas->parseCanvasStringList(
            {QStringLiteral("01;01;FEkSlotOutput/kSlotOut%1;1;8"),
             QStringLiteral("00;40;FEkChannelInput/kChannelIn;0;0"), QStringLiteral("MASK;1;2;3"),
             QStringLiteral("BLANK;1;2;3;4"), QStringLiteral("TRANS;1;2;3;4"),
             QStringLiteral("TRANS;1;2;3;4;-5"), QStringLiteral("mask;1;2;3;4")});
        const QList<MatrixCanvasElement>& runs = f.canvas->elements();
        // The lower-case keyword is no keyword: a run naming nothing.
        QCOMPARE(runs.size(), 3);
        // The first run is one channel with eight indexes, hence a span of 8. The second is forty
        // channels, and its zero index count ends up as one index per channel.
        QCOMPARE(runs.at(0).span, 8);
        QCOMPARE(runs.at(0).element, int(kSlotOutput));
        QCOMPARE(runs.at(0).firstIndex, 0);
        QCOMPARE(runs.at(0).firstChannel, 1);
        QCOMPARE(runs.at(0).indexesPerChannel, 8);
        QCOMPARE(runs.at(1).span, 40);
        QCOMPARE(runs.at(1).element, int(kChannelInput));
        QCOMPARE(runs.at(1).indexesPerChannel, 1);
        QCOMPARE(runs.at(2).element, -1);
        int index = 0;
        int channel = 0;
        // Runs are laid end to end along the parameter axis. Position 7 is the last of the first
        // run and gives index 7; position 47 is 47 - 8 = 39 in the second, which counts channels
        // instead.
        QCOMPARE(f.canvas->calculateRealIndex(7, index, channel), int(kSlotOutput));
        QCOMPARE(index, 7);
        QCOMPARE(channel, 1);
        QCOMPARE(f.canvas->calculateRealIndex(47, index, channel), int(kChannelInput));
        QCOMPARE(channel, 39);
        // Positions before the first run and behind the last give -1 as the element, and the index
        // is overwritten as well, so the 7 from before does not linger.
        QCOMPARE(f.canvas->calculateRealIndex(-1, index, channel), -1);
        QCOMPARE(index, -1);
        QCOMPARE(f.canvas->calculateRealIndex(1000, index, channel), -1);
        QVERIFY(f.canvas->maskAreas().isEmpty());
        QCOMPARE(f.canvas->blankAreas(), QList<QRect>{QRect(1, 2, 3, 4)});
        QCOMPARE(f.canvas->transAreas().size(), 1);
        QCOMPARE(f.canvas->transAreas().at(0).offset, -5);
        // Values of a position outside every run read as not patched.
        QCOMPARE(f.canvas->connectValueAt(1000), -1L);
    }

    void withoutAServerNothingIsParsed()
    {
        MatrixFixture f(nullptr, matrixSetup(1));
        // The table number comes from the matrix setup and is known without a server; only the
        // table contents need one.
        QCOMPARE(f.canvas->matrixTableId(), 160);
        QVERIFY(f.canvas->elements().isEmpty());
        QCOMPARE(f.canvas->connectValueAt(0), -1L);
        MatrixTitleList titles;
        titles.append(MatrixTitleElement{});
        parseTitleStringList(nullptr, {QStringLiteral("CH;32;NUM")}, titles);
        // The two helpers treat their output differently without a server: the title list keeps
        // what it had, while the string list is emptied.
        QCOMPARE(titles.size(), 1);
        QStringList table{QStringLiteral("kept")};
        createDynamicStringList(nullptr, 140, table);
        QVERIFY(table.isEmpty());
    }

    void titleEntriesParse_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("numbering");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("pair");
        QTest::addColumn<QString>("format");
        // At least three fields are needed: a title, a count and the numbering keyword. With only
        // two the entry is dropped.
        QTest::newRow("two fields") << "CH;16" << false << 0 << 0 << -1 << 0 << 0 << 0 << "";
        QTest::newRow("plain") << "CAS BUS;8;NUM" << true << 8 << 0 << -1 << 0 << 0 << 0 << "";
        // A fourth field is taken as a name format only when it is the last one. With five or six
        // fields, as in the next two cases, neither a format nor names are read.
        QTest::newRow("format") << "USB;16;NUM;USB IN %n" << true << 16 << 0 << -1 << 0 << 0 << 0
                                << "USB IN %n";
        QTest::newRow("five fields") << "X;4;LR;a;b" << true << 4 << 1 << -1 << 0 << 0 << 0 << "";
        QTest::newRow("six fields")
            << "X;4;SURR8;a;b;c" << true << 4 << 3 << -1 << 0 << 0 << 0 << "";
        // Seven fields describe names in console memory: first channel, element and index, length,
        // and the pair flag. The tabs in front of the channel number do no harm. The long name
        // starts at index 4.
        QTest::newRow("input names")
            << "CH;32;NUM;\t\t00;FEkInputChannelName/kChannelNameLong1;16;1" << true << 32 << 0
            << int(kInputChannelName) << 4 << 16 << 1 << "";
        QTest::newRow("stereo names")
            << "STEREO;8;NUMLR;\t00;FEkStereoInChannelName/kChannelNameLong1;16;1" << true << 8 << 2
            << int(kStereoInChannelName) << 4 << 16 << 1 << "";
        QTest::newRow("port names")
            << "SLOT;16;NUM;\t\t00;FEkSetupPortNameSlotOut/kNameSlotOutLong1;16;0" << true << 16
            << 0 << int(kSetupPortNameSlotOut) << 4 << 16 << 0 << "";
        QTest::newRow("MMX7") << "M;2;MMX7" << true << 2 << 4 << -1 << 0 << 0 << 0 << "";
    }
    void titleEntriesParse()
    {
        QFETCH(QString, entry);
        QFETCH(bool, kept);
        QFETCH(int, count);
        QFETCH(int, numbering);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, length);
        QFETCH(int, pair);
        QFETCH(QString, format);
        MatrixTitleList titles;
        parseTitleStringList(m_server.get(), {entry}, titles);
        QCOMPARE(titles.size(), kept ? 1 : 0);
        // A dropped entry leaves the list empty, and first() must not be called on an empty list.
        if (!kept)
            return;
        const MatrixTitleElement& e = titles.first();
        QCOMPARE(e.count, count);
        QCOMPARE(e.numbering, numbering);
        QCOMPARE(e.nameElement, element);
        QCOMPARE(e.nameIndex, index);
        QCOMPARE(e.nameLength, length);
        QCOMPARE(e.pairTranslate, pair);
        QCOMPARE(e.nameFormat, format);
        QCOMPARE(e.firstChannel, 0);
    }

    void titlePositionsMapToNames()
    {
        QStringList entries;
        createDynamicStringList(m_server.get(), 140, entries);
        MatrixTitleList titles;
        parseTitleStringList(m_server.get(), entries, titles);
        int element = 0, index = 0, length = 0, channel = 0;
        // The channel rows come first, so position 31 is the last of the 32 channels.
        mapToMemAPI(titles, 31, &element, &index, &length, &channel);
        QCOMPARE(element, int(kInputChannelName));
        QCOMPARE(channel, 31);
        QCOMPARE(length, 16);
        // 35 - 32 = 3 is the row within the stereo group. It is not halved to a pair number here;
        // GetChannelName and SetChannelName do that when they reach into console memory.
        mapToMemAPI(titles, 35, &element, &index, &length, &channel);
        QCOMPARE(element, int(kStereoInChannelName));
        QCOMPARE(channel, 3);
        // Row 40 starts the cascade group, which has titles but no names in memory.
        mapToMemAPI(titles, 40, &element, &index, &length, &channel);
        QCOMPARE(element, -1);
        mapToMemAPI(titles, 60, &element, &index, &length, &channel);
        QCOMPARE(element, -1);
        QCOMPARE(index, -1);
        QCOMPARE(length, 0);
        QCOMPARE(channel, 0);
    }

    void nameObserversCoverEveryNamedRow()
    {
        NameChangeCounter proxy;
        QStringList entries;
        createDynamicStringList(m_server.get(), 140, entries);
        MatrixTitleList titles;
        parseTitleStringList(m_server.get(), entries, titles);
        regist_title_helper(m_server.get(), titles, &proxy);
        // Imitates a change made at the console: the value is written with kNoPost, and the
        // notification is then triggered as a separate step.
        const auto changeFromConsole = [&](int element, int index, int channel, int c) {
            m_server->setIndParam(element, index, channel, c, TMemAPI::dirtyAllWOhvFlags(),
                                  TMemAPI::kNoPost);
            m_server->trigerMemAPITask(element, index, channel);
        };
        const auto heard = [&](int element, int index, int channel, int c) {
            // The count is taken before the change, so a notification left from an earlier call is
            // not mistaken for this one if it has already arrived.
            const int before = proxy.calls;
            changeFromConsole(element, index, channel, c);
            runHostLoopUntil(
                [&] {
                    // Qt's own events are processed on each check besides the host loop. A case
                    // that expects silence uses up the whole waiting time, since only a
                    // notification ends it early.
                    QCoreApplication::processEvents();
                    return proxy.calls > before;
                },
                1000);
            return proxy.calls > before;
        };
        // The last character of the last channel's name, and a short name character too.
        QVERIFY(heard(kInputChannelName, 19, 31, 'x'));
        QVERIFY(heard(kStereoInChannelName, 0, 3, 'y'));
        // Not a name of the rows: the buses are not among them.
        QVERIFY(!heard(kBusModuleName, 4, 0, 'w'));
        unregist_title_helper(m_server.get(), titles, &proxy);
        // The same character as in the first check, but with a new value, so the silence comes
        // from unregistering and not from an unchanged parameter.
        QVERIFY(!heard(kInputChannelName, 19, 31, 'z'));
    }

    void namesReadAndWriteConsoleMemory()
    {
        constexpr int kLong1 = 4;
        TMemAPI* server = m_server.get();
        for (int i = 0; i < 16; ++i)
            server->memory()->GetElements()[kInputChannelName]->SetIndParam(2, kLong1 + i, ' ', 0);
        const QString blank = GetChannelName(server, kInputChannelName, kLong1, 16, 2);
        // Trailing spaces are trimmed, so a blank name is an empty string but not a null one. A
        // null string is kept for the case without a server, and callers can tell the two apart.
        QVERIFY(!blank.isNull());
        QVERIFY(blank.isEmpty());
        QVERIFY(GetChannelName(nullptr, kInputChannelName, kLong1, 16, 2).isNull());

        SetChannelName(server, kInputChannelName, kLong1, 16, 2, QStringLiteral("AB"));
        QCOMPARE(server->getIndParam(kInputChannelName, kLong1, 2), std::int32_t('A'));
        QCOMPARE(server->getIndParam(kInputChannelName, kLong1 + 1, 2), std::int32_t('B'));
        // The rest of the field must hold spaces, as the name has a fixed length of sixteen and no
        // terminator; leftover characters would otherwise show up behind the new name.
        for (int i = 2; i < 16; ++i)
            QCOMPARE(server->getIndParam(kInputChannelName, kLong1 + i, 2), std::int32_t(' '));
        QCOMPARE(GetChannelName(server, kInputChannelName, kLong1, 16, 2), QStringLiteral("AB"));

        // One stereo input name serves both rows of its pair: rows 2 and 3 are channel 1.
        SetChannelName(server, kStereoInChannelName, kLong1, 16, 2, QStringLiteral("Pair"));
        // Row 2 is halved to channel 1, and so is row 3 below. Row 1 is halved to channel 0 and
        // must still read something else.
        QCOMPARE(server->getIndParam(kStereoInChannelName, kLong1, 1), std::int32_t('P'));
        QCOMPARE(GetChannelName(server, kStereoInChannelName, kLong1, 16, 3),
                 QStringLiteral("Pair"));
        QVERIFY(GetChannelName(server, kStereoInChannelName, kLong1, 16, 1) !=
                QStringLiteral("Pair"));
    }
};

// The classes with Q_OBJECT are declared in this source file, so their generated meta-object code
// has to be included after them.
QTEST_MAIN(tst_PatchMatrixDescriptors)
#include "tst_patchmatrixdescriptors.moc"
