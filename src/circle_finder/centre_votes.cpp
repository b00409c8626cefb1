#include "circle_finder/centre_votes.h"

#include <algorithm>
#include <cmath>

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {
namespace {

constexpr int PeaksPerBand = 3;
// A voter's weight is its edge strength (in noise units) up to this: past it
// an edge is certainly an edge, and a few very strong ones (a dark object's
// straight side) would outvote a whole round rim.
constexpr float StrongestVote = 24.0f;
// Just under one, so that rounding in score = votes / mean never skips a
// pixel whose score would place.
constexpr float LeastShare = 0.999f;

// How far (in whole steps) a ray from `start` may go along `step` with every
// point at least a hundredth of a pixel inside [0, size): further than the
// rounding of start + step * r could ever carry it across the border.
constexpr float SureInside = 0.01f;
int StepsSurelyInside(float start, float step, int size) {
    constexpr float Beyond = static_cast<float>(LargestRadius + 1);
    float bound = Beyond;
    if (step > 0.0f) bound = (static_cast<float>(size) - SureInside - start) / step;
    if (step < 0.0f) bound = (start - SureInside) / -step;
    return bound >= Beyond ? LargestRadius + 1 : static_cast<int>(std::floor(bound));
}

constexpr int RayLength = LargestRadius - SmallestRadius + 1;

bool InsideGrid(float x, float y) { return x >= 0.0f && x < GridWidth && y >= 0.0f && y < GridHeight; }

void VoteAlongRay(float x, float y, float stepX, float stepY, float weight, VoteMaps& maps) {
    // Pixel centres are whole numbers: adding a half and truncating rounds.
    const float startX = x + 0.5f;
    const float startY = y + 0.5f;
    // The pixel at every radius first, in one straight pass that the compiler
    // takes several radii at a time; where the ray has left the frame these
    // are never read.
    std::array<int, RayLength> pixel;
    for (int i = 0; i < RayLength; ++i) {
        const float r = static_cast<float>(i + SmallestRadius);
        const float cx = startX + stepX * r;
        const float cy = startY + stepY * r;
        pixel[i] = PlaneIndex(static_cast<int>(cx), static_cast<int>(cy));
    }
    // Up to `sure` the frame's borders need not be looked at; past it, the
    // ray ends where it first leaves the frame (it never comes back in).
    const int sure = std::min(StepsSurelyInside(startX, stepX, GridWidth), StepsSurelyInside(startY, stepY, GridHeight));
    int end = LargestRadius + 1;
    for (int r = std::max(sure + 1, SmallestRadius); r <= LargestRadius; ++r) {
        if (!InsideGrid(startX + stepX * static_cast<float>(r), startY + stepY * static_cast<float>(r))) {
            end = r;
            break;
        }
    }
    for (int band = 0; band < BandCount; ++band) {
        float* votes = maps.votes[band].data();
        const int bandEnd = std::min(BandStart[band + 1], end);
        for (int r = BandStart[band]; r < bandEnd; ++r) votes[pixel[r - SmallestRadius]] += weight;
        if (bandEnd == end) return;
    }
}

bool OnGrid(int x, int y) { return x >= 0 && x < GridWidth && y >= 0 && y < GridHeight; }

constexpr int Lanes = 4;
static_assert(GridWidth % Lanes == 0);

// One row's votes summed with their left and right neighbours' (none beyond the frame).
void SumAlongRow(const float* row, float* sum) {
    sum[0] = row[0] + row[1];
    for (int x = 1; x < GridWidth - 1; ++x) sum[x] = row[x - 1] + row[x] + row[x + 1];
    sum[GridWidth - 1] = row[GridWidth - 2] + row[GridWidth - 1];
}

// Each pixel's votes summed with its eight neighbours' (none beyond the
// frame), as a sum along rows and then down columns; returns the plane's mean
// and each row's largest sum.
float Sum3x3(const Plane& in, Plane& out, std::array<float, GridHeight>& rowMost) {
    // Totals by column and largest values by lanes of four, so that every
    // step works on several pixels at once; summed up once at the end.
    std::array<float, GridWidth> columnTotal{};
    AlongRowsThenDownColumns(in, SumAlongRow, [&](int y, const float* up, const float* here, const float* down) {
        // Beyond the frame the row itself stands in, with no share.
        const float upShare = y > 0 ? 1.0f : 0.0f;
        const float downShare = y < GridHeight - 1 ? 1.0f : 0.0f;
        float* sum = &out[PlaneIndex(0, y)];
        for (int x = 0; x < GridWidth; ++x) {
            sum[x] = upShare * up[x] + here[x] + downShare * down[x];
            columnTotal[x] += sum[x];
        }
        std::array<float, Lanes> most{};
        for (int x = 0; x < GridWidth; x += Lanes) {
            for (int k = 0; k < Lanes; ++k) most[k] = std::max(most[k], sum[x + k]);
        }
        rowMost[y] = std::max(std::max(most[0], most[1]), std::max(most[2], most[3]));
    });
    float total = 0.0f;
    for (float t : columnTotal) total += t;
    return total / GridPixels;
}

bool IsPeak(const Plane& plane, int x, int y) {
    const float here = plane[PlaneIndex(x, y)];
    if (!(here > 0.0f)) return false;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if ((dx == 0 && dy == 0) || !OnGrid(px, py)) continue;
            const float there = plane[PlaneIndex(px, py)];
            // Ties go to the first in reading order, so a flat top gives one peak.
            if (there > here || (there == here && (dy < 0 || (dy == 0 && dx < 0)))) return false;
        }
    }
    return true;
}

// The peak's position to a fraction of a pixel: the centroid of its 3 x 3 votes.
void Centroid(const Plane& votes, int x, int y, float& cx, float& cy) {
    float sum = 0.0f, sx = 0.0f, sy = 0.0f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (!OnGrid(px, py)) continue;
            const float v = votes[PlaneIndex(px, py)];
            sum += v;
            sx += v * static_cast<float>(dx);
            sy += v * static_cast<float>(dy);
        }
    }
    cx = static_cast<float>(x) + (sum > 0.0f ? sx / sum : 0.0f);
    cy = static_cast<float>(y) + (sum > 0.0f ? sy / sum : 0.0f);
}

void Insert(const CentreCandidate& candidate, int limit, CentreCandidate* items, int& count) {
    int at = count < limit ? count++ : limit;
    if (at == limit && !(candidate.score > items[limit - 1].score)) return;
    if (at == limit) at = limit - 1;
    while (at > 0 && items[at - 1].score < candidate.score) {
        items[at] = items[at - 1];
        --at;
    }
    items[at] = candidate;
}

bool Overlaps(const CentreWindow& window, int band) {
    return BandStart[band] <= window.largestRadius && BandStart[band + 1] - 1 >= window.smallestRadius;
}

void PickBandPeaks(const VoteMaps& maps, int band, const CentreWindow& window, CentreCandidates& candidates) {
    const Plane& smoothed = maps.smoothed[band];
    // A vote more than the mean, so that a band with next to no votes gives
    // its few peaks modest scores, not huge ones.
    const float mean = maps.smoothedMean[band] + 1.0f;
    std::array<CentreCandidate, PeaksPerBand> best{};
    int found = 0;
    const float reach2 = window.reach * window.reach;
    // Only a peak that would displace one of the band's best is worth the
    // look: below `least` votes (the last place's) no pixel can.
    float least = 0.0f;
    // Rows with the largest sums first: once a row's largest cannot place,
    // no later row's can. Few rows are usually looked at, so they are taken
    // from a heap one at a time rather than all sorted.
    std::array<int, GridHeight> order;
    for (int y = 0; y < GridHeight; ++y) order[y] = y;
    const auto& rowMost = maps.rowMost[band];
    const auto after = [&](int a, int b) { return rowMost[a] < rowMost[b] || (rowMost[a] == rowMost[b] && a > b); };
    std::make_heap(order.begin(), order.end(), after);
    for (int left = GridHeight; left > 0; --left) {
        std::pop_heap(order.begin(), order.begin() + left, after);
        const int y = order[static_cast<std::size_t>(left - 1)];
        if (!(rowMost[y] > least)) break;
        const float* row = &smoothed[PlaneIndex(0, y)];
        for (int x = 0; x < GridWidth; ++x) {
            if (!(row[x] > least)) continue;
            const float score = row[x] / mean;
            if (found == PeaksPerBand && !(score > best[PeaksPerBand - 1].score)) continue;
            const float dx = static_cast<float>(x) - window.x;
            const float dy = static_cast<float>(y) - window.y;
            if (dx * dx + dy * dy > reach2 || !IsPeak(smoothed, x, y)) continue;
            CentreCandidate candidate;
            candidate.band = band;
            candidate.score = score;
            Centroid(maps.votes[band], x, y, candidate.x, candidate.y);
            Insert(candidate, PeaksPerBand, best.data(), found);
            if (found == PeaksPerBand) least = best[PeaksPerBand - 1].score * mean * LeastShare;
        }
    }
    for (int i = 0; i < found; ++i) Insert(best[i], MostCandidates, candidates.items.data(), candidates.count);
}

}  // namespace

void CastVotes(const VoterPoints& voters, VoteMaps& maps) {
    for (Plane& plane : maps.votes) plane.fill(0.0f);
    for (int n = 0; n < voters.count; ++n) {
        const float weight = std::min(voters.strength[n], StrongestVote);
        for (float side : {-1.0f, 1.0f}) {
            VoteAlongRay(voters.x[n], voters.y[n], side * voters.normalX[n], side * voters.normalY[n], weight, maps);
        }
    }
    for (int band = 0; band < BandCount; ++band) {
        maps.smoothedMean[band] = Sum3x3(maps.votes[band], maps.smoothed[band], maps.rowMost[band]);
    }
}

void InsistOnCandidate(const CentreCandidate& own, CentreCandidates& candidates) {
    if (candidates.count < MostCandidates) {
        candidates.items[candidates.count++] = own;
    } else {
        candidates.items[MostCandidates - 1] = own;
    }
}

void PickCentres(const VoteMaps& maps, const CentreWindow& window, CentreCandidates& candidates) {
    candidates.count = 0;
    for (int band = 0; band < BandCount; ++band) {
        if (Overlaps(window, band)) PickBandPeaks(maps, band, window, candidates);
    }
}

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
