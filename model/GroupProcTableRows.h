#pragma once

#include "model/ElementParams.h"

#include <cstdint>

// One row of the installation table: the element, its rule and the rule's name.
struct GroupProcRow
{
    std::uint32_t element; // global element number
    GroupProc rule;
    const char* ruleName;
};

constexpr std::uint32_t kNumGroupProcRows = 164;

struct GroupProcTableData
{
    std::uint32_t count;
    GroupProcRow rows[kNumGroupProcRows];
};

// Installed in row order; every element occurs at most once.
extern const GroupProcTableData groupProcTable;
