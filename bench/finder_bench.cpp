// The circle finder's time per frame (mean and p99, with and without a
// prior) and its rates per category, on the generated set of the checking
// seed and on the real set's checking half, and its confidence's calibration
// on both together. It also writes each set's luma and truth to a folder,
// for bench/finder_opencv_peer.py to run OpenCV's HoughCircles on the same
// frames in the same run, and each set's whole frames for the peer to time
// the finder by turns with OpenCV.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "circle_finder/finder_scoring.h"
#include "circle_finder/real_set.h"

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
double TimeFrame(zunar::CircleFinder& finder, const zunar::FrameData& frame,
                 const std::optional<zunar::TrailerCircle>& prior) {
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        const auto answer = finder.Find(frame, prior);
        const std::chrono::duration<double, std::micro> took = Clock::now() - start;
        best = std::min(best, took.count());
        if (answer.usedPrior && !prior) std::abort();
    }
    return best;
}

// One frame's luma and truth for the peer: category, the half it belongs
// to (all generated frames are unseen), and the true circle (radius 0: none).
struct PeerRow {
    std::string category;
    std::string split;
    const zunar::FrameData* frame;
    std::optional<zunar::TrailerCircle> truth;
};

void WriteForPeer(const std::vector<PeerRow>& rows, const std::string& folder, const std::string& name) {
    std::FILE* luma = std::fopen((folder + "/" + name + "_luma.bin").c_str(), "wb");
    std::FILE* truth = std::fopen((folder + "/" + name + "_truth.csv").c_str(), "w");
    std::FILE* frames = std::fopen((folder + "/" + name + "_frames.bin").c_str(), "wb");
    if (luma == nullptr || truth == nullptr || frames == nullptr) {
        std::perror(folder.c_str());
        std::exit(1);
    }
    std::fprintf(truth, "category,split,x,y,radius\n");
    for (const PeerRow& row : rows) {
        for (int y = 0; y < zunar::FrameHeight; ++y) {
            for (int x = 0; x < zunar::FrameWidth; ++x) std::fputc(zunar::SampleAt(*row.frame, x, y).y, luma);
        }
        std::fwrite(row.frame->data(), 1, row.frame->size(), frames);
        std::fprintf(truth, "%s,%s,%d,%d,%d\n", row.category.c_str(), row.split.c_str(), row.truth ? row.truth->x : -1,
                     row.truth ? row.truth->y : -1, row.truth ? row.truth->radius : 0);
    }
    std::fclose(luma);
    std::fclose(truth);
    std::fclose(frames);
}

void PrintTimes(const char* what, const std::vector<double>& us) {
    const Times t = Summarise(us);
    std::printf("%-44s %9.1f us mean %9.1f us p99  (%zu frames)\n", what, t.mean, t.p99, us.size());
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zunar::testing;
    const auto generated = MakeTestSet(CheckingSeed, SetSize{});
    const auto real = LoadRealSet(RealSetFolder());
    if (real.empty()) {
        std::fprintf(stderr, "cannot read the real set in %s\n", RealSetFolder().c_str());
        return 1;
    }
    if (argc > 1) {
        std::vector<PeerRow> rows;
        for (const auto& g : generated) rows.push_back({CategoryName(g.category), "check", &g.frame, g.truth});
        WriteForPeer(rows, argv[1], "generated");
        rows.clear();
        for (const auto& r : real) {
            rows.push_back({r.category, r.split == RealSplit::Checking ? "check" : "tune", &r.frame, r.truth});
        }
        WriteForPeer(rows, argv[1], "real");
    }
    zunar::CircleFinder finder;
    std::vector<double> plain, primed, realPlain;
    for (const auto& g : generated) {
        plain.push_back(TimeFrame(finder, g.frame, std::nullopt));
        if (g.prior) primed.push_back(TimeFrame(finder, g.frame, g.prior));
    }
    // The checking half: the frames the peer is timed on.
    for (const auto& r : real) {
        if (r.split == RealSplit::Checking) realPlain.push_back(TimeFrame(finder, r.frame, std::nullopt));
    }
    PrintTimes("circle finder, no prior", plain);
    PrintTimes("circle finder, with the sequence's prior", primed);
    PrintTimes("circle finder, real checking half, no prior", realPlain);
    std::vector<GradedSuggestion> graded;
    std::puts("circle finder, generated set (checking seed):");
    std::fputs(DescribeTally(ScoreFinder(finder, generated, &graded)).c_str(), stdout);
    std::puts("circle finder, real set (checking half, sequences with their prior):");
    std::fputs(DescribeRealTally(ScoreRealSet(finder, real, RealSplit::Checking, &graded)).c_str(), stdout);
    std::puts("circle finder, confidence against hits on both:");
    std::fputs(DescribeCalibration(graded).c_str(), stdout);
    return 0;
}
