#include "PatchMatrixForm.h"

#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CPatchMatrix.h"

#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

struct MatrixSettings
{
    const char* name;
    const char* address;
    int rowTable;
    int colTable;
    int cellTable;
    const char* ball;
    CPatchCommon::ConnectDirection direction;
};

// As the patch editor window sets them.
const MatrixSettings kMatrices[5] = {
    {"cPatchMatrix1", "00kChannelInput/kChannelIn", 140, 150, 160, "patchballblue.png",
     CPatchCommon::ColToRow},
    {"cPatchMatrix2", "00kSlotOutput/kSlotOut1", 141, 151, 161, "patchballred.png",
     CPatchCommon::RowToCol},
    {"cPatchMatrix3", "00kSlotOutput/kSlotOut1", 142, 152, 162, "patchballred.png",
     CPatchCommon::RowToCol},
    {"cPatchMatrix4", "00kChannelInsertInput/kChannelInsert", 142, 153, 163, "patchballblue.png",
     CPatchCommon::ColToRow},
    {"cPatchMatrix5", "00kDirectOut/kDirectOutIndex", 144, 151, 164, "patchballred.png",
     CPatchCommon::OneToOne},
};

const char* const kPageNames[PatchMatrixForm::PageCount] = {"inputPage", "outputPage", "insertPage",
                                                            "directOutPage"};
const char* const kTabTexts[PatchMatrixForm::PageCount] = {"INPUT PATCH", "OUTPUT PATCH", "INSERT",
                                                           "DIRECT OUT"};

} // namespace

PatchMatrixForm::PatchMatrixForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PatchMatrix"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(170, 170, 170));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont f(QStringLiteral("Halvard Dot Font 1"));
    f.setPointSize(8);
    setFont(f);
    setFocusPolicy(Qt::NoFocus);
    resize(700, 620);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("cHVTabWidget1"));
    for (const char* text : kTabTexts)
        m_tabs->addTab(QString::fromLatin1(text));
    layout->addWidget(m_tabs);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("widgetStack1"));
    layout->addWidget(m_stack, 1);
    connect(m_tabs, &QTabBar::currentChanged, m_stack, &QStackedWidget::setCurrentIndex);

    for (const char* name : kPageNames) {
        auto* w = new QWidget(m_stack);
        w->setObjectName(QString::fromLatin1(name));
        m_stack->addWidget(w);
    }

    // The insert page: the two matrices side by side under a strip for the library buttons.
    QWidget* insert = page(InsertPage);
    auto* insertLayout = new QVBoxLayout(insert);
    insertLayout->setContentsMargins(0, 0, 0, 0);
    insertLayout->setSpacing(6);
    insertLayout->addSpacing(24 + 20 + 6);
    auto* splitter = new QSplitter(Qt::Horizontal, insert);
    splitter->setObjectName(QStringLiteral("splitter1"));
    insertLayout->addWidget(splitter, 1);

    for (int i = 0; i < 5; ++i) {
        const MatrixSettings& s = kMatrices[i];
        const int number = i + 1;
        QWidget* parentWidget = number == 3 || number == 4 ? splitter : page(pageOf(number));
        auto* m = new CPatchMatrix(parentWidget, s.name);
        m_matrices[i] = m;
        m->setFocusPolicy(Qt::ClickFocus);
        m->setRowTitlesTableId(s.rowTable);
        m->setColTitlesTableId(s.colTable);
        m->setMatrixTableId(s.cellTable);
        m->setBallImg(NS_Utilities::loadPixmap(QString::fromLatin1(s.ball)));
        m->setsignalDirection(s.direction);
        if (number != 1)
            m->setOutputPatch(number);
        if (number == 3) {
            m->setMinimumSize(0, 0);
            m->setVScrollBarSw(CPatchMatrix::AlwaysOff);
        } else if (number == 4) {
            m->setRowTitle1Width(0);
            m->setRowTitle2Width(0);
        } else {
            m->setGeometry(2, 50, 691, 526);
            m->setAnchorMarginRight(1);
            m->setAnchorMarginBottom(1);
            m->setAnchor(true);
        }
        if (parentWidget == splitter)
            splitter->addWidget(m);
        m->setNamedAddress(QString::fromLatin1(s.address));
    }
    connect(matrix(4), &CPatchMatrix::vScrollSignal, matrix(3), &CPatchMatrix::setVScroll);
    connect(matrix(3), &CPatchMatrix::vScrollSignal, matrix(4), &CPatchMatrix::setVScroll);
    connect(matrix(3), &CPatchMatrix::lineCursorMoveSignal, matrix(4),
            &CPatchMatrix::moveVerticalCursor);
    connect(matrix(4), &CPatchMatrix::lineCursorMoveSignal, matrix(3),
            &CPatchMatrix::moveVerticalCursor);
}

PatchMatrixForm::~PatchMatrixForm() = default;

void PatchMatrixForm::bind(TMemAPIBasic& server)
{
    server.assignServerChannel(this, 0);
}

int PatchMatrixForm::pageOf(int number)
{
    switch (number) {
    case 1:
        return InputPage;
    case 2:
        return OutputPage;
    case 3:
    case 4:
        return InsertPage;
    default:
        return DirectOutPage;
    }
}

void PatchMatrixForm::showPage(int index)
{
    m_tabs->setCurrentIndex(index);
    m_stack->setCurrentIndex(index);
}

QWidget* PatchMatrixForm::page(int index) const
{
    return m_stack->widget(index);
}

CPatchMatrix* PatchMatrixForm::matrix(int number) const
{
    return number >= 1 && number <= 5 ? m_matrices[number - 1] : nullptr;
}
