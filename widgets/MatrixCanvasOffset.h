#pragma once

#include <QRect>

// One shifted area of a patch matrix's cells: the cells of area show offset places further
// along the value axis.
struct MatrixCanvasOffset
{
    QRect area;
    int offset = 0;
};
