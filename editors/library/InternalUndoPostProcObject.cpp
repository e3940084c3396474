/*
 * Closes the operator's replace bracket on replay, then pushes a new step of its own kind so that
 * the replay can be undone in turn.
 */
#include "editors/library/InternalUndoPostProcObject.h"

#include "editors/library/CLibOperatorBasic.h"

InternalUndoPostProcObject::InternalUndoPostProcObject(CLibOperatorBasic* libOperator)
    : undoObject("Int_SetDataPostProcess"), m_operator(libOperator)
{
}

void InternalUndoPostProcObject::execute()
{
    if (!m_operator)
        return;
    m_operator->replaceRawDataPost(true);
    m_operator->pushUndo(std::make_unique<InternalUndoPostProcObject>(m_operator));
}
