#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QPointer>
#include <QWidget>

#include <type_traits>
#include <utility>

class TMemAPIBasic;

// What a channel group needs of its strips. The group does not know the strip class: the
// channel strip's form plugs itself in with ChannelGroup::setStripAdaptor and a
// TChannelStripAdaptor of its class; until then the group lays out empty strip places.
class ChannelStripAdaptor
{
public:
    virtual ~ChannelStripAdaptor() = default;

    // A new strip, or null when none can be made.
    virtual QWidget* create(QWidget* parent, const char* name, Qt3::WFlags f) const = 0;
    virtual bool isStrip(const QObject* object) const = 0;

    virtual void setStripType(QWidget* strip, int type) const = 0;
    virtual void postInitialize(QWidget* strip, TMemAPIBasic& server) const = 0;
    virtual void setLayerPosition(QWidget* strip, int position) const = 0;

    virtual int getNumLayers(QWidget* strip) const = 0;
    virtual const char* GetLayerName(QWidget* strip, unsigned int section) const = 0;
    virtual bool isLayerHidden(QWidget* strip, unsigned int section) const = 0;
    virtual unsigned int getState(QWidget* strip) const = 0;
    virtual void setState(QWidget* strip, unsigned int state) const = 0;

    virtual void setSurroundShown(QWidget* strip, bool shown) const = 0;
    virtual bool surroundModeActive(QWidget* strip) const = 0;

    // The channel the strip shows, -1 for none (and for a strip class that does not tell).
    virtual int currentChannel(QWidget* strip) const
    {
        (void)strip;
        return -1;
    }
};

namespace ChannelStripAdaptorDetail {

// Strip classes tell their channel as channel() or currentChannel(), or not at all.
template <class Strip, class = void>
struct HasChannel : std::false_type
{
};
template <class Strip>
struct HasChannel<Strip, std::void_t<decltype(std::declval<Strip&>().channel())>> : std::true_type
{
};
template <class Strip, class = void>
struct HasCurrentChannel : std::false_type
{
};
template <class Strip>
struct HasCurrentChannel<Strip, std::void_t<decltype(std::declval<Strip&>().currentChannel())>>
    : std::true_type
{
};

} // namespace ChannelStripAdaptorDetail

// The adaptor of a strip class with the channel strip's members: the (parent, name, flags)
// constructor, setStripType, postInitialize, setLayerPosition, getNumLayers, GetLayerName,
// isLayerHidden, getState, setState, setSurroundShown and surroundModeActive, and the slots
// updateLayers() and layerChanged(int) that the group connects by name.
template <class Strip>
class TChannelStripAdaptor : public ChannelStripAdaptor
{
public:
    QWidget* create(QWidget* parent, const char* name, Qt3::WFlags f) const override
    {
        return new Strip(parent, name, f);
    }
    bool isStrip(const QObject* object) const override
    {
        return qobject_cast<const Strip*>(object) != nullptr;
    }
    void setStripType(QWidget* strip, int type) const override
    {
        if (Strip* s = cast(strip))
            s->setStripType(type);
    }
    void postInitialize(QWidget* strip, TMemAPIBasic& server) const override
    {
        if (Strip* s = cast(strip))
            s->postInitialize(server);
    }
    void setLayerPosition(QWidget* strip, int position) const override
    {
        if (Strip* s = cast(strip))
            s->setLayerPosition(position);
    }
    int getNumLayers(QWidget* strip) const override
    {
        Strip* s = cast(strip);
        return s ? int(s->getNumLayers()) : 0;
    }
    const char* GetLayerName(QWidget* strip, unsigned int section) const override
    {
        Strip* s = cast(strip);
        return s ? s->GetLayerName(section) : nullptr;
    }
    bool isLayerHidden(QWidget* strip, unsigned int section) const override
    {
        Strip* s = cast(strip);
        return s && s->isLayerHidden(section);
    }
    unsigned int getState(QWidget* strip) const override
    {
        Strip* s = cast(strip);
        return s ? s->getState() : 0u;
    }
    void setState(QWidget* strip, unsigned int state) const override
    {
        if (Strip* s = cast(strip))
            s->setState(state);
    }
    void setSurroundShown(QWidget* strip, bool shown) const override
    {
        if (Strip* s = cast(strip))
            s->setSurroundShown(shown);
    }
    bool surroundModeActive(QWidget* strip) const override
    {
        Strip* s = cast(strip);
        return s && s->surroundModeActive();
    }
    int currentChannel(QWidget* strip) const override
    {
        Strip* s = cast(strip);
        if (!s)
            return -1;
        if constexpr (ChannelStripAdaptorDetail::HasChannel<Strip>::value)
            return int(s->channel());
        else if constexpr (ChannelStripAdaptorDetail::HasCurrentChannel<Strip>::value)
            return int(s->currentChannel());
        else
            return -1;
    }

private:
    static Strip* cast(QWidget* strip) { return qobject_cast<Strip*>(strip); }
};
