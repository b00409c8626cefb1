// The temporary files a save writes beside its output before replacing it:
// names that cannot run out, and the removal of those an interrupted save
// (a crash, a power cut) left behind.
#pragma once

#include <chrono>
#include <cstdint>

#include "frame/frame_file.h"

namespace zunar {

// "<output>.<process>-<counter>-<random>.saving": the process id keeps two
// copies of the program apart, the counter keeps one copy's saves apart, and
// the random part keeps a reused process id apart from an old leftover.
NameText TemporaryFileName(const NameText& outputName, std::uint64_t process, std::uint64_t counter,
                           std::uint32_t random);

// A fresh temporary name for a save of `outputName` by this process.
NameText NextTemporaryFileName(const NameText& outputName);

// Whether a bare file name (no folder) has the shape of our temporary files:
// "zunar" ... ".bin." <digits> "-" <digits> "-" <8 hex digits> ".saving".
bool IsTemporaryFileName(const NameText& fileName);

// A save in progress in another copy of the program is younger than this, so
// its temporary file is never taken away from under it.
inline constexpr std::chrono::minutes StaleTemporaryAge{5};

// Removes, from the folder of `outputName`, temporary files of our shape last
// written longer than StaleTemporaryAge ago. Files that cannot be removed
// (held open, no permission) are left; nothing else in the folder is touched.
void RemoveStaleTemporaryFiles(const NameText& outputName);

}  // namespace zunar
