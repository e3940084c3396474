#pragma once

#include "appserver/tests/HostLoop.h"
#include "editors/channel/SelectedChannel.h"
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
#include <type_traits>

// The window with the parts of postInitialize open to the tests, so that each part can be run
// on its own.
class SelectedChannelParts : public SelectedChannel
{
public:
    using SelectedChannel::createNameObserver;
    using SelectedChannel::createNotifiers;
    using SelectedChannel::setupChannelSelector;
    using SelectedChannel::setupPatchPopups;
};

namespace SelectedChannelPartsSupport {

// A widget the form has not built: made with its object name and, for a bound one, the
// address the window's texts give it.
template <class T>
void ensure(SelectedChannel& w, T*& member, const char* name, const char* address = nullptr)
{
    if (member)
        return;
    member = new T(&w);
    member->setObjectName(QString::fromLatin1(name));
    if constexpr (std::is_base_of_v<TMemProxy, T>) {
        if (address)
            member->setNamedAddress(QString::fromLatin1(address));
    }
}

inline void ensureWidgets(SelectedChannel& w)
{
    ensure(w, w.popupMenu, "popupMenu", "FEkChannelInput/kChannelIn");
    ensure(w, w.popupMenu_2_4, "popupMenu_2_4",
           "FEkChannelInsertInput;08FEkBusInsertInput;0CFEkAUXInsertInput;"
           "08FEkMatrixInsertInput;02FEkStereoInsertInput");
    ensure(w, w.popupMenu_2_3, "popupMenu_2_3");
    ensure(w, w.sourcePopup_2, "sourcePopup_2", "FEkDirectOut/kDirectOutIndex");
    ensure(w, w.cPopup7, "cPopup7");
    ensure(w, w.popupMenu_2, "popupMenu_2");
    ensure(w, w.popupMenu_2_2_2, "popupMenu_2_2_2",
           "FEkInputInsert/kInsertLocInsertFirst;08FEkBusInsert/kInsertLocInsertFirst;"
           "0CFEkAUXInsert/kInsertLocInsertFirst;08FEkMatrixInsert/kInsertLocInsertFirst;"
           "02FEkStereoInsert/kInsertLocInsertFirst");
    ensure(w, w.sc_gate_type, "sc_gate_type");
    ensure(w, w.sc_comp_type, "sc_comp_type");
    ensure(w, w.order_disable, "order_disable");
    ensure(w, w.comp_outgain, "comp_outgain",
           "FEkInputComp/kCompGain;08FEkBusComp/kCompGain;0CFEkAUXComp/kCompGain;"
           "08FEkMatrixComp/kCompGain;02FEkStereoComp/kCompGain");
    ensure(w, w.onButton, "onButton",
           "FEkInputChannelOn;08FEkBusChannelOn;0CFEkAUXChannelOn;08FEkMatrixChannelOn;"
           "02FEkStereoChannelOn");
    ensure(w, w.onButton_Gray, "onButton_Gray",
           "FEkInputChannelOn;08FEkBusChannelOn;0CFEkAUXChannelOn;08FEkMatrixChannelOn;"
           "02FEkStereoChannelOn");
    ensure(w, w.customname_display, "customname_display");
    ensure(w, w.radioA, "radioA", "FEkInputGroup/kInGroupFader1");
    ensure(w, w.radioB, "radioB", "FEkInputGroup/kInGroupFader2");
    ensure(w, w.radioC, "radioC", "FEkInputGroup/kInGroupFader3");
    ensure(w, w.radioD, "radioD", "FEkInputGroup/kInGroupFader4");
    ensure(w, w.radioE, "radioE", "FEkInputGroup/kInGroupFader5");
    ensure(w, w.radioF, "radioF", "FEkInputGroup/kInGroupFader6");
    ensure(w, w.radioG, "radioG", "FEkInputGroup/kInGroupFader7");
    ensure(w, w.radioH, "radioH", "FEkInputGroup/kInGroupFader8");
    ensure(w, w.gate_libraryButton, "gate_libraryButton");
    ensure(w, w.eq_libraryButton, "eq_libraryButton");
    ensure(w, w.comp_libraryButton, "comp_libraryButton");
    ensure(w, w.cs_libraryButton, "cs_libraryButton");
    ensure(w, w.gate_libraryButtonDisable, "gate_libraryButtonDisable");
    ensure(w, w.eq_libraryButtonDisable, "eq_libraryButtonDisable");
    ensure(w, w.comp_libraryButtonDisable, "comp_libraryButtonDisable");
    ensure(w, w.cs_libraryButtonDisable, "cs_libraryButtonDisable");
}

// The window as the editor factory opens it, with every part of postInitialize run.
inline std::unique_ptr<SelectedChannelParts> openParts(TMemAPI& server)
{
    auto w = std::make_unique<SelectedChannelParts>();
    ensureWidgets(*w);
    server.assignServerChannel(w.get(), 0);
    w->postInitialize(server);
    w->setupPatchPopups();
    w->setupChannelSelector();
    w->createNotifiers();
    w->createNameObserver();
    runHostLoopFor(20);
    return w;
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
    return w->isVisibleTo(w->window());
}

} // namespace SelectedChannelPartsSupport
