// The press rule and the drawn blocks agree on every screen pixel of the
// picture at every size the DPI and zoom can give it.
#include "session/picture_mapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frame/convert_frame.h"

namespace zunar {
namespace {

TEST(PictureMapping, BlocksAt125PercentStartWhereThePressRuleChangesPixel) {
    // 96 frame pixels on 120 screen pixels: every fourth block is two wide.
    struct Case {
        int pixel, start;
    };
    for (const Case c : {Case{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 7}, {95, 119}, {96, 120}}) {
        EXPECT_EQ(BlockStart(c.pixel, 96, 120), c.start) << "frame pixel " << c.pixel;
    }
    const int shown[] = {0, 0, 1, 2, 3, 4, 4, 5};  // screen offsets 0..7
    for (int offset = 0; offset < 8; ++offset) EXPECT_EQ(FramePixelAt(offset, 96, 120), shown[offset]);
    EXPECT_EQ(FramePixelAt(119, 96, 120), 95);
}

TEST(PictureMapping, OffsetsOutsideThePictureMapOutsideTheFrame) {
    EXPECT_EQ(FramePixelAt(-1, 96, 120), -1);
    EXPECT_EQ(FramePixelAt(-2, 72, 90), -2);
    EXPECT_EQ(FramePixelAt(120, 96, 120), 96);
    EXPECT_EQ(FramePixelAt(-1, 96, 96), -1);
}

// Picture lengths from the frame's own up to eight times it (768 DPI, or a
// zoom of 4 at 192 DPI) and a few beyond; each screen offset lies in the block
// of the pixel a press there records, and block sizes differ by one at most.
TEST(PictureMapping, EveryScreenOffsetLiesInTheBlockOfThePixelAPressRecords) {
    for (const int frame : {96, 72}) {
        for (int screen = frame; screen <= 8 * frame + 13; ++screen) {
            int smallest = screen;
            int largest = 0;
            for (int i = 0; i < frame; ++i) {
                const int begin = BlockStart(i, frame, screen);
                const int end = BlockStart(i + 1, frame, screen);
                smallest = std::min(smallest, end - begin);
                largest = std::max(largest, end - begin);
                for (int offset = begin; offset < end; ++offset) {
                    ASSERT_EQ(FramePixelAt(offset, frame, screen), i)
                        << "offset " << offset << " of " << screen << " for " << frame;
                }
            }
            ASSERT_EQ(BlockStart(0, frame, screen), 0);
            ASSERT_EQ(BlockStart(frame, frame, screen), screen) << "the blocks fill the picture";
            ASSERT_GE(smallest, 1);
            ASSERT_LE(largest - smallest, 1) << screen << " for " << frame;
        }
    }
}

// A frame picture whose every pixel names its own column and row, bottom row
// first as the persistent image holds it.
std::vector<PixelQuad> NamedPixels() {
    std::vector<PixelQuad> frame(PicturePixels);
    for (int y = 0; y < 72; ++y) {
        for (int x = 0; x < 96; ++x) {
            frame[static_cast<std::size_t>(71 - y) * 96 + x] =
                PixelQuad{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0x5A, 0};
        }
    }
    return frame;
}

// The enlarged picture at the sizes that 96 DPI to 768 DPI and the zooms give
// it, fractional ones among them: each screen pixel (sx, sy) shows frame pixel
// (floor(sx x 96 / width), floor(sy x 72 / height)), the pixel a press there
// records, and nothing past width x height is written.
TEST(PictureMapping, TheEnlargedPictureShowsAtEachScreenPixelTheFramePixelAPressThereRecords) {
    struct Case {
        int width, height;
    };
    const std::vector<PixelQuad> frame = NamedPixels();
    const PixelQuad untouched{1, 2, 3, 4};
    for (const Case c : {Case{96, 72}, {100, 75}, {120, 90}, {144, 108}, {168, 126}, {192, 144}, {288, 216},
                         {360, 270}, {768, 576}}) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        std::vector<PixelQuad> screen(static_cast<std::size_t>(c.width) * c.height + 7, untouched);
        EnlargeInBlocks(frame, screen, c.width, c.height);
        for (int sy = 0; sy < c.height; ++sy) {
            for (int sx = 0; sx < c.width; ++sx) {
                const PixelQuad shown = screen[static_cast<std::size_t>(sy) * c.width + sx];
                ASSERT_EQ(shown.blue, sx * 96 / c.width) << "screen pixel " << sx << "," << sy;
                ASSERT_EQ(shown.green, sy * 72 / c.height) << "screen pixel " << sx << "," << sy;
                ASSERT_EQ(shown.red, 0x5A);
            }
        }
        for (std::size_t i = static_cast<std::size_t>(c.width) * c.height; i < screen.size(); ++i) {
            ASSERT_EQ(screen[i].reserved, 4) << "entry " << i << " past the picture";
        }
    }
}

}  // namespace
}  // namespace zunar
