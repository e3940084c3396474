/*
 * Builds five stacked pages of meters under a strip of tab pictures and keeps the meters on the
 * right console channels. The constructor makes the widgets, the template meters and their
 * addresses; postInitialize then turns the templates into rows on the server and starts following
 * the meter modes and the pair mode. A mode change swaps a page's address list and keeps the
 * channels, while a pair change moves the channels and keeps the addresses. Both read a meter's
 * channel back from the meter itself, so the meters are the one record of the present layout. Tab
 * changes run from the strip through tabChanged and back to the strip.
 */
#include "editors/setup/BriscaMeterWindow.h"

#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CMeter.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/CRadioButton.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"
#include "widgets/NS_MeterCommon.h"
#include "widgets/PictureButton.h"

#include <QFrame>
#include <QStackedWidget>

#include <functional>

namespace {

const QColor kTextForeground(165, 207, 211);
const QColor kTextBackground(49, 50, 119);

// One string serves twice: as the pop-up's labels and, split at the semicolons, as the texts that
// pointPopup fits its font to.
const char* const kPointLabels = "Pre EQ;Pre Fader;Post Fader";

// The channel meters of the input, stereo-input and master pages in each meter mode.
const char* const kLevelAddress =
    "FEkMeterInputRaw/kMeterChannel;08FEkMeterBusRaw/kMeterChannel;08FEkMeterAUXRaw/kMeterChannel;"
    "00FEkMeterMatrixRaw/kMeterChannel;02FEkMeterStereoRaw/kMeterChannel";
// Names the same elements as the level list, in the same order and with the same prefixes, because
// meterModeChange carries a channel number from one list to the other unchanged.
const char* const kCompGRAddress =
    "FEkMeterInputRaw/kMeterCompGR;08FEkMeterBusRaw/kMeterCompGR;08FEkMeterAUXRaw/kMeterCompGR;"
    "00FEkMeterMatrixRaw/kMeterCompGR;02FEkMeterStereoRaw/kMeterCompGR";
// Holds the input element alone, so it suits just the input page; handle_meterModeMasterChange
// turns a gate mode into level before it can reach the master meters.
const char* const kGateGRAddress = "FEkMeterInputRaw/kMeterGateGR";
// The stereo page's list numbers its channels as the level list does.
const char* const kStereoAddress =
    "FEkMeterInputRaw/kMeterChannel;08FEkMeterBusRaw/kMeterChannel;0CFEkMeterAUXRaw/kMeterChannel;"
    "08FEkMeterMatrixRaw/kMeterChannel;02FEkMeterStereoRaw/kMeterChannel";

const char* const kPeakHoldAddress = "FEkSetupMeterSetup/kMeterSetupPeakHold";
const char* const kModeInputAddress = "00kSetupMeterSetup/kMeterSetupModeInput";
const char* const kModeMasterAddress = "00kSetupMeterSetup/kMeterSetupModeMaster";
const char* const kInpPointAddress = "00kSetupMeterSetup/kMeterSetupInpPoint";
const char* const kOutPointAddress = "00kSetupMeterSetup/kMeterSetupOutPoint";
const char* const kPairModeAddress = "00kScenePairMode/kPairMode";

// The console's channel numbers of the window's meters.
constexpr int kInputChannels = 32;
// The numbers run on without a gap: postInitialize lays out eight meters from 32, eight from 40
// and eight from 48, and the stereo pair follows at 56 and 57.
constexpr int kStereoInFirst = 32;
constexpr int kAuxFirst = 40;
constexpr int kBusFirst = 48;
constexpr int kStereoLeft = 56;
constexpr int kStereoRight = 57;
constexpr int kEffectUnits = 4;

const QRect kPeakHold(341, 27, 59, 14);
const QRect kPointPopup(181, 27, 56, 14);

COnOffButton* peakHold(QWidget* parent, const char* name)
{
    return FormPictures::button(parent, name, kPeakHold, "MeterPeakHoldOff.png",
                                "MeterPeakHoldDown.png", "MeterPeakHoldOn.png");
}

QFrame* buttonGroup(QWidget* parent, const char* name, const QRect& r)
{
    QFrame* group = FormLook::plainFrame(parent, name, r);
    FormLook::showAncestorBackground(group);
    return group;
}

// The gate, compressor and level choices stand at these places of their group.
enum Choice
{
    // These values index both tables in modeButton, so their order must match the rows there. They
    // are not the MeterMode values: kGate is 0 here, while kGateGRMode is 2.
    kGate,
    kComp,
    kLevel
};

// The choice picks the pictures and the column, and onValue is the parameter value the button
// stands for. For example kComp with y 6 gives a button at (59, 6) that shows the MeterCompGR
// pictures.
CRadioButton* modeButton(QWidget* group, const char* name, Choice choice, int y, int onValue)
{
    static const char* const pictures[3][3] = {
        {"MeterGateGROff.png", "MeterGateGRDown.png", "MeterGateGROn.png"},
        {"MeterCompGROff_2.png", "MeterCompGRDown.png", "MeterCompGROn.png"},
        {"MeterLevelOff.png", "MeterLevelDown.png", "MeterLevelOn.png"}};
    static const int x[3] = {6, 59, 112};
    const char* const* p = pictures[choice];
    auto* b =
        pictureButton<CRadioButton>(group, name, QRect(x[choice], y, 47, 14), p[0], p[1], p[2]);
    b->setOnValue(onValue);
    return b;
}

CPopup* pointPopup(QWidget* parent, const char* name)
{
    auto* p = new CPopup(parent, name);
    p->setGeometry(kPointPopup);
    p->setFlat(true);
    FormLook::setColours(p, kTextForeground, kTextBackground);
    p->setButtonTextColor(kTextForeground);
    p->setColumnsCount(1);
    p->setLabelSize(QSize(56, 14));
    // The window's texts are enlarged once it opens; the choices must still fit the key, so
    // its font is fitted to them at the enlarged size here.
    QFont f = parent->font();
    f.setPointSize(10);
    // Two pixels are kept free at either side, so the longest of the three texts has to fit into
    // 52 by 14 pixels.
    p->setFont(FormLook::fittingFont(f, QString::fromLatin1(kPointLabels).split(QLatin1Char(';')),
                                     p->size() - QSize(4, 0)));
    return p;
}

CMeter* meter(QWidget* parent, const char* name, const QRect& r, const char* picture)
{
    auto* m = new CMeter(parent, name);
    m->setGeometry(r);
    m->setMeterImage(FormPictures::picture(picture));
    return m;
}

// Only the channel meters show gain reduction; the stereo bars are levels alone.
CMeter* channelMeter(QWidget* parent, const char* name, int x, int y)
{
    CMeter* m = meter(parent, name, QRect(x, y, 7, 72), "Meter_Small_Vertical.png");
    m->setReductionImage(FormPictures::picture("Meter_SampleGreen.png"));
    return m;
}

// The window channel a meter stands on: where its address's list entry starts plus its channel
// within the element; -1 while it is not bound.
int meterChannel(const CMeter* m)
{
    return m->memAPIReady() ? m->rangeOffset() + m->channel() : -1;
}

// Lays out a row from a template and names the copies after it ("meter_01_1" ...), so that a
// meter of the row can be found by its place.
void layoutRow(QWidget* parent, CMeter* templ, const std::function<void()>& helper)
{
    // The copies are found by comparing the direct children before and after the helper ran, so
    // the helper must create them directly under parent or they stay unnamed. The template is
    // among the earlier children: it keeps its own name and takes no number.
    const QList<CMeter*> before = parent->findChildren<CMeter*>(Qt::FindDirectChildrenOnly);
    helper();
    int place = 0;
    for (CMeter* m : parent->findChildren<CMeter*>(Qt::FindDirectChildrenOnly))
        if (!before.contains(m))
            m->setObjectName(QStringLiteral("%1_%2").arg(templ->objectName()).arg(++place));
}

} // namespace

BriscaMeterWindow::BriscaMeterWindow(QWidget* parent, const char* name, Qt3::WFlags fl)
    : QWidget(parent, Qt3::windowFlags(fl))
{
    setObjectName(QString::fromLatin1(name ? name : "BriscaMeterWindow"));
    QFont f = font();
    f.setFamily(FormLook::kDotFont1);
    f.setPointSize(8);
    setFont(f);

    tabSwitcher = new CPixmapSwitcher(this, "tabSwitcher");
    tabSwitcher->setGeometry(0, 0, 422, 41);
    tabSwitcher->setUsesPalleteBitmap(true);
    tabSwitcher->setTabbed(true);
    tabSwitcher->setTabArea(QRect(18, 27, 384, 13));

    meterWidgetStack = new QStackedWidget(this);
    meterWidgetStack->setObjectName(QStringLiteral("meterWidgetStack"));
    // The stack starts at y 40 while the strip is 41 pixels high; created later, the stack lies
    // over the strip's last pixel row.
    meterWidgetStack->setGeometry(0, 40, 422, 564);

    // --- input channels ---
    WPageInputCH =
        addPage(&input_meter_frame, "WPageInputCH", "input_meter_frame", "MeterBriscaInputCH.png");
    peakHoldButton1 = peakHold(input_meter_frame, "peakHoldButton1");
    buttonGroup1 = buttonGroup(input_meter_frame, "buttonGroup1", QRect(14, 21, 164, 25));
    gateGRButton1 = modeButton(buttonGroup1, "gateGRButton1", kGate, 6, kGateGRMode);
    compGRButton1 = modeButton(buttonGroup1, "compGRButton1", kComp, 6, kCompGRMode);
    levelButton1 = modeButton(buttonGroup1, "levelButton1", kLevel, 6, kLevelMode);
    cPopup1 = pointPopup(input_meter_frame, "cPopup1");
    meter_01 = channelMeter(input_meter_frame, "meter_01", 62, 57);
    meter_25 = channelMeter(input_meter_frame, "meter_25", 62, 181);

    // --- master ---
    WPageMaster = addPage(&master_meter_frame, "WPageMaster", "master_meter_frame",
                          "MeterQuillonMaster_2.png");
    master_peekHold = peakHold(master_meter_frame, "master_peekHold");
    master_button_group =
        buttonGroup(master_meter_frame, "master_button_group", QRect(14, 27, 164, 16));
    compGRButton1_2 = modeButton(master_button_group, "compGRButton1_2", kComp, 0, kCompGRMode);
    levelButton1_2 = modeButton(master_button_group, "levelButton1_2", kLevel, 0, kLevelMode);
    cPopup1_2 = pointPopup(master_meter_frame, "cPopup1_2");
    meter_bus_1 = channelMeter(master_meter_frame, "meter_bus_1", 62, 58);
    meter_AUX_1 = channelMeter(master_meter_frame, "meter_AUX_1", 62, 181);
    meter_stereo_l = channelMeter(master_meter_frame, "meter_stereo_l", 364, 181);
    meter_stereo_r = channelMeter(master_meter_frame, "meter_stereo_r", 374, 181);

    // --- effects ---
    WPageEffect1_2 = addPage(&effectInOut1_4_frame, "WPageEffect1_2", "effectInOut1_4_frame",
                             "MeterBriscaEffect1-4.png");
    peakHoldButton1_2_2 = peakHold(effectInOut1_4_frame, "peakHoldButton1_2_2");
    effect_1_input = channelMeter(effectInOut1_4_frame, "effect_1_input", 62, 58);
    effect_2_input = channelMeter(effectInOut1_4_frame, "effect_2_input", 76, 58);
    effect_1_output = channelMeter(effectInOut1_4_frame, "effect_1_output", 62, 182);
    effect_2_output = channelMeter(effectInOut1_4_frame, "effect_2_output", 76, 182);

    // --- stereo ---
    WPageStereo = addPage(&frame4, "WPageStereo", "frame4", "Meter_Stereo.png");
    peakHoldButton1_2 = peakHold(frame4, "peakHoldButton1_2");
    stereo_meterL = meter(frame4, "stereo_meterL", QRect(41, 101, 320, 7), "Meter_Horiz2.png");
    stereo_meterR = meter(frame4, "stereo_meterR", QRect(41, 114, 320, 7), "Meter_Horiz2.png");

    // --- stereo inputs ---
    WPageStIn = addPage(&stIn_meter_frame, "WPageStIn", "stIn_meter_frame", "MeterBriscaST_IN.png");
    peakHoldButton1_3 = peakHold(stIn_meter_frame, "peakHoldButton1_3");
    stIn_button_group = buttonGroup(stIn_meter_frame, "stIn_button_group", QRect(14, 21, 164, 25));
    // The stereo inputs always show level: the key only says so and is bound to nothing.
    levelButton1_3 = modeButton(stIn_button_group, "levelButton1_3", kLevel, 6, kLevelMode);
    levelButton1_3->setChecked(true);
    cPopup1_3 = pointPopup(stIn_meter_frame, "cPopup1_3");
    meter_49_2 = channelMeter(stIn_meter_frame, "meter_49_2", 62, 57);

    // Has to come after the last widget is created, since it goes through the buttons, pop-ups and
    // meters of the five pages without testing for null.
    languageChange();
    resize(QSize(kWidth, kHeight).expandedTo(minimumSizeHint()));

    // The two connections form a loop: the strip reports its index to tabChanged, which emits
    // changeTab, which sets the strip's picture. It ends because tabChanged ignores the tab
    // already shown. It also lets a direct call of tabChanged move the strip along.
    connect(this, &BriscaMeterWindow::changeTab, tabSwitcher, &CPixmapSwitcher::setCurrentImage);
    connect(tabSwitcher, &CPixmapSwitcher::indexChanged, this, &BriscaMeterWindow::tabChanged);
    init();
}

BriscaMeterWindow::~BriscaMeterWindow() = default;

// Makes a page owned by the stack, with a picture frame owned by the page. The frame is handed
// back through the first argument, so the constructor may put widgets on it right after the call.
QWidget* BriscaMeterWindow::addPage(QFrame** frame, const char* pageName, const char* frameName,
                                    const char* background)
{
    auto* page = new QWidget(meterWidgetStack);
    page->setObjectName(QString::fromLatin1(pageName));
    *frame = FormLook::plainFrame(page, frameName, QRect(0, 0, 422, 564));
    FormLook::setBackgroundPicture(*frame, background);
    meterWidgetStack->addWidget(page);
    return page;
}

void BriscaMeterWindow::init()
{
    // With -1 no tab counts as shown, so the first tabChanged(0) is not mistaken for a repeat.
    m_currentTab = -1;
    // Its pages change only where a meter moves; the workspace keeps the window among the
    // others, so the stays-on-top hint of a separate window does not apply.
    setAttribute(Qt::WA_StaticContents);
    setFixedSize(width(), height());
    m_tabPageIds.clear();
    // This is the tab order, which differs from the order in which the constructor added the
    // pages. The stereo inputs were added last, so the list becomes 0, 4, 1, 2, 3 and tab 1 shows
    // stack widget 4.
    for (QWidget* page : {WPageInputCH, WPageStIn, WPageMaster, WPageEffect1_2, WPageStereo})
        m_tabPageIds.append(meterWidgetStack->indexOf(page));
    m_lastPaired = false;
}

// Sets the parameter addresses as well as the texts, so the constructor must have called it before
// postInitialize binds anything.
void BriscaMeterWindow::languageChange()
{
    setWindowTitle(tr("Meter"));
    // The pictures must stand in the same order as the pages in m_tabPageIds, since one index
    // serves both.
    tabSwitcher->setImageList(
        QStringLiteral("MeterBriscaInputCH_tab.png;MeterBriscaST_IN_tab.png;"
                       "MeterBriscaMaster_tab.png;MeterBriscaEffect1-4_tab.png;"
                       "MeterBriscaStereo_tab.png"));
    tabSwitcher->setPathPrefix(QStringLiteral("images/"));
    // The keys carry their legend in their pictures, so their text is cleared. Pop-ups are buttons
    // too, but they show their choice as text and are left out.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (!qobject_cast<CPopup*>(b))
            b->setText(QString());

    for (COnOffButton* b : {peakHoldButton1, peakHoldButton1_3, master_peekHold,
                            peakHoldButton1_2_2, peakHoldButton1_2})
        b->setNamedAddress(QString::fromLatin1(kPeakHoldAddress));
    // The three buttons share one parameter and differ in the on value that modeButton gave them:
    // 2 for gate, 1 for compressor and 0 for level.
    for (CRadioButton* b : {gateGRButton1, compGRButton1, levelButton1})
        b->setNamedAddress(QString::fromLatin1(kModeInputAddress));
    for (CRadioButton* b : {compGRButton1_2, levelButton1_2})
        b->setNamedAddress(QString::fromLatin1(kModeMasterAddress));
    cPopup1->setNamedAddress(QString::fromLatin1(kInpPointAddress));
    // The stereo inputs have no metering point of their own: this pop-up and the one on the input
    // page hold the same parameter.
    cPopup1_3->setNamedAddress(QString::fromLatin1(kInpPointAddress));
    cPopup1_2->setNamedAddress(QString::fromLatin1(kOutPointAddress));
    for (CPopup* p : {cPopup1, cPopup1_2, cPopup1_3}) {
        p->setText(tr("Pre EQ"));
        p->setLabels(tr(kPointLabels));
    }

    for (CMeter* m :
         {meter_01, meter_25, meter_49_2, meter_bus_1, meter_AUX_1, meter_stereo_l, meter_stereo_r})
        m->setNamedAddress(QString::fromLatin1(kLevelAddress));
    for (CMeter* m : {stereo_meterL, stereo_meterR})
        m->setNamedAddress(QString::fromLatin1(kStereoAddress));
    effect_1_input->setNamedAddress(QStringLiteral("FEkMeterEffectRaw/kMeterIn1"));
    effect_2_input->setNamedAddress(QStringLiteral("FEkMeterEffectRaw/kMeterIn2"));
    effect_1_output->setNamedAddress(QStringLiteral("FEkMeterEffectRaw/kMeterOut1"));
    effect_2_output->setNamedAddress(QStringLiteral("FEkMeterEffectRaw/kMeterOut2"));
}

// Answers null for a tab outside the list, -1 included, so currentTab() may be passed before a tab
// was chosen.
QWidget* BriscaMeterWindow::page(int tab) const
{
    if (tab < 0 || tab >= m_tabPageIds.size())
        return nullptr;
    return meterWidgetStack->widget(m_tabPageIds.at(tab));
}

// Does its work once; later calls return at once, whichever server they bring. The order inside
// matters: rows first, then m_server, then the mode and pair handlers, which work on the meters
// found on the pages.
void BriscaMeterWindow::postInitialize(TMemAPIBasic& server)
{
    if (m_server)
        return;
    TMemAPIBasic* s = &server;
    using namespace NS_MeterCommon;
    QWidget* in = input_meter_frame;
    // Two rows of 16, from channel 0 and from channel 16, make up the 32 input channels that the
    // pair mode later re-orders.
    layoutRow(in, meter_01, [&] { input_helper(in, s, meter_01, 0, 16); });
    layoutRow(in, meter_25, [&] { input_helper(in, s, meter_25, 16, 16); });
    QWidget* stIn = stIn_meter_frame;
    layoutRow(stIn, meter_49_2, [&] { input_helper(stIn, s, meter_49_2, kStereoInFirst, 8); });
    QWidget* master = master_meter_frame;
    layoutRow(master, meter_AUX_1, [&] { master_helper(master, s, meter_AUX_1, kAuxFirst, 8, 4); });
    layoutRow(master, meter_bus_1, [&] { master_helper(master, s, meter_bus_1, kBusFirst, 8, 4); });
    // The stereo pair goes to the helper without layoutRow, so nothing made from these two
    // templates gets a numbered name.
    master_helper(master, s, meter_stereo_l, kStereoLeft, 1, 4);
    master_helper(master, s, meter_stereo_r, kStereoRight, 1, 4);
    server.assignServerChannel(stereo_meterL, kStereoLeft);
    server.assignServerChannel(stereo_meterR, kStereoRight);
    // The four units side by side, 28 pixels apart, in one group.
    QWidget* fx = effectInOut1_4_frame;
    // Four templates over four units. A unit's two meters are 14 pixels apart, half the unit
    // spacing, so they interleave: the first inputs stand at x 62, 90, 118 and 146, and the second
    // ones at 76, 104, 132 and 160.
    for (CMeter* m : {effect_1_input, effect_2_input, effect_1_output, effect_2_output})
        layoutRow(fx, m, [&] { effect_ch_helper(fx, s, m, 0, kEffectUnits, 2, 0); });

    // Must be set before the handlers below run, because meterModeChange and pairChannelChange do
    // nothing while it is null.
    m_server = &server;

    CSimpleNotifier* input =
        CSimpleNotifier::Create(server, this, QString::fromLatin1(kModeInputAddress), 0, nullptr);
    // The present value is applied by a direct call before the signal is connected, so the page is
    // right from the start and need not wait for a change.
    handle_meterModeInputChange(input->value());
    connect(input, &CSimpleNotifier::valueChanged, this,
            &BriscaMeterWindow::handle_meterModeInputChange);

    // No parameter steers the stereo inputs' mode, so their page is put on level once here and no
    // handler touches it again.
    meterModeChange(stIn_meter_frame, kLevelMode);

    CSimpleNotifier* masterMode =
        CSimpleNotifier::Create(server, this, QString::fromLatin1(kModeMasterAddress), 0, nullptr);
    handle_meterModeMasterChange(masterMode->value());
    connect(masterMode, &CSimpleNotifier::valueChanged, this,
            &BriscaMeterWindow::handle_meterModeMasterChange);

    CSimpleNotifier* pair =
        CSimpleNotifier::Create(server, this, QString::fromLatin1(kPairModeAddress), 0, nullptr);
    // Runs after the rows were laid out in unpaired order, which is the state that m_lastPaired =
    // false stands for. The notifier is passed along because the handler asks it for its channel.
    handle_pairModeChange(pair->value(), pair);
    connect(pair, &CSimpleNotifier::valueChangedObj, this,
            &BriscaMeterWindow::handle_pairModeChange);
}

void BriscaMeterWindow::tabChanged(int tab)
{
    if (tab == m_currentTab || tab < 0 || tab >= kPageCount || tab >= m_tabPageIds.size())
        return;
    // Stored before changeTab is emitted: the strip may answer with indexChanged, and the test
    // above must then already see the new tab.
    m_currentTab = tab;
    meterWidgetStack->setCurrentIndex(m_tabPageIds.at(tab));
    emit changeTab(tab);
}

// Puts the meters below page on the address list of the mode, templates included, as findChildren
// also finds them. A mode that is neither compressor nor gate is treated as level.
void BriscaMeterWindow::meterModeChange(QWidget* page, int mode)
{
    if (!page || !m_server)
        return;
    const char* address = kLevelAddress;
    bool reduction = false;
    if (mode == kCompGRMode) {
        address = kCompGRAddress;
        reduction = true;
    } else if (mode == kGateGRMode) {
        address = kGateGRAddress;
        reduction = true;
    }
    const QString named = QString::fromLatin1(address);
    // Each meter keeps its channel, and so the page keeps a paired layout.
    for (CMeter* m : page->findChildren<CMeter*>()) {
        // Must be read before the disconnect, since meterChannel answers -1 for a meter that is
        // not bound. A master meter on channel 41 of the level list thus comes back on channel 41
        // of the reduction list.
        const int channel = meterChannel(m);
        m->disconnectMemAPI();
        m->setNamedAddress(named);
        m->setReductionMode(reduction);
        m_server->assignServerChannel(m, channel);
    }
}

void BriscaMeterWindow::handle_meterModeInputChange(int mode)
{
    meterModeChange(input_meter_frame, mode);
    // Gate and compressor reduction share one background; the page has a second one for level.
    FormLook::setBackgroundPicture(input_meter_frame, mode != kLevelMode
                                                          ? "MeterBriscaInputCHGR.png"
                                                          : "MeterBriscaInputCH.png");
}

void BriscaMeterWindow::handle_meterModeMasterChange(int mode)
{
    // The master outputs have no gate: any mode but the compressor's shows level, so that a
    // value the console's range allows beyond it never gives them the inputs' gate addresses.
    const bool comp = mode == kCompGRMode;
    meterModeChange(master_meter_frame, comp ? kCompGRMode : kLevelMode);
    FormLook::setBackgroundPicture(master_meter_frame, comp ? "MeterQuillonMasterGR_2.png"
                                                            : "MeterQuillonMaster_2.png");
}

// Needs the notifier to tell which pair mode changed: channel 0 is the one for the inputs, and a
// null notifier or another channel is ignored.
void BriscaMeterWindow::handle_pairModeChange(int mode, CSimpleNotifier* notifier)
{
    if (!notifier || notifier->channel() != 0)
        return;
    // The console's pair mode is paired or not, whatever non-zero value it holds: a change
    // between two paired values must not translate the paired layout again.
    const bool paired = mode != 0;
    if (paired == m_lastPaired)
        return;
    // The translation starts from the layout the meters have now, not from a fixed order, so it
    // has to run exactly once for a change between paired and unpaired; m_lastPaired guards this.
    pairChannelChange(input_meter_frame, 0, kInputChannels, paired);
    m_lastPaired = paired;
}

// Moves the meters whose channel lies from first up to, but not including, last: 0 and 32 cover
// channels 0 to 31. The address is left as it is, so the page stays in its meter mode.
void BriscaMeterWindow::pairChannelChange(QWidget* page, ushort first, ushort last, bool paired)
{
    if (!page || !m_server)
        return;
    for (CMeter* m : page->findChildren<CMeter*>()) {
        const int channel = meterChannel(m);
        // first and last are promoted to int here, so the -1 of an unbound meter compares as below
        // 0 and the meter is skipped.
        if (channel < first || channel >= last)
            continue;
        m->disconnectMemAPI();
        m_server->assignServerChannel(m, TMemAPIBasic::translatePairCh(channel, paired, 1, 1));
    }
}
