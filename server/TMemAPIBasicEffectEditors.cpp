// The effect editors: the editor of the effect loaded in a unit, and the openers of the
// individual effect editors.
#include "server/TMemAPIBasic.h"

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "server/EEditorIdentifier.h"
#include "windows/EditorFactory.h"

#include <QApplication>
#include <QMutexLocker>

#include <algorithm>

using EditorFactory::notBuilt;

namespace {

// The unit's effect type: the low byte of "kEffect"/"kEffectType".
constexpr std::uint32_t kEffectElement = 87;
constexpr std::uint32_t kEffectTypeIndex = 49;

// Landing point of the posted event: it turns the int back into the bool that was packed as 1 or 0
// and enters the method again. The last int only fills the event's argument list.
void activateEffectUnitEditor_bridge(QObject* object, int dedicatedOnly, int unit, int)
{
    // An object that is no TMemAPIBasic, or a null one, fails the cast and the request ends here
    // without effect.
    if (auto* server = qobject_cast<TMemAPIBasic*>(object))
        server->activateEffectUnitEditor(dedicatedOnly != 0, unit);
}

} // namespace

// Picks the editor by the effect type the unit holds when the call runs. A negative unit means the
// selected one; with dedicatedOnly set, a type without its own editor opens nothing.
void TMemAPIBasic::activateEffectUnitEditor(bool dedicatedOnly, int unit)
{
    // This test comes before the lock and before any state is read, so a call from another thread
    // only posts an event. With no application server the request is dropped.
    if (!mainThreadRunning()) {
        // Windows are made on the Qt thread only; the request waits for it.
        if (QObject* target = CAppServer::MS())
            QApplication::postEvent(target,
                                    new TMarshallEvent(this, &activateEffectUnitEditor_bridge,
                                                       dedicatedOnly ? 1 : 0, unit, 0));
        // The raw unit travels in the event: a -1 is resolved to the selected unit when the event
        // is handled, not when it was posted.
        return;
    }
    // Held to the end of the switch, so the helpers run under the lock and the selected unit and
    // its type are read without a change in between.
    QMutexLocker guard(&m_lock);
    // Must precede the clamp, which would turn -1 into unit 0 instead of the selected unit.
    if (unit < 0)
        unit = selectedEffectUnit();
    unit = std::clamp(unit, 0, 3);
    // Only the low byte decides: a value of 0x0134 gives 0x34, which is 52 and leads to the first
    // case.
    const int type = getIndParam(kEffectElement, kEffectTypeIndex, unit) & 0xFF;
    switch (type) {
    case 52:
        editor_sscomp_helper(-1, unit);
        break;
    case 53:
        editor_sscomps_helper(-1, unit);
        break;
    case 54:
        editor_dbx160_helper(-1, unit);
        break;
    case 55:
        editor_dbx160s_helper(-1, unit);
        break;
    case 56:
        editor_veq_helper(-1, unit);
        break;
    case 57:
        editor_reelhaus_helper(-1, unit);
        break;
    case 58:
        editor_reverb_hall_helper(-1, unit);
        break;
    case 59:
        editor_reverb_room_helper(-1, unit);
        break;
    case 60:
        editor_reverb_plate_helper(-1, unit);
        break;
    // 61 has no case of its own and takes the default branch.
    case 62:
        editor_roomer_helper(-1, unit);
        break;
    case 63:
        editor_auto_doppler_helper(-1, unit);
        break;
    case 64:
        editor_field_rotation_helper(-1, unit);
        break;
    case 65:
        editor_tamber_helper(-1, unit);
        break;
    case 66:
        editor_vintage_phaser_helper(-1, unit);
        break;
    case 67:
        editor_dual_phaser_helper(-1, unit);
        break;
    default:
        // Every other type is edited in the generic editor.
        if (!dedicatedOnly)
            editor_generic_helper(-1, unit);
        break;
    }
}

// Neither argument is used here or in the helpers below, so the result is the same for whichever
// unit or action is passed.
QWidget* TMemAPIBasic::editor_generic_helper(int, int)
{
    return notBuilt(kGenericEffectEditor, "genericEditor");
}

QWidget* TMemAPIBasic::editor_reelhaus_helper(int, int)
{
    return notBuilt(kReelhausEditor, "Reelhaus");
}

QWidget* TMemAPIBasic::editor_veq_helper(int, int)
{
    return notBuilt(kVeqEditor, "VeqHelper");
}

QWidget* TMemAPIBasic::editor_dbx160_helper(int, int)
{
    return notBuilt(kDBX160Editor, "DBX160");
}

QWidget* TMemAPIBasic::editor_dbx160s_helper(int, int)
{
    return notBuilt(kDBX160sEditor, "DBX160s");
}

QWidget* TMemAPIBasic::editor_sscomp_helper(int, int)
{
    return notBuilt(kSSCompEditor, "SSComp");
}

QWidget* TMemAPIBasic::editor_sscomps_helper(int, int)
{
    return notBuilt(kSSCompSingleEditor, "SSCompSingle");
}

QWidget* TMemAPIBasic::editor_reverb_hall_helper(int, int)
{
    return notBuilt(kReverbHallEditor, "ReverbHallHelper");
}

QWidget* TMemAPIBasic::editor_reverb_room_helper(int, int)
{
    return notBuilt(kReverbRoomEditor, "ReverbRoomHelper");
}

QWidget* TMemAPIBasic::editor_reverb_plate_helper(int, int)
{
    return notBuilt(kReverbPlateEditor, "ReverbPlateHelper");
}

QWidget* TMemAPIBasic::editor_roomer_helper(int, int)
{
    return notBuilt(kRoomEREditor, "RoomER");
}

QWidget* TMemAPIBasic::editor_auto_doppler_helper(int, int)
{
    return notBuilt(kAutoDopplerEditor, "AutoDoppler");
}

QWidget* TMemAPIBasic::editor_field_rotation_helper(int, int)
{
    return notBuilt(kFieldRotationEditor, "FieldRotation");
}

QWidget* TMemAPIBasic::editor_tamber_helper(int, int)
{
    return notBuilt(kTamberEditor, "Tamber");
}

QWidget* TMemAPIBasic::editor_vintage_phaser_helper(int, int)
{
    return notBuilt(kVintagePhaserEditor, "VintagePhaser");
}

QWidget* TMemAPIBasic::editor_dual_phaser_helper(int, int)
{
    return notBuilt(kDualPhaserEditor, "DualPhaser");
}

// Goes straight to its helper, as the openers below do: the unit's loaded type is not consulted,
// and there is no hand-over to the Qt thread.
void TMemAPIBasic::editor_reelhaus()
{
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

// Passes its action on where the overload without arguments passes -1. Taking the address of
// either one needs qOverload.
void TMemAPIBasic::editor_generic(int action)
{
    editor_generic_helper(action, -1);
}

// Units count from 0 inside, so unit 1 is 0. Passing false lets the generic editor open for types
// without their own.
void TMemAPIBasic::editor_open_unit1()
{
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
    // 4 is clamped to 3, so this opens the same editor as editor_open_unit4.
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
    // Called off the Qt thread, the 7 is posted as it is and becomes 3 only once the bridge has
    // entered the method again.
    activateEffectUnitEditor(false, 7);
}
