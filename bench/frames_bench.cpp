// The console tool over whole folders, natively: circles over 10,000 frames
// against the floor of reading the same files (cat to /dev/null), and the
// review page and the suggestions over 1,000 frames as a cost per frame. Both are started the
// same way (one shell each), interleaved, so that both see the same machine.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_stats.h"
#include "frame/frame_data.h"

namespace {

using namespace zunar;
using namespace zunar::bench;
namespace fs = std::filesystem;

// A folder of `count` frames, every other one with a circle.
fs::path MakeFolder(const fs::path& folder, int count) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    FrameData frame{};
    for (int n = 0; n < count; ++n) {
        for (std::size_t i = 0; i < SampleBytes; ++i) frame[i] = static_cast<std::uint8_t>((i * 7 + n * 13) % 251);
        frame[TrailerCentreX] = static_cast<std::uint8_t>(n % FrameWidth);
        frame[TrailerCentreY] = static_cast<std::uint8_t>(n % FrameHeight);
        frame[TrailerRadius] = static_cast<std::uint8_t>(n % 2 == 0 ? 10 : 0);
        std::ofstream(folder / ("zunar" + std::to_string(n) + ".bin"), std::ios::binary)
            .write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
    }
    return folder;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: frames_bench ZUNAR_FRAMES\n");
        return 2;
    }
    const std::string tool = Quoted(fs::absolute(argv[1]));
    const fs::path root = fs::temp_directory_path() / "zunar-frames-bench";
    const fs::path many = MakeFolder(root / "many", 10000);
    const fs::path thousand = MakeFolder(root / "thousand", 1000);
    const std::string catMany = "cat " + Quoted(many) + "/zunar*.bin > /dev/null";
    const std::string circlesMany = tool + " circles " + Quoted(many) + " > /dev/null";
    const std::string catThousand = "cat " + Quoted(thousand) + "/zunar*.bin > /dev/null";
    const std::string reviewThousand = tool + " review " + Quoted(thousand) + " -o " + Quoted(root / "review.html");
    const std::string suggestThousand = tool + " suggest " + Quoted(thousand) + " > /dev/null";

    // Warm the file cache and the programs once.
    CommandMilliseconds(catMany);
    CommandMilliseconds(circlesMany);
    CommandMilliseconds(reviewThousand);
    CommandMilliseconds(suggestThousand);

    constexpr int Runs = 9;
    std::vector<double> cat, circles, catSmall, review, suggest;
    for (int r = 0; r < Runs; ++r) {
        cat.push_back(CommandMilliseconds(catMany));
        circles.push_back(CommandMilliseconds(circlesMany));
        catSmall.push_back(CommandMilliseconds(catThousand));
        review.push_back(CommandMilliseconds(reviewThousand));
        suggest.push_back(CommandMilliseconds(suggestThousand));
    }
    // Per frame, in microseconds: a run over 1,000 frames in ms is us per frame.
    const Stats c = Summarise(cat);
    const Stats t = Summarise(circles);
    const Stats cs = Summarise(catSmall);
    const Stats rv = Summarise(review);
    const Stats sg = Summarise(suggest);
    PrintRow("floor: cat 10,000 frame files (native)", c, "ms", 0, "");
    PrintRow("zunar-frames circles, 10,000 frames (native)", t, "ms", t.median / c.median, "cat floor; target <= 1.5x");
    PrintRow("floor: cat 1,000 frame files, per frame", cs, "us", 0, "");
    PrintRow("zunar-frames review, 1,000 frames, per frame", rv, "us", rv.median / cs.median, "cat floor");
    PrintRow("zunar-frames suggest, 1,000 frames, per frame", sg, "us", sg.median / cs.median, "cat floor");
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
