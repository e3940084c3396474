// The patch editor window over a console server: its five pages by their tabs and the focus
// each gives its first matrix, the insert page's matrices moving together, the pair mode reaching
// every matrix (a 2 in the model pairs as a 1 does), one pair of pair-mode notifiers however often
// the window is posted again, and nothing done without a server.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/setup/PatchMatrix.h"
#include "imagewidgets/CSwGuard.h"
#include "qt3compat/qwidgetstack.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPI.h"
#include "widgets/CHVTabBar.h"
#include "widgets/CHVTabWidget.h"
#include "widgets/CMatrixView.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPatchMatrix.h"

#include <QApplication>
#include <QScrollBar>
#include <QSplitter>
#include <QtTest>

#include <memory>

class tst_PatchEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<PatchMatrix> m_window;

    QList<CPatchMatrix*> matrices() const
    {
        return {m_window->cPatchMatrix1, m_window->cPatchMatrix2, m_window->cPatchMatrix3,
                m_window->cPatchMatrix4, m_window->cPatchMatrix5};
    }
    void setPairMode(int channel, int value)
    {
        m_server->setIndParam(kScenePairMode, 0, channel, value, m_server->dirtyAllFlags(),
                              TMemAPI::kNoPost);
    }
    // The window as the window management makes it: bound, posted, its first page focused.
    void open()
    {
        m_window = std::make_unique<PatchMatrix>();
        m_server->assignServerChannel(m_window.get(), 0);
        m_window->postInitialize(*m_server);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->initTabs(0);
    }
    // A user's click on a tab of the drawn bar.
    void clickTab(int index)
    {
        CHVTabBar* bar = m_window->cHVTabWidget1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        // The notification task carries model changes to the notifiers.
        m_server->notifyTaskObject(-1, true);
        runHostLoopFor(20);
    }
    void cleanup()
    {
        m_window.reset();
        m_server.reset();
    }

    void windowAsItOpens()
    {
        open();
        QCOMPARE(m_window->objectName(), QStringLiteral("PatchMatrix"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Patch Editor"));
        QCOMPARE(m_window->minimumSize(), QSize(664, 497));
        QCOMPARE(m_window->size(), QSize(664, 642));
        QCOMPARE(m_window->cHVTabWidget1->titleString(),
                 QStringLiteral("INPUT;OUTPUT;INSERT;EFFECT;DIRECT OUT"));
        QCOMPARE(m_window->cHVTabWidget1->tabWidth(), 114);
        QCOMPARE(m_window->widgetStack1->count(), 5);
        QCOMPARE(QApplication::focusWidget(), m_window->cPatchMatrix1);
        // The keys stay at their distances from the page's right edge.
        QCOMPARE(m_window->page->width() - m_window->cSwGuard1->geometry().right() - 1, 215);
        QCOMPARE(m_window->autoSetupInputButton->size(), QSize(61, 14));
        QCOMPARE(m_window->cOnOffButton3->size(), QSize(38, 14));
        QVERIFY(!m_window->autoSetupInputButton->isCheckable());
        // The insert page: the outputs on the left, the inputs on the right.
        QCOMPARE(m_window->splitter1->widget(0), m_window->cPatchMatrix3);
        QCOMPARE(m_window->splitter1->widget(1), m_window->cPatchMatrix4);
    }

    void tabShowsItsPage_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("focus");
        QTest::newRow("OUTPUT") << 1 << "page_2"
                                << "cPatchMatrix2";
        QTest::newRow("INSERT: the left matrix") << 2 << "page_3"
                                                 << "cPatchMatrix3";
        // The effect page holds no matrix: none takes the focus.
        QTest::newRow("EFFECT") << 3 << "page_4"
                                << "";
        QTest::newRow("DIRECT OUT") << 4 << "page_5"
                                    << "cPatchMatrix5";
    }
    void tabShowsItsPage()
    {
        QFETCH(int, tab);
        QFETCH(QString, page);
        QFETCH(QString, focus);
        open();
        clickTab(tab);
        QCOMPARE(m_window->widgetStack1->visibleWidget()->objectName(), page);
        QVERIFY(m_window->widgetStack1->visibleWidget()->isVisible());
        QCOMPARE(m_window->cHVTabWidget1->currentTab(), tab);
        QWidget* focused = QApplication::focusWidget();
        if (focus.isEmpty())
            QVERIFY(!qobject_cast<CPatchMatrix*>(focused));
        else
            QCOMPARE(focused ? focused->objectName() : QString(), focus);
    }

    void initTabsFocusesOnlyAPageWithAMatrix_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("focus");
        QTest::newRow("output page") << 1 << "cPatchMatrix2";
        QTest::newRow("effect page") << 3 << "cPatchMatrix5";
        QTest::newRow("no such page") << 5 << "cPatchMatrix5";
        QTest::newRow("negative") << -1 << "cPatchMatrix5";
    }
    void initTabsFocusesOnlyAPageWithAMatrix()
    {
        QFETCH(int, id);
        QFETCH(QString, focus);
        open();
        m_window->cPatchMatrix5->setFocus();
        m_window->initTabs(id);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    // The insert page's two matrices share their rows: scrolling either scrolls the other, and
    // the row cursor moved in either moves in the other.
    void insertMatricesMoveTogether_data()
    {
        QTest::addColumn<bool>("fromLeft");
        QTest::newRow("left leads") << true;
        QTest::newRow("right leads") << false;
    }
    void insertMatricesMoveTogether()
    {
        QFETCH(bool, fromLeft);
        open();
        clickTab(2);
        CPatchMatrix* leader = fromLeft ? m_window->cPatchMatrix3 : m_window->cPatchMatrix4;
        CPatchMatrix* follower = fromLeft ? m_window->cPatchMatrix4 : m_window->cPatchMatrix3;
        QScrollBar* leaderBar = leader->matrixView()->verticalScrollBar();
        QVERIFY(leaderBar->maximum() > 40);
        leaderBar->setValue(40);
        QCOMPARE(follower->matrixView()->verticalScrollBar()->value(), 40);
        leader->setFocus();
        QTest::keyClick(leader, Qt::Key_Down);
        QTest::keyClick(leader, Qt::Key_Down);
        QCOMPARE(leader->patchCommon()->cursorRow, 2);
        QCOMPARE(follower->patchCommon()->cursorRow, 2);
    }

    void pairModeReachesEveryMatrix_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("pairedA");
        QTest::addColumn<int>("pairedB");
        QTest::newRow("horizontal") << 0 << 0 << 0 << 0;
        QTest::newRow("vertical") << 1 << 0 << 1 << 0;
        // The model takes a 2 as well; it pairs as 1 does.
        QTest::newRow("two") << 2 << 0 << 1 << 0;
    }
    void pairModeReachesEveryMatrix()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, pairedA);
        QFETCH(int, pairedB);
        open();
        setPairMode(0, first);
        setPairMode(1, second);
        QVERIFY(runHostLoopUntil(
            [&] { return m_window->cPatchMatrix5->patchCommon()->pairModeA == pairedA; }));
        for (CPatchMatrix* m : matrices()) {
            QCOMPARE(m->patchCommon()->pairModeA, pairedA);
            QCOMPARE(m->patchCommon()->pairModeB, pairedB);
        }
    }

    void postedAgainKeepsOnePairOfNotifiers()
    {
        open();
        // The window's pair and the effect page's.
        const int before = m_window->findChildren<CSimpleNotifier*>().count();
        QVERIFY(before > 2);
        m_window->postInitialize(*m_server);
        m_window->postInitialize(*m_server);
        QCOMPARE(m_window->findChildren<CSimpleNotifier*>().count(), before);
        // And the pair mode still arrives.
        setPairMode(0, 1);
        QVERIFY(runHostLoopUntil(
            [&] { return m_window->cPatchMatrix1->patchCommon()->pairModeA == 1; }));
    }

    void withoutAServerNothingHappens()
    {
        PatchMatrix window;
        setPairMode(0, 1);
        window.handle_pairModeChange(0);
        window.autoSetupInput();
        window.autoSetupOutput();
        window.doLibOpen_Effects();
        window.doLibOpen_InputPatch();
        window.doLibOpen_OutputPatch();
        QCOMPARE(window.cPatchMatrix1->patchCommon()->pairModeA, 0);
        QCOMPARE(m_server->modalCounter(), 0);
    }
};

QTEST_MAIN(tst_PatchEditor)
#include "tst_patcheditor.moc"
