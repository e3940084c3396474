// The server's window members: the openers, the menus and the setup command, forwarded to the
// window services; without them nothing opens and the commands do nothing. The slots that
// call the openers, and the menu commands that need no window of their own.
#include "server/TMemAPIBasic.h"

#include "appserver/CAppServer.h"
#include "diagnostics/ConsoleAssert.h"
#include "server/EEditorIdentifier.h"
#include "server/IEditorWindows.h"
#include "server/NS_Utilities.h"
#include "server/ServerLog.h"

#include <QAbstractButton>
#include <QMessageBox>

// Common path of the openers that need just an identifier, an action and perhaps a unit. Callers
// have to expect nullptr. The calls with two arguments rely on the default for unit in the
// declaration.
QWidget* TMemAPIBasic::openEditor(EEditorIdentifier identifier, int action, int unit)
{
    return m_editorWindows ? m_editorWindows->openEditor(identifier, action, unit) : nullptr;
}

// --- mixer layer window ---

MainMixerLayerWindow* TMemAPIBasic::editor_mixer_helper(int action, int* id)
{
    // The id pointer goes through untouched, and the editor_mixer slots pass nullptr, so openMixer
    // has to accept null.
    return m_editorWindows ? m_editorWindows->openMixer(action, id) : nullptr;
}

MainMixerLayerWindow* TMemAPIBasic::editor_mixer_additionalView_helper(int action, int* layer)
{
    // As with the id above, the slot for a further view passes nullptr for layer.
    return m_editorWindows ? m_editorWindows->openMixerView(action, layer) : nullptr;
}

// --- selected channel ---

QWidget* TMemAPIBasic::editor_selectedChannel_helper(int action)
{
    return openEditor(kSelectedChannelEditor, action);
}

QWidget* TMemAPIBasic::editor_selectedChannel_additionalView_helper(int action, int* channel)
{
    return m_editorWindows ? m_editorWindows->openSelectedChannelView(action, channel) : nullptr;
}

QWidget* TMemAPIBasic::editor_selectedChannel_helper2(int channel)
{
    // Takes the channel by value and no action, unlike the two openers above, so the caller names
    // the channel to show.
    return m_editorWindows ? m_editorWindows->openSelectedChannel(channel) : nullptr;
}

// --- setup and routing windows ---

QWidget* TMemAPIBasic::editor_surround_helper(int action)
{
    return openEditor(kSurroundEditor, action);
}

QWidget* TMemAPIBasic::editor_stereo_helper(int action)
{
    return openEditor(kStereoMasterEditor, action);
}

// The one opener here that remembers its window. Without window services m_patchEditor becomes
// nullptr, so it has to be tested before use.
QWidget* TMemAPIBasic::editor_patch_helper(int action)
{
    // The pointer follows every answer, a refusal included.
    m_patchEditor = openEditor(kPatchEditor, action);
    return m_patchEditor;
}

QWidget* TMemAPIBasic::editor_meterWindow_helper(int action)
{
    return openEditor(kMeterEditor, action);
}

// --- library window, one window for every page ---

QWidget* TMemAPIBasic::editor_SceneLibrary_helper(int action)
{
    // The library openers differ only in the identifier, which is what tells the window services
    // the page; a new page needs its own identifier and a helper like these.
    return openEditor(kSceneLibraryEditor, action);
}

QWidget* TMemAPIBasic::editor_ChannelLibrary_helper(int action)
{
    return openEditor(kChannelLibraryEditor, action);
}

QWidget* TMemAPIBasic::editor_GateLibrary_helper(int action)
{
    return openEditor(kGateLibraryEditor, action);
}

QWidget* TMemAPIBasic::editor_CompLibrary_helper(int action)
{
    return openEditor(kCompLibraryEditor, action);
}

QWidget* TMemAPIBasic::editor_EqLibrary_helper(int action)
{
    return openEditor(kEqLibraryEditor, action);
}

QWidget* TMemAPIBasic::editor_InPatchLibrary_helper(int action)
{
    return openEditor(kInPatchLibraryEditor, action);
}

QWidget* TMemAPIBasic::editor_OutPatchLibrary_helper(int action)
{
    return openEditor(kOutPatchLibraryEditor, action);
}

QWidget* TMemAPIBasic::editor_EffectLibrary_helper(int action)
{
    return openEditor(kEffectLibraryEditor, action);
}

QWidget* TMemAPIBasic::editor_GEQLibrary_helper(int action)
{
    return openEditor(kGEQLibraryEditor, action);
}

QWidget* TMemAPIBasic::editor_AutomixLibrary_helper(int action)
{
    return openEditor(kAutomixLibraryEditor, action);
}

// --- kinds that open nothing ---

QWidget* TMemAPIBasic::editor_timecode_helper(int)
{
    // The slots for this kind stay callable and simply have no effect; a caller of the helper gets
    // nullptr for every action.
    return nullptr;
}

QWidget* TMemAPIBasic::editor_geq_helper(int)
{
    return nullptr;
}

QWidget* TMemAPIBasic::editor_history_helper(int)
{
    return nullptr;
}

// --- reopening by identifier ---

QWidget* TMemAPIBasic::open_any_editor(EEditorIdentifier identifier, const QRect* frame, int unit)
{
    // Takes a frame where openEditor takes an action. The pointer is handed on unchecked, so a
    // null frame reaches reopenEditor as null.
    return m_editorWindows ? m_editorWindows->reopenEditor(identifier, frame, unit) : nullptr;
}

// --- effect editors ---

void TMemAPIBasic::activateEffectUnitEditor(bool dedicatedOnly, int unit)
{
    // Names a unit and leaves the choice of editor to the window services, whereas the helpers
    // below name the editor themselves.
    if (m_editorWindows)
        m_editorWindows->activateEffectUnitEditor(dedicatedOnly, unit);
}

// The effect helpers take a unit besides the action. Their slots pass -1 for it, which lies
// outside the 0 to 7 used by the editor_open_unit slots; its meaning is settled by the window
// services.
QWidget* TMemAPIBasic::editor_generic_helper(int action, int unit)
{
    return openEditor(kGenericEffectEditor, action, unit);
}

QWidget* TMemAPIBasic::editor_reelhaus_helper(int action, int unit)
{
    return openEditor(kReelhausEditor, action, unit);
}

QWidget* TMemAPIBasic::editor_veq_helper(int action, int unit)
{
    return openEditor(kVeqEditor, action, unit);
}

QWidget* TMemAPIBasic::editor_dbx160_helper(int action, int unit)
{
    return openEditor(kDBX160Editor, action, unit);
}

QWidget* TMemAPIBasic::editor_dbx160s_helper(int action, int unit)
{
    return openEditor(kDBX160sEditor, action, unit);
}

QWidget* TMemAPIBasic::editor_sscomp_helper(int action, int unit)
{
    return openEditor(kSSCompEditor, action, unit);
}

QWidget* TMemAPIBasic::editor_sscomps_helper(int action, int unit)
{
    return openEditor(kSSCompSingleEditor, action, unit);
}

QWidget* TMemAPIBasic::editor_reverb_hall_helper(int action, int unit)
{
    return openEditor(kReverbHallEditor, action, unit);
}

QWidget* TMemAPIBasic::editor_reverb_room_helper(int action, int unit)
{
    return openEditor(kReverbRoomEditor, action, unit);
}

QWidget* TMemAPIBasic::editor_reverb_plate_helper(int action, int unit)
{
    return openEditor(kReverbPlateEditor, action, unit);
}

QWidget* TMemAPIBasic::editor_roomer_helper(int action, int unit)
{
    return openEditor(kRoomEREditor, action, unit);
}

QWidget* TMemAPIBasic::editor_auto_doppler_helper(int action, int unit)
{
    return openEditor(kAutoDopplerEditor, action, unit);
}

QWidget* TMemAPIBasic::editor_field_rotation_helper(int action, int unit)
{
    return openEditor(kFieldRotationEditor, action, unit);
}

QWidget* TMemAPIBasic::editor_tamber_helper(int action, int unit)
{
    return openEditor(kTamberEditor, action, unit);
}

QWidget* TMemAPIBasic::editor_vintage_phaser_helper(int action, int unit)
{
    return openEditor(kVintagePhaserEditor, action, unit);
}

QWidget* TMemAPIBasic::editor_dual_phaser_helper(int action, int unit)
{
    return openEditor(kDualPhaserEditor, action, unit);
}

// --- menus ---

void TMemAPIBasic::insertMenuBarElements(QWidget* workspace, QMenuBar* menuBar)
{
    if (m_editorWindows)
        m_editorWindows->insertMenuBarElements(workspace, menuBar);
}

void TMemAPIBasic::updateUndoMenuItems()
{
    if (m_editorWindows)
        m_editorWindows->updateUndoMenuItems();
}

void TMemAPIBasic::syncMenuActivated()
{
    if (m_editorWindows)
        m_editorWindows->syncMenuActivated();
}

void TMemAPIBasic::effectMenuActivated()
{
    if (m_editorWindows)
        m_editorWindows->effectMenuActivated();
}

void TMemAPIBasic::viewMenuActivated()
{
    if (m_editorWindows)
        m_editorWindows->viewMenuActivated();
}

void TMemAPIBasic::populateViewMenu(ChannelGroup* group, QMenu& menu)
{
    // The menu is filled in place through the reference; without window services it stays as the
    // caller made it.
    if (m_editorWindows)
        m_editorWindows->populateViewMenu(group, menu);
}

void TMemAPIBasic::changeLayer(int section)
{
    if (m_editorWindows)
        m_editorWindows->changeLayer(section);
}

void TMemAPIBasic::doHelp()
{
    if (m_editorWindows)
        m_editorWindows->showHelp();
}

void TMemAPIBasic::doAbout()
{
    if (m_editorWindows)
        m_editorWindows->about();
}

// Lets a menu item follow the online state. Connecting does not report the present state: the
// receiver hears of the next onlineChanged only and has to read online() for its first setting.
void TMemAPIBasic::connectOnlineOfflineMenuItem(QObject* receiver, const char* slot) const
{
    // A null receiver or slot leaves here, before connect() is reached.
    CONSOLE_ASSERT(receiver && slot, return);
    // The slot arrives as text, so it must be made with SLOT() and fit a bool argument. A mismatch
    // shows up at run time, not when compiling.
    connect(this, SIGNAL(onlineChanged(bool)), receiver, slot);
}

void TMemAPIBasic::doCloseWindow()
{
    window_close(-1);
}

void TMemAPIBasic::doCloseAllWindows()
{
    window_closeAll(-1);
}

void TMemAPIBasic::doTile()
{
    QWorkspace* workspace = editorContext();
    // The order matters: without a workspace the popups are left alone, and if cancelPopupWidgets
    // answers false nothing is rearranged.
    if (!workspace || !NS_Utilities::cancelPopupWidgets())
        return;
    // Reached only when the windows really will be tiled, so a refused command prepares nothing.
    CAppServer::PrepareForBusyAction(nullptr);
    workspace->tileSubWindows();
}

void TMemAPIBasic::doCascade()
{
    QWorkspace* workspace = editorContext();
    // Same conditions and order as doTile; keep the two alike.
    if (!workspace || !NS_Utilities::cancelPopupWidgets())
        return;
    CAppServer::PrepareForBusyAction(nullptr);
    workspace->cascadeSubWindows();
}

// --- setup ---

void TMemAPIBasic::askUser2systemSetup()
{
    // Unlike the menu forwards above, a setup command without window services leaves a line in the
    // debug log.
    if (!m_editorWindows) {
        qCDebug(lcServer, "TMemAPIBasic::askUser2systemSetup: no window services");
        return;
    }
    m_editorWindows->systemSetup();
}

void TMemAPIBasic::askUser2consoleSetup()
{
    if (!m_editorWindows) {
        qCDebug(lcServer, "TMemAPIBasic::askUser2consoleSetup: no window services");
        return;
    }
    m_editorWindows->runConsoleSetup();
}

// --- slots ---

void TMemAPIBasic::editor_SceneLibrary()
{
    // The slots drop the window pointer that the helper returns; code that needs the window calls
    // the helper. The forms without an argument pass -1 as the action.
    editor_SceneLibrary_helper(-1);
}

// Form for senders that supply the action themselves. Of the library slots shown here only this
// one has it.
void TMemAPIBasic::editor_SceneLibrary(int action)
{
    editor_SceneLibrary_helper(action);
}

void TMemAPIBasic::editor_ChannelLibrary()
{
    editor_ChannelLibrary_helper(-1);
}

void TMemAPIBasic::editor_GateLibrary()
{
    editor_GateLibrary_helper(-1);
}

void TMemAPIBasic::editor_CompLibrary()
{
    editor_CompLibrary_helper(-1);
}

void TMemAPIBasic::editor_EqLibrary()
{
    editor_EqLibrary_helper(-1);
}

void TMemAPIBasic::editor_InPatchLibrary()
{
    editor_InPatchLibrary_helper(-1);
}

void TMemAPIBasic::editor_OutPatchLibrary()
{
    editor_OutPatchLibrary_helper(-1);
}

void TMemAPIBasic::editor_EffectLibrary()
{
    editor_EffectLibrary_helper(-1);
}

void TMemAPIBasic::editor_GEQLibrary()
{
    editor_GEQLibrary_helper(-1);
}

void TMemAPIBasic::editor_AutomixLibrary()
{
    editor_AutomixLibrary_helper(-1);
}

void TMemAPIBasic::editor_stereo()
{
    editor_stereo_helper(-1);
}

void TMemAPIBasic::editor_stereo(int action)
{
    editor_stereo_helper(action);
}

// Has an overload, so a connection by member pointer must pick one with qOverload, as
// runNewSession does when it opens the mixer 50 ms after a new session.
void TMemAPIBasic::editor_mixer()
{
    editor_mixer_helper(-1, nullptr);
}

void TMemAPIBasic::editor_mixer(int action)
{
    editor_mixer_helper(action, nullptr);
}

void TMemAPIBasic::editor_mixer_additionalView()
{
    editor_mixer_additionalView_helper(-1, nullptr);
}

void TMemAPIBasic::editor_selectedChannel()
{
    editor_selectedChannel_helper(-1);
}

void TMemAPIBasic::editor_selectedChannel(int action)
{
    editor_selectedChannel_helper(action);
}

void TMemAPIBasic::editor_selectedChannel_additionalView()
{
    editor_selectedChannel_additionalView_helper(-1, nullptr);
}

void TMemAPIBasic::editor_patch()
{
    // Goes through the helper and not straight to openEditor, or m_patchEditor would keep an
    // outdated window.
    editor_patch_helper(-1);
}

void TMemAPIBasic::editor_patch(int action)
{
    editor_patch_helper(action);
}

void TMemAPIBasic::editor_surround()
{
    editor_surround_helper(-1);
}

void TMemAPIBasic::editor_surround(int action)
{
    editor_surround_helper(action);
}

void TMemAPIBasic::editor_timecode()
{
    // Ends in a helper that returns nullptr at once, so nothing is opened with or without window
    // services.
    editor_timecode_helper(-1);
}

void TMemAPIBasic::editor_timecode(int action)
{
    editor_timecode_helper(action);
}

void TMemAPIBasic::editor_geq()
{
    editor_geq_helper(-1);
}

void TMemAPIBasic::editor_geq(int action)
{
    editor_geq_helper(action);
}

void TMemAPIBasic::editor_meterWindow()
{
    editor_meterWindow_helper(-1);
}

void TMemAPIBasic::editor_meterWindow(int action)
{
    editor_meterWindow_helper(action);
}

void TMemAPIBasic::editor_history()
{
    editor_history_helper(-1);
}

void TMemAPIBasic::editor_reelhaus()
{
    // The first -1 is the action, the second the unit. The other effect slots without an argument
    // do the same.
    editor_reelhaus_helper(-1, -1);
}

void TMemAPIBasic::editor_veq()
{
    editor_veq_helper(-1, -1);
}

void TMemAPIBasic::editor_dbx160()
{
    editor_dbx160_helper(-1, -1);
}

void TMemAPIBasic::editor_dbx160s()
{
    editor_dbx160s_helper(-1, -1);
}

void TMemAPIBasic::editor_sscomp()
{
    editor_sscomp_helper(-1, -1);
}

void TMemAPIBasic::editor_sscomps()
{
    editor_sscomps_helper(-1, -1);
}

void TMemAPIBasic::editor_reverb_hall()
{
    editor_reverb_hall_helper(-1, -1);
}

void TMemAPIBasic::editor_reverb_room()
{
    editor_reverb_room_helper(-1, -1);
}

void TMemAPIBasic::editor_reverb_plate()
{
    editor_reverb_plate_helper(-1, -1);
}

void TMemAPIBasic::editor_generic()
{
    editor_generic_helper(-1, -1);
}

void TMemAPIBasic::editor_generic(int action)
{
    // Only the action comes from the sender; the unit stays -1.
    editor_generic_helper(action, -1);
}

void TMemAPIBasic::editor_open_unit1()
{
    // Units count from 0 while the slot names count from 1: editor_open_unit1 passes 0 and
    // editor_open_unit8 passes 7.
    activateEffectUnitEditor(false, 0);
}

void TMemAPIBasic::editor_open_unit2()
{
    activateEffectUnitEditor(false, 1);
}

void TMemAPIBasic::editor_open_unit3()
{
    activateEffectUnitEditor(false, 2);
}

void TMemAPIBasic::editor_open_unit4()
{
    activateEffectUnitEditor(false, 3);
}

// The menu offers four units; the numbers above are limited to the fourth.
void TMemAPIBasic::editor_open_unit5()
{
    // The 4 leaves this class unchanged: activateEffectUnitEditor here does no range check, so the
    // window services receive units 4 to 7 as they are.
    activateEffectUnitEditor(false, 4);
}

void TMemAPIBasic::editor_open_unit6()
{
    activateEffectUnitEditor(false, 5);
}

void TMemAPIBasic::editor_open_unit7()
{
    activateEffectUnitEditor(false, 6);
}

void TMemAPIBasic::editor_open_unit8()
{
    activateEffectUnitEditor(false, 7);
}

// Counts nested modal states, so that only the outermost one is announced. With two dialogs, one
// inside the other, the counter runs 0, 1, 2, 1, 0, and modalStateChanged is called with true at
// the first step and with false at the last.
void TMemAPIBasic::raiseModalCounter()
{
    // The old value is compared, but the counter is already 1 when modalStateChanged runs.
    if (m_modalCounter++ == 0)
        modalStateChanged(true);
}

void TMemAPIBasic::lowerModalCounter()
{
    // A lower without a matching raise is ignored. Going below 0 would make the next raise start
    // from a negative value and miss its announcement.
    if (m_modalCounter <= 0)
        return;
    // Here the new value is compared: 2 to 1 stays silent, 1 to 0 announces the end.
    if (--m_modalCounter == 0)
        modalStateChanged(false);
}

// Asks a question and waits for the answer. Everything but a click on Yes counts as No, so callers
// can put the action that needs consent behind true. An empty caption is replaced by the component
// name.
bool TMemAPIBasic::askYesNo(const QString& text, QWidget* parent, const QString& caption)
{
    // Lives until the function returns, so it covers the whole dialog and the early return too.
    const ModalScope modal(this);
    // The box is a child of parent, and exec() runs an event loop in which parent may be destroyed
    // and take the box along. The QPointer then turns null; a plain pointer would dangle and be
    // deleted a second time.
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Question, caption.isEmpty() ? componentName() : caption, text,
                        QMessageBox::Yes | QMessageBox::No, parent);
    // Enter on the untouched box, Escape and closing it all give No.
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    // Fixed labels, set over the texts that Qt or its translation would give the standard buttons.
    box->button(QMessageBox::Yes)->setText(QStringLiteral("Yes"));
    box->button(QMessageBox::No)->setText(QStringLiteral("No"));
    const int answer = box->exec();
    // The box went away during exec(), so there is nothing to delete and the question counts as
    // refused.
    if (!box)
        return false;
    // The answer was copied into a local before, so it can still be compared once the box is gone.
    delete box.data();
    return answer == QMessageBox::Yes;
}
