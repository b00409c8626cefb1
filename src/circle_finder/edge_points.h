// The second stage: the edge pixels the later stages walk instead of the
// whole frame: thin, strong edges that vote for centres, and every pixel with
// some gradient, which the radius profile and the checks sum over.
#pragma once

#include <array>

#include "circle_finder/edge_map.h"

namespace zunar::finder {

// Each point set is a structure of arrays: the loops over it read a few
// fields of many points.

// Pixels near a circle's rim: their place and each channel's gradient in
// units of that channel's noise, which is what the fit and the checks weigh.
struct RimPoints {
    int count = 0;
    std::array<float, GridPixels> x;
    std::array<float, GridPixels> y;
    std::array<std::array<float, GridPixels>, ChannelCount> gradientX;
    std::array<std::array<float, GridPixels>, ChannelCount> gradientY;
};

// Every pixel a little above the noise, as rim points, in reading order:
// the points of row y are [rowStart[y], rowStart[y + 1]), so that a search
// near one place reads only the rows it reaches; and of those, the ones at
// column x or right of it start at firstFrom[y][x] (firstFrom[y][GridWidth]
// is the row's end), so that it reads only the columns it reaches.
struct SupportPoints : RimPoints {
    std::array<int, GridHeight + 1> rowStart{};
    std::array<std::array<int, GridWidth + 1>, GridHeight> firstFrom{};
};

// Thin strong edges: their place, strength and direction, all that voting needs.
struct VoterPoints {
    int count = 0;
    std::array<float, GridPixels> x;
    std::array<float, GridPixels> y;
    std::array<float, GridPixels> strength;
    std::array<float, GridPixels> normalX;  // unit direction across the edge; its sign carries no meaning
    std::array<float, GridPixels> normalY;
};

// The first and one past the last of a run of points.
struct PointRange {
    int begin = 0;
    int end = 0;
};

// The rows [first, last) that a circle of `reach` about `y` can touch.
struct RowSpan {
    int first = 0;
    int last = 0;
};
RowSpan RowSpanNear(float y, float reach);

// The points of one row whose x lies within `reach` of `x` (and a pixel
// more, so that no point within reach is left out by rounding).
PointRange ColumnsNear(const SupportPoints& points, int row, float x, float reach);

// Copies the points whose distance from (x, y) lies between the two radii,
// keeping their order.
void GatherAnnulus(const SupportPoints& points, float x, float y, float inner, float outer, RimPoints& into);

// The most voters kept; the strongest win. Bounds the voting time on any frame.
inline constexpr int MostVoters = 600;

struct EdgeSelection {
    VoterPoints voters;     // edge-thinned and strong
    SupportPoints support;  // every pixel above a low strength
    Plane scratch;
};

void SelectEdgePoints(const EdgeMap& map, EdgeSelection& selection);

}  // namespace zunar::finder
