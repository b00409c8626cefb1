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
    if (listMissed) {
        for (int c = 0; c < CategoryCount; ++c) {
            const auto& t = tally[static_cast<std::size_t>(c)];
            if (!t.missed.empty()) std::printf("%s\n", MissedFrames(static_cast<Category>(c), t).c_str());
        }
    }
    return 0;
}
