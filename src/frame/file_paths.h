// Paths as text, with one set of rules for the window, zunar-frames and the
// platform file layer: how a folder and a name make a path, and how a path
// parts into its folder and name. Plain string work, except FullPath, which
// asks the system for the current folder.
#pragma once

#include <string>

#include "frame/name_text.h"

namespace zunar {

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
// Splits a path at its last separator, or after a drive that no separator
// follows ("C:zunar1.bin" is "zunar1.bin" in the drive's current folder
// "C:"), so that JoinPath puts the parts together again. A bare name lies in
// the current folder, which is the empty folder here and everywhere.
PathParts<std::string> SplitPath(const std::string& path, PathStyle style = SystemPathStyle);
PathParts<std::wstring> SplitPath(const std::wstring& path, PathStyle style = SystemPathStyle);

// The path made full against the process's current folder, "." and ".."
// resolved, without a trailing separator unless it is a root such as "C:\"
// or "/"; the path as given when the system cannot make it full. (Each
// platform file layer has its own.)
NameText FullPath(const NameText& path);

}  // namespace zunar
