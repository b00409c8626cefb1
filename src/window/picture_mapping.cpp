#include "window/picture_mapping.h"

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

}  // namespace zunar
