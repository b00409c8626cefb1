/*
 * Checks keyboard marking of a trailer circle. Nudged moves the centre by one pixel or changes the
 * radius by one per key. It clamps x to 0..95, y to 0..71 and the radius to 0..255. The first
 * keyed circle sits at the frame's middle with no radius.
 */
#include "session/keyboard_marking.h"

#include <gtest/gtest.h>

namespace zunar {
namespace {

TEST(Nudged, MovesOnePixelAndStopsAtTheFrameAndRadiusLimits) {
    struct Case {
        const char* name;
        TrailerCircle from;
        Nudge nudge;
        TrailerCircle to;
    };
    // The edge cases leave the circle unchanged at its limit. The onto cases show that 95 and 71
    // can themselves be reached. The off-the-left-edge case shows that a circle at x 0 can still
    // move right.
    const Case cases[] = {
        {"left", {48, 36, 5}, Nudge::Left, {47, 36, 5}},
        {"right", {48, 36, 5}, Nudge::Right, {49, 36, 5}},
        {"up", {48, 36, 5}, Nudge::Up, {48, 35, 5}},
        {"down", {48, 36, 5}, Nudge::Down, {48, 37, 5}},
        {"larger", {48, 36, 5}, Nudge::Larger, {48, 36, 6}},
        {"smaller", {48, 36, 5}, Nudge::Smaller, {48, 36, 4}},
        {"left edge", {0, 10, 3}, Nudge::Left, {0, 10, 3}},
        {"right edge", {95, 10, 3}, Nudge::Right, {95, 10, 3}},
        {"top edge", {10, 0, 3}, Nudge::Up, {10, 0, 3}},
        {"bottom edge", {10, 71, 3}, Nudge::Down, {10, 71, 3}},
        {"onto the right edge", {94, 10, 3}, Nudge::Right, {95, 10, 3}},
        {"onto the bottom edge", {10, 70, 3}, Nudge::Down, {10, 71, 3}},
        {"off the left edge", {0, 71, 3}, Nudge::Right, {1, 71, 3}},
        {"radius 0 smaller", {10, 10, 0}, Nudge::Smaller, {10, 10, 0}},
        {"radius 0 larger", {10, 10, 0}, Nudge::Larger, {10, 10, 1}},
        {"radius 255 larger", {10, 10, 255}, Nudge::Larger, {10, 10, 255}},
        {"radius 255 smaller", {10, 10, 255}, Nudge::Smaller, {10, 10, 254}},
        {"radius 254 larger", {10, 10, 254}, Nudge::Larger, {10, 10, 255}},
    };
    for (const Case& c : cases) {
        const TrailerCircle got = Nudged(c.from, c.nudge);
        EXPECT_EQ(got, c.to) << c.name << ": got " << got.x << "," << got.y << " r " << got.radius;
    }
}

TEST(FirstKeyedCircle, IsTheFramesMiddleWithRadiusZero) {
    // 48 and 36 are half of the 96 by 72 frame whose last pixels, 95 and 71, the edge cases above
    // use.
    EXPECT_EQ(FirstKeyedCircle, (TrailerCircle{48, 36, 0}));
}

}  // namespace
}  // namespace zunar
