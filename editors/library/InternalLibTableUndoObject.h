#pragma once

#include "memory/undoObject.h"

#include <memory>

class CLibOperatorBasic;
class LibItemData;

// The undo step of a reorder inside the console's scene or automix list: the library's index
// table as it was. It is put back only while the table still has the size it had.
class InternalLibTableUndoObject : public undoObject
{
public:
    explicit InternalLibTableUndoObject(CLibOperatorBasic* libOperator);
    ~InternalLibTableUndoObject() override;

    void execute() override;

    bool hasTable() const { return m_saved != nullptr; }

private:
    CLibOperatorBasic* m_operator;
    std::unique_ptr<LibItemData> m_saved;
};
