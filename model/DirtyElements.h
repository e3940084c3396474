#pragma once

#include <cstdint>
#include <vector>

// Which elements of a console memory carry marks in each dirty plane, kept by the elements as
// their own summary changes: whoever looks for marked elements (the change-notification thread,
// on every wake) visits those and not every element of the console.
class DirtyElements
{
public:
    // The element now has marks in the planes of summary and in no other.
    void update(std::uint32_t element, std::uint32_t summary);
    // The first element from `from` on, below `end`, with a mark in any of the planes; -1 when
    // none.
    int next(std::uint32_t planes, std::uint32_t from, std::uint32_t end) const;

private:
    static constexpr unsigned kPlanes = 12;
    // One bit per element for each plane.
    std::vector<std::uint64_t> m_words[kPlanes];
};
