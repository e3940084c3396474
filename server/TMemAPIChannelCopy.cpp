// Copying and pasting a whole channel strip, and refreshing every window after a change that
// did not come through single parameter notifications.
#include "server/TMemAPI.h"

#include "appserver/TMarshallEvent.h"
#include "memory/CChCopy.h"
#include "memory/CMixerMemory.h"

#include <QMdiSubWindow>
#include <QMutexLocker>

namespace {

constexpr int kNoCopy = static_cast<int>(0x80000008u);

// The bulk number of one channel's current data in the channel library: 256 + 128 x kind +
// channel for the bus, AUX, matrix and stereo kinds, 256 + channel for the inputs.
int channelCurrentDataNumber(std::uint16_t kind, std::uint16_t index)
{
    return kind >= 1 && kind <= 4 ? 256 + 128 * kind + index : 256 + index;
}

void refreshTree(QWidget* widget)
{
    for (QObject* child : widget->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            refreshTree(w);
    widget->update();
}

} // namespace

bool TMemAPI::hasChannelCopyBuffer() const
{
    QMutexLocker<const TMemAPI> guard(this);
    CChCopy* copy = m_memory->GetChCopy();
    return copy && copy->HasValidData();
}

int TMemAPI::copyChannel(int serialChannel)
{
    QMutexLocker<TMemAPI> guard(this);
    CChCopy* copy = m_memory->GetChCopy();
    if (!copy)
        return kNoCopy;
    return copy->ChannelCopy(std::uint32_t(serialChannel), false);
}

int TMemAPI::pasteChannel(int serialChannel)
{
    if (!hasChannelCopyBuffer())
        return kNoCopy;
    int result = 0;
    {
        QMutexLocker<TMemAPI> guard(this);
        // The pasted values are not marked to be sent one by one.
        result = m_memory->GetChCopy()->ChannelPaste(std::uint32_t(serialChannel), false,
                                                     dirtyAllWOhvFlags());
        if (result == 0)
            setDocumentDirty(true);
    }
    notifyTaskObject(-1, mainThreadRunning());
    if (result == 0 && online() && consoleAnswering()) {
        // The console gets the pasted channel as one current-data entry of the channel
        // library.
        std::uint16_t kind = 0;
        std::uint16_t index = 0;
        resolveSerialChannelNumber(serialChannel, kind, index);
        QMap<QChar, QMap<int, bool>> selection;
        selection[QChar(u'H')][channelCurrentDataNumber(kind, index)] = true;
        runSync(true, true, nullptr, &selection);
    }
    return result;
}

void TMemAPI::ForceRecursiveUpdate_bridge(QObject* server, QObject* widget)
{
    auto* s = qobject_cast<TMemAPI*>(server);
    if (!s)
        return;
    // A widget that went meanwhile is not refreshed; the whole workspace then is.
    auto* w = qobject_cast<QWidget*>(widget);
    if (widget && !w)
        return;
    ForceRecursiveUpdate(*s, w);
}

void TMemAPI::ForceRecursiveUpdate(TMemAPI& server, QWidget* widget)
{
    if (!mainThreadRunning()) {
        postToAppServer(new TMarshallEvent(&server, &TMemAPI::ForceRecursiveUpdate_bridge, widget));
        return;
    }
    if (widget) {
        refreshTree(widget);
        return;
    }
    QWorkspace* workspace = server.editorContext();
    if (!workspace)
        return;
    server.assignServerChannel(kReload, workspace, -1);
    for (QMdiSubWindow* window : workspace->subWindowList(QMdiArea::StackingOrder))
        refreshTree(window);
}
