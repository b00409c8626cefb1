// The temporary files a save writes beside its output before replacing it
// (their names are frame_file_names.h's): names that cannot run out, and the
// removal of those an interrupted save (a crash, a power cut) left behind.
#pragma once

#include <chrono>

#include "frame/frame_file_names.h"

namespace zunar {

// A fresh temporary name for a save of `outputName` by this process.
NameText NextTemporaryFileName(const NameText& outputName);

// A save in progress in another copy of the program is younger than this, so
// its temporary file is never taken away from under it.
inline constexpr std::chrono::minutes StaleTemporaryAge{5};

// Removes, from the folder of `outputName`, temporary files of our shape last
// written longer than StaleTemporaryAge ago. Only names of that shape are
// listed at all; files that cannot be removed (held open, no permission) are
// left, and nothing else in the folder is touched.
void RemoveStaleTemporaryFiles(const NameText& outputName);

}  // namespace zunar
