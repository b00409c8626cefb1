// Frame file names, with one set of rules for the window, zunar-frames and
// the platform file layer: the input and output names made from a number
// text, which names are frame files and which number text they carry, and
// the names a save gives its temporary files and the copies it keeps.
// Plain string work; the folder a name lies in is file_paths.h's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frame/name_text.h"

namespace zunar {

inline constexpr std::string_view FrameNamePrefix = "zunar";
inline constexpr std::string_view FrameNameSuffix = ".bin";

// "zunar" + text + ".bin": the text is used exactly as typed, blanks and all.
NameText InputFileName(const NameText& numberText);
// "zunar0" + text + ".bin": never the input name of the same text.
NameText OutputFileName(const NameText& numberText);
// An output's name is the input name of its own number text, "0" + text;
// so "0" + t may be the output of t, and t is then the input's text.
NameText OutputNumberText(const NameText& numberText);
std::optional<NameText> InputNumberTextOf(const NameText& outputNumberText);
#ifndef _WIN32
// The same names as the window's text (UTF-16 there, and wide here too).
std::wstring InputFileName(const std::wstring& numberText);
std::wstring OutputFileName(const std::wstring& numberText);
#endif

// The number text of a frame file's name: what stands between "zunar" and
// ".bin", or nothing for a name of another shape. The letters of "zunar" and
// ".bin" match in either case, on every system: Windows takes "ZUNAR001.BIN"
// for the file "zunar001.bin" that frame "001" loads and saves beside, so
// both programs take it as frame "001" wherever they run. The number text is
// kept exactly as it stands, and is never empty: "zunar.bin" carries no
// number a person could type to load it.
std::optional<std::string> FrameNumberOf(const std::string& fileName);
std::optional<std::wstring> FrameNumberOf(const std::wstring& fileName);

// Whether a name ends in ".bin", in either letter case, as frame names do.
bool HasFrameNameSuffix(const NameText& fileName);

// "<output>.<process>-<counter>-<random>.saving": the process id keeps two
// copies of the program apart, the counter keeps one copy's saves apart, and
// the random part keeps a reused process id apart from an old leftover.
NameText TemporaryFileName(const NameText& outputName, std::uint64_t process, std::uint64_t counter,
                           std::uint32_t random);

// Whether a bare file name (no folder) has the shape of our temporary files:
// "zunar" ... ".bin." <digits> "-" <digits> "-" <8 hex digits> ".saving".
bool IsTemporaryFileName(const NameText& fileName);

// What the system's own search of a folder is given to find the temporary
// files ("zunar*.saving"); it finds more (short names, any letter case), so
// what it finds is checked again with IsTemporaryFileName.
NameText TemporaryFilePattern();

// "<output>.kept-<stamp>.bin", or "<output>.kept-<stamp>-<n>.bin" for the
// n-th copy of the same moment (n > 1): where a save that failed half-way
// keeps a whole copy the user must not lose. The stamp is the local date and
// time, "20261213-101500"; the name ends in ".bin" so the copy opens as a
// frame, and is never of the temporary shape, so no later save removes it.
NameText KeptFileName(const NameText& outputName, const NameText& stamp, int n);

}  // namespace zunar
