// The Halo reverb window: its widgets, their pictures and addresses, the zoom that the menu,
// the grid and the graph share, and the fold-out parameter panel.
#include "editors/effects/HaloReverbForm.h"

#include "effectdisplay/FxAddressConversion.h"
#include "qt3compat/qerasepixmap.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CAnimMenu.h"
#include "widgets/CFader.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPullDownMenu.h"
#include "widgets/CTextSlider.h"
#include "widgets/CToggleControl.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"

#include <QFont>
#include <QFrame>
#include <QStringList>

namespace {

constexpr int kReadoutWidth = 42;
constexpr int kReadoutHeight = 9;
constexpr int kReadoutPageStep = 441;
constexpr int kMeterFrames = 51;
// The dial's two pictures take turns over these frames, so each is listed seven times.
constexpr int kDialFrames = 14;
// The unit's effect words: parameter n is word n - 1 of the 32.
constexpr int kFirstParameterWord = 1;

const QColor kReadoutBack(0, 0, 0);
const QString kPrefix = QStringLiteral("images/");
// One entry for each of the kZoomSteps, shortest span first. The same index selects the menu
// entry, the grid picture and the graph's zoom, so the three must stay in step.
const QString kZoomTexts = QStringLiteral("500ms;1s;2s;3s;4s;5s;10s;25s;50s");

QFrame* pictureFrame(QWidget* parent, const QString& name, const QRect& r)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(r);
    f->setFrameShape(QFrame::NoFrame);
    f->setFrameShadow(QFrame::Raised);
    return f;
}

CToggleControl* zoomKey(QWidget* parent, const QString& name, const QRect& r)
{
    auto* t = new CToggleControl(parent);
    t->setObjectName(name);
    t->setGeometry(r);
    Qt3::setBackgroundMode(t, Qt3::NoBackground);
    t->setOperation(CToggleSwitch::Push);
    t->setFrameDelay(250);
    return t;
}

CPixmapMeter* levelMeter(QWidget* parent, const QString& name, const QRect& r)
{
    auto* m = new CPixmapMeter(parent);
    m->setObjectName(name);
    m->setGeometry(r);
    m->setnSubImages(kMeterFrames);
    m->setBoundList(QString());
    return m;
}

} // namespace

HaloReverbForm::HaloReverbForm(const HaloReverbLook& look, QWidget* parent, const char* name,
                               Qt3::WFlags fl)
    : EffectEditorFrame(look.type, parent, name, fl), m_look(look)
{
    // Runs before any widget is given a dot font, as the graph's tabs are below.
    FormLook::substituteDotFonts();
    // The frame would name the window after the shared form; the window layout and the
    // scripts know it by its reverb's own name.
    if (!name)
        setObjectName(QLatin1String(look.formName));
    page = new QWidget(this);
    page->setObjectName(widgetName("Page"));
    page->setGeometry(QRect(QPoint(0, 0), look.pageSize));

    background = pictureFrame(page, widgetName("BG"), QRect(QPoint(0, 0), look.backgroundSize));

    grid = new CPixmapSwitcher(background);
    grid->setObjectName(widgetName("Graph"));
    grid->setGeometry(13, 30, 504, 372);
    Qt3::setBackgroundMode(grid, Qt3::PaletteBackground);
    grid->setnSubImages(1);
    grid->setUsesPalleteBitmap(true);

    // The graph is a child of the grid and fills it exactly, 504 by 372, so the grid's picture
    // lies behind the curve and both move together.
    graph = new CReverbGraph(grid);
    graph->setObjectName(widgetName("ReverbGraph"));
    graph->setGeometry(0, 0, 504, 372);
    graph->setReverbType(look.graphType);
    // The tabs' value windows are drawn for the form's 8-point text: a size in pixels keeps
    // them so when the editor factory enlarges the window's point sizes.
    QFont tabs(FormLook::kDotFont1);
    tabs.setPixelSize(9);
    graph->setFont(tabs);

    // The zoom controls come before the panel, because buildPanel ends in makeConnections, which
    // uses the widgets of both. In the other order it would connect pointers that are not yet set.
    buildZoomControls();
    buildPanel();
    finishConstruction(QSize(kWidth, kHeight));
}

// The widgets are Qt children of the form, directly or through the page, and are deleted with it,
// so nothing is released here.
HaloReverbForm::~HaloReverbForm() = default;

QString HaloReverbForm::widgetName(const char* suffix) const
{
    // With the prefix "largeHall", the suffix "Page" gives "largeHallPage".
    return QLatin1String(m_look.prefix) + QLatin1String(suffix);
}

QString HaloReverbForm::picture(const char* pattern) const
{
    // One arg call replaces every %1 in the pattern, so a whole semicolon-separated list of
    // pictures can be passed at once.
    return QString::fromLatin1(pattern).arg(QLatin1String(m_look.pictures));
}

void HaloReverbForm::buildZoomControls()
{
    zoomGroup = new QFrame(background);
    zoomGroup->setObjectName(widgetName("ZoomCtrlGroup"));
    // The rows fill the group exactly: the auto-zoom key is 14 high above a row of 15, and that
    // row's menu and keys are 50, 17 and 17 wide, 84 in all.
    zoomGroup->setGeometry(434, 373, 84, 29);
    zoomGroup->setFrameShape(QFrame::NoFrame);
    zoomGroup->setFrameShadow(QFrame::Plain);
    zoomGroup->setLineWidth(0);

    zoomMenu = new CPullDownMenu(zoomGroup);
    zoomMenu->setObjectName(widgetName("ZoomPDMenu"));
    zoomMenu->setGeometry(0, 14, 50, 15);
    Qt3::setBackgroundMode(zoomMenu, Qt3::NoBackground);
    zoomMenu->setnSubImages(kZoomSteps);

    decZoomKey = zoomKey(zoomGroup, QString::fromLatin1(m_look.decZoomName), QRect(67, 14, 17, 15));
    incZoomKey = zoomKey(zoomGroup, widgetName("IncZoomTgl"), QRect(50, 14, 17, 15));

    autoZoomKey = new COnOffButton(zoomGroup);
    autoZoomKey->setObjectName(widgetName("AutoZoomButton"));
    autoZoomKey->setGeometry(0, 0, 84, 14);
}

void HaloReverbForm::buildPanel()
{
    animMenu = new CAnimMenu(background);
    animMenu->setObjectName(widgetName("AnimMenu"));
    animMenu->setGeometry(215, 24, 298, 92);

    openCloseLabel = new CPixmapSwitcher(background);
    openCloseLabel->setObjectName(widgetName("OpenCloseLabel"));
    openCloseLabel->setGeometry(215, 2, 296, 23);
    Qt3::setBackgroundMode(openCloseLabel, Qt3::NoBackground);

    mixFader = new CFader(background);
    mixFader->setObjectName(widgetName("MixFader"));
    mixFader->setGeometry(351, 425, 140, 20);
    mixFader->setOrientation(Qt::Horizontal);

    animDial = new CToggleControl(background);
    animDial->setObjectName(widgetName("AnimDial"));
    animDial->setGeometry(513, 2, 15, 23);
    Qt3::setBackgroundMode(animDial, Qt3::NoBackground);
    animDial->setOperation(CToggleSwitch::Simple);
    animDial->setFrameDelay(80);

    // The panel belongs to the page, not to the background that holds the animated menu. Created
    // after the background, it is stacked above it and covers the menu's place when shown. The
    // background starts at the page's corner, so the coordinates of both agree.
    params = pictureFrame(page, widgetName("Params"), QRect(215, 25, 298, 92));
    // Positions count from the panel's own corner: columns at 100 and 237, rows 15 apart from 7.
    // The last number is the effect parameter, which follows neither the creation order nor the
    // place on the panel.
    paramDecay = readout("ParamDecay", 100, 37, 7, true);
    paramRoomSize = readout("ParamRoomSize", 100, 52, 6, true);
    paramHPF = readout("ParamHPF", 237, 7, 9, false);
    paramLPF = readout("ParamLPF", 237, 22, 10, false);
    paramHiRatio = readout("ParamHiRatio", 237, 37, 3, false);
    paramLowRatio = readout("ParamLowRatio", 237, 52, 4, false);
    paramLowFreq = readout("ParamLowFreq", 237, 67, 8, false);
    paramInitialDelay = readout("ParamInitialDelay", 100, 22, 2, false);
    paramReverbTime = readout("ParamReverbTime", 100, 7, 1, false);
    paramDiffusion = readout("ParamDiffusion", 100, 67, 5, true);

    // The page starts at the form's corner, so the same rectangles fit either parent. On the form
    // itself the meters are created after the page and so lie above it.
    QWidget* meterParent = m_look.metersOnPage ? page : static_cast<QWidget*>(this);
    const QString meter = QLatin1String(m_look.meterPrefix) + QLatin1String("Meter_");
    meterR = levelMeter(meterParent, meter + QLatin1Char('R'), QRect(102, 435, 156, 5));
    meterL = levelMeter(meterParent, meter + QLatin1Char('L'), QRect(102, 430, 156, 5));

    makeConnections();
}

CTextSlider* HaloReverbForm::readout(const char* name, int x, int y, int parameter, bool plain)
{
    auto* r = new CTextSlider(params);
    r->setObjectName(widgetName(name));
    r->setGeometry(x, y, kReadoutWidth, kReadoutHeight);
    FormLook::setColours(r, m_look.readoutText, kReadoutBack);
    r->setPageStep(kReadoutPageStep);
    // The parameter number travels with the widget: languageChange builds the memory address from
    // it and readoutOfParameter searches by it. A readout without it would be addressed as
    // parameter 0.
    r->setProperty("haloParameter", parameter);
    // A plain readout shows its number without decimals, padded to three places, and needs no
    // table, so it leaves before the lookup.
    if (plain) {
        r->setRangeDiv(1);
        r->setValueLabel(QString());
        r->setFormatLabel(QStringLiteral("%3.0f"));
        return r;
    }
    // The console's own text for the parameter, so that the window and the console's display
    // never disagree on a time, a frequency or a ratio.
    const FX_ADR2POS at =
        fx_AdrToDispPos(static_cast<unsigned char>(m_look.type),
                        static_cast<unsigned char>(parameter - kFirstParameterWord));
    // At 255 no table is chosen. Otherwise the position is turned into a negative table id:
    // position 0 gives -101 and position 3 gives -104.
    if (at.pos0 != 255) {
        r->setTableId(-(101 + at.pos0));
        r->setUseTableId(true);
    }
    return r;
}

void HaloReverbForm::makeConnections()
{
    // The menu is the hub of the zoom. The keys step it, its value sets both the grid and the
    // graph, and a zoom the graph finds by itself is sent back to the menu rather than straight to
    // the grid.
    connect(zoomMenu, &CPullDownMenu::valueChanged, grid, &CPixmapSwitcher::setCurrentImage);
    connect(incZoomKey, &CToggleSwitch::pushed, zoomMenu, &CPullDownMenu::incMenu);
    connect(decZoomKey, &CToggleSwitch::pushed, zoomMenu, &CPullDownMenu::decMenu);
    // The dial only starts the animation. The label and the panel follow the menu's own signals,
    // so they change with the menu and not with the press.
    connect(animDial, &CToggleSwitch::pushed, animMenu, &CAnimMenu::startAnimation);
    connect(animMenu, &CAnimMenu::stateChanged, openCloseLabel, &CPixmapSwitcher::toggleImage);
    connect(animMenu, &CAnimMenu::showMenu, params, &QWidget::setVisible);
    connect(zoomMenu, &CPullDownMenu::valueChanged, graph, &CReverbGraph::setZoom);
    connect(autoZoomKey, &QAbstractButton::toggled, graph, &CReverbGraph::setAutoZoom);
    connect(graph, &CReverbGraph::zoomUpdated, zoomMenu, &CPullDownMenu::indexChanged);
}

void HaloReverbForm::languageChange()
{
    // Besides the translated texts, this sets the pictures and memory addresses, which the build
    // methods leave out. A new widget needs its entry here as well as its construction there.
    setWindowTitle(tr(m_look.caption));
    FormLook::setBackgroundPicture(background, picture("ReverbBack_%1.png").toLatin1().constData());

    QStringList grids;
    // Numbered from 1 while the zoom index counts from 0, so index 0 belongs to ReverbGrid1.png.
    // The names carry no reverb word: all looks share these grids.
    for (int i = 1; i <= kZoomSteps; ++i)
        grids << QStringLiteral("ReverbGrid%1.png").arg(i);
    grid->setImageList(grids.join(QLatin1Char(';')));
    grid->setPathPrefix(kPrefix);
    // The graph is given the address group alone, without a parameter name, unlike the fader and
    // the readouts.
    graph->setNamedAddress(QStringLiteral("FEkEffect/"));

    zoomMenu->setImageList(picture("Reverb%1ZoomText.png"));
    zoomMenu->setPathPrefix(kPrefix);
    // The list is translated as one string, so a translation has to keep all nine entries, their
    // order and the semicolons.
    zoomMenu->setMenuItemList(tr(kZoomTexts.toLatin1().constData()));
    // The key that lowers the index wears the plus picture: a lower index is a shorter span, 1s
    // instead of 2s, which magnifies the graph.
    decZoomKey->setImageList(picture("Reverb%1ZoomPlusOn.png;Reverb%1ZoomPlusOff.png"));
    decZoomKey->setPathPrefix(kPrefix);
    incZoomKey->setImageList(picture("Reverb%1ZoomMinusOn.png;Reverb%1ZoomMinusOff.png"));
    incZoomKey->setPathPrefix(kPrefix);
    autoZoomKey->setOffState(FormPictures::picture(picture("Reverb%1AZOff.png").toLatin1()));
    const QPixmap autoOn = FormPictures::picture(picture("Reverb%1AZOn.png").toLatin1());
    // The same picture serves while the key is held and while it is on.
    autoZoomKey->setTrackingState(autoOn);
    autoZoomKey->setOnState(autoOn);
    autoZoomKey->setText(QString());

    animMenu->setCloseImage(FormPictures::picture(picture("Reverb%1ParamsClose.png").toLatin1()));
    animMenu->setMoveImage(FormPictures::picture(picture("ReverbParamsMove%1.png").toLatin1()));
    // Picture 0 is the open label and pictures 1 to 3 are all the close label, so the picture 2
    // that setMenuStatus selects for an open panel reads as "close".
    openCloseLabel->setImageList(
        picture("Reverb%1OpenLabel.png;Reverb%1CloseLabel.png;Reverb%1CloseLabel.png;"
                "Reverb%1CloseLabel.png"));
    openCloseLabel->setPathPrefix(kPrefix);
    mixFader->setThumbImage(FormPictures::picture(picture("ReverbSlider%1.png").toLatin1()));
    mixFader->setNamedAddress(QStringLiteral("FEkEffect/kEffectMix"));

    QStringList dial;
    for (int i = 0; i < kDialFrames; ++i)
        dial << QLatin1String(i % 2 == 0 ? m_look.dialA : m_look.dialB);
    animDial->setImageList(dial.join(QLatin1Char(';')));
    animDial->setPathPrefix(kPrefix);

    FormLook::setBackgroundPicture(params,
                                   picture("Reverb%1ParamsOpen.png").toLatin1().constData());
    // The number kept by readout completes the address: the HPF readout, parameter 9, gets
    // FEkEffect/kEffectParam9.
    for (CTextSlider* r : readouts())
        r->setNamedAddress(
            QStringLiteral("FEkEffect/kEffectParam%1").arg(r->property("haloParameter").toInt()));

    for (CPixmapMeter* m : {meterR, meterL}) {
        m->setImageList(QStringLiteral("HaloMeter.png"));
        m->setPathPrefix(kPrefix);
    }
    // Output 1 is the left meter and output 2 the right. The address names no unit;
    // postInitializeForm assigns that.
    meterR->setNamedAddress(QStringLiteral("FEkMeterEffectRaw/kMeterOut2"));
    meterL->setNamedAddress(QStringLiteral("FEkMeterEffectRaw/kMeterOut1"));
}

void HaloReverbForm::init()
{
    // The base class goes first, so that the attributes cleared below stay cleared whatever it
    // sets.
    EffectEditorFrame::init();
    // A reverb window is a plain stay-on-top window: neither static contents nor drawn without
    // erasing, as the add-on windows are.
    setAttribute(Qt::WA_StaticContents, false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    params->hide();
    // Set through the menu, so that the grid and the graph receive the look's initial zoom over
    // the connections.
    zoomMenu->indexChanged(m_look.initialZoom);
    animMenu->setOpen(true);
    // The label has to leave picture 0 for an open panel. Since pictures 1 to 3 are alike, it
    // reads the same however many of them it has advanced.
    openCloseLabel->toggleImage();
    animDial->toggleState();
}

void HaloReverbForm::postInitializeForm(TMemAPIBasic& server)
{
    // Bound before it is connected: its first report is the room size as it is, no change.
    auto* roomSize = CSimpleNotifier::Create(
        server, this, QStringLiteral("FEkEffect/kEffectParam6"), effectUnit(), nullptr);
    // Parameter 6 is the one paramRoomSize shows.
    connect(roomSize, &CSimpleNotifier::valueChanged, this, &HaloReverbForm::roomSizeChanged);
    // Both meters read raw meter addresses that are the same for every unit, so each must be tied
    // to this window's unit.
    server.assignServerChannel(meterL, effectUnit());
    server.assignServerChannel(meterR, effectUnit());
}

void HaloReverbForm::roomSizeChanged(int)
{
    // The new size itself is not needed, as the readout fetches its values again from the console
    // memory.
    paramReverbTime->reloadMemoryAPIValues();
}

void HaloReverbForm::openingAutoZoom()
{
    graph->OpeningAutoZoom(effectUnit());
    // The graph works out the fitting zoom first, then the menu takes over the result, so that its
    // entry agrees with what the graph draws.
    zoomMenu->indexChanged(graph->zoom());
}

int HaloReverbForm::menuStatus() const
{
    // Every status other than Open counts as 0, so a layout saved in such a state restores a
    // closed panel.
    return animMenu->status() == CAnimMenu::Open ? 1 : 0;
}

void HaloReverbForm::setMenuStatus(int open)
{
    // Opened before the label is set: a stateChanged sent by this call toggles the label, and the
    // fixed picture chosen afterwards overrides that.
    animMenu->setOpen(open != 0);
    // The label shows the state the panel is in, however often the state is announced.
    openCloseLabel->setCurrentImage(open != 0 ? 2 : 0);
}

int HaloReverbForm::ppd_save(QVariant& data)
{
    data = QVariant(menuStatus());
    return 0;
}

int HaloReverbForm::ppd_load(const QVariant& data)
{
    bool ok = false;
    const int open = data.toInt(&ok);
    // Any number other than 0 opens the panel. The result is 0 even when the data is no number, so
    // the caller is not told that it was ignored.
    if (ok)
        setMenuStatus(open);
    return 0;
}

QList<CTextSlider*> HaloReverbForm::readouts() const
{
    // The order is not that of the parameters: the first entry is parameter 7. Use
    // readoutOfParameter to find one by number.
    return {paramDecay,    paramRoomSize, paramHPF,          paramLPF,        paramHiRatio,
            paramLowRatio, paramLowFreq,  paramInitialDelay, paramReverbTime, paramDiffusion};
}

CTextSlider* HaloReverbForm::readoutOfParameter(int n) const
{
    for (CTextSlider* r : readouts())
        if (r->property("haloParameter").toInt() == n)
            return r;
    // Reached for a number outside 1 to 10, so a caller with an unchecked number must test for
    // null.
    return nullptr;
}
