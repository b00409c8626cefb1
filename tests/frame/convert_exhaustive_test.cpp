// Every one of the 16,777,216 sample triples converts exactly as the plain
// three lines of double arithmetic say, on every route ConvertFrame can take.
// This guards the integer vector routes against any change that alters a
// single bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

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

// Frames that together give every triple to an even pixel, and frames that
// give every triple to an odd pixel (whose Cb is the next pair's first byte,
// the trailer's centre X for the last). The bytes no triple claims vary too.
class EveryTripleOnTheRoute : public ::testing::TestWithParam<ConversionPath> {};

constexpr int Pairs = FrameWidth * FrameHeight / 2;  // 3,456
constexpr long Triples = 1L << 24;

void FillWithTriples(FrameData& frame, long first, bool onOddPixels) {
    for (int pair = 0; pair < Pairs; ++pair) {
        const long t = (first + pair) % Triples;
        const auto y = static_cast<std::uint8_t>(t & 255);
        const auto cb = static_cast<std::uint8_t>((t >> 8) & 255);
        const auto cr = static_cast<std::uint8_t>(t >> 16);
        const auto other = static_cast<std::uint8_t>(t * 7 + 3);
        std::uint8_t* bytes = &frame[4 * static_cast<std::size_t>(pair)];
        bytes[2] = cr;
        if (onOddPixels) {
            bytes[3] = y;
            bytes[1] = other;
            bytes[4] = cb;  // the next pair's first byte, or the trailer's centre X
        } else {
            bytes[0] = cb;
            bytes[1] = y;
            bytes[3] = other;
        }
    }
    if (onOddPixels) frame[0] = static_cast<std::uint8_t>(first * 13);
}

TEST_P(EveryTripleOnTheRoute, EqualsTheStraightforwardFormula) {
    const ConversionPath path = GetParam();
    if (!CanRunConversionPath(path)) GTEST_SKIP() << "this processor cannot take the route";
    FrameData frame{};
    PixelImage image{};
    long mismatches = 0;
    for (const bool onOddPixels : {false, true}) {
        for (long first = 0; first < Triples; first += Pairs) {
            FillWithTriples(frame, first, onOddPixels);
            ConvertFrameOn(path, frame, image);
            for (int row = 0; row < FrameHeight; ++row) {
                for (int x = 0; x < FrameWidth; ++x) {
                    const Samples s = SampleAt(frame, x, row);
                    const PixelQuad& p = image[PixelIndex(x, row)];
                    if (Colour{p.red, p.green, p.blue} != Reference(s.y, s.cb, s.cr) && ++mismatches <= 5) {
                        ADD_FAILURE() << "Y " << int{s.y} << " Cb " << int{s.cb} << " Cr " << int{s.cr} << " at x "
                                      << x << " row " << row;
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Routes, EveryTripleOnTheRoute,
                         ::testing::Values(ConversionPath::Scalar, ConversionPath::Sse2, ConversionPath::Avx2),
                         [](const ::testing::TestParamInfo<ConversionPath>& info) {
                             switch (info.param) {
                                 case ConversionPath::Scalar: return std::string("Scalar");
                                 case ConversionPath::Sse2: return std::string("Sse2");
                                 case ConversionPath::Avx2: return std::string("Avx2");
                             }
                             return std::string("Unknown");
                         });

// The route a machine with AVX2 takes is AVX2, and ConvertFrame takes it.
TEST(ConvertFrame, TakesTheWidestRouteTheProcessorRuns) {
    const ConversionPath expected = CanRunConversionPath(ConversionPath::Avx2) ? ConversionPath::Avx2
                                                                                : ConversionPath::Sse2;
    EXPECT_EQ(FastestConversionPath(), expected);
    std::printf("conversion route: %s\n", expected == ConversionPath::Avx2 ? "AVX2" : "SSE2");
}

}  // namespace
}  // namespace zunar
