#pragma once

#include "memory/undoObject.h"

class CLibOperatorBasic;

// The closing of a replace bracket inside an undo macro: replaying it closes the operator's
// bracket with success, which sends the restored entries to the console in one transfer.
class InternalUndoPostProcObject : public undoObject
{
public:
    explicit InternalUndoPostProcObject(CLibOperatorBasic* libOperator);

    void execute() override;

private:
    CLibOperatorBasic* m_operator;
};
