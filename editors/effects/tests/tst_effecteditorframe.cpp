// The frame of the dedicated effect editors: construction, the binding to a unit, and the
// window kept live, greyed or closed as the unit's type, utility and the own add-on decide.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/EffectEditorFrame.h"
#include "editors/effects/tests/EffectUnitTestSupport.h"
#include "model/NS_LookupUtility.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// The type the test editor claims as its own. In the tests 55 stands for a different type with an
// editor of its own kind, and 12 for a generic one.
constexpr int kOwnType = 54;
// Where a unit's utility switch lies within kEffect, with the unit as the channel. Only zero
// counts as off: 1 and 5 both leave the editor live.
constexpr int kEffectUtilityIndex = 53;
constexpr QSize kDesignSize(420, 160);

} // namespace

// The least editor on the frame: two panels, one of which the form hides itself, and a
// record of the frame's calls into the form.
class FrameTestEditor : public EffectEditorFrame
{
    Q_OBJECT

public:
    // The panels have to exist before finishConstruction, which must be the last call. It is what
    // calls languageChange and init, and as it runs in this class's constructor the calls reach
    // the overrides below; made from the frame's own constructor, they would not.
    explicit FrameTestEditor(QWidget* parent = nullptr, const char* name = nullptr,
                             Qt3::WFlags fl = 0)
        : EffectEditorFrame(kOwnType, parent, name, fl)
    {
        panel = new QFrame(this);
        panel->setGeometry(10, 10, 100, 100);
        hiddenPanel = new QFrame(this);
        hiddenPanel->setGeometry(120, 10, 100, 100);
        hiddenPanel->hide();
        finishConstruction(kDesignSize);
    }

    QSize minimumSizeHint() const override { return minimumHint; }

    QFrame* panel = nullptr;
    QFrame* hiddenPanel = nullptr;
    QStringList calls;
    // The states the frame reported to the form, in order. Waiting for an effect is not reported,
    // so the list stays empty as long as the window is NotLoaded.
    QList<State> applied;
    // Counts each call, including those that change nothing because the editor is unbound, hidden
    // or called from another thread. It is a plain int, so a test with a worker reads it only
    // after the join.
    int evaluations = 0;
    // Static because the frame asks for the hint during construction, when a test has no object
    // yet to set it on. The default QSize is -1 by -1, smaller than any design size, and so leaves
    // the design size as it is.
    static inline QSize minimumHint;

public slots:
    void init() override
    {
        EffectEditorFrame::init();
        calls << QStringLiteral("init");
    }
    void effectChanged() override
    {
        ++evaluations;
        EffectEditorFrame::effectChanged();
    }

protected slots:
    void languageChange() override
    {
        setWindowTitle(QStringLiteral("Kestrel"));
        calls << QStringLiteral("languageChange");
    }

protected:
    // Recorded to show that the form is set up once for a binding: bindingOnce counts the entries
    // after a second postInitialize.
    void postInitializeForm(TMemAPIBasic&) override { calls << QStringLiteral("form"); }
    void effectStateApplied(State state) override { applied << state; }
};

// The same editor as one that waits for its effect when opened on a unit without it.
class WaitingTestEditor : public FrameTestEditor
{
    Q_OBJECT

public:
    // Set in the constructor so that it holds before open() makes its first evaluation, which
    // closes an ordinary editor whose effect is missing. The name given here is the one the notice
    // shows.
    WaitingTestEditor() { waitForEffectWhenNotLoaded(QStringLiteral("Kestrel")); }
};

// A server whose effect types carry upper bits besides the type code.
class UpperBitsServer : public TMemAPI
{
    Q_OBJECT

public:
    UpperBitsServer() : TMemAPI(nullptr) {}
    std::int32_t getIndParam(std::uint32_t element, std::uint32_t index, int channel) const override
    {
        // Only the answer to a read is changed, the stored word is not. Index 49 holds a unit's
        // type: type 54, hex 36, is read as hex 7F36, and the frame has to take the low byte to
        // find its own code again.
        const std::int32_t value = TMemAPI::getIndParam(element, index, channel);
        return element == kEffect && index == 49 ? value | 0x7F00 : value;
    }
};

class tst_EffectEditorFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // Guarded pointers, since an editor that closes deletes itself. Cleanup can then delete every
    // entry: the pointer of one already gone is null, and deleting null does nothing.
    QList<QPointer<FrameTestEditor>> m_editors;

    void write(int element, int index, int channel, int value)
    {
        writeModel(*m_server, element, index, channel, value);
    }
    void load(int unit, int type, int utility = 1)
    {
        // Also used on a unit whose editor is already open, to replace the effect under it.
        QVERIFY(loadEffect(*m_server, unit, type, utility));
    }
    // An editor as the editor factory opens one: bound, initialised with the unit selected,
    // shown, evaluated.
    // A closing editor deletes itself; the test deletes what is left.
    template <class Editor = FrameTestEditor>
    QPointer<FrameTestEditor> open(int unit)
    {
        // The result is typed as the base editor even for a waiting one. The opening evaluation
        // may already have closed it, so a caller that expects this must not use the pointer
        // unchecked.
        QPointer<FrameTestEditor> w = new Editor;
        m_editors << w;
        openAsTheFactoryDoes(*m_server, w, unit);
        return w;
    }
    static QWidget* overlay(QWidget& w)
    {
        // Searches direct children only, so that a widget of the same name deeper in the form is
        // not taken for the cover. The answer is null as long as the frame has made none.
        return w.findChild<QWidget*>(QLatin1String(NS_Utilities::kDisabledOverlayName),
                                     Qt::FindDirectChildrenOnly);
    }
    static QPixmap coverPicture(QWidget& w)
    {
        // The cover carries its picture as the texture of its window brush. Without a cover the
        // answer is a null pixmap, so callers need no check of their own.
        QWidget* cover = overlay(w);
        return cover ? cover->palette().brush(QPalette::Window).texture() : QPixmap();
    }
    static QLabel* notice(QWidget& w)
    {
        return w.findChild<QLabel*>(QLatin1String(EffectEditorFrame::kNotLoadedNoticeName),
                                    Qt::FindDirectChildrenOnly);
    }
    static bool noticeShown(QWidget& w)
    {
        QLabel* n = notice(w);
        return n && n->isVisible();
    }
    static void flushDeletes()
    {
        // Carries out the deletions waiting for any object, since the receiver is null, without
        // running the rest of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase() { NS_LookupUtility::AddRef(); }
    void cleanupTestCase() { NS_LookupUtility::Release(); }
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_server->notifyTaskObject(-1, true);
        // The hint is static, so one set by construction() would otherwise size the editors of the
        // tests after it.
        FrameTestEditor::minimumHint = QSize();
        runHostLoopFor(20);
    }
    void cleanup()
    {
        // The editors go first because they hold a pointer to the server they are bound to.
        // Deletions still waiting are carried out for the same reason before the server is
        // released.
        for (const QPointer<FrameTestEditor>& w : std::as_const(m_editors))
            delete w.data();
        m_editors.clear();
        flushDeletes();
        m_server.reset();
    }

    void construction_data()
    {
        QTest::addColumn<QSize>("minimumHint");
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << QSize(100, 50) << kDesignSize;
        // Width and height are decided separately, the larger of design and hint each time: a hint
        // of 500 by 50 against 420 by 160 gives 500 by 160.
        QTest::newRow("wider hint") << QSize(500, 50) << QSize(500, 160);
        QTest::newRow("taller hint") << QSize(10, 300) << QSize(420, 300);
    }
    void construction()
    {
        QFETCH(QSize, minimumHint);
        QFETCH(QSize, size);
        FrameTestEditor::minimumHint = minimumHint;
        FrameTestEditor w;
        // No "form" entry here: that call needs a server and comes only with the binding.
        QCOMPARE(w.calls, QStringList({"languageChange", "init"}));
        QCOMPARE(w.size(), size);
        QCOMPARE(w.minimumSize(), size);
        QCOMPARE(w.maximumSize(), size);
        QCOMPARE(w.font().family(), QStringLiteral("Halvard Dot Font 1"));
        QCOMPARE(w.font().pointSize(), 8);
        QCOMPARE(w.objectName(), QStringLiteral("FrameTestEditor"));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w.testAttribute(Qt::WA_StaticContents));
        QCOMPARE(w.state(), EffectEditorFrame::Detached);
        QCOMPARE(w.ownEffectType(), kOwnType);
        QVERIFY(!w.memoryServer());
    }

    void givenNameKept()
    {
        FrameTestEditor w(nullptr, "Kestrel 2");
        QCOMPARE(w.objectName(), QStringLiteral("Kestrel 2"));
    }

    void effectUnitIdProperty_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("unit");
        QTest::newRow("exact") << QByteArray("effectUnitId") << true;
        // The rows that are not exact differ from the name by case, by one letter more or by a
        // missing end, so a comparison that ignores case or looks at a prefix only is caught.
        QTest::newRow("other case") << QByteArray("effectunitid") << false;
        QTest::newRow("longer") << QByteArray("effectUnitIds") << false;
        QTest::newRow("shorter") << QByteArray("effectUnit") << false;
        QTest::newRow("null") << QByteArray() << false;
    }
    void effectUnitIdProperty()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, unit);
        load(2, kOwnType);
        auto w = open(2);
        // A property under the longer name, with a text as its value. It has to come back
        // unchanged, which shows that names close to the frame's own are passed on to QObject.
        w->setProperty("effectUnitIds", QStringLiteral("own"));
        // constData() of a null QByteArray points to an empty string and is not null, so the null
        // name has to be passed explicitly.
        const char* n = name.isNull() ? nullptr : name.constData();
        const QVariant answer = w->property(n);
        if (unit) {
            QCOMPARE(answer.metaType(), QMetaType::fromType<int>());
            QCOMPARE(answer.toInt(), 2);
        } else {
            // QObject::property is not virtual, so the qualified call goes past the frame's own
            // version and gives the plain answer to compare with.
            QCOMPARE(answer, w->QObject::property(n));
            QVERIFY(answer.metaType() != QMetaType::fromType<int>());
        }
    }

    void beforeBindingNothingHappens()
    {
        // Type 12 would close a bound editor. The window staying open therefore shows that nothing
        // was evaluated, not that the unit happened to suit it.
        load(0, 12);
        FrameTestEditor w;
        w.show();
        w.effectChanged();
        // Not even from another thread: nothing is posted.
        std::thread worker([&] { w.effectChanged(); });
        worker.join();
        runHostLoopFor(20);
        // Two calls, one from each thread. A posted evaluation would have run in the host loop
        // just before and made it three.
        QCOMPARE(w.evaluations, 2);
        QCOMPARE(w.state(), EffectEditorFrame::Detached);
        QVERIFY(!overlay(w));
        QVERIFY(!w.panel->isHidden());
    }

    void bindingOnce()
    {
        load(1, kOwnType);
        auto w = open(1);
        QCOMPARE(w->memoryServer(), m_server.get());
        QCOMPARE(w->effectUnit(), 1);
        QCOMPARE(w->findChildren<CSimpleNotifier*>().size(), 3);
        QCOMPARE(w->calls.count(QStringLiteral("form")), 1);
        // A second binding must add neither notifiers nor another set-up of the form; doubled
        // notifiers would evaluate each change twice.
        w->postInitialize(*m_server);
        QCOMPARE(w->findChildren<CSimpleNotifier*>().size(), 3);
        QCOMPARE(w->calls.count(QStringLiteral("form")), 1);
        QCOMPARE(w->effectUnit(), 1);
    }

    void stateOfTheUnit_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("addOn");
        QTest::addColumn<int>("utility");
        QTest::addColumn<int>("state");
        QTest::newRow("own type") << kOwnType << 1 << 1 << int(EffectEditorFrame::Enabled);
        QTest::newRow("utility 5") << kOwnType << 1 << 5 << int(EffectEditorFrame::Enabled);
        QTest::newRow("utility off") << kOwnType << 1 << 0 << int(EffectEditorFrame::Greyed);
        QTest::newRow("add-on off") << kOwnType << 0 << 1 << int(EffectEditorFrame::Closed);
        // A missing add-on outranks the utility: with both off the window closes and is not
        // greyed.
        QTest::newRow("add-on off, utility off")
            << kOwnType << 0 << 0 << int(EffectEditorFrame::Closed);
        QTest::newRow("the other Kestrel") << 55 << 1 << 1 << int(EffectEditorFrame::Closed);
        QTest::newRow("a generic type") << 12 << 1 << 1 << int(EffectEditorFrame::Closed);
    }
    void stateOfTheUnit()
    {
        QFETCH(int, type);
        QFETCH(int, addOn);
        QFETCH(int, utility);
        QFETCH(int, state);
        // Set before the editor exists: its opening evaluation decides.
        load(3, type, utility);
        // The add-on switches are addressed with the effect type as the channel, not with the
        // unit, so one write decides for all units that hold this type.
        write(kEffectAddOnEnable, 0, kOwnType, addOn);
        QPointer<FrameTestEditor> w = open(3);
        if (state == EffectEditorFrame::Closed) {
            // The closed editor waits for its deferred deletion. Once that has run w is null, so
            // the row must end before the checks that use it.
            flushDeletes();
            QVERIFY(w.isNull());
            return;
        }
        QCOMPARE(int(w->state()), state);
        QWidget* cover = overlay(*w);
        const bool greyed = state == EffectEditorFrame::Greyed;
        // The frame need not have made a cover for a live window, so no cover and a hidden one
        // both count as not greyed.
        QCOMPARE(cover && !cover->isHidden(), greyed);
        QCOMPARE(w->panel->isHidden(), greyed);
        if (greyed)
            QCOMPARE(cover->geometry(), w->rect());
        QCOMPARE(w->applied.last(), EffectEditorFrame::State(state));
    }

    void typeCodeIsTheLowByte_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");
        QTest::newRow("own code") << kOwnType << int(EffectEditorFrame::Enabled);
        QTest::newRow("another code") << 55 << int(EffectEditorFrame::Closed);
    }
    void typeCodeIsTheLowByte()
    {
        QFETCH(int, type);
        QFETCH(int, state);
        // Replaces the server that init() made. This is possible only because no editor is bound
        // yet, and the new server needs the same notifyTaskObject call as the first.
        m_server = std::make_unique<UpperBitsServer>();
        m_server->notifyTaskObject(-1, true);
        load(0, type);
        // Checks the arrangement itself: without the upper bits in the answer the rest would pass
        // without testing the low byte.
        QCOMPARE(m_server->getIndParam(kEffect, 49, 0), 0x7F00 | type);
        QCOMPARE(EffectEditorFrame::effectTypeOf(*m_server, 0), type);
        QPointer<FrameTestEditor> w = open(0);
        // A closed editor may already be deleted or may still wait for it. A null pointer counts
        // as Closed, and one still waiting says so itself.
        QCOMPARE(!w ? int(EffectEditorFrame::Closed) : int(w->state()), state);
    }

    void utilityOffAndOnAgain()
    {
        load(0, kOwnType);
        auto w = open(0);
        write(kEffect, kEffectUtilityIndex, 0, 0);
        QVERIFY(runHostLoopUntil([&] { return w->state() == EffectEditorFrame::Greyed; }, 2000));
        QVERIFY(w->panel->isHidden());
        write(kEffect, kEffectUtilityIndex, 0, 1);
        QVERIFY(runHostLoopUntil([&] { return w->state() == EffectEditorFrame::Enabled; }, 2000));
        QVERIFY(!w->panel->isHidden());
        // What the form had hidden itself stays hidden: only what the cover hid comes back.
        QVERIFY(w->hiddenPanel->isHidden());
        // The frame may drop the cover or keep it hidden for the next time; either is right.
        QVERIFY(!overlay(*w) || overlay(*w)->isHidden());
    }

    void typeChangeCloses()
    {
        load(0, kOwnType);
        QPointer<FrameTestEditor> w = open(0);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        load(0, 55);
        // Called directly so that the state can be read at once. Running the host loop instead
        // could delete the window before the two checks on its property.
        w->effectChanged();
        QCOMPARE(w->state(), EffectEditorFrame::Closed);
        // On its way out it still answers its unit, but the factory no longer finds it.
        QCOMPARE(w->property("effectUnitId"), QVariant(0));
        QVERIFY(!w->QObject::property("effectUnitId").isValid());
        QVERIFY(runHostLoopUntil([&] { return w.isNull(); }, 2000));
        // Changing back opens nothing of itself.
        load(0, kOwnType);
        runHostLoopFor(50);
        // topLevelWidgets lists hidden windows too, so zero means that no editor is left in any
        // form.
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    }

    void addOnOfTheOwnTypeOnly()
    {
        load(0, kOwnType);
        // The other add-on is switched on first, so that switching it off below is a real change
        // that a wrongly placed notifier would report.
        write(kEffectAddOnEnable, 0, 55, 1);
        QPointer<FrameTestEditor> w = open(0);
        const int before = w->evaluations;
        // Another type's add-on is not watched.
        write(kEffectAddOnEnable, 0, 55, 0);
        runHostLoopFor(100);
        // The count is compared as well as the state, because an evaluation that finds nothing new
        // would leave the state untouched and go unnoticed.
        QCOMPARE(w->evaluations, before);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        write(kEffectAddOnEnable, 0, kOwnType, 0);
        QVERIFY(runHostLoopUntil([&] { return w.isNull(); }, 2000));
    }

    void twoUnitsTwoEditors()
    {
        load(0, kOwnType);
        load(2, kOwnType);
        auto a = open(0);
        auto b = open(2);
        QCOMPARE(a->property("effectUnitId").toInt(), 0);
        QCOMPARE(b->property("effectUnitId").toInt(), 2);
        // The utility of one unit greys its editor only.
        write(kEffect, kEffectUtilityIndex, 2, 0);
        QVERIFY(runHostLoopUntil([&] { return b->state() == EffectEditorFrame::Greyed; }, 2000));
        QCOMPARE(a->state(), EffectEditorFrame::Enabled);
    }

    void hiddenEditorIgnoresEvaluations()
    {
        load(0, kOwnType);
        auto w = open(0);
        w->hide();
        write(kEffect, kEffectUtilityIndex, 0, 0);
        runHostLoopFor(100);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        w->show();
        // Showing the window does not evaluate it: it keeps the state it was hidden with, although
        // the utility is already off, until the next effectChanged.
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        w->effectChanged();
        QCOMPARE(w->state(), EffectEditorFrame::Greyed);
    }

    void fromAWorkerThreadLater()
    {
        load(0, kOwnType);
        auto w = open(0);
        // The change reaches the editor by the worker's call alone.
        for (CSimpleNotifier* n : w->findChildren<CSimpleNotifier*>())
            n->blockSignals(true);
        write(kEffect, kEffectUtilityIndex, 0, 0);
        // Gives the write every chance to arrive by another way, so that the Enabled found after
        // the join is down to the blocked notifiers.
        runHostLoopFor(20);
        // Only the evaluation of the Qt thread acts; the worker's call posts it.
        std::thread worker([&] { w->effectChanged(); });
        worker.join();
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        // Delivers only the evaluation the worker posted to this editor. The state turning Greyed
        // shows that the event was there and is what does the work.
        QCoreApplication::sendPostedEvents(w, EffectEditorFrame::kEffectChangedEvent);
        QCOMPARE(w->state(), EffectEditorFrame::Greyed);
    }

    void notLoadedWindowWaitsForItsEffect_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("addOn");
        QTest::newRow("another type") << 55 << 1;
        QTest::newRow("a generic type") << 12 << 1;
        // The right type is not enough: without its add-on the effect counts as not loaded as
        // well.
        QTest::newRow("own type, add-on off") << kOwnType << 0;
    }
    void notLoadedWindowWaitsForItsEffect()
    {
        QFETCH(int, type);
        QFETCH(int, addOn);
        load(2, type);
        write(kEffectAddOnEnable, 0, kOwnType, addOn);
        QPointer<FrameTestEditor> w = open<WaitingTestEditor>(2);
        // Had the window closed instead of waiting, its deletion would run here and w would be
        // null below.
        flushDeletes();
        runHostLoopFor(50);
        QVERIFY(w);
        QCOMPARE(w->state(), EffectEditorFrame::NotLoaded);
        QVERIFY(w->isVisible());
        // Greyed, with the notice over the cover naming the effect and the unit as captions
        // count it.
        QVERIFY(overlay(*w) && overlay(*w)->isVisible());
        QVERIFY(w->panel->isHidden());
        QVERIFY(noticeShown(*w));
        QCOMPARE(notice(*w)->text(), QStringLiteral("Kestrel is not loaded in Unit 3."));
        QVERIFY(w->rect().contains(notice(*w)->geometry()));
        QVERIFY(w->applied.isEmpty());
        // Still the unit's editor: asked again, or saved in a layout, it is this window.
        QCOMPARE(w->QObject::property("effectUnitId"), QVariant(2));
        // Another type that is not its own changes nothing.
        load(2, 12);
        runHostLoopFor(50);
        QVERIFY(w);
        QCOMPARE(w->state(), EffectEditorFrame::NotLoaded);
        QVERIFY(noticeShown(*w));
        // Its effect arrives: the window is live, without notice or cover.
        write(kEffectAddOnEnable, 0, kOwnType, 1);
        // In each row the unit holds type 12 by now, so switching the add-on on changed nothing
        // yet; the own type completes the two conditions.
        load(2, kOwnType);
        QVERIFY(runHostLoopUntil([&] { return w->state() == EffectEditorFrame::Enabled; }, 2000));
        QVERIFY(!noticeShown(*w));
        // The cover is kept and only hidden here, whereas the form's panel comes back and the
        // panel the form hid itself does not.
        QVERIFY(!overlay(*w)->isVisible());
        QVERIFY(w->panel->isVisible());
        QVERIFY(w->hiddenPanel->isHidden());
        QCOMPARE(w->applied, QList<EffectEditorFrame::State>({EffectEditorFrame::Enabled}));
        // Once it has edited its effect, another type closes it as it closes every editor.
        load(2, 55);
        QVERIFY(runHostLoopUntil([&] { return w.isNull(); }, 2000));
    }

    void notLoadedWindowGreyedWhenItsEffectArrivesWithoutUtility()
    {
        // The unit's utility is off before the effect arrives, so the window goes from waiting
        // to greyed at once.
        load(1, 12, 0);
        QPointer<FrameTestEditor> w = open<WaitingTestEditor>(1);
        QCOMPARE(w->state(), EffectEditorFrame::NotLoaded);
        // The key identifies a pixmap's contents, and copies share it, so a different key later
        // means a different picture without comparing pixels.
        const qint64 waitingCover = coverPicture(*w).cacheKey();
        load(1, kOwnType, 0);
        QVERIFY(runHostLoopUntil([&] { return w->state() == EffectEditorFrame::Greyed; }, 2000));
        QVERIFY(!noticeShown(*w));
        QVERIFY(overlay(*w)->isVisible());
        // Covered anew: the picture taken while it waited is not what the window shows now.
        QVERIFY(!coverPicture(*w).isNull());
        QVERIFY(coverPicture(*w).cacheKey() != waitingCover);
        write(kEffect, kEffectUtilityIndex, 1, 1);
        QVERIFY(runHostLoopUntil([&] { return w->state() == EffectEditorFrame::Enabled; }, 2000));
        // The window was covered twice with no live state between. The panel hidden by the first
        // cover must still be known as such, or it would stay hidden when the second one goes.
        QVERIFY(w->panel->isVisible());
    }

    void waitingWindowOnItsEffectIsAsEveryOther()
    {
        load(0, kOwnType);
        QPointer<FrameTestEditor> w = open<WaitingTestEditor>(0);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        QVERIFY(!notice(*w));
        // The waiting is for the opening only. Once the window has been live, losing the add-on
        // closes it and does not bring the notice.
        write(kEffectAddOnEnable, 0, kOwnType, 0);
        QVERIFY(runHostLoopUntil([&] { return w.isNull(); }, 2000));
    }

    void effectLoadedEvaluates()
    {
        load(0, kOwnType);
        auto w = open(0);
        const int before = w->evaluations;
        emit m_server->effectLoaded();
        // Sender and editor are in the same thread, so the slot runs inside the emit and no host
        // loop is needed. Exactly one more also shows that the signal is connected only once.
        QCOMPARE(w->evaluations, before + 1);
    }
};

APPSERVER_TEST_MAIN(tst_EffectEditorFrame)
#include "tst_effecteditorframe.moc"
