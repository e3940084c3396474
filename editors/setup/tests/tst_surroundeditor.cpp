// The surround pan editor: the bus labels beside the speakers by surround mode and bus
// assignment, the speakers and dials each mode shows, the speaker keys' pan jumps with their
// undo steps, the channel list's table by pair mode, and the divergence link's end of the undo
// history.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/setup/SurroundEditor.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPI.h"
#include "widgets/CDial.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/CSurround.h"

#include <QLabel>
#include <QtTest>

#include <cstdlib>
#include <memory>

namespace {

// The parameters of the pan position of an input channel.
constexpr int kSurroundX = 5;
constexpr int kSurroundY = 6;
constexpr int kSurroundLFE = 3;
constexpr int kSurroundDiv = 4;
constexpr int kSurroundDivLink = 11;
constexpr int kSurroundDivRear = 12;

// The bus assignment parameter of each surround mode (none for stereo).
int assignmentParameter(int mode)
{
    return mode - 1;
}

} // namespace

class tst_SurroundEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    void write(int element, int index, int channel, int value)
    {
        QCOMPARE(m_server->setIndParam(element, index, channel, value, TMemAPI::dirtyAllWOhvFlags(),
                                       TMemAPI::kNoPost),
                 0);
        QCOMPARE(m_server->getIndParam(element, index, channel), value);
    }

    // The console in a surround mode with its buses carrying the given speakers. The model
    // keeps each mode's assignment a permutation of the mode's speakers over its buses (a
    // speaker written to a bus swaps with the bus that had it), so a speaker list that is a
    // permutation is written bus by bus, each bus taking its speaker from a later one.
    void setConsole(int mode, const QList<int>& speakers)
    {
        write(kSceneSurroundMode, 0, 0, mode);
        if (mode < 1 || mode > 3)
            return;
        for (int bus = 0; bus < speakers.size(); ++bus) {
            if (m_server->getIndParam(kSetupSurrBusAssign, assignmentParameter(mode), bus) !=
                speakers[bus])
                m_server->setIndParam(kSetupSurrBusAssign, assignmentParameter(mode), bus,
                                      speakers[bus], TMemAPI::dirtyAllWOhvFlags(),
                                      TMemAPI::kNoPost);
        }
        for (int bus = 0; bus < speakers.size(); ++bus)
            QCOMPARE(m_server->getIndParam(kSetupSurrBusAssign, assignmentParameter(mode), bus),
                     speakers[bus]);
    }

    // The host's loop and the name observers' reloads, which are queued on the Qt thread.
    static void settle()
    {
        runHostLoopFor(20);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<SurroundEditor> openEditor()
    {
        auto editor = std::make_unique<SurroundEditor>();
        m_server->assignServerChannel(editor.get(), 0);
        editor->postInitialize(*m_server);
        editor->show();
        settle();
        return editor;
    }

    // The label's text, or "-" while it is hidden.
    static QString shown(const QLabel* label)
    {
        return label->isHidden() ? QStringLiteral("-") : label->text();
    }

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    void busLabelsFollowModeAndAssignment_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("speakers");
        // The labels of L, C, R, Ls, Bs, Rs and LFE; "-" hidden.
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("5.1 in bus order")
            << 2 << QList<int>{0, 1, 2, 3, 4, 5}
            << QStringList{"L (BUS 1)", "C (BUS 5)",  "R (BUS 2)", "Ls (BUS 3)",
                           "-",         "Rs (BUS 4)", "(BUS 6)"};
        QTest::newRow("5.1 reassigned")
            << 2 << QList<int>{4, 5, 0, 1, 2, 3}
            << QStringList{"L (BUS 3)", "C (BUS 1)",  "R (BUS 4)", "Ls (BUS 5)",
                           "-",         "Rs (BUS 6)", "(BUS 2)"};
        QTest::newRow("3-1 in bus order")
            << 1 << QList<int>{0, 1, 2, 3}
            << QStringList{"L (BUS 1)", "C (BUS 3)", "R (BUS 2)", "-", "S (BUS 4)", "-", "-"};
        QTest::newRow("3-1 reassigned")
            << 1 << QList<int>{2, 3, 0, 1}
            << QStringList{"L (BUS 3)", "C (BUS 1)", "R (BUS 4)", "-", "S (BUS 2)", "-", "-"};
        QTest::newRow("6.1 in bus order")
            << 3 << QList<int>{0, 1, 2, 3, 4, 5, 6}
            << QStringList{"L (BUS 1)",  "C (BUS 5)",  "R (BUS 2)", "Ls (BUS 3)",
                           "Bs (BUS 6)", "Rs (BUS 4)", "(BUS 7)"};
        QTest::newRow("6.1 reassigned")
            << 3 << QList<int>{5, 4, 3, 2, 1, 6, 0}
            << QStringList{"L (BUS 7)",  "C (BUS 2)",  "R (BUS 5)", "Ls (BUS 4)",
                           "Bs (BUS 1)", "Rs (BUS 3)", "(BUS 6)"};
        QTest::newRow("stereo") << 0 << QList<int>{}
                                << QStringList{"-", "-", "-", "-", "-", "-", "-"};
    }
    void busLabelsFollowModeAndAssignment()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, speakers);
        QFETCH(QStringList, labels);
        setConsole(mode, speakers);
        auto editor = openEditor();
        const QStringList texts{shown(editor->txt_L),  shown(editor->txt_C),  shown(editor->txt_R),
                                shown(editor->txt_Ls), shown(editor->txt_Bs), shown(editor->txt_Rs),
                                shown(editor->txt_LFE)};
        QCOMPARE(texts, labels);
    }

    void keysAndDialsByMode_data()
    {
        QTest::addColumn<int>("mode");
        // The front keys, the rear speaker keys, the rear places without a speaker.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("rearDivergence");
        QTest::newRow("stereo") << 0 << "--- --- ---" << false;
        QTest::newRow("3-1") << 1 << "LCR -C- L-R" << false;
        QTest::newRow("5.1") << 2 << "LCR L-R -C-" << false;
        QTest::newRow("6.1") << 3 << "LCR LCR ---" << true;
    }
    void keysAndDialsByMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, keys);
        QFETCH(bool, rearDivergence);
        setConsole(mode, {});
        auto editor = openEditor();
        const auto row = [](const COnOffButton* l, const COnOffButton* c, const COnOffButton* r) {
            return QString(l->isHidden() ? '-' : 'L') + (c->isHidden() ? '-' : 'C') +
                   (r->isHidden() ? '-' : 'R');
        };
        const auto shownKeys = [&] {
            return row(editor->se_TOPLEFT, editor->se_TOPCENTER, editor->se_TOPRIGHT) + ' ' +
                   row(editor->se_BOTTOMLEFT, editor->se_BOTTOMCENTER, editor->se_BOTTOMRIGHT) +
                   ' ' +
                   row(editor->se_BOTTOMLEFT_2, editor->se_BOTTOMCENTER_2,
                       editor->se_BOTTOMRIGHT_2);
        };
        // As the window opens, and after a change of channel has bound it again.
        for (int channel : {0, 5}) {
            editor->HARDWARE->changeChannel(channel);
            // What the channel change posts to the application server, which this test has
            // not: the window bound again on the new channel.
            m_server->assignServerChannel(editor.get(), channel);
            runHostLoopFor(20);
            QCOMPARE(editor->HARDWARE->currentChannel(), channel);
            QCOMPARE(shownKeys(), keys);
            QCOMPARE(!editor->se_divr_dial->isHidden(), rearDivergence);
            QCOMPARE(!editor->se_divr_display->isHidden(), rearDivergence);
            QCOMPARE(!editor->se_div_link->isHidden(), rearDivergence);
            QCOMPARE(editor->se_div_link->isEnabled(), rearDivergence);
            // The front divergence and the LFE stay in every mode.
            QVERIFY(!editor->se_div_dial->isHidden());
            QVERIFY(!editor->se_lfe_dial->isHidden());
        }
    }

    void labelsFollowAChangedAssignment()
    {
        setConsole(3, {5, 4, 3, 2, 1, 0, 6});
        auto editor = openEditor();
        QCOMPARE(editor->txt_LFE->text(), QStringLiteral("(BUS 7)"));
        QCOMPARE(editor->txt_C->text(), QStringLiteral("C (BUS 2)"));
        // The console puts the LFE on bus 2, whose centre goes to bus 7.
        m_server->setIndParam(kSetupSurrBusAssign, 2, 1, 6, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        runHostLoopFor(20);
        QCOMPARE(editor->txt_LFE->text(), QStringLiteral("(BUS 2)"));
        QCOMPARE(editor->txt_C->text(), QStringLiteral("C (BUS 7)"));
        // Then the mode goes to 5.1.
        setConsole(2, {1, 0, 5, 4, 3, 2});
        runHostLoopFor(20);
        QCOMPARE(editor->txt_LFE->text(), QStringLiteral("(BUS 3)"));
        QCOMPARE(editor->txt_L->text(), QStringLiteral("L (BUS 2)"));
        QVERIFY(editor->txt_Bs->isHidden());
    }

    void speakerKeysJumpThePan_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("front left") << 3 << "se_TOPLEFT" << -63 << 63;
        QTest::newRow("front centre") << 3 << "se_TOPCENTER" << 0 << 63;
        QTest::newRow("front right") << 3 << "se_TOPRIGHT" << 63 << 63;
        QTest::newRow("rear left") << 3 << "se_BOTTOMLEFT" << -63 << -63;
        QTest::newRow("rear centre") << 3 << "se_BOTTOMCENTER" << 0 << -63;
        QTest::newRow("rear right") << 3 << "se_BOTTOMRIGHT" << 63 << -63;
        QTest::newRow("3-1 rear left, no speaker") << 1 << "se_BOTTOMLEFT_2" << -63 << -63;
        QTest::newRow("3-1 rear right, no speaker") << 1 << "se_BOTTOMRIGHT_2" << 63 << -63;
        QTest::newRow("5.1 rear centre, no speaker") << 2 << "se_BOTTOMCENTER_2" << 0 << -63;
    }
    void speakerKeysJumpThePan()
    {
        QFETCH(int, mode);
        QFETCH(QString, key);
        QFETCH(int, x);
        QFETCH(int, y);
        setConsole(mode, {});
        constexpr int channel = 6;
        write(kInputSurround, kSurroundX, channel, 10);
        write(kInputSurround, kSurroundY, channel, 20);
        m_server->setCurrentChannel(channel);
        auto editor = openEditor();
        QCOMPARE(editor->HARDWARE->currentChannel(), channel);
        auto* button = editor->findChild<COnOffButton*>(key);
        QVERIFY(button);
        QVERIFY(!button->isHidden());
        const qsizetype steps = m_server->undoData().size();

        QTest::mouseClick(button, Qt::LeftButton);
        runHostLoopFor(20);
        QCOMPARE(m_server->getIndParam(kInputSurround, kSurroundX, channel), x);
        QCOMPARE(m_server->getIndParam(kInputSurround, kSurroundY, channel), y);
        // No other channel moves.
        QCOMPARE(m_server->getIndParam(kInputSurround, kSurroundX, channel + 1), 0);
        QCOMPARE(m_server->undoData().size(), steps + 1);

        m_server->doUndo();
        runHostLoopFor(20);
        QCOMPARE(m_server->getIndParam(kInputSurround, kSurroundX, channel), 10);
        QCOMPARE(m_server->getIndParam(kInputSurround, kSurroundY, channel), 20);
    }

    // A key that would not move the pan, on a channel already where it points or pressed a
    // second time, leaves no undo step that does nothing.
    void speakerKeyWithoutAMoveAddsNoUndoStep_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("stepsAdded");
        // A fresh channel's pan is front centre (x 0, y 63).
        QTest::newRow("front centre on a fresh channel") << "se_TOPCENTER" << 1 << 0;
        QTest::newRow("front left twice") << "se_TOPLEFT" << 2 << 1;
        QTest::newRow("rear right three times") << "se_BOTTOMRIGHT" << 3 << 1;
    }
    void speakerKeyWithoutAMoveAddsNoUndoStep()
    {
        QFETCH(QString, key);
        QFETCH(int, presses);
        QFETCH(int, stepsAdded);
        setConsole(3, {});
        constexpr int channel = 6;
        m_server->setCurrentChannel(channel);
        auto editor = openEditor();
        auto* button = editor->findChild<COnOffButton*>(key);
        QVERIFY(button);
        const qsizetype steps = m_server->undoData().size();
        for (int i = 0; i < presses; ++i) {
            QTest::mouseClick(button, Qt::LeftButton);
            runHostLoopFor(20);
        }
        QCOMPARE(m_server->undoData().size(), steps + stepsAdded);
        // The one step there is takes the pan back to front centre.
        if (stepsAdded > 0) {
            m_server->doUndo();
            runHostLoopFor(20);
        }
        QCOMPARE(m_server->getIndParam(kInputSurround, kSurroundX, channel), 0);
        QCOMPARE(m_server->getIndParam(kInputSurround, kSurroundY, channel), 63);
    }

    // A speaker key's jump is one move for every other view of the pan: one that hears of the
    // new x finds the new y already there.
    void otherViewsSeeTheJumpWhole()
    {
        setConsole(3, {});
        constexpr int channel = 6;
        m_server->setCurrentChannel(channel);
        auto editor = openEditor();
        QObject view;
        CSimpleNotifier* x = CSimpleNotifier::Create(
            *m_server, &view, QStringLiteral("FEkInputSurround/kSurroundX"), channel, nullptr);
        QList<int> yWhenXChanged;
        connect(x, &CSimpleNotifier::valueChanged, &view, [&] {
            yWhenXChanged << m_server->getIndParam(kInputSurround, kSurroundY, channel);
        });
        runHostLoopFor(20);
        yWhenXChanged.clear();
        QTest::mouseClick(editor->se_BOTTOMLEFT, Qt::LeftButton);
        runHostLoopFor(20);
        QVERIFY(!yWhenXChanged.isEmpty());
        for (int y : std::as_const(yWhenXChanged))
            QCOMPARE(y, -63);
    }

    void controlsOpenOnTheWindowsChannel()
    {
        setConsole(3, {});
        constexpr int channel = 6;
        // Divergence, rear divergence, LFE and pan of the channel; channel 0 has others, and
        // its divergence link on.
        write(kInputSurround, kSurroundDiv, channel, 70);
        write(kInputSurround, kSurroundDivRear, channel, 40);
        write(kInputSurround, kSurroundLFE, channel, 90);
        write(kInputSurround, kSurroundX, channel, -20);
        write(kInputSurround, kSurroundDivLink, 0, 1);
        write(kInputSurround, kSurroundDiv, 0, 10);
        m_server->setCurrentChannel(channel);
        auto editor = openEditor();
        QCOMPARE(editor->se_div_dial->value(), 70);
        QCOMPARE(editor->se_divr_dial->value(), 40);
        QVERIFY(!editor->se_div_link->isOn());
        QCOMPARE(editor->se_lfe_dial->value(), 90);
        QCOMPARE(editor->se_div_display->text(), QStringLiteral("70"));
        QCOMPARE(editor->se_surround_widget->position().x(), -20);
    }

    void speakerKeyWithoutAnInputChannelWritesNothing()
    {
        setConsole(2, {});
        // The console's selected channel is bus 1: the window has no input channel to pan.
        constexpr int bus1 = 48;
        m_server->setCurrentChannel(bus1);
        auto editor = openEditor();
        QCOMPARE(editor->HARDWARE->currentChannel(), bus1);
        const qsizetype steps = m_server->undoData().size();
        QTest::mouseClick(editor->se_TOPLEFT, Qt::LeftButton);
        runHostLoopFor(20);
        // No undo step, and no channel's pan moved.
        QCOMPARE(m_server->undoData().size(), steps);
        for (int channel = 0; channel < 40; ++channel)
            QCOMPARE(m_server->getIndParam(kInputSurround, kSurroundX, channel), 0);
    }

    void speakerKeyBeforeTheServerWritesNothing()
    {
        SurroundEditor editor;
        m_server->assignServerChannel(&editor, 0);
        const qsizetype steps = m_server->undoData().size();
        editor.setTOPLEFT();
        editor.setBOTTOMRIGHT();
        runHostLoopFor(20);
        QCOMPARE(m_server->undoData().size(), steps);
        QCOMPARE(m_server->getIndParam(kInputSurround, kSurroundX, 0), 0);
        QCOMPARE(m_server->getIndParam(kInputSurround, kSurroundY, 0), 63);
    }

    void channelListByPairMode_data()
    {
        QTest::addColumn<int>("pairMode");
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("secondEntry");
        QTest::newRow("horizontal") << 0 << 130 << "CH2";
        QTest::newRow("vertical") << 1 << 131 << "CH17";
        // A value the model holds but the console never sends still pairs.
        QTest::newRow("pair mode 2") << 2 << 131 << "CH17";
    }
    void channelListByPairMode()
    {
        QFETCH(int, pairMode);
        QFETCH(int, table);
        QFETCH(QString, secondEntry);
        write(kScenePairMode, 0, 0, pairMode);
        auto editor = openEditor();
        CPopup* list = editor->se_channelPopup;
        // The list loads its table when it opens, and marks it loaded by the sign.
        QCOMPARE(std::abs(list->tableId()), table);
        list->createDynamicStringList();
        QCOMPARE(list->labelList().size(), 40);
        QCOMPARE(list->labelList().value(1), secondEntry);

        // And it follows a change of the pair mode while the window is open.
        write(kScenePairMode, 0, 0, 0);
        runHostLoopFor(20);
        QCOMPARE(std::abs(list->tableId()), 130);
        write(kScenePairMode, 0, 0, pairMode);
        runHostLoopFor(20);
        QCOMPARE(std::abs(list->tableId()), table);
        list->createDynamicStringList();
        QCOMPARE(list->labelList().size(), 40);
        QCOMPARE(list->labelList().value(1), secondEntry);
    }

    // The channel's long name as the model holds it, trailing blanks left out.
    QString longName(int channel) const
    {
        constexpr int kChannelNameLong1 = 4;
        QString name;
        for (int i = 0; i < 16; ++i)
            name += QChar(m_server->getIndParam(kInputChannelName, kChannelNameLong1 + i, channel));
        while (name.endsWith(QLatin1Char(' ')) || name.endsWith(QChar(0)))
            name.chop(1);
        return name;
    }

    void nameFieldEditsTheLongName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("Return keeps it") << "Kick<Return>"
                                         << "Kick";
        QTest::newRow("Escape takes it back") << "Kick<Escape>"
                                              << "";
    }
    void nameFieldEditsTheLongName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        constexpr int channel = 3;
        m_server->setCurrentChannel(channel);
        const QString before = longName(channel);
        auto editor = openEditor();
        CNameEditor* field = editor->chName_display;
        QCOMPARE(field->text(), before);
        field->setFocus();
        field->selectAll();
        QString text = typed;
        const bool escape = text.endsWith(QLatin1String("<Escape>"));
        text.remove(QLatin1String("<Return>")).remove(QLatin1String("<Escape>"));
        if (!text.isEmpty())
            QTest::keyClicks(field, text);
        QTest::keyClick(field, escape ? Qt::Key_Escape : Qt::Key_Return);
        settle();
        const QString expected = after.isEmpty() ? before : after;
        QCOMPARE(longName(channel), expected);
        QCOMPARE(field->text(), expected);
        QVERIFY(!field->hasFocus());
        // Other channels keep theirs.
        QCOMPARE(longName(channel + 1), QStringLiteral("CH%1").arg(channel + 2));
    }

    void untouchedNameFieldWritesNothing()
    {
        constexpr int channel = 3;
        m_server->setCurrentChannel(channel);
        const QString before = longName(channel);
        auto editor = openEditor();
        // A text the field was given, not typed: accepting it writes nothing.
        editor->chName_display->setText(QStringLiteral("Snare"));
        editor->chName_display->setFocus();
        QTest::keyClick(editor->chName_display, Qt::Key_Return);
        settle();
        QCOMPARE(longName(channel), before);
    }

    // A name accepted by Return is no longer an edit, also when it was typed as the channel
    // already had it: a second Return has nothing to write.
    void nameAcceptedByReturnIsNoLongerAnEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a new name") << "Kick";
        QTest::newRow("the name it had") << "CH4";
    }
    void nameAcceptedByReturnIsNoLongerAnEdit()
    {
        QFETCH(QString, typed);
        constexpr int channel = 3;
        m_server->setCurrentChannel(channel);
        auto editor = openEditor();
        CNameEditor* field = editor->chName_display;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        QVERIFY(field->isModified());
        QTest::keyClick(field, Qt::Key_Return);
        settle();
        QCOMPARE(longName(channel), typed);
        QVERIFY(!field->isModified());
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        settle();
        QCOMPARE(longName(channel), typed);
        QVERIFY(!field->isModified());
    }

    void divergenceLinkEmptiesTheUndoHistory()
    {
        setConsole(3, {});
        m_server->setCurrentChannel(2);
        auto editor = openEditor();
        editor->setTOPLEFT();
        editor->setBOTTOMLEFT();
        QVERIFY(!m_server->undoData().isEmpty());
        QTest::mouseClick(editor->se_div_link, Qt::LeftButton);
        runHostLoopFor(20);
        QVERIFY(m_server->undoData().isEmpty());
    }
};

QTEST_MAIN(tst_SurroundEditor)
#include "tst_surroundeditor.moc"
