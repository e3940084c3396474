#pragma once

#include "memory/undoObject.h"

#include <memory>

class LibItemData;
class LibraryDiskData;

// The undo step of one change of an item of the current disk: the item as it was before.
class ExternalUndoObject : public undoObject
{
public:
    ExternalUndoObject(const char* name, LibraryDiskData* owner, std::unique_ptr<LibItemData> saved,
                       int index);
    ~ExternalUndoObject() override;

    // Gives the item its saved bytes back (its default when it held its default) through the
    // owner, which records the inverse as the next step.
    void execute() override;

    const LibItemData& saved() const { return *m_saved; }
    int index() const { return m_index; }

private:
    LibraryDiskData* m_owner;
    std::unique_ptr<LibItemData> m_saved;
    int m_index;
};
