// The saves that ask first. An output file that holds another picture (or is
// not a frame file at all) is never replaced unasked: the name may be another
// frame's input, or a different frame's saved work. And a frame that carries
// no circle (radius 0) does not replace an output that holds one unasked.
// A re-save of the same picture with another circle asks nothing.
#pragma once

#include <optional>
#include <string>

#include "frame/frame_data.h"
#include "session/status_text.h"

namespace zunar {

// What the output file holds, read once just before a save.
struct ExistingOutput {
    bool frameLength = true;  // exactly a frame file's length
    FrameData bytes{};        // its first bytes, zero past its end
};

// The question to ask before saving `frame` as `name`, or nothing when the
// save may go ahead. `existing` is nothing when there is no such file.
std::optional<std::wstring> SaveQuestion(const std::wstring& name, const FrameData& frame,
                                         const std::optional<ExistingOutput>& existing);

bool SaveReplacesACircleWithNone(const TrailerCircle& saving, const std::optional<TrailerCircle>& held);

// The question, naming the file and both circles.
std::wstring ReplaceCircleQuestion(const std::wstring& name, const TrailerCircle& held, const TrailerCircle& saving);

}  // namespace zunar
