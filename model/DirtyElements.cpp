#include "model/DirtyElements.h"

void DirtyElements::update(std::uint32_t element, std::uint32_t summary)
{
    const std::size_t word = element / 64;
    const std::uint64_t bit = std::uint64_t(1) << (element % 64);
    for (unsigned plane = 0; plane < kPlanes; ++plane) {
        std::vector<std::uint64_t>& words = m_words[plane];
        if ((summary >> plane) & 1u) {
            if (words.size() <= word)
                words.resize(word + 1, 0);
            words[word] |= bit;
        } else if (word < words.size()) {
            words[word] &= ~bit;
        }
    }
}

int DirtyElements::next(std::uint32_t planes, std::uint32_t from, std::uint32_t end) const
{
    std::size_t words = 0;
    for (unsigned plane = 0; plane < kPlanes; ++plane)
        if ((planes >> plane) & 1u && m_words[plane].size() > words)
            words = m_words[plane].size();
    for (std::size_t word = from / 64; word < words && word * 64 < end; ++word) {
        std::uint64_t marked = 0;
        for (unsigned plane = 0; plane < kPlanes; ++plane)
            if ((planes >> plane) & 1u && word < m_words[plane].size())
                marked |= m_words[plane][word];
        if (word == from / 64)
            marked &= ~std::uint64_t(0) << (from % 64);
        if (marked == 0)
            continue;
        const std::uint32_t element = std::uint32_t(word * 64) + unsigned(__builtin_ctzll(marked));
        return element < end ? int(element) : -1;
    }
    return -1;
}
