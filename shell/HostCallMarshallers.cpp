#include "shell/HostCallMarshallers.h"

#include "shell/CompIMPInitialise.h"
#include "shell/CompIPropertyPage.h"

IPropertyPage_Activate_params::IPropertyPage_Activate_params(IPropertyPage* target, void** window,
                                                             const tagRECT& rect, bool modal)
    : TSimpleMarshaller(target), m_window(window), m_rect(rect), m_modal(modal)
{
}

void IPropertyPage_Activate_params::marshall(QObject* object)
{
    auto* self = qobject_cast<IPropertyPage_Activate_params*>(object);
    if (!self || !self->beginCall())
        return;
    self->m_status = static_cast<IPropertyPage*>(self->target())
                         ->Activate(self->m_window, &self->m_rect, self->m_modal);
    self->releaseWaitCondition();
}

IPropertyPage_Show_params::IPropertyPage_Show_params(IPropertyPage* target, unsigned int command)
    : TSimpleMarshaller(target), m_command(command)
{
}

void IPropertyPage_Show_params::marshall(QObject* object)
{
    auto* self = qobject_cast<IPropertyPage_Show_params*>(object);
    if (!self || !self->beginCall())
        return;
    self->m_status = static_cast<IPropertyPage*>(self->target())->Show(self->m_command);
    self->releaseWaitCondition();
}

IPropertyPage_Move_params::IPropertyPage_Move_params(IPropertyPage* target, const tagRECT& rect)
    : TSimpleMarshaller(target), m_rect(rect)
{
}

void IPropertyPage_Move_params::marshall(QObject* object)
{
    auto* self = qobject_cast<IPropertyPage_Move_params*>(object);
    if (!self || !self->beginCall())
        return;
    self->m_status = static_cast<IPropertyPage*>(self->target())->Move(&self->m_rect);
    self->releaseWaitCondition();
}

IPropertyPage_removeUI_params::IPropertyPage_removeUI_params(IPropertyPage* target,
                                                             CompIMPInitialise* initialise)
    : TSimpleMarshaller(target), m_initialise(initialise)
{
    if (m_initialise)
        m_initialise->AddRef();
}

IPropertyPage_removeUI_params::~IPropertyPage_removeUI_params()
{
    if (m_initialise)
        m_initialise->Release();
}

void IPropertyPage_removeUI_params::marshall(QObject* object)
{
    auto* self = qobject_cast<IPropertyPage_removeUI_params*>(object);
    if (!self || !self->beginCall())
        return;
    static_cast<CompIPropertyPage*>(static_cast<IPropertyPage*>(self->target()))->removeUI();
    self->releaseWaitCondition();
}

IMPInitialise_MPDisconnect_params::IMPInitialise_MPDisconnect_params(IMPInitialise* target,
                                                                     bool counted)
    : TSimpleMarshaller(target, counted)
{
}

void IMPInitialise_MPDisconnect_params::marshall(QObject* object)
{
    auto* self = qobject_cast<IMPInitialise_MPDisconnect_params*>(object);
    if (!self || !self->beginCall())
        return;
    self->m_status = static_cast<IMPInitialise*>(self->target())->MPDisconnect();
    self->releaseWaitCondition();
}
