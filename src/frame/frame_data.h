// The one frame the program works on: 96 x 72 pixels of raw luma/chroma
// samples followed by a three-byte circle trailer. Every fixed size of the
// frame is named here once; nothing else spells these numbers out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zunar {

inline constexpr int FrameWidth = 96;
inline constexpr int FrameHeight = 72;
inline constexpr std::size_t RowBytes = 192;  // two bytes per pixel: Cb Y Cr Y per pair
inline constexpr std::size_t SampleBytes = RowBytes * FrameHeight;  // 13,824
inline constexpr std::size_t TrailerCentreX = SampleBytes;
inline constexpr std::size_t TrailerCentreY = SampleBytes + 1;
inline constexpr std::size_t TrailerRadius = SampleBytes + 2;
inline constexpr std::size_t FrameBytes = SampleBytes + 3;  // 13,827: the whole file

using FrameData = std::array<std::uint8_t, FrameBytes>;

void ClearFrame(FrameData& frame);

// The raw samples of one pixel, as the sample rule takes them.
struct Samples {
    std::uint8_t y;
    std::uint8_t cb;
    std::uint8_t cr;
};

// Y, Cb and Cr of the pixel at column x (0-95), row y (0-71). An odd column
// takes Cr from its own pair and Cb from the first byte of the next pair; for
// column 95 that is the next row's first byte, and for the bottom-right pixel
// the trailer's centre X, as stored frames expect.
Samples SampleAt(const FrameData& frame, int x, int y);

bool IsInsideFrame(int x, int y);

}  // namespace zunar
