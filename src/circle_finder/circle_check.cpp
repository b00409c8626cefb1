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
// A sector carries its part when it holds at least this share of an even split.
constexpr float SectorShare = 0.3f;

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

}  // namespace

CircleEvidence WeighCircle(const EdgePoints& support, const CircleModel& model) {
    std::array<float, Sectors> weight{};
    std::array<float, Sectors> weightedOffset{};
    float total = 0.0f;
    for (int n = 0; n < support.count; ++n) {
        for (int e = 0; e < model.edgeCount; ++e) {
            float d = 0.0f;
            const float w = RimWeight(support, n, model, e, d);
            if (w <= 0.0f) continue;
            const int s = SectorOf(support.x[n] - model.x, support.y[n] - model.y);
            weight[s] += w;
            weightedOffset[s] += w * (d - model.edges[e].radius);
            total += w;
        }
    }
    CircleEvidence evidence;
    int visible = 0;
    for (int s = 0; s < Sectors; ++s) visible += SectorVisible(model, s) ? 1 : 0;
    evidence.visibleShare = static_cast<float>(visible) / Sectors;
    if (visible == 0 || !(total > 0.0f)) return evidence;
    const float even = total / static_cast<float>(visible);
    int carried = 0;
    float spread = 0.0f;
    for (int s = 0; s < Sectors; ++s) {
        if (!SectorVisible(model, s)) continue;
        if (weight[s] >= SectorShare * even) ++carried;
        if (weight[s] > 0.0f) {
            const float offset = weightedOffset[s] / weight[s];
            spread += weight[s] * offset * offset;
        }
    }
    evidence.coverage = static_cast<float>(carried) / static_cast<float>(visible);
    evidence.roundness = std::sqrt(spread / total);
    float rimLength = 0.0f;
    for (int e = 0; e < model.edgeCount; ++e) {
        rimLength += std::max(VisibleRimLength(model.x, model.y, model.edges[e].radius), 4.0f);
    }
    evidence.clarity = total / std::sqrt(rimLength);
    evidence.meanContrast = total / rimLength;
    return evidence;
}

}  // namespace zunar::finder
