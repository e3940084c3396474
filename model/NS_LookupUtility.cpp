/*
 * Translates between element and parameter names and numeric addresses. The name map is filled
 * from the constant name list on first need, published through an atomic pointer and dropped when
 * the last use is released. Filling and dropping happen under one mutex, but lookup and
 * reverselookup read the pointer without it, so a caller has to hold a use until they return; with
 * no map published they answer 0. The other functions read only constant tables, in which global
 * element numbers run through the kinds one after another.
 */
#include "model/NS_LookupUtility.h"

#include "ElementNumbers.h"

#include <QString>

#include <atomic>
#include <mutex>

namespace {

// One bound more than there are kinds: the size of the last kind is also taken as a difference of
// two starts.
static_assert(sizeof kKindFirstElement / sizeof kKindFirstElement[0] ==
              NS_LookupUtility::kNumKinds + 1);

// First global element number of kind k + 1; k = kNumKinds gives one past the last element.
constexpr int kindStart(int k)
{
    return int(kKindFirstElement[k]);
}

std::mutex gUseMutex;
int gUseCount = 0;
// Keys are the name list's own strings, not copies; ltstr makes them compare by text.
NS_LookupUtility::LookupMap gMap;
// Read without the mutex by lookups while a use is held.
std::atomic<NS_LookupUtility::LookupMap*> gCurrent{nullptr};

// Caller holds gUseMutex.
NS_LookupUtility::LookupMap* makeCurrent()
{
    if (NS_LookupUtility::LookupMap* current = gCurrent.load())
        return current;
    if (gMap.empty())
        for (const NS_LookupUtility::NamedTable& t : NS_LookupUtility::sNameList)
            gMap.emplace(t.elementName, t.rows);
    // Published only once filled, so a lookup without the mutex never sees a half-built map.
    gCurrent.store(&gMap);
    return &gMap;
}

} // namespace

int NS_LookupUtility::AddRef()
{
    std::lock_guard<std::mutex> lock(gUseMutex);
    makeCurrent();
    return ++gUseCount;
}

int NS_LookupUtility::Release()
{
    std::lock_guard<std::mutex> lock(gUseMutex);
    // A release without a use would leave the count below zero and the next first use
    // without its map; it gives nothing back.
    if (gUseCount == 0)
        return 0;
    if (--gUseCount == 0) {
        // The pointer is withdrawn before the entries go, so a lookup starting afterwards finds
        // null.
        gCurrent.store(nullptr);
        gMap.clear();
    }
    return gUseCount;
}

NS_LookupUtility::LookupMap* NS_LookupUtility::initializeLookup()
{
    std::lock_guard<std::mutex> lock(gUseMutex);
    // Counts no use: a map built here stays until terminateLookup, or until a use taken by AddRef
    // is the last one released.
    return makeCurrent();
}

void NS_LookupUtility::terminateLookup()
{
    std::lock_guard<std::mutex> lock(gUseMutex);
    gCurrent.store(nullptr);
    gMap.clear();
}

// Without a parameter name the element's first row is taken. The result is written only when 1 is
// returned.
int NS_LookupUtility::lookup(element_s& out, const char* elementName, const char* paramName)
{
    const LookupMap* map = gCurrent.load();
    if (!map || !elementName)
        return 0;
    const auto it = map->find(elementName);
    if (it == map->end())
        return 0;
    const valentry* row = it->second;
    if (!paramName) {
        if (!row->name)
            return 0;
    } else {
        while (row->name && std::strcmp(row->name, paramName) != 0)
            ++row;
        if (!row->name)
            return 0;
    }
    out.element = row->element;
    out.index = std::uint8_t(row->index);
    out.kind = std::uint8_t(row->kind);
    return 1;
}

int NS_LookupUtility::reverselookup(const element_s& in, QString& elementName, QString& paramName)
{
    const LookupMap* map = gCurrent.load();
    if (!map)
        return 0;
    // The map is ordered by name, so an address is found by walking it; the first row's element
    // and kind stand for the whole table.
    for (const auto& [name, rows] : *map) {
        if (!rows->name || rows->element != in.element || rows->kind != in.kind)
            continue;
        const valentry* row = rows;
        // The index counts rows. Each step checks for the end row: with two named rows, index 2
        // stops on the nameless third row and answers 0.
        for (unsigned i = 0; i < in.index; ++i, ++row)
            if (!row->name)
                return 0;
        if (!row->name)
            return 0;
        elementName = QString::fromLatin1(name);
        paramName = QString::fromLatin1(row->name);
        return 1;
    }
    return 0;
}

int NS_LookupUtility::globalElement(const char* elementName)
{
    if (!elementName)
        return -1;
    int lo = 0, hi = kNumElements;
    // Binary search over the half-open range lo to hi; sNameOrder has to be sorted in strcmp
    // order. 416 names take at most 9 comparisons.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int cmp = std::strcmp(sNameList[sNameOrder[mid]].elementName, elementName);
        if (cmp == 0)
            return sNameOrder[mid];
        if (cmp < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return -1;
}

int NS_LookupUtility::globalElement(unsigned kind, unsigned element)
{
    if (kind < 1 || kind > unsigned(kNumKinds))
        return -1;
    if (element >= unsigned(kindStart(kind) - kindStart(kind - 1)))
        return -1;
    return kindStart(kind - 1) + int(element);
}

const char* NS_LookupUtility::elementName(int globalElement)
{
    if (globalElement < 0 || globalElement >= kNumElements)
        return nullptr;
    return sNameList[globalElement].elementName;
}

const NS_LookupUtility::valentry* NS_LookupUtility::parameterRows(int globalElement)
{
    if (globalElement < 0 || globalElement >= kNumElements)
        return nullptr;
    return sNameList[globalElement].rows;
}

int NS_LookupUtility::parameterIndex(int globalElement, const char* paramName)
{
    if (!paramName)
        return -1;
    // An unknown element gives null rows, which ends the loop at once. The answer is the row's
    // stored index, not its position.
    for (const valentry* row = parameterRows(globalElement); row && row->name; ++row)
        if (std::strcmp(row->name, paramName) == 0)
            return row->index;
    return -1;
}

int NS_LookupUtility::kindOf(int globalElement)
{
    if (globalElement < 0 || globalElement >= kNumElements)
        return 0;
    int kind = 1;
    // The range check above lets this stop at the last kind. The first element of kind 2 equals
    // kindStart(1), so it passes kind 1 and stops at 2.
    while (globalElement >= kindStart(kind))
        ++kind;
    return kind;
}

int NS_LookupUtility::numberInKind(int globalElement)
{
    const int kind = kindOf(globalElement);
    return kind ? globalElement - kindStart(kind - 1) : -1;
}

bool NS_LookupUtility::address(int globalElement, element_s& out)
{
    const int kind = kindOf(globalElement);
    if (!kind)
        return false;
    out.element = std::uint16_t(globalElement - kindStart(kind - 1));
    out.index = 0;
    out.kind = std::uint8_t(kind);
    return true;
}

int NS_LookupUtility::firstGlobalOfKind(unsigned kind)
{
    if (kind < 1 || kind > unsigned(kNumKinds))
        return -1;
    return kindStart(kind - 1);
}

int NS_LookupUtility::elementsOfKind(unsigned kind)
{
    if (kind < 1 || kind > unsigned(kNumKinds))
        return 0;
    return kindStart(kind) - kindStart(kind - 1);
}
