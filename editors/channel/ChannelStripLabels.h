#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class CPopup;

// The strip's patch pop-up entries and the channel addresses of its on switch and fader.
namespace ChannelStripLabels {

// The pop-up's whole list anew: no mappings, every label in its place.
void resetEntries(CPopup& popup, const QString& labels);
// Ranges of values (highest, lowest), each removed from its highest value down so that a value
// still equals its position when it goes; values past the list are left alone.
void removeRanges(CPopup& popup, std::initializer_list<std::pair<int, int>> highLow);

QString inputPatchLabels();
QString directOutLabels();
// Back to the whole list, then down to the patches this console offers, each with its value.
void trimInputPatch(CPopup& popup);
void trimDirectOut(CPopup& popup);

QString channelOnAddress();
QString channelFaderAddress();

} // namespace ChannelStripLabels
