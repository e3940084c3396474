/*
 * Remembers one patch link of an entry and sets it back on execute. The link is read in the
 * constructor's initialiser list, so the step has to be made before the link changes.
 */
#include "editors/library/LibLinkUndoObject.h"

#include "editors/library/CLibOperatorBasic.h"

namespace {

// A null operator or a which other than 0 and 1 gives 0, and execute never writes that stand-by
// value back.
unsigned char linkOf(CLibOperatorBasic* libOperator, unsigned int number, int which)
{
    if (!libOperator)
        return 0;
    const auto n = static_cast<unsigned short>(number);
    switch (which) {
    case 0:
        return libOperator->getPatchLinkIn(n);
    case 1:
        return libOperator->getPatchLinkOut(n);
    default:
        return 0;
    }
}

} // namespace

LibLinkUndoObject::LibLinkUndoObject(CLibOperatorBasic* libOperator, unsigned int number, int which)
    : undoObject("PatchLink"), m_operator(libOperator), m_link(linkOf(libOperator, number, which)),
      m_number(number), m_which(which)
{
}

void LibLinkUndoObject::execute()
{
    if (!m_operator)
        return;
    const auto n = static_cast<unsigned short>(m_number);
    if (m_which == 0)
        m_operator->setPatchLinkIn(n, m_link);
    else if (m_which == 1)
        m_operator->setPatchLinkOut(n, m_link);
}
