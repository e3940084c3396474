#pragma once

#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/tests/EffectUnitTestSupport.h"
#include "spatialviews/tests/SurroundUnitFixture.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QtTest>

#include <functional>

// What the tests of the early reflection and auto doppler editors share: a unit holding the
// editor's effect, the windows opened on it as the editor factory opens them, and the waits for
// what reaches the console or the window.
template <class Editor>
class SurroundEditorTestBase
{
protected:
    static constexpr int kUnit = 1;
    static constexpr int kUtilityIndex = 53;

    SurroundUnitFixture m_unit;
    QList<QPointer<Editor>> m_windows;

    bool settle(const std::function<bool()>& done)
    {
        return runHostLoopUntil([&] {
            QCoreApplication::processEvents();
            return done();
        });
    }
    bool consoleHas(int n, int value, int unit = kUnit)
    {
        return settle([&] { return m_unit.consoleParam(n, unit) == value; });
    }
    // A global word changed in the editor as the console's report of it arrives.
    void modelSetsGlobal(int element, int index, int value)
    {
        writeModel(m_unit.server(), element, index, 0, value);
        QCoreApplication::processEvents();
    }
    // The window as the editor factory opens it on a unit, its effect's add-on and the unit's
    // utility on: bound, shown and evaluated.
    Editor* open(int unit = kUnit)
    {
        writeModel(m_unit.server(), kEffectAddOnEnable, 0, Editor::kOwnType, 1);
        writeModel(m_unit.server(), kEffect, kUtilityIndex, unit, 1);
        auto* w = new Editor;
        m_windows << w;
        openAsTheFactoryDoes(m_unit.server(), w, unit);
        return w;
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    void closeWindows()
    {
        for (const QPointer<Editor>& w : std::as_const(m_windows))
            delete w.data();
        m_windows.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_unit.cleanup();
    }

    // The rear divergence and its link show in 6.1 alone, whichever mode showed them before.
    static void surroundModeRows()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("shown");
        QTest::newRow("stereo") << 0 << false;
        QTest::newRow("3-1") << 1 << false;
        QTest::newRow("5.1") << 2 << false;
        QTest::newRow("6.1") << 3 << true;
    }
    void checkRearDivergenceShownIn(Editor* w, int mode, bool shown)
    {
        modelSetsGlobal(kSceneSurroundMode, 0, 3);
        QVERIFY(settle([&] { return w->SurroundLink->isVisibleTo(w); }));
        modelSetsGlobal(kSceneSurroundMode, 0, mode);
        QVERIFY(settle([&] { return w->DivRDial->isVisibleTo(w) == shown; }));
        QCOMPARE(w->SurroundLink->isVisibleTo(w), shown);
        QCOMPARE(w->DivREdit->isVisibleTo(w), shown);
        QVERIFY(w->DivFDial->isVisibleTo(w));
    }
};
