/*
 * Turns status codes into short texts by searching one constant table, which both functions share.
 * One answers with the table's own string and the other copies it into the caller's buffer.
 */
#include "model/MemStatus.h"

#include <cstring>

namespace {

struct StatusText
{
    int code;
    const char* text;
};

// A code without a row counts as having no text, which includes kMemStatusOK. The longest text,
// "FILE:Initialized Twice", takes 23 bytes with its zero; a longer one must still fit
// kErrorStringSize.
constexpr StatusText kStatusTexts[] = {
    {kMemStatusOutOfRange, "MEM:Out Of Range"},
    {kMemStatusInvalidCheckSum, "MEM:Invalid Check Sum"},
    {kMemStatusNotAvailable, "MEM:Not Available"},
    {kMemStatusSameParam, "MEM:Same Param"},
    {kMemStatusReadOnly, "MEM:Read Only"},
    {kMemStatusWrongDataSize, "MEM:Wrong Data Size"},
    {kMemStatusDifferentKind, "MEM:Different Kind"},
    {kMemStatusCanceled, "MEM:Canceled"},
    {kMemStatusWrongVersion, "MEM:Wrong Version"},
    {kMemStatusEditFlagIsSet, "MEM:Edit Flag Is Set"},
    {kMemStatusProtected, "MEM:Protected"},
    {kMemStatusEffectNotAvailable, "EFF:Not Available"},
    {kFileStatusAlreadyOpened, "FILE:Already Opened"},
    {kFileStatusClosed, "FILE:Closed"},
    {kFileStatusWrongPermission, "FILE:Wrong Permission"},
    {kFileStatusWrongFAT, "FILE:Wrong FAT"},
    {kFileStatusNoRoom, "FILE:No Room"},
    {kFileStatusOutOfRange, "FILE:Out Of Range"},
    {kFileStatusInitializedTwice, "FILE:Initialized Twice"},
    {kFileStatusNoData, "FILE:No Data"},
    {kFileStatusNotInitialized, "FILE:Not Initialized"},
    {kFileStatusReadOnly, "FILE:Read Only"},
};

} // namespace

// The pointer refers to a string literal, so it stays valid and must not be freed.
const char* GetErrorText(int code)
{
    for (const StatusText& entry : kStatusTexts) {
        if (entry.code == code)
            return entry.text;
    }
    return nullptr;
}

void GetErrorString(int code, char* buffer)
{
    const char* text = GetErrorText(code);
    if (text == nullptr) {
        buffer[0] = '\0';
        return;
    }
    std::memcpy(buffer, text, std::strlen(text) + 1);
}
