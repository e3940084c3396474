// The fader panel of the selected-channel window.
#include "editors/channel/SelectedChannel.h"

void SelectedChannel::buildFaderPanel() {}

void SelectedChannel::languageChangeFaderPanel() {}

void SelectedChannel::connectFaderPanel() {}
