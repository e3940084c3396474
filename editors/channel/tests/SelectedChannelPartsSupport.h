#pragma once

#include "editors/channel/tests/SelectedChannelTestSupport.h"
#include "memory/CMixerMemory.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"
#include "widgets/CDial.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"

#include <QLabel>
#include <QtTest>

#include <memory>

// The window with the parts of postInitialize open to the tests, so that a part can be run
// again.
class SelectedChannelParts : public SelectedChannel
{
public:
    using SelectedChannel::setupPatchPopups;
};

namespace SelectedChannelPartsSupport {

// The window as the editor factory opens it.
inline std::unique_ptr<SelectedChannelParts> openParts(TMemAPI& server)
{
    return openSelectedChannel<SelectedChannelParts>(server);
}

// The window on a channel selected on the console, laid out and bound.
inline void selectChannel(SelectedChannel& w, TMemAPI& server, int channel)
{
    server.setCurrentChannel(channel);
    runHostLoopFor(30);
    w.handleChannelChange(channel);
    runHostLoopFor(30);
}

// Console state put in place past the console's rules: what the window shows of it is tested,
// not how a console gets there.
inline int write(TMemAPI& server, int element, const char* parameter, int channel, int value)
{
    const int index = NS_LookupUtility::parameterIndex(element, parameter);
    if (index < 0)
        return -1;
    server.memory()->SetGroupPairEnable(0);
    const int result = server.setIndParam(std::uint32_t(element), std::uint32_t(index), channel,
                                          value, TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
    server.memory()->SetGroupPairEnable(1);
    return result;
}

// A parameter of null names the element's first.
inline int read(TMemAPI& server, int element, const char* parameter, int channel)
{
    const int index = parameter ? NS_LookupUtility::parameterIndex(element, parameter) : 0;
    return index < 0
               ? -1
               : int(server.getIndParam(std::uint32_t(element), std::uint32_t(index), channel));
}

inline bool shown(const QWidget* w)
{
    return shownIn(w);
}

} // namespace SelectedChannelPartsSupport
