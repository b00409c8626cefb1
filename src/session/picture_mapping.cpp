#include "session/picture_mapping.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace zunar {
namespace {

// Division that rounds toward minus infinity, so that a pointer just left of
// or above the picture maps to frame pixel -1, not 0.
long long FloorDivide(long long numerator, long long denominator) {
    const long long quotient = numerator / denominator;
    return quotient * denominator > numerator ? quotient - 1 : quotient;
}

}  // namespace

int FramePixelAt(int screenOffset, int frameLength, int screenLength) {
    return static_cast<int>(FloorDivide(static_cast<long long>(screenOffset) * frameLength, screenLength));
}

// floor(p x f / s) >= i exactly when p >= i x s / f, so the block starts at
// the ceiling of i x s / f.
int BlockStart(int framePixel, int frameLength, int screenLength) {
    return static_cast<int>(-FloorDivide(-static_cast<long long>(framePixel) * screenLength, frameLength));
}

// Each frame row is spread over the first screen row of its block, column
// blocks from the same edges, and that row is copied down the rest of the
// block: every screen pixel is written once, without any per-pixel division.
void EnlargeInBlocks(std::span<const PixelQuad> frame, std::span<PixelQuad> screen, int width, int height) {
    std::array<int, FrameWidth + 1> columnStart{};
    for (int x = 0; x <= FrameWidth; ++x) columnStart[x] = BlockStart(x, FrameWidth, width);
    const auto rowAt = [&](int screenRow) { return screen.begin() + static_cast<std::ptrdiff_t>(screenRow) * width; };
    for (int y = 0; y < FrameHeight; ++y) {
        const int top = BlockStart(y, FrameHeight, height);
        const int bottom = BlockStart(y + 1, FrameHeight, height);
        if (top == bottom) continue;
        const auto source = frame.begin() + static_cast<std::ptrdiff_t>(PixelIndex(0, y));
        const auto first = rowAt(top);
        for (int x = 0; x < FrameWidth; ++x) {
            std::fill(first + columnStart[x], first + columnStart[x + 1], source[x]);
        }
        for (int row = top + 1; row < bottom; ++row) std::copy_n(first, width, rowAt(row));
    }
}

}  // namespace zunar
