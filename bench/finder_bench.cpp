// The circle finder's time per frame (mean and p99, with and without a
// prior) and its rates per category on the generated set of the checking
// seed. It also writes that set's luma and truth to a folder, for
// bench/finder_opencv_peer.py to run OpenCV's HoughCircles on the same frames
// in the same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "circle_finder/finder_scoring.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Times {
    double mean;
    double p99;
};

Times Summarise(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    double sum = 0.0;
    for (double v : us) sum += v;
    return Times{sum / static_cast<double>(us.size()), us[static_cast<std::size_t>(0.99 * static_cast<double>(us.size() - 1))]};
}

// Each frame's time is the best of a few runs: the machine is shared, and
// the best is what the finder itself costs on that frame.
double TimeFrame(zunar::CircleFinder& finder, const zunar::testing::GeneratedFrame& g, bool withPrior) {
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        const auto answer = finder.Find(g.frame, withPrior ? g.prior : std::nullopt);
        const std::chrono::duration<double, std::micro> took = Clock::now() - start;
        best = std::min(best, took.count());
        if (answer.usedPrior && !withPrior) std::abort();
    }
    return best;
}

void WriteSet(const std::vector<zunar::testing::GeneratedFrame>& set, const std::string& folder) {
    std::FILE* luma = std::fopen((folder + "/luma.bin").c_str(), "wb");
    std::FILE* truth = std::fopen((folder + "/truth.csv").c_str(), "w");
    if (luma == nullptr || truth == nullptr) {
        std::perror(folder.c_str());
        std::exit(1);
    }
    std::fprintf(truth, "category,number,x,y,radius\n");
    for (const auto& g : set) {
        for (int y = 0; y < zunar::FrameHeight; ++y) {
            for (int x = 0; x < zunar::FrameWidth; ++x) std::fputc(zunar::SampleAt(g.frame, x, y).y, luma);
        }
        std::fprintf(truth, "%s,%d,%d,%d,%d\n", zunar::testing::CategoryName(g.category).c_str(), g.number,
                     g.truth ? g.truth->x : -1, g.truth ? g.truth->y : -1, g.truth ? g.truth->radius : 0);
    }
    std::fclose(luma);
    std::fclose(truth);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zunar::testing;
    const auto set = MakeTestSet(CheckingSeed, SetSize{});
    if (argc > 1) WriteSet(set, argv[1]);
    zunar::CircleFinder finder;
    std::vector<double> plain, primed;
    for (const auto& g : set) {
        plain.push_back(TimeFrame(finder, g, false));
        if (g.prior) primed.push_back(TimeFrame(finder, g, true));
    }
    const Times a = Summarise(plain), b = Summarise(primed);
    std::printf("%-44s %9.1f us mean %9.1f us p99  (%zu frames)\n", "circle finder, no prior", a.mean, a.p99, plain.size());
    std::printf("%-44s %9.1f us mean %9.1f us p99  (%zu frames)\n", "circle finder, with the sequence's prior", b.mean,
                b.p99, primed.size());
    std::fputs(DescribeTally(ScoreFinder(finder, set)).c_str(), stdout);
    return 0;
}
