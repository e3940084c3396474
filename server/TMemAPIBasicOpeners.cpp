// The openers of the editor windows, the server slots that call them, and the reopening of
// a saved window by its identifier.
#include "server/TMemAPIBasic.h"

#include "ElementNumbers.h"

#include "server/EEditorIdentifier.h"
#include "server/TMemAPI.h"
#include "windows/EditorDispatch.h"
#include "windows/EditorFactory.h"
#include "windows/MainMixerLayerWindow.h"

#include <QApplication>
#include <QPointer>
#include <QRect>

using EditorFactory::notBuilt;

namespace {

// The console's layer: "kBackupKeySelect"/"kKeySelectLayer" on channel 0.
constexpr std::uint32_t kKeySelectLayer = 23;

// The same address as the first row of kHostWindowCommands among the menus. It is an object and
// not a literal because the helper is given a pointer to it, which stays valid while the program
// runs.
const QString kLayerCommand = QStringLiteral("00kHlvrdWindow/kHlvrdWinLayer");

} // namespace

// --- mixer layer window ---

MainMixerLayerWindow* TMemAPIBasic::editor_mixer_helper(int action, int* id)
{
    // The main view is tied to the host's layer command by the address and slot passed along. The
    // slot text lacks the blanks used in the menu table but normalizes to the same signature.
    return handleGenericHlvrdActions<MainMixerLayerWindow>(
        id, kMixerLayerEditor, action, *this, nullptr, &kLayerCommand, "1editor_mixer(int)", false);
}

// Opens a further view of one console layer. A given layer is taken as it is, which the reopening
// of a saved window needs; null means the layer the console has selected now.
MainMixerLayerWindow* TMemAPIBasic::editor_mixer_additionalView_helper(int action, int* layer)
{
    const int value = layer ? *layer : getIndParam(kBackupKeySelect, kKeySelectLayer, 0);
    // The cast folds both bounds into one test: -1 becomes a huge unsigned number, so just 0 to 3
    // pass.
    if (unsigned(value) > 3) {
        qDebug("TMemAPIBasic: no console layer %d to view", value);
        return nullptr;
    }
    // Every request makes a new view of the layer.
    int id = ~value;
    // Complementing maps layers 0 to 3 to the ids -1 to -4, so the id is negative and cannot be
    // mistaken for a plain layer number. Unlike the main view's call, this one passes no command
    // address and no slot.
    return handleGenericHlvrdActions<MainMixerLayerWindow>(&id, kMixerLayerEditor, action, *this,
                                                           nullptr, nullptr, nullptr, false);
}

// --- selected channel ---

QWidget* TMemAPIBasic::editor_selectedChannel_helper(int)
{
    return notBuilt(kSelectedChannelEditor, "SelectedChannel");
}

// Checks the channel before answering: the given one, or the console's current channel when the
// pointer is null. The lock is taken first, so the current channel is read under it.
QWidget* TMemAPIBasic::editor_selectedChannel_additionalView_helper(int, int* channel)
{
    QMutexLocker guard(&m_lock);
    int value = -1;
    if (channel) {
        value = *channel;
    } else {
        value = currentChannel();
    }
    // Channels count from 0 to 57; the cast sends negative numbers over the bound too.
    if (unsigned(value) > 57) {
        qDebug("TMemAPIBasic: no console channel %d to view", value);
        return nullptr;
    }
    return notBuilt(kSelectedChannelEditor, "SelectedChannel");
}

QWidget* TMemAPIBasic::editor_selectedChannel_helper2(int)
{
    return notBuilt(kSelectedChannelEditor, "SelectedChannel");
}

// --- setup and routing windows ---

QWidget* TMemAPIBasic::editor_surround_helper(int)
{
    return notBuilt(kSurroundEditor, "SurroundEditor");
}

QWidget* TMemAPIBasic::editor_stereo_helper(int)
{
    return notBuilt(kStereoMasterEditor, "StereoTool");
}

QWidget* TMemAPIBasic::editor_patch_helper(int)
{
    // The pointer follows every answer, a refusal included.
    m_patchEditor = notBuilt(kPatchEditor, "PatchMatrixHelper");
    return m_patchEditor;
}

QWidget* TMemAPIBasic::editor_meterWindow_helper(int)
{
    return notBuilt(kMeterEditor, "MeterWindowHelper");
}

// --- library window, one window for every page ---

QWidget* TMemAPIBasic::editor_SceneLibrary_helper(int)
{
    return notBuilt(kSceneLibraryEditor, "LibraryHelper");
}

QWidget* TMemAPIBasic::editor_ChannelLibrary_helper(int)
{
    return notBuilt(kChannelLibraryEditor, "LibraryHelper");
}

QWidget* TMemAPIBasic::editor_GateLibrary_helper(int)
{
    return notBuilt(kGateLibraryEditor, "LibraryHelper");
}

QWidget* TMemAPIBasic::editor_CompLibrary_helper(int)
{
    return notBuilt(kCompLibraryEditor, "LibraryHelper");
}

QWidget* TMemAPIBasic::editor_EqLibrary_helper(int)
{
    return notBuilt(kEqLibraryEditor, "LibraryHelper");
}

QWidget* TMemAPIBasic::editor_InPatchLibrary_helper(int)
{
    return notBuilt(kInPatchLibraryEditor, "LibraryHelper");
}

QWidget* TMemAPIBasic::editor_OutPatchLibrary_helper(int)
{
    return notBuilt(kOutPatchLibraryEditor, "LibraryHelper");
}

QWidget* TMemAPIBasic::editor_EffectLibrary_helper(int)
{
    return notBuilt(kEffectLibraryEditor, "LibraryHelper");
}

QWidget* TMemAPIBasic::editor_GEQLibrary_helper(int)
{
    return notBuilt(kGEQLibraryEditor, "LibraryHelper");
}

QWidget* TMemAPIBasic::editor_AutomixLibrary_helper(int)
{
    return notBuilt(kAutomixLibraryEditor, "LibraryHelper");
}

// --- kinds that open nothing ---

QWidget* TMemAPIBasic::editor_timecode_helper(int)
{
    // Null is a plain answer here. The slots that call this helper still exist, so the host's
    // kHlvrdWinTime command finds its receiver and opens no window.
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
    // Turns a saved identifier back into a window in three steps: open it through its helper, let
    // Qt process pending events, then place it in the saved frame. The unit is capped at 3 for the
    // effect editors, so 7 becomes 3, while a negative one passes unchanged. The mixer and channel
    // cases use the raw unit instead, because there it is a layer or a channel.
    const int unitForEffects = unit >= 0 ? std::min(unit, 3) : unit;
    // A guarded pointer, because the event processing below may delete the window; a raw one would
    // dangle.
    QPointer<QWidget> window;
    switch (int(identifier)) {
    // The helpers get -1 as their action, the value the menu's slots pass too, so reopening takes
    // the path of a menu choice.
    case kSceneLibraryEditor:
        window = editor_SceneLibrary_helper(-1);
        break;
    case kChannelLibraryEditor:
        window = editor_ChannelLibrary_helper(-1);
        break;
    case kGateLibraryEditor:
        window = editor_GateLibrary_helper(-1);
        break;
    case kCompLibraryEditor:
        window = editor_CompLibrary_helper(-1);
        break;
    case kEqLibraryEditor:
        window = editor_EqLibrary_helper(-1);
        break;
    case kInPatchLibraryEditor:
        window = editor_InPatchLibrary_helper(-1);
        break;
    case kOutPatchLibraryEditor:
        window = editor_OutPatchLibrary_helper(-1);
        break;
    case kEffectLibraryEditor:
        window = editor_EffectLibrary_helper(-1);
        break;
    case kGEQLibraryEditor:
    case kAutomixLibraryEditor:
        // The library window without a change of page.
        window = notBuilt(identifier, "LibraryHelper");
        break;
    case kGenericEffectEditor:
        window = editor_generic_helper(-1, unitForEffects);
        break;
    case kReelhausEditor:
        window = editor_reelhaus_helper(-1, unitForEffects);
        break;
    case kVeqEditor:
        window = editor_veq_helper(-1, unitForEffects);
        break;
    case kDBX160Editor:
        window = editor_dbx160_helper(-1, unitForEffects);
        break;
    case kDBX160sEditor:
        window = editor_dbx160s_helper(-1, unitForEffects);
        break;
    case kSSCompEditor:
        window = editor_sscomp_helper(-1, unitForEffects);
        break;
    case kSSCompSingleEditor:
        window = editor_sscomps_helper(-1, unitForEffects);
        break;
    case kReverbHallEditor:
        window = editor_reverb_hall_helper(-1, unitForEffects);
        break;
    case kReverbRoomEditor:
        window = editor_reverb_room_helper(-1, unitForEffects);
        break;
    case kReverbPlateEditor:
        window = editor_reverb_plate_helper(-1, unitForEffects);
        break;
    case kRoomEREditor:
        window = editor_roomer_helper(-1, unitForEffects);
        break;
    case kAutoDopplerEditor:
        window = editor_auto_doppler_helper(-1, unitForEffects);
        break;
    case kFieldRotationEditor:
        window = editor_field_rotation_helper(-1, unitForEffects);
        break;
    case kTamberEditor:
        window = editor_tamber_helper(-1, unitForEffects);
        break;
    case kVintagePhaserEditor:
        window = editor_vintage_phaser_helper(-1, unitForEffects);
        break;
    case kDualPhaserEditor:
        window = editor_dual_phaser_helper(-1, unitForEffects);
        break;
    case kStereoMasterEditor:
        window = editor_stereo_helper(-1);
        break;
    case kPatchEditor:
        window = editor_patch_helper(-1);
        break;
    case kSurroundEditor:
        window = editor_surround_helper(-1);
        break;
    case kMeterEditor:
        window = editor_meterWindow_helper(-1);
        break;
    case kMixerLayerEditor: {
        // The saved layer as it was: a layer out of range opens nothing.
        int layer = unit;
        // A negative unit stands for the main view and other values for an additional one: 2 views
        // layer 2, while 5 fails the helper's range check and leaves the window null.
        window = unit < 0 ? editor_mixer_helper(-1, nullptr)
                          : editor_mixer_additionalView_helper(-1, &layer);
        break;
    }
    case kSelectedChannelEditor: {
        int channel = unit;
        // Same rule with channels: -1 asks for the main view, 12 for channel 12, and 60 is refused
        // by the helper because it is above 57.
        window = unit < 0 ? editor_selectedChannel_helper(-1)
                          : editor_selectedChannel_additionalView_helper(-1, &channel);
        break;
    }
    default:
        // 0, 21, 27, 28 and anything above 35 name no window.
        qDebug("TMemAPIBasic: identifier %d names no window to reopen", identifier);
        return nullptr;
    }

    // The new window must be in the workspace, shown, before it is placed.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Tested after the events and not before, so one check covers a helper that answered null and
    // a window destroyed in the meantime.
    if (!window)
        return nullptr;
    if (frame) {
        window->updateGeometry();
        // The stereo master panel lives in a dock window, which keeps its own place.
        if (identifier != kStereoMasterEditor) {
            // The frame belongs to the widget around the editor, not to the editor itself; a
            // window without a parent is left unplaced. A frame of 640 by 480 at 100, 50 resizes
            // and moves the outer widget, but for the vintage EQ it only moves it.
            if (QWidget* outer = window->parentWidget()) {
                // The vintage EQ and the selected channel keep their size.
                if (identifier != kVeqEditor && identifier != kSelectedChannelEditor)
                    outer->resize(frame->size());
                outer->move(frame->topLeft());
            }
        }
    }
    return window;
}

// --- slots ---

void TMemAPIBasic::editor_SceneLibrary()
{
    // The slots come in two forms. The one without a parameter serves menu items and passes -1;
    // the int form passes on the value from the host's window command. Both drop the returned
    // window.
    editor_SceneLibrary_helper(-1);
}

void TMemAPIBasic::editor_SceneLibrary(int action)
{
    editor_SceneLibrary_helper(action);
}

// The channel page and the library pages after it have just this form: the host's kHlvrdWinLibrary
// row goes to editor_SceneLibrary( int ).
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

void TMemAPIBasic::editor_mixer()
{
    editor_mixer_helper(-1, nullptr);
}

void TMemAPIBasic::editor_mixer(int action)
{
    editor_mixer_helper(action, nullptr);
}

// Null lets the helper read the console's layer at the moment of the call, so the same menu item
// can open different layers.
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
    editor_patch_helper(-1);
}

// m_patchEditor is refreshed on this path as well, since the helper stores each answer.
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

// The helper answers null whatever the action, so the call opens nothing.
void TMemAPIBasic::editor_history()
{
    editor_history_helper(-1);
}
