// libFuzzer over the reader of the stereo dock window's saved place: any bytes. A text it
// takes must be written back byte for byte, and its floating frame must lie within the limits;
// a refused text is simply refused.
#include "windows/StereoDockLayout.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), int(size));
    const std::optional<StereoDockLayout> layout = StereoDockLayout::read(text);
    if (!layout)
        return 0;
    if (layout->write() != text)
        std::abort();
    if (layout->place == StereoDockLayout::Floating) {
        const QRect& f = layout->frame;
        if (f.width() < 1 || f.height() < 1 || f.width() > StereoDockLayout::kMaxSide ||
            f.height() > StereoDockLayout::kMaxSide ||
            qAbs(f.x()) > StereoDockLayout::kMaxCoordinate ||
            qAbs(f.y()) > StereoDockLayout::kMaxCoordinate)
            std::abort();
    }
    const std::optional<StereoDockLayout> again = StereoDockLayout::read(layout->write());
    if (!again || !(*again == *layout))
        std::abort();
    return 0;
}
