/*
 * Edits the surround pan of one input channel: its position, divergence and LFE level. The
 * constructor builds and connects the controls, languageChange gives them their server addresses,
 * and postInitialize binds them to the server and a channel, once. HARDWARE holds the current
 * channel, which the step keys and the channel popup change. The scene's surround mode decides in
 * stereoModeChange which speakers are shown, and setLabels writes the bus of each beside it. The
 * speaker keys end in setCoordinate, which writes both coordinates as one jump that can be undone.
 */
#include "editors/setup/SurroundEditor.h"

#include "ElementNumbers.h"
#include "imagewidgets/CSurroundPanel.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "server/TNameObserver.h"
#include "widgets/CDial.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/CSurround.h"
#include "widgets/ChannelListTable.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"

#include <QLabel>

#include <utility>
#include <vector>

namespace {

const QColor kLabelText(165, 207, 211);
const QColor kValueBackground(49, 50, 119);
const QColor kChannelText(255, 170, 0);
const QColor kFieldBackground(31, 31, 34);

// The parameters of the pan position, and the input channels that have them.
constexpr int kSurroundX = 5;
constexpr int kSurroundY = 6;
// Channels count from 0, so 0 to 39 are the 40 inputs; a higher number is a channel without a
// surround pan here.
constexpr int kLastInputChannel = 39;

// The channel list's tables: horizontal order, then vertical pairing order.
constexpr int kChannelListTable = 130;

// The outermost pan coordinate the speaker keys write. The sign gives the side: positive x is
// right and positive y is front, so front left is -63, 63 and rear centre is 0, -63.
constexpr int kEdge = 63;

const char kNameAddress[] =
    "FEkInputChannelName/kChannelNameShort1;08FEkBusModuleName/kBusModuleNameShort1;"
    "0CFEkAUXModuleName/kAUXModuleNameShort1;08FEkMatrixModuleName/kMatrixModuleNameShort1;"
    "02FEkStereoOutModuleName/kStOutModuleNameShort1";
// The name observer's two-name form: a short name, then the long one.
constexpr int kNameFirst = 0;
constexpr int kNameLast = 19;

using FormPictures::button;
using FormPictures::picture;

// A key that acts on its press and stays off: the speaker keys and the channel steps.
COnOffButton* momentaryKey(QWidget* parent, const char* name, const QRect& r, const char* off,
                           const char* down)
{
    // The down picture is passed twice, for the pushed and for the on state, since a key that
    // never latches needs no third picture.
    COnOffButton* b = button(parent, name, r, off, down, down);
    b->setCheckable(false);
    return b;
}

// A speaker key: the surround mode alone shows or hides it, also when a change of channel
// binds the window again (which would show every key that has no parameter of its own).
COnOffButton* speakerKey(QWidget* parent, const char* name, const QRect& r, const char* off,
                         const char* down)
{
    COnOffButton* b = momentaryKey(parent, name, r, off, down);
    b->setDisableAutoHide(true);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QRect& r, const QColor& text,
              const QColor& background)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    l->setAlignment(Qt::AlignCenter);
    FormLook::setColours(l, text, background);
    return l;
}

CLabelDisplay* valueDisplay(QWidget* parent, const char* name, const QRect& r)
{
    auto* d = new CLabelDisplay(parent, name);
    d->setGeometry(r);
    d->setAlignment(Qt::AlignCenter);
    d->setTextFormat(Qt::PlainText);
    FormLook::setColours(d, kLabelText, kValueBackground);
    return d;
}

// frames is the number of sub-images in the dial's picture strip, 31 for the two divergence dials
// and 32 for the LFE dial. The strip itself and the server address come later, in languageChange.
CDial* dial(QWidget* parent, const char* name, const QRect& r, int frames)
{
    auto* d = new CDial(parent, name);
    d->setGeometry(r);
    d->setMaximum(63);
    d->setnSubImages(frames);
    d->setImageLookup(true);
    return d;
}

CPopup* popup(QWidget* parent, const char* name, const QRect& r, const QSize& cell,
              const QColor& text, const QColor& background)
{
    auto* p = new CPopup(parent, name);
    p->setGeometry(r);
    p->setLabelSize(cell);
    p->setFlat(true);
    FormLook::setColours(p, text, background);
    p->setFont(parent->font());
    return p;
}

} // namespace

SurroundEditor::SurroundEditor(QWidget* parent, const char* name, Qt3::WFlags f)
    : QWidget(parent, Qt3::windowFlags(f))
{
    setObjectName(QString::fromLatin1(name ? name : "SurroundEditor"));
    // In Qt, deletion on close is a widget attribute and not a window flag, so this bit of f is
    // applied apart from the flags given to QWidget.
    Qt3::applyWidgetFlags(this, f & Qt3::WDestructiveClose);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(kWidth, kHeight);
    QFont font8 = font();
    font8.setFamily(FormLook::kDotFont1);
    font8.setPointSize(8);
    // Has to be set before the children are made: popup() copies its parent's font at that moment,
    // and the name field starts from its own inherited font.
    setFont(font8);

    se_surroundPanel = new CSurroundPanel(this, "se_surroundPanel");
    se_surroundPanel->setGeometry(1, 1, kWidth, kHeight);
    se_surroundPanel->setImageSt(picture("13201_St.png"));
    se_surroundPanel->setImage31(picture("13202_31.png"));
    se_surroundPanel->setImage51(picture("13203_51.png"));
    se_surroundPanel->setImage61(picture("13204_61.png"));
    FormLook::setBackgroundPicture(se_surroundPanel, "13201_St.png");
    se_surroundPanel->setSorroundMode(SurroundMode::T6_1Channel);
    // All controls are made as children of the panel and not of the window, which lets
    // postInitialize move them to a channel together by assigning the panel.
    QWidget* panel = se_surroundPanel;

    // The channel selector at the top left: steps, the list with the name under it.
    se_channel_prev = momentaryKey(panel, "se_channel_prev", QRect(14, 28, 20, 18),
                                   "4110_CH_2-1.png", "4111_CH_2-2.png");
    se_channel_next = momentaryKey(panel, "se_channel_next", QRect(94, 28, 20, 18),
                                   "4112_CH_3-1.png", "4113_CH_3-2.png");

    HARDWARE = new CHardwareWidget(panel, "HARDWARE");
    // The widget ignores the name it is built with; tests and scripts find it by this one.
    HARDWARE->setObjectName(QStringLiteral("HARDWARE"));
    // One pixel in size, because it is here to hold the current channel and not to be looked at.
    HARDWARE->setGeometry(1, 1, 1, 1);
    HARDWARE->setOnlyInputs(true);

    se_div_dial = dial(panel, "se_div_dial", QRect(347, 192, 37, 37), 31);
    textLabel1 = label(panel, "textLabel1", QRect(104, 404, 80, 14), Qt::white, kValueBackground);
    se_divr_dial = dial(panel, "se_divr_dial", QRect(347, 276, 37, 37), 31);
    // stereoModeChange alone decides whether this dial shows, as with the speaker keys, because
    // the second divergence belongs to 6.1.
    se_divr_dial->setDisableAutoHide(true);

    se_div_link = button(panel, "se_div_link", QRect(340, 346, 52, 16), "SurroundDivLinkOff.png",
                         "SurroundDivLinkPush.png", "SurroundDivLinkOn.png");
    se_div_link->setDisableAutoHide(true);
    // The link key records no undo step of its own; postInitialize connects its click to the
    // server's killUndo instead.
    se_div_link->setUndoEnable(false);

    se_surround_widget = new CSurround(panel, "se_surround_widget");
    se_surround_widget->setGeometry(44, 130, 201, 201);
    se_surround_widget->setPixmapBgnd(picture("6710_SE_5-1.png"));
    se_surround_widget->setPixmapMain(picture("6711_SE_5-2.png"));

    // The speakers: front ones above the field, rear ones below it.
    const QRect frontLeft(30, 98, 28, 24), frontCentre(130, 98, 28, 24),
        frontRight(231, 98, 28, 24);
    // The three columns are centred on the left edge, middle and right edge of the field, which is
    // 201 wide from x 44: 30 + 14 = 44, 130 + 14 = 144 and 231 + 14 = 245. Each rear place is used
    // twice, for a speaker key and for the key shown when the mode has no speaker there.
    const QRect rearLeft(30, 338, 28, 24), rearCentre(130, 338, 28, 24),
        rearRight(231, 338, 28, 24);
    se_TOPCENTER =
        speakerKey(panel, "se_TOPCENTER", frontCentre, "speaker.png", "speaker_Down.png");
    se_TOPRIGHT = speakerKey(panel, "se_TOPRIGHT", frontRight, "speaker.png", "speaker_Down.png");
    se_BOTTOMRIGHT =
        speakerKey(panel, "se_BOTTOMRIGHT", rearRight, "speaker_rear.png", "speaker_rear_Down.png");
    se_BOTTOMLEFT =
        speakerKey(panel, "se_BOTTOMLEFT", rearLeft, "speaker_rear.png", "speaker_rear_Down.png");
    se_BOTTOMCENTER = speakerKey(panel, "se_BOTTOMCENTER", rearCentre, "speaker_rear.png",
                                 "speaker_rear_Down.png");
    se_TOPLEFT = speakerKey(panel, "se_TOPLEFT", frontLeft, "speaker.png", "speaker_Down.png");

    txt_LFE = label(panel, "txt_LFE", QRect(310, 92, 112, 12), kLabelText, kValueBackground);
    se_lfe_display = valueDisplay(panel, "se_lfe_display", QRect(326, 148, 80, 12));
    se_div_display = valueDisplay(panel, "se_div_display", QRect(326, 232, 80, 12));
    se_divr_display = valueDisplay(panel, "se_divr_display", QRect(326, 316, 80, 12));

    // Each speaker's bus label beside its key, wide enough for "Ls (BUS 8)".
    const QSize labelSize(90, 12);
    // Each label is centred on its speaker key, half its width of 90 to the left of the key's
    // middle: 44 - 45 = -1, 144 - 45 = 99 and 245 - 45 = 200. A change of labelSize needs new x
    // positions.
    txt_Ls = label(panel, "txt_Ls", QRect(QPoint(-1, 366), labelSize), kLabelText, Qt::black);
    txt_Bs = label(panel, "txt_Bs", QRect(QPoint(99, 366), labelSize), kLabelText, Qt::black);
    txt_Rs = label(panel, "txt_Rs", QRect(QPoint(200, 366), labelSize), kLabelText, Qt::black);
    txt_L = label(panel, "txt_L", QRect(QPoint(-1, 82), labelSize), kLabelText, Qt::black);
    txt_R = label(panel, "txt_R", QRect(QPoint(200, 82), labelSize), kLabelText, Qt::black);
    txt_C = label(panel, "txt_C", QRect(QPoint(99, 82), labelSize), kLabelText, Qt::black);

    se_stereo_mode_popup = popup(panel, "se_stereo_mode_popup", QRect(334, 40, 64, 18),
                                 QSize(48, 16), kLabelText, kValueBackground);
    se_stereo_mode_popup->setColumnsCount(2);
    // The order is the mode number that selectionChanged reports and stereoModeChange switches on:
    // 0 is STEREO, 1 is 3-1, 2 is 5.1 and 3 is 6.1. The list in languageChange has to keep the
    // same order.
    se_stereo_mode_popup->setLabels(QStringLiteral("STEREO;3-1;5.1;6.1"));

    se_channelPopup = popup(panel, "se_channelPopup", QRect(36, 29, 56, 16), QSize(51, 16),
                            kChannelText, kFieldBackground);
    // Holds until postInitialize chooses the table that suits the pair modes.
    se_channelPopup->setTableId(kChannelListTable);
    se_channelPopup->setColumnsCount(8);

    se_lfe_dial = dial(panel, "se_lfe_dial", QRect(347, 108, 37, 37), 32);
    se_lfe_dial->setTableId(508);

    chName_display = new CNameEditor(panel, "chName_display");
    chName_display->setGeometry(14, 50, 100, 16);
    {
        QFont f = chName_display->font();
        f.setFamily(FormLook::kDotFont3);
        f.setBold(true);
        chName_display->setFont(f);
    }
    chName_display->setMaxLength(16);
    chName_display->setAlignment(Qt::AlignCenter);
    chName_display->setFrame(false);
    chName_display->setFocusPolicy(Qt::ClickFocus);
    FormLook::setColours(chName_display, kLabelText, kFieldBackground);

    // Rear places without a speaker write the same corners as the rear speaker keys.
    se_BOTTOMRIGHT_2 =
        speakerKey(panel, "se_BOTTOMRIGHT_2", rearRight, "NoSpeaker.png", "NoSpeaker_Down.png");
    se_BOTTOMLEFT_2 =
        speakerKey(panel, "se_BOTTOMLEFT_2", rearLeft, "NoSpeaker.png", "NoSpeaker_Down.png");
    se_BOTTOMCENTER_2 =
        speakerKey(panel, "se_BOTTOMCENTER_2", rearCentre, "NoSpeaker.png", "NoSpeaker_Down.png");

    languageChange();
    resize(minimumSizeHint().expandedTo(QSize(kWidth, kHeight)));

    // The channel travels both ways: the step keys move HARDWARE, which moves the popup's
    // selection, and a choice in the popup goes back to HARDWARE. The other methods therefore ask
    // HARDWARE first for the channel.
    connect(HARDWARE, &CHardwareWidget::channelChanged, se_channelPopup, &CPopup::setSelection);
    connect(se_channel_next, &QAbstractButton::pressed, HARDWARE, &CHardwareWidget::nextChannel);
    connect(se_channel_prev, &QAbstractButton::pressed, HARDWARE, &CHardwareWidget::prevChannel);
    // One choice of mode goes to two places: the panel changes its picture, and this window
    // changes its speakers and labels.
    connect(se_stereo_mode_popup, qOverload<int>(&CPopup::selectionChanged), se_surroundPanel,
            &CSurroundPanel::changeSurroundMode);
    connect(se_stereo_mode_popup, qOverload<int>(&CPopup::selectionChanged), this,
            &SurroundEditor::stereoModeChange);
    connect(HARDWARE, &CHardwareWidget::channelCustomName, chName_display, &CNameEditor::setText);
    connect(se_lfe_dial, SIGNAL(textualValueChange(QString)), se_lfe_display,
            SLOT(setText(QString)));
    // QLabel::setNum would pass the display's own drawing by.
    connect(se_div_dial, &QDial::valueChanged, se_div_display,
            [this](int v) { se_div_display->setText(QString::number(v)); });
    connect(se_divr_dial, &QDial::valueChanged, se_divr_display,
            [this](int v) { se_divr_display->setText(QString::number(v)); });
    connect(se_channelPopup, qOverload<int>(&CPopup::selectionChanged), HARDWARE,
            &CHardwareWidget::changeChannel);
    connect(se_surround_widget, &CSurround::textualPositionChange, textLabel1, &QLabel::setText);
    const std::pair<COnOffButton*, void (SurroundEditor::*)()> presets[] = {
        {se_TOPLEFT, &SurroundEditor::setTOPLEFT},
        {se_TOPRIGHT, &SurroundEditor::setTOPRIGHT},
        {se_TOPCENTER, &SurroundEditor::setTOPCENTER},
        {se_BOTTOMLEFT, &SurroundEditor::setBOTTOMLEFT},
        {se_BOTTOMRIGHT, &SurroundEditor::setBOTTOMRIGHT},
        {se_BOTTOMCENTER, &SurroundEditor::setBOTTOMCENTER},
        {se_BOTTOMLEFT_2, &SurroundEditor::setBOTTOMLEFT},
        {se_BOTTOMRIGHT_2, &SurroundEditor::setBOTTOMRIGHT},
        {se_BOTTOMCENTER_2, &SurroundEditor::setBOTTOMCENTER},
    };
    for (const auto& [key, slot] : presets)
        connect(key, &QAbstractButton::pressed, this, slot);
    // Comes last because it fixes the window at the size reached by the resize above.
    init();
}

SurroundEditor::~SurroundEditor() = default;

void SurroundEditor::init()
{
    m_server = nullptr;
    // Stays on top until the editor factory opens it in the workspace.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(size());
    m_pairModeNotifier[0] = m_pairModeNotifier[1] = nullptr;
}

// Does more than set texts: the dials get their pictures, and the dials, link key, field and mode
// popup get their server addresses here. It therefore has to run before the window is bound.
void SurroundEditor::languageChange()
{
    setWindowTitle(tr("Surround Editor"));
    // The picture names and addresses pass through tr() like the texts, so a translation has to
    // leave them unchanged or the dial loses its picture or its parameter.
    const struct
    {
        CDial* dial;
        const char* images;
        const char* address;
    } dials[] = {
        {se_div_dial, "CH_19_strip.png", "FEkInputSurround/kSurroundDiv"},
        {se_divr_dial, "CH_19_strip.png", "FEkInputSurround/kSurroundDivRear"},
        {se_lfe_dial, "SE_LFE_strip.png", "FEkInputSurround/kSurroundLFE"},
    };
    for (const auto& d : dials) {
        d.dial->setImageList(tr(d.images));
        d.dial->setPathPrefix(tr("images/"));
        d.dial->setAltNamedAddress(QString());
        d.dial->setNamedAddress(tr(d.address));
    }
    se_div_link->setNamedAddress(tr("FEkInputSurround/kSurroundDivLink"));
    se_surround_widget->setNamedAddress(tr("FEkInputSurround"));
    textLabel1->setText(tr("C C"));
    txt_LFE->setText(tr("L"));
    txt_Ls->setText(tr("Ls"));
    txt_Bs->setText(tr("Bs"));
    txt_Rs->setText(tr("Rs"));
    txt_L->setText(tr("L"));
    txt_R->setText(tr("R"));
    txt_C->setText(tr("C"));
    // These keys are drawn from pictures alone and carry no text.
    for (COnOffButton* b : {se_channel_prev, se_channel_next, se_div_link, se_TOPCENTER,
                            se_TOPRIGHT, se_BOTTOMRIGHT, se_BOTTOMLEFT, se_BOTTOMCENTER, se_TOPLEFT,
                            se_BOTTOMRIGHT_2, se_BOTTOMLEFT_2, se_BOTTOMCENTER_2})
        b->setText(QString());
    se_stereo_mode_popup->setText(tr("Mak"));
    se_stereo_mode_popup->setLabels(tr("STEREO;3-1;5.1;6.1"));
    se_stereo_mode_popup->setNamedAddress(tr("00kSceneSurroundMode/kSurroundMode"));
    se_channelPopup->setText(tr("CH1"));
}

// Binds the window to the server once. A later call finds m_server set and returns, so that the
// notifiers and connections are not made a second time, which would run each slot twice.
void SurroundEditor::postInitialize(TMemAPIBasic& server)
{
    if (m_server)
        return;
    m_nameObserver = nullptr;
    // Set before stereoModeChange is called, because setLabels returns without writing a bus
    // number while there is no server.
    m_server = &server;

    stereoModeChange(server.getIndParam(kSceneSurroundMode, 0, 0));
    CSimpleNotifier::Create(server, this, QStringLiteral("00kSceneSurroundMode/kSurroundMode"), 0,
                            SLOT(stereoModeChange(int)));

    // The pan exists for channels 0 to 39, so a window standing on channel 45, for example, is
    // moved to channel 0. The local copy is changed along with HARDWARE because the assignments
    // below use it.
    int channel = HARDWARE->currentChannel();
    if (channel > kLastInputChannel) {
        HARDWARE->setOwnChannel(0);
        channel = 0;
    }

    m_nameObserver =
        new TNameObserver(this, QString::fromLatin1(kNameAddress), kNameFirst, kNameLast);
    // Connected before the observer gets its channel, so that a name reported during the
    // assignment is not missed.
    connect(m_nameObserver, &TNameObserver::nameChange, this, &SurroundEditor::chName_bridge);
    connect(chName_display, &CNameEditor::acceptEdit, this, &SurroundEditor::handle_fixNameEdit);
    connect(chName_display, &CNameEditor::abortEdit, this, &SurroundEditor::handle_abortNameEdit);
    server.assignServerChannel(m_nameObserver, channel);
    // Every control of the window on its channel, not only the field: the window was bound on
    // channel 0 when it was made, and the dials would otherwise show and change that channel's
    // divergence and LFE beside this channel's pan.
    server.assignServerChannel(se_surroundPanel, channel);

    // One address for each surround mode that has speakers. observer_helper makes eight notifiers
    // for each, 24 in all, so the labels follow a new bus assignment in whichever mode it was
    // made.
    for (const char* address :
         {"kSetupSurrBusAssign/kSurr31BusAssign", "kSetupSurrBusAssign/kSurr51BusAssign",
          "kSetupSurrBusAssign/kSurr61BusAssign"})
        observer_helper(server, QString::fromLatin1(address), this);

    // Each reports its value once bound; the second's report sets the channel list up.
    m_pairModeNotifier[0] =
        CSimpleNotifier::Create(server, this, QStringLiteral("00kScenePairMode/kPairMode"), 0,
                                SLOT(handle_pairModeChanged()));
    m_pairModeNotifier[1] =
        CSimpleNotifier::Create(server, this, QStringLiteral("01kScenePairMode/kPairMode"), 0,
                                SLOT(handle_pairModeChanged()));

    server.assignServerChannel(se_channelPopup, channel);
    // Replaces the fixed table from the constructor with the one for the current pair modes.
    se_channelPopup->setTableId(channelListTable());

    se_stereo_mode_popup->popupKind = CPopup::kSurroundModeSelector;
    se_channelPopup->popupKind = CPopup::kChannelSelector;
    se_channelPopup->setButtonTextColor(kChannelText);
    connect(se_div_link, &QAbstractButton::clicked, &server, qOverload<>(&TMemAPIBasic::killUndo));
    se_channelPopup->setColumnsCount(8);
}

// Works out the channel list's table from the two pair modes. A notifier that does not exist yet
// counts as mode 0, so the method can be called at any stage of the binding.
int SurroundEditor::channelListTable() const
{
    const int first = m_pairModeNotifier[0] ? m_pairModeNotifier[0]->value() : 0;
    const int second = m_pairModeNotifier[1] ? m_pairModeNotifier[1]->value() : 0;
    return ChannelListTable::forPairMode(m_server, kChannelListTable, first, second);
}

void SurroundEditor::stereoModeChange(int v)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             se_divr_dial, se_divr_display, se_div_link, txt_L, txt_C, txt_R, txt_Ls, txt_Bs,
             txt_Rs, txt_LFE, se_TOPLEFT, se_TOPCENTER, se_TOPRIGHT, se_BOTTOMLEFT, se_BOTTOMCENTER,
             se_BOTTOMRIGHT, se_BOTTOMLEFT_2, se_BOTTOMCENTER_2, se_BOTTOMRIGHT_2})
        w->hide();

    struct Label
    {
        const char* format;
        QLabel* label;
        // The speaker's number as the bus assignment stores it, which depends on the mode: the
        // centre is 2 in 3-1 but 4 in 5.1 and 6.1.
        int speaker;
    };
    std::vector<Label> labels;
    std::vector<QWidget*> keys;
    switch (v) {
    case 1:
        // The single surround speaker of 3-1 sits at the rear centre and borrows the Bs label with
        // an "S" text. The two rear corners get the keys without a speaker, so the pan can still
        // jump there.
        labels = {{"L (BUS %1)", txt_L, 0},
                  {"C (BUS %1)", txt_C, 2},
                  {"R (BUS %1)", txt_R, 1},
                  {"S (BUS %1)", txt_Bs, 3}};
        keys = {se_TOPLEFT,      se_TOPCENTER,    se_TOPRIGHT,
                se_BOTTOMCENTER, se_BOTTOMLEFT_2, se_BOTTOMRIGHT_2};
        break;
    case 2:
        // 5.1 has rear corners but no rear centre, so that place gets the key without a speaker.
        // The LFE has a bus label but no key, because it is not a position in the field.
        labels = {{"L (BUS %1)", txt_L, 0},   {"C (BUS %1)", txt_C, 4},   {"R (BUS %1)", txt_R, 1},
                  {"Ls (BUS %1)", txt_Ls, 2}, {"Rs (BUS %1)", txt_Rs, 3}, {"(BUS %1)", txt_LFE, 5}};
        keys = {se_TOPLEFT,    se_TOPCENTER,   se_TOPRIGHT,
                se_BOTTOMLEFT, se_BOTTOMRIGHT, se_BOTTOMCENTER_2};
        break;
    case 3:
        // The rear centre takes speaker number 5 here, which moves the LFE from 5 in 5.1 to 6.
        labels = {{"L (BUS %1)", txt_L, 0},   {"C (BUS %1)", txt_C, 4},
                  {"R (BUS %1)", txt_R, 1},   {"Ls (BUS %1)", txt_Ls, 2},
                  {"Bs (BUS %1)", txt_Bs, 5}, {"Rs (BUS %1)", txt_Rs, 3},
                  {"(BUS %1)", txt_LFE, 6}};
        keys = {se_TOPLEFT,    se_TOPCENTER,    se_TOPRIGHT,
                se_BOTTOMLEFT, se_BOTTOMCENTER, se_BOTTOMRIGHT};
        break;
    default:
        // Stereo, or a mode the console does not have: no speakers.
        break;
    }
    for (const Label& l : labels) {
        l.label->show();
        setLabels(l.format, *l.label, l.speaker);
    }
    for (QWidget* k : keys)
        k->show();

    // Mode 3, 6.1, is the one mode with a second divergence, and so the one with something to
    // link.
    const bool rear = v == 3;
    se_divr_dial->setVisible(rear);
    se_divr_dial->setDisableDblBuffering(rear);
    se_divr_display->setVisible(rear);
    se_divr_dial->setEnabled(rear);
    se_div_link->setEnabled(rear);
    se_div_link->setVisible(rear);
}

// Writes into lbl the bus that carries speaker id in the console's current mode, by searching the
// mode's buses for one assigned to that id. In 5.1, with id 4 and the format "C (BUS %1)", a match
// at index 2 gives "C (BUS 3)", as buses count from 0 but are shown from 1. The first match wins.
// With no server, no surround mode, an id outside the mode or no matching bus, the label keeps its
// text.
void SurroundEditor::setLabels(const char* s, QLabel& lbl, int id)
{
    if (!m_server)
        return;
    int parameter = 0;
    int buses = 0;
    int highest = 0;
    switch (m_server->getIndParam(kSceneSurroundMode, 0, 0)) {
    case 1:
        parameter = 0, buses = 4, highest = 3;
        break;
    case 2:
        parameter = 1, buses = 6, highest = 5;
        break;
    case 3:
        parameter = 2, buses = 7, highest = 6;
        break;
    default:
        return;
    }
    // The highest id differs by mode: 6, the LFE of 6.1, is out of range in 5.1, which ends at 5.
    if (id < 0 || id > highest)
        return;
    for (int bus = 0; bus < buses; ++bus)
        if (m_server->getIndParam(kSetupSurrBusAssign, parameter, bus) == id) {
            lbl.setText(tr(s).arg(bus + 1));
            return;
        }
}

// Called by the bus assignment notifiers, so the argument is an assignment and not a mode. That is
// why it is ignored and the mode is read from the server before the labels are written again.
void SurroundEditor::handle_surroundModeChange(int)
{
    if (m_server)
        stereoModeChange(m_server->getIndParam(kSceneSurroundMode, 0, 0));
}

// Finds the input channel to write to, or -1 if there is none. HARDWARE is asked first; if it
// stands beyond the inputs, the popup's selection is taken. With HARDWARE at 45 and the popup at 7
// the answer is 7, and with both at 45 it is -1.
int SurroundEditor::inputChannel() const
{
    int channel = HARDWARE->currentChannel();
    if (channel > kLastInputChannel)
        channel = se_channelPopup->currentSelection();
    return channel >= 0 && channel <= kLastInputChannel ? channel : -1;
}

// Jumps the pan of the current input channel to x, y. Every case in which nothing would change is
// sorted out before the undo object is pushed, so a step on the undo stack stands for a real move.
void SurroundEditor::setCoordinate(int x, int y)
{
    if (!m_server)
        return;
    // A window on no input channel writes nothing, and so has nothing to undo.
    const int channel = inputChannel();
    if (channel < 0)
        return;
    // A key that would not move the pan leaves no undo step that does nothing.
    if (m_server->getIndParam(kInputSurround, kSurroundX, channel) == x &&
        m_server->getIndParam(kInputSurround, kSurroundY, channel) == y)
        return;
    // Saved before the writes, so that the undo object holds the old position.
    if (se_surround_widget)
        m_server->pushUndoObject(m_server->save4undo(se_surround_widget, 0), true, true, false);
    // Written as a bound control writes, so that the console moves with the editor; the two
    // writes are one jump, which no other view is to see half done.
    m_server->lock();
    m_server->prohibitNotifications();
    m_server->setIndParam(kInputSurround, kSurroundX, channel, x, TMemAPIBasic::dirtyAllFlags(),
                          TMemAPIBasic::kPost);
    m_server->setIndParam(kInputSurround, kSurroundY, channel, y, TMemAPIBasic::dirtyAllFlags(),
                          TMemAPIBasic::kPost);
    // Released in the reverse order of taking. A return added between the lock and these two lines
    // would leave the server locked and its notifications held back.
    m_server->permitNotifications();
    m_server->unlock();
}

void SurroundEditor::setTOPLEFT()
{
    setCoordinate(-kEdge, kEdge);
}

void SurroundEditor::setTOPCENTER()
{
    setCoordinate(0, kEdge);
}

void SurroundEditor::setTOPRIGHT()
{
    setCoordinate(kEdge, kEdge);
}

// Serves both keys of the rear right place: the speaker key in 5.1 and 6.1, and the key without a
// speaker in 3-1. The rear left slot does the same.
void SurroundEditor::setBOTTOMRIGHT()
{
    setCoordinate(kEdge, -kEdge);
}

// Reached from the speaker key in 3-1 and 6.1 and from the key without a speaker in 5.1.
void SurroundEditor::setBOTTOMCENTER()
{
    setCoordinate(0, -kEdge);
}

void SurroundEditor::setBOTTOMLEFT()
{
    setCoordinate(-kEdge, -kEdge);
}

// Gives the channel popup the list that suits the new pair modes. It does nothing until both
// notifiers exist, since the table depends on the two values together.
void SurroundEditor::handle_pairModeChanged()
{
    if (!m_pairModeNotifier[0] || !m_pairModeNotifier[1])
        return;
    int channel = HARDWARE->currentChannel();
    se_channelPopup->setTableId(channelListTable());
    if (channel > kLastInputChannel)
        channel = se_channelPopup->currentSelection();
    // The list under the button may have changed, so its text is set again for the channel.
    se_channelPopup->setSelectText(channel);
}

// The observer reports a short and a long name; the field shows the long one, so short names are
// dropped.
void SurroundEditor::chName_bridge(bool bShort, const QString& v)
{
    if (!bShort)
        chName_display->setText(v);
}

// Ends a name edit that was accepted. The long name goes to the server only if the text was
// changed, but the focus leaves the field in both cases.
void SurroundEditor::handle_fixNameEdit()
{
    if (!m_nameObserver || !chName_display)
        return;
    if (chName_display->isModified())
        m_nameObserver->setName(false, chName_display->text());
    chName_display->handFocusTo(this);
}

// Ends a name edit that was given up. The text is taken from the observer again, so no copy of the
// old name has to be kept when an edit begins.
void SurroundEditor::handle_abortNameEdit()
{
    if (!m_nameObserver || !chName_display)
        return;
    chName_display->setText(m_nameObserver->getName(false));
    chName_display->handFocusTo(this);
}

// Makes a notifier for each of eight buses on one bus assignment address, enough for the seven
// buses of 6.1. The bus goes in front of the address as two hexadecimal digits: bus 5 with
// "kSetupSurrBusAssign/kSurr51BusAssign" gives "05kSetupSurrBusAssign/kSurr51BusAssign".
void observer_helper(TMemAPIBasic& server, const QString& address, SurroundEditor* editor)
{
    for (int bus = 0; bus < 8; ++bus)
        CSimpleNotifier::Create(server, editor,
                                QStringLiteral("%1").arg(bus, 2, 16, QLatin1Char('0')).toUpper() +
                                    address,
                                0, SLOT(handle_surroundModeChange(int)));
}
