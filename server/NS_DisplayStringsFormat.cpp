/*
 * Turns a raw value into display text as its format number directs. Formats from -99 to 4095 go
 * through displayStringForValue, which writes -10 to -1 as numbers and looks the others up as
 * string tables. Formats outside that range name an effect parameter, whose text effectValueText
 * makes from an answer its caller passes in.
 */
#include "server/NS_DisplayStringsFormat.h"

namespace NS_DisplayStringsFormat {

namespace {

constexpr unsigned long kFlagHardKnee = 1;
constexpr int kPictureBits = 0xE0;
constexpr int kPictureBase100 = 0x40;
constexpr int kPictureBase200 = 0x80;

// A frequency that is not positive would divide by zero; read it as the default.
double kiloHertz(int frequencyHz)
{
    return (frequencyHz > 0 ? frequencyHz : NS_DisplayStrings::kDefaultFrequencyHz) / 1000.0;
}

} // namespace

bool isEffectFormat(int format)
{
    return format < -99 || format > 4095;
}

int effectPosition(int format)
{
    if (!isEffectFormat(format))
        return -1;
    // -167 gives 66, and so does 4162, as 4162 & 0xFF = 66.
    const int position = format < 0 ? -101 - format : (format & 0xFF);
    return position >= 0 ? position : -1;
}

int effectUnit(int unit, int selectedUnit)
{
    return unit == kSelectedEffectUnit ? selectedUnit : unit;
}

int tableFor(int unit, int format)
{
    return (format == 5 && unit >= 40 && unit <= 57) ? 15 : format;
}

QString displayStringForValue(int unit, int format, int value, unsigned long flags, int frequencyHz)
{
    if (isEffectFormat(format))
        return QString();
    switch (format) {
    case -10:
        return QString::asprintf("%d", value);
    case -9:
        return QString("%1").arg(value / 10.0, 0, 'f', 1);
    case -8:
    case -5:
        return QString::asprintf("%s%d%%", value > 0 ? "+" : "", value);
    case -7:
        // The value counts samples: 480 at 48 kHz is 480 / 48 = 10.0ms.
        return QString::asprintf("%0.1fms", value / kiloHertz(frequencyHz));
    case -6:
        // 480 at 48 kHz is 480 / 4.8 = 100.0, ten times the figure of format -7.
        return QString::asprintf("%0.1f", value / (kiloHertz(frequencyHz) / 10.0));
    case -4:
        return QString::asprintf("%ddB", value);
    case -3:
        // With the flag, 0 reads HARD and other values stand as they are; without it the value is
        // one below the dB shown, so 0 reads 1dB.
        if (flags & kFlagHardKnee)
            return value == 0 ? QStringLiteral("HARD") : QString("%1").arg(value);
        return QString::asprintf("%ddB", value + 1);
    case -2:
        return QString::asprintf("%dms", value);
    case -1:
        return QString("%1dB").arg(value / 10.0, 0, 'f', 1);
    default:
        return QString::fromLatin1(
            NS_DisplayStrings::tableEntry(tableFor(unit, format), value, frequencyHz));
    }
}

EffectText effectValueText(int answer, const QString& answerText, int position, int value)
{
    EffectText out;
    if (answer & kPictureBits) {
        // Bit 6 is tested before bit 7, and bit 5 alone leaves base 0: value 7 names 107.png for
        // answer 0x40 and 007.png for 0x20.
        const int base = (answer & kPictureBase100) ? 100 : (answer & kPictureBase200) ? 200 : 0;
        out.pictureName = QString::asprintf("%03d.png", base + value);
        out.text = out.pictureName;
    } else if (answer == 1) {
        out.text = position == kTempoPosition ? QString("%1 BPM").arg(answerText) : answerText;
    } else {
        out.text = QStringLiteral("INF");
    }
    out.text = out.text.simplified();
    return out;
}

} // namespace NS_DisplayStringsFormat
