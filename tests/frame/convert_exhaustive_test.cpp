// Every one of the 16,777,216 sample triples converts exactly as the plain
// three lines of double arithmetic say. This guards the table-driven
// conversion against any change that alters a single bit.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/convert_frame.h"

namespace zunar {
namespace {

std::uint8_t Clamped(double value) {
    const double floored = std::floor(value);
    return static_cast<std::uint8_t>(floored < 0 ? 0 : floored > 255 ? 255 : floored);
}

// The formula as written: each operation rounded to double at its own step.
Colour Reference(int y, int cb, int cr) {
    const double red = (cr - 128) * 1.4 + y;
    const double green = (y * 1.02 - (cr - 128) * 0.75) - 0.336 * (cb - 128);
    const double blue = 1.77 * (cb - 128) + y;
    return Colour{Clamped(red), Clamped(green), Clamped(blue)};
}

TEST(ConvertSamples, EqualsTheStraightforwardFormulaForEveryTriple) {
    long mismatches = 0;
    for (int y = 0; y < 256; ++y) {
        for (int cb = 0; cb < 256; ++cb) {
            for (int cr = 0; cr < 256; ++cr) {
                if (ConvertSamples(y, cb, cr) != Reference(y, cb, cr) && ++mismatches <= 5) {
                    ADD_FAILURE() << "Y " << y << " Cb " << cb << " Cr " << cr;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// ConvertFrame takes the same route as ConvertSamples; a frame whose pixels
// run through many triples shows that it agrees with the reference too.
TEST(ConvertFrame, EqualsTheStraightforwardFormulaOnVariedFrames) {
    for (unsigned seed = 0; seed < 64; ++seed) {
        FrameData frame{};
        std::uint32_t state = seed * 2654435761u + 1;
        for (std::uint8_t& byte : frame) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<std::uint8_t>(state >> 24);
        }
        PixelImage image{};
        ConvertFrame(frame, image);
        for (int row = 0; row < FrameHeight; ++row) {
            for (int x = 0; x < FrameWidth; ++x) {
                const Samples s = SampleAt(frame, x, row);
                const PixelQuad& p = image[PixelIndex(x, row)];
                ASSERT_EQ((Colour{p.red, p.green, p.blue}), Reference(s.y, s.cb, s.cr)) << seed;
            }
        }
    }
}

}  // namespace
}  // namespace zunar
