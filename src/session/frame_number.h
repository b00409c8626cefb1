// Stepping the frame number in the number box to the next or previous frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zunar {

// The number text one frame further (+1) or back (-1), keeping its width
// with leading zeros: "009" -> "010", "999" -> "1000", "010" -> "009".
// Nothing for a text that is not all digits, or a step below 0.
std::optional<std::wstring> StepFrameNumber(const std::wstring& text, int step);

// The numbers a step may go to, in the order to try them: in the text's own
// width, then without leading zeros ("010" back to "009", then "9"), so that
// a series numbered either way steps both ways. Empty where there is no step.
std::vector<std::wstring> StepCandidates(const std::wstring& text, int step);

// The same number written in other widths ("12": "012", "0012", ...; "012":
// "12", "0012", ...), for telling the user of a file that is there.
std::vector<std::wstring> OtherWidths(const std::wstring& text);

}  // namespace zunar
