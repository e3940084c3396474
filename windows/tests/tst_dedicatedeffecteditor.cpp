// The editor factory's part for the editors of effect types with a window of their own: the
// per-unit window made, found and evaluated at every hand-back, and a unit whose effect type
// changes losing its editor to the new type's.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/EffectEditorFrame.h"
#include "editors/effects/tests/EffectUnitTestSupport.h"
#include "model/NS_LookupUtility.h"
#include "server/EEditorIdentifier.h"
#include "server/TMemAPI.h"
#include "windows/DedicatedEffectEditor.h"
#include "windows/EditorFactory.h"
#include "windows/EditorWindows.h"
#include "windows/WorkspaceWindows.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

// Index within kEffect of the parameter that everyHandBackEvaluates sets to 0 on unit 0; with it
// at 0 the unit's editor evaluates to Greyed instead of Enabled.
constexpr int kEffectUtilityIndex = 53;

} // namespace

// Stand-ins for the editors of the two Kestrel types: a caption, an 8-point label, and a
// count of the evaluations the factory asks for.
class StandInEditor : public EffectEditorFrame
{
    Q_OBJECT

public:
    // The label gets its 8-point font before finishConstruction runs, so the factory meets a
    // window with its children in place. opensAsTheUnitsEditor then expects 10 points, which
    // proves that the font was changed on the way to the hand-back and not here. The caption
    // pointer is kept as it is, so the caller must pass text that outlives the window; both
    // derived classes pass literals.
    StandInEditor(int type, const char* caption, QWidget* parent, const char* name, Qt3::WFlags fl)
        : EffectEditorFrame(type, parent, name, fl), m_caption(caption)
    {
        label = new QLabel(QStringLiteral("THRESHOLD"), this);
        label->setGeometry(10, 10, 80, 16);
        QFont f = label->font();
        f.setPointSize(8);
        label->setFont(f);
        finishConstruction(QSize(300, 120));
    }

    QLabel* label = nullptr;
    int evaluations = 0;

public slots:
    void effectChanged() override
    {
        // Counts the call and leaves the evaluation itself to the base class. Without the base
        // call the states that the tests compare (Enabled, Greyed, Closed) would not follow the
        // unit's effect.
        ++evaluations;
        EffectEditorFrame::effectChanged();
    }

protected slots:
    // Sets the bare caption. The " [Unit 1] [Locked]" that the tests expect after it is not added
    // by this class, so a full caption also shows that the factory has decorated the window.
    void languageChange() override { setWindowTitle(QString::fromLatin1(m_caption)); }

private:
    const char* m_caption;
};

// Bound to effect type 54, the number that load() puts into a unit. On a unit holding 55 this
// editor goes to Closed, as editorOfAnotherTypeClosesAtOnce checks.
class KestrelStandIn : public StandInEditor
{
    Q_OBJECT

public:
    KestrelStandIn(QWidget* parent, const char* name, Qt3::WFlags fl)
        : StandInEditor(54, "Kestrel", parent, name, fl)
    {
    }
};

class KestrelsStandIn : public StandInEditor
{
    Q_OBJECT

public:
    KestrelsStandIn(QWidget* parent, const char* name, Qt3::WFlags fl)
        : StandInEditor(55, "Kestrels", parent, name, fl)
    {
    }
};

class tst_DedicatedEffectEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<QMainWindow> m_host;
    // Owned by m_host as its central widget; the pointer is valid from init until cleanup resets
    // the host.
    QWorkspace* m_workspace = nullptr;

    void write(int element, int index, int channel, int value)
    {
        writeModel(*m_server, element, index, channel, value);
    }
    void load(int unit, int type, int utility = 1)
    {
        // A QVERIFY in a helper returns from the helper alone: a load that fails is recorded as a
        // failure, but the calling test runs on.
        QVERIFY(loadEffect(*m_server, unit, type, utility));
    }
    template <class T>
    T* open(EEditorIdentifier identifier, int unit)
    {
        return EditorFactory::openDedicatedEffectEditor<T>(identifier, -1, unit, *m_server);
    }
    // The editors in the workspace: object name and caption.
    QStringList windows() const
    {
        QStringList out;
        // Frames whose widget has already gone are skipped, and the list is sorted below, so
        // comparisons depend neither on creation order nor on frames still waiting to be deleted.
        for (QMdiSubWindow* box : m_workspace->subWindowList())
            if (QWidget* w = box->widget())
                out << w->objectName() + QLatin1Char(' ') + w->windowTitle();
        out.sort();
        return out;
    }
    static void flushDeletes()
    {
        // Runs the pending deleteLater calls of all objects at once, without an event loop. Tests
        // use it to choose the moment at which a closed editor really disappears.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase() { NS_LookupUtility::AddRef(); }
    void cleanupTestCase() { NS_LookupUtility::Release(); }
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        // The window services must be in place before an editor is requested, and assignContext
        // comes last because it needs the finished workspace that the frames go into.
        m_server->setEditorWindows(std::make_unique<EditorWindows>(*m_server));
        m_server->notifyTaskObject(-1, true);
        m_host = std::make_unique<QMainWindow>();
        m_workspace = new QWorkspace(m_host.get(), "Briscai");
        m_host->setCentralWidget(m_workspace);
        m_host->resize(1000, 800);
        m_host->show();
        m_server->assignContext(m_workspace);
    }
    void cleanup()
    {
        // The host goes first, so its editors are destroyed while the server they are bound to
        // still exists; deletions still pending are run before the server itself goes.
        m_host.reset();
        flushDeletes();
        m_server.reset();
    }

    // A unit's editor is an additional window: its caption names the unit, then that it
    // keeps it.
    void opensAsTheUnitsEditor_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("caption");
        QTest::newRow("unit 1") << 0 << 0 << "Kestrel [Unit 1] [Locked]";
        QTest::newRow("unit 4") << 3 << 0 << "Kestrel [Unit 4] [Locked]";
        QTest::newRow("beyond the fourth") << 7 << 0 << "Kestrel [Unit 4] [Locked]";
        QTest::newRow("the selected unit") << -1 << 2 << "Kestrel [Unit 3] [Locked]";
    }
    void opensAsTheUnitsEditor()
    {
        QFETCH(int, unit);
        QFETCH(int, selected);
        QFETCH(QString, caption);
        // The unit that the window should end up with: 7 is limited to min(7, 3) = 3 and captioned
        // Unit 4, while -1 takes the selected unit, so 2 gives Unit 3. The effect is loaded there
        // first, since an editor on a unit of another type closes.
        const int held = unit < 0 ? selected : std::min(unit, 3);
        load(held, 54);
        const int keySelect = NS_LookupUtility::globalElement("kBackupKeySelect");
        write(keySelect, NS_LookupUtility::parameterIndex(keySelect, "kKeySelectEffUnit"), 0,
              selected);
        QCOMPARE(m_server->selectedEffectUnit(), selected);
        KestrelStandIn* w = open<KestrelStandIn>(kDBX160Editor, unit);
        QVERIFY(w);
        QCOMPARE(windows(), QStringList({"Briscai;14 " + caption}));
        QCOMPARE(w->effectUnit(), held);
        QCOMPARE(EditorFactory::effectUnitOf(w), held);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        QVERIFY(!(w->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(m_server->additionalEditors().contains(w));
        QCOMPARE(w->label->font().pointSize(), 10);
        QVERIFY(w->isVisible());
    }

    void everyHandBackEvaluates()
    {
        load(0, 54);
        load(1, 54);
        KestrelStandIn* first = open<KestrelStandIn>(kDBX160Editor, 0);
        // Opening may already have evaluated the editor, so the count is taken as a base, and one
        // further request must add exactly one.
        const int evaluations = first->evaluations;
        QCOMPARE(open<KestrelStandIn>(kDBX160Editor, 0), first);
        QCOMPARE(first->evaluations, evaluations + 1);
        // The factory's evaluation is what greys an editor found open.
        for (QObject* n : first->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly))
            n->blockSignals(true);
        write(kEffect, kEffectUtilityIndex, 0, 0);
        // With the signals of its direct children blocked, the editor does not react to the write
        // even after the loop has run. The Greyed state after the next request must therefore come
        // from the request itself.
        runHostLoopFor(20);
        QCOMPARE(first->state(), EffectEditorFrame::Enabled);
        QCOMPARE(open<KestrelStandIn>(kDBX160Editor, 0), first);
        QCOMPARE(first->state(), EffectEditorFrame::Greyed);
        // Another unit gets a window of its own.
        KestrelStandIn* second = open<KestrelStandIn>(kDBX160Editor, 1);
        QVERIFY(second && second != first);
        QCOMPARE(windows(), QStringList({"Briscai;14 Kestrel [Unit 1] [Locked]",
                                         "Briscai;14 Kestrel [Unit 2] [Locked]"}));
    }

    void typeChangeSwapsTheEditor()
    {
        load(0, 54);
        // A guarded pointer, because the type change deletes the window; the test waits for it to
        // become null.
        QPointer<KestrelStandIn> kestrel = open<KestrelStandIn>(kDBX160Editor, 0);
        QVERIFY(kestrel);
        load(0, 55);
        // The old type's editor goes at the change; the new type's opens on request.
        QVERIFY(runHostLoopUntil([&] { return kestrel.isNull(); }, 2000));
        QVERIFY(runHostLoopUntil([&] { return windows().isEmpty(); }, 2000));
        QVERIFY(!m_server->additionalEditors().contains(kestrel.data()));
        KestrelsStandIn* kestrels = open<KestrelsStandIn>(kDBX160sEditor, 0);
        QVERIFY(kestrels);
        QCOMPARE(windows(), QStringList({"Briscai;15 Kestrels [Unit 1] [Locked]"}));
        QCOMPARE(kestrels->state(), EffectEditorFrame::Enabled);
    }

    void editorOfAnotherTypeClosesAtOnce()
    {
        // As when a saved window layout asks for an editor the unit no longer fits.
        load(0, 55);
        QPointer<KestrelStandIn> w = open<KestrelStandIn>(kDBX160Editor, 0);
        QVERIFY(w);
        // The request still answers the window, already in the state Closed; its deletion is
        // pending until flushDeletes runs.
        QCOMPARE(w->state(), EffectEditorFrame::Closed);
        flushDeletes();
        QVERIFY(w.isNull());
    }

    void aClosingEditorIsNotHandedBack()
    {
        load(0, 54);
        QPointer<KestrelStandIn> old = open<KestrelStandIn>(kDBX160Editor, 0);
        // Away and back before the old window's deletion has run.
        load(0, 55);
        // Evaluated directly instead of through the loop, so that the old window closes while its
        // deletion is still pending. The next load makes its type fit the unit again, and the
        // factory must still make a new window. As the old one is alive at the comparison, the two
        // addresses cannot coincide by reuse.
        old->effectChanged();
        load(0, 54);
        KestrelStandIn* fresh = open<KestrelStandIn>(kDBX160Editor, 0);
        QVERIFY(fresh && fresh != old.data());
        flushDeletes();
        QVERIFY(old.isNull());
        QCOMPARE(windows(), QStringList({"Briscai;14 Kestrel [Unit 1] [Locked]"}));
        QCOMPARE(fresh->state(), EffectEditorFrame::Enabled);
    }
};

APPSERVER_TEST_MAIN(tst_DedicatedEffectEditor)
#include "tst_dedicatedeffecteditor.moc"
