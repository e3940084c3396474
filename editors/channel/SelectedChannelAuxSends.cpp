// The AUX sends of the selected-channel window: their looks for fixed and paired AUX.
#include "editors/channel/SelectedChannel.h"

void SelectedChannel::init_auxSendObj() {}

void SelectedChannel::setupAuxNotifiers() {}

void SelectedChannel::rebindAuxObjects() {}

void SelectedChannel::changeAUXeven(SELCH_AUX_SEND_OBJ*, int, int, int) {}

void SelectedChannel::handle_auxPairChanged(int, CSimpleNotifier*) {}

void SelectedChannel::handle_auxTypeChanged(int, CSimpleNotifier*) {}

void SelectedChannel::handle_auxSendObjChanged(int) {}
