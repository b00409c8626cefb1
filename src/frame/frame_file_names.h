// Frame file names and paths as text, with one set of rules for the window
// and for zunar-frames: which names are frame files and which number they
// carry, and how a folder and a name make a path. Plain string work; asking
// the system about a path (FullPath) is the platform layer's.
#pragma once

#include <optional>
#include <string>

#include "frame/frame_file.h"

namespace zunar {

// The number text of a frame file's name: what stands between "zunar" and
// ".bin", or nothing for a name of another shape. The letters of "zunar" and
// ".bin" match in either case, on every system: Windows takes "ZUNAR001.BIN"
// for the file "zunar001.bin" that frame "001" loads and saves beside, so
// both programs take it as frame "001" wherever they run. The number text is
// kept exactly as it stands, and is never empty: "zunar.bin" carries no
// number a person could type to load it.
std::optional<std::string> NumberTextOf(const std::string& fileName);
std::optional<std::wstring> NumberTextOf(const std::wstring& fileName);

// Windows takes '\' and '/' between folders and a drive ("C:") before a
// path; POSIX systems take '/' only. The window's path work is tested on
// every system with the Windows rules.
enum class PathStyle { Windows, Posix };
#ifdef _WIN32
inline constexpr PathStyle SystemPathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle SystemPathStyle = PathStyle::Posix;
#endif

// `name` inside `folder`: "C:\frames" + "zunar001.bin" gives
// "C:\frames\zunar001.bin". An empty folder is the current one, where the
// name stays bare; a folder ending in a separator (or a drive, "C:") is
// followed by the name directly.
std::string JoinPath(const std::string& folder, const std::string& name, PathStyle style = SystemPathStyle);
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name, PathStyle style = SystemPathStyle);

template <typename Text>
struct PathParts {
    Text folder;  // without a trailing separator, unless it is a root such as "C:\" or "/"; empty for a bare name
    Text name;
};
// Splits a path at its last separator.
PathParts<std::string> SplitPath(const std::string& path, PathStyle style = SystemPathStyle);
PathParts<std::wstring> SplitPath(const std::wstring& path, PathStyle style = SystemPathStyle);

// The path made full against the process's current folder, "." and ".."
// resolved, without a trailing separator unless it is a root such as "C:\"
// or "/"; the path as given when the system cannot make it full.
NameText FullPath(const NameText& path);

}  // namespace zunar
