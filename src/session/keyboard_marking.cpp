/*
 * Moves or resizes a circle by `steps` pixels, then clamps the centre onto the frame and the
 * radius to MaxRadius.
 */
#include "session/keyboard_marking.h"

#include <algorithm>

#include "frame/frame_data.h"
#include "session/circle_marking.h"

namespace zunar {

TrailerCircle Nudged(const TrailerCircle& circle, Nudge nudge, int steps) {
    TrailerCircle next = circle;
    switch (nudge) {
        case Nudge::Left:
            next.x -= steps;
            break;
        case Nudge::Right:
            next.x += steps;
            break;
        case Nudge::Up:
            next.y -= steps;
            break;
        case Nudge::Down:
            next.y += steps;
            break;
        case Nudge::Larger:
            next.radius += steps;
            break;
        case Nudge::Smaller:
            next.radius -= steps;
            break;
    }
    // The clamps run after any move, so a move past an edge stops at it: x 2 nudged Left by 5
    // gives -3, clamped to 0.
    next.x = std::clamp(next.x, 0, FrameWidth - 1);
    next.y = std::clamp(next.y, 0, FrameHeight - 1);
    next.radius = std::clamp(next.radius, 0, MaxRadius);
    return next;
}

}  // namespace zunar
