/*
 * Gives a value edit the colours the surround editors share. The text colour is set only when
 * ownText is true; otherwise the edit keeps the one it has.
 */
#include "editors/effects/SurroundEditLook.h"

#include "imagewidgets/CEditSlider.h"
#include "widgets/FormLook.h"

#include <QColor>

namespace {

const QColor kEditForeground(0, 255, 255);
const QColor kEditBackground(56, 66, 85);
const QColor kEditHighlight(0, 255, 255);
// Black, because the highlight behind it is bright cyan.
const QColor kEditHighlightedText(0, 0, 0);
const QColor kEditText(174, 199, 255);

} // namespace

void colourSurroundEdit(CEditSlider* e, bool ownText)
{
    e->setPaletteEditForegroundColor(kEditForeground);
    e->setPaletteEditBackgroundColor(kEditBackground);
    e->setPaletteHighlightColor(kEditHighlight);
    e->setPaletteHighlightedTextColor(kEditHighlightedText);
    if (ownText)
        FormLook::setTextColour(e, kEditText);
}
