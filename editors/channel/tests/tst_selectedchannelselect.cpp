// The selected-channel window's channel select, delay and phase, insert, group and pairing
// sections against a real console server: what each control binds on each kind of channel, the
// channel selection loop, and the group keys' undo and fixed looks.
#include "appserver/tests/HostLoop.h"
#include "editors/channel/SelectedChannel.h"
#include "editors/channel/tests/SelectedChannelTestSupport.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"
#include "widgets/CDial.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/StateDisplayWidget.h"

#include <QFrame>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A widget gets its proxy side by a cast across its base classes. The result is null both for a
// null object and for a widget without a proxy, so one check in the caller covers a wrong object
// name and a wrong kind of widget.
TMemProxy* proxyOf(QObject* o)
{
    return dynamic_cast<TMemProxy*>(o);
}

// The window with its handlers replaced by a record of which ran, so that the form's own
// connections can be followed to their slot.
class RecordingWindow : public SelectedChannel
{
public:
    // Holds one entry per call in the order the calls came. While the base constructor runs, the
    // overrides are not yet in force, so the list records nothing of the window's construction.
    QStringList calls;

    void pushUndo_InFaderGrp() override { calls << QStringLiteral("pushUndo_InFaderGrp"); }
    void pushUndo_InMuteGrp() override { calls << QStringLiteral("pushUndo_InMuteGrp"); }
    void pushUndo_OutFaderGrp() override { calls << QStringLiteral("pushUndo_OutFaderGrp"); }
    void pushUndo_OutMuteGrp() override { calls << QStringLiteral("pushUndo_OutMuteGrp"); }
    void doLibrary() override { calls << QStringLiteral("doLibrary"); }
    // The channel becomes part of the entry, so a test can see that the signal's argument arrived
    // as well as the call.
    void doPairing(int channel) override { calls << QStringLiteral("doPairing %1").arg(channel); }
    void updateOrderPopup() override { calls << QStringLiteral("updateOrderPopup"); }
};

} // namespace

class tst_SelectedChannelSelect : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

private slots:
    void initTestCase()
    {
        qInitImages_hv2_briscai_resources();
        // The lookup utility is held for the whole run, since the tests resolve parameter names in
        // many rows. Each AddRef needs its Release, which is in cleanupTestCase.
        NS_LookupUtility::AddRef();
    }
    void cleanupTestCase() { NS_LookupUtility::Release(); }
    void init()
    {
        // A new server for each data row keeps groups, insert positions and the selected channel
        // from one row out of the next.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    // The console parameter (element and parameter names of the console's name list, and the
    // element's own channel) each control follows on a window channel; an empty element means
    // the control has nothing on that channel.
    void controlBindsItsParameter_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("parameter");
        // The element's channel counts within its own kind, while the window's channel runs across
        // all kinds. From the rows, AUX channels start at 40, buses at 48 and the stereo master at
        // 56: window channel 50 is bus channel 2, and 57 is stereo channel 1. Stereo input 34
        // keeps its number.
        QTest::addColumn<int>("elementChannel");

        // A null parameter beside a named element means the element is bound as a whole, as with
        // kBusDelay. A null element means that the control must not be bound, and the -1 beside it
        // is then never compared.
        const struct
        {
            const char* object;
            int channel;
            const char* element;
            const char* parameter;
            int elementChannel;
        } rows[] = {
            // Input channel 4.
            {"input_delay_mix", 3, "kInputDelay", "kInDelayMix", 3},
            {"input_delay_gain", 3, "kInputDelay", "kInDelayFBGain", 3},
            {"phaseOnOffButton", 3, "kInputPhase", "kPhase", 3},
            {"cOnOffButton7", 3, "kInputDelay", "kInDelayOn", 3},
            {"inut_delay_time", 3, "kInputDelay", "kInDelayTime", 3},
            {"popupMenu", 3, "kChannelInput", "kChannelIn", 3},
            {"cOnOffButton4_2_2", 3, "kInputInsert", "kInsertOn", 3},
            {"popupMenu_2_4", 3, "kChannelInsertInput", nullptr, 3},
            {"popupMenu_2_5", 3, "kInputInsert", "kInsertLocInsert", 3},
            {"radioA", 3, "kInputGroup", "kInGroupFader1", 3},
            {"radioH", 3, "kInputGroup", "kInGroupFader8", 3},
            {"radioI", 3, "kInputGroup", "kInGroupMute1", 3},
            {"radioP", 3, "kInputGroup", "kInGroupMute8", 3},
            {"radioQ", 3, "kInputGroup", "kInGroupFader1", 3},
            {"radioX", 3, "kInputGroup", "kInGroupMute4", 3},
            {"sc_pair_item01", 3, "kInputPair", "kPair", 3},
            // A stereo input takes the input items.
            {"inut_delay_time", 34, "kInputDelay", "kInDelayTime", 34},
            {"sc_pair_item01", 34, "kInputPair", "kPair", 34},
            // Bus 3: the bus item although it is written after the input's.
            {"cOnOffButton7", 50, "kBusDelay", nullptr, 2},
            {"inut_delay_time", 50, "kBusDelay", "kOutDelayTime", 2},
            {"cOnOffButton4_2_2", 50, "kBusInsert", "kInsertOn", 2},
            {"popupMenu_2_4", 50, "kBusInsertInput", nullptr, 2},
            {"popupMenu_2_5", 50, "kBusInsert", "kInsertLocInsert", 2},
            {"radioQ", 50, "kBusOutGroup", "kBusGroupFader1", 2},
            {"radioT", 50, "kBusOutGroup", "kBusGroupFader4", 2},
            {"radioU", 50, "kBusOutGroup", "kBusGroupMute1", 2},
            {"radioX", 50, "kBusOutGroup", "kBusGroupMute4", 2},
            {"sc_pair_item", 50, "kBusPair", "kPair", 2},
            {"input_delay_mix", 50, nullptr, nullptr, -1},
            {"phaseOnOffButton", 50, nullptr, nullptr, -1},
            {"popupMenu", 50, nullptr, nullptr, -1},
            {"radioA", 50, nullptr, nullptr, -1},
            // AUX 3.
            {"inut_delay_time", 42, "kAUXDelay", "kOutDelayTime", 2},
            {"cOnOffButton7", 42, "kAUXDelay", nullptr, 2},
            {"popupMenu_2_4", 42, "kAUXInsertInput", nullptr, 2},
            {"popupMenu_2_5", 42, "kAUXInsert", "kInsertLocInsert", 2},
            {"radioR", 42, "kAUXOutGroup", "kBusGroupFader2", 2},
            {"radioW", 42, "kAUXOutGroup", "kBusGroupMute3", 2},
            {"sc_pair_item", 42, "kAUXPair", "kPair", 2},
            {"phaseOnOffButton", 42, nullptr, nullptr, -1},
            {"radioI", 42, nullptr, nullptr, -1},
            // The stereo master's right side.
            {"inut_delay_time", 57, "kStereoDelay", "kOutDelayTime", 1},
            {"radioS", 57, "kStereoOutGroup", "kBusGroupFader3", 1},
            {"radioV", 57, "kStereoOutGroup", "kBusGroupMute2", 1},
            {"cOnOffButton4_2_2", 57, "kStereoInsert", "kInsertOn", 1},
            {"popupMenu", 57, nullptr, nullptr, -1},
            // A remote channel: nothing of these sections.
            {"inut_delay_time", 60, nullptr, nullptr, -1},
            {"radioQ", 60, nullptr, nullptr, -1},
            {"sc_pair_item", 60, nullptr, nullptr, -1},
        };
        // The null pointers become empty strings here, and the test body tells the cases apart by
        // isEmpty.
        for (const auto& r : rows)
            QTest::addRow("%s on %d", r.object, r.channel)
                << QString::fromLatin1(r.object) << r.channel
                << QString::fromLatin1(r.element ? r.element : "")
                << QString::fromLatin1(r.parameter ? r.parameter : "") << r.elementChannel;
    }
    void controlBindsItsParameter()
    {
        QFETCH(QString, object);
        QFETCH(int, channel);
        QFETCH(QString, element);
        QFETCH(QString, parameter);
        QFETCH(int, elementChannel);

        SelectedChannel window;
        // Binding is tested without showing the window or running the host loop: the registrations
        // have to be complete when this call returns.
        m_server->assignServerChannel(&window, channel);
        TMemProxy* proxy = proxyOf(window.findChild<QWidget*>(object));
        QVERIFY2(proxy, qPrintable(object));
        // On a channel without the parameter the control must be left unregistered. A control
        // still bound there would show and change a parameter that the channel does not have.
        if (element.isEmpty()) {
            QVERIFY(!proxy->registered());
            return;
        }
        NS_LookupUtility::element_s expected{};
        // The byte arrays are named locals because lookup receives bare pointers into them, which
        // have to stay valid during the call.
        const QByteArray e = element.toLatin1();
        const QByteArray p = parameter.toLatin1();
        // The expected numbers come from the console's name list and not from constants in this
        // test, so a row states names only. The lookup must succeed, or the comparisons would run
        // against the zeroed structure.
        QVERIFY(NS_LookupUtility::lookup(expected, e.constData(),
                                         parameter.isEmpty() ? nullptr : p.constData()));
        QVERIFY(proxy->registered());
        QCOMPARE(int(proxy->kind()), int(expected.kind));
        QCOMPARE(int(proxy->element()), int(expected.element));
        QCOMPARE(int(proxy->index()), int(expected.index));
        // The channel is compared with the row's own number, since the name lookup is given no
        // channel.
        QCOMPARE(int(proxy->channel()), elementChannel);
    }

    // A click on a key or a choice in a pop-up of the window changes the console's parameter
    // of the selected channel.
    void controlWritesTheConsole_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<int>("elementChannel");
        // The value the console must hold afterwards, in the element's own numbering. For the
        // clicked keys it is 1, for the pop-up row it is the chosen position.
        QTest::addColumn<int>("expected");
        // A choice of -1 is a click.
        QTest::newRow("input fader group") << 3 << "radioB" << -1 << "kInputGroup"
                                           << "kInGroupFader2" << 3 << 1;
        QTest::newRow("input mute group") << 7 << "radioP" << -1 << "kInputGroup"
                                          << "kInGroupMute8" << 7 << 1;
        QTest::newRow("AUX mute group") << 42 << "radioW" << -1 << "kAUXOutGroup"
                                        << "kBusGroupMute3" << 2 << 1;
        QTest::newRow("bus fader group") << 49 << "radioQ" << -1 << "kBusOutGroup"
                                         << "kBusGroupFader1" << 1 << 1;
        QTest::newRow("delay on") << 3 << "cOnOffButton7" << -1 << "kInputDelay"
                                  << "kInDelayOn" << 3 << 1;
        QTest::newRow("phase") << 12 << "phaseOnOffButton" << -1 << "kInputPhase"
                               << "kPhase" << 12 << 1;
        QTest::newRow("bus insert position") << 50 << "popupMenu_2_5" << 2 << "kBusInsert"
                                             << "kInsertLocInsert" << 2 << 2;
        QTest::newRow("input insert on") << 3 << "cOnOffButton4_2_2" << -1 << "kInputInsert"
                                         << "kInsertOn" << 3 << 1;
    }
    void controlWritesTheConsole()
    {
        QFETCH(int, channel);
        QFETCH(QString, object);
        QFETCH(int, choice);
        QFETCH(QString, element);
        QFETCH(QString, parameter);
        QFETCH(int, elementChannel);
        QFETCH(int, expected);

        NS_LookupUtility::element_s e{};
        const QByteArray en = element.toLatin1();
        const QByteArray pn = parameter.toLatin1();
        QVERIFY(NS_LookupUtility::lookup(e, en.constData(), pn.constData()));
        // The name list gives a kind and an element within that kind, while getIndParam takes one
        // number for both, so the pair is translated once and used for the reading before and
        // after.
        const auto global = std::uint32_t(TMemAPIBasic::translateElementIndex(e.kind, e.element));
        const std::int32_t before = m_server->getIndParam(global, e.index, elementChannel);
        // If the parameter already held the expected value, the test would pass without the
        // control writing anything.
        QVERIFY(before != expected);

        SelectedChannel window;
        window.show();
        // The channel is assigned before the click, because the control needs its binding to know
        // which parameter to write.
        m_server->assignServerChannel(&window, channel);
        runHostLoopFor(20);
        QWidget* w = window.findChild<QWidget*>(object);
        QVERIFY(w);
        // Only the insert position row carries a choice, and its object is a pop-up, which is what
        // the cast below relies on. The other rows click a button.
        if (choice < 0)
            QTest::mouseClick(w, Qt::LeftButton);
        else
            qobject_cast<CPopup*>(w)->setSelection(choice);
        // The host loop runs once more before the value is read, so that a change still on its way
        // can reach the server.
        runHostLoopFor(20);
        QCOMPARE(m_server->getIndParam(global, e.index, elementChannel), expected);
    }

    // The previous and next keys step the console's selected channel; the channel pop-up
    // follows, and a choice in the pop-up selects the channel on the console and in the
    // window.
    void channelSelectionLoop_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        // The steps at the edges matter most: 31 to 32 leaves the mono inputs and 48 to 47 goes
        // from the buses back to the AUX channels. The keys step through the window's channel
        // numbers and do not stay within one kind.
        QTest::newRow("next") << QStringLiteral("ChannelNext") << 5 << 6;
        QTest::newRow("previous") << QStringLiteral("ChannelPrev") << 5 << 4;
        QTest::newRow("next from an input to a stereo input")
            << QStringLiteral("ChannelNext") << 31 << 32;
        QTest::newRow("previous from a bus to an AUX") << QStringLiteral("ChannelPrev") << 48 << 47;
        QTest::newRow("pop-up") << QStringLiteral("cPopup7") << 5 << 44;
    }
    void channelSelectionLoop()
    {
        QFETCH(QString, how);
        QFETCH(int, start);
        QFETCH(int, expected);
        // The start channel is set on the server before the window opens, and the comparison below
        // confirms that the window took it over. Without that, a step from some other channel
        // could be mistaken for a fault in the keys.
        m_server->setCurrentChannel(start);
        runHostLoopFor(20);
        auto window = openSelectedChannel(*m_server);
        QCOMPARE(window->HARDWARE->currentChannel(), start);
        // The spy is attached only after the window has opened, so a selection made during opening
        // is not counted.
        QSignalSpy chosen(window->cPopup7, SIGNAL(selectionChanged(int)));

        // The row's text is an object name: cPopup7 is handled as the pop-up, the other two are
        // looked up as buttons.
        if (how == QLatin1String("cPopup7")) {
            window->cPopup7->setSelection(expected);
        } else {
            auto* key = window->findChild<COnOffButton*>(how);
            QVERIFY(key);
            QTest::mouseClick(key, Qt::LeftButton);
            // A key of the channel selection never stays down.
            QVERIFY(!key->isChecked());
        }
        runHostLoopFor(30);
        // The same channel has to be reached in the server, the channel widget, the pop-up and the
        // window itself, whichever of them started the change.
        QCOMPARE(m_server->currentChannel(), expected);
        QCOMPARE(window->HARDWARE->currentChannel(), expected);
        QCOMPARE(window->cPopup7->currentSelection(), expected);
        // Console and pop-up each follow the other, so a change could come back and be announced
        // again. Exactly one signal shows that the loop ends after one round, for a key as well as
        // for a choice in the pop-up.
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toInt(), expected);
        QCOMPARE(window->currentChannel(), expected);
    }

    // The channel's name reaches the name field from the channel widget, without the spaces
    // that pad it; the field takes at most 16 characters.
    void nameFollowsTheChannelWidget()
    {
        SelectedChannel window;
        // The signal is emitted by hand, so no server is needed. The space inside the name has to
        // stay; only the padding after it goes.
        emit window.HARDWARE->channelCustomName(QStringLiteral("Kick In         "));
        QCOMPARE(window.customname_display->text(), QStringLiteral("Kick In"));
        QCOMPARE(window.customname_display->maxLength(), 16);
    }

    // Every dial's value text lands in the display above it.
    void dialsFeedTheirDisplays_data()
    {
        QTest::addColumn<QString>("dial");
        QTest::addColumn<QString>("display");
        QTest::newRow("time") << "inut_delay_time"
                              << "inp_delay_time_display";
        QTest::newRow("gain") << "input_delay_gain"
                              << "inp_delay_gain_display";
        QTest::newRow("mix") << "input_delay_mix"
                             << "inp_delay_mix_display";
    }
    void dialsFeedTheirDisplays()
    {
        QFETCH(QString, dial);
        QFETCH(QString, display);
        SelectedChannel window;
        auto* d = window.findChild<CDial*>(dial);
        auto* label = window.findChild<CLabelDisplay*>(display);
        QVERIFY(d && label);
        // Dial and display must share a parent, so that they lie in the same section and their
        // positions use the same coordinates.
        QCOMPARE(d->parentWidget(), label->parentWidget());
        const QList<CLabelDisplay*> displays = window.findChildren<CLabelDisplay*>();
        emit d->textualValueChange(QStringLiteral("12.5ms"));
        // Both directions are checked at once: the matching display must show the text, and the
        // others must not. A dial connected to two displays fails here too.
        for (CLabelDisplay* other : displays)
            QCOMPARE(other->text() == QLatin1String("12.5ms"), other == label);
    }

    // A group key stores its whole group for undo when pressed, so it does not store itself;
    // each key is fixed to 13 by 12 and lies inside its panel, clear of the others.
    void groupKeysOfEachPanel_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("slot");
        // Each letter completes an object name, so A stands for radioA. The output fader and
        // output mute keys share one panel and differ in the slot they must reach.
        QTest::newRow("input fader") << "ABCDEFGH"
                                     << "inputGroupA_P"
                                     << "pushUndo_InFaderGrp";
        QTest::newRow("input mute") << "IJKLMNOP"
                                    << "groupI2P"
                                    << "pushUndo_InMuteGrp";
        QTest::newRow("output fader") << "QRST"
                                      << "faderMuteGroupQX"
                                      << "pushUndo_OutFaderGrp";
        QTest::newRow("output mute") << "UVWX"
                                     << "faderMuteGroupQX"
                                     << "pushUndo_OutMuteGrp";
    }
    void groupKeysOfEachPanel()
    {
        QFETCH(QString, keys);
        QFETCH(QString, panel);
        QFETCH(QString, slot);
        RecordingWindow window;
        auto* frame = window.findChild<QFrame*>(panel);
        QVERIFY(frame);
        // What of the frame its section shows.
        QRect visible = frame->rect();
        // Walks from the panel up to frame20 and cuts the panel's rectangle by each parent on the
        // way, moved into the panel's coordinates. If a panel lies at y -10 in its parent, the
        // parent begins at y 10 inside the panel, and the top ten rows are not visible. The walk
        // ends only at frame20, so the panel has to be somewhere below it.
        for (QWidget* w = frame; w->parentWidget() != window.frame20; w = w->parentWidget())
            visible &= w->parentWidget()->rect().translated(
                -frame->mapTo(w->parentWidget(), QPoint(0, 0)));
        QList<QRect> taken;
        for (QChar letter : keys) {
            const QString name = QStringLiteral("radio") + letter;
            auto* key = window.findChild<COnOffButton*>(name);
            QVERIFY2(key, qPrintable(name));
            // The parent must be the panel itself, because the key's geometry is compared with a
            // rectangle in the panel's coordinates.
            QCOMPARE(key->parentWidget(), frame);
            // Equal minimum and maximum sizes are what hold a key at 13 by 12 when a layout or a
            // font change would resize it.
            QCOMPARE(key->minimumSize(), QSize(13, 12));
            QCOMPARE(key->maximumSize(), QSize(13, 12));
            // With its own undo enabled, a key would add a second undo step for one press, beside
            // the one stored for the group.
            QVERIFY(!key->isUndoEnable());
            QVERIFY2(visible.contains(key->geometry()), qPrintable(name));
            for (const QRect& r : std::as_const(taken))
                QVERIFY2(!r.intersects(key->geometry()), qPrintable(name));
            taken << key->geometry();
            // The record is emptied for each key, so the comparison below accepts exactly one
            // call, made by this key.
            window.calls.clear();
            // Qt emits pressed before a click toggles the button, so a handler on this signal
            // still finds the group as it was before the change.
            emit key->pressed();
            QCOMPARE(window.calls, QStringList{slot});
        }
    }

    // The other connections of the sections to the window's handlers.
    void controlsReachTheirHandlers()
    {
        RecordingWindow window;
        emit window.cs_libraryButton->clicked();
        // The recorder notes no argument for this handler, so the 1 is just a position to emit.
        emit window.popupMenu_2_5->selectionChanged(1);
        // The two pair items are separate widgets that reach the same handler. Channels 6 and 41
        // show that each passes its channel on unchanged.
        emit window.sc_pair_item01->clicked(6);
        emit window.sc_pair_item->clicked(41);
        // The whole list is compared, which also catches a control that reaches a second handler
        // or calls its own twice.
        QCOMPARE(window.calls,
                 (QStringList{"doLibrary", "updateOrderPopup", "doPairing 6", "doPairing 41"}));
    }

    // The pop-ups' grids and whether a choice is stored for undo: the patch pop-ups leave undo
    // to the patch change, the channel pop-up keeps the pop-up's own grid.
    void popupsOfTheSections_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QSize>("label");
        QTest::addColumn<bool>("undo");
        QTest::addColumn<QSize>("fixed");
        QTest::newRow("input patch")
            << "popupMenu" << 13 << QSize(44, 15) << false << QSize(44, 13);
        QTest::newRow("insert out")
            << "popupMenu_2_3" << 12 << QSize(44, 15) << false << QSize(44, 13);
        QTest::newRow("insert in")
            << "popupMenu_2_4" << 12 << QSize(44, 15) << false << QSize(44, 13);
        QTest::newRow("insert position")
            << "popupMenu_2_5" << 2 << QSize(44, 15) << true << QSize(44, 13);
        // A default QSize is invalid, and the test takes that as no fixed size to check for this
        // pop-up.
        QTest::newRow("channel") << "cPopup7" << 12 << QSize(54, 16) << true << QSize();
    }
    void popupsOfTheSections()
    {
        QFETCH(QString, popup);
        QFETCH(int, columns);
        QFETCH(QSize, label);
        QFETCH(bool, undo);
        QFETCH(QSize, fixed);
        // No server is attached, so these are the values the form itself sets. In a window opened
        // on a server, the pop-up tests find 8 columns for the input patch and the channel
        // selector, not the 13 and 12 seen here.
        SelectedChannel window;
        auto* p = window.findChild<CPopup*>(popup);
        QVERIFY(p);
        QCOMPARE(p->columnsCount(), columns);
        QCOMPARE(p->labelSize(), label);
        QCOMPARE(p->isUndoEnable(), undo);
        QVERIFY(p->isFlat());
        if (fixed.isValid()) {
            QCOMPARE(p->minimumSize(), fixed);
            QCOMPARE(p->maximumSize(), fixed);
        }
    }

    // Each section frame shows its own picture at its fixed size.
    void sectionsCarryTheirPictures_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QSize>("size");
        QTest::newRow("delay") << "delay_phase" << QSize(253, 81);
        QTest::newRow("channel select") << "channel_select" << QSize(288, 78);
        QTest::newRow("input groups") << "inputGroupA_P" << QSize(253, 67);
        QTest::newRow("output groups") << "faderMuteGroupQX" << QSize(253, 67);
        QTest::newRow("insert") << "insert_out_in" << QSize(288, 67);
        QTest::newRow("remote") << "remoteChannel" << QSize(193, 483);
    }
    void sectionsCarryTheirPictures()
    {
        QFETCH(QString, section);
        QFETCH(QSize, size);
        SelectedChannel window;
        auto* frame = window.findChild<QFrame*>(section);
        QVERIFY(frame);
        QCOMPARE(frame->size(), size);
        const QBrush ground = frame->palette().brush(frame->backgroundRole());
        // A child widget paints its palette background only with autoFillBackground on; without it
        // the picture would be set but not shown.
        QVERIFY(frame->autoFillBackground());
        // A brush without a picture returns a null pixmap of size 0 by 0, so this also proves that
        // a picture is there. Equal sizes mean that the texture neither repeats nor is cut off
        // inside the frame.
        QCOMPARE(ground.texture().size(), size);
        // The remote section has its size but no minimum, unlike the others, whose minimum is the
        // size of their picture.
        QCOMPARE(frame->minimumSize(),
                 section == QLatin1String("remoteChannel") ? QSize(0, 0) : size);
    }
};

QTEST_MAIN(tst_SelectedChannelSelect)
#include "tst_selectedchannelselect.moc"
