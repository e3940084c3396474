/*
 * Keeps the description's one reference to its plug-in balanced.
 */
#include "shell/TPlugDescription.h"

TPlugDescription::~TPlugDescription()
{
    if (m_component)
        CFRelease(m_component);
}

void TPlugDescription::setComponent(CFPlugInRef component)
{
    // Retaining first keeps the plug-in alive when the same one is set again.
    if (component)
        CFRetain(component);
    if (m_component)
        CFRelease(m_component);
    m_component = component;
}
