#pragma once

#include "memory/undoObject.h"

class CLibOperatorBasic;

// The undo step of a protection change: the protection the entry had.
class LibProtectUndoObject : public undoObject
{
public:
    LibProtectUndoObject(CLibOperatorBasic* libOperator, unsigned int number);

    void execute() override;

    bool protection() const { return m_protect; }

private:
    CLibOperatorBasic* m_operator;
    bool m_protect;
    unsigned int m_number;
};
