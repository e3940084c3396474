#include "editors/library/InternalUndoObject.h"

#include "editors/library/CLibOperatorBasic.h"
#include "memory/LibItemData.h"

#include <vector>

InternalUndoObject::InternalUndoObject(CLibOperatorBasic* libOperator, unsigned int number)
    : undoObject("Int_SetDataUndo"), m_operator(libOperator), m_number(number)
{
    const auto n = static_cast<unsigned short>(number);
    const unsigned long size =
        libOperator && libOperator->hasValidData(n) ? libOperator->getDataSize(n) : 0;
    if (size > 0) {
        std::vector<char> bytes(size);
        if (libOperator->getLibData(n, bytes.data(), size) == 0) {
            m_saved = std::make_unique<LibItemData>(bytes.data(), int(size));
            return;
        }
    }
    m_saved = std::make_unique<LibItemData>(nullptr, 0);
}

InternalUndoObject::~InternalUndoObject() = default;

void InternalUndoObject::execute()
{
    if (!m_operator)
        return;
    const auto n = static_cast<unsigned short>(m_number);
    if (!m_saved->isValid()) {
        m_operator->clearLibrary(n, true);
        return;
    }
    // An entry write reaches the console only through a replace bracket: outside the one of a
    // replayed macro the step opens its own, so that the console gets the entry back too.
    const bool ownBracket = !m_operator->replaceBracketOpen();
    if (ownBracket)
        m_operator->replaceRawDataPre();
    const short code =
        m_operator->setLibData(n, m_saved->data(), (unsigned long)m_saved->size(), true);
    if (ownBracket)
        m_operator->replaceRawDataPost(code == 0);
}
