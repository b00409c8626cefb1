// A 32-bit device-independent bitmap selected into a memory device context
// of its own, whose pixels the program can also read and write directly:
// GDI draws on it through the context, and code that builds pictures in
// memory works on its bits.
#pragma once

#include <windows.h>

#include <span>

#include "display/gdi_objects.h"
#include "frame/convert_frame.h"

namespace zunar {

// Which row of the picture comes first in memory.
enum class RowOrder { BottomUp, TopDown };

class DibImage {
public:
    // An image of width x height pixels, initially black; Valid() tells
    // whether the system gave it.
    DibImage(int width, int height, RowOrder order);
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;
    ~DibImage() = default;

    bool Valid() const { return bitmap_ && bits_ != nullptr; }
    HDC Dc() const { return dc_.Get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixels in the image's row order. Call GdiFlush after drawing
    // through Dc() before reading them, and before drawing after writing.
    std::span<PixelQuad> Pixels() const;

private:
    int width_;
    int height_;
    MemoryDc dc_{nullptr};
    void* bits_ = nullptr;
    BitmapHandle bitmap_;
    // Declared last, so the bitmap leaves the context before it is deleted.
    ScopedSelect select_;
};

}  // namespace zunar
