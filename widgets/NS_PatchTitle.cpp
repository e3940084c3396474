/*
 * Helpers for drawing matrix titles: one inverts a rectangle of an image in place, the other gives
 * a channel's number as text.
 */
#include "widgets/NS_PatchTitle.h"

#include "server/TMemAPIBasic.h"
#include "widgets/CPatchCommon.h"
#include "widgets/MatrixTitleElement.h"

#include <QColor>
#include <QImage>
#include <QRect>

namespace NS_PatchTitle {

void invertRect(QImage& image, const QRect& r, const QColor& background)
{
    const QRect area = r.intersected(image.rect());
    if (area.isEmpty())
        return;
    // The loop reads scan lines as 32-bit pixels, so the caller's image changes format here if it
    // has another.
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    // The top byte stays untouched. Background 102030 gives mask C8E8F8, and 102030 XOR C8E8F8 is
    // D8C8C8.
    const QRgb mask = (background.rgb() ^ 0xD8C8C8u) & 0x00FFFFFFu;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            line[x] ^= mask;
    }
}

QString channelNumber(const CPatchCommon& common, const TMemAPIBasic* server,
                      const MatrixTitleElement& entry, int i)
{
    int n = i;
    if (entry.pairTranslate != 0 && server)
        n = TMemAPIBasic::translatePairCh(i, false, common.pairModeA, common.pairModeB);
    return QString::number(n + 1);
}

} // namespace NS_PatchTitle
