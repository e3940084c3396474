/*
 * Copies the operator's library index table on construction and writes it back on execute. It has
 * to be made before the table changes. Without an operator or a table m_saved stays null and
 * execute does nothing.
 */
#include "editors/library/InternalLibTableUndoObject.h"

#include "editors/library/CLibOperatorBasic.h"
#include "memory/LibItemData.h"

#include <vector>

InternalLibTableUndoObject::InternalLibTableUndoObject(CLibOperatorBasic* libOperator)
    : undoObject("LibIndexTable"), m_operator(libOperator)
{
    const int size = libOperator ? libOperator->getLibIndexTableSize() : 0;
    if (size <= 0)
        return;
    // The size is in bytes and the table in words, so an odd size is rounded up: 7 bytes take 4
    // words.
    std::vector<unsigned short> table((std::size_t(size) + 1) / 2);
    libOperator->getLibIndexTable(table.data());
    m_saved = std::make_unique<LibItemData>(reinterpret_cast<const char*>(table.data()), size);
}

InternalLibTableUndoObject::~InternalLibTableUndoObject() = default;

void InternalLibTableUndoObject::execute()
{
    if (!m_operator || !m_saved || m_saved->size() != m_operator->getLibIndexTableSize())
        return;
    // The saved bytes are copied into words, so that the table is read aligned.
    std::vector<unsigned short> table((std::size_t(m_saved->size()) + 1) / 2);
    std::copy(m_saved->data(), m_saved->data() + m_saved->size(),
              reinterpret_cast<char*>(table.data()));
    m_operator->setLibIndexTable(table.data());
}
