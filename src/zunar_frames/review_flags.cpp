/*
 * Decides a frame's review flag from its marked circle and the finder's suggestion, and gives that
 * flag's words for the page.
 */
#include "zunar_frames/review_flags.h"

#include <cstdlib>

namespace zunar::frames {

ReviewFlag FlagOf(const TrailerCircle& marked, const std::optional<CircleSuggestion>& suggestion) {
    if (!suggestion) return ReviewFlag::None;
    if (marked.radius == 0) return ReviewFlag::SuggestedNotMarked;
    const TrailerCircle& suggested = suggestion->circle;
    // Each of the three values is checked on its own. A marked x of 40 against a suggested 43
    // differs by 3 and flags the frame; a difference of exactly 2 does not.
    const bool off = std::abs(marked.x - suggested.x) > FlagDistance ||
                     std::abs(marked.y - suggested.y) > FlagDistance ||
                     std::abs(marked.radius - suggested.radius) > FlagDistance;
    return off ? ReviewFlag::OffSuggestion : ReviewFlag::None;
}

std::string_view FlagText(ReviewFlag flag) {
    switch (flag) {
        case ReviewFlag::OffSuggestion:
            return "off the suggestion";
        case ReviewFlag::SuggestedNotMarked:
            return "suggested, not marked";
        case ReviewFlag::None:
            break;
    }
    return "";
}

}  // namespace zunar::frames
