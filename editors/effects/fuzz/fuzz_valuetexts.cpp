// Feeds arbitrary typed text to every setup function of the surround editors' value texts and
// to the time-code reader, as UTF-8 and as Latin-1. A text that is refused leaves the value as
// it was; a text that is taken gives a value of the edit's table whose own text reads back as
// that value; a time code read back is written out as the very text read.
#include "editors/effects/AutoDopplerSpeedTexts.h"
#include "editors/effects/FieldRotationTexts.h"
#include "editors/effects/RoomERTexts.h"
#include "editors/effects/SurroundTimeCode.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QString& text)
{
    std::fprintf(stderr, "fuzz_valuetexts: %s for \"%s\"\n", what, qPrintable(text));
    std::abort();
}

struct Pair
{
    const char* name;
    bool (*lookup)(QString&, int);
    bool (*setup)(QString&, int&);
    // The values the setup may give; a setup that does not limit its value gives any.
    int first;
    int last;
    bool limited;
};

const Pair kPairs[] = {
    {"degree step", degStepLookupFunc, degStepSetupFunc, 0, 10, true},
    {"radius ratio", rratioLookupFunc, rratioSetupFunc, 0, 18, true},
    {"distance", distanceLookupFunc, distanceSetupFunc, 0, 10, false},
    {"aspect", AspectLookupFunc, AspectSetupFunc, 0, 60, false},
    {"low-pass", LPFLookupFunc, LPFSetupFunc, 0, 101, true},
    {"speed km/h", SPEEDLookupFuncKmH, SPEEDSetupFuncKmH, 0, 127, true},
    {"speed m/s", SPEEDLookupFuncMSec, SPEEDSetupFuncMSec, 0, 127, true},
    {"speed mph", SPEEDLookupFuncMph, SPEEDSetupFuncMph, 0, 127, true},
};

void trySetups(const QString& typed)
{
    for (const Pair& p : kPairs) {
        constexpr int kBefore = -77777;
        QString text = typed;
        int value = kBefore;
        if (!p.setup(text, value)) {
            if (value != kBefore)
                fail("a refused text changed the value", typed);
            continue;
        }
        if (p.limited && (value < p.first || value > p.last))
            fail("a value outside the table", typed);
        // The edit keeps the value within its range; the text shown then reads back as it.
        const int kept = value < p.first ? p.first : value > p.last ? p.last : value;
        QString shown;
        if (!p.lookup(shown, kept))
            fail("no text for a value of the table", typed);
        int back = kBefore;
        if (!p.setup(shown, back) || back != kept)
            fail("a shown text does not read back", typed);
    }
    for (int fps : {24, 25, 30}) {
        const SurroundTimeCode tc(fps);
        std::int32_t ticks = -1;
        if (!tc.parse(typed, ticks)) {
            if (ticks != -1)
                fail("a refused time code changed the time", typed);
            continue;
        }
        if (ticks < 0 || ticks > tc.lastFrameOfDay() || tc.text(ticks) != typed)
            fail("a time code does not read back", typed);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto bytes = reinterpret_cast<const char*>(data);
    const auto length = qsizetype(size);
    trySetups(QString::fromUtf8(bytes, length));
    trySetups(QString::fromLatin1(bytes, length));
    return 0;
}
