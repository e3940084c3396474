/*
 * Replays one undo step by handing the saved bytes to the owner; the step owns those bytes and
 * merely points to the owner.
 */
#include "memory/ExternalUndoObject.h"

#include "memory/LibItemData.h"
#include "memory/LibraryDiskData.h"

ExternalUndoObject::ExternalUndoObject(const char* name, LibraryDiskData* owner,
                                       std::unique_ptr<LibItemData> saved, int index)
    : undoObject(name), m_owner(owner), m_saved(std::move(saved)), m_index(index)
{
}

// Defaulted here, where LibItemData is complete, because deleting through the unique_ptr needs the
// full type.
ExternalUndoObject::~ExternalUndoObject() = default;

void ExternalUndoObject::execute()
{
    const char* bytes = m_saved->isValid() ? m_saved->data() : nullptr;
    m_owner->setItemData(unsigned(m_index), bytes, unsigned(m_saved->size()));
}
