#include "circle_finder/sphere_outline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "circle_finder/circle_fit.h"

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {
namespace {

// The change across the rim summed by distance from the fitted edge, in
// half pixels from SphereLookInside inside to SphereLookOutside outside.
constexpr float SphereLookInside = 6.0f;
constexpr float SphereLookOutside = 5.0f;
constexpr float ShadingBinWidth = 0.5f;
constexpr int ShadingBins = static_cast<int>((SphereLookInside + SphereLookOutside) / ShadingBinWidth) + 1;
// The edge's own change is taken as the largest within this distance of it.
constexpr float ShadingPeakReach = 2.0f;
// Three bands inside the edge, a pixel and a half wide each, from
// ShadingDeepest inward of it: a sphere's change grows from each to the
// next, by at least these shares of the edge's own change (its shading
// steepens towards the limb); a band less than ShadingCoreShare of the
// radius from the centre is left out, and a rim whose middle band comes
// nearer the centre than ShadingSmallestShare of its radius is too small to tell.
constexpr float ShadingDeepest = 6.0f;
constexpr float ShadingBand = 1.5f;
constexpr float ShadingGrowsOuter = 0.04f;
constexpr float ShadingGrowsInner = 0.14f;
constexpr float ShadingCoreShare = 0.2f;
constexpr float ShadingSmallestShare = 0.3f;
// The outline lies ShadingToOutline pixels out for each share of the edge's
// change that the middle band holds beyond what the same band outside holds
// (a blurred edge spreads both ways alike), less ShadingUnbiased, and never
// more than ShadingMostBeyond; less than ShadingLeastBeyond is within the
// fit's own scatter, and the edge is left where it was fitted. Its centre
// still leans by the feet (below) when the middle band holds at least
// ShadingLeanShare of the edge's change: a sphere's shading, which holds a
// rim of one sense off the outline on its shadow side however little its
// radius is off, not a coin's faint relief.
constexpr float ShadingToOutline = 7.0f;
constexpr float ShadingUnbiased = 0.3f;
constexpr float ShadingMostBeyond = 2.5f;
constexpr float ShadingLeastBeyond = 0.3f;
constexpr float ShadingLeanShare = 0.07f;
// Each eighth of the rim's outer foot: where its change, smoothed over
// neighbouring bins, falls outward below FootShare of its own largest near
// the edge. The feet's one-fold lean about the fitted circle, from at least
// FewestFeet eighths inside the frame, moves the centre FootLeanGain times
// as far (the feet on the lit side lie a blur beyond the outline, so they
// lean less than the centre is off), at most FootMostMove pixels.
constexpr float FootShare = 0.3f;
constexpr int FewestFeet = 6;
constexpr float FootLeanGain = 1.5f;
constexpr float FootMostMove = 2.0f;
// A sphere's colour, unlike its brightness, does not fade into its shadow:
// where its edge's colour direction holds at least ColourShare of its
// change in chroma (Cb and Cr), the chroma's own edge in each eighth (the
// middle of its largest change from ColourLookFrom to ColourLookTo pixels
// of the fitted edge) shows where the outline lies, on the shadow side as
// on the lit side, and the centre leans by those edges instead of the feet.
// Their radius shows how far out the outline lies where the chroma steps
// at it; where the chroma fades with the shading instead, the shading's
// growth shows it: the outline lies at least as far out as either says.
constexpr float ColourShare = 0.25f;
constexpr float ColourLookFrom = -3.0f;
constexpr float ColourLookTo = 4.0f;
constexpr int ColourEdgeBins = 3;  // either side of the largest: an edge spreads over about 1.5 pixels

float BinOffset(int bin) { return static_cast<float>(bin) * ShadingBinWidth - SphereLookInside; }

// The mean of the bins whose offsets lie within [from, to] and at least
// `nearest` from the edge inward (an offset past the centre is no rim).
float BandMean(const std::array<float, ShadingBins>& bins, float from, float to, float nearest) {
    constexpr float Slack = 0.01f;
    float sum = 0.0f;
    int count = 0;
    for (int b = 0; b < ShadingBins; ++b) {
        const float offset = BinOffset(b);
        if (offset < from - Slack || offset > to + Slack || offset < nearest) continue;
        sum += bins[b];
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

using ShadingProfile = std::array<float, ShadingBins>;

// The offset of the profile's outer foot, or nothing when it has no change
// the edge's way near the edge or never falls below the share.
std::optional<float> OuterFoot(const ShadingProfile& bins) {
    ShadingProfile smooth{};
    for (int b = 0; b < ShadingBins; ++b) {
        smooth[b] = 0.25f * bins[std::max(b - 1, 0)] + 0.5f * bins[b] + 0.25f * bins[std::min(b + 1, ShadingBins - 1)];
    }
    int peak = -1;
    for (int b = 0; b < ShadingBins; ++b) {
        if (std::fabs(BinOffset(b)) <= ShadingPeakReach + 0.01f && (peak < 0 || smooth[b] > smooth[peak])) peak = b;
    }
    if (peak < 0 || !(smooth[peak] > 0.0f)) return std::nullopt;
    const float level = FootShare * smooth[peak];
    for (int b = peak; b < ShadingBins - 1; ++b) {
        if (smooth[b + 1] < level) return BinOffset(b) + ShadingBinWidth * (smooth[b] - level) / (smooth[b] - smooth[b + 1]);
    }
    return std::nullopt;
}

// Where the outline lies in each eighth inside the frame, as an offset from
// the fitted edge: nothing where that eighth does not show it.
using EighthOffsets = std::array<std::optional<float>, RimEighths>;

// The direction of an eighth's middle, as EighthOf counts them.
struct EighthMiddle {
    double cos;
    double sin;
};
EighthMiddle MiddleOf(int eighth) {
    const double angle = -std::numbers::pi + (eighth + 0.5) * (2.0 * std::numbers::pi / RimEighths);
    return {std::cos(angle), std::sin(angle)};
}

bool EighthInFrame(const CircleModel& model, int eighth) {
    const EighthMiddle middle = MiddleOf(eighth);
    const double px = model.x + model.edges[0].radius * middle.cos;
    const double py = model.y + model.edges[0].radius * middle.sin;
    return px >= 0.0 && py >= 0.0 && px <= GridWidth - 1 && py <= GridHeight - 1;
}

// The eighths' offsets as one circle: a least-squares fit of each offset to
// a + x cos + y sin of its eighth's middle direction, (a, x, y) being how far
// that circle's radius and centre lie from the fitted edge's; nothing from
// fewer than FewestFeet eighths.
struct OneFold {
    float radius = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    int eighths = 0;
};
std::optional<OneFold> FitOneFold(const EighthOffsets& offsets) {
    double c = 0.0, s = 0.0, cc = 0.0, cs = 0.0, ss = 0.0, f = 0.0, fc = 0.0, fs = 0.0;
    int used = 0;
    for (int e = 0; e < RimEighths; ++e) {
        if (!offsets[e]) continue;
        const EighthMiddle middle = MiddleOf(e);
        const double cosine = middle.cos;
        const double sine = middle.sin;
        ++used;
        c += cosine;
        s += sine;
        cc += cosine * cosine;
        cs += cosine * sine;
        ss += sine * sine;
        f += *offsets[e];
        fc += *offsets[e] * cosine;
        fs += *offsets[e] * sine;
    }
    if (used < FewestFeet) return std::nullopt;
    const double n = used;
    // Cramer's rule on [n c s; c cc cs; s cs ss] (a, x, y) = (f, fc, fs).
    const double det = n * (cc * ss - cs * cs) - c * (c * ss - cs * s) + s * (c * cs - cc * s);
    if (!(std::fabs(det) > 1.0e-9)) return std::nullopt;
    const double a = (f * (cc * ss - cs * cs) - c * (fc * ss - cs * fs) + s * (fc * cs - cc * fs)) / det;
    const double x = (n * (fc * ss - cs * fs) - f * (c * ss - cs * s) + s * (c * fs - fc * s)) / det;
    const double y = (n * (cc * fs - fc * cs) - c * (c * fs - fc * s) + f * (c * cs - cc * s)) / det;
    return OneFold{static_cast<float>(a), static_cast<float>(x), static_cast<float>(y), used};
}

// A centre's move, `gain` times the fit's, at most FootMostMove either way.
std::array<float, 2> Lean(const OneFold& fold, float gain) {
    return {std::clamp(gain * fold.x, -FootMostMove, FootMostMove), std::clamp(gain * fold.y, -FootMostMove, FootMostMove)};
}

// The eighths' outer feet, or nothing when too few show one.
std::optional<OneFold> Feet(const std::array<ShadingProfile, RimEighths>& eighths, const CircleModel& model) {
    EighthOffsets feet;
    for (int e = 0; e < RimEighths; ++e) {
        if (EighthInFrame(model, e)) feet[e] = OuterFoot(eighths[e]);
    }
    return FitOneFold(feet);
}

// The middle of an eighth's largest chroma change near the fitted edge, or
// nothing when it has none the edge's way.
std::optional<float> ColourEdge(const ShadingProfile& bins) {
    int peak = -1;
    for (int b = 0; b < ShadingBins; ++b) {
        const float offset = BinOffset(b);
        if (offset < ColourLookFrom - 0.01f || offset > ColourLookTo + 0.01f) continue;
        if (peak < 0 || bins[b] > bins[peak]) peak = b;
    }
    if (peak < 0 || !(bins[peak] > 0.0f)) return std::nullopt;
    float sum = 0.0f, moment = 0.0f;
    for (int b = std::max(peak - ColourEdgeBins, 0); b <= std::min(peak + ColourEdgeBins, ShadingBins - 1); ++b) {
        const float v = std::max(bins[b], 0.0f);
        sum += v;
        moment += v * BinOffset(b);
    }
    return moment / sum;
}

// The eighths' chroma edges as one circle, or nothing when too few show one.
std::optional<OneFold> ColourOutline(const std::array<ShadingProfile, RimEighths>& chroma, const CircleModel& model) {
    EighthOffsets edges;
    for (int e = 0; e < RimEighths; ++e) {
        if (EighthInFrame(model, e)) edges[e] = ColourEdge(chroma[e]);
    }
    return FitOneFold(edges);
}

// The edge's chroma direction: its colour direction's Cb and Cr parts, made
// a unit; nothing when they hold less than ColourShare of it.
std::optional<std::array<float, 2>> ChromaDirection(const CircleEdge& edge) {
    const float size = std::sqrt(edge.contrast[1] * edge.contrast[1] + edge.contrast[2] * edge.contrast[2]);
    if (!(size >= ColourShare)) return std::nullopt;
    return std::array<float, 2>{edge.contrast[1] / size, edge.contrast[2] / size};
}

// Each eighth's change across the rim, binned by distance from the fitted
// edge, from SphereLookInside inside to SphereLookOutside outside: in the
// edge's colour direction, and in its chroma direction when it has one.
void SumShadingByEighth(const SupportPoints& support, const CircleModel& model, RimPoints& band,
                        std::array<ShadingProfile, RimEighths>& eighths,
                        std::array<ShadingProfile, RimEighths>& chromaEighths) {
    const CircleEdge& edge = model.edges[0];
    const float radius = edge.radius;
    const auto chroma = ChromaDirection(edge);
    GatherAnnulus(support, model.x, model.y, radius - SphereLookInside, radius + SphereLookOutside, band);
    for (int n = 0; n < band.count; ++n) {
        const float dx = band.x[n] - model.x;
        const float dy = band.y[n] - model.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d == 0.0f) continue;  // the centre itself has no direction
        const float at = (d - radius + SphereLookInside) / ShadingBinWidth;
        const int bin = std::clamp(static_cast<int>(at), 0, ShadingBins - 2);
        const float upper = at - static_cast<float>(bin);
        const float ux = dx / d;
        const float uy = dy / d;
        const int e = EighthOf(dx, dy);
        const float change = ChangeAcross(band, n, ux, uy, edge);
        eighths[e][bin] += change * (1.0f - upper);
        eighths[e][bin + 1] += change * upper;
        if (!chroma) continue;
        const float chromaChange = (band.gradientX[1][n] * ux + band.gradientY[1][n] * uy) * (*chroma)[0] +
                                   (band.gradientX[2][n] * ux + band.gradientY[2][n] * uy) * (*chroma)[1];
        chromaEighths[e][bin] += chromaChange * (1.0f - upper);
        chromaEighths[e][bin + 1] += chromaChange * upper;
    }
}

// How far beyond the fitted edge the outline lies, from the whole rim's
// binned change (its largest near the edge is `peak`); 0 for a sphere whose
// outline is the fitted edge; nothing when the change does not grow towards
// the limb as a sphere's shading does, or grows too little to tell.
std::optional<float> RadiusBeyond(const ShadingProfile& bins, float radius, float peak) {
    const float middleInner = ShadingDeepest - ShadingBand;
    const float nearest = (ShadingCoreShare - 1.0f) * radius;
    const float deep = BandMean(bins, -ShadingDeepest, -ShadingDeepest + ShadingBand, nearest) / peak;
    const float middle = BandMean(bins, -middleInner, -middleInner + ShadingBand, nearest) / peak;
    const float near = BandMean(bins, -middleInner + ShadingBand, -middleInner + 2.0f * ShadingBand, nearest) / peak;
    if (middle - deep < ShadingGrowsOuter || near - middle < ShadingGrowsInner) return std::nullopt;
    // What a blur spreads outward, mirrored: only a change the edge's way.
    float outside = 0.0f;
    int counted = 0;
    for (int b = 0; b < ShadingBins; ++b) {
        const float offset = BinOffset(b);
        if (offset < middleInner - ShadingBand - 0.01f || offset > middleInner + 0.01f) continue;
        outside += std::max(bins[b], 0.0f);
        ++counted;
    }
    outside = counted > 0 ? outside / static_cast<float>(counted) / peak : 0.0f;
    const float inside = BandMean(bins, -middleInner, -middleInner + ShadingBand, -radius);
    const float beyond = ShadingToOutline * (inside / peak - outside) - ShadingUnbiased;
    if (beyond >= ShadingLeastBeyond) return std::min(beyond, ShadingMostBeyond);
    if (inside / peak >= ShadingLeanShare) return 0.0f;
    return std::nullopt;
}

// A circle too small for its shading to be read may still be a sphere whose
// dark side runs into its shadow: where its colour edges show all round, the
// outline lies where they do (never inside the fitted edge: a flat disc's
// colour edge is its edge).
OutlineMove SmallSphereOutline(const std::array<ShadingProfile, RimEighths>& chromaEighths, const CircleModel& model) {
    const auto colour = ColourOutline(chromaEighths, model);
    if (!colour || colour->eighths < RimEighths) return {};
    const auto lean = Lean(*colour, 1.0f);
    return OutlineMove{lean[0], lean[1], std::clamp(colour->radius, 0.0f, ShadingMostBeyond)};
}

}  // namespace

OutlineMove SphereOutline(const SupportPoints& support, const CircleModel& model, RimPoints& band) {
    if (model.edgeCount != 1 || model.edges[0].MixedSenses()) return {};
    std::array<ShadingProfile, RimEighths> eighths{};
    std::array<ShadingProfile, RimEighths> chromaEighths{};
    SumShadingByEighth(support, model, band, eighths, chromaEighths);
    const float radius = model.edges[0].radius;
    if (radius - (ShadingDeepest - ShadingBand) < ShadingSmallestShare * radius) {
        return SmallSphereOutline(chromaEighths, model);
    }
    ShadingProfile bins{};
    for (const ShadingProfile& eighth : eighths) {
        for (int b = 0; b < ShadingBins; ++b) bins[b] += eighth[b];
    }
    float peak = 0.0f;
    for (int b = 0; b < ShadingBins; ++b) {
        if (std::fabs(BinOffset(b)) <= ShadingPeakReach + 0.01f) peak = std::max(peak, bins[b]);
    }
    if (!(peak > 0.0f)) return {};
    const auto beyond = RadiusBeyond(bins, radius, peak);
    if (!beyond) return {};
    OutlineMove move{0.0f, 0.0f, *beyond};
    std::optional<std::array<float, 2>> colourLean, feetLean;
    if (const auto colour = ColourOutline(chromaEighths, model)) {
        colourLean = Lean(*colour, 1.0f);
        move.radius = std::clamp(colour->radius, move.radius, ShadingMostBeyond);
    }
    if (const auto feet = Feet(eighths, model)) {
        feetLean = Lean(*feet, FootLeanGain);
        move.feetLean = std::hypot((*feetLean)[0], (*feetLean)[1]);
    }
    if (const auto lean = colourLean ? colourLean : feetLean) {
        move.x = (*lean)[0];
        move.y = (*lean)[1];
    }
    if (colourLean && feetLean) {
        move.leanDisagreement = std::hypot((*colourLean)[0] - (*feetLean)[0], (*colourLean)[1] - (*feetLean)[1]);
    }
    return move;
}

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
