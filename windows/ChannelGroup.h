#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/ESoundSelector.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class ChannelStripAdaptor;
class MainMixerLayerWindow;
class TMemAPIBasic;

// The strip type of the mixer layer window's strips.
constexpr int MIXER_CHANNEL_TYPE = 3;

// The row of channel strips of a mixer layer window: creates the strips, hands them their
// type, position and server, and drives their sections and surround display together. All
// strips of a group have the same sections, so the first one answers for all.
class ChannelGroup : public QWidget
{
    Q_OBJECT

public:
    ChannelGroup(MainMixerLayerWindow* owner, int channelType, QWidget* parent = nullptr,
                 const char* name = nullptr, Qt3::WFlags f = 0);

    void addChannelStrip(int position, TMemAPIBasic& server);

    bool surroundMode() const;
    void updateLayers();
    int GetNumLayers();
    const char* GetLayerName(unsigned int section) const;
    bool getLayerVisible(int section);

    int channelType() const { return m_channelType; }
    MainMixerLayerWindow* owner() const { return m_owner; }
    QWidget* referenceStrip() const { return m_referenceStrip; }
    const ChannelStripAdaptor& adaptor() const { return m_adaptor; }
    // The direct children that are strips, in child order.
    QList<QWidget*> strips() const;

    // The group an object belongs to: the group inside it, else the object itself or its
    // nearest ancestor that is a group; null when there is none.
    static ChannelGroup* findChannelGroup(QObject* object);

    // How strips are made and asked; the channel strip's form plugs in its own. The adaptor
    // is not owned and must outlive every group; null restores the empty strip places.
    // Answers the adaptor that was in use.
    static const ChannelStripAdaptor* setStripAdaptor(const ChannelStripAdaptor* adaptor);
    static const ChannelStripAdaptor& stripAdaptor();

signals:
    void layerUpdate();

public slots:
    void setSoundMode(ESoundSelector mode);

private:
    // Guarded: a strip deleted by someone else must not leave the group asking a dead one.
    QPointer<QWidget> m_referenceStrip;
    int m_channelType;
    QPointer<MainMixerLayerWindow> m_owner;
    // The adaptor in use when the group was made: its strips are of that class.
    const ChannelStripAdaptor& m_adaptor;
};
