#include "circle_finder/edge_map.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {
namespace {

// Chroma comes once per pair of pixels. Each pixel takes its own pair's value
// weighted by three quarters and the nearer neighbouring pair's by a quarter,
// which places every pair's sample at the middle of its two pixels and keeps
// a colour edge where it is instead of shifting it by half a pixel. The
// frame's first and last pairs stand in for the pairs beyond them.
void ReadChroma(const std::uint8_t* row, int offsetInPair, float* out) {
    constexpr int Pairs = GridWidth / 2;
    std::array<float, Pairs + 2> sample;  // with the first and last pairs' again beyond them
    for (int pair = 0; pair < Pairs; ++pair) sample[pair + 1] = row[4 * pair + offsetInPair];
    sample[0] = sample[1];
    sample[Pairs + 1] = sample[Pairs];
    for (int pair = 0; pair < Pairs; ++pair) {
        const float own = sample[pair + 1];
        out[2 * pair] = 0.75f * own + 0.25f * sample[pair];
        out[2 * pair + 1] = 0.75f * own + 0.25f * sample[pair + 2];
    }
}

void ReadChannels(const FrameData& frame, std::array<Plane, ChannelCount>& channel) {
    for (int y = 0; y < GridHeight; ++y) {
        const std::uint8_t* row = frame.data() + RowBytes * static_cast<std::size_t>(y);
        float* luma = &channel[0][PlaneIndex(0, y)];
        for (int x = 0; x < GridWidth; ++x) luma[x] = row[2 * x + 1];
        ReadChroma(row, 0, &channel[1][PlaneIndex(0, y)]);
        ReadChroma(row, 2, &channel[2][PlaneIndex(0, y)]);
    }
}

// The row above or below y, the frame's border row standing in beyond it.
const float* RowAbove(const Plane& plane, int y) { return &plane[PlaneIndex(0, y > 0 ? y - 1 : y)]; }
const float* RowBelow(const Plane& plane, int y) { return &plane[PlaneIndex(0, y < GridHeight - 1 ? y + 1 : y)]; }

// One row's 1-2-1 smoothing along it; the border pixels stand in beyond it.
void SmoothAlongRow(const float* in, float* out) {
    constexpr int Last = GridWidth - 1;
    out[0] = 0.25f * in[0] + 0.5f * in[0] + 0.25f * in[1];
    for (int x = 1; x < Last; ++x) out[x] = 0.25f * in[x - 1] + 0.5f * in[x] + 0.25f * in[x + 1];
    out[Last] = 0.25f * in[Last - 1] + 0.5f * in[Last] + 0.25f * in[Last];
}

// A 1-2-1 smoothing across rows and then down columns, in place; the frame's
// border pixels stand in for the pixels beyond it.
void Smooth(Plane& plane) {
    AlongRowsThenDownColumns(plane, SmoothAlongRow, [&](int y, const float* up, const float* here, const float* down) {
        float* out = &plane[PlaneIndex(0, y)];
        for (int x = 0; x < GridWidth; ++x) out[x] = 0.25f * up[x] + 0.5f * here[x] + 0.25f * down[x];
    });
}

// Sobel at one pixel from its left and right columns, scaled so that a ramp
// rising one grey level per pixel gives 1.
inline void SobelAt(const float* up, const float* here, const float* down, int left, int x, int right, float& gx,
                    float& gy) {
    const float dx = (up[right] - up[left]) + 2.0f * (here[right] - here[left]) + (down[right] - down[left]);
    const float dy = (down[left] - up[left]) + 2.0f * (down[x] - up[x]) + (down[right] - up[right]);
    gx = dx * 0.125f;
    gy = dy * 0.125f;
}

void Gradients(const Plane& plane, Plane& gx, Plane& gy) {
    constexpr int Last = GridWidth - 1;
    for (int y = 0; y < GridHeight; ++y) {
        const float* up = RowAbove(plane, y);
        const float* here = &plane[PlaneIndex(0, y)];
        const float* down = RowBelow(plane, y);
        float* outX = &gx[PlaneIndex(0, y)];
        float* outY = &gy[PlaneIndex(0, y)];
        SobelAt(up, here, down, 0, 0, 1, outX[0], outY[0]);
        for (int x = 1; x < Last; ++x) SobelAt(up, here, down, x - 1, x, x + 1, outX[x], outY[x]);
        SobelAt(up, here, down, Last - 1, Last, Last, outX[Last], outY[Last]);
    }
}

// The largest eigenvalue of the summed gradient tensor of all channels
// gives one edge strength and direction for a colour picture, even where the
// channels change in opposite senses. Each channel counts in units of its own
// noise, so that a quiet channel's clear edge is not drowned by a noisy one.
void CombineChannels(EdgeMap& map) {
    const float w0 = 1.0f / map.noise[0], w1 = 1.0f / map.noise[1], w2 = 1.0f / map.noise[2];
    const float* gx0 = map.gradientX[0].data();
    const float* gx1 = map.gradientX[1].data();
    const float* gx2 = map.gradientX[2].data();
    const float* gy0 = map.gradientY[0].data();
    const float* gy1 = map.gradientY[1].data();
    const float* gy2 = map.gradientY[2].data();
    // One straight pass without branches, so that the compiler can take
    // several pixels at a time.
    for (int i = 0; i < GridPixels; ++i) {
        const float ax = gx0[i] * w0, bx = gx1[i] * w1, cx = gx2[i] * w2;
        const float ay = gy0[i] * w0, by = gy1[i] * w1, cy = gy2[i] * w2;
        const float xx = (ax * ax + bx * bx) + cx * cx;
        const float xy = (ax * ay + bx * by) + cx * cy;
        const float yy = (ay * ay + by * by) + cy * cy;
        const float half = 0.5f * (xx - yy);
        const float root = std::sqrt(half * half + xy * xy);
        const float largest = 0.5f * (xx + yy) + root;
        map.strength[i] = std::sqrt(largest);
        // Eigenvector of the largest eigenvalue; the better conditioned of two
        // forms. The choices are made by arithmetic on 0 or 1 (from the sign
        // bit, and from the bits of a length that is 0 or positive) rather than
        // by comparing floats, which the compiler will not do several at a time.
        const float negative = static_cast<float>(std::bit_cast<std::uint32_t>(half) >> 31);
        const float vx = negative * xy + (1.0f - negative) * (half + root);
        const float vy = negative * (root - half) + (1.0f - negative) * xy;
        const float length = std::sqrt(vx * vx + vy * vy);
        // Where no direction stands out (length 0, so vx and vy are 0), (1, 0).
        const float flat = std::bit_cast<std::uint32_t>(length) == 0u ? 1.0f : 0.0f;
        const float safe = length + flat;
        map.normalX[i] = vx / safe + flat;
        map.normalY[i] = vy / safe;
    }
}

// The median of |values| by a histogram of fine bins, over every other pixel
// in a chequerboard (half the frame tells a median as well as all of it):
// exact enough for a noise scale, in a fixed number of steps.
template <class Value>
float MedianMagnitude(Value value) {
    constexpr int Bins = 1024;
    constexpr float BinWidth = 1.0f / 16.0f;
    constexpr int Samples = GridPixels / 2;
    std::array<int, Bins> counts{};
    for (int y = 0; y < GridHeight; ++y) {
        for (int x = y % 2; x < GridWidth; x += 2) {
            const float magnitude = std::fabs(value(PlaneIndex(x, y)));
            const int bin = magnitude < Bins * BinWidth ? static_cast<int>(magnitude * (1.0f / BinWidth)) : Bins - 1;
            ++counts[static_cast<std::size_t>(bin)];
        }
    }
    int seen = 0;
    for (int bin = 0; bin < Bins; ++bin) {
        seen += counts[static_cast<std::size_t>(bin)];
        if (2 * seen >= Samples) return (static_cast<float>(bin) + 0.5f) * BinWidth;
    }
    return Bins * BinWidth;
}

void EstimateChannelNoise(EdgeMap& map) {
    // For normal noise the median of |g| is 0.674 of its spread. A floor keeps
    // a perfectly clean frame from making every faint ripple significant.
    constexpr float MedianToSpread = 1.0f / 0.6745f;
    constexpr float NoiseFloor = 0.25f;
    for (int c = 0; c < ChannelCount; ++c) {
        const float horizontal = MedianMagnitude([&](int i) { return map.gradientX[c][i]; });
        const float vertical = MedianMagnitude([&](int i) { return map.gradientY[c][i]; });
        map.noise[c] = std::max(0.5f * (horizontal + vertical) * MedianToSpread, NoiseFloor);
    }
}

}  // namespace

void BuildEdgeMap(const FrameData& frame, EdgeScratch& scratch, EdgeMap& map) {
    ReadChannels(frame, scratch.channel);
    for (int c = 0; c < ChannelCount; ++c) {
        Smooth(scratch.channel[c]);
        Gradients(scratch.channel[c], map.gradientX[c], map.gradientY[c]);
    }
    EstimateChannelNoise(map);
    CombineChannels(map);
    map.typicalStrength = MedianMagnitude([&](int i) { return map.strength[i]; });
}

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
