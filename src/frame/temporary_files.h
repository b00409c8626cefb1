// The temporary files a save writes beside its output before replacing it:
// names that cannot run out, and the removal of those an interrupted save
// (a crash, a power cut) left behind.
#pragma once

#include <chrono>
#include <cstdint>

#include "frame/name_text.h"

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

// "<output>.kept-<stamp>.bin", or "<output>.kept-<stamp>-<n>.bin" for the
// n-th copy of the same moment (n > 1): where a save that failed half-way
// keeps a whole copy the user must not lose. The stamp is the local date and
// time, "20261213-101500"; the name ends in ".bin" so the copy opens as a
// frame, and is never of the temporary shape, so no later save removes it.
NameText KeptFileName(const NameText& outputName, const NameText& stamp, int n);

// A save in progress in another copy of the program is younger than this, so
// its temporary file is never taken away from under it.
inline constexpr std::chrono::minutes StaleTemporaryAge{5};

// Removes, from the folder of `outputName`, temporary files of our shape last
// written longer than StaleTemporaryAge ago. Only names of that shape are
// listed at all; files that cannot be removed (held open, no permission) are
// left, and nothing else in the folder is touched.
void RemoveStaleTemporaryFiles(const NameText& outputName);

}  // namespace zunar
