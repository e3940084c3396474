#pragma once

#include "ElementNumbers.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/NS_LookupUtility.h"

#include <QtTest>

#include <cstdint>
#include <memory>

// A whole console memory fresh from its power-on reset, for the rule tests: writes through the
// rules as every writer makes them, starting points put in place past every rule, and reads.
// Parameters are named as in the name map, so that a row of a test table reads as the console's
// own words ("kInputFader", "kFader").
class RuleFixture
{
public:
    static constexpr std::uint32_t kAll = 0x1FFF;
    static constexpr int kOK = 0;
    static constexpr int kOutOfRange = -1;
    static constexpr int kSameParam = -4;

    RuleFixture()
        : m_memory(std::make_unique<CMixerMemory>())
    {
        m_memory->Initialize();
        m_memory->PowerOnReset();
        m_elements = m_memory->GetElements();
        // The reset marks the whole scene to be sent and shown again; the rule tests look at
        // the marks their own writes leave.
        for (std::uint32_t e = 0; e < m_memory->GetNumElements(); ++e)
            m_elements[e]->ResetAllParamDirty(kAll);
    }

    CMixerMemory& memory() { return *m_memory; }
    CElement** elements() const { return m_elements; }
    CElement* element(std::uint32_t number) const { return m_elements[number]; }

    // The parameter index of a name of the element; fails the test for an unknown name.
    static std::uint32_t index(std::uint32_t element, const char* param)
    {
        const int i = NS_LookupUtility::parameterIndex(int(element), param);
        if (i < 0)
            qFatal("element %u has no parameter %s", element, param);
        return std::uint32_t(i);
    }

    // A write as the editor or the console makes it: through the element's rule.
    int set(std::uint32_t element, std::uint32_t channel, std::uint32_t index, std::int32_t value,
            std::uint32_t flags = kAll)
    {
        return m_elements[element]->SetIndParam(channel, index, value, flags);
    }
    int set(std::uint32_t element, std::uint32_t channel, const char* param, std::int32_t value,
            std::uint32_t flags = kAll)
    {
        return set(element, channel, index(element, param), value, flags);
    }

    // A starting point, past every rule.
    void put(std::uint32_t element, std::uint32_t channel, std::uint32_t index, std::int32_t value)
    {
        const std::uint8_t enabled = m_memory->GetGroupPairEnable();
        m_memory->SetGroupPairEnable(0);
        m_elements[element]->SetIndParam(channel, index, value, kAll);
        m_memory->SetGroupPairEnable(enabled);
    }
    void put(std::uint32_t element, std::uint32_t channel, const char* param, std::int32_t value)
    {
        put(element, channel, index(element, param), value);
    }

    std::int32_t get(std::uint32_t element, std::uint32_t channel, std::uint32_t index) const
    {
        return m_elements[element]->GetIndParam(channel, index);
    }
    std::int32_t get(std::uint32_t element, std::uint32_t channel, const char* param) const
    {
        return get(element, channel, index(element, param));
    }

private:
    std::unique_ptr<CMixerMemory> m_memory;
    CElement** m_elements = nullptr;
};
