// The fifth stage: the candidate circle fitted to its rim by least squares
// on the geometric distance (Gauss-Newton), every rim pixel weighted by how
// strongly it changes across the circle in the circle's own colour direction.
// A ring's two edges share the centre and keep their own radii.
#pragma once

#include <optional>

#include "circle_finder/circle_model.h"
#include "circle_finder/edge_points.h"

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {

// How far from an edge a pixel may lie and still count as that edge's.
inline constexpr float RimReach = 1.75f;

// Refines the model in place; false when too little of a rim is left to fit.
bool FitCircle(const RimPoints& support, CircleModel& model);

// How strongly the point changes outward across an edge, in the edge's
// colour direction and its sense on that eighth of the rim, given its unit
// direction from the centre.
float ChangeAcross(const RimPoints& points, int n, float ux, float uy, const CircleEdge& edge);

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
