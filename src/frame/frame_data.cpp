/*
 * Clears the frame and reads one pixel's samples; SampleAt does no range check of its own.
 */
#include "frame/frame_data.h"

namespace zunar {

void ClearFrame(FrameData& frame) { frame.fill(0); }

bool IsInsideFrame(int x, int y) { return x >= 0 && x < FrameWidth && y >= 0 && y < FrameHeight; }

Samples SampleAt(const FrameData& frame, int x, int y) {
    const std::size_t base = RowBytes * static_cast<std::size_t>(y) + 2 * static_cast<std::size_t>(x);
    const bool even = x % 2 == 0;
    // For x = 1, y = 0 the base is 2, so Y is byte 3, Cr is byte 2 and Cb is byte 4.
    return Samples{frame[base + 1], frame[even ? base : base + 2], frame[even ? base + 2 : base]};
}

}  // namespace zunar
