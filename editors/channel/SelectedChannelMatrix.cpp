// The matrix send section of the selected-channel window.
#include "editors/channel/SelectedChannel.h"

void SelectedChannel::buildMatrixSection() {}

void SelectedChannel::languageChangeMatrix() {}

void SelectedChannel::connectMatrix() {}
