/*
 * Keeps each mark's positions in fixed arrays, with a count that tells how many slots are in use.
 * Changes are announced by signal, so views and buttons can read the mark again.
 */
#include "spatialviews/CRoomERPositionMark.h"

CRoomERPositionMark& CRoomERPositionMark::shared()
{
    static CRoomERPositionMark store;
    return store;
}

CRoomERPositionMark::CRoomERPositionMark()
{
    for (int m = 0; m < kMarks; ++m) {
        m_count[m] = 0;
        for (int k = 0; k < kPositionsPerMark; ++k)
            m_lr[m][k] = m_fr[m][k] = 0;
    }
}

void CRoomERPositionMark::setMark(int mark, int lr, int fr)
{
    if (isMark(mark) && m_count[mark] < kPositionsPerMark) {
        m_lr[mark][m_count[mark]] = lr;
        m_fr[mark][m_count[mark]] = fr;
        ++m_count[mark];
    }
    emit markChanged(mark);
}

void CRoomERPositionMark::clearMark(int mark)
{
    // Just the count is reset; the old positions stay in their slots until later appends overwrite
    // them.
    if (isMark(mark))
        m_count[mark] = 0;
    emit markChanged(mark);
}

int CRoomERPositionMark::getMarkCount(int mark) const
{
    return isMark(mark) ? m_count[mark] : 0;
}

int CRoomERPositionMark::getMarkLR(int mark, int k) const
{
    return isMark(mark) ? m_lr[mark][slot(k)] : -1;
}

int CRoomERPositionMark::getMarkFR(int mark, int k) const
{
    return isMark(mark) ? m_fr[mark][slot(k)] : -1;
}
