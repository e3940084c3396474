// The shared looks of the editor forms.
#include "widgets/FormLook.h"

#include "qt3compat/qerasepixmap.h"
#include "widgets/FormPictures.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QPalette>
#include <QSize>
#include <QStringList>
#include <QWidget>

namespace FormLook {

void substituteDotFonts()
{
    // The static runs this once per process, however many forms call it, and a family that already
    // has substitutes keeps them.
    static const bool substituted = [] {
        for (const QString& family : {kDotFont1, kDotFont3})
            if (QFont::substitutes(family).isEmpty())
                QFont::insertSubstitutions(family, {QStringLiteral("DejaVu Sans Condensed"),
                                                    QStringLiteral("Liberation Sans Narrow"),
                                                    QStringLiteral("DejaVu Sans")});
        return true;
    }();
    Q_UNUSED(substituted);
}

void setBackgroundPicture(QWidget* w, const char* name)
{
    Qt3::setPaletteBackgroundPixmap(w, FormPictures::picture(name));
    // A child widget does not paint its palette background by itself, so without this the picture
    // would stay unseen.
    w->setAutoFillBackground(true);
}

void setColours(QWidget* w, const QColor& text, const QColor& background)
{
    setTextColour(w, text);
    setBackgroundColour(w, background);
}

void setTextColour(QWidget* w, const QColor& text)
{
    QPalette pal = w->palette();
    // Three roles, as widgets differ in where they take their text colour from: labels from
    // WindowText, edits from Text, buttons from ButtonText.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, text);
    w->setPalette(pal);
}

void setBackgroundColour(QWidget* w, const QColor& background)
{
    QPalette pal = w->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, background);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setFamily(QWidget* w, const QString& family)
{
    // Changing a copy of the widget's font keeps its size and weight.
    QFont f = w->font();
    f.setFamily(family);
    w->setFont(f);
}

// Returns the font unchanged if every text fits the room, else a condensed copy, shrunk a pixel at
// a time as far as needed. At 6 pixels it gives up, so the result may still be too large.
QFont fittingFont(const QFont& font, const QStringList& texts, const QSize& room)
{
    const auto fits = [&texts, &room](const QFont& f) {
        const QFontMetrics metrics(f);
        if (metrics.height() > room.height())
            return false;
        for (const QString& text : texts)
            if (metrics.horizontalAdvance(text) > room.width())
                return false;
        return true;
    };
    if (fits(font))
        return font;
    QFont f = font;
    f.setStretch(QFont::Condensed);
    // A font set in points reports pixel size -1, which the loop below could not count down, so
    // the size really in use is taken: 12, then 11, 10 and so on.
    if (f.pixelSize() < 0)
        f.setPixelSize(QFontInfo(f).pixelSize());
    // Below six pixels a face reads as dots.
    while (!fits(f) && f.pixelSize() > 6)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

void setNameEditColours(QWidget* w)
{
    QPalette pal = w->palette();
    // The Disabled group is left alone, so a disabled edit keeps the colours it had.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Window, QColor(57, 62, 76));
        pal.setColor(g, QPalette::Base, QColor(57, 62, 76));
        pal.setColor(g, QPalette::Highlight, QColor(145, 255, 255));
        pal.setColor(g, QPalette::HighlightedText, QColor(49, 50, 119));
    }
    w->setPalette(pal);
}

QFrame* plainFrame(QWidget* parent, const char* name, const QRect& r)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(r);
    f->setFrameShape(QFrame::NoFrame);
    f->setLineWidth(0);
    return f;
}

void showAncestorBackground(QWidget* w)
{
    Qt3::setBackgroundOrigin(w, Qt3::AncestorOrigin);
    // With filling on, the widget would paint its own background over the ancestor's.
    w->setAutoFillBackground(false);
}

void fixSize(QWidget* w, int width, int height)
{
    w->setMinimumSize(width, height);
    w->setMaximumSize(width, height);
}

} // namespace FormLook
