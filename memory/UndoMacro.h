#pragma once

#include "memory/undoObject.h"

#include <memory>
#include <vector>

class LibraryDiskData;

// Several undo steps recorded as one, executed in the order they were recorded.
class UndoMacro : public undoObject
{
public:
    UndoMacro(const char* name, LibraryDiskData* owner);
    ~UndoMacro() override;

    // Opens a macro on the owner, executes the children (each records its inverse into it) and
    // closes it, so that the inverse of the whole is one step again.
    void execute() override;

    void add(std::unique_ptr<undoObject> step);
    // The i-th recorded step, or null behind the last.
    undoObject* child(unsigned i) const;
    unsigned numChildren() const { return unsigned(m_children.size()); }

private:
    std::vector<std::unique_ptr<undoObject>> m_children;
    LibraryDiskData* m_owner;
};
