#include "frame/frame_file_names.h"

#include <string_view>

namespace zunar {
namespace {

template <typename Char>
Char AsciiLower(Char c) {
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

// Only ASCII letters fold: the fixed parts of a frame name are ASCII, and
// folding any other letter would depend on the system's tables.
template <typename Char>
bool SameLettersAnyCase(std::basic_string_view<Char> text, std::string_view lowerAscii) {
    if (text.size() != lowerAscii.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (AsciiLower(text[i]) != Char(lowerAscii[i])) return false;
    }
    return true;
}

template <typename Char>
std::optional<std::basic_string<Char>> NumberText(const std::basic_string<Char>& fileName) {
    constexpr std::string_view prefix = "zunar";
    constexpr std::string_view suffix = ".bin";
    if (fileName.size() <= prefix.size() + suffix.size()) return std::nullopt;
    const std::basic_string_view<Char> name = fileName;
    if (!SameLettersAnyCase(name.substr(0, prefix.size()), prefix)) return std::nullopt;
    if (!SameLettersAnyCase(name.substr(name.size() - suffix.size()), suffix)) return std::nullopt;
    return std::basic_string<Char>(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

template <typename Char>
bool IsSeparator(Char c, PathStyle style) {
    return c == Char('/') || (style == PathStyle::Windows && c == Char('\\'));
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
    if (last == 0) return {{}, path};
    std::basic_string<Char> folder = path.substr(0, last - 1);
    // "\x", "/x" and "C:\x" keep the separator of their root.
    const bool driveRoot = style == PathStyle::Windows && folder.size() == 2 && folder[1] == Char(':');
    if (folder.empty() || driveRoot) folder = path.substr(0, last);
    return {folder, path.substr(last)};
}

}  // namespace

std::optional<std::string> NumberTextOf(const std::string& fileName) { return NumberText(fileName); }
std::optional<std::wstring> NumberTextOf(const std::wstring& fileName) { return NumberText(fileName); }

std::string JoinPath(const std::string& folder, const std::string& name, PathStyle style) {
    return Join(folder, name, style);
}
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name, PathStyle style) {
    return Join(folder, name, style);
}

PathParts<std::string> SplitPath(const std::string& path, PathStyle style) { return Split(path, style); }
PathParts<std::wstring> SplitPath(const std::wstring& path, PathStyle style) { return Split(path, style); }

}  // namespace zunar
