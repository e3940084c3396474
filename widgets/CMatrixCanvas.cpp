/*
 * Paints a patch grid and turns clicks in it into console parameter writes. A descriptor table
 * supplies the runs of parameters and the MASK, BLANK and TRANS areas; drawing maps a parameter's
 * value to a position and then to a display cell, and a click goes the opposite way. Connections
 * are not cached: painting reads them from the server, so a notified change needs just a repaint.
 * The cursor and the disabled cells live in the CPatchCommon object, and a timer polls the mouse
 * to move that cursor. Observer keys come from the parsed runs, so the table must be read before
 * registering.
 */
#include "widgets/CMatrixCanvas.h"

#include "server/TMemAPI.h"
#include "server/TMemAPIBasic.h"
#include "server/TSystemPreferences.h"
#include "widgets/PatchMatrixMemory.h"
#include "widgets/WidgetsLog.h"

#include <QCursor>
#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTimerEvent>

#include <algorithm>
#include <cstdlib>

int CMatrixCanvas::s_oldX = 0;
int CMatrixCanvas::s_oldY = 0;

namespace {

// In milliseconds, so the mouse is polled about twenty times a second.
constexpr int kHoverInterval = 50;
// A mouse that moved more than this hands the cursor back from the keyboard.
constexpr int kHoverSlack = 2;
const QColor kDisabledCell(190, 190, 190);

// linkedMatrix finds the partner of a matrix by these object names, so they must match the names
// the two matrices are given.
const QLatin1String kLeftInsertMatrix("cPatchMatrix3");
const QLatin1String kRightInsertMatrix("cPatchMatrix4");

// The parameter and value ranges of an area: the parameter axis is the columns when vertical.
int paramFirst(const QRect& r, bool vertical)
{
    // For QRect(2, 5, 3, 4) and vertical, the parameters are 2 to 4 and the values 5 to 8;
    // otherwise the two ranges change places.
    return vertical ? r.x() : r.y();
}
int paramLength(const QRect& r, bool vertical)
{
    return vertical ? r.width() : r.height();
}
int valueFirst(const QRect& r, bool vertical)
{
    return vertical ? r.y() : r.x();
}
int valueLength(const QRect& r, bool vertical)
{
    return vertical ? r.height() : r.width();
}
bool holdsParam(const QRect& r, bool vertical, int pos)
{
    return pos >= paramFirst(r, vertical) &&
           pos < paramFirst(r, vertical) + paramLength(r, vertical);
}

bool isLinkedName(const QString& name)
{
    return name == kLeftInsertMatrix || name == kRightInsertMatrix;
}

} // namespace

CMatrixCanvas::CMatrixCanvas(QWidget* parent, const char* name, CPatchCommon* common)
    : QWidget(parent), m_common(common)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // Every paint covers the whole canvas.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    // Hovering is polled from this timer, not driven by mouse events. It keeps running while
    // tracking is off; trackHover then returns early on m_timerEnabled.
    m_timerId = startTimer(kHoverInterval);
    TMemProxy::setNumDefaultKind(0);
    TMemProxy::setUndoEnable(false);
}

CMatrixCanvas::~CMatrixCanvas() = default;

void CMatrixCanvas::setBallImg(const QPixmap& ball)
{
    m_ballImg = ball;
    update();
}

void CMatrixCanvas::setMatrixTableId(int id)
{
    if (id == m_matrixTableId)
        return;
    // The id is kept even without a server, so that connectMemAPI can read the table once there is
    // one.
    m_matrixTableId = id;
    if (!m_server)
        return;
    QStringList table;
    createDynamicStringList(m_server, id, table);
    // The order matters: parsing fills m_blanks, from which setupDisablePatch builds the disabled
    // cells.
    parseCanvasStringList(table);
    setupDisablePatch();
}

void CMatrixCanvas::parseCanvasStringList(const QStringList& entries)
{
    if (!m_server)
        return;
    // The lists are rebuilt from nothing, so entries of an earlier table never mix with the new
    // ones.
    m_elements.clear();
    m_masks.clear();
    m_blanks.clear();
    m_offsets.clear();
    for (const QString& entry : entries) {
        // Empty fields are dropped, so a field left blank moves the later ones forward. Entries
        // with fewer than five remaining fields are skipped.
        const QStringList f = entry.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (f.size() < 5)
            continue;
        const QString& keyword = f.at(0);
        // Reads fields 1 to 4 as x, y, width and height in cells. It is a lambda because in a
        // parameter run, which has no keyword, the same fields mean something else.
        const auto rect = [&f] {
            return QRect(matrixDescriptorNumber(f.at(1)), matrixDescriptorNumber(f.at(2)),
                         matrixDescriptorNumber(f.at(3)), matrixDescriptorNumber(f.at(4)));
        };
        if (keyword == QLatin1String("MASK")) {
            m_masks.append(rect());
        } else if (keyword == QLatin1String("BLANK")) {
            m_blanks.append(rect());
        } else if (keyword == QLatin1String("TRANS")) {
            if (f.size() < 6)
                continue;
            m_offsets.append(MatrixCanvasOffset{rect(), matrixDescriptorNumber(f.at(5))});
        } else {
            // An entry without a keyword is a run: first channel, channel count, address, address
            // argument and indexes per channel. With 8 channels and 2 indexes per channel it spans
            // 16 positions.
            MatrixCanvasElement run;
            run.firstChannel = matrixDescriptorNumber(f.at(0));
            run.channelCount = matrixDescriptorNumber(f.at(1));
            QString address = f.at(2);
            const int argument = matrixDescriptorNumber(f.at(3));
            const int perChannel = matrixDescriptorNumber(f.at(4));
            // Below 1 the run has one index per channel, and the address is used as it stands,
            // without putting in the argument.
            if (perChannel < 1) {
                run.indexesPerChannel = 1;
                run.span = run.channelCount;
            } else {
                address.replace(QLatin1String("%1"), QString::number(argument));
                run.indexesPerChannel = perChannel;
                run.span = perChannel * run.channelCount;
            }
            const MatrixAddress resolved = resolveMatrixAddress(address);
            run.element = resolved.element;
            run.firstIndex = resolved.index;
            if (run.element < 0)
                qCDebug(lcWidgets) << "CMatrixCanvas" << objectName() << "descriptor" << entry
                                   << "names no console parameter";
            // A run whose address did not resolve is kept too. It still takes up its span, so the
            // runs after it keep their positions.
            m_elements.append(run);
        }
    }
}

void CMatrixCanvas::setupDisablePatch()
{
    if (!m_common)
        return;
    m_common->disabledCells.clear();
    // QRect's bottom and right are inclusive: QRect(0, 4, 2, 3) disables columns 0 and 1 in rows 4
    // to 6, six cells in all.
    for (const QRect& area : std::as_const(m_blanks))
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                m_common->disabledCells.emplace_back(x, y);
}

// --- parameter mapping ---

int CMatrixCanvas::calculateRealIndex(int pos, int& index, int& channel) const
{
    index = -1;
    channel = 0;
    if (pos < 0)
        return -1;
    // The runs lie end to end along the parameter axis, and start is the position where the
    // current one begins. Their order in the table therefore decides which parameter a position
    // means.
    int start = 0;
    for (const MatrixCanvasElement& run : m_elements) {
        if (run.span > 0 && pos < start + run.span) {
            // Indexes advance fastest, then channels. With first channel 0, first index 10 and 2
            // indexes per channel, position 5 of the run gives index 11 on channel 2.
            const int r = pos - start;
            const int perChannel = std::max(run.indexesPerChannel, 1);
            index = run.firstIndex + r % perChannel;
            channel = run.firstChannel + r / perChannel;
            return run.element;
        }
        // A negative span counts as zero, here and in parameterCount, so it cannot pull later runs
        // back over earlier positions.
        start += std::max(run.span, 0);
    }
    return -1;
}

int CMatrixCanvas::parameterCount() const
{
    int n = 0;
    for (const MatrixCanvasElement& run : m_elements)
        n += std::max(run.span, 0);
    return n;
}

long CMatrixCanvas::connectValueAt(int pos, long* raw) const
{
    // The result -1 stands for unbound, no parameter and not patched alike. In the first two cases
    // raw is left untouched, so a caller that passes it must set it beforehand.
    if (!bound())
        return -1;
    int index = -1;
    int channel = 0;
    const int element = calculateRealIndex(pos, index, channel);
    // A position outside the runs, or a run whose address names nothing, has no parameter.
    if (element < 0 || index < 0)
        return -1;
    const long value = m_server->getIndParam(std::uint32_t(element), std::uint32_t(index), channel);
    if (raw)
        *raw = value;
    // The stored number is one higher than the value: stored 0 becomes -1, not patched, and stored
    // 5 becomes value 4.
    return value - 1;
}

void CMatrixCanvas::setConnectValueAt(int pos, long value)
{
    if (!bound())
        return;
    int index = -1;
    int channel = 0;
    const int element = calculateRealIndex(pos, index, channel);
    // setIndParam takes a kind and a number within that kind, not the global element, so the
    // element is translated first. If that fails, nothing is written.
    int kind = 0;
    std::uint32_t inKind = 0;
    if (element < 0 || index < 0 ||
        !TMemAPI::getLibBaseInfo(std::uint32_t(element), &kind, &inKind))
        return;
    // Adding 1 undoes the subtraction in connectValueAt, so a value of -1 is stored as 0 and
    // removes the patch.
    m_server->setIndParam(static_cast<unsigned char>(kind), int(inKind), index, channel,
                          std::int32_t(value + 1), TMemAPIBasic::dirtyAllFlags());
}

int CMatrixCanvas::val2pos(int pos, int value, bool vertical) const
{
    if (m_masks.isEmpty())
        return value;
    // Counts the masked values below this one. With values 4 to 7 masked, value 10 becomes
    // position 6, and value 5 has no position and gives -1. An unpatched -1 passes through as -1.
    int count = 0;
    for (const QRect& area : m_masks) {
        if (!holdsParam(area, vertical, pos))
            continue;
        const int first = valueFirst(area, vertical);
        const int length = valueLength(area, vertical);
        if (first + length <= value)
            count += length;
        else if (value >= first)
            return -1;
    }
    return std::max(value - count, -1);
}

int CMatrixCanvas::pos2val(int pos, int p, bool vertical) const
{
    if (m_masks.isEmpty())
        return p;
    // Puts the masked values back: with 4 to 7 masked, position 6 becomes value 10 and position 3
    // stays 3. Each area is compared with p as already raised by the areas before it, so areas for
    // the same parameter must be listed in ascending order.
    for (const QRect& area : m_masks)
        if (holdsParam(area, vertical, pos) && valueFirst(area, vertical) <= p)
            p += valueLength(area, vertical);
    return p;
}

int CMatrixCanvas::adjustPosition(int x, int y, bool vertical, bool toDisplay) const
{
    int v = vertical ? y : x;
    const int param = vertical ? x : y;
    if (m_blanks.isEmpty() && m_offsets.isEmpty())
        return v;
    // Rebuilds a cell from the value coordinate alone, because v changes along the way while the
    // parameter coordinate stays fixed.
    const auto cell = [&](int value) {
        return vertical ? QPoint(param, value) : QPoint(value, param);
    };
    const auto blankShift = [&](int sign) {
        for (const QRect& area : m_blanks)
            if (holdsParam(area, vertical, param) && valueFirst(area, vertical) <= v)
                v += sign * valueLength(area, vertical);
    };
    if (toDisplay) {
        // Blanks come first, since the TRANS areas are tested against the position that already
        // includes the gaps. With rows 4 and 5 blank, position 5 is shown in row 7.
        blankShift(1);
        for (const MatrixCanvasOffset& t : m_offsets) {
            if (t.area.contains(cell(v))) {
                v += t.offset;
                // At most one TRANS area applies, so where areas overlap the first in the table
                // wins.
                break;
            }
        }
    } else {
        for (const MatrixCanvasOffset& t : m_offsets) {
            // A display cell has already been shifted, so it is looked up in the shifted area. An
            // area of rows 8 and 9 with offset 2 shows 8 at 10; coming back, 10 lies in rows 10
            // and 11 and becomes 8.
            const QRect moved =
                vertical ? t.area.translated(0, t.offset) : t.area.translated(t.offset, 0);
            if (moved.contains(cell(v))) {
                v -= t.offset;
                break;
            }
        }
        blankShift(-1);
    }
    return v;
}

int CMatrixCanvas::displayIndexOf(int pos) const
{
    if (!m_common)
        return -1;
    const bool vertical = m_common->vertical();
    // An unpatched parameter arrives as -1 and a masked value turns into -1 in val2pos, so both
    // end at the same test. The result may still lie past the last port, which drawCanvas checks.
    const int value = int(connectValueAt(pos));
    const int position = val2pos(pos, value, vertical);
    if (position < 0)
        return -1;
    return vertical ? adjustPosition(pos, position, true, true)
                    : adjustPosition(position, pos, false, true);
}

// --- drawing ---

void CMatrixCanvas::drawCanvas(QPainter& p)
{
    if (!m_common)
        return;
    const CPatchCommon& c = *m_common;
    const int cs = c.cellSize;
    const int w = width();
    const int h = height();
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));

    // The cursor is a bar through the middle of the cells: with a cell size of 18 it starts 6
    // pixels in and is 7 pixels thick. It is painted before the grid, the disabled cells and the
    // balls, which therefore cover it.
    const int t = cs / 3;
    p.fillRect(QRect(0, c.cellTop(c.cursorRow) + t, w, t + 1), Qt::green);
    // Column -1 means that the column cursor is off.
    if (c.cursorColumn >= 0)
        p.fillRect(QRect(c.cellLeft(c.cursorColumn) + t, 0, t + 1, h), Qt::green);

    for (int i = 0; i < c.rowCount; ++i) {
        const int y = c.cellBottom(i);
        p.drawLine(0, y, w, y);
        p.drawLine(0, y + 1, w, y + 1);
        if (i % 4 == 3) {
            p.drawLine(0, y + 2, w, y + 2);
            p.drawLine(0, y + 3, w, y + 3);
        }
    }
    for (int i = 0; i < c.columnCount; ++i) {
        const int x = c.cellRight(i);
        p.drawLine(x, 0, x, h);
        if (i % 2 == 1)
            p.drawLine(x + 1, 0, x + 1, h);
    }

    p.save();
    p.setPen(QPen(Qt::black, 1));
    for (const QPoint& cell : c.disabledCells) {
        p.fillRect(QRect(c.cellLeft(cell.x()), c.cellTop(cell.y()), cs, cs), kDisabledCell);
        p.drawLine(c.cellRight(cell.x()) - 1, c.cellTop(cell.y()), c.cellLeft(cell.x()),
                   c.cellBottom(cell.y()) - 1);
    }
    p.restore();

    // Without a ball image or a known signal direction, the grid, cursor and disabled cells are
    // still painted, but no connections.
    if (m_ballImg.isNull() || c.signalDirection < CPatchCommon::RowToCol ||
        c.signalDirection > CPatchCommon::OneToOne)
        return;
    const bool vertical = c.vertical();
    const int params = vertical ? c.columnCount : c.rowCount;
    // One ball at most per parameter. Its value is read from the server at this moment, so the
    // picture follows the model and not the last click.
    for (int pos = 0; pos < params; ++pos) {
        const int display = displayIndexOf(pos);
        const int column = vertical ? pos : display;
        const int row = vertical ? display : pos;
        // A value past the ports the matrix shows has no cell to draw in.
        if (display < 0 || !c.holdsCell(column, row) || !c.isEnablePatch(column, row))
            continue;
        // Centres the ball: between cell edges 20 and 38 a ball 10 pixels wide is drawn at 29 - 5
        // = 24.
        const int x = (c.cellLeft(column) + c.cellRight(column)) / 2 - m_ballImg.width() / 2;
        const int y = (c.cellTop(row) + c.cellBottom(row)) / 2 - m_ballImg.height() / 2;
        p.drawPixmap(x, y, m_ballImg);
    }
}

void CMatrixCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawCanvas(p);
}

// --- the line cursor ---

void CMatrixCanvas::cursorMoved(int oldColumn, int oldRow, bool columnHighlight, bool rowHighlight)
{
    // repaint draws at once, where update would wait for the event loop, so the cells already show
    // the new cursor when the titles are told.
    repaint();
    if (columnHighlight)
        emit columnTitleMoved(oldColumn, m_common->cursorColumn);
    if (rowHighlight)
        emit rowTitleMoved(oldRow, m_common->cursorRow);
}

void CMatrixCanvas::moveLineCursor(int dx, int dy, bool moveColumnHighlight)
{
    if (!m_common)
        return;
    CPatchCommon& c = *m_common;
    // Without the latch, the next hover tick would take the cursor back to the cell under a
    // resting mouse.
    m_hoverLatch = true;
    const int oldColumn = c.cursorColumn;
    const int oldRow = c.cursorRow;
    // Held inside the matrix: from column 15 of 16, a step right stays at 15. A column cursor that
    // was off (-1) comes back at column 0 even when dx is 0. The outer max gives 0, not -1, for a
    // matrix without columns.
    c.cursorColumn = std::max(0, std::min(c.cursorColumn + dx, c.columnCount - 1));
    c.cursorRow = std::max(0, std::min(c.cursorRow + dy, c.rowCount - 1));
    cursorMoved(moveColumnHighlight ? oldColumn : -1, oldRow, true, true);
    emit lineCursorMoved(c.cursorRow);
}

void CMatrixCanvas::moveToVLineCursor(int column)
{
    // -1 takes the column cursor away; any other column must be one of the matrix.
    if (!m_common || column < -1 || column >= m_common->columnCount)
        return;
    const int old = m_common->cursorColumn;
    m_common->cursorColumn = column;
    // The row arguments are only placeholders here, because with rowHighlight false no row signal
    // is sent.
    cursorMoved(old, m_common->cursorRow, true, false);
}

void CMatrixCanvas::moveToHLineCursor(int row)
{
    // A click on the titles below the last row names no row.
    if (!m_common || row < 0 || row >= m_common->rowCount)
        return;
    const int old = m_common->cursorRow;
    m_common->cursorRow = row;
    cursorMoved(m_common->cursorColumn, old, false, true);
}

void CMatrixCanvas::moveOnlyVerticalCursor(int row)
{
    if (!m_common || row < 0 || row >= m_common->rowCount)
        return;
    CPatchCommon& c = *m_common;
    const int old = c.cursorRow;
    c.cursorRow = row;
    const int oldColumn = c.cursorColumn;
    c.cursorColumn = -1;
    repaint();
    emit rowTitleMoved(old, c.cursorRow);
    // The column title is told only if a column was highlighted, so repeated calls do not redraw
    // it for nothing.
    if (oldColumn != -1)
        emit columnTitleMoved(oldColumn, -1);
}

// --- patching ---

void CMatrixCanvas::connectionChange(int column, int row)
{
    if (!m_common || !m_common->holdsCell(column, row) || !m_common->isEnablePatch(column, row))
        return;
    const bool vertical = m_common->vertical();
    const int parameter = vertical ? column : row;
    // The way back from displayIndexOf: first the display gaps and shifts are removed, then the
    // masked values are put back in.
    const int value = pos2val(parameter, adjustPosition(column, row, vertical, false), vertical);
    // Clicking the port that is already selected clears it. With value 6 patched, a click on its
    // cell writes -1, and a click on any other port replaces it, as a parameter holds one value.
    if (value == connectValueAt(parameter))
        setConnectValueAt(parameter, -1);
    else
        setConnectValueAt(parameter, value);
    update();
}

bool CMatrixCanvas::confirmPatchChange()
{
    if (!m_server ||
        m_server->preferences().getProperty(TSystemPreferences::kConfirmPatchChange).toInt() == 0)
        return true;
    // Tracking stops in both linked matrices, so that neither cursor follows the mouse while it is
    // on the question.
    setTimerEnable(false);
    // The window may close while the question is open and take this canvas with it; the
    // linked matrix may stay and must track the mouse again.
    const QPointer<CMatrixCanvas> self(this);
    // The partner must be found before asking: linkedMatrix needs this canvas, which may be gone
    // afterwards.
    QPointer<CMatrixCanvas> linked;
    if (QWidget* other = linkedMatrix())
        linked = other->findChild<CMatrixCanvas*>();
    const bool yes = m_server->askYesNo(tr("Change Patch?"), this);
    // Once the canvas is gone no member may be used, here or in the caller, so mouseReleaseEvent
    // returns at once on false.
    if (!self) {
        if (linked)
            linked->m_timerEnabled = true;
        return false;
    }
    setTimerEnable(true);
    return yes;
}

bool CMatrixCanvas::offerToEventFilter(QMouseEvent* e, unsigned long parameter)
{
    // With no server or owner to ask, the click counts as not handled and the canvas patches the
    // cell itself.
    if (!m_server || !m_common || !m_common->owner)
        return false;
    // The parameter names the clicked patch, for the undo record of the matrix.
    return m_server->doEventFilter(m_common->owner, e, parameter);
}

QPoint CMatrixCanvas::cellAt(const QPoint& at) const
{
    // Left of or above the cells the first cell is not under the mouse, though its index is
    // the first one whose edge lies further on; past them the index is one past the last.
    if (!m_common || at.x() < 0 || at.y() < 0)
        return QPoint(-1, -1);
    return QPoint(m_common->pixelToIndexX(at.x()), m_common->pixelToIndexY(at.y()));
}

void CMatrixCanvas::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_common)
        return;
    const QPoint cell = cellAt(e->position().toPoint());
    // Pressing only remembers the cell; the patch is made on release, so dragging to another cell
    // before letting go cancels it.
    m_pressedColumn = cell.x();
    m_pressedRow = cell.y();
}

void CMatrixCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_common)
        return;
    const QPoint cell = cellAt(e->position().toPoint());
    const int column = cell.x();
    const int row = cell.y();
    // Compared before the pressed cell is reset. A press and a release both left of or above the
    // cells match as (-1, -1), so the cell still has to be tested against the matrix below.
    const bool inPressedCell = column == m_pressedColumn && row == m_pressedRow;
    m_pressedColumn = -1;
    m_pressedRow = -1;
    // Past the last row or column the canvas shows no cell.
    if (!inPressedCell || !m_common->holdsCell(column, row) ||
        !m_common->isEnablePatch(column, row))
        return;
    if (!confirmPatchChange())
        return;
    const bool vertical = m_common->vertical();
    const unsigned long along = static_cast<unsigned long>(vertical ? column : row);
    const unsigned long across = static_cast<unsigned long>(vertical ? row : column);
    // Parameter position in the high part, display position in the low 16 bits: column 3, row 5 of
    // a vertical matrix gives 3 * 65536 + 5 = 196613.
    const unsigned long parameter = (along << 16) | across;
    const bool handled = offerToEventFilter(e, parameter);
    // Sent whether or not the filter took the click, and before the canvas writes its own patch.
    emit mousePress();
    if (!handled)
        connectionChange(column, row);
    QWidget* matrix = m_common->owner;
    if (matrix && !matrix->hasFocus()) {
        // Stored before setFocus, because focus handling can run inside that call.
        m_common->savedCursorColumn = column;
        matrix->setFocus();
    }
}

// Hovering belongs to the timer. The empty override leaves the event accepted, so moves over the
// canvas do not go on to the parent widget.
void CMatrixCanvas::mouseMoveEvent(QMouseEvent*) {}

// --- hover tracking ---

QWidget* CMatrixCanvas::linkedMatrix() const
{
    QWidget* matrix = m_common ? m_common->owner : nullptr;
    if (!matrix || !isLinkedName(matrix->objectName()) || !matrix->parentWidget())
        return nullptr;
    const QString other = matrix->objectName() == kLeftInsertMatrix ? QString(kRightInsertMatrix)
                                                                    : QString(kLeftInsertMatrix);
    // Only direct children of the same parent are searched, so the two matrices must be siblings.
    for (QObject* child : matrix->parentWidget()->children())
        if (child->objectName() == other && child->isWidgetType())
            return static_cast<QWidget*>(child);
    return nullptr;
}

void CMatrixCanvas::setTimerEnable(bool on)
{
    m_timerEnabled = on;
    QWidget* other = linkedMatrix();
    if (!other || !other->inherits("CPatchMatrix"))
        return;
    // The partner's flag is set directly; calling its setTimerEnable would find this canvas as its
    // partner and never end.
    if (auto* canvas = other->findChild<CMatrixCanvas*>())
        canvas->m_timerEnabled = on;
}

bool CMatrixCanvas::pageShown() const
{
    QWidget* matrix = m_common ? m_common->owner : nullptr;
    if (!matrix)
        return false;
    QWidget* page = matrix->parentWidget();
    // A linked matrix sits one level deeper, in a container inside the page, so its page is the
    // grandparent. A matrix whose page is not directly in a QStackedWidget counts as not shown.
    if (page && isLinkedName(matrix->objectName()))
        page = page->parentWidget();
    if (!page)
        return false;
    const auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    return stack && stack->currentWidget() == page;
}

bool CMatrixCanvas::titleEditorShown() const
{
    QWidget* matrix = m_common ? m_common->owner : nullptr;
    if (!matrix)
        return false;
    // Searches all levels below the matrix, so any visible dialog there stops hover tracking,
    // wherever it is nested.
    const QList<QDialog*> editors = matrix->findChildren<QDialog*>();
    return std::any_of(editors.begin(), editors.end(),
                       [](const QDialog* d) { return d->isVisible(); });
}

void CMatrixCanvas::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != m_timerId) {
        QWidget::timerEvent(e);
        return;
    }
    trackHover();
}

void CMatrixCanvas::trackHover()
{
    if (!m_timerEnabled || !m_common || !m_common->owner)
        return;
    QWidget* matrix = m_common->owner;
    QWidget* other = linkedMatrix();
    // Focus in the linked matrix is taken as enough to go on, and the page test is then skipped.
    const bool otherHasFocus = other && other->hasFocus();
    if (!otherHasFocus && !pageShown())
        return;
    if (titleEditorShown())
        return;
    const QPoint global = QCursor::pos();
    QWidget* viewport = parentWidget();
    // The parent is the scroll area's viewport, so parts of the canvas scrolled out of sight do
    // not react to the mouse.
    if (!viewport || !viewport->rect().contains(viewport->mapFromGlobal(global)))
        return;
    if (m_hoverLatch) {
        // While latched, the old position is not updated, so slow movement adds up: from x = 100
        // the keyboard keeps the cursor at 102 and loses it at 103.
        if (std::abs(global.x() - s_oldX) <= kHoverSlack &&
            std::abs(global.y() - s_oldY) <= kHoverSlack)
            return;
        m_hoverLatch = false;
    }
    CPatchCommon& c = *m_common;
    const QPoint cell = cellAt(mapFromGlobal(global));
    const int column = cell.x();
    const int row = cell.y();
    // Beside the cells (a viewport larger than the matrix) the cursor stays where it is.
    if (c.holdsCell(column, row) && (column != c.cursorColumn || row != c.cursorRow)) {
        // The mouse has entered a cell here while the partner held the focus, so the focus follows
        // it.
        if (otherHasFocus)
            matrix->setFocus();
        const int oldColumn = c.cursorColumn;
        const int oldRow = c.cursorRow;
        c.cursorColumn = column;
        c.cursorRow = row;
        cursorMoved(oldColumn, oldRow, true, true);
        emit lineCursorMoved(row);
    }
    // Noted even when the cursor did not move; a later keyboard move measures the slack from this
    // point.
    s_oldX = global.x();
    s_oldY = global.y();
}

// --- binding ---

template <typename Visit>
void CMatrixCanvas::forEachKey(Visit visit) const
{
    for (const MatrixCanvasElement& run : m_elements) {
        // Runs with an unresolved address have no key to observe. For the others there is one key
        // per channel and index: 2 channels with 2 indexes each give four.
        if (run.element < 0 || run.firstChannel < 0 || run.firstIndex < 0)
            continue;
        for (int channel = run.firstChannel; channel < run.firstChannel + run.channelCount;
             ++channel)
            for (int index = run.firstIndex; index < run.firstIndex + run.indexesPerChannel;
                 ++index)
                visit(TMemAPIBasic::buildUniqueKey(static_cast<unsigned long>(run.element), index,
                                                   static_cast<unsigned long>(channel)));
    }
}

void CMatrixCanvas::connectMemAPI()
{
    if (!bound())
        return;
    if (m_matrixTableId >= 0) {
        // Read the table again, now with the server present.
        const int id = m_matrixTableId;
        // setMatrixTableId ignores an id it already holds. With 12 stored as -12, the call with 12
        // reads the table and stores 12 again.
        m_matrixTableId = -id;
        setMatrixTableId(id);
    }
    raiseAssignment();
    TMemAPIBasic* server = m_server;
    // Comes after the table is read, because the keys are made from its runs. disconnectMemAPI
    // walks the same runs, so it reaches the same keys only while they are unchanged.
    forEachKey(
        [this, server](unsigned long key) { server->registerObserver(this, key, nullptr, false); });
    lowerAssignment();
}

void CMatrixCanvas::disconnectMemAPI()
{
    if (bound()) {
        raiseAssignment();
        TMemAPIBasic* server = m_server;
        forEachKey([this, server](unsigned long key) { server->unregisterObserver(this, key); });
        lowerAssignment();
    }
    // The flag is cleared even when there was nothing bound to unregister from.
    setFlag(kRegistered, false);
}

void CMatrixCanvas::process(const UINT8*, int kind, UInt32)
{
    // The data is not looked at, since painting fetches every value itself. Other kinds, and calls
    // while processNow says no, cause no repaint.
    if (processNow() && kind == 0)
        update();
}

void CMatrixCanvas::reloadMemoryAPIValues()
{
    // Goes through process so that the processNow test holds for a reload as well.
    process(nullptr, 0, 0);
}

TMEMPROXY_SETTER_SLOTS(CMatrixCanvas)
