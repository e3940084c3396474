#include "jackmidi/OutputPump.h"

std::size_t OutputPump::run(MidiEventBuffer&, std::size_t)
{
    return 0;
}
