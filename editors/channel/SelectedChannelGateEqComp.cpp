// The gate, EQ and compressor sections of the selected-channel window.
#include "editors/channel/SelectedChannel.h"

void SelectedChannel::buildGateEqComp() {}

void SelectedChannel::languageChangeGateEqComp() {}

void SelectedChannel::connectGateEqComp() {}
