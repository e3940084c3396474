/*
 * Checks the plug-in card's rules with table rows: cells to store first, one write, its result and
 * the cells expected afterwards. plugin_data() builds the rows and runWriteRow() plays them. Knob
 * data must come back unchanged, while the target depends on the card ID stored in the backup
 * slot.
 */
#include "LinkTestRows.h"

// The plug-in card: its target and its knob data. The knob setup that would give each knob its
// limits has no channels on this console, so no knob has limits.

namespace {

constexpr int kOK = RuleFixture::kOK;
constexpr int kRefused = RuleFixture::kSameParam;

Cell pluginParam(const char* param, std::int32_t value)
{
    return at(kPlugin, 0, param, value);
}

// Mixes signs and includes both ends of the signed 16-bit range, so clamping or truncation on a
// bank change would show.
const Cells kKnobData{pluginParam("kPluginKnobData1", 100), pluginParam("kPluginKnobData2", -5),
                      pluginParam("kPluginKnobData3", 32767),
                      pluginParam("kPluginKnobData4", -32768)};

} // namespace

class TestPluginRules : public QObject
{
    Q_OBJECT

private slots:
    void plugin_data();
    void plugin() { runWriteRow(); }
};

void TestPluginRules::plugin_data()
{
    addWriteColumns();
    QTest::newRow("knob data of a knob without limits is stored as written")
        << Cells{} << Recall::None << pluginParam("kPluginKnobData1", 1234) << kOK
        << Cells{pluginParam("kPluginKnobData1", 1234)};
    QTest::newRow("knob data 4 of bank 7 is stored as written")
        << Cells{pluginParam("kPluginBank", 7)} << Recall::None
        << pluginParam("kPluginKnobData4", -900) << kOK
        << Cells{pluginParam("kPluginKnobData4", -900)};
    // The whole set is expected back together with the new bank, so a bank change that touched a
    // single knob would fail.
    QTest::newRow("a bank without knob limits leaves the knob data alone")
        << kKnobData << Recall::None << pluginParam("kPluginBank", 1) << kOK
        << kKnobData + Cells{pluginParam("kPluginBank", 1)};
    QTest::newRow("knob data beyond the bank's four is stored as written")
        << Cells{} << Recall::None << pluginParam("kPluginKnobData5", -77) << kOK
        << Cells{pluginParam("kPluginKnobData5", -77)};
    // Success is reported although the stored value differs from the written one: 2 goes in and 1
    // is kept.
    QTest::newRow("a card of type 9 has target 1 whatever is written")
        << Cells{at(kBackupDIOSlot, 0, "kSlotCardID", 9)} << Recall::None
        << pluginParam("kPluginTarget", 2) << kOK << Cells{pluginParam("kPluginTarget", 1)};
    QTest::newRow("target 1 is refused for any other card")
        << Cells{at(kBackupDIOSlot, 0, "kSlotCardID", 8)} << Recall::None
        << pluginParam("kPluginTarget", 1) << kRefused << Cells{pluginParam("kPluginTarget", 0)};
    QTest::newRow("target 2 is accepted for any other card")
        << Cells{} << Recall::None << pluginParam("kPluginTarget", 2) << kOK
        << Cells{pluginParam("kPluginTarget", 2)};
}

QTEST_GUILESS_MAIN(TestPluginRules)
#include "tst_pluginrules.moc"
