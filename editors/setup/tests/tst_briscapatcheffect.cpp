// The patch editor's effect page on a console server, without its window: a route chosen in an
// output pop-up is written into the destination's patch parameter (and so to the console), a
// destination's value shows as the chosen route, the input pop-ups follow their effect inputs,
// the type names follow the units, the pop-ups' confirmations and the console's pair mode.
#include "ElementNumbers.h"
#include "editors/setup/BriscaPatchEffect.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "server/CSimpleNotifier.h"
#include "server/tests/ServerTestSupport.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/CPopupLabel.h"
#include "widgets/tests/ConsoleModelKit.h"
#include "widgets/tests/QuestionAnswerer.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

// Lets QTest carry Bytes in a data column and QFETCH take it out again. The macro has to stand at
// global scope.
Q_DECLARE_METATYPE(Bytes)

namespace {

// Parameter indexes within kEffect, both read by the page for the name it shows for a unit;
// typeNamesFollowTheUnits() sets them.
constexpr int kEffectType = 49;
constexpr int kEffectUtility = 53;

// One patch as the tests write or expect it: the destination's element and channel, and the value
// held there at parameter index 0. A value of 0 means nothing is patched.
struct Patch
{
    int element;
    int channel;
    int value;
};

} // namespace

// Placed after the unnamed namespace because the macro needs the complete type and must itself
// stand at global scope.
Q_DECLARE_METATYPE(Patch)

class tst_BriscaPatchEffect : public QObject, public ConsoleModelKit
{
    Q_OBJECT

    std::unique_ptr<BriscaPatchEffect> m_page;
    // Collects what the server sends through the transport it is given in outputChoiceOnTheWire();
    // the other tests do not use it.
    SentMessages m_sent;

    // The page bound as the patch editor binds it: its children given the server, then set up.
    BriscaPatchEffect& page()
    {
        // The page is made on first use, so each test decides what it exercises. Parameters set
        // before the first call are read while the page is being set up; changes made after it
        // have to reach the page through its notifiers.
        if (!m_page) {
            m_page = std::make_unique<BriscaPatchEffect>();
            m_server->assignServerChannel(m_page.get(), 0);
            m_page->postInitialize(*m_server, nullptr);
            settle();
        }
        return *m_page;
    }
    // Looking up a pop-up also builds the page if there is none yet, so values the page should
    // find at set-up must be in the model before this call. An unknown name gives null.
    CPopup* popup(const char* name) { return page().findChild<CPopup*>(QLatin1String(name)); }
    void settle()
    {
        // The host loop runs first and Qt's queued events after it, so that events posted during
        // the loop are handled too before a test looks at the page.
        runHostLoopFor(20);
        QCoreApplication::processEvents();
    }
    // A change that arrives from the console: it is shown, never sent back.
    void fromConsole(int element, int index, int channel, int value)
    {
        // The channel is passed as -1 - channel: channel 0 becomes -1 and channel 50 becomes -51.
        // The offset of one keeps channel 0 negative as well.
        m_server->setIndParamAndDirty(element, index, -1 - channel, value,
                                      TMemAPI::dirtyAllWOhvFlags());
        settle();
    }
    // The user opens the pop-up and clicks the cell with that text, answering a question
    // with Yes unless an answerer is given; false without such a cell.
    bool choose(CPopup* p, const QString& text, QuestionAnswerer* answerer = nullptr)
    {
        // The answerer has to exist before the cell is clicked, because the question comes up
        // within this function and the tests read the answerer as soon as it returns.
        QuestionAnswerer yes(QMessageBox::Yes, m_server.get());
        if (!answerer)
            answerer = &yes;
        p->click();
        // A guarded pointer, as the window can be deleted while this function still runs. It is
        // null when the click opened no window.
        QPointer<CPopupItem> item = p->openWindow();
        if (!item)
            return false;
        // Labels and cells share one index. The comparison is on the exact text and the first
        // match wins, so a test has to give the name as currently shown, which changes with the
        // pair mode.
        for (int k = 0; k < item->labels().size(); ++k) {
            if (item->cell(k)->text() == text) {
                item->cell(k)->click();
                // Carries out pending deleteLater() calls now. Otherwise a window closed by the
                // click could still be there when the same pop-up is opened again.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // Leaves at once: the window may be gone by now, and another turn of the loop
                // would read its labels.
                return true;
            }
        }
        // Nothing matched, so the window is closed here and does not stay open into the next step
        // of the test.
        item->close();
        return false;
    }
    // Mind the order of arguments: channel before index here, index before channel in param(),
    // setQuietly() and fromConsole().
    std::int32_t patchOf(int element, int channel, int index = 0)
    {
        return param(element, index, channel);
    }

    // Nothing patched where the page routes, as a console cleared of its patches.
    void clearDestinations()
    {
        // The channel counts come from the server, so the loop covers what the console model
        // really has. Starting from 0 matters to the tests: a leftover patch would show as a route
        // where NONE is expected, or bring up a question about a destination meant to be free.
        for (int element : {kChannelInput, kChannelInsertInput, kBusInsertInput, kAUXInsertInput,
                            kMatrixInsertInput, kStereoInsertInput})
            for (int c = 0; c < int(m_server->getNumChannels(std::uint32_t(element))); ++c)
                setQuietly(element, 0, c, 0);
        // An effect unit is the channel here and its input the parameter index, so input 2 of
        // effect 3 is index 1 on channel 2.
        for (int unit = 0; unit < int(m_server->getNumChannels(kEffectInput)); ++unit)
            for (int input = 0; input < 8; ++input)
                setQuietly(kEffectInput, input, unit, 0);
    }

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    void cleanupTestCase() { qCleanupImages_hv2_briscai_resources(); }
    void init()
    {
        // Each test gets a new server, cleared while no page exists yet, so the page first sees
        // the cleared patches together with whatever the test adds.
        startServer();
        clearDestinations();
    }
    void cleanup()
    {
        // The page is bound to the server and so has to be destroyed before the server stops.
        m_page.reset();
        stopServer();
    }

    void formBeforeBinding()
    {
        BriscaPatchEffect unbound;
        QCOMPARE(unbound.objectName(), QStringLiteral("BriscaPatchEffect"));
        QCOMPARE(unbound.windowTitle(), QStringLiteral("Form2"));
        QCOMPARE(unbound.ep_ef1_insert->text(), QStringLiteral("NONE"));
        QCOMPARE(unbound.effect1_name->text(), QStringLiteral("EFFECT 1 NAME"));
        QCOMPARE(unbound.quillon_effect3_name->text(), QStringLiteral("EFFECT3 NAME"));
        QVERIFY(unbound.width() >= 675 && unbound.height() >= 520);
        // Unbound, a choice patches nothing.
        unbound.selectEffOut(3, unbound.ep_ef1_out1);
        unbound.handle_pairModeChange(0);
        // The pop-up tables are filled by postInitialize() and not by the constructor, so they are
        // still empty here.
        QVERIFY(unbound.outputPopups().isEmpty());
    }

    void pictureAndLibraryKey()
    {
        BriscaPatchEffect& p = page();
        const QBrush brush = p.ep_effectPatch_background->palette().brush(QPalette::Window);
        // The texture has the size of the widget that carries it, so the picture appears once and
        // is not tiled.
        QCOMPARE(brush.texture().size(), QSize(357, 407));
        QCOMPARE(p.ep_effectPatch_background->size(), QSize(357, 407));
        QCOMPARE(p.open_effect_library_button->pos(), QPoint(290, 17));
    }

    // The owner index is a base for the unit plus the port: the bases are 0, 8, 16 and 18 for
    // effects 1 to 4, so effect 4 out 2 is 18 + 1 = 19. The confirmation code is 400 for outputs
    // or 300 for inputs, plus ten per unit, plus the port: effect 3 out 2 gives 400 + 20 + 1 =
    // 421.
    void popupsKnowTheirPorts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ownerIndex");
        QTest::addColumn<int>("confirmCode");
        QTest::addColumn<bool>("output");
        QTest::newRow("effect 1 out 1") << "ep_ef1_out1" << 0 << 400 << true;
        QTest::newRow("effect 1 out 2") << "ep_ef1_out2" << 1 << 401 << true;
        QTest::newRow("effect 2 out 1") << "ep_ef2_out1" << 8 << 410 << true;
        // The object names do not follow the effect numbers: ep_ef2_out5 belongs to effect 3 and
        // ep_ef2_out8 to effect 4. Go by the owner index when looking for a port.
        QTest::newRow("effect 3 out 2") << "ep_ef2_out5" << 17 << 421 << true;
        QTest::newRow("effect 4 out 2") << "ep_ef2_out8" << 19 << 431 << true;
        QTest::newRow("effect 1 in 1") << "ep_ef1_insert" << 0 << 300 << false;
        QTest::newRow("effect 2 in 2") << "ep_ef1_insert_3_2" << 9 << 311 << false;
        QTest::newRow("effect 4 in 1") << "ep_ef1_insert_6_2" << 18 << 330 << false;
    }
    void popupsKnowTheirPorts()
    {
        QFETCH(QString, name);
        QFETCH(int, ownerIndex);
        QFETCH(int, confirmCode);
        QFETCH(bool, output);
        CPopup* p = popup(qPrintable(name));
        QVERIFY(p);
        QCOMPARE(p->ownerIndex, ownerIndex);
        QCOMPARE(p->popupKind, confirmCode);
        QCOMPARE(p->buttonTextColor(), QColor(255, 170, 0));
        // Outputs are keyed by the value they write into a destination, which is 121 plus the
        // owner index: effect 2 out 1 is found under 121 + 8 = 129. Inputs are keyed by the plain
        // owner index.
        if (output)
            QCOMPARE(page().outputPopups().value(121 + ownerIndex), p);
        else
            QCOMPARE(page().inputPopups().value(ownerIndex), p);
    }

    // The entries this console has: the outputs reach the 32 channels, the stereo inputs, the
    // inserts of the 32 channels, the buses, eight AUX and the stereo; the inputs take AUX 1 to
    // 8 and the same inserts.
    void menusKeepTheConsolesEntries()
    {
        CPopup* out = popup("ep_ef1_out1");
        out->click();
        // The labels are copied before the window is closed, as the window may not outlive the
        // close.
        const QStringList outs = out->openWindow()->labels();
        out->openWindow()->close();
        // NONE, 32 channels, 8 stereo input sides, 32 channel inserts, 8 bus inserts, 8 AUX
        // inserts and 2 stereo inserts: 1 + 32 + 8 + 32 + 8 + 8 + 2 = 91.
        QCOMPARE(outs.size(), 91);
        QCOMPARE(outs.at(0), QStringLiteral("NONE"));
        QCOMPARE(outs.at(32), QStringLiteral("CH32"));
        QCOMPARE(outs.at(33), QStringLiteral("STIN1L"));
        QCOMPARE(outs.at(41), QStringLiteral("INSCH1"));
        QCOMPARE(outs.at(72), QStringLiteral("INSCH32"));
        QCOMPARE(outs.at(73), QStringLiteral("INSBUS1"));
        QCOMPARE(outs.at(88), QStringLiteral("INSAUX8"));
        QCOMPARE(outs.mid(89), QStringList({"INSSTL", "INSSTR"}));

        CPopup* in = popup("ep_ef1_insert_4_2");
        in->click();
        const QStringList ins = in->openWindow()->labels();
        in->openWindow()->close();
        // NONE, 8 AUX, 32 channel inserts, 8 bus inserts, 8 AUX inserts and 2 stereo inserts: 1 +
        // 8 + 32 + 8 + 8 + 2 = 59.
        QCOMPARE(ins.size(), 59);
        QCOMPARE(ins.at(8), QStringLiteral("AUX8"));
        QCOMPARE(ins.at(9), QStringLiteral("INSCH1"));
        QCOMPARE(ins.at(40), QStringLiteral("INSCH32"));
        QCOMPARE(ins.at(41), QStringLiteral("INSBUS1"));
        QCOMPARE(ins.mid(57), QStringList({"INSSTL", "INSSTR"}));
    }

    // The value written depends only on the output, and the choice picks only the destination.
    // Across the rows the eight outputs give 121, 122, 129, 130, 137, 138, 139 and 140.
    void outputChoiceWritesTheDestination_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<Patch>("written");
        QTest::newRow("effect 1 out 1 to CH3") << "ep_ef1_out1"
                                               << "CH3" << Patch{kChannelInput, 2, 121};
        // The stereo inputs follow the 32 channels within the same element, so the left side of ST
        // IN 1 is channel 32 counted from 0.
        QTest::newRow("effect 1 out 2 to ST IN 1 L") << "ep_ef1_out2"
                                                     << "STIN1L" << Patch{kChannelInput, 32, 122};
        QTest::newRow("effect 2 out 1 to CH1's insert")
            << "ep_ef2_out1"
            << "INSCH1" << Patch{kChannelInsertInput, 0, 129};
        QTest::newRow("effect 2 out 2 to CH32's insert")
            << "ep_ef2_out2"
            << "INSCH32" << Patch{kChannelInsertInput, 31, 130};
        QTest::newRow("effect 3 out 1 to bus 8's insert")
            << "ep_ef2_out4"
            << "INSBUS8" << Patch{kBusInsertInput, 7, 137};
        QTest::newRow("effect 3 out 2 to AUX 1's insert")
            << "ep_ef2_out5"
            << "INSAUX1" << Patch{kAUXInsertInput, 0, 138};
        QTest::newRow("effect 4 out 1 to AUX 8's insert")
            << "ep_ef2_out7"
            << "INSAUX8" << Patch{kAUXInsertInput, 7, 139};
        QTest::newRow("effect 4 out 2 to the stereo's right insert")
            << "ep_ef2_out8"
            << "INSSTR" << Patch{kStereoInsertInput, 1, 140};
    }
    void outputChoiceWritesTheDestination()
    {
        QFETCH(QString, name);
        QFETCH(QString, choice);
        QFETCH(Patch, written);
        CPopup* p = popup(qPrintable(name));
        // Cleared once the page is set up and before the choice, so a mark found afterwards comes
        // from the choice and not from setting up.
        clearConsoleMark(written.element, 0, written.channel);
        QVERIFY(choose(p, choice));
        // The parameter is read straight after the choice, before events are processed: the write
        // happens within the click. The pop-up's text is checked only after settle().
        QCOMPARE(patchOf(written.element, written.channel), written.value);
        QVERIFY(markedForConsole(written.element, 0, written.channel));
        settle();
        QCOMPARE(p->text(), choice);
    }

    // What reaches the console: the destination's input patch, in the console's message.
    void outputChoiceOnTheWire_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<Bytes>("message");
        // Channel input (kind 2, element 0 sent as 1), parameter 0, channel 2, value 121.
        QTest::newRow("effect 1 out 1 to CH3")
            << "ep_ef1_out1"
            << "CH3"
            << fromList({0xF0, 0x43, 0x10, 0x3E, 0x1A, 0x02, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00,
                         0x79, 0xF7});
        // Channel insert input (kind 2, element 1 sent as 2), channel 16, value 130 = 01 02.
        QTest::newRow("effect 2 out 2 to CH17's insert")
            << "ep_ef2_out2"
            << "INSCH17"
            << fromList({0xF0, 0x43, 0x10, 0x3E, 0x1A, 0x02, 0x02, 0x00, 0x10, 0x00, 0x00, 0x01,
                         0x02, 0xF7});
    }
    // The transport is attached after the page is set up, then the test waits and clears the list.
    // What setting up and attaching send is thereby left out, and the one message counted belongs
    // to the choice.
    void outputChoiceOnTheWire()
    {
        QFETCH(QString, name);
        QFETCH(QString, choice);
        QFETCH(Bytes, message);
        page();
        m_server->assignTransport(m_sent.newTransport());
        QTest::qWait(50);
        m_sent.clear();
        QVERIFY(choose(popup(qPrintable(name)), choice));
        // One message is enough because the other destinations hold 0 already, so releasing the
        // output's old routes changes nothing.
        QTRY_COMPARE(m_sent.size(), std::size_t(1));
        QCOMPARE(m_sent[0], message);
    }

    // An output feeds one destination through the page: a new route releases every other
    // destination it fed; NONE only releases.
    void choiceReleasesTheOutputsOtherRoutes_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("channel3Input");
        QTest::newRow("new route") << "CH3" << 121;
        QTest::newRow("none") << "NONE" << 0;
    }
    void choiceReleasesTheOutputsOtherRoutes()
    {
        QFETCH(QString, choice);
        QFETCH(int, channel3Input);
        // Output 121 feeds three destinations of different elements, so the release has to search
        // beyond the one the pop-up shows.
        setQuietly(kChannelInput, 0, 5, 121);
        setQuietly(kChannelInsertInput, 0, 3, 121);
        setQuietly(kStereoInsertInput, 0, 0, 121);
        // Other outputs stay where they are.
        setQuietly(kChannelInput, 0, 7, 122);
        // 122 is the second output of the same effect and 129 the first of the next one, so a
        // release that compared anything but the exact value would show here.
        setQuietly(kChannelInsertInput, 0, 8, 129);
        CPopup* p = popup("ep_ef1_out1");
        // Of the three destinations fed, the channel input is the one shown, and internal channel
        // 5 is named CH6.
        QCOMPARE(p->text(), QStringLiteral("CH6"));
        // The output is already patched, so a question can come up; choose() answers it with Yes.
        QVERIFY(choose(p, choice));
        QCOMPARE(patchOf(kChannelInput, 5), 0);
        QCOMPARE(patchOf(kChannelInsertInput, 3), 0);
        QCOMPARE(patchOf(kStereoInsertInput, 0), 0);
        QCOMPARE(patchOf(kChannelInput, 2), channel3Input);
        QCOMPARE(patchOf(kChannelInput, 7), 122);
        QCOMPARE(patchOf(kChannelInsertInput, 8), 129);
        settle();
        QCOMPARE(p->text(), choice);
    }

    // The console's patches shown as routes: the first destination in the table's order, and
    // NONE for a destination the menus do not list.
    void destinationsShowAsTheRoute_data()
    {
        QTest::addColumn<QList<Patch>>("patches");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing patched") << QList<Patch>{} << "ep_ef1_out1"
                                         << "NONE";
        // The insert's patch arrives first and the input's second, yet the input is shown: the
        // table's order decides and not the order of arrival.
        QTest::newRow("input before insert")
            << QList<Patch>{{kChannelInsertInput, 0, 121}, {kChannelInput, 4, 121}} << "ep_ef1_out1"
            << "CH5";
        QTest::newRow("channel insert before bus insert")
            << QList<Patch>{{kBusInsertInput, 0, 138}, {kChannelInsertInput, 9, 138}}
            << "ep_ef2_out5"
            << "INSCH10";
        QTest::newRow("stereo insert")
            << QList<Patch>{{kStereoInsertInput, 0, 140}} << "ep_ef2_out8"
            << "INSSTL";
        QTest::newRow("effect input only") << QList<Patch>{{kEffectInput, 0, 141}} << "ep_ef2_out1"
                                           << "NONE";
        // 129 is this pop-up's own output, but its menu ends the channel inputs at channel 39, the
        // last stereo input side. Channel 50 therefore has no entry to show.
        QTest::newRow("a destination the menu lacks")
            << QList<Patch>{{kChannelInput, 50, 129}} << "ep_ef2_out1"
            << "NONE";
    }
    void destinationsShowAsTheRoute()
    {
        QFETCH(QList<Patch>, patches);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        // The page is built before the patches arrive, so this checks the update through the
        // notifiers; the release test above covers patches present at set-up.
        page();
        for (const Patch& p : patches)
            fromConsole(p.element, 0, p.channel, p.value);
        QCOMPARE(popup(qPrintable(name))->text(), shown);
    }

    // A source's value is not its place in the menu: INSCH1 is entry 9 but writes 13, INSBUS2 is
    // entry 42 but writes 110, and INSSTR is entry 58 but writes 138. Only for the AUX sources do
    // the two agree, as with AUX3 and 3.
    void inputChoiceWritesTheEffectInput_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("value");
        QTest::newRow("effect 1 in 1 from AUX 3") << "ep_ef1_insert"
                                                  << "AUX3" << 0 << 0 << 3;
        QTest::newRow("effect 2 in 2 from CH1's insert") << "ep_ef1_insert_3_2"
                                                         << "INSCH1" << 1 << 1 << 13;
        QTest::newRow("effect 3 in 1 from bus 2's insert") << "ep_ef1_insert_4_2"
                                                           << "INSBUS2" << 2 << 0 << 110;
        QTest::newRow("effect 4 in 2 from the stereo's right insert") << "ep_ef1_insert_7_2"
                                                                      << "INSSTR" << 3 << 1 << 138;
    }
    void inputChoiceWritesTheEffectInput()
    {
        QFETCH(QString, name);
        QFETCH(QString, choice);
        QFETCH(int, unit);
        QFETCH(int, input);
        QFETCH(int, value);
        CPopup* p = popup(qPrintable(name));
        clearConsoleMark(kEffectInput, input, unit);
        QVERIFY(choose(p, choice));
        QCOMPARE(patchOf(kEffectInput, unit, input), value);
        QVERIFY(markedForConsole(kEffectInput, input, unit));
        QCOMPARE(p->text(), choice);
    }

    void inputShowsTheConsolesSource()
    {
        page();
        // Index 1 on unit 2 is the second input of effect 3, and 14 is the value after INSCH1's
        // 13, hence INSCH2.
        fromConsole(kEffectInput, 1, 2, 14);
        QCOMPARE(popup("ep_ef1_insert_5_2")->text(), QStringLiteral("INSCH2"));
        fromConsole(kEffectInput, 0, 0, 117);
        QCOMPARE(popup("ep_ef1_insert")->text(), QStringLiteral("INSAUX1"));
    }

    void typeNamesFollowTheUnits()
    {
        const int types[4] = {0, 12, 7, 13};
        for (int unit = 0; unit < 4; ++unit)
            setQuietly(kEffect, kEffectType, unit, types[unit]);
        // Unit 1 has type 12, which alone would read CHORUS as it does for unit 0 below. With this
        // parameter at 0 the page shows its notice in place of the type.
        setQuietly(kEffect, kEffectUtility, 1, 0);
        BriscaPatchEffect& p = page();
        QCOMPARE(p.effect1_name->text(), QStringLiteral("REVERB HALL"));
        QCOMPARE(p.quillon_effect2_name->text(), QStringLiteral("Not Work !!"));
        QCOMPARE(p.quillon_effect3_name->text(), QStringLiteral("MONO DELAY"));
        QCOMPARE(p.quillon_effect4_name->text(), QStringLiteral("FLANGE"));
        // From here on the changes reach a page that is already bound, so the names must be
        // renewed by notification.
        fromConsole(kEffect, kEffectType, 3, 20);
        QCOMPARE(p.quillon_effect4_name->text(), QStringLiteral("ROTARY"));
        fromConsole(kEffect, kEffectType, 0, 12);
        QCOMPARE(p.effect1_name->text(), QStringLiteral("CHORUS"));
    }

    // An output's question names it and what the chosen destination is fed by; only Yes
    // patches.
    void outputChoiceAsks_data()
    {
        // An answer of 0 marks a row in which no question may appear. The last column is the patch
        // to look at afterwards: the new one after Yes, the untouched old one after No.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<Patch>>("before");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<Patch>("after");
        QTest::newRow("free destination, no question")
            << "ep_ef1_out2" << QList<Patch>{} << "CH4" << 0 << "" << Patch{kChannelInput, 3, 122};
        // Input value 1 is named AD1 in the question. The destination is fed, but the output
        // itself is free, so the text has no line about cancelling a patch.
        QTest::newRow("fed destination, yes")
            << "ep_ef2_out1" << QList<Patch>{{kChannelInput, 4, 1}} << "CH5"
            << int(QMessageBox::Yes) << "Change Patch? FX2-OUT1 : CH5\nAD1 Already Patched to CH5."
            << Patch{kChannelInput, 4, 129};
        QTest::newRow("fed destination, no")
            << "ep_ef2_out1" << QList<Patch>{{kChannelInput, 4, 1}} << "CH5" << int(QMessageBox::No)
            << "Change Patch? FX2-OUT1 : CH5\nAD1 Already Patched to CH5."
            << Patch{kChannelInput, 4, 1};
        // Here it is the other way round: CH2 is free, which leaves the second line empty, and the
        // output already feeds CH1. After No, CH1 still holds 139.
        QTest::newRow("patched output, no")
            << "ep_ef2_out7" << QList<Patch>{{kChannelInput, 0, 139}} << "CH2"
            << int(QMessageBox::No)
            << "Change Patch? FX4-OUT1 : CH2\n\nCancel the Existing FX4-OUT1 Patch."
            << Patch{kChannelInput, 0, 139};
    }
    void outputChoiceAsks()
    {
        QFETCH(QString, name);
        QFETCH(QList<Patch>, before);
        QFETCH(QString, choice);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(Patch, after);
        // Set before popup() builds the page, so the existing routes are known when the choice is
        // made.
        for (const Patch& p : before)
            setQuietly(p.element, 0, p.channel, p.value);
        CPopup* p = popup(qPrintable(name));
        // In the row without a question the answerer stands ready with No. An unexpected question
        // would then be counted and would also keep the patch from being written.
        QuestionAnswerer answerer(answer ? QMessageBox::StandardButton(answer) : QMessageBox::No,
                                  m_server.get());
        QVERIFY(choose(p, choice, &answerer));
        QCOMPARE(answerer.asked, question.isEmpty() ? 0 : 1);
        QCOMPARE(answerer.text, question);
        QCOMPARE(patchOf(after.element, after.channel), after.value);
        // The modal count is back at 0, so the question has left no modal state behind in the
        // server.
        QCOMPARE(m_server->modalCounter(), 0);
    }

    // An input's choice asks only while the patch confirmation preference is on.
    void inputChoiceAsksWithThePreference_data()
    {
        QTest::addColumn<bool>("preference");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("written");
        // The answer is No on purpose: the value 5 is written all the same, which shows that
        // nobody was asked.
        QTest::newRow("preference off") << false << int(QMessageBox::No) << 0 << 5;
        QTest::newRow("preference on, yes") << true << int(QMessageBox::Yes) << 1 << 5;
        QTest::newRow("preference on, no") << true << int(QMessageBox::No) << 1 << 0;
    }
    void inputChoiceAsksWithThePreference()
    {
        QFETCH(bool, preference);
        QFETCH(int, answer);
        QFETCH(int, asked);
        QFETCH(int, written);
        m_server->preferences().setProperty(TSystemPreferences::kConfirmPatchChange,
                                            preference ? 1 : 0);
        QuestionAnswerer answerer{QMessageBox::StandardButton(answer), m_server.get()};
        QVERIFY(choose(popup("ep_ef1_insert_2_2"), QStringLiteral("AUX5"), &answerer));
        QCOMPARE(answerer.asked, asked);
        if (asked)
            QCOMPARE(answerer.text, QStringLiteral("Change Patch?"));
        // This pop-up is the first input of effect 2, so index 0 on unit 1. After No it keeps the
        // 0 from clearDestinations().
        QCOMPARE(patchOf(kEffectInput, 1, 0), written);
    }

    // One console, one naming: in pair mode the pop-ups name internal channel 1 as the
    // console's pairing does (CH17), the output's insert route and the input's insert source
    // alike. Any pair mode but 0 pairs.
    void pairModeNamesTheChannels_data()
    {
        // Paired, the even internal channels take the names CH1 to CH16 and the odd ones CH17 to
        // CH32. Internal channel 1 is the first odd one and so reads CH17, where unpaired it is
        // CH2.
        QTest::addColumn<int>("pairMode");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("insert");
        QTest::newRow("unpaired") << 0 << "CH2"
                                  << "INSCH2";
        QTest::newRow("paired") << 1 << "CH17"
                                << "INSCH17";
        QTest::newRow("pair mode 2 pairs too") << 2 << "CH17"
                                               << "INSCH17";
    }
    void pairModeNamesTheChannels()
    {
        QFETCH(int, pairMode);
        QFETCH(QString, channel);
        QFETCH(QString, insert);
        // Internal channel 1: its input fed by effect 1 out 1, its insert by effect 2 out 1 and
        // feeding effect 3's first input.
        setQuietly(kChannelInput, 0, 1, 121);
        setQuietly(kChannelInsertInput, 0, 1, 129);
        setQuietly(kEffectInput, 0, 2, 14);
        page();
        // The page is set up before the pair mode arrives, so names already on show have to be
        // renewed.
        fromConsole(kScenePairMode, 0, 0, pairMode);
        QCOMPARE(popup("ep_ef1_out1")->text(), channel);
        QCOMPARE(popup("ep_ef2_out1")->text(), insert);
        QCOMPARE(popup("ep_ef1_insert_4_2")->text(), insert);
        // A choice by that name patches the same channel.
        QVERIFY(choose(popup("ep_ef1_out2"), insert));
        // The destination was fed by 129 and choose() agreed to the question, so 122 has replaced
        // it on the same internal channel.
        QCOMPARE(patchOf(kChannelInsertInput, 1), 122);
        QVERIFY(choose(popup("ep_ef1_insert"), insert));
        // The value is 14 in all three rows: it belongs to the internal channel, and only the name
        // moves with the pair mode.
        QCOMPARE(patchOf(kEffectInput, 0, 0), 14);
    }

    // The patch editor sets the page up again after every synchronisation: the page keeps one
    // set of notifiers and connections, and shows what the synchronisation brought.
    void setUpAgainKeepsOneSetOfNotifiers()
    {
        BriscaPatchEffect& p = page();
        const qsizetype notifiers = p.findChildren<CSimpleNotifier*>().size();
        // Without this, the later comparison of counts would also hold for a page that has no
        // notifiers.
        QVERIFY(notifiers > 0);
        // These stand for what a synchronisation brought. Channel 9 now holds 130, effect 2 out 2,
        // so that pop-up has to read CH10 after the next set-up.
        setQuietly(kChannelInput, 0, 9, 130);
        setQuietly(kEffect, kEffectType, 0, 12);
        // Three rounds, so that notifiers added by each call would add up and show in the count.
        for (int k = 0; k < 3; ++k)
            p.postInitialize(*m_server, nullptr);
        settle();
        QCOMPARE(p.findChildren<CSimpleNotifier*>().size(), notifiers);
        QCOMPARE(p.ep_ef2_out2->text(), QStringLiteral("CH10"));
        QCOMPARE(p.effect1_name->text(), QStringLiteral("CHORUS"));
        QCOMPARE(p.open_effect_library_button->pos(), QPoint(290, 17));
        // Still one route per choice, and the pair mode still followed.
        QVERIFY(choose(p.ep_ef2_out2, QStringLiteral("CH4")));
        // The old route on channel 9 is released and channel 3 alone carries the output, just as
        // after a single set-up.
        QCOMPARE(patchOf(kChannelInput, 9), 0);
        QCOMPARE(patchOf(kChannelInput, 3), 130);
        fromConsole(kScenePairMode, 0, 0, 1);
        // CH4 was internal channel 3. Paired, that is the lower half of the second pair, 2 * 1 +
        // 1, and so reads CH18.
        QCOMPARE(p.ep_ef2_out2->text(), QStringLiteral("CH18"));
    }
};

APPSERVER_TEST_MAIN(tst_BriscaPatchEffect)
#include "tst_briscapatcheffect.moc"
