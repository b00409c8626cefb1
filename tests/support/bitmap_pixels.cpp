#include "support/bitmap_pixels.h"

#include <cstdlib>
#include <cstring>

namespace zunar {

// Straight from the DIB section's own memory, once GDI has finished drawing
// into it: a route of its own, independent of the transfer that wrote it.
std::int32_t GetBitmapPixels(const PictureSurface& picture, std::vector<PixelQuad>& pixels) {
    ::GdiFlush();
    const auto persistent = static_cast<HBITMAP>(::GetCurrentObject(picture.imageDc, OBJ_BITMAP));
    DIBSECTION section{};
    if (::GetObjectW(persistent, sizeof section, &section) != sizeof section || section.dsBm.bmBits == nullptr ||
        section.dsBm.bmBitsPixel != 32) {
        return TransferFailed;
    }
    const auto width = static_cast<std::size_t>(section.dsBm.bmWidth);
    const auto height = static_cast<std::size_t>(section.dsBm.bmHeight);
    const auto stride = static_cast<std::size_t>(section.dsBm.bmWidthBytes);
    const bool bottomUp = section.dsBmih.biHeight > 0;  // a negative height keeps the top row first
    const auto* bits = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
    pixels.assign(width * height + 1, PixelQuad{});
    for (std::size_t row = 0; row < height; ++row) {
        const std::size_t stored = bottomUp ? row : height - 1 - row;
        std::memcpy(&pixels[row * width], bits + stored * stride, width * sizeof(PixelQuad));
    }
    return static_cast<std::int32_t>(width * height);
}

}  // namespace zunar
