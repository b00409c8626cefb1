// The picture's persistent image read back, for the window tests: what the
// display layer last drew, pixel for pixel. The program itself never reads a
// picture back.
#pragma once

#include <cstdint>
#include <vector>

#include "display/api_bitmap.h"

namespace zunar {

// Resizes `pixels` to w x h + 1 entries (the last one spare, zero) and copies
// the persistent image into the first w x h, bottom row first. Returns w x h,
// or TransferFailed when the image is not a 32-bit DIB section.
std::int32_t GetBitmapPixels(const PictureSurface& picture, std::vector<PixelQuad>& pixels);

}  // namespace zunar
