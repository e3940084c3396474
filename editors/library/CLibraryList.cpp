/*
 * Shows a library as rows and lets the user store, recall, clear, protect, rename and link its
 * entries. Rows are turned into entry numbers by the operator's convertID() before an entry is
 * read or changed, and the operator's signals come back as repaints and new selections. Store,
 * recall, clear, protect and undo share one guard that is tried without waiting. The mouse
 * handlers leave the clicked row and link side in members that the title editor and the patch
 * pop-up use later. Until createOperator() has made an operator, the getters return empty
 * defaults.
 */
#include "editors/library/CLibraryList.h"

#include "editors/library/CLibListItem.h"
#include "editors/library/CLibOperatorBasic.h"
#include "editors/library/CLibTitleEdit.h"
#include "editors/library/LibOperatorFactory.h"
#include "memory/LibraryDiskData.h"
#include "model/MemStatus.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <optional>

// The threshold is warning, so the debug line in showResult() stays silent unless the logging
// rules enable it.
Q_LOGGING_CATEGORY(lcLibraryList, "console.library.list", QtWarningMsg)

const char* const CLibraryList::libErrMessage[13] = {
    "Read only.",
    "Selected Library is empty.",
    "Protected.",
    "Read only  or  Protected.",
    "Selected Library is empty or Read only.",
    "Different kinds of data.",
    "This channel has no Gate data.",
    "This channel has no Comp data.",
    "Effect is unavailable.",
    "Unsupported Operation : multiple selection swap.",
    "Unsupported Operation : Separated rows cannot be inserted.",
    "Insufficient memory capacity.",
    "No Data to be stored.",
};

// One flag for all lists, not one per list; an armed left release or a left double click inside a
// viewport clears it.
bool CLibraryList::dragging = false;

// getItemType() returns the operator's entryType() unchanged, which is right only while both enums
// share these values.
static_assert(int(CLibraryList::kItemEmpty) == CLibOperatorBasic::kEmptyEntry &&
                  int(CLibraryList::kItemNormal) == CLibOperatorBasic::kDataEntry &&
                  int(CLibraryList::kItemProtected) == CLibOperatorBasic::kProtectedEntry &&
                  int(CLibraryList::kItemReadOnly) == CLibOperatorBasic::kReadOnlyEntry,
              "a row's item type is its entry's type");

namespace {

// Where the patch links are clicked and their pop-up button stands.
constexpr int kInputLinkLeft = 258;
// Inclusive: x 297 still belongs to the input link, x 298 to the output link.
constexpr int kInputLinkRight = 297;
// Compared with greater-than, so the link area begins at x 258, the same pixel as kInputLinkLeft.
constexpr int kLinkColumnsLeft = 257;
constexpr int kInputPopupX = 259;
constexpr int kOutputPopupX = 309;
constexpr int kPopupWidth = 30;
constexpr int kTitleLength = 16;
// The console's input gate and input compressor elements.
constexpr std::uint32_t kInputGateElement = 29;
constexpr std::uint32_t kInputCompElement = 30;
constexpr int kTrackerIntervalMs = 50;

const QColor kBase(29, 26, 43);
const QColor kText(165, 207, 211);

// The file kinds of the library kinds; kinds without files have none.
QString extensionOf(int kind)
{
    // The library kind is the index, so the order matters: kind 2 gives VJG, while -1 or 12 lies
    // outside the twelve entries and gives a null string.
    static const char* const extensions[] = {"VJM", "VJH", "VJG", "VJY", "VJQ", "",
                                             "VJE", "WKR", "WKO", "",    "",    ""};
    return kind >= 0 && kind < int(std::size(extensions)) ? QString::fromLatin1(extensions[kind])
                                                          : QString();
}

// Draws the rows: every pixel of a row is the row item's.
class LibRowDelegate : public QStyledItemDelegate
{
public:
    explicit LibRowDelegate(CLibraryList* list) : QStyledItemDelegate(list), m_list(list) {}

    // The base class's paint is not called, so the look of a selected row has to come from the
    // item itself.
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (CLibListItem* item = m_list->libItem(index.row()))
            item->paint(p, option.rect, true);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // The height comes from the list's font and not from the row's text, so all rows are
        // equally high.
        return QSize(m_list->viewport()->width(), m_list->rowHeight());
    }

private:
    CLibraryList* m_list;
};

} // namespace

CLibraryList::CLibraryList(QWidget* parent, const char* name) : QListWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    RegisterExtension(QStringLiteral(".VJM"), QStringLiteral("Lib File"));

    QPalette p = palette();
    // All three groups get the same colours, so the list does not change its look when its window
    // is inactive or it is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, kBase);
        p.setColor(group, QPalette::Text, kText);
        p.setColor(group, QPalette::Highlight, kText);
        p.setColor(group, QPalette::HighlightedText, kBase);
        p.setColor(group, QPalette::Window, Qt::black);
    }
    setPalette(p);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    // Rows are as wide as the viewport, whatever size the panel gives the list.
    setResizeMode(QListView::Adjust);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
    setItemDelegate(new LibRowDelegate(this));

    // A child of the viewport, so that rectangles from visualItemRect() can place it directly. It
    // must exist before sizeTitleEditor() uses it here and in resizeEvent().
    m_titleEdit = new CLibTitleEdit(viewport(), "libTitleEdit");
    sizeTitleEditor();

    // Runs before currentRowChanged is connected below, so filling the rows does not call
    // editFocusOut().
    fillRows(m_rowNumber);

    m_patchPopup = new CPopup(viewport(), "patchPopup");
    m_patchPopup->hide();
    m_patchPopup->setDisableAutoHide(true);
    m_patchPopup->setFlat(true);
    QPalette popupLook = m_patchPopup->palette();
    popupLook.setColor(QPalette::Button, kText);
    popupLook.setColor(QPalette::Window, kText);
    popupLook.setColor(QPalette::ButtonText, kBase);
    m_patchPopup->setPalette(popupLook);
    m_patchPopup->setButtonTextColor(kBase);
    m_patchPopup->setLabels(QStringLiteral("-;0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;"
                                           "21;22;23;24;25;26;27;28;29;30;31;32"));
    m_patchPopup->setColumnsCount(6);
    m_patchPopup->setLabelSize(QSize(44, 15));
    m_patchPopup->setGeometry(kInputPopupX, 0, kPopupWidth, rowHeight());

    m_tracker.start(kTrackerIntervalMs, this);

    // Of these signals only acceptEdit hands the typed text to a row. Abort, scrolling and a
    // change of the current row close the editor through editFocusOut(), which writes nothing.
    connect(m_titleEdit, &CNameEditor::acceptEdit, this, &CLibraryList::editCREnter);
    connect(m_titleEdit, &CNameEditor::abortEdit, this, &CLibraryList::editFocusOut);
    connect(m_patchPopup, qOverload<int>(&CPopup::selectionChanged), this,
            &CLibraryList::patchSelected);
    connect(m_patchPopup, &CPopup::closePopup, this, &CLibraryList::closedPatchPopup);
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, &CLibraryList::editFocusOut);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CLibraryList::editFocusOut);
    connect(this, &QListWidget::currentRowChanged, this, &CLibraryList::editFocusOut);
}

CLibraryList::~CLibraryList()
{
    // The view's own teardown moves the current row, the scroll bar and the focus: nothing
    // of it may reach the slots of a list that is half gone.
    disconnect(this, nullptr, this, nullptr);
    disconnect(verticalScrollBar(), nullptr, this, nullptr);
    disconnect(m_titleEdit, nullptr, this, nullptr);
    disconnect(m_patchPopup, nullptr, this, nullptr);
    if (m_diskData)
        disconnect(m_diskData, nullptr, this, nullptr);
}

CLibOperatorBasic* CLibraryList::partnerOperator() const
{
    return m_partner ? m_partner->libOperator() : nullptr;
}

void CLibraryList::setServer(TMemAPIBasic* server)
{
    m_server = server;
    if (m_operator)
        m_operator->setServer(server);
}

void CLibraryList::setFileData(LibraryDiskData* data)
{
    // The old data is cut off first, or its later changes would still reach dirtyDocument().
    // Passing null just detaches the list.
    if (m_diskData)
        disconnect(m_diskData, nullptr, this, nullptr);
    m_diskData = data;
    if (m_operator)
        m_operator->setFileData(data);
    if (data)
        connect(data, &LibraryDiskData::dataChanged, this, &CLibraryList::dirtyDocument);
}

// --- rows ---

int CLibraryList::rowHeight() const
{
    return fontMetrics().height() + 2;
}

CLibListItem* CLibraryList::libItem(int row) const
{
    // The cast relies on the rows being CLibListItem objects, as fillRows() creates them.
    return row >= 0 && row < count() ? static_cast<CLibListItem*>(item(row)) : nullptr;
}

void CLibraryList::fillRows(int rows)
{
    // clear() deletes the items, so both pointers to them are dropped first; a slot called during
    // clear() then finds null and no deleted row.
    m_clickedItem = nullptr;
    m_lastReleased = nullptr;
    clear();
    for (int i = 0; i < rows; ++i)
        new CLibListItem(this);
}

void CLibraryList::setRowNumber(int rows)
{
    // An unchanged count returns early, so the rows, the selection and the clicked item survive a
    // repeated call.
    if (rows == m_rowNumber || rows < 0)
        return;
    m_rowNumber = rows;
    fillRows(rows);
    if (rows > 0) {
        m_clickedItem = libItem(0);
        // Set as a click sets it, so that it is the anchor of Shift ranges too.
        setCurrentIndex(model()->index(0, 0));
    }
}

void CLibraryList::setIndexWidth(int width)
{
    m_indexWidth = width;
    sizeTitleEditor();
    viewport()->update();
}

void CLibraryList::setIndexOrigin(int origin)
{
    m_indexOrigin = origin;
    viewport()->update();
}

void CLibraryList::setTriMarkImg(const QPixmap& picture)
{
    m_triMark = picture;
    // The mask is derived from the picture itself and makes its background transparent. A null
    // picture is stored as it is, with nothing to mask.
    if (!m_triMark.isNull())
        m_triMark.setMask(m_triMark.createHeuristicMask());
}

void CLibraryList::setCrossMarkImg(const QPixmap& picture)
{
    m_crossMark = picture;
    if (!m_crossMark.isNull())
        m_crossMark.setMask(m_crossMark.createHeuristicMask());
}

void CLibraryList::updateItemByIndex(int row)
{
    repaintRow(row);
}

void CLibraryList::repaintRow(int row)
{
    if (row >= 0 && row < count())
        viewport()->update(visualItemRect(item(row)));
}

// Receives the operator's libraryChanged. A change in a row other than the current one repaints it
// but does not emit protectChanged.
void CLibraryList::redrawLibrary(int row)
{
    repaintRow(row);
    if (row == currentRow())
        emit protectChanged();
}

// Takes viewport coordinates; -1 means that no row lies there.
int CLibraryList::rowAt(const QPoint& pos) const
{
    QListWidgetItem* under = itemAt(pos);
    return under ? row(under) : -1;
}

void CLibraryList::setPatchLinkShow(bool on)
{
    m_patchLinkShow = on;
}

void CLibraryList::setInternalMode(bool on)
{
    m_internalMode = on;
}

// --- the operator ---

void CLibraryList::createOperator()
{
    // The undo steps name the operator they were recorded by: none may outlive it.
    if (m_operator && m_diskData)
        m_diskData->flushUndos();
    // Destroying the old operator also ends its signal connections. If none is made for this kind,
    // the list goes on with a null operator, which the getters and operations check for.
    m_operator.reset();
    m_operator = createLibOperator(this, m_libKind, m_internalMode);
    if (!m_operator)
        return;
    m_operator->setServer(m_server);
    m_operator->setFileData(m_diskData);
    connect(m_operator.get(), &CLibOperatorBasic::libraryChanged, this,
            &CLibraryList::redrawLibrary);
    connect(m_operator.get(), &CLibOperatorBasic::libraryMoved, this,
            &CLibraryList::updateSelection);
}

void CLibraryList::setLibTitles(int kind)
{
    m_libKind = kind;
    // The kind has to be set before this, because createOperator() and tabChanged() both read it.
    createOperator();
    tabChanged();
    viewport()->update();
}

void CLibraryList::tabChanged()
{
    editFocusOut();
    // A list in internal mode leaves the disk data alone. Otherwise the kind's disk is made
    // current first, because the names fetched below are those of the current disk.
    if (!m_internalMode && m_diskData) {
        m_diskData->setCurrentDisk(m_libKind);
        ReplaceExtension(0, QLatin1Char('.') + extensionOf(m_libKind));
        emit titleChange(m_diskData->getCurrentDisplayName());
        setDocumentName(m_diskData->getCurrentFilename());
    }
    emit protectChanged();
}

// Like the getters that follow, this converts the row to an entry number and gives an empty
// default when there is no operator or the row is negative. The upper end is the caller's duty.
bool CLibraryList::lib_HasValidData(int row) const
{
    return m_operator && row >= 0 && m_operator->hasValidData(m_operator->convertID(row));
}

bool CLibraryList::lib_IsReadOnly(int row) const
{
    return m_operator && row >= 0 && m_operator->isReadOnly(m_operator->convertID(row));
}

bool CLibraryList::lib_GetProtect(int row) const
{
    return m_operator && row >= 0 && m_operator->getProtect(m_operator->convertID(row));
}

QString CLibraryList::lib_GetTitle(int row) const
{
    return m_operator && row >= 0 ? m_operator->getTitle(m_operator->convertID(row)) : QString();
}

int CLibraryList::lib_GetPatchLink(int row, bool input) const
{
    if (!m_operator || row < 0)
        return 0;
    const unsigned short entry = m_operator->convertID(row);
    return input ? m_operator->getPatchLinkIn(entry) : m_operator->getPatchLinkOut(entry);
}

int CLibraryList::getItemType(int row) const
{
    // The list's item types are the operator's entry types.
    if (!m_operator || row < 0)
        return kItemEmpty;
    return m_operator->entryType(m_operator->convertID(static_cast<unsigned short>(row)));
}

int CLibraryList::getItemType(const CLibListItem* item) const
{
    return item ? getItemType(row(item)) : kItemEmpty;
}

// Tells whether the row holds a normal entry, not whether the editor is open. Empty, protected and
// read-only entries give false, and a null item counts as empty.
bool CLibraryList::isTitleEdited(const CLibListItem* item) const
{
    return getItemType(item) == kItemNormal;
}

// --- selection ---

void CLibraryList::selectedIndices(CLibraryList* list, QList<int>& rows) const
{
    // The scan runs from the top, so the rows come out ascending whatever order they were selected
    // in. isContinuouslySelected() and the users of the first entry depend on that.
    rows.clear();
    if (!list)
        return;
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->isSelected())
            rows.append(r);
}

CLibOperatorBasic::NumberList CLibraryList::selectedEntries() const
{
    QList<int> rows;
    selectedIndices(const_cast<CLibraryList*>(this), rows);
    // Converts the numbers in place; without an operator the plain row numbers are returned.
    if (m_operator)
        m_operator->convertID(rows);
    return rows;
}

int CLibraryList::numSelected() const
{
    QList<int> rows;
    selectedIndices(const_cast<CLibraryList*>(this), rows);
    return int(rows.size());
}

int CLibraryList::singleSelectedRow() const
{
    QList<int> rows;
    selectedIndices(const_cast<CLibraryList*>(this), rows);
    return rows.size() == 1 ? rows.first() : -1;
}

bool CLibraryList::isContinuouslySelected() const
{
    QList<int> rows;
    selectedIndices(const_cast<CLibraryList*>(this), rows);
    // The rows are ascending and unique, so a gap shows in the count: 3, 4, 5 gives 5 - 3 + 1 = 3,
    // which equals the size, while 3, 5 gives 3 against a size of 2. An empty selection counts as
    // continuous.
    return rows.isEmpty() || rows.last() - rows.first() + 1 == rows.size();
}

bool CLibraryList::getProtectState() const
{
    QList<int> rows;
    selectedIndices(const_cast<CLibraryList*>(this), rows);
    // The first selected row with valid data decides for the whole selection; if no row has data,
    // the answer is false.
    for (int r : std::as_const(rows))
        if (lib_HasValidData(r))
            return lib_GetProtect(r);
    return false;
}

// Receives the operator's libraryMoved and selects the moved block. A first row out of range
// leaves both lists without a selection, but this list still takes the focus.
void CLibraryList::updateSelection(int first, int count)
{
    if (m_partner)
        m_partner->clearSelection();
    clearSelection();
    if (first >= 0 && first < this->count()) {
        // Clamped to the list: first 95 with count 10 in 100 rows gives min(104, 99) = 99. A count
        // of 0 or less selects one row.
        const int last = std::min(first + std::max(count, 1) - 1, this->count() - 1);
        // Set as a click sets it, so that it is the anchor of Shift ranges too.
        setCurrentIndex(model()->index(first, 0));
        selectionModel()->select(QItemSelection(model()->index(first, 0), model()->index(last, 0)),
                                 QItemSelectionModel::Select);
        // Moves only the current row to the end of the block; NoUpdate keeps the range just
        // selected.
        selectionModel()->setCurrentIndex(model()->index(last, 0), QItemSelectionModel::NoUpdate);
    }
    setFocus(Qt::OtherFocusReason);
}

// --- checks and messages ---

bool CLibraryList::selectionHolds(int type, int message)
{
    // Not a silent query: the first matching row opens the message box and ends the search, so at
    // most one box appears per call.
    QList<int> rows;
    selectedIndices(this, rows);
    for (int r : std::as_const(rows))
        if (getItemType(r) == type) {
            showLibErrMessage(message);
            return true;
        }
    return false;
}

bool CLibraryList::containsProtectedLibrary()
{
    return selectionHolds(kItemProtected, kMsgProtected);
}

bool CLibraryList::containsReadOnlyLibrary()
{
    return selectionHolds(kItemReadOnly, kMsgReadOnly);
}

bool CLibraryList::allOverwritableLibrary()
{
    // The read-only check runs only when no protected row was found, so the user sees one box at
    // most. An empty selection passes.
    return !containsProtectedLibrary() && !containsReadOnlyLibrary();
}

// The message comes with the answer false here, the reverse of the two checks above. An empty
// selection gives the message too.
bool CLibraryList::containsReadableLibrary()
{
    QList<int> rows;
    selectedIndices(this, rows);
    for (int r : std::as_const(rows))
        if (lib_HasValidData(r))
            return true;
    showLibErrMessage(kMsgEmpty);
    return false;
}

// Each answer of false opens a box with the reason, so call this once per user action and not
// while painting.
bool CLibraryList::isEnableChange(int row)
{
    switch (getItemType(row)) {
    case kItemNormal:
        return true;
    case kItemProtected:
        showLibErrMessage(kMsgProtected);
        break;
    case kItemReadOnly:
        showLibErrMessage(kMsgReadOnly);
        break;
    default:
        showLibErrMessage(kMsgEmpty);
        break;
    }
    return false;
}

QString CLibraryList::messageCaption() const
{
    return m_server ? m_server->componentName() : window()->windowTitle();
}

void CLibraryList::refuse(const QString& text)
{
    // The modal counter keeps the console's window control away while the box is open.
    std::optional<TMemAPIBasic::ModalScope> modal;
    if (m_server)
        modal.emplace(m_server);
    // exec() runs a nested event loop in which this list, the parent of the box, may be destroyed.
    // The QPointer then turns null and the delete below does nothing.
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Critical, messageCaption(), text, QMessageBox::Ok, this);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box->exec();
    delete box.data();
}

bool CLibraryList::ask(const QString& text, bool yesDefault)
{
    std::optional<TMemAPIBasic::ModalScope> modal;
    if (m_server)
        modal.emplace(m_server);
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Question, messageCaption(), text,
                                                QMessageBox::Yes | QMessageBox::No, this);
    box->button(QMessageBox::Yes)->setText(QStringLiteral("Yes"));
    box->button(QMessageBox::No)->setText(QStringLiteral("No"));
    box->setDefaultButton(yesDefault ? QMessageBox::Yes : QMessageBox::No);
    // Escape or closing the box counts as No, even when Yes is the default button.
    box->setEscapeButton(QMessageBox::No);
    const int answer = box->exec();
    delete box.data();
    return answer == QMessageBox::Yes;
}

// No is the default button, so a stray Enter does not agree to anything.
bool CLibraryList::confirm(const QString& text)
{
    return ask(text, false);
}

// An empty selection passes as well; a caller that needs a row has to check for one.
bool CLibraryList::ensureSingleSelect()
{
    if (numSelected() <= 1)
        return true;
    refuse(QStringLiteral("This operation requires single selection."));
    return false;
}

void CLibraryList::showLibErrMessage(int type)
{
    // Only indexes 0 to 12 of the message table open a box; others are dropped without a word.
    if (type < 0 || type >= int(std::size(libErrMessage)))
        return;
    refuse(QString::fromLatin1(libErrMessage[type]));
}

// The store flag changes only the wording for missing data: nothing to be stored against an empty
// library. Both unknown codes and success give kNoMessage, so a caller must look at the code
// itself to tell them apart, as showResult() does.
int CLibraryList::translateErrCode(short code, bool store) const
{
    switch (code) {
    case 0:
        return kNoMessage;
    case kMemStatusNoData:
        return store ? kMsgNoDataToStore : kMsgEmpty;
    case kMemStatusMemoryFull:
        return kMsgInsufficientMemory;
    case kMemStatusAddOnNotEnabled:
    case kMemStatusEffectNotAvailable:
        return kMsgEffectUnavailable;
    case kMemStatusProtected:
        return kMsgProtected;
    case kMemStatusDifferentKind:
        return kMsgDifferentKinds;
    case kMemStatusReadOnly:
        return kMsgReadOnly;
    default:
        return kNoMessage;
    }
}

void CLibraryList::showResult(short code, bool store)
{
    if (code == 0)
        return;
    const int type = translateErrCode(code, store);
    if (type != kNoMessage) {
        showLibErrMessage(type);
        return;
    }
    // A refusal the list has no message of its own for still must not look like success:
    // the model's own text says what it was.
    const QString text = CLibOperatorBasic::resultText(code);
    if (!text.isEmpty()) {
        refuse(text);
        return;
    }
    qCDebug(lcLibraryList, "An error occurred by this library operation (%d)", int(code));
}

int CLibraryList::checkRecallStoreTarget()
{
    if (!m_operator || !m_server)
        return kNoMessage;
    const CLibOperatorBasic::TTargetModule target = m_operator->targetModule();
    const std::uint32_t moduleClass = CLibOperatorBasic::moduleClassOf(target);
    const std::uint32_t number = CLibOperatorBasic::moduleNumberOf(target);
    // Kind 2 accepts only module class 0 with a number below the channel count of the gate
    // element. With a count of 48, number 47 passes and 48 is refused.
    if (m_libKind == 2) {
        if (moduleClass != 0 || number >= m_server->getNumChannels(kInputGateElement))
            return kMsgNoGateData;
    } else if (m_libKind == 3) {
        // Kind 3 limits module class 0 alone; other classes pass whatever their number.
        if (moduleClass == 0 && number >= m_server->getNumChannels(kInputCompElement))
            return kMsgNoCompData;
    }
    return kNoMessage;
}

// --- operations ---

namespace {

// The list's operation guard, taken without waiting for one try.
class GuardTry
{
public:
    // The outcome is kept because a release() without a successful tryAcquire() would add a permit
    // and let operations overlap.
    explicit GuardTry(QSemaphore& guard) : m_guard(guard), m_taken(guard.tryAcquire()) {}
    ~GuardTry()
    {
        if (m_taken)
            m_guard.release();
    }
    bool taken() const { return m_taken; }

private:
    QSemaphore& m_guard;
    bool m_taken;
};

} // namespace

// Shows the reason itself, so a caller that gets true only has to return.
bool CLibraryList::targetRefused()
{
    const int message = checkRecallStoreTarget();
    showLibErrMessage(message);
    return message != kNoMessage;
}

void CLibraryList::lib_Store(unsigned long)
{
    if (!m_operator)
        return;
    CLibOperatorBasic::NumberList entries = selectedEntries();
    if (entries.isEmpty())
        return;
    // Checked before the guard is taken, so the refusal box does not keep other operations out.
    if (targetRefused())
        return;
    // Held until the function returns, and so also while showResult() has its box open. An
    // operation that cannot get the guard ends without a message.
    const GuardTry guard(m_guard);
    if (!guard.taken())
        return;
    m_operator->startUndoMacroForReplaceRawData(nullptr);
    // Only the first entry is stored directly; the others become copies of it. With entries 4, 6
    // and 9 selected, 4 is stored and then duplicated with the whole list 4, 6, 9 as target.
    short r = m_operator->storeLibrary(static_cast<unsigned short>(entries.front()));
    const bool stored = r == 0;
    if (stored && entries.size() > 1)
        r = m_operator->duplicateLibrary(m_operator.get(), entries.front(), entries);
    // A refused store changed nothing, and the console's automix store offers no undo: a step
    // for either would undo nothing and push out one of the two real steps the list keeps.
    const bool consoleAutomix =
        m_operator->libraryKind() == CLibOperatorBasic::kAutomixKind && !m_operator->isFileSide();
    // The outcome of the first store decides, not r: if the copying failed afterwards, the first
    // entry has still changed and its undo step must be kept.
    if (stored && !consoleAutomix)
        m_operator->endUndoMacroForReplaceRawData(nullptr);
    else
        m_operator->abandonUndoMacroForReplaceRawData();
    showResult(r, true);
}

void CLibraryList::lib_Recall(unsigned short row, unsigned long flags)
{
    if (!m_operator)
        return;
    if (targetRefused())
        return;
    const GuardTry guard(m_guard);
    if (!guard.taken())
        return;
    showResult(m_operator->recallLibrary(m_operator->convertID(row), flags), false);
}

void CLibraryList::lib_Clear()
{
    if (!m_operator)
        return;
    const GuardTry guard(m_guard);
    if (!guard.taken())
        return;
    // The operator's Clear asks its questions while it holds no lock of the server and records
    // a step only when an entry with data was cleared.
    m_operator->clearLibraries(selectedEntries(), this);
}

void CLibraryList::lib_SetProtect(bool on)
{
    if (!m_operator)
        return;
    const GuardTry guard(m_guard);
    if (!guard.taken())
        return;
    const CLibOperatorBasic::NumberList entries = selectedEntries();
    // The macro encloses the whole loop, so that a change of several entries is grouped for undo.
    // Its start and end must stay paired.
    if (m_diskData)
        m_diskData->startUndoMacro();
    for (int entry : entries)
        m_operator->setProtect(static_cast<unsigned short>(entry), on);
    if (m_diskData)
        m_diskData->endUndoMacro();
}

void CLibraryList::lib_Undo()
{
    if (!m_diskData || !m_diskData->hasUndo())
        return;
    const GuardTry guard(m_guard);
    if (!guard.taken())
        return;
    m_diskData->UndoCurrentDisk();
}

void CLibraryList::lib_SetTitle(int row, const QString& title)
{
    if (!m_operator || row < 0 || row >= count())
        return;
    // Titles are handed over with exactly 16 characters: "Kick" gets twelve blanks, and a title of
    // 20 characters loses its last four.
    const QString padded = title.left(kTitleLength).leftJustified(kTitleLength, QLatin1Char(' '));
    showResult(m_operator->setTitle(m_operator->convertID(row), padded), false);
}

void CLibraryList::setTitle(CLibListItem* item, const QString& title)
{
    if (item)
        lib_SetTitle(row(item), title);
}

void CLibraryList::patchSelected(int choice)
{
    // The pop-up reports only the choice; the row and the side come from m_clickedItem and
    // m_patchInput, which mousePressEvent() sets before opening it. If fillRows() has cleared the
    // item since, the choice is dropped.
    if (!m_operator || !m_clickedItem)
        return;
    const unsigned short entry = m_operator->convertID(row(m_clickedItem));
    const auto link = static_cast<unsigned char>(choice);
    showResult(m_patchInput ? m_operator->setPatchLinkIn(entry, link)
                            : m_operator->setPatchLinkOut(entry, link),
               false);
}

void CLibraryList::closedPatchPopup()
{
    if (!m_patchPopup->isHidden())
        m_patchPopup->hide();
}

// --- title editing ---

void CLibraryList::sizeTitleEditor()
{
    // Covers the row to the right of the index column. A viewport of 300 and an index width of 30
    // give 300 - 30 - 2 = 268, which fits the offset of 32 used in enterTitleEdit().
    m_titleEdit->resize(viewport()->width() - m_indexWidth - 2, fontMetrics().height());
}

void CLibraryList::enterTitleEdit(int row)
{
    CLibListItem* item = libItem(row);
    if (!item || !m_server || !m_server->actionPossible())
        return;
    const QRect r = visualItemRect(item);
    m_titleEdit->move(r.left() + m_indexWidth + 2, r.top() + 2);
    // Shown before setFocus() below, because a hidden widget cannot take the focus at once.
    m_titleEdit->show();
    m_titleEdit->setText(lib_GetTitle(row));
    m_titleEdit->selectAll();
    m_titleEdit->setFocus(Qt::OtherFocusReason);
}

void CLibraryList::focusOut(CLibListItem* item)
{
    // Hiding the editor takes its focus, and its focus loss commits again: once is enough.
    if (!m_titleEdit->isVisible() || m_endingEdit)
        return;
    m_endingEdit = true;
    // Has to be read before hide(), which takes the focus away. The list takes the focus back only
    // if the editor had it, so a widget the user has just clicked keeps it.
    const bool hadFocus = m_titleEdit->hasFocus();
    // A null item closes the editor without writing its text anywhere.
    if (currentItem() && item)
        item->setText(m_titleEdit->text());
    m_titleEdit->hide();
    if (item)
        repaintRow(row(item));
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    m_endingEdit = false;
}

void CLibraryList::editCREnter()
{
    // A mouse release sets m_clickedItem before it opens the editor, so the text goes to the row
    // that was clicked.
    focusOut(m_clickedItem);
}

void CLibraryList::editFocusOut()
{
    // A list of extended selection has no single-selection item: the title stays.
    focusOut(nullptr);
}

// --- events ---

bool CLibraryList::event(QEvent* e)
{
    // Tab goes to the other list, not along the focus chain.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QListWidget::event(e);
}

void CLibraryList::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Tab, Backtab and both arrows do the same, since there is just one partner to go to.
        // Without a partner the key is still consumed.
        if (m_partner)
            m_partner->setFocus(Qt::TabFocusReason);
        e->accept();
        return;
    case Qt::Key_Space:
        // Left unaccepted so that the key travels on to the parent widget and does not change the
        // selection here.
        e->ignore();
        return;
    default:
        QListWidget::keyPressEvent(e);
    }
}

void CLibraryList::focusInEvent(QFocusEvent* e)
{
    emit getFocus(true);
    QListWidget::focusInEvent(e);
    // paintEvent() looks at hasFocus(), so gaining the focus needs a repaint to bring the protect
    // control up to date.
    viewport()->update();
}

void CLibraryList::focusOutEvent(QFocusEvent* e)
{
    emit getFocus(false);
    QListWidget::focusOutEvent(e);
    viewport()->update();
}

void CLibraryList::paintEvent(QPaintEvent* e)
{
    // Repainting doubles as the notice to the protect control. Only the list inside the right-hand
    // panel sends it, and only with the focus; the first selected row decides.
    if (hasFocus() && parentWidget() &&
        parentWidget()->objectName() == QLatin1String("librarypanel_right")) {
        QList<int> rows;
        selectedIndices(this, rows);
        if (!rows.isEmpty())
            emit updateProtectControl(getItemType(rows.first()) == kItemProtected);
    }
    QListWidget::paintEvent(e);
}

void CLibraryList::resizeEvent(QResizeEvent* e)
{
    viewport()->update();
    QListWidget::resizeEvent(e);
    sizeTitleEditor();
}

void CLibraryList::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (e->button() != Qt::LeftButton || !viewport()->rect().contains(pos)) {
        QListWidget::mousePressEvent(e);
        return;
    }
    // mouseReleaseEvent() treats a release as a click only after a press has set this flag.
    m_pressArmed = true;
    m_pressPos = pos;
    if (m_patchLinkShow) {
        const int r = rowAt(pos);
        // With patch links shown, a press on no row stops here. The base class would clear the
        // selection.
        if (r < 0)
            return;
        m_clickedItem = libItem(r);
        const int top = visualItemRect(m_clickedItem).top();
        const bool input = pos.x() >= kInputLinkLeft && pos.x() <= kInputLinkRight;
        const bool output = pos.x() > kInputLinkRight;
        // A row that is empty, protected or read-only gets its message box and no pop-up. The
        // press goes on to the base class in either case.
        if ((input || output) && isEnableChange(r)) {
            m_patchInput = input;
            m_patchPopup->move(input ? kInputPopupX : kOutputPopupX, top + 2);
            m_patchPopup->setSelectText(lib_GetPatchLink(r, input));
            if (m_patchPopup->isHidden())
                m_patchPopup->show();
            m_patchPopup->dynamicPopup();
        }
    }
    QListWidget::mousePressEvent(e);
}

void CLibraryList::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (e->button() != Qt::LeftButton || !viewport()->rect().contains(pos) || !m_pressArmed) {
        QListWidget::mouseReleaseEvent(e);
        return;
    }
    m_pressArmed = false;
    dragging = false;
    const int r = rowAt(pos);
    if (r < 0)
        return;
    CLibListItem* released = libItem(r);
    m_clickedItem = released;
    const bool inLinks = m_patchLinkShow && pos.x() > kLinkColumnsLeft;
    const bool modified = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    // The second plain click on a row renames it: the first release stores the row in
    // m_lastReleased, and the next one on the same row opens the editor. The row must be the only
    // one selected and hold a normal entry, and the click must lie outside the link columns.
    if (numSelected() == 1 && !inLinks && released == m_lastReleased && !modified &&
        getItemType(r) == kItemNormal)
        enterTitleEdit(r);
    // A row left unselected, as after a Ctrl click that takes it out, is not remembered, so the
    // next click on it counts as a first one again.
    m_lastReleased = released->isSelected() ? released : nullptr;
    QListWidget::mouseReleaseEvent(e);
}

void CLibraryList::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && viewport()->rect().contains(e->position().toPoint())) {
        // Qt sends one more release after a double click. With the flag cleared, that release goes
        // straight to the base class and does not open the title editor.
        m_pressArmed = false;
        dragging = false;
    }
    QListWidget::mouseDoubleClickEvent(e);
}
