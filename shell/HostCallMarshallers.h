#pragma once

// The host calls that are carried over to the Qt thread, one marshaller class each.
// Each copies its call's arguments; its marshall() runs the call on the Qt thread.

#include "shell/TCOMPtr.h"
#include "shell/TSimpleMarshaller.h"

class CompIMPInitialise;

class IPropertyPage_Activate_params : public TSimpleMarshaller
{
    Q_OBJECT

public:
    IPropertyPage_Activate_params(IPropertyPage* target, void** window, const tagRECT& rect,
                                  bool modal);
    static void marshall(QObject* object);

private:
    void** m_window;
    tagRECT m_rect;
    bool m_modal;
};

class IPropertyPage_Show_params : public TSimpleMarshaller
{
    Q_OBJECT

public:
    IPropertyPage_Show_params(IPropertyPage* target, unsigned int command);
    static void marshall(QObject* object);

private:
    unsigned int m_command;
};

class IPropertyPage_Move_params : public TSimpleMarshaller
{
    Q_OBJECT

public:
    IPropertyPage_Move_params(IPropertyPage* target, const tagRECT& rect);
    static void marshall(QObject* object);

private:
    tagRECT m_rect;
};

class IPropertyPage_removeUI_params : public TSimpleMarshaller
{
    Q_OBJECT

public:
    // Keeps the page's initialise component alive until the rest of removeUI has run.
    IPropertyPage_removeUI_params(IPropertyPage* target, CompIMPInitialise* initialise);
    ~IPropertyPage_removeUI_params() override;
    static void marshall(QObject* object);

private:
    CompIMPInitialise* m_initialise;
};

class IMPInitialise_MPDisconnect_params : public TSimpleMarshaller
{
    Q_OBJECT

public:
    IMPInitialise_MPDisconnect_params(IMPInitialise* target, bool counted = true);
    static void marshall(QObject* object);
};
