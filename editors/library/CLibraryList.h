#pragma once

#include "editors/library/ILibraryOperatorOwner.h"
#include "editors/library/ILibraryQuestion.h"
#include "server/TDocuSaveLoad.h"

#include <QBasicTimer>
#include <QList>
#include <QListWidget>
#include <QPixmap>
#include <QSemaphore>
#include <QString>

#include <memory>

class CLibListItem;
class CLibOperatorBasic;
class CLibTitleEdit;
class CPopup;
class LibraryDiskData;
class TMemAPIBasic;

// The list in which the user sees and edits one library: the console's (internal mode) or a
// library file's. Each row is one entry, drawn by its CLibListItem: number, title, the marks
// of a protected or read-only entry and, for scenes, the linked patch numbers. The list holds
// no library data; every question and change goes through the library operator that it makes
// for the kind it shows, and it reports the operator's refusals in message boxes. As a file
// list it is also the file's document. Rows are dragged onto the other list of the window, or
// within the list, to copy, swap and insert entries.
class CLibraryList : public QListWidget,
                     public NS_Utilities::TDocuSaveLoad,
                     public ILibraryOperatorOwner,
                     public ILibraryQuestion
{
    Q_OBJECT
    Q_PROPERTY(int rowNumber READ rowNumber WRITE setRowNumber)
    Q_PROPERTY(int indexWidth READ indexWidth WRITE setIndexWidth)
    Q_PROPERTY(QPixmap triMarkImg READ triMarkImg WRITE setTriMarkImg)
    Q_PROPERTY(QPixmap crossMarkImg READ crossMarkImg WRITE setCrossMarkImg)
    Q_PROPERTY(int indexOrigin READ indexOrigin WRITE setIndexOrigin)

public:
    // The messages of the list, indexing libErrMessage.
    enum libErrorType
    {
        kNoMessage = -1,
        kMsgReadOnly = 0,
        kMsgEmpty = 1,
        kMsgProtected = 2,
        kMsgReadOnlyOrProtected = 3,
        kMsgEmptyOrReadOnly = 4,
        kMsgDifferentKinds = 5,
        kMsgNoGateData = 6,
        kMsgNoCompData = 7,
        kMsgEffectUnavailable = 8,
        kMsgMultipleSwap = 9,
        kMsgSeparatedRows = 10,
        kMsgInsufficientMemory = 11,
        kMsgNoDataToStore = 12,
    };
    static const char* const libErrMessage[13];

    // What an entry of a row is, asked of the operator.
    enum ItemType
    {
        kItemEmpty = 0,
        kItemNormal = 1,
        kItemProtected = 2,
        kItemReadOnly = 3,
    };

    // A drop that did nothing to any entry: ignored, declined or refused before an operation
    // ran (the refusal was shown).
    static constexpr int kDropNotPerformed = 1;

    // True from the moment a drag enters a library list until it ends; shared by all lists.
    static bool dragging;

    explicit CLibraryList(QWidget* parent = nullptr, const char* name = nullptr);
    ~CLibraryList() override;

    // Set from outside, not owned.
    void setServer(TMemAPIBasic* server);
    TMemAPIBasic* server() const { return m_server; }
    void setPartnerList(CLibraryList* partner) { m_partner = partner; }
    CLibraryList* partnerList() const { return m_partner; }
    void setFileData(LibraryDiskData* data);
    LibraryDiskData* fileData() const { return m_diskData; }

    // The operator of the kind shown; null for kinds without one.
    CLibOperatorBasic* libOperator() const { return m_operator.get(); }
    CLibOperatorBasic* partnerOperator() const override;
    int libraryRowCount() const override { return count(); }

    // The list's boxes, for the commands of the window: a refusal with OK, a question with
    // Yes and No (No the default), both captioned by the server's component name.
    void refuse(const QString& text) override;
    bool confirm(const QString& text) override;

    int libKind() const { return m_libKind; }
    bool internalMode() const { return m_internalMode; }
    bool patchLinkShow() const { return m_patchLinkShow; }

    virtual void setRowNumber(int rows);
    int rowNumber() const { return m_rowNumber; }
    virtual void setIndexWidth(int width);
    int indexWidth() const { return m_indexWidth; }
    virtual void setTriMarkImg(const QPixmap& picture);
    QPixmap triMarkImg() const { return m_triMark; }
    virtual void setCrossMarkImg(const QPixmap& picture);
    QPixmap crossMarkImg() const { return m_crossMark; }
    virtual void setIndexOrigin(int origin);
    int indexOrigin() const { return m_indexOrigin; }

    // The document of a file list.
    QString moduleName() const override;
    QString hostAppName() const override;
    int saveViaStream(QDataStream& stream, int part) override;
    int loadViaStream(QDataStream& stream, int part) override;
    void updateDocumentStatus(QString& name) override;
    bool documentSaved() const override;

    // Switches the list to a library kind: a new operator, the file state of the kind.
    void setLibTitles(int kind);
    void tabChanged();

    // The operations of the window's buttons, on the selected rows.
    void lib_Store(unsigned long flags);
    void lib_Recall(unsigned short row, unsigned long flags);
    void lib_Clear();
    void lib_SetProtect(bool on);
    void lib_Undo();
    void lib_SetTitle(int row, const QString& title);
    void setTitle(CLibListItem* item, const QString& title);

    // Questions about the entry of a row; empty answers without an operator.
    bool lib_HasValidData(int row) const;
    bool lib_IsReadOnly(int row) const;
    bool lib_GetProtect(int row) const;
    QString lib_GetTitle(int row) const;
    // A scene's link to an input (true) or output patch entry: 0 none, else the entry + 1.
    int lib_GetPatchLink(int row, bool input) const;

    int getItemType(const CLibListItem* item) const;
    int getItemType(int row) const;
    bool isTitleEdited(const CLibListItem* item) const;
    void updateItemByIndex(int row);
    CLibListItem* libItem(int row) const;

    // Selection.
    bool getProtectState() const;
    int numSelected() const;
    bool isContinuouslySelected() const;
    // The selected rows of list, lowest first.
    virtual void selectedIndices(CLibraryList* list, QList<int>& rows) const;
    // The one selected row, or -1 when none or several are selected: what a recall acts on.
    int singleSelectedRow() const;

    // Checks that show their own message when they fail.
    bool containsProtectedLibrary();
    bool containsReadOnlyLibrary();
    bool allOverwritableLibrary();
    bool containsReadableLibrary();
    bool isEnableChange(int row);
    bool ensureSingleSelect();
    // The message a store or recall into the console's selected channel earns, or -1.
    int checkRecallStoreTarget();

    void showLibErrMessage(int type);
    int translateErrCode(short code, bool store) const;
    // Shows what an operator's refusal means to the user; nothing for 0.
    void showResult(short code, bool store);

    // The file buttons of a file list.
    void openBtnClick();
    void closeBtnClick();
    void saveBtnClick();
    void saveasBtnClick();
    // True when the user cancelled the question whether to save a changed file.
    bool checkForFileAbort(bool closing);
    bool thisWindowClose();

    // Title editing in place.
    void enterTitleEdit(int row);
    void focusOut(CLibListItem* item);
    CLibTitleEdit* titleEditor() const { return m_titleEdit; }
    CPopup* patchPopup() const { return m_patchPopup; }

    // Drag and drop.
    bool isSwapMode() const { return m_swapMode; }
    // A drop of source's rows here, as a drag released over row would end, for callers that
    // have no mouse to drag with: rows become source's selection (a drag carries the
    // selection), Shift in modifiers swaps, insert puts the rows before row (within one list
    // only). Answers the operator's code of the operation or check that refused, 0 when it
    // was done, kDropNotPerformed when nothing was attempted.
    int dropRows(CLibraryList* source, const QList<int>& rows, int row, bool insert,
                 Qt::KeyboardModifiers modifiers);
    // What the drag tracker has drawn: the target row (-1 none), whether before it, and
    // whether a mark is shown.
    int dropTargetRow() const { return m_targetRow; }
    bool dropInsertMode() const { return m_insertMode; }
    bool dropFeedback() const { return m_dropFeedback; }
    // One step of the drag tracker for a pointer at pos (viewport coordinates), of a drag from
    // this list or from the partner.
    void trackDrag(const QPoint& pos, bool fromThisList);

    // The height of every row: the font's and 2.
    int rowHeight() const;

signals:
    void getFocus(bool focused);
    void titleChange(QString name);
    void protectChanged();
    // Drawn with the focus in the window's console list: the protect button's state.
    void updateProtectControl(bool on);

public slots:
    void editCREnter();
    void editFocusOut();
    void patchSelected(int choice);
    void closedPatchPopup();
    void setPatchLinkShow(bool on);
    void setInternalMode(bool on);
    void redrawLibrary(int row);
    void updateSelection(int first, int count);
    void newSession() override;
    void eraseCurrentDocument() override;
    void dirtyDocument(int entry);

protected:
    int saveMode(int kind, int extensionIndex) const override;
    bool checkDocument(const QByteArray& bytes, int mode, QString* message) override;
    bool takeSnapshot(QByteArray* bytes) override;

    bool event(QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    friend class CLibListItem;

    void createOperator();
    void fillRows(int rows);
    void sizeTitleEditor();
    int docKind() const { return m_libKind + 2; }
    QString messageCaption() const;
    // A modal question of Yes and No, the escape button No.
    bool ask(const QString& text, bool yesDefault);
    int rowAt(const QPoint& pos) const;
    // The entries of the selected rows, lowest first.
    QList<int> selectedEntries() const;
    // Whether the console's selected channel has no module of the kind, said to the user.
    bool targetRefused();
    // Whether a selected row is of the item type; the first such shows the message.
    bool selectionHolds(int type, int message);

    // Drag and drop.
    bool acceptableSource(const QObject* source) const;
    bool acceptableDrag(const QDropEvent* e) const;
    int drop(int row);
    int dropSwapCopy(int row);
    int dropInsert();
    void eraseInsMark();
    void clearShownMark();
    void repaintRow(int row);

    int m_indexWidth = 20;
    bool m_pressArmed = false;
    QPixmap m_triMark;
    QPixmap m_crossMark;
    bool m_insertMode = false;
    int m_targetRow = -1;
    bool m_swapMode = false;
    bool m_dropFeedback = false;
    bool m_dragFromThis = false;
    bool m_lastInsertMode = false;
    int m_lastTargetRow = -1;
    CPopup* m_patchPopup = nullptr;
    CLibraryList* m_partner = nullptr;
    bool m_patchLinkShow = false;
    bool m_internalMode = true;
    CLibListItem* m_clickedItem = nullptr;
    int m_rowNumber = 20;
    CLibTitleEdit* m_titleEdit = nullptr;
    QPoint m_pressPos;
    int m_indexOrigin = 1;
    bool m_patchInput = true;
    int m_libKind = 0;
    CLibListItem* m_lastReleased = nullptr;
    LibraryDiskData* m_diskData = nullptr;
    TMemAPIBasic* m_server = nullptr;
    std::unique_ptr<CLibOperatorBasic> m_operator;
    QSemaphore m_guard{1};
    QBasicTimer m_tracker;
    bool m_endingEdit = false;
};
