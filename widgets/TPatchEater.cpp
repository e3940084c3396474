/*
 * Reacts to a resize only when the watched object is the matrix's present parent, so a filter left
 * on a former parent does nothing.
 */
#include "widgets/TPatchEater.h"

#include "widgets/CPatchMatrix.h"

#include <QEvent>

TPatchEater::TPatchEater(CPatchMatrix* matrix) : QObject(nullptr), m_matrix(matrix) {}

TPatchEater::~TPatchEater() = default;

bool TPatchEater::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Resize && m_matrix && watched == m_matrix->parentWidget() &&
        m_matrix->anchor())
        m_matrix->resizeToAncher();
    return QObject::eventFilter(watched, e);
}
