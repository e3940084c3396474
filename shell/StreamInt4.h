#pragma once

#include "shell/HostInterfaces.h"

#include <cstdint>
#include <type_traits>

// Four-byte big-endian integers on the host's streams. The host's streams may answer success
// with fewer bytes than asked for: reads go on for the rest, and a short write is a failure.
namespace NS_Utilities {

// Reads size bytes with as many reads as the stream needs; the count read. *result is the
// last read's answer: a failure, or success with fewer bytes when the stream ended.
inline ULONG read_fully(IStream* stream, void* buffer, ULONG size, HRESULT* result)
{
    ULONG total = 0;
    *result = S_OK;
    while (total < size) {
        ULONG read = 0;
        *result = stream->Read(static_cast<std::uint8_t*>(buffer) + total, size - total, &read);
        if (read > size - total)
            read = size - total;
        total += read;
        if (FAILED(*result) || read == 0)
            break;
    }
    return total;
}

template <class T>
HRESULT write_int4(IStream* stream, T value)
{
    static_assert(std::is_integral_v<T>, "an integer");
    if (!stream)
        return E_FAIL;
    const std::uint32_t v = std::uint32_t(value);
    const std::uint8_t bytes[4] = {std::uint8_t(v >> 24), std::uint8_t(v >> 16),
                                   std::uint8_t(v >> 8), std::uint8_t(v)};
    ULONG written = 0;
    const HRESULT result = stream->Write(bytes, 4, &written);
    if (result != S_OK)
        return FAILED(result) ? result : E_FAIL;
    return written == 4 ? S_OK : E_FAIL;
}

template <class T>
HRESULT read_int4(IStream* stream, T& value)
{
    static_assert(std::is_integral_v<T>, "an integer");
    if (!stream)
        return E_FAIL;
    std::uint8_t bytes[4] = {0, 0, 0, 0};
    HRESULT result = S_OK;
    if (read_fully(stream, bytes, 4, &result) != 4)
        return FAILED(result) ? result : E_FAIL;
    value = T(std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
              std::uint32_t(bytes[2]) << 8 | std::uint32_t(bytes[3]));
    return S_OK;
}

} // namespace NS_Utilities
