/*
 * Stands in for a strip: it reserves fixed room in the row and turns the window's layer and its
 * own position into a channel to bind to the server.
 */
#include "windows/ChannelStripPlace.h"

#include "server/TMemAPI.h"
#include "server/TMemAPIBasic.h"

ChannelStripPlace::ChannelStripPlace(QWidget* parent, const char* name, Qt3::WFlags f)
    : QWidget(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    // The strips keep their width however narrow the window; the view scrolls instead.
    setFixedWidth(kStripWidth);
    setMinimumHeight(kStripHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
}

void ChannelStripPlace::postInitialize(TMemAPIBasic& server)
{
    m_server = &server;
}

bool ChannelStripPlace::isLayerHidden(unsigned int section) const
{
    // Each bit hides one section: state 5 hides sections 0 and 2. The range check keeps the shift
    // within 32 bits.
    return section < 32 && (m_state >> section) & 1u;
}

void ChannelStripPlace::collapseLayer(int section, bool hide)
{
    if (section < 0 || section >= 32)
        return;
    const unsigned int bit = 1u << section;
    m_state = hide ? (m_state | bit) : (m_state & ~bit);
}

void ChannelStripPlace::layerChanged(int layer)
{
    int type = 0;
    const int serial =
        int(TMemAPI::new_layerPos2Channel(layer, m_layerPosition, &type, nullptr) & 0xFFFFFFFF);
    // An unknown layer or position puts no channel at this place.
    const int channel = (type == 0 || m_layerPosition < 0) ? -1 : serial;
    // An unchanged channel is not bound again, so postInitialize must run before the first layer
    // change: without a server the channel is only remembered.
    if (channel == m_currentChannel)
        return;
    m_currentChannel = channel;
    if (m_server && channel >= 0)
        m_server->assignServerChannel(this, channel);
}
