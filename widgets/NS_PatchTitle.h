#pragma once

#include <QString>

class CPatchCommon;
class QColor;
class QImage;
class QRect;
class TMemAPIBasic;
struct MatrixTitleElement;

// What the two title canvases of a patch matrix draw alike.
namespace NS_PatchTitle {

// The inverted look of a highlighted title cell: every pixel of the rectangle XOR-ed with
// the background colour XOR D8C8C8, so that the background turns light and inverting twice
// restores the picture.
void invertRect(QImage& image, const QRect& r, const QColor& background);

// The number of the i-th channel of an entry: i + 1, in the console's pair order when the
// entry follows the pair mode and a server is there to say it.
QString channelNumber(const CPatchCommon& common, const TMemAPIBasic* server,
                      const MatrixTitleElement& entry, int i);

} // namespace NS_PatchTitle
