#include "circle_finder/circle_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "circle_finder/circle_fit.h"
#include "circle_finder/radius_profile.h"

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {
namespace {

constexpr int Sectors = 32;
// A sector carries its part when its rim holds at least this share of an even split.
constexpr float SectorShare = 0.3f;
// Each sector looks for its own edge this far either side of the circle, so
// that a corner or a flattened side shows as a rim away from the circle.
constexpr float LookShare = 0.25f;
constexpr float LookFloor = 3.0f;
constexpr float OffsetBinWidth = 0.25f;
constexpr int OffsetBins = 65;  // up to 8 pixels either side
// A sector's edge counts as on the circle within this distance.
constexpr float OnCircle = 1.5f;

// How a rim is set against its ground: the rim's strength at this many
// places along it, the ground's in a ring from StandOutGap beyond the rim,
// StandOutWidthShare of the radius wide (at least StandOutWidthFloor).
constexpr int StandOutRimSamples = 64;
constexpr float StandOutGap = 2.0f;
constexpr float StandOutWidthShare = 0.5f;
constexpr float StandOutWidthFloor = 3.0f;
// Edge strength is in units of noise; ground without any edge counts as this.
constexpr float LeastGroundStrength = 1e-3f;

// The sector of direction (dx, dy): floor((atan2(dy, dx) + pi) / (2 pi / Sectors)),
// found by turning the opposite direction into the first quadrant and
// comparing slopes, which costs a few multiplications instead of an arc tangent.
static_assert(Sectors == 32, "the slope table holds eight sectors a quadrant");
constexpr std::array<float, 7> SectorSlopes = {0.198912367f, 0.414213562f, 0.668178638f, 1.0f,
                                               1.496605763f, 2.414213562f, 5.027339492f};

int SectorOf(float dx, float dy) {
    float u = -dx;
    float v = -dy;
    int quadrant = 3;
    if (u > 0.0f && v >= 0.0f) {
        quadrant = 0;
    } else if (u <= 0.0f && v > 0.0f) {
        quadrant = 1;
        const float t = u;
        u = v;
        v = -t;
    } else if (u < 0.0f && v <= 0.0f) {
        quadrant = 2;
        u = -u;
        v = -v;
    } else {
        const float t = u;
        u = -v;
        v = t;
    }
    int within = 0;
    for (float slope : SectorSlopes) within += v >= u * slope ? 1 : 0;
    return quadrant * 8 + within;
}

// Each sector's middle direction, as SectorOf counts them.
struct SectorDirection {
    float cos = 0.0f;
    float sin = 0.0f;
};
const std::array<SectorDirection, Sectors>& SectorDirections() {
    static const auto directions = [] {
        std::array<SectorDirection, Sectors> d{};
        for (int s = 0; s < Sectors; ++s) {
            const double angle = (s + 0.5) / Sectors * 2.0 * std::numbers::pi - std::numbers::pi;
            d[s] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
        }
        return d;
    }();
    return directions;
}

bool SectorVisible(const CircleModel& model, int sector) {
    const SectorDirection& d = SectorDirections()[sector];
    const float r = model.OuterRadius();
    const float px = model.x + r * d.cos;
    const float py = model.y + r * d.sin;
    return px >= -0.5f && px <= GridWidth - 0.5f && py >= -0.5f && py <= GridHeight - 0.5f;
}

// How strongly the pixel changes along (ux, uy) in the edge's colour
// direction, in the sense the edge has on the rim's eighth `eighth`.
float Change(const RimPoints& support, int n, float ux, float uy, const CircleEdge& edge, int eighth) {
    float along = 0.0f;
    for (int c = 0; c < ChannelCount; ++c) {
        along += (support.gradientX[c][n] * ux + support.gradientY[c][n] * uy) * edge.contrast[c];
    }
    return along * edge.sense[eighth];
}

using SectorProfiles = std::array<std::array<float, OffsetBins>, Sectors>;

// Per sector, the signed change summed by distance from the circle.
// And per sector, the change across the rim (outward) and along it (turning
// anticlockwise), summed over the pixels on the circle.
struct SectorTurns {
    std::array<float, Sectors> across{};
    std::array<float, Sectors> along{};
};

void SumSectors(const RimPoints& support, const CircleModel& model, float look, SectorProfiles& profiles,
                SectorTurns& turns) {
    for (auto& p : profiles) p.fill(0.0f);
    turns = SectorTurns{};
    for (int n = 0; n < support.count; ++n) {
        const float dx = support.x[n] - model.x;
        const float dy = support.y[n] - model.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d == 0.0f) continue;
        for (int e = 0; e < model.edgeCount; ++e) {
            const float offset = d - model.edges[e].radius;
            if (!(std::fabs(offset) <= look)) continue;
            // Split between the two nearest bins, so the centroid sees fractions.
            const float at = offset / OffsetBinWidth + static_cast<float>(OffsetBins / 2);
            const int bin = std::min(static_cast<int>(at), OffsetBins - 2);
            const float upper = at - static_cast<float>(bin);
            const float ux = dx / d;
            const float uy = dy / d;
            const int sector = SectorOf(dx, dy);
            const int eighth = sector / (Sectors / RimEighths);
            const float change = Change(support, n, ux, uy, model.edges[e], eighth);
            auto& profile = profiles[sector];
            profile[bin] += change * (1.0f - upper);
            profile[bin + 1] += change * upper;
            if (std::fabs(offset) <= OnCircle) {
                turns.across[sector] += change;
                turns.along[sector] += Change(support, n, -uy, ux, model.edges[e], eighth);
            }
        }
    }
}

struct SectorEdge {
    float offset = 0.0f;    // where the sector's rim lies, from the circle
    float strength = 0.0f;  // its change summed over 1.5 pixels
    bool besideStronger = false;  // taken on the circle, beside a stronger edge further off
};

// A sector whose strongest edge lies at least StrongerBesideReach pixels off
// the circle, while an edge on the circle is at least StrongerBesideShare as
// strong, has its rim on the circle: the stronger one is a neighbour's
// outline, a stripe of the ground or a coin's relief beside it. (So on the
// tuning frames 10 cut coins and 9 balls more were hit, and of a fresh probe
// of 720 rendered objects 12 more; an ellipse's flattened side shows one
// edge only, off the circle.)
constexpr float StrongerBesideReach = 3.0f;
constexpr float StrongerBesideShare = 0.5f;

// Whether the windowed sum at bin b is a local peak within [low, high].
bool IsPeakBin(const std::array<float, OffsetBins>& sums, int b, int low, int high) {
    return (b == low || sums[b] >= sums[b - 1]) && (b == high || sums[b] > sums[b + 1]);
}

// The sector's rim within reach of the circle, placed at the centroid of its
// change so that its offset is not held to whole bins: its strongest edge,
// or the one on the circle beside it.
SectorEdge SectorRim(const std::array<float, OffsetBins>& profile, int reach) {
    constexpr int Half = 3;  // bins either side summed: an edge spreads over about 1.5 pixels
    SectorEdge best;
    int bestBin = -1;
    const int low = OffsetBins / 2 - reach;
    const int high = OffsetBins / 2 + reach;
    std::array<float, OffsetBins> sums{};
    for (int b = low; b <= high; ++b) {
        float s = 0.0f;
        for (int k = std::max(b - Half, 0); k <= std::min(b + Half, OffsetBins - 1); ++k) s += profile[k];
        sums[b] = s;
        if (s > best.strength) {
            best.strength = s;
            bestBin = b;
        }
    }
    if (bestBin < 0) return best;
    if (std::abs(bestBin - OffsetBins / 2) >= static_cast<int>(StrongerBesideReach / OffsetBinWidth)) {
        const int onCircle = static_cast<int>(OnCircle / OffsetBinWidth);
        int onBin = -1;
        for (int b = std::max(low, OffsetBins / 2 - onCircle); b <= std::min(high, OffsetBins / 2 + onCircle); ++b) {
            if (IsPeakBin(sums, b, low, high) && sums[b] >= StrongerBesideShare * best.strength &&
                (onBin < 0 || sums[b] > sums[onBin])) {
                onBin = b;
            }
        }
        if (onBin >= 0) {
            bestBin = onBin;
            best.strength = sums[onBin];
            best.besideStronger = true;
        }
    }
    float sum = 0.0f, moment = 0.0f;
    for (int k = std::max(bestBin - Half, 0); k <= std::min(bestBin + Half, OffsetBins - 1); ++k) {
        const float v = std::max(profile[k], 0.0f);
        sum += v;
        moment += v * static_cast<float>(k - OffsetBins / 2);
    }
    best.offset = (sum > 0.0f ? moment / sum : static_cast<float>(bestBin - OffsetBins / 2)) * OffsetBinWidth;
    return best;
}

// The largest of the rim's two-, three- and four-fold ripples about the
// circle, in pixels: an ellipse shows the first, a triangle the second, a
// square or rectangle the third, while a round rim's sectors scatter without
// a pattern and their scatter largely cancels here.
constexpr int FewestFolds = 2;
constexpr int MostFolds = 4;

// cos and sin of k times each sector's middle angle, for k of 2 to 4.
using FoldTable = std::array<std::array<SectorDirection, Sectors>, MostFolds - FewestFolds + 1>;
const FoldTable& FoldDirections() {
    static const auto table = [] {
        FoldTable t{};
        for (int k = FewestFolds; k <= MostFolds; ++k) {
            for (int s = 0; s < Sectors; ++s) {
                const double angle = k * (s + 0.5) / Sectors * 2.0 * std::numbers::pi;
                t[k - FewestFolds][s] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
            }
        }
        return t;
    }();
    return table;
}

float LargestLobe(const CircleModel& model, const std::array<SectorEdge, Sectors>& edges) {
    float largest = 0.0f;
    for (int k = FewestFolds; k <= MostFolds; ++k) {
        const auto& fold = FoldDirections()[k - FewestFolds];
        float c = 0.0f, s = 0.0f, weight = 0.0f;
        for (int sector = 0; sector < Sectors; ++sector) {
            if (!SectorVisible(model, sector) || !(edges[sector].strength > 0.0f)) continue;
            const float w = edges[sector].strength;
            c += w * edges[sector].offset * fold[sector].cos;
            s += w * edges[sector].offset * fold[sector].sin;
            weight += w;
        }
        if (weight > 0.0f) largest = std::max(largest, 2.0f * std::sqrt(c * c + s * s) / weight);
    }
    return largest;
}

// How far, in radians, the rim's own direction turns away from the circle's
// in a two-, three- or four-fold pattern: the largest of the three. Where a
// rim follows the circle its pixels change straight across it and their
// changes along it cancel; along an ellipse, a rectangle or a triangle the
// edge runs aslant the circle, more the sharper its corners, even where it
// lies within a pixel of the circle (a small square) or on a short arc.
// Only sectors where the rim shows are weighed: where it is missing (a
// neighbour touches it, or the ground matches it) whatever crosses the
// circle there says nothing of the rim's direction. On a part of the rim, a
// turn that is the same all along it (a circle fitted to a short arc a
// little too large or small) is no ripple, though the folds do not cancel
// it there as they do over the whole rim: it is taken out first.
float LargestTwist(const CircleModel& model, const SectorTurns& turns, const std::array<bool, Sectors>& rimShows) {
    float across = 0.0f;
    float alongTotal = 0.0f;
    int shown = 0;
    for (int sector = 0; sector < Sectors; ++sector) {
        if (!SectorVisible(model, sector) || !rimShows[sector]) continue;
        across += turns.across[sector];
        alongTotal += turns.along[sector];
        ++shown;
    }
    if (!(across > 0.0f)) return 0.0f;
    const float sameAllAlong = shown < Sectors ? alongTotal / static_cast<float>(shown) : 0.0f;
    float largest = 0.0f;
    for (int k = FewestFolds; k <= MostFolds; ++k) {
        const auto& fold = FoldDirections()[k - FewestFolds];
        float c = 0.0f, s = 0.0f;
        for (int sector = 0; sector < Sectors; ++sector) {
            if (!SectorVisible(model, sector) || !rimShows[sector]) continue;
            c += (turns.along[sector] - sameAllAlong) * fold[sector].cos;
            s += (turns.along[sector] - sameAllAlong) * fold[sector].sin;
        }
        largest = std::max(largest, 2.0f * std::sqrt(c * c + s * s) / across);
    }
    return largest;
}

}  // namespace

float RimLook(const CircleModel& model) {
    return std::min(std::max(LookFloor, LookShare * model.OuterRadius()), (OffsetBins / 2) * OffsetBinWidth);
}

CircleEvidence WeighCircle(const RimPoints& support, const CircleModel& model) {
    const float look = RimLook(model);
    const int reach = static_cast<int>(look / OffsetBinWidth);
    SectorProfiles profiles;
    SectorTurns turns;
    SumSectors(support, model, look, profiles, turns);

    CircleEvidence evidence;
    int visible = 0;
    float onCircleTotal = 0.0f;
    std::array<SectorEdge, Sectors> edges{};
    std::array<float, Sectors> onCircle{};
    const int near = static_cast<int>(OnCircle / OffsetBinWidth);
    for (int s = 0; s < Sectors; ++s) {
        if (!SectorVisible(model, s)) continue;
        ++visible;
        edges[s] = SectorRim(profiles[s], reach);
        for (int b = OffsetBins / 2 - near; b <= OffsetBins / 2 + near; ++b) onCircle[s] += profiles[s][b];
        onCircleTotal += onCircle[s];
    }
    evidence.visibleShare = static_cast<float>(visible) / Sectors;
    if (visible == 0 || !(onCircleTotal > 0.0f)) return evidence;
    const float even = onCircleTotal / static_cast<float>(visible);
    int carried = 0;
    int besideStronger = 0;
    std::array<bool, Sectors> rimShows{};
    float spread = 0.0f, spreadWeight = 0.0f;
    for (int s = 0; s < Sectors; ++s) {
        if (!SectorVisible(model, s)) continue;
        rimShows[s] = onCircle[s] >= SectorShare * even;
        if (rimShows[s] && std::fabs(edges[s].offset) <= OnCircle) ++carried;
        if (edges[s].besideStronger) ++besideStronger;
        spread += edges[s].strength * edges[s].offset * edges[s].offset;
        spreadWeight += edges[s].strength;
    }
    evidence.coverage = static_cast<float>(carried) / static_cast<float>(visible);
    // A rim beside a stronger edge is still where a neighbour or a shadow
    // touches it, which may have pulled the fit: a gap in a cut arc.
    evidence.gaps = visible - carried + besideStronger;
    evidence.lobes = LargestLobe(model, edges);
    evidence.twist = LargestTwist(model, turns, rimShows);
    evidence.roundness = spreadWeight > 0.0f ? std::sqrt(spread / spreadWeight) : 0.0f;
    float rimLength = 0.0f;
    for (int e = 0; e < model.edgeCount; ++e) {
        rimLength += std::max(VisibleRimLength(model.x, model.y, model.edges[e].radius), 4.0f);
    }
    evidence.clarity = onCircleTotal / std::sqrt(rimLength);
    evidence.meanContrast = onCircleTotal / rimLength;
    return evidence;
}

float RimStandOut(const EdgeMap& map, const CircleModel& model) {
    const float radius = model.OuterRadius();
    float rim = 0.0f;
    int rimCount = 0;
    for (int k = 0; k < StandOutRimSamples; ++k) {
        const float angle = static_cast<float>(k) * (2.0f * std::numbers::pi_v<float> / StandOutRimSamples);
        const long x = std::lround(model.x + radius * std::cos(angle));
        const long y = std::lround(model.y + radius * std::sin(angle));
        if (x < 0 || y < 0 || x >= GridWidth || y >= GridHeight) continue;
        rim += map.strength[PlaneIndex(static_cast<int>(x), static_cast<int>(y))];
        ++rimCount;
    }
    // The ground: every pixel whose centre lies in a ring from StandOutGap
    // beyond the rim (clear of the edge's own spread) out to the ring's width.
    const float inner = radius + StandOutGap;
    const float outer = inner + std::max(StandOutWidthFloor, StandOutWidthShare * radius);
    float ground = 0.0f;
    int groundCount = 0;
    const int top = std::max(0, static_cast<int>(std::floor(model.y - outer)));
    const int bottom = std::min(GridHeight - 1, static_cast<int>(std::ceil(model.y + outer)));
    const int left = std::max(0, static_cast<int>(std::floor(model.x - outer)));
    const int right = std::min(GridWidth - 1, static_cast<int>(std::ceil(model.x + outer)));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float dx = static_cast<float>(x) - model.x;
            const float dy = static_cast<float>(y) - model.y;
            const float d2 = dx * dx + dy * dy;
            if (d2 < inner * inner || d2 > outer * outer) continue;
            ground += map.strength[PlaneIndex(x, y)];
            ++groundCount;
        }
    }
    // Nothing to compare: nothing of the circle or its ground lies in the frame.
    if (rimCount == 0 || groundCount == 0) return std::numeric_limits<float>::infinity();
    const float groundMean = ground / static_cast<float>(groundCount);
    return (rim / static_cast<float>(rimCount)) / std::max(groundMean, LeastGroundStrength);
}

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
