#pragma once

#include "EffectUnitTestSupport.h"
#include "appserver/tests/HostLoop.h"
#include "server/TMemAPI.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CRadioButton.h"

#include <QApplication>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <memory>

// What the tests of the two Osprey compressor editors share: their texts, a user's gestures on
// their controls, and which meter of a place shows.
namespace OspreyTest {

// The effect display's level text of a knob at n of 200 without its unit: the attenuation in
// dB with two decimals.
inline QString levelText(int n)
{
    // The sign stands before a field of five columns.
    return QStringLiteral("-%1").arg(-20.0 * std::log10(n / 200.0), 5, 'f', 2);
}

// Attack: 0.1 ms x 10^(2n/105), microseconds below 105; release: 10 ms x 65^(n/200).
inline QString attackText(int n)
{
    return QString::number(0.1 * std::pow(10.0, 2.0 * n / 105), 'f', n < 105 ? 3 : 2);
}

inline QString releaseText(int n)
{
    return QString::number(10 * std::pow(65.0, n / 200.0), 'f', 2);
}

// The type loaded in the unit, its parameter words from kEffectParam1 on, count of them, at 0 but
// the ones given (word number, value). False when the unit did not take the type.
inline bool loadWords(TMemAPI& server, int unit, int type, int count,
                      const QList<QPair<int, int>>& words)
{
    constexpr int kFirstWord = 16;
    if (!loadEffect(server, unit, type))
        return false;
    for (int n = 0; n < count; ++n)
        writeModel(server, kEffect, kFirstWord + n, unit, 0);
    for (const auto& [n, v] : words)
        writeModel(server, kEffect, kFirstWord + n, unit, v);
    return true;
}

// The editor as its opener attaches it to a unit and the workspace shows it (a hidden editor is
// not evaluated).
template <class Editor>
std::unique_ptr<Editor> openOn(TMemAPI& server, int unit)
{
    auto w = std::make_unique<Editor>();
    server.assignServerChannel(w.get(), unit);
    server.setUnitUnderConstruction(unit);
    w->postInitialize(server);
    server.setUnitUnderConstruction(-1);
    w->show();
    w->effectChanged();
    runHostLoopFor(20);
    if (w->effectUnit() != unit)
        qWarning("the editor took unit %d for %d", w->effectUnit(), unit);
    return w;
}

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

// A meter key chosen as a user chooses it; it takes the next click once its press picture has
// had its time.
inline bool choose(QWidget& w, const QString& key)
{
    auto* k = child<CRadioButton>(w, key);
    if (!k)
        return false;
    click(k);
    return QTest::qWaitFor([k] { return !k->tracking(); });
}

inline void wheel(QWidget* w, int steps)
{
    QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120 * steps),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Which of a place's three meters shows ("GR", "VU", "off"), or how many do when not one.
inline QString shownMeter(QWidget& w, const QString& suffix)
{
    QStringList shown;
    for (const auto& [name, what] :
         {std::pair{"sscmp_GRMeter", "GR"}, std::pair{"sscmp_VUMeter", "VU"},
          std::pair{"sscmp_OffMeter", "off"}})
        if (auto* m = child<CPixmapMeter>(w, QLatin1String(name) + suffix); m && !m->isHidden())
            shown << QLatin1String(what);
    return shown.size() == 1 ? shown.first() : QString::number(shown.size());
}

} // namespace OspreyTest
