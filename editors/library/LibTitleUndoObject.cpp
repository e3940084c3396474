/*
 * Takes the entry's title on construction, so it has to be made before the rename, and sets it
 * back on execute; a null operator makes execute do nothing.
 */
#include "editors/library/LibTitleUndoObject.h"

#include "editors/library/CLibOperatorBasic.h"

LibTitleUndoObject::LibTitleUndoObject(CLibOperatorBasic* libOperator, unsigned int number)
    : undoObject("Title"), m_operator(libOperator),
      m_title(libOperator ? libOperator->getTitle(static_cast<unsigned short>(number)) : QString()),
      m_number(number)
{
}

void LibTitleUndoObject::execute()
{
    if (m_operator)
        m_operator->setTitle(static_cast<unsigned short>(m_number), m_title);
}
