/*
 * Builds a row of channel strips through an adaptor and passes the group's questions and commands
 * on to them. The constructor keeps the adaptor in use at that moment, so plugging in another
 * affects only groups made later. The first strip added becomes the reference strip, which answers
 * for section count, names, visibility and surround mode. Section updates and layer changes reach
 * the strips by signal, while the surround display is set by a loop over the child strips.
 */
#include "windows/ChannelGroup.h"

#include "server/TMemAPIBasic.h"
#include "windows/ChannelStripAdaptor.h"
#include "windows/ChannelStripPlace.h"
#include "windows/MainMixerLayerWindow.h"

#include <QLayout>

namespace {

const char* const kGroupName = "ChGroup Unique Name";

// Handed out by reference so that setStripAdaptor can write through it; null means that nothing is
// plugged in.
const ChannelStripAdaptor*& pluggedAdaptor()
{
    static const ChannelStripAdaptor* adaptor = nullptr;
    return adaptor;
}

} // namespace

ChannelGroup::ChannelGroup(MainMixerLayerWindow* owner, int channelType, QWidget* parent,
                           const char* name, Qt3::WFlags f)
    : QWidget(parent), m_channelType(channelType), m_owner(owner), m_adaptor(stripAdaptor())
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
}

const ChannelStripAdaptor* ChannelGroup::setStripAdaptor(const ChannelStripAdaptor* adaptor)
{
    const ChannelStripAdaptor* previous = pluggedAdaptor();
    pluggedAdaptor() = adaptor;
    return previous;
}

const ChannelStripAdaptor& ChannelGroup::stripAdaptor()
{
    // Lives until the program ends, so groups can keep a reference to it.
    static const TChannelStripAdaptor<ChannelStripPlace> places;
    const ChannelStripAdaptor* plugged = pluggedAdaptor();
    return plugged ? *plugged : places;
}

void ChannelGroup::addChannelStrip(int position, TMemAPIBasic& server)
{
    const ChannelStripAdaptor& adaptor = m_adaptor;
    const QByteArray name = QStringLiteral("ChannelStrip%1").arg(position).toLatin1();
    QWidget* strip = adaptor.create(this, name.constData(), 0);
    if (!strip)
        return;
    // The pointer turns null when that strip is deleted; the next strip added then takes over.
    if (!m_referenceStrip)
        m_referenceStrip = strip;
    // Qt 3 layouts took in new children by themselves; here the row is filled explicitly.
    if (QLayout* row = layout())
        row->addWidget(strip);
    adaptor.setStripType(strip, m_channelType);
    connect(this, SIGNAL(layerUpdate()), strip, SLOT(updateLayers()));
    adaptor.postInitialize(strip, server);
    // Set before layerChanged is connected, because ChannelStripPlace works out its channel from
    // this position.
    adaptor.setLayerPosition(strip, position);
    if (m_owner)
        connect(m_owner, SIGNAL(layerChanged(int)), strip, SLOT(layerChanged(int)));
}

bool ChannelGroup::surroundMode() const
{
    return m_referenceStrip && m_adaptor.surroundModeActive(m_referenceStrip);
}

void ChannelGroup::updateLayers()
{
    emit layerUpdate();
}

int ChannelGroup::GetNumLayers()
{
    return m_referenceStrip ? m_adaptor.getNumLayers(m_referenceStrip) : 0;
}

const char* ChannelGroup::GetLayerName(unsigned int section) const
{
    return m_referenceStrip ? m_adaptor.GetLayerName(m_referenceStrip, section) : nullptr;
}

bool ChannelGroup::getLayerVisible(int section)
{
    if (!m_referenceStrip || section < 0)
        return false;
    // The negative check above must come first: -1 would turn into a huge unsigned section, which
    // ChannelStripPlace reports as not hidden.
    return !m_adaptor.isLayerHidden(m_referenceStrip, unsigned(section));
}

QList<QWidget*> ChannelGroup::strips() const
{
    QList<QWidget*> out;
    const ChannelStripAdaptor& adaptor = m_adaptor;
    // The cast relies on isStrip having confirmed the strip class.
    for (QObject* child : children())
        if (adaptor.isStrip(child))
            out.append(static_cast<QWidget*>(child));
    return out;
}

void ChannelGroup::setSoundMode(ESoundSelector mode)
{
    const ChannelStripAdaptor& adaptor = m_adaptor;
    for (QWidget* strip : strips())
        adaptor.setSurroundShown(strip, mode == kSurroundSound);
}

ChannelGroup* ChannelGroup::findChannelGroup(QObject* object)
{
    if (!object)
        return nullptr;
    // The search covers descendants at any depth but not the object itself, and finds only groups
    // bearing this name; the walk upwards accepts any name.
    if (auto* inner = object->findChild<ChannelGroup*>(QLatin1String(kGroupName)))
        return inner;
    for (QObject* o = object; o; o = o->parent())
        if (auto* group = qobject_cast<ChannelGroup*>(o))
            return group;
    return nullptr;
}

// The server declares it but cannot see this class; the window management that defines the
// class answers it, so that only what links the windows can ask.
ChannelGroup* TMemAPIBasic::findChannelGroup(QObject* object)
{
    return ChannelGroup::findChannelGroup(object);
}
