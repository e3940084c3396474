/*
 * Keeps, separately for output and input, which port each pair's side leads to, and answers moves
 * as Change records for the caller to carry out; nothing here makes a connection. Pairs count from
 * 1 and sit at index pair - 1, port 0 marks a free side, and pair 0 means none. Nothing locks
 * here, so use from several threads needs a lock outside.
 */
#include "host/JackRouting.h"

#include <algorithm>

JackRouting::JackRouting(int pairs)
    : m_output(std::size_t(std::max(pairs, 0))), m_input(std::size_t(std::max(pairs, 0)))
{
}

void JackRouting::followSide(std::vector<Side>& sides, bool output,
                             const std::vector<std::uint32_t>& reserved,
                             std::vector<Change>* changes)
{
    const auto isReserved = [&](std::uint32_t port) {
        return std::find(reserved.begin(), reserved.end(), port) != reserved.end();
    };
    // Sides whose reserved port is no longer reserved are freed first, so that a port the
    // editor moved to can take the pair at once.
    for (std::size_t i = 0; i < sides.size(); ++i) {
        Side& side = sides[i];
        // A side that was only claimed is left alone here; it keeps its port until a reserved one
        // displaces it or clear() runs.
        if (side.port && side.reserved && !isReserved(side.port)) {
            side = Side{};
            changes->push_back({int(i) + 1, output, 0});
        }
    }
    for (std::uint32_t port : reserved) {
        auto held =
            std::find_if(sides.begin(), sides.end(), [&](const Side& s) { return s.port == port; });
        if (held != sides.end()) {
            // A claimed port that is now reserved keeps its pair, so no change is answered.
            held->reserved = true;
            continue;
        }
        // With sides {5 claimed, 7 reserved} and reserved ports 7 and 9, 7 stays and 9 displaces 5
        // on pair 1. The only change is {1, output, 9}; the loss of 5 gets no entry of its own.
        auto free = std::find_if(sides.begin(), sides.end(), [](const Side& s) { return !s.port; });
        // A reserved port goes before one that was only sent to.
        if (free == sides.end())
            free =
                std::find_if(sides.begin(), sides.end(), [](const Side& s) { return !s.reserved; });
        if (free == sides.end())
            continue; // more reserved ports than pairs: the rest stay unrouted
        *free = Side{port, true};
        changes->push_back({int(free - sides.begin()) + 1, output, port});
    }
}

std::vector<JackRouting::Change> JackRouting::follow(const std::vector<std::uint32_t>& outputs,
                                                     const std::vector<std::uint32_t>& inputs)
{
    std::vector<Change> changes;
    followSide(m_output, true, outputs, &changes);
    followSide(m_input, false, inputs, &changes);
    return changes;
}

int JackRouting::claim(std::uint32_t port, Change* change)
{
    // A port that already has a pair leaves change untouched, as does a failed claim.
    if (const int pair = pairOf(port, true))
        return pair;
    auto free =
        std::find_if(m_output.begin(), m_output.end(), [](const Side& s) { return !s.port; });
    if (free == m_output.end() || port == 0)
        return 0;
    *free = Side{port, false};
    const int pair = int(free - m_output.begin()) + 1;
    if (change)
        *change = {pair, true, port};
    return pair;
}

std::vector<JackRouting::Change> JackRouting::clear()
{
    std::vector<Change> changes;
    for (bool output : {true, false}) {
        std::vector<Side>& sides = output ? m_output : m_input;
        for (std::size_t i = 0; i < sides.size(); ++i) {
            if (sides[i].port)
                changes.push_back({int(i) + 1, output, 0});
            sides[i] = Side{};
        }
    }
    return changes;
}

int JackRouting::pairOf(std::uint32_t port, bool output) const
{
    // Free sides hold port 0, so without this the search would answer a free pair.
    if (port == 0)
        return 0;
    const std::vector<Side>& sides = output ? m_output : m_input;
    for (std::size_t i = 0; i < sides.size(); ++i)
        if (sides[i].port == port)
            return int(i) + 1;
    return 0;
}

std::uint32_t JackRouting::portOn(int pair, bool output) const
{
    const std::vector<Side>& sides = output ? m_output : m_input;
    // Pair 0 must be refused before the subtraction below, which would wrap around.
    if (pair < 1 || std::size_t(pair) > sides.size())
        return 0;
    return sides[std::size_t(pair) - 1].port;
}
