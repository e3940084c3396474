// The effect editors: the editor of the effect loaded in a unit, and the openers of the
// individual effect editors.
#include "windows/EditorWindows.h"

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "editors/effects/AutoDoppler.h"
#include "editors/effects/DBX160.h"
#include "editors/effects/DBX160s.h"
#include "editors/effects/SSComp.h"
#include "editors/effects/SSCompSingle.h"
#include "editors/effects/DualPhaser.h"
#include "editors/effects/FieldRotation.h"
#include "editors/effects/Reelhaus.h"
#include "editors/effects/RoomER.h"
#include "editors/effects/Tamber.h"
#include "editors/effects/reverbEffect.h"
#include "editors/effects/reverbPlateEffect.h"
#include "editors/effects/reverbRoomEffect.h"
#include "editors/effects/VintagePhaser.h"
#include "editors/effects/genericEditor.h"
#include "server/EEditorIdentifier.h"
#include "server/TMemAPIBasic.h"
#include "windows/DedicatedEffectEditor.h"
#include "windows/EditorDispatch.h"
#include "windows/EditorFactory.h"
#include "windows/VeqHelper.h"
#include "windows/WindowsLog.h"

#include <QApplication>
#include <QMutexLocker>

#include <algorithm>

using EditorFactory::openDedicatedEffectEditor;

namespace {

// The unit's effect type: the low byte of "kEffect"/"kEffectType".
constexpr std::uint32_t kEffectElement = 87;
constexpr std::uint32_t kEffectTypeIndex = 49;

// A named object rather than a literal at the call, because openEffectEditor passes its address
// on.
const QString kEffectCommand = QStringLiteral("00kHlvrdWindow/kHlvrdWinEffect");

// Has the signature TMarshallEvent expects, which is why the flag travels as an int and the last
// argument goes unused. An object that is not a TMemAPIBasic is ignored. The call goes back
// through the server's member, so the request starts over with its original arguments, and a
// negative unit is resolved only then.
void activateEffectUnitEditor_bridge(QObject* object, int dedicatedOnly, int unit, int)
{
    if (auto* server = qobject_cast<TMemAPIBasic*>(object))
        server->activateEffectUnitEditor(dedicatedOnly != 0, unit);
}

} // namespace

// Reads the type of the effect loaded in the unit and calls the server's opener for that type.
// With type 58 in unit 2, for example, editor_reverb_hall_helper is called with unit 2. Nothing is
// returned, so a caller cannot tell from here whether a window was opened.
void EditorWindows::activateEffectUnitEditor(bool dedicatedOnly, int unit)
{
    // This test comes before the lock is taken, so a call from another thread only posts its
    // request and does not wait for the server's mutex here.
    if (!mainThreadRunning()) {
        // Windows are made on the Qt thread only; the request waits for it.
        if (QObject* target = CAppServer::MS())
            QApplication::postEvent(target,
                                    new TMarshallEvent(&m_server, &activateEffectUnitEditor_bridge,
                                                       dedicatedOnly ? 1 : 0, unit, 0));
        // The caller gets control back before any window exists. When there is no target to post
        // to, the request is dropped.
        return;
    }
    // Held until the function returns, so the unit's type is read and its opener runs under one
    // lock.
    QMutexLocker<TMemAPIBasic> guard(&m_server);
    // A negative unit stands for the selected one. The clamp follows the substitution so that it
    // covers both sources: a selected unit of -1 becomes 0, and a passed unit of 7 becomes 3.
    if (unit < 0)
        unit = m_server.selectedEffectUnit();
    unit = std::clamp(unit, 0, 3);
    // Only the low byte is compared below; the higher bits may be set without changing the choice.
    // A value of 0x13A, for instance, gives 0x3A, which is type 58.
    const int type = m_server.getIndParam(kEffectElement, kEffectTypeIndex, unit) & 0xFF;
    // These are the effect type numbers read from the unit, not EEditorIdentifier values. Types 52
    // to 67 have openers of their own except 61, which takes the default branch. Each opener
    // receives -1 as its action and the resolved unit of 0 to 3, never the negative unit a caller
    // may have passed.
    switch (type) {
    case 52:
        m_server.editor_sscomp_helper(-1, unit);
        break;
    case 53:
        m_server.editor_sscomps_helper(-1, unit);
        break;
    case 54:
        m_server.editor_dbx160_helper(-1, unit);
        break;
    case 55:
        m_server.editor_dbx160s_helper(-1, unit);
        break;
    case 56:
        m_server.editor_veq_helper(-1, unit);
        break;
    case 57:
        m_server.editor_reelhaus_helper(-1, unit);
        break;
    case 58:
        m_server.editor_reverb_hall_helper(-1, unit);
        break;
    case 59:
        m_server.editor_reverb_room_helper(-1, unit);
        break;
    case 60:
        m_server.editor_reverb_plate_helper(-1, unit);
        break;
    case 62:
        m_server.editor_roomer_helper(-1, unit);
        break;
    case 63:
        m_server.editor_auto_doppler_helper(-1, unit);
        break;
    case 64:
        m_server.editor_field_rotation_helper(-1, unit);
        break;
    case 65:
        m_server.editor_tamber_helper(-1, unit);
        break;
    case 66:
        m_server.editor_vintage_phaser_helper(-1, unit);
        break;
    case 67:
        m_server.editor_dual_phaser_helper(-1, unit);
        break;
    default:
        // Every other type is edited in the generic editor, also those whose window of their
        // own is still to come (the surround effects): a
        // recall that asks for a dedicated editor opens none for them.
        if (!dedicatedOnly)
            m_server.editor_generic_helper(-1, unit);
        break;
    }
}

// Chooses the window class from the identifier and leaves finding or creating the window to the
// templates. The result can be null, either because the opener gave no window or because the
// identifier has no case here.
QWidget* EditorWindows::openEffectEditor(EEditorIdentifier identifier, int action, int unit)
{
    switch (identifier) {
    case kGenericEffectEditor: {
        // Without a unit the window follows the console's selected unit; with one it is that
        // unit's slave window.
        if (unit < 0 && identifier == kGenericEffectEditor)
            return handleGenericHlvrdActions<genericEditor>(nullptr, identifier, action, m_server,
                                                            nullptr, &kEffectCommand,
                                                            "1editor_generic(int)", false);
        if (unit < 0)
            unit = m_server.selectedEffectUnit();
        // The complement turns units 0 to 3 into the ids -1 to -4, so unit 2 becomes -3. Such an
        // id is always negative and cannot be mistaken for a number counted from 0; applying ~
        // again gives the unit back.
        int id = ~std::clamp(unit, 0, 3);
        // Unlike the call for the selected unit, this one passes an id but no command and no slot
        // name.
        return handleGenericHlvrdActions<genericEditor>(&id, kGenericEffectEditor, action, m_server,
                                                        nullptr, nullptr, nullptr, false);
    }
    case kReelhausEditor: {
        Reelhaus* editor = openDedicatedEffectEditor<Reelhaus>(identifier, action, unit, m_server);
        // The folder is set each time the opener hands back a window, not only once per window.
        // The check is needed because the opener may return null.
        if (editor)
            editor->setMovieFolder(m_server.resourcePath());
        return editor;
    }
    case kVeqEditor:
        return openDedicatedEffectEditor<VeqHelper>(identifier, action, unit, m_server);
    case kDBX160Editor:
        return openDedicatedEffectEditor<DBX160>(identifier, action, unit, m_server);
    case kDBX160sEditor:
        return openDedicatedEffectEditor<DBX160s>(identifier, action, unit, m_server);
    case kSSCompEditor:
        return openDedicatedEffectEditor<SSComp>(identifier, action, unit, m_server);
    case kSSCompSingleEditor:
        return openDedicatedEffectEditor<SSCompSingle>(identifier, action, unit, m_server);
    // A reverb window handed back shows the zoom that fits the unit's reverb time.
    case kReverbHallEditor: {
        // The concrete type is kept until the zoom has been set, since the method belongs to
        // reverbEffect and not to QWidget. The three reverb classes each name this method
        // differently, so their cases cannot share one body.
        auto* editor = openDedicatedEffectEditor<reverbEffect>(identifier, action, unit, m_server);
        if (editor)
            editor->HallOpeningAutoZoom();
        return editor;
    }
    case kReverbRoomEditor: {
        auto* editor =
            openDedicatedEffectEditor<reverbRoomEffect>(identifier, action, unit, m_server);
        if (editor)
            editor->RoomOpeningAutoZoom();
        return editor;
    }
    case kReverbPlateEditor: {
        auto* editor =
            openDedicatedEffectEditor<reverbPlateEffect>(identifier, action, unit, m_server);
        if (editor)
            editor->PlateOpeningAutoZoom();
        return editor;
    }
    // The remaining editors need nothing after opening, so the opener's result is returned as it
    // is, null included.
    case kRoomEREditor:
        return openDedicatedEffectEditor<RoomER>(identifier, action, unit, m_server);
    case kTamberEditor:
        return openDedicatedEffectEditor<Tamber>(identifier, action, unit, m_server);
    case kVintagePhaserEditor:
        return openDedicatedEffectEditor<VintagePhaser>(identifier, action, unit, m_server);
    case kDualPhaserEditor:
        return openDedicatedEffectEditor<DualPhaser>(identifier, action, unit, m_server);
    case kFieldRotationEditor:
        return openDedicatedEffectEditor<FieldRotation>(identifier, action, unit, m_server);
    case kAutoDopplerEditor:
        return openDedicatedEffectEditor<AutoDoppler>(identifier, action, unit, m_server);
    // An identifier without a case is not treated as fatal: it leaves a debug line with its number
    // and the caller receives null.
    default:
        qCDebug(lcWindows, "TMemAPIBasic: identifier %d names no window to open", identifier);
        return nullptr;
    }
}
