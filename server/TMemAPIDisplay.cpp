// Values as the windows show them: the display-string tables at the model's sampling
// frequency, and effect values as the effect display describes them.
#include "server/TMemAPI.h"

#include "effectdisplay/CEffectDisp.h"
#include "server/NS_DisplayStrings.h"
#include "server/NS_DisplayStringsFormat.h"
#include "server/NS_Utilities.h"

#include <QMutexLocker>
#include <QPixmap>

#include <cmath>

namespace {

int frequencyHz(const TMemAPI& server)
{
    // Rounding matters here: a product just under 44100 would be cut to 44099 by a plain cast and
    // might miss its table.
    return int(std::lround(server.frequency() * 1000.0));
}

} // namespace

// The table depends on the sampling frequency at the time of the call, as does the limit from
// maxStringIndex, so a pointer and a limit belong together only if the frequency did not change
// between the two calls.
const char* const* TMemAPI::stringTable(int table) const
{
    return NS_DisplayStrings::stringTable(table, frequencyHz(*this));
}

int TMemAPI::maxStringIndex(int table) const
{
    return NS_DisplayStrings::maxStringIndex(table, frequencyHz(*this));
}

const std::uint16_t* TMemAPI::meterTable(int table, int& maxIndex) const
{
    // Unlike the string tables, the meter tables are looked up without the sampling frequency.
    return NS_DisplayStrings::meterTable(table, maxIndex);
}

int TMemAPI::getDisplayStringForValue(int unit, int format, QString& text, QPixmap& picture,
                                      int value, unsigned long flags)
{
    // Effect formats carry a parameter position inside the format number and take the route
    // through the effect display. The flags are not used on that route, and the picture is not
    // touched on the other one.
    if (NS_DisplayStringsFormat::isEffectFormat(format)) {
        const int position = NS_DisplayStringsFormat::effectPosition(format);
        return getDisplayStringForEffectValue(
            NS_DisplayStringsFormat::effectUnit(unit, selectedEffectUnit()), position, text,
            picture, value);
    }
    text = NS_DisplayStringsFormat::displayStringForValue(unit, format, value, flags,
                                                          frequencyHz(*this));
    return 1;
}

int TMemAPI::getDisplayStringForEffectValue(int unit, int position, QString& text, QPixmap& picture,
                                            int value)
{
    FX_PRMINFO info;
    // Without an effect display the answer stays 0 and goes to the formatter like any other
    // answer, which then decides the text.
    int answer = 0;
    {
        QMutexLocker<TMemAPI> guard(this);
        // Not the factory value: a type without a factory setting would answer 2 for it, and
        // its text would read as a failure.
        if (m_effectDisp)
            answer = m_effectDisp->GetParam(unit, position, &info,
                                            FxRequest::kAll & ~FxRequest::kDefault);
    }
    // The formatting and the loading of the picture work on the local info, so the lock is held
    // for the GetParam call alone.
    const NS_DisplayStringsFormat::EffectText shown = NS_DisplayStringsFormat::effectValueText(
        answer, QString::fromLatin1(info.text), position, value);
    text = shown.text;
    // A value without a picture leaves the caller's pixmap as it was, so a caller that reuses one
    // must clear it beforehand.
    if (!shown.pictureName.isEmpty()) {
        const QString folder =
            resourcePath() + QString::fromLatin1(NS_DisplayStringsFormat::pictureFolder());
        picture = NS_Utilities::loadPixmap(shown.pictureName, &folder);
    }
    return 1;
}

int TMemAPI::getDisplayStringForEffectValue(unsigned long element, unsigned long index, int channel,
                                            QString& text, QPixmap& picture, int value)
{
    // Set before the lookup so that an address with no effect position still shows a text; the
    // return value is 1 either way.
    text = QStringLiteral("None");
    int unit = 0;
    int position = 0;
    if (!effectPosition(std::uint32_t(element), std::uint32_t(index), channel, &unit, &position))
        return 1;
    return getDisplayStringForEffectValue(unit, position, text, picture, value);
}
