/*
 * Checks the colour conversion on chosen samples and on whole frames: ConvertSamples must give
 * fixed colours, and ConvertFrame must put ConvertSamples of each pixel's SampleAt triple at that
 * pixel's PixelIndex, which flips rows bottom-up. It must also leave every fourth byte and the
 * spare entry zero, and let the trailer's centre X reach only the bottom-right pixel.
 */
#include "frame/convert_frame.h"

#include <gtest/gtest.h>

namespace zunar {
namespace {

TEST(ConvertSamples, GivesTheColoursOfDoubleArithmetic) {
    struct Case {
        const char* name;
        int y, cb, cr;
        Colour expected;
    };
    // Each expected colour is the floored, clamped result of the double formula. For all zero,
    // green is 0 + 96 + 43.008 = 139.008, so 139, while red and blue go negative and clamp to 0.
    // For white, green 255 × 1.02 = 260.1 clamps to 255.
    const Case cases[] = {
        {"all zero is dark green", 0, 0, 0, {0, 139, 0}},
        {"mid grey has green a little above", 128, 128, 128, {128, 130, 128}},
        {"dark grey", 16, 128, 128, {16, 16, 16}},
        {"white clamps green from 260", 255, 128, 128, {255, 255, 255}},
        {"45 x 1.4 is just below 63 in doubles", 0, 128, 173, {62, 0, 0}},
        {"red 62 whatever Cb is", 0, 0, 173, {62, 9, 0}},
        {"strong blue difference", 128, 255, 128, {128, 87, 255}},
        {"strong red difference", 128, 128, 255, {255, 35, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Colour got = ConvertSamples(c.y, c.cb, c.cr);
        EXPECT_EQ(got.red, c.expected.red);
        EXPECT_EQ(got.green, c.expected.green);
        EXPECT_EQ(got.blue, c.expected.blue);
    }
}

// A frame whose pixels each carry their own row and column in their samples.
FrameData GradientFrame() {
    FrameData frame{};
    for (int y = 0; y < FrameHeight; ++y) {
        for (std::size_t i = 0; i < RowBytes; ++i) frame[RowBytes * y + i] = static_cast<std::uint8_t>(y * 3 + i);
    }
    // The loop fills only the rows, so the trailer's centre X, which gives the bottom-right pixel
    // its Cb, is set here.
    frame[TrailerCentreX] = 200;
    return frame;
}

TEST(ConvertFrame, FlipsRowsIntoTheBottomUpImage) {
    const FrameData frame = GradientFrame();
    PixelImage image{};
    ConvertFrame(frame, image);
    for (int y = 0; y < FrameHeight; ++y) {
        for (int x = 0; x < FrameWidth; ++x) {
            const Samples s = SampleAt(frame, x, y);
            const Colour want = ConvertSamples(s.y, s.cb, s.cr);
            const PixelQuad& got = image[PixelIndex(x, y)];
            ASSERT_EQ((Colour{got.red, got.green, got.blue}), want) << "x " << x << " y " << y;
        }
    }
    // The top row of the frame is the last row of the image, and the other way round.
    EXPECT_EQ(PixelIndex(0, 0), 6816u);
    EXPECT_EQ(PixelIndex(95, 0), 6911u);
    EXPECT_EQ(PixelIndex(0, 71), 0u);
}

TEST(ConvertFrame, LeavesTheFourthByteAndTheSpareEntryZero) {
    PixelImage image{};
    ConvertFrame(GradientFrame(), image);
    for (const PixelQuad& p : image) ASSERT_EQ(p.reserved, 0);
    const PixelQuad& spare = image[PicturePixels];
    EXPECT_EQ(spare.red | spare.green | spare.blue, 0);
}

TEST(ConvertFrame, BottomRightPixelTakesItsCbFromTheTrailer) {
    FrameData frame{};
    frame.fill(128);
    PixelImage withCentreAt128{};
    ConvertFrame(frame, withCentreAt128);
    frame[TrailerCentreX] = 255;
    PixelImage withCentreAt255{};
    ConvertFrame(frame, withCentreAt255);

    const std::size_t bottomRight = PixelIndex(95, 71);
    // With Y and Cr at 128, blue is Y + 1.77 × (Cb − 128). That is 128 for Cb 128, and 128 +
    // 224.79 clamped to 255 for Cb 255.
    EXPECT_EQ(withCentreAt128[bottomRight].blue, 128);
    EXPECT_EQ(withCentreAt255[bottomRight].blue, 255);
    for (std::size_t i = 0; i < PicturePixels; ++i) {
        if (i == bottomRight) continue;
        ASSERT_EQ(withCentreAt128[i].blue, withCentreAt255[i].blue) << "entry " << i;
    }
}

TEST(ConvertFrame, EmptyFrameIsDarkGreenEverywhere) {
    FrameData frame{};
    PixelImage image{};
    ConvertFrame(frame, image);
    for (std::size_t i = 0; i < PicturePixels; ++i) {
        ASSERT_EQ((Colour{image[i].red, image[i].green, image[i].blue}), (Colour{0, 139, 0})) << "entry " << i;
    }
}

}  // namespace
}  // namespace zunar
