// The frames a person still has to mark: stepping from the frame shown to
// the next (or previous) frame of the folder that has no output yet, in the
// order of the series, so that after a series run the person goes straight
// from one frame the program was not sure of to the next.
#pragma once

#include <optional>
#include <string>

#include "session/frame_store.h"

namespace zunar {

// The number text of the nearest frame after (`step` > 0) or before
// (`step` < 0) `from` that has no output file; from the first or the last
// frame when `from` is no frame of the folder. Nothing when there is none,
// or the folder cannot be listed.
std::optional<std::wstring> FrameWithoutOutput(FrameStore& store, const std::wstring& folder, const std::wstring& from,
                                               int step);

}  // namespace zunar
