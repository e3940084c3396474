/*
 * Builds the stereo output's strip of the console editor and keeps it in step with the console.
 * The constructor creates the widgets and languageChange() gives them their parameter addresses;
 * nothing talks to the console until postInitialize() hands over the server, creates the notifiers
 * and binds the panel to a channel. From then on console changes arrive in the handle slots, which
 * mostly read the current parameters back from the server rather than trust their argument. User
 * actions go the other way, through the sound mode and online slots. m_server is the shared state:
 * while it is null, the slots that need it do nothing.
 */
#include "editors/setup/BriscaStereoPanel.h"

#include "ElementNumbers.h"
#include "editors/setup/SceneNumberLabel.h"
#include "qt3compat/qerasepixmap.h"
#include "server/CSimpleNotifier.h"
#include "server/ESoundSelector.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CFader.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CMeter.h"
#include "widgets/COnOffButton.h"
#include "widgets/CRadioButton.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"
#include "widgets/PictureButton.h"
#include "widgets/StateDisplayWidget.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPalette>

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace {

const QColor kTextForeground(165, 207, 211);
const QColor kTextBackground(49, 50, 119);

// The stereo output's left and right side as the console numbers its channels.
constexpr int kStereoOutChannel = 56;
constexpr int kStereoOutRightChannel = 57;

// The parameters the panel reads: the scene memory's last scene and edit mark, and the
// surround channel each bus carries in each surround mode (one channel a bus).
constexpr std::uint32_t kMemSceneLastIndex = 1;
constexpr std::uint32_t kMemSceneEditFlagIndex = 2;
constexpr std::uint32_t kSurr31BusAssignIndex = 0;
constexpr std::uint32_t kSurr51BusAssignIndex = 1;
constexpr std::uint32_t kSurr61BusAssignIndex = 2;

// The console's surround modes.
enum SurroundMode
{
    // Mode 0, stereo, has no name here: handleSurroundChanged() tests for it directly, and
    // handle_surroundModeChanged() lets it fall to its default case.
    kThreeOne = 1,
    kFiveOne = 2,
    kSixOne = 3
};

// The layer keys: the layer each one chooses and its pictures.
struct LayerKey
{
    // The key's object name; its position within buttonGroup2 follows, then its three pictures.
    // The off picture is used twice, as choice() also sets it as the background.
    const char* name;
    QPoint at;
    const char* off;
    const char* tracking;
    const char* on;
};
// The place in this table is the value the key stands for: the constructor gives entry i the on
// value i, so layer4 stands for 3. All four keys share one parameter address, so the on value
// alone tells them apart, and reordering the entries would change which layer a key chooses.
constexpr LayerKey kLayerKeys[4] = {
    {"layer1", {0, 2}, "MS_1_16Off.png", "MS_1_16Down.png", "MS_1_16On.png"},
    {"layer2", {0, 12}, "MS_17_32Off.png", "MS_17_32Down.png", "MS_17_32On.png"},
    {"layer3", {0, 22}, "MS_MasterOff.png", "MS_MasterDown.png", "MS_MasterOn.png"},
    {"layer4", {35, 2}, "MS_remoteOff_2.png", "MS_remoteDown_2.png", "MS_remoteOn_2.png"},
};
const QSize kLayerKeySize(33, 9);

using FormPictures::picture;

using FormPictures::button;

// Makes a radio button that shows pictures, with the off picture also set as its background.
CRadioButton* choice(QWidget* parent, const char* name, const QRect& r, const char* off,
                     const char* tracking, const char* onState)
{
    auto* b = pictureButton<CRadioButton>(parent, name, r, off, tracking, onState);
    FormLook::setBackgroundPicture(b, off);
    return b;
}

CMeter* stereoMeter(QWidget* parent, const char* name, int x)
{
    auto* m = new CMeter(parent, name);
    m->setGeometry(x, 18, 8, 224);
    m->setMeterImage(picture("BRm_1-2.png"));
    m->setPoints32Mode(true);
    return m;
}

// One surround mode's window of bus meters, in the stereo meters' place: the meters stand pitch
// apart from x, in the order of names, where the window's picture names them.
StateDisplayWidget* busMeterBlock(QWidget* parent, const char* name, const char* background,
                                  std::initializer_list<CMeter**> meters,
                                  std::initializer_list<const char*> names, int x, int pitch)
{
    auto* block = new StateDisplayWidget(parent, name);
    block->setGeometry(6, 23, 64, 260);
    block->setImageList(QString::fromLatin1(background));
    // Bound to nothing, the window takes its picture from a value of its own.
    block->setValue(0);
    auto meter = meters.begin();
    // The names drive the loop and the meters are stepped along without an end test, so both lists
    // need the same length and order; a longer list of names would write past the meters. Each
    // step stores the new meter in the panel's member through its address. With x 12 and pitch 12,
    // the four meters of the three-one block stand at 12, 24, 36 and 48.
    for (const char* meterName : names) {
        auto* m = new CMeter(block, meterName);
        m->setGeometry(x, 18, 4, 224);
        m->setMeterImage(picture("BRm_101-2.png"));
        m->setPoints32Mode(true);
        **meter++ = m;
        x += pitch;
    }
    return block;
}

} // namespace

// Entry n is the address of bus n. The size of the array is also the upper limit that
// meterNameAddress() checks a bus against.
const char* const Meter_address_s[8] = {
    "00kMeterBusRaw/kMeterChannel", "01kMeterBusRaw/kMeterChannel", "02kMeterBusRaw/kMeterChannel",
    "03kMeterBusRaw/kMeterChannel", "04kMeterBusRaw/kMeterChannel", "05kMeterBusRaw/kMeterChannel",
    "06kMeterBusRaw/kMeterChannel", "07kMeterBusRaw/kMeterChannel",
};

void meterNameAddress(TMemAPIBasic& server, CMeter* meter, int bus)
{
    // A null meter or a bus outside 0 to 7 leaves everything as it was, so the meter keeps its
    // former binding.
    if (!meter || bus < 0 || bus >= int(std::size(Meter_address_s)))
        return;
    // The old binding is dropped first, then the address changes, then the meter is bound anew, so
    // repeated calls leave one binding. The bus serves both as the index of the address and as the
    // channel: bus 3 takes the address that starts with 03 and channel 3.
    meter->disconnectMemAPI();
    meter->setNamedAddress(QString::fromLatin1(Meter_address_s[bus]));
    server.assignServerChannel(meter, bus);
}

BriscaStereoPanel::BriscaStereoPanel(QWidget* parent, const char* name, Qt3::WFlags fl)
    : QWidget(parent, Qt3::windowFlags(fl))
{
    setObjectName(QString::fromLatin1(name ? name : "BriscaStereoPanel"));
    QFont f = font();
    f.setFamily(QStringLiteral("Halvard Dot Font 1"));
    f.setPointSize(8);
    setFont(f);

    m_container = new QFrame(this);
    m_container->setObjectName(QStringLiteral("m_container"));
    m_container->setGeometry(0, 0, kWidth, kHeight);
    m_container->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_container->setFrameShape(QFrame::NoFrame);
    m_container->setLineWidth(0);
    FormLook::setBackgroundPicture(m_container, "Brisca-master.png");

    master_online_indicator = button(m_container, "master_online_indicator", QRect(6, 5, 64, 14),
                                     "1710_BRm_20-1.png", "BRm_20-1_down.png", "1711_BRm_20-2.png");

    // All four meter windows take this same rectangle, so only one may be visible at a time. The
    // stereo window is the one left showing until a surround mode is reported.
    StSurrMeter1 = new StateDisplayWidget(m_container, "StSurrMeter1");
    StSurrMeter1->setGeometry(6, 23, 64, 260);
    StSurrMeter1->setImageList(QStringLiteral("BRm_110-a.png"));
    StSurrMeter1->setValue(0);
    meter_st_L = stereoMeter(StSurrMeter1, "meter_st_L", 20);
    meter_st_R = stereoMeter(StSurrMeter1, "meter_st_R", 36);
    StSurrMeter2 =
        busMeterBlock(m_container, "StSurrMeter2", "BRm_110-b.png",
                      {&meter_3_1_L, &meter_3_1_C, &meter_3_1_R, &meter_3_1_S},
                      {"meter_3_1_L", "meter_3_1_C", "meter_3_1_R", "meter_3_1_S"}, 12, 12);
    StSurrMeter3 = busMeterBlock(
        m_container, "StSurrMeter3", "BRm_110-c.png",
        {&meter_5_1_L, &meter_5_1_C, &meter_5_1_R, &meter_5_1_LS, &meter_5_1_RS, &meter_5_1_LFE},
        {"meter_5_1_L", "meter_5_1_C", "meter_5_1_R", "meter_5_1_LS", "meter_5_1_RS",
         "meter_5_1_LFE"},
        5, 10);
    StSurrMeter4 = busMeterBlock(m_container, "StSurrMeter4", "BRm_110-d.png",
                                 {&meter_6_1_L, &meter_6_1_C, &meter_6_1_R, &meter_6_1_LS,
                                  &meter_6_1_BS, &meter_6_1_RS, &meter_6_1_LFE},
                                 {"meter_6_1_L", "meter_6_1_C", "meter_6_1_R", "meter_6_1_LS",
                                  "meter_6_1_BS", "meter_6_1_RS", "meter_6_1_LFE"},
                                 3, 9);
    // The first surround-mode report shows the one block of the console's mode.
    for (QWidget* block : {StSurrMeter2, StSurrMeter3, StSurrMeter4})
        block->hide();

    buttonGroup2 = FormLook::plainFrame(m_container, "buttonGroup2", QRect(4, 294, 69, 55));
    CRadioButton** layers[4] = {&layer1, &layer2, &layer3, &layer4};
    for (int i = 0; i < 4; ++i) {
        const LayerKey& k = kLayerKeys[i];
        *layers[i] =
            choice(buttonGroup2, k.name, QRect(k.at, kLayerKeySize), k.off, k.tracking, k.on);
        (*layers[i])->setOnValue(i);
    }

    buttonGroupFrame = new QFrame(m_container);
    buttonGroupFrame->setObjectName(QStringLiteral("buttonGroupFrame"));
    buttonGroupFrame->setGeometry(3, 359, 69, 11);
    buttonGroupFrame->setFrameShape(QFrame::NoFrame);
    buttonGroupFrame->setLineWidth(0);
    stereoRadioButton = choice(buttonGroupFrame, "stereoRadioButton", QRect(1, 0, 33, 11),
                               "1310_BRm_10-1_2.png", "1311_BRm_10-2_2.png", "1312_BRm_10-3_2.png");
    surrRadioButton = choice(buttonGroupFrame, "surrRadioButton", QRect(35, 0, 33, 11),
                             "1320_BRm_11-1_2.png", "1321_BRm_11-2_2.png", "1322_BRm_11-3_2.png");
    // The group is no widget: buttonGroupFrame holds the two buttons on screen, while the group
    // ties each to its sound mode. The ids are the sound mode values themselves, which is what
    // selectSoundButton() compares.
    buttonGroup = new QButtonGroup(this);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    // The picture radio buttons never take their own check away, which Qt's exclusive group
    // relies on: the panel keeps the choice exclusive itself.
    buttonGroup->setExclusive(false);
    buttonGroup->addButton(stereoRadioButton, kStereoSound);
    buttonGroup->addButton(surrRadioButton, kSurroundSound);

    // The picture shown in place of the surround button while surround is not available. It is a
    // child of m_container, not of buttonGroupFrame, so its position is the sum of the two: 3 + 35
    // gives 38, and 359 + 0 gives 359. Moving the frame or the button means moving this label too.
    surrRadioButtonDisable = new QLabel(m_container);
    surrRadioButtonDisable->setObjectName(QStringLiteral("surrRadioButtonDisable"));
    surrRadioButtonDisable->setGeometry(38, 359, 33, 11);
    surrRadioButtonDisable->setPixmap(picture("1323_BRm_11-4_2.png"));
    {
        // A plain label does not paint its own background, so the colour in the palette shows only
        // with the automatic fill switched on.
        QPalette pal = surrRadioButtonDisable->palette();
        pal.setColor(surrRadioButtonDisable->backgroundRole(), QColor(83, 94, 116));
        surrRadioButtonDisable->setPalette(pal);
        surrRadioButtonDisable->setAutoFillBackground(true);
    }
    surrRadioButtonDisable->hide();

    scene_display = new SceneNumberLabel(m_container, "scene_display");
    scene_display->setGeometry(9, 371, 58, 29);
    FormLook::setColours(scene_display, QColor(255, 85, 0), Qt::black);
    {
        QFont big = font();
        big.setFamily(QStringLiteral("Halvard Big Font"));
        big.setPointSize(14);
        scene_display->setFont(big);
    }
    scene_display->setAlignment(Qt::AlignCenter);

    HARDWARE = new CHardwareWidget(m_container, "HARDWARE");
    HARDWARE->setGeometry(59, 406, 1, 1);

    master_select = button(m_container, "master_select", QRect(24, 413, 27, 9), "CS_SelectOff.png",
                           "CS_Selecttrack.png", "CS_SelectOn.png");
    master_select->setSelectMode(true);
    on = button(m_container, "on", QRect(24, 433, 27, 9), "CS_OnOff.png", "CS_Ontrack.png",
                "CS_OnOn.png");
    on->setOnStateTrigger(COnOffButton::buttonPush);
    // The same rectangle as the on key and, in languageChange(), the same address, so either key
    // switches the same parameter. They differ only in the picture for the on state; switched off,
    // both look alike.
    onGray = button(m_container, "onGray", QRect(24, 433, 27, 9), "CS_OnOff.png", "CS_Ontrack.png",
                    "CS_OnOnGray.png");
    onGray->setOnStateTrigger(COnOffButton::buttonPush);
    // Until the console says a group master mutes the stereo output.
    onGray->hide();

    master_stereo_fader = new CFader(m_container, "master_stereo_fader");
    master_stereo_fader->setGeometry(29, 454, 20, 186);
    master_stereo_fader->setCursor(Qt::ArrowCursor);
    master_stereo_fader->setMaxValue(255);
    master_stereo_fader->setValue(0);
    master_stereo_fader->setThumbImage(picture("12071_BRc_45-2.png"));
    master_stereo_fader->setFlipValues(true);
    master_stereo_fader->setTableId(5);

    fader_display = new CLabelDisplay(m_container, "fader_display");
    fader_display->setGeometry(6, 638, 65, 11);
    fader_display->setTextFormat(Qt::PlainText);
    fader_display->setLineWidth(0);
    {
        QPalette pal = fader_display->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
            pal.setColor(role, kTextForeground);
        pal.setColor(QPalette::Window, kTextBackground);
        fader_display->setPalette(pal);
        fader_display->setAutoFillBackground(true);
    }

    // Runs once all widgets exist, because it dereferences the buttons, meters, fader and scene
    // display without a test.
    languageChange();
    // The dock window that shows the panel fits it exactly.
    setFixedSize(QSize(kWidth, kHeight).expandedTo(minimumSizeHint()));

    // This connection is made by name, so a misspelt signal or slot would show only at run time,
    // unlike the two connections below, which the compiler checks.
    connect(master_stereo_fader, SIGNAL(textualValueChange(QString)), fader_display,
            SLOT(setText(QString)));
    connect(stereoRadioButton, &QAbstractButton::clicked, this, &BriscaStereoPanel::setStereoMode);
    connect(surrRadioButton, &QAbstractButton::clicked, this, &BriscaStereoPanel::setSurroundMode);
    init();
}

BriscaStereoPanel::~BriscaStereoPanel() = default;

// Puts the panel in its unbound state. The null server makes the sound mode slots do nothing, and
// is also what lets the first postInitialize() call through.
void BriscaStereoPanel::init()
{
    m_server = nullptr;
    m_dspOnNotifier = nullptr;
}

// Sets more than texts: the parameter addresses are given here too, so the constructor has to run
// it before postInitialize() binds the panel. A later call would put the bus meters back on the
// addresses of their places and the scene display back to 00.
void BriscaStereoPanel::languageChange()
{
    setWindowTitle(tr("Form2"));
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(master_online_indicator),
          static_cast<QAbstractButton*>(stereoRadioButton),
          static_cast<QAbstractButton*>(surrRadioButton),
          static_cast<QAbstractButton*>(master_select), static_cast<QAbstractButton*>(on),
          static_cast<QAbstractButton*>(onGray), static_cast<QAbstractButton*>(layer1),
          static_cast<QAbstractButton*>(layer2), static_cast<QAbstractButton*>(layer3),
          static_cast<QAbstractButton*>(layer4)})
        b->setText(QString());
    meter_st_L->setNamedAddress(QStringLiteral("00kMeterStereoRaw/kMeterChannel"));
    meter_st_R->setNamedAddress(QStringLiteral("01kMeterStereoRaw/kMeterChannel"));
    // Until the console's assignments are known, each meter of a block shows the bus of its
    // place.
    const auto addressInOrder = [](std::initializer_list<CMeter*> block) {
        // The place in the list is the bus: meter_5_1_C stands second and so gets bus 1 here,
        // although it shows surround channel 4 once handle_surroundModeChanged() has worked out
        // the assignments.
        int bus = 0;
        for (CMeter* m : block)
            m->setNamedAddress(QString::fromLatin1(Meter_address_s[bus++]));
    };
    addressInOrder({meter_3_1_L, meter_3_1_C, meter_3_1_R, meter_3_1_S});
    addressInOrder(
        {meter_5_1_L, meter_5_1_C, meter_5_1_R, meter_5_1_LS, meter_5_1_RS, meter_5_1_LFE});
    addressInOrder({meter_6_1_L, meter_6_1_C, meter_6_1_R, meter_6_1_LS, meter_6_1_BS, meter_6_1_RS,
                    meter_6_1_LFE});
    for (CRadioButton* layer : {layer1, layer2, layer3, layer4})
        layer->setNamedAddress(QStringLiteral("00kBackupKeySelect/kKeySelectLayer"));
    master_select->setNamedAddress(QStringLiteral("38kBackupKeySelect/kKeySelectSelCh"));
    on->setNamedAddress(QStringLiteral("00kStereoChannelOn/kChannelOn"));
    onGray->setNamedAddress(QStringLiteral("00kStereoChannelOn/kChannelOn"));
    master_stereo_fader->setNamedAddress(
        QStringLiteral("FEkInputFader;08FEkBusFader;0CFEkAUXFader;08FEkMatrixFader;"
                       "02FEkStereoFader"));
    scene_display->setText(QStringLiteral("00"));
}

void BriscaStereoPanel::postInitialize(TMemAPIBasic& server)
{
    // The panel is bound once. A second call would add every notifier and connection again, and
    // each change would then be handled twice.
    if (m_server)
        return;
    // Set before anything is connected, since the slots return early while it is null and would
    // lose a first report.
    m_server = &server;
    connect(HARDWARE, &CHardwareWidget::connectionChanged, this,
            &BriscaStereoPanel::handleConnectionChange);

    // Bound with the panel below, each reports once there: the scene display, the SEL key, the
    // meter blocks and the ON keys take their first state from it.
    const auto notifier = [&](const char* address, const char* slot) {
        return CSimpleNotifier::Create(server, this, QString::fromLatin1(address), -1, slot);
    };
    notifier("00kBackupMemoryScene/kMemSceneLast", SLOT(handleSceneChange(int)));
    notifier("00kBackupMemoryScene/kMemSceneEditFlag", SLOT(handleSceneChange(int)));
    notifier("00kBackupKeySelect/kKeySelectSelCh", SLOT(handleSelectChange(int)));
    notifier("00kSceneSurroundMode/kSurroundMode", SLOT(handle_surroundModeChanged(int)));
    // Eight buses with three modes each make 24 notifiers, all on one slot. For bus 3 the first
    // pattern becomes 03kSetupSurrBusAssign/kSurr31BusAssign.
    for (int bus = 0; bus < 8; ++bus)
        for (const char* pattern :
             {"0%1kSetupSurrBusAssign/kSurr31BusAssign", "0%1kSetupSurrBusAssign/kSurr51BusAssign",
              "0%1kSetupSurrBusAssign/kSurr61BusAssign"})
            CSimpleNotifier::Create(server, this, QString::fromLatin1(pattern).arg(bus), -1,
                                    SLOT(handle_SetupSurrBusAssign(int)));
    // This notifier is kept because its slot takes no argument and reads the value from it. The
    // slot ignores a call that comes before the assignment here is done.
    m_dspOnNotifier =
        notifier("00kStereoChannelDSPOn/kChannelOn", SLOT(handleGroupMasterMuteChanged()));

    server.connectOnlineOfflineMenuItem(this, SLOT(handle_onlineOfflineMenuItem(bool)));
    connect(master_online_indicator, &QAbstractButton::clicked, this,
            &BriscaStereoPanel::handleButtonStateChanged);

    server.assignServerChannel(this, 0);
    // The panel as a whole goes to channel 0; the fader follows after it, so that the stereo
    // output's channel is the last one it is given.
    server.assignServerChannel(master_stereo_fader, kStereoOutChannel);

    // The mode is applied at once and then followed. This notifier is created after the panel was
    // bound, so it is given channel 0 itself instead of -1. It serves the sound mode buttons,
    // while the earlier notifier on the same parameter serves the meter windows.
    handleSurroundChanged(server.getIndParam(kSceneSurroundMode, 0, 0));
    CSimpleNotifier::Create(server, this, QStringLiteral("00kSceneSurroundMode/kSurroundMode"), 0,
                            SLOT(handleSurroundChanged(int)));
}

// Two notifiers share this slot, one for the scene number and one for the edit mark, so the
// argument could be either. Both values are therefore read from the server each time.
void BriscaStereoPanel::handleSceneChange(int)
{
    if (!m_server)
        return;
    const bool edited = m_server->getIndParam(kBackupMemoryScene, kMemSceneEditFlagIndex, 0) != 0;
    // The console shows its scene memories from 00, one less than it stores them; a stored 0
    // names none of them ("Ud").
    const int n = m_server->getIndParam(kBackupMemoryScene, kMemSceneLastIndex, 0) - 1;
    // A stored 1 shows as 00, a stored 10 as 09 and a stored 11 as 10.
    const QString number = n < 0 ? QStringLiteral("Ud")
                                 : (n <= 9 ? QStringLiteral("0") : QString()) + QString::number(n);
    // The edit mark takes the last position, as a dot or a space. Number 09 reads " 09." when
    // edited and " 09 " when not, so the centred text keeps its number of characters.
    scene_display->setText(QLatin1Char(' ') + number + QLatin1Char(edited ? '.' : ' '));
}

void BriscaStereoPanel::handleSelectChange(int channel)
{
    // The key's own binding follows the stereo output's left side only; for either side it
    // lights here, and nothing goes back to the console.
    if (channel == kStereoOutChannel || channel == kStereoOutRightChannel)
        master_select->handleStateChangedSilent(master_select->isOn() ? COnOffButton::On
                                                                      : COnOffButton::NoChange);
}

// A change to one assignment can move several meters, so the whole block is worked out again for
// the current mode. The argument does not tell which bus or mode changed and is not used.
void BriscaStereoPanel::handle_SetupSurrBusAssign(int)
{
    if (m_server)
        handle_surroundModeChanged(m_server->getIndParam(kSceneSurroundMode, 0, 0));
}

void BriscaStereoPanel::handle_surroundModeChanged(int mode)
{
    if (!m_server)
        return;
    // All windows are hidden first and then exactly one is shown, whatever the mode, so the order
    // of earlier modes does not matter.
    for (QWidget* block : {StSurrMeter1, StSurrMeter2, StSurrMeter3, StSurrMeter4})
        block->hide();
    TMemAPIBasic& server = *m_server;
    // Shows the block whose meters, each with the surround channel it shows, read the buses
    // that carry their channels: a channel no bus carries shows the bus of its own number, and
    // of two buses that carry one channel the higher shows.
    const auto showBlock = [&](StateDisplayWidget* block, std::uint32_t index, int buses,
                               std::initializer_list<std::pair<CMeter*, int>> meters) {
        // Turns the console's table round: it is stored as the channel of each bus, but a meter
        // needs the bus of its channel. In three-one mode, if buses 0 to 3 carry channels 2, 0, 1
        // and 3, the array starts 1, 2, 0, 3, so the left meter reads bus 1, the centre meter bus
        // 0 and the right meter bus 2.
        int bus[8] = {0, 1, 2, 3, 4, 5, 6, 7};
        for (int b = 0; b < buses; ++b) {
            const int c = server.getIndParam(kSetupSurrBusAssign, index, b);
            // The value comes from the console and is used as an index, so one outside 0 to 7 is
            // skipped.
            if (c >= 0 && c < int(std::size(bus)))
                bus[c] = b;
        }
        for (const auto& [meter, channel] : meters)
            meterNameAddress(server, meter, bus[channel]);
        block->show();
    };
    switch (mode) {
    case kThreeOne:
        // The pairs give each meter its surround channel, which differs from the order on screen:
        // the centre meter stands second but shows channel 2 here, and channel 4 in the two larger
        // modes.
        showBlock(StSurrMeter2, kSurr31BusAssignIndex, 4,
                  {{meter_3_1_L, 0}, {meter_3_1_C, 2}, {meter_3_1_R, 1}, {meter_3_1_S, 3}});
        break;
    case kFiveOne:
        showBlock(StSurrMeter3, kSurr51BusAssignIndex, 6,
                  {{meter_5_1_L, 0},
                   {meter_5_1_C, 4},
                   {meter_5_1_R, 1},
                   {meter_5_1_LS, 2},
                   {meter_5_1_RS, 3},
                   {meter_5_1_LFE, 5}});
        break;
    case kSixOne:
        showBlock(StSurrMeter4, kSurr61BusAssignIndex, 7,
                  {{meter_6_1_L, 0},
                   {meter_6_1_C, 4},
                   {meter_6_1_R, 1},
                   {meter_6_1_LS, 2},
                   {meter_6_1_BS, 5},
                   {meter_6_1_RS, 3},
                   {meter_6_1_LFE, 6}});
        break;
    default:
        // The bus meters stay bound as they are.
        StSurrMeter1->show();
        break;
    }
}

void BriscaStereoPanel::handleGroupMasterMuteChanged()
{
    if (!m_dspOnNotifier)
        return;
    // The stereo output switched on but muted by a group master shows the grey key.
    const bool sounding = m_dspOnNotifier->value() != 0;
    on->setVisible(sounding);
    onGray->setVisible(!sounding);
}

// Only the step to stereo forces a choice. When a surround mode comes back, the surround button is
// offered again but the sound mode stays as it was until the user picks one.
void BriscaStereoPanel::handleSurroundChanged(int mode)
{
    if (mode == 0) {
        // The console mixes in stereo: the editor cannot work in surround.
        surrRadioButtonDisable->show();
        surrRadioButton->hide();
        // Checking a button from code does not emit clicked, so the server has to be told
        // separately by the call that follows.
        selectSoundButton(kStereoSound);
        setStereoMode();
    } else {
        surrRadioButton->show();
        surrRadioButtonDisable->hide();
    }
}

// Sets both buttons, so the one with the given id ends up checked and the other not. With an id
// that belongs to neither, both would be unchecked.
void BriscaStereoPanel::selectSoundButton(int id)
{
    for (QAbstractButton* b : buttonGroup->buttons())
        b->setChecked(buttonGroup->id(b) == id);
}

void BriscaStereoPanel::setSurroundMode()
{
    if (m_server)
        m_server->setSoundMode(kSurroundSound);
}

void BriscaStereoPanel::setStereoMode()
{
    if (m_server)
        m_server->setSoundMode(kStereoSound);
}

// The indicator lights only when the argument, the hardware widget and the server all say online.
// Before postInitialize() the null server keeps it off.
void BriscaStereoPanel::handleConnectionChange(int online)
{
    master_online_indicator->setOn(online != 0 && HARDWARE->online() && m_server &&
                                   m_server->online());
}

void BriscaStereoPanel::handle_onlineOfflineMenuItem(bool online)
{
    if (!m_server)
        return;
    // The server is switched first because the indicator is then set from its actual state: if it
    // does not come online, the indicator goes dark even though online was asked for.
    m_server->setOnline(online);
    handleConnectionChange(online ? 1 : 0);
}

// The indicator's state after the click is taken as the request and goes the same way as the menu
// item, so both controls end in the same state.
void BriscaStereoPanel::handleButtonStateChanged()
{
    handle_onlineOfflineMenuItem(master_online_indicator->isOn());
}
