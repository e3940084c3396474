#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

#include <algorithm>

// The caption the developers' test forms put above each control: bold, light on the form's
// dark panel, in the row above the control's place.
inline QLabel* formCaption(QWidget* form, const QString& text, const QRect& control)
{
    auto* label = new QLabel(text, form);
    QFont f = label->font();
    f.setPixelSize(11);
    f.setBold(true);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0xe6, 0xe8, 0xec));
    label->setPalette(pal);
    label->setGeometry(control.x(), control.y() - 16,
                       std::max(control.width(), label->sizeHint().width()), 14);
    return label;
}
