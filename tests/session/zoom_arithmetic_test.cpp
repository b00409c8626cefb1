/*
 * These tests check three small calculations. WheelNotches turns wheel deltas into whole notches
 * and keeps the remainder. FittingZoom picks a zoom within the limits, using a predicate for
 * whether it fits. KeptInside moves a window back onto the work area.
 */
#include "session/zoom_arithmetic.h"

#include <gtest/gtest.h>

#include <vector>

namespace zunar {
namespace {

TEST(WheelNotches, SmallTurnsAddUpToANotchAndATurnBackStartsOver) {
    struct Case {
        const char* name;
        std::vector<int> deltas;
        std::vector<int> notches;
    };
    // A notch is 120. Four turns of 40 make 120 on the third, leaving nothing. In the turn-back
    // case, +60 then -60 drops the +60, and the next -60 reaches -120. A turn of 300 gives two
    // notches and keeps 60, and adding 60 more makes a third.
    const Case cases[] = {
        {"whole notches", {120, 240, -120}, {1, 2, -1}},
        {"a touchpad's small turns", {40, 40, 40, 40}, {0, 0, 1, 0}},
        {"a turn back forgets the rest", {60, -60, -60, 60}, {0, 0, -1, 0}},
        {"the rest of a large turn is kept", {300, 60}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WheelNotches wheel;
        std::vector<int> notches;
        for (const int delta : c.deltas) notches.push_back(wheel.Add(delta));
        EXPECT_EQ(notches, c.notches);
    }
}

TEST(FittingZoom, TheLargestZoomUpToTheOneWantedThatFits) {
    // upTo(k) builds a predicate under which every zoom up to k fits.
    const auto upTo = [](int largestFitting) { return [=](int zoom) { return zoom <= largestFitting; }; };
    EXPECT_EQ(FittingZoom(3, 1, 4, upTo(4)), 3);
    EXPECT_EQ(FittingZoom(4, 1, 4, upTo(2)), 2);
    EXPECT_EQ(FittingZoom(9, 1, 4, upTo(4)), 4) << "held to the largest";
    EXPECT_EQ(FittingZoom(-2, 1, 4, upTo(4)), 1) << "held to the smallest";
    // Even when nothing fits, the smallest zoom is returned.
    EXPECT_EQ(FittingZoom(3, 1, 4, upTo(0)), 1) << "the smallest even where nothing fits";
}

TEST(KeptInside, AWindowKeepsItsCornerUnlessAnEdgeWouldLeaveTheWorkArea) {
    const ScreenRect work{0, 0, 1000, 800};
    struct Case {
        ScreenRect window;
        ScreenRect kept;
    };
    // A window keeps its size and is moved only as far as needed. For example, the 300 by 200
    // window at (900, 700) ends at right 1000 and bottom 800, so it starts at (700, 600). A window
    // larger than the work area puts its top-left corner on the area's top-left and sticks out to
    // the right and bottom.
    const Case cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},    // inside: unchanged
        {{900, 700, 1200, 900}, {700, 600, 1000, 800}},  // over the right and bottom edges: moved back
        {{-50, -20, 250, 180}, {0, 0, 300, 200}},        // over the left and top edges
        {{500, 500, 1700, 1500}, {0, 0, 1200, 1000}},    // larger than the work area: its corner on it
    };
    for (const Case& c : cases) EXPECT_EQ(KeptInside(c.window, work), c.kept) << c.window.left << "," << c.window.top;
}

}  // namespace
}  // namespace zunar
