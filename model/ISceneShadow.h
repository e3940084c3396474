#pragma once

#include <cstdint>

// The shadow copies that the scene memory keeps of every scene while scene auto mode is on. The
// model's preference rule makes and frees them through this interface, since the scene memory
// lives above the model.
class ISceneShadow
{
public:
    // Free scene memory in percent of what the scenes may use.
    virtual std::uint32_t FreeMemRatio() = 0;
    // Copies every scene to its shadow, or back with restore set; 0 or the first failure's code.
    virtual int CopySceneShadow(std::uint8_t restore) = 0;
    // Empties the shadows of every scene; 0 or the code of the failure that ended the pass.
    virtual int FreeShadow() = 0;

protected:
    ~ISceneShadow() = default;
};
