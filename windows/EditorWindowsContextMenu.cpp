// The context menu of a right click on a bound widget or an editor window: a channel's copy,
// paste and opening in the selected-channel editor, and the layer and sections of the mixer
// layer window around it.
#include "windows/EditorWindows.h"

#include "server/TMemAPIBasic.h"
#include "windows/ChannelGroup.h"
#include "windows/ChannelStripAdaptor.h"
#include "windows/MainMixerLayerWindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>

namespace {

constexpr int kLastChannel = 57;
constexpr int kStereoLeft = 56;
constexpr int kFirstNamedByTable = 32;
// The display string table of the channel names that are not numbers.
constexpr int kChannelNameTable = 37;
// kScenePairMode / kPairMode: one word per bank of 32 channels.
constexpr int kSceneKind = 1;
constexpr int kScenePairMode = 4;

constexpr int kPasteIncompatible = -7;
constexpr int kPasteProtected = -11;

// The layer entries in the order of their parameters 0 to 3; the texts are the console's.
const char* const kLayerTexts[] = {" 1-16 Layer", "17-32 Layer", "Master Layer", "Remote Layer"};

// The channel of the strip the object lies in, the stereo output's left channel inside the
// stereo master panel, else -1.
int channelOf(QObject* object)
{
    const ChannelStripAdaptor& strips = ChannelGroup::stripAdaptor();
    for (QObject* o = object; o; o = o->parent()) {
        if (!strips.isStrip(o))
            continue;
        const int channel = strips.currentChannel(static_cast<QWidget*>(o));
        if (channel != -1)
            return channel;
        break;
    }
    for (QObject* o = object; o; o = o->parent())
        if (o->inherits("BriscaStereoPanel"))
            return kStereoLeft;
    return -1;
}

MainMixerLayerWindow* mixerWindowAbove(QObject* group)
{
    for (QObject* o = group; o; o = o->parent())
        if (auto* window = qobject_cast<MainMixerLayerWindow*>(o))
            return window;
    return nullptr;
}

// The name the console shows for a channel of 0 to 57: input channels by their number (in the
// pair order when the bank pairs its channels), the stereo output as "STEREO", the rest by
// the channel name table.
QString channelName(TMemAPIBasic& server, int channel)
{
    if (channel >= kStereoLeft)
        return QStringLiteral("STEREO");
    if (channel >= kFirstNamedByTable) {
        QString text;
        QPixmap picture;
        server.getDisplayStringForValue(channel, kChannelNameTable, text, picture, channel, 0);
        return text;
    }
    const int pairModeElement = TMemAPIBasic::translateElementIndex(kSceneKind, kScenePairMode);
    const int pairMode = pairModeElement < 0
                             ? 0
                             : server.getIndParam(std::uint32_t(pairModeElement), 0, channel / 32);
    int number = channel;
    if (pairMode == 1)
        number = (channel % 2) ? channel / 2 + 16 : channel / 2;
    return QStringLiteral("CH%1").arg(number + 1);
}

} // namespace

bool EditorWindows::contextMenu(QObject* object, QContextMenuEvent* event)
{
    if (!object || !event)
        return false;
    QPointer<QObject> target(object);
    QWidget* widget = object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;

    ChannelGroup* group = ChannelGroup::findChannelGroup(object);
    // Numbers outside the console's channels come from strips that show none of them.
    const int found = channelOf(object);
    const bool hasChannel = found >= 0 && found <= kLastChannel;
    const int channel = hasChannel ? found : -1;
    if (!hasChannel && !group)
        return false;

    QPointer<QMenu> menu = new QMenu(widget);
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* open = nullptr;
    if (hasChannel) {
        copy = menu->addAction(TMemAPIBasic::tr("Copy"));
        paste = menu->addAction(TMemAPIBasic::tr("Paste"));
        copy->setEnabled(true);
        paste->setEnabled(m_server.hasChannelCopyBuffer());
        menu->addSeparator();
        open = menu->addAction(TMemAPIBasic::tr("Open ") + channelName(m_server, channel));
    }
    if (group) {
        QPointer<MainMixerLayerWindow> window = mixerWindowAbove(group);
        auto* layers = new QMenu(QStringLiteral("Layer"), menu);
        for (int layer = 0; layer < 4; ++layer) {
            QAction* item = layers->addAction(QString::fromLatin1(kLayerTexts[layer]));
            item->setCheckable(true);
            item->setChecked(window && window->layer() == layer);
            QObject::connect(item, &QAction::triggered, menu, [window, layer] {
                if (window)
                    window->setLayer(layer);
            });
        }
        if (open)
            menu->addSeparator();
        menu->addMenu(layers);
        auto* view = new QMenu(QStringLiteral("View"), menu);
        populateViewMenu(group, *view);
        menu->addSeparator();
        menu->addMenu(view);
    }

    menu->setMouseTracking(true);
    QAction* chosen = nullptr;
    {
        const TMemAPIBasic::ModalScope modal(&m_server);
        chosen = menu->exec(event->globalPos());
    }
    // The menu goes with its object; whatever was chosen then has nothing left to act on.
    if (!menu || !target)
        chosen = nullptr;
    // The warnings' parent, while it lives.
    const auto parent = [&target] { return qobject_cast<QWidget*>(target.data()); };

    if (chosen && chosen == copy) {
        if (m_server.actionPossible()) {
            const int code = m_server.copyChannel(channel);
            if (code != 0)
                QMessageBox::warning(
                    parent(), m_server.componentName(),
                    TMemAPIBasic::tr("Copy operation failure code: %1.").arg(code));
        }
    } else if (chosen && chosen == paste) {
        if (m_server.actionPossible()) {
            const int code = m_server.pasteChannel(channel);
            QString reason;
            if (code == 0)
                m_server.killUndo();
            else if (code == kPasteIncompatible)
                reason = TMemAPIBasic::tr("Incompatible data types (e.g. Channel --> BUS).");
            else if (code == kPasteProtected)
                reason = TMemAPIBasic::tr("Specified data is protected.");
            else
                reason = TMemAPIBasic::tr("<code error>");
            if (!reason.isEmpty())
                QMessageBox::warning(parent(), m_server.componentName(),
                                     TMemAPIBasic::tr("Paste operation failure code: %1.\n\n  %2")
                                         .arg(code)
                                         .arg(reason));
        }
    } else if (chosen && chosen == open) {
        m_server.editor_selectedChannel_helper2(channel);
    }

    event->accept();
    delete menu.data();
    // The menu ran: no other handler of the click shows one of its own.
    return true;
}
