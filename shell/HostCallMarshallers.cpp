/*
 * Carries five host calls over to the Qt thread. Each constructor captures the target and the
 * arguments; the matching static marshall gives runCall a function that turns the stored target
 * back into its interface and makes the real call from the stored values. Where the call returns a
 * status, it is left in m_status of the same object.
 */
#include "shell/HostCallMarshallers.h"

#include "shell/CompIMPInitialise.h"
#include "shell/CompIPropertyPage.h"

// The rectangle is copied, but window stays the caller's pointer, so what it points to must still
// be valid when Activate runs.
IPropertyPage_Activate_params::IPropertyPage_Activate_params(IPropertyPage* target, void** window,
                                                             const tagRECT& rect, bool modal)
    : TSimpleMarshaller(target), m_window(window), m_rect(rect), m_modal(modal)
{
}

void IPropertyPage_Activate_params::marshall(QObject* object)
{
    runCall<IPropertyPage_Activate_params>(object, [](IPropertyPage_Activate_params& p) {
        // Activate receives the address of this object's own rectangle, which lives only as long
        // as the marshaller does.
        p.m_status =
            static_cast<IPropertyPage*>(p.target())->Activate(p.m_window, &p.m_rect, p.m_modal);
    });
}

IPropertyPage_Show_params::IPropertyPage_Show_params(IPropertyPage* target, unsigned int command)
    : TSimpleMarshaller(target), m_command(command)
{
}

void IPropertyPage_Show_params::marshall(QObject* object)
{
    runCall<IPropertyPage_Show_params>(object, [](IPropertyPage_Show_params& p) {
        p.m_status = static_cast<IPropertyPage*>(p.target())->Show(p.m_command);
    });
}

IPropertyPage_Move_params::IPropertyPage_Move_params(IPropertyPage* target, const tagRECT& rect)
    : TSimpleMarshaller(target), m_rect(rect)
{
}

void IPropertyPage_Move_params::marshall(QObject* object)
{
    runCall<IPropertyPage_Move_params>(object, [](IPropertyPage_Move_params& p) {
        p.m_status = static_cast<IPropertyPage*>(p.target())->Move(&p.m_rect);
    });
}

IPropertyPage_removeUI_params::IPropertyPage_removeUI_params(IPropertyPage* target,
                                                             CompIMPInitialise* initialise)
    : TSimpleMarshaller(target), m_initialise(initialise)
{
    // A null component is accepted and then neither counted nor released; otherwise this reference
    // is paired with the Release in the destructor.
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
    // removeUI has no result to store.
    runCall<IPropertyPage_removeUI_params>(object, [](IPropertyPage_removeUI_params& p) {
        // The first cast restores the pointer type the constructor was given, the second goes down
        // to the class. Neither is checked at run time, so the target must really be a
        // CompIPropertyPage.
        static_cast<CompIPropertyPage*>(static_cast<IPropertyPage*>(p.target()))->removeUI();
    });
}

IMPInitialise_MPDisconnect_params::IMPInitialise_MPDisconnect_params(IMPInitialise* target,
                                                                     bool counted)
    : TSimpleMarshaller(target, counted)
{
}

void IMPInitialise_MPDisconnect_params::marshall(QObject* object)
{
    runCall<IMPInitialise_MPDisconnect_params>(object, [](IMPInitialise_MPDisconnect_params& p) {
        p.m_status = static_cast<IMPInitialise*>(p.target())->MPDisconnect();
    });
}
