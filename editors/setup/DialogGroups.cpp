/*
 * Builds a titled button group from two nested layouts: an outer column with the margins, and an
 * inner row or column that is returned for the buttons.
 */
#include "editors/setup/DialogGroups.h"

#include <QGroupBox>

namespace DialogGroups {

QBoxLayout* makeGroup(QWidget* parent, QGroupBox*& box, const char* name, bool inRow)
{
    box = new QGroupBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(6);
    column->setContentsMargins(11, 11, 11, 11);
    column->setAlignment(Qt::AlignTop);
    // Made without a parent; addLayout() below hands it to the box's column.
    QBoxLayout* buttons = inRow ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                : static_cast<QBoxLayout*>(new QVBoxLayout);
    buttons->setObjectName(QString::fromLatin1(name) + QStringLiteral("Layout"));
    buttons->setAlignment(Qt::AlignTop);
    column->addLayout(buttons);
    return buttons;
}

} // namespace DialogGroups
