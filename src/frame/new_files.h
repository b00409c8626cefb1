// File work for a whole series at once: a frame saved only where no output
// stands yet, a block added to the end of a shared file, and a file taken
// away again. Each returns an outcome whose message names the file and the
// system's reason, as the other frame files do.
#pragma once

#include <string_view>

#include "frame/frame_file.h"

namespace zunar {

// Writes the frame as a complete new file, through a temporary file beside
// it as WriteFrameFile does, but never over a file that stands there: then
// nothing changes and `existed` is set.
FileOutcome WriteNewFrameFile(const FrameData& frame, const NameText& name, bool& existed);

// Adds `block` to the end of the file in one write, so that two programs
// adding at once never mix their blocks. A file this call makes starts with
// `headerWhenNew`, before any other writer's block.
FileOutcome AppendToFile(const NameText& name, std::string_view headerWhenNew, std::string_view block);

// Removes a file.
FileOutcome RemoveFile(const NameText& name);

}  // namespace zunar
