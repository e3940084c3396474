/*
 * Reads the entry's protection on construction, so it has to be made before the change, and sets
 * it back on execute; a null operator makes execute do nothing.
 */
#include "editors/library/LibProtectUndoObject.h"

#include "editors/library/CLibOperatorBasic.h"

LibProtectUndoObject::LibProtectUndoObject(CLibOperatorBasic* libOperator, unsigned int number)
    : undoObject("Protect"), m_operator(libOperator),
      m_protect(libOperator && libOperator->getProtect(static_cast<unsigned short>(number))),
      m_number(number)
{
}

void LibProtectUndoObject::execute()
{
    if (m_operator)
        m_operator->setProtect(static_cast<unsigned short>(m_number), m_protect);
}
