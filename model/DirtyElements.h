#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

// Which elements of a console memory carry marks in each dirty plane, kept by the elements as
// their own summary changes: whoever looks for marked elements (the change-notification thread,
// on every wake) visits those and not every element of the console. Its size is fixed before the
// first element is built, and its words are atomic, so a look from another thread never meets a
// list being moved.
class DirtyElements
{
public:
    // One a kind of dirty mark an element keeps.
    static constexpr unsigned kPlanes = 12;

    // Room for the elements below count; what was listed is forgotten.
    void reset(std::uint32_t count);
    // The element now has marks in the planes of summary and in no other.
    void update(std::uint32_t element, std::uint32_t summary);
    // The first element from `from` on, below `end`, with a mark in any of the planes; -1 when
    // none.
    int next(std::uint32_t planes, std::uint32_t from, std::uint32_t end) const;

private:
    std::size_t m_words = 0;
    // One bit per element for each plane.
    std::unique_ptr<std::atomic<std::uint64_t>[]> m_bits[kPlanes];
};
