// How the selected-channel window receives its server, follows the selected channel and lays its
// sections out for each kind of channel.
#include "editors/channel/SelectedChannel.h"

void SelectedChannel::init() {}

void SelectedChannel::destroy() {}

void SelectedChannel::postInitialize(TMemAPIBasic& server)
{
    m_server = &server;
}

void SelectedChannel::handleChannelChange(int channel)
{
    m_currentChannel = channel;
}

void SelectedChannel::handleChannelAssignment() {}

int SelectedChannel::channelType(int)
{
    return -1;
}

QWidget* SelectedChannel::blankWidget(bool, QWidget&, QWidget*, QColor&)
{
    return nullptr;
}

QWidget* SelectedChannel::disable(bool, QWidget&, QWidget*)
{
    return nullptr;
}

void SelectedChannel::blank(bool, QWidget&, QColor&) {}

void SelectedChannel::setGatePanelEnabled(bool) {}

void SelectedChannel::setCompPanelEnabled(bool) {}

void SelectedChannel::setLink(bool) {}

void SelectedChannel::setPair(bool) {}

void SelectedChannel::setPairA_P(bool) {}

void SelectedChannel::setDelayControlsEnabled(bool) {}

void SelectedChannel::setDelayBtnControlEnabled(bool) {}

void SelectedChannel::setDelayRoundControlEnabled(bool) {}

void SelectedChannel::setPhaseControlsEnabled(bool) {}

void SelectedChannel::setInputPatchEnabled(bool) {}

void SelectedChannel::setInsertControlsEnabled(bool) {}

void SelectedChannel::setSolo(bool) {}

void SelectedChannel::setSmallFaderAux(bool) {}

void SelectedChannel::setDirect(bool) {}

void SelectedChannel::setAuto(bool) {}

void SelectedChannel::setFaderPanelEnabled(bool) {}

void SelectedChannel::setFaderMuteQXEnabled(bool) {}

void SelectedChannel::setFaderScale(bool) {}

void SelectedChannel::setSmallFaderPanel(int) {}

void SelectedChannel::setFaderPanelSize(bool) {}

void SelectedChannel::setRemote(bool) {}

void SelectedChannel::matrixSetVisible(bool) {}

void SelectedChannel::moveWidgetX(QWidget*, int) {}

void SelectedChannel::updateTitle() {}

void handleChannelChange_bridge(QObject*, int) {}

void moveHelper(QWidget*, int) {}
