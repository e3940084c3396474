/*
 * Undoes a recall by recalling library number 0 into the same module. The server is fetched from
 * the operator at execution time, and it is notified only when the recall returns 0.
 */
#include "editors/library/InternalRecallUndoObject.h"

#include "server/TMemAPIBasic.h"

InternalRecallUndoObject::InternalRecallUndoObject(CLibOperatorBasic* libOperator,
                                                   CLibOperatorBasic::TTargetModule module)
    : undoObject("Recall"), m_operator(libOperator), m_module(module)
{
}

void InternalRecallUndoObject::execute()
{
    if (!m_operator)
        return;
    TMemAPIBasic* server = m_operator->server();
    if (!server)
        return;
    // Number 0 holds the module as it was before the last recall.
    if (m_operator->recallLibraryToModule(m_module, 0, TMemAPIBasic::dirtyAllWOhvFlags()) == 0)
        server->notifyTaskObject(-1, false);
}
