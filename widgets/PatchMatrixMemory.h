#pragma once

#include "widgets/MatrixTitleElement.h"

#include <QString>
#include <QStringList>

class TMemAPIBasic;
class TMemProxyBasic;

// A named address of a patch matrix descriptor, resolved by the binding grammar: the global
// element (-1 when the name is unknown) and the parameter index.
struct MatrixAddress
{
    int element = -1;
    int index = -1;
};

MatrixAddress resolveMatrixAddress(const QString& namedAddress);

// A number field of a descriptor; leading tabs and blanks are ignored.
int matrixDescriptorNumber(const QString& field);

// Clears out and, with a server and an id above 0, fills it from that string table.
void createDynamicStringList(TMemAPIBasic* server, int tableId, QStringList& out);

// The name of length characters from firstIndex on of the channel, as the console keeps it:
// up to the first zero, trailing blanks stripped. A null string without a server. The
// module names of pairs (matrix, stereo out, stereo in) serve both channels of a pair.
QString GetChannelName(TMemAPIBasic* server, int element, int firstIndex, int length, int channel);
// Writes every character of the name to the console, blanks after its end; a character
// beyond Latin-1 goes as 0.
void SetChannelName(TMemAPIBasic* server, int element, int firstIndex, int length, int channel,
                    const QString& text);

// Registers (unregisters) proxy for every name parameter of every channel of the entries that
// keep their names in console memory.
void regist_title_helper(TMemAPIBasic* server, const MatrixTitleList& titles,
                         TMemProxyBasic* proxy);
void unregist_title_helper(TMemAPIBasic* server, const MatrixTitleList& titles,
                           TMemProxyBasic* proxy);
