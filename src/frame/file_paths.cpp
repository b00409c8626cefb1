/*
 * Joins a folder and a name into a path, and splits a path back into the two, for narrow and for
 * wide text, with each public function forwarding to one template. Split shapes the folder so that
 * Join puts the parts back together: a root keeps its separator, and a bare drive stays bare.
 */
#include "frame/file_paths.h"

namespace zunar {
namespace {

template <typename Char>
bool IsSeparator(Char c, PathStyle style) {
    return c == Char('/') || (style == PathStyle::Windows && c == Char('\\'));
}

template <typename Char>
bool IsDrive(const std::basic_string<Char>& text, PathStyle style) {
    return style == PathStyle::Windows && text.size() == 2 && text[1] == Char(':');
}

template <typename Char>
std::basic_string<Char> Join(const std::basic_string<Char>& folder, const std::basic_string<Char>& name,
                             PathStyle style) {
    if (folder.empty()) return name;
    const Char last = folder.back();
    // "C:" alone is the drive's current folder, which a name follows directly.
    if (IsSeparator(last, style) || (style == PathStyle::Windows && last == Char(':'))) {
        return folder + name;
    }
    return folder + Char(style == PathStyle::Windows ? '\\' : '/') + name;
}

template <typename Char>
PathParts<std::basic_string<Char>> Split(const std::basic_string<Char>& path, PathStyle style) {
    std::size_t last = path.size();
    while (last > 0 && !IsSeparator(path[last - 1], style)) --last;
    if (last == 0) {
        // With no separator, only a leading "C:" can be a folder: "C:zunar1.bin" gives "C:" and
        // "zunar1.bin", while "zunar1.bin" gives an empty folder.
        const std::basic_string<Char> drive = path.substr(0, 2);
        if (IsDrive(drive, style)) return {drive, path.substr(2)};
        return {{}, path};
    }
    // "C:\frames\a.bin" has last = 10, so the folder is its first 9 characters, "C:\frames",
    // without the separator.
    std::basic_string<Char> folder = path.substr(0, last - 1);
    // "\x", "/x" and "C:\x" keep the separator of their root.
    if (folder.empty() || IsDrive(folder, style)) folder = path.substr(0, last);
    return {folder, path.substr(last)};
}

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name, PathStyle style) {
    return Join(folder, name, style);
}
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name, PathStyle style) {
    return Join(folder, name, style);
}

PathParts<std::string> SplitPath(const std::string& path, PathStyle style) { return Split(path, style); }
PathParts<std::wstring> SplitPath(const std::wstring& path, PathStyle style) { return Split(path, style); }

}  // namespace zunar
