/*
 * Lets the user choose how the settings of two channels are brought together, in a small dialog of
 * fixed size. Each choice button runs its own slot, which hands a number to choose(); that stores
 * it and closes the dialog as accepted, while Cancel goes straight to reject() and stores nothing.
 * The constructor builds the widgets, sets their texts and takes a first size, then init() changes
 * the font and fixes the final size.
 */
#include "editors/setup/SelectedEffectUnit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

constexpr int kMinimumWidth = 287;
constexpr int kMinimumHeight = 137;

} // namespace

SelectedEffectUnit::SelectedEffectUnit(QWidget* parent, const char* name, bool modal,
                                       Qt3::WFlags fl)
    : QDialog(parent, Qt3::windowFlags(fl))
{
    setObjectName(QString::fromLatin1(name ? name : "SelectedEffectUnit"));
    setModal(modal);

    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("SelectedEffectUnitLayout"));
    outer->setContentsMargins(11, 11, 11, 11);
    outer->setSpacing(6);

    groupBox1 = new QGroupBox(this);
    groupBox1->setObjectName(QStringLiteral("groupBox1"));
    auto* grid = new QGridLayout(groupBox1);
    grid->setContentsMargins(11, 11, 11, 11);
    grid->setSpacing(6);

    left2right_button = new QPushButton(groupBox1);
    left2right_button->setObjectName(QStringLiteral("left2right_button"));
    grid->addWidget(left2right_button, 0, 0);
    right2left_button = new QPushButton(groupBox1);
    right2left_button->setObjectName(QStringLiteral("right2left_button"));
    grid->addWidget(right2left_button, 1, 0);
    resetBoth_button = new QPushButton(groupBox1);
    resetBoth_button->setObjectName(QStringLiteral("resetBoth_button"));
    grid->addWidget(resetBoth_button, 2, 0);
    cancel_button = new QPushButton(groupBox1);
    cancel_button->setObjectName(QStringLiteral("cancel_button"));
    grid->addWidget(cancel_button, 2, 2);
    // Takes up the spare width in rows 1 and 2, which keeps Cancel in column 2 apart from the
    // choices in column 0.
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1, 2,
                  1);

    outer->addWidget(groupBox1, 0, 0);

    // Runs before the size is taken, because the minimum size hint depends on the texts.
    languageChange();
    resize(minimumSizeHint().expandedTo(QSize(kMinimumWidth, kMinimumHeight)));

    connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
    connect(left2right_button, &QPushButton::clicked, this, &SelectedEffectUnit::setLeft2Right);
    connect(right2left_button, &QPushButton::clicked, this, &SelectedEffectUnit::setRight2Left);
    connect(resetBoth_button, &QPushButton::clicked, this, &SelectedEffectUnit::setResetBoth);
    init();
}

SelectedEffectUnit::~SelectedEffectUnit() = default;

void SelectedEffectUnit::init()
{
    QFont f = font();
    f.setFamily(QStringLiteral("Halvard Dot Font 1"));
    f.setPointSize(10);
    setFont(f);
    m_action = kNoAction;
    m_server = nullptr;
    // The font may have made the buttons wider than the size taken before.
    resize(size().expandedTo(minimumSizeHint()));
    // Texts put into the buttons after this do not widen the dialog.
    setFixedSize(size());
}

// Puts the bare "%1" and "%2" back into the copy buttons, so names filled in earlier have to be
// filled in again after a call.
void SelectedEffectUnit::languageChange()
{
    setWindowTitle(tr("Quillon vs Karstel"));
    groupBox1->setTitle(tr("Choose a pairing mode"));
    left2right_button->setText(tr("%1 -> %2"));
    right2left_button->setText(tr("%2 -> %1"));
    resetBoth_button->setText(tr("Reset Both"));
    cancel_button->setText(tr("Cancel"));
}

void SelectedEffectUnit::postInitialize(TMemAPIBasic& server)
{
    m_server = &server;
}

// Stores the choice before accept(), so that whoever is told of the acceptance already reads the
// new value from actionKind().
void SelectedEffectUnit::choose(int action)
{
    m_action = action;
    accept();
}

void SelectedEffectUnit::setLeft2Right()
{
    choose(kLeftToRight);
}

void SelectedEffectUnit::setRight2Left()
{
    choose(kRightToLeft);
}

void SelectedEffectUnit::setResetBoth()
{
    choose(kResetBoth);
}
