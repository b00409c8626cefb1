// After the fit: where the chosen circle is a sphere's shaded face, the
// outline it stands for. The checks weigh the edge where it shows; what a
// person marks is the outline.
#pragma once

#include "circle_finder/circle_model.h"
#include "circle_finder/edge_points.h"

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {

// A sphere's shading grows towards its limb, where it meets the ground: the
// change across its rim starts well inside the outline and grows steadily
// outward, so the fitted edge (the middle of that change) lies inside the
// outline, the further the more of the change lies inside. A flat disc's
// rim, a coin's relief or a blurred edge do not grow so. On the side where
// the shading runs into the sphere's own shadow the change ends at the
// outline, where a limb against brighter ground blurs beyond it: the fitted
// centre leans away from the shadow. Where the sphere differs from its
// ground in colour, the colour's own edge, which does not fade into the
// shadow, shows how far it leans, and where the chroma steps at the outline,
// how far out that lies; on a circle too small for its shading to be read,
// where it lies all round.
// How far a fitted single edge's centre and radius are from the outline's;
// nothing (all 0) for anything but a sphere's shading. `band` is working
// room for the support points about the edge.
struct OutlineMove {
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
    // How far apart (pixels) the centres lie that the colour edges and the
    // feet lean to, where both show: the further, the less sure the outline.
    float leanDisagreement = 0.0f;
    // How far (pixels) the feet alone would move the centre. Far means the
    // change runs on beyond the rim on one side: the sphere's own shadow
    // touching its dark side, where its outline cannot be seen.
    float feetLean = 0.0f;
};
OutlineMove SphereOutline(const SupportPoints& support, const CircleModel& model, RimPoints& band);

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
