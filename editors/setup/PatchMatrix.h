#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QPointer>
#include <QWidget>

class BriscaPatchEffect;
class CDecorationPanel;
class CHVTabWidget;
class COnOffButton;
class CPatchMatrix;
class CSimpleNotifier;
class CSwGuard;
class QFrame;
class QHBoxLayout;
class QLabel;
class QSplitter;
class QVBoxLayout;
class QWidgetStack;
class TMemAPIBasic;

// The patch editor: the console's input, output, insert and direct-out patches as patch
// matrices on the pages of a drawn tab bar, with the effect patch page among them. The input
// and output pages offer the console's default patch (auto setup) and clearing every point,
// after a question; the library keys open the library window at the patch and effect
// libraries. Every matrix follows the console's pair mode, and the page about to show gives
// its first matrix the keyboard focus.
class PatchMatrix : public QWidget
{
    Q_OBJECT

public:
    explicit PatchMatrix(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags fl = 0);
    ~PatchMatrix() override;

    // Binds the window to the server. Called again after a synchronisation: the pair-mode
    // notifiers are made once, the rest is read again.
    void postInitialize(TMemAPIBasic& server);
    TMemAPIBasic* server() const { return m_server; }
    // The size the window opens at, which its workspace frame takes.
    QSize sizeHint() const override;

    CDecorationPanel* cDecorationPanel1;
    CHVTabWidget* cHVTabWidget1;
    QWidgetStack* widgetStack1;
    QWidget* page;
    QWidget* page_2;
    QWidget* page_3;
    QWidget* page_4;
    QWidget* page_5;
    CSwGuard* cSwGuard1;
    CSwGuard* cSwGuard2;
    CSwGuard* cSwGuard3;
    CSwGuard* cSwGuard4;
    CSwGuard* cSwGuard5;
    CSwGuard* cSwGuard6;
    CSwGuard* cSwGuard7;
    CSwGuard* cSwGuard8;
    CSwGuard* cSwGuard9;
    COnOffButton* autoSetupInputButton;
    COnOffButton* allClearInputButton;
    COnOffButton* cOnOffButton3;
    COnOffButton* autoSetupOutputButton;
    COnOffButton* allClearOutputButton;
    COnOffButton* cOnOffButton6;
    COnOffButton* io_open_outpatch_library;
    COnOffButton* io_open_inpatch_library;
    COnOffButton* cOnOffButton9;
    CPatchMatrix* cPatchMatrix1;
    CPatchMatrix* cPatchMatrix2;
    CPatchMatrix* cPatchMatrix3;
    CPatchMatrix* cPatchMatrix4;
    CPatchMatrix* cPatchMatrix5;
    QSplitter* splitter1;
    QFrame* frame1;
    QFrame* frame2;
    QLabel* textLabel1_2;
    QLabel* textLabel1_3;
    QLabel* textLabel2_2;
    QLabel* textLabel4_2;
    QLabel* textLabel3_2;
    QVBoxLayout* pageLayout;
    QHBoxLayout* layout1;
    // The effect page, made by init().
    BriscaPatchEffect* patchEffect = nullptr;

public slots:
    virtual void doLibOpen_Effects();
    virtual void doLibOpen_InputPatch();
    virtual void doLibOpen_OutputPatch();
    // The argument is ignored: both channels of the pair mode are read again.
    virtual void handle_pairModeChange(int);
    // The console's default input (output) patch, after "Change Patch?".
    void autoSetupInput();
    void autoSetupOutput();
    void aboutToShowPage(QWidget* shown);
    // Focuses the first matrix of the page of that stack id; nothing for an id of no page.
    void initTabs(int id);

protected slots:
    virtual void languageChange();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void init();
    void buildInsertPage();
    void pageShown();
    // The question and the setup of one of the two patches; matrix keeps the focus after it.
    void autoSetup(bool input, CPatchMatrix* matrix);
    // Sizes the workspace frame to the whole workspace in place of maximising it.
    void fillWorkspace();

    TMemAPIBasic* m_server = nullptr;
    // The pair mode on channels 0 and 1, made at the first post-initialisation.
    CSimpleNotifier* m_pairModeNotifiers[2] = {};
    QPointer<QWidget> m_frame;
    // The matrix aboutToShowPage chose on a page that was not shown yet.
    QPointer<CPatchMatrix> m_focusOnShow;
};
