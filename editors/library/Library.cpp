/*
 * Builds the library window, with the file list on the left and the internal list on the right,
 * and runs its buttons on whichever list has the focus and a selection. The constructor creates
 * and wires the widgets, and init pairs the lists and lends them the shared disk data, which
 * destroy takes back. postInitialize has to supply the server before any store, recall, clear,
 * protect or undo goes through. A tab change passes through changeTab, which lets the file list
 * refuse it and then sets up both panels from kTabs. The window also watches its MDI frame to give
 * maximising a meaning of its own.
 */
#include "editors/library/Library.h"

#include "editors/library/CLibraryList.h"
#include "editors/library/CLibraryPanel.h"
#include "imagewidgets/CDecorationPanel.h"
#include "memory/LibraryDiskData.h"
#include "server/CSimpleNotifier.h"
#include "server/TDocuSaveLoad.h"
#include "server/TMemAPIBasic.h"
#include "server/TSystemPreferences.h"
#include "widgets/CHVTabWidget.h"
#include "widgets/COnOffButton.h"
#include "widgets/FormPictures.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QTimer>

namespace {

// The library kinds without a tab: the automix library.
constexpr int kAutomixKind = 11;
constexpr int kEffectKind = 6;

// One row of the tab table: the kind, and for each list the number shown on its first row
// and its row count; whether the protect and patch-link columns show.
struct TabSetting
{
    int kind;
    int fileOrigin;
    int fileRows;
    int internalOrigin;
    int internalRows;
    bool columns;
};

// Indexed by tab, not by kind: tab 5 is kind 7 and tab 7 is kind 6. In each row both lists end at
// the same number; for Compressor the file list ends at 37 + 92 - 1 = 128 and the internal one at
// 1 + 128 - 1 = 128.
constexpr TabSetting kTabs[Library::kTabCount] = {
    {0, 1, 99, 0, 100, true},    // Scene
    {1, 2, 127, 0, 129, false},  // Channel
    {2, 5, 124, 1, 128, false},  // Gate
    {3, 37, 92, 1, 128, false},  // Compressor
    {4, 41, 160, 1, 200, false}, // Equalizer
    {7, 1, 32, 0, 33, false},    // Input Patch
    {8, 1, 32, 0, 33, false},    // Output Patch
    {6, 45, 84, 1, 128, false},  // Effect
};

// The library file data's disks: their kinds and item counts.
constexpr int kDiskCount = 10;
// The ids and the counts below run in step. The first eight follow the tabs in order and repeat
// their kinds and fileRows, so a change in kTabs has to be made here as well.
constexpr int kDefaultDiskIds[kDiskCount] = {0, 1, 2, 3, 4, 7, 8, 6, 5, 11};
constexpr int kDefaultDiskDataInit[kDiskCount] = {99, 127, 124, 92, 160, 32, 32, 84, 0, 0};

// The console's selected effect unit: "kBackupKeySelect"/"kKeySelectEffUnit".
constexpr unsigned long kKeySelectElement = 266;
constexpr unsigned long kKeySelectEffUnit = 5;

// The layout of the window: the tab column, the panels in it, and the button column.
constexpr int kTabX = 12;
constexpr int kTabY = 16;
constexpr int kTabMargin = 11;
constexpr int kPanelTop = kTabMargin + 22;
constexpr int kPanelWidth = 380;
constexpr int kPanelGap = 10;
// 2 * 11 + 2 * 380 + 10 = 792, just enough for both panels, the gap between them and the margins.
constexpr int kTabWidgetWidth = 2 * kTabMargin + 2 * kPanelWidth + kPanelGap;
constexpr int kBottomMargin = 10;

const QColor kLabelBackground(222, 223, 222);

// The buttons act on the list that has the focus. With NoFocus a click leaves the focus there; a
// button that took it would make isHasFocusSelect find no list.
COnOffButton* pushButton(QWidget* parent, const char* name, const QRect& r, const char* off,
                         const char* tracking, const char* on)
{
    COnOffButton* b = FormPictures::button(parent, name, r, off, tracking, on);
    b->setCheckable(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* boxLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Without this the label would not paint the Window colour set in its palette.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, kLabelBackground);
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    return label;
}

void setFont3(QWidget* w)
{
    QFont f = w->font();
    f.setFamily(QStringLiteral("Halvard Dot Font 3"));
    f.setPointSize(10);
    w->setFont(f);
}

} // namespace

Library::Library(QWidget* parent, const char* name, Qt3::WFlags fl)
    : QWidget(parent, Qt3::windowFlags(fl))
{
    setObjectName(QString::fromLatin1(name ? name : "Library"));
    setWindowTitle(QStringLiteral("Library"));
    // Minimum and maximum width are the same, so the user can change only the height, from 310 to
    // 5000.
    setMinimumSize(kWidth, 310);
    setMaximumSize(kWidth, 5000);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(170, 170, 170));
    setPalette(pal);
    QFont f = font();
    f.setFamily(QStringLiteral("Halvard Dot Font 1"));
    setFont(f);

    cDecorationPanel1 = new CDecorationPanel(this, "cDecorationPanel1");
    cDecorationPanel1->setGeometry(0, 0, kWidth, kHeight);
    cDecorationPanel1->setFocusPolicy(Qt::NoFocus);
    cDecorationPanel1->setAlignClient(true);
    cDecorationPanel1->setStoreSwVisible(true);

    cHVTabWidget2 = new CHVTabWidget(cDecorationPanel1, "cHVTabWidget2");
    QFont tabFont = cHVTabWidget2->font();
    tabFont.setFamily(QStringLiteral("Halvard Dot Font 3"));
    cHVTabWidget2->setFont(tabFont);
    cHVTabWidget2->setTabWidth(78);

    librarypanel_left = new CLibraryPanel(cHVTabWidget2, "librarypanel_left");
    librarypanel_left->setFileInfoShow(true);
    librarypanel_left->setProtectShow(true);
    librarypanel_left->setPatchLinkShow(true);
    librarypanel_left->setListY(80);
    librarypanel_left->setAnchorMarginRight(306);
    librarypanel_left->setAnchorMarginBottom(2);
    // 99 rows here and 100 on the right are the counts of the Scene row of kTabs; changeTab sets
    // them again for each tab.
    librarypanel_left->setRowNumber(99);
    librarypanel_left->setTriMarkImg(FormPictures::picture("LibTriMark.png"));
    librarypanel_left->setCrossMarkImg(FormPictures::picture("LibCrossMark.png"));

    librarypanel_right = new CLibraryPanel(cHVTabWidget2, "librarypanel_right");
    librarypanel_right->setProtectShow(true);
    librarypanel_right->setPatchLinkShow(true);
    librarypanel_right->setListY(80);
    librarypanel_right->setAnchorMarginRight(1);
    librarypanel_right->setAnchorMarginBottom(2);
    librarypanel_right->setRowNumber(100);
    librarypanel_right->setTriMarkImg(FormPictures::picture("LibTriMark.png"));
    librarypanel_right->setCrossMarkImg(FormPictures::picture("LibCrossMark.png"));
    librarypanel_right->setIndexOrigin(0);
    librarypanel_right->setLibTitleString(QStringLiteral("INTERNAL DATA"));

    // The file buttons are 40 wide and 49 apart, which puts them between the grooves the panel
    // paints: this one fills 11 to 50, between the grooves at 8 and 51.
    cOnOffButton21 = pushButton(librarypanel_left, "cOnOffButton21", QRect(11, 27, 40, 14),
                                "LibOpenOff.png", "LibOpenTrack.png", "LibOpenOn.png");
    cOnOffButton22 = pushButton(librarypanel_left, "cOnOffButton22", QRect(60, 27, 40, 14),
                                "LibCloseOff.png", "LibCloseTrack.png", "LibCloseOn.png");
    cOnOffButton23 = pushButton(librarypanel_left, "cOnOffButton23", QRect(109, 27, 40, 14),
                                "LibSaveOff.png", "LibSaveTrack.png", "LibSaveOn.png");
    cOnOffButton24 = pushButton(librarypanel_left, "cOnOffButton24", QRect(158, 27, 40, 14),
                                "LibSaveAsOff.png", "LibSaveAsTrack.png", "LibSaveAsOn.png");
    textLabel1_7 = boxLabel(librarypanel_left, "textLabel1_7");
    // The same rectangle as the white field that the panel paints in its file box.
    textLabel1_7->setGeometry(8, 9, 193, 14);

    // The buttons of the right-hand column start with an empty rectangle; layoutChildren places
    // them.
    store_button = pushButton(cDecorationPanel1, "store_button", QRect(), "LibStoreOff.png",
                              "LibStoreTrack.png", "LibStoreOn.png");
    recall_button = pushButton(cDecorationPanel1, "recall_button", QRect(), "LibRecallOff.png",
                               "LibRecallTrack.png", "LibRecallOn.png");
    clear_button = pushButton(cDecorationPanel1, "clear_button", QRect(), "LibClearOff.png",
                              "LibClearTrack.png", "LibClearOn.png");
    undo_button = pushButton(cDecorationPanel1, "undo_button", QRect(), "LibUndoOff.png",
                             "LibUndoTrack.png", "LibUndoOn.png");
    protect_button =
        FormPictures::button(cDecorationPanel1, "protect_button", QRect(), "LibProtectOff.png",
                             "LibProtectTrack.png", "LibProtectOn.png");
    // Being checkable, this button flips on each click before btnProtectClick runs, which then has
    // to set it to the real state.
    protect_button->setCheckable(true);
    protect_button->setFocusPolicy(Qt::NoFocus);
    textLabel_ch = boxLabel(cDecorationPanel1, "textLabel_ch");
    textLabel_ch->setFrameStyle(QFrame::Box | QFrame::Plain);
    textLabel_ch->setLineWidth(2);
    textLabel_ch->setAlignment(Qt::AlignCenter);
    textLabel_ch->setText(QStringLiteral("?"));

    languageChange();
    resize(QSize(kWidth, kHeight).expandedTo(minimumSizeHint()));
    // Qt holds back the resize event of a widget that is not shown yet, so the children are laid
    // out directly here.
    layoutChildren();

    connect(cDecorationPanel1, &CDecorationPanel::mousePressed, this,
            &Library::mousePressed_bridge);
    // A press on either panel or on the decoration panel comes out as mousePressedOnLibWindow,
    // which calls fixTitle on both panels. Both also drive the one protect button, and the focus
    // test in reloadProtectStatus keeps them from competing.
    for (CLibraryPanel* panel : {librarypanel_left, librarypanel_right}) {
        connect(panel, &CLibraryPanel::mousePressed, this, &Library::mousePressed_bridge);
        connect(this, &Library::mousePressedOnLibWindow, panel, &CLibraryPanel::fixTitle);
        connect(this, &Library::tabChanged, panel, &CLibraryPanel::changeTab);
        connect(panel, &CLibraryPanel::getFocus, this, &Library::listFocusProxy);
        connect(panel, &CLibraryPanel::updateProtectControl, protect_button, &COnOffButton::setOn);
    }
    connect(cHVTabWidget2, &CHVTabWidget::tabChanged, this, &Library::changeTab);
    connect(cHVTabWidget2, &CHVTabWidget::tabChanged, librarypanel_right,
            &CLibraryPanel::changeTab);
    // Together with the connection to changeTab above this forms a loop between the window and the
    // tab widget; the test for an unchanged tab at the top of changeTab ends it.
    connect(this, &Library::tabChanged, cHVTabWidget2, &CHVTabWidget::changeTab);
    connect(librarypanel_left, &CLibraryPanel::titleChange, this, &Library::changeFileName);

    connect(cOnOffButton21, &QAbstractButton::clicked, librarypanel_left,
            &CLibraryPanel::btnOpenClick);
    connect(cOnOffButton22, &QAbstractButton::clicked, librarypanel_left,
            &CLibraryPanel::btnCloseClick);
    connect(cOnOffButton23, &QAbstractButton::clicked, librarypanel_left,
            &CLibraryPanel::btnSaveClick);
    connect(cOnOffButton24, &QAbstractButton::clicked, librarypanel_left,
            &CLibraryPanel::btnSaveAsClick);
    connect(store_button, &QAbstractButton::clicked, this, &Library::btnStoreClick);
    connect(recall_button, &QAbstractButton::clicked, this, &Library::btnRecallClick);
    connect(clear_button, &QAbstractButton::clicked, this, &Library::btnClearClick);
    connect(clear_button, &QAbstractButton::clicked, librarypanel_left,
            &CLibraryPanel::setItemClear);
    connect(clear_button, &QAbstractButton::clicked, librarypanel_right,
            &CLibraryPanel::setItemClear);
    connect(undo_button, &QAbstractButton::clicked, this, &Library::btnUndoClick);
    connect(protect_button, &QAbstractButton::clicked, this, &Library::btnProtectClick);
    // Comes last because it uses the lists inside both panels and the tab widget.
    init();
}

Library::~Library()
{
    destroy();
}

void Library::languageChange()
{
    setWindowTitle(tr("Library"));
    cHVTabWidget2->setTitleString(QStringLiteral(
        "Scene;Channel;Gate;Compressor;Equalizer;Input Patch;Output Patch;Effect;GEQ;Automix"));
}

void Library::init()
{
    m_server = nullptr;
    // No tab is current yet, so the first changeTab(0) is not taken for a repeat and does set up
    // the panels.
    m_currentTab = -1;
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    fileList()->setInternalMode(false);
    fileList()->setPartnerList(internalList());
    internalList()->setPartnerList(fileList());
    // Eight titles in the order of the kTabs rows replace the longer set from languageChange.
    cHVTabWidget2->setTitleString(
        QStringLiteral("Scene;Channel;Gate;Compressor;Equalizer;Input Patch;Output Patch;Effect"));
    // The window owns the disk data and the lists get only a plain pointer, which destroy has to
    // take back before the data goes.
    m_diskData =
        std::make_unique<LibraryDiskData>(kDiskCount, kDefaultDiskDataInit, kDefaultDiskIds);
    fileList()->setFileData(m_diskData.get());
    internalList()->setFileData(m_diskData.get());
    connect(fileList(), &QListWidget::itemSelectionChanged, this, &Library::listSelChangedProxy);
    connect(internalList(), &QListWidget::itemSelectionChanged, this,
            &Library::listSelChangedProxy);
}

// The order matters: the lists close while they still have their data, then let go of it, and only
// then is it freed. Once the data is gone a further call does nothing.
void Library::destroy()
{
    if (!m_diskData)
        return;
    // The file list asks whether to save a changed file, without a Cancel.
    fileList()->thisWindowClose();
    internalList()->thisWindowClose();
    fileList()->setFileData(nullptr);
    internalList()->setFileData(nullptr);
    m_diskData.reset();
}

CLibraryList* Library::fileList() const
{
    return librarypanel_left->list();
}

CLibraryList* Library::internalList() const
{
    return librarypanel_right->list();
}

// Only the first call counts; a later one returns at once, so the server cannot be exchanged and
// the connections are not made twice.
void Library::postInitialize(TMemAPIBasic& server)
{
    if (m_server)
        return;
    m_server = &server;
    for (CLibraryPanel* panel : {librarypanel_left, librarypanel_right}) {
        panel->setServer(&server);
        panel->list()->setServer(&server);
        setFont3(panel);
    }
    setFont3(textLabel1_7);
    // Shows the unit selected at this moment, without waiting for a change.
    handle_unitChange(server.getIndParam(kKeySelectElement, kKeySelectEffUnit, 0));
    // SLOT turns the method into a string that is looked up at run time, so after a change to the
    // name or parameter of handle_unitChange this would still compile but no longer connect.
    CSimpleNotifier::Create(server, this, QStringLiteral("00kBackupKeySelect/kKeySelectEffUnit"), 0,
                            SLOT(handle_unitChange(int)));
    showStoreRecallButton();
    connect(&server, &TMemAPIBasic::onlineStateChanged, this, &Library::onlineChanged);
}

TMemAPIBasic* Library::memAPI() const
{
    return m_server;
}

// Any index outside the table gives -1, including the -1 that m_currentTab holds before the first
// change; tab 5 gives kind 7.
int Library::kindOfTab(int tab)
{
    return tab >= 0 && tab < kTabCount ? kTabs[tab].kind : -1;
}

// Works everything out from the current height, since the width is fixed. At the minimum of 310
// the tab widget is 310 - 16 - 10 = 284 high and the panels 284 - 33 - 11 = 240. The limits of 0
// keep a smaller height from going negative.
void Library::layoutChildren()
{
    const int h = height();
    cDecorationPanel1->setGeometry(0, 0, kWidth, h);
    const int tabHeight = std::max(0, h - kTabY - kBottomMargin);
    cHVTabWidget2->setGeometry(kTabX, kTabY, kTabWidgetWidth, tabHeight);
    const int panelHeight = std::max(0, tabHeight - kPanelTop - kTabMargin);
    librarypanel_left->setGeometry(kTabMargin, kPanelTop, kPanelWidth, panelHeight);
    librarypanel_right->setGeometry(kTabMargin + kPanelWidth + kPanelGap, kPanelTop, kPanelWidth,
                                    panelHeight);

    // The button column, in the decoration panel's right-hand column: Store and Recall in
    // the guards of its store switch, Clear and Undo in the two below.
    const int guardX = kWidth - 54;
    // Centres a button 38 wide in a guard 53 wide; the integer division gives an offset of 7.
    const int buttonX = guardX + (53 - 38) / 2;
    textLabel_ch->setGeometry(buttonX, 48, 38, 18);
    // The two arrays run in step, so guardY[i] belongs to column[i]; two pixels are added, which
    // puts Store at 85.
    const int guardY[] = {83, 115, 190, 223};
    COnOffButton* const column[] = {store_button, recall_button, clear_button, undo_button};
    for (int i = 0; i < 4; ++i)
        column[i]->setGeometry(buttonX, guardY[i] + 2, 38, 18);
    protect_button->setGeometry(guardX, 270, 53, 21);
}

void Library::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutChildren();
}

void Library::handle_unitChange(int unit)
{
    // Units count from 0 inside and from 1 on the label.
    textLabel_ch->setText(QString::number(unit + 1));
}

void Library::changeFileName(QString& name)
{
    textLabel1_7->setText(QStringLiteral(" ") + name);
}

void Library::mousePressed_bridge()
{
    emit mousePressedOnLibWindow();
}

// Switches both lists to another library kind, or goes back. A refusal emits tabChanged with the
// old index, so that the tab widget and the panels, which may already show the new one, return to
// it.
void Library::changeTab(int tab)
{
    if (tab == m_currentTab)
        return;
    if (tab < 0 || tab >= kTabCount) {
        // A page the window does not have: the tab widget and the panels go back.
        emit tabChanged(m_currentTab);
        return;
    }
    // The file list is asked before anything changes; true means that the present tab has to stay.
    if (checkForFileAbort(false)) {
        emit tabChanged(m_currentTab);
        return;
    }
    // Stored before the signal goes out, so a call that comes back from the tab widget with the
    // same index returns at once.
    m_currentTab = tab;
    emit tabChanged(tab);
    // Hidden for every tab and shown again below only for the effect kind, where the unit number
    // matters.
    textLabel_ch->hide();

    // For tab 3, for instance, the file list shows 92 rows from number 37, the internal list 128
    // rows from 1, and the protect and patch link columns are off.
    const TabSetting& s = kTabs[tab];
    librarypanel_left->setIndexOrigin(s.fileOrigin);
    librarypanel_left->setRowNumber(s.fileRows);
    librarypanel_left->setProtectShow(s.columns);
    librarypanel_left->setPatchLinkShow(s.columns);
    librarypanel_right->setIndexOrigin(s.internalOrigin);
    librarypanel_right->setRowNumber(s.internalRows);
    librarypanel_right->setProtectShow(s.columns);
    librarypanel_right->setPatchLinkShow(s.columns);
    fileList()->setLibTitles(s.kind);
    internalList()->setLibTitles(s.kind);
    if (s.kind == kEffectKind)
        textLabel_ch->show();

    protect_button->show();
    dispProtectButton(fileList()->hasFocus() || internalList()->hasFocus(), s.kind);
}

void Library::dispProtectButton(bool, int kind)
{
    // Only the scene memory and the automix library keep a protection of their own here.
    protect_button->setVisible(kind == 0 || kind == kAutomixKind);
}

// The store switch that the decoration panel draws and the two buttons over it are shown and
// hidden together, or a guard would stand without its button.
void Library::showStoreRecallButton()
{
    cDecorationPanel1->setStoreSwVisible(true);
    store_button->show();
    recall_button->show();
}

void Library::hideStoreRecallButton()
{
    cDecorationPanel1->setStoreSwVisible(false);
    store_button->hide();
    recall_button->hide();
}

// Finds the list a button should act on, the left one first. Focus alone is not enough, as a row
// must be selected too. Either pointer may be null, and on false neither is written, so callers
// must not use them then.
bool Library::isHasFocusSelect(CLibraryPanel** panel, CLibraryList** list)
{
    if (!librarypanel_left || !librarypanel_right || !fileList() || !internalList())
        return false;
    for (CLibraryPanel* p : {librarypanel_left, librarypanel_right}) {
        CLibraryList* l = p->list();
        if (l->hasFocus() && l->numSelected() > 0) {
            if (panel)
                *panel = p;
            if (list)
                *list = l;
            return true;
        }
    }
    return false;
}

bool Library::checkForFileAbort(bool closing)
{
    return fileList()->checkForFileAbort(closing);
}

// Each list paints on its viewport, hence the update there. Both panels are asked for the protect
// state, but only one with the focus reports it.
void Library::updateList()
{
    for (CLibraryPanel* panel : {librarypanel_left, librarypanel_right}) {
        panel->list()->viewport()->update();
        panel->reloadProtectStatus();
    }
}

// Uses m_server without a check, so callers make sure of it first, as showNotSelected does.
void Library::showWarning(const QString& text)
{
    const TMemAPIBasic::ModalScope modal(m_server);
    NS_Utilities::TDocuSaveLoad::dialogs().message(this, NS_Utilities::IDocuDialogs::kWarning,
                                                   m_server->componentName(), text);
}

void Library::showNotSelected()
{
    if (m_server)
        showWarning(tr("Library is not Selected."));
}

void Library::wakeWindows()
{
    if (m_server)
        m_server->trigerMemAPITask(-1, 0, 0);
}

// Answers true, after showing the warning, only for the automix kind while either of the two
// online tests fails; the caller then gives up. It needs a server.
bool Library::automixOffline(CLibraryList* list)
{
    if (list->libKind() != kAutomixKind || (m_server->online() && m_server->hardOnline()))
        return false;
    showWarning(tr("This does not work when offline."));
    return true;
}

// Stores into the selected rows of the focused list. The checks run in order, from selection to
// server, then the automix conditions and the overwrite test, and each can end the command before
// the user is asked.
void Library::btnStoreClick()
{
    CLibraryList* list = nullptr;
    if (!isHasFocusSelect(nullptr, &list)) {
        showNotSelected();
        return;
    }
    list->editFocusOut();
    if (!m_server || !m_server->actionPossible())
        return;
    if (automixOffline(list))
        return;
    // Only the automix kind is held to a single row here; for other kinds the selection may be
    // larger.
    if (list->libKind() == kAutomixKind && !list->ensureSingleSelect())
        return;
    {
        const TMemAPIBasic::ModalScope modal(m_server);
        if (list->allOverwritableLibrary()) {
            using Dialogs = NS_Utilities::IDocuDialogs;
            const bool confirm =
                m_server->preferences().getProperty(TSystemPreferences::kConfirmStore).toBool();
            // With the preference off the question is skipped and the store goes ahead; with it
            // on, only a Yes does.
            if (!confirm ||
                NS_Utilities::TDocuSaveLoad::dialogs().question(
                    this, m_server->componentName(), tr("Storing. - Are you sure ?"),
                    {Dialogs::kYes, Dialogs::kNo}, Dialogs::kYes, Dialogs::kNo) == Dialogs::kYes)
                list->lib_Store(TMemAPIBasic::dirtyAllFlags());
        }
        // Runs inside the scope whether or not anything was stored.
        wakeWindows();
    }
}

// Recalls the one selected row. Unlike a store it requires a single selection for every kind, and
// up to two questions may follow: the general confirmation and, for effects, the one about another
// unit's effect.
void Library::btnRecallClick()
{
    CLibraryPanel* panel = nullptr;
    CLibraryList* list = nullptr;
    if (!isHasFocusSelect(&panel, &list)) {
        showNotSelected();
        return;
    }
    list->editFocusOut();
    if (!m_server || !m_server->actionPossible())
        return;
    if (automixOffline(list))
        return;
    const TMemAPIBasic::ModalScope modal(m_server);
    if (!list->ensureSingleSelect() || !list->containsReadableLibrary())
        return;
    // The one selected row: in an extended selection the current row may be another one.
    const int row = list->singleSelectedRow();
    // A negative row has to stop here, since the casts below would turn -1 into 65535.
    if (row < 0)
        return;
    if (m_server->preferences().getProperty(TSystemPreferences::kConfirmRecall).toBool()) {
        using Dialogs = NS_Utilities::IDocuDialogs;
        // The user sees the number printed in the list, not the row: row 3 of the Compressor file
        // list, which starts at 37, is asked about as No. 40.
        if (NS_Utilities::TDocuSaveLoad::dialogs().question(
                this, m_server->componentName(),
                tr("Recalling No. %1 - Are you sure ?").arg(row + list->indexOrigin()),
                {Dialogs::kYes, Dialogs::kNo}, Dialogs::kNo, Dialogs::kNo) != Dialogs::kYes)
            return;
    }
    // The second test runs only for the effect kind, and the recall goes on when it answers true.
    if (list->libKind() == kEffectKind &&
        !panel->showEffSacrificeConfirmation(static_cast<unsigned short>(row)))
        return;
    list->lib_Recall(static_cast<unsigned short>(row), TMemAPIBasic::dirtyAllFlags());
    wakeWindows();
}

void Library::btnClearClick()
{
    CLibraryList* list = nullptr;
    if (!isHasFocusSelect(nullptr, &list)) {
        showNotSelected();
        return;
    }
    list->editFocusOut();
    if (!m_server || !m_server->actionPossible())
        return;
    // The operators take the server's lock around each model call themselves; holding it
    // here would block the MIDI reader and the bulk transfer while a question is open.
    const TMemAPIBasic::ModalScope modal(m_server);
    // lib_Clear runs only when both tests pass, while the wake-up after it runs either way.
    if (list->allOverwritableLibrary() && list->containsReadableLibrary())
        list->lib_Clear();
    wakeWindows();
}

void Library::btnProtectClick()
{
    CLibraryList* list = nullptr;
    if (!isHasFocusSelect(nullptr, &list)) {
        // The click toggled the button; nothing is protected, so it goes back.
        protect_button->setOn(!protect_button->isOn());
        showNotSelected();
        return;
    }
    list->editFocusOut();
    if (!m_server || !m_server->actionPossible())
        return;
    // Covers the change and the reading back of the state that the button finally shows.
    const TMemAPIBasic::ModalScope modal(m_server);
    if (list->containsReadableLibrary() && !list->containsReadOnlyLibrary())
        list->lib_SetProtect(!list->getProtectState());
    // The click toggled the button; it shows what the entries hold, refused or not.
    protect_button->setOn(list->getProtectState());
}

void Library::btnUndoClick()
{
    if (!m_server || !m_server->actionPossible())
        return;
    const TMemAPIBasic::ModalScope modal(m_server);
    // One undo list serves both lists of the window.
    internalList()->lib_Undo();
    // An undone step may have changed entries in either list, so both are repainted and the
    // protect button is refreshed.
    updateList();
}

void Library::closeEvent(QCloseEvent* e)
{
    // The same question as before a tab change; true keeps the window open.
    if (checkForFileAbort(false))
        e->ignore();
    else
        e->accept();
}

// The MDI frame becomes the parent only after construction, so it is picked up on showing. Showing
// again in the same frame changes nothing, while a new frame takes over the filter from the old
// one.
void Library::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame && frame != m_frame) {
        if (m_frame)
            m_frame->removeEventFilter(this);
        m_frame = frame;
        m_normalFrame = frame->geometry();
        frame->installEventFilter(this);
    }
}

// Replaces maximising with full height at the old width: a frame at 40, 60 of 900 by 500 in an
// area 800 high ends at 40, 0 with 900 by 800. Events are only watched and go on to the frame.
bool Library::eventFilter(QObject* watched, QEvent* e)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(m_frame.data());
    if (!frame || watched != frame)
        return QWidget::eventFilter(watched, e);
    // The geometry is recorded only in the normal state, so the size of a maximised or minimised
    // frame never replaces the one to go back to.
    const bool plain = !frame->isMaximized() && !frame->isMinimized();
    if (plain && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        m_normalFrame = frame->geometry();
    if (e->type() == QEvent::WindowStateChange && frame->isMaximized()) {
        // Put back once Qt has finished maximising, from the event loop.
        QPointer<QMdiSubWindow> guard(frame);
        // Copied now, because showNormal sends move and resize events that overwrite m_normalFrame
        // before the timer's code has used it.
        const QRect before = m_normalFrame;
        // With this window as context the timer is dropped if the window goes first, and the
        // guarded pointer turns null if the frame does.
        QTimer::singleShot(0, this, [guard, before] {
            QMdiArea* area = guard ? guard->mdiArea() : nullptr;
            // The user may have restored the frame before the timer fired, and then it is left
            // alone.
            if (!area || !guard->isMaximized())
                return;
            // Has to come before setGeometry, as restoring brings back the frame's old geometry
            // and would undo the new one.
            guard->showNormal();
            guard->setGeometry(before.x(), 0, before.width(), area->viewport()->height());
        });
    }
    return QWidget::eventFilter(watched, e);
}
