/*
 * Builds a small dialog that asks for a direction and for the libraries, and ends in accept or
 * reject. The constructor creates the controls, lets languageChange() fill in their texts, sizes
 * the dialog, connects the buttons and lastly calls init(), which freezes that size. The answers
 * stay in the controls after closing, so a caller reads selectedDirection() and the check box once
 * the dialog has ended. The server given to postInitialize() is not used.
 */
#include "editors/setup/synchronization.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

synchronization::synchronization(QWidget* parent, const char* name, bool modal, Qt3::WFlags fl)
    : QDialog(parent)
{
    Qt3::setName(this, name ? name : "synchronization");
    Qt3::applyWidgetFlags(this, fl);
    setModal(modal);

    m_layout = new QGridLayout(this);
    m_layout->setObjectName(QStringLiteral("synchronizationLayout"));
    m_layout->setContentsMargins(11, 11, 11, 11);
    m_layout->setSpacing(6);

    frame4 = new QFrame(this);
    frame4->setObjectName(QStringLiteral("frame4"));
    frame4->setFrameShape(QFrame::NoFrame);
    frame4->setFrameShadow(QFrame::Raised);
    auto* frameLayout = new QHBoxLayout(frame4);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);

    allLibs_item = new QCheckBox(frame4);
    allLibs_item->setObjectName(QStringLiteral("allLibs_item"));
    allLibs_item->setChecked(true);
    frameLayout->addWidget(allLibs_item);

    direction_item = new QGroupBox(frame4);
    direction_item->setObjectName(QStringLiteral("direction_item"));
    auto* column = new QVBoxLayout(direction_item);
    column->setContentsMargins(11, 11, 11, 11);
    column->setSpacing(6);
    auto* row = new QHBoxLayout();
    row->setAlignment(Qt::AlignTop);
    column->addLayout(row);
    direction_buttons = new QButtonGroup(direction_item);
    direction_buttons->setObjectName(QStringLiteral("direction_buttons"));
    direction_buttons->setExclusive(true);
    console2pc_item = new QRadioButton(direction_item);
    console2pc_item->setObjectName(QStringLiteral("console2pc_item"));
    console2pc_item->setChecked(true);
    row->addWidget(console2pc_item);
    // The id is what selectedDirection() returns. Without an explicit one the group would hand out
    // negative ids from -2 down.
    direction_buttons->addButton(console2pc_item, 0);
    pc2console_item = new QRadioButton(direction_item);
    pc2console_item->setObjectName(QStringLiteral("pc2console_item"));
    row->addWidget(pc2console_item);
    direction_buttons->addButton(pc2console_item, 1);
    frameLayout->addWidget(direction_item);

    m_layout->addWidget(frame4, 0, 0, 1, 2);

    ok_item = new QPushButton(this);
    ok_item->setObjectName(QStringLiteral("ok_item"));
    ok_item->setDefault(true);
    m_layout->addWidget(ok_item, 1, 0);
    cancel_item = new QPushButton(this);
    cancel_item->setObjectName(QStringLiteral("cancel_item"));
    m_layout->addWidget(cancel_item, 1, 1);

    // The texts come before the resize because minimumSizeHint() depends on them: a longer
    // translation can widen the dialog beyond 313 x 114.
    languageChange();
    resize(QSize(313, 114).expandedTo(minimumSizeHint()));

    connect(cancel_item, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_item, &QPushButton::clicked, this, &QDialog::accept);
    // Slots run in the order of their connection, so reject() has already hidden the dialog when
    // close() runs, and a hidden QDialog is not rejected again.
    connect(cancel_item, &QPushButton::clicked, this, &QWidget::close);

    // Tab reaches Cancel before OK, although OK is created first and is the default button.
    setTabOrder(allLibs_item, console2pc_item);
    setTabOrder(console2pc_item, cancel_item);
    setTabOrder(cancel_item, ok_item);
    init();
}

synchronization::~synchronization() = default;

void synchronization::init()
{
    // Takes the size the constructor has just settled, so it has to run after the resize.
    setFixedSize(size());
}

void synchronization::postInitialize(TMemAPIBasic&) {}

int synchronization::selectedDirection() const
{
    return direction_buttons->checkedId();
}

void synchronization::languageChange()
{
    setWindowTitle(tr("Synchronize"));
    allLibs_item->setText(tr("All Libs"));
    direction_item->setTitle(tr("Direction"));
    console2pc_item->setText(tr("Console -> PC"));
    pc2console_item->setText(tr("PC -> Console"));
    ok_item->setText(tr("OK"));
    cancel_item->setText(tr("Cancel"));
}
