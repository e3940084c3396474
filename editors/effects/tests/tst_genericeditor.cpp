// The generic effect editor: its form, the controls it binds for the effect of a unit, the
// messages of an effect that cannot be edited, the title's name editing and the slave window.
#include "appserver/tests/HostLoop.h"
#include "editors/effects/EffectAddress.h"
#include "editors/effects/EffectButtonGroup.h"
#include "editors/effects/EffectTexts.h"
#include "editors/effects/genericEditor.h"
#include "editors/effects/tests/GenericEditorTestSupport.h"
#include "effectdisplay/FxAddressConversion.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "model/NS_LookupUtility.h"
#include "qt3compat/qmimesourcefactory.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CRadioButton.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLoggingCategory>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// The element number passed to getIndParam and setIndParam for an effect's values. The channel
// argument of those calls is the unit, counted from 0.
constexpr int kEffect = 87;
// The index within kEffect that holds a unit's effect type. Most tests write it before opening the
// window, so that the first build already finds the wanted effect.
constexpr int kEffectType = 49;

// Resolves a parameter name within a named element to its index. write() takes a negative result
// to mean that the name is not known.
int parameter(const char* element, const char* name)
{
    return NS_LookupUtility::parameterIndex(NS_LookupUtility::globalElement(element), name);
}

// The 16 characters of a unit's effect title as the model holds them.
QString storedTitle(TMemAPI& server, int unit)
{
    // The title occupies indexes 0 to 15 of the effect, one character code in each. Blanks at the
    // end are kept, so the result is 16 characters long and a shorter name has to be padded before
    // it is compared.
    QString title;
    for (int i = 0; i < 16; ++i)
        title += QChar(server.getIndParam(kEffect, std::uint32_t(i), unit));
    return title;
}

} // namespace

// The server belongs to the fixture and is made anew for each test, while the windows are locals
// of the test. They are therefore gone before cleanup() destroys the server they were opened on,
// an order that a window kept as a member would break.
class tst_GenericEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // Writes a value by element and parameter name. A QVERIFY that fails here returns from this
    // helper and not from the calling test, so the failure is recorded but the caller runs on
    // without the write.
    void write(const char* element, const char* name, int channel, int value)
    {
        const int global = NS_LookupUtility::globalElement(element);
        QVERIFY(global >= 0 && parameter(element, name) >= 0);
        m_server->setIndParam(global, parameter(element, name), channel, value,
                              TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
    }

    // Opens an editor on the fixture's server. The unit counts from 0, and a slave window is one
    // that carries its own unit, as slaveWindowAnswersItsUnit checks. The caller owns the window.
    std::unique_ptr<genericEditor> open(int unit, bool slave)
    {
        return openGenericEditor(*m_server, unit, slave);
    }

    // Finds a knob's frame by its number, which counts from 1, while effect positions count from
    // 0; callers pass position + 1. The result is null if the form has no such frame.
    QFrame* group(genericEditor& w, int n)
    {
        return w.findChild<QFrame*>(QStringLiteral("dialGroup_%1").arg(n));
    }

private slots:
    void initTestCase()
    {
        // The name lookups and the image library have to be ready before the first test uses them.
        // cleanupTestCase gives both back in the reverse order.
        NS_LookupUtility::AddRef();
        qInitImages_hv2_briscai_resources();
    }
    void cleanupTestCase()
    {
        qCleanupImages_hv2_briscai_resources();
        NS_LookupUtility::Release();
    }
    void init()
    {
        // A fresh server keeps the types, enable flags and undo steps of one test out of the next.
        // cleanup() has already emptied the pointer, so two servers of this fixture do not exist
        // side by side.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    // Checks the bare form, without a unit or a server given to it, so what is hidden here is the
    // state from which a rebuild starts.
    void formAfterConstruction()
    {
        genericEditor w;
        QCOMPARE(w.size(), QSize(802, 452));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.windowTitle(), QStringLiteral("Effect Editor"));
        QCOMPARE(w.font().family(), QStringLiteral("Halvard Dot Font 1"));
        // isHidden() tells whether the widget itself was hidden, which also works here where the
        // window is never shown; isVisible() would be false for all of them. The names must exist,
        // as the result of findChild is used directly.
        for (const char* hidden : {"plyRecGroup", "triggerGroup", "soloGroup", "GR", "tempoGroup",
                                   "GR_51", "rev51Group", "FerruleGroup", "FRotGroup"})
            QVERIFY2(w.findChild<QWidget*>(hidden)->isHidden(), hidden);
        for (const char* shown : {"smallMeter", "largeMeter", "radioInOutMeterGroup", "mix_bypass"})
            QVERIFY2(!w.findChild<QWidget*>(shown)->isHidden(), shown);
        // Shared places.
        QCOMPARE(w.smallMeter->geometry(), w.largeMeter->geometry());
        // The frames compared from here on all belong to the hidden list above. They lie on top of
        // each other, so a rebuild that shows two from one place would have one cover the other.
        QCOMPARE(w.tempoGroup->geometry(), w.FerruleGroup->geometry());
        QCOMPARE(w.tempoGroup->geometry(), w.FRotGroup->geometry());
        QCOMPARE(w.triggerGroup->geometry(), w.plyRecGroup->geometry());
        // Positions alone are compared for this pair, so the two frames may differ in size.
        QCOMPARE(w.GR->pos(), w.GR_51->pos());
    }

    // A bank holds four rows of four groups, 52 pixels apart across and 81 down, starting at 11,
    // 11. Group 7 is in the third column of the second row: 11 + 2 * 52 = 115 and 11 + 81 = 92.
    // Group 17 starts again at the corner of the right bank.
    void dialGroupsInTwoBanks_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("dial");
        // A dial's object name does not follow the group number as the label names do, so it is
        // listed. In these rows a dial on the right is named as the one 16 groups before it, with
        // _2 added: cDial1_3 and cDial1_3_2.
        QTest::newRow("1") << 1 << "leftDialBank" << QPoint(11, 11) << "cDial1";
        QTest::newRow("2") << 2 << "leftDialBank" << QPoint(63, 11) << "cDial1_3";
        QTest::newRow("7") << 7 << "leftDialBank" << QPoint(115, 92) << "cDial1_9";
        QTest::newRow("16") << 16 << "leftDialBank" << QPoint(167, 254) << "cDial1_18";
        QTest::newRow("17") << 17 << "rightDialBank" << QPoint(11, 11) << "cDial1_2";
        QTest::newRow("18") << 18 << "rightDialBank" << QPoint(63, 11) << "cDial1_3_2";
        QTest::newRow("32") << 32 << "rightDialBank" << QPoint(167, 254) << "cDial1_18_2";
    }
    void dialGroupsInTwoBanks()
    {
        QFETCH(int, group);
        QFETCH(QString, bank);
        QFETCH(QPoint, place);
        QFETCH(QString, dial);
        genericEditor w;
        // The fetched variable named group hides the method, hence the this->.
        QFrame* g = this->group(w, group);
        QVERIFY(g);
        QCOMPARE(g->parentWidget()->objectName(), bank);
        // With 46 by 75 pixels a group leaves 6 pixels to its neighbour in both directions.
        QCOMPARE(g->geometry(), QRect(place, QSize(46, 75)));
        auto* d = g->findChild<CDial*>();
        QVERIFY(d);
        QCOMPARE(d->objectName(), dial);
        QVERIFY(g->findChild<QLabel*>(QStringLiteral("textLabel_%1").arg(group)));
        QVERIFY(g->findChild<CLabelDisplay*>(QStringLiteral("valueLabel_%1").arg(group)));
    }

    // Positions count from 0 and the widget names from 1, so position 40 belongs to dialGroup_41.
    // The word None is returned literally for a part that a position does not have; position 67
    // has no part at all.
    void positionsNameTheirGroups_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value");
        QTest::newRow("0") << 0 << "dialGroup_1"
                           << "textLabel_1"
                           << "valueLabel_1";
        QTest::newRow("31") << 31 << "dialGroup_32"
                            << "textLabel_32"
                            << "valueLabel_32";
        QTest::newRow("40") << 40 << "dialGroup_41"
                            << "textLabel_41"
                            << "valueLabel_41";
        QTest::newRow("mix") << 64 << "mixBalanceGroup"
                             << "None"
                             << "mixBalanceLabel";
        QTest::newRow("bypass") << 65 << "bypassButton"
                                << "None"
                                << "None";
        QTest::newRow("tempo") << 66 << "tempoGroup"
                               << "None"
                               << "tempoBPMLabel";
        QTest::newRow("67") << 67 << "None"
                            << "None"
                            << "None";
        QTest::newRow("freeze") << 70 << "plyRecGroup"
                                << "None"
                                << "None";
        QTest::newRow("surround") << 78 << "rev51Group"
                                  << "None"
                                  << "None";
        QTest::newRow("trigger") << 80 << "triggerGroup"
                                 << "None"
                                 << "None";
        QTest::newRow("solo") << 83 << "soloGroup"
                              << "None"
                              << "None";
        QTest::newRow("gr") << 84 << "GR"
                            << "None"
                            << "None";
        QTest::newRow("gr51") << 85 << "GR_51"
                              << "None"
                              << "None";
        QTest::newRow("ferrule") << 88 << "FerruleGroup"
                                 << "None"
                                 << "None";
        QTest::newRow("rotation") << 108 << "FRotGroup"
                                  << "None"
                                  << "None";
        QTest::newRow("109") << 109 << "dialGroup_110"
                             << "textLabel_110"
                             << "valueLabel_110";
    }
    void positionsNameTheirGroups()
    {
        QFETCH(int, position);
        QFETCH(QString, group);
        QFETCH(QString, caption);
        QFETCH(QString, value);
        genericEditor w;
        QString g, c, v;
        // The three strings are output parameters for the frame, its caption and its read-out. The
        // names come from the position alone, so no server or open unit is needed.
        w.getEffectParamString(position, g, c, v);
        QCOMPARE(g, group);
        QCOMPARE(c, caption);
        QCOMPARE(v, value);
    }

    void dialBoundToItsPosition_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("position");
        // A reverb, a delay and a modulation effect.
        QTest::newRow("reverb hall, unit 1, position 0") << 0 << 0 << 0;
        QTest::newRow("mono delay, unit 2, position 1") << 1 << 7 << 1;
        QTest::newRow("chorus, unit 4, position 8") << 3 << 12 << 8;
    }
    void dialBoundToItsPosition()
    {
        QFETCH(int, unit);
        QFETCH(int, type);
        QFETCH(int, position);
        m_server->setIndParam(kEffect, kEffectType, unit, type, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        auto w = open(unit, true);
        QCOMPARE(w->unit(), unit);
        FX_MEMAPI_ADR address;
        // The address is worked out here by the effect display's own conversion, so the dial is
        // compared with a source other than the window that bound it. The address may be used only
        // when the conversion returns 1.
        QCOMPARE(fx_cnvDispToAdrOfs(std::uint8_t(type), std::uint8_t(position), &address), 1);
        auto* dial = group(*w, position + 1)->findChild<CDial*>();
        // The table id holds the unit in the byte above the position, on a base of 0x1000. Unit 3
        // with position 8 gives 0x1000 + 0x300 + 8 = 0x1308.
        QCOMPARE(dial->tableId(), 0x1000 + 256 * unit + position);
        QCOMPARE(int(dial->globalElement()), int(address.element));
        QCOMPARE(int(dial->index()), int(EffectAddress::parameter(address)));
        QCOMPARE(int(dial->channel()), unit);
        // The named address starts with the unit as two digits, counted from 0, so unit 3 begins
        // with "03".
        QCOMPARE(dial->namedAddress().left(2), QStringLiteral("0%1").arg(unit));
        QVERIFY(!group(*w, position + 1)->isHidden());
        QVERIFY(!w->mix_bypass->isHidden());
    }

    void twoWordKnobFollowsBothWords_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("pairOffset");
        // The delay time (up to 27300) spans two words; the reverb time is one word.
        QTest::newRow("mono delay time") << 7 << 0 << 1;
        QTest::newRow("reverb time") << 0 << 0 << 0;
    }
    void twoWordKnobFollowsBothWords()
    {
        QFETCH(int, type);
        QFETCH(int, position);
        QFETCH(int, pairOffset);
        m_server->setIndParam(kEffect, kEffectType, 0, type, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        auto w = open(0, false);
        // The offset tells the knob where the other word of its value lies: 1 for the neighbouring
        // index, 0 for a value held in one word.
        QCOMPARE(w->paramDial[position]->subAddressOffset(), pairOffset);
    }

    void groupsShowAsTheEffectDisplaySays_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("firstCaption");
        QTest::newRow("reverb hall") << 0 << "REV TIME";
        QTest::newRow("mono delay") << 7 << "DELAY";
        QTest::newRow("chorus") << 12 << "FREQ.";
    }
    void groupsShowAsTheEffectDisplaySays()
    {
        QFETCH(int, type);
        QFETCH(QString, firstCaption);
        // A unit other than the first shows that the window asks for its own unit and not for unit
        // 0.
        const int unit = 1;
        m_server->setIndParam(kEffect, kEffectType, unit, type, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        auto w = open(unit, true);
        QCOMPARE(w->textLabel[0]->text(), firstCaption);
        int shown = 0;
        for (int p = 0; p < 32; ++p) {
            // The server's own answer decides which groups are expected to show, so the test needs
            // no list of knobs for each type.
            const bool hidden = m_server->isHiddenFxParam(unit, p);
            QCOMPARE(group(*w, p + 1)->isHidden(), hidden);
            shown += hidden ? 0 : 1;
        }
        // Every type has knobs, and none of these fills both banks.
        QVERIFY(shown > 0);
        QVERIFY(group(*w, 32)->isHidden());
    }

    // Two conditions block editing, and each has its own message: the unit's utility flag being
    // off, and the enable flag of the type being off. The chorus rows show that the enable flag
    // counts for a type other than the add-ons too. An empty message stands for an editable
    // effect.
    void anEffectThatCannotBeEdited_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("utility");
        QTest::addColumn<int>("addOn");
        QTest::addColumn<QString>("message");
        QTest::newRow("utility off") << 0 << 0 << 1 << "This Effect Disappeared!";
        QTest::newRow("add-on type not enabled") << 57 << 1 << 0 << "This Effect is not installed!";
        QTest::newRow("add-on type enabled") << 57 << 1 << 1 << "";
        QTest::newRow("chorus, its enable flag off")
            << 12 << 1 << 0 << "This Effect is not installed!";
        QTest::newRow("chorus enabled") << 12 << 1 << 1 << "";
    }
    void anEffectThatCannotBeEdited()
    {
        QFETCH(int, type);
        QFETCH(int, utility);
        QFETCH(int, addOn);
        QFETCH(QString, message);
        // An add-on type goes into a unit only while it is enabled.
        write("kEffectAddOnEnable", "kAddOnEnable", type, 1);
        m_server->setIndParam(kEffect, kEffectType, 0, type, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        // Makes sure that the server took the type; otherwise the messages below would be checked
        // for a different effect.
        QCOMPARE(m_server->getIndParam(kEffect, kEffectType, 0), type);
        write("kEffect", "kEffectUtility", 0, utility);
        // The row's flags are written after the type is in the unit and before the window opens,
        // giving the case of an effect that was loaded while enabled and disabled later.
        write("kEffectAddOnEnable", "kAddOnEnable", type, addOn);
        auto w = open(0, false);
        const bool editable = message.isEmpty();
        QCOMPARE(!w->validMessageBox->isHidden(), !editable);
        QCOMPARE(!w->libraryGroup->isHidden(), editable);
        QCOMPARE(!w->mix_bypass->isHidden(), editable);
        if (!editable)
            QCOMPARE(w->validMessageBox->text(), message);
        // The knobs are checked just for an effect that cannot be edited, because for an editable
        // one the type decides which of them show.
        for (int n = 1; n <= 32; ++n)
            if (!editable)
                QVERIFY(group(*w, n)->isHidden());
    }

    void utilityTurnedOffWhileOpen()
    {
        write("kEffect", "kEffectUtility", 0, 1);
        auto w = open(0, false);
        QVERIFY(w->validMessageBox->isHidden());
        write("kEffect", "kEffectUtility", 0, 0);
        // The window learns of the change through the host loop and not inside the write, so the
        // test has to run the loop until the message appears or the time is up.
        QVERIFY(runHostLoopUntil([&] { return !w->validMessageBox->isHidden(); }, 2000));
        QCOMPARE(w->validMessageBox->text(), QStringLiteral("This Effect Disappeared!"));
        QVERIFY(w->mix_bypass->isHidden());
        QVERIFY(group(*w, 1)->isHidden());
    }

    // The captions prove the rebuild: a fresh unit holds a reverb whose first knob reads REV TIME,
    // and type 12 makes it FREQ. The dial must keep the table id of unit 0, position 0.
    void typeChangeRebuildsTheWindow()
    {
        auto w = open(0, false);
        QCOMPARE(w->textLabel[0]->text(), QStringLiteral("REV TIME"));
        m_server->setIndParam(kEffect, kEffectType, 0, 12, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        QVERIFY(runHostLoopUntil([&] { return w->textLabel[0]->text() == "FREQ."; }, 2000));
        QCOMPARE(w->effectLabel1->text(), QStringLiteral("CHORUS"));
        auto* dial = group(*w, 1)->findChild<CDial*>();
        QCOMPARE(dial->tableId(), 0x1000);
    }

    void effectLoadedOffTheQtThreadRebuildsOnIt()
    {
        auto w = open(0, false);
        // A text that no effect uses marks the label, so a rebuild shows by overwriting it.
        w->textLabel[0]->setText(QStringLiteral("stale"));
        genericEditor* window = w.get();
        std::thread loader([window] { window->effectLoaded(0); });
        loader.join();
        // The loader thread has finished, but this thread has not run its event loop since, so the
        // text must still be the mark. The widgets are touched only once QTRY_COMPARE lets events
        // through.
        QCOMPARE(w->textLabel[0]->text(), QStringLiteral("stale"));
        QTRY_COMPARE(w->textLabel[0]->text(), QStringLiteral("REV TIME"));
        // On the Qt thread the server's signal rebuilds at once.
        w->textLabel[0]->setText(QStringLiteral("stale"));
        emit m_server->effectLoaded(0);
        QCOMPARE(w->textLabel[0]->text(), QStringLiteral("REV TIME"));
    }

    // Flat returns six band values to their defaults. The gain at index 19 is cleared to 0 as well
    // when the low band's type at index 16 is 1, a shelf, but is left alone when it is 2, a
    // filter.
    void ferruleFlat_data()
    {
        QTest::addColumn<int>("lowType");
        QTest::addColumn<bool>("lowGainCleared");
        QTest::newRow("low band a shelf") << 1 << true;
        QTest::newRow("low band a filter") << 2 << false;
    }
    void ferruleFlat()
    {
        QFETCH(int, lowType);
        QFETCH(bool, lowGainCleared);
        constexpr int kFerrule = 56;
        write("kEffectAddOnEnable", "kAddOnEnable", kFerrule, 1);
        m_server->setIndParam(kEffect, kEffectType, 0, kFerrule, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        QCOMPARE(m_server->getIndParam(kEffect, kEffectType, 0), kFerrule);
        auto w = open(0, false);
        // The indexes of the values that Flat puts back to their defaults. Index 19, the low
        // band's gain, is kept out of the list because its result depends on the band's type.
        const int bands[] = {18, 22, 26, 30, 34, 38};
        auto raw = [&](int index) {
            return m_server->getIndParam(kEffect, std::uint32_t(index), 0);
        };
        m_server->setIndParam(kEffect, 16, 0, lowType, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        QCOMPARE(raw(16), lowType);
        // Each value is moved 3 away from its default first; a value already at its default could
        // not show that Flat had done anything.
        for (int index : bands)
            m_server->setIndParam(kEffect, index, 0,
                                  m_server->getIndParamDefault(kEffect, std::uint32_t(index), 0) +
                                      3,
                                  TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        m_server->setIndParam(kEffect, 19, 0, 5, TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        // The gain is read back instead of assumed to be 5, so the filter row compares with what
        // the server really held before Flat.
        const int lowGain = raw(19);
        const int undoSteps = m_server->undoData().size();

        w->handle_FerruledoFlat();
        for (int index : bands)
            QCOMPARE(raw(index), m_server->getIndParamDefault(kEffect, std::uint32_t(index), 0));
        QCOMPARE(raw(19), lowGainCleared ? 0 : lowGain);
        // The whole of Flat counts as one undo step, although it changes several values.
        QCOMPARE(m_server->undoData().size(), undoSteps + 1);
    }

    // With another effect in the unit the same handler must change nothing and add no undo step.
    // The value is set one above what it was, so that a return to the old value would show.
    void flatOnlyForTheFerrule()
    {
        auto w = open(0, false);
        const int before = m_server->getIndParam(kEffect, 18, 0);
        m_server->setIndParam(kEffect, 18, 0, before + 1, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        const int undoSteps = m_server->undoData().size();
        w->handle_FerruledoFlat();
        QCOMPARE(m_server->getIndParam(kEffect, 18, 0), before + 1);
        QCOMPARE(m_server->undoData().size(), undoSteps);
    }

    void bypassKeyIsLeftAsItIs()
    {
        // Its frame goes; the key itself is not a group of the rebuild's.
        auto w = open(0, false);
        write("kEffect", "kEffectUtility", 0, 0);
        QVERIFY(runHostLoopUntil([&] { return w->mix_bypass->isHidden(); }, 2000));
        // isHidden() answers for the key's own flag and not for that of its parent, so it stays
        // false while the hidden frame keeps the key out of sight.
        QVERIFY(!w->bypassButton->isHidden());
    }

    // Types 58 and 60 stand for the Halo effects, whose first read-out has to be drawn again after
    // a change of room size. The reverb is the counterexample that must be left alone.
    void roomSizeRedrawsTheFirstKnobOfAHalo_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("redrawn");
        QTest::newRow("Halo hall") << 58 << true;
        QTest::newRow("Halo plate") << 60 << true;
        QTest::newRow("reverb hall") << 0 << false;
    }
    void roomSizeRedrawsTheFirstKnobOfAHalo()
    {
        QFETCH(int, type);
        QFETCH(bool, redrawn);
        write("kEffectAddOnEnable", "kAddOnEnable", type, 1);
        m_server->setIndParam(kEffect, kEffectType, 0, type, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        QCOMPARE(m_server->getIndParam(kEffect, kEffectType, 0), type);
        auto w = open(0, false);
        const QString shown = w->valueLabel[0]->text();
        // An empty read-out would make the comparison at the end say little, so a real text is
        // required before it is overwritten with the mark.
        QVERIFY(!shown.isEmpty());
        w->valueLabel[0]->setText(QStringLiteral("stale"));
        w->handle_HALORSizeChanged(0);
        QCOMPARE(w->valueLabel[0]->text(), redrawn ? shown : QStringLiteral("stale"));
    }

    void titleEditing()
    {
        auto w = open(0, false);
        const QString before = storedTitle(*m_server, 0);
        // The title reaches the edit through the event loop, so the test waits for it. Both sides
        // are trimmed because the stored title is padded with blanks.
        QTRY_COMPARE(w->effectNameEdit->text().trimmed(), before.trimmed());
        w->effectNameEdit->setText(QStringLiteral("Mine"));
        // Setting a text from code does not count as an edit by the user, so the modified flag is
        // set by hand to stand for typing.
        w->effectNameEdit->setModified(true);
        // Giving up must bring the stored title back into the edit and leave the model untouched;
        // accepting, further down, must store it.
        emit w->effectNameEdit->abortEdit();
        QCOMPARE(w->effectNameEdit->text().trimmed(), before.trimmed());
        QCOMPARE(storedTitle(*m_server, 0), before);
        w->effectNameEdit->setText(QStringLiteral("Mine"));
        w->effectNameEdit->setModified(true);
        emit w->effectNameEdit->acceptEdit();
        // The stored name fills its 16 places, so Mine is followed by twelve blanks.
        QCOMPARE(storedTitle(*m_server, 0), QStringLiteral("Mine").leftJustified(16));
    }

    // Type 68 is the first number past the last type. Numbers outside the types, negative ones
    // included, must give an empty text.
    void effectTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("io");
        QTest::newRow("reverb hall, one in and two out") << 0 << "1IN/2OUT";
        QTest::newRow("chorus, two in and two out") << 12 << "2IN/2OUT";
        QTest::newRow("beyond the last type") << 68 << "";
        QTest::newRow("far beyond") << 255 << "";
        QTest::newRow("negative") << -1 << "";
    }
    void effectTexts()
    {
        QFETCH(int, type);
        QFETCH(QString, io);
        QCOMPARE(EffectTexts::ioText(*m_server, type), io);
    }

    void unitNames()
    {
        m_server->setIndParam(kEffect, kEffectType, 2, 12, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        QCOMPARE(EffectTexts::unitTypeName(*m_server, 2).trimmed(), QStringLiteral("CHORUS"));
        write("kEffect", "kEffectUtility", 2, 0);
        // The text is compared untrimmed, with its blank at the end, while the type name above is
        // trimmed first.
        QCOMPARE(EffectTexts::unitTypeName(*m_server, 2), QStringLiteral("Not Work !! "));
        // A unit the console does not have has no name.
        QCOMPARE(EffectTexts::unitTypeName(*m_server, 4), QString());
    }

    // A value the console shows as a picture (a note value, a ratio) reaches the read-out as
    // that picture, not as the picture's file name.
    void pictureValuesShowThePicture_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("caption");
        QTest::newRow("mono delay note") << 7 << "NOTE";
        QTest::newRow("chorus note") << 12 << "NOTE";
    }
    void pictureValuesShowThePicture()
    {
        QFETCH(int, type);
        QFETCH(QString, caption);
        m_server->setIndParam(kEffect, kEffectType, 1, type, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        auto w = open(1, true);
        // The type is taken from the low byte of the stored value, so bits above it do not disturb
        // the comparison.
        QCOMPARE(m_server->getIndParam(kEffect, kEffectType, 1) & 0xFF, type);
        int found = -1;
        // Finds the first visible knob with the wanted caption instead of fixing its position.
        // Hidden knobs are passed over, as their labels do not count for the effect shown.
        for (int i = 0; i < 32 && found < 0; ++i)
            if (!w->dialGroup[i]->isHidden() && w->textLabel[i]->text() == caption)
                found = i;
        // The captions are gathered just for the failure message, so that a knob not found is
        // reported with the names that were there.
        QStringList captions;
        for (QLabel* l : w->textLabel)
            captions << l->text();
        QVERIFY2(found >= 0, qPrintable(captions.join(QLatin1Char('|'))));
        for (int value : {0, 1, 5}) {
            w->paramDial[found]->setValue(value);
            const QString text = w->valueLabel[found]->text();
            QVERIFY2(!text.endsWith(QLatin1String(".png")), qPrintable(text));
            // The absence of a .png name is not enough, since an empty read-out would pass that
            // too; the label must hold a picture as well.
            QVERIFY(!w->valueLabel[found]->pixmap().isNull());
            QCOMPARE(w->valueLabel[found]->pixmap().height(), 13);
        }
    }

    // Every picture a value may show is in the image library, as high as a read-out: the
    // notes of a delay (from 0) and of a modulation (from 100), the ratios (from 200).
    void valuePicturesAreInTheImageLibrary_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("delay notes") << 0 << 14;
        QTest::newRow("modulation notes") << 100 << 112;
        QTest::newRow("ratios") << 200 << 215;
    }
    void valuePicturesAreInTheImageLibrary()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        for (int n = first; n <= last; ++n) {
            // The picture's file name is its number padded to three digits: 7 gives 007.png and
            // 112 gives 112.png.
            const QString name = QString::asprintf("%03d.png", n);
            const QPixmap pm = qPixmapFromMimeSource(name);
            QVERIFY2(!pm.isNull(), qPrintable(name));
            QCOMPARE(pm.height(), 13);
        }
    }

    // Opened by the window management, which enlarges the form's 8-point fonts to 10 points,
    // the console's eight-character names and values still fit their read-outs.
    void eightCharactersFitTheReadOuts_data()
    {
        QTest::addColumn<QString>("text");
        // The text also serves as the row's name, so a failure names the text that did not fit.
        // Blanks at the ends are trimmed before measuring.
        for (const char* text : {"REV TIME", "HI.RATIO", "LO.RATIO", "E/R BAL.", " 500.0ms",
                                 "120 BPM", " 8.00kHz", "MOD.DLY", "-12.5dB", "DENSITY", "REC MODE",
                                 "LOOP NUM", "PLY MODE", "MIDI TRG", "2729.2ms", "CMP.THRE"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }
    void eightCharactersFitTheReadOuts()
    {
        QFETCH(QString, text);
        auto w = open(0, false);
        // The larger fonts are applied here by hand because open() does not go through the window
        // management. The labels must be measured after this, in the fonts they then have.
        NS_Utilities::changeFontPointSize(8, 10, w.get());
        NS_Utilities::changeFontPointSize(14, 20, w.get());
        QList<QLabel*> labels;
        for (int i = 0; i < 32; ++i)
            labels << w->textLabel[i] << w->valueLabel[i];
        labels << w->mixBalanceLabel << w->tempoBPMLabel;
        for (QLabel* l : labels) {
            const int width = QFontMetrics(l->font()).horizontalAdvance(text.trimmed());
            // contentsRect() leaves out the label's frame, so the width compared is the one really
            // free for text.
            QVERIFY2(width <= l->contentsRect().width(),
                     qPrintable(QStringLiteral("%1: %2 > %3")
                                    .arg(l->objectName())
                                    .arg(width)
                                    .arg(l->contentsRect().width())));
            QVERIFY2(QFontMetrics(l->font()).height() <= l->height(), qPrintable(l->objectName()));
        }
    }

    // The unit selectors' buttons are numbered as the units they choose.
    void unitButtonsNumberedByTheirUnit()
    {
        genericEditor w;
        for (EffectButtonGroup* g : {w.radioButtonGroupQuillon, w.radioButtonGroup}) {
            // Ids count from 0, while the object names count from 1: id 0 belongs to the button
            // whose name ends in _1, and its onValue is 0.
            for (int id = 0; id < g->count(); ++id) {
                auto* b = qobject_cast<CRadioButton*>(g->find(id));
                QVERIFY(b);
                QCOMPARE(b->onValue(), id);
                QVERIFY(b->objectName().endsWith(QStringLiteral("_%1").arg(id + 1)));
            }
        }
        // The loop above would pass for a group without buttons, so the counts are checked as
        // well.
        QCOMPARE(w.radioButtonGroupQuillon->count(), 4);
        QCOMPARE(w.radioButtonGroup->count(), 8);
    }

    // The window management binds the window before its rebuild gives the dials their
    // addresses: a dial still without one is bound quietly, and every dial that has one names
    // a parameter.
    void dialsOfASlaveWindowNameTheirParameters()
    {
        // The message handler is a plain function pointer and its lambda can capture nothing, so
        // the list has to be static. It therefore outlives the test and is cleared before use.
        static QStringList messages;
        messages.clear();
        // The warnings looked for are debug messages of this category, so it is switched on before
        // the window opens; otherwise the list could stay empty and the check would prove nothing.
        QLoggingCategory::setFilterRules(QStringLiteral("briscai.widgets.debug=true"));
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& m) { messages << m; });
        m_server->setIndParam(kEffect, kEffectType, 2, 7, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        auto w = open(2, true);
        // The handler is put back before the first QVERIFY2, because a failing check returns at
        // once and would leave later messages going into the list.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        for (const QString& m : messages)
            QVERIFY2(!m.contains(QLatin1String("names no parameter")), qPrintable(m));
        // A hidden group's dial may keep the binding of the window's first rebuild.
        for (int i = 0; i < 32; ++i)
            if (!w->dialGroup[i]->isHidden())
                QCOMPARE(int(w->paramDial[i]->channel()), 2);
        QVERIFY(!w->paramDial[0]->namedAddress().isEmpty());
    }

    // A window that is not a slave has no effectUnitId property and shows the working library
    // button. A slave carries its unit in that property and shows the disabled button in place of
    // the other.
    void slaveWindowAnswersItsUnit()
    {
        auto follower = open(0, false);
        QVERIFY(!follower->property("effectUnitId").isValid());
        QVERIFY(!follower->ge_libraryButton->isHidden());
        QVERIFY(follower->ge_libraryButtonDisable->isHidden());
        auto slave = open(2, true);
        QCOMPARE(slave->property("effectUnitId").toInt(), 2);
        // The property has to answer through a plain QObject pointer too, for callers that do not
        // know the editor's class.
        QCOMPARE(static_cast<QObject*>(slave.get())->property("effectUnitId").toInt(), 2);
        QVERIFY(slave->ge_libraryButton->isHidden());
        QVERIFY(!slave->ge_libraryButtonDisable->isHidden());
    }
};

QTEST_MAIN(tst_GenericEditor)
#include "tst_genericeditor.moc"
