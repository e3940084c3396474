#pragma once

#include "memory/undoObject.h"

#include <memory>

class CLibOperatorBasic;
class LibItemData;

// The undo step of a write, store or clear of one entry: the entry as it was before. Executing
// it writes the saved entry back, or clears the entry when it held no data.
class InternalUndoObject : public undoObject
{
public:
    InternalUndoObject(CLibOperatorBasic* libOperator, unsigned int number);
    ~InternalUndoObject() override;

    void execute() override;

    const LibItemData& saved() const { return *m_saved; }
    unsigned int number() const { return m_number; }

private:
    CLibOperatorBasic* m_operator;
    std::unique_ptr<LibItemData> m_saved;
    unsigned int m_number;
};
