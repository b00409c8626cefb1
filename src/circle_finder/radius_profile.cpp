#include "circle_finder/radius_profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {
namespace {

// Bins summed for one edge: an edge's gradient spreads over about 1.5 pixels.
constexpr int EdgeBins = 3;

// A ring's second edge: how near the first, and how strong beside it.
constexpr float RingGapShare = 0.5f;
constexpr float RingGapFloor = 4.0f;
constexpr float RingPartnerStrength = 0.45f;
// A ring's edges change in opposite senses: the partner's change must point
// at least this far (as a cosine) against the first edge's colour direction.
constexpr float RingOppositeCosine = 0.5f;
// The profile looks this far either side of its radius range (pixels) so
// that an edge at either end still has its whole spread.
constexpr float ProfileMargin = 2.0f;
// The shortest rim length (pixels) a clarity is taken over: a tiny circle's
// few pixels would otherwise count as clear as a whole rim's.
constexpr float ShortestRim = 4.0f;

constexpr int RimSamples = 64;

// A rim whose eighths change in different senses (a sphere lit from one
// side) is judged by the eighths' sizes added regardless of sense, at this
// share: noise adds up that way too, by about the root of the eighths' count
// more than it does with its senses, so a rim of one sense keeps its signed sum.
constexpr float EitherSenseShare = 0.7f;

struct EdgeSum {
    std::array<float, ChannelCount> v{};
    float Length() const { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
};

EdgeSum SumAround(const ChannelBins& sum, int bin) {
    EdgeSum s;
    for (int b = std::max(bin - EdgeBins / 2, 0); b <= std::min(bin + EdgeBins / 2, ProfileBins - 1); ++b) {
        for (int c = 0; c < ChannelCount; ++c) s.v[c] += sum[c][b];
    }
    return s;
}

EdgeSum SumAround(const RadiusProfile& profile, int bin) { return SumAround(profile.sum, bin); }

float Dot(const std::array<float, ChannelCount>& a, const std::array<float, ChannelCount>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The edge's change at a bin: the whole rim's signed sum, or where the
// eighths disagree in sense, their sizes added (at EitherSenseShare).
struct RimChange {
    float size = 0.0f;
    bool mixedSenses = false;
};

RimChange ChangeAt(const RadiusProfile& profile, int bin) {
    const float signedSize = profile.signedSize[bin];
    const float eitherSense = EitherSenseShare * profile.eitherSenseSize[bin];
    return eitherSense > signedSize ? RimChange{eitherSense, true} : RimChange{signedSize, false};
}

static_assert(EdgeBins == 3, "an edge's sum is taken over a bin and its two neighbours");

// The length of sums' edge-wide change at every bin in use but the first and last
// (which no edge is placed at), in straight loops over bins.
void EdgeSizes(const ChannelBins& sum, int bins, std::array<float, ProfileBins>& squares,
               std::array<float, ProfileBins>& size) {
    std::fill_n(squares.begin(), bins, 0.0f);
    for (int c = 0; c < ChannelCount; ++c) {
        const float* s = sum[c].data();
        for (int b = 1; b < bins - 1; ++b) {
            const float t = (s[b - 1] + s[b]) + s[b + 1];
            squares[b] += t * t;
        }
    }
    for (int b = 0; b < bins; ++b) size[b] += std::sqrt(squares[b]);
}

void MeasureEdges(RadiusProfile& profile) {
    const int bins = profile.binsInUse;
    std::fill_n(profile.signedSize.begin(), bins, 0.0f);
    std::fill_n(profile.eitherSenseSize.begin(), bins, 0.0f);
    EdgeSizes(profile.sum, bins, profile.squares, profile.signedSize);
    for (const ChannelBins& eighth : profile.eighth) EdgeSizes(eighth, bins, profile.squares, profile.eitherSenseSize);
}

float BinRadius(int bin) { return static_cast<float>(bin) * ProfileBinWidth; }

// The bins a profile up to `largestRadius` is read at: its radii with the
// margin and an edge's spread beyond them, and a ring partner's reach.
int BinsInUse(float largestRadius) {
    const int last = static_cast<int>(largestRadius / ProfileBinWidth);
    const int partnerReach = static_cast<int>(std::max(RingGapFloor, RingGapShare * largestRadius) / ProfileBinWidth);
    const int marginBins = static_cast<int>(ProfileMargin / ProfileBinWidth);
    return std::min(last + std::max(partnerReach, marginBins) + EdgeBins + 1, ProfileBins);
}

void Accumulate(const SupportPoints& support, float x, float y, float smallestRadius, float largestRadius,
                RadiusProfile& profile) {
    const int bins = BinsInUse(largestRadius);
    profile.binsInUse = bins;
    for (auto& eighth : profile.eighth) {
        for (auto& channel : eighth) std::fill_n(channel.begin(), bins, 0.0f);
    }
    const float inner = std::max(smallestRadius - ProfileMargin, 0.0f);
    const float outer = std::min(largestRadius + ProfileMargin, BinRadius(ProfileBins - 2));
    const float inner2 = inner * inner;
    const float outer2 = outer * outer;
    // Only the points within reach of the centre, row by row: first their
    // distances and radial gradients in straight passes (several points at a
    // time), then only those in range are binned.
    PointRuns runs;
    const int runCount = PointRunsNear(support, x, y, outer, runs);
    int k = 0;
    for (int r = 0; r < runCount; ++r) {
        for (int n = runs[r].begin; n < runs[r].end; ++n, ++k) {
            const float dx = support.x[n] - x;
            const float dy = support.y[n] - y;
            const float d2 = dx * dx + dy * dy;
            const float d = std::sqrt(d2);
            const float inverse = 1.0f / d;
            profile.distance2[k] = d2;
            profile.at[k] = d * (1.0f / ProfileBinWidth);
            for (int c = 0; c < ChannelCount; ++c) {
                profile.radial[c][k] = (support.gradientX[c][n] * dx + support.gradientY[c][n] * dy) * inverse;
            }
        }
    }
    k = 0;
    for (int r = 0; r < runCount; ++r) {
        for (int n = runs[r].begin; n < runs[r].end; ++n, ++k) {
            const float d2 = profile.distance2[k];
            if (d2 < inner2 || d2 > outer2 || d2 == 0.0f) continue;
            const float at = profile.at[k];
            const int bin = static_cast<int>(at);
            const float upper = at - static_cast<float>(bin);
            ChannelBins& sum = profile.eighth[EighthOf(support.x[n] - x, support.y[n] - y)];
            for (int c = 0; c < ChannelCount; ++c) {
                const float radial = profile.radial[c][k];
                sum[c][bin] += radial * (1.0f - upper);
                sum[c][bin + 1] += radial * upper;
            }
        }
    }
    for (int c = 0; c < ChannelCount; ++c) std::copy_n(profile.eighth[0][c].begin(), bins, profile.sum[c].begin());
    for (int e = 1; e < RimEighths; ++e) {
        for (int c = 0; c < ChannelCount; ++c) {
            for (int b = 0; b < bins; ++b) profile.sum[c][b] += profile.eighth[e][c][b];
        }
    }
    MeasureEdges(profile);
}

// How clearly an edge at this bin stands above noise: the summed gradient
// against the square root of the rim's length.
float Clarity(const RadiusProfile& profile, int bin, float x, float y) {
    const float length = std::max(VisibleRimLength(x, y, BinRadius(bin)), ShortestRim);
    return ChangeAt(profile, bin).size / std::sqrt(length);
}

// The edge at a bin. Where its eighths disagree in sense, each takes the
// sense that agrees with the strongest eighth's, and the colour direction is
// their sum so turned.
CircleEdge MakeEdge(const RadiusProfile& profile, int bin) {
    CircleEdge edge;
    edge.radius = BinRadius(bin);
    EdgeSum s = SumAround(profile, bin);
    if (ChangeAt(profile, bin).mixedSenses) {
        std::array<EdgeSum, RimEighths> parts;
        int strongest = 0;
        for (int e = 0; e < RimEighths; ++e) {
            parts[e] = SumAround(profile.eighth[e], bin);
            if (parts[e].Length() > parts[strongest].Length()) strongest = e;
        }
        s = EdgeSum{};
        for (int e = 0; e < RimEighths; ++e) {
            edge.sense[e] = Dot(parts[e].v, parts[strongest].v) < 0.0f ? -1.0f : 1.0f;
            for (int c = 0; c < ChannelCount; ++c) s.v[c] += edge.sense[e] * parts[e].v[c];
        }
    }
    const float length = s.Length();
    for (int c = 0; c < ChannelCount; ++c) edge.contrast[c] = s.v[c] / length;
    return edge;
}

// A ring's stroke goes all round it, where a disc's shadow lies on one side
// only: in most eighths where the edge shows, the partner shows too, the
// other way and at RingEighthStrength of its size or more.
constexpr float RingEighthShowing = 0.3f;
constexpr float RingEighthStrength = 0.25f;
constexpr float RingAllRound = 0.75f;

bool PartnerAllRound(const RadiusProfile& profile, int bin, int partner) {
    std::array<EdgeSum, RimEighths> edge;
    float strongest = 0.0f;
    for (int e = 0; e < RimEighths; ++e) {
        edge[e] = SumAround(profile.eighth[e], bin);
        strongest = std::max(strongest, edge[e].Length());
    }
    int showing = 0;
    int partnered = 0;
    for (int e = 0; e < RimEighths; ++e) {
        const float size = edge[e].Length();
        if (!(size >= RingEighthShowing * strongest)) continue;
        ++showing;
        const EdgeSum other = SumAround(profile.eighth[e], partner);
        if (Dot(other.v, edge[e].v) < 0.0f && other.Length() >= RingEighthStrength * size) ++partnered;
    }
    return static_cast<float>(partnered) >= RingAllRound * static_cast<float>(showing);
}

// A ring's stroke lies on one ground, so its two edges' changes cancel, for
// each pixel of rim. A coin's outline with the dark band of its shadow
// outside it also shows two edges of opposite senses all round, but goes
// from one ground (the coin's face) to another: its changes are left this
// far from cancelling (as a share of the larger), or further.
constexpr float RingUnbalance = 0.15f;

bool StrokeOnOneGround(const RadiusProfile& profile, int bin, int partner) {
    const EdgeSum edge = SumAround(profile, bin);
    const EdgeSum partnerEdge = SumAround(profile, partner);
    EdgeSum edgePerPixel, partnerPerPixel, left;
    for (int c = 0; c < ChannelCount; ++c) {
        edgePerPixel.v[c] = edge.v[c] / BinRadius(bin);
        partnerPerPixel.v[c] = partnerEdge.v[c] / BinRadius(partner);
        left.v[c] = edgePerPixel.v[c] + partnerPerPixel.v[c];
    }
    return left.Length() <= RingUnbalance * std::max(edgePerPixel.Length(), partnerPerPixel.Length());
}

// The strongest bin near `bin` whose edge changes in the opposite sense.
std::optional<int> RingPartner(const RadiusProfile& profile, int bin, float x, float y, float clarity) {
    const CircleEdge edge = MakeEdge(profile, bin);
    const float gap = std::max(RingGapFloor, RingGapShare * edge.radius);
    const int reach = static_cast<int>(gap / ProfileBinWidth);
    std::optional<int> best;
    float bestClarity = RingPartnerStrength * clarity;
    for (int b = std::max(bin - reach, 1); b <= std::min(bin + reach, ProfileBins - 2); ++b) {
        if (std::abs(b - bin) < 2) continue;
        const EdgeSum s = SumAround(profile, b);
        const float length = s.Length();
        if (length <= 0.0f || Dot(s.v, edge.contrast) > -RingOppositeCosine * length) continue;
        const float c = Clarity(profile, b, x, y);
        if (c > bestClarity) {
            bestClarity = c;
            best = b;
        }
    }
    return best;
}

// Where the eighths' change at the bin is weakest: the opposite of their
// sizes summed as vectors pointing at the middle of each eighth.
std::array<float, 2> WeakSide(const RadiusProfile& profile, int bin) {
    static const auto middles = [] {
        std::array<std::array<float, 2>, RimEighths> m{};
        for (int e = 0; e < RimEighths; ++e) {
            const double angle = -std::numbers::pi + (e + 0.5) * std::numbers::pi / 4.0;
            m[e] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
        }
        return m;
    }();
    float x = 0.0f;
    float y = 0.0f;
    for (int e = 0; e < RimEighths; ++e) {
        const float size = SumAround(profile.eighth[e], bin).Length();
        x -= size * middles[e][0];
        y -= size * middles[e][1];
    }
    const float length = std::sqrt(x * x + y * y);
    if (!(length > 0.0f)) return {0.0f, 0.0f};
    return {x / length, y / length};
}

}  // namespace

float VisibleRimLength(float x, float y, float radius) {
    static const auto directions = [] {
        std::array<std::array<float, 2>, RimSamples> d{};
        for (int i = 0; i < RimSamples; ++i) {
            const double angle = 2.0 * std::numbers::pi * (i + 0.5) / RimSamples;
            d[i] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
        }
        return d;
    }();
    const float fullLength = 2.0f * std::numbers::pi_v<float> * radius;
    if (x - radius >= -0.5f && x + radius <= GridWidth - 0.5f && y - radius >= -0.5f && y + radius <= GridHeight - 0.5f) {
        return fullLength;
    }
    int inside = 0;
    for (const auto& d : directions) {
        const float px = x + radius * d[0];
        const float py = y + radius * d[1];
        if (px >= -0.5f && px <= GridWidth - 0.5f && py >= -0.5f && py <= GridHeight - 0.5f) ++inside;
    }
    return fullLength * static_cast<float>(inside) / RimSamples;
}

std::optional<ProfiledCircle> ProfileCircle(const SupportPoints& support, float x, float y, float smallestRadius,
                                         float largestRadius, RadiusProfile& profile) {
    Accumulate(support, x, y, smallestRadius, largestRadius, profile);
    const int first = std::max(static_cast<int>(std::ceil(smallestRadius / ProfileBinWidth)), 1);
    const int last = std::min(static_cast<int>(largestRadius / ProfileBinWidth), ProfileBins - 2);
    int bestBin = -1;
    float bestClarity = 0.0f;
    for (int b = first; b <= last; ++b) {
        const float c = Clarity(profile, b, x, y);
        if (c > bestClarity) {
            bestClarity = c;
            bestBin = b;
        }
    }
    if (bestBin < 0) return std::nullopt;
    CircleModel model;
    model.x = x;
    model.y = y;
    model.edgeCount = 1;
    model.edges[0] = MakeEdge(profile, bestBin);
    // A rim that changes sense around the circle is a lit object's outline, not a ring's stroke.
    if (model.edges[0].MixedSenses()) return ProfiledCircle{model, bestClarity};
    const auto partner = RingPartner(profile, bestBin, x, y, bestClarity);
    if (partner && PartnerAllRound(profile, bestBin, *partner) && StrokeOnOneGround(profile, bestBin, *partner)) {
        model.edgeCount = 2;
        const CircleEdge other = MakeEdge(profile, *partner);
        model.edges[0] = *partner < bestBin ? other : model.edges[0];
        model.edges[1] = *partner < bestBin ? MakeEdge(profile, bestBin) : other;
        return ProfiledCircle{model, bestClarity};
    }
    const auto weak = WeakSide(profile, bestBin);
    return ProfiledCircle{model, bestClarity, weak[0], weak[1]};
}

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
