/*
 * Scrolls the cell area and keeps the title strips in step with it. Scrolling is announced through
 * contentsMoving, while a viewport resize sets the strips' sizes directly through the owning
 * matrix. The widget inside keeps its own size, as the scroll area does not stretch it.
 */
#include "widgets/CMatrixView.h"

#include "widgets/CColTitleView.h"
#include "widgets/CPatchCommon.h"
#include "widgets/CPatchMatrix.h"
#include "widgets/CRowTitleView.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

CMatrixView::CMatrixView(QWidget* parent, CPatchCommon* common)
    : QScrollArea(parent), m_common(common)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

CMatrixView::~CMatrixView() = default;

int CMatrixView::contentsX() const
{
    return horizontalScrollBar()->value();
}

int CMatrixView::contentsY() const
{
    return verticalScrollBar()->value();
}

void CMatrixView::contentsXYMoving(int x, int y)
{
    emit contentsXMoving(x);
    emit contentsYMoving(y);
}

void CMatrixView::scrollContentsBy(int dx, int dy)
{
    // The scroll bars already hold the new values when Qt calls this, so the target is reported
    // before the cells move.
    emit contentsMoving(contentsX(), contentsY());
    QScrollArea::scrollContentsBy(dx, dy);
}

void CMatrixView::fitTitleViews()
{
    auto* matrix = m_common ? qobject_cast<CPatchMatrix*>(m_common->owner) : nullptr;
    if (!matrix)
        return;
    const QSize shown = viewport()->size();
    if (QWidget* cols = matrix->colTitleView())
        cols->resize(shown.width(), cols->height());
    if (QWidget* rows = matrix->rowTitleView())
        rows->resize(rows->width(), shown.height());
}

bool CMatrixView::viewportEvent(QEvent* e)
{
    // The base class handles the event first, so fitTitleViews measures after its resize work.
    const bool done = QScrollArea::viewportEvent(e);
    if (e->type() == QEvent::Resize)
        fitTitleViews();
    return done;
}

void CMatrixView::paintEvent(QPaintEvent* e)
{
    {
        // The inner block ends this painter before the base class paints.
        QPainter p(this);
        p.fillRect(rect(), palette().color(backgroundRole()));
    }
    QScrollArea::paintEvent(e);
}
