/*
 * Builds the patch editor window: a tab widget over a stack of five pages, four holding patch
 * matrices and one holding the effect patch. The constructor makes the pages, matrices and keys,
 * sets the texts and named addresses and then connects the signals. postInitialize() has to follow
 * with the server; until then the slots that need it return at once. A tab change raises a page,
 * and aboutToShowPage() and pageShown() together give the focus to its first matrix. Maximising
 * the window is turned into a plain frame that fills the workspace.
 */
#include "editors/setup/PatchMatrix.h"

#include "ElementNumbers.h"
#include "editors/setup/BriscaPatchEffect.h"
#include "imagewidgets/CDecorationPanel.h"
#include "imagewidgets/CSwGuard.h"
#include "memory/CMixerMemory.h"
#include "qt3compat/qwidgetstack.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"
#include "widgets/CHVTabWidget.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPatchMatrix.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

// The console memory's input and output patch libraries.
constexpr std::uint32_t kInPatchLibrary = 7;
constexpr std::uint32_t kOutPatchLibrary = 8;

const QColor kWindowGrey(170, 170, 170);
const QColor kLibraryStrip(33, 20, 66);
const QColor kLibraryStripText(222, 223, 222);

// The top of the key frames on a page. The matrices that fill a page start at 50, which leaves the
// frames 30 pixels.
constexpr int kSwitchTop = 20;
// A switch frame's posts take four pixels on either side of its key.
constexpr int kGuardPosts = 4;

// What sets one matrix apart from the others. Tables may be shared: cPatchMatrix3 and
// cPatchMatrix4 both take their row titles from table 142, which is why the insert page can scroll
// them as one, and cPatchMatrix2 and cPatchMatrix5 share column table 151.
struct MatrixSettings
{
    const char* name;
    int rowTable;
    int colTable;
    int cellTable;
    const char* ball;
    CPatchCommon::ConnectDirection direction;
};

// cPatchMatrix1 to 5, in order; their named addresses come with the texts.
constexpr MatrixSettings kMatrices[5] = {
    {"cPatchMatrix1", 140, 150, 160, "patchballblue.png", CPatchCommon::ColToRow},
    {"cPatchMatrix2", 141, 151, 161, "patchballred.png", CPatchCommon::RowToCol},
    {"cPatchMatrix3", 142, 152, 162, "patchballred.png", CPatchCommon::RowToCol},
    {"cPatchMatrix4", 142, 153, 163, "patchballblue.png", CPatchCommon::ColToRow},
    {"cPatchMatrix5", 144, 151, 164, "patchballred.png", CPatchCommon::OneToOne},
};

// The id is the number by which the stack raises the page, so it has to equal the number of the
// page's tab.
QWidget* stackPage(QWidgetStack* stack, const char* name, int id)
{
    auto* w = new QWidget(stack);
    w->setObjectName(QString::fromLatin1(name));
    stack->addWidget(w, id);
    return w;
}

// A momentary key of width keyWidth in a small switch frame; the frame keeps rightMargin from
// its parent's right edge unless it is laid out (a negative margin).
COnOffButton* framedKey(QWidget* parent, CSwGuard*& guard, const char* guardName,
                        const char* keyName, int keyWidth, int rightMargin, const char* off,
                        const char* on)
{
    // The frame goes back to the caller through guard, the key as the return value; the key is a
    // child of the frame.
    guard = new CSwGuard(parent, guardName);
    const int width = keyWidth + 2 * kGuardPosts;
    // The position is worked out from the parent's present width, so the parent needs its size
    // first. On a page 694 wide, a 61 pixel key has a frame of 69, and with a right margin of 215
    // it starts at 694 - 69 - 215 = 410. With a negative margin the x is of no use and the caller
    // moves the frame.
    guard->setGeometry(parent->width() - width - rightMargin, kSwitchTop, width,
                       CSwGuard::kSmallHeight);
    if (rightMargin >= 0) {
        guard->setAnchorMarginRight(rightMargin);
        guard->setAnchorRight(true);
    }
    COnOffButton* key = FormPictures::button(
        guard, keyName, QRect(kGuardPosts, 0, keyWidth, CSwGuard::kSmallHeight), off, on, on);
    // Not checkable, so a click leaves no state behind and clicked() is all the slots need.
    key->setCheckable(false);
    key->setAutoFillBackground(false);
    key->setFocusPolicy(Qt::NoFocus);
    return key;
}

// The fixed margins of the three key helpers keep the frames of a page apart: on a 694 pixel page
// this one covers 410 to 479, the clear key's 490 to 559 and a library key's with margin 58 covers
// 590 to 636.
COnOffButton* autoSetupKey(QWidget* parent, CSwGuard*& guard, const char* guardName,
                           const char* keyName)
{
    return framedKey(parent, guard, guardName, keyName, 61, 215, "PM_AutoSetupOff.png",
                     "PM_AutoSetupOn.png");
}

COnOffButton* allClearKey(QWidget* parent, CSwGuard*& guard, const char* guardName,
                          const char* keyName)
{
    return framedKey(parent, guard, guardName, keyName, 61, 135, "PM_AllClearOff.png",
                     "PM_AllClearOn.png");
}

COnOffButton* libraryKey(QWidget* parent, CSwGuard*& guard, const char* guardName,
                         const char* keyName, int rightMargin)
{
    return framedKey(parent, guard, guardName, keyName, 38, rightMargin, "4350_CHgt_4-1.png",
                     "4351_CHgt_4-2.png");
}

// A matrix that fills its page below the keys and follows the page's size.
void anchorToPage(CPatchMatrix* m)
{
    // Fits a page of 694 by 577: 2 + 691 = 693 and 50 + 526 = 576, which leaves the one pixel on
    // the right and at the bottom that the anchor margins below keep when the page is resized.
    m->setGeometry(2, 50, 691, 526);
    m->setAnchorMarginRight(1);
    m->setAnchorMarginBottom(1);
    m->setAnchor(true);
}

QLabel* stripLabel(QWidget* parent, const char* name, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(alignment);
    return label;
}

// A library strip of the insert page: its label and its library key's frame.
QFrame* libraryStrip(QWidget* parent, const char* name, QLabel*& label, const char* labelName)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setMinimumSize(140, 20);
    FormLook::setBackgroundColour(frame, kLibraryStrip);
    label = stripLabel(frame, labelName, Qt::AlignRight | Qt::AlignVCenter);
    // The label takes what the key's frame leaves, less a gap of 4: 140 - 38 - 8 - 4 = 90 pixels.
    // The frame itself is 46 wide and buildInsertPage() puts it at 94.
    label->setGeometry(0, 0, 140 - 38 - 2 * kGuardPosts - 4, 20);
    FormLook::setTextColour(label, kLibraryStripText);
    return frame;
}

} // namespace

PatchMatrix::PatchMatrix(QWidget* parent, const char* name, Qt3::WFlags fl)
    : QWidget(parent, Qt3::windowFlags(fl))
{
    setObjectName(QString::fromLatin1(name ? name : "PatchMatrix"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMaximumSize(32767, 32767);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWindowGrey);
    setPalette(pal);
    FormLook::substituteDotFonts();
    setFont(QFont(FormLook::kDotFont1, 8));
    setFocusPolicy(Qt::NoFocus);

    cDecorationPanel1 = new CDecorationPanel(this, "cDecorationPanel1");
    cDecorationPanel1->setGeometry(0, 0, 737, 642);
    cDecorationPanel1->setArea2visible(false);
    cDecorationPanel1->setAlignClient(true);

    cHVTabWidget1 = new CHVTabWidget(cDecorationPanel1, "cHVTabWidget1");
    cHVTabWidget1->setGeometry(10, 16, 717, 611);
    cHVTabWidget1->setPalette(pal);
    FormLook::setFamily(cHVTabWidget1, FormLook::kDotFont3);
    // The same distance as in the geometry above: the tab widget ends at 16 + 611 = 627 in a panel
    // 642 high. The stack's margin of 10 further down matches in the same way, 24 + 577 = 601 of
    // 611. A change to one of these heights needs its margin changed too.
    cHVTabWidget1->setAnchorMarginBottom(15);
    cHVTabWidget1->setAnchor(true);

    widgetStack1 = new QWidgetStack(cHVTabWidget1, "widgetStack1");
    widgetStack1->setGeometry(13, 24, 694, 577);
    widgetStack1->setFont(QFont(FormLook::kDotFont1, 8));
    widgetStack1->setFocusPolicy(Qt::NoFocus);
    cHVTabWidget1->setWidgetStackMarginBottom(10);
    cHVTabWidget1->setWidgetStackAnchor(true);

    page = stackPage(widgetStack1, "page", 0);
    page_2 = stackPage(widgetStack1, "page_2", 1);
    page_3 = stackPage(widgetStack1, "page_3", 2);
    page_4 = stackPage(widgetStack1, "page_4", 3);
    page_5 = stackPage(widgetStack1, "page_5", 4);
    // The pages get their size before anything is put on them, because framedKey() reads the
    // page's width to place its frames.
    for (QWidget* p : {page, page_2, page_3, page_4, page_5})
        p->resize(widgetStack1->size());

    CPatchMatrix* matrices[5] = {};
    for (int i = 0; i < 5; ++i) {
        const MatrixSettings& s = kMatrices[i];
        // The third and fourth matrix both start on page_3, where buildInsertPage() moves them
        // into the splitter. page_4 gets no matrix here; init() puts the effect patch on it.
        QWidget* parentPage = i == 0 ? page : i == 1 ? page_2 : i == 4 ? page_5 : page_3;
        auto* m = new CPatchMatrix(parentPage, s.name);
        m->setFocusPolicy(Qt::ClickFocus);
        m->setRowTitlesTableId(s.rowTable);
        m->setColTitlesTableId(s.colTable);
        m->setMatrixTableId(s.cellTable);
        m->setBallImg(NS_Utilities::loadPixmap(QString::fromLatin1(s.ball)));
        // The RowToCol entries are not passed on, so they rely on the direction a new CPatchMatrix
        // starts with.
        if (s.direction != CPatchCommon::RowToCol)
            m->setsignalDirection(s.direction);
        // The output patches are numbered from 2 to 5, like the matrix names; cPatchMatrix1 is
        // never given a number.
        if (i > 0)
            m->setOutputPatch(i + 1);
        matrices[i] = m;
    }
    cPatchMatrix1 = matrices[0];
    cPatchMatrix2 = matrices[1];
    cPatchMatrix3 = matrices[2];
    cPatchMatrix4 = matrices[3];
    cPatchMatrix5 = matrices[4];
    cPatchMatrix1->setMouseTracking(true);
    for (CPatchMatrix* m : {cPatchMatrix1, cPatchMatrix2, cPatchMatrix5})
        anchorToPage(m);
    cPatchMatrix3->setMinimumSize(0, 0);
    // The left insert matrix shows no vertical bar of its own and no row titles appear on the
    // right one, so the pair reads as a single table. The scroll connections below keep their rows
    // level.
    cPatchMatrix3->setVScrollBarSw(CPatchMatrix::AlwaysOff);
    cPatchMatrix4->setRowTitle1Width(0);
    cPatchMatrix4->setRowTitle2Width(0);

    autoSetupInputButton = autoSetupKey(page, cSwGuard1, "cSwGuard1", "autoSetupInputButton");
    allClearInputButton = allClearKey(page, cSwGuard2, "cSwGuard2", "allClearInputButton");
    cOnOffButton3 = libraryKey(page, cSwGuard3, "cSwGuard3", "cOnOffButton3", 58);
    autoSetupOutputButton = autoSetupKey(page_2, cSwGuard4, "cSwGuard4", "autoSetupOutputButton");
    allClearOutputButton = allClearKey(page_2, cSwGuard5, "cSwGuard5", "allClearOutputButton");
    cOnOffButton6 = libraryKey(page_2, cSwGuard6, "cSwGuard6", "cOnOffButton6", 58);
    cOnOffButton9 = libraryKey(page_5, cSwGuard9, "cSwGuard9", "cOnOffButton9", 58);
    // Needs cPatchMatrix3 and cPatchMatrix4 to be set already, and has to come before
    // languageChange(), which writes to the labels and keys made there.
    buildInsertPage();

    languageChange();
    resize(QSize(664, 642).expandedTo(minimumSizeHint()));

    // The tab number is used directly as the stack's page id. Raising the page then sets off
    // aboutToShow, before the page is visible, and currentChanged, after the switch; the two focus
    // slots depend on that order.
    connect(cHVTabWidget1, &CHVTabWidget::tabChanged, widgetStack1,
            qOverload<int>(&QWidgetStack::raiseWidget));
    connect(widgetStack1, qOverload<QWidget*>(&QWidgetStack::aboutToShow), this,
            &PatchMatrix::aboutToShowPage);
    connect(widgetStack1, &QStackedWidget::currentChanged, this, &PatchMatrix::pageShown);
    // Scrolling and the line cursor are connected in both directions, so whichever insert matrix
    // the user works in, the other follows.
    connect(cPatchMatrix4, &CPatchMatrix::vScrollSignal, cPatchMatrix3, &CPatchMatrix::setVScroll);
    connect(cPatchMatrix3, &CPatchMatrix::vScrollSignal, cPatchMatrix4, &CPatchMatrix::setVScroll);
    connect(cPatchMatrix3, &CPatchMatrix::lineCursorMoveSignal, cPatchMatrix4,
            &CPatchMatrix::moveVerticalCursor);
    connect(cPatchMatrix4, &CPatchMatrix::lineCursorMoveSignal, cPatchMatrix3,
            &CPatchMatrix::moveVerticalCursor);

    connect(autoSetupInputButton, &QAbstractButton::clicked, this, &PatchMatrix::autoSetupInput);
    connect(allClearInputButton, &QAbstractButton::clicked, cPatchMatrix1,
            &CPatchMatrix::clearPatch);
    connect(cOnOffButton3, &QAbstractButton::clicked, cPatchMatrix1, &CPatchMatrix::openInPatchLib);
    connect(autoSetupOutputButton, &QAbstractButton::clicked, this, &PatchMatrix::autoSetupOutput);
    connect(allClearOutputButton, &QAbstractButton::clicked, cPatchMatrix2,
            &CPatchMatrix::clearPatch);
    connect(cOnOffButton6, &QAbstractButton::clicked, cPatchMatrix2,
            &CPatchMatrix::openOutPatchLib);
    // The library keys of the insert and direct out pages are each connected twice. Qt calls the
    // slots in the order of connection, so the matrix handles the click first and the panel's
    // request to the server comes second.
    connect(io_open_outpatch_library, &QAbstractButton::clicked, cPatchMatrix3,
            &CPatchMatrix::openOutPatchLib);
    connect(io_open_outpatch_library, &QAbstractButton::clicked, this,
            &PatchMatrix::doLibOpen_OutputPatch);
    connect(io_open_inpatch_library, &QAbstractButton::clicked, cPatchMatrix4,
            &CPatchMatrix::openInPatchLib);
    connect(io_open_inpatch_library, &QAbstractButton::clicked, this,
            &PatchMatrix::doLibOpen_InputPatch);
    connect(cOnOffButton9, &QAbstractButton::clicked, cPatchMatrix5,
            &CPatchMatrix::openOutPatchLib);
    connect(cOnOffButton9, &QAbstractButton::clicked, this, &PatchMatrix::doLibOpen_OutputPatch);
    init();
}

// The pages, matrices and keys are children of the panel or of its descendants, so Qt deletes them
// with it.
PatchMatrix::~PatchMatrix() = default;

// Lays out page_3 as a row of captions and library strips above a splitter with the two insert
// matrices. This page uses real layouts instead of anchors, so the matrices skip anchorToPage()
// and the library keys are made with a negative margin.
void PatchMatrix::buildInsertPage()
{
    pageLayout = new QVBoxLayout(page_3);
    pageLayout->setObjectName(QStringLiteral("pageLayout"));
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(6);
    pageLayout->addSpacing(24);

    layout1 = new QHBoxLayout;
    layout1->setObjectName(QStringLiteral("layout1"));
    layout1->setContentsMargins(0, 0, 0, 0);
    layout1->setSpacing(6);
    layout1->addSpacing(160);
    textLabel1_2 = stripLabel(page_3, "textLabel1_2", Qt::AlignBottom | Qt::AlignLeft);
    textLabel1_2->setScaledContents(true);
    textLabel1_2->setMaximumWidth(70);
    layout1->addWidget(textLabel1_2);
    frame1 = libraryStrip(page_3, "frame1", textLabel4_2, "textLabel4_2");
    io_open_outpatch_library =
        libraryKey(frame1, cSwGuard8, "cSwGuard8", "io_open_outpatch_library", -1);
    // The strip has not been laid out yet, so its minimum width is used and not its current one:
    // 140 - 46 = 94.
    cSwGuard8->move(frame1->minimumWidth() - cSwGuard8->width(), 3);
    layout1->addWidget(frame1);
    textLabel1_3 = stripLabel(page_3, "textLabel1_3", Qt::AlignBottom | Qt::AlignLeft);
    layout1->addWidget(textLabel1_3);
    frame2 = libraryStrip(page_3, "frame2", textLabel3_2, "textLabel3_2");
    io_open_inpatch_library =
        libraryKey(frame2, cSwGuard7, "cSwGuard7", "io_open_inpatch_library", -1);
    cSwGuard7->move(frame2->minimumWidth() - cSwGuard7->width(), 3);
    layout1->addWidget(frame2);
    textLabel2_2 = stripLabel(page_3, "textLabel2_2", Qt::AlignBottom | Qt::AlignRight);
    layout1->addWidget(textLabel2_2);
    layout1->addSpacing(20);
    pageLayout->addLayout(layout1);

    splitter1 = new QSplitter(Qt::Horizontal, page_3);
    splitter1->setObjectName(QStringLiteral("splitter1"));
    splitter1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // addWidget() makes the splitter the parent of the matrices, so they are no longer direct
    // children of page_3. The search in aboutToShowPage() goes down through the children for that
    // reason.
    splitter1->addWidget(cPatchMatrix3);
    splitter1->addWidget(cPatchMatrix4);
    // The splitter raises what it adds and so changes its children's order; the page's focus
    // goes to the first matrix in child order, the left one.
    cPatchMatrix3->stackUnder(cPatchMatrix4);
    pageLayout->addWidget(splitter1, 1);
}

// Sets the matrices' named addresses along with the texts, so a matrix has no address from this
// class until the constructor calls it. cPatchMatrix2 and cPatchMatrix3 get the same address and
// differ in their row and cell tables.
void PatchMatrix::languageChange()
{
    setWindowTitle(tr("Patch Editor"));
    textLabel1_2->setText(tr("INSERT OUTPUT"));
    textLabel1_3->setText(QString());
    textLabel2_2->setText(tr("INSERT INPUT"));
    textLabel4_2->setText(tr("OUTPUT PATCH"));
    textLabel3_2->setText(tr("INPUT PATCH"));
    for (COnOffButton* b : {autoSetupInputButton, allClearInputButton, cOnOffButton3,
                            autoSetupOutputButton, allClearOutputButton, cOnOffButton6,
                            io_open_outpatch_library, io_open_inpatch_library, cOnOffButton9})
        b->setText(QString());
    cPatchMatrix1->setNamedAddress(tr("00kChannelInput/kChannelIn"));
    cPatchMatrix2->setNamedAddress(tr("00kSlotOutput/kSlotOut1"));
    cPatchMatrix3->setNamedAddress(tr("00kSlotOutput/kSlotOut1"));
    cPatchMatrix4->setNamedAddress(tr("00kChannelInsertInput/kChannelInsert"));
    cPatchMatrix5->setNamedAddress(tr("00kDirectOut/kDirectOutIndex"));
}

// Last step of the constructor: the final sizes, and the effect patch for the page that was left
// empty.
void PatchMatrix::init()
{
    setMinimumSize(664, 497);
    cHVTabWidget1->setTabWidth(114);
    resize(sizeHint());
    patchEffect = new BriscaPatchEffect(page_4, "patchEffect");
    patchEffect->setGeometry(2, 10, 675, 422);
    connect(patchEffect->open_effect_library_button, &QAbstractButton::clicked, this,
            &PatchMatrix::doLibOpen_Effects);
    // setWindowFlags() hides a widget that is already showing, so the flag is set here, before the
    // window is first shown.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
}

QSize PatchMatrix::sizeHint() const
{
    return minimumSizeHint().expandedTo(QSize(664, 642));
}

// Can be called more than once. Each call stores the server, reads the pair modes again and passes
// the server on to the effect patch, but the notifiers are made only the first time. The first
// pointer is tested for both, since they are made together.
void PatchMatrix::postInitialize(TMemAPIBasic& server)
{
    m_server = &server;
    // A synchronisation posts the window again; its notifiers are there already and report
    // every later change.
    if (!m_pairModeNotifiers[0]) {
        m_pairModeNotifiers[0] =
            CSimpleNotifier::Create(server, this, QStringLiteral("00kScenePairMode/kPairMode"), 0,
                                    SLOT(handle_pairModeChange(int)));
        m_pairModeNotifiers[1] =
            CSimpleNotifier::Create(server, this, QStringLiteral("01kScenePairMode/kPairMode"), 1,
                                    SLOT(handle_pairModeChange(int)));
    }
    // The notifiers report changes, so the current state is fetched here by hand; the argument is
    // ignored.
    handle_pairModeChange(0);
    patchEffect->postInitialize(server, this);
}

// Serves both notifiers. The matrices take the two pair modes together, so both are read again
// whichever one changed.
void PatchMatrix::handle_pairModeChange(int)
{
    if (!m_server)
        return;
    // Any mode but 0 pairs vertically; the model also holds a 2.
    const int first = m_server->getIndParam(kScenePairMode, 0, 0) != 0 ? 1 : 0;
    // The modes are reduced to 0 or 1 before the matrices see them: stored values of 2 and 0
    // arrive as 1 and 0.
    const int second = m_server->getIndParam(kScenePairMode, 0, 1) != 0 ? 1 : 0;
    for (CPatchMatrix* m :
         {cPatchMatrix1, cPatchMatrix2, cPatchMatrix3, cPatchMatrix4, cPatchMatrix5})
        m->handlePairModeChange(first, second);
}

void PatchMatrix::autoSetupInput()
{
    autoSetup(true, cPatchMatrix1);
}

void PatchMatrix::autoSetupOutput()
{
    autoSetup(false, cPatchMatrix2);
}

void PatchMatrix::autoSetup(bool input, CPatchMatrix* matrix)
{
    // The cast also gives null for a null server, so a click before postInitialize() ends here.
    // Without the console memory or the patch library in question, the user is not asked at all.
    auto* console = qobject_cast<TMemAPI*>(m_server);
    if (!console || !console->memory() ||
        !console->memory()->Library(input ? kInPatchLibrary : kOutPatchLibrary))
        return;
    // The window may close while the question is open and take the matrix with it.
    const QPointer<CPatchMatrix> keep(matrix);
    // The code after the question uses only locals and the parameter, no member of the panel,
    // because the panel may be gone by then. Keep it that way when adding steps.
    if (console->askYesNo(tr("Change Patch?"), this)) {
        if (input)
            console->inPatchAutoSetup();
        else
            console->outPatchAutoSetup();
    }
    // The click or the question may have moved the focus, so the matrix gets it back whether the
    // answer was yes or no.
    if (keep && !keep->hasFocus())
        keep->setFocus();
}

// Gives the focus to the first matrix on the page, searching depth first in child order. On the
// insert page that is the left one, thanks to the stacking order set in buildInsertPage().
void PatchMatrix::aboutToShowPage(QWidget* shown)
{
    if (!shown)
        return;
    // findChildren searches breadth first; the first matrix in child order is wanted.
    const std::function<CPatchMatrix*(QObject*)> first = [&first](QObject* o) -> CPatchMatrix* {
        // A direct hit is returned before its later siblings are looked at, and each child's own
        // subtree is searched before the next child. The lambda calls itself through the reference
        // it captures, so it must not outlive this function.
        for (QObject* child : o->children()) {
            if (auto* m = qobject_cast<CPatchMatrix*>(child))
                return m;
            if (CPatchMatrix* m = first(child))
                return m;
        }
        return nullptr;
    };
    CPatchMatrix* m = first(shown);
    if (!m)
        return;
    m->setFocus();
    // A page about to show is still hidden: the stack's own move of the focus onto the page
    // it raised comes after this, so the focus is given again once the page shows.
    m_focusOnShow = shown->isVisible() ? nullptr : m;
}

// Second half of aboutToShowPage(). The pending matrix is dropped even if it is not visible, so it
// cannot take the focus at some later page change.
void PatchMatrix::pageShown()
{
    if (m_focusOnShow && m_focusOnShow->isVisible())
        m_focusOnShow->setFocus();
    m_focusOnShow = nullptr;
}

// Only sets the focus for the page with this id; it does not raise the page.
void PatchMatrix::initTabs(int id)
{
    aboutToShowPage(widgetStack1->widget(id));
}

void PatchMatrix::doLibOpen_Effects()
{
    if (m_server)
        m_server->editor_EffectLibrary_helper(-1);
}

void PatchMatrix::doLibOpen_InputPatch()
{
    if (m_server)
        m_server->editor_InPatchLibrary_helper(-1);
}

void PatchMatrix::doLibOpen_OutputPatch()
{
    if (m_server)
        m_server->editor_OutPatchLibrary_helper(-1);
}

bool PatchMatrix::event(QEvent* e)
{
    // A maximised patch editor would hide every other window; it takes the workspace's whole
    // area as a plain frame instead.
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        // This sends another WindowStateChange, but with the maximised bit cleared, so the nested
        // event goes to QWidget and the branch is not entered again. A panel without a workspace
        // frame simply loses the maximised state, since fillWorkspace() then does nothing.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        fillWorkspace();
        return true;
    }
    return QWidget::event(e);
}

void PatchMatrix::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The insert output's label keeps its narrow place in the window's font as it is now.
    textLabel1_2->setFont(FormLook::fittingFont(font(), {textLabel1_2->text()},
                                                QSize(textLabel1_2->maximumWidth(), 20)));
    // The workspace's frame is known only once the panel has been placed in it, so it is looked up
    // at each show. If the panel has moved to a different frame, the filter leaves the old one
    // first; eventFilter() reacts only to the frame held in m_frame.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame && frame != m_frame) {
        if (m_frame)
            m_frame->removeEventFilter(this);
        m_frame = frame;
        frame->installEventFilter(this);
    }
}

// Catches the maximising of the frame, where event() catches that of the panel itself. The event
// is only observed and still reaches the frame.
bool PatchMatrix::eventFilter(QObject* watched, QEvent* e)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(m_frame.data());
    if (frame && watched == frame && e->type() == QEvent::WindowStateChange && frame->isMaximized())
        // Put back once Qt has finished maximising, from the event loop.
        QTimer::singleShot(0, this, &PatchMatrix::fillWorkspace);
    return QWidget::eventFilter(watched, e);
}

// Gives the frame the size of the workspace's viewport once; it does not follow later changes of
// the workspace. It may run from the timer after the state has changed again, so the state is
// checked afresh.
void PatchMatrix::fillWorkspace()
{
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    // Has to come before setGeometry(), because leaving the maximised state restores the frame's
    // earlier geometry and would undo the new one.
    if (frame->isMaximized())
        frame->showNormal();
    frame->setGeometry(0, 0, area->viewport()->width(), area->viewport()->height());
}
