/*
 * Puts a patch matrix together from a scrolled cell canvas and two title strips, which share
 * sizes, counts and cursor through one CPatchCommon. The title texts give the counts of columns
 * and rows, the counts and sizes give the geometry, so a change has to pass through in that order.
 * Scrolling the cells moves the title canvases along, and keys move the cursor or patch the cell
 * under it. The cell canvas translates a position on the parameter axis into a server parameter,
 * which process then works on. Two matrices with fixed names hand the focus to each other by Tab.
 */
#include "widgets/CPatchMatrix.h"

#include "server/TMemAPI.h"
#include "server/TParamInfo.h"
#include "widgets/CColTitleCanvas.h"
#include "widgets/CColTitleView.h"
#include "widgets/CMatrixCanvas.h"
#include "widgets/CMatrixView.h"
#include "widgets/CRowTitleCanvas.h"
#include "widgets/CRowTitleView.h"
#include "widgets/TPatchEater.h"

#include <QBitmap>
#include <QDataStream>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <QScrollBar>

namespace {

// Tab finds the other matrix by these names, and CPatchCommon's constructor tests the second one
// too, so they have to stay the same there.
const char kLeftInsertMatrix[] = "cPatchMatrix3";
const char kRightInsertMatrix[] = "cPatchMatrix4";

// How far up the parent chain the insert page's window lies.
constexpr int kInsertWindowLevels = 6;

// The cells a title list gives: its entries' counts summed.
int cellCount(const QList<MatrixTitleElement>& titles)
{
    int count = 0;
    for (const MatrixTitleElement& entry : titles)
        count += entry.count;
    return count;
}

} // namespace

CPatchMatrix::CPatchMatrix(QWidget* parent, const char* name) : QWidget(parent)
{
    // The name has to be set first, since the test below and the constructor of CPatchCommon read
    // it.
    Qt3::setName(this, name);
    // Qt then paints no background, so paintEvent must fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);

    // The insert page's two matrices pass the focus between them by Tab; the window that
    // holds them must not take it.
    if (objectName() == QLatin1String(kLeftInsertMatrix)) {
        // Counting starts at the parent as level 1 and climbs five more, so up ends at the sixth
        // ancestor, or at null where the chain is shorter.
        QWidget* up = parentWidget();
        for (int i = 1; up && i < kInsertWindowLevels; ++i)
            up = up->parentWidget();
        if (up && up->focusPolicy() != Qt::NoFocus)
            up->setFocusPolicy(Qt::NoFocus);
    }

    m_eater = new TPatchEater(this);
    if (parent)
        parent->installEventFilter(m_eater);
    // Made before the canvases and m_view, which are handed this pointer.
    m_common = new CPatchCommon(this);
    m_colView = new CColTitleView(this);
    m_colCanvas = new CColTitleCanvas(m_colView, m_common, "colTitleCanvas");
    m_rowView = new CRowTitleView(this);
    m_rowCanvas = new CRowTitleCanvas(m_rowView, m_common, "rowTitleCanvas");
    m_view = new CMatrixView(this, m_common);
    m_canvas = new CMatrixCanvas(m_view->viewport(), "matrixCanvas", m_common);

    if (parent) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, parent->palette().color(QPalette::Window));
        setPalette(pal);
    }

    // The title setters lay out the views, so the default titles can only come once all views and
    // canvases exist.
    setRowTitles(QStringLiteral("CH;16;NUM"));
    setColTitles(QStringLiteral("BUS;16;NUM"));
    initColTitleArea();
    initRowTitleArea();
    initMatrixArea();

    connect(m_view, &CMatrixView::contentsMoving, m_view, &CMatrixView::contentsXYMoving);
    connect(m_view, &CMatrixView::contentsXMoving, m_colCanvas, &CColTitleCanvas::sltHorScroll);
    connect(m_view, &CMatrixView::contentsYMoving, m_rowCanvas, &CRowTitleCanvas::sltVerScroll);
    connect(m_view, &CMatrixView::contentsYMoving, this, &CPatchMatrix::vScrollForInternal);
    connect(m_view, &CMatrixView::contentsXMoving, this, &CPatchMatrix::hScrollForInternal);
    // The cursor's highlights in the titles, and the cursor row for the linked matrix.
    connect(m_canvas, &CMatrixCanvas::columnTitleMoved, m_colCanvas, &CColTitleCanvas::reDrawTitle);
    connect(m_canvas, &CMatrixCanvas::rowTitleMoved, m_rowCanvas, &CRowTitleCanvas::reDrawTitle);
    connect(m_canvas, &CMatrixCanvas::lineCursorMoved, this,
            &CPatchMatrix::emitLineCursorMoveSignal);

    TMemProxy::setNumDefaultKind(0);
    TMemProxy::setUndoEnable(false);
}

CPatchMatrix::~CPatchMatrix()
{
    // The filter was put on the parent, which may live on; it is taken off before m_eater goes.
    if (parentWidget())
        parentWidget()->removeEventFilter(m_eater);
    delete m_colCanvas;
    delete m_colView;
    delete m_rowCanvas;
    delete m_rowView;
    // The canvas is the scroll area's widget and would be deleted together with m_view, so it has
    // to go first.
    delete m_canvas;
    delete m_view;
    delete m_common;
    delete m_eater;
}

// --- forwarded properties ---

int CPatchMatrix::rowTitlesTableId() const
{
    return m_rowCanvas->rowTitlesTableId();
}

int CPatchMatrix::colTitlesTableId() const
{
    return m_colCanvas->colTitlesTableId();
}

int CPatchMatrix::matrixTableId() const
{
    return m_canvas->matrixTableId();
}

QString CPatchMatrix::rowTitles() const
{
    return m_rowCanvas->rowTitles();
}

QString CPatchMatrix::colTitles() const
{
    return m_colCanvas->colTitles();
}

QPixmap CPatchMatrix::ballImg() const
{
    return m_canvas->ballImg();
}

QColor CPatchMatrix::colTitleFGColor() const
{
    return m_colCanvas->colTitleFGColor();
}

QColor CPatchMatrix::colTitleBGColor() const
{
    return m_colCanvas->colTitleBGColor();
}

QColor CPatchMatrix::rowTitle1BGColor() const
{
    return m_rowCanvas->rowTitle1BGColor();
}

QColor CPatchMatrix::rowTitle1FGColor() const
{
    return m_rowCanvas->rowTitle1FGColor();
}

QColor CPatchMatrix::rowTitle2BGColor() const
{
    return m_rowCanvas->rowTitle2BGColor();
}

QColor CPatchMatrix::rowTitle2FGColor() const
{
    return m_rowCanvas->rowTitle2FGColor();
}

CPatchMatrix::ScrollBarSwMode CPatchMatrix::vScrollBarSw() const
{
    // The mode is cast both ways without a table, so the values of ScrollBarSwMode must match
    // Qt::ScrollBarPolicy.
    return ScrollBarSwMode(m_view->verticalScrollBarPolicy());
}

CPatchMatrix::ScrollBarSwMode CPatchMatrix::hScrollBarSw() const
{
    return ScrollBarSwMode(m_view->horizontalScrollBarPolicy());
}

void CPatchMatrix::setRowTitlesTableId(int id)
{
    m_rowCanvas->setRowTitlesTableId(id);
}

void CPatchMatrix::setColTitlesTableId(int id)
{
    m_colCanvas->setColTitlesTableId(id);
}

void CPatchMatrix::setMatrixTableId(int id)
{
    m_canvas->setMatrixTableId(id);
}

void CPatchMatrix::setBallImg(const QPixmap& ball)
{
    QPixmap masked = ball;
    // The mask takes the background color from the picture's corners, so the area around the ball
    // becomes transparent.
    if (!masked.isNull())
        masked.setMask(masked.createHeuristicMask(true));
    m_canvas->setBallImg(masked);
}

void CPatchMatrix::setcolTitleFGColor(QColor c)
{
    m_colCanvas->setColTitleFGColor(c);
}

void CPatchMatrix::setcolTitleBGColor(QColor c)
{
    m_colCanvas->setColTitleBGColor(c);
}

void CPatchMatrix::setRowTitle1BGColor(QColor c)
{
    m_rowCanvas->setRowTitle1BGColor(c);
}

void CPatchMatrix::setRowTitle1FGColor(QColor c)
{
    m_rowCanvas->setRowTitle1FGColor(c);
}

void CPatchMatrix::setRowTitle2BGColor(QColor c)
{
    m_rowCanvas->setRowTitle2BGColor(c);
}

void CPatchMatrix::setRowTitle2FGColor(QColor c)
{
    m_rowCanvas->setRowTitle2FGColor(c);
}

void CPatchMatrix::setsignalDirection(CPatchCommon::ConnectDirection direction)
{
    m_common->signalDirection = direction;
}

// --- geometry ---

void CPatchMatrix::setHorCellCount()
{
    // To be called after the column titles change and before matrixWidth is used for a layout.
    m_common->columnCount = cellCount(m_colCanvas->titles());
}

void CPatchMatrix::setVerCellCount()
{
    m_common->rowCount = cellCount(m_rowCanvas->titles());
}

void CPatchMatrix::initColTitleArea()
{
    const CPatchCommon& c = *m_common;
    m_colView->setGeometry(c.titleWidth(), 0, c.matrixWidth(), c.titleHeight());
    m_colCanvas->setGeometry(0, 0, c.matrixWidth(), c.titleHeight());
    // The strip is as wide as the visible cells, the canvas behind it as wide as all.
    m_view->fitTitleViews();
    // setGeometry above put the canvas back to 0; scrolled by 40 pixels it has to lie at -40 to
    // stay in line with the cells.
    m_colCanvas->move(-m_view->contentsX(), 0);
}

void CPatchMatrix::initRowTitleArea()
{
    const CPatchCommon& c = *m_common;
    m_rowView->setGeometry(0, c.titleHeight(), c.titleWidth(), c.matrixHeight());
    m_rowCanvas->setGeometry(0, 0, c.titleWidth(), c.matrixHeight());
    m_view->fitTitleViews();
    m_rowCanvas->move(0, -m_view->contentsY());
}

void CPatchMatrix::initMatrixArea()
{
    const CPatchCommon& c = *m_common;
    QPalette pal = m_view->viewport()->palette();
    pal.setColor(QPalette::Window, palette().color(QPalette::Window));
    m_view->viewport()->setPalette(pal);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->move(c.titleWidth(), c.titleHeight());
    if (m_view->widget() != m_canvas)
        m_view->setWidget(m_canvas);
    m_canvas->resize(c.matrixWidth(), c.matrixHeight());
    // The canvas was sized with the counts from before this call; counts taken here show in the
    // next layout.
    setHorCellCount();
    setVerCellCount();
}

void CPatchMatrix::fitView()
{
    // The cells get what the titles leave over, and never a negative size in a widget smaller than
    // its titles.
    m_view->resize(qMax(0, width() - m_common->titleWidth()),
                   qMax(0, height() - m_common->titleHeight()));
}

void CPatchMatrix::repaintTitles()
{
    m_colCanvas->reloadMemoryAPIValues();
    m_rowCanvas->reloadMemoryAPIValues();
    m_colCanvas->reDrawTitle(-1, m_common->cursorColumn);
    m_rowCanvas->update();
}

void CPatchMatrix::setCellSize(int size)
{
    m_common->cellSize = size;
    // titleHeight holds two cell sizes, so a new size moves the cells and row titles down as well
    // as changing the matrix itself.
    initRowTitleArea();
    initColTitleArea();
    initMatrixArea();
    m_colCanvas->update();
    m_rowCanvas->reDrawTitle(-1, m_common->cursorRow);
    update();
}

void CPatchMatrix::setColTitleHeight(int height)
{
    m_common->colTitleHeight = height;
    initRowTitleArea();
    initColTitleArea();
    initMatrixArea();
    update();
}

void CPatchMatrix::setRowTitle1Width(int width)
{
    m_common->rowTitle1Width = width;
    rowTitleWidthChanged();
}

void CPatchMatrix::setRowTitle2Width(int width)
{
    m_common->rowTitle2Width = width;
    rowTitleWidthChanged();
}

void CPatchMatrix::rowTitleWidthChanged()
{
    fitView();
    initColTitleArea();
    initRowTitleArea();
    initMatrixArea();
    m_rowCanvas->reDrawTitle(-1, m_common->cursorRow);
    update();
}

void CPatchMatrix::setColTitles(const QString& text)
{
    m_colCanvas->setColTitles(text);
    // The new count must be in place before the three layout calls, which read the matrix width.
    setHorCellCount();
    initColTitleArea();
    initRowTitleArea();
    initMatrixArea();
    fitView();
    m_colCanvas->update();
    m_canvas->update();
    update();
}

void CPatchMatrix::setRowTitles(const QString& text)
{
    m_rowCanvas->setRowTitles(text);
    setVerCellCount();
    initRowTitleArea();
    initMatrixArea();
    m_rowCanvas->update();
    m_canvas->update();
    update();
}

void CPatchMatrix::setVScrollBarSw(ScrollBarSwMode mode)
{
    // A number cast to the enum can lie outside it; it is ignored and the old policy stays.
    if (mode < Auto || mode > AlwaysOn)
        return;
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarPolicy(mode));
}

void CPatchMatrix::setHScrollBarSw(ScrollBarSwMode mode)
{
    if (mode < Auto || mode > AlwaysOn)
        return;
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarPolicy(mode));
}

void CPatchMatrix::setAnchor(bool on)
{
    m_anchor = on;
    // Switching the anchor off keeps the present size.
    if (on)
        resizeToAncher();
    update();
}

void CPatchMatrix::setAnchorMarginRight(int margin)
{
    m_anchorMarginRight = margin;
    // Without the anchor the margin is only kept and takes effect when the anchor is switched on.
    if (m_anchor)
        resizeToAncher();
}

void CPatchMatrix::setAnchorMarginBottom(int margin)
{
    m_anchorMarginBottom = margin;
    if (m_anchor)
        resizeToAncher();
}

void CPatchMatrix::resizeToAncher()
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return;
    // In a parent 800 wide, at x 20 with a margin of 10, the width becomes 770; it stops at 0 when
    // there is no room.
    resize(qMax(0, parent->width() - x() - m_anchorMarginRight),
           qMax(0, parent->height() - y() - m_anchorMarginBottom));
}

void CPatchMatrix::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // With row title widths of 60 and 100 titleWidth is 164, so a 500 pixel wide matrix leaves 333
    // for the cells.
    m_view->resize(qMax(0, width() - m_common->titleWidth() - 3),
                   qMax(0, height() - m_common->titleHeight() - 2));
}

void CPatchMatrix::paintEvent(QPaintEvent*)
{
    m_view->fitTitleViews();
    const CPatchCommon& c = *m_common;
    const int cs = c.cellSize;
    const int tw = c.titleWidth();
    const int th = c.titleHeight();
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const QColor foreground = palette().color(QPalette::WindowText);
    p.setPen(foreground);
    p.setBrush(colTitleBGColor());
    p.drawRect(0, 0, tw, th);
    p.drawRect(0, 1, tw - 1, th - 2);
    // These fill the 2-pixel gaps between the column title bands: at cell size 13 they lie at 15,
    // 16, 30 and 31.
    for (int y : {cs + 2, cs + 3, 2 * cs + 4, 2 * cs + 5})
        p.drawLine(0, y, tw, y);
    // Equal to colTitleBottom(2), so the corner's triangle ends level with the column names.
    const int base = c.colTitleHeight + 2 * cs + 6;
    p.setBrush(foreground);
    p.drawPolygon(QPolygon({QPoint(1, 1), QPoint(1, base), QPoint(tw, base)}));
}

// --- scrolling and the cursor ---

void CPatchMatrix::setVScroll(int y)
{
    // The scroll bar clamps the value to its range and emits nothing for an unchanged one, which
    // ends the exchange between matrices linked both ways.
    m_view->verticalScrollBar()->setValue(y);
}

void CPatchMatrix::setHScroll(int x)
{
    m_view->horizontalScrollBar()->setValue(x);
}

void CPatchMatrix::vScrollForInternal(int y)
{
    emit vScrollSignal(y);
}

void CPatchMatrix::hScrollForInternal(int x)
{
    emit hScrollSignal(x);
}

void CPatchMatrix::moveVerticalCursor(int row)
{
    // The linked matrix shares the rows; a row it does not have is not followed.
    if (row < 0 || row >= m_common->rowCount)
        return;
    m_canvas->moveOnlyVerticalCursor(row);
}

void CPatchMatrix::emitLineCursorMoveSignal(int row)
{
    emit lineCursorMoveSignal(row);
}

void CPatchMatrix::h_vc(int)
{
    m_canvas->update();
}

void CPatchMatrix::handlePairModeChange(int a, int b)
{
    m_common->pairModeA = a;
    m_common->pairModeB = b;
    repaintTitles();
}

// --- binding ---

void CPatchMatrix::setNamedAddress(const QString& address)
{
    TMemProxy::setNamedAddress(address);
    // The strips and the cell canvas are bound on their own, so each needs the address too.
    m_colCanvas->setNamedAddress(address);
    m_rowCanvas->setNamedAddress(address);
    m_canvas->setNamedAddress(address);
}

void CPatchMatrix::setUndoEnable(bool on)
{
    TMemProxy::setUndoEnable(on);
}

void CPatchMatrix::setNumDefaultKind(int kind)
{
    TMemProxy::setNumDefaultKind(kind);
}

void CPatchMatrix::connectMemAPI()
{
    if (!bound() || !registered())
        return;
    // The canvases were connected first and have read their tables.
    initRowTitleArea();
    // initMatrixArea ends by taking the counts from the titles just read; the second round then
    // lays everything out with them.
    initMatrixArea();
    setHorCellCount();
    initRowTitleArea();
    initColTitleArea();
    initMatrixArea();
    fitView();
    m_canvas->update();
    update();
}

void CPatchMatrix::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

int CPatchMatrix::parameterAxisCount() const
{
    // With 24 columns and 16 rows, RowToCol gives 24 and the other directions 16.
    return m_common->vertical() ? m_common->columnCount : m_common->rowCount;
}

void CPatchMatrix::process(const UINT8* data, int kind, UInt32 param)
{
    if (!processNow())
        return;
    // The upper 16 bits carry the position, so 0x00050000 means position 5.
    const int position = int(param >> 16);
    int index = -1;
    int channel = 0;
    const int element = m_canvas->calculateRealIndex(position, index, channel);
    // A position outside the matrix names no parameter: nothing to copy or write.
    if (element < 0 || index < 0)
        return;
    long raw = 0;
    m_canvas->connectValueAt(position, &raw);
    int elementKind = 0;
    std::uint32_t inKind = 0;
    if (!TMemAPI::getLibBaseInfo(std::uint32_t(element), &elementKind, &inKind))
        return;

    std::int32_t value = std::int32_t(raw);
    // For a copy, data is really the stream to write to; the cast pointer is used by kind 3 only.
    auto* stream = const_cast<QDataStream*>(reinterpret_cast<const QDataStream*>(data));
    switch (kind) {
    case 2:
        pasteRecordInto(data, value);
        break;
    case 3:
        if (stream) {
            TParamInfo info;
            info.channel = channel;
            info.kind = std::int8_t(elementKind);
            info.element = std::int16_t(inKind);
            info.index = std::int8_t(index);
            info.value = value;
            TParamInfoWriter(info, stream);
        }
        break;
    case 1:
        value = m_server->getIndParamDefault(std::uint32_t(globalElement()), std::uint32_t(m_index),
                                             m_channel);
        break;
    default:
        break;
    }
    // Kind 0 is a plain read and must not write; a raised assignment count holds back the rest.
    if (kind == 0 || assignmentCount() > 0)
        return;
    m_server->setIndParam(static_cast<unsigned char>(elementKind), int(inKind), index, channel,
                          value, m_server->dirtyAllFlags());
    m_canvas->update();
}

void CPatchMatrix::matrixChanged(int, int value)
{
    if (assignmentCount() > 0 || !bound())
        return;
    m_server->setIndParam(m_kind, m_element, m_index, m_channel, value, m_server->dirtyAllFlags());
}

void CPatchMatrix::clearPatch()
{
    if (!m_server)
        return;
    // The window may close while the question is open and take the matrix with it.
    const QPointer<CPatchMatrix> self(this);
    const bool yes = m_server->askYesNo(tr("Change Patch?"), this);
    if (!self)
        return;
    if (yes) {
        // Each position on the parameter axis has one connection value, and -1 clears it; the
        // canvas is drawn once after the loop.
        const int count = parameterAxisCount();
        for (int position = 0; position < count; ++position)
            m_canvas->setConnectValueAt(position, -1);
        m_canvas->repaint();
    }
    // Done for yes and no alike, so that the keys work again after the question.
    if (!hasFocus())
        setFocus();
}

void CPatchMatrix::openInPatchLib()
{
    if (m_server)
        m_server->editor_InPatchLibrary_helper(-1);
}

void CPatchMatrix::openOutPatchLib()
{
    if (m_server)
        m_server->editor_OutPatchLibrary_helper(-1);
}

// --- keyboard and focus ---

bool CPatchMatrix::event(QEvent* e)
{
    // Tab belongs to the matrix, not to the focus chain.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab) {
        // QWidget::event would take Tab to move the focus before keyPressEvent saw it. Shift+Tab
        // comes as Key_Backtab and still goes that way.
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QWidget::event(e);
}

// The empty body leaves the event accepted, while QWidget's own would ignore it and pass it on to
// the parent.
void CPatchMatrix::mouseMoveEvent(QMouseEvent*) {}

void CPatchMatrix::patchAtCursor()
{
    if (!m_server)
        return;
    if (!m_canvas->confirmPatchChange())
        return;
    // A cursor column of -1 marks no cell, so there is nothing to patch.
    if (m_common->cursorColumn >= 0)
        m_canvas->connectionChange(m_common->cursorColumn, m_common->cursorRow);
    if (!hasFocus())
        setFocus();
}

void CPatchMatrix::keyPressEvent(QKeyEvent* e)
{
    // A reference, so the cursor read after moveLineCursor is the moved one.
    const CPatchCommon& c = *m_common;
    switch (e->key()) {
    case Qt::Key_Up:
        m_canvas->moveLineCursor(0, -1, true);
        m_view->ensureVisible(c.cellLeft(c.cursorColumn), c.cellTop(c.cursorRow));
        break;
    case Qt::Key_Right:
        m_canvas->moveLineCursor(1, 0, true);
        // The far edge is brought into view, as the near one alone could leave the cell cut off;
        // Key_Down does the same with the bottom.
        m_view->ensureVisible(c.cellRight(c.cursorColumn), c.cellTop(c.cursorRow));
        break;
    case Qt::Key_Down:
        m_canvas->moveLineCursor(0, 1, true);
        m_view->ensureVisible(c.cellLeft(c.cursorColumn), c.cellBottom(c.cursorRow));
        break;
    case Qt::Key_Left:
        m_canvas->moveLineCursor(-1, 0, true);
        m_view->ensureVisible(c.cellLeft(c.cursorColumn), c.cellTop(c.cursorRow));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key would otherwise patch the cell again and again.
        if (!e->isAutoRepeat())
            patchAtCursor();
        break;
    case Qt::Key_Tab: {
        const QString name = objectName();
        QString other;
        if (name == QLatin1String(kLeftInsertMatrix))
            other = QLatin1String(kRightInsertMatrix);
        else if (name == QLatin1String(kRightInsertMatrix))
            other = QLatin1String(kLeftInsertMatrix);
        // Other matrices have no partner: Tab is taken but the focus stays.
        if (!other.isEmpty() && parentWidget())
            for (QObject* child : parentWidget()->children())
                if (child->isWidgetType() && child->objectName() == other) {
                    static_cast<QWidget*>(child)->setFocus(Qt::TabFocusReason);
                    break;
                }
        break;
    }
    default:
        // Ignored, so that the parent gets the keys the matrix has no use for.
        e->ignore();
        return;
    }
    e->accept();
}

void CPatchMatrix::focusOutEvent(QFocusEvent* e)
{
    // Kept for focusInEvent, as the column can change while the focus is elsewhere.
    m_common->savedCursorColumn = m_common->cursorColumn;
    QWidget::focusOutEvent(e);
}

void CPatchMatrix::focusInEvent(QFocusEvent* e)
{
    // The column is put back before moveLineCursor works on it. The right insert matrix starts at
    // -1 with 0 saved, so its first focus brings the cursor to column 0.
    m_common->cursorColumn = m_common->savedCursorColumn;
    m_canvas->moveLineCursor(0, 0, false);
    QWidget::focusInEvent(e);
}
