/*
 * Turns cell and title sizes into pixel positions for one patch matrix and finds the cell under a
 * pixel again. Columns and rows start at 0 in their own canvas, and the title bands are measured
 * from the edge of their strip. Right and bottom values are exclusive, which the pixel search
 * relies on.
 */
#include "widgets/CPatchCommon.h"

#include <QWidget>

#include <algorithm>

CPatchCommon::CPatchCommon(QWidget* o) : owner(o)
{
    if (owner && owner->objectName() == QLatin1String("cPatchMatrix4"))
        cursorColumn = -1;
}

int CPatchCommon::cellLeft(int i) const
{
    // With 13-pixel cells columns 0 to 3 start at 0, 14, 29 and 43: one pixel after column 0, two
    // after column 1.
    return i == 0 ? 0 : i * cellSize + 2 * (i / 2) + (i + 1) / 2;
}

int CPatchCommon::cellRight(int i) const
{
    return i == 0 ? cellSize : (i + 1) * cellSize + 2 * (i / 2) + (i + 1) / 2;
}

int CPatchCommon::cellTop(int i) const
{
    // Rows add 2 pixels each and every full group of four 2 more: at size 13 row 3 starts at 45
    // and row 4 at 62.
    return i * cellSize + 2 * ((i % 4) + 5 * (i / 4));
}

int CPatchCommon::cellBottom(int i) const
{
    return cellTop(i) + cellSize;
}

int CPatchCommon::matrixWidth() const
{
    return columnCount > 0 ? cellRight(columnCount - 1) : 0;
}

int CPatchCommon::matrixHeight() const
{
    return rowCount > 0 ? cellBottom(rowCount - 1) : 0;
}

int CPatchCommon::titleHeight() const
{
    return colTitleHeight + 2 * cellSize + 8;
}

int CPatchCommon::titleWidth() const
{
    return rowTitle1Width + rowTitle2Width + 4;
}

int CPatchCommon::colTitleTop(int band) const
{
    switch (band) {
    case 0:
        return 2;
    case 1:
        return cellSize + 4;
    case 2:
        return 2 * cellSize + 6;
    default:
        return 0;
    }
}

int CPatchCommon::colTitleBottom(int band) const
{
    switch (band) {
    case 0:
        return cellSize + 2;
    case 1:
        return 2 * cellSize + 4;
    case 2:
        return colTitleHeight + 2 * cellSize + 6;
    default:
        return 0;
    }
}

int CPatchCommon::rowTitleLeft(int band) const
{
    switch (band) {
    case 0:
        return 1;
    case 1:
        return rowTitle1Width + 2;
    default:
        return 0;
    }
}

int CPatchCommon::rowTitleRight(int band) const
{
    switch (band) {
    case 0:
        return rowTitle1Width + 1;
    case 1:
        return rowTitle1Width + rowTitle2Width + 2;
    default:
        return 0;
    }
}

int CPatchCommon::pixelToIndexX(int x) const
{
    // At cell size 13, pixel 13 lies on the line after column 0, whose right edge is 13, so column
    // 1 is returned.
    for (int i = 0; i < columnCount; ++i)
        if (cellRight(i) > x)
            return i;
    return columnCount;
}

int CPatchCommon::pixelToIndexY(int y) const
{
    for (int i = 0; i < rowCount; ++i)
        if (cellBottom(i) > y)
            return i;
    return rowCount;
}

bool CPatchCommon::isEnablePatch(int x, int y) const
{
    const QPoint cell(x, y);
    return std::find(disabledCells.begin(), disabledCells.end(), cell) == disabledCells.end();
}

bool CPatchCommon::holdsCell(int column, int row) const
{
    return column >= 0 && column < columnCount && row >= 0 && row < rowCount;
}
