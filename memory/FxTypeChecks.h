#pragma once

class CElement;

// Whether an effect type can be loaded into one of the console's four effect units:
// 1 for a unit above 3, a type above 67, a type this console does not have, or an add-on
// type whose add-on is not enabled; 0 otherwise.
unsigned long fx_chkHugeFxType(unsigned char unit, unsigned char type, CElement** elements);
