/*
 * Turns the text entries of a title table into a list of title groups and finds, for one row or
 * column, the group that covers it. The groups store no positions: their order and counts alone
 * place them, so a skipped entry moves the later ones forward. Name addresses are resolved while
 * parsing, and the lookup only reads the list.
 */
#include "widgets/MatrixTitleElement.h"

#include "widgets/PatchMatrixMemory.h"

namespace {

int numberingOf(const QString& field)
{
    if (field == QLatin1String("LR"))
        return 1;
    if (field == QLatin1String("NUMLR"))
        return 2;
    if (field == QLatin1String("SURR8"))
        return 3;
    if (field == QLatin1String("MMX7"))
        return 4;
    return 0;
}

} // namespace

void parseTitleStringList(TMemAPIBasic* server, const QStringList& entries, MatrixTitleList& out)
{
    // Without a server the old list stays as it was, since the return comes before the clear.
    if (!server)
        return;
    out.clear();
    for (const QString& entry : entries) {
        // Empty fields are dropped and later ones move up a place: "A;;8;LR" gives label A, count
        // 8 and numbering LR.
        const QStringList fields = entry.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (fields.size() < 3)
            continue;
        MatrixTitleElement e;
        e.label = fields.at(0);
        e.count = fields.at(1).toInt();
        e.numbering = numberingOf(fields.at(2));
        if (fields.size() < 7) {
            e.nameElement = -1;
            e.nameIndex = 0;
            e.nameLength = 0;
            e.pairTranslate = 0;
            if (fields.size() == 4)
                e.nameFormat = fields.at(3);
        } else {
            e.firstChannel = matrixDescriptorNumber(fields.at(3));
            const MatrixAddress address = resolveMatrixAddress(fields.at(4));
            e.nameElement = address.element;
            e.nameIndex = address.index;
            e.nameLength = fields.at(5).toInt();
            e.pairTranslate = fields.at(6).toInt();
        }
        out.append(e);
    }
}

void mapToMemAPI(const MatrixTitleList& titles, unsigned pos, int* element, int* index, int* length,
                 int* channel)
{
    unsigned start = 0;
    for (const MatrixTitleElement& e : titles) {
        // A negative count covers no positions, just like 0; cast to unsigned it could take in
        // positions of later groups.
        const unsigned count = e.count > 0 ? unsigned(e.count) : 0u;
        if (pos < start + count) {
            if (element)
                *element = e.nameElement;
            if (index)
                *index = e.nameIndex;
            if (length)
                *length = e.nameLength;
            // With counts 8 and 4, pos 9 falls in the second group: 9 - 8 = 1, added to that
            // group's first channel.
            if (channel)
                *channel = int(pos - start) + e.firstChannel;
            return;
        }
        start += count;
    }
    if (element)
        *element = -1;
    if (index)
        *index = -1;
    if (length)
        *length = 0;
    if (channel)
        *channel = 0;
}
