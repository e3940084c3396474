#include "editors/setup/BriscaStereoPanel.h"

#include "ElementNumbers.h"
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

namespace {

const QColor kTextForeground(165, 207, 211);
const QColor kTextBackground(49, 50, 119);

// The stereo output's left and right side as the console numbers its channels.
constexpr int kStereoOutChannel = 56;

using FormPictures::picture;

using FormPictures::button;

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
    return m;
}

} // namespace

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

    StSurrMeter1 = new StateDisplayWidget(m_container, "StSurrMeter1");
    StSurrMeter1->setGeometry(6, 23, 64, 260);
    StSurrMeter1->setImageList(QStringLiteral("BRm_110-a.png"));
    meter_st_L = stereoMeter(StSurrMeter1, "meter_st_L", 20);
    meter_st_R = stereoMeter(StSurrMeter1, "meter_st_R", 36);

    buttonGroupFrame = new QFrame(m_container);
    buttonGroupFrame->setObjectName(QStringLiteral("buttonGroupFrame"));
    buttonGroupFrame->setGeometry(3, 359, 69, 11);
    buttonGroupFrame->setFrameShape(QFrame::NoFrame);
    buttonGroupFrame->setLineWidth(0);
    stereoRadioButton = choice(buttonGroupFrame, "stereoRadioButton", QRect(1, 0, 33, 11),
                               "1310_BRm_10-1_2.png", "1311_BRm_10-2_2.png", "1312_BRm_10-3_2.png");
    surrRadioButton = choice(buttonGroupFrame, "surrRadioButton", QRect(35, 0, 33, 11),
                             "1320_BRm_11-1_2.png", "1321_BRm_11-2_2.png", "1322_BRm_11-3_2.png");
    buttonGroup = new QButtonGroup(this);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    // The picture radio buttons never take their own check away, which Qt's exclusive group
    // relies on: the panel keeps the choice exclusive itself.
    buttonGroup->setExclusive(false);
    buttonGroup->addButton(stereoRadioButton, kStereoSound);
    buttonGroup->addButton(surrRadioButton, kSurroundSound);

    surrRadioButtonDisable = new QLabel(m_container);
    surrRadioButtonDisable->setObjectName(QStringLiteral("surrRadioButtonDisable"));
    surrRadioButtonDisable->setGeometry(38, 359, 33, 11);
    surrRadioButtonDisable->setPixmap(picture("1323_BRm_11-4_2.png"));
    {
        QPalette pal = surrRadioButtonDisable->palette();
        pal.setColor(surrRadioButtonDisable->backgroundRole(), QColor(83, 94, 116));
        surrRadioButtonDisable->setPalette(pal);
        surrRadioButtonDisable->setAutoFillBackground(true);
    }
    surrRadioButtonDisable->hide();

    HARDWARE = new CHardwareWidget(m_container, "HARDWARE");
    HARDWARE->setGeometry(59, 406, 1, 1);

    master_select = button(m_container, "master_select", QRect(24, 413, 27, 9), "CS_SelectOff.png",
                           "CS_Selecttrack.png", "CS_SelectOn.png");
    master_select->setSelectMode(true);
    on = button(m_container, "on", QRect(24, 433, 27, 9), "CS_OnOff.png", "CS_Ontrack.png",
                "CS_OnOn.png");
    on->setOnStateTrigger(COnOffButton::buttonPush);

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

    languageChange();
    // The dock window that shows the panel fits it exactly.
    setFixedSize(QSize(kWidth, kHeight).expandedTo(minimumSizeHint()));

    connect(master_stereo_fader, SIGNAL(textualValueChange(QString)), fader_display,
            SLOT(setText(QString)));
    connect(stereoRadioButton, &QAbstractButton::clicked, this, &BriscaStereoPanel::setStereoMode);
    connect(surrRadioButton, &QAbstractButton::clicked, this, &BriscaStereoPanel::setSurroundMode);
    init();
}

BriscaStereoPanel::~BriscaStereoPanel() = default;

void BriscaStereoPanel::init()
{
    m_server = nullptr;
}

void BriscaStereoPanel::languageChange()
{
    setWindowTitle(tr("Form2"));
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(master_online_indicator),
          static_cast<QAbstractButton*>(stereoRadioButton),
          static_cast<QAbstractButton*>(surrRadioButton),
          static_cast<QAbstractButton*>(master_select), static_cast<QAbstractButton*>(on)})
        b->setText(QString());
    meter_st_L->setNamedAddress(QStringLiteral("00kMeterStereoRaw/kMeterChannel"));
    meter_st_R->setNamedAddress(QStringLiteral("01kMeterStereoRaw/kMeterChannel"));
    master_select->setNamedAddress(QStringLiteral("38kBackupKeySelect/kKeySelectSelCh"));
    on->setNamedAddress(QStringLiteral("00kStereoChannelOn/kChannelOn"));
    master_stereo_fader->setNamedAddress(
        QStringLiteral("FEkInputFader;08FEkBusFader;0CFEkAUXFader;08FEkMatrixFader;"
                       "02FEkStereoFader"));
}

void BriscaStereoPanel::postInitialize(TMemAPIBasic& server)
{
    if (m_server)
        return;
    m_server = &server;
    connect(HARDWARE, &CHardwareWidget::connectionChanged, this,
            &BriscaStereoPanel::handleConnectionChange);
    server.connectOnlineOfflineMenuItem(this, SLOT(handle_onlineOfflineMenuItem(bool)));
    connect(master_online_indicator, &QAbstractButton::clicked, this,
            &BriscaStereoPanel::handleButtonStateChanged);

    server.assignServerChannel(this, 0);
    server.assignServerChannel(master_stereo_fader, kStereoOutChannel);

    handleSurroundChanged(server.getIndParam(kSceneSurroundMode, 0, 0));
    CSimpleNotifier::Create(server, this, QStringLiteral("00kSceneSurroundMode/kSurroundMode"), 0,
                            SLOT(handleSurroundChanged(int)));
}

void BriscaStereoPanel::handleSurroundChanged(int mode)
{
    if (mode == 0) {
        // The console mixes in stereo: the editor cannot work in surround.
        surrRadioButtonDisable->show();
        surrRadioButton->hide();
        selectSoundButton(kStereoSound);
        setStereoMode();
    } else {
        surrRadioButton->show();
        surrRadioButtonDisable->hide();
    }
}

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

void BriscaStereoPanel::handleConnectionChange(int online)
{
    master_online_indicator->setOn(online != 0 && HARDWARE->online() && m_server &&
                                   m_server->online());
}

void BriscaStereoPanel::handle_onlineOfflineMenuItem(bool online)
{
    if (!m_server)
        return;
    m_server->setOnline(online);
    handleConnectionChange(online ? 1 : 0);
}

void BriscaStereoPanel::handleButtonStateChanged()
{
    handle_onlineOfflineMenuItem(master_online_indicator->isOn());
}
