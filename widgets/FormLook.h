#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

class QFont;
class QFrame;
class QSize;
class QWidget;

// What the editor forms share to give their widgets the console's look: the dot fonts, the
// text and background colours, background pictures and the plain frames of their sections.
namespace FormLook {

inline const QString kDotFont1 = QStringLiteral("Halvard Dot Font 1");
inline const QString kDotFont3 = QStringLiteral("Halvard Dot Font 3");

// Where the console's dot fonts are not installed a narrow sans takes their place, so that
// eight-character names and value texts still fit their labels. Runs once.
void substituteDotFonts();

// The widget's background is the named picture of the image library.
void setBackgroundPicture(QWidget* w, const char* name);
// Text colour (window text and text) and a filled background of its own.
void setColours(QWidget* w, const QColor& text, const QColor& background);
// Text colour only; the background stays as it is.
void setTextColour(QWidget* w, const QColor& text);
// Background colour only, filled.
void setBackgroundColour(QWidget* w, const QColor& background);
void setFamily(QWidget* w, const QString& family);
// The font, or where one of the texts does not fit into room (its advance, and the font's
// line height): the font narrowed, then made smaller a pixel at a time, to six pixels at least.
QFont fittingFont(const QFont& font, const QStringList& texts, const QSize& room);
// A name editor's field while its window is active or not: slate, with a cyan highlight.
void setNameEditColours(QWidget* w);

// A plain frame at r: no shape (no border drawn), line width 0.
QFrame* plainFrame(QWidget* parent, const char* name, const QRect& r);
// The widget draws the background of its ancestor, so the section picture shows through.
void showAncestorBackground(QWidget* w);
// The widget is fixed to its present size.
void fixSize(QWidget* w, int width, int height);

} // namespace FormLook
