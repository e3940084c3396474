#pragma once

#include <cstddef>

// Status codes answered by the model, its libraries, files and memory: 0 or negative.
enum MemStatus : int
{
    kMemStatusOK = 0,
    kMemStatusOutOfRange = -1,
    kMemStatusInvalidCheckSum = -2,
    kMemStatusNotAvailable = -3,
    kMemStatusSameParam = -4,
    kMemStatusReadOnly = -5,
    kMemStatusWrongDataSize = -6,
    kMemStatusDifferentKind = -7,
    kMemStatusCanceled = -8,
    kMemStatusWrongVersion = -9,
    kMemStatusEditFlagIsSet = -10,
    kMemStatusProtected = -11,
    kMemStatusEffectNotAvailable = -12,
    // The effect-type recall check adds these two; they have no text.
    kMemStatusAddOnNotEnabled = -13,
    kMemStatusNoFreeDSP = -14,
    // No text for the next three either.
    kMemStatusMemoryFull = -15,
    kMemStatusBufferTooSmall = -16,
    kMemStatusNoData = -17,
    kFileStatusAlreadyOpened = -1001,
    kFileStatusClosed = -1002,
    kFileStatusWrongPermission = -1003,
    kFileStatusWrongFAT = -1004,
    kFileStatusNoRoom = -1005,
    kFileStatusOutOfRange = -1006,
    kFileStatusInitializedTwice = -1007,
    kFileStatusNoData = -1008,
    kFileStatusNotInitialized = -1009,
    kFileStatusReadOnly = -1010,
};

// Bytes a buffer for GetErrorString needs: the longest text and its terminating zero.
constexpr std::size_t kErrorStringSize = 24;

// The text of a status code, or null for a code without one.
const char* GetErrorText(int code);
// Copies the text of code with its terminating zero into buffer (kErrorStringSize bytes); a
// code without a text gives an empty text.
void GetErrorString(int code, char* buffer);
