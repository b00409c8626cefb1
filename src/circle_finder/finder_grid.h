// The sizes every stage of the circle finder shares: the pixel grid it works
// on, the colour channels it looks at and the radii it can find.
#pragma once

#include <array>

#include "circle_finder/finder_route.h"
#include "frame/frame_data.h"

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {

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

// A separable filter's two passes without a whole plane between them:
// alongRow(in, out) makes each row's pass along it into three rows kept in
// turn, and downColumns(y, above, here, below) gets row y's and its
// neighbours' (beyond the frame, row y's itself stands in). Row y + 1 is
// read before downColumns sees row y, so it may write row y of `plane`.
template <class AlongRow, class DownColumns>
void AlongRowsThenDownColumns(const Plane& plane, AlongRow alongRow, DownColumns downColumns) {
    std::array<std::array<float, GridWidth>, 3> rows;
    float* above = rows[0].data();
    float* here = rows[1].data();
    float* below = rows[2].data();
    alongRow(&plane[PlaneIndex(0, 0)], here);
    for (int y = 0; y < GridHeight; ++y) {
        if (y < GridHeight - 1) alongRow(&plane[PlaneIndex(0, y + 1)], below);
        downColumns(y, y > 0 ? above : here, here, y < GridHeight - 1 ? below : here);
        float* const oldest = above;
        above = here;
        here = below;
        below = oldest;
    }
}

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
