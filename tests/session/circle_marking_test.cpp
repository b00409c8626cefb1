/*
 * Checks the free helpers used while marking: the boxes' text, a pointer distance made into a
 * radius byte, the distance itself, the centre byte, and the sample readout under the pointer.
 */
#include "session/circle_marking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/temp_folder.h"

namespace zunar {
namespace {

TEST(BoxText, ShowsASignOrABlankBeforeTheDigits) {
    struct Case {
        long value;
        const wchar_t* text;
    };
    // Non-negative values get a leading blank where negatives get a minus sign, so 5 and -3 both
    // take two characters.
    for (const Case c : {Case{5, L" 5"}, Case{0, L" 0"}, Case{-3, L"-3"}, Case{13, L" 13"}, Case{255, L" 255"},
                         Case{-32768, L"-32768"}}) {
        EXPECT_EQ(BoxText(c.value), c.text) << c.value;
    }
}

TEST(RadiusFromDistance, RoundsHalvesToEvenAndHoldsAt255) {
    struct Case {
        double distance;
        int radius;
    };
    // Exact halves go to the even neighbour (12.5 to 12, 13.5 to 14). Anything past 255, up to
    // infinity, holds at 255, and NaN gives 0.
    for (const Case c : {Case{0.0, 0}, Case{12.5, 12}, Case{13.5, 14}, Case{13.4, 13}, Case{254.5, 254},
                         Case{255.49, 255}, Case{400.0, 255}, Case{1.0e9, 255}, Case{HUGE_VAL, 255},
                         Case{std::nan(""), 0}}) {
        EXPECT_EQ(RadiusFromDistance(c.distance), c.radius) << c.distance;
    }
}

TEST(PointerDistance, WorksInSinglePrecisionThenTakesTheDoubleRoot) {
    EXPECT_DOUBLE_EQ(PointerDistance(40, 30, 52, 35), 13.0);
    EXPECT_EQ(PointerDistance(0, 0, 3, 4), 5.0);
    // 16777217 is not a float: the squares' sum is rounded before the root.
    const float sum = 4096.0f * 4096.0f + 1.0f;
    EXPECT_EQ(PointerDistance(0, 0, 4096, 1), std::sqrt(static_cast<double>(sum)));
}

TEST(CentreByte, RoundsHalvesToEven) {
    EXPECT_EQ(CentreByte(40.0f), 40);
    EXPECT_EQ(CentreByte(40.5f), 40);
    EXPECT_EQ(CentreByte(41.5f), 42);
    EXPECT_EQ(CentreByte(95.0f), 95);
    // Out-of-range centres clamp into 0 to 255, and NaN gives 0, as with the radius.
    EXPECT_EQ(CentreByte(-3.0f), 0);
    EXPECT_EQ(CentreByte(300.0f), 255);
    EXPECT_EQ(CentreByte(std::nanf("")), 0);
}

// The box captioned "V" shows Cb, the one captioned "U" Cr: ReadoutAt gives
// the sample rule's bytes, which the window then places.
TEST(ReadoutAt, ReadsTheSampleRuleBytesInsideAndNothingOutside) {
    FrameData frame{};
    // Offset i holds i * 13 mod 256, so neighbouring offsets differ and a readout from a wrong
    // offset shows.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 13 % 256);
    struct Case {
        float x, y;
        std::size_t luma, cb, cr;
    };
    // Pixels 0 and 1 are expected to share the Cr byte at offset 2 while each has its own luma
    // byte.
    for (const Case c : {Case{0, 0, 1, 0, 2}, Case{1, 0, 3, 4, 2}, Case{95, 71, 13823, 13824, 13822}}) {
        const auto s = ReadoutAt(frame, c.x, c.y);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->y, frame[c.luma]);
        EXPECT_EQ(s->cb, frame[c.cb]);
        EXPECT_EQ(s->cr, frame[c.cr]);
    }
    // 0.5 across lies on the frame yet gives no readout: only whole positions read, and 1e30 must
    // not overflow the conversion.
    for (const auto& [x, y] : {std::pair{-1.0f, 0.0f}, {0.0f, -1.0f}, {96.0f, 0.0f}, {0.0f, 72.0f}, {95.0f, 72.0f},
                               {1e30f, 0.0f}, {0.5f, 0.0f}}) {
        EXPECT_FALSE(ReadoutAt(frame, x, y).has_value()) << x << ", " << y;
    }
}

}  // namespace
}  // namespace zunar
