// The AUX sends of the selected-channel window: the widgets made for each AUX, and the looks an
// AUX takes as the console fixes its type or pairs it with its neighbour.
#include "ElementNumbers.h"
#include "editors/channel/tests/SelectedChannelAuxTestSupport.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "server/CSimpleNotifier.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapSwitcher.h"

#include <QLabel>
#include <QSignalSpy>

namespace {

// Parameter indices, from the console's name list.
constexpr int kAUXTypeIndex = 0; // kAUXType
constexpr int kPair = 0;         // kAUXPair
// Two neighbouring AUX share one pan, so the zero-based AUX 4 and 5 both give index 2.
constexpr int kPanIndex[] = {0, 0, 1, 1, 2, 2, 3, 3};
// kInputAUX holds On, Pre and Level of each AUX in turn.
int auxOnIndex(int aux)
{
    // AUX index 2 gives 6, the On of the third AUX; its Pre and Level follow at 7 and 8.
    return 3 * aux;
}

// What AUX i shows, widget by widget.
struct Look
{
    // The order of the fields matters: lookOf() and the constants of the data functions fill them
    // by position, and a swap would still compile because all are bool.
    bool levelDial, panDial, fixedDial, preButton, onButton, panLabel, levelDisplay, textLabel;
};

} // namespace

// Lets QTest carry a Look in a data column and QFETCH read it back. The macro has to stand at
// global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Look)

class tst_SelectedChannelAuxSends : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // The AUX goes in as the channel of the write, counted from 0. Type 1 is fixed and 0 is
    // variable, as the data rows below use them. A failing QCOMPARE leaves only this helper, so
    // the calling test runs on to its next check.
    void setType(int aux, int type)
    {
        QCOMPARE(consoleWrite(*m_server, kAUXType, kAUXTypeIndex, aux, type), 0);
    }
    // The pair flag is written on the even AUX of the pair, which has an odd index: the callers
    // pass 1, 3, 5 or 7 for AUX 2, 4, 6 or 8.
    void setPair(int evenAux, int on)
    {
        QCOMPARE(consoleWrite(*m_server, kAUXPair, kPair, evenAux, on), 0);
    }
    static Look lookOf(const SELCH_AUX_SEND_OBJ& o)
    {
        // Same order as the fields of Look. An odd AUX has null panDial and panLabel, and
        // oddAuxLooks() expects both to come out as not shown.
        return {shownIn(o.levelDial),    shownIn(o.panDial),  shownIn(o.fixedDial),
                shownIn(o.preButton),    shownIn(o.onButton), shownIn(o.panLabel),
                shownIn(o.levelDisplay), shownIn(o.textLabel)};
    }
    static bool same(const Look& a, const Look& b)
    {
        // Field by field, as Look has no operator==. A field added to Look has to be added here
        // and in describe() too, or a difference in it passes unnoticed.
        return a.levelDial == b.levelDial && a.panDial == b.panDial && a.fixedDial == b.fixedDial &&
               a.preButton == b.preButton && a.onButton == b.onButton && a.panLabel == b.panLabel &&
               a.levelDisplay == b.levelDisplay && a.textLabel == b.textLabel;
    }
    static QByteArray describe(const Look& l)
    {
        // Adding a bool to '0' gives the digit 0 or 1, so the variable look begins "level 1 pan 0
        // fixed 0 pre 1".
        return QByteArray("level ") + char('0' + l.levelDial) + " pan " + char('0' + l.panDial) +
               " fixed " + char('0' + l.fixedDial) + " pre " + char('0' + l.preButton) + " on " +
               char('0' + l.onButton) + " panLabel " + char('0' + l.panLabel) + " display " +
               char('0' + l.levelDisplay) + " text " + char('0' + l.textLabel);
    }

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    void init()
    {
        // QTest calls init() and cleanup() around every data row, not just every test function, so
        // each row asks for its own server instance and releases it afterwards.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        // Lets the host loop run before the test writes to the server or opens a window on it.
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    void createdWidgetsOfEachAux_data()
    {
        QTest::addColumn<int>("aux");
        QTest::addColumn<QString>("panAddress");
        for (int i = 0; i < 8; ++i) {
            // Integer division finds the first AUX of the pair: i = 4 and i = 5 both give 5, and
            // so the address part kAUX0506Pan.
            const int first = i / 2 * 2 + 1;
            const QString pan = QStringLiteral("FEkInputAUXPan/kAUX%1%2Pan")
                                    .arg(first, 2, 10, QLatin1Char('0'))
                                    .arg(first + 1, 2, 10, QLatin1Char('0'));
            // Only odd indices, the even AUX, get the pan address. The empty string of the others
            // tells the test to expect no pan widgets.
            QTest::addRow("AUX %d", i + 1) << i << (i % 2 ? pan : QString());
        }
    }
    // Compares the entries of auxSendObj() with the widgets found by name under the fader panel.
    // The alternatives of a look share one place: the on button and pan label lie on the pre
    // button, the fixed and pan dials on the level dial, and the text label on the level display.
    void createdWidgetsOfEachAux()
    {
        QFETCH(int, aux);
        QFETCH(QString, panAddress);
        auto w = openAuxWindow(*m_server, 0);
        const QString n = QString::number(aux + 1);
        const SELCH_AUX_SEND_OBJ& o = w->auxSendObj(aux);
        // The pre button bears the object name postButton, followed by the AUX number counted from
        // 1.
        auto* pre = w->faderPanel->findChild<COnOffButton*>("postButton" + n);
        auto* dial = w->faderPanel->findChild<CDial*>("auxDial" + n);
        auto* display = w->faderPanel->findChild<CLabelDisplay*>("auxDisplay" + n);
        QVERIFY(pre && dial && display);
        QCOMPARE(o.preButton, pre);
        QCOMPARE(o.levelDial, dial);
        QCOMPARE(o.levelDisplay, display);

        QVERIFY(o.onButton);
        QCOMPARE(o.onButton->objectName(), "auxOn" + n);
        QCOMPARE(o.onButton->parentWidget(), w->faderPanel);
        QCOMPARE(o.onButton->geometry(), pre->geometry());
        QCOMPARE(o.onButton->namedAddress(), "FEkInputAUX/kAUX" + n + "On");
        QVERIFY(o.textLabel);
        QCOMPARE(o.textLabel->objectName(), "auxStr" + n);
        QCOMPARE(o.textLabel->geometry(), display->geometry());
        QVERIFY(o.fixedDial);
        QCOMPARE(o.fixedDial->objectName(), "auxFixDial" + n);
        QCOMPARE(o.fixedDial->geometry(), dial->geometry());
        // Looked up in the panel and not through o, because the label exists for all eight AUX
        // while o.panLabel is null for an odd one.
        auto* panLabel = w->faderPanel->findChild<QLabel*>("auxPanLabel" + n);
        QVERIFY(panLabel);
        QCOMPARE(panLabel->text(), QStringLiteral("PAN"));
        QCOMPARE(panLabel->geometry(), pre->geometry());

        if (panAddress.isEmpty()) {
            // An odd AUX has no pan, label or pair bar of its own.
            QVERIFY(!o.panDial && !o.panLabel && !o.pairBar);
            QVERIFY(!w->faderPanel->findChild<CDial*>("auxPan" + n));
            return;
        }
        QCOMPARE(o.panLabel, panLabel);
        QVERIFY(o.panDial && o.pairBar);
        QCOMPARE(o.panDial->objectName(), "auxPan" + n);
        QCOMPARE(o.panDial->namedAddress(), panAddress);
        QCOMPARE(o.panDial->geometry(), dial->geometry());
        QCOMPARE(o.pairBar->objectName(), "auxBack" + n);
        // The bar is placed from the dial's top left corner, 8 to the left and 28 down: a dial at
        // 20,100 puts it at 12,128, always 43 by 5.
        QCOMPARE(o.pairBar->geometry(),
                 QRect(dial->geometry().x() - 8, dial->geometry().y() + 28, 43, 5));
    }

    // Every combination of the pair flag and the type of an even AUX.
    void evenAuxLooks_data()
    {
        QTest::addColumn<int>("aux");
        QTest::addColumn<int>("paired");
        QTest::addColumn<int>("type");
        QTest::addColumn<Look>("look");
        // The image the pair bar must show: 2 for a pair and 0 for an AUX on its own.
        QTest::addColumn<int>("bar");
        // Whether the text label must read FIXED. It is false for both paired rows, even the fixed
        // one, since the label then carries the pan value.
        QTest::addColumn<bool>("fixedText");
        // A paired AUX leaves its level display as it was: shown, for a variable AUX.
        const Look pairedFixed{false, true, false, false, true, false, true, true};
        // Shows the pan dial, pan label, level display and text label. Unlike the paired fixed
        // look it has the pan label in the pre button's place instead of the on button.
        const Look pairedVariable{false, true, false, false, false, true, true, true};
        const Look fixed{false, false, true, false, true, false, false, true};
        const Look variable{true, false, false, true, false, false, true, false};
        // Indices 1 and 5 are AUX 2 and AUX 6.
        for (int aux : {1, 5}) {
            const QByteArray n = QByteArray::number(aux + 1);
            QTest::newRow("AUX " + n + " paired fixed")
                << aux << 1 << 1 << pairedFixed << 2 << false;
            QTest::newRow("AUX " + n + " paired variable")
                << aux << 1 << 0 << pairedVariable << 2 << false;
            QTest::newRow("AUX " + n + " fixed") << aux << 0 << 1 << fixed << 0 << true;
            QTest::newRow("AUX " + n + " variable") << aux << 0 << 0 << variable << 0 << false;
        }
    }
    // Opens the window on channel 3, writes the pair flag and type to the server, and waits until
    // the look of the even AUX matches the row. Nothing is called on the window directly, so the
    // whole path from a console write to the widgets is covered.
    void evenAuxLooks()
    {
        QFETCH(int, aux);
        QFETCH(int, paired);
        QFETCH(int, type);
        QFETCH(Look, look);
        QFETCH(int, bar);
        QFETCH(bool, fixedText);
        auto w = openAuxWindow(*m_server, 3);
        const SELCH_AUX_SEND_OBJ& o = w->auxSendObj(aux);
        const SELCH_AUX_SEND_OBJ& odd = w->auxSendObj(aux - 1);
        // Taken before any write, so that the last check can tell whether pairing or typing the
        // even AUX touched its neighbour.
        const Look oddBefore = lookOf(odd);
        // The spy has to be in place before setPair(), otherwise a pan text sent while the pair is
        // made would be missed and panText stay empty.
        QSignalSpy panText(o.panDial, &CDial::textualValueChange);

        // The pair first: a pair keeps the level display as the variable AUX left it.
        setPair(aux, paired);
        setType(aux, type);
        QVERIFY2(runHostLoopUntil([&] { return same(lookOf(o), look); }),
                 describe(lookOf(o)).constData());
        QCOMPARE(o.pairBar->getCurrentImageID(), bar);
        QVERIFY(shownIn(o.pairBar));
        if (fixedText)
            QCOMPARE(o.textLabel->text(), QStringLiteral("FIXED"));
        if (paired) {
            // The text label carries the pan of the pair.
            QVERIFY(!panText.isEmpty());
            // The dial may send its text more than once; the label has to hold the last one.
            QCOMPARE(o.textLabel->text(), panText.last().at(0).toString());
        }
        // The odd AUX of the pair keeps its own look.
        QVERIFY(same(lookOf(odd), oddBefore));
    }

    // Follows the pan text of AUX 2 through a change on the window's own channel 3, then checks
    // that a change on channel 4 leaves it alone.
    void pairedAuxShowsItsPanValue()
    {
        auto w = openAuxWindow(*m_server, 3);
        const SELCH_AUX_SEND_OBJ& o = w->auxSendObj(1);
        setPair(1, 1);
        // The text is read only once the pan dial is shown, so that it is the pan of the pair and
        // not what the label held before.
        QVERIFY(runHostLoopUntil([&] { return shownIn(o.panDial); }));
        const QString centre = o.textLabel->text();
        QVERIFY(!centre.isEmpty());
        QCOMPARE(consoleWrite(*m_server, kInputAUXPan, kPanIndex[1], 3, 20), 0);
        QVERIFY(runHostLoopUntil([&] { return o.textLabel->text() != centre; }));
        QVERIFY(!o.textLabel->text().isEmpty());
        // Another channel's pan is not this one's.
        const QString left = o.textLabel->text();
        QCOMPARE(consoleWrite(*m_server, kInputAUXPan, kPanIndex[1], 4, -40), 0);
        // An absent change cannot be waited for, so the loop simply runs on for a while to let a
        // wrong update arrive before the text is compared.
        runHostLoopFor(50);
        QCOMPARE(o.textLabel->text(), left);
    }

    // The "PAN" that takes the pre button's place reads whole: its letters keep clear of the
    // label's edges, where a text too large for the label is cut off.
    void panLabelReadsWhole_data()
    {
        QTest::addColumn<int>("evenAux");
        for (int aux : {1, 3, 5, 7})
            QTest::addRow("AUX %d", aux + 1) << aux;
    }
    // Checks the label twice: by its font metrics against its size, and by drawing it into an
    // image and looking for letter pixels on the border.
    void panLabelReadsWhole()
    {
        QFETCH(int, evenAux);
        auto w = openAuxWindow(*m_server, 3);
        const SELCH_AUX_SEND_OBJ& o = w->auxSendObj(evenAux);
        setPair(evenAux, 1);
        QVERIFY(runHostLoopUntil([&] { return shownIn(o.panLabel); }));
        // The line of text fits the label below its indent, so that no face cuts it off.
        const QFontMetrics metrics(o.panLabel->font());
        QVERIFY(metrics.height() <= o.panLabel->height());
        QVERIFY(o.panLabel->indent() + metrics.horizontalAdvance(o.panLabel->text()) <
                o.panLabel->width());
        const QImage label = o.panLabel->grab().toImage();
        // Every pixel that differs from the label's window colour counts as ink, softened letter
        // edges included.
        const QRgb ground = o.panLabel->palette().color(QPalette::Window).rgb();
        int ink = 0;
        for (int y = 0; y < label.height(); ++y) {
            for (int x = 0; x < label.width(); ++x) {
                // The outermost row or column on each of the four sides, which must hold nothing
                // but ground.
                const bool edge =
                    x == 0 || y == 0 || x == label.width() - 1 || y == label.height() - 1;
                if (label.pixel(x, y) == ground)
                    continue;
                QVERIFY2(!edge, qPrintable(QStringLiteral("ink at the edge, %1,%2").arg(x).arg(y)));
                ++ink;
            }
        }
        // Without this floor a label that draws no text at all would pass the edge check.
        QVERIFY(ink > 10);
    }

    void unpairingRestoresTheLevel()
    {
        auto w = openAuxWindow(*m_server, 0);
        const SELCH_AUX_SEND_OBJ& o = w->auxSendObj(1);
        setPair(1, 1);
        QVERIFY(runHostLoopUntil([&] { return shownIn(o.panDial); }));
        QCOMPARE(o.pairBar->getCurrentImageID(), 2);
        setPair(1, 0);
        // The checks after this wait do not wait themselves, so the rest of the look must have
        // changed by the time the pan dial is hidden. AUX 2 has no type written here and is
        // expected back in its variable look.
        QVERIFY(runHostLoopUntil([&] { return !shownIn(o.panDial); }));
        QVERIFY(shownIn(o.levelDial));
        QVERIFY(shownIn(o.levelDisplay));
        QVERIFY(shownIn(o.preButton));
        QVERIFY(!shownIn(o.panLabel));
        QVERIFY(!shownIn(o.textLabel));
        QCOMPARE(o.pairBar->getCurrentImageID(), 0);
    }

    void oddAuxLooks_data()
    {
        QTest::addColumn<int>("aux");
        QTest::addColumn<int>("type");
        QTest::addColumn<Look>("look");
        // The same two looks as an unpaired even AUX has; neither contains a pan dial or pan
        // label.
        const Look fixed{false, false, true, false, true, false, false, true};
        const Look variable{true, false, false, true, false, false, true, false};
        for (int aux : {0, 2, 6}) {
            const QByteArray n = QByteArray::number(aux + 1);
            QTest::newRow("AUX " + n + " fixed") << aux << 1 << fixed;
            QTest::newRow("AUX " + n + " variable") << aux << 0 << variable;
        }
    }
    void oddAuxLooks()
    {
        QFETCH(int, aux);
        QFETCH(int, type);
        QFETCH(Look, look);
        auto w = openAuxWindow(*m_server, 2);
        const SELCH_AUX_SEND_OBJ& o = w->auxSendObj(aux);
        // From the other type, so that the change is seen.
        setType(aux, !type);
        runHostLoopFor(30);
        setType(aux, type);
        QVERIFY2(runHostLoopUntil([&] { return same(lookOf(o), look); }),
                 describe(lookOf(o)).constData());
        if (type)
            QCOMPARE(o.textLabel->text(), QStringLiteral("FIXED"));
    }

    void fixedDialFollowsTheOnButton()
    {
        auto w = openAuxWindow(*m_server, 6);
        const SELCH_AUX_SEND_OBJ& o = w->auxSendObj(2);
        setType(2, 1);
        QVERIFY(runHostLoopUntil([&] { return shownIn(o.fixedDial); }));
        // Starts with on and comes back to it, so the button is seen to switch both ways.
        for (int on : {1, 0, 1}) {
            // The index of the On of AUX 3 happens to be 6, the same number as the channel the
            // window was opened on; they are separate arguments.
            QCOMPARE(consoleWrite(*m_server, kInputAUX, auxOnIndex(2), 6, on), 0);
            QVERIFY(runHostLoopUntil([&] { return o.onButton->isChecked() == bool(on); }));
            // Read directly after the button's state is seen, so the dial's picture has to change
            // no later than the button does: image 2 for on, 0 for off.
            QCOMPARE(o.fixedDial->getCurrentImageID(), on ? 2 : 0);
        }
    }

    // The assignment shows an AUX's on button where its AUX is fixed, and binds it and the pan
    // dial to the channel.
    void assignmentBindsToTheChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("input 1") << 0;
        QTest::newRow("input 17") << 16;
        QTest::newRow("stereo input 1 L") << 32;
    }
    void assignmentBindsToTheChannel()
    {
        QFETCH(int, channel);
        // Type and on state are written before the window exists, so the button's state has to
        // come from the assignment at opening and not from a later change. Index 4 is AUX 5.
        setType(4, 1);
        QCOMPARE(consoleWrite(*m_server, kInputAUX, auxOnIndex(4), channel, 1), 0);
        auto w = openAuxWindow(*m_server, channel);
        const SELCH_AUX_SEND_OBJ& fixed = w->auxSendObj(4);
        QVERIFY(shownIn(fixed.onButton));
        QVERIFY(fixed.onButton->isChecked());
        QCOMPARE(fixed.onButton->channel(), channel);
        // AUX 4 was not made fixed, so its on button stays hidden.
        QVERIFY(!shownIn(w->auxSendObj(3).onButton));
        // The pan dial of AUX 6 is bound to the channel even though no pair has been set in this
        // test.
        QCOMPARE(w->auxSendObj(5).panDial->channel(), channel);
    }

    // A notifier of a channel past the eight AUX names no AUX: nothing changes.
    void notifierOfNoAuxChangesNothing_data()
    {
        QTest::addColumn<QString>("address");
        // The first two characters are the channel in hexadecimal, counted from 0: 09 is pair 10
        // and 0B is type 12. FE stands for no particular channel.
        QTest::newRow("pair 10") << QStringLiteral("09kAUXPair");
        QTest::newRow("type 12") << QStringLiteral("0BkAUXType");
        QTest::newRow("no channel") << QStringLiteral("FEkAUXType");
    }
    void notifierOfNoAuxChangesNothing()
    {
        QFETCH(QString, address);
        auto w = openAuxWindow(*m_server, 0);
        CSimpleNotifier n;
        n.setNamedAddress(address);
        QList<Look> before;
        for (int i = 0; i < 8; ++i)
            before.append(lookOf(w->auxSendObj(i)));
        // Each address goes to both handlers, whichever parameter it names, and both are also
        // called without a notifier. All four calls must leave the eight looks as they were.
        w->handle_auxPairChanged(1, &n);
        w->handle_auxTypeChanged(1, &n);
        w->handle_auxPairChanged(1, nullptr);
        w->handle_auxTypeChanged(1, nullptr);
        for (int i = 0; i < 8; ++i)
            QVERIFY(same(lookOf(w->auxSendObj(i)), before.at(i)));
    }

    void oddAuxIsNoEvenAux()
    {
        auto w = openAuxWindow(*m_server, 0);
        // changeAUXeven() takes a pointer to a modifiable object, so a copy is passed. Its members
        // still point to the window's widgets, and a wrong change would show in lookOf(). Index 2
        // is AUX 3.
        SELCH_AUX_SEND_OBJ odd = w->auxSendObj(2);
        const Look before = lookOf(odd);
        w->changeAUXeven(&odd, 2, 1, 1);
        QVERIFY(same(lookOf(odd), before));
    }
};

QTEST_MAIN(tst_SelectedChannelAuxSends)
#include "tst_selectedchannelauxsends.moc"
