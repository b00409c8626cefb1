// The fourth stage: the candidate circle fitted to its rim by least squares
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

// How strongly support pixel n changes outward across edge `edge` of `model`
// in that edge's colour direction (negative: the other way), or nothing
// when it lies too far from the edge to be part of it.
std::optional<float> RimChange(const EdgePoints& support, int n, const CircleModel& model, int edge, float& distance);

// The pixel's weight in the fit: its change, when it changes the edge's way.
inline float RimWeight(const EdgePoints& support, int n, const CircleModel& model, int edge, float& distance) {
    const std::optional<float> change = RimChange(support, n, model, edge, distance);
    return change && *change > 0.0f ? *change : 0.0f;
}

// Refines the model in place; false when too little of a rim is left to fit.
bool FitCircle(const EdgePoints& support, CircleModel& model);

}  // namespace zunar::finder
