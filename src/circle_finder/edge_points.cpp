#include "circle_finder/edge_points.h"

#include <algorithm>
#include <cmath>

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {
namespace {

// Voters must stand clear of the noise; the support set only a little above
// it, so that faint circles still add up along their whole rim.
constexpr float VoterStrength = 3.0f;
constexpr float VoterOverTypical = 2.0f;
constexpr float SupportStrength = 1.2f;
constexpr float SupportOverTypical = 1.0f;

// Each channel's gradient in noise units: the inverse noise is taken once per frame.
using InverseNoise = std::array<float, ChannelCount>;

void AppendSupport(const EdgeMap& map, const InverseNoise& inverse, int x, int y, SupportPoints& points) {
    const int i = PlaneIndex(x, y);
    const int n = points.count++;
    points.x[n] = static_cast<float>(x);
    points.y[n] = static_cast<float>(y);
    for (int c = 0; c < ChannelCount; ++c) {
        points.gradientX[c][n] = map.gradientX[c][i] * inverse[c];
        points.gradientY[c][n] = map.gradientY[c][i] * inverse[c];
    }
}

void AppendVoter(const EdgeMap& map, int x, int y, VoterPoints& points) {
    const int i = PlaneIndex(x, y);
    const int n = points.count++;
    points.x[n] = static_cast<float>(x);
    points.y[n] = static_cast<float>(y);
    points.strength[n] = map.strength[i];
    points.normalX[n] = map.normalX[i];
    points.normalY[n] = map.normalY[i];
}

// The nearest whole step, -1, 0 or 1, along a unit direction component (as
// lround, halves away from zero).
int WholeStep(float v) { return (v >= 0.5f ? 1 : 0) - (v <= -0.5f ? 1 : 0); }

// A pixel is on a thin edge when no neighbour across the edge is stronger.
bool IsRidge(const EdgeMap& map, int x, int y) {
    const int i = PlaneIndex(x, y);
    const int stepX = WholeStep(map.normalX[i]);
    const int stepY = WholeStep(map.normalY[i]);
    const float here = map.strength[i];
    for (int side : {-1, 1}) {
        const int nx = x + side * stepX;
        const int ny = y + side * stepY;
        if (nx < 0 || nx >= GridWidth || ny < 0 || ny >= GridHeight) continue;
        const float there = map.strength[PlaneIndex(nx, ny)];
        if (there > here || (side > 0 && there == here)) return false;
    }
    return true;
}

void CopyVoter(const VoterPoints& from, int n, VoterPoints& to, int at) {
    to.x[at] = from.x[n];
    to.y[at] = from.y[n];
    to.strength[at] = from.strength[n];
    to.normalX[at] = from.normalX[n];
    to.normalY[at] = from.normalY[n];
}

void CopyRimPoint(const RimPoints& from, int n, RimPoints& to, int at) {
    to.x[at] = from.x[n];
    to.y[at] = from.y[n];
    for (int c = 0; c < ChannelCount; ++c) {
        to.gradientX[c][at] = from.gradientX[c][n];
        to.gradientY[c][at] = from.gradientY[c][n];
    }
}

// Keeps the strongest MostVoters when there are more: a strength bar found by
// partial sorting of a copy, then one pass that keeps points above it.
void KeepStrongest(VoterPoints& points, Plane& scratch) {
    if (points.count <= MostVoters) return;
    std::copy_n(points.strength.begin(), points.count, scratch.begin());
    std::nth_element(scratch.begin(), scratch.begin() + MostVoters - 1, scratch.begin() + points.count,
                     [](float a, float b) { return a > b; });
    const float bar = scratch[MostVoters - 1];
    int kept = 0;
    for (int n = 0; n < points.count && kept < MostVoters; ++n) {
        if (points.strength[n] < bar) continue;
        CopyVoter(points, n, points, kept++);
    }
    points.count = kept;
}

// The first column at or right of `v`, within [0, GridWidth].
int ColumnAtOrAfter(float v) {
    return static_cast<int>(std::clamp(std::ceil(v), 0.0f, static_cast<float>(GridWidth)));
}

}  // namespace

void SelectEdgePoints(const EdgeMap& map, EdgeSelection& selection) {
    const float voterBar = std::max(VoterStrength, VoterOverTypical * map.typicalStrength);
    const float supportBar = std::max(SupportStrength, SupportOverTypical * map.typicalStrength);
    selection.voters.count = 0;
    selection.support.count = 0;
    InverseNoise inverse{};
    for (int c = 0; c < ChannelCount; ++c) inverse[c] = 1.0f / map.noise[c];
    for (int y = 0; y < GridHeight; ++y) {
        // About half the pixels pass, in no order a branch could foresee: the
        // row's passing columns are listed by arithmetic first, then copied.
        auto& firstFrom = selection.support.firstFrom[static_cast<std::size_t>(y)];
        std::array<int, GridWidth> passing;
        int passed = 0;
        for (int x = 0; x < GridWidth; ++x) {
            firstFrom[static_cast<std::size_t>(x)] = selection.support.count + passed;
            passing[static_cast<std::size_t>(passed)] = x;
            passed += map.strength[PlaneIndex(x, y)] >= supportBar ? 1 : 0;
        }
        firstFrom[GridWidth] = selection.support.count + passed;
        for (int k = 0; k < passed; ++k) {
            const int x = passing[static_cast<std::size_t>(k)];
            AppendSupport(map, inverse, x, y, selection.support);
            // The voters' bar is the higher one.
            if (map.strength[PlaneIndex(x, y)] >= voterBar && IsRidge(map, x, y)) {
                AppendVoter(map, x, y, selection.voters);
            }
        }
    }
    KeepStrongest(selection.voters, selection.scratch);
}

int PointRunsNear(const SupportPoints& points, float x, float y, float reach, PointRuns& runs) {
    const int firstRow = std::clamp(static_cast<int>(std::floor(y - reach)), 0, GridHeight);
    const int lastRow = std::clamp(static_cast<int>(std::ceil(y + reach)) + 1, firstRow, GridHeight);
    // Points lie on whole columns: those from x - reach - 1 up to x + reach + 1.
    const int fromColumn = ColumnAtOrAfter(x - reach - 1.0f);
    const int toColumn = std::max(ColumnAtOrAfter(std::floor(x + reach + 1.0f) + 1.0f), fromColumn);
    int count = 0;
    for (int row = firstRow; row < lastRow; ++row) {
        const auto& firstFrom = points.firstFrom[static_cast<std::size_t>(row)];
        const PointRange run{firstFrom[static_cast<std::size_t>(fromColumn)],
                             firstFrom[static_cast<std::size_t>(toColumn)]};
        if (run.end > run.begin) runs[static_cast<std::size_t>(count++)] = run;
    }
    return count;
}

void GatherAnnulus(const SupportPoints& points, float x, float y, float inner, float outer, RimPoints& into) {
    PointRuns runs;
    const int runCount = PointRunsNear(points, x, y, outer, runs);
    const float inner2 = inner > 0.0f ? inner * inner : 0.0f;
    const float outer2 = outer * outer;
    into.count = 0;
    for (int r = 0; r < runCount; ++r) {
        for (int n = runs[r].begin; n < runs[r].end; ++n) {
            const float dx = points.x[n] - x;
            const float dy = points.y[n] - y;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= inner2 && d2 <= outer2) CopyRimPoint(points, n, into, into.count++);
        }
    }
}

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
