#include "circle_finder/circle_finder.h"

#include <algorithm>
#include <cmath>

#include "circle_finder/centre_votes.h"
#include "circle_finder/circle_check.h"
#include "circle_finder/circle_fit.h"
#include "circle_finder/edge_map.h"
#include "circle_finder/edge_points.h"
#include "circle_finder/finder_search.h"
#include "circle_finder/radius_profile.h"
#include "circle_finder/sphere_outline.h"

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {
namespace {

// How sure the finder must be: the whole frame is searched with the
// stricter bar, since the best of many places can look like a circle by chance.
constexpr float SuggestBar = 0.5f;

struct Bars {
    float clarityLow;             // rim clarity at which confidence starts
    float clarityHigh;            // and at which it is whole
    float fleckShare = 1.0f;      // both raised this many times for a small circle or a lit outline
    bool texturedGround = false;  // a small circle must stand out of the ground around it
    float tinyShare = 1.0f;       // both raised this many times for a tiny circle
};
// Searched over the whole frame, a circle under TinyRadius must be half as
// clear again: its few rim pixels make a speck of any ground look round (the
// tips and gaps of soft grass passed at radius 2 to 4; on fresh crops of
// grass, false suggestions 2.8 to 0.9 %; no round object of the tuning frames
// or a fresh probe lost below 1.75 times). Near the prior a tracked object
// is known to be there.
constexpr float TinyRadius = 4.0f;
constexpr float TinyShare = 1.5f;
constexpr Bars WholeFrameBars{40.0f, 60.0f, 1.0f, false, TinyShare};
constexpr Bars NearPriorBars{35.0f, 50.0f};
// Textured ground (a frame with at least TexturedGroundVoters strong edges)
// throws up small round flecks, and there an outline whose senses change,
// summed by its eighths' sizes, adds up the texture as well: searched over
// the whole frame, a circle under FleckRadius or such an outline must be
// clearer. (On fresh crops of the tuning photographs, a fifth of the false
// suggestions were such circles between the two bars; on plain ground, a
// small faint disc is no fleck; the bar alone changes nothing on the tuning
// frames between 10 and 12 pixels, where flecks that the next rule catches
// still lie.) Nor is a disc on texture, whose rim stands out of the ground
// just outside it: a small circle whose rim's edges are not FleckStandOut
// times as strong as the ground's is a fleck of it, however clear (on fresh
// crops of the tuning photographs, a quarter of the false suggestions left;
// no round object of the tuning frames was lost below 2).
// An outline whose senses change adds up the texture's edges whatever their
// sense, and must stand out LitFleckStandOut times (posts and gaps in the
// moss passed so, a third of the sure false suggestions left; no lit sphere
// of the tuning frames or a fresh probe lost below 2.4).
constexpr Bars TexturedGroundBars{WholeFrameBars.clarityLow, WholeFrameBars.clarityHigh, 1.25f, true, TinyShare};
constexpr int TexturedGroundVoters = 250;
constexpr float FleckRadius = 12.0f;
constexpr float FleckStandOut = 1.8f;
constexpr float LitFleckStandOut = 2.0f;

constexpr float CoverageLow = 0.55f;
constexpr float CoverageHigh = 0.8f;
// A sphere lit from one side casts its shadow against its own dark side,
// where no rim shows: an outline that is brighter than the ground on one side
// and darker on the other may lack that much more.
constexpr float ShadowedCoverageLow = 0.45f;
constexpr float ShadowedCoverageHigh = 0.6f;
// A sphere lit from one side whose lit half has the ground's shade shows its
// rim on its dark half alone, all of one sense: where that rim lies on the
// circle as closely as a drawn one (its two- to four-fold ripple at most
// TrueArcLobes pixels, its spread at most TrueArcRoundness of the roundness
// limit below), it may lack as much of its rim as a lit outline. A chance
// arc of texture or relief does not lie so closely on a circle.
constexpr float TrueArcLobes = 0.15f;
constexpr float TrueArcRoundness = 0.45f;
constexpr float LeastVisibleShare = 0.22f;
// An object cut by the frame's edge is clearly visible when a third of its
// rim shows.
constexpr float ShownRimLow = 1.0f / 3.0f;
// A rim may wander this far from a true circle (as a share of its radius, at
// least a pixel) and still be called round; confidence is whole up to 0.8 of it.
constexpr float RoundnessShare = 0.06f;
constexpr float RoundnessFloor = 1.0f;
// Confidence falls from whole to none as the spread grows from
// RoundnessWhole to RoundnessNone times that limit.
constexpr float RoundnessWhole = 0.8f;
constexpr float RoundnessNone = 1.2f;
// A faint small rim (clarity under FaintClarity, radius under FleckRadius)
// must lie on its circle more closely: from FaintRoundnessWhole to
// FaintRoundnessNone times the limit. Each sector takes the strongest edge
// near the rim, and beside a faint rim on ground with edges of its own (rock,
// foliage, grass) that is often the ground's: a speck of such ground spreads
// over most of the limit, while a faint small object on its own ground lies
// closer (no round object of the tuning frames spread over 0.7 of it; on
// fresh crops of woodland, rock and meadow photographs, false suggestions
// fell from 5.2 to 2.1 %).
constexpr float FaintClarity = 200.0f;
constexpr float FaintRoundnessWhole = 0.65f;
constexpr float FaintRoundnessNone = 0.8f;
// Two-, three- or four-fold ripples of the rim (ellipses, triangles,
// rectangles), in pixels: whole confidence up to the first, none from the
// second. A short arc tells ripples from a slightly wrong circle less well:
// both grow by up to ShortArcAllowance more as the rim's hidden share grows.
constexpr float LobesFine = 0.5f;
constexpr float LobesTooMany = 0.75f;
constexpr float ShortArcAllowance = 1.5f;
// The rim's direction may turn from the circle's by this much (radians, over
// what noise alone turns it: about TwistNoise / clarity) and still be called
// round: a whole rim this much, a short arc (half the rim or less, where the
// fitted circle follows the arc's own curve) less. None from these, whole
// confidence up to TwistRamp below them.
constexpr float TwistNoise = 6.0f;
constexpr float TwistTooMuchWhole = 0.21f;
constexpr float TwistTooMuchShort = 0.09f;
constexpr float TwistRamp = 0.03f;
constexpr float ShortArcShare = 0.5f;
// A lit outline's direction turns more where the shading edge meets it.
constexpr float ShadowedTwistAllowance = 0.05f;
// A circle cut by the frame's edge shows a short arc, whose rim's direction
// is turned where a cut neighbour touches it or a coin's relief runs close
// inside it, while its place is not: where the rim lies round to within
// RoundArcLobes (its two- to four-fold ripple, pixels) and is there along at
// least RoundArcCoverage of the arc, its direction is not held against it.
// (On the tuning frames that lets right cut coins pass and no wrong circle:
// the wrong fits lie further off in place.)
constexpr float RoundArcCoverage = 0.9f;
constexpr float RoundArcLobes = 0.25f;
// Likewise a lit sphere's outline, wholly inside the frame: its shadow
// meets its dark side, and where the shadow's sides and the shading edge run
// into the outline the rim's direction turns, while its place stays round.
// Where the rim's ripple is at most LitRoundLobes (pixels) and its spread at
// most LitRoundShare of the roundness limit, its direction is not held
// against it. (On the tuning frames the wrong lit readings that fail on
// direction alone ripple or spread more.) Below LitRoundLeastRadius a rim
// holds too few pixels for its lack of ripple to tell: a fleck of foliage,
// dark on one side and light on the other, can lie as round.
constexpr float LitRoundLobes = 0.4f;
constexpr float LitRoundShare = 0.7f;
constexpr float LitRoundLeastRadius = 8.0f;
// The other way round: a large circle's rim is weighed over a wide look (a
// quarter of its radius either side), and where a cut neighbour touches its
// arc, the sectors beside it find the neighbour's edge strongest, which reads
// as a ripple in the rim's place. A circle cut by the frame's edge of at
// least WideLookRadius whose rim runs straight along the circle itself
// (twist, over noise, at most StraightArcTwist) is not held to its place.
constexpr float WideLookRadius = 28.0f;
constexpr float StraightArcTwist = 0.05f;
// A fit whose own residuals leave its centre or radius this unsure (one
// standard deviation, pixels) cannot promise them to a pixel: whole
// confidence up to the first, none from the second.
constexpr float UnsureFine = 0.4f;
constexpr float UnsureTooMuch = 0.6f;
// A second, different circle this close in evidence makes the answer a guess.
constexpr float DistinctLead = 1.25f;
// Two circles are the same one when their centres and radii are within this
// share of the larger radius of each other (and within SameCircleFloor pixels).
constexpr float SameCircleShare = 0.25f;
constexpr float SameCircleFloor = 2.0f;

// Only the first few profiles in judging order are fitted and weighed: the
// others are further copies of them or weaker circles.
constexpr int MostJudged = 3;
// A profile this far below the clarity bar (as a share of it) is not fitted:
// fitting brings a rim's clarity up by much less (on the tuning frames no
// profile under half the bar was fitted to a circle that passed).
constexpr float HopelessShare = 0.5f;
// Once a circle wholly inside the frame passes surely, a profile under this
// share of its judging order is not fitted either: its fitted rim would have
// to be twice as clear to outrank it or to cut its lead, and judging it would
// cost a sure frame a fifth more time (on the tuning frames, the generated
// sets and the fresh probes no hit or wrong answer changed; a few answers
// moved by a pixel between two sure readings of one circle). Behind a sure
// circle cut by the frame's edge, which a whole circle or a neighbour more
// in view may still displace, only a profile under half that share is left
// out.
constexpr float BehindASureCircle = 0.5f;
constexpr float BehindASureCutCircle = 0.25f;
// Searched over the whole frame, a candidate centre with under this share of
// the best candidate's votes is not profiled: a circle it could stand for is
// in its own band's peaks with more votes, or too faint to be proposed (on the
// tuning frames and the fresh probes no hit lost; a twentieth less time on the
// real frames). Near the prior every candidate is, since the prior's own
// centre need win no vote.
constexpr float LeastVoteShare = 0.3f;
// How far the fit may move a rim from where the profile put it.
constexpr float FitDrift = 2.0f;
// The fitted circle is weighed on the pixels this much beyond the checks'
// own reach, so that a rim the fit placed half a pixel off is all seen.
constexpr float WeighMargin = 0.5f;

// Near a prior, centres within this share of its radius (and a few pixels),
// radii within these shares of its radius.
constexpr float PriorCentreShare = 0.4f;
constexpr float PriorCentreFloor = 4.0f;
constexpr float PriorRadiusLow = 0.7f;
constexpr float PriorRadiusHigh = 1.4f;
float PriorReach(float radius) { return std::max(PriorCentreFloor, PriorCentreShare * radius); }
// A tracked object moves and grows only a little from one frame to the next:
// its centre stays within the window its candidates are taken from, and its
// radius within this share of the prior's (and a pixel and a half). A circle
// found near the prior that ends up further from it is something else that
// happens to lie near where the object was (after a cut, or in a folder of
// unrelated frames): it gets no help from the prior's laxer bars, and the
// whole frame is searched as if there were no prior.
constexpr float TrackGrowthShare = 0.15f;
constexpr float TrackGrowthFloor = 1.5f;

float Ramp(float value, float low, float high) { return std::clamp((value - low) / (high - low), 0.0f, 1.0f); }

struct Judged {
    CircleModel model;
    CircleEvidence evidence;
    float confidence = 0.0f;
    float rank = 0.0f;
};

// Whether part of the circle's rim lies beyond the frame's edge.
bool CutByTheEdge(const CircleEvidence& evidence) { return evidence.visibleShare < 1.0f; }

// Whether the circle is one outline whose senses change around it (brighter
// than the ground on one side, darker on the other: a sphere lit from one side).
bool LitOutline(const CircleModel& model) { return model.edgeCount == 1 && model.edges[0].MixedSenses(); }

float Confidence(const CircleModel& model, const CircleEvidence& evidence, const Bars& bars) {
    if (evidence.visibleShare < LeastVisibleShare) return 0.0f;
    const float radius = model.OuterRadius();
    const float roundLimit = std::max(RoundnessFloor, RoundnessShare * radius);
    const bool faintAndSmall = radius < FleckRadius && evidence.clarity < FaintClarity;
    const float roundNone = faintAndSmall ? FaintRoundnessNone : RoundnessNone;
    const float roundWhole = faintAndSmall ? FaintRoundnessWhole : RoundnessWhole;
    const float round = Ramp(roundNone * roundLimit - evidence.roundness, 0.0f, (roundNone - roundWhole) * roundLimit);
    const float arcAllowance = 1.0f + ShortArcAllowance * (1.0f - evidence.visibleShare);
    const float lobes = Ramp(arcAllowance * LobesTooMany - evidence.lobes, 0.0f,
                             arcAllowance * (LobesTooMany - LobesFine));
    const bool lit = LitOutline(model);
    const float fleckShare = lit || radius < FleckRadius ? bars.fleckShare : 1.0f;
    const float barShare = radius < TinyRadius ? std::max(bars.tinyShare, fleckShare) : fleckShare;
    const float clear = Ramp(evidence.clarity, barShare * bars.clarityLow, barShare * bars.clarityHigh);
    const bool cut = CutByTheEdge(evidence);
    const bool wholeRimOnTheCircle =
        !cut && evidence.lobes <= TrueArcLobes && evidence.roundness <= TrueArcRoundness * roundLimit;
    const bool mayLackRim = lit || wholeRimOnTheCircle;
    const float covered = mayLackRim ? Ramp(evidence.coverage, ShadowedCoverageLow, ShadowedCoverageHigh)
                                     : Ramp(evidence.coverage, CoverageLow, CoverageHigh);
    const float twistLimit =
        TwistTooMuchShort + (TwistTooMuchWhole - TwistTooMuchShort) * Ramp(evidence.visibleShare, ShortArcShare, 1.0f) +
        (lit ? ShadowedTwistAllowance : 0.0f);
    const float twist = evidence.twist - TwistNoise / std::max(evidence.clarity, 1.0f);
    const bool cutArcRoundInPlace = cut && evidence.coverage >= RoundArcCoverage && evidence.lobes <= RoundArcLobes;
    const bool litOutlineRoundInPlace = lit && !cut && radius >= LitRoundLeastRadius &&
                                        evidence.lobes <= LitRoundLobes &&
                                        evidence.roundness <= LitRoundShare * roundLimit;
    const float straight =
        cutArcRoundInPlace || litOutlineRoundInPlace ? 1.0f : Ramp(twistLimit - twist, 0.0f, TwistRamp);
    const float sure = Ramp(UnsureTooMuch - model.uncertainty, 0.0f, UnsureTooMuch - UnsureFine);
    const bool wideCutArcStraight = cut && radius >= WideLookRadius && twist <= StraightArcTwist;
    const float inPlace = wideCutArcStraight ? 1.0f : std::min(round, lobes);
    return std::min({inPlace, clear, covered, straight, sure});
}

// A circle cut by the frame's edge is fitted to the arc in view alone. Where
// that arc has a gap (a cut neighbour touches it there, or its shadow runs
// into it), the fit may have followed the neighbour's or the shadow's edge a
// pixel or two off the rim and still pass every check: it is suggested, but
// not as a sure one. On an arc of ShortArcShare of the rim or less, one
// sector without its rim is such a gap; a longer arc holds the fit with one
// such sector, but not with more.
constexpr int GapsALongArcHolds = 1;
constexpr float GappedArcConfidence = 0.75f;
void HoldBackAGappedArc(Judged& judged) {
    const CircleEvidence& e = judged.evidence;
    const int gapsHeld = e.visibleShare > ShortArcShare ? GapsALongArcHolds : 0;
    if (CutByTheEdge(e) && e.gaps > gapsHeld) judged.confidence = std::min(judged.confidence, GappedArcConfidence);
}

// A circle under half the radius of a sure one is a speck beside or on it
// when the checks reject it outright (a coin's relief, a fleck of the
// ground), or when it lies on it, however sure (a ball's highlight): it is not
// what a person would mark instead, nor a rival that makes the answer a guess.
constexpr float SpeckShare = 0.5f;
bool SpeckSized(const CircleModel& small, const CircleModel& large) {
    return small.MarkedRadius() < SpeckShare * large.MarkedRadius();
}

// Of two round objects, the one a person would mark: one wholly inside the
// frame before one cut by its edge (when both pass the bar), then the clearer.
// A cut one this many times as clear as the whole one is still what the eye
// goes to: a bold half coin, not the small speck beside it; so is one merely
// clearer than a whole one under SpeckShare of its radius (a fleck of the
// ground or a star that passes).
constexpr float CutOutshines = 3.0f;

bool WhollyInsideAndSure(const Judged& j) { return j.confidence >= SuggestBar && !CutByTheEdge(j.evidence); }

bool Outshines(const Judged& cut, const Judged& whole) {
    const bool wholeIsASpeck = SpeckSized(whole.model, cut.model);
    return cut.confidence >= SuggestBar && cut.rank > (wholeIsASpeck ? 1.0f : CutOutshines) * whole.rank;
}
bool LiesOn(const CircleModel& small, const CircleModel& large) {
    return std::hypot(small.x - large.x, small.y - large.y) + small.MarkedRadius() <= large.MarkedRadius();
}
bool Speck(const Judged& speck, const Judged& sure) {
    return (speck.confidence <= 0.0f || LiesOn(speck.model, sure.model)) && sure.confidence >= SuggestBar &&
           SpeckSized(speck.model, sure.model);
}

bool DifferentCircles(const CircleModel& a, const CircleModel& b) {
    const float r = std::max(a.MarkedRadius(), b.MarkedRadius());
    const float near = std::max(SameCircleFloor, SameCircleShare * r);
    return std::hypot(a.x - b.x, a.y - b.y) > near || std::fabs(a.MarkedRadius() - b.MarkedRadius()) > near;
}

// Of two sure circles cut by the frame's edge, the one with clearly more of
// its rim in view is the object the frame shows, and the other its
// neighbour, unless that one outshines it. When the neighbour is the
// clearer, the answer is still a guess: its lead is under one. Two readings
// of one circle are no object and its neighbour: a worse reading a few
// pixels off may put more of its rim inside the frame, and is still the
// same object, judged by its rank.
constexpr float InViewMargin = 1.2f;
bool MoreInView(const Judged& a, const Judged& b) {
    return a.evidence.visibleShare > InViewMargin * b.evidence.visibleShare;
}
// How far the chosen circle's evidence is ahead of another's. Clarity is
// reckoned per length of rim in view: of two cut circles, the one chosen
// for showing clearly more of its rim is ahead by that much more rim.
float LeadOver(const Judged& chosen, const Judged& other) {
    const float lead = chosen.rank / other.rank;
    const bool bothCut = CutByTheEdge(chosen.evidence) && CutByTheEdge(other.evidence);
    return bothCut && MoreInView(chosen, other) ? lead * chosen.evidence.visibleShare / other.evidence.visibleShare
                                                : lead;
}

// A clear object that failed the checks is a rival to a sure cut one when
// it is at least this share of its rank (clarity times coverage), and when
// it lies beside it: centred no nearer than this share of its radius.
constexpr float MissedRivalShare = 0.5f;
constexpr float BesideShare = 0.35f;
bool Beside(const CircleModel& other, const CircleModel& model) {
    return std::hypot(other.x - model.x, other.y - model.y) >= BesideShare * model.MarkedRadius();
}

bool MarkedBefore(const Judged& a, const Judged& b) {
    if (Speck(b, a)) return true;
    if (Speck(a, b)) return false;
    const bool aWhole = WhollyInsideAndSure(a);
    if (aWhole != WhollyInsideAndSure(b)) return aWhole ? !Outshines(b, a) : Outshines(a, b);
    if (!aWhole && a.confidence >= SuggestBar && b.confidence >= SuggestBar && DifferentCircles(a.model, b.model)) {
        if (MoreInView(a, b)) return !Outshines(b, a);
        if (MoreInView(b, a)) return Outshines(a, b);
    }
    return a.rank > b.rank;
}

// Two readings within a pixel of each other (centre and radius) give the
// same answer: if either passes the checks, that answer is vouched for,
// whichever of them ranks higher.
constexpr float SameAnswerReach = 1.0f;
bool SameAnswer(const CircleModel& a, const CircleModel& b) {
    return std::hypot(a.x - b.x, a.y - b.y) <= SameAnswerReach &&
           std::fabs(a.MarkedRadius() - b.MarkedRadius()) <= SameAnswerReach;
}

// Two profiles read the same rim the same way: the same circle, and its rim
// taken as one edge or two, changing one sense all round or not. A lit
// sphere's profile from a centre a little towards the light reads its lit
// half and the shading edge as one rim of one sense; from its own centre, the
// outline whose senses change: both are fitted, and the better one is kept.
bool SameReading(const CircleModel& a, const CircleModel& b) {
    return !DifferentCircles(a, b) && a.edgeCount == b.edgeCount &&
           a.edges[0].MixedSenses() == b.edges[0].MixedSenses();
}

// What the finder promises: a centre within a pixel of the picture (the
// marking can only record one inside it) and a radius that rounds to one
// of SmallestRadius to LargestRadius.
constexpr float CentreOutside = 1.0f;
constexpr float RoundingReach = 0.5f;
bool KeepsThePromises(const CircleModel& model) {
    return model.x >= -CentreOutside && model.x <= GridWidth - 1 + CentreOutside && model.y >= -CentreOutside &&
           model.y <= GridHeight - 1 + CentreOutside && model.MarkedRadius() >= SmallestRadius - RoundingReach &&
           model.MarkedRadius() < LargestRadius + RoundingReach;
}

bool FollowsThePrior(const CircleModel& model, const TrailerCircle& prior) {
    const float radius = static_cast<float>(prior.radius);
    const float step = std::hypot(model.x - static_cast<float>(prior.x), model.y - static_cast<float>(prior.y));
    const float growth = std::fabs(model.MarkedRadius() - radius);
    return step <= PriorReach(radius) && growth <= std::max(TrackGrowthFloor, TrackGrowthShare * radius);
}

int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

TrailerCircle ToTrailer(const CircleModel& model) {
    return TrailerCircle{std::clamp(RoundHalfEven(model.x), 0, GridWidth - 1),
                         std::clamp(RoundHalfEven(model.y), 0, GridHeight - 1),
                         std::clamp(RoundHalfEven(model.MarkedRadius()), SmallestRadius, LargestRadius)};
}

struct RadiusRange {
    float smallest;
    float largest;
};

// A band's peak may belong to a circle somewhat outside the band's radii:
// the votes of a rim spread over neighbouring radii, so its profile looks
// this far (as shares of the band's ends, and a pixel) beyond them.
constexpr float BandReachDown = 0.7f;
constexpr float BandReachUp = 1.35f;

RadiusRange BandRange(int band) {
    return RadiusRange{std::max(BandReachDown * static_cast<float>(BandStart[band]) - 1.0f, 1.0f),
                       BandReachUp * static_cast<float>(BandStart[band + 1] - 1) + 1.0f};
}

// A profile read from one candidate centre, and the radii it was read over.
struct Reading {
    ProfiledCircle circle;
    RadiusRange range;
    float order = 0.0f;  // the larger, the earlier it is judged
};

// Profiles are judged in the order of their rim's whole change (clarity
// times the root of the radius): clarity alone, a change against the root of
// its rim's length, puts a small speck of texture before a large faint rim
// that the checks would pass, and only the first few profiles are judged.
float JudgingOrder(const ProfiledCircle& circle) {
    return circle.clarity * std::sqrt(std::max(circle.model.MarkedRadius(), 1.0f));
}

// How far (as shares of the radius, and at least a pixel and a half) a lit
// sphere's own centre is looked for from a centre too near its light: the
// lower the light, the further.
constexpr std::array<float, 2> LitCentreShifts = {0.1f, 0.2f};
constexpr float LeastLitCentreShift = 1.5f;
// A circle that nearly passed may have been read from a centre a pixel off:
// the profile's radius and the pixels the fit starts from follow the centre,
// and a shaded rim's fit can settle on its shading edge instead of its
// outline. It is read again from this far (as a share of its radius, and at
// least a pixel) towards its weak side. A rim smaller than LeastNudgedRadius
// has no shading band to settle on, and a pixel moves it too far: a
// highlight's speck would pass for the sphere.
constexpr float NudgeShare = 0.05f;
constexpr float LeastNudge = 1.0f;
constexpr float LeastNudgedRadius = 6.0f;
// A lit half and its shading edge make one smooth arc: a failed rim that
// turns more than this (a stroke of texture), or one smaller than
// LeastNudgedRadius, is not read again as a lit sphere from nearer its weak
// side. (On the tuning frames every lit reading that passed came from a rim
// turning 0.38 or less, of 6.7 pixels or more; the others cost a frame with
// nothing round in it two profiles each.)
constexpr float LitHalfMostTwist = 0.45f;

bool TurnsNoMoreThanALitHalf(const Judged& judged) { return judged.evidence.twist <= LitHalfMostTwist; }

bool MayBeALitHalf(const Judged& judged) {
    return TurnsNoMoreThanALitHalf(judged) && judged.model.MarkedRadius() >= LeastNudgedRadius;
}
// A sphere's outline found this far (pixels) from the fitted edge's centre,
// or whose colour edges and feet put its centre this far apart, is
// suggested at most this sure: where the answer may be a pixel or two off.
constexpr float SurestOutlineMove = 1.4f;
// Nor is one whose feet alone would move its centre this far: its shadow
// touches its dark side, and where the one ends and the other begins cannot
// be seen (on fresh balls most of the sure wrong answers, taken a pixel or
// two small towards the light).
constexpr float ShadowTouchingLean = 0.85f;
constexpr float FarMovedConfidence = 0.75f;
// A coin's raised rim or a ball's shading gives edges a few pixels inside
// the outline, and a shadow or a neighbour one outside it: the fit, started
// from the profile's clearest edge, can stay on the wrong one or settle
// where they pull it together. So it is started again from the same centre's
// clearest edge beyond and within the fitted radius: from AnotherRadiusGap
// (a share of the radius, at least a pixel and a half) up to
// AnotherRadiusReach times the radius away, when that edge is at least
// AnotherRadiusClarity as clear. Being a second guess at the circle, it is
// taken only when it passes a higher bar.
// Only the first miss in judging order is so read: two more profiles and
// fits for every miss would cost a frame with nothing round in it a fifth
// more time, for no circle the first miss's readings do not find. Nor is a
// miss under AnotherRadiusLeastClarity times the clarity bar, or one whose
// rim turns more than a lit half's (a stroke of texture): on the tuning
// frames no such miss was rescued so, and they are most of an empty frame's.
constexpr float AnotherRadiusGapShare = 0.06f;
constexpr float AnotherRadiusGapFloor = 1.5f;
constexpr float AnotherRadiusReach = 1.3f;
constexpr float AnotherRadiusClarity = 0.3f;
constexpr float AnotherRadiusBar = 0.75f;
constexpr float AnotherRadiusLeastClarity = 2.0f;

// The whole search, with its working memory.
struct Work final : Search {
    FinderAnswer Find(const FrameData& frame, const std::optional<TrailerCircle>& prior) override;
    const FinderDiagnosis& LastDiagnosis() const override { return diagnosis; }

    EdgeScratch scratch;
    EdgeMap map;
    EdgeSelection edges;
    VoteMaps votes;
    CentreCandidates candidates;
    RadiusProfile profile;
    std::array<Reading, MostCandidates + 1> profiled;
    int profiledCount = 0;
    // Per kept reading, the clearest other candidate's reading of the same
    // circle, if any: read from a centre a little elsewhere, it is fitted
    // only when the kept one nearly passed and nothing else did.
    std::array<Reading, MostCandidates + 1> twin;
    std::array<bool, MostCandidates + 1> hasTwin{};
    RimPoints rim;
    FinderDiagnosis diagnosis;

    // Whether the circle is a small fleck of textured ground: its rim stands
    // out of the ground just outside it no more than the ground's own edges.
    bool FleckOfTexture(const CircleModel& model, const Bars& bars) const {
        if (!bars.texturedGround || model.edgeCount != 1 || model.OuterRadius() >= FleckRadius) return false;
        return RimStandOut(map, model) < (LitOutline(model) ? LitFleckStandOut : FleckStandOut);
    }

    // The circle a candidate's profile proposes, fitted and weighed on the
    // support pixels near its rim alone.
    std::optional<Judged> JudgeOne(CircleModel model, const Bars& bars) {
        const float fitReach = RimReach + FitDrift;
        GatherAnnulus(edges.support, model.x, model.y, model.edges[0].radius - fitReach, model.OuterRadius() + fitReach,
                      rim);
        if (!FitCircle(rim, model) || !KeepsThePromises(model)) return std::nullopt;
        const float look = std::max(RimLook(model), RimReach) + WeighMargin;
        GatherAnnulus(edges.support, model.x, model.y, model.edges[0].radius - look, model.OuterRadius() + look, rim);
        Judged judged;
        judged.model = model;
        judged.evidence = WeighCircle(rim, model);
        judged.confidence = Confidence(model, judged.evidence, bars);
        if (judged.confidence > 0.0f && FleckOfTexture(model, bars)) judged.confidence = 0.0f;
        judged.rank = judged.evidence.clarity * judged.evidence.coverage;
        return judged;
    }

    void AddProfile(const Reading& found) {
        int at = profiledCount++;
        while (at > 0 && profiled[at - 1].order < found.order) {
            profiled[at] = profiled[at - 1];
            --at;
        }
        profiled[at] = found;
    }

    // The radius profile within the radius range of every candidate with at
    // least `leastVoteShare` of the best one's votes, in judging order, one
    // per reading of a circle.
    void ProfileCandidates(RadiusRange range, float leastVoteShare) {
        profiledCount = 0;
        for (int i = 0; i < candidates.count; ++i) {
            const CentreCandidate& c = candidates.items[i];
            if (c.score < leastVoteShare * candidates.items[0].score) continue;
            const RadiusRange band = BandRange(c.band);
            const float smallest = std::max(range.smallest, band.smallest);
            const float largest = std::min(range.largest, band.largest);
            if (smallest > largest) continue;
            const auto found = ProfileCircle(edges.support, c.x, c.y, smallest, largest, profile);
            if (!found) continue;
            AddProfile(Reading{*found, RadiusRange{smallest, largest}, JudgingOrder(*found)});
        }
        int kept = 0;
        for (int i = 0; i < profiledCount; ++i) {
            int seen = -1;
            for (int k = 0; k < kept && seen < 0; ++k) {
                if (SameReading(profiled[k].circle.model, profiled[i].circle.model)) seen = k;
            }
            if (seen < 0) {
                hasTwin[kept] = false;
                profiled[kept++] = profiled[i];
            } else if (!hasTwin[seen]) {
                hasTwin[seen] = true;
                twin[seen] = profiled[i];
            }
        }
        profiledCount = kept;
    }

    // A rim of one sense may be a lit sphere's lit half and shading edge,
    // read from a centre too near the light: the first reading of a changing
    // sense from a little way towards its weak side, if any.
    std::optional<ProfiledCircle> LitReading(const Reading& reading) {
        const ProfiledCircle& circle = reading.circle;
        if (circle.weakX == 0.0f && circle.weakY == 0.0f) return std::nullopt;
        const float radius = circle.model.edges[0].radius;
        for (float share : LitCentreShifts) {
            const float shift = std::max(share * radius, LeastLitCentreShift);
            const auto found = ProfileCircle(edges.support, circle.model.x + shift * circle.weakX,
                                             circle.model.y + shift * circle.weakY, reading.range.smallest,
                                             reading.range.largest, profile);
            if (found && LitOutline(found->model)) return found;
        }
        return std::nullopt;
    }

    // A rim of one sense read again from a pixel or so towards its weak side,
    // or nothing for a rim whose senses change, a ring or a small rim.
    std::optional<ProfiledCircle> NudgedReading(const Reading& reading) {
        const ProfiledCircle& circle = reading.circle;
        if (circle.weakX == 0.0f && circle.weakY == 0.0f) return std::nullopt;
        const float radius = circle.model.edges[0].radius;
        if (radius < LeastNudgedRadius) return std::nullopt;
        const float nudge = std::max(NudgeShare * radius, LeastNudge);
        return ProfileCircle(edges.support, circle.model.x + nudge * circle.weakX, circle.model.y + nudge * circle.weakY,
                             reading.range.smallest, reading.range.largest, profile);
    }

    // The checks weigh the edge where it shows; what is marked is the
    // outline, which on a sphere lies beyond it. Only the chosen circle is
    // so moved: the move is too small to change which circle is chosen.
    // The checks vouch for the edge, not for the outline: a centre moved far
    // (the rim's feet disagree much about where the sphere ends), one that
    // its colour edges and its feet would move to places far apart, or one
    // whose feet lean far towards a shadow, is suggested, but not as a sure
    // one.
    void MoveToOutline(Judged& judged) {
        const OutlineMove move = SphereOutline(edges.support, judged.model, rim);
        CircleModel outline = judged.model;
        outline.x += move.x;
        outline.y += move.y;
        outline.edges[0].radius += move.radius;
        if (!KeepsThePromises(outline)) return;
        judged.model = outline;
        if (std::hypot(move.x, move.y) > SurestOutlineMove || move.leanDisagreement > SurestOutlineMove ||
            move.feetLean > ShadowTouchingLean) {
            judged.confidence = std::min(judged.confidence, FarMovedConfidence);
        }
    }

    // Keeps the judged circle as the best or the next different one. Of two
    // readings that give the same answer, one that passes stands for it
    // rather than one that fails, however that one ranks.
    static void Consider(const std::optional<Judged>& judged, std::optional<Judged>& best, std::optional<Judged>& second) {
        if (!judged) return;
        if (best && best->confidence < SuggestBar && judged->confidence >= SuggestBar &&
            SameAnswer(best->model, judged->model)) {
            best = judged;
            return;
        }
        if (!best || MarkedBefore(*judged, *best)) {
            if (best && DifferentCircles(best->model, judged->model)) second = best;
            best = judged;
        } else if (DifferentCircles(best->model, judged->model) && !Speck(*judged, *best) &&
                   (!second || MarkedBefore(*judged, *second))) {
            second = judged;
        }
    }

    // A clear circle that failed the checks, or passed them without being
    // sure, as fitted and weighed, and the reading it came from.
    struct NearMiss {
        int reading = 0;
        Judged judged;
        bool Failed() const { return judged.confidence < SuggestBar; }
        // Only a circle with some confidence (it failed by a little, or
        // passed unsure) is worth a profile of its own nudged centre.
        bool WorthNudging() const { return judged.confidence > 0.0f; }
        bool WorthAnotherRadius(const Bars& bars) const {
            return judged.evidence.clarity >= AnotherRadiusLeastClarity * bars.clarityLow &&
                   TurnsNoMoreThanALitHalf(judged);
        }
    };
    std::array<NearMiss, MostCandidates + 1> nearMisses;
    int nearMissCount = 0;

    // A reading of a missed circle taken again: kept if it passes the bar as
    // the same circle; whether it was.
    static bool TakeRescue(const std::optional<Judged>& again, const CircleModel& missed, float bar,
                           std::optional<Judged>& best, std::optional<Judged>& second) {
        if (!again || again->confidence < bar || DifferentCircles(again->model, missed)) return false;
        Consider(again, best, second);
        return true;
    }

    // The miss's centre read again beyond its fitted radius and within it;
    // whether one of those readings passed as the same circle.
    bool RescueByAnotherRadius(const NearMiss& miss, const Bars& bars, std::optional<Judged>& best,
                               std::optional<Judged>& second) {
        const Reading& reading = profiled[miss.reading];
        const CircleModel& fitted = miss.judged.model;
        const float r = fitted.MarkedRadius();
        const float gap = std::max(AnotherRadiusGapFloor, AnotherRadiusGapShare * r);
        const std::array<RadiusRange, 2> sides = {
            RadiusRange{r + gap, std::min(reading.range.largest, r * AnotherRadiusReach)},
            RadiusRange{std::max(reading.range.smallest, r / AnotherRadiusReach), r - gap}};
        for (const RadiusRange& side : sides) {
            if (side.smallest > side.largest) continue;
            const auto other = ProfileCircle(edges.support, fitted.x, fitted.y, side.smallest, side.largest, profile);
            if (!other || other->clarity < AnotherRadiusClarity * reading.circle.clarity) continue;
            if (TakeRescue(JudgeOne(other->model, bars), fitted, AnotherRadiusBar, best, second)) return true;
        }
        return false;
    }

    // Only when no circle passed surely: the same circle read from another
    // centre, another candidate's or one nudged a pixel towards the rim's
    // weak side (where a shaded sphere's centre lies from the one its lit
    // half suggests), or, for the first miss, at another radius, is taken if
    // it passes. A reading that passes as a different circle is not this
    // one's rescue, and is left out.
    void RescueNearMiss(const NearMiss& miss, bool firstMiss, const Bars& bars, std::optional<Judged>& best,
                        std::optional<Judged>& second) {
        const auto take = [&](const std::optional<Judged>& again) {
            return TakeRescue(again, miss.judged.model, SuggestBar, best, second);
        };
        if (hasTwin[miss.reading] && take(JudgeOne(twin[miss.reading].circle.model, bars))) return;
        if (firstMiss && miss.WorthAnotherRadius(bars) && RescueByAnotherRadius(miss, bars, best, second)) return;
        if (!miss.WorthNudging()) return;
        if (const auto nudged = NudgedReading(profiled[miss.reading])) take(JudgeOne(nudged->model, bars));
    }

    // Whether the circle lies wholly inside a clear circle that failed, at
    // under SpeckShare of its radius, whose rim is there all round but for
    // what a sphere's own shadow or dark side may hide (at least
    // ShadowedCoverageLow of it, so that it failed in shape, not by being a
    // chance arc), and that shows at least ShownRimLow of its whole rim (an
    // object cut by the frame's edge, not an arc mostly beyond it that takes
    // in a ball or a coin and its shadow): a ball's highlight, a coin's ring
    // of relief.
    bool LiesOnAMissedObject(const CircleModel& model) const {
        for (int k = 0; k < nearMissCount; ++k) {
            if (!nearMisses[k].Failed()) continue;
            const Judged& missed = nearMisses[k].judged;
            const bool rimAllRound = missed.evidence.coverage >= ShadowedCoverageLow &&
                                     missed.evidence.coverage * missed.evidence.visibleShare >= ShownRimLow;
            if (rimAllRound && SpeckSized(model, missed.model) && LiesOn(model, missed.model)) {
                return true;
            }
        }
        return false;
    }

    // Whether a circle cut by the frame's edge has beside it a clear object
    // that failed the checks but shows clearly more of its rim (rim there
    // all round its visible part, at least half as clear, no speck): the
    // object a person would mark may be that one, which could not be vouched
    // for, and the sure neighbour is then only a guess. A failed circle
    // centred well within the sure one (within BesideShare of its radius)
    // is no neighbour but a worse reading of the same object, from a centre
    // a few pixels off.
    bool BesideAMissedObjectMoreInView(const Judged& cut) const {
        if (!CutByTheEdge(cut.evidence)) return false;
        for (int k = 0; k < nearMissCount; ++k) {
            if (!nearMisses[k].Failed()) continue;
            const Judged& missed = nearMisses[k].judged;
            if (MoreInView(missed, cut) && missed.evidence.coverage >= CoverageLow &&
                missed.rank >= MissedRivalShare * cut.rank &&
                !SpeckSized(missed.model, cut.model) &&
                DifferentCircles(missed.model, cut.model) && Beside(missed.model, cut.model)) {
                return true;
            }
        }
        return false;
    }

    // Whether the i-th profile is of a circle no earlier profile was of.
    bool IsNewCircle(int i) const {
        for (int k = 0; k < i; ++k) {
            if (!DifferentCircles(profiled[k].circle.model, profiled[i].circle.model)) return false;
        }
        return true;
    }

    // The best circle among the candidates within the radius range, and how far
    // ahead of the next different one it is.
    std::optional<Judged> Judge(RadiusRange range, const Bars& bars, float leastVoteShare) {
        ProfileCandidates(range, leastVoteShare);
        std::optional<Judged> best;
        std::optional<Judged> second;
        int circlesJudged = 0;
        nearMissCount = 0;
        float leastOrder = 0.0f;  // below it, behind the first sure circle, nothing is fitted
        for (int i = 0; i < profiledCount; ++i) {
            if (profiled[i].order < leastOrder) break;
            // A profile too faint for its fitted rim ever to reach the bar is
            // not fitted; one later in the order may still be clearer.
            const ProfiledCircle& circle = profiled[i].circle;
            if (circle.clarity < HopelessShare * bars.clarityLow) continue;
            if (IsNewCircle(i) && ++circlesJudged > MostJudged) break;
            const auto judged = JudgeOne(circle.model, bars);
            Consider(judged, best, second);
            if (judged && leastOrder == 0.0f && judged->confidence >= ConfidentThreshold) {
                const float behind = WhollyInsideAndSure(*judged) ? BehindASureCircle : BehindASureCutCircle;
                leastOrder = behind * profiled[i].order;
            }
            // A rim of one sense that passes surely is taken as it is read;
            // one too faint to pass is no lit sphere's bright half either.
            if (!judged || judged->confidence >= ConfidentThreshold || judged->evidence.clarity < bars.clarityLow) {
                continue;
            }
            // A clear circle that failed, or passed without being sure, may
            // have been read from a centre a pixel off (a sphere's lit part
            // and shading edge); it is read again from elsewhere if nothing
            // passes surely.
            nearMisses[nearMissCount++] = NearMiss{i, *judged};
            // Reading again is a rescue for a frame that has no sure whole
            // circle yet. Once an earlier profile gave one, a later profile's
            // lit reading would at most be a second circle behind it, and
            // reading it costs two more profiles for each such candidate.
            if (best && WhollyInsideAndSure(*best)) continue;
            if (!MayBeALitHalf(*judged)) continue;
            if (const auto lit = LitReading(profiled[i])) Consider(JudgeOne(lit->model, bars), best, second);
        }
        // A highlight or a ring of relief passing on an object that failed
        // is no answer: the object may still be rescued below.
        if (best && best->confidence >= SuggestBar && LiesOnAMissedObject(best->model)) {
            best.reset();
            second.reset();
        }
        // All are read again, so that two rescued circles still weigh
        // against each other.
        if (!best || best->confidence < ConfidentThreshold) {
            for (int k = 0; k < nearMissCount; ++k) RescueNearMiss(nearMisses[k], k == 0, bars, best, second);
        }
        if (best && best->confidence >= SuggestBar && BesideAMissedObjectMoreInView(*best)) best->confidence = 0.0f;
        // A circle that will not be proposed need not be moved.
        if (best && best->confidence >= SuggestBar) MoveToOutline(*best);
        if (best) HoldBackAGappedArc(*best);
        float lead = 0.0f;
        // A whole circle chosen over a clearer cut one is still a guess: its
        // lead is under one, and it is not proposed.
        if (best && second && second->confidence > 0.0f && !Speck(*second, *best)) {
            lead = LeadOver(*best, *second);
            best->confidence *= Ramp(lead, 1.0f, DistinctLead);
        }
        diagnosis = FinderDiagnosis{};
        if (best) {
            const CircleEvidence& e = best->evidence;
            diagnosis = FinderDiagnosis{true,         best->model.x,  best->model.y, best->model.MarkedRadius(),
                                        e.clarity,    e.coverage,     e.roundness,   e.lobes,
                                        best->model.uncertainty, e.twist, e.visibleShare, lead, best->confidence};
        }
        return best;
    }
};

FinderAnswer Work::Find(const FrameData& frame, const std::optional<TrailerCircle>& prior) {
    const UpperVectorHalvesCleared cleared;
    BuildEdgeMap(frame, scratch, map);
    SelectEdgePoints(map, edges);
    CastVotes(edges.voters, votes);

    const bool priorUsable = prior && IsInsideFrame(prior->x, prior->y) && prior->radius >= SmallestRadius &&
                             prior->radius <= LargestRadius;
    if (priorUsable) {
        const float radius = static_cast<float>(prior->radius);
        CentreWindow window;
        window.x = static_cast<float>(prior->x);
        window.y = static_cast<float>(prior->y);
        window.reach = PriorReach(radius);
        window.smallestRadius = static_cast<int>(std::floor(PriorRadiusLow * radius));
        window.largestRadius = static_cast<int>(std::ceil(PriorRadiusHigh * radius));
        PickCentres(votes, window, candidates);
        // The prior's own centre is always a candidate: a faint circle that
        // stayed put need not win any vote.
        CentreCandidate own;
        own.x = window.x;
        own.y = window.y;
        own.band = 0;
        while (own.band + 1 < BandCount && BandStart[own.band + 1] <= prior->radius) ++own.band;
        InsistOnCandidate(own, candidates);
        const RadiusRange range{PriorRadiusLow * radius, PriorRadiusHigh * radius};
        const auto near = Judge(range, NearPriorBars, 0.0f);
        if (near && near->confidence >= SuggestBar && FollowsThePrior(near->model, *prior)) {
            return FinderAnswer{CircleSuggestion{ToTrailer(near->model), near->confidence}, true};
        }
    }
    PickCentres(votes, CentreWindow{}, candidates);
    const bool texturedGround = edges.voters.count >= TexturedGroundVoters;
    const auto found = Judge(RadiusRange{static_cast<float>(SmallestRadius), static_cast<float>(LargestRadius)},
                             texturedGround ? TexturedGroundBars : WholeFrameBars, LeastVoteShare);
    if (found && found->confidence >= SuggestBar) {
        return FinderAnswer{CircleSuggestion{ToTrailer(found->model), found->confidence}, false};
    }
    return FinderAnswer{};
}

}  // namespace

std::unique_ptr<Search> MakeSearch() { return std::make_unique<Work>(); }

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
