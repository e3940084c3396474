#pragma once

#include <cstdint>

class CElement;

// One parameter of the console named by element and parameter name, resolved once through the
// name map, with the element-store writes the defaults use. offset selects a later parameter of
// the same element (the characters of a name, the entries of a table). A name the map does not
// know leaves the parameter unresolved: its writes answer out of range and change nothing.
class CDefaultParam
{
public:
    // Holds a use of the name map for a run of look-ups, so that the map is not emptied and
    // filled again between them.
    class NameScope
    {
    public:
        NameScope();
        ~NameScope();
        NameScope(const NameScope&) = delete;
        NameScope& operator=(const NameScope&) = delete;
    };

    CDefaultParam() = default;
    CDefaultParam(CElement** elements, const char* elementName, const char* paramName);

    bool IsResolved() const { return m_element != nullptr; }
    // Global element number and parameter index; 0xFFFFFFFF when unresolved.
    std::uint32_t ElementNumber() const;
    std::uint32_t Index() const { return m_index; }
    CElement* Element() const { return m_element; }
    std::uint32_t NumChannels() const;
    std::int32_t Min(std::uint32_t offset = 0) const;
    std::int32_t Max(std::uint32_t offset = 0) const;

    // SetIndParam with every dirty kind; not marked dirty.
    int Set(std::uint32_t channel, std::int32_t value, std::uint32_t offset = 0) const;
    // SetIndParamAndDirty with every dirty kind.
    int SetAndDirty(std::uint32_t channel, std::int32_t value, std::uint32_t offset = 0) const;
    // SetIndParamDirty without writing.
    int MarkDirty(std::uint32_t channel, std::uint32_t kinds, std::uint32_t offset = 0) const;
    // SetIndParamCoreComp without comparison: no rule, no dirty marking.
    int Store(std::uint32_t channel, std::int32_t value, std::uint32_t offset = 0) const;

private:
    CElement* m_element = nullptr;
    std::uint32_t m_index = 0;
};
