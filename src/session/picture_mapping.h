// Which screen pixel of the picture shows which frame pixel, at any size the
// DPI and zoom give the picture. A press maps to a frame pixel by one rule,
// and every frame pixel is drawn as a block whose edges are that rule's exact
// inverse, so the pixel under the pointer is always the one a press records.
#pragma once

#include <span>

#include "frame/convert_frame.h"

namespace zunar {

// The frame pixel shown at `screenOffset` along a picture `screenLength`
// pixels long that shows `frameLength` frame pixels: floor(offset x frame /
// screen). Offsets before the picture give negative pixels, those past its
// end give pixels past the frame's.
int FramePixelAt(int screenOffset, int frameLength, int screenLength);

// The first screen offset that shows `framePixel`: ceil(pixel x screen /
// frame), the smallest offset that FramePixelAt maps to it or beyond. Frame
// pixel i is drawn on [BlockStart(i), BlockStart(i + 1)); at a fractional
// scale neighbouring blocks differ in size by one screen pixel.
int BlockStart(int framePixel, int frameLength, int screenLength);

// The picture enlarged in blocks: `frame` holds the FrameWidth x FrameHeight
// picture bottom row first, as the persistent image keeps it; `screen`
// receives `width` x `height` pixels top row first, each frame pixel (x, y)
// filling the block [BlockStart(x), BlockStart(x + 1)) x [BlockStart(y),
// BlockStart(y + 1)). `frame` must hold at least PicturePixels entries and
// `screen` at least width x height.
void EnlargeInBlocks(std::span<const PixelQuad> frame, std::span<PixelQuad> screen, int width, int height);

}  // namespace zunar
