// The vector routes of ConvertFrame, each in a file of its own so that each
// is compiled for the instruction set it uses and nothing else is. They work
// on raw bytes: the AVX2 file must not instantiate any inline function that
// other files share, lest the linker keep its AVX2 copy for everyone.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/convert_frame.h"
#include "frame/processor_features.h"

namespace zunar::conversion {

// samples: the frame's 13,825 first bytes (the samples and the trailer's
// centre X, the bottom-right pixel's Cb). image: the 6,912 picture entries.
void ConvertSse2(const std::uint8_t* samples, PixelQuad* image);
void ConvertAvx2(const std::uint8_t* samples, PixelQuad* image);

// The exact conversion of one pixel in double arithmetic.
void ConvertPixelExactly(int y, int cb, int cr, PixelQuad& out);

// A step of a vector route whose lanes marked pixels where green's exact
// value is a whole number, which the double arithmetic may fall just short
// of: bit b stands for pixel pixelOfBit[b] of the step.
struct MarkedStep {
    int step;
    unsigned bits;
};

// Takes green again, in double arithmetic, for every marked pixel.
void RetakeMarkedGreens(const std::uint8_t* samples, PixelQuad* image, const MarkedStep* marks, int count,
                        int pixelsPerStep, const std::int8_t* pixelOfBit);

// A vector route's walk over the frame, PairsPerStep pairs a step:
// convertStep(pairs, next, out) converts the step whose sample pairs start
// at `pairs` into `out`, with `next` holding, at every fourth byte, the Cb
// of each pair's following pair, and returns its marks. Each route calls
// this with a lambda of its own, so that every copy of it is the route's
// alone and compiled for the route's instruction set.
template <int PairsPerStep, class ConvertStep>
void ConvertInSteps(const std::uint8_t* samples, PixelQuad* image, const std::int8_t* pixelOfMarkBit,
                    ConvertStep convertStep) {
    constexpr int StepBytes = PairsPerStep * 4;
    constexpr int RowPairs = FrameWidth / 2;
    static_assert(RowPairs % PairsPerStep == 0, "a step never runs over the end of a row");
    // The last step's following Cb bytes end at the trailer's centre X; a
    // load past it would leave the frame, so that step reads them from here.
    constexpr int LastStep = FrameHeight * RowPairs * 4 - StepBytes;
    std::uint8_t tail[StepBytes] = {};
    std::memcpy(tail, samples + LastStep + 4, StepBytes - 3);
    // Marks are kept without a branch and dealt with after, so that the
    // loop makes no call and mispredicts nothing.
    MarkedStep marks[FrameHeight * RowPairs / PairsPerStep];
    int marked = 0;
    for (int row = 0; row < FrameHeight; ++row) {
        PixelQuad* out = image + (FrameHeight - 1 - row) * RowPairs * 2;
        for (int step = 0; step < RowPairs / PairsPerStep; ++step) {
            const int at = (row * RowPairs + step * PairsPerStep) * 4;
            const unsigned bits =
                convertStep(samples + at, at == LastStep ? tail : samples + at + 4, out + step * PairsPerStep * 2);
            marks[marked] = MarkedStep{at / StepBytes, bits};
            marked += bits != 0 ? 1 : 0;
        }
    }
    RetakeMarkedGreens(samples, image, marks, marked, PairsPerStep * 2, pixelOfMarkBit);
}

}  // namespace zunar::conversion

namespace zunar::conversion {

// 1.4 is stored a hair below 1.4, so where 1.4 x (Cr - 128) is a whole
// number the double product falls just short of it, and adding a small Y
// does not round the sum back up: red comes out one lower than its exact
// value. These are all the Cr values where that happens, with the Y from
// which the sum reaches the whole number again (proven in convert_frame.cpp).
struct RedShortfall {
    int cr;
    int reachedFromLuma;
};
inline constexpr RedShortfall RedShortfalls[] = {{173, 2}, {213, 10}, {218, 3}};

}  // namespace zunar::conversion
