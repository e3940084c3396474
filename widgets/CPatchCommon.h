#pragma once

#include <QObject>
#include <QPoint>

#include <vector>

class QWidget;

// What the cells and the two title strips of one patch matrix share: the sizes of cells and
// title bands, the counts of rows and columns, the line cursor and the cells that take no
// patch. The matrix creates it and hands it to its canvases by pointer.
//
// Cells are square; between columns 2k and 2k+1 lies a 1-pixel line, after every odd column a
// 2-pixel one; between rows a 2-pixel line, after every fourth row a 4-pixel one. A pixel on
// a separating line belongs to the next cell.
class CPatchCommon
{
    Q_GADGET

public:
    // Which axis holds the parameters: RowToCol the columns, the others the rows.
    enum ConnectDirection
    {
        RowToCol = 0,
        ColToRow = 1,
        OneToOne = 2
    };
    Q_ENUM(ConnectDirection)

    // The cursor column starts off for the right matrix of the insert page.
    explicit CPatchCommon(QWidget* owner);

    QWidget* owner = nullptr;
    int cellSize = 13;
    int colTitleHeight = 100;
    int rowTitle1Width = 60;
    int rowTitle2Width = 100;
    int columnCount = 0;
    int rowCount = 0;
    // -1: no column cursor.
    int cursorColumn = 0;
    int cursorRow = 0;
    int savedCursorColumn = 0;
    ConnectDirection signalDirection = RowToCol;
    // (column, row) of every cell that takes no patch.
    std::vector<QPoint> disabledCells;
    int pairModeA = 0;
    int pairModeB = 0;

    int cellLeft(int i) const;
    int cellRight(int i) const;
    int cellTop(int i) const;
    int cellBottom(int i) const;
    int matrixWidth() const;
    int matrixHeight() const;
    int titleHeight() const;
    int titleWidth() const;
    // Bands 0 to 2 of the column titles: group labels, numbers, vertical names.
    int colTitleTop(int band) const;
    int colTitleBottom(int band) const;
    // Bands 0 and 1 of the row titles: label and number, name.
    int rowTitleLeft(int band) const;
    int rowTitleRight(int band) const;
    // The column (row) under a pixel; columnCount (rowCount) past the last one.
    int pixelToIndexX(int x) const;
    int pixelToIndexY(int y) const;

    bool isEnablePatch(int x, int y) const;
    // Inside the rows and columns the matrix has.
    bool holdsCell(int column, int row) const;
    // The parameter axis is the columns.
    bool vertical() const { return signalDirection == RowToCol; }
};

using ConnectDirection = CPatchCommon::ConnectDirection;
