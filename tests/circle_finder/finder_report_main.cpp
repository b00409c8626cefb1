// Prints the circle finder's rates per category on the test set of a given
// seed (the tuning seed by default), and optionally the frames that missed:
// the tool for tuning the finder without looking at the checking seed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "circle_finder/finder_scoring.h"

int main(int argc, char** argv) {
    using namespace zunar::testing;
    const std::uint64_t seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : TuningSeed;
    const bool listMissed = argc > 2 && std::string(argv[2]) == "missed";
    const auto set = MakeTestSet(seed, SetSize{});
    zunar::CircleFinder finder;
    const Tally tally = ScoreFinder(finder, set);
    std::fputs(DescribeTally(tally).c_str(), stdout);
    if (argc > 2 && std::string(argv[2]) == "detail") {
        for (const GeneratedFrame& g : set) {
            const auto answer = finder.Find(g.frame, g.prior);
            const bool hit = answer.suggestion && g.truth && IsHit(answer.suggestion->circle, *g.truth);
            if (hit || (!answer.suggestion && !g.truth)) continue;
            std::printf("%-12s %4d", CategoryName(g.category).c_str(), g.number);
            if (g.truth) std::printf("  truth %2d %2d %2d", g.truth->x, g.truth->y, g.truth->radius);
            if (answer.suggestion) {
                const auto& c = answer.suggestion->circle;
                std::printf("  found %2d %2d %2d  confidence %.2f%s", c.x, c.y, c.radius, answer.suggestion->confidence,
                            answer.usedPrior ? " near prior" : "");
            }
            const auto& d = finder.LastDiagnosis();
            if (d.weighed) {
                std::printf("  [%.1f %.1f %.1f clarity %.1f cover %.2f round %.2f lobes %.2f unsure %.3f twist %.2f visible %.2f lead %.2f conf %.2f]", d.x,
                            d.y, d.radius, d.clarity, d.coverage, d.roundness, d.lobes, d.uncertainty, d.twist, d.visibleShare, d.lead, d.confidence);
            }
            std::printf("\n");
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
