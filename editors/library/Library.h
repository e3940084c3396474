#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

class CDecorationPanel;
class CHVTabWidget;
class CLibraryList;
class CLibraryPanel;
class COnOffButton;
class LibraryDiskData;
class QLabel;
#include "server/TMemAPIBasic.h"

// The library window: eight tabs, one a library kind, over two library panels side by side,
// a library file on the left (opened, saved and closed with the buttons of its panel) and the
// console's libraries of the same kind on the right, and a column of buttons that store the
// console's current data into the selected entries, recall one, clear, protect and undo. The
// buttons work on the list that has the keyboard focus. Both lists share one library file
// data object, which also keeps the window's undo steps.
class Library : public QWidget
{
    Q_OBJECT
    // The tab shown, -1 before the first was chosen.
    Q_PROPERTY(int currentTab READ currentTab)

public:
    // The tabs, in their order on the window.
    static constexpr int kTabCount = 8;
    // The window's fixed width and the height it opens with.
    static constexpr int kWidth = 874;
    static constexpr int kHeight = 627;

    Library(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags fl = 0);
    ~Library() override;

    // The window opens at its full height.
    QSize sizeHint() const override { return QSize(kWidth, kHeight); }
    // Called once by the editor factory after creation.
    virtual void postInitialize(TMemAPIBasic& server);
    virtual TMemAPIBasic* memAPI() const;
    int currentTab() const { return m_currentTab; }
    // The library kind a tab shows, or -1 for no tab.
    static int kindOfTab(int tab);

    CLibraryPanel* leftPanel() const { return librarypanel_left; }
    CLibraryPanel* rightPanel() const { return librarypanel_right; }
    CLibraryList* fileList() const;
    CLibraryList* internalList() const;
    LibraryDiskData* diskData() const { return m_diskData.get(); }

    // The panel and list that have the keyboard focus and a selection; false for none.
    virtual bool isHasFocusSelect(CLibraryPanel** panel, CLibraryList** list);
    // The file list's question whether to save a changed file; true when the user cancelled.
    Q_INVOKABLE virtual bool checkForFileAbort(bool closing);
    virtual void dispProtectButton(bool focused, int kind);
    virtual void dispStoreRecallButton(bool, int, bool) {}
    virtual void showStoreRecallButton();
    virtual void hideStoreRecallButton();
    // Repaints both lists and their protect states after library data changed from outside.
    Q_INVOKABLE void updateList();

signals:
    void tabChanged(int tab);
    void mousePressedOnLibWindow();

public slots:
    void changeFileName(QString& name);
    virtual void changeTab(int tab);
    virtual void performRecall() {}
    void listFocusProxy(bool) {}
    void listSelChangedProxy() {}
    virtual void onlineChanged(bool) {}
    virtual void mousePressed_bridge();
    virtual void handle_unitChange(int unit);
    virtual void btnStoreClick();
    virtual void btnRecallClick();
    virtual void btnClearClick();
    virtual void btnUndoClick();
    virtual void btnProtectClick();

protected slots:
    virtual void languageChange();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Maximising the window's frame keeps its width: the frame goes to the top of the
    // workspace and takes its full height.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void init();
    void destroy();
    void layoutChildren();
    // "Library is not Selected." as a warning, with a server only.
    void showNotSelected();
    void showWarning(const QString& text);
    // Wakes the server's change-notification task, so that every window reloads its values.
    void wakeWindows();
    bool automixOffline(CLibraryList* list);

    CDecorationPanel* cDecorationPanel1 = nullptr;
    CHVTabWidget* cHVTabWidget2 = nullptr;
    CLibraryPanel* librarypanel_left = nullptr;
    CLibraryPanel* librarypanel_right = nullptr;
    COnOffButton* cOnOffButton21 = nullptr;
    COnOffButton* cOnOffButton22 = nullptr;
    COnOffButton* cOnOffButton23 = nullptr;
    COnOffButton* cOnOffButton24 = nullptr;
    QLabel* textLabel1_7 = nullptr;
    COnOffButton* store_button = nullptr;
    COnOffButton* recall_button = nullptr;
    COnOffButton* clear_button = nullptr;
    COnOffButton* undo_button = nullptr;
    COnOffButton* protect_button = nullptr;
    QLabel* textLabel_ch = nullptr;

    QPointer<TMemAPIBasic> m_server;
    int m_currentTab = -1;
    // The frame the window watches, and where it stood before it was maximised.
    QPointer<QWidget> m_frame;
    QRect m_normalFrame;
    std::unique_ptr<LibraryDiskData> m_diskData;
};
