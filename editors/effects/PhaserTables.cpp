#include "editors/effects/PhaserTables.h"

#include "effectdisplay/FxNumberTables.h"

#include <cstdint>

namespace {

// A fixed-point entry with the decimals its magnitude leaves room for in five characters.
QString fixed(std::uint16_t units, int scale, int decimals)
{
    return QString::number(double(units) / scale, 'f', decimals);
}

} // namespace

namespace PhaserTables {

const QStringList& speed()
{
    static const QStringList table = [] {
        QStringList t;
        t.reserve(kFxSpeedCount);
        // The console's entry 0 is its SYNC position, which holds no speed.
        t << QStringLiteral("SYNC ON");
        for (int i = 1; i < kFxSpeedCount; ++i) {
            const std::uint16_t thousandths = fx_TamberSpdStr[i];
            t << fixed(thousandths, 1000, thousandths < 10000 ? 3 : 2);
        }
        return t;
    }();
    return table;
}

const QStringList& amount()
{
    static const QStringList table = [] {
        QStringList t;
        t.reserve(kFxAmountCount);
        for (int i = 0; i < kFxAmountCount; ++i)
            t << fixed(fx_VPhaManuStr[i], 100, 2);
        return t;
    }();
    return table;
}

} // namespace PhaserTables
