// The patch pop-ups and the channel selector of the selected-channel window: their entries for this
// console.
#include "editors/channel/SelectedChannel.h"

void SelectedChannel::setupPatchPopups() {}

void SelectedChannel::setupChannelSelector() {}
