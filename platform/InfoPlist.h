#pragma once

#include "platform/PlatformExport.h"

#include <map>
#include <string>
#include <vector>

// A bundle's information dictionary as its Contents/Info.plist (an XML property list) holds it:
// the top-level keys with their values. Values of the kinds bundles use here are kept: strings,
// arrays of strings and dictionaries of strings; values of other kinds (numbers, truths, and
// arrays or dictionaries that hold anything but strings) are passed over.
struct InfoPlistValue
{
    enum Kind
    {
        String,
        Array,
        Dictionary,
    };

    Kind kind = String;
    std::string text;                           // String
    std::vector<std::string> items;             // Array
    std::map<std::string, std::string> entries; // Dictionary

    bool operator==(const InfoPlistValue& other) const
    {
        return kind == other.kind && text == other.text && items == other.items &&
               entries == other.entries;
    }
};

using InfoPlist = std::map<std::string, InfoPlistValue>;

// Reads the property list in xml. False, with *out left empty, for text that is not a property
// list whose top level is one dictionary: a tag that does not close, a key without a value, a
// value without a key, an unknown entity, more than 64 levels of nesting.
MACPLATFORM_EXPORT bool ParseInfoPlist(const std::string& xml, InfoPlist* out);
// The property list of dictionary, as ParseInfoPlist reads it back.
MACPLATFORM_EXPORT std::string WriteInfoPlist(const InfoPlist& dictionary);
