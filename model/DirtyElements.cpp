/*
 * Keeps one bitmap per dirty plane, with element e at bit e % 64 of word e / 64. update sets or
 * clears the element's bit in every plane, and next merges the wanted planes word by word to find
 * the lowest marked element.
 */
#include "model/DirtyElements.h"

void DirtyElements::reset(std::uint32_t count)
{
    m_words = (std::size_t(count) + 63) / 64;
    for (auto& bits : m_bits) {
        bits = std::make_unique<std::atomic<std::uint64_t>[]>(m_words);
        for (std::size_t word = 0; word < m_words; ++word)
            bits[word].store(0, std::memory_order_relaxed);
    }
}

void DirtyElements::update(std::uint32_t element, std::uint32_t summary)
{
    const std::size_t word = element / 64;
    if (word >= m_words)
        return;
    const std::uint64_t bit = std::uint64_t(1) << (element % 64);
    for (unsigned plane = 0; plane < kPlanes; ++plane) {
        if ((summary >> plane) & 1u)
            m_bits[plane][word].fetch_or(bit, std::memory_order_relaxed);
        else
            m_bits[plane][word].fetch_and(~bit, std::memory_order_relaxed);
    }
}

int DirtyElements::next(std::uint32_t planes, std::uint32_t from, std::uint32_t end) const
{
    for (std::size_t word = from / 64; word < m_words && word * 64 < end; ++word) {
        std::uint64_t marked = 0;
        for (unsigned plane = 0; plane < kPlanes; ++plane)
            if ((planes >> plane) & 1u)
                marked |= m_bits[plane][word].load(std::memory_order_relaxed);
        // Drops elements below from: 70 starts in word 1 and clears bits 0 to 5.
        if (word == from / 64)
            marked &= ~std::uint64_t(0) << (from % 64);
        // __builtin_ctzll is undefined for zero, so empty words must be skipped first.
        if (marked == 0)
            continue;
        const std::uint32_t element = std::uint32_t(word * 64) + unsigned(__builtin_ctzll(marked));
        return element < end ? int(element) : -1;
    }
    return -1;
}
