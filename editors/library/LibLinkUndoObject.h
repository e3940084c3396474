#pragma once

#include "memory/undoObject.h"

class CLibOperatorBasic;

// The undo step of a scene's patch link change: which link (0 input, 1 output) and the patch
// entry it named.
class LibLinkUndoObject : public undoObject
{
public:
    LibLinkUndoObject(CLibOperatorBasic* libOperator, unsigned int number, int which);

    void execute() override;

    unsigned char link() const { return m_link; }

private:
    CLibOperatorBasic* m_operator;
    unsigned char m_link;
    unsigned int m_number;
    int m_which;
};
