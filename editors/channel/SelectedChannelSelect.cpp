// The channel select, delay and phase, insert, group and pairing sections and the remote panel of
// the selected-channel window.
#include "editors/channel/SelectedChannel.h"

void SelectedChannel::buildFrame20() {}

void SelectedChannel::buildRemoteChannel() {}

void SelectedChannel::buildFrame18() {}

void SelectedChannel::languageChangeSelectInsertGroups() {}

void SelectedChannel::connectSelectInsertGroups() {}
