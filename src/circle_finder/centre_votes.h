// The third stage: every thin edge votes for the centres it could belong to,
// along its gradient on both sides, once per radius. Votes go to separate
// maps for bands of radii, so that a small circle's peak competes with other
// small circles and not with the thousand votes of a large one.
#pragma once

#include <array>

#include "circle_finder/edge_points.h"

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {

// Radii of band b: BandStart[b] to BandStart[b + 1] - 1.
inline constexpr int BandCount = 6;
inline constexpr std::array<int, BandCount + 1> BandStart = {SmallestRadius, 4, 7, 12, 20, 33, LargestRadius + 1};

struct CentreCandidate {
    float x = 0.0f;  // in pixels, to a fraction
    float y = 0.0f;
    int band = 0;
    float score = 0.0f;  // how far its peak stands above its band's votes on average
};

inline constexpr int MostCandidates = 8;

struct CentreCandidates {
    int count = 0;
    std::array<CentreCandidate, MostCandidates> items;
};

// Where votes may be taken from: all of the frame, or near one centre.
struct CentreWindow {
    float x = 0.0f;
    float y = 0.0f;
    float reach = 1.0e9f;  // how far from (x, y) a candidate may be
    int smallestRadius = SmallestRadius;
    int largestRadius = LargestRadius;
};

struct VoteMaps {
    std::array<Plane, BandCount> votes;
    // Each band's votes summed over 3 x 3 pixels, and the mean of that sum:
    // made once per frame, for every search of the frame's centres.
    std::array<Plane, BandCount> smoothed;
    std::array<float, BandCount> smoothedMean{};
    std::array<std::array<float, GridHeight>, BandCount> rowMost{};  // each row's largest sum
};

// Votes for radii SmallestRadius to LargestRadius, then each band's 3 x 3 sums.
void CastVotes(const VoterPoints& voters, VoteMaps& maps);

// The strongest peaks of the vote maps inside the window, best first.
void PickCentres(const VoteMaps& maps, const CentreWindow& window, CentreCandidates& candidates);

// Makes `own` a candidate whatever the votes said: after the others, or in
// the weakest one's place when the list is full.
void InsistOnCandidate(const CentreCandidate& own, CentreCandidates& candidates);

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
