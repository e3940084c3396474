#pragma once

#include <QString>

class CPopup;

// The strip's patch pop-up entries and the channel addresses of its on switch and fader.
namespace ChannelStripLabels {

QString inputPatchLabels();
QString directOutLabels();
// Back to the whole list, then down to the patches this console offers, each with its value.
void trimInputPatch(CPopup& popup);
void trimDirectOut(CPopup& popup);

QString channelOnAddress();
QString channelFaderAddress();

} // namespace ChannelStripLabels
