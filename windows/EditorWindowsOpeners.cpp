// The openers of the editor windows, and the reopening of a saved window by its identifier.
#include "windows/EditorWindows.h"

#include "ElementNumbers.h"

#include "editors/channel/SelectedChannel.h"
#include "editors/setup/SurroundEditor.h"
#include "server/EEditorIdentifier.h"
#include "server/TMemAPIBasic.h"
#include "windows/EditorDispatch.h"
#include "windows/EditorFactory.h"
#include "windows/LibraryHelper.h"
#include "windows/MainMixerLayerWindow.h"
#include "windows/MeterWindowHelper.h"
#include "windows/PatchMatrixHelper.h"
#include "windows/StereoTool.h"
#include "windows/WindowsLog.h"
#include "windows/WorkspaceWindows.h"

#include "qt3compat/qwidgetstack.h"
#include "qt3compat/qworkspace.h"

#include <QApplication>
#include <QMutexLocker>
#include <QPointer>
#include <QRect>

#include <algorithm>


namespace {

// The console's layer: "kBackupKeySelect"/"kKeySelectLayer" on channel 0.
constexpr std::uint32_t kKeySelectLayer = 23;

// These texts equal the addresses insertMenuBarElements gives its notifiers, so a changed address
// has to change in both places. They are QString objects because the dispatch is handed a pointer
// to one, or null for a window without a host command.
const QString kLayerCommand = QStringLiteral("00kHlvrdWindow/kHlvrdWinLayer");
const QString kMasterCommand = QStringLiteral("00kHlvrdWindow/kHlvrdWinMasterSection");
const QString kSelectedChannelCommand = QStringLiteral("00kHlvrdWindow/kHlvrdWinSelCh");
const QString kLibraryCommand = QStringLiteral("00kHlvrdWindow/kHlvrdWinLibrary");
const QString kMeterCommand = QStringLiteral("00kHlvrdWindow/kHlvrdWinMeter");
const QString kSurroundCommand = QStringLiteral("00kHlvrdWindow/kHlvrdWinSurround");
const QString kPatchCommand = QStringLiteral("00kHlvrdWindow/kHlvrdWinPatch");

// The library window's tab of a library command; -1 for the commands that only show it.
int libraryTab(EEditorIdentifier identifier)
{
    // The numbers go to changeTab as they are, so they have to follow the page order of
    // LibraryHelper. kGEQLibraryEditor and kAutomixLibraryEditor reach the default, which leaves
    // the page alone.
    switch (identifier) {
    case kSceneLibraryEditor:
        return 0;
    case kChannelLibraryEditor:
        return 1;
    case kGateLibraryEditor:
        return 2;
    case kCompLibraryEditor:
        return 3;
    case kEqLibraryEditor:
        return 4;
    case kInPatchLibraryEditor:
        return 5;
    case kOutPatchLibraryEditor:
        return 6;
    case kEffectLibraryEditor:
        return 7;
    default:
        return -1;
    }
}

} // namespace

// --- mixer layer window ---

MainMixerLayerWindow* EditorWindows::openMixer(int action, int* id)
{
    // The caller's id is passed on untouched, null included, and without the range check
    // openMixerView makes.
    return handleGenericHlvrdActions<MainMixerLayerWindow>(id, kMixerLayerEditor, action, m_server,
                                                           nullptr, &kLayerCommand,
                                                           "1editor_mixer(int)", false);
}

// Opens an additional view of one layer: the one pointed to, or with a null pointer the layer the
// console has selected at this moment.
MainMixerLayerWindow* EditorWindows::openMixerView(int action, int* layer)
{
    const int value = layer ? *layer : m_server.getIndParam(kBackupKeySelect, kKeySelectLayer, 0);
    // The cast lets one comparison refuse both ends: layers 0 to 3 pass, 4 fails, and -1 turns
    // into 4294967295 and fails too.
    if (unsigned(value) > 3) {
        qCDebug(lcWindows, "TMemAPIBasic: no console layer %d to view", value);
        return nullptr;
    }
    // Every request makes a new view of the layer.
    int id = ~value;
    // The complement is negative for every layer that passed, so it cannot be mistaken for a plain
    // layer number: layer 2 travels as -3, and ~(-3) is 2 again. The id is a local, so the pointer
    // to it is good only during this call.
    return handleGenericHlvrdActions<MainMixerLayerWindow>(&id, kMixerLayerEditor, action, m_server,
                                                           nullptr, nullptr, nullptr, false);
}

// --- selected channel ---

QWidget* EditorWindows::openSelectedChannelView(int action, int* channel)
{
    // The lock is held until the function returns, so the current channel is read and the view is
    // made under the same hold.
    QMutexLocker<TMemAPIBasic> guard(&m_server);
    int value = -1;
    if (channel) {
        value = *channel;
    } else {
        // Without a channel from the caller the view takes the one that is current now.
        value = m_server.currentChannel();
    }
    // As with the layers, the cast folds negative numbers into the upper test: 0 to 57 pass, while
    // 58 and -1 are refused and open nothing.
    if (unsigned(value) > 57) {
        qCDebug(lcWindows, "TMemAPIBasic: no console channel %d to view", value);
        return nullptr;
    }
    // Every request makes a new view that keeps the channel.
    int id = ~value;
    // Channel 0 travels as -1 and channel 57 as -58, so a view's id is below zero while
    // openSelectedChannel passes the plain number. No host command or slot goes along, unlike for
    // the main window.
    return handleGenericHlvrdActions<SelectedChannel>(&id, kSelectedChannelEditor, action, m_server,
                                                      nullptr, nullptr, nullptr, false);
}

// Opens the main window on a given channel. The number is not checked here, so the range is up to
// the caller and the dispatch.
QWidget* EditorWindows::openSelectedChannel(int channel)
{
    // The dispatch makes the channel the console's selected one.
    int id = channel;
    return handleGenericHlvrdActions<SelectedChannel>(&id, kSelectedChannelEditor, -1, m_server,
                                                      nullptr, &kSelectedChannelCommand,
                                                      "1editor_selectedChannel(int)", false);
}

// --- every other kind ---

QWidget* EditorWindows::openEditor(EEditorIdentifier identifier, int action, int unit)
{
    // The unit counts only in the default branch; the windows named in the cases exist without one
    // and pass a null id.
    switch (identifier) {
    case kSelectedChannelEditor:
        return handleGenericHlvrdActions<SelectedChannel>(nullptr, identifier, action, m_server,
                                                          nullptr, &kSelectedChannelCommand,
                                                          "1editor_selectedChannel(int)", false);
    // Setup and routing windows.
    case kSurroundEditor:
        return handleGenericHlvrdActions<SurroundEditor>(nullptr, identifier, action, m_server,
                                                         nullptr, &kSurroundCommand,
                                                         "1editor_surround(int)", false);
    case kStereoMasterEditor:
        return handleGenericHlvrdActions<StereoTool>(nullptr, identifier, action, m_server, nullptr,
                                                     &kMasterCommand, "1editor_stereo(int)", false);
    case kPatchEditor: {
        // Only a window made now starts on its first page's matrix: an open one, which showing
        // gave the focus to, hands it to the matrix of the page it shows, not to a hidden one
        // that keys would re-patch.
        bool existed = false;
        {
            // The search has to come before the dispatch, since afterwards a window made just now
            // would be found as well. The inner block gives the lock back before the dispatch
            // starts.
            QMutexLocker<TMemAPIBasic> guard(&m_server);
            existed = EditorFactory::findEditor<PatchMatrixHelper>(m_server.primaryEditors());
        }
        PatchMatrixHelper* patch = handleGenericHlvrdActions<PatchMatrixHelper>(
            nullptr, identifier, action, m_server, nullptr, &kPatchCommand, "1editor_patch(int)",
            false);
        // A window that was open and shows the page with id 2 gets initTabs(2), a new one gets
        // initTabs(0). When the dispatch returns no window there is nothing to start.
        if (patch)
            patch->initTabs(existed ? patch->widgetStack1->id(patch->widgetStack1->visibleWidget())
                                    : 0);
        return patch;
    }
    case kMeterEditor:
        return handleGenericHlvrdActions<MeterWindowHelper>(nullptr, identifier, action, m_server,
                                                            nullptr, &kMeterCommand,
                                                            "1editor_meterWindow(int)", false);
    // The library window, one window for every page.
    case kSceneLibraryEditor:
    case kChannelLibraryEditor:
    case kGateLibraryEditor:
    case kCompLibraryEditor:
    case kEqLibraryEditor:
    case kInPatchLibraryEditor:
    case kOutPatchLibraryEditor:
    case kEffectLibraryEditor:
    case kGEQLibraryEditor:
    case kAutomixLibraryEditor: {
        // All the library identifiers share the command and slot of the scene library, because
        // they lead to the same window class; only the identifier passed on differs.
        LibraryHelper* library = handleGenericHlvrdActions<LibraryHelper>(
            nullptr, identifier, action, m_server, nullptr, &kLibraryCommand,
            "1editor_SceneLibrary(int)", false);
        const int tab = libraryTab(identifier);
        // The page is set after the dispatch, so a library window that is already open changes
        // page too: kEqLibraryEditor gives 4 and ends in changeTab(4), while -1 keeps the page
        // shown.
        if (library && tab >= 0)
            library->changeTab(tab);
        return library;
    }
    // Every identifier not named above is handed on as an effect editor, together with its unit.
    default:
        return openEffectEditor(identifier, action, unit);
    }
}

// --- reopening by identifier ---

QWidget* EditorWindows::reopenEditor(EEditorIdentifier identifier, const QRect* frame, int unit)
{
    // Effect units run from 0 to 3: a saved 5 becomes 3, and a negative unit stays as it is. The
    // mixer layer and selected channel cases below use the raw unit, which is a layer or channel
    // number there.
    const int unitForEffects = unit >= 0 ? std::min(unit, 3) : unit;
    // A guarded pointer, because the event processing further down can delete the window; it then
    // reads as null instead of dangling.
    QPointer<QWidget> window;
    switch (int(identifier)) {
    case kSceneLibraryEditor:
        window = m_server.editor_SceneLibrary_helper(-1);
        break;
    case kChannelLibraryEditor:
        window = m_server.editor_ChannelLibrary_helper(-1);
        break;
    case kGateLibraryEditor:
        window = m_server.editor_GateLibrary_helper(-1);
        break;
    case kCompLibraryEditor:
        window = m_server.editor_CompLibrary_helper(-1);
        break;
    case kEqLibraryEditor:
        window = m_server.editor_EqLibrary_helper(-1);
        break;
    case kInPatchLibraryEditor:
        window = m_server.editor_InPatchLibrary_helper(-1);
        break;
    case kOutPatchLibraryEditor:
        window = m_server.editor_OutPatchLibrary_helper(-1);
        break;
    case kEffectLibraryEditor:
        window = m_server.editor_EffectLibrary_helper(-1);
        break;
    case kGEQLibraryEditor:
        // The library window without a change of page.
        window = m_server.editor_GEQLibrary_helper(-1);
        break;
    case kAutomixLibraryEditor:
        window = m_server.editor_AutomixLibrary_helper(-1);
        break;
    case kGenericEffectEditor:
        window = m_server.editor_generic_helper(-1, unitForEffects);
        break;
    case kReelhausEditor:
        window = m_server.editor_reelhaus_helper(-1, unitForEffects);
        break;
    case kVeqEditor:
        window = m_server.editor_veq_helper(-1, unitForEffects);
        break;
    case kDBX160Editor:
        window = m_server.editor_dbx160_helper(-1, unitForEffects);
        break;
    case kDBX160sEditor:
        window = m_server.editor_dbx160s_helper(-1, unitForEffects);
        break;
    case kSSCompEditor:
        window = m_server.editor_sscomp_helper(-1, unitForEffects);
        break;
    case kSSCompSingleEditor:
        window = m_server.editor_sscomps_helper(-1, unitForEffects);
        break;
    case kReverbHallEditor:
        window = m_server.editor_reverb_hall_helper(-1, unitForEffects);
        break;
    case kReverbRoomEditor:
        window = m_server.editor_reverb_room_helper(-1, unitForEffects);
        break;
    case kReverbPlateEditor:
        window = m_server.editor_reverb_plate_helper(-1, unitForEffects);
        break;
    case kRoomEREditor:
        window = m_server.editor_roomer_helper(-1, unitForEffects);
        break;
    case kAutoDopplerEditor:
        window = m_server.editor_auto_doppler_helper(-1, unitForEffects);
        break;
    case kFieldRotationEditor:
        window = m_server.editor_field_rotation_helper(-1, unitForEffects);
        break;
    case kTamberEditor:
        window = m_server.editor_tamber_helper(-1, unitForEffects);
        break;
    case kVintagePhaserEditor:
        window = m_server.editor_vintage_phaser_helper(-1, unitForEffects);
        break;
    case kDualPhaserEditor:
        window = m_server.editor_dual_phaser_helper(-1, unitForEffects);
        break;
    case kStereoMasterEditor:
        window = m_server.editor_stereo_helper(-1);
        break;
    case kPatchEditor:
        window = m_server.editor_patch_helper(-1);
        break;
    case kSurroundEditor:
        window = m_server.editor_surround_helper(-1);
        break;
    case kMeterEditor:
        window = m_server.editor_meterWindow_helper(-1);
        break;
    case kMixerLayerEditor: {
        // The saved layer as it was: a layer out of range opens nothing.
        int layer = unit;
        // A negative unit reopens the main mixer window, any other a view of that layer. The
        // clamped unit would be wrong here: a saved 7 would turn into layer 3.
        window = unit < 0 ? m_server.editor_mixer_helper(-1, nullptr)
                          : m_server.editor_mixer_additionalView_helper(-1, &layer);
        break;
    }
    case kSelectedChannelEditor: {
        int channel = unit;
        // The same split by sign as for the mixer: -1 reopens the main window, 40 a view of
        // channel 40, which the clamp for effect units would turn into 3.
        window = unit < 0 ? m_server.editor_selectedChannel_helper(-1)
                          : m_server.editor_selectedChannel_additionalView_helper(-1, &channel);
        break;
    }
    default:
        // 0, 21, 27, 28 and anything above 35 name no window.
        qCDebug(lcWindows, "TMemAPIBasic: identifier %d names no window to reopen", identifier);
        return nullptr;
    }

    // The new window must be in the workspace, shown, before it is placed.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Catches both a helper that opened nothing and a window that went away while the events were
    // processed.
    if (!window)
        return nullptr;
    // Without a saved frame the window stays where it was put on opening.
    if (frame) {
        window->updateGeometry();
        // The stereo master panel lives in a dock window, which keeps its own place.
        if (identifier != kStereoMasterEditor) {
            // The saved frame is applied to the widget around the editor, not to the editor
            // itself. A window without a parent is not moved.
            if (QWidget* outer = window->parentWidget()) {
                // The vintage EQ and the selected channel keep their size.
                const bool keepSize =
                    identifier == kVeqEditor || identifier == kSelectedChannelEditor;
                // Only the position is taken for these two: a saved 800x600 at (40, 30) with an
                // outer size of 500x400 gives 500x400 at (40, 30).
                const QRect saved = keepSize ? QRect(frame->topLeft(), outer->size()) : *frame;
                // The workspace may be smaller now than when the layout was saved.
                QSize area;
                // Without a workspace the area keeps the default QSize, which is invalid with -1
                // for both sides, and is passed on like that.
                if (QWorkspace* workspace = m_server.editorContext())
                    area = workspace->viewport()->size();
                // The larger value counts for each side: a hint of 300x200 and a set minimum of
                // 250x260 make 300x260.
                const QSize minimum = outer->minimumSizeHint().expandedTo(outer->minimumSize());
                outer->setGeometry(
                    WorkspaceWindows::restoredFrame(area, saved, outer->size(), minimum));
            }
        }
    }
    return window;
}
