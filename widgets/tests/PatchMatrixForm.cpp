/*
 * Builds a form of five patch matrices from one settings table and spreads them over the four
 * pages of a widget stack. The constructor makes the tab widget and stack first, then the pages,
 * then the matrices, because each step takes its parent from the one before. A tab change switches
 * the stack, and the two matrices of the insert page are wired to each other for scrolling and the
 * line cursor. Matrices are numbered from 1, while the settings, the pointer array and the pages
 * count from 0.
 */
#include "PatchMatrixForm.h"

#include "qt3compat/qwidgetstack.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CHVTabWidget.h"
#include "widgets/CPatchMatrix.h"
#include "widgets/FormLook.h"

#include <QFont>
#include <QSplitter>
#include <QStackedWidget>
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

// The order must follow the Page enum: the pages are added to the stack in this order and later
// found by their index.
const char* const kPageNames[PatchMatrixForm::PageCount] = {"inputPage", "outputPage", "insertPage",
                                                            "directOutPage"};
// The patch window's tabs but for its effect page.
const char kTabTitles[] = "INPUT;OUTPUT;INSERT;DIRECT OUT";

} // namespace

PatchMatrixForm::PatchMatrixForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PatchMatrix"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(170, 170, 170));
    setPalette(pal);
    setAutoFillBackground(true);
    FormLook::substituteDotFonts();
    setFont(QFont(FormLook::kDotFont1, 8));
    setFocusPolicy(Qt::NoFocus);
    // As the patch window places them: the tab widget keeps its margins from the window, the
    // page stack its own from the tab widget.
    resize(737, 642);

    m_tabs = new CHVTabWidget(this, "cHVTabWidget1");
    m_tabs->setGeometry(10, 16, 717, 611);
    m_tabs->setPalette(pal);
    m_tabs->setFont(QFont(FormLook::kDotFont3, 8));
    m_tabs->setTitleString(QString::fromLatin1(kTabTitles));
    m_tabs->setTabWidth(114);
    // The tab widget ends at y 16 + 611 = 627 in a form 642 high, so this margin matches the 15
    // pixels left. Change the geometry and the margin together.
    m_tabs->setAnchorMarginBottom(15);
    m_tabs->setAnchor(true);
    m_stack = new QWidgetStack(m_tabs);
    m_stack->setObjectName(QStringLiteral("widgetStack1"));
    m_stack->setGeometry(13, 24, 694, 577);
    m_stack->setFont(QFont(FormLook::kDotFont1, 8));
    m_stack->setFocusPolicy(Qt::NoFocus);
    // Likewise, 24 + 577 = 601 of the tab widget's 611 pixels leaves these 10.
    m_tabs->setWidgetStackMarginBottom(10);
    m_tabs->setWidgetStackAnchor(true);
    // Wired one way only: a page set on the stack does not move the tab, which is why showPage
    // sets both.
    connect(m_tabs, &CHVTabWidget::tabChanged, m_stack, &QStackedWidget::setCurrentIndex);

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
    // These 50 pixels equal the top that the matrices outside the splitter get from setGeometry
    // below.
    insertLayout->addSpacing(24 + 20 + 6);
    auto* splitter = new QSplitter(Qt::Horizontal, insert);
    splitter->setObjectName(QStringLiteral("splitter1"));
    insertLayout->addWidget(splitter, 1);

    for (int i = 0; i < 5; ++i) {
        const MatrixSettings& s = kMatrices[i];
        const int number = i + 1;
        // Matrices 3 and 4 become children of the splitter, the others of their page itself.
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
            // A zero minimum lets the splitter narrow this matrix freely. It needs no scroll bar
            // of its own, as it follows matrix 4 through the connections below.
            m->setMinimumSize(0, 0);
            m->setVScrollBarSw(CPatchMatrix::AlwaysOff);
        } else if (number == 4) {
            // Matrix 4 reads the same row table as matrix 3 (142), so the titles of its neighbour
            // serve both.
            m->setRowTitle1Width(0);
            m->setRowTitle2Width(0);
        } else {
            // The matrix ends at x 693 and y 576, one pixel inside the 694 by 577 stack, which
            // agrees with the anchor margins of 1.
            m->setGeometry(2, 50, 691, 526);
            m->setAnchorMarginRight(1);
            m->setAnchorMarginBottom(1);
            m->setAnchor(true);
        }
        if (parentWidget == splitter)
            splitter->addWidget(m);
        m->setNamedAddress(QString::fromLatin1(s.address));
    }
    // Each of the two drives the other, so setVScroll must not signal again for a position it
    // already has, or the pair would call each other without end.
    connect(matrix(4), &CPatchMatrix::vScrollSignal, matrix(3), &CPatchMatrix::setVScroll);
    connect(matrix(3), &CPatchMatrix::vScrollSignal, matrix(4), &CPatchMatrix::setVScroll);
    connect(matrix(3), &CPatchMatrix::lineCursorMoveSignal, matrix(4),
            &CPatchMatrix::moveVerticalCursor);
    connect(matrix(4), &CPatchMatrix::lineCursorMoveSignal, matrix(3),
            &CPatchMatrix::moveVerticalCursor);
}

// The tabs, pages and matrices are children of the form and are deleted with it; the member
// pointers own nothing.
PatchMatrixForm::~PatchMatrixForm() = default;

void PatchMatrixForm::bind(TMemAPIBasic& server)
{
    server.assignServerChannel(this, 0);
}

// Any number outside 1 to 4 falls to the direct out page, even one for which matrix() answers
// null.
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
    // The stack is set directly as well, so the page is right even if changeTab sends no
    // tabChanged.
    m_tabs->changeTab(index);
    m_stack->setCurrentIndex(index);
}

int PatchMatrixForm::currentPage() const
{
    return m_stack->currentIndex();
}

// Answers null for an index the stack does not have.
QWidget* PatchMatrixForm::page(int index) const
{
    return m_stack->widget(index);
}

CPatchMatrix* PatchMatrixForm::matrix(int number) const
{
    return number >= 1 && number <= 5 ? m_matrices[number - 1] : nullptr;
}
