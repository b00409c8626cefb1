/*
 * Builds the 32-bit section behind a DibImage and selects it into the image's own memory context;
 * Pixels then exposes those bits as width x height PixelQuads, or nothing when creation failed.
 */
#include "display/dib_image.h"

namespace zunar {
namespace {

HBITMAP CreateSection(HDC dc, int width, int height, RowOrder order, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for the top row first.
    info.bmiHeader.biHeight = order == RowOrder::TopDown ? -height : height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    *bits = nullptr;
    return ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

}  // namespace

// Members start in declaration order: dc_ exists before CreateSection uses it, and bits_ is nulled
// before CreateSection writes through &bits_.
DibImage::DibImage(int width, int height, RowOrder order)
    : width_(width),
      height_(height),
      bitmap_(CreateSection(dc_.Get(), width, height, order, &bits_)),
      select_(dc_.Get(), bitmap_.Get()) {}

std::span<PixelQuad> DibImage::Pixels() const {
    if (!Valid()) return {};
    // Multiplied in size_t so large sizes cannot overflow int; 96 x 72 gives 6,912 entries.
    return {static_cast<PixelQuad*>(bits_), static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)};
}

}  // namespace zunar
