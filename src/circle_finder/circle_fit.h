// The fifth stage: the candidate circle fitted to its rim by least squares
// on the geometric distance (Gauss-Newton), every rim pixel weighted by how
// strongly it changes across the circle in the circle's own colour direction.
// A ring's two edges share the centre and keep their own radii.
#pragma once

#include <optional>

#include "circle_finder/circle_model.h"
#include "circle_finder/edge_points.h"

namespace zunar::finder {

// How far from an edge a pixel may lie and still count as that edge's.
inline constexpr float RimReach = 1.75f;

// Refines the model in place; false when too little of a rim is left to fit.
bool FitCircle(const RimPoints& support, CircleModel& model);

// A sphere's shading grows towards its limb, where it meets the ground: the
// change across its rim starts well inside the outline and grows steadily
// outward, so the fitted edge (the middle of that change) lies inside the
// outline, the further the more of the change lies inside. A flat disc's
// rim, a coin's relief or a blurred edge do not grow so. On the side where
// the shading runs into the sphere's own shadow the change ends at the
// outline, where a limb against brighter ground blurs beyond it: the fitted
// centre leans away from the shadow.
// How far a fitted single edge's centre and radius are from the outline's;
// nothing (all 0) for anything but a sphere's shading.
struct OutlineMove {
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
};
OutlineMove SphereOutline(const SupportPoints& support, const CircleModel& model);

}  // namespace zunar::finder
