/*
 * Puts the console memory's short-lived state at its starting values by setting parameters in the
 * element array. mem_ProcessInitially runs the steps in a fixed order. The early steps reach
 * single parameters through CDefaultParam, by element and parameter name; the last one sweeps the
 * whole array and resets the elements that answer IsNonBackup. No step reports a failure, so the
 * answer is 0 in every case.
 */
#include "model/CDefaultParam.h"
#include "model/CElement.h"
#include "model/PowerOnDefaultSteps.h"
#include "model/PowerOnDefaults.h"

// The transient state that must start cleared every time the model is built: solo, oscillator
// and the parameters that are never backed up.

void initial_SurrMonitor(CElement** elements)
{
    // Only the first dirty kind, so that the console display picks the level up again.
    const CDefaultParam level(elements, "kBackupMonitor", "kMonitorSurrLevel");
    level.MarkDirty(0, 1);
}

void initial_SpeakerOsc(CElement** elements)
{
    const CDefaultParam oscOn(elements, "kSetupSurrMonitor", "kSpeakerOscOn");
    const CDefaultParam rotationOn(elements, "kSetupSurrMonitor", "kSpeakerOscRotOn");
    oscOn.Set(0, 0);
    rotationOn.Set(0, 0);
}

void initial_Solo(CElement** elements)
{
    const CDefaultParam chOn(elements, "kSetupSoloChOn", "kSoloChOn");
    const CDefaultParam chTotalOn(elements, "kSetupSoloChOn", "kSoloChTotalOn");
    // The loop bounds in this function are fixed numbers and are not taken from the elements, so a
    // changed channel count has to be carried over here by hand.
    for (std::uint32_t c = 0; c < 40; ++c) {
        chOn.Set(c, 0);
        chTotalOn.Set(c, 0);
    }

    const CDefaultParam masterOn(elements, "kSetupSoloMasterOn", "kSoloMasterOn");
    for (std::uint32_t c = 0; c < 16; ++c) {
        for (std::uint32_t i = 0; i < 3; ++i)
            masterOn.Set(c, 0, i);
    }

    const CDefaultParam groupChOn(elements, "kSetupGroupSoloChOn", "kSoloChOn");
    for (std::uint32_t c = 0; c < 8; ++c)
        groupChOn.Set(c, 0);

    const CDefaultParam groupMasterOn(elements, "kSetupGroupSoloMasterOn", "kSoloMasterOn");
    for (std::uint32_t c = 0; c < 4; ++c) {
        groupMasterOn.Set(c, 0, 0);
        groupMasterOn.Set(c, 0, 1);
    }

    const CDefaultParam busSolo(elements, "kSetupSurrMonitor", "kMonitorBusSolo");
    busSolo.Set(0, 0);

    // Both solo elements have one channel: the solo state and the solo mode start on it.
    const CDefaultParam soloLocal(elements, "kBackupSolo", "kSoloLocal");
    const CDefaultParam soloInOut(elements, "kSetupSolo", "kSoloInOut");
    soloLocal.Set(0, 0);
    soloInOut.Set(0, 1);
}

void initial_CardFiler(CElement** elements)
{
    const CDefaultParam enable(elements, "kCardFiler", "kCardFilerEnable");
    enable.Set(0, 0);
}

void initial_TouchSense(CElement** elements)
{
    const CDefaultParam mask(elements, "kTouchSenseSel", "kTouchSenseSelMask");
    mask.Set(0, 0);
}

void initial_SetDefaultElement(CElement** elements, std::uint32_t element)
{
    // The total is asked of element 0, so the array needs at least that entry. A number equal to
    // the total is already out of range and is passed over silently.
    if (element >= elements[0]->GetNumTotalElements())
        return;
    CElement* target = elements[element];
    const std::uint32_t params = target->GetNumParams();
    const std::uint32_t channels = target->GetNumChannels();
    for (std::uint32_t i = 0; i < params; ++i) {
        // The default depends on the parameter only, so one read serves all channels.
        const std::int32_t value = target->GetIndParamDefault(i);
        for (std::uint32_t c = 0; c < channels; ++c)
            target->SetIndParam(c, i, value, CElement::kAllDirtyKinds);
    }
}

void initial_NonBackupParams(CElement** elements)
{
    const std::uint32_t count = elements[0]->GetNumTotalElements();
    for (std::uint32_t e = 0; e < count; ++e) {
        if (elements[e]->IsNonBackup())
            initial_SetDefaultElement(elements, e);
    }
}

void initial_Panel(CElement**) {}

int mem_ProcessInitially(CElement** elements)
{
    // Stays alive until the return and so spans every lookup by name in the steps below.
    const CDefaultParam::NameScope names;
    initial_SurrMonitor(elements);
    initial_SpeakerOsc(elements);
    initial_Solo(elements);
    initial_CardFiler(elements);
    initial_TouchSense(elements);
    // Runs last, so an element set above that also answers IsNonBackup ends on its own defaults
    // and not on the values written by the earlier steps.
    initial_NonBackupParams(elements);
    return 0;
}
