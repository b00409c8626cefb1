// The second stage: the edge pixels the later stages walk instead of the
// whole frame: thin, strong edges that vote for centres, and every pixel with
// some gradient, which the radius profile and the checks sum over.
#pragma once

#include <array>

#include "circle_finder/edge_map.h"

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {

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
// the points of row y at column x or right of it start at firstFrom[y][x]
// (firstFrom[y][GridWidth] is the row's end), so that a search near one
// place reads only the rows and columns it reaches.
struct SupportPoints : RimPoints {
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

// The points that a circle of `reach` about (x, y) can touch, as one run per
// row in reading order (each with the points whose x lies within `reach` of
// `x`, and a pixel more, so that none within reach is left out by rounding);
// empty rows are left out. Returns how many runs.
using PointRuns = std::array<PointRange, GridHeight>;
int PointRunsNear(const SupportPoints& points, float x, float y, float reach, PointRuns& runs);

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

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
