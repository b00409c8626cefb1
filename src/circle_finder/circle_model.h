// A circle as the later stages see it: a centre to a fraction of a pixel and
// one edge (a disc) or two (a ring, whose stroke has an inner and an outer
// edge), each with the colour direction in which the picture changes across it.
#pragma once

#include <array>

#include "circle_finder/finder_grid.h"

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {

// The rim is judged in eighths of a turn (counted as the angle from the
// centre, from -pi): a sphere lit from one side is brighter than its ground
// on one half of its rim and darker on the other, so each eighth keeps its
// own sense of change.
inline constexpr int RimEighths = 8;

// The eighth of the turn that direction (dx, dy) from the centre points
// into: floor((atan2(dy, dx) + pi) / (pi / 4)), by comparisons alone.
inline int EighthOf(float dx, float dy) {
    const bool steep = dy * dy > dx * dx;
    if (dy < 0.0f) return dx < 0.0f ? (steep ? 1 : 0) : (steep ? 2 : 3);
    return dx >= 0.0f ? (steep ? 5 : 4) : (steep ? 6 : 7);
}

struct CircleEdge {
    float radius = 0.0f;
    // Unit direction, in noise units of Y, Cb and Cr, of the change outward across the edge.
    std::array<float, ChannelCount> contrast{};
    // Per eighth of the rim, +1 where it changes in `contrast`'s sense, -1
    // where in the opposite one (the shaded side of a lit sphere).
    std::array<float, RimEighths> sense{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

    // A rim that changes sense around the circle: a lit object's outline.
    bool MixedSenses() const {
        for (float s : sense) {
            if (s < 0.0f) return true;
        }
        return false;
    }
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

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
