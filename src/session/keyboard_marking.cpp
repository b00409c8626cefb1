#include "session/keyboard_marking.h"

#include <algorithm>

#include "frame/frame_data.h"
#include "session/circle_marking.h"

namespace zunar {

TrailerCircle Nudged(const TrailerCircle& circle, Nudge nudge) {
    TrailerCircle next = circle;
    switch (nudge) {
        case Nudge::Left:
            --next.x;
            break;
        case Nudge::Right:
            ++next.x;
            break;
        case Nudge::Up:
            --next.y;
            break;
        case Nudge::Down:
            ++next.y;
            break;
        case Nudge::Larger:
            ++next.radius;
            break;
        case Nudge::Smaller:
            --next.radius;
            break;
    }
    next.x = std::clamp(next.x, 0, FrameWidth - 1);
    next.y = std::clamp(next.y, 0, FrameHeight - 1);
    next.radius = std::clamp(next.radius, 0, MaxRadius);
    return next;
}

}  // namespace zunar
