// Prints the circle finder's rates per category on the test set of a given
// seed (the tuning seed by default), and optionally the frames that missed:
// the tool for tuning the finder without looking at the checking seed.
// "real" does the same on the real set's tuning half ("real check": its
// checking half; "real tune sources": confident suggestions and wrong ones
// per source picture), "calibrate" prints the confidence's bands against hits.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "circle_finder/finder_scoring.h"
#include "circle_finder/real_set.h"

namespace {

void PrintDiagnosis(const zunar::FinderDiagnosis& d) {
    if (!d.weighed) return;
    std::printf("  [%.1f %.1f %.1f clarity %.1f cover %.2f round %.2f lobes %.2f unsure %.3f twist %.2f visible %.2f lead %.2f conf %.2f]",
                d.x, d.y, d.radius, d.clarity, d.coverage, d.roundness, d.lobes, d.uncertainty, d.twist,
                d.visibleShare, d.lead, d.confidence);
}

// A frame the answer got wrong: a circle missed, or a suggestion that is not it.
bool Missed(const zunar::FinderAnswer& answer, const std::optional<zunar::TrailerCircle>& truth) {
    const bool hit = answer.suggestion && truth && zunar::testing::IsHit(answer.suggestion->circle, *truth);
    return !hit && (answer.suggestion || truth);
}

// The rest of a missed frame's line: its truth, the suggestion and what was weighed.
void PrintMiss(const zunar::FinderAnswer& answer, const std::optional<zunar::TrailerCircle>& truth,
               const zunar::FinderDiagnosis& diagnosis) {
    if (truth) std::printf("  truth %2d %2d %2d", truth->x, truth->y, truth->radius);
    if (answer.suggestion) {
        const auto& c = answer.suggestion->circle;
        std::printf("  found %2d %2d %2d  confidence %.2f%s", c.x, c.y, c.radius, answer.suggestion->confidence,
                    answer.usedPrior ? " near prior" : "");
    }
    PrintDiagnosis(diagnosis);
    std::printf("\n");
}

// Per source picture (rendered grounds taken together), the frames, the
// confident suggestions and how many of those are wrong: where the
// confidence's promise holds and where it does not.
void PrintConfidentBySource(zunar::CircleFinder& finder, const std::vector<zunar::testing::RealFrame>& set,
                            zunar::testing::RealSplit split) {
    using namespace zunar::testing;
    struct Counts {
        int frames = 0;
        int confident = 0;
        int wrong = 0;
    };
    std::map<std::string, Counts> bySource;
    for (const RealFrame& r : set) {
        if (r.split != split) continue;
        Counts& counts = bySource[r.source.rfind("render-", 0) == 0 ? "rendered" : r.source];
        ++counts.frames;
        const auto answer = finder.Find(r.frame, r.prior);
        if (!answer.suggestion || answer.suggestion->confidence < zunar::ConfidentThreshold) continue;
        ++counts.confident;
        if (!r.truth || !IsHit(answer.suggestion->circle, *r.truth)) ++counts.wrong;
    }
    std::printf("source        frames  confident  wrong\n");
    for (const auto& [source, counts] : bySource) {
        std::printf("%-12s %7d %10d %6d\n", source.c_str(), counts.frames, counts.confident, counts.wrong);
    }
}

// "real" [check] [detail | sources]: the real set's tuning half (or checking half).
int ReportRealSet(int argc, char** argv) {
    using namespace zunar::testing;
    const auto set = LoadRealSet(RealSetFolder());
    if (set.empty()) {
        std::fprintf(stderr, "cannot read the real set in %s\n", RealSetFolder().c_str());
        return 1;
    }
    const RealSplit split = argc > 2 && std::string(argv[2]) == "check" ? RealSplit::Checking : RealSplit::Tuning;
    zunar::CircleFinder finder;
    std::fputs(DescribeRealTally(ScoreRealSet(finder, set, split)).c_str(), stdout);
    if (argc > 3 && std::string(argv[3]) == "sources") PrintConfidentBySource(finder, set, split);
    if (argc > 3 && std::string(argv[3]) == "detail") {
        for (const RealFrame& r : set) {
            if (r.split != split) continue;
            const auto answer = finder.Find(r.frame, r.prior);
            if (!Missed(answer, r.truth)) continue;
            std::printf("%-12s %4d %-12s", r.category.c_str(), r.number, r.source.c_str());
            PrintMiss(answer, r.truth, finder.LastDiagnosis());
        }
    }
    return 0;
}

// "calibrate" [check]: the confidence's bands and hit rates over the
// generated set and the real set's half together, tuning ones by default.
int ReportCalibration(int argc, char** argv) {
    using namespace zunar::testing;
    const bool checking = argc > 2 && std::string(argv[2]) == "check";
    zunar::CircleFinder finder;
    std::vector<GradedSuggestion> graded;
    ScoreFinder(finder, MakeTestSet(checking ? CheckingSeed : TuningSeed, SetSize{}), &graded);
    ScoreRealSet(finder, LoadRealSet(RealSetFolder()), checking ? RealSplit::Checking : RealSplit::Tuning, &graded);
    std::fputs(DescribeCalibration(graded).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zunar::testing;
    if (argc > 1 && std::string(argv[1]) == "real") return ReportRealSet(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "calibrate") return ReportCalibration(argc, argv);
    const std::uint64_t seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : TuningSeed;
    const bool listMissed = argc > 2 && std::string(argv[2]) == "missed";
    const auto set = MakeTestSet(seed, SetSize{});
    zunar::CircleFinder finder;
    const Tally tally = ScoreFinder(finder, set);
    std::fputs(DescribeTally(tally).c_str(), stdout);
    if (argc > 2 && std::string(argv[2]) == "detail") {
        for (const GeneratedFrame& g : set) {
            const auto answer = finder.Find(g.frame, g.prior);
            if (!Missed(answer, g.truth)) continue;
            std::printf("%-12s %4d", CategoryName(g.category).c_str(), g.number);
            PrintMiss(answer, g.truth, finder.LastDiagnosis());
        }
    }
    if (argc > 2 && std::string(argv[2]) == "csv") {
        std::printf("category,number,truth,hit,suggested,prior,clarity,coverage,roundness,lobes,uncertainty,twist,visible,lead,radius\n");
        for (const GeneratedFrame& g : set) {
            const auto answer = finder.Find(g.frame, g.prior);
            const bool hit = answer.suggestion && g.truth && IsHit(answer.suggestion->circle, *g.truth);
            const auto& d = finder.LastDiagnosis();
            std::printf("%s,%d,%d,%d,%d,%d,%.2f,%.3f,%.3f,%.3f,%.4f,%.3f,%.3f,%.3f,%.2f\n", CategoryName(g.category).c_str(), g.number,
                        g.truth ? 1 : 0, hit ? 1 : 0, answer.suggestion ? 1 : 0, answer.usedPrior ? 1 : 0, d.clarity,
                        d.coverage, d.roundness, d.lobes, d.uncertainty, d.twist, d.visibleShare, d.lead, d.radius);
        }
    }
    if (listMissed) {
        for (int c = 0; c < CategoryCount; ++c) {
            const auto& t = tally[static_cast<std::size_t>(c)];
            if (!t.missed.empty()) std::printf("%s\n", MissedFrames(static_cast<Category>(c), t).c_str());
        }
    }
    return 0;
}
