// The first stage of the circle finder: the frame's three channels, lightly
// smoothed, their gradients, one edge strength and direction per pixel that
// weighs all channels together, and how strong the frame's noise is.
#pragma once

#include <array>

#include "circle_finder/finder_grid.h"

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {

struct EdgeMap {
    std::array<Plane, ChannelCount> gradientX;  // per channel, grey levels per pixel
    std::array<Plane, ChannelCount> gradientY;
    // The colour gradient's size in units of noise: the largest change over
    // any direction, all channels at once.
    Plane strength;
    Plane normalX;   // unit direction of that change; its sign carries no meaning
    Plane normalY;
    // Robust spread of one gradient component in each channel where nothing
    // but noise and texture is: the unit in which contrast is judged.
    std::array<float, ChannelCount> noise{};
    float typicalStrength = 0.0f;  // median edge strength over the frame
};

// Working planes for building the map, kept so that building allocates nothing.
struct EdgeScratch {
    std::array<Plane, ChannelCount> channel;
};

void BuildEdgeMap(const FrameData& frame, EdgeScratch& scratch, EdgeMap& map);

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
