#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TMemAPIBasic;

// One entry of a patch matrix's row or column titles: a group of rows or columns under one
// label, how they are numbered and where their names live in console memory.
struct MatrixTitleElement
{
    QString label;
    // Rows or columns covered.
    int count = 0;
    // 0 plain numbers, 1 "LR", 2 "NUMLR", 3 "SURR8", 4 "MMX7".
    int numbering = 0;
    int firstChannel = 0;
    // Global element of the name parameters; -1: the names are not in console memory.
    int nameElement = -1;
    // Parameter index of the first name character, and characters per name.
    int nameIndex = 0;
    int nameLength = 0;
    // Non-zero: the numbers follow the console's pair mode.
    int pairTranslate = 0;
    // "%n" stands for the number within the entry.
    QString nameFormat;
};

using MatrixTitleList = QList<MatrixTitleElement>;

// Rebuilds out from the ";"-separated entries of a title table; nothing without a server,
// which resolves the named addresses of the names. Entries of fewer than 3 fields are
// skipped.
void parseTitleStringList(TMemAPIBasic* server, const QStringList& entries, MatrixTitleList& out);

// The name parameters of row or column pos: past the last entry element -1, index -1,
// length 0 and channel 0.
void mapToMemAPI(const MatrixTitleList& titles, unsigned pos, int* element, int* index, int* length,
                 int* channel);
