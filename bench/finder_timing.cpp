// The circle finder timed one frame at a time, for bench/finder_opencv_peer.py:
// it loads this library and times the finder and OpenCV by turns on each
// frame, so that the shared machine's changing speed falls on both alike.
#include <algorithm>
#include <chrono>
#include <cstring>

#include "circle_finder/circle_finder.h"

// The best of `runs` searches of one frame (13,827 bytes, trailer included)
// without a prior, in microseconds.
extern "C" double zunar_finder_best_us(const unsigned char* frame, int runs) {
    static zunar::CircleFinder finder;
    zunar::FrameData data;
    std::memcpy(data.data(), frame, data.size());
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        finder.Find(data);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}
