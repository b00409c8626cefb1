// Stepping the frame number in the number box to the next or previous frame.
#pragma once

#include <optional>
#include <string>

namespace zunar {

// The number text one frame further (+1) or back (-1), keeping its width
// with leading zeros: "009" -> "010", "999" -> "1000", "010" -> "009".
// Nothing for a text that is not all digits, or a step below 0.
std::optional<std::wstring> StepFrameNumber(const std::wstring& text, int step);

}  // namespace zunar
