#include "widgets/CValueField.h"

void CValueField::reloadMemoryAPIValues()
{
    m_reload = true;
    process(nullptr, 0, 0);
}

TMEMPROXY_SETTER_SLOTS(CValueField)
