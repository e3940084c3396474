#pragma once

#include <QString>

class TMemAPIBasic;

// The text of one effect unit's item in the Effect Editor menu: "<unit + 1> - <effect>",
// for example "1 - REVERB HALL", or "3 - Not Work !!" for a unit that runs no effect.
QString effectMenuHelper(TMemAPIBasic* server, int unit);
