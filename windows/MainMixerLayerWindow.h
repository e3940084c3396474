#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/ESoundSelector.h"
#include "windows/IPersistPrivateData.h"

#include <QScrollArea>
#include <QVariant>

class ChannelGroup;
class TMemAPIBasic;

// The mixer layer window: one layer of the console as a row of 20 channel strips. The
// primary window follows the console's layer selection and writes a layer chosen here back
// to the console; an additional layer view keeps a layer of its own.
class MainMixerLayerWindow : public QScrollArea, public IPersistPrivateData
{
    Q_OBJECT
    // Read through QObject::property too, so that the saved layout and the factory see it.
    Q_PROPERTY(QVariant layerId READ layerIdProperty)

public:
    static constexpr int kStripCount = 20;
    // Flags word: the window is an additional layer view.
    static constexpr unsigned int kSlaveWindow = 0x1;

    MainMixerLayerWindow(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);

    void postInitialize(TMemAPIBasic& server);
    QSize sizeHint() const override;

    TMemAPIBasic* server() const { return m_server; }
    int layer() const { return m_layer; }
    unsigned int flags() const { return m_flags; }
    bool isSlaveWindow() const { return m_flags & kSlaveWindow; }
    ChannelGroup* channelGroup() const;

    // "layerId" answers the layer of an additional view; the primary window has none.
    QVariant property(const char* name) const;

    int ppd_save(QVariant& data) override;
    int ppd_load(const QVariant& data) override;

signals:
    void layerChanged(int layer);

public slots:
    void setLayer(int layer);
    void setSlaveWindow(bool slave);
    void setSoundMode(ESoundSelector mode);

private:
    QVariant layerIdProperty() const;

    TMemAPIBasic* m_server = nullptr;
    int m_layer = -1;
    unsigned int m_flags = 0;
};
