// Conversion of the frame's samples into the bottom-up 32-bit colour picture
// that the picture control takes.
#pragma once

#include <array>
#include <cstdint>

#include "frame/frame_data.h"

namespace zunar {

// One pixel of a 32-bit bottom-up device-independent bitmap.
struct PixelQuad {
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;
    std::uint8_t reserved;  // never written: stays 0
};
static_assert(sizeof(PixelQuad) == 4);

inline constexpr std::size_t PicturePixels = static_cast<std::size_t>(FrameWidth) * FrameHeight;  // 6,912
// One spare entry past the picture, never written or shown.
inline constexpr std::size_t PixelImageEntries = PicturePixels + 1;
using PixelImage = std::array<PixelQuad, PixelImageEntries>;

// Index of picture column x, row y (counted from the top) in a PixelImage:
// array row 0 is the bottom row of the picture.
constexpr std::size_t PixelIndex(int x, int y) {
    return static_cast<std::size_t>(FrameHeight - 1 - y) * FrameWidth + static_cast<std::size_t>(x);
}

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// The colour of one (Y, Cb, Cr) triple, in double arithmetic rounded at
// every step in a fixed order, so that the same samples always give the
// same bytes on every machine. This is the definition every faster route
// must match to the bit.
Colour ConvertSamples(int y, int cb, int cr);

// The routes ConvertFrame can take; all give the same bytes.
enum class ConversionPath {
    Scalar,  // ConvertSamples pixel by pixel
    Sse2,    // 16-bit integer lanes, 16 pixels a step (every x86-64 processor)
    Avx2,    // the same in 32 pixels a step, where the processor and system allow
};

bool CanRunConversionPath(ConversionPath path);

// The fastest route this machine runs, found once.
ConversionPath FastestConversionPath();

// Fills entries 0-6911 of the image (blue, green, red only) from the frame,
// on the fastest route.
void ConvertFrame(const FrameData& frame, PixelImage& image);

// The same on a chosen route, which must be one CanRunConversionPath allows.
void ConvertFrameOn(ConversionPath path, const FrameData& frame, PixelImage& image);

}  // namespace zunar
