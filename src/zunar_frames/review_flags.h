// Which frames of a series want a person's look first: those whose marked
// circle is off the suggested one, and those marked with no circle where
// the finder suggests one. The finder's doubt flags nothing: a frame with a
// circle and no suggestion is not flagged.
#pragma once

#include <optional>
#include <string_view>

#include "circle_finder/circle_finder.h"

namespace zunar::frames {

enum class ReviewFlag { None, OffSuggestion, SuggestedNotMarked };

// More than this many pixels between the marked and the suggested centre x,
// centre y or radius flags the frame: the finder's own error on a clear
// circle stays within a pixel, a careful marking within another.
inline constexpr int FlagDistance = 2;

// `marked` with a radius of 0 is no circle.
ReviewFlag FlagOf(const TrailerCircle& marked, const std::optional<CircleSuggestion>& suggestion);

// The flag's words on the page ("" for None).
std::string_view FlagText(ReviewFlag flag);

}  // namespace zunar::frames
