// The edge pixels the later stages walk instead of the whole frame: thin,
// strong edges that vote for centres, and every pixel with some gradient,
// which the radius profile and the checks sum over.
#pragma once

#include <array>

#include "circle_finder/edge_map.h"

namespace zunar::finder {

// Structure of arrays: the profile loops read a few fields of many points.
struct EdgePoints {
    int count = 0;
    std::array<float, GridPixels> x;
    std::array<float, GridPixels> y;
    std::array<float, GridPixels> strength;
    std::array<float, GridPixels> normalX;
    std::array<float, GridPixels> normalY;
    // Per channel gradient in units of that channel's noise.
    std::array<std::array<float, GridPixels>, ChannelCount> gradientX;
    std::array<std::array<float, GridPixels>, ChannelCount> gradientY;
    // Points of row y are [rowStart[y], rowStart[y + 1]): kept in reading
    // order, so that a search near one place reads only the rows it reaches.
    std::array<int, GridHeight + 1> rowStart{};
};

// The first and one past the last point of the rows that a circle of
// `reach` about `y` can touch.
struct PointRange {
    int begin = 0;
    int end = 0;
};
PointRange RowsNear(const EdgePoints& points, float y, float reach);

// Copies the points whose distance from (x, y) lies between the two radii,
// keeping their order, with their place and gradients only; `into` keeps no
// row index.
void GatherAnnulus(const EdgePoints& points, float x, float y, float inner, float outer, EdgePoints& into);

// The most voters kept; the strongest win. Bounds the voting time on any frame.
inline constexpr int MostVoters = 600;

struct EdgeSelection {
    EdgePoints voters;   // edge-thinned and strong
    EdgePoints support;  // every pixel above a low strength: place and gradients only
    Plane scratch;
};

void SelectEdgePoints(const EdgeMap& map, EdgeSelection& selection);

}  // namespace zunar::finder
