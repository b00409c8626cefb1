// The one save that asks first: a frame that carries no circle (radius 0)
// about to replace an output file that holds one. Any other save goes ahead.
#pragma once

#include <optional>
#include <string>

#include "window/status_text.h"

namespace zunar {

// `held` is the circle of the file about to be replaced; nothing when there is none.
bool SaveReplacesACircleWithNone(const TrailerCircle& saving, const std::optional<TrailerCircle>& held);

// The question, naming the file and both circles.
std::wstring ReplaceCircleQuestion(const std::wstring& name, const TrailerCircle& held, const TrailerCircle& saving);

}  // namespace zunar
