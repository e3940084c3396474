#pragma once

#include <cstdint>
#include <cstring>
#include <map>

class QString;

// Turns an element name and a parameter name into the parameter's address (kind, element
// within the kind, parameter index) and back. The map behind it is shared by every editor
// in the process and lives while a use is held; the numbering helpers below read constant
// data and need no use.
class NS_LookupUtility
{
public:
    struct element_s
    {
        std::uint16_t element; // number within the kind
        std::uint8_t index;
        std::uint8_t kind; // 1 scene, 2 patch and names, 3 setup, 4 backup and meters, 5 window
    };

    // One row of an element's parameter table; a table ends with a row without a name.
    struct valentry
    {
        const char* name;
        std::uint16_t element;
        std::uint16_t index;
        std::uint32_t kind;
    };

    struct ltstr
    {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
    };
    using LookupMap = std::map<const char*, const valentry*, ltstr>;

    struct NamedTable
    {
        const char* elementName;
        const valentry* rows;
    };

    static constexpr int kNumElements = 416;
    static constexpr int kNumKinds = 5;

    static int AddRef();
    static int Release();
    static LookupMap* initializeLookup();
    static void terminateLookup();

    static int lookup(element_s& out, const char* elementName, const char* paramName);
    static int reverselookup(const element_s& in, QString& elementName, QString& paramName);

    // Global element numbers, from the constant name list.
    static int globalElement(const char* elementName);         // -1 for an unknown name
    static int globalElement(unsigned kind, unsigned element); // -1 outside the kind's range
    static const char* elementName(int globalElement);         // null out of range
    static const valentry* parameterRows(int globalElement);   // null out of range
    // A parameter's index by its name within the element; -1 for no such parameter.
    static int parameterIndex(int globalElement, const char* paramName);
    // Kind and number within the kind of a global element (index 0); false out of range.
    static bool address(int globalElement, element_s& out);
    static int kindOf(int globalElement);        // 0 out of range
    static int numberInKind(int globalElement);  // -1 out of range
    static int firstGlobalOfKind(unsigned kind); // -1 for no kind
    static int elementsOfKind(unsigned kind);    // 0 for no kind

    // The 416 (element name, table) pairs in global order, and the global numbers sorted by
    // element name (generated).
    static const NamedTable sNameList[kNumElements];
    static const std::uint16_t sNameOrder[kNumElements];

    NS_LookupUtility() = delete;
};
