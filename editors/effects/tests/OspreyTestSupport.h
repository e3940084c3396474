#pragma once

#include "EffectUnitTestSupport.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CRadioButton.h"

#include <QtTest>

#include <cmath>

// What the tests of the two Osprey compressor editors share: their texts, the choice of a meter
// key, and which meter of a place shows.
namespace OspreyTest {

using EffectUnitTest::child;
using EffectUnitTest::click;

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
