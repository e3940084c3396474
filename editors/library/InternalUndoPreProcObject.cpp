/*
 * Pushes a new step of its own kind and then opens the replace bracket, so the new step is
 * recorded ahead of the bracket's writes.
 */
#include "editors/library/InternalUndoPreProcObject.h"

#include "editors/library/CLibOperatorBasic.h"

InternalUndoPreProcObject::InternalUndoPreProcObject(CLibOperatorBasic* libOperator)
    : undoObject("Int_SetDataPreProcess"), m_operator(libOperator)
{
}

void InternalUndoPreProcObject::execute()
{
    if (!m_operator)
        return;
    m_operator->pushUndo(std::make_unique<InternalUndoPreProcObject>(m_operator));
    m_operator->replaceRawDataPre();
}
