// Binding of window trees and the server's notifiers (placeholder until the binding work lands).
#include "server/TMemAPIBasic.h"

void TMemAPIBasic::assignServerChannel(QObject*, int) {}
void TMemAPIBasic::assignServerChannel(EActionMode, QObject*, int) {}
CSimpleNotifier* TMemAPIBasic::layerNotifier() { return nullptr; }
CSimpleNotifier* TMemAPIBasic::fsNotifier() { return nullptr; }
void TMemAPIBasic::reset2defaults() {}
