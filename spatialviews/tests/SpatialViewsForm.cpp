#include "SpatialViewsForm.h"

#include "qt3compat/qerasepixmap.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "spatialviews/CFrotFieldScope.h"
#include "spatialviews/CFrotPreview.h"
#include "spatialviews/CAutoDopplerField.h"
#include "spatialviews/CPitchGraph.h"
#include "spatialviews/CPositionMarkButton.h"
#include "spatialviews/CRoomERPositionMark.h"
#include "spatialviews/CRoomERPositionView.h"
#include "spatialviews/CWallCharacterGraph.h"
#include "spatialviews/SpatialPicture.h"

#include <QTabWidget>

namespace {

const QColor kPanel(0x2b, 0x2f, 0x35);
// Where the early-reflection editor places its wall character graph.
const QRect kWallGraphPlace(532, 63, 116, 114);
// Where the field-rotation editor places its preview of the motion.
const QRect kFrotPreviewPlace(563, 63, 112, 109);
// Where the field-rotation editor places its scope.
const QRect kFieldScopePlace(0, 0, 312, 312);
// Where the early-reflection editor places its room view.
const QRect kRoomViewPlace(0, 0, 321, 323);

} // namespace

SpatialViewsForm::SpatialViewsForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SpatialViewsForm"));
    setWindowTitle(QStringLiteral("Spatial views"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kPanel);
    setPalette(pal);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pages"));
    m_tabs->setStyleSheet(QStringLiteral("QTabWidget::pane { border: 0; background: #2b2f35; }"));
    // The editors' backgrounds as their forms size them.
    addPage(kEarlyReflectionPage, QStringLiteral("Early reflection (FX 1)"),
            QStringLiteral("rmer_bak_all.png"), QSize(867, 387));
    addPage(kAutoDopplerPage, QStringLiteral("Auto doppler (FX 2)"),
            QStringLiteral("atdp_bak_all.png"), QSize(828, 334));
    addPage(kFieldRotationPage, QStringLiteral("Field rotation (FX 3)"),
            QStringLiteral("frot_bak_all.png"), QSize(889, 335));
    addWallGraph();
    addMarkButtons();
    addFrotPreview();
    addFieldScope();
    addDopplerViews();
    addRoomView();
    // The pages are fixed in size: the largest with the tab bar sizes the form.
    setFixedSize(m_tabs->minimumSizeHint());
    m_tabs->setGeometry(rect());
    connect(&CRoomERPositionMark::shared(), &CRoomERPositionMark::markChanged, this,
            &SpatialViewsForm::markChanged);
    for (int mark = 0; mark < kMarks; ++mark)
        markChanged(mark);
}

SpatialViewsForm::~SpatialViewsForm() = default;

int SpatialViewsForm::unitOf(Page page)
{
    return int(page);
}

int SpatialViewsForm::typeOf(Page page)
{
    static const int types[kPages] = {kEarlyReflectionType, kAutoDopplerType, kFieldRotationType};
    return types[page];
}

void SpatialViewsForm::addPage(Page p, const QString& title, const QString& background,
                               const QSize& size)
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("page%1").arg(int(p) + 1));
    holder->setAutoFillBackground(true);
    QPalette pal = holder->palette();
    pal.setColor(QPalette::Window, kPanel);
    holder->setPalette(pal);
    holder->setFixedSize(size);
    // As the editors' "background" frame: the views are its children and show its picture
    // behind them.
    auto* bg = new QWidget(holder);
    bg->setObjectName(QStringLiteral("background"));
    bg->setGeometry(QRect(QPoint(0, 0), size));
    bg->setAutoFillBackground(true);
    bg->setPalette(pal);
    // The editors' backgrounds carry the graphs' plots where the graphs lie.
    const QPixmap picture = SpatialPicture::load(background);
    if (!picture.isNull())
        Qt3::setPaletteBackgroundPixmap(bg, picture);
    m_pages[p] = bg;
    m_tabs->addTab(holder, title);
}

void SpatialViewsForm::showPage(Page p)
{
    m_tabs->setCurrentIndex(int(p));
}

void SpatialViewsForm::addWallGraph()
{
    m_wallGraph = addView(kEarlyReflectionPage,
                          new CWallCharacterGraph(page(kEarlyReflectionPage), "WallCharacterGraph"),
                          kWallGraphPlace, QStringLiteral("wall-graph.png"));
}

void SpatialViewsForm::addMarkButtons()
{
    // The early-reflection editor's row: mark n at x 55 + 27 (n - 1), the last one's picture
    // marked x.
    QWidget* bg = page(kEarlyReflectionPage);
    for (int mark = 0; mark < kMarks; ++mark) {
        auto* button =
            new CPositionMarkButton(bg, QStringLiteral("Mark%1").arg(mark + 1).toLatin1());
        const QString picture = mark < 9 ? QStringLiteral("rmer_psw_mk%1.png").arg(mark + 1)
                                         : QStringLiteral("rmer_psw_mkx.png");
        button->setImage(SpatialPicture::load(picture));
        button->setGeometry(55 + 27 * mark, 340, 25, 25);
        m_markButtons[mark] = button;
    }
}

void SpatialViewsForm::addFrotPreview()
{
    m_frotPreview =
        addView(kFieldRotationPage, new CFrotPreview(page(kFieldRotationPage), "prevScope"),
                kFrotPreviewPlace, QStringLiteral("field-preview.png"));
}

void SpatialViewsForm::addFieldScope()
{
    m_fieldScope =
        addView(kFieldRotationPage, new CFrotFieldScope(page(kFieldRotationPage), "fieldScope"),
                kFieldScopePlace, QStringLiteral("field-scope.png"));
    // The editor's layout when the console runs in 5.1.
    m_fieldScope->setSurrMode(2);
}

void SpatialViewsForm::addRoomView()
{
    m_roomView = addView(kEarlyReflectionPage,
                         new CRoomERPositionView(page(kEarlyReflectionPage), "RoomERPositionView"),
                         kRoomViewPlace, QStringLiteral("room-view.png"));
    // A mark button that is on lights its mark in the room, as the editor's buttons do.
    for (int mark = 0; mark < kMarks; ++mark)
        connect(m_markButtons[mark], &QAbstractButton::toggled, m_roomView, [this, mark](bool on) {
            if (on)
                m_roomView->lightsOnMark(mark);
            else
                m_roomView->lightsOffMark(mark);
        });
}

void SpatialViewsForm::markChanged(int mark)
{
    if (mark < 0 || mark >= kMarks)
        return;
    const CRoomERPositionMark& store = CRoomERPositionMark::shared();
    CPositionMarkButton* button = m_markButtons[mark];
    button->clearMark();
    for (int k = 0; k < store.getMarkCount(mark); ++k)
        button->setMark(store.getMarkLR(mark, k), store.getMarkFR(mark, k));
}

void SpatialViewsForm::bind(TMemAPIBasic& server)
{
    for (const View& v : std::as_const(m_views))
        if (v.bound)
            server.assignServerChannel(v.widget, unitOf(v.page));
    bindDoppler(server);
}

void SpatialViewsForm::addDopplerViews()
{
    // Where the auto-doppler editor places them: the field at its corner, the pitch graph
    // beside the speed controls.
    QWidget* bg = page(kAutoDopplerPage);
    m_pitchGraph = addView(
        kAutoDopplerPage, new CPitchGraph(bg, "PitchGraph"),
        QRect(CPitchGraph::kFormX, CPitchGraph::kFormY, CPitchGraph::kWidth, CPitchGraph::kHeight),
        QStringLiteral("pitch-graph.png"));
    m_dopplerField = addView(kAutoDopplerPage, new CAutoDopplerField(bg, "cAutoDopplerField1"),
                             QRect(0, 0, 286, 282), QStringLiteral("doppler-field.png"));
}

void SpatialViewsForm::bindDoppler(TMemAPIBasic& server)
{
    // The editor's own notifiers: the words that move the path, the speed and the times.
    qDeleteAll(m_dopplerNotifiers);
    m_dopplerNotifiers.clear();
    const int unit = unitOf(kAutoDopplerPage);
    const auto follow = [&](const char* address, const char* slot) {
        m_dopplerNotifiers.append(CSimpleNotifier::Create(
            server, this, QStringLiteral("FEkEffect/") + QLatin1String(address), unit, slot));
    };
    for (const char* a : {"kEffectParam5", "kEffectParam6", "kEffectParam7", "kEffectParam8",
                          "kEffectParam27", "kEffectParam28"})
        follow(a, SLOT(dopplerPathChanged()));
    follow("kEffectParam1", SLOT(dopplerSpeedChanged()));
    follow("kEffectParam2", SLOT(dopplerPathChanged()));
    for (const char* a : {"kEffectParam17", "kEffectParam18", "kEffectParam19", "kEffectParam20",
                          "kEffectParam21", "kEffectParam22"})
        follow(a, SLOT(dopplerTimesChanged()));
    m_dopplerField->calcFieldArea();
    m_dopplerField->zoomFitAct();
    m_pitchGraph->calculatePitch();
}

void SpatialViewsForm::dopplerPathChanged()
{
    m_dopplerField->calcFieldArea();
    m_pitchGraph->calculatePitch();
}

void SpatialViewsForm::dopplerSpeedChanged()
{
    m_dopplerField->calcPoints();
    m_dopplerField->setSpeed();
    m_pitchGraph->calculatePitch();
}

void SpatialViewsForm::dopplerTimesChanged()
{
    m_dopplerField->setTimeCode();
    m_pitchGraph->calculatePitch();
}
