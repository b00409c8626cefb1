// Finds the one round object in a frame and proposes it as the circle to
// mark: centre and radius as a press and release would record them, with a
// confidence, or nothing when no circle is clear enough to propose. A wrong
// proposal costs the user more than none, so doubt gives nothing.
//
// What it reports: for a disc, its edge; for a ring, the middle line of its
// stroke (halfway between the inner and outer edge); for a circle cut off by
// the frame's edge, the whole circle's centre and radius, the centre within a
// pixel of the frame (a circle whose centre lies further out is not proposed).
// Radii 2 to 60 pixels. Among several round objects, the one a person would
// mark: one wholly inside the frame before one cut by its edge, and of two
// cut ones the one with clearly more of its rim in view (a fifth more), each
// unless the other is more than three times as clear (or, a cut one, clearer
// and more than twice the size of a whole one); then the clearest. But
// when the one so put first is not the clearer, or a second one is nearly as
// clear, the answer is a guess and nothing is proposed (of two cut ones, the
// one put first for its rim in view is that much clearer for it). A circle
// the checks reject outright and under half the radius of a sure one (a
// speck of relief or ground) makes no guess of it; a sure one lying on a
// clear round object that failed the checks, at under half its radius (a
// ball's highlight, a coin's ring of relief), is no answer at all. Nor is a
// sure cut circle beside a clear object that failed the checks but shows
// clearly more of its rim and is at least half as clear: the person may mean
// that one.
//
// How (each stage in its own file):
//  1. edge_map: Y, Cb and Cr (chroma placed between its two pixels), 1-2-1
//     smoothed, Sobel gradients; each channel in units of its own noise (the
//     median gradient), so that a disc that differs only in colour counts as
//     much as one that differs in brightness; one edge strength and direction
//     for all three from their summed gradient tensor.
//  2. edge_points: thin strong edges (at most 600) vote; every pixel a little
//     above the noise supports the later sums, listed by row.
//  3. centre_votes: each voter votes along its gradient, both sides, for
//     radii 2 to 60, into six bands of radii; the best peaks of each band's
//     3 x 3 sums are the centre candidates (at most 8).
//  4. radius_profile: per candidate, the signed radial gradient of each
//     channel summed by distance, for each eighth of the turn: a whole faint
//     rim adds up while noise cancels; a rim whose eighths change in opposite
//     senses (a sphere lit from one side) adds up their sizes instead; the
//     clearest distance is the edge, a close edge that changes the other way
//     on the same ground (the two changes cancel) makes it a ring. A rim of
//     one sense that is weak on one side may be a lit sphere's lit half and
//     shading edge, read from too near the light: unless a clearer circle
//     wholly inside the frame already passed, it is read again from a little
//     way towards its weak side. A circle that passes lying on a clear one
//     that failed (a highlight on a ball) is set aside. When no circle
//     passes surely, each clear one that failed or passed unsure is fitted
//     again from another candidate's reading of it, or from a reading a
//     pixel towards its weak side (a fit from a centre a pixel off may
//     settle on a shading edge), and taken if that passes (of two readings
//     of one circle, the clearer stands, but one that passes before one
//     within a pixel of it that fails); the first of them is also fitted
//     again from its centre's clearest edge beyond and within its radius (a
//     raised rim, a ball's shading, a shadow or a neighbour can hold the fit
//     off the outline), and taken if that passes a higher bar.
//  5. circle_fit: the three distinct candidates whose rims change most in
//     all (clarity times the root of the radius) are fitted by
//     Gauss-Newton on the geometric distance, weighted by each rim pixel's
//     change in the edge's colour direction and its eighth's sense, on the
//     pixels near the rim only;
//     the fit also gives its own uncertainty.
//  6. circle_check: clarity (rim contrast against noise), arc coverage over 32
//     sectors of the rim inside the frame, spread of the rim about the
//     circle, two- to four-fold ripple of the rim's place (ellipses,
//     rectangles) and of its direction (corners, short elliptic arcs) where
//     the rim shows. Each sector's rim is its strongest edge near the
//     circle, but one on the circle at least half as strong as a stronger
//     edge a few pixels off (a neighbour, a stripe of the ground, a coin's
//     relief), counted as a gap in a cut arc.
//  Confidence is the least of those measures' ramps, lowered when a different
//  circle is nearly as clear; only 0.5 or more is proposed. Over textured
//  ground (many strong edges), a circle under 12 pixels or an outline whose
//  senses change must be a quarter clearer, and a circle under 12 pixels must
//  stand out of the ground just outside it (texture throws up small round
//  flecks). Searched over the whole frame, a circle under 4 pixels must be half
//  as clear again (its few rim pixels make a speck of any ground look round).
//  A faint circle under 12 pixels must lie on its circle more closely: beside
//  a faint rim, the checks find the edges of rock, leaves or grass around it.
//  An outline whose senses change (a lit sphere, whose shadow hides part of its
//  dark side) may cover less of its rim and turn a little more, and where it
//  lies round in place, whole in the frame, its direction is not held against
//  it (its shadow's sides and shading edge turn it where they meet the
//  outline). A whole rim of one sense that lies on the circle as closely as a
//  drawn one may cover as little (a sphere whose lit half has the ground's
//  shade shows its dark half alone). A circle cut by the frame's edge whose rim
//  lies round in place along nearly all its arc in view is not held to its
//  direction (a neighbour touching the arc, or relief close inside it, turns
//  the rim's direction but not its place), nor a large one whose rim runs
//  straight along the circle to its place (a touching neighbour's edge in its
//  wide look reads as a ripple). A circle cut by the frame's edge whose arc in
//  view has a gap (a touching neighbour, a shadow running into it) is proposed
//  at 0.75 at most: the fit may have followed the other edge there.
//  7. sphere_outline: a sphere's shading grows towards its limb, so its
//     fitted edge lies inside the outline, and leans away from its shadow,
//     where the shading runs into the shadow without a step: the chosen
//     circle, when its rim's change grows so from well inside, is moved out
//     by how much of the change lies inside, and its centre by how its
//     rim's colour edges lean (a sphere's colour does not fade into its
//     shadow), or where it has too little colour, the outer feet of its
//     change. A circle too small for its shading to be read is moved out to
//     its colour edges where they show all round.
// Work buffers are made once in the constructor: finding allocates nothing,
// and the number of voters, candidates and fit steps bounds its time.
#pragma once

#include <memory>
#include <optional>

#include "frame/frame_data.h"
#include "frame/trailer_circle.h"

namespace zunar {

// How sure a suggestion must be for the program to mark a frame with it
// when no person looks: whole series are marked on this bar alone. On
// frames the finder was never tuned on, at most one in 200 suggestions at or
// above it is wrong (the README's table gives the figures).
inline constexpr double ConfidentThreshold = 0.9;

struct CircleSuggestion {
    TrailerCircle circle;      // centre x, centre y, radius in whole pixels
    double confidence = 0.0;   // 0 to 1; only confident circles are returned at all
};

struct FinderAnswer {
    std::optional<CircleSuggestion> suggestion;  // nothing: no confident circle
    bool usedPrior = false;                      // the answer came from the search near the prior
};

// What the finder weighed for the best circle of its last search (near the
// prior when that answered, else the whole frame): for tuning and tests.
struct FinderDiagnosis {
    bool weighed = false;  // false: no candidate circle at all
    double x = 0.0, y = 0.0, radius = 0.0;
    double clarity = 0.0;       // summed rim contrast against noise
    double coverage = 0.0;      // share of the visible rim present
    double roundness = 0.0;     // spread of the rim about the circle, pixels
    double lobes = 0.0;         // largest two-, three- or four-fold ripple of the rim, pixels
    double uncertainty = 0.0;   // the fit's own standard deviation of centre or radius, pixels
    double twist = 0.0;         // largest two-, three- or four-fold turn of the rim's direction, radians
    double visibleShare = 0.0;  // share of the rim inside the frame
    double lead = 0.0;          // evidence over the next different circle's (0: none)
    double confidence = 0.0;
};

namespace finder {
class Search;
}

// The instruction sets the finder is compiled for. Both give the same
// answers to the bit; AVX2 is faster where the processor has it.
enum class FinderRoute {
    Baseline,  // x86-64 as every processor runs it
    Avx2,
};
bool CanRunFinderRoute(FinderRoute route);

// Holds its working memory, made once, so that finding allocates nothing.
class CircleFinder {
public:
    // On the fastest route this processor runs.
    CircleFinder();
    // On a chosen route, which must be one CanRunFinderRoute allows.
    explicit CircleFinder(FinderRoute route);
    ~CircleFinder();
    CircleFinder(const CircleFinder&) = delete;
    CircleFinder& operator=(const CircleFinder&) = delete;

    // `prior` (the circle marked on a neighbouring frame) narrows the search
    // but never hides a confident circle elsewhere: when nothing near it
    // passes, or what passes has moved or grown more than a tracked object
    // does from one frame to the next, the whole frame is searched as
    // without a prior.
    FinderAnswer Find(const FrameData& frame, const std::optional<TrailerCircle>& prior = std::nullopt);

    const FinderDiagnosis& LastDiagnosis() const;

private:
    std::unique_ptr<finder::Search> search_;
};

}  // namespace zunar
