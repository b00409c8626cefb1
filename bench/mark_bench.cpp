// The series command over 1,000 generated frames: what it writes against the
// frames' known truth (how many of its outputs are within a pixel, how many
// frames with a circle it marks, and that it marks none without one), and
// `zunar-frames mark` timed against `suggest` over the same frames plus the
// floor of writing the same 1,000 output files the careful way at its least
// (whole, through a temporary file, flushed to disk), all in the same run.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/bench_stats.h"
#include "circle_finder/circle_finder.h"
#include "circle_finder/frame_generator.h"
#include "session/finder_suggester.h"
#include "session/series_command.h"
#include "session/disk_frame_store.h"

namespace {

using namespace zunar;
using namespace zunar::bench;
namespace fs = std::filesystem;
using testing::Category;
using testing::GeneratedFrame;

constexpr int Frames = 1000;

std::vector<GeneratedFrame> SeriesFrames() {
    // Sequences first, in their order, as a tracked object moves; then single frames of every kind.
    testing::SetSize size;
    size.perCategory = 42;
    size.empty = 150;
    size.sequences = 12;
    size.sequenceLength = 30;
    std::vector<GeneratedFrame> set = testing::MakeTestSet(testing::CheckingSeed, size);
    set.resize(std::min<std::size_t>(set.size(), Frames));
    return set;
}

fs::path MakeFolder(const fs::path& folder, const std::vector<GeneratedFrame>& set) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (std::size_t n = 0; n < set.size(); ++n) {
        std::ofstream(folder / ("zunar" + std::to_string(n + 1) + ".bin"), std::ios::binary)
            .write(reinterpret_cast<const char*>(set[n].frame.data()), static_cast<std::streamsize>(FrameBytes));
    }
    return folder;
}

// Everything a mark run writes goes, so that the next run starts from the same folder.
void RemoveOutputs(const fs::path& folder, std::size_t count) {
    for (std::size_t n = 1; n <= count; ++n) fs::remove(folder / ("zunar0" + std::to_string(n) + ".bin"));
    fs::remove(folder / "zunar-marks.csv");
}

bool WithinAPixel(const TrailerCircle& a, const TrailerCircle& b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && std::abs(a.radius - b.radius) <= 1;
}

struct Tally {
    int frames = 0;
    int withCircle = 0;
    int written = 0;
    int near = 0;
    int writtenWithoutCircle = 0;
};

void ReportAccuracy(const fs::path& folder, const std::vector<GeneratedFrame>& set) {
    DiskFrameStore store;
    FinderSuggester suggester;
    SeriesCommand command(store, suggester, ConfidentThreshold);
    if (command.Start(WideName(folder.string()))) std::exit(1);
    std::map<std::string, Tally> byCategory;
    Tally all;
    while (!command.Finished()) {
        const SeriesStep& step = command.RunNext();
        const GeneratedFrame& g = set[std::stoul(step.numberText) - 1];
        for (Tally* t : {&all, &byCategory[testing::CategoryName(g.category)]}) {
            ++t->frames;
            if (g.truth) ++t->withCircle;
            if (step.action != SeriesAction::Written) continue;
            ++t->written;
            if (!g.truth) ++t->writtenWithoutCircle;
            else if (WithinAPixel(*step.circle, *g.truth)) ++t->near;
        }
    }
    std::printf("series on %d generated frames (seed %llu, bar %.2f): per category written / with circle, "
                "within 1 px of truth, written without a circle\n",
                all.frames, static_cast<unsigned long long>(testing::CheckingSeed), ConfidentThreshold);
    for (const auto& [name, t] : byCategory) {
        std::printf("  %-12s %4d frames  written %4d of %4d with a circle (%5.1f %%)  within 1 px %4d (%5.1f %%)  "
                    "without a circle %d\n",
                    name.c_str(), t.frames, t.written, t.withCircle,
                    t.withCircle ? 100.0 * t.written / t.withCircle : 0.0, t.near,
                    t.written ? 100.0 * t.near / t.written : 0.0, t.writtenWithoutCircle);
    }
    std::printf("%-44s %12.2f %%  (target >= 99.5 %%)\n", "series: written outputs within 1 px",
                all.written ? 100.0 * all.near / all.written : 0.0);
    std::printf("%-44s %12.2f %%  (target >= 90 %% on clearly visible ones)\n", "series: frames with a circle written",
                all.withCircle ? 100.0 * (all.written - all.writtenWithoutCircle) / all.withCircle : 0.0);
    std::printf("%-44s %12d     (target 0)\n", "series: written where there is no circle", all.writtenWithoutCircle);
    std::fflush(stdout);
}

// One output written the careful way at its least: a temporary file beside
// it, written whole, flushed to disk, then given its name.
void WriteCarefully(const FrameData& frame, const fs::path& name) {
    const fs::path temporary = name.string() + ".saving";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size()) || ::fsync(fd) != 0 ||
        ::close(fd) != 0 || ::rename(temporary.c_str(), name.c_str()) != 0) {
        std::perror(name.c_str());
    }
}

// The floor: the same 1,000 output files, each written the careful way.
double WriteFloor(const fs::path& folder, const std::vector<GeneratedFrame>& set) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto start = Clock::now();
    for (std::size_t n = 0; n < set.size(); ++n) {
        WriteCarefully(set[n].frame, folder / ("zunar0" + std::to_string(n + 1) + ".bin"));
    }
    const std::chrono::duration<double, std::milli> took = Clock::now() - start;
    return took.count();
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mark_bench ZUNAR_FRAMES\n");
        return 2;
    }
    const std::string tool = Quoted(fs::absolute(argv[1]));
    const fs::path root = fs::temp_directory_path() / "zunar-mark-bench";
    const std::vector<GeneratedFrame> set = SeriesFrames();
    const fs::path folder = MakeFolder(root / "series", set);
    ReportAccuracy(folder, set);
    RemoveOutputs(folder, set.size());

    const std::string mark = tool + " mark " + Quoted(folder) + " > /dev/null 2>&1";
    const std::string suggest = tool + " suggest " + Quoted(folder) + " > /dev/null";
    CommandMilliseconds(suggest);  // warm the file cache and the program
    constexpr int Runs = 5;
    std::vector<double> marks, suggests, floors, sums;
    for (int r = 0; r < Runs; ++r) {
        suggests.push_back(CommandMilliseconds(suggest));
        floors.push_back(WriteFloor(root / "floor", set));
        marks.push_back(CommandMilliseconds(mark));
        RemoveOutputs(folder, set.size());
        sums.push_back(suggests.back() + floors.back());
    }
    const Stats m = Summarise(marks);
    const Stats s = Summarise(suggests);
    const Stats f = Summarise(floors);
    const Stats both = Summarise(sums);
    PrintRow("zunar-frames suggest, 1,000 frames", s, "ms", 0, "");
    PrintRow("floor: write the same 1,000 outputs", f, "ms", 0, "");
    PrintRow("suggest + write floor", both, "ms", 0, "");
    PrintRow("zunar-frames mark, 1,000 frames", m, "ms", m.median / both.median, "suggest + write; target <= 1.3x");
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
