#include "circle_finder/edge_points.h"

#include <algorithm>
#include <cmath>

namespace zunar::finder {
namespace {

// Voters must stand clear of the noise; the support set only a little above
// it, so that faint circles still add up along their whole rim.
constexpr float VoterStrength = 3.0f;
constexpr float VoterOverTypical = 2.0f;
constexpr float SupportStrength = 1.2f;
constexpr float SupportOverTypical = 1.0f;

void Append(const EdgeMap& map, int x, int y, EdgePoints& points) {
    const int i = PixelIndex(x, y);
    const int n = points.count++;
    points.x[n] = static_cast<float>(x);
    points.y[n] = static_cast<float>(y);
    points.strength[n] = map.strength[i];
    points.normalX[n] = map.normalX[i];
    points.normalY[n] = map.normalY[i];
    for (int c = 0; c < ChannelCount; ++c) {
        points.gradientX[c][n] = map.gradientX[c][i] / map.noise[c];
        points.gradientY[c][n] = map.gradientY[c][i] / map.noise[c];
    }
}

// A pixel is on a thin edge when no neighbour across the edge is stronger.
bool IsRidge(const EdgeMap& map, int x, int y) {
    const int i = PixelIndex(x, y);
    const int stepX = static_cast<int>(std::lround(map.normalX[i]));
    const int stepY = static_cast<int>(std::lround(map.normalY[i]));
    const float here = map.strength[i];
    for (int side : {-1, 1}) {
        const int nx = x + side * stepX;
        const int ny = y + side * stepY;
        if (!IsInsideFrame(nx, ny)) continue;
        const float there = map.strength[PixelIndex(nx, ny)];
        if (there > here || (side > 0 && there == here)) return false;
    }
    return true;
}

// Keeps the strongest MostVoters when there are more: a strength bar found by
// partial sorting of a copy, then one pass that keeps points above it.
void KeepStrongest(EdgePoints& points, Plane& scratch) {
    if (points.count <= MostVoters) return;
    std::copy_n(points.strength.begin(), points.count, scratch.begin());
    std::nth_element(scratch.begin(), scratch.begin() + MostVoters - 1, scratch.begin() + points.count,
                     [](float a, float b) { return a > b; });
    const float bar = scratch[MostVoters - 1];
    int kept = 0;
    for (int n = 0; n < points.count && kept < MostVoters; ++n) {
        if (points.strength[n] < bar) continue;
        points.x[kept] = points.x[n];
        points.y[kept] = points.y[n];
        points.strength[kept] = points.strength[n];
        points.normalX[kept] = points.normalX[n];
        points.normalY[kept] = points.normalY[n];
        for (int c = 0; c < ChannelCount; ++c) {
            points.gradientX[c][kept] = points.gradientX[c][n];
            points.gradientY[c][kept] = points.gradientY[c][n];
        }
        ++kept;
    }
    points.count = kept;
}

}  // namespace

void SelectEdgePoints(const EdgeMap& map, EdgeSelection& selection) {
    const float voterBar = std::max(VoterStrength, VoterOverTypical * map.typicalStrength);
    const float supportBar = std::max(SupportStrength, SupportOverTypical * map.typicalStrength);
    selection.voters.count = 0;
    selection.support.count = 0;
    for (int y = 0; y < GridHeight; ++y) {
        for (int x = 0; x < GridWidth; ++x) {
            const float strength = map.strength[PixelIndex(x, y)];
            if (strength < supportBar) continue;
            Append(map, x, y, selection.support);
            if (strength >= voterBar && IsRidge(map, x, y)) Append(map, x, y, selection.voters);
        }
    }
    KeepStrongest(selection.voters, selection.scratch);
}

}  // namespace zunar::finder
