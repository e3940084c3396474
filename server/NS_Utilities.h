#pragma once

#include <QString>

namespace NS_Utilities {

// Sleeps the calling thread.
void milisecondDelay(long ms);

// The POSIX path of the Resources folder of the bundle that holds address (of the host's
// main bundle when address lies in none); empty when there is none.
QString moduleLocation(const void* address);

} // namespace NS_Utilities
