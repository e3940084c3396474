#pragma once

#include <QString>

class TMemAPIBasic;

// The effect texts the effect windows show, from the effect display library's text functions.
namespace EffectTexts {

// The name of the effect the unit runs, 12 characters as the console shows it, or
// "Not Work !! " when the unit runs none; empty without a console model.
QString unitTypeName(TMemAPIBasic& server, int unit);
// The numbers of inputs and outputs of an effect type, "1IN/2OUT"; empty for an unknown type.
QString ioText(TMemAPIBasic& server, int type);

} // namespace EffectTexts
