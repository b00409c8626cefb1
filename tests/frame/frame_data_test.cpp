/*
 * Checks that ClearFrame zeroes every byte, trailer included, and that SampleAt reads each pair of
 * pixels from four bytes Cb, Y, Cr, Y. An even pixel takes the pair's Cb, and an odd one the next
 * pair's first byte, which for the bottom-right pixel is the trailer's centre X.
 */
#include "frame/frame_data.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace zunar {
namespace {

TEST(ClearFrame, ZeroesEveryByteIncludingTheTrailer) {
    FrameData frame = testing::PatternFrame(1);
    ClearFrame(frame);
    for (std::uint8_t byte : frame) ASSERT_EQ(byte, 0);
}

TEST(SampleAt, TakesBytesByTheSampleRule) {
    struct Case {
        const char* name;
        int x, y;
        std::size_t lumaIndex, cbIndex, crIndex;
    };
    const Case cases[] = {
        {"first even column", 0, 0, 1, 0, 2},
        {"first odd column borrows Cb of the next pair", 1, 0, 3, 4, 2},
        {"last column borrows Cb from the next row", 95, 0, 191, 192, 190},
        {"bottom-right pixel borrows Cb from the trailer's centre X", 95, 71, 13823, TrailerCentreX, 13822},
    };
    FrameData frame{};
    // Index × 31 mod 256 differs across any 256 neighbouring bytes, so reading from a wrong index
    // gives a wrong value.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 31 % 256);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Samples s = SampleAt(frame, c.x, c.y);
        EXPECT_EQ(s.y, frame[c.lumaIndex]);
        EXPECT_EQ(s.cb, frame[c.cbIndex]);
        EXPECT_EQ(s.cr, frame[c.crIndex]);
    }
}

}  // namespace
}  // namespace zunar
