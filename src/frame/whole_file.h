// Whole files other than frames (pictures, pages, tables) written the same
// careful way as a saved frame: a temporary file beside the target, renamed
// over it in one step, so a failed write never leaves half a file.
#pragma once

#include <string_view>

#include "frame/frame_file.h"

namespace zunar {

FileOutcome WriteWholeFile(const NameText& name, std::string_view bytes);

}  // namespace zunar
