#include "circle_finder/circle_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "circle_finder/circle_fit.h"
#include "circle_finder/radius_profile.h"

namespace zunar::finder {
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

int SectorOf(float dx, float dy) {
    const float angle = std::atan2(dy, dx) + std::numbers::pi_v<float>;
    const int s = static_cast<int>(angle / (2.0f * std::numbers::pi_v<float>) * Sectors);
    return s < 0 ? 0 : (s >= Sectors ? Sectors - 1 : s);
}

bool SectorVisible(const CircleModel& model, int sector) {
    const float angle = (static_cast<float>(sector) + 0.5f) / Sectors * 2.0f * std::numbers::pi_v<float> -
                        std::numbers::pi_v<float>;
    const float r = model.OuterRadius();
    const float px = model.x + r * std::cos(angle);
    const float py = model.y + r * std::sin(angle);
    return px >= -0.5f && px <= GridWidth - 0.5f && py >= -0.5f && py <= GridHeight - 0.5f;
}

// How strongly the pixel changes outward in the edge's colour direction.
float Change(const EdgePoints& support, int n, float ux, float uy, const CircleEdge& edge) {
    float along = 0.0f;
    for (int c = 0; c < ChannelCount; ++c) {
        along += (support.gradientX[c][n] * ux + support.gradientY[c][n] * uy) * edge.contrast[c];
    }
    return along;
}

using SectorProfiles = std::array<std::array<float, OffsetBins>, Sectors>;

// Per sector, the signed change summed by distance from the circle.
void SumSectors(const EdgePoints& support, const CircleModel& model, float look, SectorProfiles& profiles) {
    for (auto& p : profiles) p.fill(0.0f);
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
            const float change = Change(support, n, dx / d, dy / d, model.edges[e]);
            profiles[SectorOf(dx, dy)][bin] += change * (1.0f - upper);
            profiles[SectorOf(dx, dy)][bin + 1] += change * upper;
        }
    }
}

struct SectorEdge {
    float offset = 0.0f;    // where the sector's rim lies, from the circle
    float strength = 0.0f;  // its change summed over 1.5 pixels
};

// The sector's strongest rim within reach of the circle, placed at the
// centroid of its change so that its offset is not held to whole bins.
SectorEdge StrongestEdge(const std::array<float, OffsetBins>& profile, int reach) {
    constexpr int Half = 3;  // bins either side summed: an edge spreads over about 1.5 pixels
    SectorEdge best;
    int bestBin = -1;
    for (int b = OffsetBins / 2 - reach; b <= OffsetBins / 2 + reach; ++b) {
        float s = 0.0f;
        for (int k = std::max(b - Half, 0); k <= std::min(b + Half, OffsetBins - 1); ++k) s += profile[k];
        if (s > best.strength) {
            best.strength = s;
            bestBin = b;
        }
    }
    if (bestBin < 0) return best;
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
float LargestLobe(const CircleModel& model, const std::array<SectorEdge, Sectors>& edges) {
    float largest = 0.0f;
    for (int k = 2; k <= 4; ++k) {
        float c = 0.0f, s = 0.0f, weight = 0.0f;
        for (int sector = 0; sector < Sectors; ++sector) {
            if (!SectorVisible(model, sector) || !(edges[sector].strength > 0.0f)) continue;
            const float angle = (static_cast<float>(sector) + 0.5f) / Sectors * 2.0f * std::numbers::pi_v<float>;
            const float w = edges[sector].strength;
            c += w * edges[sector].offset * std::cos(static_cast<float>(k) * angle);
            s += w * edges[sector].offset * std::sin(static_cast<float>(k) * angle);
            weight += w;
        }
        if (weight > 0.0f) largest = std::max(largest, 2.0f * std::sqrt(c * c + s * s) / weight);
    }
    return largest;
}

}  // namespace

CircleEvidence WeighCircle(const EdgePoints& support, const CircleModel& model) {
    const float look = std::min(std::max(LookFloor, LookShare * model.OuterRadius()), (OffsetBins / 2) * OffsetBinWidth);
    const int reach = static_cast<int>(look / OffsetBinWidth);
    SectorProfiles profiles;
    SumSectors(support, model, look, profiles);

    CircleEvidence evidence;
    int visible = 0;
    float onCircleTotal = 0.0f;
    std::array<SectorEdge, Sectors> edges{};
    std::array<float, Sectors> onCircle{};
    const int near = static_cast<int>(OnCircle / OffsetBinWidth);
    for (int s = 0; s < Sectors; ++s) {
        if (!SectorVisible(model, s)) continue;
        ++visible;
        edges[s] = StrongestEdge(profiles[s], reach);
        for (int b = OffsetBins / 2 - near; b <= OffsetBins / 2 + near; ++b) onCircle[s] += profiles[s][b];
        onCircleTotal += onCircle[s];
    }
    evidence.visibleShare = static_cast<float>(visible) / Sectors;
    if (visible == 0 || !(onCircleTotal > 0.0f)) return evidence;
    const float even = onCircleTotal / static_cast<float>(visible);
    int carried = 0;
    float spread = 0.0f, spreadWeight = 0.0f;
    for (int s = 0; s < Sectors; ++s) {
        if (!SectorVisible(model, s)) continue;
        if (onCircle[s] >= SectorShare * even && std::fabs(edges[s].offset) <= OnCircle) ++carried;
        spread += edges[s].strength * edges[s].offset * edges[s].offset;
        spreadWeight += edges[s].strength;
    }
    evidence.coverage = static_cast<float>(carried) / static_cast<float>(visible);
    evidence.lobes = LargestLobe(model, edges);
    evidence.roundness = spreadWeight > 0.0f ? std::sqrt(spread / spreadWeight) : 0.0f;
    float rimLength = 0.0f;
    for (int e = 0; e < model.edgeCount; ++e) {
        rimLength += std::max(VisibleRimLength(model.x, model.y, model.edges[e].radius), 4.0f);
    }
    evidence.clarity = onCircleTotal / std::sqrt(rimLength);
    evidence.meanContrast = onCircleTotal / rimLength;
    return evidence;
}

}  // namespace zunar::finder
