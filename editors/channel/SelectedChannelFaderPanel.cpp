// The fader panel of the selected-channel window: the channel's output strip.
#include "editors/channel/SelectedChannel.h"
#include "editors/channel/SelectedChannelLook.h"

#include "qt3compat/qerasepixmap.h"
#include "widgets/CCompositeRouter.h"
#include "widgets/CDial.h"
#include "widgets/CFader.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CMeter.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"
#include "widgets/StateDisplayWidget.h"

#include <QFrame>
#include <QLabel>

using namespace SelectedChannelLook;
namespace {

// Where the panel places its controls; the panel pictures engrave their captions around
// these places. The left 72 pixels hold what every kind of channel has (the narrow window
// shows only them); the AUX sends of an input take the right part, two sends a row, the odd
// one on the left.
namespace G {

// Inside a 46 by 75 dial group: caption, knob, value.
const QRect kCaption(4, 1, 38, 10);
// The parts stack inside the 75 pixels of the group: the caption covers rows 1 to 10, the knob 13
// to 49 and the value 53 to 63.
const QRect kBigDial(4, 13, 37, 37);
const QRect kDialValue(1, 53, 44, 11);

const QRect kRouter(12, 22, 48, 55);
// The two routing keys share a row right below the router, with 2 pixels between them: 12 + 23 =
// 35, and the next starts at 37. The second ends at 60, like the router.
const QRect kStereoRouting(12, 78, 23, 11);
const QRect kPanRouting(37, 78, 23, 11);
const QRect kBusToStereoOn(4, 22, 39, 12); // in faderPanelSmall
const QRect kDirectOn(3, 3, 48, 11);       // in directBlankGroup
const QRect kDirectPatch(3, 17, 48, 15);
const QRect kAutoStatus(7, 3, 40, 14); // in autoBlankGroup
const QRect kSolo(3, 4, 48, 13);       // in blankSoloGroup
const QRect kOn(17, 281, 38, 14);
// The fader is placed relative to this scale: its y of 8 is row 307 of the panel. Moving the scale
// moves the fader with it, but not the meter, which has panel coordinates.
const QRect kFaderScale(4, 299, 52, 248);
const QRect kFader(14, 8, 24, 232); // in faderScaleState
const QRect kMeter(60, 315, 4, 216);
const QRect kFaderValue(6, 552, 60, 13);

// Two columns of 45 pixels make the width of 90, and two rows of 88 fit into the height of 177.
// The group starts below the row of AUX 7 and 8, whose pair indicator ends at row 356.
const QRect kAuxBlankGroup(75, 376, 90, 177);
constexpr int kSendLeft = 76;
constexpr int kSendTop = 12;
constexpr int kSendWidth = 45;
constexpr int kSendRow = 88;

// The top left corner of AUX n's place, in the coordinates of its parent (the panel for
// AUX 1 to 8, auxBlankGroup for AUX 9 to 12).
QPoint sendOrigin(int n)
{
    const int index = n - 1;
    const int column = index % 2;
    // The group's own x is taken off because its children count from its corner: 76 - 75 leaves 1.
    // A widget of AUX 9 to 12 placed with the panel as its parent would land among the upper
    // sends.
    if (n > 8)
        return {kSendLeft - kAuxBlankGroup.x() + column * kSendWidth,
                4 + ((index - 8) / 2) * kSendRow};
    return {kSendLeft + column * kSendWidth, kSendTop + (index / 2) * kSendRow};
}
QRect preButton(int n)
{
    // For AUX 2 this is (128, 22), 31 by 10. init_auxSendObj reads the place back from the button
    // for the on button and the PAN label, so a change here moves those too.
    return QRect(sendOrigin(n) + QPoint(7, 10), QSize(31, 10));
}
QRect sendDial(int n)
{
    // Centred in the column: 9 pixels on either side of the 27 make the 45 of a send.
    return QRect(sendOrigin(n) + QPoint(9, 23), QSize(27, 27));
}
QRect sendDisplay(int n)
{
    return QRect(sendOrigin(n) + QPoint(2, 58), QSize(41, 11));
}
// Under the displays of the pair whose odd AUX is n.
QRect pairIndicator(int n)
{
    // Spans both columns, 8 + 74 + 8 = 90 pixels, so it has to start from the odd AUX. From AUX 2
    // it would begin at 129 and run to 203, past the panel's width of 178.
    return QRect(sendOrigin(n) + QPoint(8, 72), QSize(74, 9));
}

} // namespace G

// A dial group: a plain frame that lets the panel picture show through.
QFrame* dialGroup(QWidget* parent, const char* name, const QRect& r)
{
    QFrame* f = groupFrame(parent, name, r);
    f->setMinimumSize(46, 75);
    return f;
}

// The caption of a pan or balance dial: white dot text on black, centred.
QLabel* caption(QWidget* parent, const char* name, const QRect& r)
{
    // The label starts without text; languageChangeFaderPanel puts in the translated caption.
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    FormLook::setColours(l, kWhite, QColor(0, 0, 0));
    FormLook::setFamily(l, FormLook::kDotFont3);
    l->setScaledContents(false);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return l;
}

// A 37 by 37 dial of the panel's pan, bus-to-stereo and balance groups.
CDial* bigDial(QWidget* parent, const char* name, int tableId)
{
    // The place is relative to a dial group, so the parent has to be one. The pan and balance
    // dials pass table 4; the bus-to-stereo level passes 5, like the sends and the fader.
    return dial(parent, name, G::kBigDial, tableId);
}

CDial* sendDial(QWidget* parent, const char* name, const QRect& r)
{
    // G::sendDial gives the place and this function of the same name makes the dial, so the G:: in
    // a call decides which is meant; preButton and pairIndicator are split in the same way.
    CDial* d = dial(parent, name, r, 5);
    d->setFocusPolicy(Qt::NoFocus);
    d->setNumDefaultKind(2);
    return d;
}

COnOffButton* preButton(QWidget* parent, const char* name, const QRect& r)
{
    return onOff(parent, name, r, "4783_CHax_4-4.png", "4781_CHax_4-2.png", "4784_CHax_4-5.png");
}

CLabelDisplay* dotDisplay(QWidget* parent, const char* name, const QRect& r)
{
    // The font is set after display has made the label, so that it replaces the one chosen there.
    CLabelDisplay* d = display(parent, name, r);
    FormLook::setFamily(d, FormLook::kDotFont3);
    return d;
}

} // namespace

// Creates and places the widgets of the strip. Most addresses, pictures and texts come from
// languageChangeFaderPanel and the signals from connectFaderPanel; both use the pointers
// unchecked, so this has to run before them. Several groups share one area, and Qt stacks a later
// sibling above an earlier one, so the order of creation decides what covers what.
void SelectedChannel::buildFaderPanel()
{
    faderPanel = FormLook::plainFrame(this, "faderPanel", QRect(843, 2, 178, 578));
    FormLook::setBackgroundPicture(faderPanel, "SelCHKarstelRight.png");
    faderPanel->setFocusPolicy(Qt::ClickFocus);

    // The same area is used again by faderPanelSmall and faderPanelSmallMatrix, which are made
    // later and so lie above this group when they are shown.
    dialGroup_9 = dialGroup(faderPanel, "dialGroup_9", QRect(14, 155, 46, 75));
    cDial1_11 = bigDial(dialGroup_9, "cDial1_11", 4);
    panTextLabel = caption(dialGroup_9, "panTextLabel", G::kCaption);
    valueLabel_11 = dotDisplay(dialGroup_9, "valueLabel_11", G::kDialValue);

    auxDisplay5_2 = display(faderPanel, "auxDisplay5_2", G::kFaderValue);
    FormLook::setTextColour(auxDisplay5_2, kWhite);

    // The object names matter here: init_auxSendObj finds "postButton", "auxDial" and "auxDisplay"
    // with the numbers 1 to 8 by name, not through these members.
    postButton1 = preButton(faderPanel, "postButton1", G::preButton(1));
    postButton2 = preButton(faderPanel, "postButton2", G::preButton(2));
    postButton3 = preButton(faderPanel, "postButton3", G::preButton(3));
    postButton4 = preButton(faderPanel, "postButton4", G::preButton(4));
    postButton5 = preButton(faderPanel, "postButton5", G::preButton(5));
    postButton6 = preButton(faderPanel, "postButton6", G::preButton(6));
    postButton7 = preButton(faderPanel, "postButton7", G::preButton(7));
    postButton8 = preButton(faderPanel, "postButton8", G::preButton(8));

    fPanButton = onOff(faderPanel, "fPanButton", G::kPanRouting, "4230_CH_17-1.png",
                       "4231_CH_17-2.png", "4232_CH_17-3.png");
    stereoButton_sc = onOff(faderPanel, "stereoButton_sc", G::kStereoRouting, "4210_CH_14-1.png",
                            "4211_CH_14-2.png", "4212_CH_14-3.png");

    auxDial1 = sendDial(faderPanel, "auxDial1", G::sendDial(1));
    auxDial2 = sendDial(faderPanel, "auxDial2", G::sendDial(2));
    auxDial3 = sendDial(faderPanel, "auxDial3", G::sendDial(3));
    auxDial4 = sendDial(faderPanel, "auxDial4", G::sendDial(4));
    auxDial5 = sendDial(faderPanel, "auxDial5", G::sendDial(5));
    auxDial6 = sendDial(faderPanel, "auxDial6", G::sendDial(6));
    auxDial7 = sendDial(faderPanel, "auxDial7", G::sendDial(7));
    auxDial8 = sendDial(faderPanel, "auxDial8", G::sendDial(8));

    sc_auxPair3 = pairIndicator(faderPanel, "sc_auxPair3", G::pairIndicator(3));
    sc_auxPair1 = pairIndicator(faderPanel, "sc_auxPair1", G::pairIndicator(1));
    sc_auxPair5 = pairIndicator(faderPanel, "sc_auxPair5", G::pairIndicator(5));
    sc_auxPair7 = pairIndicator(faderPanel, "sc_auxPair7", G::pairIndicator(7));

    CompositeRouter = new CCompositeRouter(faderPanel, "CompositeRouter");
    CompositeRouter->setGeometry(G::kRouter);
    FormLook::setTextColour(CompositeRouter, QColor(170, 255, 255));
    // The sizes add up to the router's place: two keys of 13, a gap of 12 and 5 on both sides make
    // 48 across; four rows of 12, three gaps of 2 and 1 for the header make 55 down.
    CompositeRouter->setNumChildren(8);
    CompositeRouter->setHeaderSpace(1);
    CompositeRouter->setMargin(5);
    CompositeRouter->setPaddingH(12);
    CompositeRouter->setPaddingV(2);
    CompositeRouter->setNumColumns(2);
    CompositeRouter->setChildSize(QSize(13, 12));

    auxDisplay2 = display(faderPanel, "auxDisplay2", G::sendDisplay(2));
    auxDisplay3 = display(faderPanel, "auxDisplay3", G::sendDisplay(3));
    auxDisplay4 = display(faderPanel, "auxDisplay4", G::sendDisplay(4));
    auxDisplay5 = display(faderPanel, "auxDisplay5", G::sendDisplay(5));
    auxDisplay6 = display(faderPanel, "auxDisplay6", G::sendDisplay(6));
    auxDisplay7 = display(faderPanel, "auxDisplay7", G::sendDisplay(7));
    auxDisplay8 = display(faderPanel, "auxDisplay8", G::sendDisplay(8));

    // The sends 9 to 12 are children of this group, so hiding it hides them together. Their places
    // are relative to it, which sendOrigin takes into account for numbers above 8.
    auxBlankGroup = FormLook::plainFrame(faderPanel, "auxBlankGroup", G::kAuxBlankGroup);
    FormLook::showAncestorBackground(auxBlankGroup);
    auxBlankGroup->setFocusPolicy(Qt::ClickFocus);
    postButton10 = preButton(auxBlankGroup, "postButton10", G::preButton(10));
    postButton12 = preButton(auxBlankGroup, "postButton12", G::preButton(12));
    auxDisplay10 = display(auxBlankGroup, "auxDisplay10", G::sendDisplay(10));
    auxDisplay12 = display(auxBlankGroup, "auxDisplay12", G::sendDisplay(12));
    postButton9 = preButton(auxBlankGroup, "postButton9", G::preButton(9));
    postButton11 = preButton(auxBlankGroup, "postButton11", G::preButton(11));
    auxDial9 = sendDial(auxBlankGroup, "auxDial9", G::sendDial(9));
    auxDial10 = sendDial(auxBlankGroup, "auxDial10", G::sendDial(10));
    auxDial11 = sendDial(auxBlankGroup, "auxDial11", G::sendDial(11));
    auxDial12 = sendDial(auxBlankGroup, "auxDial12", G::sendDial(12));
    sc_auxPair11 = pairIndicator(auxBlankGroup, "sc_auxPair11", G::pairIndicator(11));
    sc_auxPair9 = pairIndicator(auxBlankGroup, "sc_auxPair9", G::pairIndicator(9));
    auxDisplay9 = display(auxBlankGroup, "auxDisplay9", G::sendDisplay(9));
    auxDisplay11 = display(auxBlankGroup, "auxDisplay11", G::sendDisplay(11));

    // Covers the panel from (13, 12) to row 234, and with that the router, the two routing keys
    // and the pan group.
    faderPanelSmall = FormLook::plainFrame(faderPanel, "faderPanelSmall", QRect(13, 12, 47, 223));
    FormLook::setBackgroundPicture(faderPanelSmall, "SC_faderPanelSmall.png");
    faderPanelSmall->setFocusPolicy(Qt::ClickFocus);
    // At (1, 143) in the small panel, which is (14, 155) in the fader panel: exactly the place of
    // the pan group dialGroup_9.
    dialGroup_9_2 = dialGroup(faderPanelSmall, "dialGroup_9_2", QRect(1, 143, 46, 75));
    busToStereoLevDial = bigDial(dialGroup_9_2, "busToStereoLevDial", 5);
    busToStereoLevLabel = display(dialGroup_9_2, "busToStereoLevLabel", G::kDialValue);
    dialGroup_9_3 = dialGroup(faderPanelSmall, "dialGroup_9_3", QRect(1, 77, 46, 75));
    busToStereoPanLabel = dotDisplay(dialGroup_9_3, "busToStereoPanLabel", G::kDialValue);
    busToStereoPanDial = bigDial(dialGroup_9_3, "busToStereoPanDial", 4);
    onButton_2 = onOff(faderPanelSmall, "onButton_2", G::kBusToStereoOn, "3510_BRc_43-1.png",
                       "3511_BRc_43-2.png", "3512_BRc_43-3.png");

    onButton = onOff(faderPanel, "onButton", G::kOn, "4310_CH_22-1.png", "4311_CH_22-2.png",
                     "4312_CH_22-3.png");
    onButton->setOnStateTrigger(COnOffButton::buttonPush);
    // The same key with a grey on picture, shown instead while the channel is silenced.
    onButton_Gray = onOff(faderPanel, "onButton_Gray", G::kOn, "4310_CH_22-1.png",
                          "4311_CH_22-2.png", "4314_CH_22-5.png");
    // Both keys get the same trigger, so the grey one reacts to a press like the one it replaces.
    onButton_Gray->setOnStateTrigger(COnOffButton::buttonPush);

    blankSoloGroup = FormLook::plainFrame(faderPanel, "blankSoloGroup", QRect(9, 258, 54, 20));
    FormLook::showAncestorBackground(blankSoloGroup);
    soloButton = onOff(blankSoloGroup, "soloButton", G::kSolo, "4290_CH_21-1.png",
                       "4291_CH_21-2.png", "4292_CH_21-3.png");

    faderScaleState = new StateDisplayWidget(faderPanel, "faderScaleState");
    faderScaleState->setGeometry(G::kFaderScale);
    // As a child of the scale the fader is shown, hidden and moved together with it.
    Fader = new CFader(faderScaleState, "Fader");
    Fader->setGeometry(G::kFader);
    Fader->setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum));
    Fader->setCursor(Qt::ArrowCursor);
    // The real range comes with the binding; until then the fader rests at its bottom.
    Fader->setMaxValue(255);
    Fader->setValue(0);
    Fader->setThumbImage(FormPictures::picture("4320_CH_23-2.png"));
    Fader->setFlipValues(true);
    Fader->setTableId(5);
    Fader->setNumDefaultKind(2);

    channel_meter = new CMeter(faderPanel, "channel_meter");
    channel_meter->setGeometry(G::kMeter);
    // The numbers repeat the size in G::kMeter; both have to change together.
    FormLook::fixSize(channel_meter, 4, 216);
    channel_meter->setMeterImage(FormPictures::picture("SelCHMeter.png"));

    faderPanelSmallMatrix =
        FormLook::plainFrame(faderPanel, "faderPanelSmallMatrix", QRect(3, 12, 68, 225));
    FormLook::setBackgroundPicture(faderPanelSmallMatrix, "SC_faderSmallMatrix.png");
    Qt3::setBackgroundOrigin(faderPanelSmallMatrix, Qt3::WidgetOrigin);
    faderPanelSmallMatrix->setFocusPolicy(Qt::ClickFocus);
    // Lies at (15, 154) in the fader panel, about where the other two panels have their pan or
    // level dial.
    dialGroup_9_4 = dialGroup(faderPanelSmallMatrix, "dialGroup_9_4", QRect(12, 142, 46, 75));
    matrixBalanceText = caption(dialGroup_9_4, "matrixBalanceText", G::kCaption);
    matrixBalanceDial = bigDial(dialGroup_9_4, "matrixBalanceDial", 4);
    matrixBalanceLabel = dotDisplay(dialGroup_9_4, "matrixBalanceLabel", G::kDialValue);

    auxDisplay1 = display(faderPanel, "auxDisplay1", G::sendDisplay(1));
    // Has the same place as auxDisplay5_2 and is made later, so it lies above it.
    // connectFaderPanel writes the fader's value into this one.
    fader_display_sc = display(faderPanel, "fader_display_sc", G::kFaderValue);

    // Made after the two small panels and so above them, though it lies within their area, at rows
    // 102 to 136.
    directBlankGroup = FormLook::plainFrame(faderPanel, "directBlankGroup", QRect(9, 102, 54, 35));
    FormLook::showAncestorBackground(directBlankGroup);
    directButton = onOff(directBlankGroup, "directButton", G::kDirectOn, "4220_CH_15-1.png",
                         "4221_CH_15-2.png", "4222_CH_15-3.png");
    sourcePopup_2 = popup(directBlankGroup, "sourcePopup_2", G::kDirectPatch, 13);
    FormLook::setTextColour(sourcePopup_2, QColor(167, 207, 211));
    sourcePopup_2->setUndoEnable(false);

    autoBlankGroup = FormLook::plainFrame(faderPanel, "autoBlankGroup", QRect(9, 238, 54, 20));
    FormLook::showAncestorBackground(autoBlankGroup);
    w_auto = new StateDisplayWidget(autoBlankGroup, "w_auto");
    w_auto->setGeometry(G::kAutoStatus);
    FormLook::setBackgroundPicture(w_auto, "CH_20-4.png");
}

// Index i is AUX i + 1. languageChangeFaderPanel builds the addresses from the index, and
// connectFaderPanel matches dials with displays by it, so this list and the two below need the
// same order and length. The pointers are set by buildFaderPanel.
QList<CDial*> SelectedChannel::faderPanelSendDials() const
{
    return {auxDial1, auxDial2, auxDial3, auxDial4,  auxDial5,  auxDial6,
            auxDial7, auxDial8, auxDial9, auxDial10, auxDial11, auxDial12};
}

QList<CLabelDisplay*> SelectedChannel::faderPanelSendDisplays() const
{
    return {auxDisplay1, auxDisplay2, auxDisplay3, auxDisplay4,  auxDisplay5,  auxDisplay6,
            auxDisplay7, auxDisplay8, auxDisplay9, auxDisplay10, auxDisplay11, auxDisplay12};
}

QList<COnOffButton*> SelectedChannel::faderPanelPreButtons() const
{
    return {postButton1, postButton2, postButton3, postButton4,  postButton5,  postButton6,
            postButton7, postButton8, postButton9, postButton10, postButton11, postButton12};
}

// Sets the translated texts together with the pictures and the addresses that bind the controls to
// their parameters. The pointers are used without a check, so buildFaderPanel has to come first.
void SelectedChannel::languageChangeFaderPanel()
{
    panTextLabel->setText(tr("PAN"));
    setKnobPictures(cDial1_11, QStringLiteral("CH_19_strip.png"));
    cDial1_11->setNamedAddress(QStringLiteral("FEkInputChannelPan"));

    const QList<CDial*> sends = faderPanelSendDials();
    const QList<COnOffButton*> preButtons = faderPanelPreButtons();
    for (int i = 0; i < sends.size(); ++i) {
        // Addresses count from 1: index 0 gives "FEkInputAUX/kAUX1Level" and index 9
        // "FEkInputAUX/kAUX10Level".
        const int aux = i + 1;
        setKnobPictures(sends.at(i), QStringLiteral("CHgt_8_strip.png"));
        // The send takes its on switch as the alternative when it is given its level.
        sends.at(i)->setAltNamedAddress(QStringLiteral("FEkInputAUX/kAUX%1On").arg(aux));
        sends.at(i)->setNamedAddress(QStringLiteral("FEkInputAUX/kAUX%1Level").arg(aux));
        preButtons.at(i)->setNamedAddress(QStringLiteral("FEkInputAUX/kAUX%1Pre").arg(aux));
    }

    // The pair flag of the even AUX of each pair, at its fixed channel.
    const struct
    {
        // The two digits that start an address are the index of the even AUX from 0, in
        // hexadecimal: AUX 2 is 01, AUX 10 is 09 and AUX 12, with index 11, is 0B.
        StateDisplayWidget* indicator;
        const char* address;
    } pairs[] = {{sc_auxPair1, "01kAUXPair"}, {sc_auxPair3, "03kAUXPair"},
                 {sc_auxPair5, "05kAUXPair"}, {sc_auxPair7, "07kAUXPair"},
                 {sc_auxPair9, "09kAUXPair"}, {sc_auxPair11, "0BkAUXPair"}};
    for (const auto& pair : pairs) {
        pair.indicator->setImageList(QStringLiteral("4770_CHax_1-3.png;4770_CHax_1-2.png"));
        pair.indicator->setNamedAddress(QLatin1String(pair.address));
    }
    sc_auxPair11->setPathPrefix(QString());

    fPanButton->setNamedAddress(QStringLiteral("FEkInputRouting/kRoutingPan"));
    stereoButton_sc->setNamedAddress(QStringLiteral("FEkInputRouting/kRoutingStereo"));

    // The grid hands its address to the keys as it takes it: the prefix must be there first,
    // or every key binds the element's first switch, the stereo routing.
    CompositeRouter->setChildNamedAddressPrefix(QStringLiteral("kRoutingBus%1"));
    CompositeRouter->setNamedAddress(QStringLiteral("FEkInputRouting/"));
    // The off and on lists hold eight names, one for each key set by setNumChildren. The same
    // position means the same key in each list, so a change of order has to be made in all of
    // them.
    CompositeRouter->setOffImageList(
        QStringLiteral("4120_CH_6-1.png;4130_CH_7-1.png;4140_CH_8-1.png;4150_CH_9-1.png;"
                       "4160_CH_10-1.png;4170_CH_11-1.png;4180_CH_12-1.png;4190_CH_13-1.png"));
    CompositeRouter->setOnImageList(
        QStringLiteral("4122_CH_6-3.png;4132_CH_7-3.png;4142_CH_8-3.png;4152_CH_9-3.png;"
                       "4162_CH_10-3.png;4172_CH_11-3.png;4182_CH_12-3.png;4192_CH_13-3.png"));
    CompositeRouter->setTrackingImageList(QStringLiteral(
        "4121_CH_6-2.png;4131_CH_7-2.png;4141_CH_8-2.png;4151_CH_9-2.png;4161_CH_10-2.png;"
        "4171_CH_11-2.png;4181_CH_12-2.png;4191_CH_13-2.png;4192_CH_13-3.png"));
    // The second set names pictures for the same eight keys, in the same order.
    CompositeRouter->setOffImageList2(
        QStringLiteral("LY_RLOff_big.png;LY_RROff_big.png;LY_RLsOff_big.png;LY_RRsOff_big.png;"
                       "LY_RCOff_big.png;LY_RBsOff_big.png;LY_RLfeOff_big.png;LY_RSOff_big.png"));
    CompositeRouter->setOnImageList2(
        QStringLiteral("LY_RLON_big.png;LY_RROn_big.png;LY_RLsOn_big.png;LY_RRsOn_big.png;"
                       "LY_RCOn_big.png;LY_RBsOn_big.png;LY_RLfeOn_big.png;LY_RSOn_big.png"));
    CompositeRouter->setTrackingImageList2(QStringLiteral(
        "LY_RLDown_big.png;LY_RRDown_big.png;LY_RLsDown_big.png;LY_RRsDown_big.png;"
        "LY_RCDown_big.png;LY_RBsDown_big.png;LY_RLfeDown_big.png;LY_RSDown_big.png"));

    // Only a bus master feeds the stereo bus through these.
    setKnobPictures(busToStereoLevDial, QStringLiteral("CH_19_strip.png"));
    // Of the entries between the semicolons only the second names a parameter; the others end at
    // their prefix. The pan dial and the on key of this group follow the same pattern.
    busToStereoLevDial->setNamedAddress(
        QStringLiteral("FE;08FEkBusToStereo/kBusToStereoLevel;0CFE"));
    setKnobPictures(busToStereoPanDial, QStringLiteral("CH_19PAN_strip.png"));
    busToStereoPanDial->setNamedAddress(
        QStringLiteral("FE;08FEkBusToStereo/kBusToStereoPan;0CFE;"));
    onButton_2->setNamedAddress(QStringLiteral("FE;08FEkBusToStereo/kBusToStereoOn;0CFE;"));

    // The grey key stands in for the other and switches the same parameter.
    const QString on = fiveKind("ChannelOn");
    onButton->setNamedAddress(on);
    onButton_Gray->setNamedAddress(on);
    soloButton->setNamedAddress(
        QStringLiteral("FEkSetupSoloChOn/kSoloChOn;1CFEkSetupSoloMasterOn"));

    // The scale without, then with, the +10 dB top.
    faderScaleState->setImageList(QStringLiteral("SC_faderScale0.png;SC_faderScale10.png"));
    Fader->setNamedAddress(fiveKind("Fader"));
    channel_meter->setNamedAddress(fiveKindMeter("kMeterChannel"));

    matrixBalanceText->setText(tr("BAL"));
    setKnobPictures(matrixBalanceDial, QStringLiteral("CH_19_strip.png"));
    // Five entries, of which the last two name a balance parameter: the fourth that of a matrix,
    // the fifth that of the stereo bus.
    matrixBalanceDial->setNamedAddress(
        QStringLiteral("FE;08FE;0CFE;08FEkMatrixBalance/kBalance;02FEkStereoBalance/kBalance"));

    directButton->setNamedAddress(QStringLiteral("FEkInputRouting/kRoutingDirect"));
    // The text is set before the address, so that it cannot overwrite a text that arrives with the
    // binding.
    sourcePopup_2->setText(tr("NONE"));
    sourcePopup_2->setNamedAddress(QStringLiteral("FEkDirectOut/kDirectOutIndex"));

    // The pictures are not in the order of their file numbers. Keep the order, because a picture
    // is chosen by its position in the list.
    w_auto->setImageList(
        QStringLiteral("CH_20-1.png;CH_20-4.png;CH_20-5.png;CH_20-3.png;CH_20-2.png;CH_20-8.png"));
    w_auto->setNamedAddress(fiveKind("AutoStatus", "kAutoStatus"));
}

// Lets each dial and the fader write their value as text into the display that belongs to them.
// Call it once, after buildFaderPanel: Qt adds a further connection on each call, and a second one
// would set every text twice.
void SelectedChannel::connectFaderPanel()
{
    const QList<CDial*> sends = faderPanelSendDials();
    const QList<CLabelDisplay*> displays = faderPanelSendDisplays();
    // Dial and display are matched by index, so index 4 connects auxDial5 with auxDisplay5. The
    // connection stays while init_auxSendObj's widgets replace the display, so its text still
    // follows the dial while hidden.
    for (int i = 0; i < sends.size(); ++i)
        connect(sends.at(i), SIGNAL(textualValueChange(QString)), displays.at(i),
                SLOT(setText(QString)));
    connect(cDial1_11, SIGNAL(textualValueChange(QString)), valueLabel_11, SLOT(setText(QString)));
    connect(busToStereoLevDial, SIGNAL(textualValueChange(QString)), busToStereoLevLabel,
            SLOT(setText(QString)));
    connect(busToStereoPanDial, SIGNAL(textualValueChange(QString)), busToStereoPanLabel,
            SLOT(setText(QString)));
    connect(matrixBalanceDial, SIGNAL(textualValueChange(QString)), matrixBalanceLabel,
            SLOT(setText(QString)));
    connect(Fader, SIGNAL(textualValueChange(QString)), fader_display_sc, SLOT(setText(QString)));
}
