/*
 * Holds two row marks as XPM string tables. In each, the first string gives 11 columns, 13 rows, 3
 * colours and one character per pixel, and the colour lines and rows after it have to match those
 * counts.
 */
#include "editors/library/LibListMarks.h"

const char* const protect_xpm[] = {
    "11 13 3 1",   "  c None",    ". c #1D1A2B", "X c #A5CFD3", "   XXXXX   ", "  XX...XX  ",
    "  X.   .X  ", "  X.   .X  ", "  X.   .X  ", "XXXXXXXXXXX", "X.........X", "X....X....X",
    "X...XXX...X", "X....X....X", "X....X....X", "X.........X", "XXXXXXXXXXX",
};

const char* const ReadOnly_xpm[] = {
    "11 13 3 1",   "  c None",    ". c #1D1A2B", "X c #A5CFD3", "XXXXXXXXXXX", "X.........X",
    "X.XXXXX...X", "X.XX..XX..X", "X.XX..XX..X", "X.XX..XX..X", "X.XXXXX...X", "X.XX.XX...X",
    "X.XX..XX..X", "X.XX..XX..X", "X.XX...XX.X", "X.........X", "XXXXXXXXXXX",
};
