/*
 * Owns its recorded steps in a vector and replays them from the front, bracketed by two calls on
 * the owner, a plain pointer that must stay valid until then.
 */
#include "memory/UndoMacro.h"

#include "memory/LibraryDiskData.h"

UndoMacro::UndoMacro(const char* name, LibraryDiskData* owner) : undoObject(name), m_owner(owner) {}

UndoMacro::~UndoMacro() = default;

void UndoMacro::execute()
{
    m_owner->startUndoMacro();
    for (const std::unique_ptr<undoObject>& step : m_children)
        step->execute();
    m_owner->endUndoMacro();
}

void UndoMacro::add(std::unique_ptr<undoObject> step)
{
    m_children.push_back(std::move(step));
}

undoObject* UndoMacro::child(unsigned i) const
{
    return i < m_children.size() ? m_children[i].get() : nullptr;
}
