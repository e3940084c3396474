// The selected-channel window's patch pop-ups and channel selector against a real console
// server: the entries this console offers, the values they write and how each confirms.
#include "ElementNumbers.h"
#include "editors/channel/tests/SelectedChannelPartsSupport.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"

#include "server/NS_Utilities.h"

#include <QFontMetrics>
#include <QtTest>

#include <memory>

using namespace SelectedChannelPartsSupport;

namespace {

// Maps the pop-up names used in the data rows to the window's members. The name "direct out" is
// not tested for: it is what remains, so a misspelt name in a row also ends at sourcePopup_2. The
// pointer stays the window's own and is valid only while the window lives.
CPopup* popupNamed(SelectedChannel& w, const QString& name)
{
    if (name == QLatin1String("input patch"))
        return w.popupMenu;
    if (name == QLatin1String("insert in"))
        return w.popupMenu_2_4;
    if (name == QLatin1String("insert out"))
        return w.popupMenu_2_3;
    return w.sourcePopup_2;
}

// Looks an entry up by its label and returns the value the pop-up writes for that position. A
// label the pop-up lacks gives -1, which differs from the values in the rows, so a missing entry
// shows up as a failed comparison.
int valueOf(const CPopup& p, const QString& label)
{
    const int position = int(p.labelList().indexOf(label));
    return position < 0 ? -1 : p.calculateValueFromIndex(position);
}

} // namespace

class tst_SelectedChannelPopups : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    void init()
    {
        // QtTest runs init before each data row, so a value written by one row cannot reach the
        // next. The windows are locals of the test functions and are gone before cleanup releases
        // the server.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    void entriesWriteTheirValues_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("value");
        const QString input = QStringLiteral("input patch");
        const QString insertIn = QStringLiteral("insert in");
        const QString direct = QStringLiteral("direct out");
        const QString insertOut = QStringLiteral("insert out");
        struct Row
        {
            // A reference is enough here: the four name strings are locals of this function and
            // outlive the table, and adding a row stores a copy.
            const QString& popup;
            const char* label;
            int value;
        };
        // The same label can carry a different value in each pop-up: ADAT1 is 41 as an insert
        // input but 1 as an insert output, and S1-1 is 25, 1 or 9. Effect inputs are not evenly
        // spaced either: FX1-1 is 121 and FX2-1 is 129, but FX3-1 is 137 and FX4-1 is 139.
        const Row rows[] = {
            {input, "NONE", 0},       {input, "AD1", 1},         {input, "AD16", 16},
            {input, "ADAT1", 41},     {input, "ADAT8", 48},      {input, "S1-1", 25},
            {input, "S1-16", 40},     {input, "USB-1", 57},      {input, "USB-16", 72},
            {input, "FX1-1", 121},    {input, "FX2-2", 130},     {input, "FX3-1", 137},
            {input, "FX4-2", 140},    {input, "2TD-L", 149},     {input, "2TD-R", 150},
            {insertIn, "ADAT1", 41},  {insertIn, "S1-1", 25},    {insertIn, "S1-16", 40},
            {insertIn, "USB-16", 72}, {insertIn, "FX2-1", 129},  {insertIn, "FX4-1", 139},
            {insertIn, "2TD1L", 149}, {insertIn, "2TD1R", 150},  {direct, "NONE", 0},
            {direct, "ADAT-1", 17},   {direct, "ADAT-8", 24},    {direct, "S1-1", 1},
            {direct, "S1-16", 16},    {direct, "USB-1", 33},     {direct, "USB-16", 48},
            {direct, "OMNI1", 97},    {direct, "OMNI4", 100},    {direct, "2TDL", 105},
            {direct, "2TDR", 106},    {insertOut, "NONE", 0},    {insertOut, "ADAT1", 1},
            {insertOut, "S1-1", 9},   {insertOut, "USB-16", 40}, {insertOut, "OMNI4", 44},
            {insertOut, "2TDR", 46},  {insertOut, "FX4-2", 54},
        };
        for (const Row& r : rows)
            QTest::addRow("%s %s", qPrintable(r.popup), r.label)
                << r.popup << QString::fromLatin1(r.label) << r.value;
    }
    void entriesWriteTheirValues()
    {
        QFETCH(QString, popup);
        QFETCH(QString, label);
        QFETCH(int, value);
        auto w = openParts(*m_server);
        // Channel 0 is selected before the choice is made, because the value is read back from
        // channel 0 of the element below.
        selectChannel(*w, *m_server, 0);
        CPopup* p = popupNamed(*w, popup);
        // The pop-up's table is checked first, without writing. For the insert out rows this is
        // the whole test.
        QCOMPARE(valueOf(*p, label), value);
        if (popup == QLatin1String("insert out"))
            return; // the insert-out destination is written by its own handler
        const int element = popup == QLatin1String("input patch") ? kChannelInput
                            : popup == QLatin1String("insert in") ? kChannelInsertInput
                                                                  : kDirectOut;
        // The insert input is read without a parameter name, so the null pointer is an intended
        // case and not a missing entry.
        const char* parameter = popup == QLatin1String("input patch") ? "kChannelIn"
                                : popup == QLatin1String("insert in") ? nullptr
                                                                      : "kDirectOutIndex";
        // Another entry first, so that choosing the entry is a change.
        p->setSelection(p->labelList().indexOf(label) == 1 ? 2 : 1);
        // For AD1, which is entry 1, the step before chose entry 2; for NONE, which is entry 0, it
        // chose entry 1. This selection therefore moves the pop-up, and the value read back comes
        // from it.
        p->setSelection(int(p->labelList().indexOf(label)));
        QCOMPARE(read(*m_server, element, parameter, 0), value);
    }

    void entriesThisConsoleLacksAreGone_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("absent");
        // The counts include the NONE entry and equal the sum of the group sizes tested further
        // down: 1+16+8+16+16+8+2 is 67 for both inputs, 1+8+16+16+4+2 is 47 for direct out, and
        // eight more make 55 for insert out.
        QTest::newRow("input patch")
            << QStringLiteral("input patch") << 67
            << QStringList{"AD17", "AD24", "S2-9", "S4-1", "S6-16", "FX1-3", "FX5-1", "FX8-2"};
        QTest::newRow("insert in")
            << QStringLiteral("insert in") << 67
            << QStringList{"AD17", "S2-16", "S5-1", "FX2-3", "FX6-2", "2TD2L", "2TD3R", "2TA2R"};
        QTest::newRow("direct out") << QStringLiteral("direct out") << 47
                                    << QStringList{"S2-9", "S4-1", "S6-16", "OMNI5", "OMNI8"};
        // With an empty list the loop over absent labels does nothing, so this row rests on the
        // count and on the values being distinct.
        QTest::newRow("insert out") << QStringLiteral("insert out") << 55 << QStringList{};
    }
    void entriesThisConsoleLacksAreGone()
    {
        QFETCH(QString, popup);
        QFETCH(int, count);
        QFETCH(QStringList, absent);
        auto w = openParts(*m_server);
        const CPopup* p = popupNamed(*w, popup);
        QCOMPARE(p->labelList().size(), count);
        for (const QString& label : absent)
            QVERIFY2(!p->labelList().contains(label), qPrintable(label));
        // Every value is written by one entry only.
        QSet<int> values;
        for (int k = 0; k < p->labelList().size(); ++k)
            values.insert(p->calculateValueFromIndex(k));
        // A set drops duplicates, so its size equals the entry count only if no two entries share
        // a value. Two labels of the input patch writing 41 would leave 66 instead of 67.
        QCOMPARE(values.size(), count);
    }

    void popupsGroupAndConfirm_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("confirmKind");
        // A pop-up whose columns the window leaves alone keeps the widget's own.
        const int own = CPopup().columnsCount();
        QTest::newRow("input patch")
            << QStringLiteral("input patch") << QStringLiteral("1;16;8;16;16;8;2") << 8 << 100;
        QTest::newRow("insert in")
            << QStringLiteral("insert in") << QStringLiteral("1;16;8;16;16;8;2") << own << 200;
        QTest::newRow("insert out")
            << QStringLiteral("insert out") << QStringLiteral("1;8;16;16;4;2;8") << own << 500;
        QTest::newRow("direct out")
            << QStringLiteral("direct out") << QStringLiteral("1;8;16;16;4;2") << 8 << 600;
    }
    void popupsGroupAndConfirm()
    {
        QFETCH(QString, popup);
        QFETCH(QString, groups);
        QFETCH(int, columns);
        QFETCH(int, confirmKind);
        auto w = openParts(*m_server);
        const CPopup* p = popupNamed(*w, popup);
        // The group string lists the sizes of the groups in entry order, starting with the single
        // NONE. If an entry is added or removed, the matching number has to change with it, or the
        // groups after it start at the wrong entry.
        QCOMPARE(p->groupOverride(), groups);
        QVERIFY(p->grouping());
        QCOMPARE(p->columnsCount(), columns);
        QCOMPARE(p->popupKind, confirmKind);
    }

    void settingUpTwiceKeepsTheEntries()
    {
        auto w = openParts(*m_server);
        const QStringList labels = w->popupMenu_2_4->labelList();
        // The set-up is run once more on a window that openParts has already prepared. If it
        // removed or added entries again, the labels would no longer match the copy taken before.
        w->setupPatchPopups();
        QCOMPARE(w->popupMenu_2_4->labelList(), labels);
        // Labels alone do not prove enough: a value table that slipped by one position would leave
        // them equal, so one value is checked in each of two pop-ups.
        QCOMPARE(valueOf(*w->popupMenu_2_4, QStringLiteral("ADAT1")), 41);
        QCOMPARE(valueOf(*w->sourcePopup_2, QStringLiteral("ADAT-1")), 17);
    }

    void removingPastTheEndChangesNothing()
    {
        auto w = openParts(*m_server);
        CPopup& p = *w->sourcePopup_2;
        const QStringList labels = p.labelList();
        // Positions start at 0, so the size itself is the first position past the end: with 47
        // entries the last is 46 and this asks for 47. The call after it tries a position far
        // outside.
        p.removeMenuEntry(int(labels.size()));
        p.removeMenuEntry(500);
        QCOMPARE(p.labelList(), labels);
        QCOMPARE(valueOf(p, QStringLiteral("2TDR")), 106);
    }

    void channelSelectorFollowsThePairModes_data()
    {
        QTest::addColumn<int>("pairMode");
        QTest::addColumn<int>("table");
        QTest::newRow("no pairs") << 0 << 50;
        QTest::newRow("inputs paired") << 1 << 51;
        // The console's other pairing value has no table of its own: it still pairs.
        QTest::newRow("other pairing") << 2 << 51;
    }
    void channelSelectorFollowsThePairModes()
    {
        QFETCH(int, pairMode);
        QFETCH(int, table);
        // The mode is written before the window opens, so the first comparison covers the table
        // chosen at opening and the later one covers a change made while it is open.
        QCOMPARE(write(*m_server, kScenePairMode, "kPairMode", 0, pairMode), 0);
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, 0);
        const CPopup& selector = *w->cPopup7;
        // The sign of the table id is left out of the comparison; only its magnitude, 50 or 51,
        // tells the tables apart.
        QCOMPARE(std::abs(selector.tableId()), table);
        QCOMPARE(selector.columnsCount(), 8);
        QCOMPARE(selector.buttonTextColor(), QColor(255, 170, 0));
        QCOMPARE(selector.popupKind, CPopup::kChannelSelector);

        // A pair mode changed on the console gives the selector its table at once.
        QCOMPARE(write(*m_server, kScenePairMode, "kPairMode", 0, pairMode ? 0 : 1), 0);
        runHostLoopFor(10);
        // The change above goes the other way: mode 0 becomes 1 and expects table 51, while modes
        // 1 and 2 both become 0 and expect table 50.
        QCOMPARE(std::abs(selector.tableId()), pairMode ? 50 : 51);
        QCOMPARE(selector.labelList().isEmpty(), false);
    }
    // In the font the window is shown with (the editor's 8 points enlarged to 10), the channel
    // selector and the direct out pop-up show each of their choices whole, in either pair mode.
    void choicesShowWhole_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<int>("pairMode");
        QTest::newRow("channel selector") << "cPopup7" << 0;
        QTest::newRow("channel selector, inputs paired") << "cPopup7" << 1;
        QTest::newRow("direct out") << "sourcePopup_2" << 0;
    }
    void choicesShowWhole()
    {
        QFETCH(QString, popup);
        QFETCH(int, pairMode);
        QCOMPARE(write(*m_server, kScenePairMode, "kPairMode", 0, pairMode), 0);
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, 0);
        // The font has to change before the metrics are taken below, or the labels would be
        // measured in the smaller font.
        NS_Utilities::changeFontPointSize(8, 10, w.get());
        const CPopup* p = w->findChild<CPopup*>(popup);
        QVERIFY(p);
        // An empty list would pass the loop below without measuring anything, so a filled pop-up
        // is required first.
        QVERIFY(p->labelList().size() > 8);
        const QFontMetrics fm(p->font());
        for (const QString& label : p->labelList())
            QVERIFY2(fm.horizontalAdvance(label) <= p->width(), qPrintable(label));
    }
};

APPSERVER_TEST_MAIN(tst_SelectedChannelPopups)
#include "tst_selectedchannelpopups.moc"
