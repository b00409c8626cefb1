// The folder the window works in and the frame files in it: full paths built
// from the folder and a file name, and the number text a frame file's name
// carries. Windows path rules, on plain strings.
#pragma once

#include <optional>
#include <string>

namespace zunar {

// `name` inside `folder`: "C:\frames" + "zunar001.bin" -> "C:\frames\zunar001.bin".
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);

struct FolderAndName {
    std::wstring folder;  // without a trailing separator, unless it is a root such as "C:\"
    std::wstring name;
};
// Splits a full path at its last separator ('\' or '/').
FolderAndName SplitPath(const std::wstring& path);

// The number text of an input file name "zunar" + text + ".bin" (letter case
// aside, as file names on Windows), or nothing for a name of another shape.
std::optional<std::wstring> NumberTextOf(const std::wstring& fileName);

// What the user is told when a name does not fit.
inline constexpr const wchar_t* FrameFilePattern = L"zunar<number>.bin, for example zunar001.bin";

}  // namespace zunar
