// File names in the system's own characters: UTF-16 on Windows, so that any
// name a user can type opens; UTF-8 elsewhere.
#pragma once

#include <string>
#include <string_view>

namespace zunar {

#ifdef _WIN32
using NameChar = wchar_t;
#else
using NameChar = char;
#endif
using NameText = std::basic_string<NameChar>;

// Plain ASCII (the fixed pieces of names, messages) in a name's characters,
// or in those of any other text: ASCII widens one character at a time
// exactly, on every system.
template <typename Char = NameChar>
std::basic_string<Char> AsciiName(std::string_view ascii) {
    return std::basic_string<Char>(ascii.begin(), ascii.end());
}

// The name's code points, for ordering names as people read them. A unit
// that is not valid text (an unpaired surrogate on Windows, a stray byte on
// Linux) keeps a value of its own in the surrogate range, so distinct names
// stay distinct and ordered.
std::u32string CodePoints(const NameText& name);

// UTF-8 of the name, for tables, pages and messages; units that are not
// valid text become U+FFFD.
std::string Utf8(const NameText& name);

// UTF-8 of a name as the session holds it, in wide text: UTF-16 on Windows,
// code points elsewhere.
std::string Utf8Of(const std::wstring& text);

}  // namespace zunar
