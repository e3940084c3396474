// libFuzzer over the reader of bundles' information dictionaries: any text as an Info.plist.
// A refused text leaves the dictionary empty; an accepted one writes out as a list that reads
// back as the same dictionary.
#include "platform/InfoPlist.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    InfoPlist plist{{"left", InfoPlistValue{}}};
    if (!ParseInfoPlist(text, &plist)) {
        if (!plist.empty())
            std::abort();
        return 0;
    }
    InfoPlist back;
    if (!ParseInfoPlist(WriteInfoPlist(plist), &back) || !(back == plist))
        std::abort();
    return 0;
}
