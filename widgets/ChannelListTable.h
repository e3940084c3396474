#pragma once

#include "server/TMemAPIBasic.h"

// The string table of a channel list for the console's pair mode: base lists the channels in
// horizontal order, base + 1 in vertical pairing order, base + 2 and base + 3 the orders the
// second pair-mode channel would add. The model holds values the console never sends (pair
// mode 2): any value but 0 counts as paired, and a table the server does not have falls back
// to the paired or the plain list, so that the list never comes up empty.
namespace ChannelListTable {

inline int forPairMode(const TMemAPIBasic* server, int base, int first, int second)
{
    const bool paired = first != 0;
    const bool secondPaired = second != 0;
    const int table = base + (paired ? 1 : 0) + (secondPaired ? 2 : 0);
    if (server && server->maxStringIndex(table) <= 0)
        return base + (paired || secondPaired ? 1 : 0);
    return table;
}

} // namespace ChannelListTable
