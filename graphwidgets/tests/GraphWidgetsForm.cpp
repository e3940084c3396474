/*
 * Lays out two effect graphs with their buttons, zoom list and check box at fixed places, then
 * ties them to a parameter server in a separate step. Construction needs no server: it creates the
 * widgets, gives the graphs their parameter addresses and connects the controls straight to the
 * graphs' slots. Binding comes afterwards, since it uses the widgets made there, and it sets
 * channels, loads values and picks the opening zoom. The zoom index is held by both the reverb
 * graph and the list, and signals in both directions keep them equal.
 */
#include "GraphWidgetsForm.h"

#include "ElementNumbers.h"
#include "graphwidgets/CReverbGraph.h"
#include "graphwidgets/CVEQGraph.h"
#include "qt3compat/qerasepixmap.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/tests/FormCaption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kWidth = 1100;
// Room for the lowest control: the zoom list starts at 412 and is 22 high, so it ends at 434.
constexpr int kHeight = 440;
// The effect element's word of the unit's type.
constexpr int kEffectTypeIndex = 49;

} // namespace

GraphWidgetsForm::GraphWidgetsForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GraphWidgetsForm"));
    setWindowTitle(QStringLiteral("Graph widgets"));
    setFixedSize(kWidth, kHeight);
    // As a child of another widget, the form would not paint its Window colour without this.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x2b, 0x2f, 0x35));
    setPalette(pal);
    addVEQGraph();
    addReverbGraph();
}

// The child widgets go with their Qt parent, so the raw pointers need no delete.
GraphWidgetsForm::~GraphWidgetsForm() = default;

void GraphWidgetsForm::addVEQGraph()
{
    m_veqGraph = new CVEQGraph(this, "VEQGraphBG");
    const QRect place(20, 34, 512, 179);
    formCaption(this, QStringLiteral("Vintage EQ (FX 1)"), place);
    m_veqGraph->setGeometry(place);
    m_veqGraph->setPixmap(NS_Utilities::loadPixmap(QStringLiteral("VEQGraphbackground.png")));
    m_veqGraph->setNamedAddress(QStringLiteral("FEkEffect"));

    auto* zoomIn = new QPushButton(QStringLiteral("Zoom in"), this);
    zoomIn->setObjectName(QStringLiteral("veqZoomIn"));
    zoomIn->setGeometry(20, 222, 80, 22);
    connect(zoomIn, &QPushButton::clicked, m_veqGraph, &CVEQGraph::doZoomIn);
    auto* zoomOut = new QPushButton(QStringLiteral("Zoom out"), this);
    zoomOut->setObjectName(QStringLiteral("veqZoomOut"));
    zoomOut->setGeometry(108, 222, 80, 22);
    connect(zoomOut, &QPushButton::clicked, m_veqGraph, &CVEQGraph::doZoomOut);
    auto* flat = new QPushButton(QStringLiteral("Flat"), this);
    flat->setObjectName(QStringLiteral("veqFlat"));
    flat->setGeometry(196, 222, 80, 22);
    connect(flat, &QPushButton::clicked, m_veqGraph, &CVEQGraph::doFlat);
}

void GraphWidgetsForm::addReverbGraph()
{
    // As the hall editor places it: its box artwork as background, the knobs' values in a small
    // face.
    m_reverbGraph = new CReverbGraph(this, "ReverbGraph");
    const QRect place(560, 34, 504, 372);
    formCaption(this, QStringLiteral("Hall reverb (FX 2)"), place);
    m_reverbGraph->setGeometry(place);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(8);
    m_reverbGraph->setFont(f);
    Qt3::setPaletteBackgroundPixmap(m_reverbGraph,
                                    NS_Utilities::loadPixmap(QStringLiteral("ReverbGrid1.png")));
    // The knobs add their own parameter names to this prefix, as in FEkEffect/kEffectParam1, so
    // the slash has to stay.
    m_reverbGraph->setNamedAddress(QStringLiteral("FEkEffect/"));

    m_reverbZoom = new QComboBox(this);
    m_reverbZoom->setObjectName(QStringLiteral("reverbZoom"));
    // An item's position is the zoom index. A span of 500 reads "500 ms", 3000 reads "3 s".
    for (int span : CReverbGraph::kZoomRange)
        m_reverbZoom->addItem(span < 1000 ? QStringLiteral("%1 ms").arg(span)
                                          : QStringLiteral("%1 s").arg(span / 1000));
    // Filling an empty list selects item 0, so the graph's zoom is copied in before the
    // connections exist; otherwise item 0 would be sent to the graph.
    m_reverbZoom->setCurrentIndex(m_reverbGraph->zoom());
    m_reverbZoom->setGeometry(560, 412, 90, 22);
    connect(m_reverbZoom, &QComboBox::currentIndexChanged, m_reverbGraph, &CReverbGraph::setZoom);
    // The two connections do not loop, because neither side signals when it is given the index it
    // already has.
    connect(m_reverbGraph, &CReverbGraph::zoomUpdated, m_reverbZoom, &QComboBox::setCurrentIndex);
    auto* autoZoom = new QCheckBox(QStringLiteral("Auto zoom"), this);
    autoZoom->setObjectName(QStringLiteral("reverbAutoZoom"));
    autoZoom->setGeometry(660, 412, 100, 22);
    QPalette pal = autoZoom->palette();
    pal.setColor(QPalette::WindowText, QColor(0xe6, 0xe8, 0xec));
    autoZoom->setPalette(pal);
    connect(autoZoom, &QCheckBox::toggled, m_reverbGraph, &CReverbGraph::setAutoZoom);
}

// Reads the unit's effect type once, so the server should already hold the loaded effect when this
// is called.
void GraphWidgetsForm::bind(TMemAPIBasic& server)
{
    // The band 1 and band 6 markers sit at their gain only for a shelf, as the editor's type
    // controls tell the graph.
    CSimpleNotifier::Create(server, m_veqGraph, QStringLiteral("FEkEffect/kEffectParam1"), -1,
                            SLOT(setG1Status(int)));
    CSimpleNotifier::Create(server, m_veqGraph, QStringLiteral("FEkEffect/kEffectParam21"), -1,
                            SLOT(setG6Status(int)));
    server.assignServerChannel(this, kVEQUnit);
    // The type is the low byte of the word.
    const int type = server.getIndParam(kEffect, kEffectTypeIndex, kVEQUnit) & 0xFF;
    // The add-on word is looked up by effect type, 56 here, not by unit.
    const bool installed = server.getIndParam(kEffectAddOnEnable, 0, kVintageEQType) != 0;
    if (type == kVintageEQType && installed)
        m_veqGraph->InitialiseEffect(server);
    m_veqGraph->reloadMemoryAPIValues();
    // The reverb graph on its own unit, as the hall editor opens it.
    server.assignServerChannel(m_reverbGraph, kReverbUnit);
    m_reverbGraph->OpeningAutoZoom(kReverbUnit);
    m_reverbZoom->setCurrentIndex(m_reverbGraph->zoom());
}
