// The channel select, delay and phase, insert, group and pairing sections and the remote panel of
// the selected-channel window.
#include "editors/channel/SelectedChannel.h"

#include "editors/channel/SelectedChannelLook.h"
#include "qt3compat/qerasepixmap.h"
#include "widgets/CDial.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"
#include "widgets/StateDisplayWidget.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>

namespace {

using namespace SelectedChannelLook;

// A section with a picture of its own that a click gives the focus.
QFrame* pictureSection(QWidget* parent, const char* name, const QRect& r, const char* picture)
{
    QFrame* f = sectionFrame(parent, name, r, picture);
    f->setFocusPolicy(Qt::ClickFocus);
    return f;
}

// A fader or mute group key: its pictures, fixed to 13 by 12; its press stores the whole group
// for undo, so the key does not store itself as well.
COnOffButton* groupKey(QWidget* parent, const char* name, const QPoint& at, const char* off,
                       const char* tracking, const char* on)
{
    COnOffButton* b = onOff(parent, name, QRect(at, QSize(13, 12)), off, tracking, on);
    FormLook::fixSize(b, 13, 12);
    b->setUndoEnable(false);
    return b;
}

// A fixed 44 by 13 patch or position pop-up.
CPopup* patchPopup(QWidget* parent, const char* name, const QPoint& at, int columns)
{
    CPopup* p = popup(parent, name, QRect(at, QSize(44, 13)), columns);
    FormLook::fixSize(p, 44, 13);
    return p;
}

// The pairing switch of a group panel: a lamp of the channel's pair state.
StateDisplayWidget* pairSwitch(QWidget* parent, const char* name)
{
    // The lamp of 36 by 44 at (1, 1) leaves a one-pixel border inside pairBlank01, which is 38 by
    // 46 (1 + 36 + 1 = 38). A larger lamp needs larger frames in both group panels.
    return pairIndicator(parent, name, QRect(1, 1, 36, 44));
}

// An output group button's list: the one group number and the word Fader or Mute in all five
// items, the input item naming the input channel's group of that number.
QString outputGroup(const char* kind, int group)
{
    // For the kind Fader and group 2 the names are kInGroupFader2 and kBusGroupFader2; the first
    // goes into the input item, the second into the four output items through the repeated %2. The
    // caller passes the group counted from 1.
    const QString in = QStringLiteral("kInGroup%1%2").arg(QLatin1String(kind)).arg(group);
    const QString out = QStringLiteral("kBusGroup%1%2").arg(QLatin1String(kind)).arg(group);
    return QStringLiteral("FEkInputGroup/%1;08FEkBusOutGroup/%2;0CFEkAUXOutGroup/%2;"
                          "08FEkMatrixOutGroup/%2;02FEkStereoOutGroup/%2")
        .arg(in, out);
}

} // namespace

// Builds the lower strip of the window: the insert section on the left and, right of it, the input
// and the output group panel at the same place. It makes and places the widgets; their texts and
// addresses come from languageChangeSelectInsertGroups() and their signals from
// connectSelectInsertGroups(). Both use the pointers set here, so this has to run before them.
void SelectedChannel::buildFrame20()
{
    frame20 = FormLook::plainFrame(this, "frame20", QRect(301, 513, 545, 66));

    // Groups and pairing of an input channel: fader groups A to H on the left, mute groups I
    // to P on the right, four keys a row.
    inputGroupA_P =
        pictureSection(frame20, "inputGroupA_P", QRect(289, 0, 253, 67), "SC_PairsBG.png");
    groupI2P = groupFrame(inputGroupA_P, "groupI2P", QRect(148, -3, 130, 60));
    groupI2P->setFocusPolicy(Qt::ClickFocus);
    groupI2P->setMidLineWidth(0);
    groupI2PButtons = new QButtonGroup(groupI2P);
    // A QButtonGroup is exclusive unless told otherwise, and switching one checkable key on would
    // then release the one before. Each mute key has its own address, so several have to be able
    // to stay on together.
    groupI2PButtons->setExclusive(false);
    // Inside groupI2P, whose top lies 3 above the panel's.
    auto muteAt = [](int k) { return QPoint(12 + (k % 4) * 20, 25 + (k / 4) * 16); };
    // The index given to muteAt places a key, not the order of creation. Index 5, radioN, is
    // column 1 of row 1: (12 + 20, 25 + 16) = (32, 41) in groupI2P, which is (180, 38) in the
    // panel.
    radioJ = groupKey(groupI2P, "radioJ", muteAt(1), "5110_CHpg_11-1.png", "5111_CHpg_11-2.png",
                      "5112_CHpg_11-3.png");
    radioK = groupKey(groupI2P, "radioK", muteAt(2), "5120_CHpg_12-1.png", "5121_CHpg_12-2.png",
                      "5122_CHpg_12-3.png");
    radioL = groupKey(groupI2P, "radioL", muteAt(3), "5130_CHpg_13-1.png", "5131_CHpg_13-2.png",
                      "5132_CHpg_13-3.png");
    radioM = groupKey(groupI2P, "radioM", muteAt(4), "5140_CHpg_14-1.png", "5141_CHpg_14-2.png",
                      "5142_CHpg_14-3.png");
    radioN = groupKey(groupI2P, "radioN", muteAt(5), "5150_CHpg_15-1.png", "5151_CHpg_15-2.png",
                      "5152_CHpg_15-3.png");
    radioO = groupKey(groupI2P, "radioO", muteAt(6), "5160_CHpg_16-1.png", "5161_CHpg_16-2.png",
                      "5162_CHpg_16-3.png");
    radioP = groupKey(groupI2P, "radioP", muteAt(7), "5170_CHpg_17-1.png", "5171_CHpg_17-2.png",
                      "5172_CHpg_17-3.png");
    radioI = groupKey(groupI2P, "radioI", muteAt(0), "5090_CHpg_10-1.png", "5091_CHpg_10-2.png",
                      "5092_CHpg_10-3.png");
    for (COnOffButton* b : {radioI, radioJ, radioK, radioL, radioM, radioN, radioO, radioP})
        groupI2PButtons->addButton(b);

    // These keys are placed in the panel itself, so no offset applies: index 5, radioF, lands at
    // (60 + 20, 22 + 16) = (80, 38), level with radioN among the mute keys.
    auto faderAt = [](int k) { return QPoint(60 + (k % 4) * 20, 22 + (k / 4) * 16); };
    radioA = groupKey(inputGroupA_P, "radioA", faderAt(0), "5010_CHpg_2-1.png", "5011_CHpg_2-2.png",
                      "5012_CHpg_2-3.png");
    radioB = groupKey(inputGroupA_P, "radioB", faderAt(1), "5020_CHpg_3-1.png", "5021_CHpg_3-2.png",
                      "5022_CHpg_3-3.png");
    radioC = groupKey(inputGroupA_P, "radioC", faderAt(2), "4830_CH_33-1.png", "5031_CHpg_4-2.png",
                      "5032_CHpg_4-3.png");
    radioD = groupKey(inputGroupA_P, "radioD", faderAt(3), "5040_CHpg_5-1.png", "5041_CHpg_5-2.png",
                      "5042_CHpg_5-3.png");
    radioE = groupKey(inputGroupA_P, "radioE", faderAt(4), "5050_CHpg_6-1.png", "5051_CHpg_6-2.png",
                      "5052_CHpg_6-3.png");
    radioF = groupKey(inputGroupA_P, "radioF", faderAt(5), "5060_CHpg_7-1.png", "5061_CHpg_7-2.png",
                      "5062_CHpg_7-3.png");
    radioG = groupKey(inputGroupA_P, "radioG", faderAt(6), "5070_CHpg_8-1.png", "5071_CHpg_8-2.png",
                      "5072_CHpg_8-3.png");
    radioH = groupKey(inputGroupA_P, "radioH", faderAt(7), "5080_CHpg_9-1.png", "5081_CHpg_9-2.png",
                      "5082_CHpg_9-3.png");
    pairBlank01 = groupFrame(inputGroupA_P, "pairBlank01", QRect(7, 8, 38, 46));
    sc_pair_item01 = pairSwitch(pairBlank01, "sc_pair_item01");

    // Groups and pairing of an output channel: fader groups Q to T, mute groups U to X.
    faderMuteGroupQX =
        pictureSection(frame20, "faderMuteGroupQX", QRect(289, 0, 253, 67), "SC_PairsBGAux.png");
    // One row of four per block, x giving the block's left edge: 60 as for the fader keys of the
    // input panel, 160 as for its mute keys (148 + 12). The y of 30 lies midway between that
    // panel's rows at 22 and 38. radioX, with k = 3, comes to (220, 30).
    auto outAt = [](int x, int k) { return QPoint(x + k * 20, 30); };
    radioR = groupKey(faderMuteGroupQX, "radioR", outAt(60, 1), "5190_CHpg_19-1.png",
                      "5191_CHpg_19-2.png", "5192_CHpg_19-3.png");
    radioT = groupKey(faderMuteGroupQX, "radioT", outAt(60, 3), "5220_CHpg_21-1.png",
                      "5221_CHpg_21-2.png", "5222_CHpg_21-3.png");
    radioS = groupKey(faderMuteGroupQX, "radioS", outAt(60, 2), "5210_CHpg_20-1.png",
                      "5211_CHpg_20-2.png", "5212_CHpg_20-3.png");
    radioU = groupKey(faderMuteGroupQX, "radioU", outAt(160, 0), "5230_CHpg_22-1.png",
                      "5231_CHpg_22-2.png", "5232_CHpg_22-3.png");
    radioV = groupKey(faderMuteGroupQX, "radioV", outAt(160, 1), "5240_CHpg_23-1.png",
                      "5241_CHpg_23-2.png", "5242_CHpg_23-3.png");
    radioW = groupKey(faderMuteGroupQX, "radioW", outAt(160, 2), "5250_CHpg_24-1.png",
                      "5251_CHpg_24-2.png", "5252_CHpg_24-3.png");
    radioX = groupKey(faderMuteGroupQX, "radioX", outAt(160, 3), "5260_CHpg_25-1.png",
                      "5261_CHpg_25-2.png", "5262_CHpg_25-3.png");
    radioQ = groupKey(faderMuteGroupQX, "radioQ", outAt(60, 0), "5180_CHpg_18-1.png",
                      "5181_CHpg_18-2.png", "5182_CHpg_18-3.png");
    pairBlank = groupFrame(faderMuteGroupQX, "pairBlank", QRect(7, 8, 39, 47));
    sc_pair_item = pairSwitch(pairBlank, "sc_pair_item");

    // Insert: out patch, in patch, on and position, in the order of the signal's way.
    insert_out_in =
        pictureSection(frame20, "insert_out_in", QRect(1, -1, 288, 67), "SC_insertBG.png");
    FormLook::setTextColour(insert_out_in, kWhite);
    insBlankGroup = FormLook::plainFrame(insert_out_in, "insBlankGroup", QRect(0, 0, 288, 67));
    insBlankGroup->setFocusPolicy(Qt::ClickFocus);
    // The member names do not tell the roles: popupMenu_2_3 is the insert-out patch, popupMenu_2_4
    // the insert-in patch and popupMenu_2_5 the insert position, at x 14, 78 and 216, with the on
    // key between the last two.
    popupMenu_2_3 = patchPopup(insBlankGroup, "popupMenu_2_3", QPoint(14, 32), 12);
    popupMenu_2_3->setUndoEnable(false);
    cOnOffButton4_2_2 = onOff(insBlankGroup, "cOnOffButton4_2_2", QRect(146, 31, 40, 14),
                              "4310_CH_22-1.png", "SC_WhiteDown.png", "SC_WhiteOn.png");
    popupMenu_2_4 = patchPopup(insBlankGroup, "popupMenu_2_4", QPoint(78, 32), 12);
    popupMenu_2_4->setUndoEnable(false);
    popupMenu_2_5 = patchPopup(insBlankGroup, "popupMenu_2_5", QPoint(216, 32), 2);
}

// Makes just a frame with its picture. It spans y 82 to 564 and so overlaps frame20, which starts
// at y 513 and nearly the same x; stacking order or visibility decides which of the two is seen
// there.
void SelectedChannel::buildRemoteChannel()
{
    remoteChannel = FormLook::plainFrame(this, "remoteChannel", QRect(303, 82, 193, 483));
    FormLook::setBackgroundPicture(remoteChannel, "SC_remoteBG.png");
}

// Builds the upper strip: channel selection on the left, delay and phase on the right. As with
// buildFrame20(), the language and connection methods use its widgets without a null check, so it
// has to come before them.
void SelectedChannel::buildFrame18()
{
    frame18 = FormLook::plainFrame(this, "frame18", QRect(301, 1, 542, 79));

    // Delay and phase: delay on and phase keys on the left, the delay time, feedback gain and
    // mix dials under their value displays on the right.
    delay_phase = pictureSection(frame18, "delay_phase", QRect(289, 1, 253, 81), "SC_delayBG.png");
    // The controls are split into four frames. Feedback gain, mix and phase have addresses for
    // input channels alone, while delay on and delay time also name output elements in
    // languageChangeSelectInsertGroups().
    gainMixGroup = groupFrame(delay_phase, "gainMixGroup", QRect(150, 10, 100, 67));
    inp_delay_gain_display = display(gainMixGroup, "inp_delay_gain_display", QRect(2, 6, 45, 11));
    inp_delay_mix_display = display(gainMixGroup, "inp_delay_mix_display", QRect(52, 6, 45, 11));
    // Each dial is centred under its display: the display is 45 wide and the dial 27, so the dial
    // starts (45 - 27) / 2 = 9 further right, at 52 + 9 = 61 here and 2 + 9 = 11 for the gain.
    input_delay_mix = dial(gainMixGroup, "input_delay_mix", QRect(61, 22, 27, 27), -5);
    input_delay_gain = dial(gainMixGroup, "input_delay_gain", QRect(11, 22, 27, 27), -8);
    phaseBlankGroup = groupFrame(delay_phase, "phaseBlankGroup", QRect(4, 44, 81, 30));
    phaseOnOffButton = onOff(phaseBlankGroup, "phaseOnOffButton", QRect(38, 8, 40, 14),
                             "4490_CHde_2-1.png", "4491_CHde_2-2.png", "4492_CHde_2-3.png");
    delayBlankGroup = groupFrame(delay_phase, "delayBlankGroup", QRect(4, 16, 80, 27));
    cOnOffButton7 = onOff(delayBlankGroup, "cOnOffButton7", QRect(38, 6, 40, 14),
                          "4310_CH_22-1.png", "SC_BlueDown.png", "SC_BlueOn.png");
    delayTimeGroup = groupFrame(delay_phase, "delayTimeGroup", QRect(100, 10, 49, 66));
    inp_delay_time_display = display(delayTimeGroup, "inp_delay_time_display", QRect(2, 6, 45, 11));
    inut_delay_time = dial(delayTimeGroup, "inut_delay_time", QRect(11, 22, 27, 27), -7);

    // Channel selection: previous, channel, next; the name under them; the library key; the
    // input patch on the right.
    channel_select =
        pictureSection(frame18, "channel_select", QRect(1, 1, 288, 78), "SC_channelSelectBG.png");
    FormLook::setTextColour(channel_select, kWhite);
    // HARDWARE is the hub of channel selection: the previous and next keys and cPopup7 send their
    // requests to it, and it reports the channel and its custom name back through signals.
    HARDWARE = new CHardwareWidget(channel_select, "HARDWARE");
    // The widget ignores the name it is built with; the window's methods find it by this one.
    HARDWARE->setObjectName(QStringLiteral("HARDWARE"));
    HARDWARE->setGeometry(276, 66, 8, 8);
    FormLook::showAncestorBackground(HARDWARE);

    // The pop-up fills the gap between the two keys: the previous key ends at x 28, the pop-up
    // takes 30 to 93 and the next key starts at 95, so a wider pop-up means moving ChannelNext.
    cPopup7 = new CPopup(channel_select, "cPopup7");
    // Wide enough for "STEREO-R" in the enlarged font the window is shown with.
    cPopup7->setGeometry(30, 16, 64, 18);
    FormLook::setColours(cPopup7, QColor(255, 170, 0), QColor(31, 31, 34));
    cPopup7->setFont(font());
    cPopup7->setFlat(true);
    cPopup7->setLabelSize(QSize(54, 16));
    cPopup7->setTableId(50);

    ChannelNext = onOff(channel_select, "ChannelNext", QRect(95, 18, 20, 18), "4112_CH_3-1.png",
                        "4113_CH_3-2.png", "4113_CH_3-2.png");
    // A checkable key would stay down after one press and come up on the next; stepping through
    // the channels needs a key that springs back.
    ChannelNext->setCheckable(false);
    ChannelPrev = onOff(channel_select, "ChannelPrev", QRect(9, 18, 20, 18), "4110_CH_2-1.png",
                        "4111_CH_2-2.png", "4111_CH_2-2.png");
    ChannelPrev->setCheckable(false);

    inputPatchBlank = groupFrame(channel_select, "inputPatchBlank", QRect(210, 13, 59, 34));
    popupMenu = patchPopup(inputPatchBlank, "popupMenu", QPoint(7, 16), 13);
    popupMenu->setUndoEnable(false);

    cs_libraryButton = libraryButton(channel_select, "cs_libraryButton", QRect(146, 30, 38, 14),
                                     &cs_libraryButtonDisable);

    customname_display = new CNameEditor(channel_select, "customname_display");
    customname_display->setGeometry(10, 46, 104, 16);
    FormLook::setColours(customname_display, QColor(156, 197, 199), QColor(31, 31, 34));
    Qt3::setBackgroundOrigin(customname_display, Qt3::ParentOrigin);
    {
        // QWidget::font() returns a constant reference, so a copy is changed and set back. Family
        // and weight change, the size stays as it was.
        QFont f = customname_display->font();
        f.setFamily(FormLook::kDotFont3);
        f.setWeight(QFont::Bold);
        customname_display->setFont(f);
    }
    customname_display->setFocusPolicy(Qt::ClickFocus);
    customname_display->setAcceptDrops(false);
    customname_display->setFrame(false);
    // In a QLineEdit the limit holds for text set by code as well, so a name arriving from
    // HARDWARE is cut after 16 characters too.
    customname_display->setMaxLength(16);
    customname_display->setAlignment(Qt::AlignHCenter);
    customname_display->setDragEnabled(false);
}

// Sets texts, picture lists and parameter addresses on the widgets of buildFrame18() and
// buildFrame20(). It creates and connects nothing, so it can run again for another language; each
// run puts the texts back to their starting values.
void SelectedChannel::languageChangeSelectInsertGroups()
{
    const QString prefix = QStringLiteral("images/");

    // Delay, phase and channel selection.
    input_delay_mix->setImageList(QStringLiteral("SC_matrixPanDial.png"));
    input_delay_mix->setPathPrefix(prefix);
    input_delay_mix->setNamedAddress(QStringLiteral("FEkInputDelay/kInDelayMix"));
    input_delay_gain->setImageList(QStringLiteral("SC_matrixPanDial.png"));
    input_delay_gain->setPathPrefix(prefix);
    input_delay_gain->setNamedAddress(QStringLiteral("FEkInputDelay/kInDelayFBGain"));
    phaseOnOffButton->setText(QString());
    phaseOnOffButton->setNamedAddress(QStringLiteral("FEkInputPhase/kPhase"));
    cOnOffButton7->setText(QString());
    // The output items name the element without a parameter, unlike those of the delay time below,
    // which name kOutDelayTime.
    cOnOffButton7->setNamedAddress(QStringLiteral(
        "FEkInputDelay/kInDelayOn;08FEkBusDelay;0CFEkAUXDelay;08FEkMatrixDelay;02FEkStereoDelay"));
    inut_delay_time->setImageList(QStringLiteral("CHgt_8_strip.png"));
    inut_delay_time->setPathPrefix(prefix);
    inut_delay_time->setNamedAddress(QStringLiteral(
        "FEkInputDelay/kInDelayTime;08FEkBusDelay/kOutDelayTime;0CFEkAUXDelay/kOutDelayTime;"
        "08FEkMatrixDelay/kOutDelayTime;02FEkStereoDelay/kOutDelayTime"));
    // These displays get no address. They stay empty until their dials send textualValueChange,
    // which connectSelectInsertGroups() wires to setText().
    for (CLabelDisplay* d : {inp_delay_mix_display, inp_delay_gain_display, inp_delay_time_display})
        d->setText(QString());

    cPopup7->setText(tr("Short"));
    ChannelPrev->setText(QString());
    ChannelNext->setText(QString());
    popupMenu->setText(tr("NONE"));
    popupMenu->setNamedAddress(QStringLiteral("FEkChannelInput/kChannelIn"));
    cs_libraryButton->setText(QString());

    // Insert. The insert-out pop-up has no address: its value is a patch of its own.
    popupMenu_2_3->setText(tr("NONE"));
    cOnOffButton4_2_2->setText(QString());
    cOnOffButton4_2_2->setNamedAddress(fiveKind("Insert", "kInsertOn"));
    popupMenu_2_4->setText(tr("Self"));
    popupMenu_2_4->setNamedAddress(
        QStringLiteral("FEkChannelInsertInput;08FEkBusInsertInput;0CFEkAUXInsertInput;"
                       "08FEkMatrixInsertInput;02FEkStereoInsertInput"));
    popupMenu_2_5->setText(tr("Pre EQ"));
    // One string holds the three entries, so a translation has to keep both semicolons and the
    // order; otherwise a label would stand for another insert position.
    popupMenu_2_5->setLabels(tr("Pre EQ;PreFad;PostFad"));
    popupMenu_2_5->setNamedAddress(fiveKind("Insert", "kInsertLocInsert"));

    // Groups and pairing.
    COnOffButton* const inFader[] = {radioA, radioB, radioC, radioD,
                                     radioE, radioF, radioG, radioH};
    COnOffButton* const inMute[] = {radioI, radioJ, radioK, radioL, radioM, radioN, radioO, radioP};
    // The addresses count from 1 and the arrays from 0, so g = 0 gives radioA kInGroupFader1 and g
    // = 7 gives radioP kInGroupMute8. The array order alone ties a key to its group: swapping two
    // entries swaps their groups.
    for (int g = 0; g < 8; ++g) {
        inFader[g]->setText(QString());
        inFader[g]->setNamedAddress(QStringLiteral("FEkInputGroup/kInGroupFader%1").arg(g + 1));
        inMute[g]->setText(QString());
        inMute[g]->setNamedAddress(QStringLiteral("FEkInputGroup/kInGroupMute%1").arg(g + 1));
    }
    COnOffButton* const outFader[] = {radioQ, radioR, radioS, radioT};
    COnOffButton* const outMute[] = {radioU, radioV, radioW, radioX};
    // The output keys run the same way with four groups per block: radioT, at g = 3, becomes fader
    // group 4, and radioU, at g = 0, mute group 1.
    for (int g = 0; g < 4; ++g) {
        outFader[g]->setText(QString());
        outFader[g]->setNamedAddress(outputGroup("Fader", g + 1));
        outMute[g]->setText(QString());
        outMute[g]->setNamedAddress(outputGroup("Mute", g + 1));
    }
    // Both lamps get the same addresses, though one sits in the input and the other in the output
    // panel. The picture list starts with the -2 picture, so sorting it by name would exchange the
    // two pictures.
    for (StateDisplayWidget* s : {sc_pair_item01, sc_pair_item}) {
        s->setImageList(QStringLiteral("4761_CHpg_1-2.png;4760_CHpg_1-1.png"));
        s->setNamedAddress(fiveKind("Pair", "kPair"));
    }
}

// Wires the widgets once they exist. It must run a single time: Qt keeps duplicate connections, so
// after a second run one press of ChannelNext would call nextChannel() twice. The string form is
// checked at run time only, and a misspelt signal or slot gives a warning and no connection.
void SelectedChannel::connectSelectInsertGroups()
{
    connect(input_delay_gain, SIGNAL(textualValueChange(QString)), inp_delay_gain_display,
            SLOT(setText(QString)));
    connect(input_delay_mix, SIGNAL(textualValueChange(QString)), inp_delay_mix_display,
            SLOT(setText(QString)));
    connect(inut_delay_time, SIGNAL(textualValueChange(QString)), inp_delay_time_display,
            SLOT(setText(QString)));
    connect(HARDWARE, SIGNAL(channelCustomName(QString)), customname_display,
            SLOT(setText(QString)));
    connect(ChannelPrev, SIGNAL(pressed()), HARDWARE, SLOT(prevChannel()));
    connect(ChannelNext, SIGNAL(pressed()), HARDWARE, SLOT(nextChannel()));
    // This connection and the next run in opposite directions: the pop-up follows a channel change
    // made elsewhere, and a choice in the pop-up reaches HARDWARE.
    connect(HARDWARE, SIGNAL(channelChanged(int)), cPopup7, SLOT(setSelection(int)));
    connect(cPopup7, SIGNAL(selectionChanged(int)), HARDWARE, SLOT(changeChannel(int)));
    // Qt calls slots in the order they were connected, so HARDWARE has received the new channel
    // before the window's handleChannelChange() runs. Swapping the two lines would reverse that.
    connect(cPopup7, SIGNAL(selectionChanged(int)), this, SLOT(handleChannelChange(int)));
    connect(cs_libraryButton, SIGNAL(clicked()), this, SLOT(doLibrary()));
    connect(popupMenu_2_5, SIGNAL(selectionChanged(int)), this, SLOT(updateOrderPopup()));
    connect(sc_pair_item01, SIGNAL(clicked(int)), this, SLOT(doPairing(int)));
    connect(sc_pair_item, SIGNAL(clicked(int)), this, SLOT(doPairing(int)));
    // A Qt button emits pressed() on the way down and toggles on release, so the group is stored
    // for undo before the key changes it. As groupKey() has switched off the keys' own undo, a key
    // missing from these loops would change its group without an undo entry.
    for (COnOffButton* b : {radioA, radioB, radioC, radioD, radioE, radioF, radioG, radioH})
        connect(b, SIGNAL(pressed()), this, SLOT(pushUndo_InFaderGrp()));
    for (COnOffButton* b : {radioI, radioJ, radioK, radioL, radioM, radioN, radioO, radioP})
        connect(b, SIGNAL(pressed()), this, SLOT(pushUndo_InMuteGrp()));
    for (COnOffButton* b : {radioQ, radioR, radioS, radioT})
        connect(b, SIGNAL(pressed()), this, SLOT(pushUndo_OutFaderGrp()));
    for (COnOffButton* b : {radioU, radioV, radioW, radioX})
        connect(b, SIGNAL(pressed()), this, SLOT(pushUndo_OutMuteGrp()));
}
