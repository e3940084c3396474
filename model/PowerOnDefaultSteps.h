#pragma once

#include <cstdint>

class CElement;

// The single steps of the power-on defaults (model/PowerOnDefaults.h has the entry points). Each
// takes the console memory's element array; results of refused writes are ignored.

void setDefault_Preference(CElement** elements);
void setDefault_InPortName(CElement** elements);
void setDefault_OutPortName(CElement** elements);
// Bank 0 to 3 of the user-defined remote. Answers the failure of the latch write, or the result
// of marking it dirty.
int setDefault_RemoteUDEFBank(CElement** elements, std::uint32_t bank);
void setDefault_RemoteUDEF(CElement** elements);
void setDefault_UndoTitle(CElement** elements);
void setDefault_SetupUserDefine(CElement** elements, std::uint32_t bank);
void setDefault_StereoOut(CElement** elements);
void setDefault_SetupEncoderFunc(CElement** elements);
void setDefault_SetupRemote(CElement** elements);
void setDefault_CursorPosition(CElement** elements);
void setDefault_OpeLockPassword(CElement** elements);
void setDefault_SurrBusSetup(CElement** elements);
void setDefault_MidiPrgChng(CElement** elements);
// MIDI channel 0 to 15; any other does nothing.
void setDefault_MidiCntrlChngChannel(CElement** elements, std::uint32_t midiChannel);
void setDefault_MidiCntrlChng(CElement** elements);
// Nothing to set on this console.
void setDefault_PluginUDEFBank(CElement** elements, std::uint32_t bank);
void setDefault_PluginUDEF(CElement** elements);

void initial_SurrMonitor(CElement** elements);
void initial_SpeakerOsc(CElement** elements);
void initial_Solo(CElement** elements);
void initial_CardFiler(CElement** elements);
void initial_TouchSense(CElement** elements);
void initial_NonBackupParams(CElement** elements);
// Every parameter of every channel of the element back to its descriptor default.
void initial_SetDefaultElement(CElement** elements, std::uint32_t element);
// Nothing to set on this console.
void initial_Panel(CElement** elements);
