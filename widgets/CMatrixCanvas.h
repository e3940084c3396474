#pragma once

#include "server/TMemProxy.h"
#include "widgets/CPatchCommon.h"
#include "widgets/MatrixCanvasElement.h"
#include "widgets/MatrixCanvasOffset.h"

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QMouseEvent;
class QPaintEvent;
class QPainter;
class QTimerEvent;

// The cell area of a patch matrix: the grid, the cells that take no patch, the green line
// cursor and one ball per connection. Along the parameter axis each position is one console
// patch parameter; along the value axis each display cell is one port that the parameter can
// select. The cursor follows the mouse; a click in a cell patches it, a click on its ball
// unpatches it. Every patch is written through the server, whose rules may refuse it: the
// cells always show the model's values.
//
// The title strips follow the cursor through columnTitleMoved, rowTitleMoved and
// lineCursorMoved, which the matrix connects to them.
class CMatrixCanvas : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    CMatrixCanvas(QWidget* parent, const char* name, CPatchCommon* common);
    ~CMatrixCanvas() override;

    QObject* proxyObject() override { return this; }

    CPatchCommon* patchCommon() const { return m_common; }
    QPixmap ballImg() const { return m_ballImg; }
    // The matrix hands the ball over with its mask already made.
    void setBallImg(const QPixmap& ball);
    int matrixTableId() const { return m_matrixTableId; }
    // A new id reads that descriptor table, when there is a server.
    void setMatrixTableId(int id);
    bool hoverLatch() const { return m_hoverLatch; }
    bool timerEnabled() const { return m_timerEnabled; }
    int pressedColumn() const { return m_pressedColumn; }
    int pressedRow() const { return m_pressedRow; }

    const QList<MatrixCanvasElement>& elements() const { return m_elements; }
    const QList<QRect>& maskAreas() const { return m_masks; }
    const QList<QRect>& blankAreas() const { return m_blanks; }
    const QList<MatrixCanvasOffset>& transAreas() const { return m_offsets; }

    // Rebuilds the four descriptor lists; nothing without a server.
    void parseCanvasStringList(const QStringList& entries);
    // Every cell of every BLANK area takes no patch.
    void setupDisablePatch();

    // --- parameter mapping ---

    // The global element of parameter position pos, with its index and channel; -1, -1 and
    // 0 for a position outside every run.
    int calculateRealIndex(int pos, int& index, int& channel) const;
    // The number of positions the runs cover.
    int parameterCount() const;
    // The value (stored value - 1, -1 not patched) of parameter position pos; -1 unbound.
    long connectValueAt(int pos, long* raw = nullptr) const;
    void setConnectValueAt(int pos, long value);
    // Value to position (MASK ranges taken out) and back. vertical: RowToCol.
    int val2pos(int pos, int value, bool vertical) const;
    int pos2val(int pos, int p, bool vertical) const;
    // Position to display index (BLANK gaps and TRANS shifts) or back; x, y a cell whose
    // value-axis coordinate (x, or y when vertical) is the one converted.
    int adjustPosition(int x, int y, bool vertical, bool toDisplay) const;
    // The display index of the ball of parameter position pos; -1 when none is shown.
    int displayIndexOf(int pos) const;

    bool bound() const { return memAPIReady() && m_server != nullptr; }

    void drawCanvas(QPainter& p);

    // --- the line cursor ---

    // By dx columns and dy rows, kept inside the matrix; false as third argument repaints
    // the whole column title.
    void moveLineCursor(int dx, int dy, bool moveColumnHighlight = true);
    // Rows and columns outside the matrix are ignored; column -1 takes the column cursor away.
    void moveToVLineCursor(int column);
    void moveToHLineCursor(int row);
    // The row cursor only: the column cursor goes off.
    void moveOnlyVerticalCursor(int row);

    // Patches (or, on its ball, unpatches) the cell; nothing for a cell outside the matrix or
    // one that takes no patch.
    void connectionChange(int column, int row);
    // With the "Patch Confirmation" preference on, asks "Change Patch?" with hover tracking
    // off; true when the patch may go on.
    bool confirmPatchChange();

    // TMemProxy
    void connectMemAPI() override;
    void disconnectMemAPI() override;

signals:
    void mousePress();
    // Old -1: the whole column title is to be repainted; new -1: no column is highlighted.
    void columnTitleMoved(int oldColumn, int newColumn);
    void rowTitleMoved(int oldRow, int newRow);
    void lineCursorMoved(int row);

public slots:
    void process(const UINT8* data, int kind, UInt32 param) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setTimerEnable(bool on);

protected:
    void timerEvent(QTimerEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    template <typename Visit>
    void forEachKey(Visit visit) const;
    // The matrix of the insert page that shares this one's rows; null for the others.
    QWidget* linkedMatrix() const;
    bool pageShown() const;
    bool titleEditorShown() const;
    void trackHover();
    // The cursor moved from (oldColumn, oldRow): redraw and tell the titles.
    void cursorMoved(int oldColumn, int oldRow, bool columnHighlight, bool rowHighlight);
    bool offerToEventFilter(QMouseEvent* e, unsigned long parameter);
    // The cell under a point of the canvas; (-1, -1) left of or above the cells.
    QPoint cellAt(const QPoint& at) const;

    CPatchCommon* m_common = nullptr;
    QPixmap m_ballImg;
    QList<MatrixCanvasElement> m_elements;
    int m_matrixTableId = 0;
    QList<QRect> m_masks;
    QList<QRect> m_blanks;
    QList<MatrixCanvasOffset> m_offsets;
    bool m_hoverLatch = false;
    int m_pressedColumn = -1;
    int m_pressedRow = -1;
    bool m_timerEnabled = true;
    int m_timerId = 0;

    // The global mouse position at the last tracked tick, shared by every canvas.
    static int s_oldX;
    static int s_oldY;
};
