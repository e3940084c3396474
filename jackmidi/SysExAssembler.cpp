#include "jackmidi/SysExAssembler.h"

SysExAssembler::SysExAssembler(std::size_t largestMessage) : m_largest(largestMessage) {}

void SysExAssembler::feed(const std::uint8_t*, std::size_t, std::uint64_t, Output&) {}

void SysExAssembler::expire(std::uint64_t, std::uint64_t, Output&) {}

void SysExAssembler::reset(Output&) {}

std::string SysExAssembler::describe(const Drop&)
{
    return {};
}
