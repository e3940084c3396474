#pragma once

#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/EffectEditorFrame.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"
#include "widgets/CDial.h"

#include <QApplication>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <optional>

// The places of an effect unit's words in its element, and what a user does to an editor's
// controls: shared by the effect editors' tests.
namespace EffectUnitTest {

constexpr int kEffectTypeIndex = 49;
constexpr int kEffectUtilityIndex = 53;
// kEffectParam1 is the element's index 16.
constexpr int kFirstWord = 16;

template <typename T>
T* child(QWidget& w, const QString& name)
{
    T* c = w.findChild<T*>(name);
    if (!c)
        qWarning("no %s", qPrintable(name));
    return c;
}

inline void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// The value text a dial reports as it reads its word again; none when it reports nothing.
inline std::optional<QString> reloadedValueText(CDial* d)
{
    QSignalSpy texts(d, &CDial::textualValueChange);
    d->reloadMemoryAPIValues();
    if (texts.isEmpty())
        return std::nullopt;
    return texts.last().at(0).toString();
}

// The window as its form builds it: its name, caption and size.
inline void compareForm(const QWidget& w, const QString& name, const QString& caption,
                        const QSize& size)
{
    QCOMPARE(w.objectName(), name);
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(w.size(), size);
}

// The console's dot font the editor's texts are set in.
inline void compareDotFont(const QWidget& w)
{
    QCOMPARE(w.font().family(), QStringLiteral("Halvard Dot Font 1"));
    QCOMPARE(w.font().pointSize(), 8);
}

} // namespace EffectUnitTest

// A write to the editor's model as the console's change of it arrives: the windows follow it,
// nothing goes to the console.
inline void writeModel(TMemAPI& server, int element, int index, int channel, int value)
{
    server.setIndParam(element, index, channel, value, TMemAPI::dirtyAllWOhvFlags(),
                       TMemAPI::kNoPost);
}

// Loads an effect type into a unit with its utility flag; an add-on type goes in only while
// it is enabled, so its enable is set first. True when the unit then holds the type.
inline bool loadEffect(TMemAPI& server, int unit, int type, int utility = 1)
{
    using namespace EffectUnitTest;
    writeModel(server, kEffectAddOnEnable, 0, type & 0xFF, 1);
    writeModel(server, kEffect, kEffectTypeIndex, unit, type);
    writeModel(server, kEffect, kEffectUtilityIndex, unit, utility);
    return (server.getIndParam(kEffect, kEffectTypeIndex, unit) & 0xFF) == (type & 0xFF);
}

// Binds an effect editor to the unit as the editor factory does: its widgets on the unit's
// channel, then its own binding while the server answers the unit as the one being opened.
template <class Editor>
void attachEditor(TMemAPI& server, Editor& editor, int unit)
{
    server.assignServerChannel(&editor, unit);
    server.setUnitUnderConstruction(unit);
    editor.postInitialize(server);
    server.setUnitUnderConstruction(-1);
}

// The mouse wheel turned steps notches over the widget at point.
inline void turnWheel(QWidget* w, int steps, const QPointF& at)
{
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

namespace EffectUnitTest {

inline void wheel(QWidget* w, int steps)
{
    turnWheel(w, steps, QPointF(5, 5));
}

} // namespace EffectUnitTest

// An editor as the editor factory opens one for a unit: bound, initialised while the server
// answers that unit, shown and evaluated.
inline void openAsTheFactoryDoes(TMemAPI& server, EffectEditorFrame* editor, int unit)
{
    attachEditor(server, *editor, unit);
    editor->show();
    editor->effectChanged();
    runHostLoopFor(20);
}

// What an effect editor's test holds: a fresh console model for each test function, the
// effect units' words in it, and the editors it opened on them, gone after each function.
class EffectEditorFixture
{
public:
    // Once for the test case: the element lookup and the form pictures.
    static void initTestCase()
    {
        NS_LookupUtility::AddRef();
        qInitImages_hv2_briscai_resources();
    }

    void init() { m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr))); }

    // An editor that closed deletes itself later; what is left goes before its model does.
    void cleanup()
    {
        for (const QPointer<EffectEditorFrame>& w : std::as_const(m_editors))
            delete w.data();
        m_editors.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_server.reset();
    }

    TMemAPI& server() { return *m_server; }

    // The unit's word at index of its element, and its parameter word n (kEffectParam1 + n).
    int param(int unit, int index) const { return m_server->getIndParam(kEffect, index, unit); }
    int word(int unit, int n) const { return param(unit, EffectUnitTest::kFirstWord + n); }

    void setWord(int unit, int n, int value)
    {
        writeModel(*m_server, kEffect, EffectUnitTest::kFirstWord + n, unit, value);
    }

    // As the console reports a change: the windows follow, nothing is sent back.
    void consoleWrites(int unit, int index, int value)
    {
        m_server->setIndParamAndDirty(kEffect, index, -1 - unit, value, TMemAPI::dirtyAllFlags());
        runHostLoopFor(10);
    }

    // The type loaded in the unit with the utility given, its parameter words from
    // kEffectParam1 on, count of them, at fill but the ones given (word number, value). False
    // when the unit did not take the type.
    bool load(int unit, int type, int count, const QList<QPair<int, int>>& words = {}, int fill = 0,
              int utility = 1)
    {
        if (!loadEffect(*m_server, unit, type, utility))
            return false;
        for (int n = 0; n < count; ++n)
            setWord(unit, n, fill);
        for (const auto& [n, v] : words)
            setWord(unit, n, v);
        return true;
    }

    // The editor as its opener attaches it to a unit and the workspace shows it (a hidden
    // editor is not evaluated). The fixture keeps it until the function ends; it deletes
    // itself when its unit closes it.
    template <class Editor>
    QPointer<Editor> open(int unit)
    {
        QPointer<Editor> w = new Editor;
        m_editors << w.data();
        openAsTheFactoryDoes(*m_server, w, unit);
        if (w && w->effectUnit() != unit)
            qWarning("the editor took unit %d for %d", w->effectUnit(), unit);
        return w;
    }

private:
    std::unique_ptr<TMemAPI> m_server;
    QList<QPointer<EffectEditorFrame>> m_editors;
};
