#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QSize>
#include <QWidget>

class TMemAPIBasic;

// The place of one channel strip in a channel group while no strip class is plugged in: it
// takes the strip's room in the row, follows the window's layer to the channel of its
// position and binds itself to that channel, and keeps the section and surround state that
// the group and the saved layout ask for. It draws nothing.
class ChannelStripPlace : public QWidget
{
    Q_OBJECT

public:
    // The room one strip takes: twenty of them fill the default page width.
    static constexpr int kStripWidth = 49;
    static constexpr int kStripHeight = 700;

    ChannelStripPlace(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);

    void postInitialize(TMemAPIBasic& server);
    void setStripType(int type) { m_stripType = type; }
    int stripType() const { return m_stripType; }
    void setLayerPosition(int position) { m_layerPosition = position; }
    int layerPosition() const { return m_layerPosition; }
    // The channel shown, -1 for none.
    int currentChannel() const { return m_currentChannel; }

    // A place has no sections of its own; it keeps the section word it is given.
    int getNumLayers() const { return 0; }
    const char* GetLayerName(unsigned int) const { return nullptr; }
    bool isLayerHidden(unsigned int section) const;
    void collapseLayer(int section, bool hide);
    unsigned int getState() const { return m_state; }
    void setState(unsigned int state) { m_state = state; }

    void setSurroundShown(bool shown) { m_surroundShown = shown; }
    bool surroundModeActive() const { return m_surroundShown; }

    QSize sizeHint() const override { return QSize(kStripWidth, kStripHeight); }
    QSize minimumSizeHint() const override { return sizeHint(); }

public slots:
    void updateLayers() {}
    void layerChanged(int layer);

private:
    TMemAPIBasic* m_server = nullptr;
    int m_stripType = 0;
    int m_layerPosition = -1;
    int m_currentChannel = -1;
    unsigned int m_state = 0;
    bool m_surroundShown = false;
};
