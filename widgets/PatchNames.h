#pragma once

class TMemAPIBasic;

// The names of the console's patch sources, as the patch questions of the grid pop-up
// selector show them, and the sources that feed a destination. Every name fits
// kPatchNameSize characters with its terminator; source 0 is "NONE" everywhere.
constexpr int kPatchNameSize = 32;

// Sources of a slot, omni or digital two-track output.
void charSlotOmniOutPatch(char* name, int source);
// The same for a digital two-track output, whose sources from 157 on are the control room's.
void charDigital2trOutPatch(char* name, int source);
// Sources of a channel input or an insert input.
void charInputPatch(char* name, int source);
// Sources of an effect input.
void charEffectInPatch(char* name, int source);

// The source feeding destination port of an insert-out selector (0 none, 1..96 slot outputs,
// 97..104 omni outputs, 105..110 digital two-track outputs, 111..138 effect inputs), named
// into name; 0 when nothing is patched there. Port 0 and ports past the table read nothing
// and leave name as it was.
int checkInsOutPatch(int port, TMemAPIBasic& server, char* name);
// The same for an effect-output selector (1..96 channel inputs, 97..192 channel insert
// inputs, 193..200 bus, 201..212 AUX, 213..220 matrix, 221..222 stereo insert inputs,
// 223..250 effect inputs).
int checkFxOutPatch(int port, TMemAPIBasic& server, char* name);

// Effect and output number (both from 0) of effect output entry 0..27.
extern const unsigned char table_effectId[28];
extern const unsigned char table_effectPortNo[28];
