/*
 * Looks an element and a parameter name up once, keeps the element pointer and the parameter
 * index, and forwards reads and writes to that element with offset added to the index. A failed
 * step of the look-up leaves the pointer null. The methods that use the pointer test it first, so
 * an unresolved parameter has limits of 0 and refuses writes.
 */
#include "model/CDefaultParam.h"

#include "model/CElement.h"
#include "model/MemStatus.h"
#include "model/NS_LookupUtility.h"

namespace {

constexpr std::uint32_t kAll = CElement::kAllDirtyKinds;
constexpr std::uint32_t kUnresolved = 0xFFFFFFFFu;

} // namespace

CDefaultParam::NameScope::NameScope()
{
    NS_LookupUtility::AddRef();
}

CDefaultParam::NameScope::~NameScope()
{
    NS_LookupUtility::Release();
}

CDefaultParam::CDefaultParam(CElement** elements, const char* elementName, const char* paramName)
{
    // Held until the constructor ends, so the map has a user during the look-up even if the caller
    // opened no scope; inside a caller's NameScope it adds one more use.
    const NameScope names;
    NS_LookupUtility::element_s address{};
    if (!NS_LookupUtility::lookup(address, elementName, paramName))
        return;
    const int global = NS_LookupUtility::globalElement(address.kind, address.element);
    // A negative number must not reach elements as an index.
    if (global < 0)
        return;
    // A null entry leaves the parameter unresolved, although m_index is set.
    m_element = elements[global];
    m_index = address.index;
}

std::uint32_t CDefaultParam::ElementNumber() const
{
    return m_element != nullptr ? m_element->GetElementNumber() : kUnresolved;
}

std::uint32_t CDefaultParam::NumChannels() const
{
    return m_element != nullptr ? m_element->GetNumChannels() : 0;
}

std::int32_t CDefaultParam::Min(std::uint32_t offset) const
{
    return m_element != nullptr ? m_element->GetIndParamMin(m_index + offset) : 0;
}

std::int32_t CDefaultParam::Max(std::uint32_t offset) const
{
    return m_element != nullptr ? m_element->GetIndParamMax(m_index + offset) : 0;
}

int CDefaultParam::Set(std::uint32_t channel, std::int32_t value, std::uint32_t offset) const
{
    if (m_element == nullptr)
        return kMemStatusOutOfRange;
    return m_element->SetIndParam(channel, m_index + offset, value, kAll);
}

int CDefaultParam::SetAndDirty(std::uint32_t channel, std::int32_t value,
                               std::uint32_t offset) const
{
    if (m_element == nullptr)
        return kMemStatusOutOfRange;
    return m_element->SetIndParamAndDirty(channel, m_index + offset, value, kAll);
}

int CDefaultParam::MarkDirty(std::uint32_t channel, std::uint32_t kinds, std::uint32_t offset) const
{
    if (m_element == nullptr)
        return kMemStatusOutOfRange;
    return m_element->SetIndParamDirty(channel, m_index + offset, kinds);
}

int CDefaultParam::Store(std::uint32_t channel, std::int32_t value, std::uint32_t offset) const
{
    if (m_element == nullptr)
        return kMemStatusOutOfRange;
    return m_element->SetIndParamCoreComp(channel, m_index + offset, value, 0);
}
