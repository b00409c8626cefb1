// Moves whole pictures between an array of PixelQuad and the persistent image
// of a picture control: the bitmap the control repaints itself from and on
// which drawing lands. The picture's size always comes from that bitmap.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "frame/convert_frame.h"

namespace zunar {

// What the transfer needs of a picture control: its window, to repaint, and
// the memory device context that holds its persistent image.
struct PictureSurface {
    HWND window;
    HDC imageDc;
};

inline constexpr std::int32_t TransferFailed = -1;

// Replaces every pixel of the persistent image by the first w x h entries of
// `pixels` (bottom row first) and repaints the picture at once. Returns 0, or
// -1 when the system refused the pixels or the array is too short for them.
std::int32_t SetBitmapPixels(const PictureSurface& picture, std::span<const PixelQuad> pixels);

// The same without the repaint, for a caller that draws over the pixels
// first and then repaints once.
std::int32_t WriteBitmapPixels(const PictureSurface& picture, std::span<const PixelQuad> pixels);

// Has the picture paint its client area onto the screen at once, straight
// into its window's device context (WM_PRINTCLIENT), without waiting for or
// going through a WM_PAINT cycle.
void RepaintPictureNow(HWND picture);

}  // namespace zunar
