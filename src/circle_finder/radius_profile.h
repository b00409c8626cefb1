// The fourth stage: around one candidate centre, the signed gradient of each
// channel along the radius, summed over every pixel at each distance. A
// circle's rim adds up there while noise cancels, so a faint but whole rim
// stands out. The profile gives the candidate's radius, and tells a disc (one
// edge) from a ring (two close edges that change in opposite senses, on one
// ground).
#pragma once

#include <array>
#include <optional>

#include "circle_finder/circle_model.h"
#include "circle_finder/edge_points.h"

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {

inline constexpr float ProfileBinWidth = 0.5f;
inline constexpr int ProfileBins = static_cast<int>((LargestRadius + 4) / ProfileBinWidth);

using ChannelBins = std::array<std::array<float, ProfileBins>, ChannelCount>;

struct RadiusProfile {
    ChannelBins sum;                             // the whole rim's
    std::array<ChannelBins, RimEighths> eighth;  // each eighth of the rim's
    // Per bin, the size of the change summed over an edge's bins: the whole
    // rim's, and its eighths' sizes added (whatever their senses).
    std::array<float, ProfileBins> signedSize;
    std::array<float, ProfileBins> eitherSenseSize;
    std::array<float, ProfileBins> squares;
    // Bins [0, binsInUse) hold this profile; the rest are stale and never read.
    int binsInUse = ProfileBins;
    // Per support point near the centre: squared distance, distance in bins,
    // and each channel's gradient along the radius.
    std::array<float, GridPixels> distance2;
    std::array<float, GridPixels> at;
    std::array<std::array<float, GridPixels>, ChannelCount> radial;
};

// The length of the circle's rim that lies inside the frame, in pixels.
float VisibleRimLength(float x, float y, float radius);

struct ProfiledCircle {
    CircleModel model;
    float clarity = 0.0f;  // the clearest edge's summed gradient against the root of its rim's length
    // Unit direction from the centre to where a rim of one sense is weakest:
    // a lit sphere read from a centre too near its light shows its lit half
    // and its shading edge, and its true centre lies this way. (0, 0) for a
    // rim whose senses change, or a ring.
    float weakX = 0.0f;
    float weakY = 0.0f;
};

// The clearest edge between the given radii (and its ring partner, if any), or
// nothing when no radius has any signed gradient at all.
std::optional<ProfiledCircle> ProfileCircle(const SupportPoints& support, float x, float y, float smallestRadius,
                                         float largestRadius, RadiusProfile& profile);

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
