/*
 * Turns the host's message that its ports changed into a refresh of the editor's port object.
 * MPNotify filters the message and then either does the work at once on the main thread or posts
 * it to the marshalling dispatcher. The posted path wraps the component in a counted QObject,
 * which the bridge function unwraps and deletes.
 */
#include "shell/CompIMPNotificationSink.h"

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "server/TMemAPIBasic.h"
#include "shell/CompIMPInitialise.h"
#include "shell/TInputOutput.h"

#include <QCoreApplication>

CompIMPNotificationSink::CompIMPNotificationSink(IUnknown* outer, CFUUIDBytes factoryID,
                                                 bool registerFactory)
    : TComponent<IMPNotificationSink>(outer, factoryID, registerFactory, IID_IMPNotificationSink,
                                      "CompIMPNotificationSink")
{
    Init_CompIMPNotificationSink();
}

CompIMPNotificationSink::~CompIMPNotificationSink() = default;

HRESULT CompIMPNotificationSink::MPNotify(const tagMPMSG& message)
{
    // Other messages are answered with S_FALSE and change nothing.
    if (!IsEqualIID(message.identifier, MPMSG_PortsChanged))
        return S_FALSE;
    if (mainThreadRunning())
        return doPortsChanged();
    if (CMarshallDispatcher* dispatcher = CAppServer::MS()) {
        // The wrapper's reference keeps this component alive even if the host releases it before
        // the event is handled.
        auto* wrapper = new TObjWrapper<CompIMPNotificationSink>(this);
        if (TMemAPIBasic::s_guiThread)
            wrapper->moveToThread(TMemAPIBasic::s_guiThread);
        QCoreApplication::postEvent(dispatcher, new TMarshallEvent(wrapper, doPortsChanged_bridge));
    }
    // A posted refresh has no result yet, so the host gets S_FALSE here, just as it does when
    // there is no dispatcher.
    return S_FALSE;
}

HRESULT CompIMPNotificationSink::doPortsChanged()
{
    auto* owner = dynamic_cast<CompIMPInitialise*>(outerUnknown());
    TInputOutput* io = owner ? owner->inputOutput() : nullptr;
    if (!io)
        return S_FALSE;
    // The lists are read again first, so that the selection made next is checked against the new
    // ports.
    io->updatePortInformation();
    io->selectPorts(io->portIdentity(0), io->portIdentity(1));
    return S_OK;
}

void CompIMPNotificationSink::doPortsChanged_bridge(QObject* object)
{
    auto* wrapper = dynamic_cast<TObjWrapper<CompIMPNotificationSink>*>(object);
    if (!wrapper)
        return;
    if (wrapper->object())
        wrapper->object()->doPortsChanged();
    // Deleting the wrapper gives back the reference taken when the event was posted.
    delete wrapper;
}
