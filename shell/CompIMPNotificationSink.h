#pragma once

#include "shell/TComponent.h"

#include <QObject>

// Hears the host's notifications; a change of the host's ports makes the port object
// read its lists again and reserve the selected ports anew.
class CompIMPNotificationSink : public TComponent<IMPNotificationSink>
{
public:
    CompIMPNotificationSink(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory);
    ~CompIMPNotificationSink() override;

    HRESULT MPNotify(const tagMPMSG& message) override;

    HRESULT doPortsChanged();
    static void doPortsChanged_bridge(QObject* object);

private:
    HRESULT Init_CompIMPNotificationSink() { return S_OK; }
};

// Carries a component across to the Qt thread inside a marshalling event, with a
// reference that keeps it alive until the wrapper goes.
template <class T>
class TObjWrapper : public QObject
{
public:
    explicit TObjWrapper(T* object) : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }
    ~TObjWrapper() override
    {
        if (m_object)
            m_object->Release();
    }
    T* object() const { return m_object; }

private:
    T* m_object;
};
