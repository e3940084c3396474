#pragma once

#include "editors/library/CLibOperatorBasic.h"
#include "memory/undoObject.h"

// The undo step of a recall into a console module: a console library keeps the module's state
// from before its last recall as library number 0, and executing the step recalls that number
// into the same module. That recall keeps the state it overwrites as number 0 again, so undo
// and redo alternate.
class InternalRecallUndoObject : public undoObject
{
public:
    InternalRecallUndoObject(CLibOperatorBasic* libOperator,
                             CLibOperatorBasic::TTargetModule module);

    void execute() override;

    CLibOperatorBasic::TTargetModule module() const { return m_module; }

private:
    CLibOperatorBasic* m_operator;
    CLibOperatorBasic::TTargetModule m_module;
};
