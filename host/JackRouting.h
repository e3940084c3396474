#pragma once

#include <cstdint>
#include <vector>

// Which JACK port of the host's table each of the host's JACK pairs is connected to, one port a
// pair's side. The editor's reserved JACK ports are routed first, in the order it reserved
// them, each to the lowest free pair and kept there while it stays reserved; a port the editor
// sends to without a reservation takes a free pair of its own until a reserved port needs it.
class JackRouting
{
public:
    // A pair's side that now leads to another port; port 0: to none.
    struct Change
    {
        int pair;
        bool output;
        std::uint32_t port;

        bool operator==(const Change& other) const
        {
            return pair == other.pair && output == other.output && port == other.port;
        }
    };

    explicit JackRouting(int pairs);

    int pairs() const { return int(m_output.size()); }

    // Follows the editor's reserved JACK ports of both directions (in reservation order; output
    // ports are those the editor sends to); answers the sides that changed, freed ones first.
    std::vector<Change> follow(const std::vector<std::uint32_t>& outputs,
                               const std::vector<std::uint32_t>& inputs);
    // A port the editor sends to without having reserved it: the lowest free output side is
    // routed to it. The pair, with the change in change; 0 when every side is taken.
    int claim(std::uint32_t port, Change* change);
    // Every side leads to none again (the server went away); answers the sides that changed.
    std::vector<Change> clear();

    // The pair whose side leads to port; 0 for none.
    int pairOf(std::uint32_t port, bool output) const;
    // The port a pair's side leads to (pairs from 1); 0 for none or a pair out of range.
    std::uint32_t portOn(int pair, bool output) const;

private:
    struct Side
    {
        std::uint32_t port = 0;
        bool reserved = false;
    };

    void followSide(std::vector<Side>& sides, bool output,
                    const std::vector<std::uint32_t>& reserved, std::vector<Change>* changes);

    std::vector<Side> m_output;
    std::vector<Side> m_input;
};
