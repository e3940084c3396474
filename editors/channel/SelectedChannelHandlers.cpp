// The handlers that keep the gate, compressor, solo, order, pairing, group, name and library parts
// of the selected-channel window in step with the console.
#include "editors/channel/SelectedChannel.h"

void SelectedChannel::createNotifiers() {}

void SelectedChannel::createNameObserver() {}

void SelectedChannel::handle_sampleFreqChanged(int) {}

void SelectedChannel::handle_gateTypeChange(int) {}

void SelectedChannel::handle_compTypeChange(int) {}

void SelectedChannel::handle_gateKeyInChange(int) {}

void SelectedChannel::handle_gateKeyInSelect(int, CPopup*) {}

void SelectedChannel::adjustKeyInPopup(int) {}

void SelectedChannel::handle_soloStatusChanged() {}

void SelectedChannel::handle_pairModeChanged() {}

void SelectedChannel::updateOrderPopup() {}

void SelectedChannel::updateLibraryButton() {}

void SelectedChannel::doLibrary() {}

void SelectedChannel::doGateLibrary() {}

void SelectedChannel::doCompLibrary() {}

void SelectedChannel::doEQLibrary() {}

void SelectedChannel::doPairing(int) {}

void SelectedChannel::pushUndo_InFaderGrp() {}

void SelectedChannel::pushUndo_InMuteGrp() {}

void SelectedChannel::pushUndo_OutFaderGrp() {}

void SelectedChannel::pushUndo_OutMuteGrp() {}

void SelectedChannel::chName_bridge(bool, const QString&) {}

void SelectedChannel::handle_fixNameEdit() {}

void SelectedChannel::handle_abortNameEdit() {}
