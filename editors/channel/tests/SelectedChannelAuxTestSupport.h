#pragma once

#include "editors/channel/tests/SelectedChannelTestSupport.h"
#include "memory/CMixerMemory.h"
#include "server/TMemAPI.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"

#include <QtTest>

#include <memory>

// The selected-channel window with the parts of its start that its AUX sends and insert out
// need reachable, so that they can be run whether or not the window's start runs them.
class AuxTestWindow : public SelectedChannel
{
public:
    using SelectedChannel::rebindAuxObjects;
    using SelectedChannel::setupAuxNotifiers;
    using SelectedChannel::setupInsertOut;
};

// A console-side write: past the pair and group rules, alerting the bindings as a value from
// the console does.
inline int consoleWrite(TMemAPI& server, int element, int index, int channel, int value)
{
    server.memory()->SetGroupPairEnable(0);
    const int result = server.setIndParam(element, index, channel, value,
                                          TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
    server.memory()->SetGroupPairEnable(1);
    server.trigerMemAPITask(element, index, channel);
    return result;
}

// Until the window's start gives the insert-out pop-up its labels: the labels it gives.
inline void addInsertOutLabels(SelectedChannel& w)
{
    auto* popup = w.findChild<CPopup*>(QStringLiteral("popupMenu_2_3"));
    if (popup && popup->labelList().isEmpty()) {
        popup->setLabels(QStringLiteral(
            "NONE;ADAT1;ADAT2;ADAT3;ADAT4;ADAT5;ADAT6;ADAT7;ADAT8;S1-1;S1-2;S1-3;S1-4;S1-5;S1-6;"
            "S1-7;S1-8;S1-9;S1-10;S1-11;S1-12;S1-13;S1-14;S1-15;S1-16;USB-1;USB-2;USB-3;USB-4;"
            "USB-5;USB-6;USB-7;USB-8;USB-9;USB-10;USB-11;USB-12;USB-13;USB-14;USB-15;USB-16;OMNI1;"
            "OMNI2;OMNI3;OMNI4;2TDL;2TDR;FX1-1;FX1-2;FX2-1;FX2-2;FX3-1;FX3-2;FX4-1;FX4-2"));
    }
}

// Opens the window on channel as the editor factory does, then runs the AUX and insert-out
// parts of its start and of the channel assignment once more (each replaces what it made).
inline std::unique_ptr<AuxTestWindow> openAuxWindow(TMemAPI& server, int channel)
{
    auto w = std::make_unique<AuxTestWindow>();
    addInsertOutLabels(*w);
    w->init_auxSendObj();
    server.assignServerChannel(w.get(), 0);
    server.setCurrentChannel(channel);
    w->postInitialize(server);
    w->setupAuxNotifiers();
    w->setupInsertOut();
    w->handleChannelChange(channel);
    runHostLoopFor(20);
    w->rebindAuxObjects();
    server.assignServerChannel(w.get(), channel);
    w->handle_InsertOutChange(0);
    w->handle_auxSendObjChanged(channel);
    w->show();
    runHostLoopFor(20);
    return w;
}
