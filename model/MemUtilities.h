#pragma once

#include <cstdint>

class CElement;

// Byte operations take the source first.
void mem_Copy(const void* source, void* destination, std::uint32_t count);
void mem_Fill(void* destination, std::uint32_t count, std::uint8_t byte);
void mem_Clear(void* destination, std::uint32_t count);
// 1 when the count bytes are equal; 0 when any differs and for a count of 0.
int mem_Compare(const void* a, const void* b, std::uint32_t count);

std::int16_t mem_EndianSwap16(std::uint16_t value);
std::uint32_t mem_EndianSwap32(std::uint32_t value);

// The checksum of an image of size bytes whose last 16-bit word holds it: the complement of the
// sum of every other big-endian word, answered so that storing it as a host u16 in the last word
// writes it big-endian.
std::uint16_t mem_CalcCheckSum(const void* data, std::uint32_t size);

void* mem_MallocTemp(std::uint32_t size);
int mem_FreeTemp(void* block);

// Send number of a send parameter of kInputAUX or a to-matrix element; 0 for anything else.
std::uint32_t mem_GetSendDestNumber(std::uint32_t element, std::uint32_t index);
// True for the on switch of a send.
bool mem_IsSendOnParam(std::uint32_t element, std::uint32_t index);

// Value conversions of older collection images: 0 and the converted value, or -1 for a value
// outside the conversion's input range.
using ValueConvertProc = int (*)(std::int32_t value, std::int32_t* converted);
int mem_upConvertFader00dB(std::int32_t value, std::int32_t* converted);
int mem_upConvertFader10dB(std::int32_t value, std::int32_t* converted);
int mem_downConvertFader00dB(std::int32_t value, std::int32_t* converted);
int mem_downConvertFader10dB(std::int32_t value, std::int32_t* converted);
int convertPlugInTarget(std::int32_t value, std::int32_t* converted);
int noNeedToConvert(std::int32_t value, std::int32_t* converted);

// Facilities of the console itself that the editor does not have; the linked-parameter rules
// get these fixed answers.
int mem_FxInPatchValidity(std::int32_t patch, std::int32_t value);
int mem_LimitHighFsFormat(std::int32_t a, std::int32_t b, std::int32_t value);
int mem_LcdPopupCancel();
int mem_AmxIsOnRec(CElement** elements);
int mem_GetTouchParam(...);
int mem_GetNumLCDCursor(std::uint32_t page);
int mem_GetLCDInitCursor(std::uint32_t page);
void mem_ComSetRemoteTerminal();
void mem_ComSetModeToHost();
void mem_ComSetPortStatus();
