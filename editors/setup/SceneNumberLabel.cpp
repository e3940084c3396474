#include "editors/setup/SceneNumberLabel.h"

#include "widgets/FormLook.h"

#include <QPainter>

SceneNumberLabel::SceneNumberLabel(QWidget* parent, const char* name) : QLabel(parent)
{
    setObjectName(QString::fromLatin1(name ? name : "SceneNumberLabel"));
}

QFont SceneNumberLabel::shownFont() const
{
    // Only the width counts: the digits have no descenders, and the font's full line height
    // may exceed the display without any of them being cut.
    return FormLook::fittingFont(font(), {text()}, QSize(contentsRect().width(), QWIDGETSIZE_MAX));
}

void SceneNumberLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    p.setFont(shownFont());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), int(alignment()), text());
}
