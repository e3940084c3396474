// The insert-out patch of the selected-channel window.
#include "editors/channel/SelectedChannel.h"

long getAddr(int, long& channel, long& index)
{
    channel = 0;
    index = 0;
    return 0;
}

void SelectedChannel::setupInsertOut() {}

int SelectedChannel::getInsertOutPatch()
{
    return 0;
}

bool SelectedChannel::clearInsertOutPatch()
{
    return false;
}

void SelectedChannel::handle_InsertOutChange(int) {}

void SelectedChannel::handle_InsertOutSelect(int, CPopup*) {}

void SelectedChannel::helpAssign(QObject*, const char*, const char*) {}
