// A circle as the later stages see it: a centre to a fraction of a pixel and
// one edge (a disc) or two (a ring, whose stroke has an inner and an outer
// edge), each with the colour direction in which the picture changes across it.
#pragma once

#include <array>

#include "circle_finder/finder_grid.h"

namespace zunar::finder {

struct CircleEdge {
    float radius = 0.0f;
    // Unit direction, in noise units of Y, Cb and Cr, of the change outward across the edge.
    std::array<float, ChannelCount> contrast{};
};

struct CircleModel {
    float x = 0.0f;
    float y = 0.0f;
    int edgeCount = 0;  // 1: a disc; 2: a ring, inner edge first
    std::array<CircleEdge, 2> edges{};
    // How far the fit's centre or radius may be off by its own residuals, in
    // pixels (one standard deviation); 0 before fitting.
    float uncertainty = 0.0f;

    // What the marking records: a disc's edge, a ring's stroke middle.
    float MarkedRadius() const {
        return edgeCount == 2 ? 0.5f * (edges[0].radius + edges[1].radius) : edges[0].radius;
    }
    float OuterRadius() const { return edges[edgeCount - 1].radius; }
};

}  // namespace zunar::finder
