#include "windows/MainMixerLayerWindow.h"

#include "appserver/CAppServer.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "windows/ChannelGroup.h"
#include "windows/ChannelStripAdaptor.h"
#include "windows/WindowsLog.h"
#include "windows/WorkspaceWindows.h"

#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMetaObject>

namespace {

const char* const kGroupName = "ChGroup Unique Name";
// Bit 5 of the preference flags mirrors the sound mode preference: set is surround.
constexpr std::uint32_t kSurroundPreferenceBit = 1u << 5;
// The state word of the strips below the layer's bits in the private data.
constexpr unsigned int kStateMask = 0xFFFFFF;
constexpr int kLayerShift = 24;
constexpr int kLayerCount = 4;

} // namespace

MainMixerLayerWindow::MainMixerLayerWindow(QWidget* parent, const char* name, Qt3::WFlags f)
    : QScrollArea(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
}

ChannelGroup* MainMixerLayerWindow::channelGroup() const
{
    return findChild<ChannelGroup*>(QLatin1String(kGroupName));
}

void MainMixerLayerWindow::postInitialize(TMemAPIBasic& server)
{
    if (m_server)
        return;
    m_server = &server;
    setWindowTitle(QStringLiteral("Layer"));

    auto* mainGroup = new QWidget(nullptr);
    mainGroup->setObjectName(QStringLiteral("Main Group"));
    Qt3::applyWidgetFlags(mainGroup, Qt3::WStaticContents);
    // The group fills the view, and the view scrolls when the window is smaller than it.
    setWidgetResizable(true);
    setWidget(mainGroup);
    auto* mainLayout = new QHBoxLayout(mainGroup);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    auto* group = new ChannelGroup(this, MIXER_CHANNEL_TYPE, mainGroup, kGroupName, 0);
    mainLayout->addWidget(group);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    // The default spacing of the form's layouts is their margin: the strips touch.
    row->setSpacing(0);

    for (int position = 0; position < kStripCount; ++position)
        group->addChannelStrip(position, server);

    connect(&server, &TMemAPIBasic::surroundModeChanged, this,
            &MainMixerLayerWindow::setSoundMode);
    setSoundMode((server.preferenceFlags() & kSurroundPreferenceBit) ? kSurroundSound
                                                                     : kStereoSound);

    emit group->layerUpdate();

    // Qt 3's workspace sized a new window to its contents; a workspace frame here is sized
    // when it is made, before the strips exist, so it takes the contents' size now.
    if (QMdiSubWindow* frame = WorkspaceWindows::frame(this))
        frame->resize(frame->sizeHint());

    CSimpleNotifier* notifier = server.layerNotifier();
    if (!notifier)
        return;
    if (!isSlaveWindow()) {
        connect(notifier, &CSimpleNotifier::valueChanged, this, &MainMixerLayerWindow::setLayer);
        connect(this, &MainMixerLayerWindow::layerChanged, notifier, &CSimpleNotifier::setValue);
    }
    notifier->triggerValueChanged();
}

void MainMixerLayerWindow::setLayer(int layer)
{
    if (layer == m_layer)
        return;
    m_layer = layer;
    // Every strip now binds itself to another channel.
    CAppServer::PrepareForBusyAction(nullptr);
    emit layerChanged(layer);
}

void MainMixerLayerWindow::setSlaveWindow(bool slave)
{
    if (slave)
        m_flags |= kSlaveWindow;
    else
        m_flags &= ~kSlaveWindow;
}

QVariant MainMixerLayerWindow::layerIdProperty() const
{
    return isSlaveWindow() ? QVariant(m_layer) : QVariant();
}

QVariant MainMixerLayerWindow::property(const char* name) const
{
    if (isSlaveWindow() && name && qstrcmp(name, "layerId") == 0)
        return QVariant(m_layer);
    return QObject::property(name);
}

void MainMixerLayerWindow::setSoundMode(ESoundSelector mode)
{
    ChannelGroup* group = channelGroup();
    if (group && int(group->surroundMode()) != int(mode))
        group->setSoundMode(mode);
}

int MainMixerLayerWindow::ppd_save(QVariant& data)
{
    ChannelGroup* group = channelGroup();
    if (!group)
        return 0;
    const QList<QWidget*> strips = group->strips();
    if (strips.isEmpty())
        return 0;
    // Only the low bits belong to the strip: higher ones would read back as a layer.
    const unsigned int state = group->adaptor().getState(strips.first()) & kStateMask;
    data = QVariant(((unsigned(m_layer) & 15u) << kLayerShift) | state);
    return 0;
}

int MainMixerLayerWindow::ppd_load(const QVariant& data)
{
    ChannelGroup* group = channelGroup();
    if (!group)
        return 0;
    bool ok = false;
    const unsigned int value = data.toUInt(&ok);
    // Data that is no word of ours (none was saved) would reset every strip and the layer.
    if (!data.isValid() || !ok) {
        qCDebug(lcWindows, "MainMixerLayerWindow::ppd_load: no layer and section word in the data");
        return 0;
    }
    const QList<QWidget*> strips = group->strips();
    for (QWidget* strip : strips)
        group->adaptor().setState(strip, value & kStateMask);
    const int layer = int((value >> kLayerShift) & 15u);
    // A window saved before it showed a layer stored none; the console knows only 4 layers.
    if (!strips.isEmpty() && layer < kLayerCount)
        setLayer(layer);
    return 0;
}

QSize MainMixerLayerWindow::sizeHint() const
{
    // The whole row of strips, as the scroll view of the console's editor showed it.
    const QWidget* contents = widget();
    if (!contents)
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return contents->sizeHint() + QSize(frame, frame);
}
