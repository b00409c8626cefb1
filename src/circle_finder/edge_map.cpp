#include "circle_finder/edge_map.h"

#include <algorithm>
#include <cmath>

namespace zunar::finder {
namespace {

// Chroma comes once per pair of pixels. Each pixel takes its own pair's value
// weighted by three quarters and the nearer neighbouring pair's by a quarter,
// which places every pair's sample at the middle of its two pixels and keeps
// a colour edge where it is instead of shifting it by half a pixel.
float ChromaAt(const FrameData& frame, int x, int y, int offsetInPair) {
    const int pair = x / 2;
    const int neighbour = std::clamp(x % 2 == 0 ? pair - 1 : pair + 1, 0, GridWidth / 2 - 1);
    const std::size_t row = RowBytes * static_cast<std::size_t>(y);
    const float own = frame[row + 4 * static_cast<std::size_t>(pair) + static_cast<std::size_t>(offsetInPair)];
    const float next = frame[row + 4 * static_cast<std::size_t>(neighbour) + static_cast<std::size_t>(offsetInPair)];
    return 0.75f * own + 0.25f * next;
}

void ReadChannels(const FrameData& frame, std::array<Plane, ChannelCount>& channel) {
    for (int y = 0; y < GridHeight; ++y) {
        for (int x = 0; x < GridWidth; ++x) {
            const int i = PixelIndex(x, y);
            channel[0][i] = frame[RowBytes * static_cast<std::size_t>(y) + 2 * static_cast<std::size_t>(x) + 1];
            channel[1][i] = ChromaAt(frame, x, y, 0);
            channel[2][i] = ChromaAt(frame, x, y, 2);
        }
    }
}

// A 1-2-1 smoothing across rows and then down columns; the frame's border
// pixels stand in for the pixels beyond it.
void Smooth(Plane& plane, Plane& rowSmoothed) {
    for (int y = 0; y < GridHeight; ++y) {
        for (int x = 0; x < GridWidth; ++x) {
            const float left = plane[PixelIndex(std::max(x - 1, 0), y)];
            const float right = plane[PixelIndex(std::min(x + 1, GridWidth - 1), y)];
            rowSmoothed[PixelIndex(x, y)] = 0.25f * left + 0.5f * plane[PixelIndex(x, y)] + 0.25f * right;
        }
    }
    for (int y = 0; y < GridHeight; ++y) {
        const int up = std::max(y - 1, 0);
        const int down = std::min(y + 1, GridHeight - 1);
        for (int x = 0; x < GridWidth; ++x) {
            plane[PixelIndex(x, y)] = 0.25f * rowSmoothed[PixelIndex(x, up)] + 0.5f * rowSmoothed[PixelIndex(x, y)] +
                                      0.25f * rowSmoothed[PixelIndex(x, down)];
        }
    }
}

// Sobel, scaled so that a ramp rising one grey level per pixel gives 1.
void Gradients(const Plane& plane, Plane& gx, Plane& gy) {
    for (int y = 0; y < GridHeight; ++y) {
        const int up = std::max(y - 1, 0);
        const int down = std::min(y + 1, GridHeight - 1);
        for (int x = 0; x < GridWidth; ++x) {
            const int left = std::max(x - 1, 0);
            const int right = std::min(x + 1, GridWidth - 1);
            auto at = [&](int px, int py) { return plane[PixelIndex(px, py)]; };
            const float dx = (at(right, up) - at(left, up)) + 2.0f * (at(right, y) - at(left, y)) +
                             (at(right, down) - at(left, down));
            const float dy = (at(left, down) - at(left, up)) + 2.0f * (at(x, down) - at(x, up)) +
                             (at(right, down) - at(right, up));
            gx[PixelIndex(x, y)] = dx / 8.0f;
            gy[PixelIndex(x, y)] = dy / 8.0f;
        }
    }
}

// The largest eigenvalue of the summed gradient tensor of all channels
// gives one edge strength and direction for a colour picture, even where the
// channels change in opposite senses. Each channel counts in units of its own
// noise, so that a quiet channel's clear edge is not drowned by a noisy one.
void CombineChannels(EdgeMap& map) {
    std::array<float, ChannelCount> weight{};
    for (int c = 0; c < ChannelCount; ++c) weight[c] = 1.0f / map.noise[c];
    for (int i = 0; i < GridPixels; ++i) {
        float xx = 0.0f, xy = 0.0f, yy = 0.0f;
        for (int c = 0; c < ChannelCount; ++c) {
            const float gx = map.gradientX[c][i] * weight[c];
            const float gy = map.gradientY[c][i] * weight[c];
            xx += gx * gx;
            xy += gx * gy;
            yy += gy * gy;
        }
        const float half = 0.5f * (xx - yy);
        const float root = std::sqrt(half * half + xy * xy);
        const float largest = 0.5f * (xx + yy) + root;
        map.strength[i] = std::sqrt(largest);
        // Eigenvector of the largest eigenvalue; the better conditioned of two forms.
        float vx = half + root;
        float vy = xy;
        if (half < 0.0f) {
            vx = xy;
            vy = root - half;
        }
        const float length = std::sqrt(vx * vx + vy * vy);
        if (length > 0.0f) {
            map.normalX[i] = vx / length;
            map.normalY[i] = vy / length;
        } else {
            map.normalX[i] = 1.0f;
            map.normalY[i] = 0.0f;
        }
    }
}

// The median of |values| by a histogram of fine bins: exact enough for a
// noise scale, in a fixed number of steps.
template <class Value>
float MedianMagnitude(Value value) {
    constexpr int Bins = 1024;
    constexpr float BinWidth = 1.0f / 16.0f;
    std::array<int, Bins> counts{};
    for (int i = 0; i < GridPixels; ++i) {
        const float magnitude = std::fabs(value(i));
        const int bin = magnitude < Bins * BinWidth ? static_cast<int>(magnitude / BinWidth) : Bins - 1;
        ++counts[static_cast<std::size_t>(bin)];
    }
    int seen = 0;
    for (int bin = 0; bin < Bins; ++bin) {
        seen += counts[static_cast<std::size_t>(bin)];
        if (2 * seen >= GridPixels) return (static_cast<float>(bin) + 0.5f) * BinWidth;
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
        Smooth(scratch.channel[c], scratch.rowSmoothed);
        Gradients(scratch.channel[c], map.gradientX[c], map.gradientY[c]);
    }
    EstimateChannelNoise(map);
    CombineChannels(map);
    map.typicalStrength = MedianMagnitude([&](int i) { return map.strength[i]; });
}

}  // namespace zunar::finder
