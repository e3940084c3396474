#include "jackmidi/MessageRing.h"

MessageRing::MessageRing(std::size_t capacityBytes) : m_buffer(capacityBytes), m_mask(0) {}

bool MessageRing::push(std::uint32_t, const std::uint8_t*, std::uint32_t)
{
    return false;
}

bool MessageRing::front(std::uint32_t*, std::uint32_t*) const
{
    return false;
}

std::uint32_t MessageRing::copyFront(std::uint32_t, std::uint8_t*, std::uint32_t) const
{
    return 0;
}

void MessageRing::pop() {}

std::size_t MessageRing::usedBytes() const
{
    return 0;
}

std::uint32_t MessageRing::largestMessage() const
{
    return 0;
}
