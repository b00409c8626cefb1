// A frame as a picture for files and pages: the window's own colours (the
// same conversion and sample rule), top row first, scaled by whole blocks,
// with the stored circle drawn on request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/frame_data.h"

namespace zunar::frames {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // red, green, blue per pixel, rows top first
};

inline constexpr int MaxScale = 32;

// Each frame pixel becomes a block of scale x scale pixels of its exact colour.
RgbPicture FramePicture(const FrameData& frame, int scale);

// A one-pixel magenta outline of the circle around the centre of the centre
// pixel's block, clipped to the picture; a radius of 0 draws nothing.
void DrawCircleOutline(RgbPicture& picture, int centreX, int centreY, int radius, int scale);

// The picture as the bytes of a PNG file.
std::string EncodePng(const RgbPicture& picture);

}  // namespace zunar::frames
