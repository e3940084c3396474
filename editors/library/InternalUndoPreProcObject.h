#pragma once

#include "memory/undoObject.h"

class CLibOperatorBasic;

// The opening of a replace bracket inside an undo macro: replaying the macro opens the
// operator's bracket again before the entries are restored (and records itself again).
class InternalUndoPreProcObject : public undoObject
{
public:
    explicit InternalUndoPreProcObject(CLibOperatorBasic* libOperator);

    void execute() override;

private:
    CLibOperatorBasic* m_operator;
};
