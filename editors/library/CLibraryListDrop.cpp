// How rows of a library list are dragged: within the list to copy, swap (Shift) or insert,
// onto the other list of the window to copy or swap.
#include "editors/library/CLibraryList.h"

#include "editors/library/CLibListItem.h"
#include "editors/library/CLibOperatorBasic.h"
#include "model/MemStatus.h"
#include "server/TMemAPIBasic.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimerEvent>

namespace {

// A press followed by moves this close stays a click.
constexpr int kDragSlack = 2;
// The zones of a row that insert before it (top) and after it (bottom).
constexpr int kInsertTop = 3;
constexpr int kInsertBottom = 2;

} // namespace

// Turns an armed press into a drag once the pointer has left the slack around the press position.
// Moves without an armed press go to QListWidget.
void CLibraryList::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_pressArmed) {
        QListWidget::mouseMoveEvent(e);
        return;
    }
    const QPoint moved = e->position().toPoint() - m_pressPos;
    // A move must exceed the slack on one axis: from the press, (2, -2) is still a click and (3,
    // 0) starts a drag.
    if (std::abs(moved.x()) <= kDragSlack && std::abs(moved.y()) <= kDragSlack)
        return;
    if (m_server) {
        const TMemAPIBasic::ModalScope modal(m_server);
        // Only the kind of the data matters: the rows dragged are the source's selection.
        auto* data = new QMimeData;
        data->setText(QString());
        // The list is the drag's source object, which the receiving list compares with itself and
        // its partner.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }
    // exec returns only when the drag is over, so both flags are reset here even when it was
    // cancelled or released where no dropEvent of a library list runs.
    dragging = false;
    m_pressArmed = false;
}

// The cast gives null for a drag from another application or another kind of widget. Beyond being
// this list or its partner, the source must sit in a panel with the same parent as this list's
// panel.
bool CLibraryList::acceptableSource(const QObject* source) const
{
    const auto* list = qobject_cast<const CLibraryList*>(source);
    if (!list || (list != this && list != m_partner))
        return false;
    const QWidget* panel = list->parentWidget();
    return panel && parentWidget() && panel->parentWidget() == parentWidget()->parentWidget();
}

bool CLibraryList::acceptableDrag(const QDropEvent* e) const
{
    const QPoint pos = e->position().toPoint();
    return acceptableSource(e->source()) && viewport()->rect().contains(pos) && e->mimeData() &&
           e->mimeData()->hasText();
}

// Entry tests only the kind of data; whether the source is acceptable is decided at each move and
// again at the drop.
void CLibraryList::dragEnterEvent(QDragEnterEvent* e)
{
    m_dragFromThis = e->source() == this;
    dragging = true;
    if (e->mimeData() && e->mimeData()->hasText())
        e->acceptProposedAction();
    else
        e->ignore();
}

void CLibraryList::dragMoveEvent(QDragMoveEvent* e)
{
    if (!acceptableDrag(e)) {
        e->ignore();
        if (m_dropFeedback)
            clearShownMark();
        return;
    }
    // Shift is read at every move, so the user can change between copy and swap during the drag;
    // the last value read decides the drop.
    m_swapMode = e->modifiers() & Qt::ShiftModifier;
    // trackDrag returns early while the target stays the same, so without this repaint a change of
    // Shift over one row would not redraw it.
    repaintRow(m_targetRow);
    trackDrag(e->position().toPoint(), e->source() == this);
    e->acceptProposedAction();
}

void CLibraryList::dragLeaveEvent(QDragLeaveEvent*)
{
    eraseInsMark();
}

// Ends the tracking display for a leave or a drop. The target row and insert mode stay as they
// were; the last row of -1 makes the next trackDrag count as a change.
void CLibraryList::eraseInsMark()
{
    m_pressArmed = false;
    m_dropFeedback = false;
    viewport()->update();
    m_lastTargetRow = -1;
}

void CLibraryList::clearShownMark()
{
    m_dropFeedback = false;
    repaintRow(m_lastTargetRow);
    // An insert mark lies between two rows, so the row above the target is redrawn too: a mark
    // before row 5 touches rows 4 and 5.
    if (m_lastInsertMode)
        repaintRow(m_lastTargetRow - 1);
    viewport()->update();
    m_lastTargetRow = -1;
}

void CLibraryList::trackDrag(const QPoint& pos, bool fromThisList)
{
    m_dragFromThis = fromThisList;
    const int r = rowAt(pos);
    if (r < 0 || !viewport()->rect().contains(pos)) {
        if (m_dropFeedback)
            clearShownMark();
        return;
    }
    const QRect rect = visualItemRect(item(r));
    bool insert = false;
    int target = r;
    // Only a drag within the list can insert. For a row with top 100 and height 18, y from 100 to
    // 102 inserts before it, 116 and 117 insert after it, and 103 to 115 drop onto it.
    if (m_dragFromThis) {
        if (pos.y() < rect.top() + kInsertTop) {
            insert = true;
        } else if (pos.y() >= rect.bottom() + 1 - kInsertBottom) {
            insert = true;
            // Inserting after a row is kept as inserting before the next, so below the last of 20
            // rows the target is 20, which is no row of the list.
            target = r + 1;
        }
    }
    m_targetRow = target;
    m_insertMode = insert;
    const int type = getItemType(r);
    // A read-only row takes no drop. A protected row can't be overwritten, but rows may be
    // inserted next to it. The type is that of the row under the pointer, even when the target is
    // the one after.
    const bool droppable = type != kItemReadOnly && !(type == kItemProtected && !insert);
    if (insert == m_lastInsertMode && target == m_lastTargetRow)
        return;
    m_dropFeedback = false;
    repaintRow(m_lastTargetRow);
    if (m_lastInsertMode)
        repaintRow(m_lastTargetRow - 1);
    viewport()->update();
    if (droppable) {
        m_dropFeedback = true;
        repaintRow(target);
        if (insert)
            repaintRow(target - 1);
    }
    // Recorded for a refused target too, so that resting on it does not repaint at every step.
    m_lastInsertMode = insert;
    m_lastTargetRow = target;
}

void CLibraryList::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != m_tracker.timerId()) {
        QListWidget::timerEvent(e);
        return;
    }
    if (!dragging) {
        if (m_dropFeedback)
            clearShownMark();
        return;
    }
    // The cursor is polled because no move events reach the list while the pointer is outside it.
    // Above or below the viewport, within its width, each tick scrolls one step.
    const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    trackDrag(pos, m_dragFromThis);
    QScrollBar* bar = verticalScrollBar();
    if (bar->isVisible() && pos.x() > 0 && pos.x() < viewport()->width() - 1) {
        if (pos.y() < 0)
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (pos.y() > viewport()->height() - 1)
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
}

void CLibraryList::dropEvent(QDropEvent* e)
{
    m_dragFromThis = e->source() == this;
    const bool insert = m_insertMode;
    const int target = m_targetRow;
    eraseInsMark();
    dragging = false;
    const int r = rowAt(e->position().toPoint());
    if (!acceptableSource(e->source()) || r < 0)
        return;
    e->acceptProposedAction();
    // A drop from the partner ignores the tracked target and uses the row under the pointer at
    // release.
    m_insertMode = insert && m_dragFromThis;
    m_targetRow = m_insertMode ? target : r;
    // The row under the pointer is passed, not the target, because an insert after the last row
    // has a target that drop would refuse as out of range.
    drop(r);
}

int CLibraryList::dropRows(CLibraryList* source, const QList<int>& rows, int row, bool insert,
                           Qt::KeyboardModifiers modifiers)
{
    // While an operation runs the drop is ignored, the selection it works on included.
    if (!acceptableSource(source) || m_guard.available() == 0)
        return kDropNotPerformed;
    // The operations read the source's selection, not a list of rows, so the given rows must
    // become that selection first.
    source->clearSelection();
    for (int r : rows)
        if (QListWidgetItem* it = source->item(r))
            it->setSelected(true);
    m_dragFromThis = source == this;
    m_swapMode = modifiers & Qt::ShiftModifier;
    m_insertMode = insert && m_dragFromThis;
    m_targetRow = row;
    // The row under the pointer of an insert before the end is the last one.
    return drop(m_insertMode ? std::min(row, count() - 1) : row);
}

int CLibraryList::drop(int row)
{
    if (row < 0 || row >= count())
        return kDropNotPerformed;
    // Questions and messages can let further events in while an operation runs. A second drop is
    // then turned away at once; waiting here would block the thread that must finish the first.
    if (!m_guard.tryAcquire())
        return kDropNotPerformed;
    const int r = m_insertMode ? dropInsert() : dropSwapCopy(row);
    m_guard.release();
    return r;
}

int CLibraryList::dropSwapCopy(int row)
{
    CLibraryList* source = m_dragFromThis ? this : m_partner;
    if (row < 0 || !source)
        return kDropNotPerformed;
    if (!m_server || !m_server->actionPossible())
        return kDropNotPerformed;
    CLibOperatorBasic* sourceOperator = source->libOperator();
    if (!m_operator || !sourceOperator)
        return kDropNotPerformed;
    const int destination = m_operator->convertID(static_cast<unsigned short>(row));
    QList<int> rows;
    selectedIndices(source, rows);
    // The entries are converted in a copy, since the comparisons below still need the row numbers.
    CLibOperatorBasic::NumberList entries = rows;
    sourceOperator->convertID(entries);

    const bool swap = m_swapMode;
    short check = 0;
    if (swap) {
        if (rows.size() != 1) {
            showLibErrMessage(kMsgMultipleSwap);
            return kDropNotPerformed;
        }
        if (source == this && row == rows.first())
            return kDropNotPerformed;
        check = m_operator->checkSwapLibrary(sourceOperator, entries.front(), destination);
    } else {
        // Rows 3 to 5 dropped on row 3 of the same list do nothing; dropped on row 4 they go on to
        // the check.
        if (rows.isEmpty() || (source == this && row == rows.first()))
            return kDropNotPerformed;
        check = m_operator->checkCopyLibrary(entries, destination);
    }

    switch (check) {
    case 0: {
        const bool confirm =
            m_server->preferences().getProperty(TSystemPreferences::kConfirmStore).toBool();
        // Only a copy asks for confirmation, and only when the preference is set; a swap goes
        // ahead directly.
        if (!swap && confirm && !ask(QStringLiteral("Storing - Are you sure ?"), true))
            return kDropNotPerformed;
        break;
    }
    // A copy that runs past the range may go on if the user agrees. Protection is then checked
    // separately, before the entries are limited to the destination.
    case kMemStatusOutOfRange:
        if (swap)
            return check;
        if (!ask(QStringLiteral("Too many rows are selected. - Storing anyway ?"), true))
            return kDropNotPerformed;
        check = m_operator->checkROnlyOrPro(entries, destination);
        if (check == kMemStatusReadOnly || check == kMemStatusProtected) {
            showLibErrMessage(kMsgReadOnlyOrProtected);
            return check;
        }
        m_operator->limitNumCopyLibrary(entries, destination);
        break;
    case kMemStatusReadOnly:
    case kMemStatusProtected:
    case kMemStatusMemoryFull:
        showResult(check, false);
        return check;
    default:
        return check;
    }

    // Limiting the entries may leave none to copy.
    if (entries.isEmpty())
        return kDropNotPerformed;
    const short result = swap
                             ? m_operator->swapLibrary(sourceOperator, entries.front(), destination)
                             : m_operator->copyLibrary(sourceOperator, entries, destination);
    showResult(result, false);
    return result;
}

int CLibraryList::dropInsert()
{
    if (!m_server || !m_server->actionPossible() || !m_operator)
        return kDropNotPerformed;
    if (!isContinuouslySelected()) {
        showLibErrMessage(kMsgSeparatedRows);
        return kDropNotPerformed;
    }
    QList<int> rows;
    selectedIndices(this, rows);
    if (rows.isEmpty())
        return kDropNotPerformed;
    const int first = rows.first();
    const int n = int(rows.size());
    const int target = m_targetRow;
    // With rows 3 to 5 selected, targets 3 to 6 would leave the block where it is; 2 or 7 moves
    // it.
    if (first <= target && target <= first + n)
        return kDropNotPerformed;
    const int from = m_operator->convertID(static_cast<unsigned short>(first));
    const int to = m_operator->convertID(static_cast<unsigned short>(target));
    const short check = m_operator->checkInsertLibrary(from, to, n);
    if (check != 0) {
        // Every refusal of the check shows the read-only message, while the caller gets the actual
        // code.
        showLibErrMessage(kMsgReadOnly);
        return check;
    }
    const short result = m_operator->insertLibrary(from, to, n);
    showResult(result, false);
    return result;
}
