#pragma once

class FILTER;
class FILTER2PEQ;

// The six bands of one channel of the vintage EQ, in signal order, so one routine can run
// either channel. The model owns the filters; the record only points at them.
struct CEqAll
{
    FILTER* band1 = nullptr;
    FILTER2PEQ* band2 = nullptr;
    FILTER2PEQ* band3 = nullptr;
    FILTER2PEQ* band4 = nullptr;
    FILTER2PEQ* band5 = nullptr;
    FILTER* band6 = nullptr;
};
