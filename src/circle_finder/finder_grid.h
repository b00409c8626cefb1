// The sizes every stage of the circle finder shares: the pixel grid it works
// on, the colour channels it looks at and the radii it can find.
#pragma once

#include <array>

#include "frame/frame_data.h"

namespace zunar::finder {

inline constexpr int GridWidth = FrameWidth;
inline constexpr int GridHeight = FrameHeight;
inline constexpr int GridPixels = GridWidth * GridHeight;

// Y, Cb and Cr: a disc may stand out from its background in colour more than
// in brightness, so every stage looks at all three.
inline constexpr int ChannelCount = 3;

// The smallest and largest radius searched. Below 2 pixels a disc is a dot
// with no round edge to tell; above 60 the visible arc of any circle whose
// centre lies in the frame is too short to tell its radius from.
inline constexpr int SmallestRadius = 2;
inline constexpr int LargestRadius = 60;

using Plane = std::array<float, GridPixels>;

// Where pixel (x, y) is in a Plane: rows from the top, as the frame stores them.
inline constexpr int PlaneIndex(int x, int y) { return y * GridWidth + x; }

}  // namespace zunar::finder
