// The sixth and last stage: how sure the finder may be of a fitted circle.
// It measures how clearly the rim stands out of the noise, how much of the
// rim that lies inside the frame is there at all (arc coverage: a circle, not
// a corner or a short arc), and how round it is (no ellipse or rectangle
// passes).
#pragma once

#include "circle_finder/circle_model.h"
#include "circle_finder/edge_map.h"
#include "circle_finder/edge_points.h"

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {

struct CircleEvidence {
    float clarity = 0.0f;        // the rim's summed contrast against noise over its length
    float meanContrast = 0.0f;   // contrast per rim pixel, in noise units
    float coverage = 0.0f;       // share of the visible rim's sectors that carry their part
    int gaps = 0;                // sectors in view that do not, or only beside a stronger edge
    float visibleShare = 0.0f;   // share of the rim inside the frame
    float roundness = 0.0f;      // spread of the rim's radius over its sectors, in pixels
    float lobes = 0.0f;          // the largest two-, three- or four-fold ripple of the rim, in pixels
    float twist = 0.0f;          // the largest two-, three- or four-fold turn of the rim's direction, radians
};

// How far either side of each edge the checks look for the rim.
float RimLook(const CircleModel& model);

CircleEvidence WeighCircle(const RimPoints& support, const CircleModel& model);

// How many times stronger the edge is along the circle's (outer) rim than
// on the ground just outside it: a round fleck of texture stands out of the
// texture around it no more than the texture's own edges do.
float RimStandOut(const EdgeMap& map, const CircleModel& model);

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
