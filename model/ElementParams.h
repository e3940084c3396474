#pragma once

#include <cstdint>

class CElement;

// One write in progress, handed by pointer to the element's linked-parameter rule. Each field
// points at the writer's own copy, so a rule can change the value or redirect the write to
// another element, channel or index before it is stored.
struct ElementParams
{
    std::uint32_t* element; // global element number of the target
    std::uint32_t* channel;
    std::uint32_t* index;
    std::int32_t* value; // already clamped to the parameter's range
};

// A linked-parameter rule: the element array, the write and its dirty kinds; a non-zero answer
// accepts the write, zero refuses it.
using GroupProc = std::uint8_t (*)(CElement** elements, ElementParams* params, std::uint32_t flags);
