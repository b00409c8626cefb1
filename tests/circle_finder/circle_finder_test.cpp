#include "circle_finder/circle_finder.h"

#include <gtest/gtest.h>

#include "circle_finder/centre_votes.h"
#include "circle_finder/edge_map.h"
#include "circle_finder/edge_points.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

#include "circle_finder/finder_scoring.h"
#include "circle_finder/frame_generator.h"
#include "circle_finder/real_set.h"

namespace zunar {
namespace {

using testing::Category;

struct Disc {
    double x, y, radius;
    int luma;
    double stroke = 0.0;  // a ring of this width, 0 for a disc
};

// A frame of one grey level with discs (or rings) of others, later ones over
// earlier ones, each edge anti-aliased by the share of each pixel it covers;
// chroma neutral.
FrameData DrawDiscs(int background, std::initializer_list<Disc> discs) {
    FrameData frame{};
    for (int y = 0; y < FrameHeight; ++y) {
        for (int x = 0; x < FrameWidth; ++x) {
            double luma = background;
            for (const Disc& disc : discs) {
                const double d = std::hypot(x - disc.x, y - disc.y);
                auto cover = [&](double r) { return std::clamp(r - d + 0.5, 0.0, 1.0); };
                const double a = disc.stroke > 0.0
                                     ? cover(disc.radius + disc.stroke / 2) - cover(disc.radius - disc.stroke / 2)
                                     : cover(disc.radius);
                luma += a * (disc.luma - luma);
            }
            const std::size_t base = RowBytes * static_cast<std::size_t>(y) + 2 * static_cast<std::size_t>(x);
            frame[base + 1] = static_cast<std::uint8_t>(std::lround(luma));
            // A pixel's first byte is its pair's Cb (even x) or Cr (odd x).
            frame[base] = 128;
        }
    }
    return frame;
}

FrameData DrawDisc(double cx, double cy, double radius, int background, int object, double stroke = 0.0) {
    return DrawDiscs(background, {Disc{cx, cy, radius, object, stroke}});
}

// Whether the answer suggests a circle within a pixel of the truth; when not,
// the failure names the circle it suggested.
::testing::AssertionResult SuggestsHit(const FinderAnswer& answer, const TrailerCircle& truth) {
    if (!answer.suggestion) return ::testing::AssertionFailure() << "no suggestion";
    const TrailerCircle& found = answer.suggestion->circle;
    if (testing::IsHit(found, truth)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "suggested " << found.x << " " << found.y << " " << found.radius;
}

FrameData Uniform(int luma) {
    FrameData frame{};
    for (std::size_t i = 0; i < SampleBytes; i += 2) {
        frame[i] = 128;
        frame[i + 1] = static_cast<std::uint8_t>(luma);
    }
    return frame;
}

TEST(CircleFinder, ProposesNothingOnFramesWithoutAnything) {
    struct Case {
        const char* name;
        FrameData frame;
    };
    FrameData full{};
    full.fill(255);
    const Case cases[] = {{"all zero", FrameData{}}, {"all 255", full}, {"mid grey", Uniform(128)}};
    CircleFinder finder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FinderAnswer answer = finder.Find(c.frame);
        EXPECT_FALSE(answer.suggestion.has_value());
        EXPECT_FALSE(answer.usedPrior);
    }
}

TEST(CircleFinder, FindsCrispDiscsAndRingsWhereTheyAreDrawn) {
    struct Case {
        const char* name;
        double x, y, radius, stroke;
        int background, object;
        TrailerCircle expected;
    };
    const Case cases[] = {
        {"bright disc on dark", 40.0, 30.0, 12.0, 0.0, 40, 200, {40, 30, 12}},
        {"dark disc on light", 70.3, 20.2, 7.2, 0.0, 220, 60, {70, 20, 7}},
        {"small disc", 12.0, 60.0, 3.0, 0.0, 30, 180, {12, 60, 3}},
        {"cut off at the left edge", 2.0, 36.0, 20.0, 0.0, 50, 190, {2, 36, 20}},
        {"ring: its stroke's middle", 50.0, 36.0, 15.0, 3.0, 40, 200, {50, 36, 15}},
    };
    CircleFinder finder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FinderAnswer answer = finder.Find(DrawDisc(c.x, c.y, c.radius, c.background, c.object, c.stroke));
        ASSERT_TRUE(answer.suggestion.has_value());
        EXPECT_TRUE(SuggestsHit(answer, c.expected));
        EXPECT_GT(answer.suggestion->confidence, 0.0);
        EXPECT_LE(answer.suggestion->confidence, 1.0);
    }
}

// A disc cut by the frame's edge is fitted to its arc in view alone. Where a
// neighbour of its own tone runs into that arc, there is no rim to hold the
// fit: it may still be suggested, but a series must not write it unasked.
TEST(CircleFinder, IsSureOfACutDiscOnlyWhereItsArcInViewHasNoGap) {
    CircleFinder finder;
    const FinderAnswer alone = finder.Find(DrawDiscs(60, {{4.0, 36.0, 22.0, 190}}));
    ASSERT_TRUE(alone.suggestion.has_value());
    EXPECT_TRUE(SuggestsHit(alone, {4, 36, 22}));
    EXPECT_GE(alone.suggestion->confidence, ConfidentThreshold);

    const FinderAnswer touched = finder.Find(DrawDiscs(60, {{4.0, 36.0, 22.0, 190}, {6.0, 66.0, 12.0, 190}}));
    if (touched.suggestion) {
        EXPECT_LT(touched.suggestion->confidence, ConfidentThreshold);
    }
}

// Two edges of opposite senses all round are a ring's stroke only when the
// stroke lies on one ground: a coin in the dark band of its shadow is marked
// at its own edge, not the band's middle.
TEST(CircleFinder, TellsARingFromACoinInADarkBand) {
    struct Case {
        const char* name;
        FrameData frame;
        TrailerCircle expected;
    };
    const Case cases[] = {
        {"a ring: its stroke's middle", DrawDiscs(150, {{48.0, 36.0, 22.0, 60, 4.0}}), {48, 36, 22}},
        {"a coin in its shadow: the coin's edge", DrawDiscs(150, {{48.0, 36.0, 24.0, 60}, {48.0, 36.0, 20.0, 210}}),
         {48, 36, 20}},
    };
    CircleFinder finder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FinderAnswer answer = finder.Find(c.frame);
        ASSERT_TRUE(answer.suggestion.has_value());
        EXPECT_TRUE(SuggestsHit(answer, c.expected));
    }
}

// Of two round objects, a person marks the one wholly inside the frame before
// one cut by its edge, unless the cut one is far the clearer: a small speck
// beside a bold half coin is not what they came to mark, nor a highlight on a ball.
TEST(CircleFinder, MarksTheObjectAPersonWouldAmongSeveral) {
    struct Case {
        const char* name;
        FrameData frame;
        TrailerCircle expected;
    };
    const Case cases[] = {
        {"as clear: the whole one", DrawDiscs(60, {{0.0, 30.0, 18.0, 190}, {60.0, 40.0, 12.0, 190}}), {60, 40, 12}},
        {"a small speck beside a bold cut disc: the cut one",
         DrawDiscs(60, {{8.0, 36.0, 24.0, 220}, {70.0, 20.0, 4.0, 130}}), {8, 36, 24}},
        {"a bright highlight on a faint ball: the ball",
         DrawDiscs(60, {{48.0, 36.0, 20.0, 90}, {54.0, 42.0, 3.0, 250}}), {48, 36, 20}},
    };
    CircleFinder finder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FinderAnswer answer = finder.Find(c.frame);
        ASSERT_TRUE(answer.suggestion.has_value());
        EXPECT_EQ(answer.suggestion->circle, c.expected);
    }
}

// A ball lit from one side whose dark half matches its ground shows only
// half its rim, and fails the checks; the bright highlight on it passes, but
// is still no answer: the ball or nothing.
TEST(CircleFinder, AHighlightIsNoAnswerOnABallHalfLostInItsGround) {
    FrameData frame{};
    for (int y = 0; y < FrameHeight; ++y) {
        for (int x = 0; x < FrameWidth; ++x) {
            const auto cover = [&](double cx, double cy, double r) {
                return std::clamp(r - std::hypot(x - cx, y - cy) + 0.5, 0.0, 1.0);
            };
            // Lit on the left, fading into the ground within a few degrees of the vertical.
            const double angle = std::fabs(std::atan2(y - 36.0, x - 48.0)) / std::numbers::pi;
            const double lit = std::clamp(8.0 * (angle - 0.5), 0.0, 1.0);
            double luma = 90.0 + 60.0 * cover(48.0, 36.0, 22.0) * lit;
            luma += cover(42.0, 31.0, 3.0) * (250.0 - luma);
            const std::size_t base = RowBytes * static_cast<std::size_t>(y) + 2 * static_cast<std::size_t>(x);
            frame[base] = 128;
            frame[base + 1] = static_cast<std::uint8_t>(std::lround(luma));
        }
    }
    CircleFinder finder;
    const FinderAnswer answer = finder.Find(frame);
    if (answer.suggestion) {
        EXPECT_TRUE(SuggestsHit(answer, TrailerCircle{48, 36, 22}));
    }
}

// Of two coins cut by the frame's edge, the one with more of its rim in view
// is what the frame shows; a clearer neighbour with less in view makes it a guess.
TEST(CircleFinder, OfTwoCutObjectsTheOneMoreInViewComesFirst) {
    struct Case {
        const char* name;
        FrameData frame;
        std::optional<TrailerCircle> expected;
    };
    const Case cases[] = {
        {"more in view and clearer: that one", DrawDiscs(60, {{10.0, 36.0, 20.0, 220}, {93.0, 36.0, 20.0, 130}}),
         TrailerCircle{10, 36, 20}},
        {"more in view, the neighbour clearer: a guess",
         DrawDiscs(60, {{10.0, 36.0, 20.0, 130}, {93.0, 36.0, 20.0, 220}}), std::nullopt},
    };
    CircleFinder finder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FinderAnswer answer = finder.Find(c.frame);
        ASSERT_EQ(answer.suggestion.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(answer.suggestion->circle, *c.expected);
        }
    }
}

TEST(CircleFinder, APriorNarrowsTheSearchButNeverHidesACircleElsewhere) {
    const FrameData frame = DrawDisc(30.0, 30.0, 10.0, 50, 200);
    CircleFinder finder;
    const FinderAnswer near = finder.Find(frame, TrailerCircle{31, 29, 11});
    ASSERT_TRUE(near.suggestion.has_value());
    EXPECT_TRUE(near.usedPrior);
    EXPECT_EQ(near.suggestion->circle, (TrailerCircle{30, 30, 10}));

    const FinderAnswer far = finder.Find(frame, TrailerCircle{80, 60, 6});
    ASSERT_TRUE(far.suggestion.has_value());
    EXPECT_FALSE(far.usedPrior);
    EXPECT_EQ(far.suggestion->circle, (TrailerCircle{30, 30, 10}));

    const FinderAnswer vanished = finder.Find(Uniform(90), TrailerCircle{30, 30, 10});
    EXPECT_FALSE(vanished.suggestion.has_value());
    EXPECT_FALSE(vanished.usedPrior);
}

TEST(CircleFinder, ADifferentCircleWhereThePriorWasIsNoTrack) {
    // The object of the last frame is gone (a cut, or an unrelated frame);
    // a smaller, fainter disc lies where it was, a clear one elsewhere.
    const FrameData frame = DrawDiscs(60, {Disc{22, 30, 7, 110}, Disc{64, 36, 16, 200}});
    CircleFinder finder;
    const FinderAnswer answer = finder.Find(frame, TrailerCircle{24, 32, 10});
    EXPECT_TRUE(SuggestsHit(answer, TrailerCircle{64, 36, 16}));
    EXPECT_FALSE(answer.usedPrior);
    // Moved and grown as a tracked object does, it is still followed.
    const FinderAnswer followed = finder.Find(frame, TrailerCircle{23, 31, 8});
    EXPECT_TRUE(SuggestsHit(followed, TrailerCircle{22, 30, 7}));
    EXPECT_TRUE(followed.usedPrior);
}

TEST(CircleFinder, PriorsNoMarkingCouldRecordAreHarmless) {
    const FrameData frame = DrawDisc(48.0, 36.0, 9.0, 60, 180);
    CircleFinder finder;
    const FinderAnswer plain = finder.Find(frame);
    ASSERT_TRUE(plain.suggestion.has_value());
    const TrailerCircle priors[] = {{255, 255, 255}, {0, 0, 255}, {48, 36, 0}, {-5, 400, 9}, {95, 71, 1}, {0, 0, 0}};
    for (const TrailerCircle& prior : priors) {
        SCOPED_TRACE(std::to_string(prior.x) + " " + std::to_string(prior.y) + " " + std::to_string(prior.radius));
        const FinderAnswer answer = finder.Find(frame, prior);
        ASSERT_TRUE(answer.suggestion.has_value());
        EXPECT_EQ(answer.suggestion->circle, plain.suggestion->circle);
    }
}

// Whatever the frame, a suggestion is a circle the header promises: radius
// 2 to 60, centre on the frame. Large discs near the edge and tiny ones are
// where a fit may stray past either end.
TEST(CircleFinder, SuggestsOnlyRadiiTwoToSixtyWithTheCentreOnTheFrame) {
    struct Case {
        const char* name;
        double x, y, radius;
    };
    const Case cases[] = {
        {"radius 60 at the left edge", 1.0, 36.0, 60.0},
        {"radius 60 in a corner", 95.0, 71.0, 60.0},
        {"radius 60.5 centred half a pixel beyond the top-left corner", -0.5, -0.5, 60.5},
        {"radius 60.5 centred half a pixel beyond the bottom-right corner", 95.5, 71.5, 60.5},
        {"radius 60.75 centred half a pixel beyond the left edge", -0.5, 2.0, 60.75},
        {"radius 64 in the middle", 48.0, 36.0, 64.0},
        {"radius 1.6", 40.0, 30.0, 1.6},
        {"radius 2", 60.0, 20.0, 2.0},
    };
    CircleFinder finder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool dark : {false, true}) {
            const FinderAnswer answer = finder.Find(DrawDisc(c.x, c.y, c.radius, dark ? 200 : 40, dark ? 40 : 200));
            if (!answer.suggestion) continue;
            const TrailerCircle& found = answer.suggestion->circle;
            EXPECT_TRUE(IsInsideFrame(found.x, found.y)) << found.x << " " << found.y;
            EXPECT_GE(found.radius, 2);
            EXPECT_LE(found.radius, 60);
        }
    }
}

// The prior's own centre is searched even when the votes already gave as
// many candidates as are kept: it takes the weakest one's place.
TEST(CircleFinder, ThePriorsCentreIsACandidateEvenWhenTheListIsFull) {
    finder::CentreCandidates candidates;
    for (int i = 0; i < finder::MostCandidates; ++i) {
        candidates.items[candidates.count++] = finder::CentreCandidate{10.0f * i, 5.0f, 2, 100.0f - i};
    }
    const finder::CentreCandidate own{33.0f, 44.0f, 3, 0.0f};
    finder::InsistOnCandidate(own, candidates);
    ASSERT_EQ(candidates.count, finder::MostCandidates);
    EXPECT_EQ(candidates.items[0].score, 100.0f);  // the strongest stay
    EXPECT_EQ(candidates.items[finder::MostCandidates - 1].x, 33.0f);
    EXPECT_EQ(candidates.items[finder::MostCandidates - 1].y, 44.0f);

    finder::CentreCandidates few;
    few.items[few.count++] = finder::CentreCandidate{1.0f, 2.0f, 0, 9.0f};
    finder::InsistOnCandidate(own, few);
    ASSERT_EQ(few.count, 2);
    EXPECT_EQ(few.items[0].x, 1.0f);
    EXPECT_EQ(few.items[1].x, 33.0f);
}

// Only the rows and columns within reach of the centre are read: the
// points gathered must still be every point of the annulus, in order.
TEST(CircleFinder, ARimGatherTakesEveryPointOfItsAnnulusAndNoOther) {
    FrameData frame = Uniform(100);
    std::uint32_t state = 12345u;
    for (std::size_t i = 0; i < SampleBytes; ++i) {
        state = state * 1664525u + 1013904223u;
        frame[i] = static_cast<std::uint8_t>(40 + (state >> 24) % 160);
    }
    auto scratch = std::make_unique<finder::EdgeScratch>();
    auto map = std::make_unique<finder::EdgeMap>();
    auto edges = std::make_unique<finder::EdgeSelection>();
    auto rim = std::make_unique<finder::RimPoints>();
    finder::BuildEdgeMap(frame, *scratch, *map);
    finder::SelectEdgePoints(*map, *edges);
    const finder::SupportPoints& support = edges->support;
    ASSERT_GT(support.count, finder::GridPixels / 4);
    struct Annulus {
        float x, y, inner, outer;
    };
    const Annulus cases[] = {
        {47.3f, 35.8f, 10.0f, 14.5f},  // inside
        {0.0f, 0.0f, 0.0f, 7.25f},     // on a corner, a whole disc
        {95.5f, 71.5f, 20.0f, 61.0f},  // beyond the far corner
        {-3.0f, 36.0f, 2.5f, 6.0f},    // outside the left edge
        {48.0f, 75.0f, 0.0f, 3.0f},    // below the frame, reaching nothing
        {12.75f, 60.25f, 59.0f, 63.0f},
    };
    for (const Annulus& a : cases) {
        SCOPED_TRACE(::testing::Message() << a.x << " " << a.y << " " << a.inner << " " << a.outer);
        finder::GatherAnnulus(support, a.x, a.y, a.inner, a.outer, *rim);
        std::vector<std::pair<float, float>> expected;
        for (int n = 0; n < support.count; ++n) {
            const float dx = support.x[n] - a.x;
            const float dy = support.y[n] - a.y;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= a.inner * a.inner && d2 <= a.outer * a.outer) expected.emplace_back(support.x[n], support.y[n]);
        }
        std::vector<std::pair<float, float>> gathered;
        for (int n = 0; n < rim->count; ++n) gathered.emplace_back(rim->x[n], rim->y[n]);
        EXPECT_EQ(gathered, expected);
    }
}

TEST(CircleFinder, TheSameFrameGetsTheSameAnswerWhateverCameBefore) {
    const FrameData frame = DrawDisc(20.5, 50.0, 6.0, 200, 30);
    CircleFinder finder;
    const FinderAnswer first = finder.Find(frame);
    finder.Find(DrawDisc(70.0, 20.0, 25.0, 20, 240));
    finder.Find(Uniform(0));
    const FinderAnswer again = finder.Find(frame);
    ASSERT_TRUE(first.suggestion.has_value());
    ASSERT_TRUE(again.suggestion.has_value());
    EXPECT_EQ(first.suggestion->circle, again.suggestion->circle);
    EXPECT_EQ(first.suggestion->confidence, again.suggestion->confidence);
}

// What the finder answers on the frames its tuning never saw: the generated
// set of the checking seed and the real set's checking half (split from the
// tuning half by source picture), scored once for all the tests below.
struct UnseenScores {
    testing::Tally generated;
    testing::RealTally real;
    std::vector<testing::GradedSuggestion> generatedSuggestions;
    std::vector<testing::GradedSuggestion> realSuggestions;
};

const UnseenScores& Unseen() {
    static const UnseenScores scores = [] {
        UnseenScores s;
        CircleFinder finder;
        s.generated = testing::ScoreFinder(finder, testing::MakeTestSet(testing::CheckingSeed, testing::SetSize{}),
                                           &s.generatedSuggestions);
        s.real = testing::ScoreRealSet(finder, testing::LoadRealSet(testing::RealSetFolder()),
                                       testing::RealSplit::Checking, &s.realSuggestions);
        return s;
    }();
    return scores;
}

// The generated set, every category against its own bar.
class GeneratedSet : public ::testing::Test {
protected:
    static const testing::CategoryTally& Of(Category c) { return Unseen().generated[static_cast<std::size_t>(c)]; }
};

TEST_F(GeneratedSet, HitsEachCategoryAtItsBar) {
    struct Bar {
        Category category;
        double leastHits;
    };
    const Bar bars[] = {
        {Category::Clean, 0.97},    {Category::Small, 0.97},    {Category::Large, 0.97},
        {Category::CutOff, 0.97},   {Category::Distractor, 0.97}, {Category::Lighting, 0.97},
        {Category::Noisy, 0.90},    {Category::Blurred, 0.90},  {Category::Textured, 0.90},
        {Category::Ring, 0.90},     {Category::Colour, 0.90},   {Category::Weak, 0.80},
        {Category::Tracked, 0.97},
    };
    for (const Bar& bar : bars) {
        const auto& t = Of(bar.category);
        ASSERT_GT(t.frames, 0);
        EXPECT_GE(t.HitRate(), bar.leastHits) << testing::MissedFrames(bar.category, t);
    }
}

TEST_F(GeneratedSet, WrongSuggestionsStayRare) {
    for (int c = 0; c < testing::CategoryCount; ++c) {
        const auto category = static_cast<Category>(c);
        const auto& t = Of(category);
        const double most = category == Category::Empty ? 0.02 : (category == Category::Gap ? 0.0 : 0.01);
        // A hundredth of a category of sixty frames would allow none; one is allowed.
        const int allowed = std::max(static_cast<int>(most * t.frames), most > 0.0 ? 1 : 0);
        EXPECT_LE(t.wrong, allowed) << testing::MissedFrames(category, t);
    }
}

TEST_F(GeneratedSet, TrackedFramesAreFoundNearTheirPrior) {
    const auto& t = Of(Category::Tracked);
    EXPECT_GE(t.fromPrior, t.hits * 95 / 100);
}

// The real set: frames rendered and cut from photographs, held in the
// repository. The finder is tuned on one half and asserted on the other,
// split by source picture.
class RealSet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        set_ = new std::vector<testing::RealFrame>(testing::LoadRealSet(testing::RealSetFolder()));
    }
    static void TearDownTestSuite() {
        delete set_;
        set_ = nullptr;
    }
    static std::vector<testing::RealFrame>* set_;
};
std::vector<testing::RealFrame>* RealSet::set_ = nullptr;

TEST_F(RealSet, EveryCategoryHasFramesInBothHalvesAndNoPictureIsInBoth) {
    ASSERT_GE(set_->size(), 400u) << "the real set in " << testing::RealSetFolder();
    std::map<std::string, std::set<testing::RealSplit>> halvesOfCategory;
    std::map<std::string, std::set<testing::RealSplit>> halvesOfSource;
    for (const testing::RealFrame& r : *set_) {
        halvesOfCategory[r.category].insert(r.split);
        halvesOfSource[r.source].insert(r.split);
        if (r.truth) {
            EXPECT_EQ(r.frame[TrailerRadius], r.truth->radius) << r.number;
        }
    }
    for (const auto& [category, halves] : halvesOfCategory) EXPECT_EQ(halves.size(), 2u) << category;
    for (const auto& [source, halves] : halvesOfSource) EXPECT_EQ(halves.size(), 1u) << source;
}

// Everything a search reports, as numbers that must match to the bit.
std::array<double, 18> ReportedNumbers(const FinderAnswer& answer, const FinderDiagnosis& d) {
    const CircleSuggestion s = answer.suggestion.value_or(CircleSuggestion{TrailerCircle{-1, -1, -1}, -1.0});
    return {double(s.circle.x), double(s.circle.y), double(s.circle.radius), s.confidence,
            answer.usedPrior ? 1.0 : 0.0, d.weighed ? 1.0 : 0.0, d.x, d.y, d.radius, d.clarity, d.coverage,
            d.roundness, d.lobes, d.uncertainty, d.twist, d.visibleShare, d.lead, d.confidence};
}

// The AVX2 route is the same arithmetic eight floats a step: on every fourth
// frame of the real set and of a generated set (every kind of frame, and
// thousands of each way through the search; all of them take a minute under
// the sanitizers), with their priors and without, it must answer and weigh
// as the baseline does, to the bit.
TEST_F(RealSet, TheAvx2RouteAnswersAsTheBaselineToTheBit) {
    if (!CanRunFinderRoute(FinderRoute::Avx2)) GTEST_SKIP() << "no AVX2 on this processor";
    CircleFinder baseline(FinderRoute::Baseline);
    CircleFinder avx2(FinderRoute::Avx2);
    int compared = 0;
    const auto compare = [&](const FrameData& frame, const std::optional<TrailerCircle>& prior, const char* what,
                             int number) {
        for (const auto& searched : {std::optional<TrailerCircle>{}, prior}) {
            const FinderAnswer a = baseline.Find(frame, searched);
            const FinderAnswer b = avx2.Find(frame, searched);
            ASSERT_EQ(ReportedNumbers(a, baseline.LastDiagnosis()), ReportedNumbers(b, avx2.LastDiagnosis()))
                << what << " frame " << number << (searched ? " with its prior" : "");
            ++compared;
            if (!prior) break;
        }
    };
    constexpr std::size_t Every = 4;
    for (std::size_t i = 0; i < set_->size(); i += Every) {
        const testing::RealFrame& r = (*set_)[i];
        compare(r.frame, r.prior, "real", r.number);
    }
    const auto generated = testing::MakeTestSet(testing::TuningSeed, testing::SetSize{});
    for (std::size_t i = 0; i < generated.size(); i += Every) {
        compare(generated[i].frame, generated[i].prior, "generated", generated[i].number);
    }
    EXPECT_GT(compared, 1500);
}

// A tuning frame of the real set, and why a test looks at it.
struct TuningCase {
    int number;
    const char* why;
};

// The finder's answer on each tuning frame of the table, handed to `check`
// with the frame.
template <typename Check>
void OnTuningFrames(const std::vector<testing::RealFrame>& set, std::initializer_list<TuningCase> cases,
                    const Check& check) {
    CircleFinder finder;
    for (const TuningCase& c : cases) {
        SCOPED_TRACE(c.why);
        const testing::RealFrame& r = set.at(static_cast<std::size_t>(c.number));
        ASSERT_EQ(r.split, testing::RealSplit::Tuning);
        check(r, finder.Find(r.frame, r.prior));
    }
}

// Tuning frames that once went wrong, each for a reason of its own.
TEST_F(RealSet, FindsTheOutlineWhereShadingAndShadowsOfferOtherEdges) {
    const std::initializer_list<TuningCase> cases = {
        {60, "a coin's shadow beside it changes the other way, as a ring's second edge would, on one side only"},
        {102, "a sphere lit from one side: its lit half and shading edge make a rim of one sense nearer the light"},
        {110, "the same, with its shadow against its dark side"},
        {130, "a small ball whose shading darkens all the way to its limb: the outline lies beyond the fitted edge"},
        {496, "a ball whose dark limb runs into its own shadow without a step: the centre leans away from it"},
        {533, "a large lit sphere read from a candidate a pixel off, whose fit settles on its shading edge: "
              "nothing passes until it is read again from nearer its own centre"},
        {457, "a cut coin on a pale photograph beside small circles the checks reject outright: clearer, but no rival"},
        {597, "a cut coin whose shadow and neighbour hold the fit 3 px outside its outline: "
              "started again from the edge within, it finds the outline"},
        {573, "a coin whose relief and rim fail the checks as first fitted: started again from the edge beyond, it passes"},
        {1011, "a coin in the dark band of its shadow, the two edges of opposite senses all round: no ring"},
        {904, "a ball whose fit failed, with a highlight that passes: the highlight is no answer, the ball is rescued"},
        {1141, "a faint lit sphere with a highlight nearly as clear: no rival that makes it a guess"},
        {1367, "a ball whose fitted edge lies near its outline but off it on its shadow side: its centre leans"},
        {1375, "the same on a small ball, which the fit put 2 px towards the light"},
        {1859, "the same on a small ball whose shading grows a little less"},
        {1555, "a sure cut coin beside a worse reading of itself from a centre 7 px off, which shows more of "
               "its rim but fails: no neighbour that makes it a guess"},
        {2636, "a ball whose dark side runs into its shadow on a bright ground: its colour shows the outline there"},
        {2721, "the same on a larger ball, where the rim's feet lean the wrong way"},
        {2629, "the same on a ball too small for its shading to be read: its colour edges show the outline"},
        {2702, "the same, where the fit was 2 px small"},
        {2058, "a lit sphere whose lit part and shading edge pass without being sure: read again from nearer "
               "its own centre, its outline passes surely"},
        {1584, "a cut coin read twice within a pixel, the clearer reading failing: the one that passes stands"},
        {2838, "a cut coin beside a star a third of its size that passes: the clearer coin is what the eye goes to"},
        {3041, "a large ball whose chroma steps at its outline, 2 px beyond where its shading says: the colour "
               "edges show how large it is"},
        {2976, "the same, where the shading's growth put the outline 1 px too near"},
        {3051, "a sure ball on a chance arc mostly beyond the frame's edge that takes in the ball and its "
               "shadow and fails: no object the ball is a highlight of"},
        {2879, "the same for a sure cut coin"},
        {1053, "a cut coin in a corner whose neighbours touch the ends of its short arc: the rim's direction "
               "turns there, its place is round"},
        {1112, "the same on a large coin whose shadow and neighbour meet its arc"},
        {591, "the same on a clear coin whose direction turns most where its neighbour touches it"},
        {2910, "a cut coin as clear as its neighbour, with twice as much of its rim in view: no guess"},
        {1059, "a large cut coin whose rim runs straight along the circle, while its neighbours' edges, "
               "touching it, read as a ripple of its place"},
        {2041, "the same on a coin with less than half its rim in view"},
        {2782, "a sphere whose lit half has the ground's shade: its rim shows on its dark half alone, lying "
               "on the circle"},
        {2833, "the same on a larger sphere, lit across its middle"},
        {1611, "a small lit sphere whose long shadow meets its dark side: the rim's direction turns where the "
               "shadow's sides run into it, its place is round"},
        {2073, "the same on a dark sphere on a dark ground"},
        {571, "a coin whose ring of relief, a few pixels inside, is stronger than its outline"},
        {2245, "a ball whose shadow's far edge, a few pixels outside, is stronger than its outline"},
        {2587, "a cut coin beside a cut neighbour whose edge is stronger than its own rim where they touch"},
        {1225, "a cut coin on a pale photograph whose dark blue stripe runs a few pixels outside its rim"},
        {476, "a sure cut coin beside an unsure reading of itself 6 px off, which puts more of its rim inside "
              "the frame: the same coin, not a neighbour more in view"},
    };
    OnTuningFrames(*set_, cases, [](const testing::RealFrame& r, const FinderAnswer& answer) {
        ASSERT_TRUE(answer.suggestion.has_value());
        EXPECT_TRUE(SuggestsHit(answer, *r.truth));
    });
}

// Tuning frames without a round object that once drew a suggestion.
TEST_F(RealSet, SuggestsNothingOnRoundFlecksOfTexture) {
    const std::initializer_list<TuningCase> cases = {
        {3409, "a dark gap between moss stems, as small and faint as a fleck of texture"},
        {3541, "a dark pocket among moss stems, lit on one side: an outline whose senses change, too faint over "
               "textured ground"},
        {3473, "a dark patch of soil among moss stems, clear but no more edged than the moss around it"},
        {3659, "a pocket of blue sky between wisps of cloud, whose rim stands out of the wisps no more than they do"},
        {3442, "two posts on a jetty, dark against the fog on one side and lit on the other: an outline whose senses "
               "change, standing out of the boards and the horizon less than twice"},
        {4073, "a light speck of radius 3 on the tip of a blade of soft meadow grass"},
        {4253, "a dark gap of radius 3 between two blades of soft meadow grass"},
        {4369, "a faint brown leaf on meadow grass, its rim spread among the blades around it"},
        {4392, "a faint dark pocket between mossy rocks by a stream"},
        {4354, "a faint patch of leaf litter in the dark under rocks"},
    };
    OnTuningFrames(*set_, cases, [](const testing::RealFrame&, const FinderAnswer& answer) {
        EXPECT_FALSE(answer.suggestion.has_value()) << "suggested at " << answer.suggestion->confidence;
    });
}

// Tuning frames the finder still does not answer right: whatever it
// suggests there, it must not be sure of it unless right.
TEST_F(RealSet, IsNotSureOfWhatItStillGetsWrong) {
    const std::initializer_list<TuningCase> cases = {
        {961, "a ball whose rim's feet disagree about where it ends: its centre is moved far"},
        {1079, "a cut coin that fails the checks beside a sure cut neighbour, less of whose rim is in view"},
        {1782, "a ball whose dark side and shadow hide half its rim: it fails, and its highlight passes"},
        {2182, "a ball whose colour edges and rim's feet put its centre 1.7 px apart"},
        {3082, "a ball taken 2 px small towards the light: its shadow touches its dark side, and its feet lean far"},
        {1713, "a cut coin taken by its inner rim, 3 px small, whose direction ripples along its short arc"},
        {2845, "a cut coin taken with its neighbour's edge where the two touch: a gap in its arc there"},
        {2908, "a cut coin taken 3 px small where its shadow runs into its arc"},
        {1493, "a cut coin taken with its shadow, 5 px off, along a short arc one sector of which shows no rim"},
        {2469, "a cut coin taken 2 px off, its arc broken where a neighbour touches it"},
    };
    OnTuningFrames(*set_, cases, [](const testing::RealFrame& r, const FinderAnswer& answer) {
        if (answer.suggestion && !testing::IsHit(answer.suggestion->circle, *r.truth)) {
            EXPECT_LT(answer.suggestion->confidence, ConfidentThreshold);
        }
    });
}

// Floors at the rates the finder reaches on pictures its tuning never saw:
// a change that loses frames here has made it worse on real content.
TEST_F(RealSet, HitsEachCategoryOfTheCheckingHalfAtItsFloor) {
    struct Floor {
        const char* category;
        double leastHits;
        int mostWrong;
    };
    const Floor floors[] = {
        {"coin", 0.95, 0},          {"cut coins", 0.88, 1},  {"lit sphere", 0.95, 0},  {"ball", 0.88, 3},
        {"occluded", 0.95, 0},      {"on texture", 0.95, 0}, {"low contrast", 0.95, 0}, {"colour only", 0.95, 0},
        {"sequence", 0.97, 0},      {"empty photo", 0.0, 1}, {"empty render", 0.0, 0},
    };
    const testing::RealTally& tally = Unseen().real;
    ASSERT_EQ(tally.size(), std::size(floors));
    for (const Floor& floor : floors) {
        const auto found = tally.find(floor.category);
        ASSERT_NE(found, tally.end()) << floor.category;
        const testing::CategoryTally& t = found->second;
        EXPECT_GE(t.HitRate(), floor.leastHits) << floor.category << ": frames missed: " << ::testing::PrintToString(t.missed);
        EXPECT_LE(t.wrong, floor.mostWrong) << floor.category << ": frames missed: " << ::testing::PrintToString(t.missed);
    }
}

TEST_F(RealSet, SequencesAreFoundNearTheirPrior) {
    const testing::CategoryTally& t = Unseen().real.at("sequence");
    EXPECT_GE(t.fromPrior, t.hits * 90 / 100);
}

// Whole series are marked on the confident bar alone: at most one in two
// hundred suggestions at or above it may be wrong, on the real and the
// generated frames the tuning never saw.
TEST_F(RealSet, AtMostOneConfidentSuggestionInTwoHundredIsWrong) {
    std::vector<testing::GradedSuggestion> graded = Unseen().generatedSuggestions;
    graded.insert(graded.end(), Unseen().realSuggestions.begin(), Unseen().realSuggestions.end());
    const testing::WrongAtBar confident = testing::CountWrongAtBar(graded, ConfidentThreshold);
    EXPECT_GE(confident.suggestions, 1000);
    EXPECT_LE(200 * confident.wrong, confident.suggestions) << confident.wrong << " wrong of " << confident.suggestions;
}

}  // namespace
}  // namespace zunar
