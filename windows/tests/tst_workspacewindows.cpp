// The frames of the editor windows in the workspace: where a new one opens.
#include "qt3compat/qworkspace.h"
#include "windows/WorkspaceWindows.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>

#include <memory>

// Checks where and how large the frames of workspace windows come out, first as pure geometry in
// placement, then with real widgets in a shown host. Qt Test calls init before every test function
// and data row and cleanup after it, so a test starts with an empty workspace and no frame of an
// earlier one. Most widget tests show the host, wait for its exposure so that the workspace has
// its real size, then open frames through openWindow. Sizes that depend on the style's borders are
// measured as frame minus window instead of being written down.
class tst_WorkspaceWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<QMainWindow> m_host;
    // Not owned here: m_host deletes it as its central widget, so it is usable only between init
    // and cleanup.
    QWorkspace* m_workspace = nullptr;

    // A window as the dispatch opens one: framed in the workspace, its frame at the given
    // size, then shown and made the active one.
    QMdiSubWindow* openWindow(const QSize& frameSize)
    {
        auto* window = new QWidget(m_workspace);
        QMdiSubWindow* frame = WorkspaceWindows::adopt(m_workspace, window, Qt3::WFlags(0));
        // The size has to be set before show, so that the window opens with the frame size the
        // test asked for.
        frame->resize(frameSize);
        window->show();
        window->showNormal();
        WorkspaceWindows::activate(window);
        return frame;
    }

    // Starts at 0,0 in the viewport's own coordinates; the tests compare frame geometry with it
    // directly, without mapping.
    QRect visibleArea() const { return m_workspace->viewport()->rect(); }

private slots:
    void init()
    {
        m_host = std::make_unique<QMainWindow>();
        m_workspace = new QWorkspace(m_host.get(), "Briscai");
        m_host->setCentralWidget(m_workspace);
        m_host->resize(640, 480);
    }

    void cleanup() { m_host.reset(); }

    void placement_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("front");
        QTest::addColumn<QRect>("expected");

        // The rows share a step of 20, passed in placement(). A null front, QRect(), stands for a
        // workspace with no window to cascade from.
        const QSize area(800, 600);
        const QSize small(50, 40);
        QTest::newRow("the first at the top-left")
            << area << QSize(300, 200) << small << QRect() << QRect(0, 0, 300, 200);
        QTest::newRow("no larger than the workspace")
            << area << QSize(1000, 700) << small << QRect() << QRect(0, 0, 800, 600);
        QTest::newRow("one step below and right of the front")
            << area << QSize(300, 200) << small << QRect(100, 50, 300, 200)
            << QRect(120, 70, 300, 200);
        // One step from 0,0 is 20,20, which leaves 800-20 by 600-20, so 780x580 is expected; that
        // is still above half the size and the minimum.
        QTest::newRow("smaller to stay inside")
            << area << QSize(800, 600) << small << QRect(0, 0, 800, 600) << QRect(20, 20, 780, 580);
        // The next place would be 720,20 with only 80 of the 400 wanted in width, less than the
        // half, 200.
        QTest::newRow("back to the top-left rather than below half its size")
            << area << QSize(400, 300) << small << QRect(700, 0, 100, 100) << QRect(0, 0, 400, 300);
        // At 440,20 a width of 360 remains. That passes the half-size rule, so only the minimum of
        // 400 can send this window back.
        QTest::newRow("back to the top-left when its minimum does not fit")
            << area << QSize(400, 300) << QSize(400, 300) << QRect(420, 0, 400, 300)
            << QRect(0, 0, 400, 300);
        // The minimum wins over the area: 600x450 is kept although the workspace has just 500x400.
        QTest::newRow("larger than the workspace and fixed: at the top-left")
            << QSize(500, 400) << QSize(600, 450) << QSize(600, 450) << QRect(0, 0, 600, 450)
            << QRect(0, 0, 600, 450);
        // A step from -100,-50 would give -80,-30, still outside, so the cascade starts over.
        QTest::newRow("front partly out of sight")
            << area << QSize(300, 200) << small << QRect(-100, -50, 300, 200)
            << QRect(0, 0, 300, 200);
    }

    void placement()
    {
        QFETCH(QSize, area);
        QFETCH(QSize, size);
        QFETCH(QSize, minimum);
        QFETCH(QRect, front);
        QFETCH(QRect, expected);
        QCOMPARE(WorkspaceWindows::placement(area, size, minimum, front, 20), expected);
    }

    void newWindowsCascadeInsideTheWorkspace()
    {
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        // Each as large as the host window: Qt's area alone leaves such frames sticking out.
        QList<QMdiSubWindow*> frames;
        for (int i = 0; i < 3; ++i)
            frames << openWindow(QSize(640, 480));
        // The first frame has nothing to cascade from; the later ones are measured against the
        // frame opened just before.
        QCOMPARE(frames.first()->pos(), QPoint(0, 0));
        for (int i = 0; i < frames.size(); ++i) {
            const QRect g = frames.at(i)->geometry();
            QVERIFY2(visibleArea().contains(g), qPrintable(QStringLiteral("frame %1 at %2,%3 %4x%5")
                                                               .arg(i)
                                                               .arg(g.x())
                                                               .arg(g.y())
                                                               .arg(g.width())
                                                               .arg(g.height())));
            if (i > 0) {
                const QPoint behind = frames.at(i - 1)->pos();
                QVERIFY(g.x() > behind.x() && g.y() > behind.y());
                // Only equal steps across and down are required, not a certain number of pixels,
                // since the real step may depend on the style.
                QCOMPARE(g.x() - behind.x(), g.y() - behind.y());
            }
        }
    }

    void windowShownBeforeTheWorkspaceGoesInWhenItShows()
    {
        // Opened while the host is still hidden, so the workspace has no final size yet. The frame
        // must be fitted again once it shows: 2000x1500 has to shrink to exactly the visible area.
        QMdiSubWindow* frame = openWindow(QSize(2000, 1500));
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        QCOMPARE(frame->geometry(), visibleArea());
    }

    void frameFitsAWindowOfFixedSize_data()
    {
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("second");
        QTest::newRow("narrower") << QSize(300, 200) << QSize(180, 200);
        QTest::newRow("wider and lower") << QSize(180, 120) << QSize(260, 90);
    }
    void frameFitsAWindowOfFixedSize()
    {
        QFETCH(QSize, first);
        QFETCH(QSize, second);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        QMdiSubWindow* frame = openWindow(QSize(400, 300));
        QWidget* window = frame->widget();
        // A place other than the top-left, so that a frame placed anew while following its window
        // would be noticed.
        frame->move(20, 10);
        QTRY_VERIFY(window->width() > 0);
        const QSize borders = frame->size() - window->size();
        // A window that fixes its size anew, as Qt 3's workspace frames followed: the frame
        // keeps its place and its borders, and nothing of the frame is left bare.
        for (const QSize& size : {first, second}) {
            window->setFixedSize(size);
            // Retried because the frame may follow only after events have been processed. The
            // second size meets a window already fixed at the first, so growing and shrinking from
            // a fixed size are both covered.
            QTRY_COMPARE(frame->size(), size + borders);
            QCOMPARE(window->size(), size);
            QCOMPARE(frame->pos(), QPoint(20, 10));
        }
    }

    void windowFixedBeforeItShowsOpensInAFrameOfItsSize()
    {
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        QMdiSubWindow* wide = openWindow(QSize(400, 300));
        QTRY_VERIFY(wide->widget()->width() > 0);
        const QSize borders = wide->size() - wide->widget()->size();
        // Built by hand because openWindow shows the window at once, and here the size must be
        // fixed before that. The borders come from the other, resizable window.
        auto* window = new QWidget(m_workspace);
        QMdiSubWindow* frame = WorkspaceWindows::adopt(m_workspace, window, Qt3::WFlags(0));
        frame->resize(400, 300);
        window->setFixedSize(170, 110);
        window->show();
        QTRY_VERIFY(frame->isVisible());
        // Compared without a retry: the frame must have its final size as soon as it is visible,
        // not its earlier 400x300.
        QCOMPARE(frame->size(), QSize(170, 110) + borders);
        QCOMPARE(window->size(), QSize(170, 110));
    }

    void windowShownAgainStaysWhereItWas()
    {
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        QMdiSubWindow* frame = openWindow(QSize(200, 150));
        QWidget* window = frame->widget();
        // Away from 0,0, where a lone new window opens, so that a second placement on show would
        // change the geometry checked below.
        frame->move(150, 90);
        window->hide();
        QVERIFY(frame->isHidden());
        window->show();
        WorkspaceWindows::activate(window);
        QVERIFY(!frame->isHidden());
        QCOMPARE(frame->geometry(), QRect(150, 90, 200, 150));
    }

    // A window that fixes a smaller size takes its frame with it, a larger one too; a window
    // free to resize leaves its frame as the user made it.
    void frameFollowsAFixedSize_data()
    {
        QTest::addColumn<QSize>("fixed");
        QTest::newRow("narrower") << QSize(220, 160);
        QTest::newRow("wider") << QSize(420, 160);
    }
    void frameFollowsAFixedSize()
    {
        QFETCH(QSize, fixed);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        QMdiSubWindow* frame = openWindow(QSize(330, 200));
        QWidget* window = frame->widget();
        window->setFixedSize(QSize(300, 160));
        QTRY_VERIFY(frame->size() != QSize(330, 200));
        const QSize margins = frame->size() - window->size();
        // 330x200 less 300x160 is 30x40; margins below both prove that the frame shrank in each
        // direction instead of keeping bare space around the window.
        QVERIFY(margins.width() < 30 && margins.height() < 40);
        window->setFixedSize(fixed);
        QTRY_COMPARE(frame->size(), fixed + margins);
        QCOMPARE(window->size(), fixed);
    }
    void frameOfAResizableWindowKeepsItsSize()
    {
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        QMdiSubWindow* frame = openWindow(QSize(330, 200));
        frame->widget()->setMinimumSize(100, 80);
        // Nothing is expected to change, so there is no condition to wait for; the pause lets a
        // late resize happen before the size is compared.
        QTest::qWait(20);
        QCOMPARE(frame->size(), QSize(330, 200));
    }
};

// Supplies main with the application object that widgets need. The .moc include after it is
// required because a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_WorkspaceWindows)
#include "tst_workspacewindows.moc"
