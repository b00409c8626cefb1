// A suggested circle on the picture: a dashed outline in its own colour, on
// the same ring of pixels as a marked circle of that centre and radius, the
// frame showing through its gaps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "window/form_fixture.h"
#include "window/screen_capture.h"

namespace zunar {
namespace {

using testing::Magenta;
using testing::PatternFrame;

// The suggestion's colour. The frame is checked to hold none of it, so any cyan pixel found later
// can only have come from the suggestion.
constexpr Colour Cyan{0, 255, 255};

class PictureSuggestion : public testing::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // Stops here if the base fixture's own setup failed fatally, so no frame is loaded into a
        // window that may not exist.
        if (HasFatalFailure()) return;
        LoadFrame(L"001", PatternFrame(17));
    }
    // The frame alone, as the load left it: a load wipes what was drawn.
    std::vector<PixelQuad> FreshFrame() {
        Click(IdCommandLoad);
        return PictureImage();
    }
};

struct Circle {
    int x, y, r;
};

TEST_F(PictureSuggestion, ADashedCyanOutlineOnTheMarkedCircleRingWithTheFrameInItsGaps) {
    // Three circles with different centres and radii, each well inside the 96 by 72 frame.
    for (const Circle c : {Circle{48, 36, 20}, {30, 25, 9}, {70, 50, 15}}) {
        SCOPED_TRACE(::testing::Message() << "circle " << c.x << "," << c.y << " r " << c.r);
        // Each image is taken right after a fresh load, so the marked and the suggested circle are
        // drawn over the same frame pixels and can be compared pixel by pixel.
        const std::vector<PixelQuad> frame = FreshFrame();
        form_.Picture().DrawCircle(c.x, c.y, c.r);
        const std::vector<PixelQuad> marked = PictureImage();
        FreshFrame();
        form_.Picture().DrawSuggestion(c.x, c.y, c.r);
        const std::vector<PixelQuad> suggested = PictureImage();

        int ring = 0;
        int dashes = 0;
        // Indexed as [left or right of the centre][above or below it]. Pixels on the centre's own
        // column or row count as right or below.
        int quadrants[2][2] = {};
        for (int y = 0; y < FrameHeight; ++y) {
            for (int x = 0; x < FrameWidth; ++x) {
                ASSERT_NE(ColourAt(frame, x, y), Cyan) << "the frame itself holds no cyan at " << x << "," << y;
                const bool onRing = ColourAt(marked, x, y) == Magenta;
                const Colour shown = ColourAt(suggested, x, y);
                ring += onRing ? 1 : 0;
                if (shown == Cyan) {
                    ASSERT_TRUE(onRing) << "cyan off the circle's ring at " << x << "," << y;
                    const double distance = std::hypot(x - c.x, y - c.y);
                    // Every cyan pixel lies within one pixel of the exact radius, as well as on
                    // the marked ring.
                    ASSERT_LE(std::abs(distance - c.r), 1.0) << x << "," << y;
                    ++dashes;
                    ++quadrants[x < c.x ? 0 : 1][y < c.y ? 0 : 1];
                } else {
                    // Any pixel that is not cyan must be the frame's own colour, so the gaps show
                    // the frame and no third colour is drawn.
                    ASSERT_EQ(shown, ColourAt(frame, x, y)) << "the frame shows at " << x << "," << y;
                }
            }
        }
        // At least half the ring must be drawn. For example, a ring of 120 pixels needs 60 or more
        // cyan pixels.
        EXPECT_GE(dashes * 2, ring) << "at least half the ring is drawn";
        EXPECT_LT(dashes, ring) << "the outline has gaps";
        for (const auto& column : quadrants) {
            for (const int count : column) EXPECT_GT(count, 0) << "dashes all round the centre";
        }
    }
}

// Paints at once and compares the capture with the image one to one. The window is at its start-up
// scale, so each screen pixel is one frame pixel.
TEST_F(PictureSuggestion, ShowsOnTheScreenAtOnceAndALoadWipesIt) {
    form_.Picture().DrawSuggestion(48, 36, 20);
    form_.Picture().RepaintNow();
    const std::vector<PixelQuad> suggested = PictureImage();
    const testing::Capture screen = testing::CaptureClient(Picture());
    int shownCyan = 0;
    for (int y = 0; y < FrameHeight; ++y) {
        for (int x = 0; x < FrameWidth; ++x) {
            ASSERT_EQ(screen.At(x, y), ColourAt(suggested, x, y)) << x << "," << y;
            shownCyan += screen.At(x, y) == Cyan ? 1 : 0;
        }
    }
    EXPECT_GT(shownCyan, 0);
    // Reloading the frame leaves no cyan anywhere in the image.
    const std::vector<PixelQuad> loaded = FreshFrame();
    for (int y = 0; y < FrameHeight; ++y) {
        for (int x = 0; x < FrameWidth; ++x) ASSERT_NE(ColourAt(loaded, x, y), Cyan) << x << "," << y;
    }
}

}  // namespace
}  // namespace zunar
