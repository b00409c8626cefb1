/*
 * Turns a frame into an RGB picture through ConvertFrame, repeating each pixel as a block. It
 * draws a circle outline by the midpoint method, mirrored into eight octants, with each point
 * clipped by Plot.
 */
#include "zunar_frames/frame_picture.h"

#include "frame/convert_frame.h"

namespace zunar::frames {
namespace {

void Plot(RgbPicture& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
    // Three bytes a pixel and rows of width pixels give the offset (y * width + x) * 3.
    std::uint8_t* pixel = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
    pixel[0] = 255;
    pixel[1] = 0;
    pixel[2] = 255;
}

void PlotEightWays(RgbPicture& picture, int cx, int cy, int dx, int dy) {
    Plot(picture, cx + dx, cy + dy);
    Plot(picture, cx - dx, cy + dy);
    Plot(picture, cx + dx, cy - dy);
    Plot(picture, cx - dx, cy - dy);
    Plot(picture, cx + dy, cy + dx);
    Plot(picture, cx - dy, cy + dx);
    Plot(picture, cx + dy, cy - dx);
    Plot(picture, cx - dy, cy - dx);
}

}  // namespace

RgbPicture FramePicture(const FrameData& frame, int scale) {
    PixelImage image{};
    ConvertFrame(frame, image);
    RgbPicture picture;
    picture.width = FrameWidth * scale;
    picture.height = FrameHeight * scale;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* out = &picture.rgb[static_cast<std::size_t>(y) * picture.width * 3];
        for (int x = 0; x < picture.width; ++x) {
            // x / scale maps each picture pixel back to its frame pixel: with scale 3, columns 0
            // to 2 take frame column 0.
            const PixelQuad& quad = image[PixelIndex(x / scale, y / scale)];
            *out++ = quad.red;
            *out++ = quad.green;
            *out++ = quad.blue;
        }
    }
    return picture;
}

void DrawCircleOutline(RgbPicture& picture, int centreX, int centreY, int radius, int scale) {
    if (radius <= 0) return;
    // The block's centre: centreX 10 at scale 4 gives 42; at scale 1, scale / 2 is 0 and the
    // centre stays at 10.
    const int cx = centreX * scale + scale / 2;
    const int cy = centreY * scale + scale / 2;
    // The midpoint circle: whole-pixel steps, one pixel wide, no gaps.
    int x = radius * scale;
    int y = 0;
    // Radius 1 at scale 1 plots (1,0) eight ways, which is four points; then x drops to 0, below
    // y, and the loop ends.
    int error = 1 - x;
    while (x >= y) {
        PlotEightWays(picture, cx, cy, x, y);
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
}

}  // namespace zunar::frames
