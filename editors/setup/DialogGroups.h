#pragma once

#include <QBoxLayout>
#include <QString>

class QGroupBox;
class QWidget;

// The setup dialogs' groups of buttons, laid out alike: a titled box whose buttons sit at its
// top, in one row or one column.
namespace DialogGroups {

// A new box named name in parent, and the layout its buttons go into.
QBoxLayout* makeGroup(QWidget* parent, QGroupBox*& box, const char* name, bool inRow);

// A new button named name, placed in layout.
template <class Button>
Button* makeButton(QWidget* parent, QBoxLayout* layout, const char* name)
{
    auto* button = new Button(parent);
    button->setObjectName(QString::fromLatin1(name));
    layout->addWidget(button);
    return button;
}

} // namespace DialogGroups
