// The console setup dialog.
#include "editors/setup/consoleSetup.h"

#include "ElementNumbers.h"
#include "editors/setup/DialogGroups.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPIBasic.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>

#include <initializer_list>
#include <utility>

using DialogGroups::makeButton;
using DialogGroups::makeGroup;

namespace {

// The size the dialog opens with, unless the layout's minimum is larger.
constexpr int kMinimumWidth = 500;
constexpr int kMinimumHeight = 285;

// The preference channels of the channel-copy choice: "ALL : " and the seven groups after it.
constexpr int kFirstCopyChannel = 23;

int parameter(int element, const char* name)
{
    return NS_LookupUtility::parameterIndex(element, name);
}

// A titled group of exclusive radio buttons in one row, ids from 0 in the order given; the
// first is checked.
QButtonGroup* makeRadioGroup(QWidget* parent, QGroupBox*& box, const char* name,
                             std::initializer_list<std::pair<QRadioButton**, const char*>> radios)
{
    QBoxLayout* row = makeGroup(parent, box, name, true);
    // The group is a child of the box, so deleting the box deletes the group too. postInitialize
    // relies on this when it drops the second pair group.
    auto* group = new QButtonGroup(box);
    int id = 0;
    for (const auto& [radio, radioName] : radios) {
        *radio = makeButton<QRadioButton>(box, row, radioName);
        group->addButton(*radio, id++);
    }
    // Needs at least one radio in the list, as first() must not be called on an empty one.
    group->buttons().first()->setChecked(true);
    return group;
}

// Checks the button of id alone; none for an id the group does not have.
void showChecked(QButtonGroup* group, int id)
{
    // An exclusive group refuses to uncheck its checked button, so exclusiveness is lifted while
    // the states are set. With an unknown id no button remains checked and checkedId returns -1.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == id);
    group->setExclusive(true);
}

} // namespace

// Builds the controls with default states and connects them. The console's values arrive with
// postInitialize; until then the copy-box slots and handle_ok return without doing anything.
consoleSetup::consoleSetup(QWidget* parent, const char* name, bool modal, Qt3::WFlags fl)
    : QDialog(parent)
{
    Qt3::setName(this, name ? name : "consoleSetup");
    Qt3::applyWidgetFlags(this, fl);
    setModal(modal);

    consoleSetupLayout = new QGridLayout(this);
    consoleSetupLayout->setObjectName(QStringLiteral("consoleSetupLayout"));
    consoleSetupLayout->setContentsMargins(11, 11, 11, 11);
    consoleSetupLayout->setSpacing(6);

    frame4 = new QFrame(this);
    frame4->setObjectName(QStringLiteral("frame4"));
    frame4->setFrameShape(QFrame::StyledPanel);
    frame4->setFrameShadow(QFrame::Raised);
    frame4Layout = new QGridLayout(frame4);
    frame4Layout->setObjectName(QStringLiteral("frame4Layout"));
    frame4Layout->setContentsMargins(11, 11, 11, 11);
    frame4Layout->setSpacing(6);

    // The button ids are the very values exchanged with the console's surround mode: 0 for
    // "Stereo", 1 for "3-1", 2 for "5.1" and 3 for "6.1".
    m_surroundButtons = makeRadioGroup(frame4, cs_surround_item, "cs_surround_item",
                                       {{&cs_radio_0, "cs_radio_0"},
                                        {&cs_radio_1, "cs_radio_1"},
                                        {&cs_radio_2, "cs_radio_2"},
                                        {&cs_radio_3, "cs_radio_3"}});
    frame4Layout->addWidget(cs_surround_item, 0, 0);
    m_pairButtons = makeRadioGroup(frame4, cs_pair_item, "cs_pair_item",
                                   {{&cs_pair_Hor, "cs_pair_Hor"}, {&cs_pair_Ver, "cs_pair_Ver"}});
    frame4Layout->addWidget(cs_pair_item, 1, 0);
    m_pairButtons2 =
        makeRadioGroup(frame4, cs_pair_karstel, "cs_pair_karstel",
                       {{&cs_pair_Hor_2, "cs_pair_Hor_2"}, {&cs_pair_Ver_2, "cs_pair_Ver_2"}});
    frame4Layout->addWidget(cs_pair_karstel, 2, 0);

    QBoxLayout* row = makeGroup(frame4, cs_ch_copy, "cs_ch_copy", true);
    // Pointers and names must stand in the same order, and in that of copyBoxes, because a box's
    // position decides which preference channel it is stored in.
    QCheckBox** copy[] = {&cs_ch_copy_all,  &cs_ch_copy_fader, &cs_ch_copy_on,     &cs_ch_copy_pan,
                          &cs_ch_copy_surr, &cs_ch_copy_aux,   &cs_ch_copy_aux_on, &cs_ch_copy_eq};
    const char* const copyNames[] = {"cs_ch_copy_all",    "cs_ch_copy_fader", "cs_ch_copy_on",
                                     "cs_ch_copy_pan",    "cs_ch_copy_surr",  "cs_ch_copy_aux",
                                     "cs_ch_copy_aux_on", "cs_ch_copy_eq"};
    for (int i = 0; i < 8; ++i) {
        *copy[i] = makeButton<QCheckBox>(cs_ch_copy, row, copyNames[i]);
        (*copy[i])->setFocusPolicy(Qt::NoFocus);
    }
    frame4Layout->addWidget(cs_ch_copy, 3, 0);

    consoleSetupLayout->addWidget(frame4, 0, 0);

    auto* layout3 = new QHBoxLayout;
    layout3->setObjectName(QStringLiteral("layout3"));
    layout3->setSpacing(6);
    layout3->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ok_item = makeButton<QPushButton>(this, layout3, "ok_item");
    ok_item->setAutoDefault(true);
    ok_item->setDefault(true);
    cancel_item = makeButton<QPushButton>(this, layout3, "cancel_item");
    cancel_item->setAutoDefault(true);
    consoleSetupLayout->addLayout(layout3, 1, 0);

    // Needs all widgets to exist, and must precede the resize, whose minimum size depends on the
    // captions.
    languageChange();
    resize(QSize(kMinimumWidth, kMinimumHeight).expandedTo(minimumSizeHint()));

    // Slots run in the order they were connected, so reject or accept has already ended the dialog
    // when handle_cancel or handle_ok runs. The controls still hold their states then.
    connect(cancel_item, &QPushButton::clicked, this, &QDialog::reject);
    connect(cancel_item, &QPushButton::clicked, this, &consoleSetup::handle_cancel);
    connect(ok_item, &QPushButton::clicked, this, &QDialog::accept);
    connect(ok_item, &QPushButton::clicked, this, &consoleSetup::handle_ok);
    // clicked is emitted for the user's clicks but not for setChecked, so the two slots can set
    // each other's boxes without calling one another.
    connect(cs_ch_copy_all, &QCheckBox::clicked, this, &consoleSetup::cs_ch_copy_all_clicked);
    // Starts at 1 because box 0 is "ALL : ", which has its own slot.
    for (int i = 1; i < 8; ++i)
        connect(*copy[i], &QCheckBox::clicked, this, &consoleSetup::cs_ch_copy_else_clicked);
    setTabOrder(cancel_item, ok_item);
    init();
}

consoleSetup::~consoleSetup() = default;

void consoleSetup::init()
{
    m_server = nullptr;
}

void consoleSetup::languageChange()
{
    setWindowTitle(tr("Console Setup"));
    ok_item->setText(tr("OK"));
    cancel_item->setText(tr("Cancel"));
    cs_surround_item->setTitle(tr("Surround Mode:"));
    cs_radio_0->setText(tr("Stereo"));
    cs_radio_1->setText(tr("3-1"));
    cs_radio_2->setText(tr("5.1"));
    cs_radio_3->setText(tr("6.1"));
    cs_pair_item->setTitle(tr("Pair Mode (1-48)"));
    cs_pair_Hor->setText(tr("Horizontal"));
    cs_pair_Ver->setText(tr("Vertical"));
    // postInitialize deletes this group and sets the pointer to null, so a language change after
    // that must skip it.
    if (cs_pair_karstel) {
        cs_pair_karstel->setTitle(tr("Pair Mode (49-96)"));
        cs_pair_Hor_2->setText(tr("Horizontal"));
        cs_pair_Ver_2->setText(tr("Vertical"));
    }
    cs_ch_copy->setTitle(tr("Channel Copy Parameter"));
    cs_ch_copy_all->setText(tr("ALL : "));
    cs_ch_copy_fader->setText(tr("Fader"));
    cs_ch_copy_on->setText(tr("ON"));
    cs_ch_copy_pan->setText(tr("PAN"));
    cs_ch_copy_surr->setText(tr("SURR"));
    cs_ch_copy_aux->setText(tr("AUX"));
    cs_ch_copy_aux_on->setText(tr("AUX ON"));
    cs_ch_copy_eq->setText(tr("EQ"));
}

// The position is the offset from kFirstCopyChannel: "ALL : " at 0 is channel 23, "EQ" at 7 is
// channel 30. Reading, writing and comparing the boxes all depend on this order.
std::array<QCheckBox*, 8> consoleSetup::copyBoxes() const
{
    return {cs_ch_copy_all,  cs_ch_copy_fader, cs_ch_copy_on,     cs_ch_copy_pan,
            cs_ch_copy_surr, cs_ch_copy_aux,   cs_ch_copy_aux_on, cs_ch_copy_eq};
}

// A snapshot by value; handle_ok compares a new one with that taken in postInitialize to see
// whether the user changed something.
std::array<bool, 8> consoleSetup::copyStates() const
{
    std::array<bool, 8> states{};
    const std::array<QCheckBox*, 8> boxes = copyBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        states[i] = boxes[i]->isChecked();
    return states;
}

// Shows the console's current settings and then records what is shown, which handle_ok needs to
// tell a user's change from an untouched control.
void consoleSetup::postInitialize(TMemAPIBasic& server)
{
    // A repeated call returns early, so the user's changes and the recorded states are not
    // overwritten.
    if (m_server)
        return;
    m_server = &server;

    const int surround =
        server.getIndParam(kSceneSurroundMode, parameter(kSceneSurroundMode, "kSurroundMode"), 0);
    // A mode outside 0 to 3 leaves no button checked. handle_ok then writes a mode only if the
    // user picks one.
    showChecked(m_surroundButtons, surround);
    // Any pair mode but horizontal pairs the channels vertically, as the mixer's windows read
    // it.
    const int pair = server.getIndParam(kScenePairMode, parameter(kScenePairMode, "kPairMode"), 0);
    // Several console values can map to the one vertical button: a pair mode of 2 is shown as 1.
    showChecked(m_pairButtons, pair != 0 ? 1 : 0);

    if (cs_pair_karstel) {
        // The child widgets go with the box, so the pointers to its buttons and its group are
        // cleared along with it.
        delete cs_pair_karstel;
        cs_pair_karstel = nullptr;
        cs_pair_Hor_2 = nullptr;
        cs_pair_Ver_2 = nullptr;
        m_pairButtons2 = nullptr;
    }
    cs_pair_item->setTitle(tr("Pair Mode (1-32)"));

    const int preference = parameter(kSetupPreference, "kPreference");
    const std::array<QCheckBox*, 8> boxes = copyBoxes();
    // Only the value 1 counts as set. While "ALL : " is set the other boxes are shown clear, even
    // where the console holds a 1 for them.
    const bool all = server.getIndParam(kSetupPreference, preference, kFirstCopyChannel) == 1;
    boxes[0]->setChecked(all);
    for (std::size_t i = 1; i < boxes.size(); ++i)
        boxes[i]->setChecked(!all && server.getIndParam(kSetupPreference, preference,
                                                        kFirstCopyChannel + int(i)) == 1);

    // Taken from the controls rather than from the values read. A pair mode of 2 is recorded as 1,
    // so an untouched dialog does not overwrite the 2 with a 1.
    m_shownSurround = m_surroundButtons->checkedId();
    m_shownPair = m_pairButtons->checkedId();
    m_shownCopy = copyStates();
}

// There is nothing to undo, since the dialog writes to the console only in handle_ok.
void consoleSetup::handle_cancel() {}

void consoleSetup::cs_ch_copy_all_clicked()
{
    if (!m_server)
        return;
    const std::array<QCheckBox*, 8> boxes = copyBoxes();
    // The click has already toggled the box, so clicking it while checked would leave it clear.
    // Checking it again means "ALL : " can be left only by choosing one of the others.
    boxes[0]->setChecked(true);
    for (std::size_t i = 1; i < boxes.size(); ++i)
        boxes[i]->setChecked(false);
}

// Keeps "ALL : " the opposite of the rest. With Fader and EQ checked, clearing Fader leaves "ALL :
// " off; clearing EQ as well checks it, so the choice is never empty.
void consoleSetup::cs_ch_copy_else_clicked()
{
    if (!m_server)
        return;
    const std::array<QCheckBox*, 8> boxes = copyBoxes();
    bool any = false;
    for (std::size_t i = 1; i < boxes.size(); ++i)
        any = any || boxes[i]->isChecked();
    boxes[0]->setChecked(!any);
}

void consoleSetup::handle_ok()
{
    if (!m_server)
        return;
    TMemAPIBasic& server = *m_server;
    const std::uint32_t planes = TMemAPIBasic::dirtyAllFlags();

    // A setting the user left as shown keeps the console's value, whatever the dialog made of
    // it: the console is told only what the user chose.
    const int surround = m_surroundButtons->checkedId();
    // An id of -1 means no button is checked and there is no mode to send.
    if (surround >= 0 && surround != m_shownSurround)
        server.setIndParam(kSceneSurroundMode, parameter(kSceneSurroundMode, "kSurroundMode"), 0,
                           surround, planes, TMemAPIBasic::kPost);
    const int pair = m_pairButtons->checkedId();
    if (pair >= 0 && pair != m_shownPair)
        server.setIndParam(kScenePairMode, parameter(kScenePairMode, "kPairMode"), 0, pair, planes,
                           TMemAPIBasic::kPost);
    // The channel-copy boxes are one choice: "ALL : " hides what the others hold, so once the
    // user changed any of them the console takes all eight as they are shown.
    const std::array<bool, 8> copy = copyStates();
    // Compares the states, not the clicks: boxes changed and then changed back count as untouched,
    // and nothing is sent.
    if (copy != m_shownCopy) {
        const int preference = parameter(kSetupPreference, "kPreference");
        // Clear boxes are sent as 0 so that an earlier choice does not linger. Going from "ALL : "
        // to PAN alone writes 0 to channel 23, 1 to channel 26 and 0 to the other six.
        for (std::size_t i = 0; i < copy.size(); ++i)
            server.setIndParam(kSetupPreference, preference, kFirstCopyChannel + int(i),
                               copy[i] ? 1 : 0, planes, TMemAPIBasic::kPost);
    }
}
