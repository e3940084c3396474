#pragma once

class CElement;

// The values of the power-on state that differ from the descriptor defaults; run by the console
// memory's power-on reset while the linked-parameter rules are off.
void mem_SetDefault(CElement** elements);
// The transient state that starts cleared whenever the console memory is built; its answer is the
// answer of the console memory's initialisation.
int mem_ProcessInitially(CElement** elements);
// Power-on reset steps run before the libraries are reset.
void setDefault_StereoToMatrixPan(CElement** elements);
void setDefault_RemoteTarget(CElement** elements);
