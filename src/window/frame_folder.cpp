/*
 * Builds and splits paths and reads the number text out of a frame file's name, with no shared
 * state between the functions. Separators are backslash and slash alike, and the name match
 * ignores letter case.
 */
#include "window/frame_folder.h"

#include <algorithm>
#include <cwctype>

namespace zunar {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool SameLetters(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(x) == std::towlower(y);
           });
}

}  // namespace

// An empty folder gives the name alone; a backslash is added only when the folder does not already
// end in a separator.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty()) return name;
    return IsSeparator(folder.back()) ? folder + name : folder + L"\\" + name;
}

// With no separator the folder is empty; "C:\x" splits into "C:\" and "x", and "a\b.bin" into "a"
// and "b.bin".
FolderAndName SplitPath(const std::wstring& path) {
    const std::size_t last = path.find_last_of(L"\\/");
    if (last == std::wstring::npos) return FolderAndName{L"", path};
    std::wstring folder = path.substr(0, last);
    // "C:\x" and "\x" keep the separator of their root.
    if (folder.empty() || (folder.size() == 2 && folder[1] == L':')) folder = path.substr(0, last + 1);
    return FolderAndName{folder, path.substr(last + 1)};
}

std::optional<std::wstring> NumberTextOf(const std::wstring& fileName) {
    const std::wstring_view prefix = L"zunar";
    const std::wstring_view suffix = L".bin";
    // This length check keeps both substr calls in range. "ZUNAR001.BIN" gives "001", and
    // "zunar.bin" gives nothing because its text is empty.
    if (fileName.size() < prefix.size() + suffix.size()) return std::nullopt;
    const std::wstring_view name = fileName;
    if (!SameLetters(name.substr(0, prefix.size()), prefix)) return std::nullopt;
    if (!SameLetters(name.substr(name.size() - suffix.size()), suffix)) return std::nullopt;
    const std::wstring text(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
    // The text between prefix and suffix is returned as it stands: only an empty text or a
    // separator rejects it.
    if (text.empty() || std::any_of(text.begin(), text.end(), IsSeparator)) return std::nullopt;
    return text;
}

}  // namespace zunar
